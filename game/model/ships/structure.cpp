// Hit points of designs and ships.
#include "game/model/ships/structure.h"

#include <algorithm>

#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/rules/clamp.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/tech_rows.h"
#include "game/model/techdata.h"

namespace {

constexpr int kTripleStructureSpecial = 27;
constexpr int kTripleArmorSpecial = 14;

// Structure of each monster kind, roaming and stationary.
struct Monster_Structure {
  int owner;
  std::int16_t roaming;
  std::int16_t stationary;
};
// Get_Ship_Structure checks these owners in order and takes the first match; any other owner gets
// its design's structure.
constexpr Monster_Structure kMonsters[] = {
    {OWNER_AMOEBA, 750, 400}, {OWNER_CRYSTAL, 2500, 500}, {OWNER_DRAGON, 2500, 500},
    {OWNER_EEL, 1000, 300},   {OWNER_HYDRA, 1500, 500},
};

// Adds the armour row's percent bonus after the multiply, so base 15 with bonus 10 gives 15 +
// 150/100 = 16; 64 bits keep a later tripling from overflowing before Clamp16.
std::int64_t With_Armor(std::int64_t base, int armor_row) {
  return base + base * armor[std::clamp(armor_row, 0, NUM_ARMORS - 1)].hit_bonus / 100;
}

}  // namespace

std::int16_t Get_Design_Structure(const s_ship_design* design) {
  const s_hull& hull = Hull_Row(design->hull);
  // In strategic combat neither the armour nor the triple-structure special counts.
  if (settings.strategic_combat != 0) return hull.strategic_structure;
  std::int64_t structure = With_Armor(hull.structure, design->armor);
  if (Special_Bit(design->specials, kTripleStructureSpecial)) structure *= 3;
  return Clamp16(structure);
}

// Unlike Get_Design_Structure this ignores the strategic-combat setting.
std::int16_t Get_Structure(int hull, int triple, int player_index) {
  std::int64_t structure = With_Armor(Hull_Row(hull).structure, Best_Armor(player_index));
  if (triple != 0) structure *= 3;
  return Clamp16(structure);
}

std::int16_t Get_Ship_Structure(int ship_index) {
  const s_ship& s = ship[ship_index];
  for (const Monster_Structure& m : kMonsters) {
    // A monster with a drive roams and gets the larger figure of its row.
    if (s.owner == m.owner) return s.design.drive != 0 ? m.roaming : m.stationary;
  }
  return Get_Design_Structure(&s.design);
}

std::int16_t Get_Ship_Armor_Hits(int ship_index) {
  const s_ship_design& d = ship[ship_index].design;
  std::int64_t hits = With_Armor(Hull_Row(d.hull).armor_hits, d.armor);
  if (Special_Bit(d.specials, kTripleArmorSpecial)) hits *= 3;
  return Clamp16(hits);
}
