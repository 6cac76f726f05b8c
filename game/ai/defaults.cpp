// Defaults of the computer players' services: they decide nothing.
#include <cstddef>

#include "game/ai/fleets/fleets.h"
#include "game/ai/services.h"
#include "game/combat/services.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"

// No free planet is worth settling (but the one a test queues).
int Best_Uncolonized_Undestined_Planet(int) {
  std::int32_t planet_index = -1;
  Next_Scripted_Answer("Best_Uncolonized_Undestined_Planet", &planet_index);
  return planet_index;
}
// Colony ships, transports, staging, exploration, monsters and the
// interception of invaders: no free planet to settle, no order given.
void Get_Colonizable_Planets(s_colonizable*, std::int16_t* count) {
  *count = 0;
}
void Delete_Already_Assigned_Planets(s_colonizable*, std::int16_t*) {}
void Assign_New_Colony_Ship_Destinations(s_colonizable*, std::int16_t*) {}
void Intercept_Invaders() {}
void Move_Transports() {}
void Move_To_Stage_Points() {}
void Move_To_Unexplored_Stars() {}
void Move_NPCs() {}
