// Defaults of the computer players' services: they decide nothing.
#include <cstddef>

#include "game/ai/services.h"
#include "game/combat/services.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"

void Zirodoz_Invasion_Check() {}
void Auto_Design_Ship(int empire, s_ship_design* design, int kind) {
  // The slot of the empire's designs (-1 for another record) and the combat
  // position the designer is given.
  const std::ptrdiff_t slot = design - player[empire].design;
  Log_Service_Call("Auto_Design_Ship",
                   {empire, slot >= 0 && slot < NUM_DESIGN_SLOTS ? static_cast<int>(slot) : -1,
                    kind, cur_combat_x});
}
void Move_All_AI() {}
// No free planet is worth settling (but the one a test queues).
int Best_Uncolonized_Undestined_Planet(int) {
  std::int32_t planet_index = -1;
  Next_Scripted_Answer("Best_Uncolonized_Undestined_Planet", &planet_index);
  return planet_index;
}
// Every enemy colony is worth the same.
void Player_Threatens_Player(int, int, std::int16_t*, std::int16_t*, std::int16_t* planet_index) {
  *planet_index = -1;
}
