// What the computer weighs targets by: the hits a combatant can take, the
// overkill of the missiles already on their way, and the value of a
// combatant or a projectile group as a target.
#include <algorithm>
#include <cstdint>

#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/initship.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// Each set planet defence bit is worth 100 hits plus the hit bonus of its owner's best armour.
constexpr int kPlanetDefenseBits = 4;
// The planet is overkilled only when incoming damage tops 1.5 times its hits.
constexpr int kPlanetOverkillNumerator = 3, kPlanetOverkillDenominator = 2;
// Taken off a ship target's value for overkill, for a target that deals no damage back, and for
// one being captured.
constexpr std::int32_t kOverkillPenalty = 1000;
constexpr std::int32_t kHarmlessPenalty = 2000;
constexpr std::int32_t kBeingCapturedPenalty = 5000;

std::int32_t To_32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Example planet: bits 0b0101 and a hit bonus of 50 give two defences of 150, so 300. A ship adds
// internal space, armour left, structure left and its maximum shield.
std::int32_t Get_Total_Hits(int slot) {
  if (slot == PLANET_SLOT) {
    const int bits = Does_Combat_Planet_Have_Defenses();
    const int best = Best_Armor(combat_data[PLANET_SLOT].owner);
    const int per_defense = (best > 0 && best < NUM_ARMORS ? armor[best].hit_bonus : 0) + 100;
    std::int32_t hits = 0;
    for (int b = 0; b < kPlanetDefenseBits; ++b) {
      if ((bits & (1 << b)) != 0) hits += per_defense;
    }
    return hits;
  }
  const s_combat_ship& c = combat_data[slot];
  return Total_Internal_Space(slot) + c.armor_left + c.structure - c.structure_damage +
         Calc_Combat_Shield_Max(slot);
}

// Sums expected damage of groups aimed at slot as a ship, without groups it launched itself.
bool Missile_Overkill_Check(int slot) {
  std::int32_t sum = 0;
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon <= 0 || g.target_kind != 0 || g.target_id != slot || g.launcher == slot) continue;
    sum += Expected_Missile_Damage(slot, g.weapon, g.count, g.mods, g.owner);
  }
  const std::int32_t hits = Get_Total_Hits(slot);
  return slot == PLANET_SLOT ? sum > hits * kPlanetOverkillNumerator / kPlanetOverkillDenominator
                             : sum > hits;
}

// d is my expected damage (fighters doubled except against the planet), f what t deals back (0
// once captured), giving d*f*3/h. Example d 40, f 30, h 120: 30, with no kill bonus since 40 is
// not above 40.
std::int32_t Target_Ship_Value(int me, int t, int use_range) {
  if (Ship_Is_In_Stasis(t)) return VALUE_IN_STASIS;
  const int band = use_range != 0 ? std::max<int>(1, Range_To_Ship(me, t)) : 0;
  std::int32_t d = 0, f = 0;
  for (int k = 0; k < 8; ++k) {
    const std::int32_t e = Expected_Weapon_Damage(me, k, t, 0, band);
    const bool fighter = Weapon_Category_Of(combat_data[me].mounts[k].weapon) == WEAPON_FIGHTER;
    d += fighter && t != PLANET_SLOT ? 2 * e : e;
  }
  if (combat_data[t].captured == 0) {
    for (int k = 0; k < 8; ++k) f += Expected_Weapon_Damage(t, k, me, 0, 0);
  }
  const std::int32_t h = std::max<std::int32_t>(1, Get_Total_Hits(t));
  if (d == 0) return VALUE_NO_DAMAGE;
  std::int64_t v = std::int64_t{d} * f * 3 / h;
  // With range, a facing shield above the damage cuts the value: below a quarter of it the value
  // is 1, else half, at least 2.
  if (use_range != 0 && t != PLANET_SLOT && combat_data[t].system_hits[SYS_SHIELD] > 0) {
    const int s = combat_data[t].shield_facings[Facing_Shield(Relative_Bearing(t, me))];
    if (d < s / 4) {
      v = 1;
    } else if (d < s) {
      v = std::max<std::int64_t>(2, v / 2);
    }
  }
  // Kill bonus: three times f when d tops the planet's hits, five times f when d tops a third of a
  // ship's hits.
  if (t == PLANET_SLOT) {
    if (d > h) v += 3 * std::int64_t{f};
  } else if (d > h / 3) {
    v += 5 * std::int64_t{f};
  }
  if (Ship_In_Black_Hole(t)) v /= 2;
  if (Missile_Overkill_Check(t)) v -= kOverkillPenalty;
  if (f == 0) v -= kHarmlessPenalty;
  if ((combat_data[t].turn_flags & TURN_BEING_CAPTURED) != 0) v -= kBeingCapturedPenalty;
  return To_32(v);
}

// Kills are capped at the group's count, each worth its unit damage less my shield. Example e 50,
// hits 10, count 3: 3 kills of 20 less 5, so 45, halved to 22 for missiles. Zero or less gives
// VALUE_NO_DAMAGE.
std::int32_t Target_Missile_Value(int me, int m, int use_range) {
  const s_missile& g = missile[m];
  if (g.weapon <= 0 || g.weapon >= NUM_WEAPONS) return VALUE_NO_DAMAGE;
  const int band = use_range != 0 ? std::max<int>(1, Range_To_XY(me, g.px, g.py)) : 0;
  std::int32_t e = 0;
  for (int k = 0; k < 8; ++k) e += Expected_Weapon_Damage(me, k, m, 1, band);
  const int owner = Launcher_Owner(m);
  const std::int32_t hits = std::max(1, Get_Missile_Hits(g.weapon, owner, g.mods));
  std::int32_t kills = std::min<std::int32_t>(e / hits, g.count);
  const bool fighter = Weapon_Category_Of(g.weapon) == WEAPON_FIGHTER;
  std::int32_t d = fighter ? Fighter_Unit_Damage(g.weapon, owner) : weapons[g.weapon].max_damage;
  d -= me == PLANET_SLOT ? combat_data[PLANET_SLOT].shield_facings[0]
                         : Shield_Absorption(combat_data[me].shield_type);
  if (Does_Combat_Ship_Have_Special(me, SHIP_SPECIAL_QUARTER_DAMAGE)) kills /= 4;
  std::int32_t v = kills * d;
  if (!fighter) v /= 2;
  const bool aimed_at_ship =
      g.target_kind == 0 && g.target_id >= 0 && g.target_id < combat_total_ship_count;
  if (v <= 0 || (aimed_at_ship && !Will_Missile_Do_Damage(g.target_id, m))) return VALUE_NO_DAMAGE;
  return v;
}
