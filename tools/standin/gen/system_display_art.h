// The star-system display's pictures in "BUFFER0.LBX": its frame and close
// button, suns by spectral class, rotating planets by climate and size with
// their grey shading masks, the orbit rings and asteroid belts, colony and
// outpost flags, the highlight ring, gate icons and the ship icons of the
// empires, the attackers and the monsters.
#pragma once
#include <vector>

#include "tools/standin/lbx_writer.h"

namespace standin {

// Sets entries 35..50, 73, 75, 77..81, 82, 83..89, 91..147 and
// 273..287 (the list grows to hold them).
void Add_System_Display_Pictures(std::vector<Bytes>& buffer0);

}  // namespace standin
