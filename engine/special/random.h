// The one random generator of the game logic. Its arithmetic is part of
// saved games and network play: every machine must draw the same numbers in
// the same order.
#pragma once
#include <cstdint>

extern std::uint32_t random_seed;

// Uniform 1..n (1 for n = 0, which leaves the seed alone; every other call
// advances the seed at least once).
std::uint32_t Random(std::uint32_t n);
void Set_Random_Seed(std::uint32_t seed);
std::uint32_t Get_Random_Seed();
// Seeds from the calendar clock.
void Randomize();
