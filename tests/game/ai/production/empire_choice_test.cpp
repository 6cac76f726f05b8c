// The empire-wide production choices: what a colony with nothing to build is
// given, the queued ships kept, defences under threat, colony ships, trade
// goods and the choices without ship records.
#include <gtest/gtest.h>

#include <set>

#include "engine/special/random.h"
#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/empire.h"
#include "tests/game/ai/production/production_fixture.h"

namespace {

// Players: 0 human, 1 and 2 computers; player 1's colony at A with ten
// units, a free planet at B.
class EmpireChoiceTest : public aitest::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    Make(10);
    free_planet = fixture::Add_Planet(b);
    player[1].treasury = 200;
  }
  std::int16_t Head() const { return colony[mine].queue[0]; }
  int free_planet = 0;
};

TEST_F(EmpireChoiceTest, AQueuedShipStaysUnlessThreatenedAndNotAWarship) {
  Plan();
  const int warship = Create_Ship(1, 0, mine);
  ship[warship].status = SHIP_IN_QUEUE;
  colony[mine].queue[0] = Ship_Product(warship);
  // Threatened or short of money, a queued warship still stays.
  ai_colony_info[mine].ships_coming = 1;
  player[1].total_maintenance = 1000;
  Assign_Empire_Building(1);
  EXPECT_EQ(Head(), Ship_Product(warship));
  // A queued colony ship goes, and the colony is given something to build.
  Load_Colony_Ship_Design(1, &player[1].design[5]);
  const int settler = Create_Ship(1, 5, mine);
  ship[settler].status = SHIP_IN_QUEUE;
  colony[mine].queue[0] = Ship_Product(settler);
  colony[mine].queue[1] = PRODUCT_EMPTY;
  Assign_Empire_Building(1);
  EXPECT_NE(Head(), Ship_Product(settler));
  EXPECT_EQ(+ship[settler].status, SHIP_FREE);
  // Not threatened and not short: a queued colony ship stays.
  ai_colony_info[mine].ships_coming = 0;
  player[1].total_maintenance = 0;
  const int again = Create_Ship(1, 5, mine);
  ship[again].status = SHIP_IN_QUEUE;
  colony[mine].queue[0] = Ship_Product(again);
  Assign_Empire_Building(1);
  EXPECT_EQ(Head(), Ship_Product(again));
}

TEST_F(EmpireChoiceTest, ThreatenedColoniesBuildTheFirstDefenceTheyCan) {
  fixture::Learn(1, buildings[BUILDING_BEAM_BASE].application);
  fixture::Learn(1, buildings[BUILDING_PLANETARY_SHIELD_1].application);
  fixture::Meet(0, 1);
  player[1].treaty[0] = 5;  // at war with the human
  aitest::Warship_Coming(0, 300, 100, a, 4);
  Plan();
  ASSERT_EQ(enroute_human_ships[a][9], 1);
  colony[mine].queue[0] = PRODUCT_EMPTY;
  Assign_Empire_Building(1);
  EXPECT_EQ(Head(), 27);  // the missile base is unknown; the beam base comes next
}

TEST_F(EmpireChoiceTest, ColonyShipTowardTheBestFreePlanet) {
  fixture::Learn(1, APP_COLONY_SHIP);
  Plan();
  g_contextual_planet_values[1][free_planet] = 60000;
  colony[mine].industry = 40;
  ai_player_info[1].colony_deficit = 0;
  int built = 0;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    Set_Random_Seed(seed);
    colony[mine].queue[0] = PRODUCT_EMPTY;
    Assign_Empire_Building(1);
    if (!Is_Ship_Record_Product(Head())) continue;
    const s_ship& s = ship[Product_Ship(Head())];
    if (s.design.ship_type != SHIP_TYPE_COLONY) continue;
    EXPECT_EQ(+s.status, SHIP_IN_QUEUE);
    ++built;
    Delete_From_Colony_Queue(mine, 0);
  }
  // Each draw of 100 must beat the deficit + 50.
  EXPECT_GT(built, 0);
  EXPECT_LT(built, 10);
  // No free planet: no colony ship.
  planet[free_planet].type = 2;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    Set_Random_Seed(seed);
    colony[mine].queue[0] = PRODUCT_EMPTY;
    Assign_Empire_Building(1);
    if (Is_Ship_Record_Product(Head())) {
      EXPECT_NE(+ship[Product_Ship(Head())].design.ship_type, SHIP_TYPE_COLONY);
    }
  }
}

TEST_F(EmpireChoiceTest, AColonyBaseWhenTheFreePlanetIsAtTheColonysStar) {
  fixture::Learn(1, APP_COLONY_BASE);
  fixture::Learn(1, APP_COLONY_SHIP);
  const int next_door = fixture::Add_Planet(a);
  Plan();
  g_contextual_planet_values[1][next_door] = 60000;
  colony[mine].industry = 40;
  colony[mine].queue[0] = PRODUCT_EMPTY;
  Assign_Empire_Building(1);
  EXPECT_EQ(Head(), 11);
}

TEST_F(EmpireChoiceTest, TradeGoodsWhenShortOfMoneyThenTheDefaultHead) {
  Plan();
  player[1].treasury = 0;
  player[1].net_income = -20;
  player[1].total_maintenance = 100;
  colony[mine].industry = 30;
  colony[mine].queue[0] = PRODUCT_EMPTY;
  Assign_Empire_Building(1);
  EXPECT_EQ(Head(), PRODUCT_TRADE_GOODS);
}

TEST_F(EmpireChoiceTest, WithoutShipRecordsTheColonyChoosesABuilding) {
  fixture::Meet(1, 2);
  for (int i = 0; i < 5; ++i) aitest::Warship(2, b, 3);
  player[1].treasury = 5000;
  player[1].net_income = 500;
  player[1].design[0].cost = 50;
  Plan();
  colony[mine].industry = 200;
  Compute_Empire_Building_Needs();
  ASSERT_GT(player_total_strength_vs_ships[1].wanted, 0);
  // Every record the empire may use is taken.
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (ship[i].owner == 1 && ship[i].status == SHIP_FREE) ship[i].status = SHIP_SCRAPPED;
  }
  NUM_SHIPS = MAX_SHIPS;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    Set_Random_Seed(seed);
    colony[mine].queue[0] = PRODUCT_EMPTY;
    Assign_Empire_Building(1);
    EXPECT_EQ(Head(), PRODUCT_AI_ONLY);
  }
}

TEST_F(EmpireChoiceTest, AWarshipWhenStrengthIsWantedAndAffordable) {
  fixture::Meet(1, 2);
  for (int i = 0; i < 5; ++i) aitest::Warship(2, b, 3);
  player[1].treasury = 5000;
  player[1].net_income = 500;
  player[1].command_points = 50;
  player[1].design[0].cost = 50;
  player[1].design[1].cost = 80;
  Plan();
  colony[mine].industry = 200;
  Compute_Empire_Building_Needs();
  const std::int32_t wanted = player_total_strength_vs_ships[1].wanted;
  ASSERT_GT(wanted, 0);
  std::set<int> slots;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Set_Random_Seed(seed);
    colony[mine].queue[0] = PRODUCT_EMPTY;
    Assign_Empire_Building(1);
    if (!Is_Ship_Record_Product(Head())) continue;
    const s_ship& s = ship[Product_Ship(Head())];
    EXPECT_EQ(+s.status, SHIP_IN_QUEUE);
    EXPECT_EQ(s.design.ship_type, SHIP_TYPE_WARSHIP);
    slots.insert(s.design.hull);
    Delete_From_Colony_Queue(mine, 0);
  }
  EXPECT_FALSE(slots.empty());
  // The strength still wanted fell by what was ordered.
  EXPECT_LT(player_total_strength_vs_ships[1].wanted, wanted);
}

}  // namespace
