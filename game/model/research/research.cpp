// Research costs, breakthrough chances and the research step of a turn.
#include "game/model/research/research.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/rules/clamp.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"

namespace {

// Applications with rules of their own.
// Government applications and the government each needs.
constexpr int kGovernmentApps[4][2] = {{42, 0}, {65, 4}, {77, 6}, {92, 2}};

bool Valid_Field(int f) {
  return f >= 0 && f < NUM_TECH_FIELDS;
}

}  // namespace

const std::int16_t gray_box_fields[NUM_GRAY_BOX_FIELDS] = {22, 23, 28, 29, 55, 57};

// Field 0 or below, or a field past the table, costs 0. A hyper field adds HYPER_FIELD_COST_STEP
// for each earlier completion: a base of 25000 completed twice costs 45000. The sum is formed in
// 64 bits and then passed through Clamp32.
std::int32_t Player_Research_Cost(int p, int field) {
  if (field <= 0 || field >= NUM_TECH_FIELDS) return 0;
  std::int64_t cost = technology_fields[field].cost;
  if (field >= FIRST_HYPER_FIELD) {
    cost +=
        std::int64_t{HYPER_FIELD_COST_STEP} * player[p].hyper_advanced[field - FIRST_HYPER_FIELD];
  }
  return Clamp32(cost);
}

// Worked numbers with cost 1000: points of 1500 give 50. Points of 1001 give 0 by integer division
// and are lifted to 1. Points of 2000 or more reach the cap of 100.
std::int16_t Chance_For_Research_Breakthrough_Aux(std::int32_t points, std::int32_t cost) {
  if (cost <= 0 || points <= cost) return 0;
  const std::int64_t chance = (std::int64_t{points} - cost) * 100 / cost;
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(chance, 1, 100));
}

std::int16_t Chance_For_Research_Breakthrough(int p) {
  const s_player& pl = player[p];
  // Counts this turn's research on top of the stored points, the same sum that
  // Check_For_Research_Breakthrough stores before it rolls.
  const std::int32_t points = Clamp32(std::int64_t{pl.research_points} + pl.total_research);
  return Chance_For_Research_Breakthrough_Aux(points, Player_Research_Cost(p, pl.research_field));
}

// Mirrors the turn step: it first finds the turns until the points exceed the cost, then adds
// turns until the per-turn chances sum to 100. For example, cost 1000, points 200 and rate 300
// give k = 800/300 + 1 = 3 and 1100 points. After that come chances of 40 and then 70, for 5 turns
// in all.
std::int16_t Player_N_Turns_Until_Research_Complete(int p) {
  const s_player& pl = player[p];
  const int field = pl.research_field;
  if (!Valid_Field(field) || pl.tech_field[field] == TECH_KNOWN) return 0;
  const std::int64_t cost = Player_Research_Cost(p, field);
  const std::int64_t rate = pl.total_research;
  std::int64_t points = pl.research_points;
  std::int64_t n = 0;
  if (points <= cost) {
    // With no research rate and no excess, no breakthrough can ever come.
    if (rate <= 0) return -1;
    // The turns until the points first exceed the cost.
    const std::int64_t k = (cost - points) / rate + 1;
    n += k;
    points += k * rate;
  }
  // Then the turns until the breakthrough chances add up to a certainty
  // (each turn's chance is at least 1, so this ends).
  int sum = 0;
  // By now the points exceed the cost, even at rate 0, so each chance is at least 1 and the loop
  // makes at most 100 passes.
  while (sum < 100) {
    points += std::max<std::int64_t>(rate, 0);
    ++n;
    sum += Chance_For_Research_Breakthrough_Aux(Clamp32(points), Clamp32(cost));
  }
  return static_cast<std::int16_t>(
      std::min<std::int64_t>(n, std::numeric_limits<std::int16_t>::max()));
}

bool Field_Is_Gray_Box(int field) {
  return std::find(std::begin(gray_box_fields), std::end(gray_box_fields), field) !=
         std::end(gray_box_fields);
}

// Checks run in this order: the application must be in range and unknown, and it must not be
// APP_NONE or APP_CAPITAL. The portal is allowed only with zirodozs on, and a government
// application only when the race's government byte equals the code listed beside it (application
// 65 needs 4). Then the strategic filter applies, hyper applications are refused, and
// FIELD_OTHER_MEANS is excluded.
bool Player_May_Get_Tech_App(int p, int a) {
  if (a < 0 || a >= NUM_TECH_APPLICATIONS) return false;
  const s_player& pl = player[p];
  if (pl.tech_app[a] == TECH_KNOWN) return false;
  if (a == APP_NONE || a == APP_CAPITAL) return false;
  if (a == APP_DIMENSIONAL_PORTAL) return settings.zirodozs != 0;
  for (const auto& g : kGovernmentApps) {
    if (a == g[0]) return pl.race_specials[RACE_SPECIAL_GOVERNMENT] == g[1];
  }
  const s_tech_app& app = technology_applications[a];
  if (settings.strategic_combat != 0 && app.strategic_ok == 0) return false;
  if (a >= APP_FIRST_HYPER) return false;
  return app.field != FIELD_OTHER_MEANS;
}

// Each field below the hyper ones adds its cost × (field known + known applications) / (1 +
// applications): a 900 field with 2 applications, known along with 1 of them, adds 900×2/3 = 600.
// A hyper field completed n times adds only the cost of its nth completion, base + (n-1) steps.
void Compute_Player_Total_Known_Tech_Cost(int p) {
  const s_player& pl = player[p];
  std::int64_t total = 0;
  for (int f = FIRST_HYPER_FIELD - 1; f >= 0; --f) {
    const s_tech_field& field = technology_fields[f];
    int apps = 0;
    int known = 0;
    for (int a : field.applications) {
      if (a <= 0 || a >= NUM_TECH_APPLICATIONS) continue;
      ++apps;
      if (pl.tech_app[a] == TECH_KNOWN) ++known;
    }
    const int field_known = pl.tech_field[f] == TECH_KNOWN ? 1 : 0;
    total += std::int64_t{field.cost} * (field_known + known) / (1 + apps);
  }
  for (int f = FIRST_HYPER_FIELD; f < NUM_TECH_FIELDS; ++f) {
    const int times = pl.hyper_advanced[f - FIRST_HYPER_FIELD];
    if (times > 0) {
      total += technology_fields[f].cost + std::int64_t{times - 1} * HYPER_FIELD_COST_STEP;
    }
  }
  player[p].known_tech_cost = Clamp32(total);
}

void Check_For_Research_Breakthrough(int p) {
  s_player& pl = player[p];
  const int field = pl.research_field;
  // Field 0 means nothing is being researched, so no points build up and there is no roll.
  if (field == 0 || !Valid_Field(field)) return;
  const int chance = Chance_For_Research_Breakthrough(p);
  pl.research_breakthrough = 0;
  pl.research_points = Clamp32(std::int64_t{pl.research_points} + pl.total_research);
  // A breakthrough drops the stored points to 0 and completes the field under the race's own
  // rules, since all_apps is false.
  if (static_cast<int>(Random(100)) <= chance) {
    pl.research_breakthrough = 1;
    pl.research_points = 0;
    Give_Player_Field(p, field, false);
  }
}
