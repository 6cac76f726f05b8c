/*
 * Checks the global linear congruential generator: how Random(n) draws a value in 1..n, when it
 * advances the shared seed, and an exact sequence from a fixed seed. Each test starts from
 * Reset_All_Modules, which leaves the seed at 0.
 */
#include "engine/special/random.h"

#include <gtest/gtest.h>

#include "engine/init/reset.h"

namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_Modules(); }
};

TEST_F(RandomTest, FirstDrawFromSeedZero) {
  // From seed 0, one step gives 0·1103515245 + 12345, and the draw maps that to 1 of 6.
  EXPECT_EQ(Random(6), 1u);
  EXPECT_EQ(Get_Random_Seed(), 12345u);
}

TEST_F(RandomTest, OneAndZero) {
  Set_Random_Seed(77);
  EXPECT_EQ(Random(1), 1u);
  EXPECT_EQ(Get_Random_Seed(), 77u * 1103515245u + 12345u);  // still advances
  std::uint32_t seed = Get_Random_Seed();
  // A range of 0 returns 1 without consuming a step.
  EXPECT_EQ(Random(0), 1u);
  EXPECT_EQ(Get_Random_Seed(), seed);  // unchanged
}

TEST_F(RandomTest, SequenceFromAFixedSeed) {
  // The generator's arithmetic is shared by saved games and network peers:
  // this sequence must never change.
  Set_Random_Seed(1997);
  const std::uint32_t n[] = {6, 100, 1000, 2, 0x80000001u, 0xFFFFFFFFu, 17, 3};
  const std::uint32_t expected[] = {1, 14, 984, 2, 650844879u, 1878613488u, 17, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random(n[i]), expected[i]) << n[i];
  EXPECT_EQ(Get_Random_Seed(), 1390633861u);
}

TEST_F(RandomTest, StaysInRange) {
  Set_Random_Seed(5);
  for (int i = 0; i < 2000; ++i) {
    std::uint32_t r = Random(7);
    ASSERT_GE(r, 1u);
    ASSERT_LE(r, 7u);
  }
}

}  // namespace
