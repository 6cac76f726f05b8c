// Geometry of the battle grid: facings, turning, centres, range bands,
// bearings and firing arcs.
#include <algorithm>
#include <cstdlib>

#include "engine/special/angle.h"
#include "engine/special/special.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/star.h"

namespace {

// Pixels from a planet's top-left square to its centre, indexed by the 0..4 size Planet_Size
// returns; kPlanetBlocks holds the matching width in squares.
constexpr int kPlanetOffsets[5] = {30, 40, 60, 70, 80};
constexpr int kPlanetBlocks[5] = {3, 4, 6, 7, 8};
constexpr int kNoColonyPlanetOffset = 60;
constexpr int kNoColonyPlanetBlock = 6;
constexpr int kAttackersHomePlanetSize = 2;

// Gives the clamped 0..4 size of the colony's planet when both the colony and planet indexes are
// in range. Otherwise it gives kAttackersHomePlanetSize when the planet slot's owner is 8 and
// there is no colony, and -1 in every other case, which callers turn into the kNoColony values.
int Planet_Size() {
  if (cmbt_colony_id >= 0 && cmbt_colony_id < MAX_COLONIES && colony[cmbt_colony_id].planet >= 0 &&
      colony[cmbt_colony_id].planet < MAX_PLANETS) {
    return std::clamp<int>(planet[colony[cmbt_colony_id].planet].size, 0, 4);
  }
  return combat_data[PLANET_SLOT].owner == 8 && cmbt_colony_id < 0 ? kAttackersHomePlanetSize : -1;
}

// Squares a combatant covers right and down of its top-left square.
int Cover(int slot) {
  const int offset = Ship_Center_Offsets(slot);
  if (offset > 20) return 2;
  if (offset > 10) return 1;
  return 0;
}

// Empty-space gap between the spans [a, a+ka] and [b, b+kb] on one axis, 0 when they touch or
// overlap. Example: a=5, ka=1, b=9, kb=0 gives max(0, 3, -4) = 3.
int Axis_Gap(int a, int ka, int b, int kb) {
  return std::max({0, b - (a + ka), a - (b + kb)});
}

// Rounds squares up to thirds: 0 gives 0, 1..3 give 1, 4..6 give 2.
int Band(int squares) {
  return (squares + 2) / 3;
}

}  // namespace

// The angle is normalised to 0..359 and mirrored (360 - a), so facings count the opposite way from
// Get_Angle. It is then rounded to the nearest 22.5-degree step. Example: an angle of 90 becomes
// 270, and (1080 + 45) / 90 = 12.
std::int16_t Get_Facing(int x1, int y1, int x2, int y2) {
  int a = Get_Angle(x2 - x1, y2 - y1);
  a = ((a % 360) + 360) % 360;
  if (a > 0) a = 360 - a;
  return static_cast<std::int16_t>(((4 * a + 45) / 90) % NUM_FACINGS);
}

// Shortest number of facing steps either way round, 0..8. Example: facings 1 and 15 give 14, then
// 16 - 14 = 2.
int Turning_Distance(int a, int b) {
  int d = std::abs(a - b) % NUM_FACINGS;
  if (d > 8) d = NUM_FACINGS - d;
  return d;
}

// Direction (+1 or -1) of the shorter turn, wrapping through 15/0. Examples: 15 to 1 gives h=14,
// so +1; 5 to 3 gives h=2, so -1; an exact half turn (h=8) gives -1. Equal facings also give -1,
// so callers only step while the facings differ.
int Turning_Step(int from, int to) {
  const int h = from - to;
  if (h > 8 || (h < 0 && std::abs(h) <= 8)) return 1;
  return -1;
}

// Pixels from the top-left square to the centre: 10 for size class 0, 20 for classes 1..2, 30 for
// classes 3..5, and 0 above that.
int Ship_Center_Offsets(int slot) {
  if (slot == PLANET_SLOT) {
    const int size = Planet_Size();
    return size < 0 ? kNoColonyPlanetOffset : kPlanetOffsets[size];
  }
  const int size = combat_data[slot].size_class;
  if (size == 0) return 10;
  if (size <= 2) return 20;
  if (size <= 5) return 30;
  return 0;
}

int Combatant_Block(int slot) {
  if (slot == PLANET_SLOT) {
    const int size = Planet_Size();
    return size < 0 ? kNoColonyPlanetBlock : kPlanetBlocks[size];
  }
  const int size = combat_data[slot].size_class;
  if (size == 1 || size == 2) return 2;
  if (size >= 3 && size <= 6) return 3;
  return 1;
}

void Combatant_Center(int slot, int* x, int* y) {
  const int offset = Ship_Center_Offsets(slot);
  *x = combat_data[slot].grid_x * COMBAT_SQUARE_PIXELS + offset;
  *y = combat_data[slot].grid_y * COMBAT_SQUARE_PIXELS + offset;
}

// k is the half-width in squares (an offset of 30 gives 1, a planet offset of 60 gives 3). The
// target square is clamped into the box around grid_x/grid_y, so the range is measured from the
// combatant's nearest square to the target square, then banded.
std::int16_t Range_To_XY(int slot, int px, int py) {
  const s_combat_ship& c = combat_data[slot];
  const int k = Ship_Center_Offsets(slot) / COMBAT_SQUARE_PIXELS;
  const int sx = px / COMBAT_SQUARE_PIXELS;
  const int sy = py / COMBAT_SQUARE_PIXELS;
  const int nx = std::clamp(sx, c.grid_x - k, c.grid_x + k);
  const int ny = std::clamp(sy, c.grid_y - k, c.grid_y + k);
  return static_cast<std::int16_t>(
      Band(Range(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny),
                 static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy))));
}

// Ranges are measured between the covered spans, so touching or overlapping combatants are 0
// squares apart on that axis.
std::int16_t Range_To_Ship(int a, int b) {
  const s_combat_ship& p = combat_data[a];
  const s_combat_ship& q = combat_data[b];
  const int dx = Axis_Gap(p.grid_x, Cover(a), q.grid_x, Cover(b));
  const int dy = Axis_Gap(p.grid_y, Cover(a), q.grid_y, Cover(b));
  return static_cast<std::int16_t>(
      Band(Range(0, 0, static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy))));
}

std::int16_t Range_To_Missile(int slot, int m) {
  return Range_To_XY(slot, missile[m].px, missile[m].py);
}

// The y difference is taken as oy - y, so screen-up counts as positive. facing*22 + facing/2
// approximates 22.5 degrees per facing: facing 4 gives 88 + 2 = 90. The result lies in 0..359,
// with 0 straight ahead.
int Relative_Bearing_XY(int slot, int x, int y) {
  int ox = 0, oy = 0;
  Combatant_Center(slot, &ox, &oy);
  const int angle = Get_Angle(x - ox, oy - y);
  const int facing = combat_data[slot].facing;
  int bearing = angle - (facing * 22 + facing / 2);
  bearing %= 360;
  if (bearing < 0) bearing += 360;
  return bearing;
}

int Relative_Bearing(int slot, int target) {
  int tx = 0, ty = 0;
  Combatant_Center(target, &tx, &ty);
  return Relative_Bearing_XY(slot, tx, ty);
}

// Bit 1 is within 60 degrees of the bow, bit 2 within 120, bit 4 at least 60 from the bow, and bit
// 8 at least 120 from it. The edges overlap: bearing 90 gives 2|4 = 6, and bearing 60 gives 1|2|4.
int Get_Weapon_Arc(int bearing) {
  int arcs = 0;
  if (bearing <= 60 || bearing >= 300) arcs |= 1;
  if (bearing <= 120 || bearing >= 240) arcs |= 2;
  if (bearing >= 60 && bearing <= 300) arcs |= 4;
  if (bearing >= 120 && bearing <= 240) arcs |= 8;
  return arcs;
}

// Indexes shield_facings: 0 within 45 degrees of the bow, 3 for 45..135, 2 for 135..225 and 1 for
// 225..315.
int Facing_Shield(int bearing) {
  if (bearing > 315 || bearing <= 45) return 0;
  if (bearing <= 135) return 3;
  if (bearing <= 225) return 2;
  return 1;
}
