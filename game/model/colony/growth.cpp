// Growth and starvation points of a turn, and the colony's specialty.
#include "game/model/colony/growth.h"

#include <cstring>

#include "engine/init/reset.h"
#include "engine/special/special.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/leader_bonus.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/research/application_ids.h"
#include "game/services/diplomacy.h"

namespace {

// The growth skill bits handed to Colony_Leader_Grade_Bonus below, worth 15 or 10 per leader level
// plus one.
constexpr std::uint32_t kGrowthAdvanced = 0x800;
constexpr std::uint32_t kGrowthBasic = 0x400;

// Hands out what is left to a need; returns the part it could not cover.
int Feed(int& left, int need) {
  // With left 3 and need 5, it gives 3, leaves 0 and returns 2. A negative left gives nothing, so
  // the whole need stays uncovered.
  const int given = left < need ? (left > 0 ? left : 0) : need;
  left -= given;
  return need - given;
}

void Add_Growth(s_colony& c, int race, std::int64_t amount) {
  c.growth_this_turn[race] = Clamp16(c.growth_this_turn[race] + amount);
}

// The records as the last growth computation of the pass left them.
struct s_kept_growth {
  // Set only by Keep_Colony_Growth; known marks the slots whose record holds a snapshot.
  bool keeping = false;
  bool known[MAX_COLONIES] = {};
  s_colony record[MAX_COLONIES] = {};
};
s_kept_growth kept_growth;

// The records themselves are not wiped; clearing known is what stops an old snapshot from
// matching.
void Reset_Kept_Growth() {
  kept_growth.keeping = false;
  std::memset(kept_growth.known, 0, sizeof kept_growth.known);
}

Module_Reset_Registration reset_kept_growth("kept colony growth", Reset_Kept_Growth);

}  // namespace

void Colony_Pop_Grows(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  const int units = colony_rules::Units(c);
  // With no units, both the stored growth and this turn's are zeroed.
  if (units == 0) {
    for (int r = 0; r < NUM_RACE_CODES; ++r) c.growth_store[r] = c.growth_this_turn[r] = 0;
    return;
  }
  // An anomaly zeroes only this turn's growth; the store is kept.
  if (Event_Check_Space_Anomaly(colony_index)) {
    for (int r = 0; r < NUM_RACE_CODES; ++r) c.growth_this_turn[r] = 0;
    return;
  }
  const bool boom = Event_Check_Population_Boom(colony_index);
  const bool plague = Event_Check_Plague(colony_index);

  // Food is doubled because the needs are counted in half units. It is handed out own, other,
  // conquered, natives in that order, so a shortage falls on the later groups first. For example,
  // food 3 gives 6 halves; own need 4 and other need 4 leave the others 2 unfed.
  int food = 2 * (c.food + c.food_imported);
  const int unfed_own = Feed(food, c.food_need_own);
  const int unfed_other = Feed(food, c.food_need_other);
  const int unfed_conquered = Feed(food, c.food_need_conquered);
  const int unfed_natives = Feed(food, c.food_need_natives);
  int industry = 2 * c.industry;
  const int short_own = Feed(industry, c.industry_need_own);
  int androids_left = c.industry_need_androids;
  // Androids take industry two halves at a time. With 6 halves left and an android need of 5, two
  // steps leave 2 halves and androids_left 1, which costs 500 points below.
  while (industry >= 2 && androids_left >= 2) {
    industry -= 2;
    androids_left -= 2;
  }
  const int short_other = Feed(industry, c.industry_need_other);
  const int short_conquered = Feed(industry, c.industry_need_conquered);

  for (int r = 0; r < NUM_RACE_CODES; ++r) c.growth_this_turn[r] = 0;
  // The owner's own shortfall costs 25 points per uncovered half unit, and only when the owner is
  // a player.
  if (Is_Player(c.owner) && unfed_own + short_own > 0) {
    Add_Growth(c, c.owner, -25 * (unfed_own + short_own));
  }
  if (androids_left > 0) Add_Growth(c, RACE_CODE_ANDROID, -500 * androids_left);
  // The other races share the penalty by their part of the food and industry needs. With u 4,
  // needs 10 and a race share of 5: 5 × -100 / 10 = -50.
  const int u = unfed_other + unfed_conquered + short_other + short_conquered;
  const int needs =
      c.food_need_other + c.food_need_conquered + c.industry_need_other + c.industry_need_conquered;
  if (u > 0 && needs > 0) {
    for (int r = 0; r < MAX_PLAYERS; ++r) {
      if (r == c.owner) continue;
      const std::int64_t share = c.food_need_by_race[r] + c.industry_need_by_race[r];
      Add_Growth(c, r, share * (-25 * u) / needs);
    }
  }
  if (unfed_natives > 0) Add_Growth(c, RACE_CODE_NATIVE, -25 * unfed_natives);

  int count[NUM_RACE_CODES] = {};
  int conquered[NUM_RACE_CODES] = {};
  for (int i = 0; i < units; ++i) {
    const int r = Pop_Race(c.pop_unit[i]);
    if (r >= NUM_RACE_CODES) continue;
    ++count[r];
    if (Pop_Conquered(c.pop_unit[i])) ++conquered[r];
  }
  const int top = NUM_PLAYERS < MAX_PLAYERS ? NUM_PLAYERS : MAX_PLAYERS;
  for (int r = top - 1; r >= 0; --r) {
    if (count[r] == 0) continue;
    const int limit = Colony_Race_Pop_Limit(colony_index, r);
    // The check that units stays below the limit also keeps room positive before the unsigned cast
    // for isqrt.
    if (units >= limit || limit <= 0) continue;
    std::int64_t rate = 100 + colony_rules::Trait(r, RACE_TRAIT_GROWTH);
    if (colony_rules::Knows(c.owner, APP_FAST_GROWTH)) {
      rate += 50;
    } else if (colony_rules::Knows(c.owner, APP_GROWTH)) {
      rate += 25;
    }
    rate += Colony_Leader_Grade_Bonus(colony_index, kGrowthAdvanced, kGrowthBasic, 15, 10);
    if (boom) rate += 100;
    if (plague) rate -= 200;
    if (c.queue[0] == -3) rate += (c.industry - c.industry_upkeep) * 40 / units;
    const std::int64_t extra = colony_rules::Has_Building(c, BUILDING_CLONING)
                                   ? static_cast<std::int64_t>(count[r]) * 100 / units
                                   : 0;
    // Under policy 0, conquered units scale a positive rate by the share not conquered: rate 150
    // with 1 of 4 units conquered gives 150 × 3 / 4 = 112.
    if (r != c.owner && conquered[r] > 0) {
      if (rate > 0 && c.occupation_policy == 0) {
        rate = rate * (count[r] - conquered[r]) / count[r];
      }
    } else if (colony_rules::Computer_Owner(c.owner)) {
      rate += colony_rules::Difficulty();
    }
    // With limit 10, 6 units and 3 of this race: room = 4 × 3 × 2000 / 10 = 2400, isqrt gives 48,
    // and at rate 100 the growth is 48 plus the cloning extra.
    const std::int64_t room = static_cast<std::int64_t>(limit - units) * count[r] * 2000 / limit;
    const std::int64_t growth =
        rate * static_cast<std::int64_t>(isqrt(static_cast<std::uint32_t>(room))) / 100 + extra;
    Add_Growth(c, r, growth);
  }
}

void Colony_Specialty(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  const int output[3] = {c.food, c.industry, c.research};
  int best = 0;
  // Only a strictly larger output replaces the best, so ties go to the earlier job.
  for (int j = 1; j < 3; ++j) {
    if (output[j] > output[best]) best = j;
  }
  // Outputs 4, 6, 2 give half 6; 6 is not above 6, so the specialty is 255.
  const int half = (output[0] + output[1] + output[2]) / 2;
  c.specialty = output[best] > half ? static_cast<std::uint8_t>(best) : 255;
}

void Post_Import_Computing(int colony_index) {
  // Slot numbers outside the table are never kept and are computed on every call.
  const bool kept = kept_growth.keeping && colony_index >= 0 && colony_index < MAX_COLONIES;
  // The comparison is against the record as it stood after its last computation. Any byte changed
  // since then, by anyone, forces a recomputation.
  if (kept && kept_growth.known[colony_index] &&
      std::memcmp(&kept_growth.record[colony_index], &colony[colony_index], sizeof(s_colony)) ==
          0) {
    return;
  }
  Colony_Pop_Grows(colony_index);
  Colony_Specialty(colony_index);
  // The snapshot is taken after both computations have written into the record, so an untouched
  // colony matches next time.
  if (kept) {
    kept_growth.record[colony_index] = colony[colony_index];
    kept_growth.known[colony_index] = true;
  }
}

void Keep_Colony_Growth(bool keep) {
  // Starting or ending a keep both drop every snapshot before the new state is set.
  Reset_Kept_Growth();
  kept_growth.keeping = keep;
}
