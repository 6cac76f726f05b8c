/*
 * Checks the treaty and relation bookkeeping between empires: new-game relations, war, peace,
 * tribute, side treaties, goodwill growth, first contact, end-of-turn ageing, and the fleet,
 * war-loss and population comparisons. SetUp builds four empires that have all met each other and
 * initialises their relations. It gives the computers personality 3, which the scaling in several
 * expected numbers assumes. Expect_Symmetric is called after many steps to show that each pair's
 * relation and treaties read the same from both sides and stay within -100..100. Several tests
 * compare the random seed before and after a call to show the step took no draw.
 */
#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"
#include "tests/support/galaxy.h"
#include "tests/support/random_draws.h"

namespace {

// Player 0 is the human; 1, 2 and 3 computer empires, all in contact.
class TreatiesTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(4);
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) fixture::Meet(a, b);
    }
    Init_Diplomatic_Relations();
    for (int p = 1; p < 4; ++p) player[p].personality = 3;
  }
};

// Every pair's relation and treaties read the same from both sides.
void Expect_Symmetric() {
  // Runs over every player slot, not just the four in play, so unused records must also stay
  // symmetric.
  for (int a = 0; a < NUM_PLAYERS; ++a) {
    for (int b = 0; b < NUM_PLAYERS; ++b) {
      EXPECT_EQ(+player[a].relation[b], player[b].relation[a]) << a << " " << b;
      EXPECT_EQ(+player[a].treaty[b], player[b].treaty[a]) << a << " " << b;
      EXPECT_EQ(+player[a].trade_treaty[b], player[b].trade_treaty[a]) << a << " " << b;
      EXPECT_EQ(+player[a].research_treaty[b], player[b].research_treaty[a]) << a << " " << b;
      EXPECT_GE(+player[a].relation[b], -100);
      EXPECT_LE(+player[a].relation[b], 100);
    }
  }
}

TEST_F(TreatiesTest, NewGameRelationsComeFromTheRacesBothWays) {
  player[0].race = 0;
  player[1].race = 3;
  player[2].race = 2;
  player[3].race = 5;
  player[1].personality = 5;
  // Leftovers from an earlier game, which Init must reset: council flag to 0, winner to -1, next
  // meeting to turn 25.
  COUNCIL_FLAG = 3;
  council_winner = 2;  // left over from an earlier game
  next_council_meeting_turn = 90;
  Init_Diplomatic_Relations();
  EXPECT_EQ(COUNCIL_FLAG, 0);
  EXPECT_EQ(council_winner, -1);
  EXPECT_EQ(next_council_meeting_turn, 25);
  // Races 0 and 3 start at 24 toward each other; races 0 and 2 have a base relation of -24.
  EXPECT_EQ(+player[0].relation[1], 24);
  EXPECT_EQ(+player[0].base_relation[2], -24);
  EXPECT_EQ(+player[3].relation[0], 0);  // race 5 is neutral to all
  Expect_Symmetric();
  // The war request, the delayed order and the council grudge start at their empty values, -1 and
  // 255.
  EXPECT_EQ(+player[1].war_request[2], -1);
  EXPECT_EQ(+player[1].delayed_order[2], 255);
  EXPECT_EQ(+player[1].council_grudge, 255);
  // The human modifier is written for computers below a human only.
  EXPECT_EQ(+player[1].human_modifier[0], 0);
  // Marking player 3 as the human gives computer 1 and player 3 a modifier of 5 toward each other.
  player[0].objective = 0;
  player[3].objective = OBJECTIVE_HUMAN;
  Init_Diplomatic_Relations();
  EXPECT_EQ(+player[1].human_modifier[3], 5);
  EXPECT_EQ(+player[3].human_modifier[1], 5);
  // The race table must be symmetric for relations to start equal both ways.
  for (int a = 0; a < 14; ++a) {
    for (int b = 0; b < 14; ++b) EXPECT_EQ(starting_relations[a][b], starting_relations[b][a]);
  }
}

TEST_F(TreatiesTest, WarBreaksEveryTreatyAndTheVictimCountsTheOffences) {
  // Without treaties: one offence, from the tribute.
  Declare_War(1, 2);
  EXPECT_EQ(+player[1].treaty[2], TREATY_WAR_COMPUTERS);
  EXPECT_EQ(+player[2].offences[1], 1);
  EXPECT_LE(+player[1].relation[2], -76);
  EXPECT_GE(+player[1].relation[2], -100);
  EXPECT_EQ(+player[1].base_relation[2], -12 - 10);  // races 1 and 2 start at -12
  EXPECT_EQ(+player[2].attitude[ATTITUDE_PEACE][1], -130);
  // With a pact: two, and the betrayal is remembered.
  Start_Treaty(1, 3, TREATY_NON_AGGRESSION);
  player[1].tribute[3] = 1;
  Declare_War(1, 3);
  EXPECT_EQ(+player[3].offences[1], 2);
  EXPECT_EQ(+player[3].betrayed[1], 1);
  EXPECT_EQ(+player[3].broken_kind[1], TREATY_NON_AGGRESSION);
  EXPECT_EQ(+player[1].tribute[3], 0);
  EXPECT_EQ(+player[1].good_faith[3], -30);  // 20 for the pact, 10 for the tribute
  EXPECT_EQ(+player[2].reputation[1], -10);
  // A human at war at difficulty 3 or more is at war for good.
  settings.difficulty = 3;
  Declare_War(0, 1);
  EXPECT_EQ(+player[0].treaty[1], TREATY_PERMANENT_WAR);
  Expect_Symmetric();
}

TEST_F(TreatiesTest, WarOnAPairAlreadyAtWarOnlyMarksTheMeeting) {
  Declare_War(0, 1);
  // Clearing the meeting flag shows that the repeated declaration sets it again while leaving the
  // relation and the random seed untouched.
  player[0].met[1] = 0;
  const std::uint32_t seed = Get_Random_Seed();
  const int relation = player[0].relation[1];
  Declare_War(1, 0);
  EXPECT_EQ(+player[0].met[1], 1);
  EXPECT_EQ(+player[0].relation[1], relation);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

TEST_F(TreatiesTest, PeaceLastsThirtyTurnsOfGraceAndEndsSilently) {
  Declare_War(1, 2);
  player[1].war_losses[2] = 40;
  Declare_Peace(1, 2);
  EXPECT_EQ(+player[1].treaty[2], TREATY_PEACE);
  // Comparing the relation with its own minimum against 0 only checks that peace leaves it at 0 or
  // below.
  EXPECT_EQ(+player[1].relation[2], std::min(player[1].relation[2] + 0, 0));
  EXPECT_EQ(+player[1].grace[2], 30);
  EXPECT_EQ(+player[1].war_losses[2], 0);
  // Twenty-nine turns keep the peace; the thirtieth ends it with no treaty at all.
  for (int turn = 1; turn < 30; ++turn) Clear_Diplomacy_Messages();
  EXPECT_EQ(+player[2].treaty[1], TREATY_PEACE);
  Clear_Diplomacy_Messages();
  EXPECT_EQ(+player[2].treaty[1], TREATY_NONE);
  Expect_Symmetric();
}

TEST_F(TreatiesTest, BreakingATributeThatIsNotPaidStillOffends) {
  // Breaking a tribute counts an offence and clears it, yet costs no good faith and takes no draw.
  player[2].tribute[1] = 2;  // the receiver pays the payer
  const std::uint32_t seed = Get_Random_Seed();
  Break_Tribute(1, 2);
  EXPECT_EQ(+player[2].offences[1], 1);
  EXPECT_EQ(+player[2].tribute[1], 0);
  EXPECT_EQ(+player[1].good_faith[2], 0);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

TEST_F(TreatiesTest, SideTreatiesAndTheirBreaking) {
  Start_Trade_Treaty(1, 2);
  Start_Research_Treaty(1, 2);
  EXPECT_EQ(+player[2].trade_treaty[1], 1);
  EXPECT_EQ(+player[2].research_treaty[1], 1);
  // Personality 3 grants 5 turns of grace for each side treaty, so two give 10.
  EXPECT_EQ(+player[1].grace[2], 10);  // personality 3: 5 a treaty
  // An existing trade treaty cannot be proposed again, an alliance needs a pact first, and peace
  // needs a war.
  EXPECT_FALSE(Valid_Treaty_Proposal(1, 2, TREATY_KIND_TRADE));
  EXPECT_TRUE(Valid_Treaty_Proposal(1, 2, TREATY_NON_AGGRESSION));
  EXPECT_FALSE(Valid_Treaty_Proposal(1, 2, TREATY_ALLIANCE));
  EXPECT_FALSE(Valid_Treaty_Proposal(1, 2, TREATY_PEACE));
  // Breaking the trade treaty records the broken kind and costs 5 good faith toward both the
  // partner and empire 3.
  Break_Trade(1, 2);
  EXPECT_EQ(+player[2].broken_kind[1], TREATY_KIND_TRADE);
  EXPECT_EQ(+player[1].good_faith[2], -5);
  EXPECT_EQ(+player[1].good_faith[3], -5);
  EXPECT_EQ(+player[1].trade_treaty[2], 0);
  Expect_Symmetric();
  Start_Treaty(1, 2, TREATY_NON_AGGRESSION);
  EXPECT_TRUE(Valid_Treaty_Proposal(1, 2, TREATY_ALLIANCE));
  Start_Treaty(1, 2, TREATY_ALLIANCE);
  // Zeroing the base relations makes the -40 exactly the penalty for breaking the alliance, which
  // also leaves a worst modifier of -200.
  player[1].base_relation[2] = player[2].base_relation[1] = 0;
  Break_Treaties(1, 2);
  EXPECT_EQ(+player[1].base_relation[2], -40);
  EXPECT_EQ(+player[2].base_relation[1], -40);
  EXPECT_EQ(+player[1].treaty[2], TREATY_NONE);
  EXPECT_EQ(Find_Worst_Modifier(2, 1), -200);
}

TEST_F(TreatiesTest, GoodwillMovesOnlyAComputerOwnersOpinionAndKeepsRelationsSymmetric) {
  // Treaties between computer 1 and human 0: the computer's opinion may move.
  Start_Treaty(0, 1, TREATY_ALLIANCE);
  Start_Treaty(2, 3, TREATY_ALLIANCE);
  // Twenty turns of growth raise both alliances' relations, and symmetry must hold after each
  // turn.
  for (int turn = 0; turn < 20; ++turn) {
    Clear_Diplomacy_Messages();
    Diplomacy_Growth();
    Expect_Symmetric();
  }
  EXPECT_GT(+player[1].relation[0], 0);
  EXPECT_GT(+player[2].relation[3], 0);
}

TEST_F(TreatiesTest, AHumanAboveItsComputerPartnerGainsNoGoodwill) {
  // With player 2 as the human, its computer ally gains nothing over ten turns of growth.
  player[0].objective = 0;
  player[2].objective = OBJECTIVE_HUMAN;
  Start_Treaty(1, 2, TREATY_ALLIANCE);
  player[1].relation[2] = player[2].relation[1] = 0;
  player[1].base_relation[2] = player[2].base_relation[1] = 0;
  for (int turn = 0; turn < 10; ++turn) Diplomacy_Growth();
  EXPECT_EQ(+player[1].relation[2], 0);
}

TEST_F(TreatiesTest, AtWarRelationsStayAtMinusNinetyOrBelow) {
  // Growth pulls a warring pair's relation of 20 down to -90, and each turn's clearing adds one
  // war turn on both sides.
  Declare_War(1, 2);
  player[1].relation[2] = player[2].relation[1] = 20;
  Diplomacy_Growth();
  EXPECT_EQ(+player[1].relation[2], -90);
  EXPECT_EQ(+player[2].relation[1], -90);
  Clear_Diplomacy_Messages();
  EXPECT_EQ(+player[1].war_turns[2], 1);
  EXPECT_EQ(+player[2].war_turns[1], 1);
}

TEST_F(TreatiesTest, TheCouncilsFinalRulingMeansWarForEveryone) {
  // Council flag 3 puts every pair at permanent war at -100 and leaves no worst modifier.
  COUNCIL_FLAG = 3;
  Diplomacy_Growth();
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      if (a == b) continue;
      EXPECT_EQ(+player[a].treaty[b], TREATY_PERMANENT_WAR);
      EXPECT_EQ(+player[a].relation[b], -100);
    }
  }
  EXPECT_EQ(Find_Worst_Modifier(1, 2), 0);
}

TEST_F(TreatiesTest, FirstContactGivesGraceAndMarksTheComputersOpinion) {
  // Clearing the meeting flag makes the pair a new contact; personality 4 gives 100 turns of grace
  // and a first-contact marker.
  player[0].met[1] = 0;
  player[1].personality = 4;
  Determine_First_Contacts();
  EXPECT_EQ(+player[0].met[1], 1);
  EXPECT_EQ(+player[1].grace[0], 100);
  EXPECT_EQ(+player[1].worst_reason[0], REASON_FIRST_CONTACT);
  EXPECT_EQ(+player[1].worst_amount[0], 10000);
}

TEST_F(TreatiesTest, TheEndOfTurnAgesCountersAndRecoversAttitudes) {
  // At the end of a turn, pact attitude -35 recovers by 10 and peace attitude 40 drops to 0. A
  // negative food balance adds a famine turn, and the hostility countdown falls by one.
  player[1].attitude[ATTITUDE_PACT][0] = -35;
  player[1].attitude[ATTITUDE_PEACE][0] = 40;
  player[2].food_balance = -3;
  player[1].hostility_countdown = 2;
  End_Of_Turn_Diplomacy_Adjustments();
  EXPECT_EQ(+player[1].attitude[ATTITUDE_PACT][0], -25);
  EXPECT_EQ(+player[1].attitude[ATTITUDE_PEACE][0], 0);
  EXPECT_EQ(+player[2].famine_turns, 1);
  EXPECT_EQ(+player[1].hostility_countdown, 1);
  EXPECT_EQ(+player[1].turns_since_proposal[0], 1);
  EXPECT_EQ(+player[2].turns_since_proposal[1], 0);  // between computers nothing ages
  // Broken contact ends the side treaties of that record.
  player[1].trade_treaty[2] = 1;
  // Losing contact ends the trade treaty in that record.
  player[1].contact[2] = 0;
  End_Of_Turn_Diplomacy_Adjustments();
  EXPECT_EQ(+player[1].trade_treaty[2], 0);
}

TEST_F(TreatiesTest, Comparisons) {
  // 199 against 99 gives 201 one way and -1 the other.
  player[1].fleet_strength[2] = 199;
  player[2].fleet_strength[1] = 99;
  EXPECT_EQ(Fleet_Comparison(1, 2), 201);
  EXPECT_EQ(Fleet_Comparison(2, 1), -1);  // -100 / (50 + 1)
  EXPECT_EQ(Fleet_Strength_Comparison(1, 2), 200);
  // At 2999 the fleet comparison gives 300 and the strength comparison 800; a war with empire 3
  // brings the latter down to 400.
  player[1].fleet_strength[2] = 2999;
  EXPECT_EQ(Fleet_Comparison(1, 2), 300);
  EXPECT_EQ(Fleet_Strength_Comparison(1, 2), 800);
  Declare_War(1, 3);
  EXPECT_EQ(Fleet_Strength_Comparison(1, 2), 400);
  EXPECT_EQ(Get_War_Count(1, 2), 1);
  // With no losses on either side the war-loss comparison gives -300; losses of 10 against 15 give
  // 50.
  EXPECT_EQ(War_Loss_Comparison(1, 2), -300);
  player[1].war_losses[2] = 10;
  player[2].war_losses[1] = 15;
  EXPECT_EQ(War_Loss_Comparison(1, 2), 50);
  EXPECT_EQ(Get_Player_Contact_Count(1), 4);
  player[1].total_population = 0;
  EXPECT_EQ(Population_Comparison(1, 2), 300);
}

// Attitudes recover by draws taken from the last pair down: with two pairs
// that draw once each, the later pair takes the first draw.
TEST_F(TreatiesTest, AttitudesRecoverFromTheLastPairDown) {
  // Every attitude starts above any recovery, so only the two low records take a draw.
  constexpr int kSettled = 100;  // above every recovery: no draw
  constexpr int kLow = 10;       // below 50, not negative: one draw
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      for (int k = ATTITUDE_PACT; k <= ATTITUDE_PEACE; ++k) player[a].attitude[k][b] = kSettled;
    }
  }
  player[1].attitude[ATTITUDE_PACT][2] = kLow;
  player[2].attitude[ATTITUDE_PACT][1] = kLow;
  // The helper's two draws differ, so the test can tell which pair took which draw.
  const auto draws = fixture::Distinct_Draws<2>(5);
  Clear_Diplomacy_Messages();
  EXPECT_EQ(+player[2].attitude[ATTITUDE_PACT][1], kLow + draws.value[0]);
  EXPECT_EQ(+player[1].attitude[ATTITUDE_PACT][2], kLow + draws.value[1]);
}

}  // namespace
