/*
 * Checks how a computer empire picks the diplomatic message it queues for the human. The inputs
 * are the turn's worst relation change, the offences already counted, any pact, the human's
 * repulsive trait, a message already waiting, and sneak-attack plans. Every test works on the
 * fixture's global player records. Loops take a Snapshot before each case and restore it
 * afterwards, so no case inherits another's treaties, offences or pending message. Worst and
 * Pending are the two helpers used throughout: one writes the computer's worst-change record
 * toward the human, the other reads the message queued for it.
 */
#include "game/diplomacy/messages/messages.h"

#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"

namespace {

using diplotest::Snapshot;

using diplotest::kComputer;
using diplotest::kHuman;

class MessagesTest : public diplotest::DiplomacyTest {
 protected:
  // Writes the turn's worst reason and amount as the computer records them for the human; the
  // casts narrow the values to the fields' widths.
  static void Worst(int reason, int amount) {
    player[kComputer].worst_reason[kHuman] = static_cast<std::uint8_t>(reason);
    player[kComputer].worst_amount[kHuman] = static_cast<std::int16_t>(amount);
  }
  // Reads the message the computer holds for the human; 0 means no message is queued.
  static int Pending() { return player[kComputer].pending_message[kHuman]; }
};

TEST_F(MessagesTest, TheWorstReasonChoosesTheMessage) {
  struct Case {
    const char* name;
    int reason;
    int offences;  // before the turn's
    bool pact;
    // A predicate rather than one value, because the complaint case may or may not end in war
    // depending on the fleets.
    std::function<bool(int)> expected;
  };
  // Personality 3, relation 0: a change of -60 gives e = 120, so every
  // complaint adds three offences.
  const Case cases[] = {
      {"complaint, war over it", 3, 0, false, [](int m) { return m == 56 + 3 || m == 18 + 3; }},
      {"first contact", REASON_FIRST_CONTACT, 0, false, [](int m) { return m == 3 + 1; }},
      {"renewed contact", REASON_CONTACT_RENEWED, 0, false, [](int m) { return m == 3 + 13; }},
      {"ally's war", REASON_ALLIANCE_WAR, 0, false, [](int m) { return m == 70; }},
      {"colony attacked", REASON_COLONY_ATTACKED, 0, false, [](int m) { return m == 80; }},
      {"ships destroyed", REASON_SHIPS_DESTROYED, 0, false, [](int m) { return m == 81; }},
  };
  for (const Case& c : cases) {
    const Snapshot before;
    // Reasons up to 9 get a real loss of -60, which adds three offences; higher reasons get the
    // 10000 amount recorded for marker events.
    Worst(c.reason, c.reason <= 9 ? -60 : 10000);
    player[kComputer].fleet_strength[kHuman] = 1000;  // strong enough to declare war
    Determine_Diplomacy_Messages();
    EXPECT_TRUE(c.expected(Pending())) << c.name << ": " << Pending();
    // Undoes the case's treaties, offences and message before the next reason is tried.
    before.Restore();
  }
  // A colony attacked outside war is war, the human the aggressor; an
  // honourable partner calls it betrayal.
  player[kComputer].personality = PERSONALITY_HONOURABLE;
  // With a pact in force, the colony attack becomes a broken agreement, so the human is marked as
  // having betrayed the computer.
  Start_Treaty(kHuman, kComputer, TREATY_NON_AGGRESSION);
  Worst(REASON_COLONY_ATTACKED, 10000);
  Determine_Diplomacy_Messages();
  EXPECT_EQ(Pending(), MESSAGE_HONOURABLE_WAR);
  EXPECT_TRUE(Treaty_Is_War(player[kHuman].treaty[kComputer]));
  // The unary plus promotes the narrow field to int so a failure prints a number rather than a
  // character.
  EXPECT_EQ(+player[kHuman].betrayed[kComputer], 1);
}

TEST_F(MessagesTest, OneOffenceComplainsTwoUnderAnAgreementDemandOrBreak) {
  // Enough good faith cancels the -5 change, so this first call adds no offence and, with none
  // counted, sends nothing.
  player[kComputer].good_faith[kHuman] = 100;  // e falls to 0: no new offence
  Worst(4, -5);
  Determine_Bad_Message(kComputer, kHuman, 4);
  EXPECT_EQ(Pending(), 0);
  // One offence and no treaty gives the plain complaint, 18 plus the reason.
  player[kComputer].offences[kHuman] = 1;
  Determine_Bad_Message(kComputer, kHuman, 4);
  EXPECT_EQ(Pending(), 18 + 4);
  // The same single offence under a pact gives the agreement complaint, 38 plus the reason, and
  // stores the reason as the last grievance.
  Start_Treaty(kHuman, kComputer, TREATY_NON_AGGRESSION);
  player[kComputer].offences[kHuman] = 1;
  player[kComputer].pending_message[kHuman] = 0;
  Determine_Bad_Message(kComputer, kHuman, 4);
  EXPECT_EQ(Pending(), 38 + 4);
  EXPECT_EQ(+player[kComputer].last_grievance[kHuman], 4);
  // A second offence asks for a demand, but this human has nothing to give, so the treaties are
  // broken instead.
  player[kComputer].offences[kHuman] = 2;
  player[kComputer].pending_message[kHuman] = 0;
  Determine_Bad_Message(kComputer, kHuman, 4);
  // Nothing to demand of a human without money, technology or stars:
  // the treaties are broken.
  EXPECT_EQ(Pending(), 47 + 4);
  EXPECT_EQ(+player[kHuman].treaty[kComputer], TREATY_NONE);
}

TEST_F(MessagesTest, RepulsiveEmpiresHearNoComplaintProposalOrRequest) {
  // A long wait since the last proposal and friendly relations make proposals possible, so the
  // repulsive runs below are a real test.
  player[kComputer].turns_since_proposal[kHuman] = 250;
  player[kComputer].relation[kHuman] = player[kHuman].relation[kComputer] = 60;
  int proposals = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Set_Random_Seed(seed);
    const Snapshot before;
    Determine_Diplomacy_Messages();
    const int m = Pending();
    proposals += m >= 97 && m <= 101 ? 1 : 0;
    player[kHuman].race_specials[RACE_TRAIT_REPULSIVE] = 1;
    before.Restore();
    // The same seed replays the same draws, so the repulsive trait is the only difference between
    // the two runs.
    Set_Random_Seed(seed);
    player[kHuman].race_specials[RACE_TRAIT_REPULSIVE] = 1;
    Determine_Diplomacy_Messages();
    const int r = Pending();
    // None of the complaint, proposal and request ranges the test excludes may appear for a
    // repulsive human.
    EXPECT_FALSE((r >= 19 && r <= 56) || (r >= 86 && r <= 107) || r == 124 || r == 125) << r;
    before.Restore();
  }
  // At least one proposal without the trait shows the exclusion above is not vacuous.
  EXPECT_GT(proposals, 0);
}

TEST_F(MessagesTest, PendingMessagesWaitAndPermanentWarSpeaksOnce) {
  // A message already waiting is kept even when a new first contact would call for another.
  player[kComputer].pending_message[kHuman] = MESSAGE_THANKS_TRADE;
  Worst(REASON_FIRST_CONTACT, 10000);
  Determine_Diplomacy_Messages();
  EXPECT_EQ(Pending(), MESSAGE_THANKS_TRADE);
  // At difficulty 4, war with the human becomes permanent; with the previous treaty already
  // permanent war, no second message is queued.
  settings.difficulty = 4;
  player[kComputer].pending_message[kHuman] = 0;
  Declare_War(kComputer, kHuman);
  player[kComputer].previous_treaty[kHuman] = TREATY_PERMANENT_WAR;
  Worst(REASON_FIRST_CONTACT, 10000);
  Determine_Diplomacy_Messages();
  EXPECT_EQ(Pending(), 0);
}

TEST_F(MessagesTest, AThreatRefusedArmsASneakAttackThatTheFleetsLaunch) {
  // The opportunity of a strength of 200 or more makes three offences a
  // plan instead of a war.
  player[kComputer].opportunity_planet[kHuman] = 7;
  // An opportunity strength of 250 passes the 200 needed, so the three offences become a
  // sneak-attack plan.
  player[kComputer].opportunity_strength[kHuman] = 250;
  player[kComputer].offences[kHuman] = 3;
  // The third argument is the reason, carried into the statement as 70 plus the reason.
  Sneak_Attack_Or_Declare_War(kComputer, kHuman, 2);
  EXPECT_EQ(+player[kComputer].sneak_attack_target, 7);
  EXPECT_EQ(+player[kComputer].sneak_victim, kHuman);
  EXPECT_EQ(+player[kComputer].sneak_statement, 70 + 2);
  // Only a plan: no war is declared yet.
  EXPECT_FALSE(Treaty_Is_War(player[kComputer].treaty[kHuman]));
  // Without one, war when its fleet is more than two thirds of the human's.
  player[2].opportunity_planet[kHuman] = -1;
  // 65 is below two thirds of 100, so there is no war.
  player[2].fleet_strength[kHuman] = 64;  // (64 + 1) x 100 / (99 + 1) = 65
  player[kHuman].fleet_strength[2] = 99;
  Sneak_Attack_Or_Declare_War(2, kHuman, 5);
  EXPECT_FALSE(Treaty_Is_War(player[2].treaty[kHuman]));
  // (66 + 1) x 100 / (99 + 1) = 67, above two thirds, so war is declared with the message 56 plus
  // the reason.
  player[2].fleet_strength[kHuman] = 66;
  Sneak_Attack_Or_Declare_War(2, kHuman, 5);
  EXPECT_TRUE(Treaty_Is_War(player[2].treaty[kHuman]));
  EXPECT_EQ(+player[2].pending_message[kHuman], 56 + 5);
}

TEST_F(MessagesTest, SneakAttackPlansAreKeptWhileHostileAndDroppedAfter) {
  // Plans an attack on target 4 against the human.
  Plan_Sneak_Attack(kComputer, kHuman, 4, SNEAK_FLEET);
  // While the hostility countdown is above zero the plan stands.
  player[kComputer].hostility_countdown = 3;
  NPC_Sneak_Attacks();
  EXPECT_EQ(+player[kComputer].sneak_attack_target, 4);
  player[kComputer].hostility_countdown = 0;
  // Once the countdown reaches zero, the target and the victim both reset to -1.
  NPC_Sneak_Attacks();
  EXPECT_EQ(+player[kComputer].sneak_attack_target, -1);
  EXPECT_EQ(+player[kComputer].sneak_victim, -1);
  // A human with whom the computer had a pact at the end of the last turn
  // is not weighed at all; below ten turns since the last threat nothing
  // comes of an evaluation.
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    const Snapshot before;
    Set_Random_Seed(seed);
    // Nine turns since the last threat is below the ten needed, so even the worst relation
    // produces nothing.
    player[kComputer].turns_since_threat[kHuman] = 9;
    player[kComputer].relation[kHuman] = -100;
    NPC_Sneak_Attacks();
    EXPECT_EQ(+player[kComputer].pending_message[kHuman], 0);
    EXPECT_EQ(+player[kComputer].sneak_attack_target, -1);
    before.Restore();
  }
  int outcomes = 0;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    const Snapshot before;
    Set_Random_Seed(seed);
    player[kComputer].turns_since_threat[kHuman] = 250;
    player[kComputer].relation[kHuman] = -100;
    player[kComputer].offences[kHuman] = 5;
    player[kComputer].last_grievance[kHuman] = 2;
    // A pact at the end of the last turn keeps the human out of the evaluation altogether.
    player[kComputer].previous_treaty[kHuman] = TREATY_NON_AGGRESSION;
    NPC_Sneak_Attacks();
    EXPECT_EQ(+player[kComputer].pending_message[kHuman], 0);
    // Without that pact, the outcome is a threat message, nothing, or a started hostility
    // countdown.
    player[kComputer].previous_treaty[kHuman] = TREATY_NONE;
    NPC_Sneak_Attacks();
    const int m = player[kComputer].pending_message[kHuman];
    EXPECT_TRUE(m == 0 || m == MESSAGE_THREAT_DEMANDS || m == MESSAGE_SNEAK_THREAT ||
                m == MESSAGE_COUNCIL_THREAT)
        << m;
    // Counts the seeds where something happened, so the final check proves the evaluation can act.
    outcomes += m != 0 || player[kComputer].hostility_countdown != 0 ? 1 : 0;
    before.Restore();
  }
  EXPECT_GT(outcomes, 0);
}

}  // namespace
