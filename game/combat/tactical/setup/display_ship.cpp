// The combatant record of a game ship shown in the ship data window outside
// a battle: what the ship would bring into a battle now. Looking at a ship
// never changes it: in a game of computed battles the refit to the owner's
// best equipment is made on a copy.
#include <algorithm>
#include <cstring>

#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/player.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/ships/design_updates.h"
#include "game/model/ships/special_ids.h"
#include "game/model/ships/structure.h"
#include "game/model/techdata.h"

s_combat_ship global_combat_data = {};

namespace {

constexpr int kBigHulls = 5;
// The slot borrowed to load the record; given back as it was.
constexpr int kScratchSlot = MAX_COMBAT_SLOTS - 1;

bool Has_Working(const s_combat_ship& c, int n) {
  return Special_Bit(c.special_bits, n) && !Special_Bit(c.damaged_specials, n);
}

}  // namespace

void Load_Display_Combat_Ship(int ship_index) {
  global_combat_data = {};
  if (ship_index < 0 || ship_index >= MAX_SHIPS || ship[ship_index].status == SHIP_FREE) return;
  const s_ship kept_ship = ship[ship_index];
  const s_combat_ship kept_slot = combat_data[kScratchSlot];
  if (settings.strategic_combat != 0) Update_Strategic_Ship(ship_index);
  Load_Combat_Ship(ship_index, kScratchSlot);
  s_combat_ship c = combat_data[kScratchSlot];
  std::int16_t attack = 0, defense = 0, missile_defense = 0;
  Get_Ship_Combat_Bonuses(ship_index, &defense, &missile_defense, &attack);
  const s_ship& s = ship[ship_index];
  combat_data[kScratchSlot] = kept_slot;
  ship[ship_index] = kept_ship;

  c.status = COMBATANT_IN_BATTLE;
  c.attack_value = attack;
  c.beam_defense = defense;
  c.missile_defense = missile_defense;
  if (s.design.ship_type != SHIP_TYPE_WARSHIP) {
    for (s_combat_mount& m : c.mounts) m.weapon = 0;
  }
  // The officer aboard, on its way or not.
  c.officer = s.officer >= 0 && s.officer < NUM_LEADERS ? s.officer : -1;
  // The shield as it stands: the generator's damage lowers it.
  int shield = 0;
  if (c.shield_type > 0 && c.shield_type < NUM_SHIELDS) {
    const int size = c.size_class < kBigHulls ? c.size_class + 1 : c.size_class + 2;
    shield = size * 5 * shields[c.shield_type].strength;
    if (Has_Working(c, SHIP_SPECIAL_BETTER_SHIELDS)) shield = shield * 3 / 2;
    const int mx = c.system_hits_max[SYS_SHIELD];
    const int cur = c.system_hits[SYS_SHIELD];
    if (mx > 0) shield = (shield * cur + mx - 1) / mx;
  }
  c.shield_max = static_cast<std::int16_t>(shield);
  for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) c.shield_facings[f] = c.shield_max;
  // The speed the drive gives: nothing from a third of its strength down.
  int speed = c.design_speed;
  if (Has_Working(c, SHIP_SPECIAL_SPEED)) speed += SPEED_SPECIAL_BONUS;
  const int mx = c.system_hits_max[SYS_DRIVE];
  const int denominator = mx - 2 * mx / 3;
  speed = c.drive_type != 0 && denominator > 0
              ? std::max(0, (c.system_hits[SYS_DRIVE] - 2 * mx / 3) * speed / denominator)
              : 0;
  if (c.owner < MAX_PLAYERS && player[c.owner].race_specials[RACE_TRAIT_FASTER_DRIVES] != 0) {
    speed += FAST_SHIPS_BONUS;
  }
  c.current_speed = static_cast<std::int16_t>(speed);
  c.move_points = c.current_speed;
  global_combat_data = c;
}
