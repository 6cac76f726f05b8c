// Opening a box on a star or a ship icon: where it goes and its opening
// animation.
#include <algorithm>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/special/int16.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/settings.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/screen.h"

namespace {

// Places a box that opens from a star or a ship icon and plays its opening animation.
// Do_System_Popup and Do_Fleet_Popup each close the other kind if it is open. Each then sets up
// its own record, places the box with Set_Popup_Draw_XY and raises it to the top.
// Set_Popup_Draw_XY turns the star or icon position into a corner through Popup_XY.
// Draw_Exploding_Plasma_Box draws a rectangle growing from the start point to the box over eleven
// frames. It does so on a background drawn once and restored from the back page before each frame.
constexpr int kMapCentreX = 253;
constexpr int kMapCentreY = 200;
constexpr int kIconPointInset = 21;
constexpr int kPlasmaFrames = 10;
constexpr int kPlasmaBorder = 3;
constexpr std::uint8_t kPlasmaColors[8] = {14, 16, 18, 20, 22, 24, 26, 28};
constexpr int kCornerLimit = 31;
constexpr int kIconWidth = 10;
constexpr int kIconHeight = 13;
constexpr std::int16_t kFarCornerX = 619;
constexpr std::int16_t kFarCornerY = 421;

// Returns -1 when the stack, its first node or that node's ship is out of range.
int Stack_Owner(int stack) {
  if (stack < 0 || stack >= ship_stack_count) return -1;
  const int n = ship_stack_start[stack];
  if (n < 0 || n >= MAX_SHIP_NODES) return -1;
  const int s = ship_node[n].ship;
  return s >= 0 && s < MAX_SHIPS ? ship[s].owner : -1;
}

}  // namespace

void Popup_XY(int kind, int point_x, int point_y, int width, int height, std::int16_t* out_x,
              std::int16_t* out_y) {
  // The system box's low place puts its bottom edge on BOX_AREA_Y2; other kinds get BOX_AREA_Y2
  // itself as out_y.
  const int low_y = kind == SYSTEM_BOX ? BOX_AREA_Y2 - height : BOX_AREA_Y2;
  // The box goes to the quarter opposite the point's: (100, 100), top-left, gives x = 527 - width
  // and the low y. A point exactly on x 253 or y 200 falls to the last case, the top-left corner.
  if (point_x < kMapCentreX && point_y < kMapCentreY) {
    *out_x = I16(BOX_AREA_X2 - width);
    *out_y = I16(low_y);
  } else if (point_x < kMapCentreX && point_y > kMapCentreY) {
    *out_x = I16(BOX_AREA_X2 - width);
    *out_y = BOX_AREA_Y1;
  } else if (point_x > kMapCentreX && point_y < kMapCentreY) {
    *out_x = BOX_AREA_X1;
    *out_y = I16(low_y);
  } else {
    *out_x = BOX_AREA_X1;
    *out_y = BOX_AREA_Y1;
  }
}

void Set_Popup_Draw_XY(int kind, int star_or_icon) {
  std::int16_t px = 0, py = 0;
  if (kind == SYSTEM_BOX) {
    Get_Star_Draw_Coords(star_or_icon, &px, &py);
  } else {
    Get_Ship_Icon_Coords(star_or_icon, &px, &py);
    // The icon's point moves 21 pixels up and left before the corner is chosen.
    px = I16(px - kIconPointInset);
    py = I16(py - kIconPointInset);
  }
  s_moveable_box& b = moveable_box[kind];
  Popup_XY(kind, px, py, b.width, b.height, &b.x, &b.y);
  if (kind == FLEET_BOX) {
    fleet_box.x = b.x;
    fleet_box.y = b.y;
  }
}

void Do_System_Popup(int star_index) {
  Clear_Ship_Node_Selection_Flags();
  s_moveable_box& b = moveable_box[SYSTEM_BOX];
  // shown holds the star index, which Restore_Boxes later hands back to Init_System_Display.
  b.shown = I16(star_index);
  const bool fleet_was_open = Moveable_Box_Selected(FLEET_BOX);
  if (fleet_was_open) {
    Vanish_Fleet_Movement_Box();
    draw_main_screen_to_back = 1;
  }
  Init_System_Display(star_index);
  Set_Popup_Draw_XY(SYSTEM_BOX, star_index);
  // With popups on, the box grows from the star. Without them, the screen is redrawn here only
  // when no fleet box was just closed; that case has already set draw_main_screen_to_back.
  if (settings.option_main_popups != 0) {
    std::int16_t sx = 0, sy = 0;
    Get_Star_Draw_Coords(star_index, &sx, &sy);
    Draw_Exploding_Plasma_Box(sx, sy, b.x, b.y, b.width, b.height, SYSTEM_BOX);
  } else if (!fleet_was_open) {
    Clear_Fields();
    Draw_Mini_Main_Screen();
    Toggle_Pages();
  }
  Move_Box_To_Top(SYSTEM_BOX);
}

void Do_Fleet_Popup(int icon, bool from_map_click) {
  Clear_System_Display_Loaded_Flag();
  ship_icon_player_id = -1;
  fleet_ship_scanned = -1;
  eta_star_id = -1;
  Clear_Ship_Node_Selection_Flags();
  Clear_Fleet_Selection_Status_Flags();
  first_time = 1;
  just_moved_stack = 0;
  if (from_map_click) {
    const int z = Map_Scale_To_Zoom_Level();
    std::int16_t chosen = I16(icon);
    // A map click may pick another icon among overlapping ones, using 13 - z by 9 - z (11 by 7 at
    // zoom level 2); a nonzero result requests a redraw.
    if (Overlapped_Ship_Icon_Button(&chosen, 13 - z, 9 - z)) draw_main_screen_to_back = 1;
    icon = chosen;
  }
  int previous_owner = -1;
  if (Moveable_Box_Selected(SYSTEM_BOX)) {
    Vanish_System_Display_Box();
    Draw_Mini_Main_Screen();
    Toggle_Pages();
  } else if (Moveable_Box_Selected(FLEET_BOX)) {
    // previous_owner stays -1 unless a fleet box was already open.
    previous_owner = Stack_Owner(fleet_box_ship_stack);
  }
  s_moveable_box& b = moveable_box[FLEET_BOX];
  b.shown = 1;
  const int stack = ship_stack_count > 0 ? Ship_Stack_From_Ship_Icon(icon) : -1;
  // A stack that cannot be found closes the box again and ends the popup.
  if (stack < 0 || stack >= ship_stack_count) {
    fleet_box_ship_stack = -1;
    Vanish_Fleet_Movement_Box();
    return;
  }
  fleet_box_ship_stack = I16(stack);
  first_node_ptr_in_stack = -1;
  Set_Popup_Draw_XY(FLEET_BOX, icon);
  if (settings.option_main_popups != 0) draw_expanding_box = 1;
  const int owner = Stack_Owner(stack);
  // The palette is reloaded for a new owner or when another palette is in use. The first fleet
  // popup sets the fade to 0. Otherwise the main screen is drawn once with the box hidden and
  // field drawing off, and then the box is shown again.
  if (owner != previous_owner || mainscr_palette != FLEET_BOX_PALETTE) {
    if (set_fade_for_first_fltpop != 0) {
      Set_Fade_Percent(0);
      set_fade_for_first_fltpop = 0;
      Draw_Mini_Main_Screen();
    } else {
      Disable_Draw_All_Fields();
      b.shown = box_off_flag[FLEET_BOX];
      Draw_Mini_Main_Screen();
      Toggle_Pages();
      Enable_Draw_All_Fields();
    }
    b.shown = 1;
    Reload_Fleet_Box_Palette(owner);
  }
  Move_Box_To_Top(FLEET_BOX);
  fleet_movement_bar_value = 102;
  add_help_fields = 0;
  std::int16_t ix = 0, iy = 0;
  Get_Ship_Icon_Coords(icon, &ix, &iy);
  // A box placed in the top-left corner that covers the 10 by 13 icon moves to the fixed far
  // corner (619, 421), in both records.
  if (b.x <= kCornerLimit && b.y <= kCornerLimit &&
      Occluded(b.x, b.y, b.x + b.width, b.y + b.height, ix, iy, ix + kIconWidth,
               iy + kIconHeight) != 0) {
    b.x = kFarCornerX;
    b.y = kFarCornerY;
    fleet_box.x = b.x;
    fleet_box.y = b.y;
  }
}

void Draw_Exploding_Plasma_Box(int from_x, int from_y, int box_x, int box_y, int box_width,
                               int box_height, int kind) {
  // Display only: the game's random sequence is left as it was.
  const Kept_Random_State kept_random;
  animated_star = -1;
  if (kind == FLEET_BOX) {
    const int first = Fleet_Box_First_Node();
    // For the fleet box the given place and size are replaced by the fleet box record's, after
    // Fleet_Box_Data runs for the stack's icon count.
    if (first >= 0) Fleet_Box_Data(N_Fleet_Icons(first));
    box_x = fleet_box.x;
    box_y = fleet_box.y;
    box_width = fleet_box.width;
    box_height = fleet_box.height;
  }
  // The rectangle inside the map window, 3 pixels smaller.
  int x1 = std::max(box_x, static_cast<int>(BOX_AREA_X1));
  int y1 = std::max(box_y, static_cast<int>(BOX_AREA_Y1));
  // Example: box_x 400, width 200 gives x2 = min(597, 527) = 527; a box past the window is
  // squeezed to a line at x1 or y1.
  int x2 = std::min(box_x + box_width - kPlasmaBorder, static_cast<int>(BOX_AREA_X2));
  int y2 = std::min(box_y + box_height - kPlasmaBorder, static_cast<int>(BOX_AREA_Y2));
  if (x2 < x1) x2 = x1;
  if (y2 < y1) y2 = y1;
  // The field-drawing flag is saved and restored after the animation.
  const std::int16_t saved_draw_fields = draw_fields_flag;
  Disable_Draw_All_Fields();
  Draw_Main_Screen_Filled(0);
  Draw_Main_Main_Screen();
  Copy_Off_To_Back();
  const int variant = static_cast<int>(Random(8)) - 1;
  int phase = 0;
  // Eleven passes, the last drawn at full size again since f stops at 10. Example: from_x 100, x1
  // 300, f 5 gives 100 + 200 * 5 / 10 = 200.
  for (int frame = 1; frame <= kPlasmaFrames + 1; ++frame) {
    const int f = std::min(frame, kPlasmaFrames);
    // The rectangle grows in tenths from the start point toward the box.
    const int rx1 = from_x + (x1 - from_x) * f / kPlasmaFrames;
    const int ry1 = from_y + (y1 - from_y) * f / kPlasmaFrames;
    const int rx2 = from_x + (x2 - from_x) * f / kPlasmaFrames;
    const int ry2 = from_y + (y2 - from_y) * f / kPlasmaFrames;
    Copy_Back_To_Off();
    // min and abs keep the origin at the smaller corner and the size at least 1.
    Plasma_Box(std::min(rx1, rx2), std::min(ry1, ry2), std::abs(rx2 - rx1) + 1,
               std::abs(ry2 - ry1) + 1, kPlasmaBorder, variant, phase, kPlasmaColors);
    Toggle_Pages();
    // The phase moves by a random step each frame and wraps at 256.
    phase = (phase + static_cast<int>(Random(10))) % 256;
  }
  draw_fields_flag = saved_draw_fields;
  draw_main_screen_to_back = 1;
}
