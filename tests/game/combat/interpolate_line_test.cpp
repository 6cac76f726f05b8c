// The straight-line step of the battle screens: the longer axis moves by the
// step and the other in proportion, onto the target when it is near, and the
// halving always comes to an end.
#include "game/combat/interpolate_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(InterpolateLineTest, StepsAlongTheLongerAxis) {
  const struct {
    int x, y, tx, ty, step, ex, ey;
  } cases[] = {
      {0, 0, 10, 4, 5, 5, 2},         {0, 0, 3, 3, 5, 3, 3},       {0, 0, 0, 9, 4, 0, 4},
      {0, 0, -9, 0, 4, -4, 0},        {0, 0, 0, -9, 4, 0, -4},     {5, 5, 5, 5, 3, 5, 5},
      {0, 0, 10, 4, 0, 0, 0},         {0, 0, 10, 4, -3, 0, 0},     {0, 0, -10, -4, 5, -5, -2},
      {100, 50, 400, 51, 7, 107, 50}, {20, 30, 26, 30, 6, 26, 30}, {0, 0, 1, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    std::int16_t x = static_cast<std::int16_t>(c.x), y = static_cast<std::int16_t>(c.y);
    Dask_Interpolate_Line(&x, &y, c.tx, c.ty, c.step);
    EXPECT_EQ(x, c.ex) << c.tx << "," << c.ty << " by " << c.step;
    EXPECT_EQ(y, c.ey) << c.tx << "," << c.ty << " by " << c.step;
  }
}

TEST(InterpolateLineTest, EveryStepEndsOnTheLineAtTheStepsLength) {
  // Every direction and length the screens draw, and far beyond: the step
  // ends, the longer axis moves by exactly the step, and the point keeps
  // within the box of the line and close to it.
  for (int tx = -700; tx <= 700; tx += 13)
    for (int ty = -500; ty <= 500; ty += 11)
      for (int step : {1, 2, 3, 7, 20, 50, 333}) {
        std::int16_t x = 0, y = 0;
        Dask_Interpolate_Line(&x, &y, tx, ty, step);
        const int far = std::max(std::abs(tx), std::abs(ty));
        const int moved = std::max(std::abs(int{x}), std::abs(int{y}));
        if (far <= step) {
          EXPECT_TRUE(x == tx && y == ty) << tx << "," << ty << " by " << step;
          continue;
        }
        EXPECT_EQ(moved, step) << tx << "," << ty << " by " << step;
        EXPECT_LE(std::abs(int{x}), std::abs(tx));
        EXPECT_LE(std::abs(int{y}), std::abs(ty));
        EXPECT_TRUE(x == 0 || (x > 0) == (tx > 0));
        EXPECT_TRUE(y == 0 || (y > 0) == (ty > 0));
        // Within a few pixels of the line (the halving finds the shorter
        // axis's share only roughly on long steps).
        const long cross = std::labs(long{x} * ty - long{y} * tx);
        EXPECT_LE(cross, 3L * far) << tx << "," << ty << " by " << step;
      }
}

TEST(InterpolateLineTest, FarEndsOfTheCoordinateRangeStillEnd) {
  std::int16_t x = -32000, y = 32000;
  Dask_Interpolate_Line(&x, &y, 32000, -31999, 12345);
  EXPECT_EQ(x, -32000 + 12345);
  EXPECT_LT(y, 32000);
}

}  // namespace
