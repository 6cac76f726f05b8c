// The computed battle's fire: targets, missiles, beams, special weapons,
// bombs, damage, the colony's lost defences and the mine net.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/strategic/strategic.h"
#include "game/model/access/names.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/ships/design_updates.h"
#include "game/model/techdata.h"

namespace {

// Missile accuracy of the attackers and monsters, and of the three
// technologies that improve it (the first that applies).
constexpr int kMonsterMissileEdge = 70;
constexpr int kMissileEdge160 = 70;
constexpr int kMissileEdge116 = 40;
constexpr int kMissileEdge181 = 20;
// A roll above this always hits (a missile), or at this or above (a beam).
constexpr int kSureMissileRoll = 95;
constexpr int kSureRollValue = 1000;
constexpr int kBeamBase = 40;
constexpr int kBeamCeiling = 95;
// Special rows that fire half or a quarter of their shots.
constexpr int kHalfShotSpecial = 37;
constexpr int kQuarterShotSpecial = 38;
// The planetary stellar converter fires this weapon's damage four times.
constexpr int kConverterWeapon = 38;
constexpr int kConverterShots = 4;
// The mine net's chance to strike a hull size 0..5, and its damage.

bool Is_Attacker_Side(int r) {
  // A record counts as the attacker's only when its owner is the battle's attacking player; every
  // other owner, monsters included, is on the defending side.
  return qcombat_data[r].owner == combat_attacker_player;
}

// Row 0 and any row past the table give nullptr, so a record with no weapon of that kind fires
// nothing in the attacks below.
const s_weapon* Weapon(int row) {
  return row > 0 && row < NUM_WEAPONS ? &weapons[row] : nullptr;
}

// Raises damage by a percentage with integer division: 10 damage with bonus 50 gives 10 × 150 /
// 100 = 15; a bonus of zero or less leaves the damage unchanged.
int Scaled(int damage, int bonus) {
  return bonus > 0 ? damage * (100 + bonus) / 100 : damage;
}

// min + Random(max - min + 1) - 1.
int Draw_Damage(int low, int high) {
  // Reversed bounds give the low value without a draw.
  if (high < low) return low;
  return low + static_cast<int>(Random(static_cast<std::uint32_t>(high - low + 1))) - 1;
}

// The missile hits when the roll reaches the target's missile defence lowered by the attacker's
// edge. Monsters get their edge whatever their technology, and the technologies are tried from the
// largest edge down, so only one applies: defence 50 with APP_SCANNER_6 alone gives 50 − 40 = 10.
int Missile_Threshold(int r, int t) {
  const int owner = qcombat_data[r].owner;
  const int defense = qcombat_data[t].missile_defense;
  if (owner >= OWNER_ZIRODOZ) return defense - kMonsterMissileEdge;
  if (Player_Has_Tech(APP_SCANNER_9, owner)) return defense - kMissileEdge160;
  if (Player_Has_Tech(APP_SCANNER_6, owner)) return defense - kMissileEdge116;
  if (Player_Has_Tech(APP_SCANNER_4, owner)) return defense - kMissileEdge181;
  return defense;
}

// The beam hits when the roll reaches 40 minus the attacker's lead of attack over the target's
// beam defence, never above 95: attack 30 against defence 10 gives 40 − 20 = 20; attack 0 against
// defence 80 gives 120, held to 95.
int Beam_Threshold(int r, int t) {
  return std::min(kBeamBase - (qcombat_data[r].attack_value - qcombat_data[t].beam_defense),
                  kBeamCeiling);
}

}  // namespace

// A random enemy still fighting. Only when none is left does an attacker turn on the colony
// record, if the battle has a colony and that record still fights; -1 means nothing to shoot.
int QGet_Target(int r) {
  const int owner = qcombat_data[r].owner;
  int candidates = 0;
  for (int i = 1; i < combat_total_ship_count; ++i) {
    if (qcombat_data[i].owner != owner && qcombat_data[i].status == QSHIP_FIGHTING) ++candidates;
  }
  if (candidates > 0) {
    // The counter drops at each candidate in record order, and the candidate that brings it to
    // zero is returned, so the draw selects one by its position.
    int pick = static_cast<int>(Random(static_cast<std::uint32_t>(candidates)));
    for (int i = 1; i < combat_total_ship_count; ++i) {
      if (qcombat_data[i].owner != owner && qcombat_data[i].status == QSHIP_FIGHTING &&
          --pick == 0) {
        return i;
      }
    }
  }
  if (Is_Attacker_Side(r) && cmbt_colony_id >= 0 &&
      qcombat_data[COLONY_RECORD].status == QSHIP_FIGHTING) {
    return COLONY_RECORD;
  }
  return -1;
}

// The enemy with the most hit points left; ties keep the earliest record, and -1 when no enemy is
// fighting.
int QGet_Target_SC(int r) {
  const int owner = qcombat_data[r].owner;
  int best = -1;
  int most = 0;
  for (int i = 1; i < combat_total_ship_count; ++i) {
    const s_qcombat_ship& q = qcombat_data[i];
    if (q.owner == owner || q.status != QSHIP_FIGHTING) continue;
    const int left = q.hit_points - q.damage;
    if (best < 0 || left > most) {
      best = i;
      most = left;
    }
  }
  return best;
}

// A quartering shield divides the damage by 4 (30 becomes 7); any other shield subtracts its
// strength (30 against strength 5 becomes 25), and the result never drops below 0. The running
// total is capped at MAX_QCOMBAT_DAMAGE.
void Apply_Damage_To_Qship(int r, int damage) {
  if (r < 0 || r >= MAX_QCOMBAT_SHIPS) return;
  s_qcombat_ship& q = qcombat_data[r];
  const int shield = q.shield_type;
  if (shield == QUARTERING_SHIELD) {
    damage /= 4;
  } else if (shield > 0 && shield < NUM_SHIELDS) {
    damage -= shields[shield].strength;
  }
  if (damage < 0) damage = 0;
  q.damage = static_cast<std::int16_t>(std::min(q.damage + damage, MAX_QCOMBAT_DAMAGE));
  // A record that is out of the battle stays out.
  if (q.damage >= q.hit_points && q.status == QSHIP_FIGHTING) q.status = QSHIP_DESTROYED;
}

void Missile_Attack(int r, int t) {
  const s_qcombat_ship& q = qcombat_data[r];
  const s_weapon* w = Weapon(q.missile_weapon);
  const int shots = Strat_Missile_Weapon_Count(q.size_class);
  if (w == nullptr || shots <= 0) return;
  const int damage = Scaled(w->max_damage, q.missile_bonus);
  // Every shot deals the same scaled maximum damage; the loop ends early once QGet_Target finds
  // nobody.
  for (int n = 0; n < shots && t >= 0; ++n) {
    int roll = static_cast<int>(Random(100));
    // Rolls of 96 and up become 1000, which meets any threshold up to 1000, so they hit.
    if (roll > kSureMissileRoll) roll = kSureRollValue;
    if (roll >= Missile_Threshold(r, t)) {
      Apply_Damage_To_Qship(t, damage);
      // A new target is chosen only after a hit that knocks the current one out of the fight.
      if (qcombat_data[t].status != QSHIP_FIGHTING) t = QGet_Target(r);
    }
  }
}

void Beam_Attack(int r, int t) {
  const s_qcombat_ship& q = qcombat_data[r];
  const s_weapon* w = Weapon(q.beam_weapon);
  const int shots = q.size_class < NUM_HULLS ? hull_data[q.size_class].beam_count : 0;
  if (w == nullptr || shots <= 0) return;
  const int low = Scaled(w->min_damage, q.beam_bonus);
  const int high = Scaled(w->max_damage, q.beam_bonus);
  for (int n = 0; n < shots && t >= 0; ++n) {
    if (static_cast<int>(Random(100)) >= Beam_Threshold(r, t)) {
      Apply_Damage_To_Qship(t, Draw_Damage(low, high));
    }
    // Hit or miss, a target destroyed this combat turn (also by an earlier
    // phase) gives way to a new one.
    if (qcombat_data[t].status == QSHIP_DESTROYED) t = QGet_Target(r);
  }
}

void Strat_Special_Attack(int r, int t) {
  const s_qcombat_ship& q = qcombat_data[r];
  const s_weapon* w = Weapon(q.special_weapon);
  int shots = Strat_Special_Weapon_Count(q.size_class);
  // Special weapons need no to-hit roll, so every shot lands. Half and quarter rows round up: 5
  // shots become 3 and 2.
  if (q.special_weapon == kHalfShotSpecial) shots = (shots + 1) / 2;
  if (q.special_weapon == kQuarterShotSpecial) shots = (shots + 3) / 4;
  if (w == nullptr || shots <= 0) return;
  for (int n = 0; n < shots && t >= 0; ++n) {
    Apply_Damage_To_Qship(t, Draw_Damage(w->min_damage, w->max_damage));
    if (qcombat_data[t].status == QSHIP_DESTROYED) t = QGet_Target(r);
  }
}

// Every bomb goes to the colony record, whatever its status; Resolve_Strat_Colony_Damage later
// turns that damage into lost defences.
void Strat_Bomb_Attack(int r) {
  const s_qcombat_ship& q = qcombat_data[r];
  const s_weapon* w = Weapon(q.bomb_weapon);
  const int shots = q.size_class < NUM_HULLS ? hull_data[q.size_class].bomb_count : 0;
  if (w == nullptr || shots <= 0) return;
  for (int n = 0; n < shots; ++n) {
    Apply_Damage_To_Qship(COLONY_RECORD, Draw_Damage(w->min_damage, w->max_damage));
  }
}

// All four shots of the converter's maximum damage go to the enemy with the most hit points left,
// even after it is destroyed.
void Fire_Planetary_Converter(int r) {
  const int t = QGet_Target_SC(r);
  if (t < 0) return;
  for (int n = 0; n < kConverterShots; ++n) {
    Apply_Damage_To_Qship(t, weapons[kConverterWeapon].max_damage);
  }
}

// Each full COLONY_DEFENSE_HITS of damage on the colony record removes one defence, tried as
// converter, missile base, beam base, fighter garrison, skipping those the colony lacks, and takes
// its building away. The rest is reduced modulo that constant H, so 2.5 H on a colony with three
// defences removes two and leaves 0.5 H.
void Resolve_Strat_Colony_Damage() {
  s_qcombat_ship& c = qcombat_data[COLONY_RECORD];
  if (cmbt_colony_id < 0 || c.status == QSHIP_OUT) return;
  if (c.damage >= COLONY_DEFENSE_HITS) {
    struct Defense {
      std::uint8_t flag;
      int building;
    };
    static constexpr Defense kOrder[] = {{DEFENSE_STELLAR_CONVERTER, BUILDING_STELLAR_CONVERTER},
                                         {DEFENSE_MISSILE_BASE, BUILDING_MISSILE_BASE},
                                         {DEFENSE_BEAM_BASE, BUILDING_BEAM_BASE},
                                         {DEFENSE_FIGHTER_GARRISON, BUILDING_FIGHTER_GARRISON}};
    for (const Defense& d : kOrder) {
      if (c.damage < COLONY_DEFENSE_HITS) break;
      if ((colony_defense_flags & d.flag) == 0) continue;
      colony_defense_flags = static_cast<std::uint8_t>(colony_defense_flags & ~d.flag);
      if (d.flag == DEFENSE_BEAM_BASE)
        c.missile_defense = static_cast<std::int16_t>(c.missile_defense - 10);
      Remove_Building(cmbt_colony_id, d.building);
      c.damage = static_cast<std::int16_t>(c.damage - COLONY_DEFENSE_HITS);
    }
    c.damage = static_cast<std::int16_t>(c.damage % COLONY_DEFENSE_HITS);
  }
  // With no defence flags left the colony record drops out; a record that is already out returns
  // early above.
  if (colony_defense_flags == 0 && c.status == QSHIP_FIGHTING) c.status = QSHIP_DESTROYED;
}
