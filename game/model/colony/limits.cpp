// Population limits of races on planets and in colonies.
#include "game/model/colony/limits.h"

#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/research/application_ids.h"

namespace {

constexpr int kSubterraneanTrait = RACE_TRAIT_SUBTERRANEAN;
// Application 3 gives every race five more units on a colony.
constexpr int kPopulationAppBonus = 5;
// Building 15 gives two more.
constexpr int kPopulationBuildingBonus = 2;

// Sizes are clamped to 0..4 so they always index the table.
int Clamp_Size(int size) {
  return size < 0 ? 0 : (size > 4 ? 4 : size);
}

bool Tolerant(int race) {
  return race == RACE_CODE_ANDROID || colony_rules::Has_Trait(race, RACE_TRAIT_POLLUTION_TOLERANT);
}

}  // namespace

int Size_And_Climate_Max_Population(int size, int climate, bool tolerant) {
  // Tolerance adds 25, capped at 100. The +50 rounds to nearest: 75 % of 10 gives (750 + 50) / 100
  // = 8.
  int percent = colony_rules::Entry(climate_population_percents, climate) + (tolerant ? 25 : 0);
  if (percent > 100) percent = 100;
  return (percent * planet_max_population[Clamp_Size(size)] + 50) / 100;
}

int Player_Effective_Climate(int race, int climate) {
  if (!colony_rules::Has_Trait(race, RACE_TRAIT_AQUATIC)) return climate;
  if (climate == 4 || climate == 6) return 8;
  if (climate == 5 || climate == 8) return 9;
  return climate;
}

int Size_And_Climate_Race_Pop_Limit(int size, int climate, int race) {
  const int effective = Player_Effective_Climate(race, climate);
  int limit = Size_And_Climate_Max_Population(size, effective, Tolerant(race));
  // A subterranean race on a size 3 planet gains 2 × 3 + 2 = 8 more.
  if (colony_rules::Has_Trait(race, kSubterraneanTrait)) limit += Size_Subterranean_Pop_Bonus(size);
  return limit;
}

int Size_Subterranean_Pop_Bonus(int size) {
  return 2 * size + 2;
}

namespace {

int Colony_Race_Pop_Limit_In(int colony_index, int race, int climate) {
  const s_colony& c = colony[colony_index];
  // The size comes from the planet, but the climate is the caller's, so the same rules serve both
  // the effective and the planet climate.
  int limit = Size_And_Climate_Race_Pop_Limit(colony_rules::Planet_Of(c).size, climate, race);
  if (colony_rules::Knows(c.owner, APP_MORE_POPULATION)) limit += kPopulationAppBonus;
  if (colony_rules::Has_Building(c, BUILDING_MORE_POPULATION)) limit += kPopulationBuildingBonus;
  return limit;
}

// The colony's limit in the climate: the largest of its races' (the empire's
// while it holds none).
int Colony_Max_Population_In(int colony_index, int empire, int climate) {
  const s_colony& col = colony[colony_index];
  // The empire's limit counts only while the colony holds no units; once it does, the empire is
  // not considered.
  if (colony_rules::Units(col) == 0) return Colony_Race_Pop_Limit_In(colony_index, empire, climate);
  bool seen[NUM_RACE_CODES] = {};
  int best = 0;
  for (int i = 0; i < colony_rules::Units(col); ++i) {
    const int race = Pop_Race(col.pop_unit[i]);
    // seen keeps each race from being worked out twice.
    if (race >= NUM_RACE_CODES || seen[race]) continue;
    seen[race] = true;
    const int limit = Colony_Race_Pop_Limit_In(colony_index, race, climate);
    if (limit > best) best = limit;
  }
  return best;
}

}  // namespace

int Colony_Race_Pop_Limit(int colony_index, int race) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  return Colony_Race_Pop_Limit_In(colony_index, race, colony[colony_index].effective_climate);
}

int Colony_Planet_Climate(int colony_index) {
  const s_colony& c = colony[colony_index];
  const int climate = colony_rules::Planet_Of(c).climate;
  if (climate == 1 && (colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_3) ||
                       colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_2) ||
                       colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_1))) {
    return 2;
  }
  return climate;
}

int Colony_Max_Population_In_Planet_Climate(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index) || colony[colony_index].outpost != 0) return 0;
  return Colony_Max_Population_In(colony_index, colony[colony_index].owner,
                                  Colony_Planet_Climate(colony_index));
}

int Planet_Max_Population_For_Player(int planet_index, int empire) {
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return 0;
  const s_planet& pl = planet[planet_index];
  const int c = pl.colony;
  // An inhabited colony uses its races' limits in its effective climate. Any other planet uses its
  // own climate and the application bonus, but not the building bonus.
  if (colony_rules::Owned_Colony(c) && colony[c].outpost == 0) {
    return Colony_Max_Population_In(c, empire, colony[c].effective_climate);
  }
  int limit = Size_And_Climate_Race_Pop_Limit(pl.size, pl.climate, empire);
  if (colony_rules::Knows(empire, APP_MORE_POPULATION)) limit += kPopulationAppBonus;
  return limit;
}

bool Room_For_Another_Dude(int colony_index, int race) {
  if (!colony_rules::Owned_Colony(colony_index)) return false;
  const s_colony& c = colony[colony_index];
  // A colony already at the table's maximum has no room, which also covers the last threshold the
  // loop below never tests.
  if (c.population >= MAX_POPULATION_UNITS) return false;
  // Units per race code, and the limit of each race present.
  int count[NUM_RACE_CODES] = {};
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    const int r = Pop_Race(c.pop_unit[i]);
    if (r < NUM_RACE_CODES) ++count[r];
  }
  int limit[NUM_RACE_CODES] = {};
  // Thresholds are set only at limits actually in play, and only those within the table.
  bool threshold[MAX_POPULATION_UNITS + 1] = {};
  int own = Colony_Race_Pop_Limit(colony_index, race);
  if (own > MAX_POPULATION_UNITS) own = MAX_POPULATION_UNITS;
  if (own < 0) own = 0;
  threshold[own] = true;
  for (int r = 0; r < NUM_RACE_CODES; ++r) {
    if (count[r] == 0) continue;
    limit[r] = Colony_Race_Pop_Limit(colony_index, r);
    if (limit[r] >= 0 && limit[r] <= MAX_POPULATION_UNITS) threshold[limit[r]] = true;
  }
  // Full when, at some limit t from the race's own up, the units of every race
  // whose limit does not exceed t already reach t.
  for (int t = own; t < MAX_POPULATION_UNITS; ++t) {
    if (!threshold[t]) continue;
    int total = 0;
    for (int r = 0; r < NUM_RACE_CODES; ++r) {
      if (count[r] > 0 && limit[r] <= t) total += count[r];
    }
    // Race A with limit 6 and 6 units, race B with limit 10 and 2 units: asking for A, t = 6
    // counts 6 units, so there is no room; asking for B, t = 10 counts 8, so there is room.
    if (total >= t) return false;
  }
  return true;
}

int Get_Player_Max_Population(int empire) {
  int sum = 0;
  // Each colony adds the empire's own race limit, whatever races its units are.
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    if (colony[c].owner != empire || colony[c].outpost != 0) continue;
    if (!colony_rules::Owned_Colony(c)) continue;
    sum += Colony_Race_Pop_Limit(c, empire);
  }
  return sum;
}

// This counts units rather than the population field, over the star's orbits; planet slots outside
// the table are skipped.
int Get_System_Population(int star_index, int empire) {
  if (star_index < 0 || star_index >= MAX_STARS) return 0;
  int sum = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int c = planet[p].colony;
    if (!colony_rules::Owned_Colony(c) || colony[c].owner != empire) continue;
    sum += colony_rules::Units(colony[c]);
  }
  return sum;
}
