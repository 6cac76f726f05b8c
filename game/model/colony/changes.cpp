// The end-of-turn changes of colonies: births and deaths, the occupation
// policy, assimilation, barracks, and colonies left without people.
#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/growth.h"
#include "game/model/colony/limits.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/rules/choice.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"

namespace {

constexpr int kGrowthPerUnit = 1000;
constexpr int kAssimilationStep = 240;
constexpr int kMaxCounter = 5;

// The last unit takes the place of the one removed.
void Remove_Unit(s_colony& c, int index) {
  // Works on the clamped unit count, so an index at or past the used units, or a negative one,
  // leaves the colony unchanged; the slot order is not kept.
  const int n = colony_rules::Units(c);
  if (index < 0 || index >= n) return;
  c.pop_unit[index] = c.pop_unit[n - 1];
  c.pop_unit[n - 1] = 0;
  c.population = static_cast<std::uint8_t>(n - 1);
}

// One of the units passing a test, each with equal chance (one draw); -1 none.
template <typename Test>
int Random_Unit(const s_colony& c, Test test) {
  // The first pass counts the passing units so a single draw can cover them all.
  int count = 0;
  for (int i = 0; i < colony_rules::Units(c); ++i) count += test(c.pop_unit[i]) ? 1 : 0;
  if (count == 0) return -1;
  // The draw is counted down over the passing units, and the unit at which it reaches zero is
  // chosen. A draw of 1 therefore picks the first passing unit, and a draw of 3 picks the third.
  int pick = static_cast<int>(Random(static_cast<std::uint32_t>(count)));
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    if (test(c.pop_unit[i]) && --pick == 0) return i;
  }
  return -1;
}

// Removes at most one native unit, or one unit of another empire's race held as conquered. The
// owner's own race is never a candidate.
void Occupation_Killing(int colony_index) {
  s_colony& c = colony[colony_index];
  auto candidate = [&c](std::uint32_t u) {
    const int r = Pop_Race(u);
    return r == RACE_CODE_NATIVE || (Is_Player(r) && r != c.owner && Pop_Conquered(u));
  };
  // Reservoir choice in one pass: the k-th candidate replaces the current choice when Random(k)
  // returns 1. The last candidate seen is therefore kept with the same odds as each earlier one.
  int chosen = -1;
  int k = 0;
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    if (!candidate(c.pop_unit[i])) continue;
    ++k;
    if (Random(static_cast<std::uint32_t>(k)) == 1) chosen = i;
  }
  // With at most one candidate there is nobody left to kill after this turn, so the policy goes
  // back to not chosen. This also happens when there were no candidates.
  if (k <= 1) c.occupation_policy = OCCUPATION_NOT_CHOSEN;
  if (chosen < 0) return;
  // The genocide notice goes out only when the removed unit was the last candidate, and it names
  // that unit's race.
  if (k == 1) {
    s_msg m = Make_Colony_Msg(COLONY_MSG_GENOCIDE, colony[colony_index].planet, 0);
    Colony_Msg(m).Set_Race(static_cast<std::uint8_t>(Pop_Race(c.pop_unit[chosen])));
    Add_Msg(m, colony[colony_index].owner);
  }
  Remove_Unit(c, chosen);
}

// Chooses the race that starvation may never wipe out completely. The owner's race wins whenever
// it has units here. Otherwise it is the empire with the most units, and the `>=` hands ties to
// the higher index. Failing that it is androids if any live here, otherwise natives.
int Protected_Race(int colony_index) {
  const s_colony& c = colony[colony_index];
  if (Is_Player(c.owner) && Colony_N_Pops_Of_Empire(colony_index, c.owner) > 0) return c.owner;
  int best = -1;
  int most = 0;
  for (int r = 0; r < MAX_PLAYERS; ++r) {
    const int n = Colony_N_Pops_Of_Empire(colony_index, r);
    if (n > 0 && n >= most) {
      best = r;
      most = n;
    }
  }
  if (best >= 0) return best;
  return Colony_N_Pops_Of_Empire(colony_index, RACE_CODE_ANDROID) > 0 ? RACE_CODE_ANDROID
                                                                      : RACE_CODE_NATIVE;
}

// Adds this turn's negative growth to the race's store and removes one unit for each 1000 points
// of deficit. For example, a store of 200 and growth of -1700 gives -1500; one unit dies to reach
// -500, a second dies to reach 500, and 500 is stored.
void Starve(int colony_index, int race, int protected_race) {
  s_colony& c = colony[colony_index];
  std::int32_t store = c.growth_store[race] + c.growth_this_turn[race];
  // The protected race keeps at least one unit; every other race may be starved to zero.
  const int keep = race == protected_race ? 1 : 0;
  while (store < 0) {
    // Once the race is down to the units it may keep, the rest of the deficit is forgiven rather
    // than carried into later turns.
    if (Colony_N_Pops_Of_Empire(colony_index, race) <= keep) {
      store = 0;
      break;
    }
    // Non-farmers of the race die first. Farmers are only taken when the race has no other units
    // left.
    bool others = false;
    for (int i = 0; i < colony_rules::Units(c); ++i) {
      const std::uint32_t u = c.pop_unit[i];
      if (Pop_Race(u) == race && Pop_Job(u) != JOB_FARMER) others = true;
    }
    const int victim = Random_Unit(c, [race, others](std::uint32_t u) {
      return Pop_Race(u) == race && (Pop_Job(u) != JOB_FARMER) == others;
    });
    Remove_Unit(c, victim);
    store += kGrowthPerUnit;
  }
  c.growth_store[race] = static_cast<std::int16_t>(store);
}

// Tells whether a colony with a higher index, owned by the same owner and not an outpost, is still
// to come in the index-ordered pass over colonies.
bool Later_Colony_Of_Owner(int colony_index) {
  const int owner = colony[colony_index].owner;
  for (int i = colony_index + 1; i < NUM_COLONIES && i < MAX_COLONIES; ++i) {
    if (colony[i].owner == owner && colony[i].outpost == 0) return true;
  }
  return false;
}

// Picks the job of a newborn unit. Food comes first, but only when farmers produce anything. Next,
// a farmer is chosen when need exceeds twice the food, or matches it depending on the race's food
// traits, or when the owner's empire-wide food balance is negative, or zero with later colonies
// still to be processed. Industry shortfall gives a worker. A running research event gives a
// scientist.
int Birth_Job(int colony_index, int race) {
  const s_colony& c = colony[colony_index];
  const bool no_food = colony_rules::Has_Trait(race, RACE_TRAIT_NO_FOOD);
  const bool half_food = colony_rules::Has_Trait(race, RACE_TRAIT_HALF_FOOD);
  if (c.food_per_farmer > 0) {
    const int need =
        c.food_need_own + c.food_need_other + c.food_need_conquered + c.food_need_natives;
    // Food appears to be compared at double weight. For example, a need of 10 with food 5 gives d
    // = 0, which means farmer unless the race needs no food.
    const int d = need - 2 * c.food;
    const int balance = player[c.owner].food_balance;
    const bool owner_eats = !colony_rules::Has_Trait(c.owner, RACE_TRAIT_NO_FOOD);
    if (d > 0 || (d == 0 && !no_food) || (d == -1 && !no_food && !half_food) || balance < 0 ||
        (balance == 0 && owner_eats && Later_Colony_Of_Owner(colony_index))) {
      return JOB_FARMER;
    }
  }
  const int industry_needs = c.industry_need_own + c.industry_need_androids +
                             c.industry_need_other + c.industry_need_conquered;
  if (c.industry_upkeep > c.industry ||
      (c.industry_upkeep == c.industry && half_food && industry_needs % 2 == 0)) {
    return JOB_WORKER;
  }
  if (Event_Check_Colony_Researching(colony_index)) return JOB_SCIENTIST;
  // Farmers are not counted, so only jobs above JOB_FARMER up to JOB_SCIENTIST get weights. The
  // counts become the weights for the final choice.
  std::uint32_t jobs[3] = {0, 0, 0};
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    const int j = Pop_Job(c.pop_unit[i]);
    if (j > JOB_FARMER && j <= JOB_SCIENTIST) ++jobs[j];
  }
  // With no workers and no scientists every weight would be zero, so worker is chosen outright.
  if (jobs[JOB_WORKER] == 0 && jobs[JOB_SCIENTIST] == 0) return JOB_WORKER;
  return Get_Weighted_Choice_Int(jobs, 3);
}

// Turns stored growth into new units, one per 1000 points per race. The owner's race always goes
// first and the other races follow in shuffled order, so when room runs out the owner has had
// first claim on it.
void Births(int colony_index) {
  s_colony& c = colony[colony_index];
  const int n = NUM_PLAYERS < MAX_PLAYERS ? NUM_PLAYERS : MAX_PLAYERS;
  std::int16_t order[MAX_PLAYERS];
  for (int r = 0; r < n; ++r) order[r] = static_cast<std::int16_t>(r);
  // Swaps the owner into slot 0, so the shuffle of slots 1 to n-1 never moves it.
  if (c.owner < n) {
    order[c.owner] = 0;
    order[0] = c.owner;
  }
  Shuffle_Sint(order + 1, n - 1);
  for (int k = 0; k < n; ++k) {
    const int r = order[k];
    if (c.growth_this_turn[r] <= 0) continue;
    // Races with zero or negative growth were handled by starvation and are skipped. For example,
    // 800 stored plus 450 grown gives 1250, which makes one unit and leaves 250.
    std::int32_t store = c.growth_store[r] + c.growth_this_turn[r];
    while (store >= kGrowthPerUnit) {
      if (colony_rules::Units(c) >= Colony_Race_Pop_Limit(colony_index, r) ||
          c.population >= MAX_POPULATION_UNITS) {
        // With no room left the store is held at 999, so the next point of growth makes a unit as
        // soon as space appears.
        store = kGrowthPerUnit - 1;
        break;
      }
      const int job = Birth_Job(colony_index, r);
      c.pop_unit[colony_rules::Units(c)] = Make_Pop_Unit(r, c.owner, job);
      ++c.population;
      store -= kGrowthPerUnit;
    }
    c.growth_store[r] = static_cast<std::int16_t>(store);
  }
}

// True when any empire's settler group, within that empire's group count, targets this planet.
bool Settlers_Bound_For(int planet_index) {
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const int groups = player[p].n_settler_groups;
    for (int g = 0; g < groups && g < MAX_SETTLER_GROUPS; ++g) {
      if (Settler_Target(player[p].settler_group[g]) == planet_index) return true;
    }
  }
  return false;
}

}  // namespace

void Apply_All_Colony_Changes() {
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    // Unowned slots and outposts get no end-of-turn changes.
    if (colony[c].owner == -1 || colony[c].outpost != 0) continue;
    Apply_Colony_Changes(c);
  }
}

void Apply_Colony_Changes(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index) || Event_Check_Space_Anomaly(colony_index)) return;
  s_colony& c = colony[colony_index];
  // An unset occupation policy becomes 3, the value Apply_Assimilation acts on.
  if (c.occupation_policy == OCCUPATION_NOT_CHOSEN) c.occupation_policy = 3;
  // The ownership count stops at 255 instead of growing further.
  if (c.turns_owned < 255) ++c.turns_owned;
  // The order matters: growth and starvation settle the units before assimilation, troops and
  // production use them. A colony without units goes down the ghost path instead.
  if (colony_rules::Units(c) > 0) {
    Apply_Colony_Pop_Growth(colony_index);
    Apply_Assimilation(colony_index);
    Produce_Ground_Military(colony_index);
    Apply_Production(colony_index);
  } else {
    Ghost_Colony_Stuff(colony_index);
  }
}

void Apply_Colony_Pop_Growth(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index) || Event_Check_Space_Anomaly(colony_index)) return;
  s_colony& c = colony[colony_index];
  if (colony_rules::Units(c) == 0) return;
  // Policy 0 removes one candidate unit before starvation and births are worked out.
  if (c.occupation_policy == 0) Occupation_Killing(colony_index);
  const int protected_race = Protected_Race(colony_index);
  bool hungry = false;
  const int n = NUM_PLAYERS < MAX_PLAYERS ? NUM_PLAYERS : MAX_PLAYERS;
  // Covers the player races up to the player count plus androids and natives; other race codes are
  // skipped.
  for (int r = 0; r < NUM_RACE_CODES; ++r) {
    if (r >= n && r != RACE_CODE_ANDROID && r != RACE_CODE_NATIVE) continue;
    if (c.growth_this_turn[r] >= 0) continue;
    hungry = true;
    Starve(colony_index, r, protected_race);
  }
  if (hungry) {
    // The starvation notice reports the shortfalls only when something is actually missing; each
    // value is clamped at zero before it is narrowed to a byte.
    const int food_missing = c.food_upkeep - c.food - c.food_imported;
    const int industry_missing = c.industry_upkeep - c.industry;
    if (food_missing > 0 || industry_missing > 0) {
      s_msg m = Make_Colony_Msg(COLONY_MSG_STARVATION, colony[colony_index].planet, 0);
      Colony_Msg(m).Set_Food_Missing(
          static_cast<std::uint8_t>(food_missing > 0 ? food_missing : 0));
      Colony_Msg(m).Set_Industry_Missing(
          static_cast<std::uint8_t>(industry_missing > 0 ? industry_missing : 0));
      Add_Msg(m, colony[colony_index].owner);
    }
  }
  // Births run after starvation, so a race that lost units this turn can still grow into the freed
  // space.
  Births(colony_index);
}

void Apply_Assimilation(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index) || Event_Check_Space_Anomaly(colony_index)) return;
  s_colony& c = colony[colony_index];
  // Only policy 3 assimilates.
  if (c.occupation_policy != 3) return;
  // Units whose loyalty belongs to an empire with government 0 are first made loyal to the owner.
  for (int i = 0; i < colony_rules::Units(c); ++i) {
    const int loyalty = Pop_Loyalty(c.pop_unit[i]);
    if (colony_rules::Government(loyalty) == 0)
      c.pop_unit[i] = Pop_With_Loyalty(c.pop_unit[i], c.owner);
  }
  // The base rate comes from the owner's government. A police building replaces it with 120, and
  // traits then double or halve whichever value applies.
  int rate = colony_rules::Entry(government_assimilation_table, colony_rules::Government(c.owner));
  if (colony_rules::Has_Building(c, BUILDING_POLICE)) rate = 120;
  if (colony_rules::Has_Trait(c.owner, RACE_TRAIT_CHARISMATIC)) {
    rate *= 2;
  } else if (colony_rules::Has_Trait(c.owner, RACE_TRAIT_REPULSIVE)) {
    rate /= 2;
  }
  // Every 240 points convert one randomly chosen conquered unit, and leftover points carry over.
  // For example, 120 doubled by charisma plus 0 stored gives 240, which is one unit per turn with
  // nothing left.
  int points = c.assimilation_points + rate;
  auto conquered = [](std::uint32_t u) { return Pop_Race(u) < MAX_PLAYERS && Pop_Conquered(u); };
  while (points >= kAssimilationStep) {
    int count = 0;
    for (int i = 0; i < colony_rules::Units(c); ++i) count += conquered(c.pop_unit[i]) ? 1 : 0;
    // When no conquered unit remains, the points are still used up step by step.
    const int chosen = Random_Unit(c, conquered);
    if (chosen >= 0) {
      // Converting the last conquered unit resets the policy and tells the owner which race was
      // assimilated.
      if (count == 1) {
        c.occupation_policy = OCCUPATION_NOT_CHOSEN;
        s_msg m = Make_Colony_Msg(COLONY_MSG_ASSIMILATION, colony[colony_index].planet, 0);
        Colony_Msg(m).Set_Race(static_cast<std::uint8_t>(Pop_Race(c.pop_unit[chosen])));
        Add_Msg(m, colony[colony_index].owner);
      }
      c.pop_unit[chosen] = Pop_With_Loyalty(Pop_With_Conquered(c.pop_unit[chosen], false), c.owner);
    }
    points -= kAssimilationStep;
  }
  // The loop leaves fewer than 240 points, which always fits in the byte.
  c.assimilation_points = static_cast<std::uint8_t>(points);
}

void Produce_Ground_Military(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  // Below the barracks limit a unit appears on every fifth turn, when the counter reaches
  // kMaxCounter. At or above that limit the counter stops moving, and the force shrinks by one per
  // turn only while it exceeds the colony's general limit.
  if (colony_rules::Has_Building(c, BUILDING_BARRACKS)) {
    if (Colony_Infantry_Barracks_Limit(colony_index) > c.infantry) {
      if (++c.infantry_counter >= kMaxCounter) {
        c.infantry_counter = 0;
        ++c.infantry;
      }
    } else if (Colony_Infantry_Limit(colony_index) < c.infantry) {
      --c.infantry;
    }
  }
  if (colony_rules::Has_Building(c, BUILDING_TANK_BARRACKS)) {
    if (Colony_Tank_Barracks_Limit(colony_index) > c.tanks) {
      if (++c.tank_counter >= kMaxCounter) {
        c.tank_counter = 0;
        ++c.tanks;
      }
    } else if (Colony_Tank_Limit(colony_index) < c.tanks) {
      --c.tanks;
    }
  }
}

void Ghost_Colony_Stuff(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  // Each building, going from the highest flag down, is removed when the 1-in-10 draw comes up.
  for (int b = NUM_BUILDING_FLAGS - 1; b >= 1; --b) {
    if (colony[colony_index].building[b] == 0) continue;
    if (Random(10) == 1) Remove_Building(colony_index, b);
    // Removing a building can leave the slot no longer owned, and then nothing further is done to
    // it.
    if (!colony_rules::Owned_Colony(colony_index)) return;
  }
  // A colony keeps existing while any building stands.
  for (int b = 1; b < NUM_BUILDING_FLAGS; ++b) {
    if (colony[colony_index].building[b] != 0) return;
  }
  // An empty, unpopulated colony is destroyed only when no settlers are heading to its planet.
  if (!Settlers_Bound_For(colony[colony_index].planet)) Destroy_Colony(colony_index, 3);
}

// False for an unowned slot. Otherwise true when the units already equal the planet's maximum for
// the owner, so housing can add nothing.
bool Housing_Is_Useless(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return false;
  const s_colony& c = colony[colony_index];
  return colony_rules::Units(c) == Planet_Max_Population_For_Player(c.planet, c.owner);
}
