// The commands of the acting combatant: every one is checked, logged as an
// action message and performed by this one path, whoever gave it.
#include <algorithm>

#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/techdata.h"

namespace {

// The acting combatant must be counted and must sit at cur_ptr in the turn list. Once End_Action
// turns that entry into a skip, no command passes until Next_Ship or Set_Cur_Ship_To picks a
// combatant again.
bool Acting_Is_Valid() {
  return cur_ship >= 0 && cur_ship < combat_total_ship_count && cur_ptr >= 0 &&
         cur_ptr < MAX_COMBAT_SLOTS && ship_turn_order[cur_ptr] == cur_ship;
}

// Only status and owner are tested, so a captured enemy still counts as a target here.
bool Enemy_Of_Acting(int slot) {
  return slot >= 0 && slot < combat_total_ship_count &&
         combat_data[slot].status == COMBATANT_IN_BATTLE &&
         combat_data[slot].owner != Acting_Ship().owner;
}

// The acting combatant's entry is done; the next one acts.
void End_Action() {
  if (cur_ptr >= 0 && cur_ptr < MAX_COMBAT_SLOTS) ship_turn_order[cur_ptr] = TURN_ORDER_SKIP;
  if (Next_Ship(tactical_phase_player) != 0) tactical_phase_over = 1;
}

int Perform_Valid_Command(std::int16_t code, std::int16_t a1, std::int16_t a2, std::int16_t a3);

}  // namespace

// Checks a command against the acting combatant without changing any state. Unknown codes are
// refused.
bool Tactical_Command_Is_Valid(std::int16_t code, std::int16_t a1, std::int16_t a2,
                               std::int16_t a3) {
  if (!Acting_Is_Valid()) return false;
  const s_combat_ship& c = Acting_Ship();
  switch (code) {
    case CMD_SELF_DESTRUCT:
      return cur_ship != PLANET_SLOT;
    case CMD_COMPUTER:
    case CMD_DONE:
    case CMD_MISSILE_VIEW:
    case CMD_AUTO:
    case CMD_WAIT:
    case CMD_END_OF_TURN:
    case CMD_FAST_MODE:
    case CMD_AUTO_OFF:
      return true;
    case CMD_DOUBLE_SPEED:
    case CMD_IMPACT_WARNING:
      return a1 == 0 || a1 == 1;
    case CMD_MOVE:
      return a1 >= 0 && a1 < COMBAT_GRID_WIDTH && a2 >= 0 && a2 < COMBAT_GRID_HEIGHT &&
             combat_grid[a1][a2] == GRID_LEGAL;
    case CMD_FIRE:
      // a2 picks the target kind: 0 for a combatant that is neither deep-cloaked nor in stasis, 1
      // for a live enemy missile. Any other value is refused.
      if (a2 == 0) {
        return Enemy_Of_Acting(a1) && combat_data[a1].cloak_state != CLOAK_DEEP &&
               !Ship_Is_In_Stasis(a1);
      }
      return a2 == 1 && a1 >= 0 && a1 < MAX_MISSILES && missile[a1].weapon > 0 &&
             missile[a1].count > 0 && missile[a1].owner != c.owner;
    case CMD_FIRE_SWITCH:
      return a1 >= 0 && a1 < 8 && c.mounts[a1].weapon > 0;
    case CMD_RETREAT:
      return c.retreat_state == RETREAT_NONE && !Enemy_Dissipator_Exists(c.owner) &&
             c.drive_type != 0 && c.current_speed > 0;
    case CMD_TURN:
      return a1 >= 0 && a1 < COMBAT_GRID_WIDTH && a2 >= 0 && a2 < COMBAT_GRID_HEIGHT;
    case CMD_RELEASE_STASIS:
      return Enemy_Of_Acting(a1) && Ship_Is_In_Stasis(a1);
    case CMD_SELECT:
      // Switching combatants is possible only without initiative. The new combatant must be
      // functional, on the same side and acting this phase; the planet also needs defenses.
      return combat_init == 0 && a1 >= 0 && a1 < combat_total_ship_count && a1 != cur_ship &&
             combat_data[a1].owner == c.owner && Combat_Ship_Is_Functional(a1) &&
             phase_acting[a1] != 0 &&
             (a1 != PLANET_SLOT || Does_Combat_Planet_Have_Defenses() != 0);
    case CMD_BOARD:
      // a3 must be 1 or 2, and the party a2 must be between 1 and the ship's marines. A ship
      // boards at most once per turn.
      return Boarding_Is_Allowed(cur_ship, a1) && (a3 == 1 || a3 == 2) && a2 > 0 &&
             c.marines != NO_MARINES && a2 <= c.marines && (c.turn_flags & TURN_BOARDED) == 0 &&
             Boarding_Party_Is_Valid(cur_ship, a1, a2);
    default:
      return false;
  }
}

// Returns 1 when the command ended the action or the phase, and 0 otherwise or when it was
// refused. The observer hears only performed commands.
int Perform_Tactical_Command(std::int16_t code, std::int16_t a1, std::int16_t a2, std::int16_t a3) {
  if (!Tactical_Command_Is_Valid(code, a1, a2, a3)) return 0;
  const int ended = Perform_Valid_Command(code, a1, a2, a3);
  if (tactical_command_observer != nullptr) tactical_command_observer();
  return ended;
}

namespace {

int Perform_Valid_Command(std::int16_t code, std::int16_t a1, std::int16_t a2, std::int16_t a3) {
  // The message goes out before the command runs, so the other machine gets the owner as it stood
  // before any capture.
  Send_Tactical_Combat_Message(Other_Side(Acting_Ship().owner), code, a1, a2, a3);
  const int slot = cur_ship;
  s_combat_ship& c = Acting_Ship();
  const int px = c.grid_x * COMBAT_SQUARE_PIXELS;
  const int py = c.grid_y * COMBAT_SQUARE_PIXELS;
  switch (code) {
    case CMD_SELF_DESTRUCT: {
      // The drive hits are cleared and the drive type is set to 1 just long enough for
      // Is_Combat_Ship_Dead to pick a destruction kind, then restored. A kind of 0 becomes 1, so
      // Destroy_Ship always gets a nonzero kind.
      c.system_hits[SYS_DRIVE] = 0;
      const std::uint8_t drive = c.drive_type;
      c.drive_type = 1;
      int kind = Is_Combat_Ship_Dead(slot);
      c.drive_type = drive;
      if (kind == 0) kind = 1;
      Destroy_Ship(slot, px, py, kind);
      End_Action();
      return 1;
    }
    case CMD_COMPUTER:
      Do_Auto_Ship_Turn(slot);
      End_Action();
      return 1;
    case CMD_DONE:
      c.turn_flags |= TURN_DONE;
      End_Action();
      return 1;
    case CMD_MOVE: {
      // Move points are charged unless the teleported flag changed during the move, so a teleport
      // jump costs none. The owner is kept so that a capture during the move ends the action.
      if (c.move_points < 0) c.move_points = 0;
      const int cost = Move_Cost(slot, a1, a2);
      const std::uint16_t before = c.turn_flags & TURN_TELEPORTED;
      const int owner = c.owner;
      const int used = Move_Ship(slot, a1, a2, cost);
      s_combat_ship& moved = combat_data[slot];
      if ((moved.turn_flags & TURN_TELEPORTED) == before) {
        moved.move_points = static_cast<std::int16_t>(std::max(0, moved.move_points - used));
      }
      cur_ship = static_cast<std::int16_t>(slot);
      Assign_Combat_Grids(cur_ship);
      if (moved.status != COMBATANT_IN_BATTLE || Ship_Done_Check() || moved.owner != owner) {
        End_Action();
        return 1;
      }
      return 0;
    }
    case CMD_FIRE: {
      int tx = 0, ty = 0;
      if (a2 == 0) {
        tx = combat_data[a1].grid_x * COMBAT_SQUARE_PIXELS;
        ty = combat_data[a1].grid_y * COMBAT_SQUARE_PIXELS;
      } else {
        tx = missile[a1].px;
        ty = missile[a1].py;
      }
      Fire_Ship(slot, px, py, a1, tx, ty, a2);
      // Skip-once mounts return to firing after any fire command, so the skip lasts for a single
      // shot.
      for (int k = 0; k < 8; ++k) {
        if (combat_data[slot].mounts[k].fire_switch == FIRE_SKIP_ONCE) {
          combat_data[slot].mounts[k].fire_switch = FIRE_ON;
        }
      }
      Assign_Combat_Grids(cur_ship);
      if (combat_data[slot].status != COMBATANT_IN_BATTLE || Is_Combat_Ship_Dead(slot) != 0) {
        End_Action();
        return 1;
      }
      return 0;
    }
    case CMD_MISSILE_VIEW:
      // Cycles the missile view through 0, 1 and 2.
      missile_warning = static_cast<std::int16_t>((missile_warning + 1) % 3);
      return 0;
    case CMD_AUTO: {
      // Side 0 is the attacker and side 1 the defender. Turning auto off also ends super-fast
      // mode.
      const int side = c.owner == combat_attacker_player ? 0 : 1;
      auto_combat_flag[side] = auto_combat_flag[side] != 0 ? 0 : 1;
      auto_combat = auto_combat_flag[side];
      if (auto_combat == 0) super_fast_flag = 0;
      return 0;
    }
    case CMD_FAST_MODE: {
      const int side = c.owner == combat_attacker_player ? 0 : 1;
      // Turns auto on with super-fast mode, or turns both off when auto was already on.
      super_fast_flag = 1;
      auto_combat_flag[side] = auto_combat_flag[side] != 0 ? 0 : 1;
      auto_combat = auto_combat_flag[side];
      if (auto_combat == 0) super_fast_flag = 0;
      return 0;
    }
    case CMD_AUTO_OFF:
      auto_combat_flag[c.owner == combat_attacker_player ? 0 : 1] = 0;
      auto_combat = 0;
      super_fast_flag = 0;
      return 0;
    case CMD_DOUBLE_SPEED:
      speedx2_flag = a1;
      return 0;
    case CMD_IMPACT_WARNING:
      msl_impact_warning_flag = a1;
      return 0;
    case CMD_WAIT:
      // The entry is not turned into a skip, so a waiting combatant keeps its place. Next_Ship
      // searches the present position last and may return to it.
      if (Next_Ship(tactical_phase_player) != 0) tactical_phase_over = 1;
      return 1;
    case CMD_FIRE_SWITCH: {
      const std::int8_t was = c.mounts[a1].fire_switch;
      // Each switch steps through on, skip once, hold, and back to on.
      c.mounts[a1].fire_switch = was == FIRE_ON          ? FIRE_SKIP_ONCE
                                 : was == FIRE_SKIP_ONCE ? FIRE_HOLD
                                                         : FIRE_ON;
      // The held ship is let go; its speed is its own again from its next
      // turn on.
      if (was == FIRE_ON && c.mounts[a1].weapon == TRACTOR_ROW) c.tractor_target = NO_SLOT;
      return 0;
    }
    case CMD_RETREAT:
      c.retreat_state = RETREAT_ORDERED;
      End_Action();
      return 1;
    case CMD_TURN:
      Turn_To_Face(slot, a1, a2);
      if (combat_data[slot].status != COMBATANT_IN_BATTLE) {
        End_Action();
        return 1;
      }
      return 0;
    case CMD_RELEASE_STASIS:
      Remove_Stasis_Beam(a1);
      Assign_Combat_Grids(cur_ship);
      return 0;
    case CMD_SELECT:
      Set_Cur_Ship_To(a1);
      return 0;
    case CMD_BOARD:
      Board(slot, a1, a2, a3);
      if (combat_data[slot].status != COMBATANT_IN_BATTLE) {
        End_Action();
        return 1;
      }
      Assign_Combat_Grids(cur_ship);
      return 0;
    case CMD_END_OF_TURN:
      // With initiative, the whole side is marked done: May_Act then passes over its combatants
      // and the others act on. Without initiative, the phase ends at once.
      if (combat_init != 0) {
        if (c.owner < 15) side_end_of_turn[c.owner] = 1;
        if (Next_Ship(tactical_phase_player) != 0) tactical_phase_over = 1;
      } else {
        tactical_phase_over = 1;
      }
      return 1;
    default:
      return 0;
  }
}

}  // namespace
