// Computer-player services that are complete here.
#include "game/ai/services.h"

#include "engine/init/reset.h"
#include "game/empire/services.h"
#include "game/model/gamedata.h"

s_ai_player_info ai_player_info[8];

std::int32_t Delta_Stardate() {
  return stardate - 35000;
}

const char* Product_Name(std::int16_t product) {
  if (product == PRODUCT_TRADE_GOODS) return "AI trade goods";
  return Selection_Name(product);
}

namespace {
void Reset_AI_Info() {
  for (auto& row : ai_player_info) row = {};
}
Module_Reset_Registration reset_ai_info("ai services", Reset_AI_Info);
}  // namespace
