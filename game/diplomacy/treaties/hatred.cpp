// At the hard levels the computer empires resent the human's treaties with
// others: every turn the unaligned ones think less of him.
#include "game/diplomacy/common.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/settings.h"

namespace {

using namespace diplo;

constexpr int FIRST_HATRED_DIFFICULTY = 3;
constexpr int PACT_WEIGHT = 100;
constexpr int ALLIANCE_WEIGHT = 200;
constexpr int SIDE_TREATY_WEIGHT = 50;
constexpr int UNMOVED_PERSONALITY = 5;

}  // namespace

// For each human h, sums a weight over every empire he has met: a pact adds 100, an alliance 200,
// and each trade or research treaty 50. The sum drops to two thirds if h knows
// APP_DIPLOMATIC_CORPS and is halved at the lowest hatred difficulty.
void NPC_Treaty_Hatred() {
  const int d = settings.difficulty;
  if (d < FIRST_HATRED_DIFFICULTY) return;
  for (int h = Players() - 1; h >= 0; --h) {
    if (!Is_Human(h)) continue;
    std::int64_t s = 0;
    for (int k = 0; k < Players(); ++k) {
      if (k == h || player[h].contact[k] == 0) continue;
      if (player[h].treaty[k] == TREATY_NON_AGGRESSION) s += PACT_WEIGHT;
      if (player[h].treaty[k] == TREATY_ALLIANCE) s += ALLIANCE_WEIGHT;
      if (player[h].trade_treaty[k] != 0) s += SIDE_TREATY_WEIGHT;
      if (player[h].research_treaty[k] != 0) s += SIDE_TREATY_WEIGHT;
    }
    if (Knows(h, APP_DIPLOMATIC_CORPS)) s = s * 2 / 3;
    if (d == FIRST_HATRED_DIFFICULTY) s /= 2;
    if (s <= 0) continue;
    for (int k = Players() - 1; k >= 0; --k) {
      // Only computers that h has met and has no treaty of any kind with lose regard, and one
      // personality is exempt.
      if (k == h || Is_Human(k) || player[h].contact[k] == 0) continue;
      if (player[h].treaty[k] != TREATY_NONE || player[h].research_treaty[k] != 0 ||
          player[h].trade_treaty[k] != 0 || player[k].personality == UNMOVED_PERSONALITY) {
        continue;
      }
      // The whole hundreds of s come off the relation, and the remainder is a percent chance of
      // losing one more point. For example, s = 250 takes off 2, plus 1 more when R(100) <= 50.
      std::int64_t r = player[h].relation[k] - s / 100;
      if (R(100) <= s % 100) --r;
      player[h].relation[k] = To_8(std::max<std::int64_t>(r, RELATION_MIN));
      // The relation stays symmetric: the computer's view copies the human's after the clamp to
      // RELATION_MIN.
      player[k].relation[h] = player[h].relation[k];
    }
  }
}
