// The whole action of a combatant the computer commands: a retreat order
// when it has nothing left to fight with, stasis released, then moving and
// firing mount by mount until it can do no more, boarding, and the
// self-destruct of a ship that cannot get away. Also the hand-over of a
// side to its human.
#include <algorithm>
#include <cstdint>

#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/techdata.h"

namespace {

constexpr int kCrystalOwner = 11;
constexpr int kSingleMachineHotSeat = 1;  // game type of a game shared at one machine
// Passes of the move-and-fire loop and shots of one pass at most (each
// spends movement points or shots; the caps only guard the loops).
constexpr int kMaxOrderPasses = 1000;
constexpr int kMaxShots = 4000;

bool Hold_Mount(int ship, int row) {
  if (row == ROW_SPHERE_2 && Does_Ship_Have_Missiles_Incoming(ship)) return true;
  if ((row == ROW_SPHERE_1 || row == ROW_SPHERE_2) && !Safe_To_Fire_Sphere_Weapon(ship))
    return true;
  return row == ROW_STASIS && Ai_Stasis_Check(combat_data[ship].owner) < 2;
}

bool Alive(int ship) {
  return combat_data[ship].status == COMBATANT_IN_BATTLE && Is_Combat_Ship_Dead(ship) == 0;
}

// One pass of the firing: mount i holds (the next mount comes), or fires
// once at the best target it has and stays selected while the shot did
// something. False when the ship did not come through its boarding.
bool Fire_Pass(int ship, int& i, int& previous) {
  s_combat_ship& c = combat_data[ship];
  if (Hold_Mount(ship, c.mounts[i].weapon)) {
    c.mounts[i].fire_switch = FIRE_HOLD;
    ++i;
    return true;
  }
  c.mounts[i].fire_switch = FIRE_ON;
  int l = Get_Current_Target(ship, previous);
  if (c.ai_target_kind == 0) {
    if (l != -1) previous = l;
    const int kind = Boarding_Action_Type(ship, l);
    if (kind != BOARD_NONE) {
      Resolve_Ai_Boarding(ship, l, kind);
      if (!Alive(ship)) return false;
      l = Get_Current_Target(ship, l);
    }
  }
  if (l == -1) {
    c.mounts[i].fire_switch = FIRE_HOLD;
    ++i;
    return true;
  }
  const bool at_group = c.ai_target_kind == 1;
  const int tx = at_group ? missile[l].px : combat_data[l].grid_x * COMBAT_SQUARE_PIXELS;
  const int ty = at_group ? missile[l].py : combat_data[l].grid_y * COMBAT_SQUARE_PIXELS;
  const int fired = Fire_Ship(ship, c.grid_x * COMBAT_SQUARE_PIXELS,
                              c.grid_y * COMBAT_SQUARE_PIXELS, l, tx, ty, at_group ? 1 : 0);
  if (!at_group && c.owner == kCrystalOwner) Crystal_Control(l);
  // A mount whose shot came to nothing has nothing more to do this pass
  // (the choice of target checks less than the firing does).
  if (fired == 0) {
    c.mounts[i].fire_switch = FIRE_HOLD;
    ++i;
  }
  return true;
}

// Each mount in turn fires at the best target it has until it has none.
// After every pass the battle is shown as it stands, and a side held wholly
// in stasis gets a ship back, so that the shots still to come have something
// to fire at.
void Fire_Mounts(int ship) {
  s_combat_ship& c = combat_data[ship];
  for (s_combat_mount& m : c.mounts) m.fire_switch = FIRE_HOLD;
  int previous = -1;
  int i = 0;
  for (int guard = 0; i < 8 && Alive(ship) && guard < kMaxShots; ++guard) {
    const bool on = Fire_Pass(ship, i, previous);
    Show_Computer_Pass();
    Ai_Stasis_Check(c.owner);
    if (!on) break;
  }
  for (s_combat_mount& m : c.mounts) m.fire_switch = FIRE_ON;
}

void Self_Destruct_Ship(int ship) {
  s_combat_ship& c = combat_data[ship];
  c.system_hits[SYS_DRIVE] = 0;
  const std::uint8_t drive = c.drive_type;
  c.drive_type = 1;
  int kind = Is_Combat_Ship_Dead(ship);
  c.drive_type = drive;
  if (kind == 0) kind = DEATH_STRUCTURE;
  Destroy_Ship(ship, c.grid_x * COMBAT_SQUARE_PIXELS, c.grid_y * COMBAT_SQUARE_PIXELS, kind);
  if (cur_ptr >= 0 && cur_ptr < MAX_COMBAT_SLOTS && ship_turn_order[cur_ptr] == ship)
    ship_turn_order[cur_ptr] = TURN_ORDER_SKIP;
}

}  // namespace

void Do_Auto_Ship_Turn(int ship) {
  if (ship < 0 || ship >= combat_total_ship_count || Ship_Is_In_Stasis(ship)) return;
  s_combat_ship& c = combat_data[ship];
  if (c.status != COMBATANT_IN_BATTLE) return;
  Show_Computer_Ship(ship);
  const int owner = c.owner;
  const std::uint8_t mode = player_mode[std::clamp(owner, 0, 14)];
  if ((Is_Ship_Out_Of_Ammo(ship) || mode == MODE_RETREAT) && c.drive_type > 0 &&
      !Enemy_Dissipator_Exists(owner) && owner < MAX_PLAYERS && ai_retreat_flag == 1) {
    c.retreat_state = RETREAT_ORDERED;
  }
  Ai_Stasis_Check(owner);
  Assign_Combat_Grids(ship);
  int alternate = 0;
  int moved = 0;
  for (int pass = 0; pass < kMaxOrderPasses; ++pass) {
    const int t = Choose_Target(ship);
    moved = 0;
    if (t != -1) {
      c.defense_range = static_cast<std::uint8_t>(Combat_Ship_Class(ship, t));
      moved = Auto_Move_Ship(ship, t);
    }
    if (t == -1 || moved != 0) {
      alternate = 0;
    } else {
      missile_warning = 2;
      alternate = 1 - alternate;
    }
    if (c.status == COMBATANT_IN_BATTLE && c.owner == owner) Fire_Mounts(ship);
    if (c.status != COMBATANT_IN_BATTLE || c.owner != owner) return;
    if (!(c.move_points > 0 && (moved != 0 || alternate == 1))) break;
  }
  if (Combat_Ship_Is_Functional(ship)) {
    for (int t = 0; t < combat_total_ship_count && Alive(ship); ++t) {
      const int kind = Boarding_Action_Type(ship, t);
      if (kind != BOARD_NONE) Resolve_Ai_Boarding(ship, t, kind);
    }
  }
  if (c.status == COMBATANT_IN_BATTLE && c.owner == owner && Ai_Self_Destruct_Check(ship))
    Self_Destruct_Ship(ship);
}

void Toggle_Auto_Combat_Flags() {
  if (cur_ship < 0 || cur_ship >= combat_total_ship_count) return;
  const int o = combat_data[cur_ship].owner;
  const bool attacking = o == combat_attacker_player;
  const bool own_side = o == PLAYER_NUM || game_type == kSingleMachineHotSeat;
  // The side handed back: the acting one at its own machine, else the
  // side the peer's flag stands for.
  const int side = attacking == own_side ? 0 : 1;
  auto_combat_flag[side] = 0;
  if (own_side) auto_combat = 0;
  super_fast_flag = 0;
  if (net_flag != 0) {
    const int to = own_side ? Other_Side(o) : o;
    Send_Auto_Combat_Off(to, side);
  }
}
