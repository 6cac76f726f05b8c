/*
 * Integer geometry on 16-bit map coordinates with no shared state. It steps a point toward an end
 * by its direction angle or along the segment's major axis. It gives cheap distance estimates,
 * writes a fixed-point digital line into byte strings, takes that line the short way round a
 * horizontally wrapping map, and finds a binary-search square root.
 */
#include "engine/special/special.h"

#include <cstdlib>

#include "engine/special/angle.h"

namespace {
int Abs(int v) {
  return v < 0 ? -v : v;
}
int Sign(int v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}
}  // namespace

void Interpolate_Line(std::int16_t* x, std::int16_t* y, std::int16_t end_x, std::int16_t end_y,
                      std::int16_t step_size) {
  if (step_size <= 0 || (*x == end_x && *y == end_y)) return;
  std::int16_t dx = static_cast<std::int16_t>(end_x - *x);
  std::int16_t dy = static_cast<std::int16_t>(end_y - *y);
  // Halving both once keeps their ratio, and so the angle, up to rounding.
  if (Abs(dx) > 255 || Abs(dy) > 255) {
    dx = static_cast<std::int16_t>(dx / 2);
    dy = static_cast<std::int16_t>(dy / 2);
  }
  std::int16_t angle = Get_Angle(dx, dy);
  std::int16_t nx = static_cast<std::int16_t>(*x + Cos(angle, step_size));
  // Each axis is clamped so that a step never passes the end: from x 0 toward 10 with a step of
  // 20, nx stops at 10.
  if (*x < end_x) {
    if (nx > end_x) nx = end_x;
  } else if (nx < end_x) {
    nx = end_x;
  }
  std::int16_t ny = static_cast<std::int16_t>(*y + Sin(angle, step_size));
  if (*y < end_y) {
    if (ny > end_y) ny = end_y;
  } else if (ny < end_y) {
    ny = end_y;
  }
  *x = nx;
  *y = ny;
}

void Absolute_Interpolate_Line(std::int16_t* x, std::int16_t* y, std::int16_t source_x,
                               std::int16_t source_y, std::int16_t end_x, std::int16_t end_y,
                               std::int16_t step_size) {
  if (step_size <= 0 || (*x == end_x && *y == end_y)) return;
  int span_x = end_x - source_x;
  int span_y = end_y - source_y;
  if (Abs(span_x) > Abs(span_y)) {
    // The other coordinate is computed from the source-end segment, not from the current point, so
    // rounding does not build up. With source (0,0), end (10,5), x 4 and step 2, x becomes 6 and y
    // becomes 6*5/10 = 3. When source and end coincide, neither branch moves the point.
    int nx = *x < end_x ? (*x + step_size > end_x ? end_x : *x + step_size)
                        : (*x - step_size < end_x ? end_x : *x - step_size);
    *x = static_cast<std::int16_t>(nx);
    *y = static_cast<std::int16_t>(source_y + (nx - source_x) * span_y / span_x);
  } else if (span_y != 0) {
    int ny = *y < end_y ? (*y + step_size > end_y ? end_y : *y + step_size)
                        : (*y - step_size < end_y ? end_y : *y - step_size);
    *y = static_cast<std::int16_t>(ny);
    *x = static_cast<std::int16_t>(source_x + (ny - source_y) * span_x / span_y);
  }
}

std::int16_t Range(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  int dx = Abs(static_cast<std::int16_t>(x2 - x1));
  int dy = Abs(static_cast<std::int16_t>(y2 - y1));
  // From (0,0) to (10,4) this gives 10 + 2 = 12, against a true length near 10.8.
  return static_cast<std::int16_t>(dx > dy ? dx + dy / 2 : dy + dx / 2);
}

std::int16_t Delta_XY_With_Wrap(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                std::int16_t wrap_x) {
  int dx1 = Abs(x2 - x1);
  // dx2 measures across the wrap seam. With wrap 100, x1 95 and x2 5, dx1 is 90 and dx2 is 10, so
  // dx is 10; the result is the larger axis difference.
  int dx2 = x2 < x1 ? Abs(x2 + wrap_x - x1) : Abs(x2 - wrap_x - x1);
  int dx = dx1 < dx2 ? dx1 : dx2;
  int dy = Abs(y2 - y1);
  return static_cast<std::int16_t>(dx > dy ? dx : dy);
}

std::int16_t Path(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                  std::uint8_t* path_string_x, std::uint8_t* path_string_y) {
  int dx = x2 - x1, dy = y2 - y1;
  int sx = Sign(dx), sy = Sign(dy);
  std::uint32_t adx = static_cast<std::uint32_t>(Abs(dx));
  std::uint32_t ady = static_cast<std::uint32_t>(Abs(dy));
  int x = x1, y = y1;
  // The major axis moves every step; the minor one when the 16.16 fraction
  // (starting at one half) carries. Equal axes move together.
  bool x_major = ady < adx;
  std::uint32_t steps = x_major ? adx : ady;
  std::uint32_t minor = x_major ? ady : adx;
  int* major_pos = x_major ? &x : &y;
  int* minor_pos = x_major ? &y : &x;
  int major_sign = x_major ? sx : sy;
  int minor_sign = x_major ? sy : sx;
  // From (0,0) to (4,1) the increment is 16384. The fraction goes to 49152, then to 65536, which
  // carries y to 1, then to 16384 and 32768, giving (1,0) (2,1) (3,1) (4,1). A zero-length line
  // writes nothing and returns 0.
  std::uint32_t increment = steps == 0 ? 0 : minor * 65536u / steps;
  std::uint32_t fraction = 0x8000;
  for (std::uint32_t i = 0; i < steps; ++i) {
    *major_pos += major_sign;
    if (adx == ady) {
      *minor_pos += minor_sign;
    } else {
      fraction += increment;
      if (fraction >= 0x10000) {
        *minor_pos += minor_sign;
        fraction &= 0xFFFF;
      }
    }
    path_string_x[i] = static_cast<std::uint8_t>(x);
    path_string_y[i] = static_cast<std::uint8_t>(y);
  }
  return static_cast<std::int16_t>(steps);
}

std::int16_t Path_Wrap(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::uint8_t* path_string_x, std::uint8_t* path_string_y,
                       std::int16_t MAP_X) {
  int to_x = x2;
  // to_x moves by MAP_X when that brings it closer: with MAP_X 60, x1 58 and x2 2, to_x becomes 62
  // and the path runs 59..62.
  if (Abs(MAP_X + x1 - to_x) < Abs(to_x - x1)) to_x -= MAP_X;
  if (Abs(MAP_X + to_x - x1) < Abs(to_x - x1)) to_x += MAP_X;
  std::int16_t steps =
      Path(x1, y1, static_cast<std::int16_t>(to_x), y2, path_string_x, path_string_y);
  for (int i = 0; i < steps; ++i) {
    // Stored bytes are read as signed, so steps left of 0 come back negative. Those steps, and
    // steps at or past MAP_X, are moved into 0..MAP_X-1, turning 60, 61, 62 into 0, 1, 2.
    int v = static_cast<std::int8_t>(path_string_x[i]);
    if (v < 0) {
      path_string_x[i] = static_cast<std::uint8_t>(v + MAP_X);
    } else if (v >= MAP_X) {
      path_string_x[i] = static_cast<std::uint8_t>(v - MAP_X);
    }
  }
  return steps;
}

std::uint32_t isqrt(std::uint32_t n) {
  // 65535 squared is 0xFFFE0001, so any larger n already has root 65535. The search keeps lo*lo <=
  // n < hi*hi, and its squares stay within 32 bits; n = 10 ends with lo 3.
  if (n > 0xFFFE0000u) return 65535;
  std::uint32_t lo, hi;
  if (n <= 0xFFFF) {
    lo = 0, hi = 256;
  } else {
    lo = 256, hi = 65535;
  }
  while (lo + 1 != hi) {
    std::uint32_t mid = (lo + hi) / 2;
    if (mid * mid <= n) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}
