// Home worlds: one home star per empire, pairwise far apart; each home
// system shaped by its race (a home planet of fixed size, minerals, climate
// and gravity, at least three planets, a second planet close by, a food world
// near); the home stars named by race.
#include "game/newgame/homeworlds/home_worlds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/colony.h"
#include "game/model/colony/start.h"
#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "game/model/newgame/archives.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/galaxy/progress.h"
#include "game/newgame/planets/planets.h"
#include "game/newgame/races/race_picks.h"
#include "game/services/combat.h"
#include "game/services/newgame.h"

// Filled with -1 by the reset and again at the start of each generation; a player with the no-food
// trait, without a valid home planet, or for whom Added_Food_World finds nothing keeps -1.
std::int16_t nearest_food_worlds[8];

namespace {

// Random orbit draws that Get_Usable_Orbit tries before it scans the orbits in order.
constexpr int kUsableOrbitDraws = 101;
// Random pair swaps that shuffle which player gets which home star.
constexpr int kSwapsOfTheList = 100;
// Swaps made inside the chosen group before its first NUM_PLAYERS members are taken, so members
// past that point can still be picked.
constexpr int kSwapsOfTheGroup = 4;
// Step length passed to Coord_Movement each time a second-planet star is pulled toward its home
// star.
constexpr int kMoveStep = 10;
constexpr int kHomeClimate = 8;
constexpr int kHomeClimateTrait = 5;
constexpr int kLargeHomeSize = 3;
constexpr int kHomeSize = 2;
constexpr int kHomeMinerals = 2;
// Applies to any class of 5 or more; Make_One_Planet redraws such a class once, into 0..4.
constexpr int kReclassFood = 5;  // the food rule redraws classes 5 and above

void Reset_Home_Worlds() {
  for (auto& f : nearest_food_worlds) f = -1;
}

// Lets the module reset clear the food-world table between games under the name "home worlds".
Module_Reset_Registration reset_home_worlds("home worlds", Reset_Home_Worlds);

// This static object runs the reset at startup, so the table holds -1 before any module reset has
// run.
struct Home_Worlds_Init {
  Home_Worlds_Init() { Reset_Home_Worlds(); }
} home_worlds_init;

// For each star: the stars at least the minimum distance away.
struct Good_Star {
  // A bitset of far stars: star j is bit j%8 of byte j/8. For example, star 19 is bit 3 of byte 2.
  // The 9 bytes hold indices 0..71.
  std::uint8_t far[9];
  // Squared distances, so they are compared against the squared minimum and never against a root.
  std::int32_t dist2[MAX_STARS];
  std::int16_t count;
};
Good_Star good_stars[MAX_STARS];
// Row i starts with star i itself, then holds up to HOME_GROUP_SIZE-1 stars in ascending order,
// each far from every earlier member.
std::int16_t home_group[MAX_STARS][HOME_GROUP_SIZE];
std::int16_t home_group_count[MAX_STARS];
// Stars that hold the second planet of a home star shaped before.
bool second_planet_star[MAX_STARS];

bool Far(int i, int j) {
  return (good_stars[i].far[j / 8] >> (j % 8)) & 1;
}

// Step count given to the progress display. For example, 40 stars give 40*25/20 = 50 steps, and
// more than 54 stars always give 372.
int Home_World_Steps() {
  return NUM_STARS > 54 ? 372 : NUM_STARS * 25 / 20;
}

int Count_Planets(int s) {
  int n = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) n += Is_Planet(star[s].planet[o]) ? 1 : 0;
  return n;
}

// With the 0..9 roll used below, 3 of 10 rolls give size 0, 4 give size 1 and 3 give size 2.
int Size_From_Roll(int roll) {
  return roll <= 2 ? 0 : (roll <= 6 ? 1 : 2);
}

// Redraws the star's class (by the settings' age) until it passes.
template <class Pass>
void Redraw_Class_Until(int s, Pass pass) {
  // The current class is tested first and kept if it passes. Each failing class is redrawn, and
  // generation aborts after GENERATION_ATTEMPT_CAP redraws.
  for (int draw = 0; !pass(star[s].spectral_class); ++draw) {
    if (draw >= GENERATION_ATTEMPT_CAP) Exit_With_Message("No spectral class fits a home star");
    star[s].spectral_class =
        static_cast<std::uint8_t>(Generate_Spectral_Class(settings.galaxy_age));
  }
}

// Remakes the body k of the star as a planet in place, all attributes drawn
// again.
void Remake_In_Place(int s, int k) {
  // Generate_Satellite is aimed at record k by setting planet_count to k for the call. The count
  // is then restored, so no record is added.
  const std::int16_t saved = planet_count;
  planet[k].type = PLANET_TYPE_PLANET;
  planet_count = static_cast<std::int16_t>(k);
  Generate_Satellite(s, planet[k].orbit, PLANET_TYPE_PLANET);
  planet_count = saved;
}

// A new planet in the next record (or over the body in the orbit).
void Add_Planet(int s, int orbit, bool food_rule) {
  // Does nothing when the planet array is full. Make_One_Planet may lower planet_count when it
  // reuses the orbit's body, and this increment puts the count back.
  if (planet_count >= MAX_PLANETS) return;
  Make_One_Planet(s, planet_count, orbit, food_rule);
  ++planet_count;
}

// Computes both directions of every pair, so the work is NUM_STARS squared. minimum is a squared
// distance.
void Fill_Good_Stars(std::int32_t minimum) {
  for (int i = 0; i < NUM_STARS; ++i) {
    Good_Star& g = good_stars[i];
    std::memset(g.far, 0, sizeof g.far);
    g.count = 0;
    for (int j = 0; j < NUM_STARS; ++j) {
      g.dist2[j] = Dist_Between_Stars(i, j);
      if (g.dist2[j] >= minimum) {
        g.far[j / 8] = static_cast<std::uint8_t>(g.far[j / 8] | (1u << (j % 8)));
        ++g.count;
      }
    }
  }
}

// Pairwise far-apart groups of stars; the home stars are drawn from one with
// room for every empire. False when no group has.
bool Build_Home_List(std::int32_t minimum, std::vector<int>& list) {
  // Star 0 is never a member or a seed, because it becomes the special star. Members are taken
  // greedily in index order, so the group depends on the order of the stars.
  for (int i = 1; i < NUM_STARS; ++i) {
    Generation_Progress_Step();
    home_group[i][0] = static_cast<std::int16_t>(i);
    int count = 1;
    for (int j = 1; j < NUM_STARS && count < HOME_GROUP_SIZE; ++j) {
      if (j == i || !Far(i, j)) continue;
      bool far_from_all = true;
      for (int m = 0; m < count && far_from_all; ++m) {
        const int member = home_group[i][m];
        if (member == j) continue;
        far_from_all = Far(member, j) && good_stars[member].dist2[j] >= minimum;
      }
      if (far_from_all) home_group[i][count++] = static_cast<std::int16_t>(j);
    }
    home_group_count[i] = static_cast<std::int16_t>(count);
  }
  // Star 0 is excluded as a seed, since its row is never built.
  home_group_count[0] = 0;
  int seed = -1;
  // Keeps each qualifying seed with equal chance: the b-th one replaces the seed with chance 1/b.
  // With three qualifying stars, the first survives with 1 × 1/2 × 2/3 = 1/3.
  for (int i = 0, b = 1; i < NUM_STARS; ++i) {
    if (home_group_count[i] < NUM_PLAYERS) continue;
    if (Random(b) == 1) seed = i;
    ++b;
  }
  if (seed < 0) return false;
  std::int16_t* group = home_group[seed];
  const int count = home_group_count[seed];
  // Random(count) returns 1..count, hence the -1. A swap of a slot with itself is harmless.
  for (int swap = 0; swap < kSwapsOfTheGroup; ++swap) {
    const int a = static_cast<int>(Random(count)) - 1;
    const int b = static_cast<int>(Random(count)) - 1;
    std::swap(group[a], group[b]);
  }
  list.assign(group, group + NUM_PLAYERS);
  return true;
}

void At_Least_Three_Planets(int s) {
  const int have = Count_Planets(s);
  // Only a short star is changed. Its class is moved off black hole first, and the missing planets
  // go into usable orbits.
  if (have >= HOME_MIN_PLANETS) return;
  Redraw_Class_Until(s, [](int c) { return c != SPECTRAL_BLACK_HOLE; });
  for (int n = have; n < HOME_MIN_PLANETS; ++n) {
    const int orbit = Get_Usable_Orbit(s);
    const int k = star[s].planet[orbit];
    // An empty orbit gets a new record. An orbit that holds a non-planet body has that body remade
    // as a planet.
    if (k < 0) {
      Add_Planet(s, orbit, false);
    } else {
      Remake_In_Place(s, k);
    }
  }
}

// The home planet: the first body of the climate, else a body given it.
int Home_Planet_By_Climate(int s, int climate) {
  // Bodies of any type count, in orbit order. The first body that already has the climate is
  // returned unchanged.
  std::vector<int> bodies;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = star[s].planet[o];
    if (k < 0) continue;
    bodies.push_back(k);
    if (planet[k].climate == climate) return k;
  }
  if (bodies.empty()) {
    char message[80];
    std::snprintf(message, sizeof message, "Found no satellites after 3_MIN enforcement: Star: %d",
                  s);
    Exit_With_Message(message);
  }
  // The climate groups this climate can roll in. The class is redrawn until, for some orbit, the
  // class maps to one of these groups.
  std::vector<int> groups;
  for (int g = 0; g < NUM_CLIMATE_GROUPS; ++g)
    if (climate_roll_table[climate][g] != 0) groups.push_back(g);
  Redraw_Class_Until(s, [&groups](int c) {
    if (c < 0 || c >= SPECTRAL_BLACK_HOLE) return false;
    for (int o = 0; o < NUM_ORBITS; ++o)
      for (int g : groups)
        if (class_to_group[c][o] == g) return true;
    return false;
  });
  // A random body is forced to the climate and to one of its groups, whatever its type.
  const int k = bodies[Random(static_cast<std::uint32_t>(bodies.size())) - 1];
  planet[k].climate = static_cast<std::uint8_t>(climate);
  planet[k].climate_group =
      static_cast<std::uint8_t>(groups[Random(static_cast<std::uint32_t>(groups.size())) - 1]);
  return k;
}

bool Mineral_In_Column(int spectral_class, int minerals) {
  // Only classes 0..4 have a mineral column. True when any roll in that column yields the wanted
  // minerals.
  if (spectral_class < 0 || spectral_class > 4) return false;
  for (int roll = 0; roll < MAX_BODIES_ROLL; ++roll)
    if (class_to_mineral[roll][spectral_class] == minerals) return true;
  return false;
}

// A planet within 4 parsecs of the home star, bringing the nearest other
// star close when none is. A star that is already the second planet of
// another home star is not taken away from it.
void Second_Planet_Nearby(int h) {
  int nearest = -1;
  std::int32_t nearest_parsecs = 0;
  for (int s = 1; s < NUM_STARS; ++s) {
    if (s == h) continue;
    const std::int32_t parsecs = Parsecs_Between_Stars(h, s);
    // The first star within range that is not a black hole and has planets ends the search. This
    // holds even when that star is owned or already marked.
    if (parsecs <= SECOND_PLANET_PARSECS && star[s].spectral_class != SPECTRAL_BLACK_HOLE &&
        Count_Planets(s) > 0) {
      second_planet_star[s] = true;
      return;
    }
    // Stars that are owned or already claimed are never moved. Among the rest, the nearest one by
    // parsecs is chosen.
    if (star[s].owner >= 0 || second_planet_star[s]) continue;
    if (nearest < 0 || parsecs < nearest_parsecs) {
      nearest = s;
      nearest_parsecs = parsecs;
    }
  }
  if (nearest < 0) return;
  second_planet_star[nearest] = true;
  s_star& n = star[nearest];
  if (Count_Planets(nearest) == 0) {
    // Its old bodies stay in the array, named by no orbit any more; the
    // planet maximum drops them.
    n.spectral_class = 4;
    // Random(10)-1 is 0..9 and Random(3)-1 is 0..2.
    n.size = static_cast<std::uint8_t>(Size_From_Roll(static_cast<int>(Random(10)) - 1));
    n.picture = static_cast<std::int8_t>(Random(3) - 1);
    for (int o = 0; o < NUM_ORBITS; ++o) n.planet[o] = -1;
    // Two planets are made while records remain. Each one is cleared and given its orbit and type
    // before Generate_Satellite fills it in.
    for (int i = 0; i < 2 && planet_count < MAX_PLANETS; ++i) {
      const int orbit = Generate_Orbit(nearest);
      const int k = planet_count;
      std::memset(&planet[k], 0, sizeof(s_planet));
      n.planet[orbit] = static_cast<std::int16_t>(k);
      planet[k].orbit = static_cast<std::uint8_t>(orbit);
      planet[k].type = PLANET_TYPE_PLANET;
      Generate_Satellite(nearest, orbit, PLANET_TYPE_PLANET);
      ++planet_count;
    }
  }
  // Moves the star toward the home star in steps until it is within range. Generation aborts after
  // GENERATION_ATTEMPT_CAP steps.
  for (int step = 0; Parsecs_Between_Stars(h, nearest) > SECOND_PLANET_PARSECS; ++step) {
    if (step >= GENERATION_ATTEMPT_CAP)
      Exit_With_Message("A star could not be brought near a home star");
    std::int16_t dx = 0, dy = 0;
    Coord_Movement(n.x, n.y, star[h].x, star[h].y, kMoveStep, &dx, &dy);
    n.x = static_cast<std::int16_t>(n.x + dx);
    n.y = static_cast<std::int16_t>(n.y + dy);
  }
}

void Shape_Home_Star(int s, int p) {
  const std::int8_t* traits = player[p].race_specials;
  // The home system gets its three planets first, so the climate search always has bodies to
  // choose from.
  At_Least_Three_Planets(s);
  const int k =
      Home_Planet_By_Climate(s, traits[RS_HOME_CLIMATE] != 0 ? kHomeClimateTrait : kHomeClimate);
  s_planet& home = planet[k];
  Generate_Food_Per_Farmer(s, k);
  // The special and wormhole of the home star are cleared, and the special of each of its bodies.
  star[s].special = 0;
  star[s].wormhole = -1;
  for (int o = 0; o < NUM_ORBITS; ++o)
    if (star[s].planet[o] >= 0) planet[star[s].planet[o]].special = 0;
  player[p].home_planet = static_cast<std::int16_t>(k);
  const bool large = traits[RS_LARGE_HOME] != 0;
  home.size = static_cast<std::uint8_t>(large ? kLargeHomeSize : kHomeSize);
  home.max_farms = static_cast<std::uint8_t>(planet_max_farms[home.size]);
  home.type = PLANET_TYPE_PLANET;
  home.minerals = kHomeMinerals;
  if (traits[RS_HOME_MINERALS] != 0) {
    // A positive trait gives minerals 3 and a negative one gives 1. The class is then redrawn
    // until its column can yield that value.
    home.minerals = static_cast<std::uint8_t>(traits[RS_HOME_MINERALS] > 0 ? 3 : 1);
    const int minerals = home.minerals;
    Redraw_Class_Until(s, [minerals](int c) { return Mineral_In_Column(c, minerals); });
    home.gravity = gravity_table[home.minerals][home.size];
  }
  if (traits[RS_ARTIFACTS_HOME] != 0) {
    // The same special value is set on the home planet and on its star.
    home.special = 10;
    star[s].special = 10;
  }
  home.gravity = static_cast<std::uint8_t>(
      traits[RS_LOW_GRAVITY] != 0 ? 0 : (traits[RS_HEAVY_GRAVITY] != 0 ? 2 : 1));
  Init_Homeworld_Colony(k, p);
  // Runs after the home planet is fixed, so the nearby search starts from the finished home star.
  Second_Planet_Nearby(s);
}

}  // namespace

std::int32_t Dist_Between_Stars(int star_a, int star_b) {
  const std::int32_t dx = star[star_a].x - star[star_b].x;
  const std::int32_t dy = star[star_a].y - star[star_b].y;
  // For example, stars 3 apart in x and 4 apart in y give 25.
  return dx * dx + dy * dy;
}

bool Is_Added_Food_World(int star_index) {
  // Stops at MAX_PLAYERS, the size of the table. A -1 entry never matches a star index.
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p)
    if (nearest_food_worlds[p] == star_index) return true;
  return false;
}

int Get_Usable_Orbit(int star_index) {
  auto usable = [star_index](int o) {
    const int k = star[star_index].planet[o];
    return k < 0 || planet[k].type != PLANET_TYPE_PLANET;
  };
  // After 101 failed random draws, the first usable orbit in order is taken. If none is usable, a
  // random orbit is returned even when a planet holds it.
  for (int draw = 0; draw < kUsableOrbitDraws; ++draw) {
    const int o = static_cast<int>(Random(NUM_ORBITS)) - 1;
    if (usable(o)) return o;
  }
  for (int o = 0; o < NUM_ORBITS; ++o)
    if (usable(o)) return o;
  return static_cast<int>(Random(NUM_ORBITS)) - 1;
}

void Make_One_Planet(int star_index, int index, int orbit, bool food_rule) {
  s_star& s = star[star_index];
  // The food rule draws the class again only when it is 5 or more. Smaller classes stay as they
  // are.
  if (food_rule && s.spectral_class >= kReclassFood)
    s.spectral_class = static_cast<std::uint8_t>(Random(5) - 1);
  const int occupant = s.planet[orbit];
  int target = index;
  // A new record aimed at an orbit that holds another body reuses that body's record instead.
  // planet_count drops by one, and the caller's increment restores it.
  if (index == planet_count && occupant >= 0 && occupant != index) {
    target = occupant;
    --planet_count;
  } else {
    s.planet[orbit] = static_cast<std::int16_t>(index);
  }
  if (target < 0 || target >= MAX_PLANETS) return;
  std::memset(&planet[target], 0, sizeof(s_planet));
  planet[target].type = PLANET_TYPE_PLANET;
  planet[target].orbit = static_cast<std::uint8_t>(orbit);
  const std::int16_t saved = planet_count;
  // Points Generate_Satellite at the target record. make_food_planet is set only for this one
  // call.
  planet_count = static_cast<std::int16_t>(target);
  make_food_planet = food_rule ? 1 : 0;
  Generate_Satellite(star_index, orbit, PLANET_TYPE_PLANET);
  make_food_planet = 0;
  planet_count = saved;
}

int Added_Food_World(int h) {
  int empty = -1;
  std::vector<int> candidates;
  for (int e = 1; e < NUM_STARS; ++e) {
    // Stars within 6 parsecs, other than the home star and star 0, are scanned. Owned stars are
    // included.
    if (e == h || Parsecs_Between_Stars(h, e) > FOOD_WORLD_PARSECS) continue;
    if (Count_Planets(e) > 0) {
      bool food = false;
      for (int o = 0; o < NUM_ORBITS; ++o) {
        const int k = star[e].planet[o];
        if (Is_Planet(k) && planet[k].food_per_farmer > 0) food = true;
      }
      // The first star in index order with a food-growing planet is returned as it is.
      if (food) return e;
      for (int o = 0; o < NUM_ORBITS; ++o)
        if (star[e].planet[o] >= 0) candidates.push_back(star[e].planet[o]);
    } else if (star[e].spectral_class != SPECTRAL_BLACK_HOLE) {
      // Of the stars without planets, the last one in index order that is not a black hole is
      // kept.
      empty = e;
    }
  }
  // A new food planet at a star without planets is preferred over remaking an existing body.
  if (empty >= 0) {
    Add_Planet(empty, Get_Usable_Orbit(empty), true);
    return empty;
  }
  if (candidates.empty()) return -1;
  const int k = candidates[Random(static_cast<std::uint32_t>(candidates.size())) - 1];
  // The body is remade as a food planet, but its special is kept across the remake.
  const std::uint8_t special = planet[k].special;
  Make_One_Planet(planet[k].star, k, planet[k].orbit, true);
  planet[k].special = special;
  return planet[k].star;
}

void Assign_Home_Star_Names() {
  char names[NUM_STOCK_RACES][STAR_NAME_LEN];
  Farload_Data_Static(STAR_NAME_ARCHIVE, HOME_STAR_NAMES_ENTRY, names, 0, NUM_STOCK_RACES,
                      STAR_NAME_LEN);
  bool used[NUM_STOCK_RACES] = {};
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    const int race = player[p].race;
    const int k = player[p].home_planet;
    // Each stock race names only its first valid home star. Later players of the same race, and
    // races beyond the stock list, keep their star's name.
    if (race >= NUM_STOCK_RACES || used[race] || k < 0 || k >= planet_count) continue;
    used[race] = true;
    s_star& s = star[planet[k].star];
    std::memcpy(s.name, names[race], STAR_NAME_LEN);
    // Ends the name with a NUL even if the archive entry filled all STAR_NAME_LEN bytes.
    s.name[STAR_NAME_LEN - 1] = 0;
  }
}

int Generate_Home_Worlds() {
  for (auto& f : nearest_food_worlds) f = -1;
  companion_star = 0;
  Set_Refresh_Full();
  Begin_Generation_Progress(QS_MAKING_HOME_WORLDS, Home_World_Steps());
  // More than six players add the galaxy size to the divisor. Each failed try raises the divisor
  // by one, which shrinks the minimum distance.
  int divisor = NUM_PLAYERS > 6 ? NUM_PLAYERS + g_galaxy_size : NUM_PLAYERS;
  std::vector<int> list;
  bool found = false;
  for (int t = 0; t < HOME_DIVISOR_TRIES && !found; ++t, ++divisor) {
    // Owners are cleared on each try, since Second_Planet_Nearby later reads them to spare the
    // home stars.
    for (int s = 0; s < NUM_STARS; ++s) star[s].owner = -1;
    const std::int32_t dx = MAP_MAX_X * max_map_scale / (10 * divisor);
    const std::int32_t dy = MAP_MAX_Y * max_map_scale / (10 * divisor);
    // Squared minimum spacing. Going from divisor 4 to 5 cuts dx and dy by a fifth, but never
    // below HOME_MIN_DISTANCE2.
    const std::int32_t minimum = std::max(dx * dx + dy * dy, HOME_MIN_DISTANCE2);
    Fill_Good_Stars(minimum);
    found = Build_Home_List(minimum, list);
  }
  // After five tries with no group large enough for every player, generation fails with 0 and no
  // home stars are owned.
  if (!found) return 0;
  for (int swap = 0; swap < kSwapsOfTheList; ++swap) {
    const int a = static_cast<int>(Random(NUM_PLAYERS));
    const int b = static_cast<int>(Random(NUM_PLAYERS));
    // Random(NUM_PLAYERS) returns 1..NUM_PLAYERS, hence the -1.
    if (a != b) std::swap(list[a - 1], list[b - 1]);
  }
  for (int p = 0; p < NUM_PLAYERS; ++p) star[list[p]].owner = static_cast<std::int8_t>(p);
  std::fill(std::begin(second_planet_star), std::end(second_planet_star), false);
  // Home stars are shaped in star index order, not in player order. This order decides which home
  // star claims a nearby star first.
  for (int s = 0; s < NUM_STARS; ++s) {
    if (star[s].owner < 0) continue;
    Generation_Progress_Step();
    Shape_Home_Star(s, star[s].owner);
  }
  NUM_COLONIES = NUM_PLAYERS;
  // Names are given after shaping, because shaping sets each player's home_planet.
  Assign_Home_Star_Names();
  // Food worlds are added only after every home system and second planet exists.
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    if (player[p].race_specials[RS_NO_FOOD] != 0) continue;
    const int k = player[p].home_planet;
    if (k < 0 || k >= planet_count) continue;
    nearest_food_worlds[p] = static_cast<std::int16_t>(Added_Food_World(planet[k].star));
  }
  Generation_Progress_Step(true);
  Make_Special_Star();
  return 1;
}
