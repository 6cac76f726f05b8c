// Strength ratings of ships, orbital bases and colony defences.
#include "game/ai/ratings/ratings.h"

#include <algorithm>

#include "game/model/access/names.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/ships/design_updates.h"
#include "game/model/ships/structure.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {

// Weapon rows rated by a rule of their own.
constexpr int kShieldIgnoringBeam = 13;
// Mounts of this row and of row 13 are rated at full damage without subtracting the shield.
constexpr int kShieldIgnoringSpecial = 34;
constexpr int kHeavyBeam = 27;
constexpr int kFighterBays = 28;  // rated as the heavy beam, three times
constexpr int kBomberBayA = 29;   // rated as the owner's best bomb, three times
constexpr int kBomberBayB = 30;
constexpr int kInterceptorBay = 31;  // rated as the owner's best point-defence beam
// Rated as itself but counted three times.
constexpr int kTripleSpecial = 36;
// Modification bits.
constexpr std::uint16_t kModHeavy = 1u << 1;         // half as strong again
constexpr std::uint16_t kModPointDefense = 1u << 2;  // half as strong
constexpr std::uint16_t kModIgnoresShields = 1u << 6;
// Modification rows whose percent counts toward a mount's strength.
constexpr int kRatedMods[] = {1, 2, 5, 7, 8, 9, 10, 11, 12, 13, 14};
// The beam flag: a beam base of this weapon fires three times as hard.
constexpr std::uint8_t kTripleBeamBase = 0x08;
// A missile mount with racks of two loses a quarter.
constexpr std::uint8_t kSmallRack = 2;
// The best drive's combat speed at this hull size, times 5, gives the generic defence. The
// faster-drives trait adds 20.
constexpr int kCombatSpeedHull = 2;  // the hull size whose combat speed sets the defence
constexpr int kCombatTraitDefense = 20;
// Applications of the fighter garrison.
// Fixed values of a strategic-combat game.
constexpr std::uint16_t kStrategicMissileBase = 90;
constexpr std::uint16_t kStrategicBeamBase = 120;
constexpr std::uint16_t kStrategicFighterGarrison = 120;
constexpr std::uint16_t kStrategicConverter = 200;
// The stellar converter's fixed value in a tactical game; strategic games use 200.
constexpr std::uint16_t kTacticalConverter = 500;

bool Strategic_Game() {
  return settings.strategic_combat != 0;
}

bool Is_Player_Owner(int owner) {
  return owner >= 0 && owner < MAX_PLAYERS;
}

// Clamps to 0..RATING_MAX before narrowing, so negative sums become 0.
std::uint16_t Cap(std::int64_t v) {
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, RATING_MAX));
}

std::int64_t Floor0(std::int64_t v) {
  return v < 0 ? 0 : v;
}

bool Valid_Weapon(int w) {
  return w > 0 && w < NUM_WEAPONS;
}

int Max_Damage(int w) {
  return w >= 0 && w < NUM_WEAPONS ? weapons[w].max_damage : 0;
}

// Owners outside the player range have no traits, so every trait reads as 0.
int Trait(int owner, int trait) {
  return Is_Player_Owner(owner) ? player[owner].race_specials[trait] : 0;
}

// The owner's best computer's attack bonus with the race's attack trait.
int Owner_Attack(int owner) {
  // The best computer's row is clamped into the computer table.
  const int c = std::clamp(Best_Computer(owner), 0, NUM_COMPUTERS - 1);
  return computers[c].attack_bonus + Trait(owner, RACE_TRAIT_SHIP_ATTACK);
}

const s_hull& Hull(int row) {
  return hull_data[std::clamp(row, 0, NUM_HULLS - 1)];
}

}  // namespace

// Above 100 only a quarter of the excess counts, so 300 gives 150. Below 100 a tenth of the
// shortfall is added back, so 40 gives 46.
std::uint16_t Strength_Hits_Modifier(int h) {
  if (h > 100) return Cap((h - 100) / 4 + 100);
  return Cap(h + (100 - h) / 10);
}

// Example: combat speed 4 gives 20. A player owner adds its defence trait, plus 20 with the
// faster-drives trait.
std::uint16_t Base_Generic_Dcv(int owner) {
  const int d = std::clamp(Best_Warp_Drive(owner), 0, NUM_DRIVES - 1);
  std::int64_t v = 5 * drives[d].combat_speed[kCombatSpeedHull];
  if (Is_Player_Owner(owner)) {
    v += Trait(owner, RACE_TRAIT_SHIP_DEFENSE);
    if (Trait(owner, RACE_TRAIT_FASTER_DRIVES) != 0) v += kCombatTraitDefense;
  }
  return Cap(v);
}

std::uint16_t Base_Generic_Ocv(int owner) {
  return Cap(Owner_Attack(owner));
}

// Row 0 or an out-of-table row gives 0. Among non-player owners only the two named ones have fixed
// shields.
std::uint16_t Get_Best_Ship_Shield_Value(int owner) {
  if (Is_Player_Owner(owner)) {
    const int row = Best_Ship_Shield(owner);
    return row > 0 && row < NUM_SHIELDS ? Cap(shields[row].strength) : 0;
  }
  if (owner == OWNER_ZIRODOZ) return 6;
  if (owner == OWNER_GUARDIAN) return 8;
  return 0;
}

// Starts at 100 percent and adds the space percent of each listed modification bit that is set.
// For example, two bits of 25 give 150, so a strength of 40 becomes 60.
std::uint16_t Modified_Weapon_Strength(std::uint32_t strength, std::uint16_t m) {
  std::int64_t factor = 100;
  for (int n : kRatedMods) {
    if (m & (1u << n)) factor += weapon_modifications[n].space_pct;
  }
  return Cap(std::int64_t{strength} * factor / 100);
}

std::uint16_t Max_Ship_Hits(int s) {
  if (!Valid_Ship(s)) return 0;
  const s_ship& sh = ship[s];
  if (Strategic_Game()) {
    // In strategic games hits come from the hull's strategic structure plus the best armor's
    // percent bonus. Tactical hits are the ship's structure plus its armor hits.
    const std::int64_t t = Hull(sh.design.hull).strategic_structure;
    const int a = Best_Armor(sh.owner);
    if (a > 0 && a < NUM_ARMORS) return Cap(t + t * armor[a].hit_bonus / 100);
    return Cap(t);
  }
  return Cap(std::int64_t{Get_Ship_Structure(s)} + Get_Ship_Armor_Hits(s));
}

std::uint16_t Current_Ship_Hits(int s) {
  if (!Valid_Ship(s)) return 0;
  std::int64_t h = Max_Ship_Hits(s) - std::int64_t{ship[s].structure_damage};
  // Armor damage is subtracted only in tactical games, where the maximum includes armor hits.
  if (!Strategic_Game()) h -= ship[s].armor_damage;
  return Cap(h);
}

namespace {

// The rating against the shield; the ship's strategic design is brought up
// to date first unless it is already.
std::uint16_t Strength_Vs_Shield(int s, int opponent, int shield, bool update_design) {
  if (!Valid_Ship(s)) return 0;
  s_ship& sh = ship[s];
  const int owner = sh.owner;
  int attack = 0;
  // In strategic games the attack is the owner's best computer plus trait, and the design may be
  // refreshed. In tactical games it comes from the ship's own combat bonuses.
  if (Strategic_Game()) {
    attack = Owner_Attack(owner);
    if (update_design) Update_Strategic_Ship(s);
  } else {
    std::int16_t defense = 0, missile_defense = 0, a = 0;
    Get_Ship_Combat_Bonuses(s, &defense, &missile_defense, &a);
    attack = a;
  }
  const int dcv = Base_Generic_Dcv(opponent);
  std::int64_t sum = 0;
  for (const s_weapon_slot& mount : sh.design.weapon) {
    const int w = mount.weapon;
    if (!Valid_Weapon(w)) continue;
    const std::int64_t c = mount.working;
    const std::uint16_t m = mount.modifications;
    // The weapon the mount is rated as, and how many times.
    int rated = w;
    int k = 1;
    std::int64_t v = 0;
    // These mounts deal working count times maximum damage, with no shield subtracted, but a beam
    // still needs its hit chance below.
    if ((m & kModIgnoresShields) || w == kShieldIgnoringBeam || w == kShieldIgnoringSpecial) {
      v = c * Max_Damage(w);
    } else {
      if (w == kFighterBays) {
        rated = kHeavyBeam;
        k = 3;
      } else if (w == kBomberBayA || w == kBomberBayB) {
        rated = Best_Bomb_Weapon(owner);
        k = 3;
      } else if (w == kInterceptorBay) {
        rated = Best_Point_Defense_Weapon(owner);
        k = 3;
      } else if (w == kTripleSpecial) {
        k = 3;
      }
      std::int64_t d = Max_Damage(rated);
      // Damage 7 becomes 7 + 4 = 11 when heavy, or 4 as point defence; both round the half up.
      if (m & kModHeavy) {
        d += (50 * d + 50) / 100;
      } else if (m & kModPointDefense) {
        d = (50 * d + 50) / 100;
      }
      // Damage above the shield only, times working weapons and the repeat count. For example, 11
      // against shield 4 with 2 working gives 14.
      v = c * k * Floor0(d - shield);
    }
    // A mount that passes the shields still has to hit, and its kind
    // weighs it like any other.
    if (v > 0 && rated >= 0 && rated < NUM_WEAPONS) {
      switch (weapons[rated].category) {
        case WEAPON_BEAM: {
          // Attack + 50 − defence, plus 25 for any modification, clamped to 10..100 percent. For
          // example, attack 20 against defence 30 gives 40 percent.
          std::int64_t chance = std::int64_t{attack} + 50 - dcv + (m != 0 ? 25 : 0);
          v = v * std::clamp<std::int64_t>(chance, 10, 100) / 100;
          break;
        }
        case WEAPON_MISSILE:
          if (mount.ammunition == kSmallRack) v = 3 * v / 4;
          break;
        case WEAPON_TORPEDO:
          v = 3 * v / 4;
          break;
        case WEAPON_BOMB:
          // Bombs add nothing against ships.
          v = 0;
          break;
        default:
          break;
      }
    }
    // Each mount is capped, then raised by its modification percents before being summed.
    if (v > 0) sum += Modified_Weapon_Strength(Cap(v), m);
  }
  const int behind = Best_Ship_Shield(owner) - sh.design.shield;
  const std::int64_t factor = behind >= 0 ? 100 : std::max(10, 100 + 10 * behind);
  sum = sum * factor / 100;
  if (Strategic_Game()) return Cap(sum);
  // Tactical ratings are scaled by the hits modifier of the ship's current hits. Any nonzero
  // weapon sum rates at least 1.
  if (sum == 0) return 0;
  const std::int64_t rated = sum * Strength_Hits_Modifier(Current_Ship_Hits(s)) / 100;
  return Cap(std::max<std::int64_t>(rated, 1));
}

}  // namespace

std::uint16_t Ship_Strength_Vs_Shield(int s, int opponent, int shield) {
  return Strength_Vs_Shield(s, opponent, shield, true);
}

// Only the rating against the opponent's best shield may refresh the strategic design, and only
// for the first opponent. The nebula rating uses shield 0 and never refreshes.
s_ship_strengths Ship_Strengths_Vs_Opponent(int s, int opponent, bool first_opponent) {
  s_ship_strengths r;
  r.vs_ships =
      Strength_Vs_Shield(s, opponent, Get_Best_Ship_Shield_Value(opponent), first_opponent);
  r.in_nebula = Strength_Vs_Shield(s, opponent, 0, false);
  return r;
}

std::uint16_t Ship_Strength_Vs_Ships(int s, int opponent) {
  return Ship_Strength_Vs_Shield(s, opponent, Get_Best_Ship_Shield_Value(opponent));
}

std::uint16_t Ship_Strength_Vs_Ships_In_Nebula(int s, int opponent) {
  return Ship_Strength_Vs_Shield(s, opponent, 0);
}

// In strategic games hull size z gives 10z² for levels 0 and 1, then half and a third rounded up:
// hull 3 gives 90, 90, 45, 30. Tactical games sum each weapon's damage above each level's shield,
// with beams and torpedoes halved. Both are then scaled by current over maximum hits.
void Ship_Strength_Vs_Planetary_Shield(int s, std::uint16_t out[NUM_PLANETARY_SHIELD_LEVELS]) {
  std::int64_t a[NUM_PLANETARY_SHIELD_LEVELS] = {};
  if (Valid_Ship(s)) {
    const s_ship& sh = ship[s];
    if (Strategic_Game()) {
      const std::int64_t z = std::clamp<int>(sh.design.hull, 0, NUM_HULL_SIZES - 1);
      a[0] = a[1] = 10 * z * z;
      a[2] = (a[0] + 1) / 2;
      a[3] = (a[0] + 2) / 3;
    } else {
      for (const s_weapon_slot& mount : sh.design.weapon) {
        const int w = mount.weapon;
        if (!Valid_Weapon(w)) continue;
        std::int64_t d = weapons[w].max_damage;
        if (weapons[w].category == WEAPON_BEAM || weapons[w].category == WEAPON_TORPEDO) d /= 2;
        for (int j = 0; j < NUM_PLANETARY_SHIELD_LEVELS; ++j) {
          const std::int64_t v = (d - planetary_shield_values[j]) * mount.working;
          if (v > 0) a[j] += v;
        }
      }
    }
    const std::int64_t max_hits = Max_Ship_Hits(s);
    const std::int64_t hits = Current_Ship_Hits(s);
    for (std::int64_t& v : a) v = max_hits > 0 ? v * hits / max_hits : 0;
  }
  for (int j = 0; j < NUM_PLANETARY_SHIELD_LEVELS; ++j) out[j] = Cap(a[j]);
}

// Station kinds 1..3 use hull rows 6..8. Tactical stations give a quarter of half their space to
// plain beams, half of half to heavy beams and the other half to missiles. Beam damage above the
// shield is weighted by the hit chance. The tactical total is scaled by the structure modifier,
// held at least 1, then cut to 75 percent.
std::uint16_t Satelite_Strength_Vs_Ships(int kind, int owner, int opponent) {
  if (kind < 1 || kind > 3) return 0;
  const s_hull& base = Hull(kind + 5);
  const std::int64_t chance = std::clamp<std::int64_t>(
      std::int64_t{Owner_Attack(owner)} + 100 - Base_Generic_Dcv(opponent), 10, 100);
  const int b = Best_Beam_Weapon(owner);
  const int g = Best_Missile_Weapon_NT(owner);
  std::int64_t plain = 0, heavy = 0, missiles = 0;
  if (Strategic_Game()) {
    plain = base.beam_count;
    missiles = base.missile_count;
  } else {
    const int space = base.space;
    const int half = space / 2;
    plain = (half / 4) / Weapon_Space(owner, b, 1, 15, 0, 0);
    heavy = (half / 2) / Weapon_Space(owner, b, 1, 15, 0, kModHeavy);
    missiles = (space - half) / Weapon_Space(owner, g, 1, 15, 20, 0);
  }
  const std::int64_t shield = Get_Best_Ship_Shield_Value(opponent);
  const std::int64_t beam = Max_Damage(b);
  const std::int64_t sum = Floor0(beam - shield) * plain * chance / 100 +
                           Floor0(3 * beam / 2 - shield) * heavy * chance / 100 +
                           Floor0(Max_Damage(g) - shield) * missiles;
  if (Strategic_Game()) return Cap(sum);
  std::int64_t t = sum * Strength_Hits_Modifier(base.structure) / 100;
  if (t <= 1) t = 1;
  return Cap(t * 75 / 100);
}

std::uint16_t Missile_Base_Strength(int owner, int opponent) {
  if (Strategic_Game()) return kStrategicMissileBase;
  const int g = Best_Missile_Weapon_NT(owner);
  // Counts how many best missiles fit in 300 space, each firing twice for its damage above the
  // opponent's best shield.
  const std::int64_t n = 300 / Weapon_Space(owner, g, 1, 16, 5, 0);
  return Cap(2 * n * Floor0(Max_Damage(g) - std::int64_t{Get_Best_Ship_Shield_Value(opponent)}));
}

std::uint16_t Phasor_Base_Strength(int owner, int opponent) {
  if (Strategic_Game()) return kStrategicBeamBase;
  const int b = Best_Beam_Weapon(owner);
  // Heavy best beams fitting in 225 space deal one and a half times damage above the shield,
  // tripled by the beam flag.
  const std::int64_t n = 225 / Weapon_Space(owner, b, 1, 1, 1, kModHeavy);
  std::int64_t v =
      n * Floor0(3 * std::int64_t{Max_Damage(b)} / 2 - Get_Best_Ship_Shield_Value(opponent));
  if (b >= 0 && b < NUM_WEAPONS && (weapons[b].bits & kTripleBeamBase)) v *= 3;
  return Cap(v);
}

std::uint16_t Fighter_Garrison_Strength(int owner, int opponent) {
  if (Strategic_Game()) return kStrategicFighterGarrison;
  // Point-defence and bomb weights: 40 and 0 by default, 0 and 24 with interceptors, 32 and 24
  // with heavy fighters. The weighted damages above the shield are halved.
  int wp = 40, wb = 0;
  if (Player_Has_Tech(APP_HEAVY_FIGHTERS, owner)) {
    wp = 32;
    wb = 24;
  } else if (Player_Has_Tech(APP_INTERCEPTORS, owner)) {
    wp = 0;
    wb = 24;
  }
  const std::int64_t s = Get_Best_Ship_Shield_Value(opponent);
  const std::int64_t e = Max_Damage(Best_Point_Defense_Weapon(owner));
  const std::int64_t f = Max_Damage(Best_Bomb_Weapon(owner));
  return Cap((Floor0(e - s) * wp + Floor0(f - s) * wb) / 2);
}

std::uint16_t Colony_Ground_Strength_Vs_Player(int c, int opponent) {
  if (c < 0 || c >= MAX_COLONIES) return 0;
  const s_colony& col = colony[c];
  const int owner = col.owner;
  std::int64_t sum = 0;
  // Each ground defence present adds its rating against the opponent.
  if (col.building[BUILDING_MISSILE_BASE] != 0) sum += Missile_Base_Strength(owner, opponent);
  if (col.building[BUILDING_BEAM_BASE] != 0) sum += Phasor_Base_Strength(owner, opponent);
  if (col.building[BUILDING_STELLAR_CONVERTER] != 0) {
    sum += Strategic_Game() ? kStrategicConverter : kTacticalConverter;
  }
  if (col.building[BUILDING_FIGHTER_GARRISON] != 0) {
    sum += Fighter_Garrison_Strength(owner, opponent);
  }
  return Cap(sum);
}

std::uint16_t Colony_Space_Strength_Vs_Player(int c, int opponent) {
  if (c < 0 || c >= MAX_COLONIES) return 0;
  const s_colony& col = colony[c];
  // Only the first present of star base, battlestation and star fortress counts. With none the
  // kind stays −1, which rates 0.
  int kind = -1;
  if (col.building[BUILDING_STAR_BASE] != 0) {
    kind = 1;
  } else if (col.building[BUILDING_BATTLESTATION] != 0) {
    kind = 2;
  } else if (col.building[BUILDING_STAR_FORTRESS] != 0) {
    kind = 3;
  }
  return Satelite_Strength_Vs_Ships(kind, col.owner, opponent);
}
