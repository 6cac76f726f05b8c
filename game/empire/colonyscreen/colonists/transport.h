// The transport popup: the player's colonies, six rows at a time, as the
// target of the colonists carried on the colony screen.
#pragma once
#include <cstdint>

constexpr int XPORT_ROWS = 6;
constexpr const char* XPORT_ARCHIVE = "COLPUPS.LBX";

// The list's top row and its scroll bar, shared with the colonies summary.
extern std::int16_t colony_list_first;
extern std::int16_t slider_bar_position;
extern std::int16_t list_col[XPORT_ROWS];

// Loads the popup's pictures into the screen block.
void Load_Xport_Anims();
// The chosen colony, or -1 when cancelled.
int Xport_Popup();
void Draw_Xport_Popup();
// The scroll bar beside the rows: its thumb, or the empty bar with fewer
// colonies than rows. The popup's namespace keeps it apart from the other
// screens' bars.
namespace transport_popup {
void Draw_Bar_Indicator();
}
// The list moved one row up or down (the list holds n colonies, rows at a
// time shown); colony_list_first and the scroll bar stay in their ranges.
void Increment_First(int rows);
void Decrement_First(int rows);
// Applies a moved scroll bar to colony_list_first.
void Update_First(int rows, std::int16_t* first_row, std::int16_t* slider);
// The number of colonies listed (set when the list is built).
extern int colony_list_count;
