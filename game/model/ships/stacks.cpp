// Building, detecting, sorting and editing ship stacks.
#include "game/model/ships/stacks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/fonts/fonts.h"
#include "engine/init/reset.h"
#include "engine/memory/strings.h"
#include "engine/special/special.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/queries/star_queries.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/rules/utilities.h"

// One node per shown ship; next links to the following node of the same stack, -1 ending it.
s_ship_node ship_node[MAX_SHIP_NODES];
// The first node of each stack, -1 once all its nodes are removed; ship_stack_count entries are in
// use.
std::int16_t ship_stack_start[MAX_SHIP_NODES];
std::int16_t ship_stack_count;

namespace {

// Each of these specials adds kStealthConcealment in Detected, and any one makes
// Ship_Has_Stealth_Device true.
constexpr int kStealthSpecials[3] = {31, 6, 23};
constexpr int kScannerBoostSpecial = 5;
constexpr int kNoDetection = -300;
// kNoDetection stands where no eye exists and kSamePlace where an eye shares the parsec; Detected
// compares concealment against these.
constexpr int kSamePlace = 1000;
constexpr int kStealthConcealment = 500;
constexpr int kAttackersConcealment = -5;

bool Valid_Node(int n) {
  return n >= 0 && n < MAX_SHIP_NODES;
}

bool Valid_Stack(int s) {
  return s >= 0 && s < ship_stack_count && s < MAX_SHIP_NODES;
}

// The scanner range of the local human, by the best scanner it knows.
int Scanner_Range(int h) {
  const s_player& p = player[h];
  if (p.tech_app[APP_SCANNER_9] == TECH_KNOWN) return 9;
  if (p.tech_app[APP_SCANNER_6] == TECH_KNOWN) return 6;
  if (p.tech_app[APP_SCANNER_4] == TECH_KNOWN) return 4;
  return 2;
}

// Whole parsecs, rounded up, from the octagonal distance.
int Scan_Parsecs(int x1, int y1, int x2, int y2) {
  // Range 30 gives 1 parsec, 31 gives (31 + 29) / 30 = 2, and 0 gives 0, which Detection_At reads
  // as the same place.
  return (Range(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)) +
          29) /
         30;
}

// What the local human sees from: its colonies and ships in record order,
// each with its place and what it adds to the scanner range.
struct s_eye {
  std::int16_t x, y;
  std::int16_t bonus;
};
struct s_eyes {
  int range = 0;
  int n_colonies = 0;
  int n_ships = 0;
  s_eye colony_eye[MAX_COLONIES];
  s_eye ship_eye[MAX_SHIPS];
};

void Collect_Eyes(int h, s_eyes& eyes) {
  eyes.range = Scanner_Range(h);
  eyes.n_colonies = eyes.n_ships = 0;
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    const s_colony& col = colony[c];
    if (col.owner != h || col.planet < 0 || col.planet >= MAX_PLANETS) continue;
    const s_star& at = star[planet[col.planet].star];
    int bonus = 0;
    // The station bonuses add up: a colony with all three sees 12 parsecs farther.
    if (col.building[BUILDING_STAR_BASE] != 0) bonus += 2;
    if (col.building[BUILDING_BATTLESTATION] != 0) bonus += 4;
    if (col.building[BUILDING_STAR_FORTRESS] != 0) bonus += 6;
    eyes.colony_eye[eyes.n_colonies++] = {at.x, at.y, static_cast<std::int16_t>(bonus)};
  }
  for (int i = 0; i < Capped_Ship_Count(); ++i) {
    const s_ship& s = ship[i];
    // The same status filter as Find_Ship_Stacks.
    if (s.owner != h || s.status > SHIP_ORDERED) continue;
    const int bonus = Ship_Has_Special(i, kScannerBoostSpecial) ? 2 : 0;
    eyes.ship_eye[eyes.n_ships++] = {s.x, s.y, static_cast<std::int16_t>(bonus)};
  }
}

// How far the local human sees at a place.
int Detection_At(const s_eyes& eyes, int x, int y) {
  const int range = eyes.range;
  int detection = kNoDetection;
  // Detection is the best of range plus bonus minus parsecs over all eyes: range 4, a star base
  // and 3 parsecs give 3.
  for (int k = 0; k < eyes.n_colonies; ++k) {
    const s_eye& e = eyes.colony_eye[k];
    const int d = Scan_Parsecs(x, y, e.x, e.y);
    // An eye on the same parsec gives kSamePlace, which later eyes cannot lower since the max
    // keeps it.
    if (d == 0) {
      detection = kSamePlace;
      continue;
    }
    detection = std::max(detection, range + e.bonus - d);
  }
  for (int k = 0; k < eyes.n_ships; ++k) {
    const s_eye& e = eyes.ship_eye[k];
    const int d = Scan_Parsecs(x, y, e.x, e.y);
    if (d == 0) {
      detection = kSamePlace;
      continue;
    }
    detection = std::max(detection, range - d + e.bonus);
  }
  return detection;
}

// Kept at namespace scope and refilled by Collect_Eyes on each Remove_Non_Detected_Ships call.
s_eyes eyes;

// Whether the local human sees the ship of a node against its detection.
bool Detected(int h, int ship_index, int detection) {
  const s_ship& s = ship[ship_index];
  // Owners above OWNER_ZIRODOZ with FTL speed 0 are seen only at stars the human has visited,
  // whatever the scanners.
  if (s.owner > OWNER_ZIRODOZ && s.design.ftl_speed == 0) {
    return Player_Has_Visited(h, s.location);
  }
  int concealment;
  if (s.owner == OWNER_ZIRODOZ) {
    // Attackers at -5 are seen where detection reaches -5: range 2 at 8 parsecs gives -6, so they
    // stay hidden.
    concealment = kAttackersConcealment;
  } else if (s.owner >= 0 && s.owner < MAX_PLAYERS &&
             player[s.owner].race_specials[RACE_TRAIT_STEALTHY] == 1) {
    concealment = kStealthConcealment;
  } else {
    // A ship in transit conceals less the bigger its hull: hull 3 gives -3, so with range 4 it is
    // seen up to 7 parsecs away.
    concealment = s.status == SHIP_IN_TRANSIT ? -s.design.hull : 0;
  }
  // Away from an eye's parsec detection is at most 9 + 12 - 1 = 20, so 500 hides the ship; on the
  // same parsec kSamePlace still shows it with two sources of 500, such as a stealthy race with
  // one device, but not with three.
  for (int special : kStealthSpecials) {
    if (Ship_Has_Special(ship_index, special)) concealment += kStealthConcealment;
  }
  return concealment <= detection;
}

int New_Node(int& node_count, int ship_index) {
  const int n = node_count++;
  ship_node[n] = {static_cast<std::int16_t>(ship_index), -1, 0};
  return n;
}

void Reset_Stacks() {
  for (auto& n : ship_node) n = {0, -1, 0};
  for (auto& s : ship_stack_start) s = -1;
  ship_stack_count = 0;
}

Module_Reset_Registration reset_stacks("ship stacks", Reset_Stacks);

}  // namespace

void Find_Ship_Stacks() {
  ship_stack_count = 0;
  int node_count = 0;
  // Each place (location, position, owner) has one stack: the table finds
  // it, and each stack's last node, without looking through the others.
  std::unordered_map<std::uint64_t, int> stack_at;
  // Indexed by stack; only entries of stacks already created are read.
  std::int16_t last_node[MAX_SHIP_NODES];
  for (int i = 0; i < Capped_Ship_Count(); ++i) {
    const s_ship& s = ship[i];
    if (s.status > SHIP_ORDERED) continue;
    // Location, x, y and owner take 16 bits each, so -1 becomes 0xFFFF and stays distinct; ships
    // at one location but other coordinates form other stacks.
    const std::uint64_t place = std::uint64_t{static_cast<std::uint16_t>(s.location)} |
                                std::uint64_t{static_cast<std::uint16_t>(s.x)} << 16 |
                                std::uint64_t{static_cast<std::uint16_t>(s.y)} << 32 |
                                std::uint64_t{static_cast<std::uint16_t>(s.owner)} << 48;
    const int n = New_Node(node_count, i);
    // A new place takes the next stack number; a known place gives its stack.
    const auto [at, added] = stack_at.try_emplace(place, ship_stack_count);
    if (added) {
      last_node[ship_stack_count] = static_cast<std::int16_t>(n);
      ship_stack_start[ship_stack_count++] = static_cast<std::int16_t>(n);
      continue;
    }
    // Appending at the tail keeps record order within a stack until the sort.
    ship_node[last_node[at->second]].next = static_cast<std::int16_t>(n);
    last_node[at->second] = static_cast<std::int16_t>(n);
  }
  // An omniscient local human skips the filter; with PLAYER_NUM outside the player range the
  // filter is called and returns at once.
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS ||
      player[PLAYER_NUM].race_specials[RACE_TRAIT_OMNISCIENT] == 0) {
    Remove_Non_Detected_Ships();
  }
  for (int k = 0; k < ship_stack_count; ++k) Sort_Ships_In_Stack(ship_stack_start[k]);
}

void Remove_Non_Detected_Ships() {
  const int h = PLAYER_NUM;
  if (h < 0 || h >= MAX_PLAYERS) return;
  Collect_Eyes(h, eyes);
  // k does not move when a stack is deleted, so the same k is looked at again.
  for (int k = 0; k < ship_stack_count;) {
    const int first = ship_stack_start[k];
    const s_ship& head = ship[ship_node[first].ship];
    if (head.owner == h) {
      ++k;
      continue;
    }
    // One detection for the whole stack, taken at the head: every node shares its x and y through
    // the place key.
    const int detection = Detection_At(eyes, head.x, head.y);
    int previous = -1;
    int n = first;
    for (int steps = 0; n >= 0 && steps < MAX_SHIP_NODES; ++steps) {
      const int next = ship_node[n].next;
      if (Detected(h, ship_node[n].ship, detection)) {
        // previous stays at the last kept node, so each removal links past every removed node
        // before it.
        previous = n;
      } else {
        Delete_Ship_Node(k, previous, n);
      }
      n = next;
    }
    // With every node removed the start is -1 and the stack goes.
    if (ship_stack_start[k] < 0) {
      Delete_Ship_Stack(k);
    } else {
      ++k;
    }
  }
}

int Build_Ship_Type_Array(int first_node, s_ship_type_entry* out) {
  int count = 0;
  for (int n = first_node; Valid_Node(n) && count < MAX_SHIP_NODES; n = ship_node[n].next) {
    const s_ship& s = ship[ship_node[n].ship];
    std::int16_t key;
    // Colony, transport and outpost ships take fixed keys; others take picture plus 50 per hull
    // size, so hull 2 with picture 5 gives 105.
    switch (s.design.ship_type) {
      case SHIP_TYPE_COLONY:
        key = -1;
        break;
      case SHIP_TYPE_TRANSPORT:
        key = -2;
        break;
      case SHIP_TYPE_OUTPOST:
        key = -3;
        break;
      default:
        key = static_cast<std::int16_t>(static_cast<std::int8_t>(s.design.picture) +
                                        50 * s.design.hull);
        break;
    }
    out[count++] = {key, ship_node[n].ship};
  }
  return count;
}

int qsort_ships_by_type(const s_ship_type_entry& a, const s_ship_type_entry& b) {
  return b.key - a.key;
}

void Sort_Ships_In_Stack(int first_node) {
  s_ship_type_entry entries[MAX_SHIP_NODES];
  const int count = Build_Ship_Type_Array(first_node, entries);
  if (count < 2) return;
  std::stable_sort(entries, entries + count,
                   [](const s_ship_type_entry& a, const s_ship_type_entry& b) {
                     // Highest key first, as the comparator is negative when b.key is below a.key;
                     // stable_sort keeps record order among equal keys.
                     return qsort_ships_by_type(a, b) < 0;
                   });
  int k = 0;
  // Ships are written back into the stack's nodes in sorted order; the links stay as they were.
  for (int n = first_node; Valid_Node(n) && k < count; n = ship_node[n].next) {
    ship_node[n].ship = entries[k++].ship;
  }
}

void Update_Ship_Stack(int stack) {
  if (Valid_Stack(stack)) Sort_Ships_In_Stack(ship_stack_start[stack]);
}

std::int16_t Split_Stack(int stack, const std::int16_t* nodes, int count) {
  if (!Valid_Stack(stack) || ship_stack_count >= MAX_SHIP_NODES) return -1;
  int new_first = -1, new_last = -1;
  for (int i = 0; i < count; ++i) {
    const int wanted = nodes[i];
    int previous = -1;
    int n = ship_stack_start[stack];
    // Each wanted node is looked for in what is left of the stack; a node not found there is
    // skipped.
    for (int steps = 0; Valid_Node(n) && n != wanted && steps < MAX_SHIP_NODES; ++steps) {
      previous = n;
      n = ship_node[n].next;
    }
    if (!Valid_Node(n) || n != wanted) continue;
    Delete_Ship_Node(stack, previous, n);
    ship_node[n].next = -1;
    // The new chain keeps the order of the nodes array, not the stack's.
    if (new_first < 0) {
      new_first = n;
    } else {
      ship_node[new_last].next = static_cast<std::int16_t>(n);
    }
    new_last = n;
  }
  if (new_first < 0) return -1;
  ship_stack_start[ship_stack_count] = static_cast<std::int16_t>(new_first);
  // The new stack goes at the end of the table, numbered by the old count.
  return ship_stack_count++;
}

void Set_Stack_Location(int stack, int location) {
  if (!Valid_Stack(stack)) return;
  for (int n = ship_stack_start[stack], steps = 0; Valid_Node(n) && steps < MAX_SHIP_NODES;
       n = ship_node[n].next, ++steps) {
    // Only ship records change; stacks are not rebuilt or re-sorted.
    ship[ship_node[n].ship].location = static_cast<std::int16_t>(location);
  }
}

void Set_Stack_XY(int stack, int x, int y) {
  if (!Valid_Stack(stack)) return;
  for (int n = ship_stack_start[stack], steps = 0; Valid_Node(n) && steps < MAX_SHIP_NODES;
       n = ship_node[n].next, ++steps) {
    ship[ship_node[n].ship].x = static_cast<std::int16_t>(x);
    ship[ship_node[n].ship].y = static_cast<std::int16_t>(y);
  }
}

void Delete_Ship_Stack(int stack) {
  if (!Valid_Stack(stack)) return;
  // Only the start entry goes; the nodes stay in ship_node.
  Delete_Structure(static_cast<std::int16_t>(stack), ship_stack_start, sizeof ship_stack_start[0],
                   ship_stack_count);
  --ship_stack_count;
}

void Delete_Ship_Node(int stack, int previous, int node) {
  if (!Valid_Stack(stack) || !Valid_Node(node)) return;
  // previous -1 means the node is the head; the node's own next is left as it was, and an invalid
  // previous other than -1 leaves the list unchanged.
  if (previous == -1) {
    ship_stack_start[stack] = ship_node[node].next;
  } else if (Valid_Node(previous)) {
    ship_node[previous].next = ship_node[node].next;
  }
}

bool Ship_Has_Special(int ship_index, int special) {
  const s_ship& s = ship[ship_index];
  // A special counts only when the design has it and it is not damaged.
  return Special_Bit(s.design.specials, special) && !Special_Bit(s.damaged_specials, special);
}

bool Ship_Has_Stealth_Device(int ship_index) {
  for (int special : kStealthSpecials) {
    if (Ship_Has_Special(ship_index, special)) return true;
  }
  return false;
}

// Shows each stack's ship records in a column 15 wide, at most 20 rows each, then waits on qgetch.
void Pel_Test() {
  for (int k = 0; k < ship_stack_count; ++k) {
    int row = 0;
    for (int n = ship_stack_start[k]; Valid_Node(n) && row < 20; n = ship_node[n].next, ++row) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", ship_node[n].ship);
      PSTRS(k * 15, row, text);
    }
  }
  qgetch();
}
