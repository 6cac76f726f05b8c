// Trade and research agreements.
#include "game/model/contacts/agreements.h"

#include <algorithm>
#include <cstdint>

#include "engine/special/random.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/rules/clamp.h"
#include "game/services/diplomacy.h"

namespace {

// Race specials byte 24 (player byte 2231): +50 to the trade goal factor.
constexpr int RACE_TRAIT_TRADE_GOAL = 24;
// Each turn an agreement's yield rises by goal/5, plus sometimes 1 for the remainder.
constexpr int AGREEMENT_GROWTH_STEPS = 5;

// The government is the first race_specials byte.
int Government(int p) {
  return player[p].race_specials[0];
}

// The largest trade-skill bonus among p's leaders in its service.
int Best_Trade_Leader_Bonus(int p) {
  // Leaders of p with status up to LIMBO count. The skill at SKILL_TRADE+1 gives 15 per step and
  // SKILL_TRADE gives 10. Example: a basic trader at level 1 gives 20.
  int best = 0;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& ld = leaders[l];
    if (ld.owner != p || ld.status > LEADER_STATUS_LIMBO) continue;
    const int steps = Owned_Officer_Level(l) + 1;
    int bonus = 0;
    if (Leader_Has_Skill(l, SKILL_TRADE + 1)) {
      bonus = 15 * steps;
    } else if (Leader_Has_Skill(l, SKILL_TRADE)) {
      bonus = 10 * steps;
    }
    best = std::max(best, bonus);
  }
  return best;
}

// One turn of growth of a yield toward its goal.
std::int16_t Grow(std::int16_t value, int goal) {
  // A value at or above the goal snaps to the goal, so a lowered goal cuts the yield at once.
  // Otherwise goal/5 is added, plus 1 when Random(5) <= goal%5, and the sum is capped at the goal.
  // Example: goal 12 adds 2, or 3 when the draw is at most 2.
  if (value >= goal) return Clamp16(goal);
  int extra = 0;
  const int rest = goal % AGREEMENT_GROWTH_STEPS;
  if (rest != 0) extra = static_cast<int>(Random(AGREEMENT_GROWTH_STEPS)) <= rest ? 1 : 0;
  return Clamp16(std::min(value + goal / AGREEMENT_GROWTH_STEPS + extra, goal));
}

}  // namespace

// Units of empire races count toward both totals, and android scientists count toward research
// only. Colonies with no player owner or no planet are skipped, and unit counts are capped at
// MAX_POPULATION_UNITS.
void Compute_N_Trade_And_Research_Pops() {
  std::int32_t trade[MAX_PLAYERS] = {};
  std::int32_t research[MAX_PLAYERS] = {};
  const int colonies = std::clamp<int>(NUM_COLONIES, 0, MAX_COLONIES);
  for (int c = 0; c < colonies; ++c) {
    const s_colony& col = colony[c];
    if (!Is_Player(col.owner) || col.planet < 0) continue;
    const int units = std::min<int>(col.population, MAX_POPULATION_UNITS);
    for (int u = 0; u < units; ++u) {
      const std::uint32_t unit = col.pop_unit[u];
      if (Pop_Race(unit) < MAX_PLAYERS) {
        ++trade[col.owner];
        ++research[col.owner];
      } else if (Pop_Race(unit) == RACE_CODE_ANDROID && Pop_Job(unit) == JOB_SCIENTIST) {
        ++research[col.owner];
      }
    }
  }
  // Only the first Player_Count() records are written.
  for (int p = 0; p < Player_Count(); ++p) {
    player[p].trade_population = Clamp16(trade[p]);
    player[p].research_population = Clamp16(research[p]);
  }
}

// Example: trade populations 30 and 20 give 20/2=10, or 20/4=5 while either empire has pirates.
int Base_Trade_Agreement_Goal(int p, int q) {
  if (!Is_Player(p) || !Is_Player(q)) return 0;
  const int pops = std::min<int>(player[p].trade_population, player[q].trade_population);
  const bool pirates = Event_Check_Pirate_Activity(p) || Event_Check_Pirate_Activity(q);
  return pops / (pirates ? 4 : 2);
}

// The factor is 150 for government 4 and 175 for government 5, plus 50 for the trait, plus the
// leader bonus. Example: base 10, government 5, the trait and a bonus of 20 give 10*245/100=24.
int Trade_Agreement_Goal(int p, int q) {
  if (!Is_Player(p) || !Is_Player(q)) return 0;
  const int base = Base_Trade_Agreement_Goal(p, q);
  int factor = 100;
  if (Government(p) == 4) factor = 150;
  if (Government(p) == 5) factor = 175;
  if (player[p].race_specials[RACE_TRAIT_TRADE_GOAL] != 0) factor += 50;
  factor += Best_Trade_Leader_Bonus(p);
  return base * factor / 100;
}

std::int16_t Base_Research_Agreement_Goal(int p, int q) {
  if (!Is_Player(p) || !Is_Player(q)) return 0;
  return static_cast<std::int16_t>(
      std::min<int>(player[p].research_population, player[q].research_population) / 2);
}

// The base is computed before p is checked, but the base returns 0 itself for a non-player.
// Example: c=10 under government 5 gives 7*10/4=17. Governments other than 0, 1, 4 and 5 leave c
// unchanged.
std::int16_t Research_Agreement_Goal(int p, int q) {
  const int c = Base_Research_Agreement_Goal(p, q);
  if (!Is_Player(p)) return 0;
  switch (Government(p)) {
    case 0:
      return Clamp16(c / 2);
    case 1:
      return Clamp16(3 * c / 4);
    case 4:
      return Clamp16(3 * c / 2);
    case 5:
      return Clamp16(7 * c / 4);
    default:
      return Clamp16(c);
  }
}

// The goal is recomputed every turn from current populations and leaders, and it is stored next to
// the grown yield.
void Process_Trade_Agreement(int p, int q) {
  if (!Is_Player(p) || !Is_Player(q)) return;
  const int goal = Trade_Agreement_Goal(p, q);
  player[p].trade_value[q] = Grow(player[p].trade_value[q], goal);
  player[p].trade_goal[q] = Clamp16(goal);
}

void Process_Research_Agreement(int p, int q) {
  if (!Is_Player(p) || !Is_Player(q)) return;
  const int goal = Research_Agreement_Goal(p, q);
  player[p].research_value[q] = Grow(player[p].research_value[q], goal);
  player[p].research_goal[q] = Clamp16(goal);
}

// Every ordered pair is visited, p==q included. Each direction grows only while its own treaty
// flag is set.
void Process_Trade_And_Research_Agreements() {
  for (int p = Player_Count() - 1; p >= 0; --p) {
    for (int q = Player_Count() - 1; q >= 0; --q) {
      if (player[p].trade_treaty[q] != 0) Process_Trade_Agreement(p, q);
      if (player[p].research_treaty[q] != 0) Process_Research_Agreement(p, q);
    }
  }
  Compute_N_Trade_And_Research_Pops();
}

// Both sides start from the same base, because the minimum and the pirate check are symmetric. The
// yield therefore begins negative, while each side's goal is scaled by its own government.
void Start_Trade_Agreement(int p, int q) {
  if (!Is_Player(p) || !Is_Player(q)) return;
  const int base = Base_Trade_Agreement_Goal(p, q);
  for (const auto& [a, b] : {std::pair{p, q}, std::pair{q, p}}) {
    player[a].trade_treaty[b] = 1;
    player[a].trade_value[b] = Clamp16(-base);
    player[a].trade_goal[b] = Clamp16(Trade_Agreement_Goal(a, b));
  }
  Update_Player_Stats(p);
  Update_Player_Stats(q);
}

void Start_Research_Agreement(int p, int q) {
  if (!Is_Player(p) || !Is_Player(q)) return;
  const int base = Base_Research_Agreement_Goal(p, q);
  for (const auto& [a, b] : {std::pair{p, q}, std::pair{q, p}}) {
    player[a].research_treaty[b] = 1;
    player[a].research_value[b] = Clamp16(-base);
    player[a].research_goal[b] = Research_Agreement_Goal(a, b);
  }
  Update_Player_Stats(p);
  Update_Player_Stats(q);
}
