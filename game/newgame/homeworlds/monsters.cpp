// Space monsters: the stars they guard, spread over the map, and the
// improvement of the body each one guards.
#include <algorithm>
#include <vector>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/rules/choice.h"
#include "game/model/startup.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/homeworlds/home_worlds.h"
#include "game/newgame/planets/planets.h"
#include "game/newgame/planets/specials.h"
#include "game/services/newgame.h"

namespace {

// Draw limit for each monster: once this many picks in a row fall too close to an earlier monster,
// placement stops.
constexpr int kMonsterDraws = 251;
// The value of user_wants_n_space_monsters that means no count was chosen, and which switches on
// spaced placement.
constexpr std::uint8_t kNoUserChoice = 255;
// Inclusive range of monster kinds that Upgrade_Planet_Guarded_By_Monster accepts; any other kind
// leaves the planet untouched.
constexpr int kFirstMonsterKind = 10;
constexpr int kLastMonsterKind = 14;

// True when any body in the star's orbits holds a colony (colony >= 0) or the star's own flag is
// set; body indices outside 0..planet_count-1 are skipped, not read.
bool Has_Colony(int s) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = star[s].planet[o];
    if (k >= 0 && k < planet_count && planet[k].colony >= 0) return true;
  }
  return star[s].has_colony != 0;
}

// A star can take a monster only if it is not the special star, not an added food world, unowned,
// uncolonised, has at least one body and is not a black hole.
bool Eligible(int s) {
  const s_star& t = star[s];
  return t.special != STAR_SPECIAL_VORUN && !Is_Added_Food_World(s) && t.owner < 0 &&
         !Has_Colony(s) && Has_Body(s) && t.spectral_class != SPECTRAL_BLACK_HOLE;
}

// A draw among the values low..high (each weight 1) that replaces the current
// value only when larger.
void Raise(std::uint8_t& value, int low, int high, int count) {
  std::uint8_t weights[NUM_CLIMATES] = {};
  for (int v = low; v <= high && v < count; ++v) weights[v] = 1;
  const int drawn = Get_Weighted_Choice_Char(weights, count);
  // For example, with low 2, high 4 and a current value of 3, a draw of 2 or 3 keeps 3 and only a
  // draw of 4 changes it.
  if (drawn > value) value = static_cast<std::uint8_t>(drawn);
}

// Bit mask of the star special values the kind must not keep, with bit v set for value v, so
// bits({1}) is 2; kinds 12 and 13 have their own lists and every other kind excludes only value 1.
std::uint32_t Excluded_Specials(int kind) {
  auto bits = [](std::initializer_list<int> values) {
    std::uint32_t mask = 0;
    for (int v : values) mask |= 1u << v;
    return mask;
  };
  if (kind == 12) return bits({1, 2, 4, 7, 9, 11});
  if (kind == 13) return bits({1, 2, 3, 6, 8, 9, 10, 11});
  return bits({1});
}

}  // namespace

// Picks one of the star's bodies whose type lies from PLANET_TYPE_ASTEROIDS to PLANET_TYPE_PLANET,
// each equally likely; returns -1 for an index outside the star table or for a star without such a
// body.
int Random_Planet(int star_index) {
  if (star_index < 0 || star_index >= NUM_STARS) return -1;
  std::vector<int> bodies;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = star[star_index].planet[o];
    if (k >= 0 && planet[k].type >= PLANET_TYPE_ASTEROIDS && planet[k].type <= PLANET_TYPE_PLANET)
      bodies.push_back(k);
  }
  if (bodies.empty()) return -1;
  // Random(n) yields 1..n here, so subtracting 1 gives a vector index.
  return bodies[Random(static_cast<std::uint32_t>(bodies.size())) - 1];
}

void Make_System_Monsters() {
  std::vector<int> eligible;
  for (int s = 0; s < NUM_STARS; ++s)
    if (Eligible(s)) eligible.push_back(s);
  int count;
  // With no user count, the count comes from n_space_monsters capped at MAX_SPACE_MONSTERS, and
  // the picks are kept apart; a user count is only clamped to the eligible stars and written back,
  // with no spacing.
  const bool spaced = user_wants_n_space_monsters == kNoUserChoice;
  if (!spaced) {
    count = std::min<int>(user_wants_n_space_monsters, static_cast<int>(eligible.size()));
    user_wants_n_space_monsters = static_cast<std::uint8_t>(count);
  } else {
    count = std::min<int>(n_space_monsters, MAX_SPACE_MONSTERS);
  }
  const std::int64_t sx = Get_Scaled_Value(MAP_MAX_X), sy = Get_Scaled_Value(MAP_MAX_Y);
  const std::int64_t d = sx * sx + sy * sy;
  std::vector<int> chosen;
  for (int n = 0; n < count && !eligible.empty(); ++n) {
    // The spacing threshold shrinks as monsters are added: d for the first pick, then d/2, d/4 and
    // d/6 for the second, third and fourth, so later picks may stand closer.
    const std::int64_t threshold = d / std::max(1, 2 * n);
    int taken = -1;
    // The first random pick that passes the test against every chosen star is taken; in user-count
    // mode the first pick always passes.
    for (int draw = 0; draw < kMonsterDraws && taken < 0; ++draw) {
      const int i = static_cast<int>(Random(static_cast<std::uint32_t>(eligible.size()))) - 1;
      bool far = true;
      for (int m : chosen)
        if (spaced && Dist_Between_Stars(eligible[i], m) < threshold) far = false;
      if (far) taken = i;
    }
    // When no pick is far enough within the draw limit, placement ends, so fewer than count
    // monsters may be placed.
    if (taken < 0) break;
    const int s = eligible[taken];
    // twinkle keeps the star's previous special before the monster marker overwrites it.
    star[s].twinkle = static_cast<std::int8_t>(star[s].special);
    star[s].special = STAR_SPECIAL_MONSTER;
    chosen.push_back(s);
    // Removing the taken star means no star is chosen twice.
    eligible.erase(eligible.begin() + taken);
  }
}

// Makes the planet a full planet and raises its size, minerals and possibly its climate, then
// recomputes farming and settles the star's specials against the kind's excluded list.
void Upgrade_Planet_Guarded_By_Monster(int planet_index, int monster_kind) {
  if (planet_index < 0 || planet_index >= planet_count) return;
  if (monster_kind < kFirstMonsterKind || monster_kind > kLastMonsterKind) return;
  s_planet& p = planet[planet_index];
  // This is read before the type is overwritten below: kinds 10 and 13 keep the climate only of a
  // body that was already a planet.
  const bool keeps_climate =
      (monster_kind == 10 || monster_kind == 13) && p.type == PLANET_TYPE_PLANET;
  const bool large_only = monster_kind == 11 || monster_kind == 13 || monster_kind == 14;
  const bool best_climates = monster_kind == 11 || monster_kind == 12 || monster_kind == 14;
  p.type = PLANET_TYPE_PLANET;
  // Size is drawn from 3..4 for kinds 11, 13 and 14 and from 2..4 otherwise; minerals from 3..4;
  // climate from 8..9 for kinds 11, 12 and 14 and from 0..9 otherwise.
  Raise(p.size, large_only ? 3 : 2, 4, NUM_PLANET_SIZES);
  Raise(p.minerals, 3, 4, NUM_MINERAL_CLASSES);
  if (!keeps_climate) Raise(p.climate, best_climates ? 8 : 0, 9, NUM_CLIMATES);
  const int s = p.star;
  // Farm limits and food per farmer depend on the new size and climate, so they are computed after
  // the raises.
  Generate_Max_Farms(s, planet_index);
  Generate_Food_Per_Farmer(s, planet_index);
  const std::uint32_t excluded = Excluded_Specials(monster_kind);
  bool planet_special = false;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = star[s].planet[o];
    if (k >= 0 && planet[k].special != 0) planet_special = true;
  }
  if (planet_special) {
    // A star special the kind does not exclude stays with the planet
    // specials of its bodies; an excluded one clears them.
    const int v = star[s].special;
    // Values of 32 or more count as not excluded, which also keeps the shift inside the 32-bit
    // mask; a kept star special returns at once, and nothing new is drawn.
    if (v >= 32 || ((excluded >> v) & 1) == 0) return;
    for (int o = 0; o < NUM_ORBITS; ++o)
      if (star[s].planet[o] >= 0) planet[star[s].planet[o]].special = 0;
    // A monster's star keeps its marker (readers of the star find the
    // monster by it), so nothing new is drawn there; any other excluded
    // special leaves with the planet specials and a new one is drawn.
    if (v != STAR_SPECIAL_MONSTER) star[s].special = 0;
  }
  // Draws only while the star has no special, at most GENERATION_ATTEMPT_CAP times, passing the
  // excluded mask; the wormhole and special outputs are discarded.
  for (int tries = 0; star[s].special == 0 && tries < GENERATION_ATTEMPT_CAP; ++tries) {
    std::int16_t wormhole = 0, special = 0;
    Get_A_Planet_Or_Star_Special(s, &wormhole, &special, 1, excluded);
  }
}
