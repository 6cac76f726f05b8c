// The best components an empire knows, its highest technology value, the
// computer players' component table and how close two empires' systems lie.
#include "game/ai/research/components.h"

#include <algorithm>
#include <cstring>

#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/ships/range.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"

namespace {

// The divisor of the highest research cost.
constexpr int kTechValueDivisor = 25;
// A weapon's level is its field's research cost over this.
constexpr int kWeaponLevelDivisor = 100;
constexpr int kFirstBeamRow = 1;
constexpr int kLastBeamRow = 13;
constexpr int kFirstMissileRow = 14;
constexpr int kLastMissileRow = 20;
// Planetary shield applications, strongest first.
// An empire that knows this does not look for free planets here.
// A shared colony star counts this much, one merely in range 1.
constexpr int kSharedStarCount = 5;

int Index_Of(const s_player* empire) {
  if (empire == nullptr) return -1;
  const auto p = empire - player;
  return p >= 0 && p < MAX_PLAYERS ? static_cast<int>(p) : -1;
}

// The last row from the top down (row 0 excluded) whose application the
// empire knows, 0 none.
template <typename Row, int N, typename App>
int Best_Row(const s_player* empire, const Row (&rows)[N], App application) {
  const int p = Index_Of(empire);
  if (p < 0) return 0;
  for (int r = N - 1; r >= 1; --r) {
    if (Player_Has_Tech(application(rows[r]), p)) return r;
  }
  return 0;
}

// The highest weapon level among the known weapons of the rows.
std::uint8_t Best_Weapon_Level(int p, int first, int last) {
  int best = 0;
  for (int w = first; w <= last; ++w) {
    if (Player_Has_Tech(weapons[w].application, p)) best = std::max(best, Weapon_Tech_Level(w));
  }
  return static_cast<std::uint8_t>(std::min(best, 255));
}

}  // namespace

int Player_Best_Ship_Shield(const s_player* empire) {
  return Best_Row(empire, shields, [](const s_shield& r) { return r.application; });
}

int Player_Best_Armor(const s_player* empire) {
  return Best_Row(empire, armor, [](const s_armor& r) { return r.application; });
}

int Player_Best_Computer(const s_player* empire) {
  return Best_Row(empire, computers, [](const s_computer& r) { return r.application; });
}

int Player_Best_Fuel(const s_player* empire) {
  return Best_Row(empire, fuel, [](const s_fuel& r) { return r.application; });
}

int Player_Best_Drive(const s_player* empire) {
  return Best_Row(empire, drives, [](const s_drive& r) { return r.application; });
}

int Player_Best_Rifle(const s_player* empire) {
  return Best_Row(empire, rifles, [](const s_ground_row& r) { return r.application; });
}

int Player_Best_Personal_Shield(const s_player* empire) {
  return Best_Row(empire, personal_shields, [](const s_ground_row& r) { return r.application; });
}

int Player_Best_Planetary_Shield(const s_player* empire) {
  const int p = Index_Of(empire);
  if (Player_Has_Tech(APP_PLANETARY_SHIELD_3, p)) return 3;
  if (Player_Has_Tech(APP_PLANETARY_SHIELD_2, p)) return 2;
  if (Player_Has_Tech(APP_PLANETARY_SHIELD_1, p)) return 1;
  return 0;
}

int Weapon_Tech_Level(int weapon_row) {
  if (weapon_row <= 0 || weapon_row >= NUM_WEAPONS) return 0;
  const int a = weapons[weapon_row].application;
  if (a <= 0 || a >= NUM_TECH_APPLICATIONS) return 0;
  const int f = technology_applications[a].field;
  if (f <= 0 || f >= NUM_TECH_FIELDS) return 0;
  return static_cast<int>(technology_fields[f].cost / kWeaponLevelDivisor);
}

std::int32_t Get_Max_Technology_Value(int empire) {
  if (!Is_Player(empire)) return 0;
  std::int32_t best = 0;
  for (int f = 0; f < NUM_TECH_FIELDS; ++f) {
    if (player[empire].tech_field[f] == TECH_KNOWN)
      best = std::max(best, technology_fields[f].cost);
  }
  return best / kTechValueDivisor;
}

void Compute_AI_Tech_Info(s_ai_tech rows[8]) {
  std::memset(rows, 0, sizeof(s_ai_tech) * MAX_PLAYERS);
  const int n = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  for (int p = n - 1; p >= 0; --p) {
    const s_player* empire = &player[p];
    if (empire->eliminated != 0) continue;
    s_ai_tech& row = rows[p];
    row.best_shield = static_cast<std::int16_t>(Player_Best_Ship_Shield(empire));
    row.best_armor = static_cast<std::int16_t>(Player_Best_Armor(empire));
    row.best_computer = static_cast<std::int16_t>(Player_Best_Computer(empire));
    row.beam_level = Best_Weapon_Level(p, kFirstBeamRow, kLastBeamRow);
    row.missile_level = Best_Weapon_Level(p, kFirstMissileRow, kLastMissileRow);
  }
  for (int p = n - 1; p >= 0; --p) {
    if (player[p].eliminated != 0 || Player_Has_Tech(APP_NO_PLANET_SEARCH, p)) continue;
    Best_Uncolonized_Undestined_Planet(p);
  }
}

std::int32_t System_Proximity_Count(int a, int b) {
  if (!Is_Player(a) || !Is_Player(b)) return 0;
  std::int32_t count = 0;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    const std::uint8_t present = star[s].has_colony;
    if (!Player_Bit(present, b)) continue;
    if (Player_Bit(present, a)) {
      count += kSharedStarCount;
    } else if (Star_In_Normal_Range_Of_Player(s, a)) {
      ++count;
    }
  }
  return count;
}
