// The answer to a human's treaty proposal: the common acceptance test, the
// refusal that names a reason, the counter-demand and the acceptance.
#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/model/colony/queries.h"
#include "game/services/ai.h"

namespace {

using namespace diplo;

// Thresholds of the acceptance test by treaty kind.
constexpr int PACT_THRESHOLD = 75;
constexpr int ALLIANCE_THRESHOLD = 125;
constexpr int TRADE_THRESHOLD = 60;
constexpr int RESEARCH_THRESHOLD = 40;
constexpr int ALLIANCE_MIN_RELATION = 50;
constexpr int PEACE_MIN_WAR_TURNS = 10;
// Levels of the counter-demand for grades 1 and 2.
constexpr int COUNTER_LEVEL_GRADE_1 = 4;
constexpr int COUNTER_LEVEL_GRADE_2 = 8;
// The trait that makes an empire's envoys more welcome (race special 25).
constexpr int TRAIT_DIPLOMATS = 25;

// Each reason is tried only on a fresh R(4) draw of 1, in order, and the first that holds is
// spoken. A grievance of 1..9 offsets the reputation statement to name it. The number of draws
// made varies with how far the chain gets.
int Refusal_Statement(int i, int j) {
  const s_player& a = player[i];
  if (R(4) == 1 && a.broken_kind[j] != 0) return STATEMENT_REFUSE_BROKEN_BEFORE;
  if (R(4) == 1 && a.personality == PERSONALITY_HONOURABLE && a.betrayed[j] != 0) {
    return STATEMENT_REFUSE_BETRAYED;
  }
  if (R(4) == 1 && a.reputation[j] != 0) return STATEMENT_REFUSE_REPUTATION;
  if (R(4) == 1 && a.last_grievance[j] != 0) {
    return STATEMENT_REFUSE_REPUTATION + a.last_grievance[j];
  }
  return STATEMENT_REFUSE;
}

// The threshold rises with j's wars on i, with i's stronger fleet and with i's attacks underway
// against j. It falls with i's wars on j, j's attacks on i, reputation, good faith, war losses and
// longer wars. Example: equal war counts, fleet comparison 100, no attacks and zero record values
// at 20 war turns give 100 - 11 = 89.
int Peace_Threshold(int i, int j) {
  const s_player& a = player[i];
  std::int64_t t = 25 * Get_War_Count(j, i) + 100 - 25 * Get_War_Count(i, j) +
                   (Fleet_Strength_Comparison(i, j) - 100) / 2 +
                   100 * Number_Of_Attacks_Underway(i, j) - 50 * Number_Of_Attacks_Underway(j, i);
  t = t - a.reputation[j] - a.good_faith[j] - Total_War_Loss_Comparison(i, j) -
      (a.war_turns[j] - 9) + a.relation[j];
  return static_cast<int>(std::clamp<std::int64_t>(t, INT16_MIN, INT16_MAX));
}

// Pacts, trade and research offered to an existing ally may get the ally statement on a 1-in-3
// draw. Any remembered gift may get the gift statement on a 1-in-4 draw. Otherwise the statement
// follows the kind, and peace and any other kind fall to the default.
int Acceptance_Statement(int i, int j, int kind) {
  const bool side =
      kind == TREATY_NON_AGGRESSION || kind == TREATY_KIND_TRADE || kind == TREATY_KIND_RESEARCH;
  if (side && R(3) == 1 && player[i].treaty[j] == TREATY_ALLIANCE) return STATEMENT_ACCEPT_AS_ALLY;
  if (R(4) == 1 && player[i].last_gift_kind[j] != 0) return STATEMENT_ACCEPT_FOR_GIFT;
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      return STATEMENT_ACCEPT_PACT;
    case TREATY_ALLIANCE:
      return STATEMENT_ACCEPT_ALLIANCE;
    case TREATY_KIND_TRADE:
      return STATEMENT_ACCEPT_TRADE;
    case TREATY_KIND_RESEARCH:
      return STATEMENT_ACCEPT_RESEARCH;
    default:
      return STATEMENT_ACCEPT_PEACE;
  }
}

}  // namespace

// Scores v = R(100) + good faith + relation + reputation (counted twice for honourable empires) -
// threshold + the personality modifier + the topic's attitude. Bonuses for j's charisma, trait,
// diplomatic corps and leader are then added. Grades: below -75 refused, -75..-51 grade 2, -50..-1
// grade 1, 0 and up accepted; for example v = -60 gives grade 2.
int Diplomacy_Test(int i, int j, int threshold, int topic) {
  if (!Valid(i) || !Valid(j) || topic < TOPIC_PACT || topic > TOPIC_PEACE) return GRADE_REFUSED;
  const s_player& a = player[i];
  std::int64_t s = a.good_faith[j] + a.relation[j] + a.reputation[j];
  if (a.personality == PERSONALITY_HONOURABLE) s += a.reputation[j];
  threshold -= personality_relation_modifiers[Get_Player_Diplomacy_Personality(i, j)];
  std::int64_t v = R(100) + s - threshold + a.attitude[topic][j];
  Adjust_Diplomat_Modifiers(i, j);
  const int drop = topic == TOPIC_EXCHANGE ? R(50) + 20
                   : topic == TOPIC_PEACE  ? R(50) + 50
                                           : R(30) + 20;
  // The attitude is lowered only after v has read it, so repeated proposals on one topic score
  // lower each time. The drop is R(50)+20 for exchange, R(50)+50 for peace and R(30)+20 otherwise.
  // Check_Treaty_Proposal passes TOPIC_PACT for every treaty kind.
  player[i].attitude[topic][j] = To_16(player[i].attitude[topic][j] - drop);
  if (Charismatic(j)) {
    v += 50;
  } else if (Repulsive(j)) {
    v -= 50;
  }
  if (player[j].race_specials[TRAIT_DIPLOMATS] != 0) v += 25;
  if (Knows(j, APP_DIPLOMATIC_CORPS)) v += 30;
  v += Best_Leader_Diplomat_Bonus(j);
  if (v < -75) return GRADE_REFUSED;
  if (v < -50) return 2;
  if (v < 0) return 1;
  return GRADE_ACCEPTED;
}

int Check_Treaty_Proposal(int i, int j, int kind, std::int16_t* statement, int* extra_kind,
                          int* extra_technology, int* extra_money, int* extra_star,
                          int* extra_tribute) {
  *extra_kind = EXTRA_NONE;
  // Invalid empires are refused outright, without drawing any random numbers.
  if (!Valid(i) || !Valid(j)) {
    *statement = STATEMENT_REFUSE;
    return GRADE_REFUSED;
  }
  int grade = GRADE_REFUSED;
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      grade = Diplomacy_Test(i, j, PACT_THRESHOLD, TOPIC_PACT);
      break;
    case TREATY_ALLIANCE:
      // Good faith is both in the score and added to the threshold, so for alliances it cancels
      // out. What remains is relation and reputation against 125.
      grade = Diplomacy_Test(i, j, player[i].good_faith[j] + ALLIANCE_THRESHOLD, TOPIC_PACT);
      // A relation below 50 refuses the alliance whatever the draw gave. The test has still run,
      // so the pact attitude has dropped all the same.
      if (player[i].relation[j] < ALLIANCE_MIN_RELATION) grade = GRADE_REFUSED;
      break;
    case TREATY_PEACE:
      grade = Diplomacy_Test(i, j, Peace_Threshold(i, j), TOPIC_PACT);
      // Peace is refused during the first 10 turns of a war, after the test has already lowered
      // the attitude.
      if (player[i].war_turns[j] < PEACE_MIN_WAR_TURNS) grade = GRADE_REFUSED;
      break;
    case TREATY_KIND_TRADE:
      grade = Diplomacy_Test(i, j, TRADE_THRESHOLD, TOPIC_PACT);
      break;
    case TREATY_KIND_RESEARCH:
      grade = Diplomacy_Test(i, j, RESEARCH_THRESHOLD, TOPIC_PACT);
      break;
    default:
      *statement = STATEMENT_REFUSE;
      return GRADE_REFUSED;
  }
  if (grade == GRADE_REFUSED) {
    *statement = static_cast<std::int16_t>(Refusal_Statement(i, j));
    return GRADE_REFUSED;
  }
  if (grade == GRADE_ACCEPTED) {
    *statement = static_cast<std::int16_t>(Acceptance_Statement(i, j, kind));
    return grade;
  }
  // Accepted only with something more: a counter-demand. Side treaties are
  // not bargained over; a refused trade treaty says nothing new.
  if (kind == TREATY_KIND_TRADE || kind == TREATY_KIND_RESEARCH) {
    if (kind == TREATY_KIND_RESEARCH) *statement = STATEMENT_REFUSE;
    return GRADE_REFUSED;
  }
  // Grade 1 asks a level-4 demand and grade 2 a level-8 one. At level 4 tribute is possible but a
  // star is not. At level 8 a star is possible but tribute is not (it stops at 6).
  const int level = grade == 1 ? COUNTER_LEVEL_GRADE_1 : COUNTER_LEVEL_GRADE_2;
  int found = 0;
  if (kind == TREATY_PEACE) {
    found = Get_Demands(i, j, level, true, true, true, true);
  } else if ((kind == TREATY_NON_AGGRESSION && R(2) == 1) ||
             (kind == TREATY_ALLIANCE && R(4) == 1)) {
    found = Get_Demands(i, j, level, false, true, true, false);
  }
  if (found != 1) {
    *statement = STATEMENT_REFUSE;
    return GRADE_REFUSED;
  }
  // Get_Demands sets at most one of the four globals, so only one of these blocks fills in the
  // extra. The extra's value is written only through the pointer of its own kind.
  if (diplomacy_proposal_tribute_bribe != 0) {
    *extra_kind = EXTRA_TRIBUTE;
    *extra_tribute = diplomacy_proposal_tribute_bribe;
  }
  if (diplomacy_proposal_gold_bribe != 0) {
    *extra_kind = EXTRA_MONEY;
    *extra_money = diplomacy_proposal_gold_bribe;
  }
  if (diplomacy_proposal_system_bribe != -1) {
    *extra_kind = EXTRA_STAR;
    *extra_star = diplomacy_proposal_system_bribe;
  }
  if (diplomacy_proposal_tech_bribe1 != 0) {
    *extra_kind = EXTRA_TECHNOLOGY;
    *extra_technology = diplomacy_proposal_tech_bribe1;
  }
  *statement = STATEMENT_COUNTER_DEMAND;
  // Only a counter-demand is recorded in both empires. The refusal and acceptance paths above
  // return before this point.
  Set_Demands(i, j);
  return grade;
}
