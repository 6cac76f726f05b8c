// The planet maximum of a new galaxy: no more colonisable bodies than colony
// records. Bodies are removed at random (never at a home star, never a gas
// giant) and the array is compacted, every reference following its planet.
#include <cstring>
#include <vector>

#include "engine/init/init.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/planets/planets.h"
#include "game/services/newgame.h"

namespace {

// Records that no orbit slot names: bodies of a star whose orbits were
// emptied when the home systems were shaped. They are not bodies any more.
bool Dropped_Record(int index) {
  const s_planet& p = planet[index];
  return p.star >= NUM_STARS || p.orbit >= NUM_ORBITS || star[p.star].planet[p.orbit] != index;
}

}  // namespace

void Enforce_Planet_Max(int maximum) {
  const int n = planet_count;
  if (n <= 0 || n > MAX_PLANETS) return;
  int gas_giants = 0;
  for (int s = 0; s < NUM_STARS; ++s)
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int k = star[s].planet[o];
      if (k >= 0 && k < n && planet[k].type == PLANET_TYPE_GAS_GIANT) ++gas_giants;
    }
  std::vector<bool> removed(n, false);
  int dropped = 0;
  for (int k = 0; k < n; ++k)
    if (Dropped_Record(k)) {
      removed[k] = true;
      ++dropped;
    }
  planet_count = static_cast<std::int16_t>(n - dropped);
  if (planet_count - gas_giants < maximum && dropped == 0) return;

  std::vector<bool> home_star(MAX_STARS, false);
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    const int h = player[p].home_planet;
    if (h >= 0 && h < n) home_star[planet[h].star] = true;
  }
  const std::vector<s_planet> copy(planet, planet + n);
  int draws = 0;
  while (planet_count - gas_giants >= maximum) {
    if (++draws > GENERATION_ATTEMPT_CAP * MAX_PLANETS)
      Exit_With_Message("The planet maximum could not be enforced");
    const int k = static_cast<int>(Random(planet_count)) - 1;
    if (removed[k] || home_star[copy[k].star] || copy[k].type == PLANET_TYPE_GAS_GIANT) continue;
    removed[k] = true;
    --planet_count;
  }

  for (int s = 0; s < NUM_STARS; ++s)
    for (int o = 0; o < NUM_ORBITS; ++o) star[s].planet[o] = -1;
  int next = 0;
  for (int k = 0; k < n; ++k) {
    if (removed[k]) continue;
    planet[next] = copy[k];
    star[copy[k].star].planet[copy[k].orbit] = static_cast<std::int16_t>(next);
    for (int p = 0; p < MAX_PLAYERS; ++p)
      if (player[p].home_planet == k) player[p].home_planet = static_cast<std::int16_t>(next);
    if (copy[k].colony >= 0 && copy[k].colony < MAX_COLONIES)
      colony[copy[k].colony].planet = static_cast<std::int16_t>(next);
    ++next;
  }
  for (int k = next; k < n; ++k) std::memset(&planet[k], 0, sizeof(s_planet));
}
