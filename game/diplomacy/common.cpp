// The diplomacy helpers that need more than a line.
#include "game/diplomacy/common.h"

#include "engine/special/special.h"
#include "game/model/techdata.h"

namespace diplo {

// Gives 0 for an application index outside 0..NUM_TECH_APPLICATIONS-1 and for one whose field
// index lies outside the field table; otherwise the level stored on the application's field.
int App_Level(int application) {
  if (application < 0 || application >= NUM_TECH_APPLICATIONS) return 0;
  const int field = technology_applications[application].field;
  if (field < 0 || field >= NUM_TECH_FIELDS) return 0;
  return technology_fields[field].level;
}

// Starts from 1, so an empire that knows nothing, or only applications of level 0, still reports
// 1.
int Highest_Level(int p) {
  int best = 1;
  for (int a = 0; a < NUM_TECH_APPS; ++a) {
    if (Knows(p, a)) best = std::max(best, App_Level(a));
  }
  return best;
}

// Input above UINT32_MAX is clamped to UINT32_MAX before the 32-bit root is taken.
std::int64_t Isqrt(std::int64_t n) {
  if (n <= 0) return 0;
  return static_cast<std::int64_t>(isqrt(static_cast<std::uint32_t>(
      std::min<std::int64_t>(n, static_cast<std::int64_t>(UINT32_MAX)))));
}

}  // namespace diplo
