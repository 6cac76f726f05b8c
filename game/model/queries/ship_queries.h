// Where ships are: ship counts, the star at a map position and the ships at
// a star's position.
#pragma once
#include <cstdint>

struct s_star;

// Ships of the player at a star, in transit or leaving (status below 3).
int N_Player_Ships(int player_index);
// The first star 0..NUM_STARS (the attackers' home included) at exactly this
// map position, -1 none.
std::int16_t XY_To_Star_Id(int x, int y);
// Lists the ships (lowest index first; free records left out) at the star's
// map position. The incoming count is the most to list (below 1 or above
// NUM_SHIPS: NUM_SHIPS); the outgoing count is the number listed.
void Star_XY_To_Ship_Id(const s_star* system, std::int16_t* out_ships, std::int16_t* count);
// The first ship at the star's position, -1 none.
std::int16_t First_Ship_Orbiting_Star(const s_star* system);
