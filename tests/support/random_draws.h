// The draws a rule is about to meet: a seed whose first few draws of
// Random(n) all differ, so that a test can tell which draw went where.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/special/random.h"

namespace fixture {

template <std::size_t N>
struct Draws {
  std::uint32_t seed = 0;
  std::array<int, N> value{};
};

// Searches the seeds from 1 (a bounded search: N distinct values of
// Random(n) come within a few seeds for N <= n) and leaves the generator at
// the seed found, ready for the rule under test.
template <std::size_t N>
Draws<N> Distinct_Draws(std::uint32_t n) {
  constexpr std::uint32_t kSeeds = 1000;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Set_Random_Seed(seed);
    Draws<N> d;
    d.seed = seed;
    bool distinct = true;
    for (std::size_t k = 0; k < N; ++k) {
      d.value[k] = static_cast<int>(Random(n));
      for (std::size_t m = 0; m < k; ++m) distinct = distinct && d.value[m] != d.value[k];
    }
    if (distinct) {
      Set_Random_Seed(seed);
      return d;
    }
  }
  return {};
}

}  // namespace fixture
