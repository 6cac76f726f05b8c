// What an existing colony is worth to a player, how well its system lies
// among the player's colonies, whose race counts as its population, and
// the two planet-value tables built from these worths every turn.
#include <algorithm>
#include <cstdint>

#include "game/ai/planning/planning.h"
#include "game/ai/production/terms.h"
#include "game/model/access/names.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/services/ai.h"

namespace {

// Every worth is clamped to 0..65535 so it fits the uint16 results and tables.
constexpr std::int64_t kColonyWorthCap = 65535;
// Owners of the units counted by the dominant race: race codes with bit 3
// set (androids, natives) are nobody's.
constexpr int kNotAPlayerRace = 8;
constexpr int kSpecialRich = 4;
constexpr int kSpecialUltraRich = 5;

std::uint16_t Cap_Worth(std::int64_t w) {
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(w, 0, kColonyWorthCap));
}

bool Valid_Colony(int c) {
  return Ai_Colony_Star(c) >= 0;
}

bool Empire_Has_Trait(int p, int trait) {
  return player[p].race_specials[trait] != 0;
}

// The graded growth trait's weights of a colony's present population and
// of its half-way limit (per 100).
std::int64_t Population_Weight(int growth_trait, std::int64_t pop, std::int64_t half) {
  // Only grades -50, 0, 50 and 100 give a weight; any other grade zeroes the production part of
  // the worth. Example: grade 0, population 6 and half-way limit 10 give 90*6 + 10*10 = 640.
  switch (growth_trait) {
    case -50:
      return 95 * pop + 5 * half;
    case 0:
      return 90 * pop + 10 * half;
    case 50:
      return 85 * pop + 15 * half;
    case 100:
      return 80 * pop + 20 * half;
    default:
      return 0;
  }
}

}  // namespace

int Colony_Dominant_Player(int colony_index) {
  // An out-of-range index gives player 0.
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return 0;
  const s_colony& c = colony[colony_index];
  int count[MAX_PLAYERS] = {};
  int total = 0;
  const int units = std::min<int>(c.population, MAX_POPULATION_UNITS);
  for (int u = 0; u < units; ++u) {
    // Race codes of 8 and above are left out of both the per-race counts and the total.
    const int race = Pop_Race(c.pop_unit[u]);
    if (race >= kNotAPlayerRace) continue;
    ++count[race];
    ++total;
  }
  // On equal counts the highest player index wins, since a later race replaces the leader when it
  // ties.
  int leader = 0;
  for (int r = 0; r < MAX_PLAYERS; ++r) {
    if (count[r] >= count[leader]) leader = r;
  }
  // A strict majority wins outright; otherwise the owner keeps it with more than a third, when
  // nobody was counted, or on a tie. Example with 7 units: leader 3 fails 6 > 7; owner 2 fails 6 >
  // 7 and differs, so the leader wins, while owner 3 keeps it.
  if (count[leader] * 2 > total) return leader;
  const int owner = std::clamp<int>(c.owner, 0, MAX_PLAYERS - 1);
  if (count[owner] * 3 > total || count[leader] == 0 || count[leader] == count[owner]) return owner;
  return leader;
}

std::uint16_t Proximity_Worth_To_Player(int colony_index, int rater) {
  if (!AI_Data_Ready() || !Valid_Colony(colony_index) || rater < 0 || rater >= MAX_PLAYERS) {
    return 0;
  }
  const s_colony& c = colony[colony_index];
  const int owner = c.owner;
  if (settings.difficulty == 0 || Player_Has_Tech(APP_POLICE, owner)) return 0;
  // The range is always the owner's fuel range, even when another player rates.
  const int range = player[owner].fuel_range;
  const int s = Ai_Colony_Star(colony_index);
  // For the owner: each non-black-hole star in range where the owner has source colonies adds 80,
  // or 120 when another player also has a colony there, divided by that count; two sources with a
  // rival present add 60.
  if (rater == owner) {
    std::uint32_t sum = 0;
    for (int n = 0; n < Ai_Stars(); ++n) {
      if (star[n].spectral_class == SPECTRAL_BLACK_HOLE) continue;
      if (!Star_In_Range_Of_Given_Star(n, s, range)) continue;
      const int sources = ai_star_info[n].per_player[owner].n_source_colonies;
      if (sources == 0) continue;
      const bool others = (star[n].has_colony & ~(1u << owner)) != 0;
      sum += (others ? 120u : 80u) / static_cast<std::uint32_t>(sources);
    }
    return static_cast<std::uint16_t>(sum);
  }
  // For another rater: each star with the rater's colony in range adds 100 / x for the owner's x
  // source colonies there, and the smallest x adds 400 / x once; stars with x = 1 and x = 4 give
  // 100 + 25 + 400 = 525.
  std::int64_t e = 0;
  int smallest = 10000;
  for (int n = 0; n < Ai_Stars(); ++n) {
    if (!Player_Bit(star[n].has_colony, rater)) continue;
    if (!Star_In_Range_Of_Given_Star(n, s, range)) continue;
    const int x = ai_star_info[n].per_player[owner].n_source_colonies;
    if (x == 0) continue;
    e += 100 / x;
    smallest = std::min(smallest, x);
  }
  if (e == 0) return 0;
  return Cap_Worth(e + 400 / smallest);
}

std::uint16_t Colony_Worth_To_Player(int colony_index, int rater) {
  if (!Valid_Colony(colony_index) || rater < 0 || rater >= MAX_PLAYERS) return 0;
  const s_colony& c = colony[colony_index];
  const s_planet& pl = planet[c.planet];
  // The dominant race comes from the per-colony planning info when it exists, otherwise it is
  // counted now.
  const int d = ai_colony_info != nullptr ? ai_colony_info[colony_index].dominant_player
                                          : Colony_Dominant_Player(colony_index);
  // half is the mean, rounded up, of the planet's limit for the dominant race and for the rater:
  // limits 12 and 15 give 14.
  const std::int64_t half = (Planet_Max_Population_For_Player(c.planet, d) +
                             Planet_Max_Population_For_Player(c.planet, rater) + 1) /
                            2;
  // Outposts are worth only their proximity.
  if (c.outpost != 0) return Proximity_Worth_To_Player(colony_index, rater);

  const std::int64_t food = Colony_Empire_Base_Food2_Produced(colony_index, rater, d) / 2;
  const std::int64_t ind = Colony_Empire_Base_Industry_Produced(colony_index, rater, d);
  const std::int64_t res = Colony_Empire_Base_Research_Produced(colony_index, rater, d);
  // Food2 is halved first: Food2 10 becomes 5, and with industry 4, research 2 and no food trait
  // prod is 3*6 + 6*5 = 48.
  std::int64_t prod;
  if (Empire_Has_Trait(d, RACE_TRAIT_NO_FOOD)) {
    prod = 6 * (ind + res);
  } else if (Empire_Has_Trait(d, RACE_TRAIT_HALF_FOOD)) {
    prod = 4 * (food + ind + res);
  } else {
    prod = 3 * (ind + res) + 6 * food;
  }
  const std::int64_t pop = c.population;
  // The growth grade is the rater's, not the dominant race's.
  std::int64_t w =
      prod * Population_Weight(player[rater].race_specials[RACE_TRAIT_GROWTH], pop, half);
  // The factor grows with room left: half 14 and population 6 multiply by 108/100.
  w = w * (half + 100 - pop) / 100;

  // Climate is capped at 9 to index the maintenance table; a hostile climate with an aquatic
  // dominant race skips both cuts, otherwise a quarter of the maintenance modifier comes off as a
  // percentage and a hostile climate loses another quarter.
  const int climate = std::min<int>(pl.climate, 9);
  const bool hostile = ai_terms::Hostile_Climate(climate);
  if (!(hostile && Empire_Has_Trait(d, RACE_TRAIT_AQUATIC))) {
    w = w * (100 - climate_maintenance_modifiers[climate] / 4) / 100;
    if (hostile) w = w * 3 / 4;
  }

  // Skipped only for the rater's own colony with a gravity generator; knowing the generator
  // softens the cut: gravity 0 for a race without the low-gravity trait, or 1 for one with it,
  // gives 12/16 or 13/16, and gravity 2 for a race without the heavy-gravity trait gives 6/12 or
  // 7/12.
  if (c.owner != rater || c.building[BUILDING_GRAVITY_GENERATOR] == 0) {
    const int g = Player_Has_Tech(APP_GRAVITY_GENERATOR, rater) ? 1 : 0;
    const bool low_gravity_race = Empire_Has_Trait(d, RACE_TRAIT_LOW_GRAVITY);
    if ((pl.gravity == 0 && !low_gravity_race) || (pl.gravity == 1 && low_gravity_race)) {
      w = w * (12 + g) / 16;
    } else if (pl.gravity == 2 && !Empire_Has_Trait(d, RACE_TRAIT_HEAVY_GRAVITY)) {
      w = w * (6 + g) / 12;
    }
  }

  // A capital scales by its owner's government grade: 3/2, 4/3 or 6/5 for grades 0, 1 and 2,
  // unchanged otherwise.
  if (c.building[BUILDING_CAPITAL] != 0) {
    switch (player[c.owner].race_specials[RACE_SPECIAL_GOVERNMENT] / 2) {
      case 0:
        w = w * 3 / 2;
        break;
      case 1:
        w = w * 4 / 3;
        break;
      case 2:
        w = w * 6 / 5;
        break;
      default:
        break;
    }
  }
  if (pl.special == kSpecialRich) w += 1000;
  if (pl.special == kSpecialUltraRich) w += 2000;

  // From difficulty 2 up proximity adds an eighth, but the worth never falls below the proximity
  // itself: w 100 with proximity 400 gives max(150, 400) = 400.
  w /= 64;
  if (settings.difficulty >= 2) {
    const std::int64_t p = Proximity_Worth_To_Player(colony_index, rater);
    w = std::max(w + p / 8, p);
  }
  return Cap_Worth(w);
}

void Compute_Base_Planet_Values() {
  // Both tables are zeroed on each call; planets at stars outside the player's extended range, or
  // with a star index of MAX_STARS or above, keep 0.
  std::fill(&g_base_planet_values[0][0], &g_base_planet_values[0][0] + MAX_PLAYERS * MAX_PLANETS,
            0);
  for (int n = 0; n < Ai_Players(); ++n) {
    for (int j = 0; j < Ai_Planets(); ++j) {
      const int s = planet[j].star;
      if (s >= MAX_STARS || !Player_Bit(star_in_extended_range_of_player[s], n)) continue;
      const int c = planet[j].colony;
      // Free planets take the uncolonized worth, colonised ones the colony worth for this rater,
      // whoever owns them.
      if (c < 0) {
        g_base_planet_values[n][j] = Uncolonized_Planet_Worth_To_Player(j, &player[n]);
      } else {
        g_base_planet_values[n][j] = Colony_Worth_To_Player(c, n);
      }
    }
  }
}

// Every value here is read from g_base_planet_values, so Compute_Base_Planet_Values must run first
// in the same turn.
void Compute_Contextual_Planet_Values() {
  std::fill(&g_contextual_planet_values[0][0],
            &g_contextual_planet_values[0][0] + MAX_PLAYERS * MAX_PLANETS, 0);
  for (int i = 0; i < Ai_Players(); ++i) {
    for (int j = 0; j < Ai_Planets(); ++j) {
      const std::int64_t base = g_base_planet_values[i][j];
      // A base of 0 stays 0.
      if (base == 0) continue;
      const s_planet& pj = planet[j];
      if (pj.star >= MAX_STARS) continue;
      std::int64_t free_total = 0;
      std::int64_t own_sum = 0;
      int own = 0;
      int others = 0;
      // The other planets of the same star are tallied: free ones add their base worth, the
      // rater's own colonies add theirs and are counted, and other owners' colonies are only
      // counted.
      for (int o = 0; o < NUM_ORBITS; ++o) {
        const int q = star[pj.star].planet[o];
        if (q < 0 || q >= MAX_PLANETS || q == j) continue;
        const int c = planet[q].colony;
        if (c < 0) {
          free_total += g_base_planet_values[i][q];
        } else if (c < MAX_COLONIES && colony[c].owner == i) {
          own_sum += g_base_planet_values[i][q];
          ++own;
        } else if (c < MAX_COLONIES && colony[c].owner >= 0) {
          ++others;
        }
      }
      std::int64_t v = base;
      // A free planet with no own colony in the system gains an eighth of its free neighbours'
      // worth; with one it is scaled by (size + 1)/10, size 4 giving half; rival colonies then
      // divide it, 1 rival by 3, 2 by 4.
      if (pj.colony < 0) {
        if (own == 0) {
          v += free_total / 8;
        } else {
          v = v * (pj.size + 1) / 10;
        }
        if (others > 0) v /= others + 2;
      } else {
        // A colonised planet gains an eighth of its free neighbours and a quarter of the rater's
        // own: 80 free and 40 own add 10 + 10.
        v += free_total / 8 + own_sum / 4;
      }
      g_contextual_planet_values[i][j] = Cap_Worth(v);
    }
  }
}
