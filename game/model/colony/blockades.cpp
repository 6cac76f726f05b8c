// The turn's blockades.
#include "engine/special/random.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/star_summary.h"
#include "game/services/diplomacy.h"

namespace {

// Relations lost by an empire that blockades a colony where it has none.
constexpr int kBlockadeRelationReason = 7;

bool At_War(int from, int to) {
  // This is the treaty as seen from `from` toward `to`. Any value in the inclusive war range
  // counts.
  const std::uint8_t t = player[from].treaty[to];
  return t >= TREATY_WAR_FIRST && t <= TREATY_WAR_LAST;
}

int Last_Star() {
  // The attackers' home (index NUM_STARS) may hold ships too.
  return NUM_STARS < MAX_STARS ? NUM_STARS : MAX_STARS - 1;
}

}  // namespace

void Compute_Blockades() {
  // Pass one clears every star's flags. Pass two marks blockades from warships sitting at stars.
  // Pass three charges relations.
  for (int s = 0; s <= Last_Star(); ++s) {
    star[s].blockaded = 0;
    for (auto& b : star[s].blockaders) b = 0;
  }
  for (int i = (NUM_SHIPS < MAX_SHIPS ? NUM_SHIPS : MAX_SHIPS) - 1; i >= 0; --i) {
    const s_ship& sh = ship[i];
    if (sh.status != SHIP_AT_STAR || sh.location < 0 || sh.location > Last_Star()) continue;
    if (sh.design.ship_type != SHIP_TYPE_WARSHIP) continue;
    s_star& st = star[sh.location];
    const int o = sh.owner;
    // A ship whose owner is at or past MAX_PLAYERS blockades every empire with a colony at the
    // star. It sets no blockader bits, so pass three charges nobody for it.
    if (o >= MAX_PLAYERS) {
      st.blockaded = st.has_colony;
      continue;
    }
    if (o < 0) continue;
    for (int j = 0; j < MAX_PLAYERS; ++j) {
      // Only an empire that has a colony at the star and that the ship's owner is at war with gets
      // blockaded.
      if (j == o || !Player_Bit(st.has_colony, j) || !At_War(o, j)) continue;
      st.blockaded = With_Player_Bit(st.blockaded, j, true);
      st.blockaders[j] = With_Player_Bit(st.blockaders[j], o, true);
    }
  }
  // This pass stops below NUM_STARS, so the attackers' home is never charged.
  for (int s = NUM_STARS - 1; s >= 0; --s) {
    const s_star& st = star[s];
    if (st.blockaded == 0) continue;
    for (int j = MAX_PLAYERS - 1; j >= 0; --j) {
      if (!Player_Bit(st.blockaded, j)) continue;
      for (int k = MAX_PLAYERS - 1; k >= 0; --k) {
        // Relations drop by a random amount, and only for blockaders with no colony of their own
        // at the star.
        if (!Player_Bit(st.blockaders[j], k) || Player_Bit(st.has_colony, k)) continue;
        Change_Relations(-static_cast<int>(Random(5)), k, j, kBlockadeRelationReason, s, 0);
      }
    }
  }
}
