// Cost and space of the components of a design: weapon mounts with their
// arcs, racks and modifications, shields and computers, and what may be
// fitted to a weapon or joined to a design.
#include "game/empire/design/design_rules.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/rules/clamp.h"
#include "game/model/techdata.h"

namespace {

// Row 0 fails, so the callers return 0 (or 1 for Weapon_Space) for an empty mount.
bool Valid_Weapon(int weapon) {
  return weapon > 0 && weapon < NUM_WEAPONS;
}

// The extra percentage a beam pays for its arcs.
int Arc_Addition(int weapon, int arcs) {
  // Wide arcs are tested first, so a beam with both a wide bit and the all-round bit pays 25, not
  // 50; other categories pay nothing.
  if (weapons[weapon].category != WEAPON_BEAM) return 0;
  if ((arcs & (ARC_FORWARD_WIDE | ARC_REAR_WIDE)) != 0) return 25;
  if ((arcs & ARC_ALL_ROUND) != 0) return 50;
  return 0;
}

// Steps 1 .. 3 of a mount's cost or space: the unit value with its rack,
// scaled by the factor modification, then by the arcs and the additions.
std::int64_t Unit_Value(int weapon, int arcs, int rack_size, std::uint16_t modifications, bool cost,
                        bool rack_always) {
  const s_weapon& w = weapons[weapon];
  std::int64_t u = cost ? w.cost : w.space;
  // Missiles always pay for their rack; rack_always gives any weapon the rack, and a size not in
  // the rack table adds 0.
  if (rack_always || w.category == WEAPON_MISSILE) u += Weapon_Rack_Size_To_Value(rack_size);
  int factor_cost = 0, factor_space = 0, add_cost = 0, add_space = 0;
  Bonus_For_Special_Mods(modifications, &factor_cost, &factor_space);
  Bonus_For_Regular_Mods(modifications, &add_cost, &add_space);
  // Both percentages are applied with integer division in 64 bits. Example: cost 10 plus a 5-rack
  // (20) is 30, times a factor of 100 stays 30, then with additions of 10 it becomes 30 * 110 /
  // 100 = 33.
  u = u * (cost ? factor_cost : factor_space) / 100;
  u = u * (100 + Arc_Addition(weapon, arcs) + (cost ? add_cost : add_space)) / 100;
  return u;
}

}  // namespace

// Only sizes 2, 5, 10, 15 and 20 have values; every other size, 0 included, adds nothing.
int Weapon_Rack_Size_To_Value(int rack_size) {
  switch (rack_size) {
    case 2:
      return 10;
    case 5:
      return 20;
    case 10:
      return 30;
    case 15:
      return 35;
    case 20:
      return 40;
    default:
      return 0;
  }
}

void Bonus_For_Special_Mods(std::uint16_t modifications, int* cost_pct, int* space_pct) {
  int cost = 100, space = 100;
  // When both bits are set, MOD_DOUBLE wins and the point-defense percentages are not added.
  if ((modifications & (1u << MOD_DOUBLE)) != 0) {
    cost += weapon_modifications[MOD_DOUBLE].cost_pct;
    space += weapon_modifications[MOD_DOUBLE].space_pct;
  } else if ((modifications & (1u << WEAPON_MOD_POINT_DEFENSE)) != 0) {
    cost += weapon_modifications[WEAPON_MOD_POINT_DEFENSE].cost_pct;
    space += weapon_modifications[WEAPON_MOD_POINT_DEFENSE].space_pct;
  }
  *cost_pct = cost;
  *space_pct = space;
}

void Bonus_For_Regular_Mods(std::uint16_t modifications, int* cost_pct, int* space_pct) {
  int cost = 0, space = 0;
  // Bits below 3 are not counted here; each set bit from 3 to MOD_LAST adds its own percentages.
  for (int k = 3; k <= MOD_LAST; ++k) {
    if ((modifications & (1u << k)) == 0) continue;
    cost += weapon_modifications[k].cost_pct;
    space += weapon_modifications[k].space_pct;
  }
  *cost_pct = cost;
  *space_pct = space;
}

bool Weapon_Needs_Racks(int weapon) {
  return Weapon_Type(weapon) == WEAPON_MISSILE;
}

int Weapon_Type(int weapon) {
  // An out-of-range weapon counts as a beam; row 0 is in range here, unlike in Valid_Weapon.
  if (weapon < 0 || weapon >= NUM_WEAPONS) return WEAPON_BEAM;
  return weapons[weapon].category;
}

int Weapon_Fixed_Arcs(int weapon, int arcs) {
  const int kind = Weapon_Type(weapon);
  // Torpedoes always fire all round; a missile does too unless one of its single-arc bits is set.
  if (kind == WEAPON_TORPEDO || (kind == WEAPON_MISSILE && (arcs & ARC_SINGLE_BITS) == 0)) {
    return ARC_ALL_ROUND;
  }
  return arcs;
}

std::int32_t Weapon_Cost(int player_index, int weapon, int count, int arcs, int rack_size,
                         std::uint16_t modifications) {
  if (!Valid_Weapon(weapon)) return 0;
  const std::int64_t u = Unit_Value(weapon, arcs, rack_size, modifications, true, false);
  // The unit cost times the count is clamped to 32 bits before the tech level of the weapon's
  // application scales it.
  return Cost_Given_M_Level(Clamp32(u * count),
                            Tech_Level(player_index, weapons[weapon].application));
}

int Weapon_Space(int player_index, int weapon, int count, int arcs, int rack_size,
                 std::uint16_t modifications) {
  if (!Valid_Weapon(weapon)) return 1;
  const int application = weapons[weapon].application;
  const std::int64_t u = Unit_Value(weapon, arcs, rack_size, modifications, false, false);
  // One unit is miniaturized before multiplying by the count, and the mount takes at least 1.
  const std::int64_t s = Space_Given_M_Level(Clamp32(u), Tech_Level(player_index, application),
                                             Miniaturization_Category(application));
  const std::int64_t mount = s * count;
  return mount < 1 ? 1 : Clamp32(mount);
}

int One_Weapon_Space(int player_index, int weapon) {
  if (!Valid_Weapon(weapon)) return 0;
  const int application = weapons[weapon].application;
  const int level = Tech_Level(player_index, application);
  const int category = Miniaturization_Category(application);
  int space = Space_Given_M_Level(weapons[weapon].space, level, category);
  // The smallest rack (size 2) is miniaturized on its own and added; arcs and modifications are
  // left out.
  if (Weapon_Needs_Racks(weapon)) {
    space += Space_Given_M_Level(Weapon_Rack_Size_To_Value(2), level, category);
  }
  return space;
}

int One_Weapon_Space_Without_M_Level(int weapon, int arcs, int rack_size,
                                     std::uint16_t modifications) {
  if (!Valid_Weapon(weapon)) return 0;
  // No miniaturization here, and the rack counts for any weapon.
  return Clamp32(Unit_Value(weapon, arcs, rack_size, modifications, false, true));
}

int Shield_Space(int shield, int hull) {
  if (shield <= 0 || shield >= NUM_SHIELDS) return 0;
  // The hull picks the column; a valid shield takes at least 1, and an invalid one takes 0.
  const int space = shields[shield].space[Component_Column(hull)];
  return space < 1 ? 1 : space;
}

int Shield_Space_Given_M_Level(int shield, int hull, int player_index) {
  if (shield <= 0 || shield >= NUM_SHIELDS) return 0;
  // Shields always shrink in the small category.
  return Space_Given_M_Level(Shield_Space(shield, hull),
                             Tech_Level(player_index, shields[shield].application),
                             MINI_CATEGORY_SMALL);
}

int Computer_Cost(int computer, int hull) {
  if (computer <= 0 || computer >= NUM_COMPUTERS) return 0;
  const int cost = computers[computer].cost[Component_Column(hull)];
  return cost < 1 ? 1 : cost;
}

Mod_Validity Weapon_Mod_Validity(int player_index, int weapon, int modification) {
  if (weapon < 0 || weapon >= NUM_WEAPONS || modification < 1 || modification > MOD_LAST) {
    return MOD_NOT_ALLOWED;
  }
  // The missiles-only modification is judged by the weapon's category and a single technology, not
  // by the weapon's modification mask or minimum level.
  if (modification == MOD_MISSILES_ONLY) {
    if (weapons[weapon].category != WEAPON_MISSILE) return MOD_NOT_ALLOWED;
    return Player_Has_Tech(APP_MISSILE_MODIFICATION, player_index) ? MOD_VALID : MOD_ABOVE_LEVEL;
  }
  if ((weapons[weapon].mods & (1u << modification)) == 0) return MOD_NOT_ALLOWED;
  // The player's level in the weapon's application must reach the modification's minimum level.
  if (Tech_Level(player_index, weapons[weapon].application) <
      weapon_modifications[modification].min_level) {
    return MOD_ABOVE_LEVEL;
  }
  return MOD_VALID;
}

bool Special_System_Exclusion(const s_design_template& t, int special, int replaced) {
  if (special <= 0 || special >= NUM_SPECIALS) return false;
  // The exclusive list ends at its first 0; the special being replaced is skipped, so swapping it
  // out does not block the new special.
  for (std::int16_t excluded : specials[special].exclusive) {
    if (excluded == 0) break;
    if (excluded == replaced) continue;
    if (Current_Design_Has_Special_System(t, excluded)) return true;
  }
  return false;
}
