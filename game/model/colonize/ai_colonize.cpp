// Computer empires found colonies with their colony ships and bases.
#include <algorithm>

#include "game/model/colonize/colonize.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/gamedata.h"
#include "game/model/reports/reports.h"
#include "game/services/ai.h"
#include "game/services/mainscreen.h"

namespace {

constexpr std::uint8_t SHIP_MISSION_COLONIZE = 4;

// The free planet of the star most worth to the empire (higher orbits win
// ties); -1 when none is worth anything.
int Best_Planet(int s, int e) {
  int best = -1;
  std::uint32_t best_worth = 0;
  for (int o = NUM_ORBITS - 1; o >= 0; --o) {
    const int p = star[s].planet[o];
    if (p < 0 || p >= MAX_PLANETS || planet[p].colony != -1) continue;
    const std::uint32_t worth = Uncolonized_Planet_Worth_To_Player(p, &player[e]);
    if (worth > best_worth) {
      best_worth = worth;
      best = p;
    }
  }
  return best;
}

// The colony ship has been used: the star's colonising orders end with it.
void Use_Colony_Ship(int e, int s, int colony_ship) {
  for (int i = std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS) - 1; i >= 0; --i) {
    s_ship& sh = ship[i];
    if (sh.owner == e && sh.location == s && sh.status < SHIP_FREE &&
        sh.mission == SHIP_MISSION_COLONIZE) {
      sh.mission = 0;
    }
  }
  Kill_Ship(colony_ship);
  Update_Ship_Icons_In_Between_Turns();
}

}  // namespace

void AI_Colonize(int e) {
  if (e < 0 || e >= MAX_PLAYERS) return;
  for (int s = std::clamp<int>(NUM_STARS, 0, MAX_STARS) - 1; s >= 0; --s) {
    if (star[s].colonize_player != e) continue;
    // Each founding uses a base or the ship, so the star runs out of both.
    for (;;) {
      const int base = Player_Colony_Base_At_Star(e, s);
      const int colony_ship = Player_Ship_Type_At_Star(e, SHIP_TYPE_COLONY, s, true);
      if (base < 0 && colony_ship < 0) break;
      const int target = Best_Planet(s, e);
      if (target < 0) {
        for (int b = Player_Colony_Base_At_Star(e, s); b >= 0;
             b = Player_Colony_Base_At_Star(e, s)) {
          player[e].treasury += Colony_Base_Refund();
          colony[b].building[BUILDING_COLONY_BASE] = 0;
        }
        break;
      }
      if (Make_New_Colony(target, e) < 0) break;  // no slot held: everything stays
      if (base >= 0) {
        Remove_Building(base, BUILDING_COLONY_BASE);
      } else {
        Use_Colony_Ship(e, s, colony_ship);
      }
    }
  }
}

void All_AI_Colonize() {
  for (int e = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS) - 1; e >= 0; --e) {
    if (player[e].objective != OBJECTIVE_HUMAN) AI_Colonize(e);
  }
}
