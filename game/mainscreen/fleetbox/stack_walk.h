// Walking the fleet box's stack: its first node and ship, and each node in
// order (at most the node array's length, so a broken chain ends).
#pragma once
#include <cstdint>

#include "game/model/ships/stacks.h"

// The first node of the box's stack, -1 when the box shows none.
int Fleet_Box_First_Node();
// The first ship of the box's stack, -1 none.
int Fleet_Box_First_Ship();
// The stack holding the ship, -1 none.
int Stack_Of_Ship(int ship_index);

template <typename Fn>
void For_Each_Stack_Node(int first_node, Fn&& fn) {
  int steps = 0;
  for (int n = first_node; n >= 0 && n < MAX_SHIP_NODES && steps < MAX_SHIP_NODES;
       n = ship_node[n].next, ++steps) {
    fn(n);
  }
}
