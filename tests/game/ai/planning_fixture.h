// Fixture galaxies for the computer players' tests: the planning tables
// released after each test, colonies calculated, armed warships.
#pragma once
#include <cstdint>

#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/services/ai.h"
#include "tests/support/galaxy.h"

namespace aitest {

class PlanningTest : public fixture::GalaxyTest {
 protected:
  void TearDown() override {
    Deallocate_AI_Data();
    fixture::GalaxyTest::TearDown();
  }
};

// Every colony's outputs as the turn's colony calculations leave them (the
// worths read them).
inline void Calculate_Colonies() {
  for (int c = 0; c < NUM_COLONIES; ++c) {
    if (colony[c].owner >= 0) Colony_Calculation(c);
  }
}

// A warship of the owner at the star with a mount of working beams.
inline int Warship(int owner, int star_index, int hull = 1, int beams = 4) {
  const int i = fixture::Add_Ship(owner, star_index, hull, SHIP_TYPE_WARSHIP);
  if (i < 0) return i;
  ship[i].design.weapon[0].weapon = 1;
  ship[i].design.weapon[0].count = static_cast<std::uint8_t>(beams);
  ship[i].design.weapon[0].working = static_cast<std::uint8_t>(beams);
  ship[i].design.weapon[0].arcs = 15;
  return i;
}

// The same, in transit to the star and arriving after the turns.
inline int Warship_Coming(int owner, int x, int y, int to_star, int turns) {
  const int i = Warship(owner, to_star);
  if (i < 0) return i;
  ship[i].status = SHIP_IN_TRANSIT;
  ship[i].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + to_star);
  ship[i].x = static_cast<std::int16_t>(x);
  ship[i].y = static_cast<std::int16_t>(y);
  ship[i].speed = 1;
  ship[i].turns_to_arrival = static_cast<std::uint8_t>(turns);
  return i;
}

}  // namespace aitest
