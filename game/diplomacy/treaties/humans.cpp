// What the computer empires' diplomacy offers the talks with humans: the
// chance of a friendly proposal, an exchange proposal, allies called to war,
// and the human modifier's reactions to refusals and acceptances.
#include <algorithm>

#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/colony/queries.h"
#include "game/model/research/valuation.h"
#include "game/model/settings.h"

namespace {

using namespace diplo;

constexpr int MIN_EXPECTATION = 10;
constexpr int MAX_PROPOSAL_RELUCTANCE = 40;
// Refusals that a computer disliking the human replaces with a curt one.
constexpr int FIRST_REFUSAL = 138;
constexpr int LAST_REFUSAL = 152;
constexpr int REFUSAL_174 = 174;
constexpr int CURT_REFUSAL = 175;
constexpr int DISLIKE_MODIFIER = -4;

// Writes the modifier, narrowed by To_16, into both empires' arrays so that i's view of j and j's
// view of i stay equal.
void Set_Human_Modifier(int i, int j, std::int64_t value) {
  player[i].human_modifier[j] = To_16(value);
  player[j].human_modifier[i] = player[i].human_modifier[j];
}

}  // namespace

void NPC_Required_Alliances(int i, int j) {
  // Acts only for an alliance, and then only on one draw in ten.
  if (!Valid(i) || !Valid(j) || player[i].treaty[j] != TREATY_ALLIANCE || R(10) != 1) return;
  int target = -1;
  // A target is any enemy of the ally j (by either war state) that i has met, has in range and
  // isn't already fighting. Later matches overwrite earlier ones, so the highest-numbered target
  // wins.
  for (int k = 0; k < Players(); ++k) {
    if (k == i || k == j) continue;
    const int s = player[k].treaty[j];
    if ((s == TREATY_WAR_COMPUTERS || s == TREATY_WAR_HUMAN) && player[i].contact[k] == 1 &&
        player[i].in_range[k] == 1 && !At_War(i, k)) {
      target = k;
    }
  }
  if (target < 0) return;
  // The pending message and allys_enemy tell j which war i joined on its behalf.
  player[i].pending_message[j] = MESSAGE_WAR_FOR_ALLIANCE;
  player[i].allys_enemy[j] = static_cast<std::uint8_t>(target);
  Declare_War(i, target);
}

int NPC_Good_Proposal_Check(int i, int j) {
  if (!Valid(i) || !Valid(j) || At_War(i, j)) return 0;
  const s_player& a = player[i];
  // l is a reluctance. It falls with i's pact attitude, i's good faith toward j, j's diplomat
  // bonus and the personality modifier. It rises with the relation, three times the human
  // modifier, and four times the difficulty.
  std::int64_t l = 10 - a.attitude[ATTITUDE_PACT][j] / 20 - a.good_faith[j] / 20 +
                   a.relation[j] / 20 - Best_Leader_Diplomat_Bonus(j) / 15 +
                   3 * static_cast<std::int64_t>(a.human_modifier[j]) + 4 * settings.difficulty -
                   personality_relation_modifiers[std::min<int>(a.personality, 5)] / 5;
  if (player[j].treaty[i] == TREATY_NON_AGGRESSION) l -= 4;
  if (player[j].treaty[i] == TREATY_ALLIANCE) l -= 8;
  if (Knows(j, APP_DIPLOMATIC_CORPS)) l -= 5;
  l = std::clamp<std::int64_t>(l, 0, MAX_PROPOSAL_RELUCTANCE);
  // With l clamped to 0..40, the chance is turns_since_proposal / (l*l/50 + 1) percent. For
  // example, l = 40 gives a divisor of 33, so 66 turns without a proposal gives about 2%. With l =
  // 0 the chance is the raw turn count.
  return R(100) <= a.turns_since_proposal[j] / (l * l / 50 + 1) ? 1 : 0;
}

void NPC_Tech_Exchange_Check(int i, int j) {
  if (!Valid(i) || !Valid(j) || player[i].pending_message[j] != 0 || At_War(i, j)) return;
  // The human's expectation percentage, floored at 10, scales what the computer asks for in
  // return.
  const std::int64_t expectation =
      std::max<std::int32_t>(Get_Tech_Exchange_Expectation(j, i), MIN_EXPECTATION);
  Set_Competition_Tech_Values(i);
  s_tech_worth wanted[HUMAN_TECH_ENTRIES];
  int n = 0;
  // Lists each exchangeable application the human j knows that has a nonzero doubled worth to
  // computer i.
  for (int a = 0; a < EXCHANGEABLE_APPS; ++a) {
    if (!Knows(j, a)) continue;
    const std::int64_t value = 2 * static_cast<std::int64_t>(Calc_Tech_Value(i, a));
    if (value != 0) wanted[n++] = {To_32(value), static_cast<std::uint8_t>(a)};
  }
  if (n == 0) return;
  // Most valuable first; stable_sort keeps application order among equal values.
  std::stable_sort(wanted, wanted + n,
                   [](const s_tech_worth& x, const s_tech_worth& y) { return x.value > y.value; });
  // Picks at random from the top half of the list. For example, with n = 5, R(3) - 1 yields index
  // 0, 1 or 2.
  const s_tech_worth& pick = wanted[R((n + 1) / 2) - 1];
  // The asked value is the pick's worth times the expectation percent, so 400 at 150% becomes 600.
  const std::int32_t want = To_32(static_cast<std::int64_t>(pick.value) * expectation / 100);
  std::uint8_t list[HUMAN_TECH_ENTRIES];
  std::int32_t values[HUMAN_TECH_ENTRIES];
  std::int16_t count = 0;
  Get_Differential_Tech_List(j, i, 0, static_cast<std::uint32_t>(std::max(want, 0)), list, values,
                             &count, 0);
  // The proposal is made only if i owns something j may receive worth up to that value.
  if (count < 1) return;
  player[i].pending_message[j] = MESSAGE_EXCHANGE_PROPOSAL;
  player[i].exchange_value[j] = want;
  player[i].exchange_technology[j] = pick.application;
}

void NPC_Message_Rejection_Check(int i, int j, std::int16_t* statement) {
  // Applies only while i's modifier toward j is -4 or lower. Only statements 138..152 and 174 are
  // swapped for the curt refusal.
  if (!Valid(i) || !Valid(j) || player[i].human_modifier[j] > DISLIKE_MODIFIER) return;
  const int s = *statement;
  if ((s < FIRST_REFUSAL || s > LAST_REFUSAL) && s != REFUSAL_174) return;
  *statement = CURT_REFUSAL;
  int value = 0;
  // The new modifier replaces the old one and depends on personality. For example, case 0 gives
  // R(4) - 6, and an honourable empire that j betrayed reacts the same way.
  switch (player[i].personality) {
    case 0:
      value = R(4) - 6;
      break;
    case 1:
    case 2:
      value = -1 - R(3);
      break;
    case 3:
      value = -R(4);
      break;
    case PERSONALITY_HONOURABLE:
      value = player[i].betrayed[j] == 1 ? R(4) - 6 : -R(3);
      break;
    default:
      value = -R(3);
      break;
  }
  Set_Human_Modifier(i, j, value);
}

void NPC_Proposal_Rejection_Accept(int i, int j, int accepted) {
  if (!Valid(i) || !Valid(j)) return;
  // On acceptance the modifier rises by one, but a negative one resets to 1 unless the personality
  // is 0. On refusal a non-positive modifier falls by one, while a positive one becomes -1, is
  // halved, or drops by one depending on personality. For example, m = 5 with personality 2 gives
  // 2.
  const std::int64_t m = player[i].human_modifier[j];
  const int p = player[i].personality;
  std::int64_t value = m;
  if (accepted == 1) {
    value = m >= 0 || p == 0 ? m + 1 : 1;
  } else if (m <= 0) {
    value = m - 1;
  } else if (p == 0) {
    value = -1;
  } else if (p <= 3) {
    value = m / 2;
  } else if (p == PERSONALITY_HONOURABLE) {
    value = player[i].betrayed[j] == 1 ? -1 : m;
  } else {
    value = m - 1;
  }
  Set_Human_Modifier(i, j, value);
}
