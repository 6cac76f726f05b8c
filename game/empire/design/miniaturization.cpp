// Miniaturization: the more fields of a technology chain an empire knows
// beyond the field that gave an item, the cheaper and smaller the item. Also
// the government's cost reduction.
#include <cstdio>

#include "engine/init/init.h"
#include "game/empire/design/design_rules.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/research/research.h"
#include "game/model/techdata.h"

namespace {

// A tech_app entry holding this value counts as not yet known, and Tech_Level gives it level 0.
constexpr std::uint8_t kResearchable = 1;

// Cost percentage and space factors (thousandths) by level 0 .. 5.
constexpr int kCostPct[NUM_MINIATURIZATION_LEVELS] = {100, 75, 55, 40, 30, 25};
// Row 0 and row 1 are picked by the category value itself. Space_Given_M_Level therefore relies on
// MINI_CATEGORY_SMALL and MINI_CATEGORY_OTHER indexing these two rows.
constexpr int kSpaceFactor[2][NUM_MINIATURIZATION_LEVELS] = {
    {1000, 800, 650, 500, 350, 250},
    {1000, 800, 700, 600, 500, 400},
};

// Weapons and specials that never shrink.
bool Fixed_Size_Weapon(int weapon) {
  return weapon >= 28 && weapon <= 31;
}
bool Fixed_Size_Special(int special) {
  return special == 2 || special == 11 || special == 14 || special == 27 || special == 36;
}

// Clamps any level into the tables' range: -2 gives 0, 7 gives NUM_MINIATURIZATION_LEVELS-1.
int Level_Index(int level) {
  if (level < 0) return 0;
  return level < NUM_MINIATURIZATION_LEVELS ? level : NUM_MINIATURIZATION_LEVELS - 1;
}

}  // namespace

// Walks the application's field chain through each field's next link and adds one for every
// following field the player knows. For example, with A→B known and B→C unknown, an application
// from A has level 1. A non-player or bad application gives 0.
std::int16_t Miniaturization_Level(int empire, int application) {
  if (!Is_Player(empire) || application < 0 || application >= NUM_TECH_APPLICATIONS) return 0;
  const s_player& p = player[empire];
  int field = technology_applications[application].field;
  int level = 0;
  // A chain is at most as long as there are fields; a field that names
  // itself as its successor ends it.
  for (int step = 0; step < NUM_TECH_FIELDS; ++step) {
    // Field 0 or an out-of-range field ends the walk.
    if (field <= 0 || field >= NUM_TECH_FIELDS) break;
    const int next = technology_fields[field].next;
    if (next <= 0 || next >= NUM_TECH_FIELDS || next == field) break;
    // Reaching a hyper field adds the player's whole hyper-advance count for it and ends the walk,
    // so no field after it is examined.
    if (next >= FIRST_HYPER_FIELD) {
      level += p.hyper_advanced[next - FIRST_HYPER_FIELD];
      break;
    }
    // The first unknown field ends the chain; later known fields in it add nothing.
    if (p.tech_field[next] != TECH_KNOWN) break;
    ++level;
    field = next;
  }
  return static_cast<std::int16_t>(level);
}

std::int16_t Tech_Level(int player_index, int application) {
  if (player_index < 0 || player_index >= NUM_PLAYERS || player_index >= MAX_PLAYERS) return 0;
  if (application < 0 || application >= NUM_TECH_APPLICATIONS) {
    // The message only appears while release_flag is zero; the result is 0 either way.
    if (release_flag == 0) {
      std::fprintf(stderr, "Bad required_tech in Tech_Level()... %d\n", application);
    }
    return 0;
  }
  // Application 0 and applications still only researchable are never miniaturized.
  if (application == 0 || player[player_index].tech_app[application] == kResearchable) return 0;
  return Miniaturization_Level(player_index, application);
}

std::int32_t Cost_Given_M_Level(std::int32_t cost, int level) {
  // The product runs in 64 bits so large costs do not overflow before the division. For example,
  // cost 7 at level 3 gives 7*40/100 = 2.
  const std::int64_t reduced = static_cast<std::int64_t>(cost) * kCostPct[Level_Index(level)] / 100;
  // A positive cost never rounds down to zero: cost 1 at level 5 gives 0 here and returns 1. Zero
  // and negative costs pass through unchanged.
  if (cost > 0 && reduced < 1) return 1;
  return static_cast<std::int32_t>(reduced);
}

std::int32_t Space_Given_M_Level(std::int32_t space, int level, int category) {
  // Fixed-size and unknown categories keep their full space at every level.
  if (category != MINI_CATEGORY_SMALL && category != MINI_CATEGORY_OTHER) return space;
  // Adding 500 before dividing by 1000 rounds to the nearest unit. For example, space 13 in the
  // first row at level 2 gives (13*650+500)/1000 = 8.
  const std::int64_t scaled =
      (static_cast<std::int64_t>(space) * kSpaceFactor[category][Level_Index(level)] + 500) / 1000;
  if (space > 0 && scaled < 1) return 1;
  return static_cast<std::int32_t>(scaled);
}

int Application_Type(int application) {
  if (application < 0 || application >= NUM_TECH_APPLICATIONS) return APP_TYPE_OTHER;
  return technology_applications[application].type;
}

// A linear search that returns the first weapon (ids 0..39) or special (0..LAST_DESIGN_SPECIAL)
// built from the application. It returns -1 when nothing matches or the kind is neither weapon nor
// special.
int Tech_App_To_Tech_Id(int application, int kind) {
  if (kind == APP_TYPE_WEAPON) {
    for (int w = 0; w < 40; ++w) {
      if (weapons[w].application == application) return w;
    }
  } else if (kind == APP_TYPE_SPECIAL) {
    for (int s = 0; s <= LAST_DESIGN_SPECIAL; ++s) {
      if (specials[s].application == application) return s;
    }
  }
  return -1;
}

int Miniaturization_Category(int application) {
  // Only beam, missile and bomb weapons shrink on the smaller row. Listed fixed ids never shrink,
  // and everything else, including applications no weapon uses, takes the other row.
  switch (Application_Type(application)) {
    case APP_TYPE_WEAPON: {
      const int w = Tech_App_To_Tech_Id(application, APP_TYPE_WEAPON);
      if (w < 0) return MINI_CATEGORY_OTHER;
      if (Fixed_Size_Weapon(w)) return MINI_CATEGORY_FIXED;
      const int kind = weapons[w].category;
      return kind == WEAPON_BEAM || kind == WEAPON_MISSILE || kind == WEAPON_BOMB
                 ? MINI_CATEGORY_SMALL
                 : MINI_CATEGORY_OTHER;
    }
    case APP_TYPE_SPECIAL: {
      const int s = Tech_App_To_Tech_Id(application, APP_TYPE_SPECIAL);
      return s >= 0 && Fixed_Size_Special(s) ? MINI_CATEGORY_FIXED : MINI_CATEGORY_OTHER;
    }
    default:
      return MINI_CATEGORY_OTHER;
  }
}

void Cost_Reduction_For_Govt_Type(int empire, std::int32_t* cost) {
  if (cost == nullptr || !Is_Player(empire)) return;
  // The government byte holds twice the choice, plus one once evolved.
  const int government = player[empire].race_specials[0];
  const std::int64_t c = *cost;
  // Value 0 takes two thirds, rounded up (cost 10 becomes (20+2)/3 = 7). Value 1 takes one third,
  // rounded up (10 becomes 4). Any other value leaves the cost unchanged.
  if (government == 0) {
    *cost = static_cast<std::int32_t>((2 * c + 2) / 3);
  } else if (government == 1) {
    *cost = static_cast<std::int32_t>((c + 2) / 3);
  }
}
