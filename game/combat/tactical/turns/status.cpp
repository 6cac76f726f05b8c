// The state tests of the battle: who may act, who still counts, the
// winner, the current speed and the mount switches.
#include <algorithm>

#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

// A slot can act only if it is in range, still in battle, not captured and not held in stasis. A
// slot outside 0..combat_total_ship_count-1 returns false before combat_data is read.
bool Combat_Ship_Is_Functional(int slot) {
  if (slot < 0 || slot >= combat_total_ship_count) return false;
  const s_combat_ship& c = combat_data[slot];
  return c.status == COMBATANT_IN_BATTLE && c.captured == 0 && c.stasis_holder == NO_SLOT;
}

bool Ship_Is_In_Stasis(int slot) {
  return combat_data[slot].stasis_holder != NO_SLOT;
}

bool Ship_In_Black_Hole(int slot) {
  return combat_data[slot].black_hole_holder != NO_SLOT;
}

bool Weapon_Is_On(int slot, int mount) {
  return combat_data[slot].mounts[mount].fire_switch == FIRE_ON;
}

bool Weapon_Is_Off(int slot, int mount) {
  return !Weapon_Is_On(slot, mount);
}

// Returns the planet's defenses as bits: 1 missile base, 2 beam base, 4 stellar converter, 8
// fighter garrison. For example, a beam base plus a garrison gives 10. It returns 0 when
// cmbt_colony_id is out of range or the colony has no owner.
int Does_Combat_Planet_Have_Defenses() {
  if (cmbt_colony_id < 0 || cmbt_colony_id >= MAX_COLONIES || colony[cmbt_colony_id].owner < 0) {
    return 0;
  }
  const s_colony& col = colony[cmbt_colony_id];
  int bits = 0;
  if (colony_rules::Has_Building(col, BUILDING_MISSILE_BASE)) bits |= 1;
  if (colony_rules::Has_Building(col, BUILDING_BEAM_BASE)) bits |= 2;
  if (colony_rules::Has_Building(col, BUILDING_STELLAR_CONVERTER)) bits |= 4;
  if (colony_rules::Has_Building(col, BUILDING_FIGHTER_GARRISON)) bits |= 8;
  return bits;
}

// Only the attacker maps to the defender. Every other owner, including a monster, maps to the
// attacker.
int Other_Side(int owner) {
  return owner == combat_attacker_player ? combat_defender_player : combat_attacker_player;
}

bool Special_Is_On(int slot, int k) {
  return k >= 0 && k < NUM_SPECIAL_SWITCHES && combat_data[slot].special_switches[k] == 1;
}

// A special's index is turned into a switch number by counting the ship's specials with a lower
// index. For example, with bits 0 and 3 set and n = 5, below is 2, so switch 2 is read. Whether
// bit n itself is set is not checked, and n must be below NUM_SPECIALS - 1.
bool Special_Is_Turned_On(int slot, int n) {
  if (n < 0 || n >= NUM_SPECIALS - 1) return false;
  int below = 0;
  for (int j = 0; j < n; ++j) {
    if (Special_Bit(combat_data[slot].special_bits, j)) ++below;
  }
  // Switch 8 and past is off: there are eight switches.
  return Special_Is_On(slot, below);
}

// Returns 1 for an attacker win and -1 for a defender win, 0 while the fight goes on, and
// NOBODY_LEFT when neither side has anything left. The planet counts for the defender only while
// it is in battle and has a defense building. Every uncaptured ship not owned by the attacker
// counts for the defender.
std::int16_t Check_For_Winner() {
  int a = 0, d = 0;
  if (combat_data[PLANET_SLOT].status == COMBATANT_IN_BATTLE &&
      Does_Combat_Planet_Have_Defenses() != 0) {
    ++d;
  }
  for (int s = 1; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.status != COMBATANT_IN_BATTLE || c.captured != 0) continue;
    if (c.owner == combat_attacker_player) {
      ++a;
    } else {
      ++d;
    }
  }
  // The attacker is checked first, so a side with no ships loses even when the other side is also
  // empty only if that other side still has something.
  if (a == 0) return d > 0 ? -1 : NOBODY_LEFT;
  if (d == 0) return 1;
  // Once combat_turn passes TACTICAL_TURN_LIMIT with both sides present, the defender is treated
  // as holding.
  return combat_turn > TACTICAL_TURN_LIMIT ? -1 : 0;
}

std::int16_t Calc_Current_Speed(int slot) {
  s_combat_ship& c = combat_data[slot];
  int speed = 0;
  if (c.drive_type != 0 && !Ship_In_Black_Hole(slot)) {
    int base = c.design_speed;
    if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_SPEED)) base += SPEED_SPECIAL_BONUS;
    const int cur = c.system_hits[SYS_DRIVE];
    const int mx = c.system_hits_max[SYS_DRIVE];
    if (c.owner >= OWNER_FIRST_MONSTER) {
      // Monsters slow in proportion to drive hits left: base 6, cur 5, mx 10 gives 3.
      speed = mx > 0 ? base * cur / mx : 0;
    } else {
      // Other ships stop once half their drive hits are gone. With mx 10 and base 6, cur 7 gives
      // (7-5)*6/5 = 2, and cur 5 gives 0.
      const int denominator = mx - mx / 2;
      speed = denominator > 0 ? (cur - mx / 2) * base / denominator : 0;
    }
    speed = std::max(speed, 0);
    // The race bonus is added after damage, so a ship whose drive damage brought it to 0 still
    // moves at FAST_SHIPS_BONUS.
    if (c.owner < MAX_PLAYERS && player[c.owner].race_specials[RACE_TRAIT_FASTER_DRIVES] != 0) {
      speed += FAST_SHIPS_BONUS;
    }
    if (speed > 0) {
      int pull = 0;
      for (int s = 0; s < combat_total_ship_count; ++s) {
        if (s == slot || !Combat_Ship_Is_Functional(s) || combat_data[s].tractor_target != slot) {
          continue;
        }
        for (int k = 0; k < 8; ++k) {
          if (combat_data[s].mounts[k].weapon == TRACTOR_ROW)
            pull += combat_data[s].mounts[k].count;
        }
      }
      const int l = c.size_class + 1;
      // Tractor pull is compared with size_class + 1: a pull that reaches it stops the ship, and a
      // smaller pull cuts speed in proportion but leaves at least 1. For example, speed 6, pull 1
      // and size_class 2 give 6 - 6*1/3 = 4.
      if (pull > 0) speed = pull < l ? std::max(1, speed - speed * pull / l) : 0;
    }
  }
  // A ship that cannot move loses a pending retreat order here, as a side effect of asking its
  // speed.
  if (speed <= 0 && c.retreat_state == RETREAT_ORDERED) c.retreat_state = RETREAT_NONE;
  return static_cast<std::int16_t>(speed);
}

// The planet slot is scanned as well. A ship being captured this turn does not count as a
// dissipator.
bool Enemy_Dissipator_Exists(int owner) {
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.owner != owner && c.status == COMBATANT_IN_BATTLE &&
        (c.turn_flags & TURN_BEING_CAPTURED) == 0 &&
        Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_DISSIPATOR)) {
      return true;
    }
  }
  return false;
}
