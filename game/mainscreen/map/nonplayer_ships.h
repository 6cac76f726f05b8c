// Monsters and the attackers' ships placed on the map, and the fleet box's
// attack on the attackers' home.
#pragma once
#include <cstdint>

struct s_ship_design;

// (Build_Nonplayer_Ship and Set_Nonplayer_Ship_XY are main-screen services,
// game/services/mainscreen.h.)
// An arriving ship is routed to the star (in transit), another stays there;
// the parsecs between the ship and the star.
std::int32_t Set_Nonplayer_Ship_Destination(int star_index, int ship_index, bool arriving);
// The fleet box's selected ships are ordered to the attackers' home; their
// number.
int Deploy_Ships_To_Attack_Zirodia();
