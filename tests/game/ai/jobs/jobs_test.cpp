// Job assignment of the computer empires' colonies: every unit has a job,
// the fixed units keep theirs, blockaded colonies feed themselves or work,
// the minimum workers, the research balance and farmers for the hungry.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/special/random.h"
#include "game/ai/jobs/colony_pass.h"
#include "game/ai/planning/planning.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "game/services/empire.h"
#include "tests/game/ai/planning_fixture.h"

namespace {

int Count_Job(int c, int job) {
  int n = 0;
  for (int i = 0; i < colony[c].population; ++i) n += Pop_Job(colony[c].pop_unit[i]) == job;
  return n;
}

// Players: 0 human, 1 computer; player 1's colony at A.
class JobsTest : public aitest::PlanningTest {
 protected:
  void SetUp() override {
    PlanningTest::SetUp();
    fixture::New_Galaxy(2);
    settings.difficulty = 2;
    a = fixture::Add_Star(100, 100);
    home = fixture::Add_Colony(1, fixture::Add_Planet(a), 6);
    // The capital, so that morale does not starve the colony.
    colony[home].building[BUILDING_CAPITAL] = 1;
    player[1].home_planet = colony[home].planet;
  }
  // Sets the units: race and job of each.
  void Units(int c, const std::vector<std::pair<int, int>>& units) {
    int n = 0;
    for (auto [race, job] : units) {
      colony[c].pop_unit[n++] = Pop_With_Assigned(Make_Pop_Unit(race, race & 7, job), false);
    }
    colony[c].population = static_cast<std::uint8_t>(n);
  }
  void Turn() {
    aitest::Calculate_Colonies();
    Compute_AI_Data();
    All_Colony_AI();
  }
  // The pass's first step for player 1, on the turn's planning data.
  static void Collect() {
    aitest::Calculate_Colonies();
    Compute_AI_Data();
    i_ai = 1;
    p_ai = &player[1];
    Collect_AI_Colonies();
  }
  // Every unit carries the mark of a job set this turn, but the fixed ones
  // that were not marked.
  static bool All_Marked(int c) {
    for (int i = 0; i < colony[c].population; ++i) {
      const std::uint32_t u = colony[c].pop_unit[i];
      if (Pop_Race(u) < MAX_PLAYERS && !Pop_Assigned(u)) return false;
    }
    return true;
  }
  int a = 0;
  int home = 0;
};

TEST_F(JobsTest, EveryUnitHasAJobAndTheFixedUnitsKeepTheirs) {
  Units(home, {{1, 2},
               {1, 2},
               {RACE_CODE_NATIVE, JOB_WORKER},
               {1, 0},
               {1, 1},
               {1, 2},
               {RACE_CODE_ANDROID, JOB_SCIENTIST},
               {1, 0},
               {1, 1},
               {1, 2}});
  Turn();
  EXPECT_TRUE(All_Marked(home));
  // The natives and androids stand first, with their jobs.
  EXPECT_EQ(Pop_Race(colony[home].pop_unit[0]), RACE_CODE_NATIVE);
  EXPECT_EQ(Pop_Job(colony[home].pop_unit[0]), JOB_WORKER);
  EXPECT_EQ(Pop_Race(colony[home].pop_unit[1]), RACE_CODE_ANDROID);
  EXPECT_EQ(Pop_Job(colony[home].pop_unit[1]), JOB_SCIENTIST);
  // At least (10 + 4) / 5 workers.
  EXPECT_GE(Count_Job(home, JOB_WORKER), 2);
  EXPECT_NE(+colony[home].queue[0], PRODUCT_EMPTY);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

// Units of two races, some conquered (each kind with outputs of its own):
// the units left for the research balance stand in the order their own
// outputs give, most research over industry first.
TEST_F(JobsTest, MixedUnitsSortByTheirOwnOutputs) {
  planet[colony[home].planet].gravity = 2;
  player[0].race_specials[RACE_TRAIT_HEAVY_GRAVITY] = 1;
  colony[home].building[BUILDING_RESEARCH_1] = 1;
  const struct {
    int race;
    bool conquered;
  } kinds[] = {{1, false}, {0, true}, {1, true},  {0, false}, {1, false}, {0, true},
               {0, false}, {1, true}, {1, false}, {0, false}, {1, true},  {0, true}};
  int n = 0;
  for (const auto& k : kinds) {
    const std::uint32_t u = Make_Pop_Unit(k.race, k.race, JOB_WORKER);
    colony[home].pop_unit[n++] = Pop_With_Assigned(Pop_With_Conquered(u, k.conquered), false);
  }
  colony[home].population = static_cast<std::uint8_t>(n);
  Collect();
  ASSERT_EQ(n_our_colonies, 1);
  s_ai_colony_record& r = our_colonies[0];
  Do_Unblockaded_Colony(r);
  ASSERT_GE(r.back - r.front, 4);
  const auto out = [&](int unit, int job) { return Colony_Pop_Prod_Produced(home, unit, job); };
  std::vector<int> worths;
  for (int i = r.front; i < r.back; ++i) {
    worths.push_back(out(i, JOB_SCIENTIST) - out(i, JOB_WORKER));
    if (i == r.front) continue;
    const int a = i - 1;
    SCOPED_TRACE(i);
    const int wa = out(a, JOB_SCIENTIST) - out(a, JOB_WORKER);
    const int wb = worths.back();
    ASSERT_GE(wa, wb);
    if (wa != wb) continue;
    ASSERT_LE(out(a, JOB_WORKER), out(i, JOB_WORKER));
    if (out(a, JOB_WORKER) != out(i, JOB_WORKER)) continue;
    EXPECT_LE(Pop_Race(colony[home].pop_unit[a]), Pop_Race(colony[home].pop_unit[i]));
  }
  // The kinds differ: the order is not that of equals.
  EXPECT_NE(worths.front(), worths.back());
}

TEST_F(JobsTest, AColonyOfOneNativeKeepsItsJobAndStillChoosesABuilding) {
  Units(home, {{RACE_CODE_NATIVE, JOB_FARMER}});
  Turn();
  EXPECT_EQ(+colony[home].population, 1);
  EXPECT_EQ(Pop_Job(colony[home].pop_unit[0]), JOB_FARMER);
  const std::int16_t head = colony[home].queue[0];
  EXPECT_TRUE(head == PRODUCT_HOUSING || head == PRODUCT_DEFAULT_HEAD) << head;
}

TEST_F(JobsTest, BlockadedColonyWithoutFarmingWorksOrResearches) {
  planet[colony[home].planet].food_per_farmer = 0;
  planet[colony[home].planet].climate = 0;
  star[a].blockaded = With_Player_Bit(0, 1, true);
  Units(home, {{1, 0}, {1, 0}, {1, 2}, {1, 2}, {1, 1}});
  Turn();
  EXPECT_EQ(Count_Job(home, JOB_WORKER), 5);
  // The research event holds the colony: every unit researches.
  fixture::Run_Event(EVENT_PLAGUE, home, 1);
  Turn();
  EXPECT_EQ(Count_Job(home, JOB_SCIENTIST), 5);
  EXPECT_TRUE(All_Marked(home));
}

TEST_F(JobsTest, MinimumWorkersAndTheResearchBalance) {
  Units(home, {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}});
  player[1].race_specials[18] = 1;  // eats nothing: no farmers needed
  Turn();
  const int workers = Count_Job(home, JOB_WORKER);
  EXPECT_GE(workers, 2);
  EXPECT_EQ(Count_Job(home, JOB_FARMER), 0);
  // Researching hyper-advanced fields, the balance turns nobody into a
  // scientist.
  player[1].no_more_research = 1;
  Turn();
  EXPECT_EQ(Count_Job(home, JOB_SCIENTIST), 0);
  EXPECT_EQ(Count_Job(home, JOB_WORKER), 6);
}

TEST_F(JobsTest, FarmersFeedTheColonyWhenTheyCan) {
  planet[colony[home].planet].food_per_farmer = 2;
  planet[colony[home].planet].climate = 8;
  Units(home, {{1, 2}, {1, 2}, {1, 2}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 2}});
  Turn();
  EXPECT_GT(Count_Job(home, JOB_FARMER), 0);
  const s_colony& c = colony[home];
  const int needs =
      c.food_need_own + c.food_need_other + c.food_need_conquered + c.food_need_natives;
  EXPECT_GE(2 * c.food, needs);
  EXPECT_GE(+player[1].food_balance, 0);
  EXPECT_TRUE(All_Marked(home));
}

TEST_F(JobsTest, NoFarmersWhileNobodyGoesHungry) {
  player[1].race_specials[18] = 1;
  Units(home, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
  Turn();
  EXPECT_EQ(Count_Job(home, JOB_FARMER), 0);
}

TEST_F(JobsTest, TradeGoodsEndTheTurnAsTheDefaultHead) {
  player[1].treasury = 0;
  player[1].total_maintenance = 500;
  Units(home, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  aitest::Calculate_Colonies();
  Compute_AI_Data();
  player[1].net_income = -30;
  All_Colony_AI();
  EXPECT_EQ(+colony[home].queue[0], PRODUCT_DEFAULT_HEAD);
}

// The farmer pass alone, on records made by the pass's first steps.
class FarmerPassTest : public JobsTest {
 protected:
  void Prepare() {
    Collect();
    for (int k = 0; k < n_our_colonies; ++k) Do_Unblockaded_Colony(our_colonies[k]);
    Assign_Additional_Research_Industry();
  }
};

TEST_F(FarmerPassTest, FreightersGrantedToTheShortOnlyAboveDifficultyZero) {
  planet[colony[home].planet].food_per_farmer = 1;
  Units(home, {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}});
  for (int difficulty : {0, 4}) {
    settings.difficulty = static_cast<std::uint8_t>(difficulty);
    int granted = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      Set_Random_Seed(seed);
      Prepare();
      player[1].freighters = 0;
      Assign_Additional_Unblockaded_Farmers();
      granted += player[1].freighters == 5;
    }
    if (difficulty == 0) {
      EXPECT_EQ(granted, 0);
    } else {
      EXPECT_GT(granted, 0);
      EXPECT_LT(granted, 20);
    }
  }
}

// The research balance's choices leave every record of the empire as a
// whole recalculation of its colonies would: the food shared among them and
// the growth of those it feeds.
TEST_F(FarmerPassTest, ResearchBalanceLeavesTheRecordsOfAWholeRecalculation) {
  // Natives keep their farms through the choices.
  planet[colony[home].planet].food_per_farmer = 4;
  Units(home, {{RACE_CODE_NATIVE, JOB_FARMER},
               {RACE_CODE_NATIVE, JOB_FARMER},
               {RACE_CODE_NATIVE, JOB_FARMER},
               {RACE_CODE_NATIVE, JOB_FARMER},
               {1, 2},
               {1, 2}});
  // A second colony that feeds itself, whose specialty the choices change.
  const int farm = fixture::Add_Colony(1, fixture::Add_Planet(fixture::Add_Star(100, 160)), 5);
  planet[colony[farm].planet].food_per_farmer = 12;
  Units(farm, {{RACE_CODE_NATIVE, JOB_FARMER}, {1, 2}, {1, 2}, {1, 2}, {1, 2}});
  colony[farm].pop_unit[0] = Pop_With_Assigned(colony[farm].pop_unit[0], true);
  for (int i = 0; i < 4; ++i) {
    colony[home].pop_unit[i] = Pop_With_Assigned(colony[home].pop_unit[i], true);
  }
  // Colonies that cannot farm, fed by the freighters.
  std::vector<int> fed;
  for (int k = 0; k < 3; ++k) {
    const int p = fixture::Add_Planet(fixture::Add_Star(160 + 60 * k, 100));
    planet[p].food_per_farmer = 0;
    fed.push_back(fixture::Add_Colony(1, p, 5));
    Units(fed.back(), {{1, 2}, {1, 2}, {1, 1}, {1, 1}, {1, 2}});
  }
  player[1].freighters = 20;
  Prepare();
  const std::vector<s_colony> records(colony, colony + NUM_COLONIES);
  const s_player empire = player[1];
  int imported = 0;
  for (int c : fed) imported += colony[c].food_imported;
  EXPECT_GT(imported, 0);
  Do_Player_Colony_Calculations(1);
  for (int c = 0; c < NUM_COLONIES; ++c) {
    EXPECT_EQ(std::memcmp(&records[c], &colony[c], sizeof(s_colony)), 0) << c;
  }
  EXPECT_EQ(std::memcmp(&empire, &player[1], sizeof(s_player)), 0);
}

// Queue upkeep: the refresh after a new technology, designs kept current,
// the free refit.
class QueueUpkeepTest : public JobsTest {
 protected:
  static void Prepare() { Collect(); }
};

TEST_F(QueueUpkeepTest, ANewTechnologyMayBringABuildingToTheHead) {
  fixture::Learn(1, APP_INDUSTRY_1);  // building 7, weight 35 against 55 for keeping the queue
  int replaced = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    Set_Random_Seed(seed);
    colony[home].queue[0] = BUILDING_CLIMATE_REGULATOR;
    colony[home].queue[1] = BUILDING_INDUSTRY_3;
    colony[home].building[BUILDING_INDUSTRY_1] = 0;
    Prepare();
    Clear_Build_Queues_If_New_Tech(1);
    if (colony[home].queue[0] == 7) {
      EXPECT_EQ(+colony[home].queue[1], PRODUCT_EMPTY);
      ++replaced;
    } else {
      EXPECT_EQ(+colony[home].queue[0], 4);
    }
  }
  EXPECT_GT(replaced, 0);
  EXPECT_LT(replaced, 30);
  // Without a new technology only idle queues are looked at.
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    Set_Random_Seed(seed);
    colony[home].queue[0] = BUILDING_CLIMATE_REGULATOR;
    Prepare();
    Clear_Build_Queues_If_New_Tech(0);
    EXPECT_EQ(+colony[home].queue[0], 4);
  }
}

TEST_F(QueueUpkeepTest, HyperAdvancedResearchOffersNeitherLibraryNorLab) {
  fixture::Learn(1, 155);
  fixture::Learn(1, 136);
  player[1].no_more_research = 1;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    Set_Random_Seed(seed);
    colony[home].queue[0] = PRODUCT_EMPTY;
    Prepare();
    Clear_Build_Queues_If_New_Tech(1);
    EXPECT_NE(+colony[home].queue[0], 35);
    EXPECT_NE(+colony[home].queue[0], 30);
  }
}

TEST_F(QueueUpkeepTest, ShipsBeingBuiltKeepToTheCurrentDesign) {
  Prepare();
  player[1].design[1].hull = 1;
  const int s = Create_Ship(1, 1, home);
  ship[s].status = SHIP_IN_QUEUE;
  colony[home].queue[0] = Ship_Product(s);
  player[1].design[1].shield = 3;
  player[1].design[1].cost = 321;
  Keep_Ship_Designs_Up_To_Date();
  EXPECT_EQ(+ship[s].design.shield, 3);
  EXPECT_EQ(+ship[s].design.cost, 321);
  // A refit keeps its own design and price.
  ship[s].status = SHIP_REFIT;
  ship[s].design.cost = 40;
  Keep_Ship_Designs_Up_To_Date();
  EXPECT_EQ(+ship[s].design.cost, 40);
}

TEST_F(QueueUpkeepTest, FreeRefitsNotBeforeTheDateNorForASingleColony) {
  const int s = aitest::Warship(1, a, 1);
  player[1].design[1].computer = 4;
  Prepare();
  player[1].total_population = 5000;
  auto Wish = [&] {
    airefit[1].count = 1;
    airefit[1].entry[0] = {static_cast<std::int16_t>(s), 100000};
  };
  Wish();
  Do_Ship_Upgrade_Cheats();
  EXPECT_NE(+ship[s].design.computer, 4);  // the star date is too early
  stardate = 35100;
  Do_Ship_Upgrade_Cheats();
  EXPECT_NE(+ship[s].design.computer, 4);  // a single colony
  ai_player_info[1].n_colonies = 2;
  Do_Ship_Upgrade_Cheats();
  EXPECT_EQ(+ship[s].design.computer, 4);
  EXPECT_EQ(+airefit[1].count, 0);
}

}  // namespace
