// A group arriving at its target: fighters landing home, lightning fields
// and point defence, the missile or torpedo hits, the fighters' attacks,
// and what the group does afterwards.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// Resolve_Missile settles a projectile group reaching its target. Fighters aimed at their launcher
// land and refill empty bays, and beam fighters strafe an enemy group. A ship or planet target
// first suffers lightning-field losses and point defence from Final_Fire. Then a missile salvo
// rolls, or fighters capture, strafe and bomb. Fighters_Afterwards afterwards sends spent fighters
// home or removes them, and fighter shots hit when their adjusted roll reaches kFighterHitRoll.
constexpr int kFighterHitRoll = 40;

// Subtracted from the target's missile defence: only the best guidance tech the owner knows counts
// (70, 40 or 20), owners 8 and above get 40 and negative owners none.
int Guidance(int owner) {
  if (owner >= 8) return 40;
  if (owner < 0) return 0;
  if (colony_rules::Knows(owner, GUIDANCE_BEST)) return 70;
  if (colony_rules::Knows(owner, GUIDANCE_MID)) return 40;
  if (colony_rules::Knows(owner, GUIDANCE_LOW)) return 20;
  return 0;
}

// With no phases left, fighters retarget their launcher with target_kind 0 so the next
// Resolve_Missile lands them, provided it is a functional ship of the same owner and they are not
// boarding craft; otherwise they are removed. Groups with phases left are retargeted once the
// planet has no defences.
void Fighters_Afterwards(int m) {
  s_missile& g = missile[m];
  if (g.weapon <= 0) return;
  if (g.phase_count == 0) {
    const bool home = g.launcher >= 0 && g.launcher < combat_total_ship_count &&
                      combat_data[g.launcher].owner == g.owner &&
                      Combat_Ship_Is_Functional(g.launcher) && g.weapon != ROW_BOARDING_CRAFT;
    if (home) {
      g.target_id = g.launcher;
      g.target_kind = 0;
      g.armed = 1;
    } else {
      Kill_Missile(m);
    }
  } else if (g.target_kind == 0 && g.target_id == PLANET_SLOT &&
             Does_Combat_Planet_Have_Defenses() == 0) {
    Retarget_Missile(m);
  }
}

}  // namespace

// One beam shot per fighter at a ship, the planet or, with at_missile, another group, summing hull
// damage into *damage and absorbed damage into *absorbed; both are zeroed first and stay 0 without
// a valid beam row.
void Fire_Fighter_Beam(int m, int facing, int at_missile, int* damage, int* absorbed) {
  const s_missile& g = missile[m];
  const int owner = std::clamp(Launcher_Owner(m), 0, 14);
  const int row = fighter_beam_type[owner];
  *damage = *absorbed = 0;
  if (row <= 0 || row >= NUM_WEAPONS) return;
  const std::uint16_t flags = Weapon_Flags(row);
  const std::uint16_t mods = (flags & WFLAG_PIERCING) != 0 ? MOD_SHIELD_PIERCING_BIT : 0;
  const int minimum = weapons[row].min_damage;
  const int spread = weapons[row].max_damage - minimum;
  const int t = g.target_id;
  int base = Fighter_Ocv(owner);
  if (at_missile != 0) {
    base -= Missile_Dcv(missile[t].weapon, Launcher_Owner(t));
  } else {
    base -= combat_data[t].beam_defense;
  }
  const int shots = g.count;
  for (int i = 0; i < shots && missile[m].weapon > 0 && Is_Missile_Target_Alive(m); ++i) {
    int r = static_cast<int>(Random(100));
    // Raw rolls above 95 count as 100, others add the attack-minus-defence bonus capped at 100;
    // with spread 5, a result of 70 deals 30 * 6 / 60 = 3 above the minimum.
    r = r > 95 ? 100 : std::min(100, r + base);
    if (r < kFighterHitRoll) continue;
    int d = spread > 0 ? (r - kFighterHitRoll) * (spread + 1) / 60 + minimum : minimum;
    if (at_missile == 0) {
      if (t == PLANET_SLOT) d /= 2;
      if (d <= 0) continue;
      int a = 0;
      Apply_Ship_Damage(t, &d, &a, facing, mods, flags, 0, 0, 0);
      *damage += d;
      *absorbed += a;
      if (t != PLANET_SLOT && Is_Combat_Ship_Dead(t) != 0) break;
    } else {
      Apply_Damage_To_Missile(t, &d);
      missile[t].count = static_cast<std::int16_t>(missile[t].count - d);
      *damage += d;
    }
  }
  // A target group emptied by the strafing is removed only after this group has been given a new
  // target.
  if (at_missile != 0 && missile[t].weapon > 0 && missile[t].count <= 0) {
    Retarget_Missile(m);
    Kill_Missile(t);
  }
}

void Fire_Fighter_Bomb(int m, int facing, int* damage, int* absorbed) {
  const s_missile& g = missile[m];
  const int owner = std::clamp(Launcher_Owner(m), 0, 14);
  const int row = fighter_bomb_type[owner];
  *damage = *absorbed = 0;
  if (row <= 0 || row >= NUM_WEAPONS) return;
  const std::uint16_t flags = Weapon_Flags(row);
  const std::uint16_t mods = (flags & WFLAG_PIERCING) != 0 ? MOD_SHIELD_PIERCING_BIT : 0;
  const int minimum = weapons[row].min_damage;
  const int spread = weapons[row].max_damage - minimum;
  const int t = g.target_id;
  // One bomb a fighter, also after the target has broken up.
  for (int i = 0; i < g.count; ++i) {
    // The offset 100 / (2 * spread) lets top rolls reach the maximum: with spread 4 it is 12, so a
    // roll of 0 gives the minimum and rolls of 88 and up give minimum + 4.
    int d = spread > 0
                ? (100 / (2 * spread) + static_cast<int>(Random(100))) * spread / 100 + minimum
                : minimum;
    if (d <= 0) continue;
    int a = 0;
    Apply_Ship_Damage(t, &d, &a, facing, mods, flags, 0, 0, 0);
    *damage += d;
    *absorbed += a;
  }
}

// Point-defence beams, rockets and, when the group arrives on the ship's own square, a sphere
// mount not on hold fire at the group before impact; every switch is held so each Fire_Ship call
// fires just the one mount switched on, then all are restored.
void Final_Fire(int ship, int x, int y, int m) {
  if (!Will_Missile_Do_Damage(ship, m) || Weapon_Category_Of(missile[m].weapon) == WEAPON_TORPEDO ||
      missile[m].count <= 0) {
    return;
  }
  s_combat_ship& c = combat_data[ship];
  std::int8_t saved[8];
  for (int k = 0; k < 8; ++k) {
    saved[k] = c.mounts[k].fire_switch;
    c.mounts[k].fire_switch = FIRE_HOLD;
  }
  const int offset = Ship_Center_Offsets(ship);
  for (int k = 0; k < 8 && missile[m].weapon > 0 && missile[m].count > 0; ++k) {
    const int row = c.mounts[k].weapon;
    const bool point_defense =
        Weapon_Category_Of(row) == WEAPON_BEAM && (c.mounts[k].mods & MOD_POINT_DEFENSE_BIT) != 0;
    const bool sphere = row == ROW_SPHERE_2 && saved[k] != FIRE_HOLD &&
                        Safe_To_Fire_Sphere_Weapon(ship) && x / COMBAT_SQUARE_PIXELS == c.grid_x &&
                        y / COMBAT_SQUARE_PIXELS == c.grid_y;
    if (!point_defense && row != ROW_ROCKETS && !sphere) continue;
    c.mounts[k].fire_switch = FIRE_ON;
    Fire_Ship(ship, x - offset, y - offset, m, missile[m].px, missile[m].py, 1);
    combat_data[ship].mounts[k].fire_switch = FIRE_HOLD;
  }
  for (int k = 0; k < 8; ++k) combat_data[ship].mounts[k].fire_switch = saved[k];
}

// Always returns 0; bad indices, empty slots and unarmed groups do nothing, and the warning flag
// is cleared in every case.
int Resolve_Missile(int m, int x, int y) {
  missile_warning = 0;
  if (m < 0 || m >= MAX_MISSILES || missile[m].weapon <= 0 || missile[m].armed == 0) return 0;
  const int cat = Weapon_Category_Of(missile[m].weapon);
  // Fighters landing on their carrier.
  if (missile[m].target_kind == 0 && missile[m].target_id == missile[m].launcher) {
    const int launcher = missile[m].launcher;
    // Fighters refill empty bays of their own weapon: n is count / FIGHTERS_PER_BAY, and each
    // mount keeps its count or takes what is left of n. With n = 3 and two empty mounts of count
    // 2, the first stays 2 and the second becomes 1; any rest is lost with the group.
    int n = missile[m].count / FIGHTERS_PER_BAY;
    if (launcher >= 0 && launcher < combat_total_ship_count) {
      for (int k = 0; k < 8 && n > 0; ++k) {
        if (combat_data[launcher].mounts[k].weapon != missile[m].weapon ||
            combat_data[launcher].mounts[k].ammo != 0) {
          continue;
        }
        combat_data[launcher].mounts[k].ammo = 1;
        combat_data[launcher].mounts[k].shots_left = 0;
        if (combat_data[launcher].mounts[k].count <= n) {
          n -= combat_data[launcher].mounts[k].count;
        } else {
          combat_data[launcher].mounts[k].count = static_cast<std::uint8_t>(n);
          n = 0;
        }
      }
    }
    Kill_Missile(m);
    return 0;
  }
  if (!Is_Missile_Target_Alive(m)) return 0;
  if (missile[m].target_kind == 1) {
    // A group reaching another group: fighters attack it with their beams.
    if (cat == WEAPON_FIGHTER) {
      // Fighters are disarmed on contact and only the beam rows strafe; any other category meeting
      // a group is removed.
      missile[m].armed = 0;
      int d = 0, a = 0;
      if (missile[m].weapon == ROW_BEAM_FIGHTERS || missile[m].weapon == ROW_BEAM_BOMB_FIGHTERS) {
        Fire_Fighter_Beam(m, 0, 1, &d, &a);
        if (missile[m].weapon == ROW_BEAM_FIGHTERS && missile[m].phase_count > 0)
          --missile[m].phase_count;
      }
      Fighters_Afterwards(m);
    } else {
      Kill_Missile(m);
    }
    return 0;
  }
  const int t = missile[m].target_id;
  // Units are struck off with even chance per draw, the loop bound shrinking as they go; the
  // planet slot is never checked for a field.
  if (Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_LIGHTNING) && t != PLANET_SLOT) {
    for (int i = 0; i < missile[m].count; ++i) {
      if (Random(100) < 50) --missile[m].count;
    }
    Lightning_Field(t, m);
  }
  Final_Fire(t, x, y, m);
  if (missile[m].weapon <= 0) return 0;
  if (missile[m].count <= 0) {
    Kill_Missile(m);
    return 0;
  }
  const int owner = std::clamp<int>(missile[m].owner, 0, 14);
  if (cat != WEAPON_FIGHTER) {
    const s_combat_ship& target = combat_data[t];
    const int facing = Facing_Shield(Relative_Bearing_XY(t, missile[m].px, missile[m].py));
    // Defence left after guidance is floored at 0, halved by ECM and ignored by one torpedo row.
    int defense = target.missile_defense - Guidance(missile[m].owner);
    if (defense < 0) defense = 0;
    if ((missile[m].mods & MOD_ECM_BIT) != 0) defense /= 2;
    if (missile[m].weapon == ROW_TORPEDO_40) defense = 0;
    int count = missile[m].count;
    if ((missile[m].mods & MOD_MIRV_BIT) != 0) count *= 4;
    int bonus = ordnance_bonus[owner];
    if ((missile[m].mods & MOD_EXTRA_DAMAGE_BIT) != 0) bonus += 50;
    // Damage per unit is bonus percent of the row's maximum: bonus 100 on maximum 20 gives 20, or
    // 30 with the extra-damage mod.
    int unit = bonus * weapons[missile[m].weapon].max_damage / 100;
    if ((missile[m].weapon == ROW_TORPEDO_20 || missile[m].weapon == ROW_TORPEDO_40) &&
        (missile[m].mods & MOD_NO_RANGE_DAMAGE_BIT) == 0) {
      // After the first 20 pixels flown, each further 20 costs one loss step, so 70 further pixels
      // cost 3; a unit worn to nothing makes the whole salvo miss.
      const int flown = missile[m].weapon == ROW_TORPEDO_20
                            ? missile[m].speed * COMBAT_SQUARE_PIXELS - missile[m].move_points - 20
                            : LONG_FLIGHT - missile[m].move_points - 20;
      unit -= (std::max(flown, 0) / 20) *
              (missile[m].weapon == ROW_TORPEDO_20 ? ROW20_LOSS : ROW40_LOSS);
      if (unit <= 0) count = 0;
    }
    if (t == PLANET_SLOT && cat == WEAPON_TORPEDO) unit /= 2;
    const std::uint16_t mods = missile[m].mods;
    int hull = 0, shields = 0;
    // Every unit of the salvo rolls, also once the target has broken up.
    for (int i = 0; i < count; ++i) {
      // The device's and the cloak's chances to turn the unit aside are
      // both drawn, whatever the first of them did.
      int roll = static_cast<int>(Random(100));
      // A forced roll of 0 always misses because defence is never negative.
      if (Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_MISS_CHANCE) && Random(100) < 30) roll = 0;
      if (combat_data[t].cloak_state == CLOAK_ON && Random(100) < 50) roll = 0;
      if (roll <= defense) continue;
      // The all-facings mod hits each shield facing once per unit; otherwise only the facing
      // toward the group's position is hit.
      const int times = (mods & MOD_ALL_FACINGS_BIT) != 0 ? NUM_SHIELD_FACINGS : 1;
      for (int k = 0; k < times; ++k) {
        int d = unit, a = 0;
        if (d <= 0) break;
        Apply_Ship_Damage(t, &d, &a, times > 1 ? k : facing, mods, 0, 0, 0,
                          (mods & MOD_DRIVE_ONLY_BIT) != 0 ? 1 : 0);
        hull += d;
        shields += a;
      }
    }
    Show_Missile_Hit(m, t, hull, shields);
    Kill_Missile(m);
  } else {
    missile[m].armed = 0;
    const int facing = Find_Weakest_Shield(t);
    int d = 0, a = 0, hull = 0, shields = 0;
    switch (missile[m].weapon) {
      case ROW_BOARDING_CRAFT:
        Resolve_Capture(missile[m].launcher, t, missile[m].count, x, y);
        if (missile[m].weapon > 0 && missile[m].phase_count > 0) --missile[m].phase_count;
        break;
      case ROW_BEAM_FIGHTERS:
      case ROW_BEAM_BOMB_FIGHTERS:
        Fire_Fighter_Beam(m, facing, 0, &d, &a);
        hull += d;
        shields += a;
        if (missile[m].weapon == ROW_BEAM_FIGHTERS && missile[m].phase_count > 0)
          --missile[m].phase_count;
        break;
      default:
        break;
    }
    // Every group but beam-only fighters spends all remaining phases on bombs, so bomb-carrying
    // beam fighters bomb after strafing.
    while (missile[m].weapon > 0 && missile[m].weapon != ROW_BEAM_FIGHTERS &&
           missile[m].phase_count > 0) {
      Fire_Fighter_Bomb(m, facing, &d, &a);
      hull += d;
      shields += a;
      --missile[m].phase_count;
    }
    // Boarding craft fire no beams: the capture's report box tells what they
    // did (and the target may be their own side's by now).
    if (missile[m].weapon > 0 && missile[m].weapon != ROW_BOARDING_CRAFT)
      Fighter_Combat_SFX(m, x, y, hull, shields);
  }
  // A ship killed by the hit is destroyed with the death kind returned by Is_Combat_Ship_Dead.
  if (t != PLANET_SLOT && combat_data[t].status == COMBATANT_IN_BATTLE) {
    const int death = Is_Combat_Ship_Dead(t);
    if (death != 0) {
      Destroy_Ship(t, COMBAT_SQUARE_PIXELS * combat_data[t].grid_x,
                   COMBAT_SQUARE_PIXELS * combat_data[t].grid_y, death);
    }
  }
  if (cat == WEAPON_FIGHTER) Fighters_Afterwards(m);
  return 0;
}
