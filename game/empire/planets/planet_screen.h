// The planet summary screen's archive and its redraw function (the screen
// function is a service: Planet_Summary_Screen).
#pragma once

inline constexpr const char* PLANET_SUMMARY_ARCHIVE = "PLNTSUM.LBX";

// The screen's palette (colours 0..254; 255 is left as it was) and the
// colours it takes there: each banner colour's six from
// PLANET_SUMMARY_BANNER_FIRST + PLANET_SUMMARY_BANNER_COLORS x banner, dark
// to light (a row of another empire's colony prints in the fifth, the sixth
// under the pointer and the fourth when no ship of the kind sent can go
// there; the small map frames the star under the pointer in the sixth), and
// the frame of an unowned star.
inline constexpr int PLANET_SUMMARY_PALETTE = 6;
inline constexpr int PLANET_SUMMARY_BANNER_FIRST = 207;
inline constexpr int PLANET_SUMMARY_BANNER_COLORS = 6;
inline constexpr int PLANET_SUMMARY_UNOWNED_FRAME = 226;

void Draw_Planet_Summary_Screen();

// The texts of a row's name column: the line at its top (the star's special
// the planet carries, or the monster guarding the star; null for none) and
// the bracketed line over the name (the owning race or the guarding monster;
// empty for none).
const char* Planet_Summary_Special_Text(int planet_index);
void Planet_Summary_Owner_Text(int planet_index, char* out, int size);
