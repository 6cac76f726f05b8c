// Estimates the rules share with the computer control: the damage a mount
// would do, whether a group can hurt a ship, and whether a sphere may be
// set off among friends.
#include <algorithm>

#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/rules/damage.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// Each boarding craft is counted as a fixed 100 damage.
constexpr int kBoardingCraftDamage = 100;

// The integer mean of the row's damage range, rounded down.
int Avg(int row) {
  return (weapons[row].min_damage + weapons[row].max_damage) / 2;
}

}  // namespace

// Uses the launcher's present owner when its slot is valid, so a launcher that changes hands
// changes the missile's side; otherwise the owner stored in the missile is used.
int Launcher_Owner(int m) {
  const s_missile& g = missile[m];
  return g.launcher >= 0 && g.launcher < combat_total_ship_count ? combat_data[g.launcher].owner
                                                                 : g.owner;
}

int Fighter_Unit_Damage(int row, int owner) {
  owner = std::clamp(owner, 0, 14);
  // Fighter rows use the owner's chosen bomb or beam weapon's maximum damage; row 0 or out of
  // range gives 0.
  auto max_of = [](int r) { return r > 0 && r < NUM_WEAPONS ? int{weapons[r].max_damage} : 0; };
  switch (row) {
    case ROW_BOARDING_CRAFT:
      return kBoardingCraftDamage;
    case ROW_BEAM_BOMB_FIGHTERS:
    case ROW_BOMB_FIGHTERS:
      return max_of(fighter_bomb_type[owner]);
    case ROW_BEAM_FIGHTERS:
      return max_of(fighter_beam_type[owner]);
    default:
      return 0;
  }
}

int Expected_Missile_Damage(int t, int row, int units, std::uint16_t bits, int owner) {
  const s_combat_ship& c = combat_data[t];
  int s = 0;
  // For the planet, shield_facings[0] is used when it has defences and [1] otherwise.
  if (t == PLANET_SLOT) {
    s = Does_Combat_Planet_Have_Defenses() != 0 ? c.shield_facings[0] : c.shield_facings[1];
  } else {
    s = c.system_hits[SYS_SHIELD] > 0 ? Shield_Absorption(c.shield_type) : 0;
    if (Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_NEBULA_SHIELDS)) s += NEBULA_SHIELD_BONUS;
  }
  const int o = std::clamp(owner, 0, 14);
  std::int32_t result = 0;
  // Fighters do (unit damage - shield) times units times 2, with no missile-defence roll.
  if (Weapon_Category_Of(row) == WEAPON_FIGHTER) {
    const int d = Fighter_Unit_Damage(row, owner) * ordnance_bonus[o] / 100;
    result = (d - s) * units * 2;
  } else {
    std::int32_t d = weapons[row].max_damage;
    if ((bits & MOD_EXTRA_DAMAGE_BIT) != 0) d = d * 3 / 2;
    if ((bits & MOD_MIRV_BIT) != 0) d *= 4;
    d = d * ordnance_bonus[o] / 100;
    // Missile defence drops with the owner's best guidance technology, or by 40 for owners past
    // the players. With d 20, defence 50 less 40, shield 5 and 3 units, the result is 90 * 45 /
    // 100 = 40.
    int m = c.missile_defense;
    if (owner >= 0 && owner < MAX_PLAYERS) {
      m -= colony_rules::Knows(owner, GUIDANCE_BEST)  ? 70
           : colony_rules::Knows(owner, GUIDANCE_MID) ? 40
           : colony_rules::Knows(owner, GUIDANCE_LOW) ? 20
                                                      : 0;
    } else {
      m -= 40;
    }
    // The 40 torpedo ignores missile defence; ECM halves only a defence still above zero.
    if (row == ROW_TORPEDO_40) m = 0;
    if (m < 0) {
      m = 0;
    } else if ((bits & MOD_ECM_BIT) != 0) {
      m /= 2;
    }
    if ((row == ROW_TORPEDO_20 || row == ROW_TORPEDO_40) && (bits & MOD_NO_RANGE_DAMAGE_BIT) == 0)
      d /= 2;
    result = (100 - m) * ((d - s) * units) / 100;
    if (c.cloak_state == CLOAK_ON) result /= 2;
  }
  return static_cast<int>(std::max<std::int32_t>(result, 0));
}

// Returns damage in hundredths. Shields are skipped against missiles (g non-zero) and for
// shield-piercing mounts, unless the target has nebula shields.
int Expected_Beam_Bomb_Damage(int a, int k, int t, int units, int band, int g) {
  const s_combat_mount mount = combat_data[a].mounts[k];
  const int row = mount.weapon;
  int s = 0;
  if (g == 0 && !((mount.mods & MOD_SHIELD_PIERCING_BIT) != 0 &&
                  !Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_NEBULA_SHIELDS))) {
    const s_combat_ship& c = combat_data[t];
    if (t == PLANET_SLOT) {
      s = c.shield_max;
    } else {
      s = c.system_hits[SYS_SHIELD] > 0 ? Shield_Absorption(c.shield_type) : 0;
      if (Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_NEBULA_SHIELDS)) s += NEBULA_SHIELD_BONUS;
      if ((Weapon_Flags(row) & WFLAG_PIERCING) != 0) s = 0;
    }
  }
  int miss = 0, bonus = 0, pct = 100;
  if (Weapon_Category_Of(row) == WEAPON_BEAM) {
    int to_hit = 0;
    Get_Beam_Weapon_Modifiers(a, band, mount.mods, row, &to_hit, &pct);
    // Miss chance is 40 minus the beam's to-hit, at most 95; bonus is attack value minus the
    // target's beam or missile defence.
    miss = std::min(95, 40 - to_hit);
    bonus =
        combat_data[a].attack_value -
        (g != 0 ? Missile_Dcv(missile[t].weapon, Launcher_Owner(t)) : combat_data[t].beam_defense);
  }
  // Ordnance bonus and range percentage combine: 110 and 100 give p 110, turning damage 5 to 10
  // into 6 to 11.
  const int p = ordnance_bonus[std::clamp<int>(combat_data[a].owner, 0, 14)] - 100 + pct;
  int low = std::max(1, (p * weapons[row].min_damage + 50) / 100);
  int high = std::max(low, (p * weapons[row].max_damage + 50) / 100);
  // Beams at the planet are halved, then quartered if the defender's best ship shield is the
  // quartering shield, or reduced by that shield otherwise.
  if (Weapon_Category_Of(row) == WEAPON_BEAM && g == 0 && t == PLANET_SLOT) {
    low /= 2;
    high /= 2;
    const int best = Best_Ship_Shield(combat_defender_player);
    if (best == QUARTERING_SHIELD_ROW) {
      low /= 4;
      high /= 4;
    } else {
      low = std::max(0, low - Shield_Absorption(best));
      high = std::max(0, high - Shield_Absorption(best));
    }
  }
  const std::int64_t r = std::int64_t{Actual_Expected_Damage(low, high, miss, bonus, s)} * units;
  // Widened to 64 bits before multiplying by units and clamped back into int range.
  return static_cast<int>(std::clamp<std::int64_t>(r, 0, INT32_MAX));
}

int Expected_Weapon_Damage(int a, int k, int t, int g, int band) {
  const s_combat_mount mount = combat_data[a].mounts[k];
  const int row = mount.weapon;
  if (row <= 0 || row >= NUM_WEAPONS || !Target_Is_Legal_For_Weapon(row, mount.mods, t, g))
    return 0;
  int units = 0;
  // Band 0 asks for the whole mount at band 1, with no arc, ammo, switch or range check.
  if (band == 0) {
    units = mount.count;
    band = 1;
  } else {
    const int bearing =
        g != 0 ? Relative_Bearing_XY(a, missile[t].px, missile[t].py) : Relative_Bearing(a, t);
    const bool ammo_ok =
        Weapon_Category_Of(row) == WEAPON_TORPEDO ? mount.ammo == 0 : mount.ammo != 0;
    if (Weapon_Is_On(a, k) && (mount.arcs & Get_Weapon_Arc(bearing)) != 0 && ammo_ok &&
        Weapon_In_Range(k, a, t, g, band)) {
      units = mount.shots_left;
    }
  }
  if (units == 0) return 0;
  int result = 0;
  const int cat = Weapon_Category_Of(row);
  if (cat == WEAPON_MISSILE || cat == WEAPON_TORPEDO || cat == WEAPON_FIGHTER) {
    // Missile, torpedo and fighter mounts are never counted against missiles.
    if (g != 0) return 0;
    result = Expected_Missile_Damage(t, row, units, mount.mods, combat_data[a].owner);
  } else if (cat == WEAPON_BEAM || cat == WEAPON_BOMB) {
    // In hundredths: quartered first, then rounded up to whole points.
    std::int64_t hundredths = Expected_Beam_Bomb_Damage(a, k, t, units, band, g);
    // Quarter damage is applied in hundredths before rounding up, and the early return keeps it
    // from being applied twice further down.
    if (g == 0 && Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_QUARTER_DAMAGE)) hundredths /= 4;
    return static_cast<int>((hundredths + 99) / 100);
  } else if (cat == WEAPON_SPECIAL) {
    // Against a missile, size and shield count as 0; otherwise sphere and similar rows scale with
    // the target's size class plus one.
    const int h = g != 0 ? 0 : combat_data[t].size_class;
    const int s = g != 0 ? 0 : Shield_Absorption(combat_data[t].shield_type);
    switch (row) {
      case ROW_SPHERE_2:
      case ROW_GYRO:
        result = units * Avg(row) * (h + 1);
        break;
      case ROW_STASIS:
      case ROW_BLACK_HOLE:
        // Stasis and the black hole get a fixed 1000, whatever the target.
        result = 1000;
        break;
      case ROW_ROCKETS:
        // Against missiles: 70% less 10 per band past the first, times units, rounded to whole
        // hits before multiplying by the missile's hits. At band 2 with 3 units, (180 + 50) / 100
        // = 2.
        result = g != 0
                     ? ((70 - (band - 1) * 10) * units + 50) / 100 *
                           Get_Missile_Hits(missile[t].weapon, Launcher_Owner(t), missile[t].mods)
                     : 0;
        break;
      case ROW_WEB:
      case ROW_CONVERTER:
      case ROW_WEB_2:
        result = (Avg(row) - s) * units * 4;
        break;
      case ROW_SPHERE_1:
        result = (Avg(row) - s) * units * (h + 1);
        break;
      case ROW_TRACTOR:
        // A tractor scores only against a ship that is moving.
        result = g == 0 && combat_data[t].current_speed > 0 ? 50 : 0;
        break;
      case ROW_SPHERE_0:
        result = (Avg(row) - s) * units * (h + 1) * 4;
        break;
      default:
        result = 0;
        break;
    }
  }
  if (g == 0 && Does_Combat_Ship_Have_Special(t, SHIP_SPECIAL_QUARTER_DAMAGE)) result /= 4;
  return std::max(result, 0);
}

// True when one unit's damage, without ordnance or mods, beats the ship's shield absorption; a
// destroyed shield counts as 0.
bool Will_Missile_Do_Damage(int ship, int m) {
  const s_missile& g = missile[m];
  if (g.weapon <= 0 || g.weapon >= NUM_WEAPONS) return false;
  const int unit = Weapon_Category_Of(g.weapon) == WEAPON_FIGHTER
                       ? Fighter_Unit_Damage(g.weapon, Launcher_Owner(m))
                       : weapons[g.weapon].max_damage;
  const s_combat_ship& c = combat_data[ship];
  const int s = c.system_hits[SYS_SHIELD] > 0 ? Shield_Absorption(c.shield_type) : 0;
  return unit > s;
}

// Ships in battle and not in stasis weigh 2 within one square and 1 at two; missiles and fighters
// within three squares count by number, and torpedoes are ignored. One adjacent enemy (30) against
// one friend at range 2 (10) scores 20, so firing is allowed.
bool Safe_To_Fire_Sphere_Weapon(int s) {
  int own_ships = 0, enemy_ships = 0, own_fighters = 0, enemy_fighters = 0, own_missiles = 0,
      enemy_missiles = 0;
  const int owner = combat_data[s].owner;
  for (int o = 1; o < combat_total_ship_count; ++o) {
    if (o == s || combat_data[o].status != COMBATANT_IN_BATTLE || Ship_Is_In_Stasis(o)) continue;
    const int r = Range_To_Ship(s, o);
    const int weight = r <= 1 ? 2 : r == 2 ? 1 : 0;
    if (combat_data[o].owner == owner) {
      own_ships += weight;
    } else {
      enemy_ships += weight;
    }
  }
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon <= 0 || Weapon_Category_Of(g.weapon) == WEAPON_TORPEDO) continue;
    if (Range_To_XY(s, g.px, g.py) >= 3) continue;
    const bool own = Missile_Owner(m) == owner;
    if (Weapon_Category_Of(g.weapon) == WEAPON_FIGHTER) {
      (own ? own_fighters : enemy_fighters) += g.count;
    } else {
      (own ? own_missiles : enemy_missiles) += g.count;
    }
  }
  const int score = enemy_ships * 15 + enemy_fighters * 5 + enemy_missiles - own_fighters * 8 -
                    own_missiles - own_ships * 10;
  return score >= 0;
}
