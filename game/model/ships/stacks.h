// Ship stacks: the ships of one owner at one place (same location code and
// map position) form a stack, a chain of nodes drawn as one map icon.
// Stacks are rebuilt from the ship array whenever the map icons are; foreign
// ships the local human cannot detect are left out. They live only in memory.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct s_ship_node {
  std::int16_t ship;
  std::int16_t next;      // next node of the stack, -1 last
  std::uint8_t selected;  // selected in the fleet movement box
};
#pragma pack(pop)
static_assert(sizeof(s_ship_node) == 5);
static_assert(offsetof(s_ship_node, selected) == 4);

constexpr int MAX_SHIP_NODES = 500;
extern s_ship_node ship_node[MAX_SHIP_NODES];
// The first node of each stack, and the number of stacks.
extern std::int16_t ship_stack_start[MAX_SHIP_NODES];
extern std::int16_t ship_stack_count;

// Rebuilds every stack from the ships at a star, in transit or leaving.
void Find_Ship_Stacks();
// Removes the nodes of foreign ships the local human cannot detect (scanner
// range of its colonies and ships against the ships' concealment) and the
// stacks left empty.
void Remove_Non_Detected_Ships();

// A stack entry's sort key and ship.
struct s_ship_type_entry {
  std::int16_t key;  // warship: picture + 50 x hull; colony ship -1, transport -2, outpost ship -3
  std::int16_t ship;
};
// The keys of the stack starting at the node; returns the count.
int Build_Ship_Type_Array(int first_node, s_ship_type_entry* out);
// The comparison of the sort: larger keys first.
int qsort_ships_by_type(const s_ship_type_entry& a, const s_ship_type_entry& b);
// Orders the ships of the stack by their keys, larger first (equal keys keep
// their order).
void Sort_Ships_In_Stack(int first_node);
void Update_Ship_Stack(int stack);

// Moves the listed nodes of stack s, in list order, into a new stack; its
// index, or -1 when none moved.
std::int16_t Split_Stack(int stack, const std::int16_t* nodes, int count);
void Set_Stack_Location(int stack, int location);
void Set_Stack_XY(int stack, int x, int y);
void Delete_Ship_Stack(int stack);
// Unlinks node n of stack s; previous is the node before it, -1 for the first.
void Delete_Ship_Node(int stack, int previous, int node);

// The design carries the special and it is not out of action.
bool Ship_Has_Special(int ship_index, int special);
// Special 31, 6 or 23 in working order.
bool Ship_Has_Stealth_Device(int ship_index);

// Developer display of the stacks (the first 20 ships of each).
void Pel_Test();
