// The planet summary screen's archive and its redraw function (the screen
// function is a service: Planet_Summary_Screen).
#pragma once

inline constexpr const char* PLANET_SUMMARY_ARCHIVE = "PLNTSUM.LBX";

void Draw_Planet_Summary_Screen();

// The texts of a row's name column: the line at its top (the star's special
// the planet carries, or the monster guarding the star; null for none) and
// the bracketed line over the name (the owning race or the guarding monster;
// empty for none).
const char* Planet_Summary_Special_Text(int planet_index);
void Planet_Summary_Owner_Text(int planet_index, char* out, int size);
