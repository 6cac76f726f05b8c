// The planet-value tables and the worth of an enemy colony.
#include <algorithm>

#include "engine/init/reset.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"

std::uint16_t g_base_planet_values[MAX_PLAYERS][MAX_PLANETS] = {};
std::uint16_t g_contextual_planet_values[MAX_PLAYERS][MAX_PLANETS] = {};

namespace {

void Reset_Planet_Values() {
  std::fill(&g_base_planet_values[0][0], &g_base_planet_values[0][0] + MAX_PLAYERS * MAX_PLANETS,
            0);
  std::fill(&g_contextual_planet_values[0][0],
            &g_contextual_planet_values[0][0] + MAX_PLAYERS * MAX_PLANETS, 0);
}

Module_Reset_Registration reset_planet_values("planet values", Reset_Planet_Values);

constexpr std::uint32_t WORTH_CAP = 65535;

}  // namespace

// Returns 0 for any index out of range or an unowned colony; otherwise a weighted mean of the
// planet's base value to its owner and to the rater.
std::uint16_t Enemy_Colony_Worth_To_Player(int colony_index, int rater) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES || rater < 0 || rater >= MAX_PLAYERS)
    return 0;
  const s_colony& c = colony[colony_index];
  const int o = c.owner;
  if (o < 0 || o >= MAX_PLAYERS || c.planet < 0 || c.planet >= MAX_PLANETS) return 0;
  // The two weights always sum to 6. For example, with the default 5 and 1, owner value 600 and
  // rater value 300, the worth is (5·600 + 1·300) / 6 = 550.
  int high = 5;
  int low = 1;
  const int state = player[rater].treaty[o];
  if (state == TREATY_WAR_COMPUTERS) {
    high = 4;
    low = 2;
  } else if (state == TREATY_PERMANENT_WAR) {
    high = 6;
    low = 0;
  }
  // A mind-control rater facing an owner without that trait moves one unit of weight from the
  // owner's value to its own.
  if (player[rater].race_specials[RACE_TRAIT_MIND_CONTROL] != 0 &&
      player[o].race_specials[RACE_TRAIT_MIND_CONTROL] == 0) {
    --high;
    ++low;
  }
  const std::uint32_t worth =
      (static_cast<std::uint32_t>(high) * g_base_planet_values[o][c.planet] +
       static_cast<std::uint32_t>(low) * g_base_planet_values[rater][c.planet]) /
      6;
  return static_cast<std::uint16_t>(std::min(worth, WORTH_CAP));
}
