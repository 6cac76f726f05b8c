// Hit points of a design.
#include "game/model/ships/structure.h"

#include <algorithm>

#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/techdata.h"

namespace {
constexpr int kTripleStructureSpecial = 27;
}  // namespace

std::int16_t Get_Design_Structure(const s_ship_design* design) {
  const s_hull& hull = hull_data[std::min<int>(design->hull, NUM_HULLS - 1)];
  if (settings.strategic_combat != 0) return hull.strategic_structure;
  const std::int32_t s = hull.structure;
  const int bonus = armor[std::min<int>(design->armor, NUM_ARMORS - 1)].hit_bonus;
  std::int32_t structure = s + s * bonus / 100;
  if (Special_Bit(design->specials, kTripleStructureSpecial)) structure *= 3;
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(structure, INT16_MIN, INT16_MAX));
}
