// The galactic council's rules: the sitting's nominees and members, the
// computer members' votes, the election and the human's answer to it.
#include "game/diplomacy/council/council.h"

#include "game/diplomacy/common.h"
#include "game/model/access/planets.h"
#include "game/model/messages.h"
#include "game/model/settings.h"
#include "game/model/surrender/surrender.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"

std::uint8_t council_nominees[COUNCIL_NOMINEES] = {};
std::int16_t council_nominee_votes[COUNCIL_NOMINEES] = {};
std::uint8_t council_members[COUNCIL_MAX_MEMBERS] = {};
std::int16_t council_member_votes[COUNCIL_MAX_MEMBERS] = {};
// Set by Reload_Main_Council_Screen; holds at most COUNCIL_MAX_MEMBERS and counts members, not
// nominees.
std::uint8_t council_total_members = 0;
std::int16_t council_total_votes = 0;
// The votes each nominee has gathered so far in the sitting; both are zeroed by
// Reload_Main_Council_Screen and again by Control_Main_Council_Screen before voting starts.
std::int16_t council_nominee_vote_total[COUNCIL_NOMINEES] = {};
// The empire whose vote is being handled, -1 between votes.
std::int8_t council_voter = -1;
// Must be set before each Council_Vote_Result call, which adds it to the chosen nominee's total.
std::int16_t council_vote_cast = 0;
// Index 0 or 1 into council_nominees: the last nominee voted for, and after Elect the elected one.
std::uint8_t council_vote_for = 0;
std::uint8_t council_state = COUNCIL_STATE_OVER;
// Set to the human's chosen nominee when he votes, and on defiance to the empire that goes to war
// with him.
std::uint8_t winning_player = 0;

namespace {

using namespace diplo;

// Added to the current turn after each sitting to give next_council_meeting_turn.
constexpr int COUNCIL_PERIOD = 25;
constexpr int MIN_EMPIRES = 3;
// Relation changes: an abstention costs 6 with both nominees; a vote gains 24 with the chosen
// nominee and loses 12 with the other.
constexpr int ABSTENTION_LOSS = -6;
constexpr int VOTE_GAIN = 24;
constexpr int VOTE_LOSS = -12;
// Stored in council_vote on abstention, so no nominee gets the remembered-vote bonus in
// Vote_Check.
constexpr std::uint8_t NO_VOTE = 255;
constexpr int ALLY_SCORE = 200;
// A war score of -1 fails against any draw of 0 or more, so an enemy does not vote yes.
constexpr int ENEMY_SCORE = -1;

// An empire counts when it is alive and its population gives at least one vote.
int Empires_With_Votes() {
  int n = 0;
  for (int p = 0; p < Players(); ++p) n += Alive(p) && Calc_Council_Vote(p) > 0 ? 1 : 0;
  return n;
}

// Strict comparison keeps the lower player index on equal votes; -1 when no living empire other
// than skip has a vote.
int Best_Nominee(int skip) {
  int best = -1;
  int most = 0;
  for (int p = 0; p < Players(); ++p) {
    if (p == skip || !Alive(p)) continue;
    const int v = Calc_Council_Vote(p);
    if (v > most) {
      most = v;
      best = p;
    }
  }
  return best;
}

int Second(int first) {
  return first == 0 ? 1 : 0;
}

void Elect(int index, int human) {
  council_vote_for = static_cast<std::uint8_t>(index);
  council_state = COUNCIL_STATE_ELECTED;
  COUNCIL_FLAG = static_cast<std::int16_t>(council_nominees[index] == human ? COUNCIL_ELECTED_HUMAN
                                                                            : COUNCIL_FINAL_RULING);
}

}  // namespace

// Rounds population/10 up, and negative population counts as 0: 25 gives 2 + 1 = 3 votes, 10 gives
// 1, 0 gives none.
int Calc_Council_Vote(int empire) {
  if (!Valid(empire)) return 0;
  const int population = std::max<int>(player[empire].total_population, 0);
  return population / 10 + (population % 10 != 0 ? 1 : 0);
}

// n is the nominee judged, v the computer voter, o the other nominee; war and alliance fix the
// score outright, otherwise the sum below is built from the voter's view of n.
int Vote_Check(int n, int v, int o) {
  if (!Valid(n) || !Valid(v)) return 0;
  const s_player& a = player[v];
  std::int64_t s = 0;
  if (At_War(v, n)) {
    s = ENEMY_SCORE;
  } else if (a.treaty[n] == TREATY_ALLIANCE) {
    s = ALLY_SCORE;
  } else {
    s = a.relation[n] + a.good_faith[n] + 2 * a.reputation[n] - 20 * a.human_modifier[n];
    // A voter at war with the rival nominee favours n by 100.
    if (Valid(o) && At_War(v, o)) s += 100;
    if (Vorun_Owner() == n) s += 40;
    if (Charismatic(n)) s += 40;
    if (Repulsive(n)) s -= 100;
    if (Knows(n, APP_DIPLOMATIC_CORPS)) s += 30;
    // Rewards the nominee this voter chose at the previous sitting, as recorded by
    // Council_Vote_Result.
    if (a.council_vote == n) s += 50;
    if (a.treaty[n] == TREATY_NON_AGGRESSION) s += 50;
    if (a.trade_treaty[n] != 0) s += 25;
    if (a.research_treaty[n] != 0) s += 25;
    // On difficulty 3 or 4 a human nominee's score is scaled by 6/(difficulty+6): at difficulty 3
    // a score of 90 becomes 540/9 = 60.
    if (Is_Human(n) && settings.difficulty > 2) s = s * 6 / (settings.difficulty + 6);
  }
  // The vote is yes when the draw does not exceed the score, so higher scores pass more often.
  return R(200) <= s ? 1 : 0;
}

bool Reload_Main_Council_Screen() {
  // No sitting unless at least two living empires hold votes.
  if (Empires_With_Votes() < 2) return false;
  const int first = Best_Nominee(-1);
  int second = -1;
  int most = 0;
  // Same search as Best_Nominee, skipping the first nominee, so equal votes again go to the lower
  // index.
  for (int p = 0; p < Players(); ++p) {
    if (p == first || !Alive(p)) continue;
    const int v = Calc_Council_Vote(p);
    if (v > most) {
      most = v;
      second = p;
    }
  }
  if (first < 0 || second < 0) return false;
  council_nominees[0] = static_cast<std::uint8_t>(first);
  council_nominees[1] = static_cast<std::uint8_t>(second);
  council_nominee_votes[0] = static_cast<std::int16_t>(Calc_Council_Vote(first));
  council_nominee_votes[1] = static_cast<std::int16_t>(Calc_Council_Vote(second));
  int members = 0;
  // Every other living empire joins in player order, even with 0 votes, until six members are
  // taken.
  for (int p = 0; p < Players() && members < COUNCIL_MAX_MEMBERS; ++p) {
    if (p == first || p == second || !Alive(p)) continue;
    council_members[members] = static_cast<std::uint8_t>(p);
    council_member_votes[members] = static_cast<std::int16_t>(Calc_Council_Vote(p));
    ++members;
  }
  council_total_members = static_cast<std::uint8_t>(members);
  // The total counts nominees' votes too; it is the base of the two-thirds threshold in
  // Council_Finished_Voting.
  std::int64_t total = council_nominee_votes[0] + council_nominee_votes[1];
  for (int m = 0; m < members; ++m) total += council_member_votes[m];
  council_total_votes = To_16(total);
  council_nominee_vote_total[0] = council_nominee_vote_total[1] = 0;
  // Most votes first; members with equal votes keep their order.
  for (int pass = 0; pass < members; ++pass) {
    // Swapping only on strictly greater votes keeps equal members in player order; members passes
    // are enough to sort the list.
    for (int m = 0; m + 1 < members; ++m) {
      if (council_member_votes[m + 1] > council_member_votes[m]) {
        std::swap(council_member_votes[m], council_member_votes[m + 1]);
        std::swap(council_members[m], council_members[m + 1]);
      }
    }
  }
  council_voter = -1;
  return true;
}

// Choices other than COUNCIL_VOTE_FIRST and COUNCIL_VOTE_SECOND are all treated as an abstention.
void Council_Vote_Result(int choice, int voter) {
  if (!Valid(voter)) return;
  const int first = council_nominees[0];
  const int second = council_nominees[1];
  if (choice == COUNCIL_VOTE_FIRST || choice == COUNCIL_VOTE_SECOND) {
    const int index = choice == COUNCIL_VOTE_FIRST ? 0 : 1;
    const int chosen = council_nominees[index];
    const int other = council_nominees[Second(index)];
    council_state = COUNCIL_STATE_VOTE;
    council_nominee_vote_total[index] =
        To_16(council_nominee_vote_total[index] + council_vote_cast);
    council_vote_for = static_cast<std::uint8_t>(index);
    Change_Relations(VOTE_GAIN, voter, chosen, REASON_COUNCIL_FOR, 0, 0);
    Change_Relations(VOTE_LOSS, voter, other, REASON_COUNCIL_AGAINST, 0, 0);
    // Remembered for the +50 in Vote_Check at the next sitting.
    player[voter].council_vote = static_cast<std::uint8_t>(chosen);
  } else {
    council_state = COUNCIL_STATE_ABSTENTION;
    Change_Relations(ABSTENTION_LOSS, voter, second, REASON_GENERAL, 0, 0);
    Change_Relations(ABSTENTION_LOSS, voter, first, REASON_GENERAL, 0, 0);
    player[voter].council_vote = NO_VOTE;
  }
  // Each vote shows its own message; the state set just above selects its text.
  Show_Council_Message();
}

void Council_Votes(int human) {
  const int first = council_nominees[0];
  const int second = council_nominees[1];
  for (int m = 0; m < council_total_members; ++m) {
    const int voter = council_members[m];
    if (voter == human || voter == first || voter == second) continue;
    // Each nominee is judged on its own with the other as rival; the voter picks a side only when
    // exactly one check passes, so both or neither passing gives an abstention.
    const int a = Vote_Check(first, voter, second);
    const int b = Vote_Check(second, voter, first);
    const int choice = a == 1 && b != 1   ? COUNCIL_VOTE_FIRST
                       : a != 1 && b == 1 ? COUNCIL_VOTE_SECOND
                                          : COUNCIL_VOTE_ABSTAIN;
    // Voter and vote weight are set before the result, which reads council_vote_cast.
    council_voter = static_cast<std::int8_t>(voter);
    council_vote_cast = council_member_votes[m];
    Council_Vote_Result(choice, voter);
  }
  // Computer nominees vote for themselves (choice index + 1) when they hold any votes; a human
  // nominee is left to Council_Player_Vote.
  for (int index = 0; index < COUNCIL_NOMINEES; ++index) {
    const int nominee = council_nominees[index];
    if (nominee == human) continue;
    council_voter = static_cast<std::int8_t>(nominee);
    council_vote_cast = council_nominee_votes[index];
    Council_Vote_Result(council_vote_cast > 0 ? index + 1 : COUNCIL_VOTE_ABSTAIN, nominee);
  }
  // The human votes last, after every computer vote has been counted.
  if (Valid(human)) Council_Player_Vote(human);
}

void Council_Player_Vote(int human) {
  council_vote_cast = static_cast<std::int16_t>(Calc_Council_Vote(human));
  council_voter = static_cast<std::int8_t>(human);
  int choice = Council_Player_Vote_Choice();
  // Any answer from the service other than the two nominees counts as an abstention.
  if (choice != COUNCIL_VOTE_FIRST && choice != COUNCIL_VOTE_SECOND) choice = COUNCIL_VOTE_ABSTAIN;
  if (choice != COUNCIL_VOTE_ABSTAIN) winning_player = council_nominees[choice - 1];
  Council_Vote_Result(choice, human);
  council_voter = -1;
}

void Council_Finished_Voting(int human) {
  // This is 2/3 of the total rounded up: 10 votes need 22/3 = 7, 9 votes need 20/3 = 6.
  const std::int64_t threshold = (2 * static_cast<std::int64_t>(council_total_votes) + 2) / 3;
  // The first nominee is checked first; with neither reaching the threshold nobody is elected and
  // COUNCIL_FLAG keeps its value.
  if (council_nominee_vote_total[0] >= threshold) {
    Elect(0, human);
  } else if (council_nominee_vote_total[1] >= threshold) {
    Elect(1, human);
  } else {
    council_state = COUNCIL_STATE_NOBODY;
  }
  Show_Council_Message();
}

void Council_Accept_Ruling(int human) {
  // Control_Main_Council_Screen sets this flag before voting and only Elect changes it, so a
  // sitting without an election stops here.
  if (COUNCIL_FLAG == COUNCIL_NONE_ELECTED) return;
  const int elected = council_nominees[council_vote_for];
  // Without a human the ruling is always accepted.
  const int answer = Valid(human) ? Council_Ruling_Choice() : COUNCIL_RULING_ACCEPTED;
  if (answer == COUNCIL_RULING_ACCEPTED) {
    council_state = COUNCIL_STATE_OVER;
    council_winner = static_cast<std::int16_t>(elected);
    // The ceremony and the win clip play only when the human is the one elected.
    if (elected == human) {
      Council_Player_Voted_Winner();
      Play_Diplomatic_Win_Flic();
    }
    player[elected].council_elected = 1;
  } else if (answer == COUNCIL_RULING_DEFIED && Valid(human)) {
    council_state = COUNCIL_STATE_DEFIED;
    const int other = council_nominees[Second(council_vote_for)];
    // If the human was elected and defies, the rival nominee leads the war; otherwise the elected
    // empire does.
    winning_player =
        static_cast<std::uint8_t>(COUNCIL_FLAG == COUNCIL_ELECTED_HUMAN ? other : elected);
    const int w = winning_player;
    // The council's answer is heard first; the surrenders and the war follow.
    Show_Council_Message();
    // Each other living empire that May_Surrender_Empire allows surrenders to the leader before
    // Do_Surrenders completes them.
    for (int e = 0; e < Players(); ++e) {
      if (e == w || e == human || !Alive(e)) continue;
      if (May_Surrender_Empire(e, w)) Surrender_Empire(e, w);
    }
    Do_Surrenders();
    // The leader drops every agreement with the human before declaring war.
    Break_Trade(w, human);
    Break_Research(w, human);
    Break_Tribute(w, human);
    Break_Treaties(w, human);
    Declare_War(w, human);
  }
}

void Control_Main_Council_Screen(int human) {
  // When no sitting can be formed nothing is shown and the state is left as it was.
  if (!Reload_Main_Council_Screen()) return;
  COUNCIL_FLAG = COUNCIL_NONE_ELECTED;
  council_state = COUNCIL_STATE_OPENS;
  council_nominee_vote_total[0] = council_nominee_vote_total[1] = 0;
  Show_Council_Message();
  // Moves from the opening to the nominations, whose message is shown next.
  Next_Council_State();
  Show_Council_Message();
  Council_Votes(human);
  Council_Finished_Voting(human);
  Council_Accept_Ruling(human);
  // After an outcome, whether elected, nobody, defied or over, this ends the sitting at
  // COUNCIL_STATE_OVER.
  Next_Council_State();
  if (Valid(human)) something_interesting_happened[human] = 1;
}

void Next_Council_State() {
  switch (council_state) {
    case COUNCIL_STATE_OPENS:
      council_state = COUNCIL_STATE_NOMINEES;
      break;
    case COUNCIL_STATE_NOMINEES:
      council_state = COUNCIL_STATE_VOTE;
      break;
    case COUNCIL_STATE_VOTE:
    // Vote states are left as they are, so the count of votes does not advance the sitting.
    case COUNCIL_STATE_ABSTENTION:
      break;  // each vote's message waits for its own click
    default:
      council_state = COUNCIL_STATE_OVER;
      break;
  }
}

// Needs turn 25 or later, three living empires, at least half the stars owned (7 of 15, integer
// half), two empires with votes, and either the planned turn reached or COUNCIL_FLAG at 0.
bool Council_Due() {
  const int t = Turn();
  int alive = 0;
  for (int p = 0; p < Players(); ++p) alive += Alive(p) ? 1 : 0;
  int owned = 0;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) owned += star[s].owner != -1 ? 1 : 0;
  return t >= FIRST_COUNCIL_TURN && alive >= MIN_EMPIRES && owned >= NUM_STARS / 2 &&
         (t >= next_council_meeting_turn || COUNCIL_FLAG == 0) && Empires_With_Votes() >= 2;
}

void Check_For_Council_Meeting() {
  if (!Council_Due()) return;
  Main_Council_Screen();
  // The next sitting is planned 25 turns on from the current turn.
  next_council_meeting_turn = static_cast<std::int16_t>(Turn() + COUNCIL_PERIOD);
}

void Check_For_Council_Of_Computers() {
  if (!Council_Due()) return;
  // Passes -1 so every vote is a computer's and the ruling is accepted.
  Control_Main_Council_Screen(-1);
  next_council_meeting_turn = static_cast<std::int16_t>(Turn() + COUNCIL_PERIOD);
}
