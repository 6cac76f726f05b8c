// What a mount may fire at, whether it reaches, and the beam modifiers of
// range and modifications.
#include <algorithm>

#include "game/combat/tactical/tactical.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// Beams reach range bands 0 through 8, the last index of the two penalty tables below.
constexpr int kBeamBands = 8;

}  // namespace

// Both tables are indexed by range band 0 to 8, and bands 0 and 1 cost nothing. At band 8 a beam
// loses 85 to hit and 65 percent damage.
const std::int16_t ranged_to_hit_penalty[9] = {0, 0, -10, -20, -30, -40, -55, -70, -85};
const std::int16_t ranged_damage_penalty[9] = {0, 0, -10, -20, -30, -40, -50, -60, -65};

// Returns -1 for row 0 and for any row outside the weapons table, so no category comparison
// matches it.
int Weapon_Category_Of(int weapon) {
  return weapon > 0 && weapon < NUM_WEAPONS ? weapons[weapon].category : -1;
}

// bits fills the low byte and bits2 the high byte, so a WFLAG_ above 0xFF tests bits2. Rows
// outside the table have no flags.
std::uint16_t Weapon_Flags(int weapon) {
  if (weapon <= 0 || weapon >= NUM_WEAPONS) return 0;
  return static_cast<std::uint16_t>(weapons[weapon].bits | (weapons[weapon].bits2 << 8));
}

// A heavy-modified beam cannot shoot at missile groups. Among fighters and specials, only the
// listed rows can.
bool Weapon_Can_Fire_At_Missiles(int weapon, std::uint16_t mods) {
  switch (Weapon_Category_Of(weapon)) {
    case WEAPON_BEAM:
      return (mods & MOD_HEAVY_BIT) == 0;
    case WEAPON_FIGHTER:
      return weapon == ROW_BEAM_FIGHTERS;
    case WEAPON_SPECIAL:
      return weapon == ROW_SPHERE_2 || weapon == ROW_ROCKETS || weapon == ROW_SPHERE_1;
    default:
      return false;
  }
}

bool Target_Is_Legal_For_Weapon(int weapon, std::uint16_t mods, int target, int at_missile) {
  if (weapon <= 0 || weapon >= NUM_WEAPONS) return false;
  const int cat = Weapon_Category_Of(weapon);
  // target indexes missile groups here and combat slots below. Torpedo groups are never targets,
  // and rockets may not fire at fighter groups.
  if (at_missile != 0) {
    if (target < 0 || target >= MAX_MISSILES || missile[target].weapon <= 0) return false;
    const int group_cat = Weapon_Category_Of(missile[target].weapon);
    if (group_cat == WEAPON_TORPEDO) return false;
    if (weapon == ROW_ROCKETS && group_cat == WEAPON_FIGHTER) return false;
    return Weapon_Can_Fire_At_Missiles(weapon, mods);
  }
  if (target < 0 || target >= combat_total_ship_count) return false;
  const s_combat_ship& t = combat_data[target];
  if (Ship_Is_In_Stasis(target)) return false;
  if ((Weapon_Flags(weapon) & WFLAG_SYSTEMS_ONLY) != 0 && t.graphics_set >= 8 &&
      t.graphics_set != 9) {
    return false;
  }
  // Bombs fire only at the planet slot. Rockets, allowed only by the missile branch above, never
  // fire at a combatant or the planet.
  if (cat == WEAPON_BOMB && target != PLANET_SLOT) return false;
  if (weapon == ROW_ROCKETS) return false;
  if (target == PLANET_SLOT) {
    constexpr int kNotAtPlanet[] = {28, 13, 32, 34, 35, 36, 37, 39, 44, 45};
    if (std::find(std::begin(kNotAtPlanet), std::end(kNotAtPlanet), weapon) !=
        std::end(kNotAtPlanet)) {
      return false;
    }
  } else if (weapon == ROW_BOARDING_CRAFT && t.owner >= 9) {
    return false;
  }
  // A black hole is not fired at a target whose black_hole_turns are still running.
  if (weapon == ROW_BLACK_HOLE && t.black_hole_turns > 0) return false;
  return true;
}

bool Weapon_In_Range(int mount, int firer, int target, int at_missile, int band) {
  const s_combat_mount m = combat_data[firer].mounts[mount];
  // A band of 0 means the range is measured here, to the group or the combatant as at_missile
  // says.
  if (band == 0)
    band = at_missile != 0 ? Range_To_Missile(firer, target) : Range_To_Ship(firer, target);
  // Point defense doubles the reckoned band and heavy halves it. A point-defense beam at band 5
  // reckons 10 and is out of reach; a heavy beam at band 17 reckons 8 and is in reach.
  if ((m.mods & MOD_POINT_DEFENSE_BIT) != 0) band *= 2;
  if ((m.mods & MOD_HEAVY_BIT) != 0) band /= 2;
  switch (Weapon_Category_Of(m.weapon)) {
    case WEAPON_BEAM:
      return band <= kBeamBands;
    case WEAPON_MISSILE:
    case WEAPON_TORPEDO:
    case WEAPON_FIGHTER:
      if (m.weapon == ROW_TORPEDO_19) return band <= 8;
      if (m.weapon == ROW_TORPEDO_40) return band <= 5;
      // All other missiles, torpedoes and fighters reach any band.
      return true;
    case WEAPON_BOMB:
      return at_missile == 0 && target == PLANET_SLOT &&
             band <= (Does_Combat_Ship_Have_Special(firer, SHIP_SPECIAL_TRANSPORTER) ? 4 : 1);
    case WEAPON_SPECIAL:
      switch (m.weapon) {
        case 13:
        case 32:
        case 36:
        case 44:
          return band <= 1;
        case 39:
          return band <= 4;
        case 33:
        case 34:
        case 35:
        case 37:
        case 45:
          return band <= 5;
        case 38:
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

std::int16_t Get_Beam_Range_To_Hit_Bonus(int slot, int band) {
  band = std::clamp(band, 0, 8);
  // Steady aim divides the band by three, so band 7 reads index 2 and gives -10 instead of -70.
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_STEADY_AIM)) band /= 3;
  return ranged_to_hit_penalty[band];
}

void Get_Beam_Weapon_Modifiers(int slot, int band, std::uint16_t mods, int weapon, int* to_hit,
                               int* damage_percent) {
  *to_hit = 0;
  *damage_percent = 100;
  // Heavy halves the band and point defense doubles it, capped at 8. For example, a heavy beam at
  // band 5 reads index 2, and a point-defense beam at band 3 reads index 6.
  int b = band;
  if ((mods & MOD_HEAVY_BIT) != 0) {
    b = band / 2;
  } else if ((mods & MOD_POINT_DEFENSE_BIT) != 0) {
    b = std::min(2 * band, 8);
  }
  // The tables end at band 8: farther bands read its figures.
  b = std::clamp(b, 0, 8);
  *to_hit += Get_Beam_Range_To_Hit_Bonus(slot, b);
  // At this point only the range penalty is in to_hit, so only that part is doubled. The
  // point-defense +25 below is added afterwards and is not doubled.
  if ((Weapon_Flags(weapon) & WFLAG_DOUBLE_RANGE_PENALTY) != 0) *to_hit *= 2;
  if (Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_BEAM_DAMAGE)) *damage_percent += 50;
  if ((mods & MOD_NO_RANGE_DAMAGE_BIT) == 0 &&
      (Weapon_Flags(weapon) & WFLAG_NO_RANGE_DAMAGE) == 0) {
    *damage_percent += ranged_damage_penalty[b];
  }
  // Example, a point-defense beam at band 3: to hit is -55 + 25 = -30, and damage is 100 - 50 - 50
  // = 0 percent, or 50 with the beam-damage special.
  if ((mods & MOD_POINT_DEFENSE_BIT) != 0) {
    *to_hit += 25;
    *damage_percent -= 50;
  } else if ((mods & MOD_HEAVY_BIT) != 0) {
    *damage_percent += 50;
  }
}
