#include <gtest/gtest.h>

#include <functional>

#include "engine/special/random.h"
#include "game/diplomacy/relations/relations.h"
#include "game/diplomacy/screen/human.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"

namespace {

using diplotest::Snapshot;

using diplotest::kHuman;

class NpcDiplomacyTest : public diplotest::DiplomacyTest {};

TEST_F(NpcDiplomacyTest, OffencesCountTwiceUnderAnAgreementAndTributeIsOne) {
  // Computers 1 and 2: the worst change of the turn was hostile; with an
  // agreement every such change counts two offences, both ways.
  struct Case {
    const char* name;
    std::function<void()> agreement;
    int step;
  };
  const Case cases[] = {
      {"tribute only", [] { player[1].tribute[2] = 1; }, 2},
      {"pact", [] { Start_Treaty(1, 2, TREATY_NON_AGGRESSION); }, 2},
      {"research", [] { player[1].research_treaty[2] = player[2].research_treaty[1] = 1; }, 2},
  };
  for (const Case& c : cases) {
    const Snapshot before;
    c.agreement();
    for (int turn = 1; turn <= 3; ++turn) {
      player[1].worst_amount[2] = -1;
      player[1].worst_reason[2] = 3;
      NPC_Threats();
      EXPECT_EQ(+player[1].offences[2], c.step * turn) << c.name;
      EXPECT_EQ(+player[2].offences[1], c.step * turn) << c.name;
    }
    before.Restore();
  }
  // A friendly change may forgive one offence; a remembered event counts
  // nothing.
  player[1].offences[2] = player[2].offences[1] = 4;
  player[1].worst_amount[2] = 10000;
  player[1].worst_reason[2] = 3;
  NPC_Threats();
  EXPECT_EQ(+player[1].offences[2], 4);
  player[1].worst_amount[2] = 60;  // Random(100) < 120 always
  NPC_Threats();
  EXPECT_EQ(+player[1].offences[2], 3);
  EXPECT_EQ(+player[2].offences[1], 3);
}

TEST_F(NpcDiplomacyTest, PeaceNeverTurnsIntoAnAllianceAndWarsAreHonoured) {
  Declare_War(1, 2);
  Declare_Peace(1, 2);
  settings.difficulty = 4;  // negotiations are tried once in 90 pairs a turn
  for (int p = 1; p < 4; ++p) {
    for (int q = 1; q < 4; ++q) {
      if (p != q) player[p].attitude[ATTITUDE_PACT][q] = 120;
    }
  }
  player[1].relation[2] = player[2].relation[1] = 65;
  player[1].good_faith[2] = player[2].good_faith[1] = 100;
  bool pact = false;
  for (int turn = 0; turn < 400 && !pact; ++turn) {
    for (int p = 1; p < 4; ++p) {
      for (int q = 1; q < 4; ++q) {
        if (p != q) player[p].attitude[ATTITUDE_PACT][q] = 120;
      }
    }
    const int before = player[1].treaty[2];
    NPC_To_NPC_Treaty_Negotiations();
    const int after = player[1].treaty[2];
    EXPECT_FALSE(before == TREATY_PEACE && after == TREATY_ALLIANCE);
    pact = after == TREATY_NON_AGGRESSION;
  }
  EXPECT_TRUE(pact);
  // An ally at war draws its partner into the war, against a human too
  // (remembered as the reason the computer will give).
  Start_Treaty(1, 2, TREATY_ALLIANCE);
  Declare_War(2, kHuman);
  Honor_Alliances(1, 2);
  EXPECT_TRUE(Treaty_Is_War(player[1].treaty[kHuman]));
  EXPECT_EQ(+player[1].allys_enemy[2], kHuman);
  EXPECT_EQ(+player[1].worst_reason[kHuman], REASON_ALLIANCE_WAR);
  // An empire allied with both sides of a war breaks with both.
  Start_Treaty(1, 3, TREATY_ALLIANCE);
  player[2].treaty[3] = player[3].treaty[2] = TREATY_WAR_COMPUTERS;
  Eliminate_NPC_Treaty_Conflicts();
  EXPECT_EQ(+player[1].treaty[2], TREATY_NONE);
  EXPECT_EQ(+player[1].treaty[3], TREATY_NONE);
}

// An empire allied with every side of two wars breaks with the pair found
// first, scanning from the last empire down, and keeps the third ally.
TEST_F(NpcDiplomacyTest, AnAllyOfBothSidesBreaksWithTheLastPairFirst) {
  Start(5);
  const auto set = [](int a, int b, std::uint8_t state) {
    player[a].treaty[b] = player[b].treaty[a] = state;
  };
  for (const int k : {2, 3, 4}) set(1, k, TREATY_ALLIANCE);
  set(3, 2, TREATY_WAR_COMPUTERS);
  set(3, 4, TREATY_WAR_COMPUTERS);
  Eliminate_NPC_Treaty_Conflicts();
  EXPECT_EQ(+player[1].treaty[4], TREATY_NONE);
  EXPECT_EQ(+player[1].treaty[3], TREATY_NONE);
  EXPECT_EQ(+player[1].treaty[2], TREATY_ALLIANCE);
}

TEST_F(NpcDiplomacyTest, AtMostOneChosenWarATurnAndNeverOnAHuman) {
  Start(6);
  for (int p = 0; p < 6; ++p) {
    for (int q = 0; q < 6; ++q) player[p].fleet_strength[q] = p == 1 ? 100000 : 1;
  }
  player[1].personality = 0;
  for (int turn = 0; turn < 60; ++turn) {
    const Snapshot before;
    ++stardate;
    for (int q = 0; q < 6; ++q) player[1].relation[q] = player[q].relation[1] = -100;
    NPC_Declarations_Of_War();
    int wars = 0;
    for (int q = 2; q < 6; ++q) wars += Treaty_Is_War(player[1].treaty[q]) ? 1 : 0;
    EXPECT_LE(wars, 1) << turn;
    EXPECT_FALSE(Treaty_Is_War(player[1].treaty[kHuman])) << turn;
    before.Restore();
    ++stardate;
  }
  // A planned sneak attack or a war without grace holds back new wars;
  // damage done is avenged regardless.
  player[1].sneak_attack_target = 3;
  player[1].sneak_victim = kHuman;
  player[1].war_damage[4] = 5;
  for (int turn = 0; turn < 12; ++turn) {
    ++stardate;
    NPC_Declarations_Of_War();
  }
  EXPECT_TRUE(Treaty_Is_War(player[1].treaty[4]));
  for (const int q : {2, 3, 5}) EXPECT_FALSE(Treaty_Is_War(player[1].treaty[q])) << q;
}

TEST_F(NpcDiplomacyTest, NoSurrenderBeforeTurnOneHundredFifty) {
  player[1].total_population = 1;
  for (int p = 2; p < 4; ++p) player[p].total_population = 200;
  for (int q = 0; q < 4; ++q) player[q].fleet_strength[1] = 5000;
  player[1].war_damage[2] = 500;
  stardate = FIRST_STARDATE + 149;
  for (std::uint32_t seed = 1; seed < 50; ++seed) {
    Set_Random_Seed(seed);
    EXPECT_EQ(NPC_Surrender_Check(1), -1);
  }
  EXPECT_EQ(NPC_Surrender_Check(kHuman), -1);
  stardate = FIRST_STARDATE + 150;
  // Beaten this badly it gives itself up, to the largest computer it is
  // not at war with (3 here; on equal populations the highest index).
  player[3].total_population = 300;
  int surrendered = 0;
  for (std::uint32_t seed = 1; seed < 50; ++seed) {
    Set_Random_Seed(seed);
    const int to = NPC_Surrender_Check(1);
    if (to != -1) {
      EXPECT_EQ(to, 3);
      ++surrendered;
    }
  }
  EXPECT_GT(surrendered, 0);
}

TEST_F(NpcDiplomacyTest, ASideTreatyBetweenComputersIsSetWithoutAFreshAgreement) {
  // Computers 1 and 2 are friends; the yield of an earlier agreement still
  // stands in their records. A research treaty they sign is the flag alone:
  // the yield goes on from where it stood.
  settings.difficulty = 4;  // negotiations are tried once in 90 pairs a turn
  for (const int a : {1, 2}) {
    const int b = 3 - a;
    player[a].relation[b] = 65;
    player[a].good_faith[b] = 100;
    player[a].attitude[ATTITUDE_PACT][b] = 120;
    player[a].trade_value[b] = 7;
    player[a].research_value[b] = 9;
  }
  player[1].attitude[ATTITUDE_AGREEMENT][2] = 120;  // research: U > 110
  bool signed_one = false;
  for (int turn = 0; turn < 600 && !signed_one; ++turn) {
    NPC_To_NPC_Treaty_Negotiations();
    signed_one = player[1].research_treaty[2] != 0;
  }
  ASSERT_TRUE(signed_one);
  EXPECT_EQ(+player[2].research_treaty[1], 1);
  for (const int a : {1, 2}) {
    EXPECT_EQ(+player[a].research_value[3 - a], 9) << a;
    if (player[a].trade_treaty[3 - a] != 0) {
      EXPECT_EQ(+player[a].trade_value[3 - a], 7) << a;
    }
  }
}

TEST_F(NpcDiplomacyTest, AnEliminatedComputerIsStillDrawnForInTheTreatyTalks) {
  // Empire 3 is out and in contact with nobody: the talks draw the same
  // chances as when it was a living empire without contact.
  Start(5);
  for (int p = 0; p < 5; ++p) player[3].contact[p] = player[p].contact[3] = 0;
  player[3].contact[3] = 1;
  settings.difficulty = 2;
  const Snapshot before;
  NPC_To_NPC_Treaty_Negotiations();
  const std::uint32_t living = Get_Random_Seed();
  before.Restore();
  player[3].eliminated = 1;
  NPC_To_NPC_Treaty_Negotiations();
  EXPECT_EQ(Get_Random_Seed(), living);
}

TEST_F(NpcDiplomacyTest, AnEmpireThatSurrendersMakesPeaceWithItsOtherEnemies) {
  // Computer 3, beaten and tiny, is at war with 2 and 1 for long; 4, at
  // peace with it, is its one choice to surrender to. The talks run from
  // the last empire down: 3 gives itself up once (to 2's war); its other
  // war ends in peace, and so does the war 2 wages on it.
  Start(5);
  stardate = FIRST_STARDATE + 200;
  for (int p = 0; p < 5; ++p) player[p].surrender_to = -1;
  player[3].total_population = 1;
  for (const int p : {1, 2, 4}) player[p].total_population = 300;
  for (int p = 0; p < 5; ++p) {
    for (int q = 0; q < 5; ++q) player[p].fleet_strength[q] = p == 3 ? 0 : 5000;
  }
  player[3].war_damage[2] = 10000;
  for (const int enemy : {2, 1}) {
    Declare_War(3, enemy);
    player[3].war_turns[enemy] = player[enemy].war_turns[3] = 200;
  }
  Set_Random_Seed(7);
  NPC_Peace_Negotiations();
  ASSERT_EQ(+player[3].surrender_to, 4);
  EXPECT_EQ(+player[3].treaty[1], TREATY_PEACE);
  EXPECT_EQ(+player[3].treaty[2], TREATY_PEACE);
  EXPECT_EQ(+player[2].surrender_to, -1);
  EXPECT_EQ(+player[1].surrender_to, -1);
}

TEST_F(NpcDiplomacyTest, TheHumansTreatiesAngerTheOthersAtTheHardLevels) {
  Start_Treaty(kHuman, 1, TREATY_ALLIANCE);
  for (const int difficulty : {0, 1, 2}) {
    settings.difficulty = static_cast<std::uint8_t>(difficulty);
    NPC_Treaty_Hatred();
    EXPECT_EQ(+player[2].relation[kHuman], 0) << difficulty;
  }
  // An alliance alone is worth 200: two points a turn at difficulty 4.
  settings.difficulty = 4;
  for (int turn = 1; turn <= 3; ++turn) {
    NPC_Treaty_Hatred();
    EXPECT_EQ(+player[2].relation[kHuman], -2 * turn);
    EXPECT_EQ(+player[kHuman].relation[2], -2 * turn);
    EXPECT_EQ(+player[3].relation[kHuman], -2 * turn);
    EXPECT_EQ(+player[1].relation[kHuman], 0);  // the ally is not angered
  }
  // Personality 5 is not moved.
  player[3].personality = 5;
  NPC_Treaty_Hatred();
  EXPECT_EQ(+player[3].relation[kHuman], -6);
}

TEST_F(NpcDiplomacyTest, ExchangeTablesPairTheActorsTechnologiesWithTheReceivers) {
  // The actor knows the even applications, the receiver the odd ones; the
  // receiver's fields make technologies worth something to him.
  for (int a = 1; a < 120; ++a) fixture::Learn(a % 2 == 0 ? kHuman : 1, a);
  std::int16_t counts[EXCHANGE_LIST_ENTRIES] = {};
  std::uint8_t lists[EXCHANGE_LIST_ENTRIES][EXCHANGE_LIST_ENTRIES] = {};
  std::uint8_t offered[EXCHANGE_LIST_ENTRIES] = {};
  EXPECT_EQ(Get_Diplomacy_Tech_Exchange_Lists(kHuman, 1, counts, lists, offered), 0);
  for (auto& f : player[1].tech_field) f = TECH_KNOWN;
  const int tables = Get_Diplomacy_Tech_Exchange_Lists(kHuman, 1, counts, lists, offered);
  ASSERT_GT(tables, 0);
  ASSERT_LE(tables, EXCHANGE_LIST_ENTRIES);
  for (int t = 0; t < tables; ++t) {
    EXPECT_EQ(offered[t] % 2, 0) << t;
    ASSERT_GT(counts[t], 0) << t;
    ASSERT_LE(counts[t], EXCHANGE_LIST_ENTRIES) << t;
    for (int k = 0; k < counts[t]; ++k) EXPECT_EQ(lists[t][k] % 2, 1) << t << " " << k;
  }
  // An empire without a technology the other lacks offers no table.
  for (int a = 1; a < 120; ++a) fixture::Learn(1, a);
  EXPECT_EQ(Get_Diplomacy_Tech_Exchange_Lists(kHuman, 1, counts, lists, offered), 0);
}

TEST_F(NpcDiplomacyTest, EveryExchangeOfferIsPairedWithATechnologyOfAtLeastItsWorth) {
  // The human knows the even applications, the computer the odd ones.
  for (int a = 1; a < 120; ++a) fixture::Learn(a % 2 == 0 ? kHuman : 1, a);
  player[1].relation[kHuman] = player[kHuman].relation[1] = 60;
  std::int16_t count = 0;
  std::uint8_t targets[212];
  std::uint8_t exchanges[212];
  Get_Exchange_Tech_List(kHuman, 1, &count, targets, exchanges);
  ASSERT_GT(count, 0);
  for (int k = 0; k < count; ++k) {
    EXPECT_EQ(targets[k] % 2, 1);
    EXPECT_EQ(exchanges[k] % 2, 0);
  }
  // A human the computer cannot stand gets no list.
  player[kHuman].relation[1] = -100;
  player[kHuman].human_modifier[1] = -1000;
  Get_Exchange_Tech_List(kHuman, 1, &count, targets, exchanges);
  EXPECT_EQ(count, 0);
}

}  // namespace
