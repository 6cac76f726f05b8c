// Once a turn: ships at rest take their owner's best drive, and warships at
// their owner's colonies (and monsters anywhere) are repaired.
#include <cstring>

#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/ships/design_updates.h"
#include "game/model/ships/drive_fit.h"
#include "game/model/techdata.h"

void Repair_Ship_Full(int ship_index) {
  s_ship& s = ship[ship_index];
  s.structure_damage = 0;
  s.armor_damage = 0;
  s.shield_damage = 0;
  s.drive_damage = 0;
  s.computer_damage = 0;
  // Every weapon slot gets its working count back to its full count, and all damaged-special flags
  // are cleared.
  for (s_weapon_slot& w : s.design.weapon) w.working = w.count;
  std::memset(s.damaged_specials, 0, sizeof s.damaged_specials);
}

// The first pass gives every player ship at rest the owner's best drive without touching its FTL
// speed (set_ftl false). The second pass repairs ships.
void Repair_Ships_At_Colonies() {
  const int n = NUM_SHIPS < MAX_SHIPS ? NUM_SHIPS : MAX_SHIPS;
  for (int i = 0; i < n; ++i) {
    s_ship& s = ship[i];
    if (s.status != SHIP_AT_STAR || s.owner < 0 || s.owner >= MAX_PLAYERS) continue;
    const int best = Best_Warp_Drive(s.owner);
    if (s.design.drive != best) Fit_Drive(&s.design, s.owner, best, false);
  }
  for (int i = 0; i < n; ++i) {
    const s_ship& s = ship[i];
    if (s.status == SHIP_FREE) continue;
    // Owners above OWNER_ZIRODOZ are fully repaired wherever they are, whatever their status,
    // unless the record is free.
    if (s.owner > OWNER_ZIRODOZ) {
      Repair_Ship_Full(i);
      continue;
    }
    if (s.owner < 0 || s.design.ship_type != SHIP_TYPE_WARSHIP || s.status != SHIP_AT_STAR)
      continue;
    if (s.location < 0 || s.location >= NUM_STARS) continue;
    // Player warships at rest are repaired only where their owner has a colony. Owners from
    // MAX_PLAYERS up to OWNER_ZIRODOZ pass neither this test nor the monster test above.
    if (s.owner < MAX_PLAYERS && (star[s.location].has_colony >> s.owner) & 1) Repair_Ship_Full(i);
  }
}

bool Check_For_Auto_Refit(int ship_index) {
  const s_ship& s = ship[ship_index];
  // The drive is not compared here, because Repair_Ships_At_Colonies fits the best drive
  // separately.
  return s.design.armor != Best_Armor(s.owner) || s.design.computer != Best_Computer(s.owner) ||
         s.design.shield != Best_Ship_Shield(s.owner);
}

bool Ship_Has_Weapon(int ship_index, int weapon) {
  for (const s_weapon_slot& w : ship[ship_index].design.weapon) {
    // A weapon id matches in any slot, whatever that slot's count.
    if (w.weapon == weapon) return true;
  }
  return false;
}
