#include <gtest/gtest.h>

#include <cstring>

#include "engine/special/random.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/support/galaxy.h"

namespace {

// Player 0 is the human, 1 and 2 computer empires, all in contact.
class ChangeRelationsTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(3);
    fixture::Meet(0, 1);
    fixture::Meet(0, 2);
    fixture::Meet(1, 2);
    for (int p = 1; p < 3; ++p) player[p].personality = 3;
  }
  // The owner's (computer 1's) relation toward the human after one change.
  static int After(int start, int amount) {
    player[1].relation[0] = static_cast<std::int8_t>(start);
    player[0].relation[1] = static_cast<std::int8_t>(start);
    Change_Relations(amount, 0, 1, REASON_GENERAL, 0, 0);
    return player[1].relation[0];
  }
};

struct Example {
  int personality;
  int start;
  int amount;
  int expected;
};

TEST_F(ChangeRelationsTest, ScaledTowardAndAwayFromZeroAndKeptEqualBothWays) {
  const Example examples[] = {
      // Toward zero a change counts double, but a rise out of the negative stops at 10.
      {1, -20, 10, 0},
      {2, -5, 10, 10},
      {3, -5, 10, 10},
      {5, -20, 10, 0},
      // Away from zero it counts less the further the relation is.
      {1, 30, 10, 35},
      {3, 30, 10, 35},
      {5, 0, 10, 10},
      {2, 60, -10, 40},
      {3, -60, -10, -63},
      {5, -60, -10, -63},
      // No relation passes 65 outside an alliance.
      {3, 0, 200, 65},
      {1, 60, 100, 65},
      // Personality 0 takes losses harder and gains softer; 4 feels losses twice.
      {0, 0, 20, 15},
      {0, 0, -20, -30},
      {4, 0, -20, -40},
      {4, 0, 20, 20}};
  for (const Example& e : examples) {
    player[1].personality = static_cast<std::uint8_t>(e.personality);
    EXPECT_EQ(After(e.start, e.amount), e.expected)
        << "personality " << e.personality << " from " << e.start << " by " << e.amount;
    EXPECT_EQ(+player[0].relation[1], player[1].relation[0]);
  }
  // Allies may go past 65.
  player[1].personality = 3;
  player[1].treaty[0] = player[0].treaty[1] = TREATY_ALLIANCE;
  EXPECT_EQ(After(0, 200), 100);
}

TEST_F(ChangeRelationsTest, CharismaticEmpiresWinFriendsTwiceAsFastAndLoseThemHalfAsFast) {
  player[0].race_specials[RACE_TRAIT_CHARISMATIC] = 1;
  EXPECT_EQ(After(0, 10), 20);
  EXPECT_EQ(After(0, -10), -5);
}

TEST_F(ChangeRelationsTest, TheTurnsWorstChangeIsRememberedWithItsDetails) {
  player[1].relation[0] = 0;
  Change_Relations(-5, 0, 1, 7, 12, 0);
  Change_Relations(-20, 0, 1, 3, 44, 9);
  Change_Relations(-8, 0, 1, 1, 3, 3);
  EXPECT_EQ(+player[1].worst_amount[0], -20);
  EXPECT_EQ(+player[1].worst_reason[0], 3);
  EXPECT_EQ(+player[1].worst_detail_1[0], 44);
  EXPECT_EQ(+player[1].worst_detail_2[0], 9);
  // A marker toward a human records its reason as the worst event without a change.
  const int relation = player[1].relation[0];
  Change_Relations(RELATION_MARKER, 0, 1, REASON_COLONY_ATTACKED, 5, 2);
  EXPECT_EQ(+player[1].relation[0], relation);
  EXPECT_EQ(+player[1].worst_amount[0], 10000);
  EXPECT_EQ(+player[1].worst_reason[0], REASON_COLONY_ATTACKED);
  EXPECT_EQ(+player[1].worst_detail_1[0], 5);
  // A marker between two computers does nothing.
  Change_Relations(RELATION_MARKER, 2, 1, REASON_COLONY_ATTACKED, 5, 2);
  EXPECT_EQ(+player[1].worst_amount[2], 0);
  EXPECT_EQ(+player[1].worst_reason[2], 0);
}

TEST_F(ChangeRelationsTest, NothingChangesWithoutAComputerOwnerContactOrPeaceOfMind) {
  Start_Service_Log();
  auto unchanged = [](int other, int owner) {
    const s_player before = player[owner];
    Change_Relations(-30, other, owner, 1, 0, 0);
    return std::memcmp(&before, &player[owner], sizeof before) == 0;
  };
  EXPECT_TRUE(unchanged(1, 0));  // the human decides for itself
  EXPECT_TRUE(unchanged(1, 1));  // an empire with itself
  EXPECT_TRUE(unchanged(9, 1));  // no such empire
  player[2].contact[1] = 0;
  EXPECT_TRUE(unchanged(2, 1));  // no contact one way
  player[2].contact[1] = 1;
  player[2].eliminated = 1;
  EXPECT_TRUE(unchanged(2, 1));
  player[2].eliminated = 0;
  player[0].treaty[1] = player[1].treaty[0] = TREATY_PERMANENT_WAR;
  EXPECT_TRUE(unchanged(0, 1));
  // Every call is recorded, whatever it did.
  const auto calls = Service_Calls("Change_Relations");
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].args, (std::vector<std::int32_t>{-30, 1, 0, 1, 0, 0}));
}

TEST_F(ChangeRelationsTest, AtWarHostileActsHardenThePeaceAttitudesInstead) {
  player[1].treaty[0] = player[0].treaty[1] = TREATY_WAR_HUMAN;
  player[1].relation[0] = player[0].relation[1] = -90;
  Change_Relations(-20, 0, 1, 3, 0, 0);  // sabotage: x = -20 / (90 / 25 + 1) = -5
  EXPECT_EQ(+player[1].relation[0], -90);
  EXPECT_EQ(+player[1].attitude[ATTITUDE_PEACE][0], -1);
  EXPECT_EQ(+player[0].attitude[ATTITUDE_PEACE][1], 1);
  // Other reasons at war change nothing at all.
  Change_Relations(-20, 0, 1, REASON_SHIPS_DESTROYED, 0, 0);
  EXPECT_EQ(+player[1].attitude[ATTITUDE_PEACE][0], -1);
  EXPECT_EQ(+player[1].worst_amount[0], 0);
}

TEST_F(ChangeRelationsTest, AttitudesFollowTheChange) {
  player[1].relation[0] = player[0].relation[1] = 0;
  Change_Relations(-8, 0, 1, 1, 0, 0);
  for (int k = ATTITUDE_PACT; k <= ATTITUDE_EXCHANGE; ++k) {
    EXPECT_EQ(+player[1].attitude[k][0], -8);
    EXPECT_EQ(+player[0].attitude[k][1], -8);
  }
  EXPECT_EQ(+player[1].attitude[ATTITUDE_PEACE][0], -2);
  EXPECT_EQ(+player[0].attitude[ATTITUDE_PEACE][1], 2);
  Change_Relations(12, 0, 1, 0, 0, 0);  // from -8: +24, limited to 10 - (-8) = 18
  EXPECT_EQ(+player[1].relation[0], 10);
  EXPECT_EQ(+player[1].attitude[ATTITUDE_PACT][0], 10);
  EXPECT_EQ(+player[1].attitude[ATTITUDE_PEACE][0], 16);
}

TEST_F(ChangeRelationsTest, ComputersLateInTheGameFeelGainsTwiceAndLossesByDifficulty) {
  stardate = FIRST_STARDATE + 101;
  settings.difficulty = 4;
  player[1].relation[2] = player[2].relation[1] = 0;
  Change_Relations(5, 2, 1, 0, 0, 0);
  EXPECT_EQ(+player[1].relation[2], 10);
  player[1].relation[2] = player[2].relation[1] = 0;
  Change_Relations(-9, 2, 1, 0, 0, 0);  // divided by difficulty / 2 + 1
  EXPECT_EQ(+player[1].relation[2], -3);
}

TEST_F(ChangeRelationsTest, AColonyAttackIsRewardedByTheEmpireThatAskedForIt) {
  player[2].war_request[0] = 1;  // empire 2 asked the human to fight empire 1
  player[2].relation[0] = player[0].relation[2] = 0;
  Change_Relations(RELATION_MARKER, 0, 1, REASON_COLONY_ATTACKED, 7, 1);
  EXPECT_EQ(+player[2].relation[0], 65);
  EXPECT_EQ(+player[2].worst_reason[0], REASON_REWARD);
  EXPECT_EQ(+player[2].worst_detail_2[0], 1);
}

}  // namespace
