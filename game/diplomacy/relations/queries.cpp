// Small queries of relations and treaties and the comparisons between two
// empires that the computer empires' diplomacy weighs.
#include <algorithm>

#include "engine/special/random.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"

using namespace diplo;

namespace {

// Comparisons between two empires are percentages clamped to plus or minus this value.
// Tech_Comparison and Population_Comparison also return it directly when the first empire's own
// value is zero.
constexpr int COMPARISON_LIMIT = 300;
constexpr int FLEET_STRENGTH_LIMIT = 800;
// This floor keeps both divisors in Total_War_Loss_Comparison at 10 or more. Empires with no
// losses then compare as equal rather than dividing by zero.
constexpr int MIN_WAR_LOSSES = 10;

// Takes a 64-bit value so that products such as a difference times 100 cannot overflow before
// clamping. For example, 450 becomes 300 and -1000 becomes -300.
int Clamp_300(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -COMPARISON_LIMIT, COMPARISON_LIMIT));
}

// The owner's recorded strength of its fleet as seen against b, read as 64-bit so the callers' +1
// and *100 cannot overflow.
std::int64_t Fleet(int a, int b) {
  return player[a].fleet_strength[b];
}

}  // namespace

// Invalid empires are refused. A pact needs no war and no alliance, and an alliance can only grow
// out of a pact. Peace can only be proposed during a war. Trade and research need no war and no
// such treaty already in place. Any other kind passes. For example, with a pact in force an
// alliance is valid, but with no treaty it is not.
bool Valid_Treaty_Proposal(int proposer, int receiver, int kind) {
  if (!Valid(proposer) || !Valid(receiver)) return false;
  const int s = player[proposer].treaty[receiver];
  // Offering the state already held, such as an alliance to an ally, is refused before any
  // kind-specific rule.
  if (kind == s) return false;
  const bool war = Treaty_Is_War(s);
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      return !war && s != TREATY_ALLIANCE;
    case TREATY_ALLIANCE:
      return s == TREATY_NON_AGGRESSION;
    case TREATY_PEACE:
      return war;
    case TREATY_KIND_TRADE:
      return !war && player[proposer].trade_treaty[receiver] == 0;
    case TREATY_KIND_RESEARCH:
      return !war && player[proposer].research_treaty[receiver] == 0;
    default:
      return true;
  }
}

// Returns the lowest of the owner's attitudes toward other: the pact attitude and every attitude
// from agreement through peace. For example, attitudes of -20, 5 and -150 give -150. During the
// council's final ruling, or for an invalid empire, it returns 0.
std::int16_t Find_Worst_Modifier(int owner, int other) {
  if (COUNCIL_FLAG == COUNCIL_FINAL_RULING || !Valid(owner) || !Valid(other)) return 0;
  int worst = player[owner].attitude[ATTITUDE_PACT][other];
  for (int k = ATTITUDE_AGREEMENT; k <= ATTITUDE_PEACE; ++k) {
    worst = std::min<int>(worst, player[owner].attitude[k][other]);
  }
  return static_cast<std::int16_t>(worst);
}

// The personality is capped at PERSONALITY_BETRAYED so it always indexes the 7-entry personality
// tables. An out-of-range owner gives 0, and an out-of-range other keeps the capped personality.
int Get_Player_Diplomacy_Personality(int owner, int other) {
  if (owner < 0 || owner >= MAX_PLAYERS) return 0;
  const int p = std::min<int>(player[owner].personality, PERSONALITY_BETRAYED);
  if (p == PERSONALITY_HONOURABLE && other >= 0 && other < MAX_PLAYERS &&
      player[owner].betrayed[other] == 1) {
    return PERSONALITY_BETRAYED;
  }
  return p;
}

// Lowers every attitude from pact through peace by 10. The floor at the 16-bit minimum stops the
// narrowing cast from wrapping.
void Adjust_Diplomat_Modifiers(int owner, int other) {
  if (!Valid(owner) || !Valid(other)) return;
  for (int k = ATTITUDE_PACT; k <= ATTITUDE_PEACE; ++k) {
    const int a = player[owner].attitude[k][other];
    player[owner].attitude[k][other] = static_cast<std::int16_t>(std::max(a - 10, -32768));
  }
}

// Counts a's wars with empires other than b, counting a human enemy twice. For example, wars with
// one computer and one human give 3.
int Get_War_Count(int a, int b) {
  if (!Valid(a)) return 0;
  int count = 0;
  for (int k = 0; k < Players(); ++k) {
    if (k == a || k == b || !Treaty_Is_War(player[a].treaty[k])) continue;
    count += Is_Human(k) ? 2 : 1;
  }
  return count;
}

// The count starts at 1 so that a itself is included. For example, contact with two others gives
// 3.
int Get_Player_Contact_Count(int a) {
  int count = 1;
  for (int k = 0; k < Players(); ++k) {
    if (k != a && player[a].contact[k] != 0) ++count;
  }
  return count;
}

// a's fleet as a percentage of b's, each plus 1, capped at 800 and halved for each other war a is
// fighting. For example, strengths 300 and 99 give 301; with two other wars the result is 301 / 2
// / 2 = 75.
int Fleet_Strength_Comparison(int a, int b) {
  std::int64_t v = std::min<std::int64_t>(
      (Fleet(a, b) + 1) * 100 / std::max<std::int64_t>(Fleet(b, a) + 1, 1), FLEET_STRENGTH_LIMIT);
  for (int k = 0; k < Players(); ++k) {
    if (k != a && k != b && Treaty_Is_War(player[a].treaty[k])) v /= 2;
  }
  return static_cast<int>(v);
}

// At parity or better (e of 100 or more) the result is e + 1. Below parity it is -100 / (e + 1),
// clamped to 300 either way. For example, e = 150 gives 151, e = 0 gives -100, and e = 50 gives -1
// by integer division.
int Fleet_Comparison(int a, int b) {
  const std::int64_t e = (Fleet(a, b) + 1) * 100 / std::max<std::int64_t>(Fleet(b, a) + 1, 1);
  const std::int64_t v = e >= 100 ? e + 1 : -100 / std::max<std::int64_t>(e + 1, 1);
  return Clamp_300(v);
}

// b's lead over a in maximum technology value, as a percentage of a's. For example, 200 against
// 300 gives 50.
int Tech_Comparison(int a, int b) {
  const std::int64_t mine = Get_Max_Technology_Value(a);
  if (mine == 0) return COMPARISON_LIMIT;
  return Clamp_300((Get_Max_Technology_Value(b) - mine) * 100 / mine);
}

// The percentage by which a's population exceeds b's is clamped. Random then draws a value with
// that bound, and the original sign is restored.
int Population_Comparison(int a, int b) {
  const int pa = player[a].total_population;
  if (pa == 0) return COMPARISON_LIMIT;
  const int v = Clamp_300(static_cast<std::int64_t>(pa - player[b].total_population) * 100 / pa);
  // Zero returns at once, so Random is never called with a bound of zero.
  if (v == 0) return 0;
  return v > 0 ? static_cast<int>(Random(static_cast<std::uint32_t>(v)))
               : -static_cast<int>(Random(static_cast<std::uint32_t>(-v)));
}

// c is b's losses in its wars with computer empires, and e is a's losses against b, both floored
// at 10. If e is larger the result is 100 - e*100/c: e = 30 and c = 10 give -200. Otherwise it is
// c*100/e - 100: c = 40 and e = 10 give 300. Equal values give 0.
int Total_War_Loss_Comparison(int a, int b) {
  std::int64_t c = 0;
  for (int k = 0; k < Players(); ++k) {
    if (k != b && !Is_Human(k) && Treaty_Is_War(player[b].treaty[k])) c += player[b].war_losses[k];
  }
  c = std::max<std::int64_t>(c, MIN_WAR_LOSSES);
  const std::int64_t e = std::max<std::int64_t>(player[a].war_losses[b], MIN_WAR_LOSSES);
  return Clamp_300(e > c ? 100 - e * 100 / c : c * 100 / e - 100);
}

// The percentage by which b's losses to a exceed a's losses to b. For example, 20 and 50 give 150.
// With no losses of its own, a gets -300.
int War_Loss_Comparison(int a, int b) {
  const std::int64_t mine = player[a].war_losses[b];
  if (mine == 0) return -COMPARISON_LIMIT;
  return Clamp_300((player[b].war_losses[a] - mine) * 100 / mine);
}

// Not clamped. a's known fields as a percentage of b's plus one, then plus 1. For example, 30
// against 19 gives 151, and 0 against anything gives 1.
int Tech_Strength_Comparison(int a, int b) {
  return static_cast<int>(static_cast<std::int64_t>(player[a].known_fields) * 100 /
                              (static_cast<std::int64_t>(player[b].known_fields) + 1) +
                          1);
}

// Same form as Tech_Strength_Comparison. For example, maintenance of 50 against 49 gives 101.
int Maintenance_Strength_Comparison(int a, int b) {
  return static_cast<int>(static_cast<std::int64_t>(player[a].total_maintenance) * 100 /
                              (static_cast<std::int64_t>(player[b].total_maintenance) + 1) +
                          1);
}

void Save_Last_Diplomacy_Messages() {}
