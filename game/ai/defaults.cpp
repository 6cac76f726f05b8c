// Defaults of the computer players' services: they decide nothing, but
// that each computer empire researches what the valuation chooses and a
// ship is rated by its hull.
#include <algorithm>
#include <cstddef>

#include "game/ai/services.h"
#include "game/combat/services.h"
#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "game/model/research/valuation.h"
#include "game/model/service_log.h"
#include "game/model/techdata.h"

void AI_Tech_Select(int player_index) {
  s_player& pl = player[player_index];
  const int field = pl.research_field;
  const bool done = field <= 0 || field >= NUM_TECH_FIELDS || pl.tech_field[field] == TECH_KNOWN;
  const bool changed = pl.tech_changed != 0;
  pl.tech_changed = 0;
  if (!done && !changed) return;
  const int a = Choose_Tech_Application(player_index);
  pl.research_app = static_cast<std::uint8_t>(a);
  const int chosen_field = technology_applications[a].field;
  pl.research_field = static_cast<std::uint8_t>(std::max(chosen_field, 0));
  if (chosen_field >= FIRST_HYPER_FIELD) pl.no_more_research = 1;
}
void Zirodoz_Invasion_Check() {}
void Apply_Evolutionary_Upgrades() {}
void Compute_AI_Data() {}
void Deallocate_AI_Data() {}
void Auto_Design_Ship(int empire, s_ship_design* design, int kind) {
  // The slot of the empire's designs (-1 for another record) and the combat
  // position the designer is given.
  const std::ptrdiff_t slot = design - player[empire].design;
  Log_Service_Call("Auto_Design_Ship",
                   {empire, slot >= 0 && slot < NUM_DESIGN_SLOTS ? static_cast<int>(slot) : -1,
                    kind, cur_combat_x});
}
void Do_AI_Leaders() {}
void Compute_Empire_Building_Needs() {}
void All_Colony_AI() {}
void Move_All_AI() {}
void All_AI_Tech_Select() {
  for (int p = NUM_PLAYERS - 1; p >= 0; --p) {
    if (player[p].eliminated == 0 && player[p].objective != OBJECTIVE_HUMAN) AI_Tech_Select(p);
  }
}
void Player_Colony_Autobuild(int) {}
std::int16_t Refit_Cost(int, int, const s_ship_design*) {
  return 0;
}
// Every enemy colony is worth the same.
void Player_Threatens_Player(int, int, std::int16_t*, std::int16_t*, std::int16_t* planet_index) {
  *planet_index = -1;
}
