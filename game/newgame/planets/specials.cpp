// Specials of stars and planets, wormholes and marooned leaders.
#include "game/newgame/planets/specials.h"

#include <vector>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/map/geometry.h"
#include "game/model/map/scale.h"
#include "game/model/rules/choice.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/planets/planets.h"
#include "game/services/newgame.h"

// Only entries 1..11 are used as chooser weights; entry 0 is not read here, as
// Generate_Star_Special uses NO_SPECIAL_PERCENT instead.
const std::uint8_t planet_special_weighted_chance[NUM_SPECIAL_VALUES] = {64, 5, 3, 2, 3, 2,
                                                                         9,  4, 3, 0, 5, 0};
// Generation counters, reset to zero by Reset_Specials; n_wormholes later sets how many links
// Generate_Wormhole_Links tries.
std::uint8_t n_wormholes;
std::uint8_t n_marooned_heroes;
std::uint8_t n_space_monsters;

namespace {

// Refused draws the chooser allows before giving up with special 0.
constexpr int kChooserDraws = 100;
// Random star picks allowed for finding the first end of one wormhole.
constexpr int kWormholeStarDraws = 201;
// The partner scan stops after this many candidates, before bodyless stars are removed.
constexpr int kWormholePartnerList = 19;
// Leader picks per marooned-leader star before its special is cleared.
constexpr int kMaroonedLeaderDraws = 100;

void Reset_Specials() {
  n_wormholes = 0;
  n_marooned_heroes = 0;
  n_space_monsters = 0;
}

Module_Reset_Registration reset_specials("specials", Reset_Specials);

// The star of each player's home planet.
std::vector<bool> Home_Stars() {
  std::vector<bool> home(MAX_STARS, false);
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    const int h = player[p].home_planet;
    if (h >= 0 && h < planet_count && planet[h].star < MAX_STARS) home[planet[h].star] = true;
  }
  return home;
}

// Space-monster chance in percent: 8 at difficulty 3, 12 at 4, and 5 at any other difficulty.
int Monster_Percent() {
  if (g_difficulty == 3) return 8;
  if (g_difficulty == 4) return 12;
  return 5;
}

}  // namespace

// Collects the star's planets that have no special yet, with two nested subsets: those with a food
// climate, and of those, the ones of size 2 or more; these lists decide which planet specials can
// be placed.
void Get_A_Planet_Or_Star_Special(int star_index, std::int16_t* wormhole_flag,
                                  std::int16_t* special, int apply, std::uint32_t excluded) {
  *special = 0;
  s_star& s = star[star_index];
  std::vector<int> open, food, large_food;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = s.planet[o];
    if (!Is_Planet(k) || planet[k].special != 0) continue;
    open.push_back(k);
    if (!Food_Climate(planet[k].climate)) continue;
    food.push_back(k);
    if (planet[k].size >= 2) large_food.push_back(k);
  }
  // Weight of value v sits at index v-1, so a chooser result of 0 means value 1.
  std::uint8_t weights[NUM_SPECIAL_VALUES - 1];
  for (int v = 1; v < NUM_SPECIAL_VALUES; ++v) {
    std::uint8_t w = planet_special_weighted_chance[v];
    if ((excluded >> v) & 1) w = 0;
    // Marooned leaders stop being drawn once more than zoom_count + 2 have been counted.
    if (v == STAR_SPECIAL_MAROONED_LEADER && n_marooned_heroes > zoom_count + 2) w = 0;
    if ((v == SPECIAL_FOOD_PLANET || v == SPECIAL_SPLINTER_COLONY) && large_food.empty()) w = 0;
    if (v == SPECIAL_ARTIFACTS && food.empty()) w = 0;
    weights[v - 1] = w;
  }
  // A negative choice (all weights zero) ends the chooser with special 0; refused draws go round
  // again.
  for (int draw = 0; draw < kChooserDraws; ++draw) {
    const int choice = Get_Weighted_Choice_Char(weights, NUM_SPECIAL_VALUES - 1);
    if (choice < 0) return;
    const int v = choice + 1;
    switch (v) {
      case SPECIAL_WORMHOLE:
        // Wormholes need apply 1 and stay under 4 * g_galaxy_size + 4 (12 for size 2); only the
        // flag and the counter are set here, and the star is linked later.
        if (apply != 1 || n_wormholes >= 4 * g_galaxy_size + 4) continue;
        ++n_wormholes;
        *wormhole_flag = 1;
        *special = static_cast<std::int16_t>(v);
        return;
      case SPECIAL_TREASURE_SMALL:
      case SPECIAL_TREASURE_LARGE:
      case STAR_SPECIAL_MONSTER:
      case STAR_SPECIAL_MAROONED_LEADER:
        // Counted even with apply 0, as the header states.
        if (v == STAR_SPECIAL_MAROONED_LEADER) ++n_marooned_heroes;
        if (apply == 1) s.special = static_cast<std::uint8_t>(v);
        *special = static_cast<std::int16_t>(v);
        return;
      case SPECIAL_PLANET_A:
      case SPECIAL_PLANET_B:
      case SPECIAL_FOOD_PLANET:
      case SPECIAL_SPLINTER_COLONY:
      case SPECIAL_ARTIFACTS: {
        // Values 4 and 5 take any open planet, artifacts a food planet, and values 6 and 7 a large
        // food planet; the weight checks above already ruled out empty sets for 6, 7 and 10.
        const std::vector<int>& set = v <= SPECIAL_PLANET_B    ? open
                                      : v == SPECIAL_ARTIFACTS ? food
                                                               : large_food;
        if (set.empty()) continue;
        const int k = set[Random(static_cast<std::uint32_t>(set.size())) - 1];
        if (apply == 1) {
          planet[k].special = static_cast<std::uint8_t>(v);
          // The star records the same special as the chosen planet.
          s.special = static_cast<std::uint8_t>(v);
        }
        *special = static_cast<std::int16_t>(v);
        return;
      }
      default:
        continue;
    }
  }
}

// A draw above NO_SPECIAL_PERCENT runs the chooser, which writes to the star; the monster roll
// runs for every star whatever the special was.
void Generate_Star_Special(int star_index) {
  if (static_cast<int>(Random(100)) > NO_SPECIAL_PERCENT) {
    std::int16_t wormhole = 0;
    std::int16_t special = 0;
    Get_A_Planet_Or_Star_Special(star_index, &wormhole, &special, 1, 0);
  }
  if (static_cast<int>(Random(100)) - 1 < Monster_Percent()) ++n_space_monsters;
}

// An end must be a star that is not a home star, has no special, is not a black hole and has no
// link yet; once linked, a star fails this test in later rounds.
void Generate_Wormhole_Links() {
  const std::vector<bool> home = Home_Stars();
  auto free_end = [&](int j) {
    const s_star& s = star[j];
    return !home[j] && s.special == 0 && s.spectral_class != SPECTRAL_BLACK_HOLE &&
           s.wormhole == -1;
  };
  const int count = n_wormholes;
  for (int w = 0; w < count; ++w) {
    if (NUM_STARS < 2) return;
    int a = -1;
    // The first end is one of up to 201 random picks that is free and has a body; if none is
    // found, this wormhole is skipped.
    for (int draw = 0; draw < kWormholeStarDraws && a < 0; ++draw) {
      const int candidate = static_cast<int>(Random(NUM_STARS - 1));
      if (free_end(candidate) && Has_Body(candidate)) a = candidate;
    }
    if (a < 0) continue;
    std::vector<int> partners;
    // Scans in index order, keeping at most 19 free stars farther than g_galaxy_size + 3 parsecs;
    // stars without bodies are removed afterwards, so fewer may remain.
    for (int j = 0; j < NUM_STARS && static_cast<int>(partners.size()) < kWormholePartnerList; ++j)
      if (j != a && free_end(j) && Parsecs_Between_Stars(a, j) > g_galaxy_size + 3)
        partners.push_back(j);
    std::erase_if(partners, [](int j) { return !Has_Body(j); });
    const int n = static_cast<int>(partners.size());
    if (n == 0) continue;
    // Shuffles with 5n/3 random swaps, for example 10 swaps for 6 partners.
    for (int swap = 0; swap < 5 * n / 3; ++swap) {
      const int i1 = static_cast<int>(Random(n)) - 1;
      const int i2 = static_cast<int>(Random(n)) - 1;
      std::swap(partners[i1], partners[i2]);
    }
    int partner = -1;
    int b = 1;
    // The first candidate is taken when Random(1) returns 1; each later one replaces the choice
    // when Random(b) returns 1.
    for (int j : partners) {
      if (Random(b) == 1) partner = j;
      ++b;
    }
    if (partner < 0) continue;
    // Both ends point at each other.
    star[a].wormhole = static_cast<std::int8_t>(partner);
    star[partner].wormhole = static_cast<std::int8_t>(a);
  }
}

// Each marooned-leader star takes a random leader among the first FIRST_MAROONABLE_LEADERS records
// that is not in play; if 100 picks find none, the star loses its special, so no star keeps the
// mark without a leader.
void Assign_Marooned_Heroes() {
  for (int s = 0; s < NUM_STARS; ++s) {
    if (star[s].special != STAR_SPECIAL_MAROONED_LEADER) continue;
    bool placed = false;
    for (int draw = 0; draw < kMaroonedLeaderDraws && !placed; ++draw) {
      const int l = static_cast<int>(Random(FIRST_MAROONABLE_LEADERS)) - 1;
      if (leaders[l].status != LEADER_STATUS_NOT_IN_PLAY) continue;
      leaders[l].status = LEADER_STATUS_MAROONED;
      leaders[l].location = static_cast<std::int16_t>(s);
      placed = true;
    }
    if (!placed) star[s].special = 0;
  }
}
