// Planet base values per unit of each job, the race bonuses on top of them,
// the gravity factor, and one unit's output.
#include "engine/init/reset.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/planet_specials.h"
#include "game/model/colony/production.h"
#include "game/model/research/application_ids.h"

namespace {

// The last colony and empire each job's base function served, and its
// results by race code.
struct Base_Cache {
  // Both start at -1, so the first lookup for any job never matches and always resets the entry
  // for the real colony and empire.
  int colony = -1;
  int empire = -1;
  // known[race] marks value[race] as filled since the last reset; a flag is needed because a
  // cached base can be zero or negative.
  bool known[NUM_RACE_CODES] = {};
  int value[NUM_RACE_CODES] = {};
};
// One cache per job, indexed by the job code that the three Colony_Empire_Base_*_Produced
// functions pass to Cached_Or_Computed.
Base_Cache caches[3];

// Each entry goes back to its defaults, so every later lookup recomputes.
void Reset_Base_Caches() {
  for (Base_Cache& c : caches) c = Base_Cache{};
}
// Reset_Base_Caches is handed to the module reset registration under the name shown.
Module_Reset_Registration colony_base_values_reset("colony base values", Reset_Base_Caches);

// The sum is narrowed back into the 16-bit explanation field.
void Add(std::int16_t& field, int amount) {
  field = static_cast<std::int16_t>(field + amount);
}

// The value grows only when the colony has the building, and the same amount goes into that
// building's slot of the explanation, so the recorded parts add up to the returned value.
void Add_Building_Bonus(s_production_explanation* r, const s_colony& c, int building, int amount,
                        int& value) {
  if (!colony_rules::Has_Building(c, building)) return;
  value += amount;
  if (r != nullptr) Add(r->building_bonus[building], amount);
}

// A request with an explanation record, or with a race outside 0..NUM_RACE_CODES-1, skips the
// cache and also clears every job's cache. Otherwise the answer is cached per job, colony, empire
// and race. For example, two calls for race 2 at the same colony and empire compute once.
int Cached_Or_Computed(int job, int colony_index, int empire, int race,
                       s_production_explanation* record,
                       int (*compute)(int, int, int, s_production_explanation*)) {
  if (record != nullptr || race < 0 || race >= NUM_RACE_CODES) {
    Reset_Base_Caches();
    return compute(colony_index, empire, race, record);
  }
  Base_Cache& cache = caches[job];
  // Switching colony or empire throws away all races cached for this job.
  if (cache.colony != colony_index || cache.empire != empire) {
    cache = Base_Cache{};
    cache.colony = colony_index;
    cache.empire = empire;
  }
  if (!cache.known[race]) {
    // The cached value is computed without a record, so a cached answer is never tied to an
    // explanation.
    cache.value[race] = compute(colony_index, empire, race, nullptr);
    cache.known[race] = true;
  }
  return cache.value[race];
}

// The planet base: the colony's cached byte for its owner, else computed.
int Planet_Base(int job, int colony_index, int empire, s_production_explanation* record) {
  const s_colony& c = colony[colony_index];
  if (empire == c.owner && record == nullptr) {
    if (job == JOB_FARMER) return c.food_per_farmer;
    if (job == JOB_WORKER) return c.industry_per_worker;
    return c.research_per_scientist;
  }
  if (job == JOB_FARMER) return Colony_Food2_Per_Farmer(colony_index, empire, record);
  if (job == JOB_WORKER) return Colony_Industry_Per_Worker(colony_index, empire, record);
  return Colony_Research_Per_Scientist(colony_index, empire, record);
}

// The value always takes the amount. The race's slot of the record is touched only for a nonzero
// amount.
void Add_Race_Bonus(s_production_explanation* r, int race, int amount, int& value) {
  value += amount;
  if (r != nullptr && amount != 0) Add(r->race_bonus[race], amount);
}

// Food is in the doubled units of Colony_Food2_Per_Farmer. A base of zero or less returns at once,
// so a planet with no farming gets no race or aquatic bonus.
int Compute_Food(int colony_index, int empire, int race, s_production_explanation* r) {
  const s_colony& c = colony[colony_index];
  int value = Planet_Base(JOB_FARMER, colony_index, empire, r);
  if (value <= 0) return value;
  if (race == RACE_CODE_ANDROID) {
    Add_Race_Bonus(r, race, 6, value);
  } else if (race == RACE_CODE_NATIVE) {
    Add_Race_Bonus(r, race, 4, value);
  } else if (Is_Player(race)) {
    Add_Race_Bonus(r, race, colony_rules::Trait(race, RACE_TRAIT_FARMING), value);
    if (colony_rules::Has_Trait(race, RACE_TRAIT_AQUATIC)) {
      const int climate = c.effective_climate;
      int aquatic = 0;
      // Aquatic races farm climates 4 and 6 as if they were climate 8, and climates 5 and 8 as if
      // they were climate 9. The gap between the two table entries is doubled to match the food
      // units.
      if (climate == 4 || climate == 6) {
        aquatic = 2 * (food_per_farmer_table[8] - food_per_farmer_table[climate]);
      } else if (climate == 5 || climate == 8) {
        aquatic = 2 * (food_per_farmer_table[9] - food_per_farmer_table[climate]);
      }
      value += aquatic;
      if (r != nullptr) r->aquatic += aquatic;
    }
  }
  return value;
}

// Unlike food, a non-positive base still gets bonuses. Natives get no industry bonus here.
int Compute_Industry(int colony_index, int empire, int race, s_production_explanation* r) {
  int value = Planet_Base(JOB_WORKER, colony_index, empire, r);
  if (race == RACE_CODE_ANDROID) {
    Add_Race_Bonus(r, race, 3, value);
  } else if (Is_Player(race)) {
    Add_Race_Bonus(r, race, colony_rules::Trait(race, RACE_TRAIT_INDUSTRY), value);
  }
  return value;
}

int Compute_Research(int colony_index, int empire, int race, s_production_explanation* r) {
  const s_colony& c = colony[colony_index];
  int value = Planet_Base(JOB_SCIENTIST, colony_index, empire, r);
  if (race == RACE_CODE_ANDROID) {
    Add_Race_Bonus(r, race, 3, value);
  } else if (Is_Player(race)) {
    Add_Race_Bonus(r, race, colony_rules::Trait(race, RACE_TRAIT_RESEARCH), value);
    // The intelligence point goes only to the owner's own race, and only when the owner knows
    // APP_INTELLIGENCE.
    if (race == c.owner && colony_rules::Knows(c.owner, APP_INTELLIGENCE)) {
      value += 1;
      if (r != nullptr) r->intelligence += 1;
    }
  }
  return value;
}

}  // namespace

// Any change that feeds base values must call this, or the caches keep serving old results.
void Clear_Colony_Production_Caches() {
  Reset_Base_Caches();
}

// The planet's food per farmer is doubled. For example, a planet value of 2 gives 4, then 8 with
// weather control and 10 with a climate regulator as well. Applications are checked for the given
// empire, but buildings are checked on the colony.
int Colony_Food2_Per_Farmer(int colony_index, int empire, s_production_explanation* r) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  const s_colony& c = colony[colony_index];
  int value = 2 * colony_rules::Planet_Of(c).food_per_farmer;
  if (r != nullptr) r->base_per_unit += value;
  // A barren planet gets 2 only when the empire knows APP_FOOD_ON_BARREN_WORLDS. Buildings below
  // add nothing to a planet still at zero.
  if (value == 0 && colony_rules::Knows(empire, APP_FOOD_ON_BARREN_WORLDS)) {
    value = 2;
    if (r != nullptr) Add(r->application_bonus[APP_FOOD_ON_BARREN_WORLDS], 2);
  }
  if (value > 0) {
    Add_Building_Bonus(r, c, BUILDING_WEATHER_CONTROL, 4, value);
    Add_Building_Bonus(r, c, BUILDING_CLIMATE_REGULATOR, 2, value);
  }
  return value;
}

int Colony_Industry_Per_Worker(int colony_index, int empire, s_production_explanation* r) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  const s_colony& c = colony[colony_index];
  // The base comes from the minerals table. A colony with the regulator and all three industry
  // buildings gets +7, and +8 with APP_INDUSTRY known.
  int value = colony_rules::Entry(minerals_per_mine, colony_rules::Planet_Of(c).minerals);
  if (r != nullptr) r->base_per_unit += value;
  Add_Building_Bonus(r, c, BUILDING_CLIMATE_REGULATOR, 1, value);
  Add_Building_Bonus(r, c, BUILDING_INDUSTRY_1, 1, value);
  Add_Building_Bonus(r, c, BUILDING_INDUSTRY_2, 2, value);
  Add_Building_Bonus(r, c, BUILDING_INDUSTRY_3, 3, value);
  if (colony_rules::Knows(empire, APP_INDUSTRY)) {
    value += 1;
    if (r != nullptr) Add(r->application_bonus[APP_INDUSTRY], 1);
  }
  return value;
}

// The empire argument is ignored, so each empire sees the same research base of 3 plus the
// colony's buildings and artifacts.
int Colony_Research_Per_Scientist(int colony_index, int, s_production_explanation* r) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  const s_colony& c = colony[colony_index];
  int value = 3;
  if (r != nullptr) r->base_per_unit += value;
  Add_Building_Bonus(r, c, BUILDING_CLIMATE_REGULATOR, 1, value);
  Add_Building_Bonus(r, c, BUILDING_RESEARCH_2, 2, value);
  Add_Building_Bonus(r, c, BUILDING_RESEARCH_3, 3, value);
  Add_Building_Bonus(r, c, BUILDING_RESEARCH_1, 1, value);
  int artifacts = 0;
  // A planet has one special, so artifacts add 2, great artifacts add 5, and anything else adds 0.
  if (colony_rules::Planet_Of(c).special == PLANET_SPECIAL_ARTIFACTS) artifacts = 2;
  if (colony_rules::Planet_Of(c).special == PLANET_SPECIAL_GREAT_ARTIFACTS) artifacts = 5;
  value += artifacts;
  if (r != nullptr) r->artifacts += artifacts;
  return value;
}

void Colony_Environmental_Stuff(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  c.effective_climate = static_cast<std::uint8_t>(Colony_Planet_Climate(colony_index));
  // The flag is 255 when the owner's doubled food per farmer is positive and 0 otherwise.
  c.farmable = Colony_Food2_Per_Farmer(colony_index, c.owner) > 0 ? 255 : 0;
}

int Colony_Empire_Base_Food2_Produced(int colony_index, int empire, int race,
                                      s_production_explanation* record) {
  // An unowned colony returns 0 before the cache, so it never replaces the cached colony.
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  return Cached_Or_Computed(JOB_FARMER, colony_index, empire, race, record, Compute_Food);
}

int Colony_Empire_Base_Industry_Produced(int colony_index, int empire, int race,
                                         s_production_explanation* record) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  return Cached_Or_Computed(JOB_WORKER, colony_index, empire, race, record, Compute_Industry);
}

int Colony_Empire_Base_Research_Produced(int colony_index, int empire, int race,
                                         s_production_explanation* record) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  return Cached_Or_Computed(JOB_SCIENTIST, colony_index, empire, race, record, Compute_Research);
}

// The entries go food, industry, research. Colony_Pop_Base_Prod_Produced indexes this table by
// job, so the order must match the job codes 0..2.
const Colony_Empire_Base_Function colony_empire_base_functions[3] = {
    Colony_Empire_Base_Food2_Produced,
    Colony_Empire_Base_Industry_Produced,
    Colony_Empire_Base_Research_Produced,
};

// The result is a factor out of 4. An unowned colony, a gravity generator, androids and natives
// get the full 4. Gravity 0 gives 4 to low-gravity races and 3 to others. Gravity 1 gives 3 to
// low-gravity races and 4 to others. Any other gravity gives 4 to heavy-gravity races and 2 to
// others.
int Gravity_Player_Production_Factor(int colony_index, int race) {
  if (!colony_rules::Owned_Colony(colony_index)) return 4;
  const s_colony& c = colony[colony_index];
  if (colony_rules::Has_Building(c, BUILDING_GRAVITY_GENERATOR) || race == RACE_CODE_ANDROID ||
      race == RACE_CODE_NATIVE) {
    return 4;
  }
  const bool low = colony_rules::Has_Trait(race, RACE_TRAIT_LOW_GRAVITY);
  switch (colony_rules::Planet_Of(c).gravity) {
    case 0:
      return low ? 4 : 3;
    case 1:
      return low ? 3 : 4;
    default:
      return colony_rules::Has_Trait(race, RACE_TRAIT_HEAVY_GRAVITY) ? 4 : 2;
  }
}

int Colony_Pop_Base_Prod_Produced(int colony_index, int unit, int job,
                                  s_production_explanation* record) {
  // A job outside 0..2 or a unit index outside the colony's units gives 0.
  if (!colony_rules::Owned_Colony(colony_index) || job < 0 || job > 2) return 0;
  const s_colony& c = colony[colony_index];
  if (unit < 0 || unit >= colony_rules::Units(c)) return 0;
  const int race = Pop_Race(c.pop_unit[unit]);
  int b = colony_empire_base_functions[job](colony_index, c.owner, race, record);
  // The floor is 1, except for farmers on a colony whose stored food per farmer is 0, where it is
  // 0. For example, a worker whose base is -2 still makes 1.
  const int least = (job != JOB_FARMER || c.food_per_farmer != 0) ? 1 : 0;
  return b < least ? least : b;
}

int Colony_Pop_Prod_Produced(int colony_index, int unit, int job) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  const s_colony& c = colony[colony_index];
  if (unit < 0 || unit >= colony_rules::Units(c)) return 0;
  int b = Colony_Pop_Base_Prod_Produced(colony_index, unit, job);
  if (b > 0) {
    const int race = Pop_Race(c.pop_unit[unit]);
    // The base is scaled by 4, or by 3 for a conquered unit, and then by the gravity factor. For
    // example, a worker with base 3, not conquered, at factor 4 gives 48.
    b = b * (Pop_Conquered(c.pop_unit[unit]) ? 3 : 4) *
        Gravity_Player_Production_Factor(colony_index, race);
  }
  // Farmer results are halved to undo the doubled food units, and the division truncates. For
  // example, a farmer with base 4 at factors 4 and 4 gives 64 halved to 32. A conquered farmer
  // with base 1 at gravity factor 3 gives 9, which truncates to 4.
  if (job == JOB_FARMER) b /= 2;
  return b;
}
