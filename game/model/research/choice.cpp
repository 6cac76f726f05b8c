// The computer players' choice of the next application to research: the
// valued applications of the open fields, weighed against the turns they
// take, then a weighted draw.
#include "game/model/rules/choice.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/field_ids.h"
#include "game/model/research/research.h"
#include "game/model/research/valuation.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"

namespace {

// Weights are kept small enough that all of them add up without overflow.
constexpr std::uint32_t kMaxWeight =
    std::numeric_limits<std::uint32_t>::max() / NUM_TECH_APPLICATIONS;

}  // namespace

// Chained thresholds on Random(20): 1 gives the first hyper application and 0 to 6 the second. Up
// to 11 gives the third, up to 13 the fourth, up to 17 the fifth, 18 the sixth, 19 the seventh,
// and anything higher the eighth. For example, a roll of 12 gives APP_FIRST_HYPER + 3.
int Choose_Hyper_Advanced_Tech() {
  const int roll = static_cast<int>(Random(20));
  if (roll == 1) return APP_FIRST_HYPER;
  if (roll <= 6) return APP_FIRST_HYPER + 1;
  if (roll <= 11) return APP_FIRST_HYPER + 2;
  if (roll <= 13) return APP_FIRST_HYPER + 3;
  if (roll <= 17) return APP_FIRST_HYPER + 4;
  if (roll == 18) return APP_FIRST_HYPER + 5;
  if (roll == 19) return APP_FIRST_HYPER + 6;
  return APP_FIRST_HYPER + 7;
}

// Values every offered application whose field is open and below the hyper fields, turns the
// values into weights against research time, and thins the weights by objective on harder settings
// before drawing one. When nothing has value, or the draw returns 0 or less, a hyper-advanced
// application is drawn instead.
int Choose_Tech_Application(int p) {
  const s_player& pl = player[p];
  const bool gray = All_Gray_Boxes_Researched(p);
  // Called before any Calc_Tech_Value in the valuation loop below.
  Set_Competition_Tech_Values(p);

  std::int64_t value[NUM_TECH_APPLICATIONS] = {};
  bool any = false;
  // Index 0 is never valued, so its weight stays 0.
  for (int j = 1; j < NUM_TECH_APPLICATIONS; ++j) {
    if (pl.tech_app[j] != TECH_APP_OFFERED) continue;
    const s_tech_app& app = technology_applications[j];
    if (settings.strategic_combat != 0 && app.strategic_ok == 0) continue;
    const int f = app.field;
    if (f < 0 || f >= FIRST_HYPER_FIELD || pl.tech_field[f] != TECH_FIELD_OPEN) continue;
    std::int64_t v = Calc_Tech_Value(p, j);
    // Once every gray box is researched, every offered application counts with a value of at least
    // 1, and some get multipliers. Before that, only gray-box fields count, at value + 1: a value
    // of 0 becomes 1, and any non-gray field becomes 0.
    if (gray) {
      if (f == FIELD_ADVANCED_ENGINEERING) v *= 2;
      if (j == APP_GRAY_DOUBLED) v *= 2;
      if (j == APP_FUEL_CELLS_2) v *= 5;
      if (f == FIELD_XENO_RELATIONS) v *= 2;
      v = std::max<std::int64_t>(v, 1);
    } else {
      v = Field_Is_Gray_Box(f) ? v + 1 : 0;
    }
    value[j] = v;
    any = any || v > 0;
  }
  if (!any) return Choose_Hyper_Advanced_Tech();

  // The turns each takes at this rate of research; the horizon grows until
  // some application can be finished within it.
  const std::int64_t rate = std::max<std::int64_t>(pl.total_research, 1);
  std::uint32_t weight[NUM_TECH_APPLICATIONS] = {};
  std::int64_t best = 0;
  // The horizon starts at 15 turns and grows by half each pass (15, 22, 33, ...) until some weight
  // is positive. A weight is value × horizon / turns, capped at kMaxWeight. For example, value 4,
  // cost 600 and rate 50 give 12 turns and a weight of 4×15/12 = 5. Since any positive value whose
  // turns fit the horizon yields at least 1, the loop ends.
  for (std::int64_t horizon = 15; best == 0; horizon = horizon * 3 / 2) {
    for (int j = 0; j < NUM_TECH_APPLICATIONS; ++j) {
      // Weights are reset on each pass, so only the final horizon's weights remain.
      weight[j] = 0;
      if (value[j] <= 0) continue;
      const std::int64_t cost = Player_Research_Cost(p, technology_applications[j].field);
      const std::int64_t turns = std::max<std::int64_t>(cost / rate, 1);
      if (turns > horizon) continue;
      const std::int64_t w = std::min<std::int64_t>(value[j] * horizon / turns, kMaxWeight);
      weight[j] = static_cast<std::uint32_t>(w);
      best = std::max(best, w);
    }
  }

  // Above difficulty 0, weights far below the best are zeroed. Objectives 0 and 5 drop those under
  // half the best, 1 and 2 those under a sixth, and 3 and 4 those under four fifths; any other
  // objective keeps all. For example, with a best of 100, objective 3 keeps only weights of 80 or
  // more.
  if (settings.difficulty > 0) {
    for (std::uint32_t& w : weight) {
      const std::int64_t x = w;
      bool weak = false;
      switch (pl.objective) {
        case 0:
        case 5:
          weak = x * 2 < best;
          break;
        case 1:
        case 2:
          weak = x * 6 < best;
          break;
        case 3:
        case 4:
          weak = x * 5 < 4 * best;
          break;
        default:
          break;
      }
      if (weak) w = 0;
    }
  }
  const int chosen = Get_Weighted_Choice_Int(weight, NUM_TECH_APPLICATIONS);
  return chosen > 0 ? chosen : Choose_Hyper_Advanced_Tech();
}
