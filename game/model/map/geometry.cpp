// Map geometry: parsecs, the one-turn step, segments and black holes, and the
// connectivity test.
#include "game/model/map/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "engine/special/special.h"
#include "game/model/gamedata.h"
#include "game/model/map/nebula.h"
#include "game/model/rules/clamp.h"

// Union-find parent array: negative marks a root. It is non-null only while Map_Is_Connected runs,
// pointing at that function's local array.
std::int16_t* dads;

namespace {

// Squared length of one parsec in map units, so distances compare without square roots.
constexpr std::int64_t kParsecSquared = MAP_UNITS_PER_PARSEC * MAP_UNITS_PER_PARSEC;
// 90 map units: the reach of a warp interdictor.
constexpr std::int64_t kInterdictorRangeSquared = 8100;

// Floor of the square root of a 64-bit value.
std::int64_t Root(std::int64_t n) {
  if (n <= 0) return 0;
  // A double holds every value below 2^53 exactly and its square root is
  // rounded correctly; the loops below settle the last unit either way.
  auto r = n < (std::int64_t{1} << 53)
               ? static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)))
               : static_cast<std::int64_t>(std::sqrt(static_cast<long double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

std::int64_t Squared_Distance(std::int64_t dx, std::int64_t dy) {
  return dx * dx + dy * dy;
}

// One coordinate of the step: v times the direction, the magnitude raised to
// the next whole map unit.
int Step_Coordinate(int from, std::int64_t delta, std::int64_t v, std::int64_t d) {
  // Rounds the magnitude up, away from the start. Example: delta 40, v 60, d 50 gives (2400 + 49)
  // / 50 = 48; delta -40 gives from - 48.
  if (delta >= 0) return static_cast<int>(from + (v * delta + d - 1) / d);
  return static_cast<int>(from - (v * -delta + d - 1) / d);
}

int Root_Of(int node) {
  // Bounded: a parent chain longer than the star array is broken data.
  for (int steps = 0; steps < MAX_STARS && dads[node] >= 0 && dads[node] < MAX_STARS; ++steps) {
    node = dads[node];
  }
  return node;
}

// Path compression: every node on the chain from node is pointed straight at root.
void Point_Path_At(int node, int root) {
  for (int steps = 0;
       steps < MAX_STARS && node != root && dads[node] >= 0 && dads[node] < MAX_STARS; ++steps) {
    const int next = dads[node];
    dads[node] = static_cast<std::int16_t>(root);
    node = next;
  }
}

bool Is_Black_Hole(int s) {
  return star[s].spectral_class == SPECTRAL_BLACK_HOLE;
}

void Reset_Geometry() {
  dads = nullptr;
}

Module_Reset_Registration reset_geometry("geometry", Reset_Geometry);

}  // namespace

std::int32_t Parsecs_Between_Points(int x1, int y1, int x2, int y2) {
  const std::int64_t d2 = Squared_Distance(x2 - x1, y2 - y1);
  // A floor estimate is raised until q parsecs reach the distance, giving the ceiling. Example: d2
  // of 2.5 parsecs squared gives root 1, then q rises to 2.
  std::int64_t q = Root(d2 / kParsecSquared);
  while (kParsecSquared * q * q < d2) ++q;
  return static_cast<std::int32_t>(q);
}

std::int32_t Parsecs_Between_Stars(int star_a, int star_b) {
  return Parsecs_Between_Points(star[star_a].x, star[star_a].y, star[star_b].x, star[star_b].y);
}

void Move_Player_1_Turn_To_Star(int player_index, int x, int y, int star_index, int speed,
                                std::int16_t* out_x, std::int16_t* out_y, std::uint8_t* nebula_flag,
                                std::uint8_t* interdicted_flag) {
  const s_star& target = star[star_index];
  const std::int64_t dx = target.x - x, dy = target.y - y;
  const std::int64_t d2 = Squared_Distance(dx, dy);
  const std::int64_t d = Root(d2);
  *interdicted_flag = 0;
  if (nebula_flag != nullptr) *nebula_flag = 0;
  // A speed of zero or less moves one parsec.
  const int steps = speed > 0 ? speed : 1;
  int nx = x, ny = y;
  for (int t = 1; t <= steps; ++t) {
    // Arrives the first step whose t parsecs cover the distance, landing exactly on the star.
    if (kParsecSquared * t * t >= d2) {
      nx = target.x;
      ny = target.y;
      break;
    }
    // Otherwise the point t parsecs along the line, each coordinate rounded away from the start.
    const std::int64_t v = static_cast<std::int64_t>(MAP_UNITS_PER_PARSEC) * t;
    nx = Step_Coordinate(x, dx, v, d);
    ny = Step_Coordinate(y, dy, v, d);
    // A ship stops at the first step inside a nebula, and only when the caller asks for the flag.
    if (nebula_flag != nullptr && Point_Is_In_Some_Nebula(nx, ny)) {
      *nebula_flag = 1;
      break;
    }
    // It also stops at the first step within an interdictor's reach of the target star.
    if (Point_Is_In_Warp_Field_Interdictor_Of_Star(nx, ny, player_index, &target)) {
      *interdicted_flag = 1;
      break;
    }
  }
  *out_x = static_cast<std::int16_t>(nx);
  *out_y = static_cast<std::int16_t>(ny);
}

void Move_1_Turn_Unstopped(int x, int y, int target_x, int target_y, int speed, std::int16_t* out_x,
                           std::int16_t* out_y) {
  const std::int64_t dx = target_x - x, dy = target_y - y;
  const std::int64_t d2 = Squared_Distance(dx, dy);
  const std::int64_t steps = speed > 0 ? speed : 1;
  // The parsec-by-parsec walk arrives at the first t with 900 t^2 >= d2, or
  // else ends at t = steps.
  if (kParsecSquared * steps * steps >= d2) {
    *out_x = static_cast<std::int16_t>(target_x);
    *out_y = static_cast<std::int16_t>(target_y);
    return;
  }
  // Otherwise the ship goes steps parsecs along the line with no stops.
  const std::int64_t d = Root(d2);
  const std::int64_t v = MAP_UNITS_PER_PARSEC * steps;
  *out_x = static_cast<std::int16_t>(Step_Coordinate(x, dx, v, d));
  *out_y = static_cast<std::int16_t>(Step_Coordinate(y, dy, v, d));
}

bool Point_Is_In_Warp_Field_Interdictor_Of_Star(int x, int y, int player_index,
                                                const s_star* target) {
  // No interdictor bits left for this player means nothing stops it.
  const std::uint8_t others = With_Player_Bit(target->interdictor, player_index, false);
  if (others == 0) return false;
  return Squared_Distance(x - target->x, y - target->y) <= kInterdictorRangeSquared;
}

std::int32_t Points_On_Same_Side_Of_Line(int ax, int ay, int bx, int by, int lx1, int ly1, int lx2,
                                         int ly2) {
  const std::int64_t ux = lx2 - lx1, uy = ly2 - ly1;
  // Cross product sign: which side of the line a lies on.
  const std::int64_t c1 = ux * (ay - ly1) - uy * (ax - lx1);
  // Gives 0 when a is on the line; otherwise the sign of c2, flipped when a is on the negative
  // side, is positive for b on a's side and negative for the other side.
  if (c1 == 0) return 0;
  const std::int64_t c2 = ux * (by - ly1) - uy * (bx - lx1);
  return Clamp32(c1 > 0 ? c2 : -c2);
}

bool Point_Within_D_Of_Seg(int px, int py, int d, int x1, int y1, int x2, int y2) {
  // The line test, halving everything until it can be decided in 32 bits.
  std::int64_t nx, ny, D;
  for (;;) {
    nx = y1 - y2;
    ny = x2 - x1;
    // D over the length of n is p's signed distance from the segment's line.
    D = nx * (px - x2) + ny * (py - y2);
    const std::int64_t l2 = nx * nx + ny * ny;
    const std::uint64_t m = static_cast<std::uint64_t>(D < 0 ? -D : D);
    const std::uint64_t dd = static_cast<std::uint64_t>(d) * static_cast<std::uint64_t>(d);
    // When d squared times l2 fits 32 bits, the exact test m squared against d squared times l2
    // decides whether p is too far.
    if (dd == 0 || 4294967295ull / dd >= static_cast<std::uint64_t>(l2)) {
      if (m > 65535 || m * m > dd * static_cast<std::uint64_t>(l2)) return false;
      break;
    }
    if (m <= 65535) break;
    const std::uint64_t s = static_cast<std::uint64_t>(Root(l2));
    // When they do not fit, bounds from the floor root settle clear cases; a close call halves
    // every coordinate and d, then retries.
    if (m <= static_cast<std::uint64_t>(d) * s) break;
    if (m > static_cast<std::uint64_t>(d) * (s + 1)) return false;
    px /= 2;
    py /= 2;
    x1 /= 2;
    y1 /= 2;
    x2 /= 2;
    y2 /= 2;
    d /= 2;
  }
  // A point on the line is within the segment only if it lies between the ends on the varying
  // axis.
  if (D == 0) {
    if (x1 != x2) return std::min(x1, x2) <= px && px <= std::max(x1, x2);
    return std::min(y1, y2) <= py && py <= std::max(y1, y2);
  }
  // A point across the perpendicular through p: the foot falls on the
  // segment when the ends are not strictly on one side of it.
  const std::int64_t l2 = nx * nx + ny * ny;
  std::int64_t k = 1;
  while (k * k * l2 <= static_cast<std::int64_t>(d) * d) ++k;
  std::int64_t qx = px + k * nx, qy = py + k * ny;
  // q is moved to the far side of the segment's line from p.
  if (Points_On_Same_Side_Of_Line(static_cast<int>(qx), static_cast<int>(qy), px, py, x1, y1, x2,
                                  y2) > 0) {
    qx = px - k * nx;
    qy = py - k * ny;
  }
  // The foot of the perpendicular is on the segment unless both ends are strictly on one side of
  // line pq.
  return Points_On_Same_Side_Of_Line(x1, y1, x2, y2, static_cast<int>(qx), static_cast<int>(qy), px,
                                     py) <= 0;
}

int Collect_Black_Holes(std::int16_t* out_list) {
  int n = 0;
  // out_list needs room for MAX_STARS entries.
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if (Is_Black_Hole(s)) out_list[n++] = static_cast<std::int16_t>(s);
  }
  return n;
}

bool Black_Hole_Blocks_Points(int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2) return false;
  std::int16_t holes[MAX_STARS];
  const int n = Collect_Black_Holes(holes);
  return Black_Holes_Block_Points(holes, n, x1, y1, x2, y2);
}

bool Black_Holes_Block_Points(const std::int16_t* holes, int n, int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2) return false;
  // Holes are checked last to first, and the first within BLACK_HOLE_BLOCK_DISTANCE blocks.
  for (int i = n - 1; i >= 0; --i) {
    const s_star& h = star[holes[i]];
    if (Point_Within_D_Of_Seg(h.x, h.y, BLACK_HOLE_BLOCK_DISTANCE, x1, y1, x2, y2)) return true;
  }
  return false;
}

void Set_Black_Hole_Path_Bit(s_star& s, int t) {
  if (t < 0 || t >= MAX_STARS) return;
  // Bit t % 8 of byte t / 8; example: t 13 sets bit 5 of byte 1.
  s.black_hole_paths[t / 8] =
      static_cast<std::uint8_t>(s.black_hole_paths[t / 8] | (1u << (t % 8)));
}

void Initialize_Black_Hole_Blocks(int distance) {
  const int n_stars = std::min<int>(NUM_STARS, MAX_STARS);
  for (int s = 0; s < n_stars; ++s) {
    // All bits are cleared first, so each call rebuilds the table.
    for (auto& b : star[s].black_hole_paths) b = 0;
  }
  std::int16_t holes[MAX_STARS];
  const int n = Collect_Black_Holes(holes);
  for (int a = 0; a < n_stars; ++a) {
    if (Is_Black_Hole(a)) continue;
    for (int b = a + 1; b < n_stars; ++b) {
      if (Is_Black_Hole(b)) continue;
      // One blocking hole is enough; both stars get the bit for each other.
      for (int i = 0; i < n; ++i) {
        const s_star& h = star[holes[i]];
        if (Point_Within_D_Of_Seg(h.x, h.y, distance, star[a].x, star[a].y, star[b].x, star[b].y)) {
          Set_Black_Hole_Path_Bit(star[a], b);
          Set_Black_Hole_Path_Bit(star[b], a);
          break;
        }
      }
    }
  }
}

// Returns true when a and b already share a root. With join, distinct roots are merged in a random
// direction and false is still returned.
bool Union_Find(int a, int b, bool join) {
  // Outside Map_Is_Connected there is no parent array, so nothing is ever joined.
  if (dads == nullptr) return false;
  const int root_a = Root_Of(a);
  const int root_b = Root_Of(b);
  Point_Path_At(a, root_a);
  Point_Path_At(b, root_b);
  if (root_a == root_b) return true;
  if (join) {
    if (Random(2) == 1) {
      dads[root_a] = static_cast<std::int16_t>(root_b);
    } else {
      dads[root_b] = static_cast<std::int16_t>(root_a);
    }
  }
  return false;
}

bool Map_Is_Connected() {
  const int n_stars = std::min<int>(NUM_STARS, MAX_STARS);
  std::int16_t parents[MAX_STARS];
  for (auto& p : parents) p = -1;
  dads = parents;
  for (int i = 0; i < n_stars; ++i) {
    if (Is_Black_Hole(i)) continue;
    for (int j = i + 1; j < n_stars; ++j) {
      if (Is_Black_Hole(j) || Black_Hole_Path_Bit(star[i], j)) continue;
      // Stars join only within CONNECTED_STAR_PARSECS and without a black hole between them.
      if (Parsecs_Between_Stars(i, j) > CONNECTED_STAR_PARSECS) continue;
      Union_Find(i, j, true);
    }
  }
  int roots = 0;
  for (int i = 0; i < n_stars; ++i) {
    if (!Is_Black_Hole(i) && parents[i] < 0) ++roots;
  }
  // Cleared before returning so the pointer never outlives the local array.
  dads = nullptr;
  // Exactly one tree means connected; a map with no stars other than black holes counts as not
  // connected.
  return roots == 1;
}
