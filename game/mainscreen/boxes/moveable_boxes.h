// The movable boxes over the galaxy map: the star-system box (kind 0) and the
// fleet movement box (kind 2); kinds 1, 3 and 4 stay closed. Their records
// (moveable_box, saved with the game) and stacking order, opening a box on a
// star or a ship icon with its placement and opening animation, the box
// fields and how a pass's field reaches them, dragging within the map
// window, the redraw while dragging, taking the boxes away for the zoom box
// and the boxes of each hot-seat player.
#pragma once
#include <cstdint>

#include "game/model/moveable_box.h"
// SYSTEM_BOX, Moveable_Box_Selected, Vanish_Fleet_Movement_Box and
// Remove_Box_Check are services (game/services/mainscreen.h).
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"

// The next-turn button's place on the main screen.
constexpr int NEXT_TURN_X = 544;
constexpr int NEXT_TURN_Y = 441;

constexpr int GALAXY_MAP_BOX = 1;
// FLEET_BOX (2) is the model's.

// The box's own words of s_moveable_box::value.
enum : int {
  BOX_MOVING = 0,      // 1 while the box follows a drag
  BOX_DRAG_FIELD = 1,  // field numbers, -1000 none
  BOX_CLOSE_FIELD = 2,
  BOX_WHOLE_FIELD = 3,
  BOX_CLOSED_WIDTH = 4,  // the size the drag limits use while closed
  BOX_CLOSED_HEIGHT = 5,
  BOX_DRAG_DX = 6,  // the pointer's movement since the drag began
  BOX_DRAG_DY = 7,
};

// The map window the boxes live in.
constexpr int BOX_AREA_X1 = 22;
constexpr int BOX_AREA_Y1 = 22;
constexpr int BOX_AREA_X2 = 527;  // a box's right edge stays at or left of it
constexpr int BOX_AREA_Y2 = 421;
// A right-button drag of the system box counts only its title rows.
constexpr int SYSTEM_BOX_TITLE_ROWS = 43;
constexpr int NO_BOX_FIELD = -1000;

// Dragging: the kind being dragged (-1 none, -2 a drag just ended), the
// button that started it; the painting of fleet-box selections (the button
// held over the box, and whether it selects or deselects); the system box
// skips one draw.
constexpr std::int16_t STENCIL_DRAG_ENDED = -2;
extern std::int16_t mouse_button_pressed;
extern std::int16_t mouse_btn_pressed;
extern std::int16_t fltpop_field_selection_status;
extern std::int16_t skip_draw_system_display;

// Open boxes other than the kind.
int N_Moveable_Boxes_Selected(int except_kind);
bool Box_Was_Open(int kind);
// The kind goes to the top of moveable_box_order, the others keep their order.
void Move_Box_To_Top(int kind);
// Whether kind a lies above kind b.
bool Box_Above(int a, int b);
// The box's rectangle (the fleet box's size from the fleet box record).
void Moveable_Box_Dimensions(int kind, std::int16_t* x1, std::int16_t* y1, std::int16_t* x2,
                             std::int16_t* y2);
void Add_Whole_Window_Field(int kind);

// The box fields, top box first (so that it wins where boxes overlap),
// inside the map window.
void Add_Moveable_Box_Fields();
void Clear_Moveable_Box_Fields(int kind);
bool Box_Field_Selected(int kind, int field);
// Routes a pass's field to the open boxes: closing, bringing to the top; the
// system box's planets and ships (shown under the pointer, a ship clicked
// opens the fleet box, a planet of the local human's colony its colony
// screen); the fleet box's scroll, all-ships and action buttons, its hovered
// ship and the detailed view of a right-clicked ship. A click that leaves
// the screen raises *exit_flag.
void Scan_Moveable_Box_Fields(bool skipping, int field, int hovered_field, int* exit_flag);

// Opening.
void Do_System_Popup(int star_index);
void Do_Fleet_Popup(int icon, bool from_map_click);
void Set_Popup_Draw_XY(int kind, int star_or_icon);
// The top-left of a box of that size opening from the point: in the corner
// diagonally opposite the point's quarter of the map window.
void Popup_XY(int kind, int point_x, int point_y, int width, int height, std::int16_t* out_x,
              std::int16_t* out_y);
void Draw_Exploding_Plasma_Box(int from_x, int from_y, int box_x, int box_y, int box_width,
                               int box_height, int kind);

// Drawing and dragging.
void Draw_Moveable_Box(int kind);
// Called each frame for the boxes while a button is held (and once when it
// is released).
void Move_Moveable_Box(int kind, int button);
void Draw_Main_Screen_While_Moving_Boxes();
void Draw_Main_Screen_Before_Stencil();

// Closing, the zoom box and hot-seat players.
void Save_And_Remove_Boxes();
void Restore_Boxes();
void Vanish_System_Display_Box();
void Save_Hotseat_Map_Info(int player_index);
void Restore_Hotseat_Map_Info(int player_index);
// The main screen's help list, with the fleet box's buttons while it is open.
void Install_Main_Screen_Help();
