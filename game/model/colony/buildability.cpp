// Whether a colony may build a product.
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/limits.h"
#include "game/model/research/application_ids.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {

// The result is true once two different races below MAX_PLAYERS appear among the units. Races at
// or past MAX_PLAYERS are skipped.
bool Two_Empire_Races(const s_colony& c) {
  int first = -1;
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    const int r = Pop_Race(c.pop_unit[i]);
    if (r >= MAX_PLAYERS) continue;
    if (first < 0) {
      first = r;
    } else if (r != first) {
      return true;
    }
  }
  return false;
}

bool Any_Conquered(const s_colony& c) {
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    if (Pop_Conquered(c.pop_unit[i])) return true;
  }
  return false;
}

// A unit of an empire race loses output to the planet's gravity.
bool Gravity_Penalty(const s_colony& c) {
  // The cases match those where Gravity_Player_Production_Factor returns less than 4 for gravity
  // 0, 1 and 2.
  const int gravity = colony_rules::Planet_Of(c).gravity;
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    const int r = Pop_Race(c.pop_unit[i]);
    if (r >= MAX_PLAYERS) continue;
    const bool low = colony_rules::Has_Trait(r, RACE_TRAIT_LOW_GRAVITY);
    if ((gravity == 0 && !low) || (gravity == 1 && low)) return true;
    if (gravity == 2 && !colony_rules::Has_Trait(r, RACE_TRAIT_HEAVY_GRAVITY)) return true;
  }
  return false;
}

// Another colony of the owner at the star (or this one) has the building or
// queues it.
bool Star_Has_Or_Builds(const s_colony& c, int building) {
  const s_star& s = star[colony_rules::Star_Of(c)];
  // The colony's own orbit is included, so a net it already queued counts too.
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = s.planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int other = planet[p].colony;
    if (!colony_rules::Owned_Colony(other) || colony[other].owner != c.owner) continue;
    if (colony_rules::Has_Building(colony[other], building)) return true;
    if (N_Prods_In_Colony_Queue(other, static_cast<std::int16_t>(building)) > 0) return true;
  }
  return false;
}

int Capital_Result(const s_colony& c) {
  // The capital is refused under unification, or when the owner's home planet already holds a
  // valid colony with a capital. A home index outside 0..MAX_PLANETS-1 lets it through.
  if (colony_rules::Unification(c.owner)) return CANNOT_BUILD;
  const int home = player[c.owner].home_planet;
  if (home >= 0 && home < MAX_PLANETS) {
    const int capital = planet[home].colony;
    if (colony_rules::Valid_Colony(capital) &&
        colony_rules::Has_Building(colony[capital], BUILDING_CAPITAL))
      return CANNOT_BUILD;
  }
  return CAN_BUILD;
}

int Free_Planet_Result(const s_colony& c) {
  // A regular planet with no colony makes it useful. If every regular planet is taken, it can be
  // built but is of no use. A star with no regular planet refuses it.
  const s_star& s = star[colony_rules::Star_Of(c)];
  bool any = false;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = s.planet[o];
    if (p < 0 || p >= MAX_PLANETS || planet[p].type != PLANET_TYPE_PLANET) continue;
    any = true;
    if (planet[p].colony < 0) return CAN_BUILD;
  }
  return any ? CAN_BUILD_NO_USE : CANNOT_BUILD;
}

int Building_Result(const s_colony& c, int b) {
  // Every building needs its application known and must not already be present. The switch then
  // adds rules per building.
  if (!colony_rules::Knows(c.owner, buildings[b].application) || colony_rules::Has_Building(c, b))
    return CANNOT_BUILD;
  const int climate = c.effective_climate;
  switch (b) {
    case BUILDING_POLICE:
      // Police help when any unit is conquered, or when two empire races mix without unification.
      if (Any_Conquered(c) || (Two_Empire_Races(c) && !colony_rules::Unification(c.owner)))
        return CAN_BUILD;
      return CAN_BUILD_NO_USE;
    case BUILDING_ARTEMIS_NET:
      return Star_Has_Or_Builds(c, BUILDING_ARTEMIS_NET) ? CAN_BUILD_NO_USE : CAN_BUILD;
    case BUILDING_POLLUTION_SCRUBBER:
    case BUILDING_WASTE_RECYCLER:
      return colony_rules::Has_Building(c, BUILDING_ATMOSPHERIC_FILTER) ? CANNOT_BUILD : CAN_BUILD;
    case BUILDING_BATTLESTATION:
      return colony_rules::Has_Building(c, BUILDING_STAR_FORTRESS) ? CANNOT_BUILD : CAN_BUILD;
    case BUILDING_CAPITAL:
      return Capital_Result(c);
    case BUILDING_COLONY_BASE:
      return Free_Planet_Result(c);
    case BUILDING_GAIA_TRANSFORMER:
      return climate == 8 ? CAN_BUILD : CANNOT_BUILD;
    case BUILDING_GALACTIC_EXCHANGE:
      return CANNOT_BUILD;
    case BUILDING_MORALE_1:
    case BUILDING_MORALE_2:
      return colony_rules::Unification(c.owner) ? CANNOT_BUILD : CAN_BUILD;
    case BUILDING_PLANETARY_SHIELD_2:
      return colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_3) ? CANNOT_BUILD : CAN_BUILD;
    case BUILDING_GRAVITY_GENERATOR:
      return Gravity_Penalty(c) ? CAN_BUILD : CAN_BUILD_NO_USE;
    case BUILDING_PLANETARY_SHIELD_1:
      return colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_2) ||
                     colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_3)
                 ? CANNOT_BUILD
                 : CAN_BUILD;
    case BUILDING_SOIL_ENRICHMENT:
      // Climates 3..9 qualify only while the planet's soil-enriched bit, value 2, is clear.
      // Add_Building sets that bit, so each planet is enriched once.
      return climate >= 3 && climate <= 9 && (colony_rules::Planet_Of(c).flags & 2) == 0
                 ? CAN_BUILD
                 : CANNOT_BUILD;
    case BUILDING_STAR_BASE:
      return colony_rules::Has_Building(c, BUILDING_BATTLESTATION) ||
                     colony_rules::Has_Building(c, BUILDING_STAR_FORTRESS)
                 ? CANNOT_BUILD
                 : CAN_BUILD;
    case BUILDING_TERRAFORMING:
      return climate >= 2 && climate <= 7 ? CAN_BUILD : CANNOT_BUILD;
    case BUILDING_WEATHER_CONTROL:
      // Weather control only helps food, so a colony with no stored food per farmer gets
      // CAN_BUILD_NO_USE.
      return c.food_per_farmer > 0 ? CAN_BUILD : CAN_BUILD_NO_USE;
    case BUILDING_ARTIFICIAL_PLANET:
      return Star_Has_Asteroid_Or_Gas_Giant(colony_rules::Star_Of(c)) ? CAN_BUILD : CANNOT_BUILD;
    default:
      return CAN_BUILD;
  }
}

int Known(int empire, int application) {
  return colony_rules::Knows(empire, application) ? CAN_BUILD : CANNOT_BUILD;
}

int Ship_Result(const s_colony& c, const s_ship_design& d) {
  const s_player& p = player[c.owner];
  // No ship at all can be built while the owner's fuel range or best drive speed is zero.
  if (p.fuel_range == 0 || p.best_drive_speed == 0) return CANNOT_BUILD;
  switch (d.ship_type) {
    case SHIP_TYPE_WARSHIP:
      // Hulls 0 and 1 need nothing more. Larger hulls need any orbital station, and hulls 4 and 5
      // also need their application. Hull 2, hull 3 or above 5 is allowed once a station exists.
      if (d.hull <= 1) return CAN_BUILD;
      if (!colony_rules::Has_Building(c, BUILDING_STAR_BASE) &&
          !colony_rules::Has_Building(c, BUILDING_BATTLESTATION) &&
          !colony_rules::Has_Building(c, BUILDING_STAR_FORTRESS))
        return CANNOT_BUILD;
      if (d.hull == 4) return Known(c.owner, APP_HULL_SIZE_4);
      if (d.hull == 5) return Known(c.owner, APP_HULL_SIZE_5);
      return CAN_BUILD;
    case SHIP_TYPE_COLONY:
      return Known(c.owner, APP_COLONY_SHIP);
    case SHIP_TYPE_TRANSPORT:
      // Transports need both barracks at the colony and the transport application.
      return colony_rules::Has_Building(c, BUILDING_BARRACKS) ? Known(c.owner, APP_TRANSPORTS)
                                                              : CANNOT_BUILD;
    case SHIP_TYPE_OUTPOST:
      return Known(c.owner, APP_OUTPOST_SHIP);
    default:
      return CANNOT_BUILD;
  }
}

int Android_Result(int colony_index, int empire, int application) {
  if (!colony_rules::Knows(empire, application)) return CANNOT_BUILD;
  // The android must be known. Without room for another android it can be built but is of no use.
  return Room_For_Another_Dude(colony_index, RACE_CODE_ANDROID) ? CAN_BUILD : CAN_BUILD_NO_USE;
}

}  // namespace

int Colony_Can_Build_Product(int colony_index, std::int16_t p) {
  if (!colony_rules::Owned_Colony(colony_index)) return CANNOT_BUILD;
  const s_colony& c = colony[colony_index];
  // The tests run in this order: building, ship record, codes at or below -100 refused, design
  // slot, then the named products.
  if (Is_Building_Product(p)) return Building_Result(c, p);
  if (Is_Ship_Record_Product(p)) return Ship_Result(c, ship[Product_Ship(p)].design);
  if (p <= -100) return CANNOT_BUILD;
  if (Is_Design_Slot_Product(p)) {
    const int slot = Product_Design_Slot(p);
    // A slot at or past NUM_DESIGN_SLOTS is refused.
    return slot < NUM_DESIGN_SLOTS ? Ship_Result(c, player[c.owner].design[slot]) : CANNOT_BUILD;
  }
  switch (p) {
    case PRODUCT_AI_ONLY:
    case PRODUCT_TRADE_GOODS:
    case PRODUCT_SPY:
    case PRODUCT_HOUSING:
    case PRODUCT_DEFAULT_HEAD:
    case PRODUCT_EMPTY:
      return CAN_BUILD;
    case PRODUCT_FREIGHTERS:
      return Known(c.owner, APP_FREIGHTERS);
    case PRODUCT_ANDROID_FARMER:
      return Android_Result(colony_index, c.owner, APP_ANDROID_FARMERS);
    case PRODUCT_ANDROID_WORKER:
      return Android_Result(colony_index, c.owner, APP_ANDROID_WORKERS);
    case PRODUCT_ANDROID_SCIENTIST:
      return Android_Result(colony_index, c.owner, APP_ANDROID_SCIENTISTS);
    default:
      return CANNOT_BUILD;
  }
}

bool Star_Has_Asteroid_Or_Gas_Giant(int star_index) {
  // A star index outside 0..MAX_STARS-1 returns false.
  if (star_index < 0 || star_index >= MAX_STARS) return false;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    if (planet[p].type == PLANET_TYPE_ASTEROIDS || planet[p].type == PLANET_TYPE_GAS_GIANT) {
      return true;
    }
  }
  return false;
}

void Delete_Obsolete_Artifical_Planets_Under_Construction(int star_index) {
  // When the star has no asteroid belt or gas giant left, each owned colony there drops any queued
  // artificial planet, since Building_Result would now refuse it.
  if (Star_Has_Asteroid_Or_Gas_Giant(star_index)) return;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int c = planet[p].colony;
    if (colony_rules::Owned_Colony(c)) Delete_Prod_From_Colony_Queue(c, BUILDING_ARTIFICIAL_PLANET);
  }
}
