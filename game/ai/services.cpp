// Computer-player services that are complete here.
#include "game/ai/services.h"

#include "engine/init/reset.h"
#include "game/model/gamedata.h"

s_ai_player_info ai_player_info[8];

std::int32_t Delta_Stardate() {
  return stardate - 35000;
}

namespace {
void Reset_AI_Info() {
  for (auto& row : ai_player_info) row = {};
}
Module_Reset_Registration reset_ai_info("ai services", Reset_AI_Info);
}  // namespace
