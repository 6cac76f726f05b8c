// Bombing a colony with the tactical fire rules and no screen: every
// warship fires ten volleys at the planet from its own square.
#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "game/combat/bombing/bomb_results.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/ship.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"

// Counts finished runs. It rises only at the very end of a run that passed the input checks, so a
// run that returns early with a zeroed record is not counted.
std::int32_t tactical_bombing_runs = 0;

namespace {

const Initial_Values initial_bombing_runs{tactical_bombing_runs};
// Each run has ten volleys. Before every volley, each mount's shots are refilled from its count,
// so every warship gets ten full firings at the planet.
constexpr int kVolleys = 10;
// The run's bomb hits are the planet slot's gathered structure divided by this. For example, 350
// gathered gives 3 hits and the remaining 50 is dropped.
constexpr int kHitsPerBomb = 100;

}  // namespace

void Tactical_Bombardment(std::int16_t* ships, int count, s_bomb_results* record) {
  const int c = record->colony;
  // With no valid target colony or no ships, the record is zeroed and the battle state and damage
  // setting are left untouched.
  if (c >= MAX_COLONIES || colony[c].owner < 0 || count <= 0 || ships == nullptr) {
    record->bombs_dropped = 0;
    record->bomb_hits = 0;
    record->bio_used = 0;
    record->bio_hits = 0;
    return;
  }
  // The run draws on the battle records; a battle in progress keeps its own.
  const std::int16_t saved_apply = apply_damage_to_planet;
  // The attacking side is the owner of the first ship as the caller listed it, read before the
  // list is sorted.
  const int attacker = ship[ships[0]].owner;
  Prepare_Tactical_Battle(attacker, colony[c].owner, c);
  // Hits are gathered and spent by the caller, not applied during the run.
  apply_damage_to_planet = 0;
  // Largest hull first, with the caller's order kept among equal hulls. Combat slots are handed
  // out in this order, so when slots run out (the break below), the biggest hulls are the ones
  // that take part.
  std::stable_sort(ships, ships + count, [](std::int16_t a, std::int16_t b) {
    return ship[a].design.hull > ship[b].design.hull;
  });
  for (int i = 0; i < count; ++i) {
    const int s = ships[i];
    // Bad ids and ships that are not warships are skipped without using up a slot.
    if (s < 0 || s >= MAX_SHIPS || ship[s].design.ship_type != SHIP_TYPE_WARSHIP) continue;
    const int slot = Next_Combat_Slot();
    if (slot < 0) break;
    Load_Combat_Ship(s, slot);
    // Every loaded ship and the planet are put on the same square, 0,0.
    combat_data[slot].grid_x = 0;
    combat_data[slot].grid_y = 0;
  }
  Load_Tactical_Colony(c, 0);
  Set_Combat_Ordnance_Values();
  combat_data[PLANET_SLOT].grid_x = 0;
  combat_data[PLANET_SLOT].grid_y = 0;
  // Attack and defence values and special devices are set for every slot, the planet's included.
  // This happens after Set_Combat_Ordnance_Values, once all combatants are loaded.
  for (int s = 0; s < combat_total_ship_count; ++s) {
    combat_data[s].attack_value = Offensive_Combat_Bonus(s);
    combat_data[s].beam_defense = Defensive_Combat_Bonus(s, 0);
    combat_data[s].missile_defense = Defensive_Combat_Bonus(s, 1);
    Init_Special_Devices(s);
  }
  for (int v = 0; v < kVolleys; ++v) {
    for (int s = 0; s < combat_total_ship_count; ++s) {
      for (int k = 0; k < 8; ++k) {
        combat_data[s].mounts[k].shots_left = combat_data[s].mounts[k].count;
        // Each refill costs one ammo from any mount that is not a missile launcher and still has
        // ammo. Missile mounts lose ammo only when Fire_Ship launches them.
        if (Weapon_Category_Of(combat_data[s].mounts[k].weapon) != WEAPON_MISSILE &&
            combat_data[s].mounts[k].ammo > 0) {
          --combat_data[s].mounts[k].ammo;
        }
      }
    }
    // Firing starts at slot 1. Only combatants still in battle fire, and every one aims at the
    // planet slot with zero pixel positions.
    for (int s = 1; s < combat_total_ship_count; ++s) {
      if (combat_data[s].status != COMBATANT_IN_BATTLE) continue;
      Fire_Ship(s, 0, 0, PLANET_SLOT, 0, 0, 0);
    }
  }
  record->bomb_hits = static_cast<std::int16_t>(combat_data[PLANET_SLOT].structure / kHitsPerBomb);
  record->bombs_dropped = combat_bomb_result.bombs_dropped;
  record->bio_used = combat_bomb_result.bio_used;
  record->bio_hits = combat_bomb_result.bio_hits;
  apply_damage_to_planet = saved_apply;
  ++tactical_bombing_runs;
}
