// Neutral defaults of combat's services: no battles, no losses.
#include "game/combat/tactical/tactical.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/ship.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"

void Colony_Combat_Screen(const s_ground_combat_info*, const s_ground_combat_info*, std::int32_t,
                          int colony_index) {
  Log_Service_Call("Colony_Combat_Screen", {colony_index});
}
