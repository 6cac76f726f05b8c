// Opportunity fire at a ship that closes in, and the range at which a
// combatant keeps watch.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/techdata.h"

namespace {

constexpr int kWatchBands = 8;
constexpr std::uint8_t kNoWatch = 255;
constexpr int kWatchStart = 24;

bool Watch_Beam(s_combat_mount m) {
  return Weapon_Category_Of(m.weapon) == WEAPON_BEAM &&
         (m.mods & (MOD_HEAVY_BIT | MOD_POINT_DEFENSE_BIT)) == 0;
}

}  // namespace

std::uint8_t Max_Defensive_Fire_Range(int slot) {
  bool any = false;
  for (int k = 0; k < 8; ++k) {
    const s_combat_mount m = combat_data[slot].mounts[k];
    if (Watch_Beam(m) && m.shots_left > 0) any = true;
  }
  if (!any) return kNoWatch;
  int best = kWatchStart;
  const int owner = combat_data[slot].owner;
  // Every enemy in the battle, the planet too; a captured ship is out of
  // action: nothing to watch for.
  for (int e = 0; e < combat_total_ship_count; ++e) {
    if (combat_data[e].owner == owner || !In_Battle(e)) continue;
    const int v =
        Move_Cost(e, combat_data[slot].grid_x, combat_data[slot].grid_y) - Calc_Current_Speed(e);
    best = std::min(best, std::max(v, 1));
  }
  return static_cast<std::uint8_t>(best);
}

void Defensive_Fire_Check(int mover, int x, int y, int old_x, int old_y) {
  if (combat_data[mover].cloak_state == CLOAK_DEEP) return;
  const int offset = Ship_Center_Offsets(mover);
  const int owner = combat_data[mover].owner;
  for (int e = 0; e < combat_total_ship_count; ++e) {
    if (combat_data[mover].status != COMBATANT_IN_BATTLE || Is_Combat_Ship_Dead(mover) != 0) return;
    const s_combat_ship& c = combat_data[e];
    if (e == mover || c.owner == owner || !Combat_Ship_Is_Functional(e) ||
        c.cloak_state == CLOAK_ON || c.cloak_state == CLOAK_DEEP || c.defense_range == 0) {
      continue;
    }
    const int r1 = std::max<int>(1, Range_To_XY(e, x + offset, y + offset));
    const int r2 = Range_To_XY(e, old_x + offset, old_y + offset);
    if (r1 > kWatchBands || r1 > r2) continue;
    // The roll is made whatever the watch; a watch range past the last band
    // (or none) never fires.
    const int roll = static_cast<int>(Random(100));
    const int denominator = 9 - (c.defense_range + 2) / 3;
    if (denominator <= 0) continue;
    const int chance = (9 - r1) * 100 / denominator;
    if (roll > chance) continue;
    std::int8_t saved[8];
    for (int k = 0; k < 8; ++k) {
      saved[k] = combat_data[e].mounts[k].fire_switch;
      const s_combat_mount m = combat_data[e].mounts[k];
      const bool fire = m.fire_switch != FIRE_HOLD && Watch_Beam(m) &&
                        Expected_Weapon_Damage(e, k, mover, 0, r1) > 0;
      combat_data[e].mounts[k].fire_switch = fire ? FIRE_ON : FIRE_HOLD;
    }
    Fire_Ship(e, COMBAT_SQUARE_PIXELS * c.grid_x, COMBAT_SQUARE_PIXELS * c.grid_y, mover, x, y, 0);
    combat_data[e].defense_range = Max_Defensive_Fire_Range(e);
    for (int k = 0; k < 8; ++k) combat_data[e].mounts[k].fire_switch = saved[k];
  }
}
