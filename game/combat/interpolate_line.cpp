// The straight-line step of the battle screens: a bisection between no move
// and the whole way until the longer axis moves by the step.
#include "game/combat/interpolate_line.h"

#include <algorithm>
#include <cstdlib>

namespace {

// More halvings than a screen's distances ever need.
constexpr int kMaxHalvings = 40;

int Longer(int a, int b) {
  return std::max(std::abs(a), std::abs(b));
}

}  // namespace

int Dask_Interpolate_Line(std::int16_t* x, std::int16_t* y, int tx, int ty, int step) {
  if (step < 1) return 0;
  const int dx = tx - *x, dy = ty - *y;
  if (Longer(dx, dy) <= step) {
    *x = static_cast<std::int16_t>(tx);
    *y = static_cast<std::int16_t>(ty);
    return 0;
  }
  if (dx == 0) {
    *y = static_cast<std::int16_t>(*y + (dy > 0 ? step : -step));
    return 0;
  }
  if (dy == 0) {
    *x = static_cast<std::int16_t>(*x + (dx > 0 ? step : -step));
    return 0;
  }
  int ox = dx >> 1, oy = dy >> 1;
  int low_x = 0, low_y = 0, high_x = dx, high_y = dy;
  // Each halving moves the offset toward a bound; once neither coordinate
  // can move any further the offset is as near the step as it gets.
  for (int n = 0; n < kMaxHalvings && Longer(ox, oy) != step; ++n) {
    int nx, ny;
    if (Longer(ox, oy) > step) {
      high_x = ox;
      high_y = oy;
      nx = ox + (low_x - ox) / 2;
      ny = oy + (low_y - oy) / 2;
    } else {
      low_x = ox;
      low_y = oy;
      nx = ox + (high_x - ox) / 2;
      ny = oy + (high_y - oy) / 2;
    }
    if (nx == ox && ny == oy) break;
    ox = nx;
    oy = ny;
  }
  *x = static_cast<std::int16_t>(*x + ox);
  *y = static_cast<std::int16_t>(*y + oy);
  return 0;
}
