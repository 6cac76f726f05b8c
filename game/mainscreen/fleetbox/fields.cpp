// The fleet box's fields, the scan of its ship icons, selection painting and
// its help regions.
#include "engine/fields/fields.h"

#include <algorithm>
#include <iterator>

#include "engine/mouse/mouse.h"
#include "engine/special/int16.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/internal.h"
#include "game/mainscreen/fleetbox/pictures.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/field_kit.h"
#include "game/ui/help_lists.h"
#include "game/ui/sounds.h"

namespace {

// Height of the drag strip along the box's top.
constexpr int kDragRows = 35;
// Escape is the close button's key.
constexpr const char* kEscape = "\x1b";

// Maps a kind from Fleet_Box_Action_Buttons (0 to 4) to the field variable of that button; any
// other kind maps to the attack button.
std::int16_t* Button_Field_Of_Kind(int kind) {
  switch (kind) {
    case 0:
      return &fleet_outpost_button;
    case 1:
      return &fleet_colonize_button;
    case 2:
      return &fleet_engage_button;
    case 3:
      return &fleet_transport_button;
    default:
      return &fleet_attack_button;
  }
}

// Number of cells visible from first_fleet_movement_icon, between 0 and 9. Example: 14 ships with
// the first at 12 gives 2; with the first at 3 gives 9.
int Shown_Cells() {
  const int first = first_fleet_movement_icon;
  const int left = fleet_box.ship_count - first;
  return left < 0 ? 0 : (left < FLEET_BOX_CELLS ? left : FLEET_BOX_CELLS);
}

}  // namespace

// Adds fields only when the box has already been drawn for the current stack, because the icon
// rows and first_fleet_movement_icon come from drawing. Fields are added in this order: drag
// strip, one square hidden field per visible cell, All, scroll arrows and bar, close, action
// buttons, and the whole window last.
void Add_Fleet_Movement_Box_Fields(bool active) {
  const int first_node = Fleet_Box_First_Node();
  if (first_node < 0 || first_node != first_node_ptr_in_stack) return;
  Fleet_Box_Data(fleet_box.ship_count);
  s_moveable_box& box = moveable_box[FLEET_BOX];
  const int x = Fleet_Box_Draw_X(), y = Fleet_Box_Draw_Y();
  box.value[BOX_DRAG_FIELD] = I16(
      Add_Clipped_Hidden_Field(x, y, x + fleet_box.width, y + kDragRows, "", SOUND_WINDOW_CLICK));
  first_fleet_movement_icon = I16(First_Fleet_Box_Entry());
  // Fields of rows scrolled out of view are cleared, so a scan cannot match a cell that is not
  // shown.
  for (auto& r : fleet_movement_icon) r.field = NO_BOX_FIELD;
  for (int k = 0; k < Shown_Cells(); ++k) {
    const int entry = first_fleet_movement_icon + k;
    std::int16_t ox, oy;
    Get_Fleet_Icon_Button_XY(k, &ox, &oy);
    fleet_movement_icon[entry].field =
        I16(Add_Clipped_Hidden_Field(x + ox, y + oy, x + ox + FLEET_BOX_CELL_WIDTH,
                                     y + oy + FLEET_BOX_CELL_WIDTH, "", SOUND_WINDOW_CLICK));
  }
  const int first = Fleet_Box_First_Ship();
  const bool own = first >= 0 && ship[first].owner == PLAYER_NUM && Ship_Can_Be_Selected(first);
  fleet_all_button = NO_BOX_FIELD;
  // All appears only while the box is active, on top of the other boxes, and showing a selectable
  // player stack.
  if (active && moveable_box_order[0] == FLEET_BOX && own) {
    fleet_all_button = I16(Add_Clipped_Button_Field(
        x + 16 + (fleet_box.small_frame != 0 ? 1 : 0), y + fleet_box.all_button_y, "",
        Fleet_Button(FLEET_BUTTON_ALL), "", SOUND_BUTTON_CLICK));
  }
  fleet_scroll_up_field = fleet_scroll_down_field = fleet_bar_field = NO_BOX_FIELD;
  // Scroll fields exist only with more than 9 ships. The arrows, with keys - and +, need an active
  // box, but the bar's field is bound to the thumb position either way.
  if (fleet_box.ship_count > FLEET_BOX_SMALL_MAX) {
    if (active) {
      fleet_scroll_up_field = I16(Add_Clipped_Button_Field(
          x + 191, y + 42, "", Fleet_Button(FLEET_BUTTON_SCROLL_UP), "-", SOUND_BUTTON_CLICK));
      fleet_scroll_down_field = I16(Add_Clipped_Button_Field(
          x + 191, y + 174, "", Fleet_Button(FLEET_BUTTON_SCROLL_DOWN), "+", SOUND_BUTTON_CLICK));
    }
    scroll_bar = &fltpop_scroll_bar;
    fleet_bar_field = I16(Add_Scroll_Field(x + 192, y + 66, 0, FLEET_BOX_BAR_TRACK, 0,
                                           FLEET_BOX_BAR_TRACK, 10, FLEET_BOX_BAR_TRACK,
                                           &fltpop_scroll_bar.position, "", SOUND_WINDOW_CLICK));
  }
  const int c = Fleet_Button_Height(FLEET_BUTTON_LARGE_CLOSE);
  const bool small = fleet_box.small_frame != 0;
  // The same placement arithmetic as Draw_Buttons, so each field lies over its drawn button.
  int by = y + fleet_box.base_height - c;
  fleet_close_button = I16(Add_Clipped_Button_Field(
      x + 2, by, "", Fleet_Button(small ? FLEET_BUTTON_SMALL_CLOSE : FLEET_BUTTON_LARGE_CLOSE),
      kEscape, SOUND_BUTTON_CLICK));
  box.value[BOX_CLOSE_FIELD] = fleet_close_button;
  fleet_outpost_button = fleet_colonize_button = fleet_engage_button = NO_BOX_FIELD;
  fleet_transport_button = fleet_attack_button = NO_BOX_FIELD;
  std::uint8_t* pictures[5];
  int kinds[5];
  const int n = Fleet_Box_Action_Buttons(pictures, kinds);
  for (int i = 0; i < n; ++i) {
    by += c;
    *Button_Field_Of_Kind(kinds[i]) =
        I16(Add_Clipped_Button_Field(x + 2, by, "", pictures[i], "", SOUND_BUTTON_CLICK));
  }
  Add_Whole_Window_Field(FLEET_BOX);
}

// A click field equal to a cell's field number reports a left click, and one equal to its negative
// reports a right click. Cells whose ship cannot be selected ignore clicks but still report
// hovering. out_cell is left at -1 for hovering.
int Scan_Fleet_Movement_Box_Fields(int hovered_field, int field, std::int16_t* out_entry,
                                   std::int16_t* out_cell) {
  *out_entry = -1;
  *out_cell = -1;
  const int first = first_fleet_movement_icon;
  const int shown = Shown_Cells();
  if (field != 0) {
    for (int k = 0; k < shown; ++k) {
      const int entry = first + k;
      const int f = fleet_movement_icon[entry].field;
      if (f == NO_BOX_FIELD || f < 0 || !Can_Select_Fleet_Box_Ship(entry)) continue;
      if (f == field) {
        *out_entry = I16(entry);
        *out_cell = I16(k);
        return 0;
      }
      if (-f == field) {
        *out_entry = I16(entry);
        *out_cell = I16(k);
        return 1;
      }
    }
  }
  if (hovered_field != 0) {
    for (int k = 0; k < shown; ++k) {
      const int entry = first + k;
      if (fleet_movement_icon[entry].field == hovered_field) {
        *out_entry = I16(entry);
        return 4;
      }
    }
  }
  return -1;
}

// fltpop_field_selection_status is -1 between presses. The first cell painted sets it to the
// opposite of that cell's state, and each later cell takes that same state. Example: starting on a
// selected ship sets it to 0, so sweeping over other ships deselects them.
void Set_Painted_Fleet_Fields(int hovered_field) {
  // Hovering over the drag strip never paints.
  if (hovered_field == 0 || hovered_field == moveable_box[FLEET_BOX].value[BOX_DRAG_FIELD]) return;
  const int shown = Shown_Cells();
  for (int k = 0; k < shown; ++k) {
    const int entry = first_fleet_movement_icon + k;
    if (fleet_movement_icon[entry].field != hovered_field) continue;
    const int node = fleet_movement_icon[entry].node;
    const int s = Fleet_Movement_Ship_Id(entry);
    // An invalid node or an unorderable ship ends the pass without changing anything.
    if (node < 0 || node >= MAX_SHIP_NODES || !Ship_Can_Be_Selected(s)) return;
    // The first cell of a press decides whether the press selects or
    // deselects.
    if (fltpop_field_selection_status < 0) {
      fltpop_field_selection_status = I16(ship_node[node].selected != 0 ? 0 : 1);
    }
    ship_node[node].selected = static_cast<std::uint8_t>(fltpop_field_selection_status);
    return;
  }
}

// Paints only while the left button (bit 0) is down, the fleet box is the selected box and the
// pointer is inside it.
void Paint_Fleet_Selection(int hovered_field) {
  if ((Mouse_Button() & 1) == 0 || !Moveable_Box_Selected(FLEET_BOX) || !Mouse_Within_Fleet_Box()) {
    return;
  }
  // The flag tells Click_Fleet_Selection to skip this press and End_Fleet_Selection_Painting to
  // finish it.
  mouse_btn_pressed = 1;
  Set_Painted_Fleet_Fields(hovered_field);
}

void Click_Fleet_Selection(int entry) {
  // Acts only when no painting ran during the press and the button is already up.
  if (mouse_btn_pressed != 0 || (Mouse_Button() & 1) != 0) return;
  // Entries outside the visible page are ignored.
  if (entry < first_fleet_movement_icon || entry >= first_fleet_movement_icon + Shown_Cells())
    return;
  const int node = fleet_movement_icon[entry].node;
  if (node < 0 || node >= MAX_SHIP_NODES || !Ship_Can_Be_Selected(Fleet_Movement_Ship_Id(entry)))
    return;
  ship_node[node].selected = static_cast<std::uint8_t>(ship_node[node].selected != 0 ? 0 : 1);
}

// Runs only after a painted press, once the button is released; resetting the status to -1 lets
// the next press decide anew.
void End_Fleet_Selection_Painting() {
  if (mouse_btn_pressed == 0 || (Mouse_Button() & 1) != 0) return;
  mouse_btn_pressed = 0;
  fltpop_field_selection_status = -1;
  Set_Input_Delay(2);
}

bool Mouse_Within_Fleet_Box() {
  const int px = Pointer_X(), py = Pointer_Y();
  const int x = fleet_box.x, y = fleet_box.y;
  // The bottom is cut at the box area's lower edge, as in Draw_Frame; the bounds are inclusive on
  // every side.
  const int bottom = std::min(y + fleet_box.height, BOX_AREA_Y2);
  return px >= x && px <= x + fleet_box.width && py >= y && py <= bottom;
}

// The help area covers the base frame. Its shown slots follow the action buttons' order, and
// unused slots, or those with a kind outside 0 to 4, stay FLEET_HELP_NONE.
void Install_Fleet_Box_Help() {
  s_fleet_box_help_area area{};
  area.x = fleet_box.x;
  area.y = fleet_box.y;
  area.width = fleet_box.width;
  area.height = fleet_box.base_height;
  area.button_height = I16(Fleet_Button_Height(FLEET_BUTTON_LARGE_CLOSE));
  std::uint8_t* pictures[5];
  int kinds[5];
  const int n = Fleet_Box_Action_Buttons(pictures, kinds);
  // The buttons' kinds as Fleet_Box_Action_Buttons gives them: build
  // outpost, colonise, engage, transport troops, attack the attackers' home.
  constexpr Fleet_Box_Help_Button kHelp[5] = {FLEET_HELP_OUTPOST, FLEET_HELP_COLONIZE,
                                              FLEET_HELP_ENGAGE, FLEET_HELP_TRANSPORT,
                                              FLEET_HELP_ATTACK};
  std::fill(std::begin(area.shown), std::end(area.shown), FLEET_HELP_NONE);
  for (int i = 0; i < n; ++i)
    if (kinds[i] >= 0 && kinds[i] < 5) area.shown[i] = kHelp[kinds[i]];
  Set_Main_Screen_Help_List(&area);
}
