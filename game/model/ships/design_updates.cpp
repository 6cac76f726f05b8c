// Designs and queued ships brought up to the owner's technology.
#include "game/model/ships/design_updates.h"

#include <algorithm>

#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/settings.h"
#include "game/model/ships/drive_fit.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/empire.h"

// An out-of-range index does nothing. Strategic designs are rebuilt first when strategic combat is
// on. For a human player the designs and then the queued ships are upgraded. For other players the
// queued ships are upgraded and then every design slot except the last is made anew by
// Auto_Design_Ship.
void Update_Player_Ship_Designs(int p) {
  if (p < 0 || p >= MAX_PLAYERS) return;
  if (settings.strategic_combat != 0) Update_Player_Strategic_Ship_Designs(p);
  if (player[p].objective == OBJECTIVE_HUMAN) {
    Update_Automatic_Design_Equipment(p);
    Update_Equipment_On_Ships_Being_Built(p);
  } else {
    Update_Equipment_On_Ships_Being_Built(p);
    for (int slot = 0; slot < NUM_DESIGN_SLOTS - 1; ++slot)
      Auto_Design_Ship(p, &player[p].design[slot], slot);
  }
}

void Update_Automatic_Design_Equipment(int p) {
  const int best_drive = Best_Warp_Drive(p);
  const int best_armor = Best_Armor(p);
  for (s_ship_design& d : player[p].design) {
    d.armor = static_cast<std::uint8_t>(best_armor);
    // Fit_Drive runs only when the drive differs, with set_ftl true so the FTL speed follows the
    // drive.
    if (d.drive != best_drive) Fit_Drive(&d, p, best_drive, true);
    // The cost is recomputed after both the armour and drive changes.
    d.cost = Cost_Of_Design(p, &d);
  }
}

// Eliminated players are skipped. Only this player's ships in the refit or build queue change, and
// ships already in service are left alone. The loop stops at both NUM_SHIPS and MAX_SHIPS, so it
// stays inside the array.
void Update_Equipment_On_Ships_Being_Built(int p) {
  if (player[p].eliminated != 0) return;
  const int best_drive = Best_Warp_Drive(p);
  const int best_armor = Best_Armor(p);
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    s_ship& s = ship[i];
    if (s.owner != p || (s.status != SHIP_REFIT && s.status != SHIP_IN_QUEUE)) continue;
    if (s.design.drive != best_drive) Fit_Drive(&s.design, p, best_drive, true);
    s.design.armor = static_cast<std::uint8_t>(best_armor);
  }
}
