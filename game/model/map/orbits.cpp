// Orbit positions of the star-system display.
#include "game/model/map/orbits.h"

#include <cstdint>

#include "engine/special/angle.h"
#include "game/model/gamedata.h"

const std::int16_t orbit_consts[NUM_ORBIT_ELLIPSES][2] = {
    {225, 118}, {464, 242}, {704, 372}, {949, 502}, {1199, 632}, {1423, 751}, {1650, 873},
};

namespace {

constexpr int kPlanetFrames = 32;

// Tenths of a pixel to pixels, rounding half away from zero.
std::int32_t Tenths(std::int32_t v) {
  // Rounds half away from zero: 15 gives 2, -15 gives -2, -14 gives -1.
  return v >= 0 ? (v + 5) / 10 : -((5 - v) / 10);
}

}  // namespace

void Get_Orbit_Display_X_Y(int star_index, int orbit, std::int16_t* out_x, std::int16_t* out_y,
                           std::int16_t* out_frame) {
  // k skips the inner ellipse, so orbits 0..4 use ellipses 1..5.
  const int k = orbit + 1;
  // Turns slower for outer orbits and differs by star; star 0, orbit 0, stardate 30 gives
  // 159330/150 = 1062, so angle 342.
  const std::int64_t turn = (7LL * star_index + stardate) * 5311 / (100 * orbit + 150 + star_index);
  const auto angle = static_cast<std::int16_t>(turn % 360);
  const std::int32_t c = Cos(angle, orbit_consts[k][0]) + 5;
  const std::int32_t s = Sin(angle, orbit_consts[k][1]) - 5;
  *out_x = static_cast<std::int16_t>(Tenths(c));
  *out_y = static_cast<std::int16_t>(-Tenths(s));
  // Rounds the angle to the nearest of 32 frames: 342 gives 11136/360 = 30; angles from 355 up
  // give 32, which wraps to 0.
  int frame = (kPlanetFrames * angle + 192) / 360;
  if (frame == kPlanetFrames) frame = 0;
  *out_frame = static_cast<std::int16_t>(frame);
}

int Get_Orbit_From_X_Y(int x, int y) {
  if (x == 0 && y == 0) return -1;
  std::int64_t best = -1;
  int best_k = -1;
  // Searches outermost first with a strict less-than, so a tie goes to the outer ellipse; each
  // ellipse is compared by the squared distance to its point at the angle of the point scaled to a
  // circle.
  for (int k = NUM_ORBIT_ELLIPSES - 1; k >= 0; --k) {
    const std::int32_t rx = orbit_consts[k][0], ry = orbit_consts[k][1];
    const std::int16_t angle = Get_Angle(x * ry, -y * rx);
    const std::int64_t ex = Tenths(Cos(angle, rx) + 5);
    const std::int64_t ey = Tenths(Sin(angle, ry) - 5);
    const std::int64_t dx = ex - x, dy = ey + y;
    const std::int64_t d2 = dx * dx + dy * dy;
    if (best < 0 || d2 < best) {
      best = d2;
      best_k = k;
    }
  }
  return (best_k >= 1 && best_k <= 5) ? best_k - 1 : -1;
}
