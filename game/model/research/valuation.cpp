// The worth of a technology application to an empire: its category's
// weight, shaped by the empire's personality, objective and race, and the
// level of its field against what the competitors know.
#include "game/model/research/valuation.h"

#include <algorithm>
#include <limits>

#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/rules/one_of.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"

namespace {

// Applications 0..APP_LAST_ORDINARY are the ones a field offers.
// The competitors' best levels are taken over applications 0..74.
constexpr int kLastCompetitionApp = 74;
// Before this stardate the worth of a category 18 application is doubled, after every other
// adjustment but the field bonuses.
constexpr std::int32_t kEarlyGameDate = 35150;

// Race-specials bytes read by the valuation.
enum : int {
  // Indices into s_player::race_specials; for several of them the sign of the byte picks between
  // two different weights in Computer_Weight, so a negative and a positive value are not the same.
  kGrowth = 1,
  kFarming = 2,
  kIndustry = 3,
  kResearch = 4,
  kMoney = 5,
  kByte6 = 6,
  kByte7 = 7,
  kByte8 = 8,
  kByte9 = 9,
  kLowGravity = 10,
  kHeavyGravity = 11,
  kSubterranean = 13,
  kHalfFood = 17,
  kNoFood = 18,
  kPollutionTolerant = 23,
  kByte25 = 25,
  kByte28 = 28,
};

// Linear search of competition_categories; -1 for a category whose best level is not kept, which B
// turns into 0.
int Competition_Index(int category) {
  for (int i = 0; i < NUM_COMPETITION_CATEGORIES; ++i) {
    if (competition_categories[i] == category) return i;
  }
  return -1;
}

// The stored best level of a kept category.
std::int64_t B(int category) {
  const int i = Competition_Index(category);
  // best_category has static storage, so it reads 0 until Set_Competition_Tech_Values has run; a
  // best of 0 never raises anything in Calc_Tech_Value, because a field value is never below 0.
  return i < 0 ? 0 : best_category[i];
}

// The category weight after the empire's personality, objective and race.
int Computer_Weight(const s_player& pl, int a, int c, int g) {
  // Each match replaces g outright rather than scaling it, so the last matching rule wins:
  // category 26 under design theme 1 gets 50, and a second theme of 3 then lowers it to 20.
  auto set = [&](std::initializer_list<int> cats, int w) {
    if (One_Of(cats, c)) g = w;
  };
  // The order of the blocks is the order of priority: personality themes first, then the
  // objective, then the race, then the two single applications.
  switch (pl.design_theme) {
    case 0:
      set({25, 26, 27}, 100);
      break;
    case 1:
      set({19, 30}, 100);
      set({25}, 20);
      set({26}, 50);
      break;
    case 2:
      set({21, 24, 29}, 100);
      break;
    case 3:
      set({36}, 50);
      set({38}, 100);
      break;
    default:
      break;
  }
  switch (pl.second_theme) {
    case 0:
      set({18, 23}, 50);
      break;
    case 1:
      set({15, 16}, 20);
      set({32}, 50);
      set({35}, 100);
      break;
    case 2:
      set({18}, 50);
      set({20}, 100);
      break;
    case 3:
      set({28}, 100);
      set({26}, 20);
      break;
    case 4:
      set({37}, 100);
      break;
    case 5:
      set({31, 32}, 100);
      break;
    case 6:
      set({33, 34}, 100);
      break;
    default:
      break;
  }
  switch (pl.objective) {
    case 0:
      set({3, 11, 12}, 100);
      break;
    case 1:
      set({17, 33}, 100);
      break;
    case 2:
      set({39}, 50);
      set({9, 10}, 100);
      break;
    case 3:
      set({2}, 100);
      break;
    case 4:
      set({1, 4}, 100);
      break;
    case 5:
      set({0, 4}, 100);
      break;
    default:
      break;
  }
  const std::int8_t* r = pl.race_specials;
  // Integer halving of the government byte: a byte of 4 or 5 gives choice 2 (category 12 weighted
  // 50), 6 or 7 gives choice 3 (category 40 weighted 1).
  const int government_choice = r[RACE_SPECIAL_GOVERNMENT] / 2;
  switch (c) {
    case 0:
      if (r[kFarming] < 0) g = 100;
      if (r[kFarming] > 0) g = 10;
      // The food traits are tested after farming, so they win: a race with both bad farming and no
      // food gets 1, not 100.
      if (r[kNoFood] != 0) {
        g = 1;
      } else if (r[kHalfFood] != 0) {
        g = 20;
      }
      break;
    case 1:
      if (r[kIndustry] < 0) g = 100;
      break;
    case 2:
      if (r[kResearch] != 0) g = 100;
      break;
    case 3:
      if (r[kMoney] < 0) g = 100;
      if (r[kMoney] > 0) g = 20;
      break;
    case 4:
      if (r[kIndustry] > 0) g = 100;
      // Tested after the industry bonus, so a pollution-tolerant race values category 4 at 1 even
      // with good industry.
      if (r[kPollutionTolerant] != 0) g = 1;
      break;
    case 6:
      // Growth overrides the subterranean weight when both are set.
      if (r[kSubterranean] != 0) g = 20;
      if (r[kGrowth] < 0) g = 100;
      if (r[kGrowth] > 0) g = 5;
      break;
    case 12:
      if (r[kByte9] != 0) g = 50;
      if (government_choice == 2) g = 50;
      break;
    case 16:
      if (r[kByte8] < 0) g = 20;
      break;
    case 18:
      if (r[kByte6] < 0) g = 50;
      break;
    case 25:
      if (r[kByte7] < 0) g = 100;
      break;
    case 27:
      if (r[kByte7] > 0) g = 100;
      break;
    case 28:
      if (r[kByte6] > 0) g = 100;
      break;
    case 37:
      if (r[kByte28] != 0) g = 1;
      break;
    case 40:
      if (government_choice == 3) g = 1;
      break;
    default:
      break;
  }
  // Applied last, so these two applications ignore every category rule above.
  if (a == 5 && r[kByte25] != 0) g = 1;
  if (a == 131) {
    if (r[kHeavyGravity] != 0) {
      g = 1;
    } else if (r[kLowGravity] != 0) {
      g = 50;
    }
  }
  return g;
}

int Field_Level(int a) {
  const int f = technology_applications[a].field;
  // An application whose field lies outside the field table counts as level 0.
  if (f < 0 || f >= NUM_TECH_FIELDS) return 0;
  return technology_fields[f].level;
}

std::int16_t Best_Level(int p, int category) {
  std::int16_t best = 0;
  // Only applications 0..74 are scanned, and only those the player knows; the result is a field
  // level, not a level value, and 0 when none is known.
  for (int a = 0; a <= kLastCompetitionApp; ++a) {
    if (technology_applications[a].value != category) continue;
    if (player[p].tech_app[a] != TECH_KNOWN) continue;
    best = std::max<std::int16_t>(best, static_cast<std::int16_t>(Field_Level(a)));
  }
  return best;
}

}  // namespace

// {weight, keeps_level} per category. Human players never use the weight, since Calc_Tech_Value
// replaces it with a difficulty formula.
const s_tech_category tech_categories[NUM_TECH_CATEGORIES] = {
    {50, 1}, {50, 1}, {50, 1}, {50, 1}, {50, 1}, {20, 1}, {20, 1}, {20, 1}, {10, 1}, {50, 1},
    {20, 0}, {5, 1},  {10, 1}, {50, 0}, {50, 0}, {10, 1}, {10, 0}, {50, 1}, {20, 0}, {20, 0},
    {5, 0},  {20, 0}, {50, 1}, {10, 0}, {10, 0}, {10, 0}, {20, 0}, {5, 1},  {20, 0}, {5, 1},
    {10, 0}, {10, 1}, {50, 0}, {50, 0}, {10, 1}, {5, 1},  {10, 0}, {5, 0},  {5, 0},  {50, 0},
    {50, 1}, {5, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},
};

// Calc_Tech_Value clips the level to MAX_VALUED_TECH_LEVEL before indexing, so it reads entries
// 0..22; level 6 is worth 36 and level 10 is worth 292.
const std::int32_t tech_research_level_values[NUM_TECH_LEVEL_VALUES] = {
    0,     1,     3,     6,     12,    22,    36,    62,    102,   172,
    292,   492,   812,   1372,  2372,  3972,  6372,  9972,  10400, 10800,
    11200, 11600, 12000, 12400, 12800, 13200, 13600, 14000, 14400, 14800};

const std::int16_t competition_categories[NUM_COMPETITION_CATEGORIES] = {25, 18, 10, 19, 12, 16,
                                                                         15, 28, 24, 26, 21, 33};
// Parallel to competition_categories: entry i is the best level of category
// competition_categories[i] among one player's rivals.
std::int16_t best_category[NUM_COMPETITION_CATEGORIES];

// Every empire slot other than p is counted, whatever its state.
std::int16_t Get_Competition_Tech_Values(int category, int p) {
  std::int16_t best = 0;
  // An eliminated empire's knowledge still sets the mark.
  for (int n = 0; n < NUM_PLAYERS; ++n) {
    if (n == p) continue;
    best = std::max(best, Best_Level(n, category));
  }
  return best;
}

std::int16_t Get_Competition_Player_Tech_Value(int p, int category) {
  return Best_Level(p, category);
}

// best_category holds the view of a single player; values for p must be computed after this call
// for p, since a call for another player overwrites them.
void Set_Competition_Tech_Values(int p) {
  for (int i = 0; i < NUM_COMPETITION_CATEGORIES; ++i) {
    best_category[i] = Get_Competition_Tech_Values(competition_categories[i], p);
  }
}

bool All_Gray_Boxes_Researched(int p) {
  for (int f : gray_box_fields) {
    if (player[p].tech_field[f] != TECH_KNOWN) return false;
  }
  return true;
}

// The worth is weight × level value, scaled by how far the field lies above the last known
// application of its category, by catching up with rivals, and by the field's own state. It ends
// clamped to the int32 range.
std::int32_t Calc_Tech_Value(int p, int a) {
  if (a < 0 || a >= NUM_TECH_APPLICATIONS) return 0;
  const s_player& pl = player[p];
  const bool human = pl.objective == OBJECTIVE_HUMAN;
  // Unavailable or already known applications are worth 0, so they can never be chosen.
  if (!Player_May_Get_Tech_App(p, a) || pl.tech_app[a] == TECH_KNOWN) return 0;
  if (!human && a == APP_DIMENSIONAL_PORTAL) return 0;

  const int c = technology_applications[a].value;
  // Categories past the table have no weight and are worth 0.
  if (c >= NUM_TECH_CATEGORIES) return 0;
  int g = tech_categories[c].weight;
  const bool keeps = tech_categories[c].keeps_level != 0;
  const int level = std::min(Field_Level(a), MAX_VALUED_TECH_LEVEL);
  const std::int64_t h = tech_research_level_values[level];

  if (human) {
    const int d = settings.difficulty;
    // With difficulty 2: 2 × 2 × 25 + 50 = 150. The listed categories then get ×4, giving 600.
    g = d * d * 25 + 50;
    if (One_Of({21, 26, 27, 29, 30, 33}, c)) g *= 4;
  } else {
    g = Computer_Weight(pl, a, c, g);
  }

  std::int64_t m = std::int64_t{g} * h;
  if (!keeps) {
    // The level of the last known application of the category.
    int o = 0;
    // o is the level of the highest-numbered known application of the category, not the highest
    // level among them.
    for (int j = 0; j <= APP_LAST_ORDINARY; ++j) {
      if (technology_applications[j].value == c && pl.tech_app[j] == TECH_KNOWN) o = Field_Level(j);
    }
    // Level 10 with o 4: m × 6 / 3 = 2m. Level 5 with o 4: 2m / 2 = m. Level 2 with o 4: 2m / 5.
    // Since level < o + 3 in the last branch, its divisor is at least 1.
    if (level >= o + 3) {
      m = m * (level - o) / 3;
    } else if (One_Of({14, 16, 18, 24, 25, 32, 39}, c)) {
      m = 0;
    } else {
      m = 2 * m / (o + 3 - level);
    }
  }

  // Catching up with the competitors: the stored best level is compared
  // with this field's value, so only low fields are raised.
  auto compete = [&](int with) {
    // With best level 10 and a level 3 field (value 6), m is multiplied by 4. A level 4 field
    // (value 12) is left as it was.
    const std::int64_t best = B(with);
    if (h < best) m *= best - h;
  };
  if (c == 25) compete(18);
  if (c == 18) compete(25);
  if (c == 19) compete(10);
  if (c == 10) compete(19);
  // Categories 12 and 15 are measured against their own best level among the rivals.
  if (c == 12) compete(12);
  if (c == 15) compete(15);
  if (pl.design_theme == 2 && c == 24) compete(28);
  if (pl.design_theme == 1 && (c == 26 || c == 19)) compete(33);
  if (pl.design_theme == 0 && c == 26) compete(33);
  if (pl.design_theme == 2 && c == 21) compete(33);
  // Doubled when the player's own best levels in categories 15 and 16 add up to less than twice
  // the rivals' best in 15.
  if (c == 8 &&
      Get_Competition_Player_Tech_Value(p, 15) + Get_Competition_Player_Tech_Value(p, 16) <
          2 * B(15)) {
    m *= 2;
  }
  if (c == 18 && stardate < kEarlyGameDate) m *= 2;

  const int field = technology_applications[a].field;
  const bool valid_field = field >= 0 && field < NUM_TECH_FIELDS;
  // Integer ×5/4 for a field the player already knows, so 7 becomes 8.
  if (valid_field && pl.tech_field[field] == TECH_KNOWN) m = m * 5 / 4;
  // An application left at 0 still gets 10 × h when it is the last unknown one of an open field;
  // at level 0 that is still 0.
  if (m == 0 && valid_field && pl.tech_field[field] == TECH_FIELD_OPEN) {
    bool other_unknown = false;
    for (int j = 0; j <= APP_LAST_ORDINARY; ++j) {
      if (j != a && technology_applications[j].field == field && pl.tech_app[j] != TECH_KNOWN) {
        other_unknown = true;
      }
    }
    if (!other_unknown) m = 10 * h;
  }
  // The multiplications of the compete steps can exceed 32 bits in the 64-bit m, so the result
  // saturates instead of wrapping.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(m, 0, std::numeric_limits<std::int32_t>::max()));
}
