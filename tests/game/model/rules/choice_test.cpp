/*
 * Tests the weighted random choices, the shuffles and the ratio comparison against draws replayed
 * from the same seed. Most tests compute the expected outcome by calling Random with the counts
 * the rule should draw, through Replay. They then reseed, run the rule, and check both the chosen
 * index and that the seed ends where the replay left it. This pins down the result and also the
 * number and size of the draws. SetUp resets every module and fixes the seed at 4711, so each test
 * starts from a known generator state.
 */
#include "game/model/rules/choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/init/reset.h"
#include "engine/special/random.h"

namespace {

class ChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    Set_Random_Seed(4711);
  }
  // The draws a rule must make, replayed from the same seed: their results
  // and the seed after them.
  static std::vector<std::uint32_t> Replay(std::uint32_t seed, std::vector<std::uint32_t> ns,
                                           std::uint32_t* seed_after) {
    // The caller's seed is saved and restored, so computing expected draws leaves untouched the
    // state the test then sets itself.
    const std::uint32_t saved = Get_Random_Seed();
    Set_Random_Seed(seed);
    std::vector<std::uint32_t> out;
    for (std::uint32_t n : ns) out.push_back(Random(n));
    *seed_after = Get_Random_Seed();
    Set_Random_Seed(saved);
    return out;
  }
};

TEST_F(ChoiceTest, HalvingChoiceHalvesTheCallersWeightsAndDrawsOnce) {
  for (std::uint32_t seed : {1u, 2u, 99u, 123456u}) {
    SCOPED_TRACE(seed);
    std::uint16_t w[2] = {300, 300};
    std::uint32_t after;
    const std::uint32_t r = Replay(seed, {300}, &after)[0];
    Set_Random_Seed(seed);
    // The weights total 600, which is at least 512, so they are halved to 150 and 150 and one draw
    // of Random(300) is made. A draw of 1 to 150 lands on the first weight.
    EXPECT_EQ(Get_Weighted_Choice(w, 2), r <= 150 ? 0 : 1);
    EXPECT_EQ(w[0], 150);
    EXPECT_EQ(w[1], 150);
    EXPECT_EQ(Get_Random_Seed(), after);
  }
}

TEST_F(ChoiceTest, HalvingChoiceRepeatsTheHalvingUntilBelow512) {
  std::uint16_t w[3] = {1000, 30, 1};
  std::uint32_t after;
  // 1031 halves to 500, 15 and 0, totalling 515, which is still at least 512. That halves to 250,
  // 7 and 0, so a single draw of 257 is made.
  Replay(77, {(1000 / 4) + (30 / 4) + 0}, &after);
  Set_Random_Seed(77);
  Get_Weighted_Choice(w, 3);
  EXPECT_EQ(w[0], 250);
  EXPECT_EQ(w[1], 7);
  EXPECT_EQ(w[2], 0);
  EXPECT_EQ(Get_Random_Seed(), after);
}

TEST_F(ChoiceTest, ZeroWeightsAreNeverChosen) {
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    std::uint16_t w[3] = {0, 0, 5};
    Set_Random_Seed(seed);
    EXPECT_EQ(Get_Weighted_Choice(w, 3), 2);
    const std::uint8_t c[4] = {0, 3, 0, 2};
    const std::uint16_t s[4] = {0, 3, 0, 2};
    const std::uint32_t i[4] = {0, 3, 0, 2};
    std::uint32_t after;
    const std::uint32_t r = Replay(seed, {5}, &after)[0];
    // The weights total 5: a draw of 1 to 3 falls on index 1 and 4 to 5 on index 3. The zero slots
    // are skipped.
    const int expected = r <= 3 ? 1 : 3;
    Set_Random_Seed(seed);
    EXPECT_EQ(Get_Weighted_Choice_Char(c, 4), expected);
    EXPECT_EQ(Get_Random_Seed(), after);
    Set_Random_Seed(seed);
    EXPECT_EQ(Get_Weighted_Choice_Short(s, 4), expected);
    Set_Random_Seed(seed);
    EXPECT_EQ(Get_Weighted_Choice_Int(i, 4), expected);
  }
}

TEST_F(ChoiceTest, AllZeroWeightsDrawNothing) {
  std::uint16_t w[3] = {0, 0, 0};
  std::int32_t l[3] = {0, 0, 0};
  const std::uint8_t c[3] = {0, 0, 0};
  const std::uint32_t i[3] = {0, 0, 0};
  // With nothing to weigh, the halving and long forms return 0 and the others return -1. The seed
  // staying at 4711 shows that no draw is made.
  EXPECT_EQ(Get_Weighted_Choice(w, 3), 0);
  EXPECT_EQ(Get_Weighted_Choice_Long(l, 3), 0);
  EXPECT_EQ(Get_Weighted_Choice_Short(w, 3), -1);
  EXPECT_EQ(Get_Weighted_Choice_Char(c, 3), -1);
  EXPECT_EQ(Get_Weighted_Choice_Int(i, 3), -1);
  EXPECT_EQ(Get_Weighted_Choice_Short(w, 0), -1);
  EXPECT_EQ(Get_Random_Seed(), 4711u);
}

TEST_F(ChoiceTest, CharWeightsTotallingBeyondSixteenBitsStillChooseByWeight) {
  // 300 weights of 255: the draw is taken whole, not cut to 16 bits.
  std::vector<std::uint8_t> w(300, 255);
  w[299] = 0;
  for (std::uint32_t seed = 1; seed < 20; ++seed) {
    std::uint32_t after;
    // 299 x 255 is 76245, past 16 bits. Each index covers 255 values of the 1-based draw, and the
    // zero last weight is never reached.
    const std::uint32_t r = Replay(seed, {299 * 255}, &after)[0];
    Set_Random_Seed(seed);
    EXPECT_EQ(Get_Weighted_Choice_Char(w.data(), 300), static_cast<int>((r - 1) / 255));
  }
}

TEST_F(ChoiceTest, BestChoiceSpreadsNonzeroWeightsInIndexOrder) {
  std::uint16_t w[4] = {5, 0, 5, 5};
  std::uint32_t after;
  // One draw of 1 to 10 is made per nonzero weight, in index order. Index 1 gets no draw, so only
  // three draws are made for four weights.
  const auto r = Replay(31, {10, 10, 10}, &after);
  Set_Random_Seed(31);
  const int best = Get_Weighted_Best_Choice(w, 4, 10);
  EXPECT_EQ(w[0], 5 + r[0]);
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[2], 5 + r[1]);
  EXPECT_EQ(w[3], 5 + r[2]);
  // The first of the largest.
  const std::uint32_t top = *std::max_element(r.begin(), r.end());
  const int expected = r[0] == top ? 0 : (r[1] == top ? 2 : 3);
  EXPECT_EQ(best, expected);
  EXPECT_EQ(Get_Random_Seed(), after);

  std::int32_t l[3] = {-4, 0, 7};
  Set_Random_Seed(31);
  // A spread of 1 adds exactly 1 to each nonzero weight, a negative one included.
  Get_Weighted_Choice_Best_Long(l, 3, 1);
  EXPECT_EQ(l[0], -3);
  EXPECT_EQ(l[2], 8);
}

TEST_F(ChoiceTest, ShufflesDrawOncePerElement) {
  std::uint8_t one = 42;
  std::uint32_t after;
  // Even a single element costs one draw of Random(1).
  Replay(9, {1}, &after);
  Set_Random_Seed(9);
  Shuffle_Char(&one, 1);
  EXPECT_EQ(one, 42);
  EXPECT_EQ(Get_Random_Seed(), after);

  // Every form gives the same permutation for the same seed.
  std::array<std::int32_t, 6> ints = {0, 1, 2, 3, 4, 5};
  std::array<std::int16_t, 6> shorts = {0, 1, 2, 3, 4, 5};
  struct Big {
    std::int32_t id;
    char filler[196];
  };
  std::array<Big, 6> bigs{};
  for (int i = 0; i < 6; ++i) {
    bigs[i].id = i;
    std::memset(bigs[i].filler, 'a' + i, sizeof bigs[i].filler);
  }
  // One draw per element, with counts falling from 6 to 1.
  Replay(1234, {6, 5, 4, 3, 2, 1}, &after);
  Set_Random_Seed(1234);
  Shuffle_Int(ints.data(), 6);
  EXPECT_EQ(Get_Random_Seed(), after);
  Set_Random_Seed(1234);
  Shuffle(shorts.data(), sizeof shorts[0], 6);
  Set_Random_Seed(1234);
  Shuffle(bigs.data(), sizeof bigs[0], 6);  // larger than any swap buffer
  EXPECT_EQ(Get_Random_Seed(), after);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(shorts[i], ints[i]);
    EXPECT_EQ(bigs[i].id, ints[i]);
    // The last filler byte follows its id, showing that the whole 200-byte element moved.
    EXPECT_EQ(bigs[i].filler[195], 'a' + ints[i]);
  }
  // Sorting back to 0 through 5 proves the result is a permutation.
  std::array<std::int32_t, 6> sorted = ints;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<std::int32_t, 6>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ChoiceTest, CompareRatiosIsExact) {
  const struct {
    std::uint32_t a, b, c, d;
    int expected;
  } cases[] = {
      {1, 3, 2, 6, 0},
      {2, 3, 3, 5, 1},
      {0, 5, 0, 7, 0},
      {0, 5, 1, 7, -1},
      {7, 2, 7, 2, 0},
      {3, 5, 2, 3, -1},
      {5, 1, 9, 2, 1},
      {9, 2, 5, 1, -1},
      {1000000007, 1000000009, 1000000008, 1000000010, -1},
      {4294967295u, 4294967294u, 4294967294u, 4294967293u, -1},
      {1, 0, 1, 2, 0},
      {1, 2, 1, 0, 0},
      {0, 0, 0, 0, 0},
  };
  // The sign of a/b minus c/d. The max-value case needs cross products wider than 32 bits, and any
  // zero denominator gives 0.
  for (const auto& c : cases) {
    EXPECT_EQ(Compare_Ratios(c.a, c.b, c.c, c.d), c.expected)
        << c.a << "/" << c.b << " vs " << c.c << "/" << c.d;
  }
}

}  // namespace
