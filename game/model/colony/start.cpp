// Starting colonies.
#include "game/model/colony/start.h"

#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/limits.h"
#include "game/model/initship.h"
#include "game/services/empire.h"

namespace {

// These are the least home-world population, the infantry every starting colony gets, and the
// design slot used for the colony ship.
constexpr int kHomeWorldLeast = 8;
constexpr int kStartingTroops = 3;
constexpr int kColonyShipSlot = 5;

// The level is capped at 2, which keeps the most_starting_buildings index within its three
// entries.
int Tech_Level() {
  return settings.tech_level <= 2 ? settings.tech_level : 2;
}

// Below level 2, every starting colony gets 8 units, home or not. At level 2, with growth 0 and
// limit 20: 300*20*6/3000=12. With limit 8: 4, averaged with the limit to (4+8)/2=6. The result is
// at least 1, and a home world gets at least 8.
int Starting_Population(int colony_index, int owner, bool home) {
  if (Tech_Level() != 2) return kHomeWorldLeast;
  const int limit = Colony_Race_Pop_Limit(colony_index, owner);
  int population = (colony_rules::Trait(owner, RACE_TRAIT_GROWTH) + 300) * limit * 6 / 3000;
  if (limit <= 8) population = (population + limit) / 2;
  if (population < 1) population = 1;
  if (home && population < kHomeWorldLeast) population = kHomeWorldLeast;
  return population;
}

// A starting building's own test.
bool Starting_Building_Fits(int b, int owner, int population, int limit) {
  // This is a filter beyond Colony_Can_Build_Product. Pollution buildings are skipped for tolerant
  // races, cloning and gravity buildings when already at the limit, morale buildings under
  // unification, and food buildings for races that need none.
  switch (b) {
    case BUILDING_POLLUTION_SCRUBBER:
    case BUILDING_ATMOSPHERIC_FILTER:
    case BUILDING_WASTE_RECYCLER:
      return !colony_rules::Has_Trait(owner, RACE_TRAIT_POLLUTION_TOLERANT);
    case BUILDING_CLONING:
    case BUILDING_GRAVITY_GENERATOR:
      return population < limit;
    case BUILDING_MORALE_1:
    case BUILDING_MORALE_2:
      return !colony_rules::Unification(owner);
    case BUILDING_FOOD_1:
    case BUILDING_SOIL_ENRICHMENT:
    case BUILDING_FOOD_2:
      return !colony_rules::Has_Trait(owner, RACE_TRAIT_NO_FOOD);
    default:
      return true;
  }
}

// The owner is written into the next ship slot, NUM_SHIPS, before Create_Ship runs, but only when
// that slot lies inside the table.
void Create_Starting_Ship(int owner, int slot, int colony_index) {
  if (NUM_SHIPS >= 0 && NUM_SHIPS < MAX_SHIPS)
    ship[NUM_SHIPS].owner = static_cast<std::int8_t>(owner);
  Create_Ship(owner, slot, colony_index);
}

}  // namespace

int Init_Homeworld_Colony(int planet_index, int owner) {
  return Init_Homeworld_Colony2(planet_index, owner, true);
}

int Init_Non_Homeworld_Colony(int planet_index, int owner) {
  return Init_Homeworld_Colony2(planet_index, owner, false);
}

// Fails with -1 when the colony table is full or the planet or owner is bad. Otherwise it claims
// slot NUM_COLONIES and raises the count before Init_Colony sees the slot.
int Init_Homeworld_Colony2(int planet_index, int owner, bool home) {
  if (NUM_COLONIES < 0 || NUM_COLONIES >= MAX_COLONIES) return -1;
  if (planet_index < 0 || planet_index >= MAX_PLANETS || !Is_Player(owner)) return -1;
  const int c = NUM_COLONIES;
  NUM_COLONIES = static_cast<std::int16_t>(c + 1);
  Init_Colony(c, planet_index, owner);
  Set_Colony_Globals(c);
  s_colony& col = colony[c];
  const s_planet& pl = planet[planet_index];
  col.effective_climate = pl.climate;

  int population = Starting_Population(c, owner, home);
  if (population > MAX_POPULATION_UNITS) population = MAX_POPULATION_UNITS;
  // With farming possible, jobs cycle k%3 (0,1,2,0,...). Otherwise they alternate 1,2 through
  // k%2+1 and job 0 is never given.
  const bool farms = pl.food_per_farmer != 0 && !colony_rules::Has_Trait(owner, RACE_TRAIT_NO_FOOD);
  for (int k = 0; k < population; ++k) {
    col.pop_unit[k] = Make_Pop_Unit(owner, owner, farms ? k % 3 : k % 2 + 1);
  }
  col.population = static_cast<std::uint8_t>(population);

  // The buildings are cleared, then a home world gets the capital only while its government number
  // is below 6.
  for (auto& b : col.building) b = 0;
  if (home && colony_rules::Government(owner) < 6) Add_Building(c, BUILDING_CAPITAL);
  const int limit = Colony_Race_Pop_Limit(c, owner);
  const int most = most_starting_buildings[Tech_Level()];
  int n = 0;
  for (int b : buildlist) {
    // The loop stops at the list's 0, at the level's maximum, or once n*3/2 reaches the
    // population. Example: population 8 allows 6 buildings, since n=5 gives 7<8 but n=6 gives 9.
    // Skipped buildings do not count toward n.
    if (b == 0 || n >= most || n * 3 / 2 >= population) break;
    if (Colony_Can_Build_Product(c, static_cast<std::int16_t>(b)) == CANNOT_BUILD) continue;
    if (!Starting_Building_Fits(b, owner, population, limit)) continue;
    ++n;
    Add_Building(c, b);
  }

  // Only level-1 home worlds get ships: two of design slot 0, and a colony ship whose design is
  // loaded into slot 5 first.
  if (Tech_Level() == 1 && home) {
    Create_Starting_Ship(owner, 0, c);
    Create_Starting_Ship(owner, 0, c);
    Load_Colony_Ship_Design(owner, &player[owner].design[kColonyShipSlot]);
    Create_Starting_Ship(owner, kColonyShipSlot, c);
  }

  // The planet's farm values, climate and troops are written after the buildings, and the colony's
  // stores and upkeep are reset to 0.
  col.food_per_farmer = pl.food_per_farmer;
  col.farmable = pl.max_farms;
  col.effective_climate = pl.climate;
  col.infantry = kStartingTroops;
  col.food = col.industry = col.research = col.money = 0;
  col.food_upkeep = col.industry_upkeep = col.cleared_241 = col.money_upkeep = 0;
  return c;
}

// This does nothing.
void Init_Advanced_Civilization_Fleet(int) {}
