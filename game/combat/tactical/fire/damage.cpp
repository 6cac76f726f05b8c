// A hit on a combatant (shields, armour, systems and structure), on the
// planet (its defence buildings and its colony) and on a missile group.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/bombing/bomb_results.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"

namespace {

// Armour of this type is never skipped by the armour-piercing mod. A piercing firer still skips
// it.
constexpr int kArmorRowUnskippable = 6;
// This id and the next are checked with colony_rules::Knows for the planet's owner. Knowing the
// first halves the chance of a biological hit and knowing the second quarters it. The first is
// tested first, so only one reduction ever applies.
constexpr int kBioHalfApp = 107;
constexpr int kBioQuarterApp = 193;
// Gathered colony damage is turned into one bomb hit per this many points.
constexpr int kColonyHitPoints = 100;
// Caps gathered damage so it stays inside a 16-bit field.
constexpr std::int16_t kGatheredCap = 32000;

struct Planet_Shield {
  int building;
  int strength;
};
// Scanned in this order, and the scan stops at the first match. If several shield buildings fall
// to one hit, only the first one listed here has its strength taken off the planet's facings.
constexpr Planet_Shield kPlanetShields[] = {{BUILDING_PLANETARY_SHIELD_1, 5},
                                            {BUILDING_PLANETARY_SHIELD_3, 20},
                                            {BUILDING_PLANETARY_SHIELD_2, 10}};

// True only when the battle's colony id is in range and that colony has an owner.
bool Colony_Fought_Over() {
  return cmbt_colony_id >= 0 && cmbt_colony_id < MAX_COLONIES && colony[cmbt_colony_id].owner >= 0;
}

}  // namespace

// The return value holds bit 1 when shields met the shot and bit 2 when damage got past them. On
// return, *damage holds the damage left after shields (doubled when asked) plus any extra
// structure damage. *absorbed holds what the struck facing soaked up. Planet hits go to
// Apply_Damage_To_Planet instead.
int Apply_Ship_Damage(int target, int* damage, int* absorbed, int facing, std::uint16_t mods,
                      std::uint16_t weapon_flags, int doubled, int piercing_firer, int drive_only) {
  *absorbed = 0;
  if (target == PLANET_SLOT) return Apply_Damage_To_Planet(damage, mods, weapon_flags);
  s_combat_ship& t = combat_data[target];
  facing = std::clamp(facing, 0, NUM_SHIELD_FACINGS - 1);
  int result = 0;
  int extra = 0;
  int d = *damage;
  // The absorber keeps a quarter of the shot, at least 1: 10 damage stores 2 and lets 8 through.
  // Stored energy is capped at 32000 and is discharged later by Energy_Absorber_Attack.
  if (Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_ABSORBER)) {
    const int q = std::max(d / 4, 1);
    d -= q;
    t.absorbed_energy = static_cast<std::int16_t>(std::min(32000, t.absorbed_energy + q));
  }
  if (Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_QUARTER_DAMAGE)) d /= 4;
  const bool nebula_shields = Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_NEBULA_SHIELDS);
  int s = t.shield_facings[facing];
  // Shield piercing ignores the facing's pool unless the target has nebula shields.
  if ((mods & MOD_SHIELD_PIERCING_BIT) != 0 && !nebula_shields) s = 0;
  // Shields act only when the ship has a shield type and system_hits[SYS_SHIELD] is positive.
  if (t.shield_type > 0 && t.system_hits[SYS_SHIELD] > 0) {
    if (nebula_shields) mods = static_cast<std::uint16_t>(mods & ~MOD_SHIELD_PIERCING_BIT);
    // The shield type's absorption is taken off unless the shot pierces, or the ship sits in a
    // nebula without nebula shields. Nebula shields add their bonus and cancel piercing.
    if ((mods & MOD_SHIELD_PIERCING_BIT) == 0 && !(in_nebula_flag != 0 && !nebula_shields)) {
      d -= Shield_Absorption(t.shield_type) + (nebula_shields ? NEBULA_SHIELD_BONUS : 0);
    }
    d = std::max(d, 0);
    if (d > 0 && (in_nebula_flag == 0 || nebula_shields)) result = 1;
    // The facing's pool soaks up damage up to its value. With a pool of 5 and 8 damage, the pool
    // drops to 0, 5 is absorbed and 3 goes on. With a pool of 10 and 8 damage, the pool drops to 2
    // and nothing goes on.
    if (s > d) {
      t.shield_facings[facing] = static_cast<std::int16_t>(t.shield_facings[facing] - d);
      *absorbed = d;
      d = 0;
    } else {
      d -= s;
      *absorbed = s;
      t.shield_facings[facing] = static_cast<std::int16_t>(t.shield_facings[facing] - s);
    }
  }
  // Marines are killed at one per five points left after shields, counted before any doubling.
  if ((weapon_flags & WFLAG_KILLS_MARINES) != 0 &&
      !Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_QUARTER_DAMAGE) &&
      t.marines != NO_MARINES) {
    Kill_Crew(target, d / 5);
  }
  if (doubled != 0) d *= 2;
  int skip_armour = 0;
  if (piercing_firer != 0) {
    skip_armour = 1;
  } else if ((mods & MOD_ARMOR_PIERCING_BIT) != 0 &&
             !Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_HEAVY_ARMOR) &&
             t.armor_type != kArmorRowUnskippable) {
    skip_armour = 1;
  }
  // Systems-only weapons do a quarter of their damage to owners at or above OWNER_FIRST_MONSTER.
  if ((weapon_flags & WFLAG_SYSTEMS_ONLY) != 0 && t.owner >= OWNER_FIRST_MONSTER) d /= 4;
  if (d > 0) {
    result |= 2;
    // Structure weapons add half the damage to structure_damage twice, capped at the ship's
    // structure. That half is also added to the reported damage. For example, 10 damage adds 5,
    // then 5 more if the ship still has structure left, and 5 is reported as extra.
    if ((weapon_flags & WFLAG_STRUCTURE) != 0) {
      const int half = d / 2;
      t.structure_damage =
          static_cast<std::int16_t>(std::min<int>(kGatheredCap, t.structure_damage + half));
      if (t.structure_damage < t.structure) {
        t.structure_damage =
            static_cast<std::int16_t>(std::min<int>(t.structure, t.structure_damage + half));
      } else {
        t.structure_damage = t.structure;
      }
      extra = half;
    }
    int left = d;
    // Internals are picked one at a time until the damage is spent, the ship dies or
    // Select_Internal finds nothing to hit.
    while (left > 0 && Is_Combat_Ship_Dead(target) == 0) {
      int kind = INTERNAL_NONE, index = 0;
      Select_Internal(target, &kind, &index, piercing_firer,
                      (weapon_flags & WFLAG_SYSTEMS_ONLY) != 0 ? 1 : 0, skip_armour, drive_only);
      if (kind == INTERNAL_NONE) break;
      const int before = left;
      Apply_Internal_Damage(target, &left, kind, index, 1);
      // A system that takes nothing more passes the damage to the structure.
      if (left == before && left > 0) {
        int rest = left;
        // Whatever the structure does not take is dropped, because left is set to zero.
        Apply_Internal_Damage(target, &rest, INTERNAL_STRUCTURE, 0, 0);
        left = 0;
      }
    }
  }
  *damage = d + extra;
  return result;
}

// Biological shots always return 0. Other shots return 1 when the planet has a shield type.
int Apply_Damage_To_Planet(int* damage, std::uint16_t /*mods*/, std::uint16_t weapon_flags) {
  s_combat_ship& p = combat_data[PLANET_SLOT];
  s_bomb_results r{};
  const int owner = p.owner;
  const int best = owner < MAX_PLAYERS ? Best_Armor(owner) : 0;
  // Damage needed to destroy one defence building: 100 plus the hit bonus of the owner's best
  // armour. Non-player owners get no bonus.
  const int a = (best > 0 && best < NUM_ARMORS ? armor[best].hit_bonus : 0) + 100;
  if ((weapon_flags & WFLAG_BIOLOGICAL) != 0) {
    bio_weapon_flag = 1;
    r.bio_used = 1;
    combat_bomb_result.bio_used = 1;
    // The strongest planetary shield stops biological weapons completely, although the attempt is
    // still recorded as used.
    if (p.shield_type == BUILDING_PLANETARY_SHIELD_3) {
      *damage = 0;
      return 0;
    }
    int d = *damage;
    if (owner < MAX_PLAYERS && colony_rules::Knows(owner, kBioHalfApp)) {
      d /= 2;
    } else if (owner < MAX_PLAYERS && colony_rules::Knows(owner, kBioQuarterApp)) {
      d /= 4;
    }
    // When the roll succeeds, the hit counts as one biological hit. It is always tallied in
    // combat_bomb_result, but it is applied to the colony only when planet damage is on and a
    // colony is being fought over.
    if (static_cast<int>(Random(100)) <= d) {
      r.attacker = static_cast<std::uint8_t>(combat_attacker_player);
      r.colony = static_cast<std::uint8_t>(std::max<int>(cmbt_colony_id, 0));
      r.bombs_dropped = 0;
      r.bomb_hits = 0;
      r.bio_hits = 1;
      combat_bomb_result.bio_used = 1;
      combat_bomb_result.bio_hits =
          static_cast<std::int16_t>(std::min(32000, combat_bomb_result.bio_hits + 1));
      if (apply_damage_to_planet != 0 && Colony_Fought_Over()) Apply_Bomb_Hits(&r);
      *damage = 1;
    } else {
      *damage = 0;
    }
    return 0;
  }
  int pdmg = 0, q = 0;
  // Damage goes to the defence buildings against facing 0 while any defences stand, and to the
  // colony against facing 1 otherwise. It never goes to both.
  if (Does_Combat_Planet_Have_Defenses() > 0) {
    pdmg = *damage - p.shield_facings[0];
  } else {
    q = *damage - p.shield_facings[1];
  }
  const int result = p.shield_type > 0 ? 1 : 0;
  if (pdmg > 0 && (weapon_flags & WFLAG_SYSTEMS_ONLY) == 0) {
    if ((weapon_flags & WFLAG_STRUCTURE) != 0) pdmg *= 2;
    // For example, with a threshold of 100, 30 already gathered and 250 new damage, the total of
    // 280 destroys 2 defences and keeps 80.
    int gathered = std::min<int>(kGatheredCap, p.structure_damage + pdmg);
    if (gathered > a) {
      Destroy_Colony_Defense(gathered / a);
      gathered %= a;
    }
    p.structure_damage = static_cast<std::int16_t>(gathered);
  } else {
    pdmg = 0;
  }
  if (q > 0 && Colony_Fought_Over() && (weapon_flags & WFLAG_SYSTEMS_ONLY) == 0) {
    if ((weapon_flags & WFLAG_STRUCTURE) != 0) q *= 2;
    // Structure here counts damage gathered against the colony, not hit points left.
    if (p.structure < kGatheredCap)
      p.structure = static_cast<std::int16_t>(std::min(kGatheredCap + 0, p.structure + q));
    // Each full 100 gathered makes one bomb hit. With planet damage on, Apply_Bomb_Hits spends the
    // hits and 100 per hit spent is taken back off, never below 0. With it off, the total keeps
    // growing for Tactical_Bombardment to read.
    if (p.structure > kColonyHitPoints) {
      r.attacker = static_cast<std::uint8_t>(combat_attacker_player);
      r.colony = static_cast<std::uint8_t>(cmbt_colony_id);
      r.bombs_dropped = 1;
      r.bomb_hits = static_cast<std::int16_t>(p.structure / kColonyHitPoints);
      combat_bomb_result.bombs_dropped = 1;
      if (apply_damage_to_planet != 0) {
        Apply_Bomb_Hits(&r);
        for (const Planet_Shield& ps : kPlanetShields) {
          if (r.building_destroyed[ps.building] != 0) {
            p.shield_type = 0;
            p.shield_facings[0] = static_cast<std::int16_t>(p.shield_facings[0] - ps.strength);
            p.shield_facings[1] = static_cast<std::int16_t>(p.shield_facings[1] - ps.strength);
            break;
          }
        }
        p.structure = static_cast<std::int16_t>(
            std::max<std::int64_t>(0, p.structure - std::int64_t{kColonyHitPoints} * r.hits_spent));
      }
    }
  } else if ((weapon_flags & WFLAG_SYSTEMS_ONLY) != 0) {
    q = 0;
  }
  *damage = std::max(pdmg, 0) + std::max(q, 0);
  return result;
}

// Removes up to n buildings, picked at random from the four defence kinds the colony has. Each
// removal clears every planet mount whose weapon category belongs to that building. Nothing
// happens when no colony is being fought over.
void Destroy_Colony_Defense(int n) {
  if (!Colony_Fought_Over()) return;
  int list[4];
  int listed = 0;
  for (int b : {BUILDING_MISSILE_BASE, BUILDING_BEAM_BASE, BUILDING_STELLAR_CONVERTER,
                BUILDING_FIGHTER_GARRISON}) {
    if (colony_rules::Has_Building(colony[cmbt_colony_id], b)) list[listed++] = b;
  }
  n = std::min(n, listed);
  s_combat_ship& p = combat_data[PLANET_SLOT];
  for (int i = 0; i < n; ++i) {
    const int pick = static_cast<int>(Random(static_cast<std::uint32_t>(listed))) - 1;
    const int building = list[pick];
    Remove_Building(cmbt_colony_id, building);
    for (int k = 0; k < 8; ++k) {
      const int cat = Weapon_Category_Of(p.mounts[k].weapon);
      const bool belongs =
          (building == BUILDING_MISSILE_BASE && (cat == WEAPON_MISSILE || cat == WEAPON_TORPEDO)) ||
          (building == BUILDING_BEAM_BASE && cat == WEAPON_BEAM) ||
          (building == BUILDING_STELLAR_CONVERTER && cat == WEAPON_SPECIAL) ||
          (building == BUILDING_FIGHTER_GARRISON && cat == WEAPON_FIGHTER);
      if (belongs) {
        p.mounts[k].weapon = 0;
        p.mounts[k].count = 0;
      }
    }
    // The picked entry is shifted out of the list, so a building can be picked at most once.
    for (int j = pick; j + 1 < listed; ++j) list[j] = list[j + 1];
    --listed;
  }
}

int Fire_Bomb(int firer, int target, int mount) {
  const s_combat_mount m = combat_data[firer].mounts[mount];
  // The owner's ordnance bonus row is capped at 14.
  const int b = ordnance_bonus[std::min<int>(combat_data[firer].owner, 14)];
  // Each shot's damage runs from the weapon's minimum to its maximum, both scaled by the ordnance
  // bonus as a percentage. Every shot is applied to the planet separately, and the sum of what
  // each shot reports is returned.
  const int low = weapons[m.weapon].min_damage * b / 100;
  const int spread = weapons[m.weapon].max_damage * b / 100 - low;
  int total = 0;
  for (int i = 0; i < m.shots_left; ++i) {
    int d = spread * static_cast<int>(Random(100)) / 100 + low;
    Apply_Damage_To_Planet(&d, 0, Weapon_Flags(m.weapon));
    total += d;
  }
  (void)target;
  return total;
}

int Apply_Damage_To_Missile(int group, int* damage) {
  s_missile& g = missile[group];
  const int launcher_owner = g.launcher >= 0 && g.launcher < combat_total_ship_count
                                 ? combat_data[g.launcher].owner
                                 : g.owner;
  // Hits per missile come from the launcher's owner while the launcher slot is in range, and from
  // the group's owner otherwise. The value is at least 1, so the division below is safe.
  const int h = std::max(1, Get_Missile_Hits(g.weapon, launcher_owner, g.mods));
  // A shot counts for at most one missile's hits, plus damage carried over from earlier shots.
  // With h 6, carry 2 and damage 10: 6 + 2 = 8, so 1 missile is killed and 2 is carried. The carry
  // always stays below h.
  const int d = std::min(*damage, h) + g.damage_carried;
  const int killed = d / h;
  g.damage_carried = static_cast<std::int16_t>(d % h);
  *damage = killed;
  return killed;
}

void Kill_Crew(int slot, int n) {
  s_combat_ship& c = combat_data[slot];
  // Ships without marines and counts of zero or less change nothing. The count never goes below 0.
  if (c.marines == NO_MARINES || n <= 0) return;
  c.marines = static_cast<std::uint8_t>(std::max(0, c.marines - n));
}
