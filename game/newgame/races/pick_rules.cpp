// Click rules of the race pick screen and the evolutionary mutation screen.
#include "game/newgame/races/pick_rules.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/init/reset.h"
#include "game/newgame/races/race_picks.h"

// The trait levels [0..8] and government [9] as copied from button_variable after each handled
// input. A level click compares against it to spot a second click on the same level, and a refused
// click restores from it.
std::int16_t pick_snapshot[10];
// Filled by Mutation_Begin and read by every mutation rule until the screen ends.
s_mutation_entry mutation_entry;

namespace {

constexpr int kClearedGovernment = 1;

// Zeroes both globals. It is handed to the registration on the next line under the name "pick
// rules".
void Reset_Pick_Rules() {
  std::fill(std::begin(pick_snapshot), std::end(pick_snapshot), 0);
  mutation_entry = s_mutation_entry{};
}

Module_Reset_Registration reset_pick_rules("pick rules", Reset_Pick_Rules);

bool Valid_Trait(int trait) {
  return trait >= 0 && trait < NUM_GRADED_TRAITS;
}
bool Valid_Level(int level) {
  return level >= 1 && level <= 3;
}
bool Valid_Special(int special) {
  return special >= 0 && special < NUM_SPECIAL_ABILITIES;
}

// Gives 0 for level 0 or any level outside 1..3, so a trait standing at level 0 can be priced as
// "current" without a special case.
int Level_Cost(int trait, int level) {
  return Valid_Level(level) ? ability_costs[Graded_Cost_Index(trait, level)] : 0;
}
int Government_Cost(int government) {
  return government >= 0 && government < NUM_GOVERNMENTS
             ? ability_costs[GOVERNMENT_COST_INDEX + government]
             : 0;
}
// There is no range check here; every caller validates the special first.
int Special_Cost(int special) {
  return ability_costs[SPECIAL_COST_INDEX + special];
}

// Switches the partner of a special that was turned on; the no-food special
// also clears the food trait.
void After_Special_On(int special) {
  const int partner = Special_Partner(special);
  if (partner >= 0) option_toggle[partner] = 0;
  if (special == SPECIAL_NO_FOOD) button_variable[TRAIT_FOOD] = 0;
}

// The level rule shared by both screens.
int Apply_Level_Click(int trait, int level) {
  // While the no-food special is on, the food trait is held at 0 and the click is refused with its
  // own warning.
  if (trait == TRAIT_FOOD && option_toggle[SPECIAL_NO_FOOD] != 0) {
    button_variable[TRAIT_FOOD] = 0;
    return PICK_WARNING_NO_FOOD;
  }
  // A click on the level the trait had before this input turns the trait off (level 0).
  if (level == pick_snapshot[trait]) {
    button_variable[trait] = 0;
    return 0;
  }
  // The new level's cost is added to the drawbacks already taken. For example, negative_picks -8
  // and a level costing -3 give -11, which is below -10, so the trait goes back to its snapshot
  // level.
  if (negative_picks + Level_Cost(trait, level) < NEGATIVE_PICKS_LIMIT) {
    button_variable[trait] = pick_snapshot[trait];
    return PICK_WARNING_NEGATIVE_LIMIT;
  }
  button_variable[trait] = static_cast<std::int16_t>(level);
  return 0;
}

void After_Pick_Input() {
  Race_Option_Snapshot();
  Calculate_Picks();
}

// The mutation screen counts the 4 extra picks on top, so picks here is 4 above what
// Calculate_Picks alone gives for the same state.
void Mutation_Recount() {
  Calculate_Picks();
  picks = static_cast<std::int16_t>(picks + EVOLUTION_EXTRA_PICKS);
}

void After_Mutation_Input() {
  Mutation_Recount();
  Race_Option_Snapshot();
}

// An option is unavailable when it has no field, when the picks left can't pay the net change, or
// when its own cost would push the drawbacks below the limit. For example, 2 picks left against a
// net change of 3 is unavailable.
bool Unavailable(bool has_field, int net, int cost) {
  return !has_field || picks < net || negative_picks + cost < NEGATIVE_PICKS_LIMIT;
}

}  // namespace

void Race_Option_Snapshot() {
  std::copy(std::begin(button_variable), std::end(button_variable), std::begin(pick_snapshot));
}

int Race_Option_Click_Level(int trait, int level) {
  if (!Valid_Trait(trait) || !Valid_Level(level)) return 0;
  const int warning = Apply_Level_Click(trait, level);
  After_Pick_Input();
  return warning;
}

int Race_Option_Click_Government(int government) {
  if (government < 0 || government >= NUM_GOVERNMENTS) return 0;
  int warning = 0;
  // A click on the current government always goes through. Another government is taken only while
  // its cost keeps the drawbacks at -10 or above; otherwise the slot goes back to the snapshot.
  if (government == button_variable[GOVERNMENT_PICK_SLOT] ||
      negative_picks + Government_Cost(government) >= NEGATIVE_PICKS_LIMIT) {
    button_variable[GOVERNMENT_PICK_SLOT] = static_cast<std::int16_t>(government);
  } else {
    button_variable[GOVERNMENT_PICK_SLOT] = pick_snapshot[GOVERNMENT_PICK_SLOT];
    warning = PICK_WARNING_NEGATIVE_LIMIT;
  }
  After_Pick_Input();
  return warning;
}

int Race_Option_Click_Special(int special) {
  if (!Valid_Special(special)) return 0;
  int warning = 0;
  // The toggle flips before the count, so the limit check sees the drawbacks with the special
  // switched on.
  option_toggle[special] = static_cast<std::int16_t>(option_toggle[special] != 0 ? 0 : 1);
  Calculate_Picks();
  if (option_toggle[special] != 0) {
    // Turning the special on pushed the drawbacks past the limit, so it goes back to off.
    if (negative_picks < NEGATIVE_PICKS_LIMIT) {
      warning = PICK_WARNING_NEGATIVE_LIMIT;
      option_toggle[special] = 0;
    }
    After_Special_On(special);
  }
  After_Pick_Input();
  return warning;
}

void Race_Option_Clear() {
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) button_variable[t] = 0;
  button_variable[GOVERNMENT_PICK_SLOT] = kClearedGovernment;
  std::fill(std::begin(option_toggle), std::end(option_toggle), 0);
  After_Pick_Input();
}

int Race_Option_Accept() {
  return picks < 0 ? PICK_WARNING_OVERSPENT : 0;
}

// For example, picks 3 give 130, and picks -12 give -20, which is shown as 0.
int Race_Option_Score_Figure() {
  return std::max(0, 10 * picks + 100);
}

bool Race_Option_Level_Unavailable(int trait, int level, bool has_field) {
  if (!Valid_Trait(trait) || !Valid_Level(level)) return true;
  if (trait == TRAIT_FOOD && option_toggle[SPECIAL_NO_FOOD] != 0) return true;
  const int current = button_variable[trait];
  // The level already held is never shown unavailable.
  if (level == current) return false;
  // Only the difference from the current level has to be paid. For example, a current cost of 1
  // and a new cost of 5 give a net of 4, so with 3 picks left the level is unavailable.
  const int net = Level_Cost(trait, level) - Level_Cost(trait, current);
  return Unavailable(has_field, net, Level_Cost(trait, level));
}

bool Race_Option_Government_Unavailable(int government, bool has_field) {
  if (government < 0 || government >= NUM_GOVERNMENTS) return true;
  const int current = button_variable[GOVERNMENT_PICK_SLOT];
  if (government == current) return false;
  const int net = Government_Cost(government) - Government_Cost(current);
  return Unavailable(has_field, net, Government_Cost(government));
}

bool Race_Option_Special_Unavailable(int special, bool has_field) {
  if (!Valid_Special(special)) return true;
  // A special that is on can always be clicked, to switch it off.
  if (option_toggle[special] != 0) return false;
  // Real_Ability_Cost takes in the partner that would be switched off and, for no-food, the food
  // level it clears.
  return Unavailable(has_field, Real_Ability_Cost(special), Special_Cost(special));
}

void Mutation_Begin(const std::int8_t* block) {
  // Order matters. The state comes from the block before the entry levels are copied out of it,
  // and the budget is read only after the recount has added the extra picks.
  Convert_Player_To_Flags_EM(block);
  std::memcpy(mutation_entry.block, block, RACE_SPECIALS_SIZE);
  std::copy(button_variable, button_variable + NUM_GRADED_TRAITS, mutation_entry.levels);
  Mutation_Recount();
  mutation_entry.budget = picks;
  Race_Option_Snapshot();
}

bool Mutation_Level_Has_Field(int trait, int level) {
  if (!Valid_Trait(trait) || !Valid_Level(level)) return false;
  const int c = Level_Cost(trait, level);
  const int entry = mutation_entry.levels[trait];
  // A level whose cost above the entry level's cost exceeds the whole budget gets no field.
  if (c - Level_Cost(trait, entry) > mutation_entry.budget) return false;
  // A negative-cost level gets a field only when the trait stood at level 1 on entry, and a
  // zero-cost level never gets one.
  if (c < 0) return entry == 1;
  if (c == 0) return false;
  // A positive level gets a field at or above the entry level, or below it while the trait
  // currently stands above entry.
  return level >= entry || button_variable[trait] > entry;
}

bool Mutation_Special_Has_Field(int special) {
  if (!Valid_Special(special)) return false;
  // Specials 4..7 never get a field on this screen.
  if (special >= 4 && special <= 7) return false;
  const int c = Special_Cost(special);
  const bool was_on = Block_Has_Special(mutation_entry.block, special);
  // A negative-cost special is offered only if it was on at entry, and a positive one only if it
  // was off. A zero-cost special passes on to the budget check.
  if ((c < 0 && !was_on) || (c > 0 && was_on)) return false;
  return c <= mutation_entry.budget;
}

int Mutation_Click_Level(int trait, int level) {
  if (!Valid_Trait(trait) || !Valid_Level(level)) return 0;
  const int warning = Apply_Level_Click(trait, level);
  const int entry = mutation_entry.levels[trait];
  // A level held at entry can't be lost through a positive-cost click. For example, with entry
  // level 2, clicking 2 again sets 0 in Apply_Level_Click, and this line puts 2 back.
  if (button_variable[trait] < entry && Level_Cost(trait, level) >= 0)
    button_variable[trait] = static_cast<std::int16_t>(entry);
  After_Mutation_Input();
  return warning;
}

int Mutation_Click_Special(int special) {
  if (!Valid_Special(special)) return 0;
  int warning = 0;
  option_toggle[special] = static_cast<std::int16_t>(option_toggle[special] != 0 ? 0 : 1);
  if (option_toggle[special] == 0) {
    // Switching off a negative-cost special is undone here, so it stays on.
    if (Special_Cost(special) < 0) option_toggle[special] = 1;
    Mutation_Recount();
  } else {
    Mutation_Recount();
    // As on the pick screen, turning a special on past the drawback limit is refused.
    if (negative_picks < NEGATIVE_PICKS_LIMIT) {
      warning = PICK_WARNING_NEGATIVE_LIMIT;
      option_toggle[special] = 0;
    }
    After_Special_On(special);
  }
  After_Mutation_Input();
  return warning;
}

int Mutation_Accept() {
  return picks < 0 ? PICK_WARNING_OVERSPENT : 0;
}

// Writes bytes 1..30 back in value form. Byte 0, which holds the government and the evolved bit,
// is left untouched.
void Mutation_End(std::int8_t* block) {
  Convert_Flags_To_Player_EM(block);
}
