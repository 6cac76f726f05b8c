// Questions the production choices ask: how fiercely an empire is at war,
// whether a colony holds an enemy's people, what a colony's industry is
// worth, and what a refit costs.
#include <algorithm>
#include <cstdint>

#include "game/ai/production/production.h"
#include "game/model/gamedata.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"

// Each war state counts from 1 at TREATY_WAR_FIRST upward, and the fiercest war with a contacted
// empire wins. For example, TREATY_WAR_FIRST + 2 gives 3. No contact or no war state gives 0.
int Player_War_Level(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return 0;
  const s_player& pl = player[player_index];
  int level = 0;
  for (int j = 0; j < std::min<int>(NUM_PLAYERS, MAX_PLAYERS); ++j) {
    if (j == player_index || pl.contact[j] == 0) continue;
    const int state = pl.treaty[j];
    if (state >= TREATY_WAR_FIRST && state <= TREATY_WAR_LAST) {
      level = std::max(level, state - TREATY_WAR_FIRST + 1);
    }
  }
  return level;
}

// Looks at the colony's units up to MAX_POPULATION_UNITS and returns true on the first unit whose
// race is live, different from the owner and in a war state with the owner. Races at or above
// MAX_PLAYERS are passed over.
bool Colony_Is_Conquered(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return false;
  const s_colony& c = colony[colony_index];
  const int owner = c.owner;
  if (owner < 0 || owner >= MAX_PLAYERS) return false;
  const int n = std::min<int>(c.population, MAX_POPULATION_UNITS);
  for (int i = 0; i < n; ++i) {
    const int race = Pop_Race(c.pop_unit[i]);
    if (race >= MAX_PLAYERS || race == owner || player[race].eliminated != 0) continue;
    const int state = player[owner].treaty[race];
    if (state >= TREATY_WAR_FIRST && state <= TREATY_WAR_LAST) return true;
  }
  return false;
}

int Industry_Worth(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return 0;
  const s_colony& c = colony[colony_index];
  // Population 20, industry 10 and upkeep 3 give 2 + 10 − 3 = 9. Heavy upkeep can make the worth
  // negative.
  return c.population / 8 + c.industry - c.industry_upkeep;
}

bool colony_less_industry_cmp(int a, int b) {
  return Industry_Worth(a) < Industry_Worth(b);
}

std::int16_t Refit_Cost(int player_index, int ship_index, const s_ship_design* design) {
  if (design == nullptr || ship_index < 0 || ship_index >= MAX_SHIPS || player_index < 0 ||
      player_index >= MAX_PLAYERS) {
    return 0;
  }
  // The hull index is clamped to the last row before the hull table is read.
  const int hull = std::min<int>(design->hull, NUM_HULLS - 1);
  std::int32_t h = hull_data[hull].cost / 2;
  Cost_Reduction_For_Govt_Type(player_index, &h);
  // Twice the cost rise of the new design, or negative for a cheaper one. The larger of this and
  // half the hull cost (after the government's reduction) is charged, clamped to 0..32767. For
  // example, hull cost 100 gives 50, and a rise from 100 to 130 gives 60, so 60.
  const std::int64_t difference =
      2 * (static_cast<std::int64_t>(design->cost) - ship[ship_index].design.cost);
  return static_cast<std::int16_t>(
      std::clamp<std::int64_t>(std::max<std::int64_t>(difference, h), 0, 32767));
}
