// The bodies of a star, made one after another while the galaxy's stars are
// made; the home-world and advanced-start rules remake single bodies with
// the same routines.
#include "game/newgame/planets/planets.h"

#include <cstring>

#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/newgame/galaxy/galaxy.h"

// clang-format off
const std::uint8_t class_to_num_satellites[MAX_BODIES_ROLL][6] = {
    {0, 0, 1, 2, 0, 0}, {1, 1, 2, 2, 1, 0}, {1, 1, 2, 2, 1, 0}, {2, 1, 2, 3, 1, 0},
    {3, 2, 3, 3, 2, 0}, {3, 2, 3, 4, 2, 0}, {4, 3, 4, 4, 2, 0}, {4, 3, 4, 5, 3, 1},
    {5, 4, 5, 5, 3, 1}, {5, 4, 5, 5, 4, 1},
};
// Indexed as [orbit][age] by Generate_Orbit, with the age from settings.galaxy_age (not
// g_galaxy_age), so one column gives the five orbit weights of a galaxy age.
const std::uint8_t orbit_weights[5][3] = {
    {25, 20, 10}, {18, 20, 22}, {17, 20, 30}, {15, 20, 33}, {25, 20, 5},
};
// Row is a roll and column an orbit; Planet_Generation stores the value as the body type unless it
// equals BODY_COMPANION_STAR_CHANCE, which leads to the companion-star roll instead.
const std::uint8_t orbit_to_satellite_type[MAX_BODIES_ROLL][5] = {
    {1, 1, 1, 1, 1}, {4, 1, 1, 1, 2}, {3, 2, 1, 2, 2}, {3, 3, 2, 2, 2}, {3, 3, 2, 2, 2},
    {3, 3, 3, 3, 2}, {3, 3, 3, 3, 3}, {3, 3, 3, 3, 3}, {3, 3, 3, 3, 3}, {3, 3, 3, 3, 3},
};
// Thresholds for Generate_Planet_Size: it returns the first index whose entry is at least the
// roll, so a roll of 8 passes 1, 3 and 7 and stops at 9, giving size 3.
const std::uint8_t planet_size_table[NUM_PLANET_SIZES] = {1, 3, 7, 9, 10};
// Row is a roll and column a spectral class; only classes below SPECTRAL_BLACK_HOLE are read (see
// Ordinary_Class).
const std::uint8_t class_to_mineral[MAX_BODIES_ROLL][6] = {
    {2, 1, 1, 0, 0, 1}, {2, 1, 1, 1, 0, 2}, {2, 2, 1, 1, 1, 2}, {2, 2, 2, 1, 1, 2},
    {3, 2, 2, 1, 1, 2}, {3, 2, 2, 2, 1, 2}, {3, 3, 2, 2, 2, 3}, {3, 3, 3, 2, 2, 3},
    {4, 3, 3, 2, 2, 3}, {4, 4, 4, 3, 2, 4},
};
// Indexed [minerals][size]; both must already be stored on the record before
// Generate_Gravity_Class reads it.
const std::uint8_t gravity_table[NUM_MINERAL_CLASSES][NUM_PLANET_SIZES] = {
    {0, 0, 0, 1, 1}, {0, 0, 1, 1, 1}, {0, 1, 1, 1, 2}, {1, 1, 1, 2, 2}, {1, 1, 2, 2, 2},
};
// Indexed [spectral class][orbit], the orbit clamped to 4 and shifted by a companion star in
// Climate_Group; for example, class 1 in orbit 3 gives group 2.
const std::uint8_t class_to_group[6][5] = {
    {0, 0, 0, 0, 1}, {0, 0, 1, 2, 3}, {0, 1, 2, 2, 3}, {1, 2, 2, 2, 3}, {1, 2, 3, 3, 3},
    {0, 0, 1, 2, 3},
};
// Climate_Weights copies one column of this table (a group) into the ten weights of
// Generate_Climate.
const std::uint8_t normal_gal_climate_roll_table[NUM_CLIMATES][NUM_CLIMATE_GROUPS] = {
    {15, 15, 10, 20}, {55, 50, 15, 0}, {25, 25, 10, 70}, {5, 10, 10, 0}, {0, 5, 10, 8},
    {0, 0, 10, 2},    {0, 0, 11, 0},   {0, 0, 11, 0},    {0, 0, 11, 0}, {0, 0, 2, 0},
};
// Read instead of the normal table when Generator_Age() equals kOldGalaxy.
const std::uint8_t old_gal_climate_roll_table[NUM_CLIMATES][NUM_CLIMATE_GROUPS] = {
    {15, 5, 5, 20}, {40, 30, 8, 0}, {20, 20, 8, 50}, {25, 25, 13, 0}, {0, 20, 13, 30},
    {0, 0, 13, 0},  {0, 0, 13, 0},  {0, 0, 13, 0},   {0, 0, 10, 0},   {0, 0, 4, 0},
};
// clang-format on
const std::uint8_t (&climate_roll_table)[NUM_CLIMATES][NUM_CLIMATE_GROUPS] =
    normal_gal_climate_roll_table;

// Planet_Generation sets this to 1 on a companion-star roll; from then on Climate_Group moves
// every orbit of the star two places inward.
std::int16_t companion_star;
// While nonzero, Generate_Climate only returns climates for which Food_Climate holds.
std::uint8_t make_food_planet;

namespace {

// The g_galaxy_age value that switches climate drawing to old_gal_climate_roll_table.
constexpr int kOldGalaxy = 2;

// Brings both generation flags back to zero when the module reset registered below runs.
void Reset_Planets_Module() {
  companion_star = 0;
  make_food_planet = 0;
}

Module_Reset_Registration reset_planets("planet generation", Reset_Planets_Module);

// Classes below the black hole index the six-column tables; any other class gets no bodies,
// mineral class 255 and climate group 0.
bool Ordinary_Class(int spectral_class) {
  return spectral_class >= 0 && spectral_class < SPECTRAL_BLACK_HOLE;
}

// An out-of-range settings age falls back to column 0, so orbit_weights is never read past its
// three columns.
int Settings_Age() {
  return settings.galaxy_age < NUM_GALAXY_AGES ? settings.galaxy_age : 0;
}

// The same fallback for the generator's own age, which only chooses the climate table.
int Generator_Age() {
  return g_galaxy_age >= 0 && g_galaxy_age < NUM_GALAXY_AGES ? g_galaxy_age : 0;
}

// The climate weights of a group in the generator age's table.
void Climate_Weights(int group, std::uint8_t* weights) {
  const auto& table =
      Generator_Age() == kOldGalaxy ? old_gal_climate_roll_table : normal_gal_climate_roll_table;
  for (int c = 0; c < NUM_CLIMATES; ++c) weights[c] = table[c][group];
}

// If the roll passes every threshold, the largest size is returned.
int Generate_Planet_Size() {
  const int r = static_cast<int>(Random(10));
  for (int i = 0; i < NUM_PLANET_SIZES; ++i)
    if (r <= planet_size_table[i]) return i;
  return NUM_PLANET_SIZES - 1;
}

// With a companion star, orbit 1 becomes -1 and gives group 0, while orbit 4 is read as column 2.
int Climate_Group(int star_index, int orbit) {
  const int spectral_class = star[star_index].spectral_class;
  if (!Ordinary_Class(spectral_class)) return 0;
  if (companion_star != 0) orbit -= 2;
  if (orbit < 0) return 0;
  return class_to_group[spectral_class][orbit > 4 ? 4 : orbit];
}

// Without the food flag, this is one weighted draw; with it, a group whose weights allow a single
// food climate returns that climate without drawing, otherwise draws repeat until a food climate
// or a negative chooser result comes up, and the program exits after GENERATION_ATTEMPT_CAP tries.
int Generate_Climate(int group) {
  std::uint8_t weights[NUM_CLIMATES];
  Climate_Weights(group, weights);
  if (make_food_planet == 0) return Get_Weighted_Choice_Char(weights, NUM_CLIMATES);
  int only = -1;
  int food_climates = 0;
  for (int c = 0; c < NUM_CLIMATES; ++c) {
    if (weights[c] != 0 && Food_Climate(c)) {
      only = c;
      ++food_climates;
    }
  }
  if (food_climates == 1) return only;
  for (int tries = 0; tries < GENERATION_ATTEMPT_CAP; ++tries) {
    const int c = Get_Weighted_Choice_Char(weights, NUM_CLIMATES);
    if (c < 0 || Food_Climate(c)) return c;
  }
  Exit_With_Message("No food climate could be drawn for a planet");
}

}  // namespace

// Out-of-range climates count as not growing food, so callers may pass unchecked bytes.
bool Food_Climate(int climate) {
  return climate >= 0 && climate < NUM_CLIMATES && food_per_farmer_table[climate] != 0;
}

// The roll is drawn before the class is checked, so the random sequence advances by one even for a
// star that gets no bodies.
int Generate_Number_Of_Bodies(int star_index) {
  const int roll = static_cast<int>(Random(MAX_BODIES_ROLL)) - 1;
  const int spectral_class = star[star_index].spectral_class;
  return Ordinary_Class(spectral_class) ? class_to_num_satellites[roll][spectral_class] : 0;
}

// Returns -1 before any draw when all orbits are filled; otherwise taken orbits keep their weight
// and are simply redrawn, up to GENERATION_ATTEMPT_CAP times before exiting.
int Generate_Orbit(int star_index) {
  const s_star& s = star[star_index];
  bool any_empty = false;
  for (int o = 0; o < NUM_ORBITS; ++o) any_empty = any_empty || s.planet[o] < 0;
  if (!any_empty) return -1;
  std::uint8_t weights[NUM_ORBITS];
  for (int o = 0; o < NUM_ORBITS; ++o) weights[o] = orbit_weights[o][Settings_Age()];
  for (int tries = 0; tries < GENERATION_ATTEMPT_CAP; ++tries) {
    const int o = Get_Weighted_Choice_Char(weights, NUM_ORBITS);
    if (o >= 0 && s.planet[o] < 0) return o;
  }
  Exit_With_Message("No free orbit could be drawn for a planet");
}

// The 255 of an unusual star is stored in a byte; Generate_Gravity_Class then finds it out of
// range and gives gravity 0.
int Generate_Mineral_Class(int star_index) {
  const int roll = static_cast<int>(Random(MAX_BODIES_ROLL)) - 1;
  const int spectral_class = star[star_index].spectral_class;
  return Ordinary_Class(spectral_class) ? class_to_mineral[roll][spectral_class] : 255;
}

// Out-of-range minerals or size give class 0 instead of reading outside gravity_table.
int Generate_Gravity_Class(int planet_index) {
  const s_planet& p = planet[planet_index];
  if (p.minerals >= NUM_MINERAL_CLASSES || p.size >= NUM_PLANET_SIZES) return 0;
  return gravity_table[p.minerals][p.size];
}

namespace {

// Bodies of a black hole grow nothing, unless it is the special star.
bool Barren_Star(int star_index) {
  // The special star (STAR_SPECIAL_VORUN) is the one black hole whose bodies keep their farm and
  // food values.
  const s_star& s = star[star_index];
  return s.spectral_class == SPECTRAL_BLACK_HOLE && s.special != STAR_SPECIAL_VORUN;
}

}  // namespace

// A size out of range also gives no farms, so planet_max_farms is only read for valid sizes.
void Generate_Max_Farms(int star_index, int planet_index) {
  s_planet& p = planet[planet_index];
  const bool none = Barren_Star(star_index) || p.size >= NUM_PLANET_SIZES;
  p.max_farms = none ? 0 : static_cast<std::uint8_t>(planet_max_farms[p.size]);
}

void Generate_Food_Per_Farmer(int star_index, int planet_index) {
  s_planet& p = planet[planet_index];
  const bool none = Barren_Star(star_index) || p.climate >= NUM_CLIMATES;
  p.food_per_farmer = none ? 0 : static_cast<std::uint8_t>(food_per_farmer_table[p.climate]);
}

// Reads size and climate, so it must come after both are drawn; colony -1 marks the body as not
// colonised.
void Set_Secondary_Planet_Data(int star_index, int planet_index) {
  Generate_Max_Farms(star_index, planet_index);
  Generate_Food_Per_Farmer(star_index, planet_index);
  planet[planet_index].colony = -1;
}

// Writes into record planet_count without counting it; the draw order matters, since gravity reads
// size and minerals, and climate reads the group stored just before.
void Generate_Satellite(int star_index, int orbit, int) {
  const int index = planet_count;
  if (index < 0 || index >= MAX_PLANETS) return;
  s_planet& p = planet[index];
  p.star = static_cast<std::uint8_t>(star_index);
  p.size = static_cast<std::uint8_t>(Generate_Planet_Size());
  p.minerals = static_cast<std::uint8_t>(Generate_Mineral_Class(star_index));
  p.gravity = static_cast<std::uint8_t>(Generate_Gravity_Class(index));
  p.climate_group = static_cast<std::uint8_t>(Climate_Group(star_index, orbit));
  p.climate = static_cast<std::uint8_t>(Generate_Climate(p.climate_group));
  // One of three picture variants, stored as 0..2 when Random(3) returns 1..3.
  p.picture = static_cast<std::int8_t>(Random(3) - 1);
  Set_Secondary_Planet_Data(star_index, index);
}

// Draw order: free orbit, type roll, then possibly the companion roll; a companion star leaves the
// orbit empty and adds no record.
void Planet_Generation(int star_index) {
  const int orbit = Generate_Orbit(star_index);
  if (orbit < 0) return;
  const int roll = static_cast<int>(Random(MAX_BODIES_ROLL)) - 1;
  int type = orbit_to_satellite_type[roll][orbit];
  if (type == BODY_COMPANION_STAR_CHANCE) {
    // The companion check is COMPANION_STAR_PERCENT against Random(100); when it fails, the slot
    // becomes an asteroid belt instead.
    if (static_cast<int>(Random(100)) <= COMPANION_STAR_PERCENT) {
      companion_star = 1;
      return;
    }
    type = PLANET_TYPE_ASTEROIDS;
  }
  // The capacity check comes after the random draws, so a full planet array still consumes them.
  if (planet_count >= MAX_PLANETS) return;
  const int index = planet_count;
  // Zeroes the record first, so every field Generate_Satellite leaves alone starts at 0, then
  // links the orbit slot to the new index.
  std::memset(&planet[index], 0, sizeof(s_planet));
  star[star_index].planet[orbit] = static_cast<std::int16_t>(index);
  planet[index].orbit = static_cast<std::uint8_t>(orbit);
  planet[index].type = static_cast<std::uint8_t>(type);
  Generate_Satellite(star_index, orbit, type);
  // Counted last, so Generate_Satellite's planet_count index referred to this same record.
  ++planet_count;
}

// Empty orbit slots hold -1 and fail the range test, so callers can pass star[].planet[o]
// directly.
bool Is_Planet(int k) {
  return k >= 0 && k < planet_count && planet[k].type == PLANET_TYPE_PLANET;
}

bool Has_Body(int star_index) {
  for (int o = 0; o < NUM_ORBITS; ++o)
    if (star[star_index].planet[o] >= 0) return true;
  return false;
}
