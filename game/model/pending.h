// Game-model operations declared apart from their modules: Randomize_List and
// Set_Player_Font_Style are in ui/shared_ui.cpp.
#pragma once
#include <cstdint>

struct s_ship_design;

// Shuffles the list in place by n x 3 / 2 swaps of two positions, each
// drawn with Random (from the clock when use_clock is set). Galaxy
// generation draws through it, so its body is already the full rule.
void Randomize_List(std::int16_t* list, int n, int use_clock);
// The star-name font of the map's current scale in the player's colours.
void Set_Player_Font_Style(int player_index, int highlighted);
