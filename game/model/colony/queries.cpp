// Colony and empire queries.
#include "game/model/colony/queries.h"

#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/planet_specials.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"

namespace {

// Bits of a leader's general_skills read by Best_Leader_Diplomat_Bonus. The advanced bit is tested
// first, so a leader with both bits earns the advanced rate.
constexpr std::uint32_t kDiplomatBasic = 0x10;
constexpr std::uint32_t kDiplomatAdvanced = 0x20;

// Turns a pointer into the player array into its index by pointer difference. Returns -1 when
// either pointer is null or the difference falls outside 0..MAX_PLAYERS-1.
int Empire_Index(const s_player* empire) {
  if (empire == nullptr || player == nullptr) return -1;
  const long index = empire - player;
  return index >= 0 && index < MAX_PLAYERS ? static_cast<int>(index) : -1;
}

}  // namespace

// The output is zeroed first, so an unknown empire or a bad planet index leaves every field 0. The
// reserved field is never written afterwards.
void Compute_Potential_Colony_Info(const s_player* empire, int planet_index,
                                   s_potential_colony* out) {
  *out = {};
  const int p = Empire_Index(empire);
  if (p < 0 || planet_index < 0 || planet_index >= MAX_PLANETS) return;
  const s_planet& pl = planet[planet_index];
  out->growth = static_cast<std::int16_t>(colony_rules::Trait(p, RACE_TRAIT_GROWTH));
  // A pollution tolerant race pays no climate upkeep. Any other race takes the planet climate's
  // entry from climate_maintenance_modifiers.
  out->upkeep_percent = colony_rules::Has_Trait(p, RACE_TRAIT_POLLUTION_TOLERANT)
                            ? 0
                            : colony_rules::Entry(climate_maintenance_modifiers, pl.climate);
  const bool low = colony_rules::Has_Trait(p, RACE_TRAIT_LOW_GRAVITY);
  const bool heavy = colony_rules::Has_Trait(p, RACE_TRAIT_HEAVY_GRAVITY);
  // Gravity 0 is penalised unless the race has low gravity. Gravity 1 is penalised only for a
  // low-gravity race. Gravity 2 costs -50 unless the race has heavy gravity.
  if ((pl.gravity == 0 && !low) || (pl.gravity == 1 && low)) out->gravity_penalty = -25;
  if (pl.gravity == 2 && !heavy) out->gravity_penalty = -50;

  // Food is kept in half units. A planet with no food gets 2 half units once the barren-worlds
  // application is known.
  int food = 2 * pl.food_per_farmer;
  if (food == 0 && colony_rules::Knows(p, APP_FOOD_ON_BARREN_WORLDS)) food = 2;
  if (food > 0) {
    // The farming trait is added, plus twice the table gap between the effective and the real
    // climate. Example: food_per_farmer 2 gives 4; trait 1 and table entries 3 against 2 give
    // 4+1+2=7. A result below 1 is raised to 1.
    const int mapped = Player_Effective_Climate(p, pl.climate);
    food += colony_rules::Trait(p, RACE_TRAIT_FARMING) +
            2 * (colony_rules::Entry(food_per_farmer_table, mapped) -
                 colony_rules::Entry(food_per_farmer_table, pl.climate));
    if (food < 1) food = 1;
  }
  out->food_per_farmer = static_cast<std::int16_t>(food);

  // Industry is the minerals table entry, plus 1 with the industry application, plus the trait. It
  // is floored at 1.
  int industry = colony_rules::Entry(minerals_per_mine, pl.minerals) +
                 (colony_rules::Knows(p, APP_INDUSTRY) ? 1 : 0) +
                 colony_rules::Trait(p, RACE_TRAIT_INDUSTRY);
  if (industry < 1) industry = 1;
  out->industry_per_worker = static_cast<std::int16_t>(industry);

  // Research starts at 3 plus the trait and 1 for the intelligence application. Artifacts add 2
  // and great artifacts add 5. Unlike food and industry, this value has no floor.
  int research = 3 + colony_rules::Trait(p, RACE_TRAIT_RESEARCH) +
                 (colony_rules::Knows(p, APP_INTELLIGENCE) ? 1 : 0);
  if (pl.special == PLANET_SPECIAL_ARTIFACTS) research += 2;
  if (pl.special == PLANET_SPECIAL_GREAT_ARTIFACTS) research += 5;
  out->research_per_scientist = static_cast<std::int16_t>(research);
}

// The shields are tested from the strongest down, so a colony holding several reports the highest.
// An invalid colony gives 0.
int Colony_Planetary_Shield(int colony_index) {
  if (!colony_rules::Valid_Colony(colony_index)) return 0;
  const s_colony& c = colony[colony_index];
  if (colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_3)) return 3;
  if (colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_2)) return 2;
  if (colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_1)) return 1;
  return 0;
}

// Only leaders owned by the empire that are in the pool or assigned count. Example: an advanced
// diplomat at officer level 2 gives (2+1)*15=45. The result is 0 when the leaders array is null or
// no leader qualifies.
int Best_Leader_Diplomat_Bonus(int empire) {
  int best = 0;
  if (leaders == nullptr) return 0;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& leader = leaders[l];
    if (leader.owner != empire) continue;
    if (leader.status != LEADER_STATUS_POOL && leader.status != LEADER_STATUS_ASSIGNED) continue;
    const int level = Owned_Officer_Level(l);
    int bonus = 0;
    if (leader.general_skills & kDiplomatAdvanced) {
      bonus = (level + 1) * 15;
    } else if (leader.general_skills & kDiplomatBasic) {
      bonus = (level + 1) * 10;
    }
    if (bonus > best) best = bonus;
  }
  return best;
}

// The scan is bounded by both the colony count and the table size. Because Is_Player is tested
// inside the loop, a non-player empire always gets -1.
int First_Colony_Of_Player(int empire) {
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    if (colony[c].owner == empire && Is_Player(empire)) return c;
  }
  return -1;
}

// Any used ship slot whose owner index is MAX_PLAYERS or above and which sits at the star counts.
bool Monster_At_Star(int star_index) {
  for (int s = 0; s < NUM_SHIPS && s < MAX_SHIPS; ++s) {
    const s_ship& sh = ship[s];
    if (sh.status != SHIP_FREE && sh.owner >= MAX_PLAYERS && sh.location == star_index) return true;
  }
  return false;
}
