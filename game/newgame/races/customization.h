// Computer race customisation at game set-up and the evolutionary upgrade.
#pragma once
#include <cstdint>

#include "game/newgame/races/race_picks.h"

#pragma pack(push, 1)
// Up to 8 (block byte, new value) pairs, values in level form.
struct s_race_customize {
  std::uint8_t count;
  std::uint8_t pairs[8][2];
};
// Up to 2 pairs for the second block only.
struct s_race_evolution {
  std::uint8_t count;
  std::uint8_t pairs[2][2];
};
#pragma pack(pop)
static_assert(sizeof(s_race_customize) == 17);
static_assert(sizeof(s_race_evolution) == 5);

constexpr int CUSTOMIZE_FIRST_DIFFICULTY = 3;
constexpr int CUSTOMIZE_VARIANTS = 5;  // 3 and 4 are never drawn
constexpr int CUSTOMIZE_DRAWN_VARIANTS = 3;

// [race][difficulty - 3][variant]
extern const s_race_customize race_customize[NUM_STOCK_RACES][2][CUSTOMIZE_VARIANTS];
extern const s_race_evolution race_evolution[NUM_STOCK_RACES][2][CUSTOMIZE_VARIANTS];

// Edits bytes 1..30 of the block (the human's second block) on the mutation
// screen.
void Evolutionary_Mutation_Screen(std::int8_t* block);
