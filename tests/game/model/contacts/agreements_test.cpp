/*
 * Tests the trade and research agreement rules. Compute_N_Trade_And_Research_Pops counts each
 * empire's trade and research populations, and the goal functions derive a per-pair goal from
 * those totals, government, a trait, leaders and pirates. The process functions move an
 * agreement's value toward its goal each turn, and the start functions open an agreement for both
 * sides at once. Set_Pops writes the population totals directly, so goal tests do not go through
 * the counting step. Around each yield step the random seed is reset or compared, to predict the
 * one draw or to show that none happened.
 */
#include "game/model/contacts/agreements.h"

#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/service_log.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class AgreementsTest : public GalaxyTest {
 protected:
  // Colonies of the empire holding units of the given races and jobs.
  void Add_Units(int owner, int race, int job, int n) {
    // Each call adds a new star 30 units east of where the last one would fall, so every group of
    // units gets its own colony.
    const int c = Add_Colony(owner, Add_Planet(Add_Star(10 + 30 * NUM_STARS, 10)), 0);
    colony[c].population = static_cast<std::uint8_t>(n);
    for (int u = 0; u < n; ++u) colony[c].pop_unit[u] = Make_Pop_Unit(race, owner, job);
  }
  void Set_Pops(int p, int trade, int research) {
    player[p].trade_population = static_cast<std::int16_t>(trade);
    player[p].research_population = static_cast<std::int16_t>(research);
  }
};

TEST_F(AgreementsTest, NativesNeverCountAndAndroidScientistsOnlyForResearch) {
  Add_Units(0, 0, JOB_FARMER, 3);
  Add_Units(0, 1, JOB_WORKER, 2);  // another empire's race in 0's colony
  Add_Units(0, RACE_CODE_NATIVE, JOB_SCIENTIST, 4);
  Add_Units(0, RACE_CODE_ANDROID, JOB_SCIENTIST, 2);
  Add_Units(0, RACE_CODE_ANDROID, JOB_WORKER, 5);
  Add_Units(1, 1, JOB_SCIENTIST, 1);
  Add_Outpost(1, Add_Planet(0));
  Compute_N_Trade_And_Research_Pops();
  // Trade 5 is the 3 race-0 farmers plus the 2 race-1 workers; natives and androids add nothing.
  EXPECT_EQ(+player[0].trade_population, 5);
  // Research 7 is those same 5 plus the 2 android scientists.
  EXPECT_EQ(+player[0].research_population, 7);
  EXPECT_EQ(+player[1].trade_population, 1);
  // Player 1's outpost adds no units to either count.
  EXPECT_EQ(+player[1].research_population, 1);
}

TEST_F(AgreementsTest, GoalsByGovernmentTraitLeaderAndPirates) {
  Set_Pops(0, 40, 40);
  Set_Pops(1, 60, 80);
  EXPECT_EQ(Base_Trade_Agreement_Goal(0, 1), 20);
  EXPECT_EQ(Base_Research_Agreement_Goal(0, 1), 20);
  const struct {
    int government;
    int trade, research;
  } governments[] = {{0, 20, 10}, {1, 20, 15}, {2, 20, 20}, {3, 20, 20},
                     {4, 30, 30}, {5, 35, 35}, {6, 20, 20}, {7, 20, 20}};
  for (const auto& g : governments) {
    player[0].race_specials[0] = static_cast<std::int8_t>(g.government);
    EXPECT_EQ(Trade_Agreement_Goal(0, 1), g.trade) << g.government;
    EXPECT_EQ(Research_Agreement_Goal(0, 1), g.research) << g.government;
  }
  player[0].race_specials[0] = 4;
  player[0].race_specials[24] = 1;  // +50
  // Government 4 gives 150 and trait 24 adds 50: 20 x 200 / 100 = 40.
  EXPECT_EQ(Trade_Agreement_Goal(0, 1), 40);
  // The best trade leader of the empire: advanced 15, basic 10 per level + 1.
  Hire_Leader(3, 0, 1);
  Give_Leader_Skill(3, SKILL_TRADE);
  Hire_Leader(4, 0, 0);
  Give_Leader_Skill(4, SKILL_TRADE + 1);
  Hire_Leader(5, 1, 0);
  Give_Leader_Skill(5, SKILL_TRADE + 1);
  leaders[5].experience = 30000;  // another empire's: no help
  EXPECT_EQ(Trade_Agreement_Goal(0, 1), 20 * (150 + 50 + 15) / 100);
  leaders[4].status = LEADER_STATUS_OFFERED;
  // With leader 4 no longer hired, leader 3's basic skill sets the bonus: 20 x 210 / 100 = 42.
  EXPECT_EQ(Trade_Agreement_Goal(0, 1), 20 * (150 + 50 + 10) / 100);
  // Pirates troubling either empire halve the base trade goal.
  const int base = Base_Trade_Agreement_Goal(0, 1);
  const int pirates = Add_Star(400, 400);
  Add_Colony(1, Add_Planet(pirates));
  Run_Event(EVENT_PIRATES, pirates, 1);
  // Once the pirate event runs at a star holding a colony of empire 1, the base of 20 falls to 10.
  EXPECT_EQ(Base_Trade_Agreement_Goal(0, 1), base / 2);
  EXPECT_EQ(Base_Trade_Agreement_Goal(0, 1), 10);
}

TEST_F(AgreementsTest, AYieldGrowsAFifthOfItsGoalAndStopsThere) {
  Set_Pops(0, 24, 24);
  Set_Pops(1, 24, 24);
  player[0].race_specials[0] = 2;
  ASSERT_EQ(Trade_Agreement_Goal(0, 1), 12);
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 99u}) {
    Set_Random_Seed(seed);
    // A fifth of 12 is 2.4: the value gains 2, plus 1 when this single draw, taken from the same
    // seed, is at most 2.
    const int extra = Random(5) <= 2 ? 1 : 0;
    Set_Random_Seed(seed);
    player[0].trade_value[1] = -6;
    Process_Trade_Agreement(0, 1);
    EXPECT_EQ(+player[0].trade_value[1], -6 + 2 + extra) << seed;
    EXPECT_EQ(+player[0].trade_goal[1], 12);
  }
  // Near the goal it stops there; above a goal that fell it drops at once.
  player[0].trade_value[1] = 11;
  Process_Trade_Agreement(0, 1);
  // 11 plus the gain would pass 12, so the value stops at the goal.
  EXPECT_EQ(+player[0].trade_value[1], 12);
  Set_Pops(1, 10, 10);
  const std::uint32_t seed = Get_Random_Seed();
  Process_Trade_Agreement(0, 1);
  // With 1's populations down to 10, the goal becomes 5 and the value of 12 drops straight to it.
  EXPECT_EQ(+player[0].trade_value[1], 5);
  EXPECT_EQ(Get_Random_Seed(), seed);  // no draw
  // A goal that is a multiple of 5 grows without a draw.
  Set_Pops(1, 20, 20);
  player[0].research_value[1] = -10;
  Process_Research_Agreement(0, 1);
  // A goal of 10 gives a whole fifth of 2, so -10 moves to -8 with no remainder to draw for.
  EXPECT_EQ(+player[0].research_value[1], -8);
  EXPECT_EQ(+player[0].research_goal[1], 10);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

TEST_F(AgreementsTest, TheTurnGrowsTreatiesInForceThenCountsThePopulations) {
  New_Galaxy(3);
  Add_Units(0, 0, JOB_FARMER, 30);
  Add_Units(1, 1, JOB_FARMER, 30);
  Add_Units(2, 2, JOB_FARMER, 30);
  Set_Pops(0, 20, 20);
  Set_Pops(1, 20, 20);
  Set_Pops(2, 20, 20);
  for (int p = 0; p < 3; ++p) player[p].race_specials[0] = 2;
  player[0].trade_treaty[1] = 1;
  player[1].research_treaty[2] = 1;
  Process_Trade_And_Research_Agreements();
  EXPECT_EQ(+player[0].trade_value[1], 2);  // goal 10 from last turn's 20
  EXPECT_EQ(+player[0].trade_goal[1], 10);
  EXPECT_EQ(+player[1].research_value[2], 2);
  // Treaty flags are per direction: only 0 toward 1 and 1 toward 2 are set, so other values stay
  // 0.
  EXPECT_EQ(+player[1].trade_value[0], 0);
  EXPECT_EQ(+player[0].trade_value[2], 0);
  // Populations are recounted only after the treaties grow, so the goal used the earlier total of
  // 20.
  EXPECT_EQ(+player[0].trade_population, 30);
}

TEST_F(AgreementsTest, StartingPutsBothSidesInForceAtMinusTheBaseGoal) {
  Set_Pops(0, 40, 30);
  Set_Pops(1, 60, 50);
  player[0].race_specials[0] = 5;
  player[1].race_specials[0] = 0;
  // A sentinel that only the totals step overwrites.
  player[0].command_points = player[1].command_points = -999;
  Start_Service_Log();
  Start_Trade_Agreement(0, 1);
  EXPECT_EQ(player[0].trade_treaty[1], 1);
  EXPECT_EQ(player[1].trade_treaty[0], 1);
  // Both sides start at minus the base trade goal, 20, built from the trade populations 40 and 60.
  EXPECT_EQ(+player[0].trade_value[1], -20);
  EXPECT_EQ(+player[1].trade_value[0], -20);
  // Each side's goal uses its own government: 5 gives 35, 0 gives 20.
  EXPECT_EQ(+player[0].trade_goal[1], 35);
  EXPECT_EQ(+player[1].trade_goal[0], 20);
  Start_Research_Agreement(1, 0);
  EXPECT_EQ(player[0].research_treaty[1], 1);
  EXPECT_EQ(player[1].research_treaty[0], 1);
  EXPECT_EQ(+player[0].research_value[1], -15);
  EXPECT_EQ(+player[1].research_value[0], -15);
  EXPECT_EQ(+player[0].research_goal[1], 26);  // 7 x 15 / 4
  // Government 0 halves the research base of 15, which rounds down to 7.
  EXPECT_EQ(+player[1].research_goal[0], 7);
  // Both empires' totals were recomputed (the totals step sets the command
  // points).
  EXPECT_NE(+player[0].command_points, -999);
  EXPECT_NE(+player[1].command_points, -999);
}

}  // namespace
