// Moving and turning a combatant on the grid: the cost of a move and of a
// turn, the walk square by square (missiles aimed at the mover keep flying
// and enemies fire at it as it closes in), the teleporter jump and the
// tractor beams that a move stretches too far.
#include <algorithm>

#include "engine/special/special.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/ships/special_ids.h"

namespace {

// A teleporter jump reaches up to 20 range bands from the nearest covered square.
constexpr int kTeleportBands = 20;
// A tractor link breaks once its holder and target are more than 4 bands apart after a move.
constexpr int kTractorReach = 4;
// Pixels advanced per drawn step; a network battle uses 6 even when double speed is on.
constexpr int kNetStep = 6;
constexpr int kDoubleSpeedStep = 12;
constexpr int kStep = 2;

bool Has_Teleporter(int slot) {
  return Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_TELEPORTER) ||
         Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_TELEPORTER_2);
}

}  // namespace

// Move points per facing step. Evasion 1 is checked first, so a ship fitted with both evasions
// pays 1; Evasion 2 alone makes turning free.
std::int16_t Turn_Cost(int slot) {
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_EVASION_1)) return 1;
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_EVASION_2)) return 0;
  return 2;
}

// The distance is the square root of dx²+dy², rounded up when isqrt falls short. Example: dx=1,
// dy=1 gives sq=2 and isqrt 1, and since 1 < 2 the cost is 2; dx=3, dy=4 gives exactly 5. The cost
// of turning to face the destination is then added.
std::int16_t Move_Cost(int slot, int x, int y) {
  const s_combat_ship& c = combat_data[slot];
  if (x == c.grid_x && y == c.grid_y) return 0;
  const int dx = x - c.grid_x;
  const int dy = y - c.grid_y;
  const std::uint32_t sq = static_cast<std::uint32_t>(dx * dx + dy * dy);
  std::uint32_t m = isqrt(sq);
  if (m * m < sq) ++m;
  const int turn = Turning_Distance(c.facing, Get_Facing(c.grid_x, c.grid_y, x, y));
  return static_cast<std::int16_t>(static_cast<int>(m) + turn * Turn_Cost(slot));
}

// The ship turns one facing at a time so that chasing missiles and defensive fire get a chance at
// every step. The loop stops as soon as the ship leaves the battle. Any out-of-range facing is
// first wrapped into 0..15.
void Rotate_Ship(int slot, int facing) {
  s_combat_ship& c = combat_data[slot];
  facing = ((facing % NUM_FACINGS) + NUM_FACINGS) % NUM_FACINGS;
  while (c.status == COMBATANT_IN_BATTLE && c.facing != facing) {
    const int step = Turning_Step(c.facing, facing);
    c.facing = static_cast<std::uint8_t>((c.facing + step + NUM_FACINGS) % NUM_FACINGS);
    Missiles_Chase_Ship(slot, c.grid_x * COMBAT_SQUARE_PIXELS, c.grid_y * COMBAT_SQUARE_PIXELS,
                        TURN_STEP_PIXELS);
    Show_Moving_Ship(slot, c.grid_x * COMBAT_SQUARE_PIXELS, c.grid_y * COMBAT_SQUARE_PIXELS);
    if (Is_Combat_Ship_Dead(slot) == 0) {
      const int px = c.grid_x * COMBAT_SQUARE_PIXELS;
      const int py = c.grid_y * COMBAT_SQUARE_PIXELS;
      Defensive_Fire_Check(slot, px, py, px, py);
    }
  }
}

// When move points run short, the ship turns ceil(points / rate) steps toward the target and
// spends all its points. Example: 3 points, rate 2, distance 4 gives 2 steps. A rate of 0 always
// takes the else branch, so the division never sees 0. A facing outside 0..15 is wrapped by
// Rotate_Ship.
void Turn_To_Face(int slot, int x, int y) {
  s_combat_ship& c = combat_data[slot];
  if (c.move_points <= 0) return;
  const int target = Get_Facing(c.grid_x, c.grid_y, x, y);
  const int d = Turning_Distance(c.facing, target);
  const int rate = Turn_Cost(slot);
  int facing = target;
  if (c.move_points < rate * d) {
    const int steps = (c.move_points + rate - 1) / rate;
    facing = c.facing + steps * Turning_Step(c.facing, target);
    c.move_points = 0;
  } else {
    c.move_points = static_cast<std::int16_t>(c.move_points - rate * d);
  }
  Rotate_Ship(slot, facing);
  Assign_Combat_Grids(cur_ship);
}

namespace {

// The acting ship's shield arcs stand on its square: they are not drawn
// while it moves (or turns on its way), and come back where it stops.
class Shield_Arcs_Hidden {
 public:
  // Saves shields_flag and clears it; the destructor puts it back on every return from the walk
  // below.
  Shield_Arcs_Hidden() : shown_(shields_flag) { shields_flag = 0; }
  ~Shield_Arcs_Hidden() { shields_flag = shown_; }
  Shield_Arcs_Hidden(const Shield_Arcs_Hidden&) = delete;
  Shield_Arcs_Hidden& operator=(const Shield_Arcs_Hidden&) = delete;

 private:
  std::int16_t shown_;
};

}  // namespace

// Returns the move points spent. The fourth argument is ignored: the cost is computed here. A
// destination off the grid or not marked GRID_LEGAL returns 0 without moving.
std::int16_t Move_Ship(int slot, int x, int y, int /*cost*/) {
  s_combat_ship& c = combat_data[slot];
  if (x < 0 || y < 0 || x >= COMBAT_GRID_WIDTH || y >= COMBAT_GRID_HEIGHT) return 0;
  // Every move, a jump too, needs a legal destination.
  if (combat_grid[x][y] != GRID_LEGAL) return 0;
  // The jump happens once per turn (TURN_TELEPORTED), is instant and costs 0 points. It skips the
  // walk, defensive fire and the tractor checks.
  if (Has_Teleporter(slot) && (c.turn_flags & TURN_TELEPORTED) == 0 &&
      Range_To_XY(slot, COMBAT_SQUARE_PIXELS * x, COMBAT_SQUARE_PIXELS * y) <= kTeleportBands) {
    c.turn_flags |= TURN_TELEPORTED;
    Draw_Teleporting_Ship(slot, x, y);
    c.grid_x = static_cast<std::uint8_t>(x);
    c.grid_y = static_cast<std::uint8_t>(y);
    cur_ship = static_cast<std::int16_t>(slot);
    return 0;
  }
  const Shield_Arcs_Hidden arcs_hidden;
  // The tractor links this move can stretch: the mover's own link and every in-battle ship holding
  // the mover. The loop starts at 1, so the planet is never checked as a holder.
  std::int16_t tractors[MAX_COMBAT_SLOTS];
  int n_tractors = 0;
  if (c.tractor_target != NO_SLOT) tractors[n_tractors++] = static_cast<std::int16_t>(slot);
  for (int s = 1; s < combat_total_ship_count; ++s) {
    if (s != slot && combat_data[s].status == COMBATANT_IN_BATTLE &&
        combat_data[s].tractor_target == slot) {
      tractors[n_tractors++] = static_cast<std::int16_t>(s);
    }
  }
  const int step = net_flag != 0 ? kNetStep : speedx2_flag != 0 ? kDoubleSpeedStep : kStep;
  int dest_x = x, dest_y = y;
  int cost = 0;
  bool turned_into_impact = false;
  // With the warning on (and missile_warning not at 2), the destination may be shortened to stop
  // before a missile impact, and missile_warning becomes 1. If the ship only needs to turn, it
  // turns, pays just the turn and stays put.
  if (msl_impact_warning_flag == 1 && missile_warning != 2) {
    int facing = c.facing;
    turned_into_impact = Test_Move_Until_Impact(slot, &dest_x, &dest_y, &facing);
    if (turned_into_impact) {
      // It turns only as far as it safely can, and stays.
      cost = Turn_Cost(slot) * Turning_Distance(c.facing, facing);
      Rotate_Ship(slot, facing);
      missile_warning = 1;
      cur_ship = static_cast<std::int16_t>(slot);
      return static_cast<std::int16_t>(cost);
    }
    if (dest_x != x || dest_y != y) missile_warning = 1;
  }
  cost = Move_Cost(slot, dest_x, dest_y);
  // A cost of 0 means the destination is the current square, so no turn is needed.
  if (cost > 0) Rotate_Ship(slot, Get_Facing(c.grid_x, c.grid_y, dest_x, dest_y));
  const std::int16_t sx = static_cast<std::int16_t>(c.grid_x * COMBAT_SQUARE_PIXELS);
  const std::int16_t sy = static_cast<std::int16_t>(c.grid_y * COMBAT_SQUARE_PIXELS);
  const std::int16_t ex = static_cast<std::int16_t>(dest_x * COMBAT_SQUARE_PIXELS);
  const std::int16_t ey = static_cast<std::int16_t>(dest_y * COMBAT_SQUARE_PIXELS);
  std::int16_t px = sx, py = sy;
  int steps = 0;
  bool moved = false;
  if (px != ex || py != ey) Start_Ship_Engine_SFX();
  // The walk also ends early when the ship dies or leaves the battle; its square is then taken
  // from the last pixel reached.
  while (c.status == COMBATANT_IN_BATTLE && Is_Combat_Ship_Dead(slot) == 0 &&
         (px != ex || py != ey)) {
    const std::int16_t ox = px, oy = py;
    Absolute_Interpolate_Line(&px, &py, sx, sy, ex, ey, static_cast<std::int16_t>(step));
    // The walk never passes the destination.
    if ((ex - sx) * (ex - px) + (ey - sy) * (ey - py) <= 0) {
      px = ex;
      py = ey;
    }
    moved = true;
    Missiles_Chase_Ship(slot, px, py, step);
    Show_Moving_Ship(slot, px, py);
    // Watchers weigh this step against the one before it: they fire on a
    // ship that comes no farther away, not on one that will end farther.
    if (steps % 3 == 0 && c.status == COMBATANT_IN_BATTLE && Is_Combat_Ship_Dead(slot) == 0 &&
        c.cloak_state != CLOAK_DEEP) {
      Defensive_Fire_Check(slot, px, py, ox, oy);
    }
    ++steps;
  }
  End_Ship_Engine_SFX();
  if (moved) {
    // Integer division puts a ship stopped mid-walk on the square under its last pixel, clamped to
    // the grid.
    c.grid_x =
        static_cast<std::uint8_t>(std::clamp(px / COMBAT_SQUARE_PIXELS, 0, COMBAT_GRID_WIDTH - 1));
    c.grid_y =
        static_cast<std::uint8_t>(std::clamp(py / COMBAT_SQUARE_PIXELS, 0, COMBAT_GRID_HEIGHT - 1));
  }
  cur_ship = static_cast<std::int16_t>(slot);
  for (int i = 0; i < n_tractors; ++i) {
    s_combat_ship& holder = combat_data[tractors[i]];
    // When a link breaks, the held ship's speed is recalculated, since it is no longer slowed by
    // the beam.
    if (holder.status == COMBATANT_IN_BATTLE && holder.tractor_target != NO_SLOT &&
        Range_To_Ship(tractors[i], holder.tractor_target) > kTractorReach) {
      const int held = holder.tractor_target;
      holder.tractor_target = NO_SLOT;
      combat_data[held].current_speed = Calc_Current_Speed(held);
    }
  }
  // The full cost of the planned destination is charged even if the walk ended early.
  return static_cast<std::int16_t>(cost);
}
