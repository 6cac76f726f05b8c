// Technology exchanges: what an empire would receive from another and what
// that is worth to it, the human's exchange lists and the computer's
// expectations.
#include <algorithm>

#include "game/diplomacy/common.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/colony/queries.h"
#include "game/model/research/research.h"
#include "game/model/research/valuation.h"
#include "game/model/settings.h"

// Scratch arrays filled by the exchange lists. They hold the last call's results until the next
// call.
s_tech_worth human_tech[HUMAN_TECH_ENTRIES];
s_tech_worth target_tech[TARGET_TECH_ENTRIES];

namespace {

using namespace diplo;

// Government applications a receiver takes only under that government.
struct Government_App {
  int application;
  int government;
};
// A listed application is worthless to a receiver whose RACE_SPECIAL_GOVERNMENT differs from its
// paired value. Unlisted applications pass.
constexpr Government_App kGovernmentApps[] = {{42, 0}, {92, 2}, {65, 4}, {77, 6}};

constexpr int CHARISMA_BONUS = 50;
constexpr int DIPLOMACY_APP_BONUS = 50;
constexpr int BASE_REACTION = 150;
constexpr int FIXED_REACTION = 150;

// With stable_sort, equal values keep their application order.
bool compare_tech(const s_tech_worth& a, const s_tech_worth& b) {
  return a.value < b.value;
}
bool reverse_compare_tech(const s_tech_worth& a, const s_tech_worth& b) {
  return a.value > b.value;
}

bool Government_Allows(int receiver, int application) {
  for (const Government_App& g : kGovernmentApps) {
    if (g.application == application) {
      return player[receiver].race_specials[RACE_SPECIAL_GOVERNMENT] == g.government;
    }
  }
  return true;
}

// A percentage from a reaction: v + 100 for v >= 0, shrinking toward 0
// below.
std::int32_t Percentage(std::int64_t v) {
  // For example, v 50 gives 150 and v 0 gives 100. v -100 gives 10000/200 = 50. v -9901 gives 0.
  return To_32(v >= 0 ? v + 100 : 10000 / (100 - v));
}

// The two bonuses depend on `a` alone; the personality modifier is `b`'s towards `a`.
std::int64_t Mutual_Bonus(int a, int b) {
  std::int64_t v = 0;
  if (Charismatic(a)) v += CHARISMA_BONUS;
  if (Knows(a, APP_DIPLOMATIC_CORPS)) v += DIPLOMACY_APP_BONUS;
  return v + personality_relation_modifiers[Get_Player_Diplomacy_Personality(b, a)];
}

}  // namespace

int Get_Differential_Tech_List(int receiver, int owner, std::uint32_t low, std::uint32_t high,
                               std::uint8_t* applications, std::int32_t* values,
                               std::int16_t* count, int sort) {
  *count = 0;
  if (!Valid(receiver) || !Valid(owner)) return 0;
  Set_Competition_Tech_Values(receiver);
  int n = 0;
  // Stops when HUMAN_TECH_ENTRIES are listed.
  for (int a = 0; a < EXCHANGEABLE_APPS && n < HUMAN_TECH_ENTRIES; ++a) {
    if (!Knows(owner, a)) continue;
    std::int32_t value = Calc_Tech_Value(receiver, a);
    // A value of zero removes the application from the list.
    if (!Player_May_Get_Tech_App(receiver, a) || !Government_Allows(receiver, a)) value = 0;
    const auto u = static_cast<std::uint32_t>(value);
    if (value == 0 || u < low || u > high) continue;
    human_tech[n++] = {value, static_cast<std::uint8_t>(a)};
  }
  // With sort 1, the list runs highest value first; otherwise it keeps application order. The
  // output arrays need HUMAN_TECH_ENTRIES slots.
  if (sort == 1) std::stable_sort(human_tech, human_tech + n, reverse_compare_tech);
  for (int k = 0; k < n; ++k) {
    applications[k] = human_tech[k].application;
    values[k] = human_tech[k].value;
  }
  *count = static_cast<std::int16_t>(n);
  return n;
}

std::int32_t Get_Tech_Exchange_Reaction(int a, int b, int fixed) {
  if (!Valid(a) || !Valid(b)) return 0;
  const s_player& h = player[a];
  // Each difficulty level lowers v by 50, and each human_modifier point raises it by 20.
  std::int64_t v = static_cast<std::int64_t>(h.relation[b]) + h.good_faith[b] +
                   Best_Leader_Diplomat_Bonus(a) - 50 * settings.difficulty +
                   20 * static_cast<std::int64_t>(h.human_modifier[b]) + BASE_REACTION;
  v += Mutual_Bonus(a, b);
  if (fixed == 1) {
    // A fixed reaction replaces the attitude and the random draw with a set 150.
    v += FIXED_REACTION;
  } else {
    v += h.attitude[ATTITUDE_EXCHANGE][b] + R(150) - 1;
  }
  return Percentage(v);
}

std::int32_t Get_Tech_Exchange_Expectation(int a, int b) {
  if (!Valid(a) || !Valid(b)) return 0;
  // Like the reaction, but with a random base and half the difficulty penalty.
  std::int64_t v = R(150) + player[a].good_faith[b] - 25 * settings.difficulty;
  v += Mutual_Bonus(a, b);
  return Percentage(v);
}

void Get_Exchange_Tech_List(int h, int c, std::int16_t* count, std::uint8_t* target_list,
                            std::uint8_t* exchange_list) {
  *count = 0;
  if (!Valid(h) || !Valid(c)) return;
  const std::int16_t reaction = To_16(Get_Tech_Exchange_Reaction(h, c, 0));
  // Falls to 0 only once v is below -9900.
  if (reaction <= 0) return;
  // Must precede Calc_Tech_Value for the player whose valuation follows. For example, a value of
  // 400 at reaction 150 scales to 600.
  Set_Competition_Tech_Values(c);
  int n = 0;
  std::int64_t most = 0;
  for (int a = 0; a < EXCHANGEABLE_APPS; ++a) {
    if (!Knows(h, a) || !Player_May_Get_Tech_App(c, a)) continue;
    const std::int64_t value = Calc_Tech_Value(c, a);
    if (value == 0) continue;
    const std::int32_t scaled = To_32(value * reaction / 100);
    human_tech[n++] = {scaled, static_cast<std::uint8_t>(a)};
    most = std::max<std::int64_t>(most, scaled);
  }
  Set_Competition_Tech_Values(h);
  int m = 0;
  for (int a = 0; a < NUM_TECH_APPS && m < TARGET_TECH_ENTRIES; ++a) {
    if (!Knows(c, a) || !Player_May_Get_Tech_App(h, a)) continue;
    const std::int32_t value = Calc_Tech_Value(h, a);
    // Only techs worth no more than the best scaled offer are wanted.
    if (value == 0 || value > most) continue;
    target_tech[m++] = {value, static_cast<std::uint8_t>(a)};
  }
  if (n == 0 || m == 0) return;
  std::stable_sort(human_tech, human_tech + n, compare_tech);
  std::stable_sort(target_tech, target_tech + m, reverse_compare_tech);
  // Offers run cheapest first and wants run dearest first; `middle` is the median offer's value.
  const std::int32_t middle = human_tech[n / 2].value;
  int listed = 0;
  for (int t = 0; t < m; ++t) {
    const std::int32_t r = target_tech[t].value;
    // Each want takes the first offer worth at least as much, searching from the median when the
    // want reaches it. For example, with offers 100, 200, 300 and 400, a want of 350 starts at 300
    // and takes 400. One offer can pair with several wants.
    for (int k = r >= middle ? n / 2 : 0; k < n; ++k) {
      if (human_tech[k].value < r) continue;
      target_list[listed] = target_tech[t].application;
      exchange_list[listed] = human_tech[k].application;
      ++listed;
      break;
    }
  }
  *count = static_cast<std::int16_t>(listed);
}
