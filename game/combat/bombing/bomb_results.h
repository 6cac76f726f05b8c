// The outcome of a bombing run over a colony: what the attacker's hits may
// still do and what they destroyed. The bombing summary shows it and the
// battle result carries it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/colony.h"

#pragma pack(push, 1)

struct s_bomb_results {
  std::uint8_t attacker;       // owner number
  std::uint8_t colony;         // colony index
  std::uint8_t bombs_dropped;  // ordinary bombs were dropped
  std::int16_t bomb_hits;      // hits still to spend
  std::uint8_t bio_used;       // biological weapons were used
  std::int16_t bio_hits;       // biological hits still to spend
  std::int16_t infantry_killed;
  std::int16_t tanks_killed;
  std::int16_t pops_killed;
  std::uint8_t building_destroyed[NUM_BUILDING_FLAGS];  // byte n: building n (0 unused)
  std::int16_t bio_pops_killed;
  std::uint8_t changed;    // something was hit: the summary is worth showing
  std::uint8_t wiped_out;  // the colony has no one left
  std::int16_t production_destroyed;
  std::int32_t hits_spent;  // bomb hits spent by Apply_Bomb_Hits
};

#pragma pack(pop)

static_assert(sizeof(s_bomb_results) == 73);
static_assert(offsetof(s_bomb_results, bombs_dropped) == 2);
static_assert(offsetof(s_bomb_results, bomb_hits) == 3);
static_assert(offsetof(s_bomb_results, bio_used) == 5);
static_assert(offsetof(s_bomb_results, bio_hits) == 6);
static_assert(offsetof(s_bomb_results, infantry_killed) == 8);
static_assert(offsetof(s_bomb_results, tanks_killed) == 10);
static_assert(offsetof(s_bomb_results, pops_killed) == 12);
static_assert(offsetof(s_bomb_results, building_destroyed) == 14);
static_assert(offsetof(s_bomb_results, bio_pops_killed) == 63);
static_assert(offsetof(s_bomb_results, changed) == 65);
static_assert(offsetof(s_bomb_results, wiped_out) == 66);
static_assert(offsetof(s_bomb_results, production_destroyed) == 67);
static_assert(offsetof(s_bomb_results, hits_spent) == 69);

// The bombing record the tactical battle fills while it fires at a planet.
extern s_bomb_results combat_bomb_result;
