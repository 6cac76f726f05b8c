// The missile-impact forecast of a move: turning and walking are simulated
// with the missiles aimed at the mover flying toward it, and the move is cut
// short before the first missile that would strike it with damage.
#include <algorithm>
#include <cstring>

#include "engine/special/special.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/techdata.h"

namespace {

struct Flight {
  std::int16_t px, py, move_points;
  bool flying;
};
// The groups aimed at the mover, as the forecast flies them.
Flight flights[MAX_MISSILES];

// One simulated step of every group aimed at the mover (its centre given);
// true when one that would hurt it and is armed arrives.
bool Step_All(int slot, Flight* f, int cx, int cy, int step) {
  const int speed = combat_data[slot].current_speed > 0 ? combat_data[slot].current_speed : 5;
  bool impact = false;
  for (int m = 0; m < MAX_MISSILES; ++m) {
    if (!f[m].flying) continue;
    const s_missile& g = missile[m];
    int ax = cx, ay = cy;
    if (Weapon_Category_Of(g.weapon) == WEAPON_FIGHTER) ax += Missile_Hit_Radius(m) / 2;
    bool hit = f[m].px == ax && f[m].py == ay;
    if (!hit) {
      const int s = std::clamp<int>(
          std::min<int>(std::max(2, g.speed * step / speed), f[m].move_points), 0, 255);
      std::int16_t dx = 0, dy = 0;
      Coord_Movement(f[m].px, f[m].py, ax, ay, s, &dx, &dy);
      int nx = f[m].px + dx, ny = f[m].py + dy;
      if (dx > 0) nx = std::min(nx, ax - OVERSHOOT_MARGIN);
      if (dx < 0) nx = std::max(nx, ax + OVERSHOOT_MARGIN);
      if (dy > 0) ny = std::min(ny, ay - OVERSHOOT_MARGIN);
      if (dy < 0) ny = std::max(ny, ay + OVERSHOOT_MARGIN);
      f[m].px = static_cast<std::int16_t>(nx);
      f[m].py = static_cast<std::int16_t>(ny);
      f[m].move_points = static_cast<std::int16_t>(std::max(0, f[m].move_points - s));
      const int r = Missile_Hit_Radius(m);
      hit = (ax - nx) * (ax - nx) + (ay - ny) * (ay - ny) < r * r;
    }
    if (hit) {
      f[m].flying = false;
      if (Will_Missile_Do_Damage(slot, m) && g.armed == 1) impact = true;
    }
  }
  return impact;
}

// The square of a pixel position on the given side: +1 the square ahead
// when travelling toward increasing coordinates, -1 the one behind.
int Travel_Square(int p, int direction) {
  if (direction > 0) return (p + COMBAT_SQUARE_PIXELS - 1) / COMBAT_SQUARE_PIXELS;
  return p / COMBAT_SQUARE_PIXELS;
}

}  // namespace

bool Rotate_Ship_Until_Impact(int slot, int* facing) {
  const s_combat_ship& c = combat_data[slot];
  const int offset = Ship_Center_Offsets(slot);
  const int sx = c.grid_x * COMBAT_SQUARE_PIXELS, sy = c.grid_y * COMBAT_SQUARE_PIXELS;
  const int target = *facing;
  int f = c.facing;
  while (f != target) {
    const int next = (f + Turning_Step(f, target) + NUM_FACINGS) % NUM_FACINGS;
    if (Step_All(slot, flights, sx + offset, sy + offset, TURN_STEP_PIXELS)) {
      *facing = f;
      return true;
    }
    f = next;
  }
  *facing = f;
  return false;
}

bool Ship_In_Legal_Square(int slot, int px, int py, int from_x, int from_y, int* qx, int* qy) {
  const s_combat_ship& c = combat_data[slot];
  const int dir_x = px > from_x ? 1 : -1, dir_y = py > from_y ? 1 : -1;
  *qx = std::clamp(Travel_Square(px, -dir_x), 0, COMBAT_GRID_WIDTH - 1);
  *qy = std::clamp(Travel_Square(py, -dir_y), 0, COMBAT_GRID_HEIGHT - 1);
  return combat_grid[*qx][*qy] == GRID_LEGAL || (*qx == c.grid_x && *qy == c.grid_y);
}

bool Test_Move_Until_Impact(int slot, int* dest_x, int* dest_y, int* facing) {
  const s_combat_ship& c = combat_data[slot];
  bool any = false;
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    flights[m] = {g.px, g.py, g.move_points,
                  g.weapon > 0 && g.target_kind == 0 && g.target_id == slot && g.launcher != slot};
    any = any || flights[m].flying;
  }
  *facing = c.facing;
  if (!any) return false;
  const int offset = Ship_Center_Offsets(slot);
  const int step = (net_flag != 0 || speedx2_flag != 0) ? 12 : 2;
  const int sx = c.grid_x * COMBAT_SQUARE_PIXELS, sy = c.grid_y * COMBAT_SQUARE_PIXELS;
  *facing = Get_Facing(c.grid_x, c.grid_y, *dest_x, *dest_y);
  if (Rotate_Ship_Until_Impact(slot, facing)) return true;
  const std::int16_t ex = static_cast<std::int16_t>(*dest_x * COMBAT_SQUARE_PIXELS);
  const std::int16_t ey = static_cast<std::int16_t>(*dest_y * COMBAT_SQUARE_PIXELS);
  int last_x = c.grid_x, last_y = c.grid_y;
  std::int16_t px = static_cast<std::int16_t>(sx), py = static_cast<std::int16_t>(sy);
  while (px != ex || py != ey) {
    Absolute_Interpolate_Line(&px, &py, static_cast<std::int16_t>(sx),
                              static_cast<std::int16_t>(sy), ex, ey,
                              static_cast<std::int16_t>(step));
    if ((ex - sx) * (ex - px) + (ey - sy) * (ey - py) <= 0) {
      px = ex;
      py = ey;
    }
    if (Step_All(slot, flights, px + offset, py + offset, step)) {
      // Stopped on the last legal square passed, or where it began.
      *dest_x = last_x;
      *dest_y = last_y;
      return false;
    }
    // The last square wholly reached (away from the destination) that the
    // ship may stop on.
    int qx = 0, qy = 0;
    if (Ship_In_Legal_Square(slot, px, py, sx, sy, &qx, &qy)) {
      last_x = qx;
      last_y = qy;
    }
  }
  return false;
}
