// The occupancy grid and the legal destinations of the acting combatant.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "game/combat/tactical/tactical.h"
#include "game/model/ships/special_ids.h"

namespace {

// A teleporter that has not jumped this turn looks at least this many squares out.
constexpr int kTeleportReach = 20;

// Clipped only at the right and bottom edges. Callers pass positions that are not negative.
void Mark_Squares(int slot, int x0, int y0, int n) {
  for (int x = x0; x < x0 + n && x < COMBAT_GRID_WIDTH; ++x) {
    for (int y = y0; y < y0 + n && y < COMBAT_GRID_HEIGHT; ++y) {
      combat_grid[x][y] = static_cast<std::int16_t>(slot);
    }
  }
}

// Extra squares past the anchor: size 0 covers 1x1, sizes 1 and 2 cover 2x2, larger sizes cover
// 3x3.
int Extension(int slot) {
  const int size = combat_data[slot].size_class;
  if (size == 0) return 0;
  if (size <= 2) return 1;
  return 2;
}

}  // namespace

// Clears the grid, then writes each in-battle combatant's slot over its block. The acting
// combatant marks only its anchor square, unless scanning or boarding, so its own footprint does
// not block its moves. When order_info_flag is not 1, no combatant is marked. Legal moves are
// added only for cur_ship.
void Assign_Combat_Grids(int slot) {
  std::fill(&combat_grid[0][0], &combat_grid[0][0] + COMBAT_GRID_WIDTH * COMBAT_GRID_HEIGHT,
            GRID_EMPTY);
  if (order_info_flag == 1) {
    for (int s = 0; s < combat_total_ship_count; ++s) {
      const s_combat_ship& c = combat_data[s];
      if (c.status != COMBATANT_IN_BATTLE) continue;
      const bool whole = s != cur_ship || skan_flag != 0 || board_flag != 0;
      Mark_Squares(s, c.grid_x, c.grid_y, whole ? Combatant_Block(s) : 1);
    }
  }
  if (slot == cur_ship && slot >= 0 && slot < combat_total_ship_count) {
    Set_Legal_Moves(slot, combat_data[slot].move_points, 1);
  }
}

void Set_Legal_Moves(int slot, int points, int check_cost) {
  const s_combat_ship& c = combat_data[slot];
  if (c.status != COMBATANT_IN_BATTLE || c.drive_type == 0) return;
  // Either teleporter special widens the scan below. The cost pass below allows a jump only for
  // the first teleporter, turned on and unused this turn.
  const bool teleporter = (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_TELEPORTER) ||
                           Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_TELEPORTER_2)) &&
                          (c.turn_flags & TURN_TELEPORTED) == 0;
  int reach = points;
  if (teleporter && reach < kTeleportReach) reach = kTeleportReach;
  if (reach <= 0) return;
  const int k = Extension(slot);
  const int x0 = std::max(0, c.grid_x - reach),
            x1 = std::min(COMBAT_GRID_WIDTH - 1, c.grid_x + reach);
  const int y0 = std::max(0, c.grid_y - reach),
            y1 = std::min(COMBAT_GRID_HEIGHT - 1, c.grid_y + reach);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      if (combat_grid[x][y] != GRID_EMPTY) continue;
      // The whole footprint of k + 1 squares a side must fit on the grid and hold no other
      // combatant.
      if (x + k >= COMBAT_GRID_WIDTH || y + k >= COMBAT_GRID_HEIGHT) continue;
      bool clear = true;
      for (int bx = x; bx <= x + k && clear; ++bx) {
        for (int by = y; by <= y + k; ++by) {
          const int v = combat_grid[bx][by];
          if (v >= 0 && v < MAX_COMBAT_SLOTS && v != slot) {
            clear = false;
            break;
          }
        }
      }
      if (!clear) continue;
      combat_grid[x][y] = GRID_LEGAL;
    }
  }
  // With check_cost 1, a legal square costing more than the points is dropped, unless the jump
  // reaches it. Example: 3 points and a jump ready means a square 12 away stays legal, while the
  // same square without the jump is cleared.
  if (check_cost != 1) return;
  const bool jump = Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_TELEPORTER) &&
                    (c.turn_flags & TURN_TELEPORTED) == 0 &&
                    Special_Is_Turned_On(slot, SHIP_SPECIAL_TELEPORTER);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      if (combat_grid[x][y] != GRID_LEGAL || Move_Cost(slot, x, y) <= points) continue;
      if (jump &&
          Range_To_XY(slot, COMBAT_SQUARE_PIXELS * x, COMBAT_SQUARE_PIXELS * y) <= kTeleportReach) {
        continue;
      }
      combat_grid[x][y] = GRID_EMPTY;
    }
  }
}

// Maps a pixel point to an anchor square. Anchors up to k squares left and up are tried, so the
// point may fall anywhere in the footprint. The anchor whose footprint centre is nearest wins, and
// ties go to the smallest offset. gx and gy are written only when it returns true.
bool Legal_Move_At(int slot, int px, int py, int* gx, int* gy) {
  if (slot < 0 || slot >= combat_total_ship_count || px < 0 || py < 0) return false;
  // Points are taken by half squares: the one holding the point.
  constexpr int kHalf = COMBAT_SQUARE_PIXELS / 2;
  const int hx = px / kHalf, hy = py / kHalf;
  const int k = Extension(slot);
  int best_distance = std::numeric_limits<int>::max(), best_offset = 0;
  bool found = false;
  for (int dx = 0; dx <= k; ++dx) {
    for (int dy = 0; dy <= k; ++dy) {
      const int x = hx / 2 - dx, y = hy / 2 - dy;
      if (x < 0 || y < 0 || x >= COMBAT_GRID_WIDTH || y >= COMBAT_GRID_HEIGHT) continue;
      if (combat_grid[x][y] != GRID_LEGAL) continue;
      // In quarter squares, from the middle of the point's half square to
      // the middle of the footprint of k + 1 squares a side.
      const int distance =
          std::abs(2 * hx + 1 - 2 * (2 * x + k + 1)) + std::abs(2 * hy + 1 - 2 * (2 * y + k + 1));
      if (found &&
          (distance > best_distance || (distance == best_distance && dx + dy >= best_offset))) {
        continue;
      }
      found = true;
      best_distance = distance;
      best_offset = dx + dy;
      *gx = x;
      *gy = y;
    }
  }
  return found;
}
