#include "engine/special/random.h"

#include <ctime>

#include "engine/init/reset.h"

std::uint32_t random_seed = 0;

namespace {
void Reset_Random() {
  random_seed = 0;
}
Module_Reset_Registration reset_random("random", Reset_Random);
}  // namespace

std::uint32_t Random(std::uint32_t n) {
  if (n == 0) return 1;
  std::uint32_t quotient = 0xFFFFFFFFu / n;
  std::uint32_t limit = quotient * n;
  do {
    random_seed = random_seed * 1103515245u + 12345u;
  } while (random_seed >= limit);
  return random_seed / quotient + 1;
}

void Set_Random_Seed(std::uint32_t seed) {
  random_seed = seed;
}

std::uint32_t Get_Random_Seed() {
  return random_seed;
}

void Randomize() {
  Set_Random_Seed(static_cast<std::uint32_t>(std::time(nullptr)));
}
