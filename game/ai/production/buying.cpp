// Production bought outright: while the treasury allows, a computer empire
// pays to finish what its colonies build, the longest and cheapest jobs
// first, and first of all where enemy ships are coming.
#include <algorithm>
#include <cstdint>

#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/model/colony/costs.h"
#include "game/model/gamedata.h"
#include "game/model/rules/choice.h"
#include "game/services/empire.h"

namespace {

constexpr std::int64_t kLeastReserve = 50;
constexpr std::int64_t kMostReserve = 1500;
constexpr std::int64_t kLongestJob = 50;
constexpr std::int64_t kMostWeight = 65535;

bool Ships_Coming_If_Planned(int colony_index) {
  return AI_Data_Ready() && ai_colony_info[colony_index].ships_coming != 0;
}

}  // namespace

void Empire_Buy_Outright(int a) {
  if (a < 0 || a >= MAX_PLAYERS) return;
  s_player& pl = player[a];
  const std::int64_t reserve = std::clamp<std::int64_t>(
      static_cast<std::int64_t>(pl.treasury) * 3 / 4, kLeastReserve, kMostReserve);
  const int slots = std::min<int>(NUM_COLONIES, MAX_COLONIES);
  // Every pass buys at one colony, which then has bought this turn.
  for (int pass = 0; pass <= slots; ++pass) {
    std::uint16_t weight[MAX_COLONIES] = {};
    bool threatened[MAX_COLONIES] = {};
    std::int64_t most_threatened = 0;
    std::int64_t most_other = 0;
    bool any_threatened = false;
    for (int c = 0; c < slots; ++c) {
      const s_colony& col = colony[c];
      if (col.owner != a || col.production_bought != 0 || Colony_Is_Blockaded(c)) continue;
      const std::int16_t head = col.queue[0];
      if (head == PRODUCT_HOUSING || head == PRODUCT_DEFAULT_HEAD || head == PRODUCT_EMPTY) {
        continue;
      }
      const std::int64_t g = Colony_Cost_To_Buy_Product(c);
      const std::int64_t treasury = pl.treasury;
      const std::int64_t upkeep = pl.total_maintenance;
      const bool e = Ships_Coming_If_Planned(c);
      if (g <= 0 || g + upkeep >= treasury) continue;
      if (!e && treasury - g - upkeep < reserve) continue;
      std::int64_t t = Colony_N_Turns_To_Produce(c);
      if (t < 0 || t > kLongestJob) t = kLongestJob;
      const std::int64_t w = std::min(t * t * 1000 / (g * g) + 1, kMostWeight);
      weight[c] = static_cast<std::uint16_t>(w);
      threatened[c] = e;
      if (e) {
        any_threatened = true;
        most_threatened = std::max(most_threatened, w);
      } else {
        most_other = std::max(most_other, w);
      }
    }
    for (int c = 0; c < slots; ++c) {
      const std::int64_t w = weight[c];
      if (any_threatened) {
        if (!threatened[c] || 4 * w < 3 * most_threatened) weight[c] = 0;
      } else if (4 * w < 3 * most_other) {
        weight[c] = 0;
      }
    }
    const int chosen = Get_Weighted_Choice_Short(weight, slots);
    if (chosen < 0) return;
    Colony_Buy_Outright(chosen);
    // A colony that could not be bought for is not asked again.
    if (colony[chosen].production_bought == 0) return;
  }
}
