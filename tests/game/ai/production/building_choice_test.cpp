// The building choice of a colony: the scores of typical colonies, the draw
// among what the colony can build, housing and the default head, and the
// automatic build of a human's colony.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/special/random.h"
#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"
#include "tests/game/ai/production/production_fixture.h"

namespace {

// Players: 0 human, 1 and 2 computers; a colony of each of 0 and 1 at star
// A, the computer's with five units.
class BuildingChoiceTest : public aitest::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    Make(5);
    human = fixture::Add_Colony(0, fixture::Add_Planet(a), 1);
    fixture::Meet(0, 1);
  }
  s_ai_star_player& At() { return ai_star_info[a].per_player[1]; }
  static void Learn_Building(int p, int b) { fixture::Learn(p, buildings[b].application); }
  // The heads the choice gives over many draws.
  std::set<int> Heads(int c) {
    std::set<int> heads;
    for (std::uint32_t seed = 1; seed <= 80; ++seed) {
      Set_Random_Seed(seed);
      colony[c].queue[0] = PRODUCT_AI_ONLY;
      Assign_Colony_New_Building(c);
      heads.insert(colony[c].queue[0]);
    }
    return heads;
  }
  int human = 0;
};

TEST_F(BuildingChoiceTest, ScoresOfTypicalColonies) {
  Plan();
  s_colony& c = colony[mine];
  s_player& pl = player[1];
  struct Case {
    const char* what;
    int building;
    std::function<void()> setup;
    int score;
  } cases[] = {
      {"calm missile base", 26, [&] { At() = {}; }, 0},
      {"a war in range", 26, [&] { At().n_war = 1; }, 16},
      {"ships coming too", 26, [&] { ai_colony_info[mine].ships_coming = 1; }, 26},
      {"the aggressive objective adds one", 26, [&] { pl.objective = 1; }, 27},
      {"scores stop at 1000", 26, [&] { At().n_war = 255; }, 1000},
      {"star fortress: treaties and command points", 41,
       [&] {
         At() = {};
         ai_colony_info[mine].ships_coming = 0;
         pl.objective = 2;
         At().n_treaty = 2;
         pl.command_points = 3;
         pl.command_points_used = 5;
       },
       3 * 2 + 3},
      {"training below 15 industry", 38,
       [&] {
         c.industry = 14;
         c.population = 10;
       },
       0},
      {"training with 31 industry", 38, [&] { c.industry = 31; }, 4},
      {"capital", 9, [&] { pl.home_planet = c.planet; }, 100},
      {"no capital under unification", 9, [&] { pl.race_specials[0] = 6; }, 0},
      {"wealth: treasury 2000, income 49 x 64", 17,
       [&] {
         pl.race_specials[0] = 0;
         pl.treasury = 2000;
         pl.net_income = 64 * 49;
       },
       7},
      {"a loss of 64 counts as the most wealth", 17, [&] { pl.net_income = -64; }, 10},
      {"a small treasury counts none", 17, [&] { pl.treasury = 1499; }, 0},
      {"farms on a poor planet", 21,
       [&] {
         c.food_per_farmer = 2;
         pl.food_balance = 0;
       },
       10},
      {"farms while hungry", 21, [&] { pl.food_balance = -3; }, 13},
      {"no farms for a race that eats nothing", 21, [&] { ai_colony_info[mine].eats_food = 0; }, 0},
      {"basic buildings first: defences wait", 26,
       [&] {
         ai_colony_info[mine].eats_food = 1;
         At().n_war = 2;
         planet[c.planet].minerals = 2;
         Learn_Building(1, BUILDING_INDUSTRY_1);
       },
       0},
      {"unless ships are coming", 26, [&] { ai_colony_info[mine].ships_coming = 1; },
       10 + 4 * 2 + 16 * 2},
      {"a housed race at its limit", 33,
       [&] {
         ai_colony_info[mine].pop_limit = 16;
         ai_colony_info[mine].lacks_trait = 1;
         c.population = 4;
       },
       (16 + 8) / 3 + 2},
      {"never the unbuildable ones", 18, [] {}, 0},
  };
  for (const Case& k : cases) {
    k.setup();
    EXPECT_EQ(Colony_Building_Score(mine, k.building), k.score) << k.what;
  }
  EXPECT_EQ(Colony_Building_Score(mine, 0), 0);
  EXPECT_EQ(Colony_Building_Score(mine, 49), 0);
  EXPECT_EQ(Colony_Building_Score(-1, BUILDING_INDUSTRY_1), 0);
}

TEST_F(BuildingChoiceTest, DrawnByScoreAmongWhatTheColonyCanBuild) {
  // Buildings 7 (13 + population) and 4 (5) known to both empires.
  for (int p : {0, 1}) {
    Learn_Building(p, BUILDING_INDUSTRY_1);
    Learn_Building(p, BUILDING_CLIMATE_REGULATOR);
  }
  colony[mine].population = 1;
  planet[colony[mine].planet].minerals = 3;  // no basic building pending
  Plan();
  ai_colony_info[mine].pop_limit = 2;
  ai_colony_info[human].pop_limit = 2;
  // A computer at difficulty 0 keeps every building of a sixth of the best.
  settings.difficulty = 0;
  EXPECT_EQ(Heads(mine), (std::set<int>{7, 4}));
  // At difficulty 4, as a human's automatic build, only those of half.
  settings.difficulty = 4;
  EXPECT_EQ(Heads(mine), (std::set<int>{7}));
  EXPECT_EQ(Heads(human), (std::set<int>{7}));
  // A building already queued further back moves to the head.
  colony[human].queue[1] = BUILDING_INDUSTRY_1;
  Set_Random_Seed(3);
  Player_Colony_Autobuild(human);
  EXPECT_EQ(+colony[human].queue[0], 7);
  EXPECT_EQ(+colony[human].queue[1], PRODUCT_EMPTY);
}

// A building the colony may build but that is of no use there now is never
// drawn: the second colony at a threatened star does not queue the net the
// first one queued.
TEST_F(BuildingChoiceTest, NothingOfNoUseIsChosen) {
  Learn_Building(1, BUILDING_ARTEMIS_NET);
  const int second = fixture::Add_Colony(1, fixture::Add_Planet(a), 5);
  for (int c : {mine, second}) planet[colony[c].planet].minerals = 3;  // no basic building pending
  Plan();
  for (int c : {mine, second}) {
    ai_colony_info[c].ships_coming = 1;
    ai_colony_info[c].pop_limit = 5;
  }
  ASSERT_GT(Colony_Building_Score(second, BUILDING_ARTEMIS_NET), 0);
  EXPECT_EQ(Heads(mine), (std::set<int>{BUILDING_ARTEMIS_NET}));
  colony[mine].queue[0] = BUILDING_ARTEMIS_NET;
  ASSERT_EQ(Colony_Can_Build_Product(second, BUILDING_ARTEMIS_NET), CAN_BUILD_NO_USE);
  EXPECT_EQ(Heads(second), (std::set<int>{PRODUCT_DEFAULT_HEAD}));
  colony[mine].queue[0] = PRODUCT_EMPTY;
  EXPECT_EQ(Heads(second), (std::set<int>{BUILDING_ARTEMIS_NET}));
}

TEST_F(BuildingChoiceTest, HousingOrTheDefaultHeadWhenNothingCanBeBuilt) {
  Plan();
  // Population 2 of a limit of 12: housing (weight 5) or the default head.
  colony[mine].population = 2;
  ai_colony_info[mine].pop_limit = 12;
  EXPECT_EQ(Heads(mine), (std::set<int>{PRODUCT_HOUSING, PRODUCT_DEFAULT_HEAD}));
  // Above a third of the limit: only the default head.
  colony[mine].population = 5;
  EXPECT_EQ(Heads(mine), (std::set<int>{PRODUCT_DEFAULT_HEAD}));
}

TEST_F(BuildingChoiceTest, OnlyColoniesWaitingForAChoiceChoose) {
  Learn_Building(1, BUILDING_CLIMATE_REGULATOR);
  Plan();
  s_colony& c = colony[mine];
  for (std::int16_t head : {std::int16_t{12}, Ship_Product(3), PRODUCT_SPY}) {
    c.queue[0] = head;
    Assign_Colony_Building(mine);
    EXPECT_EQ(+c.queue[0], head);
  }
  for (std::int16_t head :
       {PRODUCT_AI_ONLY, PRODUCT_HOUSING, PRODUCT_DEFAULT_HEAD, PRODUCT_EMPTY}) {
    c.queue[0] = head;
    Assign_Colony_Building(mine);
    EXPECT_NE(+c.queue[0], PRODUCT_AI_ONLY);
    EXPECT_NE(+c.queue[0], PRODUCT_EMPTY);
  }
  // Not a colony without people, nor an outpost.
  c.queue[0] = PRODUCT_EMPTY;
  c.population = 0;
  Assign_Colony_Building(mine);
  EXPECT_EQ(+c.queue[0], PRODUCT_EMPTY);
}

TEST_F(BuildingChoiceTest, AutomaticBuildOutsideThePlanningWindow) {
  Learn_Building(0, BUILDING_INDUSTRY_1);
  ASSERT_FALSE(AI_Data_Ready());
  colony[human].queue[0] = PRODUCT_EMPTY;
  Player_Colony_Autobuild(human);
  EXPECT_TRUE(colony[human].queue[0] == 7 || colony[human].queue[0] == PRODUCT_HOUSING);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

}  // namespace
