// The fleet box's state and its ship selection: select and deselect, the
// selection kept across a rebuild of the stacks, and the box found again
// after a load.
#include <cstring>

#include "engine/init/reset.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/field_kit.h"

std::int16_t first_time;
std::int16_t fleet_movement_icons_on;
std::int16_t fleet_icon_buttons_added;
std::int16_t fleet_movement_box_ptr[FLEET_BOX_CELLS];
std::int16_t n_added_buttons;
std::int16_t fleet_box_map_height;
std::int16_t fleet_icon_chosen;
s_scroll_bar fltpop_scroll_bar;
std::int16_t fleet_scroll_up_field, fleet_scroll_down_field, fleet_bar_field;
std::int16_t fleet_all_button;
std::int16_t fleet_close_button, fleet_colonize_button, fleet_outpost_button;
std::int16_t fleet_transport_button, fleet_engage_button, fleet_attack_button;

namespace {

// One bit per ship, eight per byte, low bit first: ship 10 is bit 2 of byte 1. An invalid ship
// index reads as false.
bool Bit(const std::uint8_t* set, int i) {
  return Valid_Ship(i) && ((set[i / 8] >> (i % 8)) & 1) != 0;
}

// An invalid ship index is ignored rather than written outside the set.
void Set_Bit(std::uint8_t* set, int i) {
  if (Valid_Ship(i)) set[i / 8] = static_cast<std::uint8_t>(set[i / 8] | (1u << (i % 8)));
}

bool Own_Stack_Shown() {
  const int first = Fleet_Box_First_Ship();
  return first >= 0 && ship[first].owner == PLAYER_NUM;
}

// The box's ship count clamped to 0..MAX_FLEET_MOVEMENT_ICONS, so every loop over entries stays
// inside the icon table.
int Entries() {
  const int n = fleet_box.ship_count;
  return n < 0 ? 0 : (n > MAX_FLEET_MOVEMENT_ICONS ? MAX_FLEET_MOVEMENT_ICONS : n);
}

// Null for an entry whose node is out of range; callers skip it.
std::uint8_t* Entry_Flag(int entry) {
  const int node = fleet_movement_icon[entry].node;
  return node >= 0 && node < MAX_SHIP_NODES ? &ship_node[node].selected : nullptr;
}

// Run through the module reset registration: the chosen icon goes to -1 and every field handle to
// NO_BOX_FIELD, so no stale field matches a click.
void Reset_Fleet_Box() {
  first_time = 0;
  fleet_movement_icons_on = 0;
  fleet_icon_buttons_added = 0;
  for (auto& p : fleet_movement_box_ptr) p = 0;
  n_added_buttons = 0;
  fleet_box_map_height = 0;
  fleet_icon_chosen = -1;
  fltpop_scroll_bar = s_scroll_bar{};
  fleet_scroll_up_field = fleet_scroll_down_field = fleet_bar_field = NO_BOX_FIELD;
  fleet_all_button = NO_BOX_FIELD;
  fleet_close_button = fleet_colonize_button = fleet_outpost_button = NO_BOX_FIELD;
  fleet_transport_button = fleet_engage_button = fleet_attack_button = NO_BOX_FIELD;
}

Module_Reset_Registration reset_fleet_box("fleet box", Reset_Fleet_Box);

}  // namespace

// -1 when the box's stack index is outside the current stacks or its start node lies outside the
// node array.
int Fleet_Box_First_Node() {
  if (fleet_box_ship_stack < 0 || fleet_box_ship_stack >= ship_stack_count) return -1;
  const int n = ship_stack_start[fleet_box_ship_stack];
  return n >= 0 && n < MAX_SHIP_NODES ? n : -1;
}

int Fleet_Box_First_Ship() {
  const int n = Fleet_Box_First_Node();
  if (n < 0) return -1;
  const int s = ship_node[n].ship;
  return Valid_Ship(s) ? s : -1;
}

// Scans the stacks in order and gives the first holding the ship; a ship in no stack gives -1.
int Stack_Of_Ship(int ship_index) {
  for (int k = 0; k < ship_stack_count && k < MAX_SHIP_NODES; ++k) {
    bool found = false;
    For_Each_Stack_Node(ship_stack_start[k],
                        [&](int n) { found = found || ship_node[n].ship == ship_index; });
    if (found) return k;
  }
  return -1;
}

// just_moved_stack, set when a whole stack was sent off, blocks automatic selection.
bool Ship_Should_Be_Auto_Selected(int ship_index) {
  return Ship_Can_Be_Selected(ship_index) && just_moved_stack == 0;
}

// Mode 0 clears and mode 1 selects, touching only the player's own ships; any other mode changes
// no flag but is still stored as the icons' state.
void Set_Fleet_Movement_Icon_Selections(int mode, bool automatic) {
  for (int e = 0; e < Entries(); ++e) {
    const int s = Fleet_Movement_Ship_Id(e);
    std::uint8_t* flag = Entry_Flag(e);
    if (flag == nullptr || !Valid_Ship(s) || ship[s].owner != PLAYER_NUM) continue;
    if (mode == 0) {
      *flag = 0;
    } else if (mode == 1) {
      if (automatic ? Ship_Should_Be_Auto_Selected(s) : Ship_Can_Be_Selected(s)) *flag = 1;
    }
  }
  fleet_movement_icons_on = static_cast<std::int16_t>(mode);
}

bool At_Least_One_Ship_Of_Type_Selected(int type) {
  std::int16_t ids[FLEET_SHIP_LIST_SIZE];
  return Fleet_Box_Selected_Ships(ids, type) > 0;
}

bool Some_Icon_Selected() {
  return Moveable_Box_Selected(FLEET_BOX) && At_Least_One_Ship_Of_Type_Selected(ANY_SHIP_TYPE);
}

// Counts selected entries among the clamped entries only.
int Fleet_Buttons_Chosen() {
  int n = 0;
  for (int e = 0; e < Entries(); ++e) n += Fleet_Movement_Icon_Selected(e) != 0 ? 1 : 0;
  return n;
}

// With every entry selected the answer is 0, the same as when entry 0 is unselected.
int First_Unselected_Icon() {
  for (int e = 0; e < Entries(); ++e) {
    if (Fleet_Movement_Icon_Selected(e) == 0) return e;
  }
  return 0;
}

// Only the cells on screen, from first_fleet_movement_icon onward, are searched; a field not found
// reads as unselected (0).
int Icon_Selection_Status(int field) {
  for (int k = 0; k < FLEET_BOX_CELLS; ++k) {
    const int e = first_fleet_movement_icon + k;
    if (e < 0 || e >= Entries()) break;
    if (fleet_movement_icon[e].field == field) return Fleet_Movement_Icon_Selected(e);
  }
  return 0;
}

bool Can_Select_Fleet_Box_Ship(int entry) {
  if (entry < 0 || entry >= Entries()) return false;
  const int s = Fleet_Movement_Ship_Id(entry);
  return Valid_Ship(s) && ship[s].owner == PLAYER_NUM;
}

void Clear_Ship_Node_Selection_Flags() {
  for (auto& n : ship_node) n.selected = 0;
  fleet_movement_icons_on = 0;
}

void Clear_Fleet_Selection_Status_Flags() {
  std::memset(fleet_icon_selection_status, 0, sizeof fleet_icon_selection_status);
}

// Kept by ship index, not by entry, so the selection survives a rebuild that reorders the entries.
// With a stack that is not the player's, the earlier bits stay untouched.
void Save_Ship_Selection_Status() {
  if (!Own_Stack_Shown()) return;
  Clear_Fleet_Selection_Status_Flags();
  for (int e = 0; e < Entries(); ++e) {
    if (Fleet_Movement_Icon_Selected(e) != 0) {
      Set_Bit(fleet_icon_selection_status, Fleet_Movement_Ship_Id(e));
    }
  }
}

// Selection is restored only where the ship can still be selected.
void Reload_Ship_Selection_Status() {
  if (!Own_Stack_Shown()) return;
  // Only nodes that belong to a stack: a node left over from an earlier
  // build must not list its ship a second time.
  for (int k = 0; k < ship_stack_count && k < MAX_SHIP_NODES; ++k) {
    For_Each_Stack_Node(ship_stack_start[k], [](int n) {
      const int s = ship_node[n].ship;
      ship_node[n].selected =
          Bit(fleet_icon_selection_status, s) && Ship_Can_Be_Selected(s) ? 1 : 0;
    });
  }
}

// After a load: with no stack found from the saved ship array the box goes away; otherwise the
// node pointer is reset and the layout is rebuilt from the stack's node count.
void Reload_Fleet_Box_Data() {
  if (!Get_Stack_Start_From_Saved_Ship_Array()) {
    Vanish_Fleet_Movement_Box();
    return;
  }
  first_node_ptr_in_stack = -1;
  Fleet_Box_Data(N_Fleet_Icons(Fleet_Box_First_Node()));
}

void Reload_Fleet_Box_Palette(int owner) {
  Load_Player_Ship_Palette(owner);
  mainscr_palette = FLEET_BOX_PALETTE;
}

// Counts the nodes from the given one; -1 gives 0.
int N_Fleet_Icons(int node) {
  int n = 0;
  For_Each_Stack_Node(node, [&](int) { ++n; });
  return n;
}

// At most one slot short of the list is filled, and the last slot is forced to -1 so the list
// always ends.
int Fleet_Box_Selected_Ships(std::int16_t (&out)[FLEET_SHIP_LIST_SIZE], int type_filter) {
  const int n = Get_Fleet_Box_Selected_Ship_Ids(out, FLEET_SHIP_LIST_SIZE - 1, type_filter);
  out[FLEET_SHIP_LIST_SIZE - 1] = -1;
  return n;
}
