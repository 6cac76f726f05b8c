// Fixture galaxies for one computer player's ship orders: the planning pass
// run, the orders' working state pointed at the deciding player as the
// orders do it, and forgotten after the test.
#pragma once
#include <cstdint>

#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/ships/route.h"
#include "game/services/diplomacy.h"
#include "tests/game/ai/planning_fixture.h"

namespace aitest {

class OrdersTest : public PlanningTest {
 protected:
  void TearDown() override {
    flee_stars = nullptr;
    nonplayer_here = nullptr;
    PlanningTest::TearDown();
  }
  // The planning pass, then player p's working state.
  void Plan_As(int p) {
    Deallocate_AI_Data();
    Compute_AI_Data();
    Decide_As(p);
  }
  void Decide_As(int p) {
    i_ai = p;
    p_ai = &player[p];
    for (auto& row : flee) {
      for (auto& f : row) f = 0;
    }
    flee_stars = flee;
  }
  static void War(int x, int y) {
    player[x].treaty[y] = player[y].treaty[x] = TREATY_WAR_COMPUTERS;
  }
  // Where the ship is bound (its destination star while ordered or in
  // transit), or the star it stands at.
  static int Bound_For(int ship_index) { return Ship_Destination_Star(ship_index); }
  static bool Ordered_To(int ship_index, int star_index) {
    return ship[ship_index].status == SHIP_ORDERED &&
           ship[ship_index].location == LOCATION_ORDERED + star_index;
  }
  static bool Stays_At(int ship_index, int star_index) {
    return ship[ship_index].status == SHIP_AT_STAR && ship[ship_index].location == star_index;
  }
  std::uint8_t flee[MAX_STARS][AI_TURNS] = {};
};

}  // namespace aitest
