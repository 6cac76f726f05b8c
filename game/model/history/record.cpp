// History samples of the empires and their shared scale divisors.
#include "game/model/history/record.h"

#include <algorithm>
#include <cstdint>

#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/settings.h"
#include "game/services/empire.h"

namespace {

constexpr int NUM_SERIES = 4;
enum Series { FLEET, TECH, POPULATION, BUILDINGS };

// BUILDINGS and any value outside the enum both map to the buildings divisor.
std::uint16_t* Divisor(Series s) {
  switch (s) {
    case FLEET:
      return &daro_savegame.fleet_divisor;
    case TECH:
      return &daro_savegame.tech_divisor;
    case POPULATION:
      return &daro_savegame.population_divisor;
    case BUILDINGS:
      break;
  }
  return &daro_savegame.buildings_divisor;
}

std::uint8_t* Samples(s_player& p, Series s) {
  switch (s) {
    case FLEET:
      return p.history_fleet;
    case TECH:
      return p.history_tech;
    case POPULATION:
      return p.history_population;
    case BUILDINGS:
      break;
  }
  return p.history_buildings;
}

// A signed figure as a series value (nothing below 0).
std::uint32_t Value(std::int64_t v) {
  // Negative figures become 0 and anything past 32 bits is capped: -5 gives 0.
  return v > 0 ? static_cast<std::uint32_t>(std::min<std::int64_t>(v, UINT32_MAX)) : 0;
}

// The smallest divisor, not below the current one, that scales the value to
// at most 250 (the divisor field is 16-bit).
std::uint16_t Divisor_For(std::uint32_t value, std::uint16_t current) {
  // Divisors only grow, since the result is the larger of the needed and current values, capped at
  // 16 bits. With the 250 limit, a value of 1000 needs 1000/251 + 1 = 4, and 1000/4 = 250.
  const std::uint32_t needed = value / (HISTORY_MAX_SAMPLE + 1) + 1;
  return static_cast<std::uint16_t>(
      std::min<std::uint32_t>(std::max<std::uint32_t>(needed, current), UINT16_MAX));
}

}  // namespace

void Daro_Init() {
  daro_savegame.marker = 2;
  daro_savegame.ring_index = 0;
  daro_savegame.population_divisor = 1;
  daro_savegame.buildings_divisor = 1;
  daro_savegame.fleet_divisor = 1;
  daro_savegame.tech_divisor = 1;
}

void Daro_Default() {
  if (settings.difficulty < 2) Set_Plyr_Info_Btns(4);
}

void Record_History() {
  std::int32_t building_costs[MAX_PLAYERS] = {};
  Compute_Total_Building_Costs(building_costs);

  std::uint16_t old_divisor[NUM_SERIES];
  for (int s = 0; s < NUM_SERIES; ++s) {
    std::uint16_t* d = Divisor(static_cast<Series>(s));
    // A divisor below 1 is raised to 1, so the divisions below never divide by zero.
    if (*d < 1) *d = 1;
    old_divisor[s] = *d;
  }

  // Ships of other owners (attackers, monsters) have no series.
  std::uint32_t fleet[MAX_PLAYERS] = {};
  const int ships = std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS);
  for (int i = 0; i < ships; ++i) {
    const s_ship& sh = ship[i];
    if (sh.status != SHIP_AT_STAR && sh.status != SHIP_IN_TRANSIT) continue;
    if (sh.owner < 0 || sh.owner >= MAX_PLAYERS) continue;
    // Hull values above 5 use the last strength entry, keeping the table index in range.
    fleet[sh.owner] += history_hull_strength[std::min<int>(sh.design.hull, 5)];
  }

  const int players = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
  std::uint32_t value[MAX_PLAYERS][NUM_SERIES] = {};
  for (int p = 0; p < players; ++p) {
    value[p][FLEET] = fleet[p];
    value[p][TECH] = Value(player[p].known_tech_cost);
    value[p][POPULATION] = Value(player[p].total_population);
    value[p][BUILDINGS] = Value(building_costs[p]);
    // Each player's value can raise the shared divisor, so after the loop each series is scaled to
    // fit its largest empire.
    for (int s = 0; s < NUM_SERIES; ++s) {
      std::uint16_t* d = Divisor(static_cast<Series>(s));
      *d = Divisor_For(value[p][s], *d);
    }
  }

  // A stored ring index out of range is taken as 0.
  const int slot = daro_savegame.ring_index < HISTORY_SAMPLES ? daro_savegame.ring_index : 0;
  for (int p = 0; p < players; ++p) {
    for (int s = 0; s < NUM_SERIES; ++s) {
      const std::uint16_t d = *Divisor(static_cast<Series>(s));
      std::uint8_t* samples = Samples(player[p], static_cast<Series>(s));
      // When a divisor grew, every stored sample of that series is rescaled so old and new samples
      // share one scale: with old divisor 2 and new divisor 5, a sample of 100 becomes 100*2/5 =
      // 40.
      if (d != old_divisor[s]) {
        for (int k = 0; k < HISTORY_SAMPLES; ++k) {
          samples[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(samples[k]) *
                                                 old_divisor[s] / d);
        }
      }
      // The sample is capped at 255 so it fits in a byte.
      samples[slot] = static_cast<std::uint8_t>(std::min<std::uint32_t>(value[p][s] / d, 255));
    }
  }

  daro_savegame.ring_index = static_cast<std::uint16_t>(slot + 1 >= HISTORY_SAMPLES ? 0 : slot + 1);
}

std::int16_t Get_History_Params(std::int16_t* count) {
  const std::int32_t turns = stardate - FIRST_STARDATE;
  // Once more turns have passed than there are samples, the ring is full and its oldest sample
  // sits in the slot the next turn overwrites, so reading starts at ring_index.
  if (turns > HISTORY_SAMPLES) {
    if (count != nullptr) *count = HISTORY_SAMPLES;
    return static_cast<std::int16_t>(
        daro_savegame.ring_index < HISTORY_SAMPLES ? daro_savegame.ring_index : 0);
  }
  // Before that, the samples start at slot 0 with one per turn; a date before the first gives a
  // count of 0.
  if (count != nullptr) *count = static_cast<std::int16_t>(std::max<std::int32_t>(turns, 0));
  return 0;
}
