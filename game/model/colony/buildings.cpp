// The effects of adding and removing a building.
#include "game/model/colony/buildings.h"

#include <initializer_list>

#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/ships/route.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"
#include "game/services/empire.h"

namespace {

// This bit of s_planet::flags is the same one Building_Result tests to refuse a second soil
// enrichment.
constexpr int kPlanetFlagSoilEnriched = 2;

void Refresh_Star(const s_colony& c) {
  Compute_Star_Colony_Stuff(colony_rules::Star_Of(c));
}

void Clear_Ignore_Combat(const s_colony& c) {
  // Each new defence or station clears the star's ignore_combat so combat is checked there again.
  star[colony_rules::Star_Of(c)].ignore_combat = 0;
}

void Unqueue(int colony_index, int building) {
  Delete_Prod_From_Colony_Queue(colony_index, static_cast<std::int16_t>(building));
}

// The flag cleared and the building taken out of the queue.
void Drop(int colony_index, int building) {
  // The flag is cleared with no refund, unlike Refund_And_Drop.
  colony[colony_index].building[building] = 0;
  Unqueue(colony_index, building);
}

void Refund_And_Drop(int colony_index, int building) {
  s_colony& c = colony[colony_index];
  // The cost is refunded only if the building was really there. Any queued copy is removed either
  // way.
  if (colony_rules::Has_Building(c, building)) {
    c.building[building] = 0;
    player[c.owner].treasury += buildings[building].cost;
  }
  Unqueue(colony_index, building);
}

void Move_Capital_Here(int colony_index) {
  const s_colony& c = colony[colony_index];
  // The owner's home planet moves here, and every other colony of the owner below MAX_COLONIES
  // loses its queued capital.
  player[c.owner].home_planet = c.planet;
  for (int other = NUM_COLONIES - 1; other >= 0; --other) {
    if (other == colony_index || other >= MAX_COLONIES || colony[other].owner != c.owner) continue;
    Unqueue(other, BUILDING_CAPITAL);
  }
}

void Add_To_Planet_Food(s_planet& p, int change) {
  const int food = p.food_per_farmer + change;
  // The result is clamped to 0..255. For example, 254+3 gives 255 and 1-4 gives 0.
  p.food_per_farmer = static_cast<std::uint8_t>(food < 0 ? 0 : (food > 255 ? 255 : food));
}

void Gaia_Transform(int colony_index) {
  const s_colony& c = colony[colony_index];
  // Only a colony at effective climate 8 changes: the planet becomes climate 9 and its food shifts
  // by the difference in the table. Queued terraforming is dropped in every case.
  if (c.effective_climate == 8) {
    s_planet& p = colony_rules::Planet_Of(c);
    p.climate = 9;
    Add_To_Planet_Food(p, food_per_farmer_table[9] - food_per_farmer_table[8]);
  }
  Unqueue(colony_index, BUILDING_TERRAFORMING);
}

void Terraform(const s_colony& c) {
  s_planet& p = colony_rules::Planet_Of(c);
  const int from = c.effective_climate;
  int to = from;
  // The step starts from the colony's effective climate and writes the planet's climate. Climate 2
  // goes to 3 in orbits 0..1, to 4 in orbit 3 or beyond, and to a random one of the two in orbit
  // 2. Climate 3 goes to 7, climate 4 to 6, and climates 5..7 to 8. Other climates stay as they
  // are.
  switch (from) {
    case 2:
      if (p.orbit <= 1) {
        to = 3;
      } else if (p.orbit >= 3) {
        to = 4;
      } else {
        to = Random(2) == 1 ? 3 : 4;
      }
      break;
    case 3:
      to = 7;
      break;
    case 4:
      to = 6;
      break;
    case 5:
    case 6:
    case 7:
      to = 8;
      break;
    default:
      break;
  }
  if (to != from) {
    p.climate = static_cast<std::uint8_t>(to);
    Add_To_Planet_Food(p, colony_rules::Entry(food_per_farmer_table, to) -
                              colony_rules::Entry(food_per_farmer_table, from));
  }
  // The count rises even when the climate did not change, and stops at 255.
  if (p.times_built_44 < 255) ++p.times_built_44;
}

// The star's outermost gas giant, else its outermost asteroid belt, becomes a
// planet.
void Artificial_Planet(const s_colony& c) {
  const s_star& s = star[colony_rules::Star_Of(c)];
  int chosen = -1;
  // Every orbit is searched for a gas giant first. Asteroids are used only when no gas giant
  // exists.
  for (int type : {PLANET_TYPE_GAS_GIANT, PLANET_TYPE_ASTEROIDS}) {
    for (int o = NUM_ORBITS - 1; o >= 0 && chosen < 0; --o) {
      const int p = s.planet[o];
      if (p >= 0 && p < MAX_PLANETS && planet[p].type == type) chosen = p;
    }
    if (chosen >= 0) break;
  }
  if (chosen < 0) return;
  s_planet& p = planet[chosen];
  // A gas giant becomes size 4 and an asteroid belt size 3. Farms and the population value then
  // come from the size tables.
  const int size = p.type == PLANET_TYPE_GAS_GIANT ? 4 : 3;
  p.type = PLANET_TYPE_PLANET;
  p.size = static_cast<std::uint8_t>(size);
  p.gravity = 1;
  p.climate_group = 0;
  p.climate = 2;
  p.picture = static_cast<std::int8_t>(Random(3) - 1);
  p.minerals = 2;
  p.food_per_farmer = 0;
  p.times_built_44 = 0;
  p.max_farms = static_cast<std::uint8_t>(planet_max_farms[size]);
  p.add_building_kept = static_cast<std::uint8_t>(planet_max_population[size]);
  p.flags = 0;
}

// Troops raised to the smaller of the limit and most, when lower.
std::int16_t Raised_Troops(int troops, int limit, int most) {
  // Troops are never lowered. For example, troops 1 with limit 6 and most 4 give 4, and troops 5
  // stay 5.
  const int target = limit < most ? limit : most;
  return static_cast<std::int16_t>(troops < target ? target : troops);
}

// Queued ship records matching a test are taken out of the queue.
template <typename Test>
void Unqueue_Ships(int colony_index, Test test) {
  s_colony& c = colony[colony_index];
  // Deleting an entry shifts the later entries down, so pos stays put after a deletion. It
  // advances only if the slot did not change, which keeps the loop from spinning.
  for (int pos = 0; pos < COLONY_QUEUE_LEN;) {
    const int code = c.queue[pos];
    if (Is_Ship_Record_Product(code) && test(ship[Product_Ship(code)].design)) {
      const std::int16_t before = c.queue[pos];
      Delete_From_Colony_Queue(colony_index, pos);
      // The same position holds the next entry now; stop if nothing moved.
      if (c.queue[pos] == before) ++pos;
      continue;
    }
    ++pos;
  }
}

void Recheck_Population(int colony_index) {
  // The environment is refreshed first, then population limits are enforced, then the colony is
  // recalculated.
  Colony_Environmental_Stuff(colony_index);
  Enforce_Population_Limits_At_Colony(colony_index);
  Colony_Calculation(colony_index);
}

}  // namespace

void Add_Building(int colony_index, int b) {
  // Colonies not owned, and building numbers outside 1..NUM_BUILDING_FLAGS-1, are ignored. Gaia,
  // soil enrichment, terraforming and the artificial planet act once and leave no flag.
  if (!colony_rules::Owned_Colony(colony_index) || b <= 0 || b >= NUM_BUILDING_FLAGS) return;
  s_colony& c = colony[colony_index];
  const bool sets_flag = b != BUILDING_GAIA_TRANSFORMER && b != BUILDING_SOIL_ENRICHMENT &&
                         b != BUILDING_TERRAFORMING && b != BUILDING_ARTIFICIAL_PLANET;
  // The flag comes first, so that the star's summaries see the new building.
  if (sets_flag) c.building[b] = 1;
  switch (b) {
    case BUILDING_TANK_BARRACKS:
      c.tank_counter = 0;
      // The tank counter restarts, and tanks rise to at least the smaller of the barracks limit
      // and 2.
      c.tanks = Raised_Troops(c.tanks, Colony_Tank_Barracks_Limit(colony_index), 2);
      break;
    case BUILDING_ARTEMIS_NET:
    case BUILDING_DIMENSIONAL_PORTAL:
      Refresh_Star(c);
      break;
    case BUILDING_BATTLESTATION:
      // A battlestation replaces the star base, whose flag goes without a refund.
      Drop(colony_index, BUILDING_STAR_BASE);
      Refresh_Star(c);
      Clear_Ignore_Combat(c);
      break;
    case BUILDING_CAPITAL:
      Move_Capital_Here(colony_index);
      break;
    case BUILDING_COLONY_BASE: {
      s_star& s = star[colony_rules::Star_Of(c)];
      // Only the owner's bit in colony_ship_built is cleared.
      s.colony_ship_built = With_Player_Bit(s.colony_ship_built, c.owner, false);
      break;
    }
    case BUILDING_ATMOSPHERIC_FILTER:
      // An atmospheric filter refunds and removes the recycler and the scrubber, which
      // Building_Result would now refuse.
      Refund_And_Drop(colony_index, BUILDING_WASTE_RECYCLER);
      Refund_And_Drop(colony_index, BUILDING_POLLUTION_SCRUBBER);
      break;
    case BUILDING_GAIA_TRANSFORMER:
      Gaia_Transform(colony_index);
      break;
    case BUILDING_BARRACKS:
      c.infantry_counter = 0;
      // The infantry counter restarts, and infantry rise to at least the smaller of the barracks
      // limit and 4.
      c.infantry = Raised_Troops(c.infantry, Colony_Infantry_Barracks_Limit(colony_index), 4);
      break;
    case BUILDING_PLANETARY_SHIELD_3:
      Drop(colony_index, BUILDING_PLANETARY_SHIELD_2);
      Drop(colony_index, BUILDING_PLANETARY_SHIELD_1);
      Clear_Ignore_Combat(c);
      break;
    case BUILDING_PLANETARY_SHIELD_2:
      Drop(colony_index, BUILDING_PLANETARY_SHIELD_1);
      Clear_Ignore_Combat(c);
      break;
    case BUILDING_MISSILE_BASE:
    case BUILDING_BEAM_BASE:
    case BUILDING_PLANETARY_SHIELD_1:
    case BUILDING_STELLAR_CONVERTER:
      Clear_Ignore_Combat(c);
      break;
    case BUILDING_SOIL_ENRICHMENT: {
      s_planet& p = colony_rules::Planet_Of(c);
      Add_To_Planet_Food(p, 1);
      p.flags = static_cast<std::uint8_t>(p.flags | kPlanetFlagSoilEnriched);
      break;
    }
    case BUILDING_STAR_BASE:
      Refresh_Star(c);
      Clear_Ignore_Combat(c);
      break;
    case BUILDING_STAR_FORTRESS:
      Drop(colony_index, BUILDING_BATTLESTATION);
      Drop(colony_index, BUILDING_STAR_BASE);
      Refresh_Star(c);
      Clear_Ignore_Combat(c);
      break;
    case BUILDING_TERRAFORMING:
      Terraform(c);
      break;
    case BUILDING_INTERDICTOR:
      Refresh_Star(c);
      // The interdictor changes the star, so the owner's ship ETAs are recomputed.
      Update_Ship_ETAs(c.owner);
      break;
    case BUILDING_ARTIFICIAL_PLANET:
      Artificial_Planet(c);
      break;
    default:
      break;
  }
  // Building bonuses feed the base values, so the caches are cleared after every change.
  Clear_Colony_Production_Caches();
}

void Remove_Building(int colony_index, int b) {
  if (!colony_rules::Owned_Colony(colony_index) || b <= 0 || b >= NUM_BUILDING_FLAGS) return;
  s_colony& c = colony[colony_index];
  // The flag and the caches are cleared before the follow-up steps, so recalculations below
  // already see the loss.
  c.building[b] = 0;
  Clear_Colony_Production_Caches();
  switch (b) {
    case BUILDING_ARTEMIS_NET:
    case BUILDING_DIMENSIONAL_PORTAL:
      Refresh_Star(c);
      break;
    case BUILDING_STAR_BASE:
    case BUILDING_BATTLESTATION:
    case BUILDING_STAR_FORTRESS:
      // Losing any station takes queued ship records with hull 2 or more out of the queue,
      // matching Ship_Result's station rule.
      Unqueue_Ships(colony_index, [](const s_ship_design& d) { return d.hull >= 2; });
      Refresh_Star(c);
      break;
    case BUILDING_CAPITAL:
      // Assign_New_Home_Planet is called for the owner with this colony's index.
      Assign_New_Home_Planet(c.owner, colony_index);
      break;
    case BUILDING_MORE_POPULATION:
      Recheck_Population(colony_index);
      break;
    case BUILDING_BARRACKS:
      Unqueue_Ships(colony_index,
                    [](const s_ship_design& d) { return d.ship_type == SHIP_TYPE_TRANSPORT; });
      break;
    case BUILDING_PLANETARY_SHIELD_3:
    case BUILDING_PLANETARY_SHIELD_2:
    case BUILDING_PLANETARY_SHIELD_1:
      // Losing a shield on a planet with climate below 2 also drops queued terraforming.
      // Population limits are then rechecked.
      if (colony_rules::Planet_Of(c).climate < 2) Unqueue(colony_index, BUILDING_TERRAFORMING);
      Recheck_Population(colony_index);
      break;
    case BUILDING_INTERDICTOR:
      Refresh_Star(c);
      Update_Ship_ETAs(c.owner);
      break;
    default:
      break;
  }
}
