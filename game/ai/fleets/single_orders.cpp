// Small pieces shared by the orders' steps: one order given when the move is
// possible, the long-range special, the stars to keep away from.
#include <cstdint>

#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/ships/route.h"

bool Order_Ships_To(const std::int16_t* ships, int star_index) {
  s_ship_route route;
  Ships_Try_To_Move_To(ships, star_index, &route);
  if (!route.allowed) return false;
  Make_Ships_Move_To(ships, star_index, &route);
  return true;
}

bool Order_Ship_To(int ship_index, int star_index) {
  const std::int16_t list[2] = {static_cast<std::int16_t>(ship_index), -1};
  return Order_Ships_To(list, star_index);
}

bool Ship_Long_Range(int ship_index) {
  return Special_Bit(ship[ship_index].design.specials, AI_LONG_RANGE_SPECIAL);
}

bool Fleeing(int star_index, int turn) {
  return flee_stars != nullptr && star_index >= 0 && star_index < MAX_STARS && turn >= 0 &&
         turn < AI_TURNS && flee_stars[star_index][turn] != 0;
}
