// Troops landing: an invasion from the transports in orbit, and transports
// unloading their infantry at one of the empire's own colonies.
#include <algorithm>
#include <cstring>

#include "engine/special/random.h"
#include "game/combat/battles/battle_records.h"
#include "game/combat/ground/ground.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/star_summary.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"

using namespace colony_rules;

namespace {

// True only for an index inside the ship table whose design is a transport. Every loop in this
// file skips list entries that fail this test, so they are neither killed nor counted.
bool Transport(int ship_index) {
  return ship_index >= 0 && ship_index < MAX_SHIPS &&
         ship[ship_index].design.ship_type == SHIP_TYPE_TRANSPORT;
}

// The winners' surviving infantry: one lands, full transports with spare
// troops stay in orbit with them aboard, the rest land too.
void Resolve_Invasion_Troops(const std::int16_t* ships, int count, int colony_index,
                             int survivors) {
  s_colony& c = colony[colony_index];
  // One survivor is set down as the garrison on the next line, so only the rest are spare. With
  // one survivor, spare is 0: every transport is killed and the colony holds exactly one infantry.
  int spare = survivors - 1;
  c.infantry = 1;
  // Walks the list from its end. Each transport that can still be filled takes TRANSPORT_INFANTRY
  // from spare and stays in orbit. Every other transport is killed and its troops count as landed.
  for (int i = count - 1; i >= 0; --i) {
    if (!Transport(ships[i])) continue;
    if (spare >= TRANSPORT_INFANTRY) {
      spare -= TRANSPORT_INFANTRY;
    } else {
      Kill_Ship(ships[i]);
    }
  }
  // Whatever spare is left lands on top of the single infantry, capped at the colony's limit. The
  // max with 0 covers zero or negative survivors, which make spare negative.
  c.infantry = static_cast<std::int16_t>(
      std::min(c.infantry + std::max(spare, 0), Colony_Infantry_Limit(colony_index)));
  Compute_Star_Colony_Stuff(Star_Of(c));
}

}  // namespace

void Invade(const std::int16_t* ships, int count, int colony_index, s_battle_result* result) {
  // An empty list or a colony without an owner leaves the result untouched.
  if (count <= 0 || !Owned_Colony(colony_index)) return;
  s_ground_combat_info attacker;
  s_ground_combat_info defender;
  Get_Invasion_Info(ships, count, colony_index, &attacker, &defender);
  // The records are copied before Resolve_Ground_Combat changes the locals, so the result holds
  // the sides as they began. The seed is taken before any combat draw.
  result->attacker_ground = attacker;
  result->defender_ground = defender;
  result->n_captured_techs = 0;
  result->ground_seed = static_cast<std::int32_t>(Get_Random_Seed());
  Resolve_Ground_Combat(&attacker, &defender);
  // Ownership changes before the troops land because Change_Colony_Ownership zeroes infantry and
  // tanks; in the other order it would wipe out the new garrison.
  if (attacker.front < GROUND_NONE_LEFT) {
    Change_Colony_Ownership(colony_index, attacker.owner, result);
    Resolve_Invasion_Troops(ships, count, colony_index, attacker.units[GROUND_INFANTRY]);
  } else {
    // On a defeat the defenders' remaining units, floored at 0, become the garrison, and every
    // transport in the list is lost.
    s_colony& c = colony[colony_index];
    c.tanks = std::max<std::int16_t>(defender.units[GROUND_TANKS], 0);
    c.infantry = std::max<std::int16_t>(defender.units[GROUND_INFANTRY], 0);
    for (int i = count - 1; i >= 0; --i) {
      if (Transport(ships[i])) Kill_Ship(ships[i]);
    }
  }
  Update_Ship_Icons_In_Between_Turns();
}

int Unload_Transports(int colony_index, const std::int16_t* ships, int count) {
  if (!Owned_Colony(colony_index)) return 0;
  s_colony& c = colony[colony_index];
  int unloaded = 0;
  // The limit is checked only before each landing, so a colony one below its limit still takes a
  // whole transport. A colony without an owner returns 0.
  for (int i = 0; i < count && c.infantry < Colony_Infantry_Limit(colony_index); ++i) {
    if (!Transport(ships[i])) continue;
    Kill_Ship(ships[i]);
    c.infantry = static_cast<std::int16_t>(c.infantry + TRANSPORT_INFANTRY);
    ++unloaded;
  }
  Update_Player_Stats(c.owner);
  return unloaded;
}
