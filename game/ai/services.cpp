// Computer-player services that are complete here.
#include "game/model/gamedata.h"
#include "game/services/ai.h"
#include "game/services/empire.h"

std::int32_t Delta_Stardate() {
  return stardate - 35000;
}

const char* Product_Name(std::int16_t product) {
  if (product == PRODUCT_TRADE_GOODS) return "AI trade goods";
  return Selection_Name(product);
}
