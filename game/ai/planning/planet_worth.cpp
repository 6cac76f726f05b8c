// The worth of a free planet to an empire: industry and food it would give,
// times the population it would hold, weighed by minerals, climate and
// gravity. Computer players rate colonisation targets by it; a new game's
// advanced start ranks its extra colonies by it.
#include <algorithm>
#include <cstdint>

#include "game/ai/production/terms.h"
#include "game/model/access/names.h"
#include "game/model/colony.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/services/ai.h"

namespace {

// Race specials read here (player byte 2207 + k).
constexpr int kGrowthTrait = 1;
constexpr int kLowGravityTrait = 10;
constexpr int kHeavyGravityTrait = 11;
constexpr int kHostileClimateTrait = 12;
constexpr int kSubterraneanTrait = 13;
constexpr int kHalfFoodTrait = 17;
constexpr int kNoFoodTrait = 18;
// Applications read here.

constexpr std::uint8_t kPlanet = 3;

// Planet specials other than these four add nothing.
std::int64_t Special_Bonus(int special) {
  switch (special) {
    case 4:
      return 1280;
    case 5:
      return 2560;
    case 10:
      return 640;
    case 11:
      return 1600;
    default:
      return 0;
  }
}

}  // namespace

std::uint16_t Uncolonized_Planet_Worth_To_Player(int planet_index, const s_player* empire) {
  // empire must point into the player array; its offset from player gives the index, and any other
  // pointer scores 0.
  if (planet_index < 0 || planet_index >= MAX_PLANETS || empire == nullptr) return 0;
  const int e = static_cast<int>(empire - player);
  if (e < 0 || e >= MAX_PLAYERS) return 0;
  const s_planet& p = planet[planet_index];
  // Anything but this body type, and minerals above 4, climate above 9 or size above 4, score 0.
  // That bounds the minerals, climate and size values used as indexes below.
  if (p.type != kPlanet || p.minerals > 4 || p.climate > 9 || p.size > 4) return 0;
  const std::int8_t* trait = empire->race_specials;
  std::int64_t pop = Planet_Max_Population_For_Player(planet_index, e);
  if (Player_Has_Tech(APP_MORE_POPULATION, e)) pop += 5;
  if (trait[kSubterraneanTrait] != 0) pop += Size_Subterranean_Pop_Bonus(p.size);
  const std::int64_t m = minerals_per_mine[p.minerals];
  // Population 10 with m of 2 gives 10*3/3 = 10.
  const std::int64_t ind = pop * (m + 1) / 3;
  std::int64_t w = 0;
  // A growth trait value other than these four leaves the base at 0, so only food and the special
  // add worth.
  switch (trait[kGrowthTrait]) {
    case -50:
      w = 80 * m + ind;
      break;
    case 0:
      w = 75 * m + 2 * ind;
      break;
    case 50:
      w = 70 * m + 3 * ind;
      break;
    case 100:
      w = 65 * m + 4 * ind;
      break;
    default:
      w = 0;
      break;
  }
  std::int64_t food = p.food_per_farmer;
  if (food == 0 && Player_Has_Tech(APP_FOOD_ON_BARREN_WORLDS, e)) food = 1;
  if (trait[kNoFoodTrait] == 0) w += (trait[kHalfFoodTrait] != 0 ? 75 : 150) * food;
  w += Special_Bonus(p.special);
  // Then scaled by (m+7)/10: m of 3 keeps it unchanged, and m below 3 lowers it.
  w = w * pop;
  w = w * (m + 7) / 10;
  const bool hostile = ai_terms::Hostile_Climate(p.climate);
  // A race with the hostile-climate trait skips both climate cuts on a hostile world.
  if (!(hostile && trait[kHostileClimateTrait] != 0)) {
    // A quarter of the modifier comes off as a percentage; a modifier of 40 takes 10% off.
    w = w * (100 - climate_maintenance_modifiers[p.climate] / 4) / 100;
    if (hostile) w = w * 3 / 4;
  }
  const int g = Player_Has_Tech(APP_GRAVITY_GENERATOR, e) ? 1 : 0;
  const bool low_gravity_race = trait[kLowGravityTrait] != 0;
  // A mismatched gravity costs a tenth, or a twentieth with the generator. Heavy gravity without
  // the trait costs a third, or a sixth with it.
  if ((p.gravity == 0 && !low_gravity_race) || (p.gravity == 1 && low_gravity_race)) {
    w = w * (18 + g) / 20;
  } else if (p.gravity == 2 && trait[kHeavyGravityTrait] == 0) {
    w = w * (4 + g) / 6;
  }
  // Scaled down by 64 and clamped into 0..65535.
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(w / 64, 0, 65535));
}
