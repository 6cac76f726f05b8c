#include "game/model/spies/espionage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/reports/reports.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class EspionageTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    New_Galaxy(4);
    Allocate_Msg_Slots();
  }
  // The first application with a costed field that the thief may gain.
  int Stealable(int thief, int after = 0) {
    for (int a = after + 1; a <= APP_LAST_ORDINARY; ++a) {
      const int f = technology_applications[a].field;
      if (f > 0 && f < NUM_TECH_FIELDS && technology_fields[f].cost > 0 &&
          Player_May_Get_Tech_App(thief, a)) {
        return a;
      }
    }
    return -1;
  }
  // The empires whose standing with `owner` moved since `before` (a copy of
  // the owner's record): its relation to them or its record of the turn's
  // worst change.
  static std::vector<int> Opinions_Changed(int owner, const s_player& before) {
    std::vector<int> changed;
    for (int q = 0; q < NUM_PLAYERS; ++q) {
      const s_player& o = player[owner];
      if (o.relation[q] != before.relation[q] || o.worst_amount[q] != before.worst_amount[q] ||
          o.worst_reason[q] != before.worst_reason[q])
        changed.push_back(q);
    }
    return changed;
  }
  // A seed whose k-th draw of Random(100) (from 0) gives 100.
  static std::uint32_t Seed_With_100_At(int k) {
    for (std::uint32_t seed = 1;; ++seed) {
      Set_Random_Seed(seed);
      std::uint32_t v = 0;
      for (int i = 0; i <= k; ++i) v = Random(100);
      if (v == 100) return seed;
    }
  }
};

TEST_F(EspionageTest, BonusesOfNumbersTechnologiesLeadersAndGovernments) {
  const int table[][2] = {{0, 0}, {1, 2}, {5, 10}, {6, 11}, {10, 15}, {11, 15}, {13, 16}, {63, 41}};
  for (const auto& row : table) EXPECT_EQ(N_Spies_Bonus(row[0]), row[1]) << row[0];

  std::int16_t offence = -99, defence = -99;
  Compute_Spy_Bonuses(0, &offence, &defence);
  EXPECT_EQ(offence, 0);
  EXPECT_EQ(defence, 0);
  Learn(0, 43);
  Learn(0, 182);
  player[0].race_specials[RACE_TRAIT_SPYING] = 3;
  player[0].race_specials[RACE_TRAIT_MIND_CONTROL] = 1;
  EXPECT_EQ(Tech_Spy_Bonus(0), 15);
  const struct { int government, defence; } governments[] = {{3, 15}, {4, -10}, {0, 0}, {2, 10}};
  for (const auto& g : governments) {
    player[0].race_specials[0] = static_cast<std::int8_t>(g.government);
    Compute_Spy_Bonuses(0, &offence, &defence);
    EXPECT_EQ(offence, 15 + 3 + 10);
    EXPECT_EQ(defence, 15 + 3 + 10 + g.defence) << g.government;
  }
  // Leaders at level 0: counter-spying adds nothing, spying 2 or 3.
  player[0].race_specials[0] = 0;
  Hire_Leader(3, 0, 0);
  Give_Leader_Skill(3, SKILL_COUNTER_SPYING + 1);
  Hire_Leader(4, 0, 0);
  Give_Leader_Skill(4, SKILL_SPYING);
  Compute_Spy_Bonuses(0, &offence, &defence);
  EXPECT_EQ(offence, 28 + 2);
  EXPECT_EQ(defence, 28);
  Give_Leader_Skill(4, SKILL_SPYING + 1);
  leaders[3].experience = 30000;
  Compute_Spy_Bonuses(0, &offence, &defence);
  EXPECT_EQ(offence, 28 + 3);
  EXPECT_EQ(defence, 28 + 3 * Owned_Officer_Level(3));
  EXPECT_GT(Owned_Officer_Level(3), 0);
}

TEST_F(EspionageTest, AStealBlamesAnEmpireAtWarAndNeverOneThatKnowsIt) {
  const int a = Stealable(0);
  ASSERT_GE(a, 0);
  Learn(1, a);  // the victim
  for (int p = 0; p < 4; ++p) {
    for (int q = 0; q < 4; ++q) Meet(p, q);
  }
  player[0].treaty[2] = 0;
  player[0].treaty[3] = 5;  // at war with 3
  s_player victim = player[1];
  Steal_App(0, 1, true);
  EXPECT_EQ(player[0].tech_app[a], TECH_KNOWN);
  // The victim thinks worse of the empire blamed, and of no other, and
  // remembers the framed theft of that technology.
  EXPECT_EQ(Opinions_Changed(1, victim), std::vector<int>{3});
  EXPECT_LT(player[1].relation[3], victim.relation[3]);
  EXPECT_GE(player[1].relation[3], victim.relation[3] - 40);
  EXPECT_EQ(player[1].worst_reason[3], 2);  // framed
  EXPECT_EQ(player[1].worst_detail_2[3], a);
  EXPECT_LT(player[1].worst_amount[3], 0);
  ASSERT_EQ(n_reports, 2);
  EXPECT_EQ(reports[0].kind, REPORT_OWN_SPY);
  EXPECT_EQ(+reports[0].reader, 0);
  EXPECT_EQ(Report_Byte(reports[0], 4), 3);
  EXPECT_EQ(Report_Byte(reports[0], 5), 1);
  EXPECT_EQ(Report_Word(reports[0], 6), a);
  EXPECT_EQ(reports[1].kind, REPORT_ENEMY_SPY);
  EXPECT_EQ(+reports[1].reader, 1);
  EXPECT_EQ(Report_Word(reports[1], 4), 3);

  // The empire at war knows the next one: the one without a treaty is blamed.
  const int b = Stealable(0, a);
  ASSERT_GE(b, 0);
  player[1].tech_app[a] = 0;
  Learn(1, b);
  Learn(3, b);
  victim = player[1];
  Steal_App(0, 1, true);
  EXPECT_EQ(Opinions_Changed(1, victim), std::vector<int>{2});
  EXPECT_LT(player[1].relation[2], victim.relation[2]);

  // Nothing to steal: no relation change, no report.
  n_reports = 0;
  victim = player[1];
  Steal_App(0, 1, true);
  EXPECT_TRUE(Opinions_Changed(1, victim).empty());
  EXPECT_EQ(n_reports, 0);
}

TEST_F(EspionageTest, FramingNeedsContactWithBoth) {
  Meet(0, 1);
  Meet(2, 0);  // 2 has never met the victim
  std::int16_t blamed = 0;
  EXPECT_FALSE(Frame_Another(0, 1, &blamed, -1));
  EXPECT_EQ(blamed, 0);
  Meet(2, 1);
  EXPECT_TRUE(Frame_Another(0, 1, &blamed, -1));
  EXPECT_EQ(blamed, 2);
}

TEST_F(EspionageTest, SabotageSparesTheCapital) {
  for (int p = 0; p < 4; ++p) {
    for (int q = 0; q < 4; ++q) Meet(p, q);
  }
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(1, Add_Planet(s));
  colony[c].building[BUILDING_CAPITAL] = 1;
  s_player victim = player[1];
  Destroy_Random_Building(0, 1, 0);
  EXPECT_EQ(colony[c].building[BUILDING_CAPITAL], 1);
  EXPECT_EQ(n_reports, 0);
  EXPECT_TRUE(Opinions_Changed(1, victim).empty());
  colony[c].building[BUILDING_POLLUTION_SCRUBBER] = 1;
  Destroy_Random_Building(0, 1, 2);
  EXPECT_EQ(colony[c].building[BUILDING_POLLUTION_SCRUBBER], 0);
  EXPECT_EQ(colony[c].building[BUILDING_CAPITAL], 1);
  ASSERT_EQ(n_reports, 2);
  EXPECT_EQ(Report_Planet(reports[0]), +colony[c].planet);
  EXPECT_EQ(Report_Byte(reports[0], 7), 5);
  EXPECT_EQ(Report_Byte(reports[0], 4), 2);
  EXPECT_EQ(Report_Word(reports[1], 4), 2);
  // The victim blames the framed empire for the sabotage of that building.
  const std::vector<int> blamed = Opinions_Changed(1, victim);
  ASSERT_EQ(blamed.size(), 1u);
  const int q = blamed[0];
  EXPECT_LT(player[1].relation[q], victim.relation[q]);
  EXPECT_EQ(player[1].worst_reason[q], 4);
  EXPECT_EQ(player[1].worst_detail_1[q], colony[c].planet);
  EXPECT_EQ(player[1].worst_detail_2[q], BUILDING_POLLUTION_SCRUBBER);
}

TEST_F(EspionageTest, ASureRollActsAndFramesASureCatchLosesASpy) {
  Meet(0, 1);
  const int a = Stealable(0);
  Learn(1, a);
  // r1 = 100: the theft succeeds however weak the spies.
  Set_Their_Spy_Number(0, 1, 1);
  spy_bonuses[0][SPY_OFFENCE] = -500;
  spy_bonuses[1][SPY_DEFENCE] = 0;
  Set_Random_Seed(Seed_With_100_At(0));
  Resolve_Player_Spies(1);
  EXPECT_EQ(player[0].tech_app[a], TECH_KNOWN);
  EXPECT_EQ(n_reports, 2);

  // r = 100 (the fourth draw): one spy is lost and its owner told.
  Set_Their_Spy_Number(0, 1, 3);
  Set_Their_Spy_Mission(0, 1, SPY_MISSION_IDLE);
  spy_bonuses[0][SPY_OFFENCE] = 0;
  Allocate_Msg_Slots();
  Set_Random_Seed(Seed_With_100_At(3));
  Resolve_Player_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(0, 1), 2);
  EXPECT_EQ(Get_Their_Spy_Mission(0, 1), SPY_MISSION_IDLE);
  ASSERT_EQ(N_Msgs_For_Player(0), 1);
  EXPECT_EQ(msgs[First_Msg_For_Player(0)].type, MSG_LOST_ATTACKING_SPY);
  EXPECT_EQ(Msg_Word(msgs[First_Msg_For_Player(0)], 2), 1);
}

TEST_F(EspionageTest, StrongSpiesKillAgentsWithAFixedSeed) {
  Meet(0, 1);
  Meet(2, 1);
  Set_Their_Spy_Number(0, 1, 10);
  Set_Their_Spy_Number(2, 1, 10);
  Set_Their_Spy_Mission(0, 1, SPY_MISSION_HIDE);
  Set_Their_Spy_Mission(2, 1, SPY_MISSION_HIDE);
  Set_Their_Spy_Number(1, 1, 5);
  spy_bonuses[0][SPY_OFFENCE] = spy_bonuses[2][SPY_OFFENCE] = 300;
  Set_Random_Seed(777);
  Resolve_Player_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 3);
  ASSERT_EQ(N_Msgs_For_Player(1), 1);
  EXPECT_EQ(msgs[First_Msg_For_Player(1)].type, MSG_LOST_DEFENDING_SPIES);
  EXPECT_EQ(Msg_Word(msgs[First_Msg_For_Player(1)], 2), 2);
  // No agents left to lose: no message.
  Set_Their_Spy_Number(1, 1, 0);
  Allocate_Msg_Slots();
  Resolve_Player_Spies(1);
  EXPECT_EQ(N_Msgs_For_Player(1), 0);
  // The same seed gives the same outcome.
  Set_Their_Spy_Number(1, 1, 5);
  Set_Random_Seed(777);
  Resolve_Player_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 3);
}

TEST_F(EspionageTest, ComputerSpiesGoHomeOrToTheRichestTarget) {
  settings.difficulty = 2;
  player[1].objective = 1;
  player[1].personality = 0;
  Set_Their_Spy_Number(1, 0, 3);
  Set_Their_Spy_Number(1, 2, 4);
  Set_Their_Spy_Number(1, 1, 2);
  // A negative offence keeps every spy at home.
  spy_bonuses[1][SPY_OFFENCE] = -1;
  Allocate_AI_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 9);
  EXPECT_EQ(Get_Their_Spy_Number(1, 0), 0);
  EXPECT_EQ(Get_Their_Spy_Number(1, 2), 0);

  // Otherwise as many stay as the strongest spy force against it.
  spy_bonuses[1][SPY_OFFENCE] = 0;
  Meet(1, 2);
  Meet(1, 3);
  Set_Their_Spy_Number(0, 1, 2);
  const int a = Stealable(1);
  Learn(2, a);
  Learn(3, a);
  Set_Their_Spy_Number(2, 2, 1);
  Set_Their_Spy_Number(3, 3, 1);
  spy_bonuses[2][SPY_DEFENCE] = 0;
  spy_bonuses[3][SPY_DEFENCE] = 150;  // a defence beyond 100 leaves a weight of 1
  Set_Random_Seed(4242);
  Allocate_AI_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 2);
  EXPECT_EQ(Get_Their_Spy_Number(1, 2), 7);
  EXPECT_EQ(Get_Their_Spy_Number(1, 3), 0);
  EXPECT_EQ(Get_Their_Spy_Mission(1, 2), SPY_MISSION_STEAL);
  // Easy computer players place nothing at all.
  settings.difficulty = 0;
  Allocate_AI_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 2), 7);
}

TEST_F(EspionageTest, AFreeSpyAfterTurn30ForAnEmpireWithContacts) {
  settings.difficulty = 4;
  player[1].objective = 1;
  Meet(1, 2);
  Compute_AI_Data();  // the contacts as the turn's planning data counts them
  stardate = 35030;
  Allocate_AI_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 0);
  stardate = 35031;
  spy_bonuses[1][SPY_OFFENCE] = -1;
  Allocate_AI_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 1);
  // Without contacts, no free spy.
  Set_Their_Spy_Number(1, 1, 0);
  player[1].contact[2] = player[2].contact[1] = 0;
  Compute_AI_Data();
  Allocate_AI_Spies(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 0);
  Deallocate_AI_Data();
}

TEST_F(EspionageTest, AssassinsPreferSpiesOverAgents) {
  Hire_Leader(10, 0, 0);
  Set_Their_Spy_Number(0, 2, 1);  // 0 spies on 2, so 2's agents are targets
  Set_Their_Spy_Number(2, 2, 4);
  Leader_Assassinates(10);
  EXPECT_EQ(Get_Their_Spy_Number(2, 2), 3);
  ASSERT_EQ(N_Msgs_For_Player(0), 1);
  ASSERT_EQ(N_Msgs_For_Player(2), 1);
  const s_msg& m = msgs[First_Msg_For_Player(0)];
  EXPECT_EQ(m.type, MSG_ASSASSINATION);
  EXPECT_EQ(Msg_Byte(m, 2), 2);
  EXPECT_EQ(Msg_Byte(m, 3), 2);
  EXPECT_EQ(Msg_Byte(m, 4), 10);
  EXPECT_EQ(Msg_Byte(m, 5), 0);
  // A spy placed against the leader's empire comes first.
  Set_Their_Spy_Number(3, 0, 2);
  Leader_Assassinates(10);
  EXPECT_EQ(Get_Their_Spy_Number(3, 0), 1);
  EXPECT_EQ(Get_Their_Spy_Number(2, 2), 3);
  EXPECT_EQ(Msg_Byte(msgs[First_Msg_For_Player(3)], 3), 0);
  // Nobody to kill: nothing.
  Set_Their_Spy_Number(3, 0, 0);
  Set_Their_Spy_Number(2, 2, 0);
  Allocate_Msg_Slots();
  Leader_Assassinates(10);
  EXPECT_EQ(N_Msgs_For_Player(0), 0);
}

TEST_F(EspionageTest, TheTurnsStepComputesBonusesForTheLiving) {
  player[3].eliminated = 1;
  player[0].race_specials[0] = 3;
  spy_bonuses[3][SPY_DEFENCE] = 77;
  Resolve_Spies();
  EXPECT_EQ(spy_bonuses[0][SPY_DEFENCE], 15);
  EXPECT_EQ(spy_bonuses[3][SPY_DEFENCE], 77);
}

}  // namespace
