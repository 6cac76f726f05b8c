// The computer attacker's view of an invasion after it won the space battle
// over a colony: whether to invade, and whether it will succeed.
#include "game/model/gamedata.h"
#include "game/services/ai.h"
#include "game/services/combat.h"

namespace {

constexpr int SIMULATED_BATTLES = 10;
constexpr int BATTLES_TO_WIN = 7;

}  // namespace

bool AI_Invasion_Will_Succeed(int attacker, const std::int16_t* ships, int count,
                              int colony_index) {
  if (count <= 0 || colony_index < 0 || colony_index >= MAX_COLONIES ||
      colony[colony_index].owner < 0) {
    return false;
  }
  s_ground_combat_info a;
  s_ground_combat_info d;
  Get_Invasion_Info(ships, count, colony_index, &a, &d);
  // Outside a battle search no transports are known to be arriving.
  if (current_star_has_player != nullptr && attacker >= 0 && attacker < MAX_PLAYERS) {
    const int arriving = current_star_has_player[attacker].transports_next_turn;
    if (arriving > 0) {
      a.units[GROUND_INFANTRY] =
          static_cast<std::int16_t>(a.units[GROUND_INFANTRY] + 4 * arriving - 2);
      a.front = GROUND_INFANTRY;
    }
  }
  if (a.units[GROUND_INFANTRY] <= 0) return false;
  int wins = 0;
  for (int tries = 0; tries < SIMULATED_BATTLES; ++tries) {
    if (wins >= BATTLES_TO_WIN || SIMULATED_BATTLES - tries + wins < BATTLES_TO_WIN) break;
    s_ground_combat_info sim_a = a;
    s_ground_combat_info sim_d = d;
    Resolve_Ground_Combat(&sim_a, &sim_d);
    if (sim_a.front < GROUND_NONE_LEFT) ++wins;
  }
  return wins >= BATTLES_TO_WIN;
}

bool AI_Player_Invades(int, const std::int16_t* ships, int count, int colony_index) {
  if (count <= 0 || colony_index < 0 || colony_index >= MAX_COLONIES ||
      colony[colony_index].owner < 0) {
    return false;
  }
  s_ground_combat_info a;
  s_ground_combat_info d;
  Get_Invasion_Info(ships, count, colony_index, &a, &d);
  return a.units[GROUND_INFANTRY] > 0;
}
