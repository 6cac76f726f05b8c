// Non-player ships on the map and the attack on the attackers' home.
#include "game/mainscreen/map/nonplayer_ships.h"

#include <algorithm>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/map/geometry.h"
#include "game/model/map/scale.h"
#include "game/model/ships/route.h"
#include "game/model/ships/slots.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"

namespace {

// The map window in pixels: right and bottom edges, and the margin.
constexpr int kMapRight = 526;
constexpr int kMapBottom = 420;
constexpr int kMapMargin = 21;
// An arriving ship keeps half a star's size from the map's edges (a star's
// height from the bottom), the size of the map's star pictures: a rule of the
// game, whatever pictures the screen has loaded.
constexpr int kMapStarSize = 33;

// A random direction: -1 or 1 when both sides are open, the open one, or 0.
int Direction(bool minus, bool plus) {
  if (minus && plus) return Random(2) == 1 ? 1 : -1;
  if (plus) return 1;
  if (minus) return -1;
  return 0;
}

}  // namespace

int Build_Nonplayer_Ship(int kind, int star_index, int arriving) {
  s_ship_design design{};
  switch (kind) {
    case OWNER_GUARDIAN:
      Load_Guardian_Ship_Design(&design);
      break;
    case OWNER_AMOEBA:
      Load_Amoeba_Ship_Design(&design, arriving);
      break;
    case OWNER_CRYSTAL:
      Load_Crystal_Ship_Design(&design, arriving);
      break;
    case OWNER_DRAGON:
      Load_Dragon_Ship_Design(&design, arriving);
      break;
    case OWNER_EEL:
      Load_Eel_Ship_Design(&design, arriving);
      break;
    case OWNER_HYDRA:
      Load_Hydra_Ship_Design(&design, arriving);
      break;
    default:
      return -1;
  }
  const int i = Set_Nonplayer_Ship_XY(star_index, kind, &design, arriving != 0);
  if (i >= 0) Set_Nonplayer_Ship_Destination(star_index, i, arriving != 0);
  return i;
}

std::int16_t Set_Nonplayer_Ship_XY(int star_index, int owner, const s_ship_design* design,
                                   bool arriving) {
  const s_star& st = star[star_index];
  if (!arriving) return Create_Nonplayer_Ship(owner, design, st.x, st.y);
  // Worked out in pixels of the whole-galaxy view, whatever view the
  // player has zoomed to: where the ship arrives is a rule of the game.
  const int scale = max_map_scale > 0 ? max_map_scale : 10;
  const auto to_pixels = [scale](int v) { return v * 10 / scale; };
  const auto to_map = [scale](int v) { return scale * v / 10; };
  const int u = to_pixels(MAP_UNITS_PER_PARSEC);
  const int n = static_cast<int>(Random(5));
  const int r = u * n + 10;
  const int sx = to_pixels(st.x), sy = to_pixels(st.y);
  const int dx = Direction(sx - r > kMapMargin, sx + r < kMapRight);
  const int dy = Direction(sy - r > kMapMargin, sy + r < kMapBottom);
  const auto offset = [&]() {
    int v = u;
    for (int k = 1; k < n; ++k) v += static_cast<int>(Random(static_cast<std::uint32_t>(u)));
    return v;
  };
  int x = sx, y = sy;
  if (dx != 0) x += dx * offset();
  if (dy != 0) y += dy * offset();
  const int width = to_pixels(MAP_MAX_X), height = to_pixels(MAP_MAX_Y);
  x = std::max(x, kMapStarSize / 2 + 22);
  x = std::min(x, width - kMapStarSize / 2);
  y = std::max(y, kMapStarSize / 2 + 22);
  y = std::min(y, height - kMapStarSize);
  return Create_Nonplayer_Ship(owner, design, to_map(x), to_map(y));
}

std::int32_t Set_Nonplayer_Ship_Destination(int star_index, int ship_index, bool arriving) {
  s_ship& s = ship[ship_index];
  if (arriving) {
    const std::int16_t group[2] = {static_cast<std::int16_t>(ship_index), -1};
    s_ship_route route;
    Ships_Try_To_Move_To(group, star_index, &route);
    if (route.allowed) Make_Ships_Move_To(group, star_index, &route);
    s.status = SHIP_IN_TRANSIT;
    s.location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + star_index);
  } else {
    s.status = SHIP_AT_STAR;
    s.location = static_cast<std::int16_t>(star_index);
  }
  return Parsecs_Between_Points(star[star_index].x, star[star_index].y, s.x, s.y);
}

int Deploy_Ships_To_Attack_Zirodia() {
  if (fleet_box_ship_stack < 0 || fleet_box_ship_stack >= ship_stack_count) return 0;
  std::int16_t group[MAX_SHIP_NODES + 1];
  int n = 0;
  for (int node = ship_stack_start[fleet_box_ship_stack];
       node >= 0 && node < MAX_SHIP_NODES && n < MAX_SHIP_NODES; node = ship_node[node].next) {
    if (ship_node[node].selected != 0) group[n++] = ship_node[node].ship;
  }
  group[n] = -1;
  if (n == 0) return 0;
  s_ship_route route;
  Ships_Try_To_Move_To(group, NUM_STARS, &route);
  Make_Ships_Move_To(group, NUM_STARS, &route);
  return n;
}
