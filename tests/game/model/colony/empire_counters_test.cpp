// The per-turn counters the colony calculations leave in every empire's
// record: known technology fields, fleet size and large colonies, each
// where its readers (the monsters' choice of target, diplomacy's
// comparisons) look for it.
#include <gtest/gtest.h>

#include "game/model/colony/production.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

class EmpireCountersTest : public fixture::GalaxyTest {};

TEST_F(EmpireCountersTest, KnownFieldsFleetSizeAndLargeColonies) {
  fixture::New_Galaxy(3);
  const int home = fixture::Add_Star(100, 100);
  const int other = fixture::Add_Star(200, 100);
  fixture::Add_Colony(1, fixture::Add_Planet(home), 6);
  fixture::Add_Colony(1, fixture::Add_Planet(other), 3);  // not large
  fixture::Add_Colony(2, fixture::Add_Planet(other), 5);
  player[1].tech_field[0] = 3;
  player[1].tech_field[5] = 3;
  player[1].tech_field[7] = 2;    // being learned
  fixture::Add_Ship(1, home, 2);  // 4
  fixture::Add_Ship(1, home, 0);  // 1
  fixture::Add_Ship(1, home, 3, SHIP_TYPE_TRANSPORT);
  const int lost = fixture::Add_Ship(1, home, 4);
  ship[lost].status = SHIP_FREE;
  // Last turn's figures are replaced.
  player[1].known_fields = player[1].fleet_size = player[1].large_colonies = 99;
  All_Colony_Calculations();
  EXPECT_EQ(+player[1].known_fields, 2);
  EXPECT_EQ(+player[1].fleet_size, 5);
  EXPECT_EQ(+player[1].large_colonies, 1);
  EXPECT_EQ(+player[2].known_fields, 0);
  EXPECT_EQ(+player[2].fleet_size, 0);
  EXPECT_EQ(+player[2].large_colonies, 1);
}

}  // namespace
