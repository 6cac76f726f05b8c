// Growth points, births and deaths, the occupation policy, assimilation,
// barracks, the completion of the queue's head and colonies left empty.
#include "game/model/colony/growth.h"

#include <cstring>

#include "game/model/colony/building_ids.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

using colony_test::Set_Same_Units;
using colony_test::Set_Units;

// A colony of 4 units on a size-2 planet of climate 9 (limit 15).
class GrowthTest : public colony_test::ColonyRulesTest {
 protected:
  void SetUp() override {
    ColonyRulesTest::SetUp();
    player[0].race_specials[0] = 3;
    Set_Units(home, {{0, JOB_FARMER}, {0, JOB_FARMER}, {0, JOB_WORKER}, {0, JOB_SCIENTIST}});
    Start_Service_Log();
  }
  s_colony& C() { return colony[home]; }
  // Food and industry as the pass left them, needs included.
  void Feed(int food, int industry) {
    Colony_Food_Maintenance(home);
    Colony_Industry_Maintenance(home);
    C().food = static_cast<std::int16_t>(food);
    C().industry = static_cast<std::int16_t>(industry);
    C().food_imported = 0;
  }
  std::vector<s_msg> Notices(int kind) { return colony_test::Colony_Notices(0, kind); }
};

TEST_F(GrowthTest, GrowthPoints) {
  Feed(4, 0);
  Colony_Pop_Grows(home);
  // 100 x isqrt((15 - 4) x 4 x 2000 / 15) / 100 = isqrt(5866) = 76.
  EXPECT_EQ(+C().growth_this_turn[0], 76);
  // The growth trait, application 193 and a cloning building.
  player[0].race_specials[RACE_TRAIT_GROWTH] = 50;
  fixture::Learn(0, APP_FAST_GROWTH);
  C().building[BUILDING_CLONING] = 1;
  Colony_Pop_Grows(home);
  EXPECT_EQ(+C().growth_this_turn[0], 200 * 76 / 100 + 100);
  // Housing at the head adds the spare industry: (10 - 0) x 40 / 4.
  C().building[BUILDING_CLONING] = 0;
  player[0].race_specials[RACE_TRAIT_GROWTH] = 0;
  C().queue[0] = -3;
  C().industry = 10;
  Colony_Pop_Grows(home);
  EXPECT_EQ(+C().growth_this_turn[0], (150 + 100) * 76 / 100);
  // At the limit nothing grows.
  C().queue[0] = BUILDING_INDUSTRY_1;
  Set_Same_Units(home, 0, JOB_WORKER, 15);
  Feed(15, 0);
  Colony_Pop_Grows(home);
  EXPECT_EQ(+C().growth_this_turn[0], 0);
}

TEST_F(GrowthTest, HungerAndWantOfIndustry) {
  Feed(2, 0);  // 8 half units needed, 4 given
  Colony_Pop_Grows(home);
  EXPECT_EQ(+C().growth_this_turn[0], 76 - 25 * 4);
  // Androids without industry starve hard.
  Set_Units(home, {{0, JOB_FARMER}, {RACE_CODE_ANDROID, JOB_WORKER, false, 0}});
  Feed(1, 0);
  Colony_Pop_Grows(home);
  EXPECT_EQ(+C().growth_this_turn[RACE_CODE_ANDROID], -1000);
  // Natives go hungry last.
  Set_Units(home, {{0, JOB_FARMER}, {RACE_CODE_NATIVE, JOB_FARMER, false, 0}});
  Feed(1, 0);
  Colony_Pop_Grows(home);
  EXPECT_EQ(+C().growth_this_turn[RACE_CODE_NATIVE], -50);
  EXPECT_GT(+C().growth_this_turn[0], 0);
}

TEST_F(GrowthTest, StarvationSparesTheProtectedRace) {
  Set_Units(home, {{0, JOB_FARMER}, {0, JOB_WORKER}});
  C().growth_store[0] = 0;
  C().growth_this_turn[0] = -2500;
  Apply_Colony_Pop_Growth(home);
  EXPECT_EQ(+C().population, 1);                    // the last unit of the owner's race stays
  EXPECT_EQ(Pop_Job(C().pop_unit[0]), JOB_FARMER);  // the worker went first
  EXPECT_EQ(+C().growth_store[0], 0);
  // Another race starves to its last unit, the protected one keeps one.
  NUM_PLAYERS = 3;
  Set_Units(home, {{1, JOB_WORKER}, {1, JOB_WORKER}, {2, JOB_FARMER}});
  for (auto r : {0, 1, 2}) C().growth_store[r] = 0;
  C().growth_this_turn[0] = 0;
  C().growth_this_turn[1] = -1500;
  C().growth_this_turn[2] = -1500;
  Apply_Colony_Pop_Growth(home);
  // Race 1 has the most units and is protected: it keeps one of two.
  EXPECT_EQ(Colony_N_Pops_Of_Empire(home, 1), 1);
  EXPECT_EQ(Colony_N_Pops_Of_Empire(home, 2), 0);
  EXPECT_EQ(+C().growth_store[1], 0);
}

TEST_F(GrowthTest, StarvationNotice) {
  Feed(2, 0);
  C().food_upkeep = 4;
  C().growth_this_turn[0] = -100;
  C().growth_store[0] = 500;
  Apply_Colony_Pop_Growth(home);
  const auto notices = Notices(4);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(Msg_Byte(notices[0], 4), 2);  // food missing: 4 - 2
  EXPECT_EQ(Msg_Byte(notices[0], 2), home_planet & 0xFF);
  EXPECT_EQ(+C().growth_store[0], 400);
}

TEST_F(GrowthTest, BirthsAndTheirJobs) {
  // Food is short: a farmer.
  Feed(3, 5);
  C().food_per_farmer = 6;
  C().growth_store[0] = 900;
  C().growth_this_turn[0] = 150;
  Apply_Colony_Pop_Growth(home);
  ASSERT_EQ(+C().population, 5);
  EXPECT_EQ(Pop_Job(C().pop_unit[4]), JOB_FARMER);
  EXPECT_EQ(Pop_Race(C().pop_unit[4]), 0);
  EXPECT_EQ(Pop_Loyalty(C().pop_unit[4]), 0);
  EXPECT_TRUE(Pop_Assigned(C().pop_unit[4]));
  EXPECT_EQ(+C().growth_store[0], 50);
  // Food to spare, industry short of its upkeep: a worker.
  player[0].race_specials[RACE_TRAIT_HALF_FOOD] = 1;
  Feed(20, 0);
  C().growth_store[0] = 999;
  C().growth_this_turn[0] = 1;
  Apply_Colony_Pop_Growth(home);
  ASSERT_EQ(+C().population, 6);
  EXPECT_EQ(Pop_Job(C().pop_unit[5]), JOB_WORKER);
  // Otherwise a weighted draw between workers and scientists.
  player[0].race_specials[RACE_TRAIT_HALF_FOOD] = 0;
  Feed(20, 10);
  C().growth_store[0] = 999;
  C().growth_this_turn[0] = 1;
  Apply_Colony_Pop_Growth(home);
  ASSERT_EQ(+C().population, 7);
  EXPECT_NE(Pop_Job(C().pop_unit[6]), JOB_FARMER);
}

TEST_F(GrowthTest, BirthsStopAtTheLimitWithA999Store) {
  Set_Same_Units(home, 0, JOB_WORKER, 15);
  C().growth_store[0] = 500;
  C().growth_this_turn[0] = 2000;
  Apply_Colony_Pop_Growth(home);
  EXPECT_EQ(+C().population, 15);
  EXPECT_EQ(+C().growth_store[0], 999);
}

TEST_F(GrowthTest, NeverPast42Units) {
  planet[home_planet].size = 4;
  fixture::Learn(0, APP_MORE_POPULATION);
  C().building[BUILDING_MORE_POPULATION] = 1;
  player[0].race_specials[RACE_TRAIT_SUBTERRANEAN] = 1;
  player[0].race_specials[RACE_TRAIT_POLLUTION_TOLERANT] = 1;  // limit 42 and more
  Set_Same_Units(home, 0, JOB_WORKER, 41);
  C().growth_store[0] = 0;
  C().growth_this_turn[0] = 5000;
  Apply_Colony_Pop_Growth(home);
  EXPECT_EQ(+C().population, MAX_POPULATION_UNITS);
  EXPECT_EQ(+C().growth_store[0], 999);
}

TEST_F(GrowthTest, OccupationPolicyZeroKillsConqueredUnits) {
  Set_Units(home, {{0, JOB_FARMER},
                   {1, JOB_WORKER, true},
                   {1, JOB_WORKER, true},
                   {RACE_CODE_NATIVE, JOB_FARMER, false, 0}});
  C().occupation_policy = 0;
  Apply_Colony_Pop_Growth(home);
  EXPECT_EQ(+C().population, 3);
  EXPECT_EQ(+C().occupation_policy, 0);
  EXPECT_TRUE(Notices(2).empty());
  Apply_Colony_Pop_Growth(home);
  Apply_Colony_Pop_Growth(home);
  EXPECT_EQ(+C().population, 1);
  EXPECT_EQ(+C().occupation_policy, OCCUPATION_NOT_CHOSEN);
  EXPECT_EQ(Notices(2).size(), 1u);
  // Conquered units of another race do not grow under policy 0.
  Set_Units(home, {{0, JOB_FARMER}, {1, JOB_WORKER, true}, {1, JOB_WORKER}});
  C().occupation_policy = 0;
  Feed(10, 10);
  Colony_Pop_Grows(home);
  const int mixed = C().growth_this_turn[1];
  Set_Units(home, {{0, JOB_FARMER}, {1, JOB_WORKER}, {1, JOB_WORKER}});
  Colony_Pop_Grows(home);
  EXPECT_LT(mixed, +C().growth_this_turn[1]);
}

TEST_F(GrowthTest, Assimilation) {
  Set_Units(home, {{0, JOB_FARMER}, {1, JOB_WORKER, true}, {1, JOB_WORKER, true}});
  C().occupation_policy = 3;
  player[0].race_specials[0] = 5;  // 120 a turn
  Apply_Assimilation(home);
  EXPECT_EQ(+C().assimilation_points, 120);
  Apply_Assimilation(home);
  EXPECT_EQ(+C().assimilation_points, 0);
  int conquered = 0;
  for (int i = 0; i < 3; ++i) conquered += Pop_Conquered(C().pop_unit[i]) ? 1 : 0;
  EXPECT_EQ(conquered, 1);
  // Twice as fast with the trait: the last one and the notice.
  player[0].race_specials[RACE_TRAIT_CHARISMATIC] = 1;
  Apply_Assimilation(home);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Pop_Conquered(C().pop_unit[i]));
    EXPECT_EQ(Pop_Loyalty(C().pop_unit[i]), Pop_Race(C().pop_unit[i]) == 0 ? 0 : 0);
  }
  EXPECT_EQ(+C().occupation_policy, OCCUPATION_NOT_CHOSEN);
  EXPECT_EQ(Notices(3).size(), 1u);
  // Only policy 3 assimilates.
  Set_Units(home, {{0, JOB_FARMER}, {1, JOB_WORKER, true}});
  C().occupation_policy = 2;
  C().assimilation_points = 0;
  Apply_Assimilation(home);
  EXPECT_EQ(+C().assimilation_points, 0);
}

TEST_F(GrowthTest, Barracks) {
  Set_Same_Units(home, 0, JOB_WORKER, 10);
  C().building[BUILDING_BARRACKS] = 1;
  C().infantry = 2;
  for (int t = 0; t < 5; ++t) Produce_Ground_Military(home);
  EXPECT_EQ(+C().infantry, 3);
  EXPECT_EQ(+C().infantry_counter, 0);
  // Above the planet's limit (15 / 2 = 7) one is lost a turn.
  C().infantry = 9;
  Set_Same_Units(home, 0, JOB_WORKER, 4);
  Produce_Ground_Military(home);
  EXPECT_EQ(+C().infantry, 8);
}

TEST_F(GrowthTest, Specialty) {
  C().food = 10;
  C().industry = 2;
  C().research = 2;
  Colony_Specialty(home);
  EXPECT_EQ(+C().specialty, 0);
  C().industry = 10;
  Colony_Specialty(home);
  EXPECT_EQ(+C().specialty, 255);
}

TEST_F(GrowthTest, GhostColoniesLoseTheirBuildingsAndGo) {
  C().population = 0;
  C().building[BUILDING_INDUSTRY_1] = 1;
  C().building[BUILDING_MORALE_1] = 1;
  Set_Random_Seed(99);
  int turns = 0;
  while (colony[home].owner >= 0 && turns < 200) {
    Apply_Colony_Changes(home);
    ++turns;
  }
  EXPECT_EQ(+colony[home].owner, -1);
  EXPECT_EQ(+planet[home_planet].colony, -1);
  EXPECT_GT(turns, 1);
  // The same seed gives the same course.
  fixture::New_Galaxy(2);
  const int s = fixture::Add_Star(10, 10);
  const int p = fixture::Add_Planet(s);
  const int c = fixture::Add_Colony(0, p, 0);
  colony[c].building[BUILDING_INDUSTRY_1] = 1;
  colony[c].building[BUILDING_MORALE_1] = 1;
  Set_Random_Seed(99);
  int again = 0;
  while (colony[c].owner >= 0 && again < 200) {
    Apply_Colony_Changes(c);
    ++again;
  }
  EXPECT_EQ(again, turns);
}

TEST_F(GrowthTest, GhostColonyWaitsForSettlers) {
  C().population = 0;
  player[1].n_settler_groups = 1;
  player[1].settler_group[0] = Make_Settler_Group(3, home_planet, 1, 2, 0);
  Apply_Colony_Changes(home);
  EXPECT_EQ(+C().owner, 0);
  player[1].n_settler_groups = 0;
  Apply_Colony_Changes(home);
  EXPECT_EQ(+C().owner, -1);
}

// While kept, a colony whose record did not change keeps its figures, and a
// changed one gets what a fresh computation gives; ending the keep computes
// everything again.
TEST_F(GrowthTest, KeptGrowthIsTheComputedGrowth) {
  Feed(1, 0);
  Post_Import_Computing(home);
  const s_colony fresh = C();
  Keep_Colony_Growth(true);
  Post_Import_Computing(home);
  EXPECT_EQ(std::memcmp(&C(), &fresh, sizeof fresh), 0);
  // Food shipped in: the figures of a fresh computation.
  C().food_imported = 6;
  Post_Import_Computing(home);
  const s_colony kept = C();
  Keep_Colony_Growth(false);
  Post_Import_Computing(home);
  EXPECT_EQ(std::memcmp(&C(), &kept, sizeof kept), 0);
  EXPECT_NE(+kept.growth_this_turn[0], +fresh.growth_this_turn[0]);
  // The keep trusts the pass to change nothing but colony records.
  Keep_Colony_Growth(true);
  Post_Import_Computing(home);
  player[0].race_specials[RACE_TRAIT_GROWTH] = 50;
  Post_Import_Computing(home);
  EXPECT_EQ(+C().growth_this_turn[0], +kept.growth_this_turn[0]);
  Keep_Colony_Growth(false);
  Post_Import_Computing(home);
  EXPECT_GT(+C().growth_this_turn[0], +kept.growth_this_turn[0]);
}

}  // namespace
