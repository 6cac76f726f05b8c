/*
 * Pins the fixed-point geometry helpers to exact integers: the sine and arctangent tables, the
 * angle of a vector, sine and cosine of a length, rotation, stepping a point along a line,
 * distance estimates, grid paths and an integer square root. Each test feeds literal cases and
 * compares results exactly, so any change to table contents or rounding shows up here. The tests
 * share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/special/angle.h"
#include "engine/special/special.h"

namespace {

TEST(Geometry, Tables) {
  EXPECT_EQ(angle_to_sin[0], 0);
  // Sine is scaled so that 65536 stands for 1: sin 30° is exactly half, and entry 89 stays below
  // 65536.
  EXPECT_EQ(angle_to_sin[30], 32768);
  EXPECT_EQ(angle_to_sin[89], 65526);
  EXPECT_EQ(quotient_to_angle[0], 0);
  EXPECT_EQ(quotient_to_angle[64], 26);
  EXPECT_EQ(quotient_to_angle[127], 45);
  // Sine must grow strictly, but the quotient table only needs to be non-decreasing, since
  // neighbouring quotients may share a whole degree.
  for (int i = 1; i < 90; ++i) ASSERT_GT(angle_to_sin[i], angle_to_sin[i - 1]);
  for (int i = 1; i < 128; ++i) ASSERT_GE(quotient_to_angle[i], quotient_to_angle[i - 1]);
}

TEST(Geometry, GetAngle) {
  struct Case {
    int dx, dy, angle;
  } cases[] = {{1, 1, 45},   {-1, 1, 135},    {-1, -1, 225}, {1, -1, 315}, {2, 1, 26},
               {1, 2, 64},   {0, 0, 0},       {0, 5, 90},    {0, -5, 270}, {-5, 0, 180},
               {5, 0, 0},    {1, -1000, 270}, {1000, -1, 0},  // 360 becomes 0
               {-2, 1, 154}, {100000, 1, 0}};
  // Angles run counterclockwise from +x with y up, in whole degrees 0..359, and (0,0) yields 0.
  // (2,1) gives 26 rather than 27, so the angle is not rounded up, and (-2,1) mirrors it as 180 -
  // 26.
  for (const Case& c : cases) EXPECT_EQ(Get_Angle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST(Geometry, SinAndCos) {
  struct Case {
    int angle, length, sin;
  } cases[] = {{30, 100, 50},
               {-90, 10, -10},
               {450, 10, 10},
               {30, -100, -50},
               {90, 7, 7},
               {270, 7, -7},
               {150, 100, 50},
               {210, 100, -50},
               {330, 100, -50},
               {0, 100, 0},
               {-720, 9, 0},
               {32767, 1000, 122},  // 32767 = 91 x 360 + 7
               {30, 200000, 100000},
               {89, 1000000, 999847},
               {-30, -200000, 100000}};
  for (const Case& c : cases) {
    // Angles are reduced modulo 360 in either sign, and the length's sign carries through, so -30°
    // of -200000 gives +100000. 89° of 1000000 needs 65526·1000000, which is past 32 bits, and
    // must yield 999847 of an exact 999847.4.
    EXPECT_EQ(Sin(static_cast<std::int16_t>(c.angle), c.length), c.sin)
        << c.angle << "," << c.length;
  }
  EXPECT_EQ(Cos(0, 100), 100);
  EXPECT_EQ(Cos(180, 100), -100);
  EXPECT_EQ(Cos(60, 100), 50);
}

TEST(Geometry, RotateCoordinates) {
  struct Case {
    int angle, x, y, rx, ry;
  } cases[] = {{90, 5, 0, 0, 5},       {45, 100, 0, 71, 71},    {0, 3, 4, 3, 4},
               {180, 3, 4, -3, -4},    {270, 3, 4, 4, -3},      {-90, 3, 4, 4, -3},
               {135, 100, 0, -71, 71}, {225, 100, 0, -71, -71}, {315, 100, 0, 71, -71}};
  for (const Case& c : cases) {
    std::int32_t x = c.x, y = c.y;
    // Rotation is counterclockwise and in place. 45° of (100,0) gives 71 from 70.7, so results are
    // rounded to nearest, not truncated.
    Rotate_Coordinates(static_cast<std::int16_t>(c.angle), &x, &y);
    EXPECT_EQ(x, c.rx) << c.angle;
    EXPECT_EQ(y, c.ry) << c.angle;
  }
}

TEST(Geometry, InterpolateLine) {
  std::int16_t x = 0, y = 0;
  Interpolate_Line(&x, &y, 3, 0, 10);  // lands exactly on a near end
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 0);
  x = 0, y = 0;
  // A step of 10 along the diagonal is 10/√2 ≈ 7.07 on each axis, kept as 7.
  Interpolate_Line(&x, &y, 100, 100, 10);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  Interpolate_Line(&x, &y, 100, 100, 0);  // no step
  EXPECT_EQ(x, 7);
  x = 100, y = 100;
  Interpolate_Line(&x, &y, 0, 0, 200);  // never past the end
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  x = 0, y = 0;
  // The vector's length is about 1166, so the expected 9 and -5 are the nearest integers to
  // 10·1000/1166 ≈ 8.6 and 10·600/1166 ≈ 5.1.
  Interpolate_Line(&x, &y, 1000, -600, 10);  // long vectors are halved first
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, -5);
}

TEST(Geometry, AbsoluteInterpolateLine) {
  std::int16_t x = 0, y = 0;
  // The minor axis follows in proportion: 4 along x out of 10 gives 4·5/10 = 2 on y.
  Absolute_Interpolate_Line(&x, &y, 0, 0, 10, 5, 4);  // x major
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 2);
  Absolute_Interpolate_Line(&x, &y, 0, 0, 10, 5, 100);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 5);
  x = 0, y = 0;
  // Here y is major, so -4 out of -9 carries x to -4·3/9 ≈ -1.33, kept as -1.
  Absolute_Interpolate_Line(&x, &y, 0, 0, -3, -9, 4);  // y major, backwards
  EXPECT_EQ(y, -4);
  EXPECT_EQ(x, -1);
}

TEST(Geometry, RangeAndWrap) {
  // Range matches the larger delta plus half the smaller, with integer halves: 10 + 4/2 = 12 and 5
  // + 5/2 = 7. It ignores argument order.
  EXPECT_EQ(Range(0, 0, 10, 4), 12);
  EXPECT_EQ(Range(0, 0, 4, 10), 12);
  EXPECT_EQ(Range(0, 0, 5, 5), 7);
  EXPECT_EQ(Range(10, 4, 0, 0), 12);
  // The wrapped result is the larger of the column and row distances. 2 columns across the edge
  // against 3 rows gives 3, and 39 columns the direct way gives 39.
  EXPECT_EQ(Delta_XY_With_Wrap(1, 0, 99, 3, 100), 3);  // two across the wrap
  EXPECT_EQ(Delta_XY_With_Wrap(1, 0, 40, 3, 100), 39);
}

TEST(Geometry, Paths) {
  std::uint8_t px[16], py[16];
  // Path fills the cells after the start, up to and including the end, and returns their count,
  // which is the larger axis distance (3 here).
  ASSERT_EQ(Path(0, 0, 3, 1, px, py), 3);
  EXPECT_EQ(std::vector<int>(px, px + 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(std::vector<int>(py, py + 3), (std::vector<int>{0, 1, 1}));
  ASSERT_EQ(Path(5, 5, 3, 3, px, py), 2);  // diagonal
  EXPECT_EQ(px[1], 3);
  EXPECT_EQ(py[1], 3);
  EXPECT_EQ(Path(2, 2, 2, 2, px, py), 0);
  // On a map of 10 columns, 8 -> 1 goes forward over the edge.
  ASSERT_EQ(Path_Wrap(8, 0, 1, 0, px, py, 10), 3);
  EXPECT_EQ(std::vector<int>(px, px + 3), (std::vector<int>{9, 0, 1}));
}

TEST(Geometry, Isqrt) {
  struct Case {
    std::uint32_t n, root;
  } cases[] = {{0, 0},
               {1, 1},
               {3, 1},
               {4, 2},
               {65535, 255},
               {65536, 256},
               {65537, 256},
               {0xFFFE0000u, 65534},
               {0xFFFE0001u, 65535},
               {0xFFFFFFFFu, 65535},
               {1000000, 1000}};
  // isqrt floors the root across the whole 32-bit range: 0xFFFE0001 is 65535², and 0xFFFFFFFF must
  // not round up to 65536.
  for (const Case& c : cases) EXPECT_EQ(isqrt(c.n), c.root) << c.n;
}

}  // namespace
