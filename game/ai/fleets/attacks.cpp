// Attacks: whom a computer player may attack, what each enemy colony in
// reach is worth as a target for the fleet at a star, the choice among the
// good ones, and the prepared sneak attack.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/special/special.h"
#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/ai/ratings/ratings.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/queries.h"
#include "game/model/indices.h"
#include "game/model/map/geometry.h"
#include "game/model/rules/choice.h"
#include "game/model/ships/route.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"

namespace {

// Upper bound on the worth Compute_Attack_Worthiness returns, so the result fits the uint16_t
// worth table in Find_Best_Attack_From_Star. It is also the space-defence level above which both
// sides of the ratio are scaled down.
constexpr std::uint64_t kAttackWorthCap = 65535;
// A fleet of more than this much hull weight rates itself higher.
constexpr std::uint64_t kLargeFleetWeight = 150;
// Attacks need the target within this many turns.
constexpr int kAttackTurns = AI_TURNS;
// The personality that attacks colonies of its own people.
constexpr int kPersonalityRuthless = 1;

// a x b, saturating.
std::uint64_t Mul(std::uint64_t a, std::uint64_t b) {
  // The product is checked before it is formed: if a exceeds UINT64_MAX / b, it saturates at
  // UINT64_MAX. When b is 0, the division is skipped and the result is 0.
  if (b != 0 && a > UINT64_MAX / b) return UINT64_MAX;
  return a * b;
}

// Only the first min(population, MAX_POPULATION_UNITS) units are read, so a colony with no
// population returns false.
bool Colony_Has_Race(const s_colony& c, int race) {
  const int units = std::min<int>(c.population, MAX_POPULATION_UNITS);
  for (int u = 0; u < units; ++u) {
    if (Pop_Race(c.pop_unit[u]) == race) return true;
  }
  return false;
}

// Strength of the warships the owner's queue at the colony can finish or
// buy within the turns.
std::uint64_t Queued_Defence(int colony_index, int turns) {
  // The queue is walked in order, counting at most `turns` warships, one per turn. A warship whose
  // cost stored production covers is paid from production. Otherwise its buy price (given what is
  // stored) comes from the treasury, and stored drops to 0. An unaffordable item is skipped rather
  // than ending the walk. Example: stored 50, treasury 100, two warships costing 30 and 80, the
  // second buying for 60: after the first, stored is 20; after the second, treasury is 40 and
  // stored is 0. With turns 1, only the first counts.
  const s_colony& c = colony[colony_index];
  std::int64_t stored = c.production_stored;
  std::int64_t treasury = player[c.owner].treasury;
  std::uint64_t strength = 0;
  int added = 0;
  for (int q = 0; q < COLONY_QUEUE_LEN; ++q) {
    if (stored + treasury <= 0 || added >= turns) break;
    const std::int16_t product = c.queue[q];
    if (!Is_Ship_Record_Product(product)) continue;
    const int s = Product_Ship(product);
    if (ship[s].design.ship_type != SHIP_TYPE_WARSHIP) continue;
    const std::int64_t cost = ship[s].design.cost;
    if (stored >= cost) {
      stored -= cost;
    } else {
      const std::int64_t price = Colony_Cost_To_Buy_Given_Product(
          colony_index, product,
          static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, INT32_MAX)));
      if (treasury < price) continue;
      stored = 0;
      treasury -= price;
    }
    ++added;
    // Rated against i_ai, the player deciding orders, not against the colony's owner.
    strength += Ship_Strength_Vs_Ships(s, i_ai);
  }
  return strength;
}

// Marks every turn index from max(from_turn, 0) to the last. Does nothing when no orders are
// running (flee_stars null).
void Keep_Away(int star_index, int from_turn) {
  if (flee_stars == nullptr) return;
  for (int t = std::max(from_turn, 0); t < AI_TURNS; ++t) flee_stars[star_index][t] = 1;
}

}  // namespace

// Reads only a's view of b. The answer is false for the same player, during an attack pause, under
// a trade or research treaty, or unless the treaty both counts as war and is no later than
// TREATY_WAR_LAST.
bool AI_May_Attack_Player(int a, int b) {
  if (!Is_Player(a) || !Is_Player(b) || a == b) return false;
  const s_player& pa = player[a];
  return pa.attack_pause[b] == 0 && pa.trade_treaty[b] == 0 && pa.research_treaty[b] == 0 &&
         Treaty_Is_War(pa.treaty[b]) && pa.treaty[b] <= TREATY_WAR_LAST;
}

// Not symmetric: only a's treaty and a's personality matter. Any personality other than 4 or 5 is
// hostile even without war.
bool Player_Is_Hostile_To_Player(int a, int b) {
  if (!Is_Player(a) || !Is_Player(b)) return false;
  if (Treaty_Is_War(player[a].treaty[b])) return true;
  return player[a].personality != 4 && player[a].personality != 5;
}

// Counts stars, not colonies. Each star holding one of owner's colonies counts once if it is
// within the rater's fuel range of star_index and not cut off by the black-hole path bit.
int N_Enemy_Stars_Reachable(int rater, int owner, int star_index) {
  if (!Is_Player(rater) || !Is_Player(owner) || star_index < 0 || star_index >= MAX_STARS) {
    return 0;
  }
  int n = 0;
  for (int s = 0; s < Ai_Stars(); ++s) {
    if (!Player_Bit(star[s].has_colony, owner)) continue;
    if (Parsecs_Between_Stars(s, star_index) > player[rater].fuel_range) continue;
    if (Black_Hole_Path_Bit(star[s], star_index)) continue;
    ++n;
  }
  return n;
}

std::uint32_t Compute_Attack_Worthiness(int colony_index, const std::int16_t* ships, int turns,
                                        std::uint8_t* kind, std::uint8_t* seen,
                                        s_attack_query* query, int min_population) {
  const int s = Ai_Colony_Star(colony_index);
  if (s < 0 || !Is_Player(i_ai)) return 0;
  const s_colony& c = colony[colony_index];
  const int o = c.owner;
  // g is 1 against a hostile owner, so the later tests d < m + g and e < k + g accept a tie (d ==
  // m).
  const std::uint64_t g = Player_Is_Hostile_To_Player(i_ai, o) ? 1 : 0;

  // Colonies of its own people are spared, unless they are big or it is
  // ruthless.
  if (c.population < min_population && c.outpost == 0 &&
      player[i_ai].personality != kPersonalityRuthless && Colony_Has_Race(c, i_ai)) {
    return 0;
  }

  const bool nebula = star[s].in_nebula != 0;
  const int shield = Colony_Planetary_Shield(colony_index);
  std::uint64_t weight = 0;
  std::uint64_t m = 0;
  std::uint64_t k = 0;
  for (int n = 0; n < MAX_SHIPS && ships[n] >= 0; ++n) {
    const int i = ships[n];
    weight += std::uint64_t{1} << std::min<int>(ship[i].design.hull, 31);
    m += nebula ? ship_strengths_in_nebula[i][o] : ship_strengths[i][o];
    k += ship_bomb_strengths[i][shield];
  }
  // A fleet over 150 hull weight, outside a query, may raise m to weight * (m / 150). Example:
  // weight 300, m 600 gives 300 * 4 = 1200. When m < 150, the integer quotient is 0, so m stays
  // unchanged.
  if (query == nullptr && weight > kLargeFleetWeight)
    m = std::max(m, Mul(weight, m / kLargeFleetWeight));

  // What the owner can have there by the time the fleet arrives.
  std::uint64_t t = possible_ship_strengths[s][o][i_ai][std::clamp(turns, 0, AI_TURNS - 1)];
  // t is the owner's possible strength at the arrival turn (clamped into 0..AI_TURNS-1) plus the
  // warships its queue can add.
  t += Queued_Defence(colony_index, turns);

  // The fleet gives up when it has nothing to fight with, or when m is below four thirds of t.
  // Example: m 100, t 80 gives 300 < 320. seen then makes Find_Best_Attack_From_Star skip the
  // star's other colonies, and the star is fled from the arrival turn on.
  if (m + k == 0 || 3 * m < 4 * t) {
    *seen = 1;
    Keep_Away(s, turns);
    return 0;
  }

  const std::uint64_t worth = Enemy_Colony_Worth_To_Player(colony_index, i_ai);
  std::uint64_t d = Colony_Space_Strength_Vs_Player(colony_index, i_ai) + t;
  std::uint64_t e = Colony_Ground_Strength_Vs_Player(colony_index, i_ai);
  std::uint64_t w = 0;
  // An assault needs the fleet to beat both the space defence d (which includes t) and the ground
  // defence e. Otherwise the colony is rated as a raid.
  if (d < m + g && e < k + g) {
    *kind = AI_MISSION_ASSAULT;
    // A ratio of 3:1 or better is flattened to exactly 3:1, so worth stops growing beyond triple
    // strength. The m == 0 branch only arises with d == 0, and gives 1:1. After these steps d and
    // e are at least 1, so the divisions below are defined.
    if (3 * d < m) {
      d = 1;
      m = 3;
    } else if (m == 0) {
      d = 1;
      m = 1;
    }
    if (3 * e < k) {
      e = 1;
      k = 3;
    } else if (k == 0) {
      e = 1;
      k = 1;
    }
    // Overwhelm is chosen exactly when the space ratio reached the 3:1 cap, and never for a query.
    if (query == nullptr && m == 3 && d == 1) *kind = AI_MISSION_OVERWHELM;
    // Shifting both d and m by 8 keeps their ratio while shrinking the products. d stays at least
    // 255.
    if (d > kAttackWorthCap) {
      d >>= 8;
      m >>= 8;
    }
    const std::uint64_t reachable = N_Enemy_Stars_Reachable(i_ai, o, s);
    // Worth times the space ratio, times the ground ratio, times isqrt(reachable * 100) / 10,
    // which is about sqrt(reachable). Example: worth 200, ratios 3:1 and 3:1, reachable 4 gives
    // 1800 * 20 / 10 = 3600. With no reachable star the result is 0.
    w = Mul(Mul(k, Mul(worth, m) / d) / e, isqrt(static_cast<std::uint32_t>(reachable * 100))) / 10;
    if (query != nullptr) {
      // The combined ratio in per cent, at most 900 once both sides are capped. It is written on
      // every rating. The planet is recorded only above the threshold (or for a negative
      // threshold); otherwise the colony's worth is zeroed.
      const std::uint64_t ratio = Mul(k, Mul(m, 100) / d) / e;
      query->ratio = static_cast<std::int16_t>(std::min<std::uint64_t>(ratio, INT16_MAX));
      if (query->threshold < 0 || static_cast<std::uint64_t>(query->threshold) < ratio) {
        query->planet = c.planet;
        query->worth = static_cast<std::int16_t>(std::min<std::uint64_t>(worth, INT16_MAX));
      } else {
        w = 0;
      }
    }
  } else {
    *kind = AI_MISSION_RAID;
    // The same 3:1 flattening as for an assault. It also ensures t is at least 1 before dividing
    // by 2 * t. Example: worth 200 at the cap gives 200 * 3 / 2 = 300.
    if (3 * t < m) {
      m = 3;
      t = 1;
    } else if (m == 0) {
      m = 1;
      t = 1;
    }
    w = Mul(worth, m) / (2 * t);
    // A raid is worthless when the owner is blockaded there by anyone other than i_ai alone.
    if (Player_Bit(star[s].blockaded, o) &&
        star[s].blockaders[o] != static_cast<std::uint8_t>(1u << i_ai)) {
      w = 0;
    }
  }
  // Arrival within one turn adds a sixth: 3600 becomes 4200.
  if (turns <= 1) w += w / 6;
  return static_cast<std::uint32_t>(std::min(w, kAttackWorthCap));
}

std::uint16_t Find_Best_Attack_From_Star(int star_index, s_attack_query* query, int kind,
                                         int min_population) {
  // The warships at the star are rated against every allowed colony reachable in under
  // kAttackTurns. Colonies of another kind are zeroed. A query only reports the best; otherwise
  // the fleet is sent.
  if (!AI_Data_Ready() || !Is_Player(i_ai) || star_index < 0 || star_index >= MAX_STARS) return 0;
  // Per star: once a star is rejected for strength, its other colonies are not rated again in this
  // call.
  std::uint8_t seen[MAX_STARS] = {};
  std::uint16_t worth[MAX_COLONIES] = {};
  std::uint8_t kinds[MAX_COLONIES] = {};
  // One entry beyond MAX_SHIPS holds the -1 end mark.
  std::int16_t ships[MAX_SHIPS + 1];
  if (Gather_Player_Ships_At_Star(i_ai, star_index, ships) == 0) return 0;
  std::uint16_t best = 0;
  bool found = false;
  s_attack_query best_query{};
  // Starting from the caller's query keeps its fields as they were if no assault colony becomes
  // best.
  if (query != nullptr) best_query = *query;
  for (int c = Ai_Colonies() - 1; c >= 0; --c) {
    const int u = Ai_Colony_Star(c);
    if (u < 0) continue;
    const int owner = colony[c].owner;
    if (query == nullptr ? !AI_May_Attack_Player(i_ai, owner) : owner != query->owner) continue;
    if (seen[u] != 0 || !Player_Bit(star_in_range_of_player[u], i_ai)) continue;
    s_ship_route route;
    Ships_Try_To_Move_To(ships, u, &route);
    if (!route.allowed || route.turns >= kAttackTurns) continue;
    worth[c] = static_cast<std::uint16_t>(Compute_Attack_Worthiness(
        c, ships, route.turns, &kinds[c], &seen[u], query, min_population));
    if (worth[c] == 0) continue;
    if (kinds[c] != kind) {
      worth[c] = 0;
      continue;
    }
    found = true;
    if (worth[c] > best) {
      best = worth[c];
      if (query != nullptr && kinds[c] == AI_MISSION_ASSAULT && query->planet >= 0) {
        best_query = *query;
      }
    }
  }
  // Query mode orders nothing. planet is -1 when no colony of the kind rated above zero.
  if (query != nullptr) {
    if (found) {
      query->planet = best_query.planet;
      query->worth = best_query.worth;
      query->ratio = best_query.ratio;
    } else {
      query->planet = -1;
    }
    return best;
  }
  if (!found) return 0;

  // Keeps colonies worth at least two thirds of the best. With best 900, 600 stays (1800 is not
  // below 1800), while 599 is dropped.
  for (std::uint16_t& w : worth) {
    if (3u * w < 2u * best) w = 0;
  }
  const int e = Get_Weighted_Choice_Short(worth, MAX_COLONIES);
  const int target = Ai_Colony_Star(e);
  // When the chosen colony has no star, no order is given, but best is still returned.
  if (target < 0) return best;
  // Marks the star's warships as used, so Launch_Attacks skips the star and
  // Gather_Player_Ships_At_Star finds none there.
  i_all_combat_ships[i_ai][star_index] = -1;
  s_ship_route route;
  Ships_Try_To_Move_To(ships, target, &route);
  Make_Ships_Move_To(ships, target, &route);
  for (int n = 0; n < MAX_SHIPS && ships[n] >= 0; ++n) ship[ships[n]].mission = kinds[e];
  return best;
}

// Each star that still has unused warships gets one attempt at an attack of this kind, scanning
// from the last star down.
void Launch_Attacks(int kind, int min_population) {
  if (!AI_Data_Ready() || !Is_Player(i_ai)) return;
  for (int s = Ai_Stars() - 1; s >= 0; --s) {
    if (i_all_combat_ships[i_ai][s] != -1)
      Find_Best_Attack_From_Star(s, nullptr, kind, min_population);
  }
}

void Launch_Sneak_Attack() {
  if (!AI_Data_Ready() || !Is_Player(i_ai)) return;
  s_player& me = player[i_ai];
  // Any nonzero war level drops the prepared target.
  if (me.sneak_attack_target != -1 && Player_War_Level(i_ai) != 0) me.sneak_attack_target = -1;
  const int target = me.sneak_attack_target;
  const int victim = me.sneak_victim;
  if (target < 0 || target >= Ai_Planets() || !Is_Player(victim)) return;
  const int s = planet[target].star;
  if (s >= MAX_STARS) return;
  const int c = planet[target].colony;
  const int staging = me.ai_staging;
  // The staging fleet is sent only if the target planet's colony still belongs to the victim and
  // the staging star still has unused warships.
  if (c >= 0 && c < MAX_COLONIES && colony[c].owner == victim && staging < MAX_STARS &&
      i_all_combat_ships[i_ai][staging] != -1) {
    std::int16_t ships[MAX_SHIPS + 1];
    Gather_Player_Ships_At_Star(i_ai, staging, ships);
    s_ship_route route;
    Ships_Try_To_Move_To(ships, s, &route);
    if (route.allowed) {
      for (int n = 0; n < MAX_SHIPS && ships[n] >= 0; ++n) {
        ship[ships[n]].mission = AI_MISSION_OVERWHELM;
      }
      Make_Ships_Move_To(ships, s, &route);
      // The staging star's fleet is marked as used, so the later attack passes leave it alone.
      i_all_combat_ships[i_ai][staging] = -1;
    }
  }
  // Once its warships are within a turn of the target, the war begins.
  if (enroute_ship_strengths[s][i_ai][victim][1] != 0) Declare_War(i_ai, victim);
}
