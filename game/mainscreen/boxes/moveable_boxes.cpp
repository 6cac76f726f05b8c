// The movable boxes' records, order and fields, the routing of a pass's
// field to them, closing them, the zoom box and hot-seat players' boxes.
#include "game/mainscreen/boxes/moveable_boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/special/int16.h"
#include "engine/video/video.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/internal.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/map/nonplayer_ships.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/field_kit.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"

// Holds the records of the boxes over the map and routes each input pass to them.
// Add_Moveable_Box_Fields rebuilds every box's fields, top of moveable_box_order first.
// Scan_Moveable_Box_Fields then checks a pass's field against each open box's close, drag and
// whole-box fields, and hands it to the system or fleet box scanner, which may switch screens
// through *exit_flag. A box is open while its shown value exceeds its box_off_flag entry; the
// Vanish functions close a box by setting shown to that value and clearing its fields. saved_boxes
// and the per-player hot-seat byte records carry box states across the zoom box and player
// changes.
std::int16_t mouse_button_pressed;
std::int16_t mouse_btn_pressed;
std::int16_t fltpop_field_selection_status;
std::int16_t skip_draw_system_display;

namespace {

// Hot-seat box words: x, y and state at bytes 0, 2 and 4.
constexpr int kHotseatX = 0;
constexpr int kHotseatY = 2;
constexpr int kHotseatState = 4;
constexpr int kHotseatFleetLowY = 113;

bool Valid_Kind(int kind) {
  return kind >= 0 && kind < NUM_MOVEABLE_BOXES;
}

// memcpy reads a 16-bit word at any byte offset with no alignment need, in the machine's byte
// order; Set_Word writes the same way, so saving and restoring agree.
std::int16_t Word(const std::uint8_t* bytes, int at) {
  std::int16_t v;
  std::memcpy(&v, bytes + at, sizeof v);
  return v;
}

void Set_Word(std::uint8_t* bytes, int at, std::int16_t v) {
  std::memcpy(bytes + at, &v, sizeof v);
}

void Reset_Boxes_State() {
  mouse_button_pressed = 0;
  mouse_btn_pressed = 0;
  fltpop_field_selection_status = -1;
  skip_draw_system_display = 0;
}

Module_Reset_Registration reset_boxes_state("movable boxes", Reset_Boxes_State);

// The fleet box's attack on the attackers' home.
void Attack_Attackers_Home() {
  std::int16_t ids[FLEET_SHIP_LIST_SIZE];
  // n counts the selected ships written to ids; with none the player only gets a warning.
  const int n = Fleet_Box_Selected_Ships(ids);
  if (n == 0) {
    User_Box(&draw_main_screen_to_back, Q_Message(QS_NO_SHIP_FOR_ATTACK), USER_BOX_WARNING);
    return;
  }
  char text[160];
  std::snprintf(
      text, sizeof text,
      Checked_Format(Q_Message(n == 1 ? QS_ASK_ATTACK_HOME_1 : QS_ASK_ATTACK_HOME_N), "%d", "%d?"),
      n);
  // Only a confirm answer of 1 goes on.
  if (User_Box(&draw_main_screen_to_back, text, USER_BOX_CONFIRM) != 1) return;
  // When every ship in the box is chosen the box follows the stack's first ship, otherwise the
  // ship of the first icon left unselected.
  const bool whole_stack = Fleet_Buttons_Chosen() >= fleet_box.ship_count;
  const int follow =
      whole_stack ? Fleet_Box_First_Ship() : Fleet_Movement_Ship_Id(First_Unselected_Icon());
  Deploy_Ships_To_Attack_Zirodia();
  // Owners and icons are rebuilt before the lookup below, so Stack_Of_Ship sees the stacks as they
  // are after the deployment; a followed ship in no stack closes the box.
  first_node_ptr_in_stack = -1;
  Update_Star_Owners();
  Build_Ship_Icons();
  Set_Ship_Icon_XYs();
  Clear_Ship_Node_Selection_Flags();
  fleet_box_ship_stack = I16(Stack_Of_Ship(follow));
  if (fleet_box_ship_stack < 0) Vanish_Fleet_Movement_Box();
}

// The fleet box's own fields, evaluated in every pass.
void Scan_Fleet_Box(int field, int hovered_field, int* exit_flag) {
  // With field 0 no button matches, yet the final else still runs, so the hovered ship is scanned
  // on every pass; the action buttons below are checked only for a nonzero field.
  if (field != 0 && field == fleet_scroll_up_field) {
    Scroll_Up_One_Item(&fltpop_scroll_bar);
  } else if (field != 0 && field == fleet_scroll_down_field) {
    Scroll_Down_One_Item(&fltpop_scroll_bar);
  } else if (field != 0 && field == fleet_all_button) {
    // With icons on (value 1) or every ship chosen, all are deselected and the ETA star dropped;
    // otherwise all are selected.
    if (fleet_movement_icons_on == 1 || Fleet_Buttons_Chosen() >= fleet_box.ship_count) {
      Set_Fleet_Movement_Icon_Selections(0, false);
      eta_star_id = -1;
    } else {
      Set_Fleet_Movement_Icon_Selections(1, false);
    }
  } else {
    std::int16_t entry = -1, cell = -1;
    // A negative r means no ship entry. An r of 0 toggles the entry's selection. An r of 1 opens
    // the entry's ship in the detailed view; the help list is down during the view, and a redraw
    // is requested afterwards.
    const int r = Scan_Fleet_Movement_Box_Fields(hovered_field, field, &entry, &cell);
    fleet_ship_scanned = r >= 0 ? entry : I16(-1);
    if (fleet_ship_scanned >= 0) eta_star_id = -1;
    if (r == 0) {
      fleet_icon_chosen = cell;
      Click_Fleet_Selection(entry);
    }
    if (r == 1) {
      Deactivate_Help_List();
      Detailed_View_Ship(Fleet_Movement_Ship_Id(entry));
      Install_Main_Screen_Help();
      draw_main_screen_to_back = 1;
    }
  }
  if (field == 0) return;
  if (field == fleet_colonize_button) {
    eta_star_id = -1;
    current_screen = SCREEN_COLONIZE;
    return_screen = SCREEN_MAIN;
    *exit_flag = 1;
  } else if (field == fleet_transport_button) {
    // Without a selected transport the player gets a message and the main screen stays.
    if (At_Least_One_Ship_Of_Type_Selected(SHIP_TYPE_TRANSPORT)) {
      current_screen = SCREEN_UNLOAD_TRANSPORTS;
      return_screen = SCREEN_MAIN;
      *exit_flag = 1;
    } else {
      User_Box(&draw_main_screen_to_back, Q_Message(QS_NO_TRANSPORT_SELECTED), USER_BOX_MESSAGE);
    }
  } else if (field == fleet_outpost_button) {
    current_screen = SCREEN_OUTPOSTS;
    return_screen = SCREEN_MAIN;
    *exit_flag = 1;
  } else if (field == fleet_engage_button) {
    // The star the stack stands at, as the button found it: a stack ordered
    // away is still there, its location naming where it goes.
    const int first = Fleet_Box_First_Ship();
    // Only the local player's bit in the star's ignore_combat is cleared, and only when both the
    // star and player indexes are inside every bound.
    const int s = first >= 0 ? XY_To_Star_Id(ship[first].x, ship[first].y) : -1;
    if (s >= 0 && s < NUM_STARS && s < MAX_STARS && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS) {
      star[s].ignore_combat = With_Player_Bit(star[s].ignore_combat, PLAYER_NUM, false);
    }
  } else if (field == fleet_attack_button) {
    Attack_Attackers_Home();
  }
}

// The icon whose stack begins with the node, -1 none.
int Icon_Of_Node(int node) {
  // Negative counts skip the loop and larger ones are cut to MAX_SHIP_ICONS, so the loop reads at
  // most that many entries.
  const int icons = std::clamp<int>(ship_icon_count, 0, MAX_SHIP_ICONS);
  for (int i = 0; i < icons; ++i) {
    if (ship_icon[i].stack_head == node) return i;
  }
  return -1;
}

// The system box's own fields, evaluated while no box is being dragged: the
// planet, ship or gate under the pointer is shown (the last one stays while
// the pointer is over the box, a gate's only while the pointer is on it); a
// click on a ship opens the fleet box on its stack, a click on a planet of
// the local human's colony opens its colony screen (an outpost tells it has
// none), a right click on a planet shows what a colony there would be.
void Scan_System_Box(int field, int hovered_field, int* exit_flag) {
  if (system_star_id < 0 || system_star_id >= NUM_STARS || system_star_id >= MAX_STARS) return;
  s_system_scan scan{};
  const s_moveable_box& b = moveable_box[SYSTEM_BOX];
  const int r = Scan_System_Display_Fields(hovered_field, field, b.x, b.y, &scan);
  system_display_ship_scanned = scan.hovered_node;
  // A new scan result replaces the shown item. With none, a value of SCANNED_GATE or above is
  // dropped at once, while lower values stay.
  if (scan.scanned >= 0) {
    system_icon_scanned = scan.scanned;
  } else if (system_icon_scanned >= SCANNED_GATE) {
    system_icon_scanned = -1;
  }
  std::int16_t x1, y1, x2, y2;
  Moveable_Box_Dimensions(SYSTEM_BOX, &x1, &y1, &x2, &y2);
  const int px = Pointer_X(), py = Pointer_Y();
  // Leaving the box's rectangle, whose edges count as inside, clears the shown item in every case.
  if (px < x1 || px > x2 || py < y1 || py > y2) system_icon_scanned = -1;
  // Any nonzero scan result stops here, before the click handling.
  if (r != 0) return;
  if (scan.clicked_node >= 0) {
    const int icon = Icon_Of_Node(scan.clicked_node);
    if (icon >= 0) Do_Fleet_Popup(icon, false);
  } else if (scan.clicked_orbit >= 0 && scan.clicked_orbit < NUM_ORBITS) {
    const int p = star[system_star_id].planet[scan.clicked_orbit];
    // An empty orbit or a planet index outside planet_count or MAX_PLANETS ends the scan.
    if (p < 0 || p >= planet_count || p >= MAX_PLANETS) return;
    // The colony screen takes a 16-bit flag, so the exit flag goes through a copy and back.
    std::int16_t leave = static_cast<std::int16_t>(*exit_flag);
    Do_Colony_Screen(planet[p].colony, &leave);
    *exit_flag = leave;
  }
}

}  // namespace

void Install_Main_Screen_Help() {
  if (Moveable_Box_Selected(FLEET_BOX)) {
    Install_Fleet_Box_Help();
  } else {
    Set_Main_Screen_Help_List();
  }
}

bool Moveable_Box_Selected(int kind) {
  // Closing sets shown equal to the kind's box_off_flag value, so equality reads as closed;
  // out-of-range kinds are closed too.
  return Valid_Kind(kind) && moveable_box[kind].shown > box_off_flag[kind];
}

// An except_kind outside the valid kinds counts every open box.
int N_Moveable_Boxes_Selected(int except_kind) {
  int n = 0;
  for (int k = 0; k < NUM_MOVEABLE_BOXES; ++k) {
    if (k != except_kind && Moveable_Box_Selected(k)) ++n;
  }
  return n;
}

bool Box_Was_Open(int kind) {
  return Valid_Kind(kind) && saved_boxes[kind].was_open != 0;
}

void Move_Box_To_Top(int kind) {
  // Finds the last slot holding the kind and shifts every slot before it back one. Example: {3, 0,
  // 2, 1, 4} with kind 2 becomes {2, 3, 0, 1, 4}. A kind not in the order changes nothing.
  int at = -1;
  for (int i = 0; i < NUM_MOVEABLE_BOXES; ++i) {
    if (moveable_box_order[i] == kind) at = i;
  }
  if (at < 0) return;
  for (int i = at; i > 0; --i) moveable_box_order[i] = moveable_box_order[i - 1];
  moveable_box_order[0] = I16(kind);
}

bool Box_Above(int a, int b) {
  // Whichever of a and b comes first wins; a equal to b gives true, and neither present gives
  // false.
  for (int i = 0; i < NUM_MOVEABLE_BOXES; ++i) {
    if (moveable_box_order[i] == a) return true;
    if (moveable_box_order[i] == b) return false;
  }
  return false;
}

void Moveable_Box_Dimensions(int kind, std::int16_t* x1, std::int16_t* y1, std::int16_t* x2,
                             std::int16_t* y2) {
  // An invalid kind reads box 0's record, so all four outputs are still written.
  const s_moveable_box& b = moveable_box[Valid_Kind(kind) ? kind : 0];
  *x1 = b.x;
  *y1 = b.y;
  if (kind == FLEET_BOX) {
    *x2 = I16(b.x + fleet_box.width);
    *y2 = I16(b.y + fleet_box.height);
  } else {
    *x2 = I16(b.x + b.width);
    *y2 = I16(b.y + b.height);
  }
}

void Add_Whole_Window_Field(int kind) {
  if (!Valid_Kind(kind)) return;
  std::int16_t x1, y1, x2, y2;
  Moveable_Box_Dimensions(kind, &x1, &y1, &x2, &y2);
  // The hidden field spans the whole box; Box_Field_Selected treats a hit on it as a hit on the
  // box.
  moveable_box[kind].value[BOX_WHOLE_FIELD] = I16(Add_Clipped_Hidden_Field(x1, y1, x2, y2, "", 0));
}

void Clear_Moveable_Box_Fields(int kind) {
  if (!Valid_Kind(kind)) return;
  s_moveable_box& b = moveable_box[kind];
  b.value[BOX_DRAG_FIELD] = b.value[BOX_CLOSE_FIELD] = b.value[BOX_WHOLE_FIELD] = NO_BOX_FIELD;
  if (kind == SYSTEM_BOX) {
    for (auto& f : planet_buttons) f = NO_BOX_FIELD;
    for (auto& s : system_display_ships) s.field = NO_BOX_FIELD;
  } else if (kind == FLEET_BOX) {
    fleet_scroll_up_field = fleet_scroll_down_field = fleet_bar_field = NO_BOX_FIELD;
    fleet_all_button = NO_BOX_FIELD;
    fleet_close_button = fleet_colonize_button = fleet_outpost_button = NO_BOX_FIELD;
    fleet_transport_button = fleet_engage_button = fleet_attack_button = NO_BOX_FIELD;
    for (auto& r : fleet_movement_icon) r.field = NO_BOX_FIELD;
  }
}

void Add_Moveable_Box_Fields() {
  // Fields are clipped to the map window while they are added, and the window is reset at the end.
  Set_Window(BOX_AREA_X1, BOX_AREA_Y1, BOX_AREA_X2, BOX_AREA_Y2);
  for (int i = 0; i < NUM_MOVEABLE_BOXES; ++i) {
    const int kind = moveable_box_order[i];
    if (!Valid_Kind(kind)) continue;
    // Every valid kind is cleared first, closed boxes too, so a closed box keeps no field numbers
    // from an earlier pass.
    Clear_Moveable_Box_Fields(kind);
    if (!Moveable_Box_Selected(kind)) continue;
    const s_moveable_box& b = moveable_box[kind];
    if (kind == SYSTEM_BOX) {
      Wrapper_For_Normal_System_Fields();
    } else if (kind == FLEET_BOX) {
      // A fleet box whose stack has no first node is closed instead of getting fields.
      if (Fleet_Box_First_Node() < 0) {
        Vanish_Fleet_Movement_Box();
        continue;
      }
      Add_Fleet_Movement_Box_Fields(b.value[BOX_MOVING] == 0);
    }
  }
  Reset_Window();
}

bool Box_Field_Selected(int kind, int field) {
  // 0 and NO_BOX_FIELD never select a box, so cleared fields cannot match.
  if (!Valid_Kind(kind) || field == 0 || field == NO_BOX_FIELD) return false;
  const s_moveable_box& b = moveable_box[kind];
  if (field == b.value[BOX_DRAG_FIELD] || field == b.value[BOX_WHOLE_FIELD]) return true;
  return kind == FLEET_BOX && (field == fleet_bar_field || field == fleet_all_button);
}

void Scan_Moveable_Box_Fields(bool skipping, int field, int hovered_field, int* exit_flag) {
  // Kinds are visited by number, not by stacking order.
  for (int kind = 0; kind < NUM_MOVEABLE_BOXES; ++kind) {
    if (!Moveable_Box_Selected(kind)) continue;
    const int close = moveable_box[kind].value[BOX_CLOSE_FIELD];
    // A click on the close field closes the box and skips the rest for that kind; for the system
    // box the mini main screen is drawn and pages flipped before it closes.
    if (!skipping && field != 0 && close != NO_BOX_FIELD && field == close) {
      if (kind == SYSTEM_BOX) {
        Draw_Mini_Main_Screen();
        Toggle_Pages();
        Vanish_System_Display_Box();
      } else if (kind == FLEET_BOX) {
        Clear_Ship_Node_Selection_Flags();
        Clear_Fleet_Selection_Status_Flags();
        draw_main_screen_to_back = 1;
        Vanish_Fleet_Movement_Box();
      }
      continue;
    }
    // Any other box field brings the box to the top unless it is already there.
    if (!skipping && moveable_box_order[0] != kind && Box_Field_Selected(kind, field)) {
      Move_Box_To_Top(kind);
    }
    // skipping holds back closing, raising and the system box scan; the fleet box is scanned
    // either way.
    if (kind == SYSTEM_BOX && !skipping) Scan_System_Box(field, hovered_field, exit_flag);
    if (kind == FLEET_BOX) Scan_Fleet_Box(field, hovered_field, exit_flag);
  }
}

void Vanish_System_Display_Box() {
  s_moveable_box& b = moveable_box[SYSTEM_BOX];
  // Only the drag and close fields and the planet and ship fields are cleared; BOX_WHOLE_FIELD
  // keeps its value.
  b.shown = box_off_flag[SYSTEM_BOX];
  b.value[BOX_DRAG_FIELD] = b.value[BOX_CLOSE_FIELD] = NO_BOX_FIELD;
  for (auto& f : planet_buttons) f = NO_BOX_FIELD;
  for (auto& s : system_display_ships) s.field = NO_BOX_FIELD;
}

void Vanish_Fleet_Movement_Box() {
  s_moveable_box& b = moveable_box[FLEET_BOX];
  b.shown = box_off_flag[FLEET_BOX];
  Clear_Moveable_Box_Fields(FLEET_BOX);
  mouse_xy.clicked_icon = -1;
  eta_star_id = -1;
  fleet_ship_scanned = -1;
  Clear_Ship_Node_Selection_Flags();
  Set_Main_Screen_Help_List();
  reloaded_ship_palette = 0;
}

void Save_And_Remove_Boxes() {
  for (int k = 0; k < NUM_MOVEABLE_BOXES; ++k) {
    // The states are saved before anything closes, since the Vanish calls change shown.
    saved_boxes[k].state = moveable_box[k].shown;
    saved_boxes[k].was_open = Moveable_Box_Selected(k) ? 1 : 0;
  }
  if (Moveable_Box_Selected(SYSTEM_BOX)) Vanish_System_Display_Box();
  if (Moveable_Box_Selected(FLEET_BOX)) Vanish_Fleet_Movement_Box();
  // After the kind-specific clean-up, every kind, open or not, is set to its off value.
  for (int k = 0; k < NUM_MOVEABLE_BOXES; ++k) moveable_box[k].shown = box_off_flag[k];
  mouse_xy.clicked_star = -1;
}

void Restore_Boxes() {
  for (int k = 0; k < NUM_MOVEABLE_BOXES; ++k) {
    // Kinds holding NO_SAVED_BOX are skipped; a kind saved closed only gets its shown value back.
    if (saved_boxes[k].state == NO_SAVED_BOX) continue;
    moveable_box[k].shown = saved_boxes[k].state;
    if (!Moveable_Box_Selected(k)) continue;
    if (k == SYSTEM_BOX) {
      // For the system box shown is the star index stored by Do_System_Popup, so the display is
      // rebuilt for that star.
      Init_System_Display(moveable_box[k].shown);
    } else if (k == FLEET_BOX) {
      // The fleet box reopens only if its stack is found from the saved ship array; otherwise it
      // is closed.
      if (!Get_Stack_Start_From_Saved_Ship_Array()) {
        Vanish_Fleet_Movement_Box();
      } else {
        first_node_ptr_in_stack = -1;
      }
    }
  }
  // Every entry returns to NO_SAVED_BOX, so a second call without a new save changes nothing.
  for (s_saved_box& b : saved_boxes) b = {NO_SAVED_BOX, 0};
}

void Save_Hotseat_Map_Info(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  std::uint8_t* system = hotseat_system_box[player_index];
  std::uint8_t* fleet = hotseat_fleet_box[player_index];
  Set_Word(system, kHotseatX, moveable_box[SYSTEM_BOX].x);
  Set_Word(system, kHotseatY, moveable_box[SYSTEM_BOX].y);
  Set_Word(system, kHotseatState, moveable_box[SYSTEM_BOX].shown);
  Set_Word(fleet, kHotseatX, moveable_box[FLEET_BOX].x);
  Set_Word(fleet, kHotseatY, moveable_box[FLEET_BOX].y);
  Set_Word(fleet, kHotseatState, moveable_box[FLEET_BOX].shown);
  Save_Hotseat_Fleet_Box_Ship(player_index);
  // The map scale is stored cut to one byte.
  hotseat_map_scale[player_index] = static_cast<std::uint8_t>(cur_map_scale);
}

void Restore_Hotseat_Map_Info(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  const std::uint8_t* system = hotseat_system_box[player_index];
  const std::uint8_t* fleet = hotseat_fleet_box[player_index];
  s_moveable_box& sb = moveable_box[SYSTEM_BOX];
  s_moveable_box& fb = moveable_box[FLEET_BOX];
  sb.x = Word(system, kHotseatX);
  sb.y = Word(system, kHotseatY);
  // Positions are only raised to the window's top-left corner; no upper limit is applied here.
  if (sb.x < BOX_AREA_X1) sb.x = BOX_AREA_X1;
  if (sb.y < BOX_AREA_Y1) sb.y = BOX_AREA_Y1;
  sb.shown = Word(system, kHotseatState);
  fb.x = Word(fleet, kHotseatX);
  fb.y = Word(fleet, kHotseatY);
  if (fb.x < BOX_AREA_X1) fb.x = BOX_AREA_X1;
  // A fleet box y of 113 or less is moved to BOX_AREA_Y1 (22).
  if (fb.y <= kHotseatFleetLowY) fb.y = BOX_AREA_Y1;
  fb.shown = Word(fleet, kHotseatState);
  // An open fleet box is pointed at the player's last stack, and the stack walk restarts from -1.
  if (Moveable_Box_Selected(FLEET_BOX)) {
    Set_Hotseat_Fleet_Box_To_Last_Stack(player_index);
    first_node_ptr_in_stack = -1;
  }
  const int scale = hotseat_map_scale[player_index];
  // A stored 0 means max_map_scale; zoom_count is derived from the scale just set, so it must come
  // after it.
  cur_map_scale = I16(scale == 0 ? max_map_scale : scale);
  zoom_count = Map_Scale_To_Zoom_Level();
}

void Remove_Box_Check() {}
