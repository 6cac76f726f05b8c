// The colony screen's pictures in "COLONY2.LBX", which the main-screen
// popups' archive writer shares: production, morale and government icons,
// the screen frame, the planet-summary frame and the frame under carried
// colonists.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/standin/lbx_writer.h"

namespace standin {

constexpr int COLONY2_ENTRIES = 53;
// The colony pictures that other screens show in their own palettes (the
// colonists and troops of "RACEICON.LBX", the attack popup's building and
// shield symbols) take some colours from the colony palette's accent ramp,
// below the colony screen's text colours; entry 50 of "COLONY2.LBX" carries
// those colours, and those screens draw the pictures through them.
constexpr int COLONIST_ACCENT_SHADES = 12;
// Their shade s of the accent ramp (0 <= s < COLONIST_ACCENT_SHADES).
std::uint8_t Colonist_Accent(int shade);
// Fills the colony screen's entries of "COLONY2.LBX".
void Add_Colony_Screen_Icons(std::vector<Bytes>& entries);

// The landing animation and the unit explosion of "COLONY.LBX" (entries 6
// and 7), made by the colony battle screens' writer.
Bytes Landing_Animation();
Bytes Unit_Explosion();

}  // namespace standin
