// What the population eats and consumes, food replicated from industry, the
// industry taxed, and the buildings' money upkeep.
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/production.h"
#include "game/model/techdata.h"
#include "game/services/diplomacy.h"

namespace {

bool Anomaly(int colony_index) {
  return Event_Check_Space_Anomaly(colony_index);
}

// The needs counted for a colony's units: kept in plain integers while the
// units are counted and stored as the record's bytes at the end (a byte need
// stops at 255, as adding one by one to the byte would).
struct s_needs {
  int own = 0;
  int other = 0;
  int conquered = 0;
  int extra = 0;  // natives (food) or androids (industry)
  int by_race[MAX_PLAYERS] = {};
};

// Counts what a colony's units need: `extra_race`'s units (natives or androids)
// 2 each, every empire race's unit what `amount` (race) gives, split by whose
// they are. An anomaly at the colony stops all needs.
template <typename Amount>
s_needs Count_Needs(int colony_index, int extra_race, Amount amount) {
  s_needs n;
  if (Anomaly(colony_index)) return n;
  const s_colony& c = colony[colony_index];
  const int units = colony_rules::Units(c);
  const int owner = c.owner;
  for (int i = 0; i < units; ++i) {
    const std::uint32_t u = c.pop_unit[i];
    const int race = Pop_Race(u);
    if (race == extra_race) {
      n.extra += 2;
      continue;
    }
    if (!Is_Player(race)) continue;
    const int need = amount(race);
    if (need == 0) continue;
    if (race == owner) {
      n.own += need;
    } else if (Pop_Conquered(u)) {
      n.conquered += need;
    } else {
      n.other += need;
    }
    n.by_race[race] += need;
  }
  return n;
}

}  // namespace

void Colony_Food_Maintenance(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  const s_needs n = Count_Needs(colony_index, RACE_CODE_NATIVE, [](int race) {
    if (colony_rules::Has_Trait(race, RACE_TRAIT_HALF_FOOD)) return 1;
    return colony_rules::Has_Trait(race, RACE_TRAIT_NO_FOOD) ? 0 : 2;
  });
  c.food_need_own = colony_rules::Byte(n.own);
  c.food_need_other = colony_rules::Byte(n.other);
  c.food_need_conquered = colony_rules::Byte(n.conquered);
  c.food_need_natives = colony_rules::Byte(n.extra);
  static_assert(sizeof c.food_need_by_race == MAX_PLAYERS);
  for (int r = 0; r < MAX_PLAYERS; ++r) c.food_need_by_race[r] = colony_rules::Byte(n.by_race[r]);
  const int sum = c.food_need_own + c.food_need_other + c.food_need_conquered + c.food_need_natives;
  c.food_upkeep = colony_rules::Byte((sum + 1) / 2);
}

void Colony_Industry_Maintenance(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  // A race that eats half consumes industry instead.
  const s_needs n = Count_Needs(colony_index, RACE_CODE_ANDROID, [](int race) {
    return colony_rules::Has_Trait(race, RACE_TRAIT_HALF_FOOD) ? 1 : 0;
  });
  c.industry_need_own = colony_rules::Byte(n.own);
  c.industry_need_androids = colony_rules::Byte(n.extra);
  c.industry_need_other = colony_rules::Byte(n.other);
  c.industry_need_conquered = colony_rules::Byte(n.conquered);
  static_assert(sizeof c.industry_need_by_race == MAX_PLAYERS);
  for (int r = 0; r < MAX_PLAYERS; ++r)
    c.industry_need_by_race[r] = colony_rules::Byte(n.by_race[r]);
  const int sum = c.industry_need_own + c.industry_need_androids + c.industry_need_other +
                  c.industry_need_conquered;
  c.industry_upkeep = colony_rules::Byte((sum + 1) / 2);
}

void Colony_Replicators(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  c.food_replicated = 0;
  if (!colony_rules::Has_Building(c, BUILDING_REPLICATORS) || colony_rules::Units(c) == 0 ||
      Anomaly(colony_index))
    return;
  // Half units: industry and food, and the half units of food replicated.
  std::int32_t industry = 2 * c.industry;
  std::int32_t food = 2 * c.food;
  std::int32_t spent = 0;
  const int own_industry = c.industry_need_own;
  const int all_but_conquered = own_industry + c.industry_need_androids + c.industry_need_other;
  const int all_industry = all_but_conquered + c.industry_need_conquered;
  const int industry_needs[4] = {own_industry, all_but_conquered, all_industry, all_industry};
  int food_need = 0;
  const int food_needs[4] = {c.food_need_own, c.food_need_other, c.food_need_conquered,
                             c.food_need_natives};
  for (int tier = 0; tier < 4; ++tier) {
    const std::int32_t spare = (industry - industry_needs[tier]) / 2;
    if (spare <= 0) break;
    food_need += food_needs[tier];
    const std::int32_t deficit = (food_need - food + 1) / 2;
    if (deficit <= 0) continue;
    std::int32_t use = 2 * deficit < spare ? 2 * deficit : spare;
    use = use / 2 * 2;
    spent += use;
    food += use;
    industry -= 2 * use;
  }
  c.food_replicated = colony_rules::Byte(spent / 2);
  c.industry = Clamp16(c.industry - spent);
  c.food = Clamp16(c.food + spent / 2);
}

void Colony_Industry_To_Tax(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  const std::int32_t surplus = c.industry - c.industry_upkeep;
  if (surplus > 0) {
    const std::int32_t taxed = surplus * player[c.owner].tax_rate / 100;
    c.industry_taxed = Clamp16(taxed);
    c.industry = Clamp16(c.industry - taxed);
  } else {
    c.industry_taxed = 0;
  }
}

void Colony_BC_Maintenance(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  c.money_upkeep = 0;
  if (!Anomaly(colony_index)) {
    std::int32_t sum = c.food_replicated;
    for (int b = 1; b < NUM_BUILDING_FLAGS; ++b) {
      if (colony_rules::Has_Building(c, b)) sum += buildings[b].upkeep;
    }
    const int modifier = colony_rules::Entry(climate_maintenance_modifiers, c.effective_climate);
    c.money_upkeep = colony_rules::Byte((sum * (100 + modifier) * 100 + 5000) / 10000);
  }
  c.net_money_cost = Clamp16(c.money_upkeep - c.money);
}
