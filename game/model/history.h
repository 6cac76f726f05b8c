// The history block: ring index and scale divisors of the four history series
// kept in every player record.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct s_daro_savegame {
  std::uint16_t marker;      // 2 at game start
  std::uint16_t ring_index;  // sample slot the next turn writes, 0..349
  std::uint16_t population_divisor;
  std::uint16_t buildings_divisor;
  std::uint16_t fleet_divisor;
  std::uint16_t tech_divisor;
};
static_assert(sizeof(s_daro_savegame) == 12);
static_assert(offsetof(s_daro_savegame, ring_index) == 2);
static_assert(offsetof(s_daro_savegame, population_divisor) == 4);
static_assert(offsetof(s_daro_savegame, buildings_divisor) == 6);
static_assert(offsetof(s_daro_savegame, fleet_divisor) == 8);
static_assert(offsetof(s_daro_savegame, tech_divisor) == 10);

#pragma pack(pop)

extern s_daro_savegame daro_savegame;
