// The upkeep between the actions of a battle: burning plasma webs, black
// holes closing in, shield recharge, repair and the planet's fighters.
#include <algorithm>

#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// A ship is destroyed on its third upkeep inside a black hole.
constexpr int kBlackHoleTurns = 3;
// The planet's fighter mounts are reloaded on every turn divisible by ten, including turn 0.
constexpr int kPlanetFighterTurns = 10;

// A side's repair: its best engineer, and more for the race that eats half
// its food as fuel for its machines.
int Side_Repair(int owner) {
  int v = Get_Fleet_Engineer_Bonus(owner);
  if (owner >= 0 && owner < MAX_PLAYERS && player[owner].race_specials[RACE_TRAIT_HALF_FOOD] != 0)
    v += 10;
  return v;
}

}  // namespace

// Each facing of a webbed ship takes web_damage once, and the hull and shield totals are shown
// together. A ship that survives has its web weakened by 5 each call, and by all of it once it is
// 4 or less: 12 gives 7, then 2, then 0.
void Plasma_Web_Damage(int owner) {
  for (int s = 1; s < combat_total_ship_count; ++s) {
    if (combat_data[s].owner != owner || combat_data[s].status != COMBATANT_IN_BATTLE ||
        combat_data[s].web_damage <= 0 || Ship_Is_In_Stasis(s)) {
      continue;
    }
    // The web strikes every facing once, also a ship it has already broken.
    int hull = 0, shields = 0;
    for (int facing = 0; facing < NUM_SHIELD_FACINGS; ++facing) {
      int d = combat_data[s].web_damage, a = 0;
      Apply_Ship_Damage(s, &d, &a, facing, 0, 0, 0, 0, 0);
      hull += d;
      shields += a;
    }
    Show_Web_Burn(s, hull, shields);
    const int death = Is_Combat_Ship_Dead(s);
    if (death != 0) {
      Destroy_Ship(s, COMBAT_SQUARE_PIXELS * combat_data[s].grid_x,
                   COMBAT_SQUARE_PIXELS * combat_data[s].grid_y, death);
    } else {
      const int w = combat_data[s].web_damage;
      combat_data[s].web_damage = static_cast<std::int16_t>(w > 4 ? w - 5 : 0);
    }
  }
}

// Only ships of the given side that are not in stasis advance their count, so stasis pauses the
// black hole.
void Increment_Bhg(int owner) {
  for (int s = 1; s < combat_total_ship_count; ++s) {
    s_combat_ship& c = combat_data[s];
    if (c.owner != owner || c.status != COMBATANT_IN_BATTLE || Ship_Is_In_Stasis(s) ||
        !Ship_In_Black_Hole(s)) {
      continue;
    }
    ++c.black_hole_turns;
    if (c.black_hole_turns >= kBlackHoleTurns) {
      Destroy_Ship(s, COMBAT_SQUARE_PIXELS * c.grid_x, COMBAT_SQUARE_PIXELS * c.grid_y,
                   DEATH_STRUCTURE);
    }
  }
}

// Each turn adds 30 % of shield_max, or all of it with fast recharge. Points go one at a time
// round-robin over the facings from facing 0, and idle stops the loop once every facing is full.
// For example, shield_max 10 gives 3 points, one each to facings 0, 1 and 2. A ship with no
// working shield system gets nothing.
void Recharge_Shields() {
  for (int s = 1; s < combat_total_ship_count; ++s) {
    s_combat_ship& c = combat_data[s];
    if (c.status != COMBATANT_IN_BATTLE || c.shield_type == 0 || Ship_Is_In_Stasis(s) ||
        c.system_hits[SYS_SHIELD] < 1) {
      continue;
    }
    int recharge =
        (Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_FAST_RECHARGE) ? 10 : 3) * c.shield_max / 10;
    int f = 0;
    int idle = 0;
    while (recharge > 0 && idle < NUM_SHIELD_FACINGS) {
      if (c.shield_facings[f] < c.shield_max) {
        ++c.shield_facings[f];
        --recharge;
        idle = 0;
      } else {
        ++idle;
      }
      f = (f + 1) % NUM_SHIELD_FACINGS;
    }
  }
}

// Each ship gets its side's engineer and race repair plus 20 for its own repair special. The
// planet slot is repaired only when there is a combat colony, and ships being captured or in
// stasis are skipped.
void Repair_All_Combat_Ships() {
  const int attacker = Side_Repair(combat_attacker_player);
  const int defender = Side_Repair(combat_defender_player);
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.status != COMBATANT_IN_BATTLE || (c.turn_flags & TURN_BEING_CAPTURED) != 0 ||
        Ship_Is_In_Stasis(s)) {
      continue;
    }
    if (s == PLANET_SLOT && cmbt_colony_id < 0) continue;
    int amount = c.owner == combat_attacker_player ? attacker : defender;
    if (Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_REPAIR)) amount += 20;
    if (amount > 0) Repair_Combat_Ship(s, amount);
  }
}

// Shields are recharged before repair. The planet's fighters get only one load, set rather than
// added to.
void End_Of_Turn_Bookeeping() {
  Recharge_Shields();
  Repair_All_Combat_Ships();
  if (combat_data[PLANET_SLOT].status == COMBATANT_IN_BATTLE &&
      combat_turn % kPlanetFighterTurns == 0) {
    for (int k = 0; k < 8; ++k) {
      if (Weapon_Category_Of(combat_data[PLANET_SLOT].mounts[k].weapon) == WEAPON_FIGHTER) {
        combat_data[PLANET_SLOT].mounts[k].ammo = 1;
      }
    }
  }
}
