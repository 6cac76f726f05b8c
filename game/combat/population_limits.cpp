// Units above the races' limits leave a colony that changed hands or shrank.
#include <cstring>

#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/rules/choice.h"
#include "game/services/combat.h"

namespace {

// Victim classes in the order they go.
int Victim_Class(std::uint32_t u, int owner) {
  // A lower class goes first: androids, then other players' races not loyal to the owner, then
  // loyal ones, then natives, then the rest.
  const int race = Pop_Race(u);
  if (race == RACE_CODE_ANDROID) return 0;
  if (race < MAX_PLAYERS && race != owner) return Pop_Loyalty(u) != owner ? 1 : 2;
  if (race == RACE_CODE_NATIVE) return 3;
  return 4;
}

}  // namespace

void Enforce_Population_Limits_At_Colony(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  s_colony& c = colony[colony_index];
  if (c.owner < 0 || c.owner >= MAX_PLAYERS || c.planet < 0 || c.planet >= MAX_PLANETS) return;
  int n = c.population <= MAX_POPULATION_UNITS ? c.population : MAX_POPULATION_UNITS;
  std::int32_t units[MAX_POPULATION_UNITS];
  std::memcpy(units, c.pop_unit, sizeof units);
  // The shuffle makes the choice among units of the same class random, since the first
  // lowest-class unit found is removed.
  Shuffle_Int(units, n);
  int limit[NUM_RACE_CODES];
  for (int r = 0; r < NUM_RACE_CODES; ++r) limit[r] = Colony_Race_Pop_Limit(colony_index, r);
  auto race_limit = [&limit](std::int32_t u) {
    const int r = Pop_Race(static_cast<std::uint32_t>(u));
    // Race codes outside the table get limit 0, so such units are removed at the lowest level.
    return r < NUM_RACE_CODES ? limit[r] : 0;
  };
  // Each distinct limit of the races present, lowest first.
  int previous = -1;
  // Takes each distinct limit L in rising order and trims until units whose race limit is at most
  // L number no more than L. Take three units with limit 2 and three with limit 5. Level 2 has 3 >
  // 2 units, so one goes. Level 5 then has 5 units, which passes.
  while (true) {
    int level = -1;
    for (int i = 0; i < n; ++i) {
      const int l = race_limit(units[i]);
      if (l > previous && (level < 0 || l < level)) level = l;
    }
    if (level < 0) break;
    while (true) {
      int count = 0;
      for (int i = 0; i < n; ++i) count += race_limit(units[i]) <= level ? 1 : 0;
      if (count <= level) break;
      int victim = -1;
      int victim_class = 5;
      for (int i = 0; i < n; ++i) {
        if (race_limit(units[i]) > level) continue;
        const int k = Victim_Class(static_cast<std::uint32_t>(units[i]), c.owner);
        if (k < victim_class) {
          victim = i;
          victim_class = k;
        }
      }
      // The last unit fills the victim's slot, keeping the array compact. A victim always exists,
      // because count exceeding level means some unit qualifies.
      units[victim] = units[n - 1];
      units[n - 1] = 0;
      --n;
    }
    previous = level;
  }
  // Where a farmer yields no food, every non-native farmer becomes a worker.
  if (Colony_Food2_Per_Farmer(colony_index, c.owner) == 0) {
    for (int i = 0; i < n; ++i) {
      const std::uint32_t u = static_cast<std::uint32_t>(units[i]);
      if (Pop_Job(u) == JOB_FARMER && Pop_Race(u) != RACE_CODE_NATIVE) {
        units[i] = static_cast<std::int32_t>(Pop_With_Job(u, JOB_WORKER));
      }
    }
  }
  // The whole array is copied back, and slots freed above have been zeroed.
  std::memcpy(c.pop_unit, units, sizeof units);
  c.population = static_cast<std::uint8_t>(n);
}
