// The computer players' research choice and the evolutionary upgrade they
// prepare once they know how.
#include <algorithm>

#include "game/ai/production/terms.h"
#include "game/ai/research/components.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/research/valuation.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/newgame.h"

namespace {}  // namespace

void AI_Tech_Select(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  s_player& pl = player[player_index];
  const int field = pl.research_field;
  // Field 0 is known from the start; a number beyond the table has nothing
  // left to research.
  const bool done = field <= 0 || field >= NUM_TECH_FIELDS || pl.tech_field[field] == TECH_KNOWN;
  const bool changed = pl.tech_changed != 0;
  pl.tech_changed = 0;
  if (!done && !changed) return;
  const int a = Choose_Tech_Application(player_index);
  pl.research_app = static_cast<std::uint8_t>(a);
  const int chosen_field = technology_applications[a].field;
  pl.research_field = static_cast<std::uint8_t>(std::max(chosen_field, 0));
  if (chosen_field >= FIRST_HYPER_FIELD) pl.no_more_research = 1;
}

void All_AI_Tech_Select() {
  // The table itself is not read here; filling it runs the free-planet
  // search of every empire, which prunes doubtful settlement orders.
  s_ai_tech table[MAX_PLAYERS];
  Compute_AI_Tech_Info(table);
  const int n = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  for (int p = n - 1; p >= 0; --p) {
    if (!ai_terms::Computer_In_Game(p)) continue;
    AI_Tech_Select(p);
    if (Player_Has_Tech(APP_EVOLUTIONARY_MUTATION, p) && player[p].evolution_done == 0) {
      Setup_Evolutionary_Upgrade(p);
    }
  }
}

void Apply_Evolutionary_Upgrades() {
  const int n = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  for (int p = n - 1; p >= 0; --p) {
    s_player& pl = player[p];
    if (pl.evolution_done == 0 || pl.evolution_book != 0) continue;
    // The government byte keeps its value; the 30 traits behind it change.
    std::copy(pl.base_race_specials + 1, pl.base_race_specials + 31, pl.race_specials + 1);
    pl.evolution_book = 1;
  }
}
