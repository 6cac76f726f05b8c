// Ship records are shared out among the owners once a turn: a free record
// carries in its owner byte the one owner (8 for non-player ships) that may
// create a ship there this turn, so that the machines of a network game
// create ships without clashes.
#pragma once
#include <cstdint>

struct s_ship_design;

// The attackers' quota first, then the local human's needs (single-player
// games), then each empire's needs in turn from stardate mod NUM_PLAYERS, and
// what is left dealt to the empires still in the game.
void Allocate_New_Ship_Slots();
// Reserved records wanted by an empire: the queue entries of its colonies
// (outposts aside) that are not ship records yet.
int Ship_Slots_Needed(int player_index);
// A ship of a non-player owner in the first free record reserved for owner 8,
// at rest at (x, y) (the star there, if any); the record, or -1.
std::int16_t Create_Nonplayer_Ship(int owner, const s_ship_design* design, int x, int y);
