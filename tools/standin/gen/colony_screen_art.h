// The colony screen's pictures in "COLONY2.LBX", which the main-screen
// popups' archive writer shares: production, morale and government icons,
// the screen frame, the planet-summary frame and the frame under carried
// colonists.
#pragma once
#include <vector>

#include "tools/standin/lbx_writer.h"

namespace standin {

constexpr int COLONY2_ENTRIES = 53;
// Fills the colony screen's entries of "COLONY2.LBX".
void Add_Colony_Screen_Icons(std::vector<Bytes>& entries);

// The landing animation and the unit explosion of "COLONY.LBX" (entries 6
// and 7), made by the colony battle screens' writer.
Bytes Landing_Animation();
Bytes Unit_Explosion();

}  // namespace standin
