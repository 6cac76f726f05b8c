// Projectile groups in flight: launching, the step toward the target, the
// missile phase, retargeting and removal.
#include <algorithm>
#include <cstring>

#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"

namespace {

// Indexed by a target's size_class clamped to 0 to 5. The planet reads entry 3, or entry 5 in the
// case tested below.
constexpr int kHitRadius[6] = {12, 20, 26, 28, 30, 30};
// The radius used when the group's target is another group, whatever that group's size.
constexpr int kGroupHitRadius = 8;
constexpr int kPlanetHullSize = 3;
constexpr int kAttackersPlanetHullSize = 5;
// Stored in phase_count for a group launched while combat_init is on. Dissipate counts it as no
// rounds flown, Seeking_Missiles holds such a non-fighter group back for one call, and the counter
// never reaches it by increment because it stops at 254.
constexpr int kLaunchMarker = 255;
constexpr int kRetargetApp = 46;
// With 3 as the stride, the launch flight takes steps at sums 0, 3 and 6: three steps of 12
// pixels. With 9, it takes one step of 36.
constexpr int kFlightLength = 8;
// Caps the passes of Seeking_Missiles if groups keep moving without arriving.
constexpr int kMaxPasses = 10000;

bool Is_Fighter(int weapon) {
  return Weapon_Category_Of(weapon) == WEAPON_FIGHTER;
}

int Attacks_Of(int weapon) {
  switch (weapon) {
    // Fighters keep this count in phase_count. Beam-bomb fighters get 2, beam fighters 4, and
    // every other row 1.
    case ROW_BEAM_BOMB_FIGHTERS:
      return 2;
    case ROW_BEAM_FIGHTERS:
      return 4;
    default:
      return 1;
  }
}

// The point a group flies to: a group's point or a combatant's centre.
void Target_Point(int m, int* x, int* y) {
  const s_missile& g = missile[m];
  // A group aimed at a group flies to that group's point and a group aimed at a combatant flies to
  // its centre. A group with neither valid target stays where it is.
  if (g.target_kind == 1 && g.target_id >= 0 && g.target_id < MAX_MISSILES) {
    *x = missile[g.target_id].px;
    *y = missile[g.target_id].py;
  } else if (g.target_id >= 0 && g.target_id < combat_total_ship_count) {
    Combatant_Center(g.target_id, x, y);
  } else {
    *x = g.px;
    *y = g.py;
  }
}

}  // namespace

void Missile_Coord_Movement(std::int16_t* x, std::int16_t* y, int x2, int y2, int step) {
  std::int16_t dx = 0, dy = 0;
  // Coord_Movement returns only the offset, so the point is moved by adding it here.
  Coord_Movement(*x, *y, x2, y2, step, &dx, &dy);
  *x = static_cast<std::int16_t>(*x + dx);
  *y = static_cast<std::int16_t>(*y + dy);
}

int Missile_Facing_To_XY(int m, int x, int y) {
  return Get_Facing(missile[m].px, missile[m].py, x, y);
}

int Missile_Facing(int m, int target, int target_kind) {
  const s_missile& g = missile[m];
  int x = g.px, y = g.py;
  // Same choice of point as Target_Point, but for any target given, not only the group's own.
  if (target_kind == 1 && target >= 0 && target < MAX_MISSILES) {
    x = missile[target].px;
    y = missile[target].py;
  } else if (target >= 0 && target < combat_total_ship_count) {
    Combatant_Center(target, &x, &y);
  }
  return Get_Facing(g.px, g.py, x, y);
}

namespace {

// The step limited to the move points left; 0 when the group stands on the
// point.
int Limited_Step(int m, int x, int y, int step) {
  const s_missile& g = missile[m];
  // Already on the point means no step. Otherwise the step is cut to the move points left and to 0
  // to 255: step 36 with 20 points left gives 20, and with none left gives 0.
  if (g.px == x && g.py == y) return 0;
  return std::clamp<int>(std::min<int>(step, g.move_points), 0, 255);
}

void Advance_Missile(int m, int x, int y, int step) {
  s_missile& g = missile[m];
  std::int16_t dx = 0, dy = 0;
  Coord_Movement(g.px, g.py, x, y, step, &dx, &dy);
  g.px = static_cast<std::int16_t>(g.px + dx);
  g.py = static_cast<std::int16_t>(g.py + dy);
}

// No overshoot past the point, then the move points spent and the facing.
void Settle_Missile(int m, int x, int y, int step, int dx, int dy) {
  s_missile& g = missile[m];
  // Each axis that moved is held OVERSHOOT_MARGIN short of the point, so a long step does not
  // carry the group past it.
  if (dx > 0) g.px = static_cast<std::int16_t>(std::min<int>(g.px, x - OVERSHOOT_MARGIN));
  if (dx < 0) g.px = static_cast<std::int16_t>(std::max<int>(g.px, x + OVERSHOOT_MARGIN));
  if (dy > 0) g.py = static_cast<std::int16_t>(std::min<int>(g.py, y - OVERSHOOT_MARGIN));
  if (dy < 0) g.py = static_cast<std::int16_t>(std::max<int>(g.py, y + OVERSHOOT_MARGIN));
  // Move points never go below zero, however large the step.
  g.move_points = static_cast<std::int16_t>(std::max(0, g.move_points - step));
  g.facing = static_cast<std::uint8_t>(Missile_Facing_To_XY(m, x, y));
}

// Rows 20 and 40 lose strength over distance and dissipate at nothing.
void Dissipate(int m) {
  const s_missile& g = missile[m];
  if ((g.weapon != ROW_TORPEDO_20 && g.weapon != ROW_TORPEDO_40) ||
      (g.mods & MOD_NO_RANGE_DAMAGE_BIT) != 0) {
    return;
  }
  // Distance is the full budgets of the earlier rounds plus what is spent this round. In round 0
  // with half the budget used, that is half a budget.
  const int rounds = g.phase_count == kLaunchMarker ? 0 : g.phase_count;
  const int travelled = (rounds + 1) * g.speed * COMBAT_SQUARE_PIXELS - g.move_points;
  // Base strength is the owner's ordnance bonus (index clamped to 0 to 14) as a percentage of the
  // row's max damage. Each whole square travelled then takes off the row's loss, and the group is
  // removed at zero or below.
  int bonus = ordnance_bonus[std::clamp<int>(g.owner, 0, 14)];
  if ((g.mods & MOD_EXTRA_DAMAGE_BIT) != 0) bonus += 50;
  int strength = bonus * weapons[g.weapon].max_damage / 100;
  strength -=
      (travelled / COMBAT_SQUARE_PIXELS) * (g.weapon == ROW_TORPEDO_20 ? ROW20_LOSS : ROW40_LOSS);
  if (strength <= 0) Kill_Missile(m);
}

}  // namespace

int Missile_Hit_Radius(int m) {
  const s_missile& g = missile[m];
  if (g.target_kind == 1) return kGroupHitRadius;
  if (g.target_id == PLANET_SLOT) {
    // The planet's radius comes from the hull-size entries above, not from its size_class.
    return kHitRadius[cmbt_colony_id < 0 && combat_data[PLANET_SLOT].owner == 8
                          ? kAttackersPlanetHullSize
                          : kPlanetHullSize];
  }
  if (g.target_id < 0 || g.target_id >= combat_total_ship_count) return kHitRadius[0];
  return kHitRadius[std::clamp<int>(combat_data[g.target_id].size_class, 0, 5)];
}

bool Did_Missile_Hit(int m, int x, int y) {
  const s_missile& g = missile[m];
  const int r = Missile_Hit_Radius(m);
  const int dx = x - g.px, dy = y - g.py;
  // Strictly inside counts as a hit. With radius 20, an offset of (12, 16) gives 400, which is not
  // below 400, so it misses.
  return dx * dx + dy * dy < r * r;
}

namespace {

// One step of a group toward (x, y); the groups chasing it follow at once
// when follow is set (one level deep: two groups chasing each other would
// otherwise drag each other along without end).
int Step_Group(int m, int x, int y, int step, bool follow) {
  s_missile& g = missile[m];
  // A group already on the point reports arrival without moving, settling or dissipating.
  if (g.px == x && g.py == y) return 1;
  step = Limited_Step(m, x, y, step);
  const int x0 = g.px, y0 = g.py;
  Advance_Missile(m, x, y, step);
  // The chasers take the same step toward the point the group has just
  // reached, before it is held back from overshooting its own.
  if (follow) {
    const int lx = g.px, ly = g.py;
    for (int c = 0; c < MAX_MISSILES; ++c) {
      if (c == m || missile[c].weapon <= 0 || missile[c].target_kind != 1 ||
          missile[c].target_id != m) {
        continue;
      }
      // Chasers move with follow off. One that arrives is resolved at once, which may remove this
      // group, and then the step ends with no hit.
      if (Step_Group(c, lx, ly, step, false) != 0) Resolve_Missile(c, lx, ly);
      if (missile[m].weapon <= 0) return 0;
    }
  }
  // The offset moved this step decides which axes the overshoot check holds back.
  Settle_Missile(m, x, y, step, g.px - x0, g.py - y0);
  const int hit = Did_Missile_Hit(m, x, y) ? 1 : 0;
  // Only a group that missed loses strength, so one that arrives is resolved at full strength.
  if (hit == 0) Dissipate(m);
  return hit;
}

}  // namespace

int Move_Missile(int m, int x, int y, int step) {
  if (m < 0 || m >= MAX_MISSILES || missile[m].weapon <= 0) return 0;
  // A fighter group aimed at a combatant aims half its hit radius to the right of the given point.
  if (Is_Fighter(missile[m].weapon) && missile[m].target_kind == 0) x += Missile_Hit_Radius(m) / 2;
  return Step_Group(m, x, y, step, true);
}

void Kill_Missile(int m) {
  if (m < 0 || m >= MAX_MISSILES) return;
  // The slot is zeroed first, so weapon 0 marks it free. Groups chasing it then get a new target,
  // which may in turn remove them.
  std::memset(&missile[m], 0, sizeof missile[m]);
  for (int c = 0; c < MAX_MISSILES; ++c) {
    if (missile[c].weapon > 0 && missile[c].target_kind == 1 && missile[c].target_id == m)
      Retarget_Missile(c);
  }
}

void Retarget_Missile(int m) {
  s_missile& g = missile[m];
  if (g.weapon <= 0) return;
  // The launcher's owner counts while the launcher slot is valid; otherwise the group's own owner
  // is used.
  const int launcher_owner = g.launcher >= 0 && g.launcher < combat_total_ship_count
                                 ? combat_data[g.launcher].owner
                                 : g.owner;
  const bool fighters = Is_Fighter(g.weapon);
  // Fighters always seek a new target. Other groups seek only when their owner is a player who
  // knows kRetargetApp.
  const bool seeks = fighters || (launcher_owner < MAX_PLAYERS &&
                                  colony_rules::Knows(launcher_owner, kRetargetApp));
  int best = -1;
  int best_range = 0;
  if (seeks) {
    const int enemy =
        launcher_owner == combat_attacker_player ? combat_defender_player : combat_attacker_player;
    for (int s = 0; s < combat_total_ship_count; ++s) {
      const s_combat_ship& c = combat_data[s];
      if (c.status != COMBATANT_IN_BATTLE || c.captured != 0 || c.cloak_state == CLOAK_DEEP ||
          Ship_Is_In_Stasis(s) || c.owner != enemy) {
        continue;
      }
      // The combatant the group was already aimed at is skipped, as is an undefended planet and
      // any target the weapon may not fire at.
      if (g.target_kind == 0 && g.target_id == s) continue;
      if (s == PLANET_SLOT && Does_Combat_Planet_Have_Defenses() == 0) continue;
      if (!Target_Is_Legal_For_Weapon(g.weapon, g.mods, s, 0)) continue;
      const int r = Range_To_Missile(s, m);
      // The nearest target wins. On equal ranges the lower slot stays, because the test is strict.
      if (best < 0 || r < best_range) {
        best = s;
        best_range = r;
      }
    }
  }
  if (best >= 0) {
    g.target_id = static_cast<std::int16_t>(best);
    g.target_kind = 0;
    return;
  }
  // Fighters with no enemy left return to their launcher while it is still in battle. Any other
  // group with no target is removed.
  if (fighters && g.launcher >= 0 && g.launcher < combat_total_ship_count &&
      combat_data[g.launcher].status == COMBATANT_IN_BATTLE) {
    g.target_id = g.launcher;
    g.target_kind = 0;
    return;
  }
  Kill_Missile(m);
}

namespace {

bool Long_Flight(int weapon) {
  return weapon == ROW_TORPEDO_19 || weapon == ROW_TORPEDO_40;
}

}  // namespace

void Missile_Launch_FX(int m, int x, int y, int) {
  s_missile& g = missile[m];
  // Double speed or a linked battle moves in strides three times longer, so fewer frames are
  // drawn.
  const int f = (speedx2_flag == 1 || net_flag != 0) ? 9 : 3;
  int length = kFlightLength;
  if (Long_Flight(g.weapon)) {
    g.move_points = LONG_FLIGHT;
    length = LONG_FLIGHT;
  }
  Play_Launch_Sound(g.weapon);
  for (int sum = 0; sum < length && missile[m].weapon > 0; sum += f) {
    // The point of the group's present target: one retargeted on the way
    // flies to its new target, not to where the old one stood.
    Target_Point(m, &x, &y);
    // The step is four pixels per unit of stride: 12, or 36 at double speed.
    const int hit = Move_Missile(m, x, y, 4 * f);
    if (missile[m].weapon <= 0) break;
    Show_Battle_Frame();
    const s_missile& now = missile[m];
    const bool gone =
        now.target_kind == 1
            ? (missile[now.target_id].count <= 0 || missile[now.target_id].weapon <= 0)
            : combat_data[now.target_id].status != COMBATANT_IN_BATTLE;
    // A target that is gone makes the group retarget, and any hit on this step is ignored. The
    // loop goes on toward the new point.
    if (gone) {
      Retarget_Missile(m);
      continue;
    }
    if (hit != 0) {
      Resolve_Missile(m, x, y);
      break;
    }
  }
}

void Fire_Missile(int launcher, int target, int mount, int target_kind) {
  const int m = Next_Missile_Id();
  // When no free group slot is left, nothing is launched.
  if (m < 0) return;
  const s_combat_ship& c = combat_data[launcher];
  s_missile& g = missile[m];
  std::memset(&g, 0, sizeof g);
  g.launcher = static_cast<std::int16_t>(launcher);
  g.owner = c.owner;
  g.weapon = c.mounts[mount].weapon;
  g.count = c.mounts[mount].count;
  g.mods = c.mounts[mount].mods;
  g.target_id = static_cast<std::int16_t>(target);
  g.target_kind = static_cast<std::uint8_t>(target_kind != 0 ? 1 : 0);
  int cx = 0, cy = 0;
  Combatant_Center(launcher, &cx, &cy);
  g.px = static_cast<std::int16_t>(cx);
  g.py = static_cast<std::int16_t>(cy);
  int tx = 0, ty = 0;
  Target_Point(m, &tx, &ty);
  g.facing = static_cast<std::uint8_t>(Missile_Facing(m, g.target_id, g.target_kind));
  // The marker set here is overwritten for fighters a few lines below.
  g.phase_count = static_cast<std::uint8_t>(combat_init != 0 ? kLaunchMarker : 0);
  g.speed = static_cast<std::uint8_t>(Missile_Speed(g.weapon, g.mods, g.owner));
  // One round's move points are the speed in squares times the pixels per square.
  g.move_points = static_cast<std::int16_t>(g.speed * COMBAT_SQUARE_PIXELS);
  g.armed = 1;
  if (Is_Fighter(g.weapon)) {
    // A fighter group's count is the bays times FIGHTERS_PER_BAY.
    g.count = static_cast<std::int16_t>(c.mounts[mount].count * FIGHTERS_PER_BAY);
    g.phase_count = static_cast<std::uint8_t>(Attacks_Of(g.weapon));
  }
  // In fast mode the group still flies its launch flight: a battle not
  // shown keeps every rule, and a long-range torpedo resolved at once would
  // lose its whole strength to the distance it is reckoned to have flown.
  if (apply_damage_to_planet != 1) {
    // Resolved where it stands: it has flown nothing.
    if (Long_Flight(g.weapon)) g.move_points = LONG_FLIGHT;
    // The group is resolved at once, with no launch flight shown.
    Resolve_Missile(m, tx, ty);
  } else {
    Missile_Launch_FX(m, tx, ty, g.target_kind);
  }
  // A group used up by resolving is not merged.
  if (missile[m].weapon <= 0) return;
  for (int o = 0; o < MAX_MISSILES; ++o) {
    const s_missile& other = missile[o];
    // A group with the same weapon, mods, target and point absorbs this one. The count is capped
    // at 32000, and the new slot is freed.
    if (o == m || other.weapon != g.weapon || other.mods != g.mods ||
        other.target_id != g.target_id || other.target_kind != g.target_kind || other.px != g.px ||
        other.py != g.py) {
      continue;
    }
    missile[o].count = static_cast<std::int16_t>(std::min(32000, other.count + g.count));
    Kill_Missile(m);
    break;
  }
}

void Refill_Missiles_For_Round() {
  for (int m = 0; m < MAX_MISSILES; ++m) {
    s_missile& g = missile[m];
    if (g.weapon <= 0) continue;
    // Only a group that has spent all its points gets a new budget. One with points left keeps
    // them, and every live group is armed again.
    if (g.move_points <= 0)
      g.move_points = static_cast<std::int16_t>(g.speed * COMBAT_SQUARE_PIXELS);
    g.armed = 1;
  }
}

void Missiles_Chase_Ship(int slot, int px, int py, int step) {
  const s_combat_ship& c = combat_data[slot];
  const int offset = Ship_Center_Offsets(slot);
  // The same offset is added to both axes of the ship's new position, giving the point the groups
  // chase.
  const int cx = px + offset, cy = py + offset;
  // A stopped ship counts as speed 5. A group of speed 6 chasing a ship of speed 3 with step 4
  // moves 8 pixels, and at least 2.
  const int speed = c.current_speed > 0 ? c.current_speed : 5;
  bool arrived[MAX_MISSILES] = {};
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon <= 0 || g.target_kind != 0 || g.target_id != slot) continue;
    const int s = std::max(2, g.speed * step / speed);
    // All groups move before any resolves, so a ship destroyed by the first group does not leave
    // the others stepping toward it.
    arrived[m] = Move_Missile(m, cx, cy, s) != 0;
  }
  for (int m = 0; m < MAX_MISSILES; ++m) {
    // A group is resolved only while the ship is in battle and the group still aims at it after
    // the moves.
    if (!arrived[m] || combat_data[slot].status != COMBATANT_IN_BATTLE) continue;
    if (missile[m].weapon > 0 && missile[m].target_kind == 0 && missile[m].target_id == slot) {
      Resolve_Missile(m, cx, cy);
    }
  }
}

void Seeking_Missiles(int p) {
  bool eligible[MAX_MISSILES] = {};
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    if (g.weapon <= 0 || g.target_kind != 0 || g.target_id < 0 ||
        g.target_id >= combat_total_ship_count) {
      continue;
    }
    if (combat_init != 0) {
      // Under initiative every group aimed at a combatant moves, except a non-fighter group
      // launched this round.
      eligible[m] = g.phase_count != kLaunchMarker || Is_Fighter(g.weapon);
    } else {
      const int target_owner = combat_data[g.target_id].owner;
      // Without initiative, groups aimed at p's combatants move. When p is the defender, groups
      // homing on a launcher p does not own also move.
      const bool homing =
          g.target_id == g.launcher && g.launcher >= 0 && combat_data[g.launcher].owner != p;
      eligible[m] = target_owner == p || (p == combat_defender_player && homing);
    }
  }
  bool listed[MAX_MISSILES] = {};
  bool done[MAX_MISSILES] = {};
  std::int16_t aimed_at[MAX_MISSILES];
  // The targets as they were before the passes. A group retargeted while moving is not resolved
  // against its new target this call.
  for (int m = 0; m < MAX_MISSILES; ++m) aimed_at[m] = missile[m].target_id;
  // Passes until every group has arrived or has no move points left.
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool moved = false;
    for (int m = 0; m < MAX_MISSILES; ++m) {
      if (!eligible[m] || done[m]) continue;
      const s_missile& g = missile[m];
      if (g.weapon <= 0 || g.move_points <= 0 || g.target_kind != 0) {
        done[m] = true;
        continue;
      }
      int tx = 0, ty = 0;
      Combatant_Center(g.target_id, &tx, &ty);
      moved = true;
      // Each pass moves each group one step of its speed, and a frame is shown between passes.
      if (Move_Missile(m, tx, ty, g.speed) != 0) {
        done[m] = true;
        // A fighter group that arrives is resolved only while armed is 1.
        if (!Is_Fighter(missile[m].weapon) || missile[m].armed == 1) listed[m] = true;
      }
    }
    if (!moved) break;
    Show_Battle_Frame();
  }
  for (int m = 0; m < MAX_MISSILES; ++m) {
    if (!listed[m] || missile[m].weapon <= 0) continue;
    const s_missile& g = missile[m];
    if (g.target_kind != 0 || g.target_id != aimed_at[m]) continue;
    const int t = g.target_id;
    const bool own_launcher = t == g.launcher;
    // A group strikes a target owned by someone other than the group's owner, or its own launcher.
    // Otherwise it is removed.
    if (combat_data[t].status == COMBATANT_IN_BATTLE &&
        (Missile_Owner(m) != combat_data[t].owner || own_launcher)) {
      int tx = 0, ty = 0;
      Combatant_Center(t, &tx, &ty);
      Resolve_Missile(m, tx, ty);
    } else {
      Kill_Missile(m);
    }
  }
  for (int m = 0; m < MAX_MISSILES; ++m) {
    s_missile& g = missile[m];
    // Non-fighter groups count rounds flown: the launch marker becomes 0, and otherwise the count
    // rises, stopping at 254.
    if (!eligible[m] || g.weapon <= 0 || g.target_kind != 0 || Is_Fighter(g.weapon)) continue;
    g.phase_count = g.phase_count == kLaunchMarker
                        ? 0
                        : static_cast<std::uint8_t>(std::min(254, g.phase_count + 1));
  }
}
