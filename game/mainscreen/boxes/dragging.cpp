// Drawing the boxes, dragging them inside the map window and the main
// screen's redraw while a box follows the pointer.
#include "engine/fields/fields.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/special/int16.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/moveable_box.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"

namespace {

// Drags a map box with a mouse button and repaints the main screen while it moves. While the
// button stays down, Move_Moveable_Box keeps only the clamped pointer offset in the box's
// BOX_DRAG_DX and BOX_DRAG_DY words. On release it writes the final position into the box and sets
// stencil_box_id to STENCIL_DRAG_ENDED. Draw_Main_Screen_While_Moving_Boxes reads stencil_box_id
// and draw_main_screen_stencilled to pick one of three paths: a first stencilled frame, a
// per-frame redraw from the saved back page, or a full redraw once the drag has ended.
constexpr int kRightButton = 2;
constexpr int kGameButtonX = 249, kGameButtonY = 5;

// Where the pointer was when the drag began.
std::int16_t press_x, press_y;

void Reset_Drag() {
  press_x = press_y = 0;
}

Module_Reset_Registration reset_drag("box dragging", Reset_Drag);

// High is applied first and low last, so for an empty range (a box larger than the window) the
// result is low. Example: Clamp(600, 22, -10) gives 22.
int Clamp(int v, int low, int high) {
  if (v > high) v = high;
  if (v < low) v = low;
  return v;
}

void Box_Size(int kind, int button, int* w, int* h) {
  const s_moveable_box& b = moveable_box[kind];
  if (!Moveable_Box_Selected(kind)) {
    *w = b.value[BOX_CLOSED_WIDTH];
    *h = b.value[BOX_CLOSED_HEIGHT];
  } else if (kind == FLEET_BOX) {
    *w = fleet_box.width;
    *h = fleet_box.height;
  } else {
    *w = b.width;
    *h = b.height;
  }
  // Only the title rows count toward the limit, so the box may go down until 43 rows stay inside:
  // y up to 421 - 43 = 378.
  if (kind == SYSTEM_BOX && button == kRightButton) *h = SYSTEM_BOX_TITLE_ROWS;
}

void Draw_Other_Boxes(int dragged) {
  // Walks the stacking order from its end to index 0, so the top box is drawn last and covers the
  // others.
  for (int i = NUM_MOVEABLE_BOXES - 1; i >= 0; --i) {
    const int kind = moveable_box_order[i];
    if (kind != dragged) Draw_Moveable_Box(kind);
  }
}

}  // namespace

void Draw_Moveable_Box(int kind) {
  if (!Moveable_Box_Selected(kind)) return;
  if (kind == SYSTEM_BOX) {
    // A set flag swallows exactly one draw of the system box and is cleared here.
    if (skip_draw_system_display != 0) {
      skip_draw_system_display = 0;
      return;
    }
    Wrapper_For_Normal_System_Popup();
  } else if (kind == FLEET_BOX) {
    Draw_Fleet_Movement_Box();
  }
}

void Move_Moveable_Box(int kind, int button) {
  if (kind < 0 || kind >= NUM_MOVEABLE_BOXES) return;
  s_moveable_box& b = moveable_box[kind];
  if (kind == FLEET_BOX) {
    fleet_box.keep_buttons = button == kRightButton ? 1 : 0;
    if (fleet_box.colonize_button_on != 0) fleet_box.colonize_button_on = 2;
  }
  int w = 0, h = 0;
  Box_Size(kind, button, &w, &h);
  // A drag starts only when the field Scan_Input reports is the box's drag field. Scan_Input is
  // asked only when that field exists. Once BOX_MOVING is set, holding the button is enough.
  const bool held = (Mouse_Button() & button) != 0;
  const bool on_drag_field =
      b.value[BOX_DRAG_FIELD] != NO_BOX_FIELD && Scan_Input() == b.value[BOX_DRAG_FIELD];
  if (held && (on_drag_field || b.value[BOX_MOVING] != 0)) {
    Deactivate_Help_List();
    mouse_button_pressed = I16(button);
    Disable_Mouse_Pressed_Field_Update();
    Disable_Draw_All_Fields();
    skip_fields = 1;
    if (b.value[BOX_MOVING] == 0) {
      draw_main_screen_stencilled = 1;
      stencil_box_id = I16(kind);
      press_x = Pointer_X();
      press_y = Pointer_Y();
    }
    const int dx = Pointer_X() - press_x, dy = Pointer_Y() - press_y;
    // b.x and b.y stay put during the drag; only a clamped offset is kept. Example: b.x 100, width
    // 200, pointer 300 right of the press: Clamp(400, 22, 327) is 327, so BOX_DRAG_DX is 227.
    b.value[BOX_DRAG_DX] = I16(Clamp(b.x + dx, BOX_AREA_X1, BOX_AREA_X2 - w) - b.x);
    b.value[BOX_DRAG_DY] = I16(Clamp(b.y + dy, BOX_AREA_Y1, BOX_AREA_Y2 - h) - b.y);
    b.value[BOX_MOVING] = 1;
    return;
  }
  if (held || b.value[BOX_MOVING] == 0) return;
  // The button is up: the box settles where it was dragged.
  draw_main_screen_to_back = 1;
  Enable_Draw_All_Fields();
  Install_Main_Screen_Help();
  Clear_Fields();
  Clear_Moveable_Box_Fields(kind);
  skip_fields = 1;
  // The final place comes from the pointer now, not from the stored offsets, and is clamped only
  // after the addition.
  b.x = I16(b.x + Pointer_X() - press_x);
  b.y = I16(b.y + Pointer_Y() - press_y);
  stencil_box_id = STENCIL_DRAG_ENDED;
  b.x = I16(Clamp(b.x, BOX_AREA_X1, BOX_AREA_X2 - w));
  b.y = I16(Clamp(b.y, BOX_AREA_Y1, BOX_AREA_Y2 - h));
  b.value[BOX_DRAG_DX] = b.value[BOX_DRAG_DY] = 0;
  b.value[BOX_MOVING] = 0;
  Move_Box_To_Top(kind);
  if (kind == FLEET_BOX) {
    // The fleet box record keeps its own copy of the position, which Draw_Exploding_Plasma_Box
    // reads.
    fleet_box.x = b.x;
    fleet_box.y = b.y;
    fleet_box.keep_buttons = 0;
    if (fleet_box.colonize_button_on != 0) fleet_box.colonize_button_on = 1;
  }
}

void Draw_Main_Screen_Before_Stencil() {
  Draw_Main_Main_Screen();
  Copy_Off_To_Back();
}

void Draw_Main_Screen_While_Moving_Boxes() {
  // After the full redraw with every box, stencil_box_id returns to -1, so later calls stop at the
  // range check.
  if (stencil_box_id == STENCIL_DRAG_ENDED) {
    Draw_Main_Screen_Filled(1);
    Draw_Main_Main_Screen();
    Draw_Other_Boxes(-1);
    stencil_box_id = -1;
    return;
  }
  const int dragged = stencil_box_id;
  if (dragged < 0 || dragged >= NUM_MOVEABLE_BOXES) return;
  // First frame: the screen is drawn and copied to the back page before any box is drawn. Then the
  // other boxes, the next-turn and game buttons, and the dragged box on top are drawn.
  if (draw_main_screen_stencilled != 0) {
    Draw_Main_Screen_Before_Stencil();
    Draw_Other_Boxes(dragged);
    if (main_next_turn_button_seg != nullptr)
      Draw(NEXT_TURN_X, NEXT_TURN_Y, main_next_turn_button_seg);
    if (main_game_button_seg != nullptr) Draw(kGameButtonX, kGameButtonY, main_game_button_seg);
    Draw_Moveable_Box(dragged);
    draw_main_screen_stencilled = 0;
    return;
  }
  // Later frames restore that page and redraw the other boxes. The drag is then updated with the
  // button that started it, and the dragged box is drawn at its new offset.
  Copy_Back_To_Off();
  Draw_Other_Boxes(dragged);
  Move_Moveable_Box(dragged, mouse_button_pressed);
  Draw_Moveable_Box(dragged);
  Print_Main_Screen_Data();
}
