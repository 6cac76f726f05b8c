// The start-of-turn report sequence: what each human empire must see or
// decide before it plays a turn, shown one item at a time in a fixed order
// until nothing is left (Display_Report and Must_Display_Reports are in
// game/services/shell.h).
#pragma once
#include <cstdint>

// The code of the player's first pending item (0 none); with show the item
// is shown and marked.
std::uint8_t Display_Report_Aux(int player_index, bool show);
// The news check alone.
bool Has_GNN(int player_index);

// Start-of-turn colonisation (step 8 of the reports): code of the pending
// colonisation, with show the choice is made.
std::uint8_t Colonization(int player_index, bool show);
// A newly explored star or a special found (step 9).
std::uint8_t Explored_New_Star(int player_index, bool show);
