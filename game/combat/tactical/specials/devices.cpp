// The special devices fired through a mount: anti-missile rockets, the gyro
// destabiliser, the plasma web, the spheres (and the waves of exploding
// ships), the stellar converter, the tractor beam, stasis and the black
// hole generator.
#include <algorithm>

#include "engine/special/random.h"
#include "engine/special/special.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// The top is raised to the bottom when the table has it lower, so Random always gets a range of at
// least 1; the result is min_damage - 1 plus the roll.
int Roll_Damage(int row) {
  const int lo = weapons[row].min_damage;
  const int hi = std::max<int>(lo, weapons[row].max_damage);
  return lo - 1 + static_cast<int>(Random(static_cast<std::uint32_t>(hi - lo + 1)));
}

// Any kind other than the first two maps to the third sphere row.
int Sphere_Row(int kind) {
  switch (kind) {
    case SPHERE_KIND_0:
      return ROW_SPHERE_0;
    case SPHERE_KIND_1:
      return ROW_SPHERE_1;
    default:
      return ROW_SPHERE_2;
  }
}

// Each shot kills one missile of the group when its roll of Random(100) is below the threshold,
// and shots run until the mount or the group is spent; ammo drops only while positive. Band 1
// gives 71 - 30 / 3 = 61, band 4 gives 51.
void Anti_Missile_Rockets(int attacker, int group, int mount, int band) {
  const int threshold = 71 - (band + 2) * 10 / 3;
  // Where the group was, for the sparks of those destroyed.
  const int px = missile[group].px, py = missile[group].py;
  Draw_Anti_Missile_Rockets(attacker, group);
  int destroyed = 0;
  while (combat_data[attacker].mounts[mount].shots_left > 0 && missile[group].weapon > 0 &&
         missile[group].count > 0) {
    const int roll = static_cast<int>(Random(100));
    --combat_data[attacker].mounts[mount].shots_left;
    if (combat_data[attacker].mounts[mount].ammo > 0) --combat_data[attacker].mounts[mount].ammo;
    if (roll < threshold) {
      ++destroyed;
      --missile[group].count;
      if (missile[group].count <= 0) Kill_Missile(group);
    }
  }
  Show_Rocket_Hits(px, py, destroyed);
}

void Gyro_Destablizer(int attacker, int target, int shots) {
  // The beam turns the target half round, then it spins on; shown or not.
  int spin = 0;
  // Nineteen rolls of Random(13) are summed, and more are added until spin modulo 16 avoids 15, 0
  // and 1.
  for (int i = 0; i < 19; ++i) spin += static_cast<int>(Random(13));
  while (spin % 16 == 15 || spin % 16 < 2) spin += static_cast<int>(Random(13));
  const int before = combat_data[target].facing;
  combat_data[target].facing =
      static_cast<std::uint8_t>((before + NUM_FACINGS / 2 + spin) % NUM_FACINGS);
  Draw_Gyro_Special_Effect(attacker, target, before, spin);
  // Each shot rolls gyro damage times size class + 1; the total is scaled by the ordnance bonus
  // and capped at the structure the target has left.
  int sum = 0;
  for (int i = 0; i < shots; ++i)
    sum += (combat_data[target].size_class + 1) * Roll_Damage(ROW_GYRO);
  sum = sum * ordnance_bonus[Owner_Row(combat_data[attacker].owner)] / 100;
  s_combat_ship& t = combat_data[target];
  sum = std::min(sum, std::max(0, t.structure - t.structure_damage));
  t.structure_damage = static_cast<std::int16_t>(t.structure_damage + sum);
  Show_Gyro_Damage(target, sum);
}

// The damage range is scaled by the bonus first; each remaining shot adds a point along it, so low
// 10, high 20 and a roll of 50 give 15. The total collects in web_damage, capped at 32000.
void Plasma_Web(int attacker, int target, int mount) {
  const int row = combat_data[attacker].mounts[mount].weapon;
  Show_Plasma_Web(attacker, target);
  const int b = ordnance_bonus[Owner_Row(combat_data[attacker].owner)];
  const int low = weapons[row].min_damage * b / 100;
  const int high = weapons[row].max_damage * b / 100;
  int sum = 0;
  for (int i = 0; i < combat_data[attacker].mounts[mount].shots_left; ++i) {
    sum += low + (high - low) * static_cast<int>(Random(100)) / 100;
  }
  combat_data[target].web_damage =
      static_cast<std::int16_t>(std::min(32000, combat_data[target].web_damage + sum));
}

// The same full damage is applied to each shield facing in turn until a target other than the
// planet is dead; dd and a are read back after each call and summed for the display.
void Stellar_Converter(int attacker, int target, int shots) {
  const int d = shots * weapons[ROW_CONVERTER].max_damage *
                ordnance_bonus[Owner_Row(combat_data[attacker].owner)] / 100;
  Show_Stellar_Converter(attacker, target);
  int hull = 0, shields = 0;
  for (int facing = 0; facing < NUM_SHIELD_FACINGS; ++facing) {
    if (target != PLANET_SLOT && Is_Combat_Ship_Dead(target) != 0) break;
    int dd = d, a = 0;
    if (dd <= 0) break;
    Apply_Ship_Damage(
        target, &dd, &a, facing, 0, 0,
        Does_Combat_Ship_Have_Special(attacker, SHIP_SPECIAL_DOUBLE_AFTER_SHIELDS) ? 1 : 0,
        Does_Combat_Ship_Have_Special(attacker, SHIP_SPECIAL_PIERCING) ? 1 : 0, 0);
    hull += dd;
    shields += a;
  }
  Show_Sphere_Damage(target, hull, shields);
  Show_Sphere_Damage_Done();
}

// The target's speed is recomputed after tractor_target is recorded.
void Tractor_Beam(int attacker, int target) {
  Show_Tractor_Beam(attacker, target);
  combat_data[attacker].tractor_target = static_cast<std::uint8_t>(target);
  combat_data[target].current_speed = Calc_Current_Speed(target);
}

// The target is marked for one black hole turn with the firer as holder.
void BHG(int firer, int target) {
  Show_Black_Hole_Beam(firer, target);
  combat_data[target].black_hole_turns = 1;
  combat_data[target].black_hole_holder = static_cast<std::uint8_t>(firer);
}

}  // namespace

// The centre is the given position plus the ship's centre offset, and all range tests compare
// squared distances with the squared wave radius.
void Do_Spherical_SFX(int s, int x, int y, int kind, int strength) {
  const int offset = Ship_Center_Offsets(s);
  const int zx = x + offset, zy = y + offset;
  const int r = SPHERE_WAVE_RADIUS[std::clamp(kind, 0, NUM_SPHERE_KINDS - 1)];
  const int r2 = r * r;
  const int owner = Owner_Row(combat_data[s].owner);
  const bool device = kind <= SPHERE_KIND_2;
  const int row = Sphere_Row(kind);
  // Device kinds roll strength times the sphere row's damage, scaled by the bonus, whatever the
  // distance; other kinds fall off with squared distance, so strength 100 at half the squared
  // radius gives 50.
  auto power = [&](int q) {
    if (device) {
      int p = 0;
      for (int i = 0; i < strength; ++i) p += Roll_Damage(row);
      return p * ordnance_bonus[owner] / 100;
    }
    return strength * (100 - q * 100 / std::max(1, r2)) / 100;
  };
  std::int16_t caught[MAX_COMBAT_SLOTS];
  std::int32_t distance[MAX_COMBAT_SLOTS];
  int n = 0;
  // Catches combatants from slot 1 up that are in battle, not in stasis and not the source.
  for (int o = 1; o < combat_total_ship_count; ++o) {
    if (o == s || combat_data[o].status != COMBATANT_IN_BATTLE || Ship_Is_In_Stasis(o)) continue;
    int cx = 0, cy = 0;
    Combatant_Center(o, &cx, &cy);
    const std::int32_t q = (cx - zx) * (cx - zx) + (cy - zy) * (cy - zy);
    if (q > r2) continue;
    caught[n] = static_cast<std::int16_t>(o);
    distance[n++] = q;
  }
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile g = missile[m];
    if (g.weapon <= 0) continue;
    const int cat = Weapon_Category_Of(g.weapon);
    if (cat == WEAPON_TORPEDO) continue;
    // Torpedoes are immune and each fighter group escapes half the time; every unit of a caught
    // group dies when its roll of Random(100) is at most p * 25 over its hit points.
    if (cat == WEAPON_FIGHTER && Random(2) == 1) continue;
    const std::int32_t q = (g.px - zx) * (g.px - zx) + (g.py - zy) * (g.py - zy);
    if (q > r2) continue;
    const int p = power(static_cast<int>(q));
    const int chance = p * 25 / std::max(1, Get_Missile_Hits(g.weapon, Missile_Owner(m), g.mods));
    int count = g.count;
    for (int u = g.count; u > 0; --u) {
      if (static_cast<int>(Random(100)) <= chance) --count;
    }
    missile[m].count = static_cast<std::int16_t>(count);
    if (count <= 0) Kill_Missile(m);
  }
  Show_Sphere_Wave(s, zx, zy, kind, caught, distance, n);
  for (int i = 0; i < n; ++i) {
    const int o = caught[i];
    const int big_n = std::max(1, power(static_cast<int>(distance[i])));
    int sum = 0;
    // Size class + 1 pieces each add 1 when the first roll is 1, otherwise a second roll of
    // Random(big_n).
    for (int piece = 0; piece <= combat_data[o].size_class; ++piece) {
      const int first = static_cast<int>(Random(static_cast<std::uint32_t>(big_n)));
      sum += first == 1 ? 1 : static_cast<int>(Random(static_cast<std::uint32_t>(big_n)));
    }
    // The third kind adds big_n to structure damage directly, past shields; the others go through
    // the shield facing the source.
    if (kind == SPHERE_KIND_2) {
      combat_data[o].structure_damage =
          static_cast<std::int16_t>(std::min(32000, combat_data[o].structure_damage + big_n));
      Show_Sphere_Damage(o, big_n, 0);
    } else {
      int a = 0;
      Apply_Ship_Damage(o, &sum, &a, Facing_Shield(Relative_Bearing(o, s)), 0, 0, 0, 0, 0);
      Show_Sphere_Damage(o, sum, a);
    }
  }
  Show_Sphere_Damage_Done();
  // Deaths are checked only after the whole wave is shown, skipping ships already out of battle.
  for (int i = 0; i < n; ++i) {
    const int o = caught[i];
    if (combat_data[o].status != COMBATANT_IN_BATTLE) continue;
    const int death = Is_Combat_Ship_Dead(o);
    if (death != 0) {
      Destroy_Ship(o, COMBAT_SQUARE_PIXELS * combat_data[o].grid_x,
                   COMBAT_SQUARE_PIXELS * combat_data[o].grid_y, death);
    }
  }
}

// Dispatches a special weapon mount; ship targets exclude PLANET_SLOT except for the stellar
// converter, and most devices use up every shot at once while stasis uses one and rockets spend
// shots per missile.
void Fire_Special_Weapon(int firer, int fx, int fy, int target, int mount, int at_missile) {
  const int row = combat_data[firer].mounts[mount].weapon;
  const int shots = combat_data[firer].mounts[mount].shots_left;
  const bool at_ship = at_missile == 0 && target > PLANET_SLOT && target < combat_total_ship_count;
  auto spend_all = [&]() { combat_data[firer].mounts[mount].shots_left = 0; };
  switch (row) {
    case ROW_SPHERE_2:
    case ROW_SPHERE_1:
    case ROW_SPHERE_0:
      // A sphere goes off whatever the display.
      Do_Spherical_SFX(firer, fx, fy,
                       row == ROW_SPHERE_0   ? SPHERE_KIND_0
                       : row == ROW_SPHERE_1 ? SPHERE_KIND_1
                                             : SPHERE_KIND_2,
                       shots);
      spend_all();
      break;
    case ROW_STASIS:
      if (at_ship) {
        Draw_Stasis_Beam(firer, target);
        Place_Ship_In_Stasis(target, firer);
        --combat_data[firer].mounts[mount].shots_left;
      }
      break;
    case ROW_ROCKETS:
      if (at_missile != 0 && target >= 0 && target < MAX_MISSILES && missile[target].weapon > 0 &&
          Missile_Owner(target) != combat_data[firer].owner) {
        const int cat = Weapon_Category_Of(missile[target].weapon);
        if (cat == WEAPON_MISSILE || cat == WEAPON_FIGHTER) {
          const int offset = Ship_Center_Offsets(firer);
          // Range is turned into bands: 100 gives (119 / 20 + 2) / 3 = 2, a threshold of 58.
          const int band = ((Range(static_cast<std::int16_t>(fx + offset),
                                   static_cast<std::int16_t>(fy + offset), missile[target].px,
                                   missile[target].py) +
                             19) /
                                20 +
                            2) /
                           3;
          Anti_Missile_Rockets(firer, target, mount, band);
        }
      }
      break;
    case ROW_GYRO:
      if (at_ship) {
        Gyro_Destablizer(firer, target, shots);
        spend_all();
      }
      break;
    case ROW_WEB:
    case ROW_WEB_2:
      if (at_ship) {
        Plasma_Web(firer, target, mount);
        spend_all();
      }
      break;
    case ROW_BLACK_HOLE:
      if (at_ship) {
        BHG(firer, target);
        spend_all();
      }
      break;
    case ROW_CONVERTER:
      if (at_missile == 0 && target >= 0 && target < combat_total_ship_count) {
        Stellar_Converter(firer, target, shots);
        spend_all();
      }
      break;
    case ROW_TRACTOR:
      // The tractor is not refired at its current target, and shots are spent only when a target
      // is recorded.
      if (at_ship && combat_data[firer].tractor_target != target && shots > 0) {
        Tractor_Beam(firer, target);
        if (combat_data[firer].tractor_target != NO_SLOT) spend_all();
      }
      break;
    default:
      break;
  }
}
