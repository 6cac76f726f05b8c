// The computer's choice of target (a combatant or a projectile group), of
// the range it keeps and of the square it moves to.
#include <algorithm>
#include <cstdint>

#include "engine/special/angle.h"
#include "engine/special/random.h"
#include "engine/special/special.h"
#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/techdata.h"

namespace {

// The previous target's value is multiplied by 10, or becomes kBonusValue above 6000: 500 becomes
// 5000, 7000 becomes 60000.
constexpr std::int32_t kPreviousCap = 6000, kPreviousFactor = 10;
// The fleet target gets the same at five times, from 12000; when it is also the previous target
// both apply, so 700 becomes 7000, then 35000.
constexpr std::int32_t kFleetTargetCap = 12000, kFleetTargetFactor = 5;
constexpr std::int32_t kBonusValue = 60000;
// Bands at which Combat_Ship_Class samples damage for short, medium and long range.
constexpr int kBandClose = 1, kBandMid = 5, kBandFar = 12;

// A combatant another side may pick as its target.
bool Enemy_Candidate(int me, int t) {
  const s_combat_ship& c = combat_data[t];
  return c.status == COMBATANT_IN_BATTLE && c.owner != combat_data[me].owner &&
         c.cloak_state != CLOAK_DEEP && !Ship_Is_In_Stasis(t);
}

// Whether one of my mounts can fire at the combatant now.
bool Can_Fire_At(int me, int t) {
  // A mount qualifies when armed, powered, with shots left, covering the bearing's arc and in
  // range; torpedo mounts need ammo 0, others non-zero ammo.
  const s_combat_ship& c = combat_data[me];
  const int arc = Get_Weapon_Arc(Relative_Bearing(me, t));
  for (int k = 0; k < 8; ++k) {
    const s_combat_mount& mt = c.mounts[k];
    if (mt.weapon <= 0 || Weapon_Is_Off(me, k) || mt.shots_left == 0) continue;
    if ((mt.arcs & arc) == 0) continue;
    const bool ammo_ok =
        Weapon_Category_Of(mt.weapon) == WEAPON_TORPEDO ? mt.ammo == 0 : mt.ammo != 0;
    if (ammo_ok && Weapon_In_Range(k, me, t, 0, 0)) return true;
  }
  return false;
}

bool First_Combat_Turn() {
  // The battle counts completed turns from 0.
  return combat_turn == 0;
}

}  // namespace

// Scans from slot 1 with the range-free value; the highest value above VALUE_FLOOR wins, ties keep
// the earlier slot, -1 means none.
int Select_Ship_To_Target(int me) {
  int best = -1;
  std::int32_t best_value = 0;
  for (int t = 1; t < combat_total_ship_count; ++t) {
    if (!Enemy_Candidate(me, t)) continue;
    const std::int32_t v = Target_Ship_Value(me, t, 0);
    if (v > VALUE_FLOOR && (best < 0 || v > best_value)) {
      best = t;
      best_value = v;
    }
  }
  return best;
}

// The planet is the fallback only while in battle and only for the attacker's ships.
int Choose_Target(int me) {
  combat_data[me].ai_target_kind = 0;
  const int t = Select_Ship_To_Target(me);
  if (t >= 0) return t;
  // The planet stands in the battle over a colony and at the attackers' home.
  if (combat_data[PLANET_SLOT].status == COMBATANT_IN_BATTLE &&
      combat_data[me].owner == combat_attacker_player) {
    return PLANET_SLOT;
  }
  return -1;
}

// Only enemies a mount can hit now, valued with range; the planet joins the scan only with
// defences. *value gets VALUE_IN_STASIS when nothing qualifies.
int Get_Current_Ship_Target(int me, int previous, std::int32_t* value) {
  int best = -1;
  std::int32_t best_value = 0;
  const int first = Does_Combat_Planet_Have_Defenses() != 0 ? PLANET_SLOT : 1;
  for (int t = first; t < combat_total_ship_count; ++t) {
    if (!Enemy_Candidate(me, t) || !Can_Fire_At(me, t)) continue;
    std::int32_t v = Target_Ship_Value(me, t, 1);
    if (t == previous && v > 0) v = v > kPreviousCap ? kBonusValue : v * kPreviousFactor;
    if (t == fleet_target && v > 0) v = v > kFleetTargetCap ? kBonusValue : v * kFleetTargetFactor;
    if (v > VALUE_FLOOR && (best < 0 || v > best_value)) {
      best = t;
      best_value = v;
    }
  }
  *value = best < 0 ? VALUE_IN_STASIS : best_value;
  return best;
}

// Enemy missile and fighter groups that would damage me; ties keep the lower index.
int Get_Current_Missile_Target(int me, std::int32_t* value) {
  combat_data[me].ai_target_kind = 0;
  int best = -1;
  std::int32_t best_value = 0;
  const int owner = combat_data[me].owner;
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon <= 0 || g.count <= 0) continue;
    const int cat = Weapon_Category_Of(g.weapon);
    if (cat != WEAPON_MISSILE && cat != WEAPON_FIGHTER) continue;
    if (Launcher_Owner(m) == owner || !Will_Missile_Do_Damage(me, m)) continue;
    const std::int32_t v = Target_Missile_Value(me, m, 1);
    if (v > VALUE_FLOOR && (best < 0 || v > best_value)) {
      best = m;
      best_value = v;
    }
  }
  *value = best < 0 ? VALUE_IN_STASIS : best_value;
  return best;
}

// Finds the facing nearest the current one, within the movement points, where a usable mount
// covers the target, and writes it to *facing without turning; on false *facing is untouched.
bool Bring_Weapons_To_Bear(int me, int target, int is_group, int* facing) {
  const s_combat_ship& c = combat_data[me];
  int tx = 0, ty = 0;
  if (is_group != 0) {
    if (target < 0 || target >= MAX_MISSILES) return false;
    tx = missile[target].px;
    ty = missile[target].py;
  } else {
    if (target < 0 || target >= combat_total_ship_count) return false;
    Combatant_Center(target, &tx, &ty);
  }
  int ox = 0, oy = 0;
  Combatant_Center(me, &ox, &oy);
  // The y difference is oy - ty, so a target with smaller grid y has positive y.
  const int angle = Get_Angle(tx - ox, oy - ty);
  // The facings the remaining movement points can turn to, the nearest
  // first, until one puts a mount's arcs over the target.
  for (int d = 0; d <= NUM_FACINGS / 2; ++d) {
    // d steps cost d times Turn_Cost; d = 0 and d = NUM_FACINGS / 2 try one facing twice.
    if (d * Turn_Cost(me) > c.move_points) break;
    for (const int f : {(c.facing + d) % NUM_FACINGS, (c.facing - d + NUM_FACINGS) % NUM_FACINGS}) {
      // Facing f is 22.5 degrees a step, rounded down (f = 3 gives 67); the bearing is brought
      // into 0..359.
      int bearing = (angle - (f * 22 + f / 2)) % 360;
      if (bearing < 0) bearing += 360;
      const int arc = Get_Weapon_Arc(bearing);
      for (int k = 0; k < 8; ++k) {
        const s_combat_mount& mt = c.mounts[k];
        if (mt.weapon <= 0 || Weapon_Is_Off(me, k) || mt.shots_left == 0) continue;
        if ((mt.arcs & arc) == 0) continue;
        *facing = f;
        return true;
      }
    }
  }
  return false;
}

// Enemy non-torpedo groups within 30 bands, without groups aimed at a ship they would not harm,
// valued without range. Bring_Weapons_To_Bear is checked only for a group that beats the best so
// far.
int Select_Missile_To_Target(int me) {
  constexpr int kBands = 30;
  const int owner = combat_data[me].owner;
  int best = -1;
  std::int32_t best_value = 0;
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon <= 0 || g.count <= 0 || Weapon_Category_Of(g.weapon) == WEAPON_TORPEDO) continue;
    if (Launcher_Owner(m) == owner || Range_To_Missile(me, m) > kBands) continue;
    if (g.target_kind == 0 && !Will_Missile_Do_Damage(g.target_id, m)) continue;
    const std::int32_t v = Target_Missile_Value(me, m, 0);
    int facing = 0;
    if (v > VALUE_FLOOR && (best < 0 || v > best_value) &&
        Bring_Weapons_To_Bear(me, m, 1, &facing)) {
      best = m;
      best_value = v;
    }
  }
  return best;
}

// In MODE_CLOSE_IN_SHIPS and MODE_HOLD_SHIPS the ship wins unless its value is under half the
// missile value, and only there does previous keep its bonus; otherwise the group wins unless
// under half the ship value. Example sv 100, mv 250: 100 < 125, so the group. ai_target_kind says
// which kind the index is, and it may be -1.
int Get_Current_Target(int me, int previous) {
  const int mode = player_mode[std::clamp<int>(combat_data[me].owner, 0, 14)];
  std::int32_t sv = 0, mv = 0;
  if (mode == MODE_CLOSE_IN_SHIPS || mode == MODE_HOLD_SHIPS) {
    const int s = Get_Current_Ship_Target(me, previous, &sv);
    const int m = Get_Current_Missile_Target(me, &mv);
    if (sv < mv / 2) {
      combat_data[me].ai_target_kind = 1;
      return m;
    }
    combat_data[me].ai_target_kind = 0;
    return s;
  }
  const int m = Get_Current_Missile_Target(me, &mv);
  const int s = Get_Current_Ship_Target(me, -1, &sv);
  if (mv < sv / 2) {
    combat_data[me].ai_target_kind = 0;
    return s;
  }
  combat_data[me].ai_target_kind = 1;
  return m;
}

// Each mount's expected damage against t goes to short, medium or long by category; a class with a
// 1.5 times lead is returned.
int Combat_Ship_Class(int me, int t) {
  std::int32_t sums[NUM_RANGE_CLASSES] = {};
  std::int32_t& shrt = sums[RANGE_CLASS_SHORT];
  std::int32_t& medium = sums[RANGE_CLASS_MEDIUM];
  std::int32_t& lng = sums[RANGE_CLASS_LONG];
  for (int k = 0; k < 8; ++k) {
    const int row = combat_data[me].mounts[k].weapon;
    auto e = [&](int band) { return std::int32_t{Expected_Weapon_Damage(me, k, t, 0, band)}; };
    switch (Weapon_Category_Of(row)) {
      case WEAPON_BEAM: {
        const std::int32_t close = e(kBandClose), mid = e(kBandMid), far = e(kBandFar);
        // Example close 40, mid 30, far 10: 10 is not above 15, and 20 is below 30, so 30 goes to
        // medium.
        if (far > mid / 2) {
          lng += far;
        } else if (close / 2 < mid) {
          medium += mid;
        } else {
          shrt += close;
        }
        break;
      }
      case WEAPON_MISSILE:
        // Missiles count as medium on the first turn and as long after it.
        if (First_Combat_Turn()) {
          medium += e(kBandMid);
        } else {
          lng += e(kBandFar);
        }
        break;
      case WEAPON_TORPEDO:
        if (row == ROW_TORPEDO_19) {
          medium += e(kBandMid);
        } else if (row == ROW_TORPEDO_20 || row == ROW_TORPEDO_40) {
          shrt += e(kBandClose);
        } else {
          lng += e(kBandFar);
        }
        break;
      case WEAPON_BOMB:
        // Bombs count only against the planet, at band 0.
        if (t == PLANET_SLOT) shrt += e(0);
        break;
      case WEAPON_FIGHTER:
        shrt += e(kBandClose);
        break;
      case WEAPON_SPECIAL:
        switch (row) {
          case ROW_SPHERE_2:
          case ROW_STASIS:
          case ROW_SPHERE_1:
          case ROW_TRACTOR:
          case ROW_SPHERE_0:
            shrt += e(kBandClose);
            break;
          case ROW_GYRO:
          case ROW_WEB:
          case ROW_BLACK_HOLE:
          case ROW_WEB_2:
            // These rows put their close-band damage into medium.
            medium += e(kBandClose);
            break;
          case ROW_CONVERTER:
            lng += e(kBandFar);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  const int mode = player_mode[std::clamp<int>(combat_data[me].owner, 0, 14)];
  // The close-in modes double short before the comparison.
  if (mode == MODE_CLOSE_IN || mode == MODE_CLOSE_IN_SHIPS) shrt *= 2;
  // Long needs 1.5 times both short and medium, else medium 1.5 times short. Example short 40
  // after doubling, medium 50, long 55: 55 < 60 and 50 < 60, so short.
  if (lng >= shrt * 3 / 2) return lng >= medium * 3 / 2 ? RANGE_CLASS_LONG : RANGE_CLASS_MEDIUM;
  return medium >= shrt * 3 / 2 ? RANGE_CLASS_MEDIUM : RANGE_CLASS_SHORT;
}

// Squares closer than preferred are refused; a smaller surplus restarts the list, an equal one is
// appended up to MAX_MOVE_CHOICES. Example preferred 3, best 4, distance 5: surplus 2 restarts the
// list and is returned.
int Evaluate_Possible_Move(int distance, int x, int y, int range_class, int* count,
                           std::int16_t* xs, std::int16_t* ys, int best) {
  const int diff = distance - PREFERRED_DISTANCE[std::clamp(range_class, 0, NUM_RANGE_CLASSES - 1)];
  if (diff < 0) return best;
  if (diff < best) {
    xs[0] = static_cast<std::int16_t>(x);
    ys[0] = static_cast<std::int16_t>(y);
    *count = 1;
    return diff;
  }
  if (diff == best && *count < MAX_MOVE_CHOICES) {
    xs[*count] = static_cast<std::int16_t>(x);
    ys[*count] = static_cast<std::int16_t>(y);
    ++*count;
  }
  return best;
}

// Moves me to a random square among those nearest its preferred distance from t, then turns toward
// t; returns 1 only when Move_Ship moved it.
int Auto_Move_Ship(int me, int t) {
  s_combat_ship& c = combat_data[me];
  const int owner = std::clamp<int>(c.owner, 0, 14);
  const bool at_group = c.ai_target_kind == 1;
  int tx = 0, ty = 0;
  if (at_group) {
    tx = missile[t].px / COMBAT_SQUARE_PIXELS;
    ty = missile[t].py / COMBAT_SQUARE_PIXELS;
  } else {
    tx = combat_data[t].grid_x;
    ty = combat_data[t].grid_y;
  }
  // A retreating side keeps long range, overriding the caller's class.
  if (player_mode[owner] == MODE_RETREAT) c.defense_range = RANGE_CLASS_LONG;
  // Holding applies only to ship targets in the hold modes, and not on the first turn to a ship
  // whose first mount is a missile weapon.
  const bool hold =
      !at_group && (player_mode[owner] == MODE_HOLD || player_mode[owner] == MODE_HOLD_SHIPS) &&
      !(First_Combat_Turn() && Weapon_Category_Of(c.mounts[0].weapon) == WEAPON_MISSILE);
  int result = 0;
  if (!hold) {
    const int d =
        Range(c.grid_x, c.grid_y, static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty));
    // Surplus over the preferred distance now; the grid is searched only when the ship is farther
    // than preferred, and only better squares qualify.
    int best = d - PREFERRED_DISTANCE[std::clamp<int>(c.defense_range, 0, NUM_RANGE_CLASSES - 1)];
    std::int16_t xs[MAX_MOVE_CHOICES], ys[MAX_MOVE_CHOICES];
    int count = 0;
    if (best > 0) {
      for (int x = 0; x < COMBAT_GRID_WIDTH; ++x) {
        for (int y = 0; y < COMBAT_GRID_HEIGHT; ++y) {
          if (combat_grid[x][y] != GRID_LEGAL) continue;
          const int dist = Range(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                 static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty));
          best = Evaluate_Possible_Move(dist, x, y, c.defense_range, &count, xs, ys, best);
        }
      }
    }
    if (count > 0) {
      const int k = static_cast<int>(Random(static_cast<std::uint32_t>(count))) - 1;
      const int moved = Move_Ship(me, xs[k], ys[k], Move_Cost(me, xs[k], ys[k]));
      s_combat_ship& after = combat_data[me];
      if (moved > 0) {
        // Movement points drop by what Move_Ship reports, not below 0.
        after.move_points = static_cast<std::int16_t>(std::max(0, after.move_points - moved));
        result = 1;
      }
      if (me == cur_ship) Assign_Combat_Grids(me);
      // A ship no longer in battle returns without turning.
      if (after.status != COMBATANT_IN_BATTLE) return result;
    }
  }
  // The target may have gone while the ship moved.
  if (at_group ? missile[t].weapon > 0 : combat_data[t].status == COMBATANT_IN_BATTLE) {
    if (at_group) {
      tx = missile[t].px / COMBAT_SQUARE_PIXELS;
      ty = missile[t].py / COMBAT_SQUARE_PIXELS;
    }
    Turn_To_Face(me, tx, ty);
  }
  return result;
}
