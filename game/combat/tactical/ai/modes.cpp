// Side strengths, the retreat test and each side's mode for the turn: how
// much missile damage survives the enemy's point defence, the beam output
// left, and whether a computer side closes in, holds or leaves.
#include <algorithm>
#include <cstdint>

#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// Slots of the count array n in Get_Effective_Missile_Strength: missile rows from slot 0, fighter
// rows from slot 4, torpedo row 18 in slot 7 and torpedo row 20 in slot 8; kOrdinalRow gives the
// row each slot is scored with.
constexpr int kOrdinals = 10;
// Only slots 0 to 6 are thinned by point defence; Next_Ordinal returns 7 once none of them has
// units left.
constexpr int kLastPlainOrdinal = 6;
// Weapon rows of the missile ordinals of the strength estimate.
constexpr int kOrdinalRow[kOrdinals] = {14, 15, 16, 17, 29, 30, 31, 18, 20, 38};
// A fighter mount adds four units per weapon to n but only its count to total: a mount of 2 adds 8
// and 2.
constexpr int kFighterUnitsPerWeapon = 4;
constexpr int kDefaultMissileBand = 2;
// Ratio Retreat_Check uses instead of a percentage when the side it divides by has no weighted
// hits.
constexpr std::uint32_t kNoSideLeft = 3000000000u;
constexpr std::int32_t kEnemyBeamsLeftThreshold = 50;
// Shots per kill when a shot's expected damage is zero or less.
constexpr std::int32_t kShotsPerKillNone = 1000;

// The planet slot counts only while it has some defence; every other slot always counts.
bool Planet_Counts(int slot) {
  return slot != PLANET_SLOT || Does_Combat_Planet_Have_Defenses() != 0;
}

// First slot from `from` up to kLastPlainOrdinal with units left; `from` itself is returned while
// it has units, so the caller stays on a slot until it is empty. Example: n = {0, 0, 5, ...} and
// from 0 give 2.
int Next_Ordinal(const std::int32_t* n, int from) {
  int j = from;
  while (j <= kLastPlainOrdinal && n[j] <= 0) ++j;
  return j;
}

template <typename Pick>
std::int32_t Beam_Sum(int side, Pick pick) {
  std::int32_t sum = 0;
  for (int s = 0; s < combat_total_ship_count; ++s) {
    if (!In_Battle(s) || combat_data[s].owner != side) continue;
    for (int k = 0; k < 8; ++k) {
      const int row = combat_data[s].mounts[k].weapon;
      if (Weapon_Category_Of(row) != WEAPON_BEAM && row != ROW_TORPEDO_19) continue;
      if (pick(s, k)) sum += Get_Effective_Weapon_Damage(s, k);
    }
  }
  return sum;
}

}  // namespace

// The point-defence halving, rounded up, comes before the heavy ×1.5, rounded down. Example: max
// 10 with both bits gives 11/2 = 5, then 5*3/2 = 7, so a count of 3 yields 21.
std::int32_t Get_Effective_Weapon_Damage(int slot, int k) {
  const s_combat_mount& m = combat_data[slot].mounts[k];
  if (m.weapon <= 0 || m.weapon >= NUM_WEAPONS) return 0;
  std::int32_t figure = weapons[m.weapon].max_damage;
  if ((m.mods & MOD_POINT_DEFENSE_BIT) != 0) figure = (figure + 1) / 2;
  if ((m.mods & MOD_HEAVY_BIT) != 0) figure = figure * 3 / 2;
  return std::int32_t{m.count} * figure;
}

// Kills among units missiles of the given row by *shots shots of mount k, spending the shots;
// torpedo rows return 0 and leave *shots alone. A negative m uses the default band.
std::int32_t Average_Missile_Kills(int slot, int k, std::int32_t units, int row,
                                   std::int32_t* shots, int m) {
  if (Weapon_Category_Of(row) == WEAPON_TORPEDO) return 0;
  const s_combat_ship& c = combat_data[slot];
  const s_combat_mount& mount = c.mounts[k];
  int band = m >= 0 ? Range_To_XY(slot, missile[m].px, missile[m].py) : kDefaultMissileBand;
  band = std::clamp(band, 0, 8);
  const int miss = std::min(95, 40 - ranged_to_hit_penalty[band] +
                                    Missile_Dcv(row, Other_Side(c.owner)) - c.attack_value);
  const int weapon = mount.weapon > 0 && mount.weapon < NUM_WEAPONS ? mount.weapon : 0;
  // Five times (min + max) is ten times the average damage, the scale of h: min 2 and max 6 give
  // 40 for an average of 4.
  std::int32_t p = (weapons[weapon].min_damage + weapons[weapon].max_damage) * 5;
  if ((mount.mods & MOD_NO_RANGE_DAMAGE_BIT) == 0 &&
      (Weapon_Flags(weapon) & WFLAG_NO_RANGE_DAMAGE) == 0 &&
      !Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_BEAM_DAMAGE)) {
    p -= p * std::abs(ranged_damage_penalty[band]) / 100;
  }
  const std::int32_t h = std::int32_t{Get_Missile_Hits(row, 0, 0)} * 10;
  const std::int32_t f = (100 - miss) * p / 100;
  // Shots per kill, rounded up; example h 30 and f 20 give (30 + 19) / 20 = 2.
  const std::int32_t g = f >= h ? 1 : f <= 0 ? kShotsPerKillNone : (h + f - 1) / f;
  const std::int32_t kills = *shots / g;
  // With more kills than units only g*units shots are spent and the rest go to the next slot:
  // shots 5, g 2, units 1 leave 3 shots and return 1. Otherwise every shot is used up.
  if (kills > units) {
    *shots -= g * units;
    return units;
  }
  *shots = 0;
  return kills;
}

// Damage p's missiles, fighters and torpedoes still carry after the opponent's point defence and
// best shield. beam_left receives the opponent's full beam strength when p has no missiles or
// fighters, else the max damage of the shots its anti-missile mounts had over.
std::int32_t Get_Effective_Missile_Strength(int p, std::int32_t* beam_left) {
  const int e = Other_Side(p);
  const int best_shield = Best_Ship_Shield(e);
  const int s = Shield_Absorption(best_shield);
  std::int32_t n[kOrdinals] = {};
  std::int32_t total = 0;
  for (int slot = 0; slot < combat_total_ship_count; ++slot) {
    if (!In_Battle(slot) || combat_data[slot].owner != p) continue;
    for (int k = 0; k < 8; ++k) {
      const s_combat_mount& mt = combat_data[slot].mounts[k];
      const int cat = Weapon_Category_Of(mt.weapon);
      if (mt.count == 0 ||
          (cat != WEAPON_MISSILE && cat != WEAPON_TORPEDO && cat != WEAPON_FIGHTER))
        continue;
      if ((cat == WEAPON_MISSILE || cat == WEAPON_FIGHTER) && mt.ammo <= 0) continue;
      if (mt.weapon >= ROW_MISSILE_FIRST && mt.weapon <= ROW_MISSILE_LAST) {
        n[mt.weapon - ROW_MISSILE_FIRST] += mt.count;
        total += mt.count;
      } else if (mt.weapon >= ROW_BEAM_BOMB_FIGHTERS && mt.weapon <= ROW_BEAM_FIGHTERS) {
        n[4 + mt.weapon - ROW_BEAM_BOMB_FIGHTERS] += kFighterUnitsPerWeapon * mt.count;
        total += mt.count;
      } else if (mt.weapon == ROW_TORPEDO_18) {
        n[7] += mt.count;
      } else if (mt.weapon == ROW_TORPEDO_20) {
        n[8] += mt.count;
      }
    }
  }
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon < ROW_BEAM_BOMB_FIGHTERS || g.weapon > ROW_BEAM_FIGHTERS || g.count <= 0) continue;
    if (g.launcher < 0 || g.launcher >= combat_total_ship_count || Launcher_Owner(m) != p) continue;
    n[4 + g.weapon - ROW_BEAM_BOMB_FIGHTERS] += g.count;
    total += g.count;
  }
  std::int32_t left = 0;
  if (total == 0) {
    left = Get_Effective_Beam_Strength(e);
  } else {
    // The other side's point defence thins the volley.
    int j = Next_Ordinal(n, 0);
    // Anti-missile beam mounts spend their shots on slot j, then the next slot with units; both
    // loops stop once slots 0 to 6 are empty.
    for (int slot = 0; slot < combat_total_ship_count && j <= kLastPlainOrdinal; ++slot) {
      if (!In_Battle(slot) || combat_data[slot].owner != e) continue;
      for (int k = 0; k < 8 && j <= kLastPlainOrdinal; ++k) {
        const s_combat_mount& mt = combat_data[slot].mounts[k];
        if (Weapon_Category_Of(mt.weapon) != WEAPON_BEAM ||
            !Weapon_Can_Fire_At_Missiles(mt.weapon, mt.mods))
          continue;
        std::int32_t shots = mt.count;
        do {
          n[j] -= Average_Missile_Kills(slot, k, n[j], kOrdinalRow[j], &shots, -1);
          j = Next_Ordinal(n, j);
        } while (j <= kLastPlainOrdinal && shots != 0);
        left += shots * weapons[mt.weapon].max_damage;
      }
    }
  }
  if (beam_left != nullptr) *beam_left = left;
  std::int32_t result = 0;
  for (int j = 0; j < kOrdinals; ++j) {
    const std::int32_t d = weapons[kOrdinalRow[j]].max_damage;
    // Example d 20, s 5: 15 a unit, or 5 behind a quartering shield.
    result += best_shield == QUARTERING_SHIELD_ROW ? n[j] * (d / 4) : n[j] * std::max(0, d - s);
  }
  return result;
}

std::int32_t Get_Effective_Beam_Strength(int side) {
  return Beam_Sum(side, [](int, int) { return true; });
}

std::int32_t Get_Long_Range_Beam_Strength(int side) {
  return Beam_Sum(side, [](int s, int k) {
    const s_combat_mount& m = combat_data[s].mounts[k];
    if (m.weapon == ROW_TORPEDO_19 || (m.mods & MOD_HEAVY_BIT) != 0) return true;
    return Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_STEADY_AIM) &&
           ((Weapon_Flags(m.weapon) & WFLAG_NO_RANGE_DAMAGE) != 0 ||
            Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_BEAM_DAMAGE) ||
            (m.mods & MOD_NO_RANGE_DAMAGE_BIT) != 0);
  });
}

// A one-round estimate: each combatant in slot order hits the opponent it can hurt most, and that
// damage comes off the target's hits before the next one picks. Human sides, a retreat flag other
// than 1 and an enemy dissipator rule retreat out.
bool Retreat_Check(int p) {
  if (p < 0 || p >= MAX_PLAYERS || player[p].objective == OBJECTIVE_HUMAN) return false;
  if (ai_retreat_flag != 1 || Enemy_Dissipator_Exists(p)) return false;
  std::int32_t hits[MAX_COMBAT_SLOTS] = {};
  std::int64_t own = 0, enemy = 0;
  for (int i = 0; i < combat_total_ship_count; ++i) {
    if (!In_Battle(i) || !Planet_Counts(i)) continue;
    hits[i] = Get_Total_Hits(i);
    // The planet weighs three times in the totals; hits[] keeps its unweighted hits.
    const std::int64_t weight = i == PLANET_SLOT ? 3 : 1;
    (combat_data[i].owner == p ? own : enemy) += weight * hits[i];
  }
  std::int64_t own_dealt = 0, enemy_dealt = 0;
  for (int i = 0; i < combat_total_ship_count; ++i) {
    if (!In_Battle(i) || !Planet_Counts(i)) continue;
    std::int32_t best = 0;
    int target = -1;
    for (int t = 0; t < combat_total_ship_count; ++t) {
      if (!In_Battle(t) || !Planet_Counts(t) || combat_data[t].owner == combat_data[i].owner)
        continue;
      std::int32_t sum = 0;
      for (int k = 0; k < 8; ++k) sum += Expected_Weapon_Damage(i, k, t, 0, 0);
      const std::int32_t dealt = std::min(sum, hits[t]);
      if (target < 0 || dealt > best) {
        best = dealt;
        target = t;
      }
    }
    if (target < 0 || best <= 0) continue;
    hits[target] -= best;
    (combat_data[i].owner == p ? own_dealt : enemy_dealt) += best;
  }
  // Example: own_dealt 30 of enemy 300 gives a = 10, enemy_dealt 120 of own 200 gives b = 60, and
  // 60 > 50 means retreat.
  const std::uint32_t a =
      enemy == 0 ? kNoSideLeft : static_cast<std::uint32_t>(own_dealt * 100 / enemy);
  const std::uint32_t b =
      own == 0 ? kNoSideLeft : static_cast<std::uint32_t>(enemy_dealt * 100 / own);
  // Compared as the unsigned numbers they are: five times "no side left"
  // wraps around.
  return b > static_cast<std::uint32_t>(5u * a);
}

std::uint8_t Get_Player_Mode(int p) {
  if (Retreat_Check(p)) return MODE_RETREAT;
  const int e = Other_Side(p);
  std::int32_t unused = 0, en_left = 0;
  const std::int32_t my_m = Get_Effective_Missile_Strength(p, &unused);
  const std::int32_t my_l = Get_Long_Range_Beam_Strength(p);
  // en_left is the beam damage Other_Side(e) keeps after meeting e's volley, not e's own beams.
  const std::int32_t en_m = Get_Effective_Missile_Strength(e, &en_left);
  const std::int32_t my_b = Get_Effective_Beam_Strength(p);
  const std::int32_t en_b = Get_Effective_Beam_Strength(e);
  const std::int32_t en_l = Get_Long_Range_Beam_Strength(e);
  const int present = player_mode[std::clamp(p, 0, 14)];
  if (std::int64_t{en_m} + en_l < std::int64_t{my_m} + my_l && present != MODE_CLOSE_IN &&
      present != MODE_CLOSE_IN_SHIPS) {
    // Example en_b 80: a leftover of 60 or less gives MODE_HOLD_SHIPS.
    if (en_left <= en_b * 3 / 4) return MODE_HOLD_SHIPS;
    return p == combat_attacker_player && en_left > kEnemyBeamsLeftThreshold ? MODE_CLOSE_IN
                                                                             : MODE_HOLD;
  }
  // Example en_b 60: my_b above 90 gives MODE_CLOSE_IN.
  return my_b > en_b * 3 / 2 ? MODE_CLOSE_IN : MODE_CLOSE_IN_SHIPS;
}
