/*
 * Tests how talks between a computer and the human play out: which message numbers wait for an
 * answer, what each answer does to treaties, money and wars, how answers move the human modifier,
 * and how gifts and rewards are paid. Each case sets up its own state on top of the diplomacy
 * fixture. The table test takes a Snapshot before each case and restores it afterwards, so one
 * case's treaties, treasuries and offences never carry into the next. The last test opens the
 * conversation screen under the service log and counts those screen calls.
 */
#include "game/diplomacy/turn/talks.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/diplomacy/messages/messages.h"
#include "game/model/research/research.h"
#include "game/model/service_log.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"

namespace {

using diplotest::kComputer;
using diplotest::kHuman;
using diplotest::kThird;

using TalksTest = diplotest::DiplomacyTest;

TEST_F(TalksTest, WhichMessagesWaitForAnAnswer) {
  // All 256 possible message values are tried, so any number outside the listed ranges must report
  // itself as not interactive.
  for (int n = 0; n < 256; ++n) {
    const bool expected =
        (n >= 28 && n <= 36) || (n >= 83 && n <= 86) || (n >= 97 && n <= 106) || n == 125;
    EXPECT_EQ(Diplomacy_Message_Is_Interactive(n), expected) << n;
  }
}

// One answered message: the message number sent, the human's answer, the reply message the call
// must return (0 where it returns none), a setup step and the checks on the state afterwards.
struct Answer_Case {
  const char* name;
  int message;
  int answer;
  // The reply expected back from Npc_Message_Answered, e.g. MESSAGE_DEMAND_ACCEPTED when a demand
  // is met.
  int said;
  std::function<void()> before;
  std::function<void()> check;
};

void Pact() {
  Start_Treaty(kHuman, kComputer, TREATY_NON_AGGRESSION);
}
void War() {
  Declare_War(kComputer, kHuman);
}
// Both sides record a 300 demand and the human holds 1000, so paying it leaves 700 with the human
// and 300 with the computer. Two offences each way show that acceptance clears them.
void Money_Demand() {
  player[kComputer].demanded_money[kHuman] = 300;
  player[kHuman].demanded_money[kComputer] = 300;
  player[kHuman].treasury = 1000;
  player[kHuman].offences[kComputer] = 2;
  player[kComputer].offences[kHuman] = 2;
}
void Enemy_Of_Ally() {
  player[kComputer].allys_enemy[kHuman] = kThird;
}

TEST_F(TalksTest, TheHumansAnswersAreCarriedOut) {
  // Answer 0 accepts and 1 refuses. The "peace left" case passes -1 and expects the war to go on.
  const Answer_Case cases[] = {
      {"pact accepted", MESSAGE_PACT_PROPOSAL, 0, 0, [] {},
       [] { EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_NON_AGGRESSION); }},
      {"pact refused", MESSAGE_PACT_PROPOSAL, 1, 0, [] {},
       [] { EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_NONE); }},
      {"alliance accepted", MESSAGE_ALLIANCE_PROPOSAL, 0, 0, Pact,
       [] { EXPECT_EQ(+player[kComputer].treaty[kHuman], TREATY_ALLIANCE); }},
      {"trade accepted", MESSAGE_TRADE_PROPOSAL, 0, 0, [] {},
       [] { EXPECT_EQ(+player[kComputer].trade_treaty[kHuman], 1); }},
      {"research accepted", MESSAGE_RESEARCH_PROPOSAL, 0, 0, [] {},
       [] { EXPECT_EQ(+player[kHuman].research_treaty[kComputer], 1); }},
      {"peace accepted", MESSAGE_PEACE, 0, 0, War,
       [] { EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_PEACE); }},
      {"peace left", MESSAGE_PEACE, -1, 0, War,
       [] { EXPECT_TRUE(Treaty_Is_War(player[kHuman].treaty[kComputer])); }},
      {"peace with demands accepted", MESSAGE_PEACE_WITH_DEMANDS, 0, 0,
       [] {
         // The setup order matters: the war is declared first, then the demand is recorded.
         War();
         Money_Demand();
       },
       [] {
         EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_PEACE);
         EXPECT_EQ(+player[kHuman].treasury, 700);
         EXPECT_EQ(+player[kComputer].treasury, 300);
       }},
      {"demand accepted", MESSAGE_DEMAND + 3, 0, MESSAGE_DEMAND_ACCEPTED, Money_Demand,
       [] {
         EXPECT_EQ(+player[kHuman].treasury, 700);
         EXPECT_EQ(+player[kComputer].treasury, 300);
         EXPECT_EQ(+player[kHuman].offences[kComputer], 0);
         EXPECT_EQ(+player[kComputer].offences[kHuman], 0);
         // Meeting the demand also raises the computer's relation to at least 12.
         EXPECT_GE(+player[kComputer].relation[kHuman], 12);
       }},
      {"demand refused", MESSAGE_DEMAND + 3, 1, MESSAGE_DEMAND_REFUSED,
       [] {
         Money_Demand();
         Pact();
         // A pact and a trade treaty are in place so the refusal can be seen to end both, while
         // the treasury stays at 1000.
         player[kHuman].trade_treaty[kComputer] = player[kComputer].trade_treaty[kHuman] = 1;
       },
       [] {
         EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_NONE);
         EXPECT_EQ(+player[kHuman].trade_treaty[kComputer], 0);
         EXPECT_EQ(+player[kHuman].treasury, 1000);
       }},
      {"ally's war accepted", MESSAGE_ALLY_ASKS_WAR, 0, MESSAGE_ALLY_ACCEPTED, Enemy_Of_Ally,
       [] { EXPECT_TRUE(Treaty_Is_War(player[kHuman].treaty[kThird])); }},
      {"ally's war refused", MESSAGE_ALLY_ASKS_WAR, 1, MESSAGE_ALLY_REFUSED,
       [] {
         Enemy_Of_Ally();
         Pact();
       },
       [] {
         EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_NONE);
         EXPECT_EQ(+player[kHuman].treaty[kThird], TREATY_NONE);
       }},
      {"warning ignored", MESSAGE_SNEAK_THREAT, 1, MESSAGE_DEMAND_REFUSED, [] {},
       [] { EXPECT_LT(+player[kComputer].relation[kHuman], 0); }},
      {"threat refused, no target", MESSAGE_THREAT_DEMANDS, 1, MESSAGE_THREAT_WAR, [] {},
       [] {
         EXPECT_TRUE(Treaty_Is_War(player[kComputer].treaty[kHuman]));
         EXPECT_EQ(+player[kComputer].sneak_attack_target, -1);
       }},
      {"threat refused, a target", MESSAGE_THREAT_DEMANDS, 1, 0,
       [] {
         player[kComputer].opportunity_planet[kHuman] = 5;
         // With a planet to aim at, the refused threat becomes a planned sneak attack on that
         // planet instead of an open war.
         player[kComputer].threat_message[kHuman] = SNEAK_FLEET;
       },
       [] {
         EXPECT_EQ(+player[kComputer].treaty[kHuman], TREATY_NONE);
         EXPECT_EQ(+player[kComputer].sneak_attack_target, 5);
         EXPECT_EQ(+player[kComputer].sneak_victim, kHuman);
         EXPECT_EQ(+player[kComputer].sneak_statement, SNEAK_FLEET);
       }},
  };
  for (const Answer_Case& c : cases) {
    const diplotest::Snapshot before;
    c.before();
    // The return value must match the reply in the table; the case name is added to the message if
    // it fails.
    EXPECT_EQ(Npc_Message_Answered(kComputer, kHuman, c.message, c.answer), c.said) << c.name;
    c.check();
    before.Restore();
  }
}

TEST_F(TalksTest, AcceptingRaisesTheHumanModifierAndRefusingLowersIt) {
  // Accepting raises the modifier by one on both sides.
  Npc_Message_Answered(kComputer, kHuman, MESSAGE_TRADE_PROPOSAL, 0);
  EXPECT_EQ(+player[kComputer].human_modifier[kHuman], 1);
  EXPECT_EQ(+player[kHuman].human_modifier[kComputer], 1);
  Npc_Message_Answered(kComputer, kHuman, MESSAGE_RESEARCH_PROPOSAL, 1);
  EXPECT_EQ(+player[kComputer].human_modifier[kHuman], 0);  // personality 3 halves
  // An answer of -1 lowers the modifier as well, from 0 to -1.
  Npc_Message_Answered(kComputer, kHuman, MESSAGE_RESEARCH_PROPOSAL, -1);
  EXPECT_EQ(+player[kComputer].human_modifier[kHuman], -1);
}

TEST_F(TalksTest, AGiftIsPaidOnlyFromWhatTheGiverHas) {
  player[kComputer].demanded_money[kHuman] = 500;
  player[kComputer].treasury = 200;
  // 500 is demanded but only 200 is held, so exactly 200 moves and the giver ends at 0.
  Npc_Give_Gift(kComputer, kHuman);
  EXPECT_EQ(+player[kComputer].treasury, 0);
  EXPECT_EQ(+player[kHuman].treasury, 200);
  // Tribute comes first; rate 2 unless the field names 1.
  player[kComputer].demanded_tribute[kHuman] = 3;
  Npc_Give_Gift(kComputer, kHuman);
  EXPECT_EQ(+player[kComputer].tribute[kHuman], 2);
  EXPECT_EQ(+player[kHuman].treasury, 200);
  // Nothing named: nothing given.
  player[kThird].treasury = 100;
  // The third empire has nothing demanded of it, so its 100 stays where it is.
  Npc_Give_Gift(kThird, kHuman);
  EXPECT_EQ(+player[kThird].treasury, 100);
}

// The thanks that names a reward pays it, as far as the computer can: the
// promised money and technology, once.
TEST_F(TalksTest, AThanksWithARewardPaysTheRewardOnce) {
  player[kComputer].treasury = 300;
  player[kHuman].treasury = 0;
  player[kComputer].offered_money[kHuman] = 500;
  player[kComputer].tech_app[10] = TECH_KNOWN;
  player[kComputer].offered_technology[kHuman] = 10;
  // The message is read twice. The second reading must pay nothing more: the 300 held goes over
  // once, not the 500 promised.
  for (int reading = 0; reading < 2; ++reading) {
    Npc_Message_Read(kComputer, kHuman, MESSAGE_THANKS_REWARD);
    EXPECT_EQ(+player[kHuman].treasury, 300) << reading;
    EXPECT_EQ(+player[kComputer].treasury, 0) << reading;
    EXPECT_EQ(player[kHuman].tech_app[10], TECH_KNOWN) << reading;
  }
}

TEST_F(TalksTest, TheConversationTakesTheQueuedAnswerOrTheNeutralOne) {
  // The log is started here so the count at the end includes every conversation screen opened
  // below.
  Start_Service_Log();
  player[kComputer].pending_message[kHuman] = MESSAGE_PACT_PROPOSAL;
  Npc_Diplomacy_Screen(kComputer, 0);
  EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_NONE);  // Escape: refused
  Queue_Human_Answer(0);
  Npc_Diplomacy_Screen(kComputer, 0);
  EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_NON_AGGRESSION);
  // A request to join a war takes no answer; the queued one stays.
  Queue_Human_Answer(0);
  player[kThird].pending_message[kHuman] = MESSAGE_WAR_REQUEST;
  // No answer is taken for this message, so the answer queued just before it is still waiting
  // afterwards.
  Npc_Diplomacy_Screen(kThird, 0);
  EXPECT_EQ(Get_Non_Player_Proposals(), 0);
  // A sneak attack's statement only informs; an eliminated empire says
  // nothing.
  player[kThird].sneak_statement = MESSAGE_WAR + 1;
  player[kThird].eliminated = 1;
  // While the third empire is eliminated, its statement declares no war. After it is restored, the
  // same call starts the war.
  Show_Sneak_Attack_Message(kThird);
  EXPECT_FALSE(Treaty_Is_War(player[kHuman].treaty[kThird]));
  player[kThird].eliminated = 0;
  Show_Sneak_Attack_Message(kThird);
  EXPECT_TRUE(Treaty_Is_War(player[kHuman].treaty[kThird]));
  EXPECT_EQ(Service_Calls("Npc_Diplomacy_Screen").size(), 5u);
  // Every pending message is shown and cleared.
  player[kComputer].pending_message[kHuman] = MESSAGE_THANKS_TRADE;
  // Showing the pending messages resets the slot to 0.
  Npc_Display_Diplomacy_Messages();
  EXPECT_EQ(+player[kComputer].pending_message[kHuman], 0);
}

}  // namespace
