// Computer-player services that are complete here.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/model/gamedata.h"
#include "game/services/ai.h"
#include "game/services/empire.h"

// The turns since the game began, held within 32 bits whatever the date.
std::int32_t Delta_Stardate() {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::int64_t{stardate} - FIRST_STARDATE, std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
}

const char* Product_Name(std::int16_t product) {
  if (product == PRODUCT_TRADE_GOODS) return "AI trade goods";
  return Selection_Name(product);
}
