/*
 * Tests of the council's rules, driven directly rather than through the screen. Each empire's
 * votes come from its population, and the two largest vote holders become the nominees. Election
 * needs two-thirds of all votes. Computer voters decide by treaty and relation, and each vote
 * shifts the nominees' opinions. The human's vote and ruling answer are queued with
 * Queue_Human_Answer before Control_Main_Council_Screen runs. Snapshot restores the galaxy so a
 * second case in the same test starts from the same state. A council-state table checks which
 * states a click moves on.
 */
#include "game/diplomacy/council/council.h"

#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/events.h"
#include "game/model/settings.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"

namespace {

using diplotest::Snapshot;

using diplotest::kHuman;

// Votes are population divided by ten, rounded up: 60, 90, 50, 30 and 70 give 6, 9, 5, 3 and 7, 30
// in all. The two largest, players 1 and 4, are nominated and the other three sit as members.
class CouncilTest : public diplotest::DiplomacyTest {
 protected:
  void SetUp() override {
    diplotest::DiplomacyTest::SetUp();
    Start(5);
    // Populations 60, 90, 50, 30, 70: nominees 1 (9 votes) and 4 (7).
    const int population[5] = {60, 90, 50, 30, 70};
    for (int p = 0; p < 5; ++p)
      player[p].total_population = static_cast<std::int16_t>(population[p]);
    council_winner = -1;
  }
};

TEST_F(CouncilTest, VotesNomineesAndTheTwoThirdsThreshold) {
  struct Votes {
    int population, votes;
  };
  // Each pair is population then votes. Zero population gives no vote, while 1 and 10 both give
  // one and 11 gives two, which is the rounding up.
  for (const Votes v : {Votes{0, 0}, Votes{1, 1}, Votes{10, 1}, Votes{11, 2}, Votes{95, 10}}) {
    player[3].total_population = static_cast<std::int16_t>(v.population);
    EXPECT_EQ(Calc_Council_Vote(3), v.votes) << v.population;
  }
  player[3].total_population = 30;
  ASSERT_TRUE(Reload_Main_Council_Screen());
  EXPECT_EQ(council_nominees[0], 1);
  EXPECT_EQ(council_nominees[1], 4);
  EXPECT_EQ(council_total_members, 3);
  EXPECT_EQ(council_members[0], 0);  // 6 votes
  EXPECT_EQ(council_members[1], 2);  // 5
  EXPECT_EQ(council_members[2], 3);  // 3
  // Member order follows the vote counts in the trailing comments, largest first.
  EXPECT_EQ(council_total_votes, 30);
  // With 30 votes 20 elect; with 31, 21.
  for (const auto& [total, needed] : {std::pair{30, 20}, std::pair{31, 21}}) {
    council_total_votes = static_cast<std::int16_t>(total);
    for (const int cast : {needed - 1, needed}) {
      // COUNCIL_FLAG is reset before each call, so each outcome is read from that call alone.
      COUNCIL_FLAG = 1;
      council_nominee_vote_total[0] = static_cast<std::int16_t>(cast);
      council_nominee_vote_total[1] = 0;
      Council_Finished_Voting(kHuman);
      EXPECT_EQ(COUNCIL_FLAG, cast == needed ? 3 : 1) << total << " " << cast;
      EXPECT_EQ(council_state, cast == needed ? COUNCIL_STATE_ELECTED : COUNCIL_STATE_NOBODY);
    }
  }
  // Fewer than two empires with votes: no council.
  for (int p = 1; p < 5; ++p) player[p].total_population = 0;
  EXPECT_FALSE(Reload_Main_Council_Screen());
}

TEST_F(CouncilTest, ComputerVotersJudgeTheNominees) {
  // At war: never; allied: always.
  Declare_War(2, 1);
  // Fifty seeds show the war rule holds whatever the random draw. A nominee that member 2 is at
  // war with gets a zero vote every time.
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    Set_Random_Seed(seed);
    EXPECT_EQ(Vote_Check(1, 2, 4), 0);
  }
  Declare_Peace(2, 4);
  Start_Treaty(2, 4, TREATY_NON_AGGRESSION);
  Start_Treaty(2, 4, TREATY_ALLIANCE);
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    Set_Random_Seed(seed);
    EXPECT_EQ(Vote_Check(4, 2, 1), 1);
  }
  // A human nominee's score of 100 counts 60 at difficulty 4: the vote
  // comes with Random(200) <= 60.
  settings.difficulty = 4;
  player[3].relation[kHuman] = 100;  // the score before scaling
  int yes = 0;
  // At about 60 in 200 the expected count is near 600 of 2000 draws. The bounds of 500 and 700
  // leave room for the spread across seeds.
  for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
    Set_Random_Seed(seed);
    yes += Vote_Check(kHuman, 3, 1);
  }
  EXPECT_GT(yes, 2000 * 50 / 200);
  EXPECT_LT(yes, 2000 * 70 / 200);
}

// Member 2 casts 5 votes for the first nominee, player 1. Player 1's relation to the voter rises,
// and the other nominee's falls by half as much. An abstention by member 3 costs 6 with each
// nominee. council_vote records 1 for the first nominee and 255 for an abstention.
TEST_F(CouncilTest, VotesMoveTheNomineesOpinions) {
  ASSERT_TRUE(Reload_Main_Council_Screen());
  council_vote_cast = 5;
  Council_Vote_Result(COUNCIL_VOTE_FIRST, 2);
  EXPECT_EQ(council_nominee_vote_total[0], 5);
  EXPECT_GT(+player[1].relation[2], 0);  // +24 from the one voted for
  EXPECT_LT(+player[4].relation[2], 0);  // -12 from the other
  EXPECT_EQ(+player[1].worst_reason[2], REASON_COUNCIL_FOR);
  EXPECT_EQ(+player[2].council_vote, 1);
  Council_Vote_Result(COUNCIL_VOTE_ABSTAIN, 3);
  EXPECT_EQ(council_state, COUNCIL_STATE_ABSTENTION);
  EXPECT_EQ(+player[1].relation[3], -6);
  EXPECT_EQ(+player[4].relation[3], -6);
  EXPECT_EQ(+player[3].council_vote, 255);
}

// Everybody allied with nominee 1, members 2 and 3 at war with nominee 4.
void Rally_To_One() {
  // Nominee 1 is skipped because no empire makes a treaty with itself. The two wars keep members 2
  // and 3 from voting for nominee 4.
  for (int p = 0; p < 5; ++p) {
    if (p == 1) continue;
    Start_Treaty(p, 1, TREATY_NON_AGGRESSION);
    Start_Treaty(p, 1, TREATY_ALLIANCE);
  }
  Declare_War(2, 4);
  Declare_War(3, 4);
}

TEST_F(CouncilTest, TheHumanAcceptsOrDefiesTheRuling) {
  Rally_To_One();
  {
    // Answers are consumed in queue order, the vote first and then the ruling. Accepting makes
    // nominee 1 council_winner.
    const Snapshot before;
    Queue_Human_Answer(COUNCIL_VOTE_FIRST);
    Queue_Human_Answer(COUNCIL_RULING_ACCEPTED);
    Control_Main_Council_Screen(kHuman);
    EXPECT_EQ(COUNCIL_FLAG, 3);
    EXPECT_EQ(council_winner, 1);
    EXPECT_EQ(+player[1].council_elected, 1);
    before.Restore();
  }
  // Defied: the others rally to the elected empire, which declares war.
  council_winner = -1;
  // council_winner is cleared again because Restore brings back the galaxy but the test sets it
  // anew here.
  Queue_Human_Answer(COUNCIL_VOTE_FIRST);
  Queue_Human_Answer(COUNCIL_RULING_DEFIED);
  Control_Main_Council_Screen(kHuman);
  EXPECT_EQ(council_winner, -1);
  // Defying leaves no council_winner but names player 1 winning_player. The three other computer
  // empires end eliminated.
  EXPECT_EQ(winning_player, 1);
  EXPECT_TRUE(Treaty_Is_War(player[1].treaty[kHuman]));
  for (const int p : {2, 3, 4}) EXPECT_EQ(+player[p].surrender_to, -1) << p;  // handed over
  for (const int p : {2, 3, 4}) EXPECT_NE(+player[p].eliminated, 0) << p;
}

TEST_F(CouncilTest, NoAnswerLeavesTheRulingStandingAndAComputerGameAcceptsIt) {
  Rally_To_One();
  // Nominee 1's own 9 votes plus members 2 and 3's 5 and 3 make 17. That is exactly two-thirds of
  // 25, so the ruling passes without the human's single vote.
  player[kHuman].total_population = 10;  // 17 of 25 votes without the human's
  {
    const Snapshot before;
    // With no answer queued the human abstains. The ruling stands as COUNCIL_FLAG 3, but no
    // acceptance means council_winner stays −1.
    Control_Main_Council_Screen(kHuman);  // abstains, no answer
    EXPECT_EQ(COUNCIL_FLAG, 3);
    EXPECT_EQ(council_winner, -1);
    before.Restore();
  }
  stardate = FIRST_STARDATE + 30;
  for (int s = 0; s < 4; ++s) star[fixture::Add_Star(20 * s, 20)].owner = 1;
  COUNCIL_FLAG = 0;
  // COUNCIL_FLAG is cleared first so the computers' council is held anew. It elects player 1 and
  // schedules the next meeting for turn 55.
  Check_For_Council_Of_Computers();
  EXPECT_EQ(council_winner, 1);
  EXPECT_EQ(next_council_meeting_turn, 55);
}

}  // namespace

TEST(CouncilStateTest, AClickMovesTheSittingOnExceptDuringTheVotes) {
  // The votes' own messages wait for their clicks; only the opening, the
  // nominations and the outcomes lead on.
  const std::pair<std::uint8_t, std::uint8_t> steps[] = {
      {COUNCIL_STATE_OPENS, COUNCIL_STATE_NOMINEES},
      {COUNCIL_STATE_NOMINEES, COUNCIL_STATE_VOTE},
      {COUNCIL_STATE_VOTE, COUNCIL_STATE_VOTE},
      {COUNCIL_STATE_ABSTENTION, COUNCIL_STATE_ABSTENTION},
      {COUNCIL_STATE_ELECTED, COUNCIL_STATE_OVER},
      {COUNCIL_STATE_NOBODY, COUNCIL_STATE_OVER},
      {COUNCIL_STATE_DEFIED, COUNCIL_STATE_OVER},
  };
  // Each pair is a starting state and the state one Next_Council_State call should leave.
  for (const auto& [from, to] : steps) {
    council_state = from;
    Next_Council_State();
    EXPECT_EQ(+council_state, +to) << +from;
  }
  // council_state is global, so it is left at OVER and no later test starts mid-sitting.
  council_state = COUNCIL_STATE_OVER;
}
