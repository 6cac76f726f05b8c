// Small terms the computer players' choices share: the integer square root
// as they use it, the model's narrowing, and questions about an empire or a climate.
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/special/special.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/rules/clamp.h"
#include "game/model/settings.h"

namespace ai_terms {

// The integer square root; a negative number gives 65,535.
inline std::int64_t Isqrt(std::int64_t n) {
  if (n < 0) return 65535;
  return isqrt(static_cast<std::uint32_t>(std::min<std::int64_t>(n, UINT32_MAX)));
}
using ::Clamp32;
inline bool Knows(int empire, int application) {
  return Player_Has_Tech(application, empire);
}
inline bool Human(int empire) {
  return player[empire].objective == OBJECTIVE_HUMAN;
}
// Not eliminated and not played by a human.
inline bool Computer_In_Game(int empire) {
  return player[empire].eliminated == 0 && player[empire].objective != OBJECTIVE_HUMAN;
}
// Ocean and swamp, where the aquatic races thrive.
inline bool Hostile_Climate(int climate) {
  return climate == 5 || climate == 6;
}
inline int Difficulty() {
  return std::min<int>(settings.difficulty, 4);
}
// Wealth 0..10: the square root of the net income / 64 once the treasury
// holds 1,500 (a loss of 64 or more counts as the greatest).
inline std::int64_t Wealth(int empire) {
  const s_player& pl = player[empire];
  if (pl.treasury < 1500) return 0;
  return std::min<std::int64_t>(Isqrt(pl.net_income / 64), 10);
}

}  // namespace ai_terms
