// The fleet movement box (movable box 2): every ship of one stack in a grid
// of three columns, the ships chosen to move, a status or route line under
// the grid, and the action buttons colonise, build outpost, transport troops,
// engage and attack the attackers' home. The record (fleet_box) and the rows
// (fleet_movement_icon) are the map's records
// (game/services/mainscreen/map_data.h).
#pragma once
#include <cstdint>

#include "game/services/mainscreen.h"  // Reload_Fleet_Box_Data
#include "game/ui/field_kit.h"

// The palette the main screen shows while the fleet box is open.
constexpr std::int16_t FLEET_BOX_PALETTE = 2;
// A ship type filter that takes every type.
constexpr int ANY_SHIP_TYPE = 255;

struct s_ship_route;

// Pictures of "BUFFER0.LBX".
enum : int {
  FLEET_BOX_SELECTION_PICTURE = 11,
  FLEET_BOX_LARGE_NAME_PICTURE = 51,
  FLEET_BOX_SMALL_NAME_PICTURE = 52,
  FLEET_BOX_LARGE_GRID_PICTURE = 53,
  FLEET_BOX_SMALL_GRID_PICTURE = 54,
  FLEET_BOX_LARGE_BOTTOM_PICTURE = 55,
  FLEET_BOX_SMALL_BOTTOM_PICTURE = 56,
  FLEET_BOX_THUMB_PICTURE = 57,
};

// The grid: three columns of cells 58 pixels apart, rows 56 apart, at most
// nine cells shown.
constexpr int FLEET_BOX_COLUMNS = 3;
constexpr int FLEET_BOX_CELLS = 9;
constexpr int FLEET_BOX_CELL_WIDTH = 53;
constexpr int FLEET_BOX_SMALL_MAX = 9;  // ships the small frame holds
constexpr int FLEET_BOX_BAR_TRACK = 102;
// Room of a selected-ship list: every ship record and the -1 after the last.
constexpr int FLEET_SHIP_LIST_SIZE = 501;

// Shown-state and pointer state of the box.
extern std::int16_t first_time;                // the box has just been opened
extern std::int16_t fleet_movement_icons_on;   // the last select-all mode
extern std::int16_t fleet_icon_buttons_added;  // cells in use, at most 9
extern std::int16_t fleet_movement_box_ptr[FLEET_BOX_CELLS];
extern std::int16_t n_added_buttons;       // close button plus the action buttons shown
extern std::int16_t fleet_box_map_height;  // grid height of the small frame
extern std::int16_t fleet_icon_chosen;     // cell last clicked
extern s_scroll_bar fltpop_scroll_bar;
// Field numbers of the box (-1000 none).
extern std::int16_t fleet_scroll_up_field, fleet_scroll_down_field, fleet_bar_field;
extern std::int16_t fleet_all_button;
extern std::int16_t fleet_close_button, fleet_colonize_button, fleet_outpost_button;
extern std::int16_t fleet_transport_button, fleet_engage_button, fleet_attack_button;

// The record for a stack of n ships: frame, size, action buttons, and the
// box kept inside the map window.
void Fleet_Box_Data(int n);
void Draw_Fleet_Movement_Box();
// The box's fields; inactive while it is dragged (no scroll or All buttons).
void Add_Fleet_Movement_Box_Fields(bool active);
int Fleet_Box_Width();
// A cell's offset from the box's top-left.
void Get_Fleet_Icon_Button_XY(int cell, std::int16_t* out_x, std::int16_t* out_y);

// Action buttons: each recomputes its flag and answers it.
bool Check_For_Colonization_Button();
bool Check_For_Build_Outpost_Button();
bool Check_For_Transport_Troops_Button();
bool Check_For_Engage_Enemy_Forces_Button();
bool Check_For_Attack_Zirodia_Button();

// Selection. Mode 0 deselects every own ship of the box; mode 1 selects every
// own ship the player can order (automatic: and that the box would choose by
// itself).
void Set_Fleet_Movement_Icon_Selections(int mode, bool automatic);
bool Ship_Should_Be_Auto_Selected(int ship_index);
bool Some_Icon_Selected();
bool At_Least_One_Ship_Of_Type_Selected(int type);
int Fleet_Buttons_Chosen();
int First_Unselected_Icon();
int Icon_Selection_Status(int field);
bool Can_Select_Fleet_Box_Ship(int entry);
void Clear_Ship_Node_Selection_Flags();
void Clear_Fleet_Selection_Status_Flags();
void Save_Ship_Selection_Status();
void Reload_Ship_Selection_Status();
void Reload_Fleet_Box_Palette(int owner);
int N_Fleet_Icons(int node);

// The box's icons: 0 a left click (out: the clicked entry and its cell),
// 1 a right click, 4 the pointer on an icon (out: that entry), -1 nothing.
int Scan_Fleet_Movement_Box_Fields(int hovered_field, int field, std::int16_t* out_entry,
                                   std::int16_t* out_cell);
// Painting: the visible icon under the pointer takes the selection state the
// press chose, when its ship may be ordered.
void Set_Painted_Fleet_Fields(int hovered_field);
bool Mouse_Within_Fleet_Box();
// The per-frame redraw while the left button is held over the box: paints
// the cell under the pointer. Once the button is up the press ends (the next
// press chooses anew) and the input waits 2 ticks.
void Paint_Fleet_Selection(int hovered_field);
// A click on cell entry that no painting saw (pressed and let go between two
// passes of the map's loop): that ship's selection changes, as a press held
// over it would change it.
void Click_Fleet_Selection(int entry);
void End_Fleet_Selection_Painting();

// The status line: the name line of the entry under the pointer.
void Get_Fleetpop_Scanned_Ship_Info(char* out, int size);
// The status line's text and whether it tells a refusal, for the pointer
// state (fleet_ship_scanned, eta_star_id).
bool Fleet_Box_Info_Text(char* out, int size);
void Print_Fleet_Box_Info();
// A damage bar of a W-pixel cell at (cx, cy); nothing for an undamaged ship
// or a maximum of 0.
void Draw_Damage_Bar(int cx, int cy, int width, int current, int maximum);

// Moves: the selected ships toward the star (main-screen click). Returns
// true when the orders were given; a refused move shows its warning.
bool Fleet_Box_Order_Move(int star_index);
// The pointer rests on a star while ships are selected.
void Fleet_Box_Hover_Star(int star_index);
// The selected ships of the local human, -1 after the last; their number.
int Fleet_Box_Selected_Ships(std::int16_t (&out)[FLEET_SHIP_LIST_SIZE], int type_filter = 255);
