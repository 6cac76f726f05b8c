// One phase of a combat turn: who acts and in which order, the start of
// each combatant's turn, the choice of the next combatant, and what closes
// the phase (missile flight, cloaks, defensive ranges).
#include <algorithm>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

// The side whose phase runs, the flag that ends the action loop, and a mark for each combatant
// acting this phase.
std::int16_t tactical_phase_player = 0;
std::int16_t tactical_phase_over = 0;
std::uint8_t phase_acting[MAX_COMBAT_SLOTS] = {};

namespace {

// The cloak effects of a ship whose cloak closes again, deepens or wears
// thin.
constexpr int kCloakIn = 1, kCloakIntoDeep = 4, kCloakOutOfDeep = 5;

const Initial_Values initial_phase{tactical_phase_player, tactical_phase_over, phase_acting};

// Initiative value given for a negative slot.
constexpr int kNoInitiative = -5;
// Stations, which have no drive, turn this many facings once per phase.
constexpr int kStationTurn = 2;
// A phase performs at most this many commands (a script of commands that
// never end an action cannot hold the battle up).
constexpr int kMaxCommandsPerPhase = 100000;

// Counts entries before the end marker, skips included. A list with no marker counts all
// MAX_COMBAT_SLOTS.
int List_Length() {
  int n = 0;
  while (n < MAX_COMBAT_SLOTS && ship_turn_order[n] != TURN_ORDER_END) ++n;
  return n;
}

// Turn-order entries pass only if functional, if their side has not ended its turn (owners below
// 15), and, for the planet, if it has defenses.
bool May_Act(int entry) {
  if (entry < 0 || entry >= combat_total_ship_count) return false;
  if (!Combat_Ship_Is_Functional(entry)) return false;
  const int owner = combat_data[entry].owner;
  if (owner < 15 && side_end_of_turn[owner] != 0) return false;
  return entry != PLANET_SLOT || Does_Combat_Planet_Have_Defenses() != 0;
}

int Get_Number_Of_Ships_In_Stasis(int slot) {
  int n = 0;
  for (int s = 0; s < combat_total_ship_count; ++s) {
    if (combat_data[s].stasis_holder == slot) ++n;
  }
  return n;
}

}  // namespace

// Turn flags are cleared except the being-captured bit. An ordered retreat is carried out in place
// of a turn. A captured combatant gets no moves, no shots and an acted cloak.
void Init_Ship_For_Start_Of_Turn(int slot) {
  s_combat_ship& c = combat_data[slot];
  const std::uint16_t capturing = c.turn_flags & TURN_BEING_CAPTURED;
  c.turn_flags = capturing;
  if (c.retreat_state == RETREAT_ORDERED) {
    Retreat_Ship(slot);
    return;
  }
  if (c.captured == 1) {
    c.move_points = 0;
    c.cloak_state = CLOAK_OFF_ACTED;
    for (int k = 0; k < 8; ++k) {
      c.mounts[k].shots_left = 0;
      c.mounts[k].extra_volley = VOLLEY_NONE;
    }
    return;
  }
  c.current_speed = Calc_Current_Speed(slot);
  c.move_points = c.current_speed;
  if (c.cloak_state == CLOAK_OFF_ACTED) c.cloak_state = CLOAK_OFF_TURN;
  if (c.cloak_state == CLOAK_DEEP_OFF_ACTED) c.cloak_state = CLOAK_DEEP_OFF_TURN;
  int held = Get_Number_Of_Ships_In_Stasis(slot);
  const bool beams = Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_EXTRA_BEAM_VOLLEY);
  const bool racks = Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_EXTRA_MISSILE_VOLLEY);
  // Stasis mounts lose one shot for each ship already held, taken in mount order. Example: two
  // stasis mounts of count 1 and one ship held leaves 0 shots on the first mount and 1 on the
  // second.
  for (int k = 0; k < 8; ++k) {
    if (c.mounts[k].weapon == STASIS_ROW) {
      if (c.mounts[k].count >= held) {
        c.mounts[k].shots_left = static_cast<std::uint8_t>(c.mounts[k].count - held);
        held = 0;
      } else {
        c.mounts[k].shots_left = 0;
        held -= c.mounts[k].count;
      }
    } else {
      c.mounts[k].shots_left = c.mounts[k].count;
    }
    // A held mount stays held; a skip-once mount is reset to firing.
    if (c.mounts[k].fire_switch != FIRE_HOLD) c.mounts[k].fire_switch = FIRE_ON;
    const int cat = Weapon_Category_Of(c.mounts[k].weapon);
    if (((beams && cat == WEAPON_BEAM) || (racks && cat == WEAPON_MISSILE)) &&
        c.mounts[k].extra_volley != VOLLEY_READY) {
      c.mounts[k].extra_volley = VOLLEY_RECHARGING;
    }
    // Each loaded torpedo mount spends one ammo at each turn start while any is left.
    if (cat == WEAPON_TORPEDO && c.mounts[k].ammo > 0) --c.mounts[k].ammo;
  }
}

// attack_value / 10 + current_speed, with integer division. Example: attack 35 and speed 6 give 9.
std::int16_t Ship_Initiative_Value(int slot) {
  if (slot < 0) return kNoInitiative;
  return static_cast<std::int16_t>(combat_data[slot].attack_value / 10 +
                                   combat_data[slot].current_speed);
}

// Does nothing for a combatant that cannot act. A combatant with no entry takes the first skip
// entry; if there is none, nothing changes.
void Set_Cur_Ship_To(int slot) {
  if (!Combat_Ship_Is_Functional(slot)) return;
  if (slot == PLANET_SLOT && Does_Combat_Planet_Have_Defenses() == 0) return;
  const int n = List_Length();
  int pos = -1;
  for (int i = 0; i < n; ++i) {
    if (ship_turn_order[i] == slot) {
      pos = i;
      break;
    }
  }
  if (pos < 0) {
    // A ship whose entry is gone (it has acted) takes the first free one.
    for (int i = 0; i < n; ++i) {
      if (ship_turn_order[i] == TURN_ORDER_SKIP) {
        pos = i;
        ship_turn_order[i] = static_cast<std::int16_t>(slot);
        break;
      }
    }
  }
  if (pos < 0) return;
  cur_ptr = static_cast<std::int16_t>(pos);
  cur_ship = static_cast<std::int16_t>(slot);
  Assign_Combat_Grids(cur_ship);
}

// Returns 1 when there is a winner or no one may act; otherwise it makes the next combatant
// current and returns 0. Example: with 4 entries and cur_ptr 2, positions 3, 0, 1 and 2 are tried
// in that order.
std::int16_t Next_Ship(int /*player_index*/) {
  missile_warning = 0;
  if (Check_For_Winner() != 0) return 1;
  const int n = List_Length();
  if (n == 0) return 1;
  // Every position once, the present one last.
  const int start = cur_ptr;
  for (int i = 1; i <= n; ++i) {
    const int pos = start < 0 ? i - 1 : (start + i) % n;
    if (!May_Act(ship_turn_order[pos])) continue;
    cur_ptr = static_cast<std::int16_t>(pos);
    cur_ship = ship_turn_order[pos];
    const int side = combat_data[cur_ship].owner == combat_attacker_player ? 0 : 1;
    auto_combat = auto_combat_flag[side];
    Assign_Combat_Grids(cur_ship);
    Show_Acting_Combatant(start_of_turn != 0);
    return 0;
  }
  return 1;
}

// Done means no move points and no armed mount with a shot left.
bool Ship_Done_Check() {
  const s_combat_ship& c = combat_data[cur_ship];
  if (c.move_points > 0) return false;
  for (int k = 0; k < 8; ++k) {
    if (c.mounts[k].weapon > 0 && c.mounts[k].shots_left > 0) return false;
  }
  return true;
}

// Ends everything the slot holds on others (stasis, black hole and tractor), so nothing stays tied
// to a combatant that has left.
void Remove_Continuing_Effect_Specials(int slot) {
  for (int s = 0; s < combat_total_ship_count; ++s) {
    s_combat_ship& o = combat_data[s];
    if (o.stasis_holder == slot) Remove_Stasis_Beam(s);
    if (o.black_hole_holder == slot) {
      o.black_hole_turns = 0;
      o.black_hole_holder = NO_SLOT;
    }
    if (o.tractor_target == slot) o.tractor_target = NO_SLOT;
  }
}

// Death is checked before and after the turn away, because turning can expose the ship to fire.
// Attackers face half a turn round and defenders face 0.
void Retreat_Ship(int slot) {
  s_combat_ship& c = combat_data[slot];
  if (Is_Combat_Ship_Dead(slot) != 0) return;
  // It turns away from the battle (shown or not: missiles and enemies may
  // strike it as it turns).
  Bring_Retreating_Ship_Into_View(slot);
  Rotate_Ship(slot, c.owner == combat_attacker_player ? NUM_FACINGS / 2 : 0);
  if (c.status != COMBATANT_IN_BATTLE || Is_Combat_Ship_Dead(slot) != 0) return;
  Draw_Retreating_Ship(slot);
  c.status = COMBATANT_GONE;
  c.retreat_state = RETREAT_DONE;
  Retarget_Missiles_Aimed_At(slot);
  Remove_Continuing_Effect_Specials(slot);
}

// Like Refresh_Values, but limited to combatants still in battle.
void Set_Ocv_Dcv_For_All() {
  for (int s = 0; s < combat_total_ship_count; ++s) {
    if (combat_data[s].status != COMBATANT_IN_BATTLE) continue;
    if (s == PLANET_SLOT && cmbt_colony_id < 0) continue;
    combat_data[s].attack_value = Offensive_Combat_Bonus(s);
    combat_data[s].beam_defense = Defensive_Combat_Bonus(s, 0);
    combat_data[s].missile_defense = Defensive_Combat_Bonus(s, 1);
  }
}

// Without initiative, p is the owner who acts and f selects the second phase, reserved for ships
// with that special. A captured combatant keeps a skip entry in the list but never acts.
void Do_Combat_Turn(int p, int f) {
  player_mode[combat_attacker_player] = Get_Player_Mode(combat_attacker_player);
  player_mode[combat_defender_player] = Get_Player_Mode(combat_defender_player);
  std::fill(std::begin(side_end_of_turn), std::end(side_end_of_turn), std::int16_t{0});
  tactical_phase_player = static_cast<std::int16_t>(p);
  tactical_phase_over = 0;
  int n = 0;
  bool any = false;
  // The combatants whose turn this phase is: its end closes theirs alone.
  std::fill(std::begin(phase_acting), std::end(phase_acting), std::uint8_t{0});
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.status != COMBATANT_IN_BATTLE || Ship_Is_In_Stasis(s)) continue;
    if (f == 1 && !Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_SECOND_PHASE)) continue;
    if (combat_init == 0 && c.owner != p) continue;
    Init_Ship_For_Start_Of_Turn(s);
    if (combat_data[s].status != COMBATANT_IN_BATTLE) continue;  // retreated
    phase_acting[s] = 1;
    if (combat_data[s].captured != 0) {
      ship_turn_order[n++] = TURN_ORDER_SKIP;
    } else {
      ship_turn_order[n++] = static_cast<std::int16_t>(s);
      any = true;
    }
  }
  if (combat_init != 0) {
    // In initiative mode, real entries sort by falling initiative ahead of all skips. Ties keep
    // slot order.
    std::stable_sort(ship_turn_order, ship_turn_order + n, [](std::int16_t a, std::int16_t b) {
      if (a < 0 || b < 0) return a >= 0 && b < 0;
      return Ship_Initiative_Value(a) > Ship_Initiative_Value(b);
    });
  }
  for (int i = n; i < MAX_COMBAT_SLOTS; ++i) ship_turn_order[i] = TURN_ORDER_SKIP;
  // With a full list there is no end marker, and List_Length stops at MAX_COMBAT_SLOTS.
  if (n < MAX_COMBAT_SLOTS) ship_turn_order[n] = TURN_ORDER_END;
  // When no one acts, the phase returns before its end steps: no missile flight, cloak change or
  // range update.
  if (!any) return;
  cur_ptr = -1;
  start_of_turn = 1;
  if (Next_Ship(p) != 0) return;
  Pace_Combat_Phase();
  skan_flag = 0;
  board_flag = 0;
  // Stations turn after the first pick, while start_of_turn is still set.
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.status == COMBATANT_IN_BATTLE && c.drive_type == 0 && !Ship_Is_In_Stasis(s)) {
      Rotate_Ship(s, (c.facing + kStationTurn) % NUM_FACINGS);
    }
  }
  start_of_turn = 0;
  // The action loop: one command a pass.
  int guard = 0;
  // The loop also ends when cur_ptr rests on a skip entry. That happens when End_Action finds no
  // one next and leaves cur_ptr on the entry it just turned into a skip.
  while (tactical_phase_over == 0 && cur_ptr >= 0 && cur_ptr < MAX_COMBAT_SLOTS &&
         ship_turn_order[cur_ptr] >= 0 && guard++ < kMaxCommandsPerPhase) {
    s_tactical_action action{};
    // The other machine's combatant acts by its commands; when that
    // machine is gone the computer takes its side.
    if (Peer_Commands(cur_ship)) {
      if (Next_Peer_Command(&action)) Perform_Peer_Command(action);
      continue;
    }
    // A scripted command comes first, then the commander hook. With neither, the computer plays
    // the turn.
    const bool scripted = Next_Scripted_Command(&action);
    if (scripted || (tactical_commander != nullptr && tactical_commander(cur_ship, &action))) {
      // A refused command changes nothing, the random sequence included.
      if (Tactical_Command_Is_Valid(action.code, action.arg1, action.arg2, action.arg3)) {
        // Only scripted commands reseed, so a replayed command draws the same random numbers.
        if (scripted) Set_Random_Seed(static_cast<std::uint32_t>(action.seed));
        Perform_Tactical_Command(action.code, action.arg1, action.arg2, action.arg3);
      }
    } else {
      Perform_Tactical_Command(CMD_COMPUTER, 0, 0, 0);
    }
  }
  // End of the phase.
  for (int s = 0; s < combat_total_ship_count; ++s) {
    if (phase_acting[s] == 0 || !Combat_Ship_Is_Functional(s)) continue;
    combat_data[s].absorbed_energy = 0;
  }
  // Missiles fly once a turn, after the main phase. In initiative mode p is 0.
  if (f == 0) Seeking_Missiles(p);
  for (int s = 0; s < combat_total_ship_count; ++s) {
    if (phase_acting[s] == 0 || !Combat_Ship_Is_Functional(s)) continue;
    s_combat_ship& c = combat_data[s];
    for (int k = 0; k < 8; ++k) {
      if (c.mounts[k].extra_volley == VOLLEY_RECHARGING) c.mounts[k].extra_volley = VOLLEY_READY;
    }
    // The cloak moves on from its turn state: an acted cloak closes again. A deep cloak counts
    // down and thins to a normal cloak at 0. A deep cloak reopened after acting deepens again, and
    // missiles other ships aimed at it are retargeted.
    if (c.cloak_state == CLOAK_OFF_TURN) {
      c.cloak_state = CLOAK_ON;
      Draw_Cloak(s, kCloakIn);
    } else if (c.cloak_state == CLOAK_DEEP) {
      if (c.cloak_countdown > 0) --c.cloak_countdown;
      if (c.cloak_countdown == 0) {
        c.cloak_state = CLOAK_ON;
        Draw_Cloak(s, kCloakOutOfDeep);
      }
    } else if (c.cloak_state == CLOAK_DEEP_OFF_TURN) {
      c.cloak_state = CLOAK_DEEP;
      Draw_Cloak(s, kCloakIntoDeep);
      for (int m = 0; m < MAX_MISSILES; ++m) {
        if (missile[m].weapon > 0 && missile[m].target_kind == 0 && missile[m].target_id == s &&
            missile[m].launcher != s) {
          Retarget_Missile(m);
        }
      }
    }
    c.defense_range = Max_Defensive_Fire_Range(s);
  }
}
