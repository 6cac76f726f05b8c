// A combatant fires every mount that may at one target: beam shots one by
// one, launches, bombs and special devices; the energy absorber discharges
// first.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/tactical/screen/fx/beams.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// The absorber discharges only when the target is within this many range bands.
constexpr int kAbsorberBands = 7;
// Against the miss-chance special, a beam shot is lost on a roll of this or below, and an absorber
// discharge is lost on a roll above it.
constexpr int kMissRoll = 30;
// A raw roll above this counts as 100 whatever the modifiers. The hit threshold is also capped
// here.
constexpr int kSureHitRoll = 95;
// The hit threshold is this minus the to-hit modifier.
constexpr int kBaseThreshold = 40;

int Group_Launcher_Owner(int group) {
  const s_missile& g = missile[group];
  return g.launcher >= 0 && g.launcher < combat_total_ship_count ? combat_data[g.launcher].owner
                                                                 : g.owner;
}

// Missiles killed by beam shots of this firing, taken off the group when
// the shots are shown (before a mount that is not a beam fires, and at the
// end), shown or not.
int pending_group_kills = 0;

// Only groups that are targets take effect. The pending beam kills are subtracted, the group is
// killed when its count reaches 0, and the tally is cleared either way.
void Flush_Group_Kills(int group, int at_missile) {
  if (at_missile == 0 || pending_group_kills == 0) return;
  if (group >= 0 && group < MAX_MISSILES && missile[group].weapon > 0) {
    missile[group].count = static_cast<std::int16_t>(missile[group].count - pending_group_kills);
    if (missile[group].count <= 0) Kill_Missile(group);
  }
  pending_group_kills = 0;
}

// The beam shots of this firing not yet shown (a shown battle only), and
// the record being filled.
s_beam_shot_record beam_list[MAX_BEAM_SHOTS + 1] = {};
// Index of the record that beam shots are currently being added to.
int beam_index = 0;

void Clear_Beam_Shots() {
  for (s_beam_shot_record& r : beam_list) r = {};
  beam_index = 0;
}

// Shows the pending beam shots (in view pixels) and clears the list.
void Show_Beam_Shots(int firer, int fx, int fy, int target, int tx, int ty, int at_missile) {
  if (beam_index > 0 && Battle_Is_Drawn()) {
    // Positions are world pixels. The view origin is taken off before drawing.
    const int ox = COMBAT_SQUARE_PIXELS * cur_combat_x, oy = COMBAT_SQUARE_PIXELS * cur_combat_y;
    Beam_SFX(firer, fx - ox, fy - oy, target, tx - ox, ty - oy, beam_list, at_missile);
  }
  Clear_Beam_Shots();
}

// A beam's target out of view brings the view to it.
void Bring_Beam_Target_Into_View(int target, int tx, int ty, int at_missile) {
  // Turns pixels into squares. A ship target uses its grid square instead, and is moved into view
  // only when it is not fully on screen.
  int x = tx / COMBAT_SQUARE_PIXELS, y = ty / COMBAT_SQUARE_PIXELS;
  if (at_missile != 0) {
    if (On_Combat_Screen(x, y)) return;
  } else {
    if (Ship_Completely_On_Screen(target)) return;
    x = combat_data[target].grid_x;
    y = combat_data[target].grid_y;
  }
  int ox = 0, oy = 0;
  Center_View_Origin(x, y, &ox, &oy);
  Move_View_Window(ox, oy);
}

// Adds a beam shot to the mount's record.
void Record_Beam_Shot(int result, int damage, int absorbed, int weapon, std::uint16_t mods) {
  // Past the list's end, shots are dropped. Otherwise every shot of a mount accumulates in the
  // same record until Close_Beam_Record moves on.
  if (beam_index >= MAX_BEAM_SHOTS) return;
  s_beam_shot_record& r = beam_list[beam_index];
  if ((result & 1) != 0) r.shield_hit = 1;
  if ((result & 2) != 0) r.damage_hit = 1;
  ++r.shots;
  r.damage = static_cast<std::int16_t>(r.damage + damage);
  r.absorbed = static_cast<std::int16_t>(r.absorbed + absorbed);
  if ((Weapon_Flags(weapon) & WFLAG_ALL_FACINGS) != 0) mods |= MOD_ALL_FACINGS_BIT;
  r.mods = mods;
  r.backfire = 0;
}

// Closes the mount's record, with the damage its shots sent back onto the
// firer as a record of its own.
void Close_Beam_Record(int weapon, int back_damage, int back_absorbed) {
  if (beam_index >= MAX_BEAM_SHOTS) return;
  beam_list[beam_index].weapon = static_cast<std::int16_t>(weapon);
  ++beam_index;
  // The backfire record copies the mount's record and then replaces its damage, absorption and hit
  // marks. It is written only when there is room.
  if ((back_damage > 0 || back_absorbed > 0) && beam_index < MAX_BEAM_SHOTS) {
    s_beam_shot_record& b = beam_list[beam_index];
    b = beam_list[beam_index - 1];
    b.backfire = 1;
    b.damage = static_cast<std::int16_t>(back_damage);
    b.absorbed = static_cast<std::int16_t>(back_absorbed);
    b.damage_hit = back_damage > 0 ? 1 : 0;
    b.shield_hit = back_absorbed > 0 ? 1 : 0;
    ++beam_index;
  }
}

bool Ammunition_Allows(s_combat_mount m) {
  // A torpedo fires only when its ammo is back at 0. Every other weapon needs ammo that is not 0.
  if (Weapon_Category_Of(m.weapon) == WEAPON_TORPEDO) return m.ammo == 0;
  return m.ammo != 0;
}

}  // namespace

// Rolls once, or three times with the triple-roll mod. It returns the OR of Apply_Ship_Damage's
// result bits, or 2 when a missile is hit. Damage and absorption are summed into the outputs, and
// reflected damage goes into *backfire for the caller to apply.
int Fire_Beam_Weapon(int firer, int target, int weapon, std::uint16_t mods, int at_missile,
                     int* damage, int* absorbed, int* backfire) {
  *damage = *absorbed = *backfire = 0;
  const std::uint16_t flags = Weapon_Flags(weapon);
  if ((flags & WFLAG_PIERCING) != 0) mods |= MOD_SHIELD_PIERCING_BIT;
  if ((flags & WFLAG_ALL_FACINGS) != 0) mods |= MOD_ALL_FACINGS_BIT;
  if ((flags & WFLAG_AUTO_FIRE) != 0) mods |= MOD_AUTO_FIRE_BIT;
  const s_combat_ship& f = combat_data[firer];
  int facing = 0, band = 0;
  if (at_missile == 0) {
    facing = Facing_Shield(Relative_Bearing(target, firer));
    band = Range_To_Ship(firer, target);
  } else {
    band = Range_To_Missile(firer, target);
  }
  int to_hit = 0, pct = 100;
  Get_Beam_Weapon_Modifiers(firer, band, mods, weapon, &to_hit, &pct);
  int base = f.attack_value;
  if (at_missile == 0) {
    base -= combat_data[target].beam_defense;
  } else {
    base -= Missile_Dcv(missile[target].weapon, Group_Launcher_Owner(target));
  }
  int rolls = 1;
  if ((mods & MOD_TRIPLE_ROLL_BIT) != 0) {
    rolls = 3;
    base -= 20;
  }
  if ((mods & MOD_AUTO_FIRE_BIT) != 0) base += 25;
  const int b = ordnance_bonus[Owner_Row(f.owner)];
  // Minimum and maximum damage are scaled by bonus minus 100 plus pct, then rounded. Minimum is at
  // least 1. For example, bonus 120, pct 100 and a 3 to 9 weapon give 4 to 11.
  const int minimum = std::max(1, ((b - 100 + pct) * weapons[weapon].min_damage + 50) / 100);
  const int maximum = std::max(minimum, ((b - 100 + pct) * weapons[weapon].max_damage + 50) / 100);
  const int spread = maximum - minimum;
  const int threshold = std::min(kSureHitRoll, kBaseThreshold - to_hit);
  int result = 0;
  for (int i = 0; i < rolls; ++i) {
    // Stops once this firing's pending kills already account for the whole group.
    if (at_missile != 0 &&
        (missile[target].count - pending_group_kills <= 0 || missile[target].weapon == 0)) {
      break;
    }
    int r = static_cast<int>(Random(100));
    if ((flags & WFLAG_SURE_HIT) != 0) r = 100;
    // Following the example, with base 10 and raw 50 the roll is 60. The threshold is 40, so the
    // shot hits, and damage is 8 × 20 / 60 + 4 = 6.
    r = r > kSureHitRoll ? 100 : std::min(100, r + base);
    if (at_missile == 0 && Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_MISS_CHANCE) &&
        static_cast<int>(Random(100)) <= kMissRoll) {
      continue;
    }
    if (r < threshold) continue;
    int d = spread > 0 ? (spread + 1) * (r - threshold) / std::max(1, 100 - threshold) + minimum
                       : minimum;
    d = std::min(d, maximum);
    if (at_missile == 0) {
      // The planet takes half of each beam shot.
      if (target == PLANET_SLOT) d /= 2;
      // The reflect special sends a shot back when Random(d + 15) is above d. Larger shots are
      // reflected less often.
      if (target != PLANET_SLOT && Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_REFLECT) &&
          static_cast<int>(Random(static_cast<std::uint32_t>(d + 15))) > d) {
        *backfire += d;
        continue;
      }
      // An all-facings shot strikes each facing with the full damage.
      const int times = (mods & MOD_ALL_FACINGS_BIT) != 0 ? NUM_SHIELD_FACINGS : 1;
      for (int k = 0; k < times; ++k) {
        int dd = d, a = 0;
        if (dd <= 0) break;
        result |= Apply_Ship_Damage(
            target, &dd, &a, times > 1 ? k : facing, mods, flags,
            Does_Combat_Ship_Have_Special(firer, SHIP_SPECIAL_DOUBLE_AFTER_SHIELDS) ? 1 : 0,
            Does_Combat_Ship_Have_Special(firer, SHIP_SPECIAL_PIERCING) ? 1 : 0, 0);
        *damage += dd;
        *absorbed += a;
      }
    } else {
      result = 2;
      const int times = (mods & MOD_ALL_FACINGS_BIT) != 0 ? NUM_SHIELD_FACINGS : 1;
      for (int k = 0; k < times; ++k) {
        int dd = d;
        Apply_Damage_To_Missile(target, &dd);
        *damage += dd;
        pending_group_kills += dd;
      }
    }
  }
  return result;
}

void Energy_Absorber_Attack(int firer, int target) {
  s_combat_ship& f = combat_data[firer];
  const int e = f.absorbed_energy;
  const int facing = Facing_Shield(Relative_Bearing(target, firer));
  int to_hit = 0, pct = 100;
  Get_Beam_Weapon_Modifiers(firer, Range_To_Ship(firer, target), 0, ROW_DISCHARGE, &to_hit, &pct);
  // Stored energy is scaled like beam damage. With 40 energy, pct 100 and bonus 120, the discharge
  // is (120 × 40 + 50) / 100 = 48.
  int d = ((pct + ordnance_bonus[Owner_Row(f.owner)] - 100) * e + 50) / 100;
  if (Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_MISS_CHANCE) && Random(100) > kMissRoll)
    d = 0;
  if (target == PLANET_SLOT) d /= 2;
  int result = 0, a = 0;
  if (d > 0) {
    result = Apply_Ship_Damage(
        target, &d, &a, facing, 0, 0,
        Does_Combat_Ship_Have_Special(firer, SHIP_SPECIAL_DOUBLE_AFTER_SHIELDS) ? 1 : 0,
        Does_Combat_Ship_Have_Special(firer, SHIP_SPECIAL_PIERCING) ? 1 : 0, 0);
  }
  if (Battle_Is_Drawn()) {
    // The discharge is shown as one shot of a beam of its own.
    const s_combat_ship& t = combat_data[target];
    Bring_Beam_Target_Into_View(target, COMBAT_SQUARE_PIXELS * t.grid_x,
                                COMBAT_SQUARE_PIXELS * t.grid_y, 0);
    s_beam_shot_record shot[2] = {};
    shot[0].weapon = BEAM_ROW_DISCHARGE;
    shot[0].shots = 1;
    shot[0].shield_hit = static_cast<std::int16_t>(result & 1);
    shot[0].damage_hit = (result & 2) != 0 ? 1 : 0;
    shot[0].damage = static_cast<std::int16_t>(std::max(d, 0));
    shot[0].absorbed = static_cast<std::int16_t>(a);
    Beam_SFX(firer, COMBAT_SQUARE_PIXELS * (f.grid_x - cur_combat_x),
             COMBAT_SQUARE_PIXELS * (f.grid_y - cur_combat_y), target,
             COMBAT_SQUARE_PIXELS * (t.grid_x - cur_combat_x),
             COMBAT_SQUARE_PIXELS * (t.grid_y - cur_combat_y), shot, 0);
  }
  // The target is destroyed here if the discharge killed it. Stored energy is emptied whether or
  // not anything hit.
  const int kind = Is_Combat_Ship_Dead(target);
  if (kind != 0 && combat_data[target].status == COMBATANT_IN_BATTLE) {
    Destroy_Ship(target, COMBAT_SQUARE_PIXELS * combat_data[target].grid_x,
                 COMBAT_SQUARE_PIXELS * combat_data[target].grid_y, kind);
  }
  combat_data[firer].absorbed_energy = 0;
}

void Pre_Weapon_Specials(int firer, int target, int at_missile) {
  // Runs before any mount fires, and only against ships.
  if (at_missile != 0 || target < 0 || target >= combat_total_ship_count) return;
  const s_combat_ship& f = combat_data[firer];
  if (Range_To_Ship(firer, target) <= kAbsorberBands && f.absorbed_energy > 0 &&
      Special_Is_Turned_On(firer, SHIP_SPECIAL_ABSORBER)) {
    Energy_Absorber_Attack(firer, target);
  }
}

// Returns 1 when any mount fired. Beam kills on a missile group are held back until the beam shots
// are shown. Deaths of the firer, and then of a ship target, are settled after every mount has
// finished.
int Fire_Ship(int firer, int fx, int fy, int target, int tx, int ty, int at_missile) {
  pending_group_kills = 0;
  Clear_Beam_Shots();
  const bool drawn = Battle_Is_Drawn();
  int arc = ALL_ARCS;
  // With planet damage off, as in a bombardment run, arcs are ignored.
  if (apply_damage_to_planet != 0) {
    arc = Get_Weapon_Arc(at_missile != 0 ? Relative_Bearing_XY(firer, tx, ty)
                                         : Relative_Bearing(firer, target));
  }
  Pre_Weapon_Specials(firer, target, at_missile);
  int fired = 0;
  bool kill = false;
  if (at_missile != 0) {
    if (target < 0 || target >= MAX_MISSILES || missile[target].weapon <= 0 ||
        missile[target].count <= 0) {
      kill = true;
    }
  } else if (target < 0 || target >= combat_total_ship_count || Ship_Is_In_Stasis(target) ||
             Is_Combat_Ship_Dead(target) != 0 ||
             combat_data[target].status != COMBATANT_IN_BATTLE) {
    kill = true;
  }
  // Moves on to the next mount while the target lives and the firer is alive and still in battle.
  for (int k = 0; k < 8 && !kill && Is_Combat_Ship_Dead(firer) == 0 &&
                  combat_data[firer].status == COMBATANT_IN_BATTLE;
       ++k) {
    s_combat_ship& f = combat_data[firer];
    int backfire_damage = 0, backfire_absorbed = 0;
    {
      const s_combat_mount m = f.mounts[k];
      if (m.weapon <= 0 || m.weapon >= NUM_WEAPONS || Weapon_Is_Off(firer, k) ||
          (m.arcs & arc) == 0 || !Ammunition_Allows(m) ||
          !Weapon_In_Range(k, firer, target, at_missile, 0) ||
          !Target_Is_Legal_For_Weapon(m.weapon, m.mods, target, at_missile)) {
        continue;
      }
    }
    // A ready extra volley refills an emptied mount once.
    if (f.mounts[k].shots_left == 0 && f.mounts[k].extra_volley == VOLLEY_READY) {
      f.mounts[k].shots_left = f.mounts[k].count;
      f.mounts[k].extra_volley = VOLLEY_NONE;
    }
    // Firing drops a normal or deep cloak for the rest of the ship's action.
    if (f.cloak_state == CLOAK_ON) {
      f.cloak_state = CLOAK_OFF_ACTED;
      Draw_Cloak(firer, CLOAK_OUT);
    }
    if (f.cloak_state == CLOAK_DEEP) {
      f.cloak_state = CLOAK_DEEP_OFF_ACTED;
      Draw_Cloak(firer, CLOAK_OUT_OF_DEEP);
    }
    const int cat = Weapon_Category_Of(f.mounts[k].weapon);
    if (drawn && cat == WEAPON_BEAM) Bring_Beam_Target_Into_View(target, tx, ty, at_missile);
    // Before a mount that is not a beam fires, earlier beam shots are shown and their missile
    // kills applied, so the group's count is current.
    if (cat != WEAPON_BEAM) {
      Show_Beam_Shots(firer, fx, fy, target, tx, ty, at_missile);
      Flush_Group_Kills(target, at_missile);
    }
    if (at_missile != 0 && (missile[target].weapon <= 0 || missile[target].count <= 0)) break;
    bool stopped = false;
    bool mount_fired = false;
    while (!kill && f.mounts[k].shots_left > 0 && !stopped && Is_Combat_Ship_Dead(firer) == 0 &&
           f.status == COMBATANT_IN_BATTLE) {
      switch (cat) {
        case WEAPON_BEAM: {
          int d = 0, a = 0, back = 0;
          const int r = Fire_Beam_Weapon(firer, target, f.mounts[k].weapon, f.mounts[k].mods,
                                         at_missile, &d, &a, &back);
          // Reflected damage hits the firer on its facing toward the target, with no doubling or
          // piercing.
          if (back > 0) {
            int a2 = 0;
            int bd = back;
            Apply_Ship_Damage(firer, &bd, &a2, Facing_Shield(Relative_Bearing(firer, target)), 0,
                              Weapon_Flags(f.mounts[k].weapon), 0, 0, 0);
            backfire_damage += bd;
            backfire_absorbed += a2;
          }
          if (drawn) Record_Beam_Shot(r, d, a, f.mounts[k].weapon, f.mounts[k].mods);
          --f.mounts[k].shots_left;
          break;
        }
        case WEAPON_MISSILE:
        case WEAPON_TORPEDO:
        case WEAPON_FIGHTER:
          Fire_Missile(firer, target, k, at_missile);
          // After a torpedo fires, its ammo is set to the weapon's shots (0 when unlimited), and
          // Ammunition_Allows holds it back until that reaches 0.
          if (cat == WEAPON_TORPEDO) {
            f.mounts[k].ammo = weapons[f.mounts[k].weapon].shots == UNLIMITED_SHOTS
                                   ? 0
                                   : weapons[f.mounts[k].weapon].shots;
          } else if (f.mounts[k].ammo > 0) {
            --f.mounts[k].ammo;
          }
          f.mounts[k].shots_left = 0;
          break;
        case WEAPON_BOMB: {
          const int done = Fire_Bomb(firer, target, k);
          f.mounts[k].shots_left = 0;
          if (f.mounts[k].ammo > 0) --f.mounts[k].ammo;
          Draw_Bombs(firer, target, f.mounts[k].weapon, done);
          break;
        }
        case WEAPON_SPECIAL: {
          const int before = f.mounts[k].shots_left;
          Fire_Special_Weapon(firer, fx, fy, target, k, at_missile);
          if (f.mounts[k].weapon == ROW_STASIS) stopped = true;
          // A device that did nothing still spends its shot.
          if (f.mounts[k].shots_left >= before)
            f.mounts[k].shots_left = static_cast<std::uint8_t>(before - 1);
          break;
        }
        default:
          f.mounts[k].shots_left = 0;
          break;
      }
      mount_fired = true;
      fired = 1;
      real_attack_flag = 1;
      // Firing cancels a recharging extra volley.
      if (f.mounts[k].extra_volley == VOLLEY_RECHARGING) f.mounts[k].extra_volley = VOLLEY_NONE;
      if (at_missile != 0) {
        // Every beam of this volley counts, not only this mount's: a later
        // mount spends no shots on missiles an earlier one already downed.
        kill = missile[target].weapon <= 0 || missile[target].count - pending_group_kills <= 0;
      } else {
        kill =
            Is_Combat_Ship_Dead(target) != 0 || combat_data[target].status != COMBATANT_IN_BATTLE;
      }
    }
    if (f.cloak_state == CLOAK_OFF_TURN) f.cloak_state = CLOAK_OFF_ACTED;
    if (f.cloak_state == CLOAK_DEEP_OFF_TURN) f.cloak_state = CLOAK_DEEP_OFF_ACTED;
    // A beam mount's record is closed only when the battle is drawn and the mount fired at least
    // once.
    if (drawn && mount_fired && cat == WEAPON_BEAM)
      Close_Beam_Record(f.mounts[k].weapon, backfire_damage, backfire_absorbed);
  }
  // The last beam shots are shown and their kills applied, drawn or not.
  Show_Beam_Shots(firer, fx, fy, target, tx, ty, at_missile);
  Flush_Group_Kills(target, at_missile);
  const int firer_death = Is_Combat_Ship_Dead(firer);
  if (firer_death > 0 && combat_data[firer].status == COMBATANT_IN_BATTLE) {
    Destroy_Ship(firer, COMBAT_SQUARE_PIXELS * combat_data[firer].grid_x,
                 COMBAT_SQUARE_PIXELS * combat_data[firer].grid_y, firer_death);
  }
  // Only a ship target can be destroyed here; the planet never is.
  if (at_missile == 0 && target > PLANET_SLOT && target < combat_total_ship_count &&
      combat_data[target].status == COMBATANT_IN_BATTLE) {
    const int death = Is_Combat_Ship_Dead(target);
    if (death > 0) {
      Destroy_Ship(target, COMBAT_SQUARE_PIXELS * combat_data[target].grid_x,
                   COMBAT_SQUARE_PIXELS * combat_data[target].grid_y, death);
    }
  }
  last_ship_status = -1;
  return fired;
}
