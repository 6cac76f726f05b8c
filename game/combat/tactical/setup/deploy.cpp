// Placing the combatants on the grid: each side in columns facing the
// other, the planet and its station beside the defenders.
#include <algorithm>
#include <cstring>

#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"

namespace {

// The two sides start 30 columns apart and move outward by kColumnStep each time a column fills.
constexpr int kLeftColumn = 25;
constexpr int kRightColumn = 55;
constexpr int kLeftFacing = 0;
constexpr int kRightFacing = 8;
constexpr int kPlanetRow = 34;
constexpr int kStartRow = 34;
constexpr int kLowestRow = 64;
constexpr int kHighestRow = 4;
constexpr int kColumnStep = 3;
// Both rank above any ship size class, so the planet and then the stations sort first.
constexpr int kPlanetSortSize = 100;
constexpr int kStationSortSize = 99;
constexpr int kPlanetSizeAfterDeploy = 3;
// Footprints the planet can have; a block size not in this list counts as 6.
constexpr int kPlanetExtents[5] = {3, 4, 6, 7, 8};
constexpr int kNoColonyPlanetExtent = 6;
constexpr int kTriesPerShip = COMBAT_GRID_WIDTH * COMBAT_GRID_HEIGHT;

// One side's deployment cursor. Ships alternate between going down and going up from row 34 by the
// parity of placed.
struct Side {
  int column;
  int down = kStartRow;
  int up = kStartRow;
  int placed = 0;
  int step;  // away from the centre
};

int Planet_Extent() {
  const int block = Combatant_Block(PLANET_SLOT);
  for (int e : kPlanetExtents) {
    if (e == block) return e;
  }
  return kNoColonyPlanetExtent;
}

void Next_Column(Side& s) {
  // step is negative on the left side, so new columns move away from the centre.
  s.column += s.step;
  s.down = kStartRow;
  s.up = kStartRow;
}

bool Fits_On_Grid(int x, int y, int n) {
  // An n × n block must lie wholly on the grid.
  return x >= 0 && y >= 0 && x + n <= COMBAT_GRID_WIDTH && y + n <= COMBAT_GRID_HEIGHT;
}

// The footprint of slot at (x, y) is on the grid and touches no combatant
// placed before it.
bool Free_For(int slot, int x, int y, const std::uint8_t* taken) {
  const int n = Combatant_Block(slot);
  if (!Fits_On_Grid(x, y, n)) return false;
  for (int i = x; i < x + n; ++i) {
    for (int j = y; j < y + n; ++j) {
      // The taken map is indexed by column first: square (i, j) is at i × COMBAT_GRID_HEIGHT + j.
      if (taken[i * COMBAT_GRID_HEIGHT + j] != 0) return false;
    }
  }
  return true;
}

void Take(int slot, std::uint8_t* taken) {
  const s_combat_ship& c = combat_data[slot];
  const int n = Combatant_Block(slot);
  // The marking is clipped to the grid, so a footprint that runs off it marks only its part on the
  // grid.
  for (int i = c.grid_x; i < c.grid_x + n && i < COMBAT_GRID_WIDTH; ++i) {
    for (int j = c.grid_y; j < c.grid_y + n && j < COMBAT_GRID_HEIGHT; ++j) {
      taken[i * COMBAT_GRID_HEIGHT + j] = 1;
    }
  }
}

void Place(int slot, int x, int y) {
  // The grid stores bytes, so positions are clamped into the grid first.
  combat_data[slot].grid_x = static_cast<std::uint8_t>(std::clamp(x, 0, COMBAT_GRID_WIDTH - 1));
  combat_data[slot].grid_y = static_cast<std::uint8_t>(std::clamp(y, 0, COMBAT_GRID_HEIGHT - 1));
}

// Keeps every footprint on the grid and apart: a combatant whose place is
// taken or runs off the grid moves to the nearest free place (rings around
// its place, scanned in a fixed order).
void Settle_Ship(int slot, std::uint8_t* taken) {
  s_combat_ship& c = combat_data[slot];
  const int x0 = c.grid_x, y0 = c.grid_y;
  if (!Free_For(slot, x0, y0, taken)) {
    for (int r = 1; r < COMBAT_GRID_WIDTH; ++r) {
      bool found = false;
      for (int dx = -r; dx <= r && !found; ++dx) {
        for (int dy = -r; dy <= r; ++dy) {
          // Only squares at exactly distance r, the larger of |dx| and |dy|, form ring r. They are
          // tried from dx = -r, dy = -r upward, and the first free one wins.
          if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
          if (Free_For(slot, x0 + dx, y0 + dy, taken)) {
            Place(slot, x0 + dx, y0 + dy);
            found = true;
            break;
          }
        }
      }
      if (found) break;
    }
  }
  // When no ring has room the place is left as it was and its footprint is marked all the same.
  Take(slot, taken);
}

// The size a combatant sorts by: the planet first, the driveless stations
// and fortresses next, then the ships by size class.
int Deploy_Sort_Size(int slot) {
  if (slot == PLANET_SLOT) return kPlanetSortSize;
  return combat_data[slot].drive_type == 0 ? kStationSortSize : int{combat_data[slot].size_class};
}

// Larger first.
bool qsort_combat_data_by_size(std::int16_t a, std::int16_t b) {
  // Sizes equal under this order keep their loading order through std::stable_sort.
  return Deploy_Sort_Size(a) > Deploy_Sort_Size(b);
}

}  // namespace

void Combat_Screen() {}

int Ship_Size_In_Squares(int size) {
  // Size class 0 takes one square, 1 and 2 take two, and all larger classes take three.
  if (size == 0) return 1;
  if (size <= 2) return 2;
  return 3;
}

bool Ship_Can_Deploy_At(int x, int y, int station_slot) {
  // Without a colony any square is allowed.
  if (cmbt_colony_id < 0) return true;
  const s_combat_ship& p = combat_data[PLANET_SLOT];
  const int e = Planet_Extent();
  // The ship is tested as a 3 × 3 block against the planet's extent. The bounds are inclusive, so
  // a ship touching the planet is refused too.
  if (x + 2 >= p.grid_x && x <= p.grid_x + e && y <= p.grid_y + e && y + 2 >= p.grid_y)
    return false;
  // A station_slot of 0 means no station has been placed.
  if (station_slot > 0) {
    const s_combat_ship& o = combat_data[station_slot];
    if (o.grid_x <= x + 2 && x <= o.grid_x + 3 && y <= o.grid_y + 3 && y + 2 >= o.grid_y)
      return false;
  }
  return true;
}

void Deploy_Ships() {
  // The attackers take the left side when the player attacks, and always in a network game.
  const bool attackers_left = combat_attacker_player == PLAYER_NUM || net_flag != 0;
  Side left{kLeftColumn, kStartRow, kStartRow, 0, -kColumnStep};
  Side right{kRightColumn, kStartRow, kStartRow, 0, kColumnStep};
  Side& attackers = attackers_left ? left : right;
  Side& defenders = attackers_left ? right : left;
  const int attacker_facing = attackers_left ? kLeftFacing : kRightFacing;
  const int defender_facing = attackers_left ? kRightFacing : kLeftFacing;
  // The planet goes outside the defenders' column: column 55 + 10 = 65 when defenders are on the
  // right, 25 - 15 = 10 when they are on the left.
  const int planet_x = attackers_left ? defenders.column + 10 : defenders.column - 15;
  Place(PLANET_SLOT, planet_x, kPlanetRow);

  // Larger combatants first, the planet and the stations before them all;
  // equal sizes keep their loading order.
  const int n = combat_total_ship_count;
  std::int16_t order[MAX_COMBAT_SLOTS];
  for (int s = 0; s < n; ++s) order[s] = static_cast<std::int16_t>(s);
  // Slot 0 is left out of the sort and stays first.
  std::stable_sort(order + 1, order + n, qsort_combat_data_by_size);
  Permute_Combat_Slots(order, n);
  // The planet's size class is set to 3 only after sorting, because sorting reads it.
  combat_data[PLANET_SLOT].size_class = kPlanetSizeAfterDeploy;

  int station = 0;
  for (int s = 1; s < n; ++s) {
    s_combat_ship& c = combat_data[s];
    if (c.drive_type == 0) {
      // Driveless combatants sit beside the planet one row below it and never use a side's cursor.
      // When there are several, the last one placed is the station checked below.
      const int x = defenders.column < 40 ? planet_x + 11 : planet_x - 4;
      Place(s, x, kPlanetRow + 1);
      station = s;
      continue;
    }
    const int squares = Ship_Size_In_Squares(c.size_class);
    const bool attacking = c.owner == combat_attacker_player;
    Side& side = attacking ? attackers : defenders;
    c.facing = static_cast<std::uint8_t>(attacking ? attacker_facing : defender_facing);
    // Attackers are not checked against the planet. With two-square ships, the first goes at row
    // 34 and moves down to 37, and the second goes up to 31.
    if (attacking) {
      if (side.placed % 2 == 0) {
        Place(s, side.column, side.down);
        side.down += squares + 1;
        if (side.down > kLowestRow) Next_Column(side);
      } else {
        if (side.up < kHighestRow) Next_Column(side);
        side.up -= squares + 1;
        Place(s, side.column, side.up);
      }
    } else if (side.placed % 2 == 0) {
      Place(s, side.column, side.down);
      // Defenders going down are placed first and then advanced, so the planet and station check
      // guards the next ship's row rather than this one's.
      for (int tries = 0; tries < kTriesPerShip; ++tries) {
        side.down += squares + 1;
        if (side.down > kLowestRow) Next_Column(side);
        if (Ship_Can_Deploy_At(side.column, side.down, station)) break;
      }
    } else {
      // Defenders going up advance before they are placed, so this ship's own row is the one
      // checked. The tries cap ends the search even when no row passes.
      for (int tries = 0; tries < kTriesPerShip; ++tries) {
        if (side.up < kHighestRow) Next_Column(side);
        side.up -= squares + 1;
        if (Ship_Can_Deploy_At(side.column, side.up, station)) break;
      }
      Place(s, side.column, side.up);
    }
    ++side.placed;
  }
  std::uint8_t taken[COMBAT_GRID_WIDTH * COMBAT_GRID_HEIGHT] = {};
  for (int s = 0; s < n; ++s) {
    // Settling runs in sorted order, so larger combatants claim their squares first. The planet is
    // skipped when it is not in the battle.
    if (s == PLANET_SLOT && combat_data[s].status != COMBATANT_IN_BATTLE) continue;
    Settle_Ship(s, taken);
  }
}
