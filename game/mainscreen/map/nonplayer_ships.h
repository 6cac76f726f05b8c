// Monsters and the attackers' ships placed on the map, and the fleet box's
// attack on the attackers' home.
#pragma once
#include <cstdint>

struct s_ship_design;

// (Build_Nonplayer_Ship is a main-screen service, services.h.)
// A non-player ship at the star, or, arriving, at a random point near it on
// the map; the ship or -1.
std::int16_t Set_Nonplayer_Ship_XY(int star_index, int owner, const s_ship_design* design,
                                   bool arriving);
// An arriving ship is routed to the star (in transit), another stays there;
// the parsecs between the ship and the star.
std::int32_t Set_Nonplayer_Ship_Destination(int star_index, int ship_index, bool arriving);
// The fleet box's selected ships are ordered to the attackers' home; their
// number.
int Deploy_Ships_To_Attack_Zirodia();
