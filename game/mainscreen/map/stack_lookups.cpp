// Stack, node and icon lookups.
#include "game/services/mainscreen/stack_lookups.h"

#include <cstring>

#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/model/access/ships.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/queries/location.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"

namespace {

// Answers lookups between ships, nodes, stacks, map icons and fleet-box rows, and keeps the fleet
// box's saved ship set. A stack is a node chain starting at ship_stack_start and followed through
// next. The walk stops at an out-of-range node or after MAX_SHIP_NODES steps, so a looping chain
// still ends. Many lookups fall back to 0 (node, stack, icon or ship 0) instead of failing, so a
// miss looks like a real 0; a few return -1. The saved set has one bit per ship in
// fleet_box_ship_ids; it is built from the fleet box rows and read back after stacks are rebuilt,
// to find the box's stack again.
constexpr int kFleetBox = 2;

bool Valid_Node(int n) {
  return n >= 0 && n < MAX_SHIP_NODES;
}

bool Valid_Icon(int i) {
  return i >= 0 && i < MAX_SHIP_ICONS;
}

bool Valid_Row(int r) {
  return r >= 0 && r < MAX_FLEET_MOVEMENT_ICONS;
}

int Node_Ship(int node) {
  // An invalid node maps to ship 0, so every lookup built on this reads ship 0's data on a miss.
  return Valid_Node(node) ? ship_node[node].ship : 0;
}

bool Stack_Contains(int stack, int node) {
  int steps = 0;
  for (int n = ship_stack_start[stack]; Valid_Node(n) && steps < MAX_SHIP_NODES;
       n = ship_node[n].next, ++steps) {
    if (n == node) return true;
  }
  return false;
}

bool Stack_Contains_Ship(int stack, int ship_index) {
  int steps = 0;
  for (int n = ship_stack_start[stack]; Valid_Node(n) && steps < MAX_SHIP_NODES;
       n = ship_node[n].next, ++steps) {
    if (ship_node[n].ship == ship_index) return true;
  }
  return false;
}

// The stack containing the node, -1 none.
int Stack_Of_Node(int node) {
  for (int k = 0; k < ship_stack_count; ++k) {
    if (Stack_Contains(k, node)) return k;
  }
  return -1;
}

bool Saved(int ship_index) {
  // Ship 19, for example, is bit 3 of byte 2. Indexes outside 0..MAX_SHIPS-1 are never saved.
  return ship_index >= 0 && ship_index < MAX_SHIPS &&
         ((fleet_box_ship_ids[ship_index / 8] >> (ship_index % 8)) & 1) != 0;
}

}  // namespace

std::int16_t Node_Ptr_From_Ship_Stack(int stack) {
  // With no stacks the answer is 0. One past the last stack stands for the saved fleet box set and
  // returns whatever Ship_Stack_From_Saved_Array gives. Any other index hides the fleet movement
  // box and gives 0.
  if (ship_stack_count == 0) return 0;
  if (stack >= 0 && stack < ship_stack_count) return ship_stack_start[stack];
  if (stack == ship_stack_count) return Ship_Stack_From_Saved_Array();
  Vanish_Fleet_Movement_Box();
  return 0;
}

std::int16_t Node_Ptr_From_Ship_Id(int ship_index) {
  // Every node is searched, not only those in current stacks, and the lowest node holding the ship
  // wins. Returns -1 when none does.
  for (int n = 0; n < MAX_SHIP_NODES; ++n) {
    if (ship_node[n].ship == ship_index) return static_cast<std::int16_t>(n);
  }
  return -1;
}

std::int16_t System_Ship_Scanned_To_Ship_Id(int node) {
  return static_cast<std::int16_t>(Node_Ship(node));
}

std::int16_t Ship_Stack_From_Ship_Id(int ship_index) {
  // Returns 0 when no stack holds the ship, which looks the same as stack 0.
  for (int k = 0; k < ship_stack_count; ++k) {
    if (Stack_Contains_Ship(k, ship_index)) return static_cast<std::int16_t>(k);
  }
  return 0;
}

std::int16_t Ship_Stack_From_Ship_Icon(int icon) {
  // Returns 0 when there are no stacks, and -1 for an invalid icon or one whose head starts no
  // current stack. Stacks are matched by head node only.
  if (ship_stack_count == 0) return 0;
  if (!Valid_Icon(icon)) return -1;
  for (int k = 0; k < ship_stack_count; ++k) {
    if (ship_stack_start[k] == ship_icon[icon].stack_head) return static_cast<std::int16_t>(k);
  }
  return -1;
}

std::int16_t Ship_Icon_Id_From_Node_Ptr(int node) {
  // Returns the first icon whose stack chain holds the node, or 0 if none does.
  for (int i = 0; i < ship_icon_count && i < MAX_SHIP_ICONS; ++i) {
    const int k = Ship_Stack_From_Ship_Icon(i);
    if (k >= 0 && k < ship_stack_count && Stack_Contains(k, node))
      return static_cast<std::int16_t>(i);
  }
  return 0;
}

std::int16_t System_Ship_Chosen_To_Ship_Icon_Id(int row) {
  if (row < 0 || row >= NUM_SYSTEM_SHIP_SLOTS) return 0;
  const int node = system_display_ships[row].node;
  // Finds the icon whose stack head is the node shown in that system box row. An out-of-range row
  // or no match gives icon 0.
  for (int i = 0; i < MAX_SHIP_NODES; ++i) {
    if (ship_icon[i].stack_head == node) return static_cast<std::int16_t>(i);
  }
  return 0;
}

std::int16_t Button_Ship_Node_Ptr(int icon) {
  return Valid_Icon(icon) ? ship_icon[icon].stack_head : 0;
}

std::int16_t Ship_Icon_Ship_Id(int icon) {
  return static_cast<std::int16_t>(Node_Ship(Button_Ship_Node_Ptr(icon)));
}

std::int16_t Ship_Icon_Owner(int icon) {
  return Ship_Owner(Ship_Icon_Ship_Id(icon));
}

std::int16_t Ship_Stack_Owner(int node) {
  return Ship_Owner(Node_Ship(node));
}

std::int16_t Fleet_Movement_Owner(int row) {
  return Ship_Owner(Fleet_Movement_Ship_Id(row));
}

std::int16_t Owner_Of_First_Ship_In_Fleet_Box() {
  return Fleet_Movement_Owner(0);
}

std::int16_t Ship_Icon_Star_Id(int icon) {
  // This is the location field, which elsewhere is also compared against LOCATION_ORDERED, so it
  // need not be a plain star index.
  return ship[Ship_Icon_Ship_Id(icon)].location;
}

std::int16_t Ship_Icon_X(int icon) {
  return ship[Ship_Icon_Ship_Id(icon)].x;
}

std::int16_t Ship_Icon_Y(int icon) {
  return ship[Ship_Icon_Ship_Id(icon)].y;
}

std::int16_t Ship_Stack_Location(int node) {
  return ship[Node_Ship(node)].location;
}

std::int16_t Ship_Stack_Star_Id(int node) {
  // Returns the same location field as Ship_Stack_Location.
  return ship[Node_Ship(node)].location;
}

std::int16_t Ship_Stack_X(int node) {
  return ship[Node_Ship(node)].x;
}

std::int16_t Ship_Stack_Y(int node) {
  return ship[Node_Ship(node)].y;
}

bool Stack_Ship_Orbiting_Planet(int node) {
  // True when the node's ship index is MAX_SHIPS or above; an invalid node gives false.
  return Valid_Node(node) && ship_node[node].ship > MAX_SHIPS - 1;
}

std::int16_t Fleet_Movement_Ship_Id(int row) {
  return static_cast<std::int16_t>(Valid_Row(row) ? Node_Ship(fleet_movement_icon[row].node) : 0);
}

std::int16_t Fleet_Movement_Icon_Selected(int row) {
  if (!Valid_Row(row) || !Valid_Node(fleet_movement_icon[row].node)) return 0;
  // An invalid row or node reads as not selected (0).
  return ship_node[fleet_movement_icon[row].node].selected;
}

std::int16_t Fleet_Movement_Icon_Ship_Stack(int row) {
  if (!Valid_Row(row)) return 0;
  // No holding stack is reported as stack 0.
  const int k = Stack_Of_Node(fleet_movement_icon[row].node);
  return static_cast<std::int16_t>(k < 0 ? 0 : k);
}

int Get_Fleet_Box_Selected_Ship_Ids(std::int16_t* out, int length, int type_filter) {
  for (int i = 0; i < length; ++i) out[i] = -1;
  // Only the nodes of the stacks as last built: those past them keep what
  // they held before, ships since gone among them.
  bool current[MAX_SHIP_NODES] = {};
  for (int k = 0; k < ship_stack_count; ++k) {
    int steps = 0;
    for (int n = ship_stack_start[k]; Valid_Node(n) && steps < MAX_SHIP_NODES;
         n = ship_node[n].next, ++steps) {
      current[n] = true;
    }
  }
  int count = 0;
  // Nodes are scanned in index order, so ids come out by node, not by stack. Only the local
  // human's ships of the wanted type are kept, or every type when the filter is ANY_SHIP_TYPE.
  // Unused slots stay -1.
  for (int n = 0; n < MAX_SHIP_NODES && count < length; ++n) {
    if (!current[n] || ship_node[n].selected == 0) continue;
    const int i = ship_node[n].ship;
    if (i < 0 || i >= MAX_SHIPS || ship[i].owner != PLAYER_NUM) continue;
    if (type_filter != ANY_SHIP_TYPE && ship[i].design.ship_type != type_filter) continue;
    out[count++] = static_cast<std::int16_t>(i);
  }
  return count;
}

void Build_Saved_Ship_Array() {
  // Rebuilt from scratch: cleared first, and left empty when there are no stacks.
  std::memset(fleet_box_ship_ids, 0, sizeof fleet_box_ship_ids);
  if (ship_stack_count == 0) return;
  for (int r = 0; r < fleet_box.ship_count && r < MAX_FLEET_MOVEMENT_ICONS; ++r) {
    // A row whose node is out of range marks ship 0, through Node_Ship's fallback.
    const int i = Fleet_Movement_Ship_Id(r);
    if (i >= 0 && i < MAX_SHIPS) {
      fleet_box_ship_ids[i / 8] =
          static_cast<std::uint8_t>(fleet_box_ship_ids[i / 8] | (1u << (i % 8)));
    }
  }
}

void Clear_Fleet_Box_Selected_Ship_Status() {
  std::memset(fleet_icon_selection_status, 0, sizeof fleet_icon_selection_status);
}

bool Get_Stack_Start_From_Saved_Ship_Array() {
  // The first stack in index order that holds any saved ship becomes the fleet box's stack. If
  // none does, the stack is -1 and the result false.
  fleet_box_ship_stack = -1;
  for (int k = 0; k < ship_stack_count; ++k) {
    int steps = 0;
    for (int n = ship_stack_start[k]; Valid_Node(n) && steps < MAX_SHIP_NODES;
         n = ship_node[n].next, ++steps) {
      if (Saved(ship_node[n].ship)) {
        fleet_box_ship_stack = static_cast<std::int16_t>(k);
        return true;
      }
    }
  }
  return false;
}

std::int16_t Ship_Stack_From_Saved_Array() {
  if (ship_stack_count == 0) return -1;
  int lowest = -1;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    // Saved ships are tried by index, skipping any whose status is past SHIP_ORDERED. Only stack
    // heads are compared, so a saved ship deeper in a chain does not match here.
    if (!Saved(i) || ship[i].status > SHIP_ORDERED) continue;
    if (lowest < 0) lowest = i;
    for (int k = 0; k < ship_stack_count; ++k) {
      if (ship_node[ship_stack_start[k]].ship == i) return static_cast<std::int16_t>(k);
    }
  }
  // If no qualifying saved ship heads a stack, the first stack headed by a ship of the same owner
  // as the lowest-index qualifying ship is used.
  if (lowest >= 0) {
    for (int k = 0; k < ship_stack_count; ++k) {
      if (ship[ship_node[ship_stack_start[k]].ship].owner == ship[lowest].owner) {
        return static_cast<std::int16_t>(k);
      }
    }
  }
  return -1;
}

bool Enemy_Ship_Going_To_My_Colony() {
  for (int k = 0; k < ship_stack_count; ++k) {
    // Only each stack's head ship is checked.
    const s_ship& s = ship[ship_node[ship_stack_start[k]].ship];
    if (s.owner == PLAYER_NUM) continue;
    const int target = Absolute_Location(s.location);
    if (target >= 0 && target < MAX_STARS && Player_Bit(star[target].has_colony, PLAYER_NUM)) {
      return true;
    }
  }
  return false;
}

void Save_Hotseat_Fleet_Box_Ship(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  std::int16_t value = -1;
  // Bytes 6 and 7 of the player's hotseat record hold the first fleet-box row's ship, or -1 when
  // box 2 is not selected. memcpy avoids any alignment need for that offset.
  if (Moveable_Box_Selected(kFleetBox)) value = Fleet_Movement_Ship_Id(0);
  std::memcpy(&hotseat_fleet_box[player_index][6], &value, sizeof value);
}

void Set_Hotseat_Fleet_Box_To_Last_Stack(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  // Icons and stacks are rebuilt first, so the stack lookup below sees the current fleet.
  Update_Ship_Icons_In_Between_Turns();
  std::int16_t saved;
  std::memcpy(&saved, &hotseat_fleet_box[player_index][6], sizeof saved);
  // The saved ship is reused only if it is in range, belongs to this player and has status no
  // later than SHIP_ORDERED. Otherwise the box is hidden and both the saved set and the selections
  // are cleared.
  if (saved >= 0 && saved < MAX_SHIPS && ship[saved].owner == player_index &&
      ship[saved].status <= SHIP_ORDERED) {
    fleet_box_ship_stack = Ship_Stack_From_Ship_Id(saved);
    return;
  }
  fleet_box_ship_stack = -1;
  Vanish_Fleet_Movement_Box();
  std::memset(fleet_box_ship_ids, 0, sizeof fleet_box_ship_ids);
  Clear_Fleet_Box_Selected_Ship_Status();
}

bool Star_Guarded_By_Monster(int star_index, std::int16_t* out_owner) {
  for (int k = 0; k < ship_stack_count; ++k) {
    const s_ship& s = ship[ship_node[ship_stack_start[k]].ship];
    // Takes the first stack whose head ship is at this star with an owner value of OWNER_ZIRODOZ
    // or above. The out owner is 0 when none is found.
    if (s.status == SHIP_AT_STAR && s.owner >= OWNER_ZIRODOZ && s.location == star_index) {
      *out_owner = s.owner;
      return true;
    }
  }
  *out_owner = 0;
  return false;
}

bool At_Least_One_Ship_At_Location(int location) {
  for (int i = 0; i < ship_icon_count && i < MAX_SHIP_ICONS; ++i) {
    // Compares the location copied from each stack's first ship at the last icon build.
    if (ship_icon[i].location == location) return true;
  }
  return false;
}
