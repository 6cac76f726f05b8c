// Turns of one-turn steps from a star (or a point) to another, kept per star pair, speed,
// whether nebulae stop the ships and whether another player's warp field
// interdictor guards the target. Stars do not move, so a walk is done once
// and its count reused; a change of a star's place or of the nebulae (a new
// game, a load) drops what was kept. Nothing here is saved with the game.
#pragma once

// The turns Count_Turns_To_Star gives from the star's own place, the same
// number, walked only the first time it is asked for.
int Star_Trip_Turns(int player_index, int from_star, int to_star, int speed, bool nebulae_stop);
// The same from a point that is no star's (ships in flight), kept by the
// point, the target, the speed and the two rules; at most
// MAX_KEPT_POINT_TRIPS are kept before all of them are dropped.
int Point_Trip_Turns(int player_index, int x, int y, int to_star, int speed, bool nebulae_stop);
constexpr int MAX_KEPT_POINT_TRIPS = 1 << 16;
// Drops every kept count.
void Forget_Star_Trips();
// How many counts have been walked since the last drop (for tests).
int Star_Trips_Walked();
