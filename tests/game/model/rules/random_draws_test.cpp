// List shuffling and the draw that leaves the sequence as it was.
#include "game/model/rules/random_draws.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/special/random.h"

namespace {

TEST(RandomDraws, ShuffleDrawsThreeHalvesPairs) {
  const std::uint32_t seed_before = Get_Random_Seed();
  const struct {
    int n;
    int draws;
  } cases[] = {{1, 2}, {10, 30}, {7, 20}};
  for (const auto& c : cases) {
    std::int16_t list[10];
    std::iota(list, list + 10, 0);
    Set_Random_Seed(12345);
    Randomize_List(list, c.n, 0);
    const std::uint32_t after = Get_Random_Seed();
    Set_Random_Seed(12345);
    for (int i = 0; i < c.draws; ++i) Random(c.n);
    EXPECT_EQ(after, Get_Random_Seed()) << c.n;
    int sum = 0;
    for (int i = 0; i < c.n; ++i) sum += list[i];
    EXPECT_EQ(sum, c.n * (c.n - 1) / 2);  // a permutation
  }
  // n = 1: one pair drawn (n * 3 / 2 = 1 swap), nothing changes.
  std::int16_t one[1] = {42};
  Randomize_List(one, 1, 0);
  EXPECT_EQ(one[0], 42);
  // A display draw leaves the sequence where it was.
  Set_Random_Seed(99);
  const std::int16_t r = Random_With_Restore(6);
  EXPECT_GE(r, 1);
  EXPECT_LE(r, 6);
  EXPECT_EQ(Get_Random_Seed(), 99u);
  Set_Random_Seed(seed_before);
}

}  // namespace
