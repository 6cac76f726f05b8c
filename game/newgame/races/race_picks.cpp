// The race specials block in its two forms, the conversions to and from the
// selection state, and the pick arithmetic.
#include "game/newgame/races/race_picks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/archives.h"

const std::int8_t special_bonus[10][3] = {
    {0, 0, 0},  {-50, 50, 100}, {-1, 2, 4},    {-1, 1, 2},    {-1, 1, 2},
    {-1, 1, 2}, {-20, 25, 50},  {-20, 20, 50}, {-10, 10, 20}, {-10, 10, 20},
};

// Slots 0..12 hold the stock races and slot 13 the custom race. These are pointers only;
// Load_Last_Race points slot 13 at its caller's buffer.
std::int8_t* race_specials[NUM_STOCK_RACES + 1];
std::int8_t ability_costs[NUM_ABILITY_COSTS];
std::int16_t button_variable[10];
std::int16_t option_toggle[NUM_SPECIAL_ABILITIES];
std::int16_t picks;
std::int16_t negative_picks;
char cur_race_name[15];

namespace {

void Reset_Race_Picks() {
  std::fill(std::begin(race_specials), std::end(race_specials), nullptr);
  std::fill(std::begin(ability_costs), std::end(ability_costs), 0);
  std::fill(std::begin(button_variable), std::end(button_variable), 0);
  std::fill(std::begin(option_toggle), std::end(option_toggle), 0);
  picks = 0;
  negative_picks = 0;
  std::memset(cur_race_name, 0, sizeof cur_race_name);
}

Module_Reset_Registration reset_race_picks("race picks", Reset_Race_Picks);

// Any index outside the table costs 0.
int Cost(int index) {
  return index >= 0 && index < NUM_ABILITY_COSTS ? ability_costs[index] : 0;
}

// Block bytes to state; graded bytes as levels (level form) or matched to
// their effect values (value form). The government byte drops its evolved bit.
void Block_To_State(const std::int8_t* block, bool value_form, std::int16_t* levels,
                    std::int16_t* toggles) {
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) {
    const int byte = RS_FIRST_GRADED + t;
    const int v = block[byte];
    if (value_form) {
      levels[t] = static_cast<std::int16_t>(Graded_Level_From_Value(byte, v));
    } else {
      // In level form, any byte outside 0..3 reads as 0.
      levels[t] = static_cast<std::int16_t>(v >= 0 && v <= 3 ? v : 0);
    }
  }
  // The & 0xFF reads the signed byte as 0..255 before halving, so the evolved +1 falls away. For
  // example, byte 5 gives government 2.
  levels[GOVERNMENT_PICK_SLOT] = static_cast<std::int16_t>((block[RS_GOVERNMENT] & 0xFF) / 2);
  for (int s = 0; s < NUM_SPECIAL_ABILITIES; ++s)
    toggles[s] = static_cast<std::int16_t>(Block_Has_Special(block, s) ? 1 : 0);
}

// State to the block's bytes 1..30 in value form.
void State_To_Block_Traits(std::int8_t* block) {
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) {
    const int byte = RS_FIRST_GRADED + t;
    block[byte] = static_cast<std::int8_t>(Graded_Value_From_Level(byte, button_variable[t]));
  }
  for (int s = 0; s < NUM_SPECIAL_ABILITIES; ++s) {
    // Rich and poor home share byte 15, so they are written after the loop.
    if (s == SPECIAL_RICH_HOME || s == SPECIAL_POOR_HOME) continue;
    block[Special_Byte(s)] = static_cast<std::int8_t>(option_toggle[s] != 0 ? 1 : 0);
  }
  // Rich wins when both toggles are on and gives +1; poor alone gives -1, and neither gives 0.
  block[RS_HOME_MINERALS] = static_cast<std::int8_t>(
      option_toggle[SPECIAL_RICH_HOME] != 0 ? 1 : (option_toggle[SPECIAL_POOR_HOME] != 0 ? -1 : 0));
}

}  // namespace

void Load_Ability_Costs() {
  std::int32_t offset = 0;
  std::int32_t length = 0;
  // The offset and length come back through the pointers. The table is zeroed before the read, so
  // a short entry leaves the remaining costs at 0, and at most 53 bytes are read.
  Farload_Open_Entry(RACE_ARCHIVE, 6, &offset, &length);
  std::fill(std::begin(ability_costs), std::end(ability_costs), 0);
  const std::int32_t n = std::min<std::int32_t>(length, NUM_ABILITY_COSTS);
  if (n > 0) Farload_Read(RACE_ARCHIVE, 6, ability_costs, n);
}

int Special_Partner(int special) {
  switch (special) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 5:
      return 6;
    case 6:
      return 5;
    case 8:
      return 9;
    case 9:
      return 8;
    case 10:
      return 11;
    case 11:
      return 10;
    case 12:
      return 13;
    case 13:
      return 12;
    default:
      return -1;
  }
}

// Specials 0..4 sit in bytes 10..14, 5 and 6 share byte 15, and 7..21 fill bytes 16..30. For
// example, special 9 maps to 16 + 2 = 18, the no-food byte.
int Special_Byte(int special) {
  if (special < 0 || special >= NUM_SPECIAL_ABILITIES) return -1;
  if (special <= 4) return 10 + special;
  if (special <= SPECIAL_POOR_HOME) return RS_HOME_MINERALS;
  return 16 + special - 7;
}

bool Block_Has_Special(const std::int8_t* block, int special) {
  const int byte = Special_Byte(special);
  if (byte < 0) return false;
  if (special == SPECIAL_RICH_HOME) return block[byte] > 0;
  if (special == SPECIAL_POOR_HOME) return block[byte] < 0;
  return block[byte] != 0;
}

int Graded_Level_From_Value(int byte, int value) {
  if (byte < RS_FIRST_GRADED || byte > RS_FIRST_GRADED + NUM_GRADED_TRAITS - 1) return 0;
  // The first level whose value matches wins. For example, byte 2 with value 2 gives level 2, and
  // a value found in no column gives 0.
  for (int level = 1; level <= 3; ++level)
    if (special_bonus[byte][level - 1] == value) return level;
  return 0;
}

int Graded_Value_From_Level(int byte, int level) {
  if (byte < RS_FIRST_GRADED || byte > RS_FIRST_GRADED + NUM_GRADED_TRAITS - 1) return 0;
  if (level < 1 || level > 3) return 0;
  return special_bonus[byte][level - 1];
}

void Convert_Player_To_Flags(const s_player* empire) {
  Block_To_State(empire->race_specials, false, button_variable, option_toggle);
}

void Convert_Flags_To_Player(s_player* empire) {
  State_To_Block_Traits(empire->race_specials);
  // The government is stored doubled with the evolved bit clear, so choice 3 becomes 6.
  empire->race_specials[RS_GOVERNMENT] =
      static_cast<std::int8_t>(2 * button_variable[GOVERNMENT_PICK_SLOT]);
}

void Convert_Player_To_Flags_EM(const std::int8_t* block) {
  Block_To_State(block, true, button_variable, option_toggle);
}

void Convert_Flags_To_Player_EM(std::int8_t* block) {
  // Byte 0 is left as it was, so the government and evolved bit pass through the mutation screen
  // unchanged.
  State_To_Block_Traits(block);
}

void Convert_Custom_Race_Flags(std::int8_t* block) {
  // Works in place and changes only bytes 1..9; the specials are already on/off in both forms.
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) {
    const int byte = RS_FIRST_GRADED + t;
    block[byte] = static_cast<std::int8_t>(Graded_Level_From_Value(byte, block[byte]));
  }
}

int Picks_Left(const std::int16_t* levels_and_government, const std::int16_t* toggles,
               int* negative) {
  // Starts from 10 and subtracts each chosen cost. A negative cost gives picks back and is also
  // summed into below: a level costing 4 and a special costing -3 give left 9 and below -3.
  int left = PICKS_BUDGET;
  int below = 0;
  auto spend = [&](int cost) {
    left -= cost;
    if (cost < 0) below += cost;
  };
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) {
    const int level = levels_and_government[t];
    // Level 0, or any value outside 1..3, costs nothing.
    if (level >= 1 && level <= 3) spend(Cost(Graded_Cost_Index(t, level)));
  }
  const int government = levels_and_government[GOVERNMENT_PICK_SLOT];
  if (government >= 0 && government < NUM_GOVERNMENTS)
    spend(Cost(GOVERNMENT_COST_INDEX + government));
  for (int s = 0; s < NUM_SPECIAL_ABILITIES; ++s)
    if (toggles[s] != 0) spend(Cost(SPECIAL_COST_INDEX + s));
  if (negative != nullptr) *negative = below;
  return left;
}

void Calculate_Picks() {
  int below = 0;
  picks = static_cast<std::int16_t>(Picks_Left(button_variable, option_toggle, &below));
  negative_picks = static_cast<std::int16_t>(below);
}

int Real_Ability_Cost(int special) {
  if (special < 0 || special >= NUM_SPECIAL_ABILITIES) return 0;
  int c = Cost(SPECIAL_COST_INDEX + special);
  // A special that is on refunds its cost when clicked off.
  if (option_toggle[special] != 0) return -c;
  const int partner = Special_Partner(special);
  // Turning on one of a pair switches its partner off, so the partner's cost comes back. For
  // example, cost 3 with a partner on at -2 gives 5.
  if (partner >= 0 && option_toggle[partner] != 0) c -= Cost(SPECIAL_COST_INDEX + partner);
  if (special == SPECIAL_NO_FOOD) {
    const int level = button_variable[TRAIT_FOOD];
    // No-food also clears the food level, so that level's cost is taken back.
    if (level >= 1 && level <= 3) c -= Cost(Graded_Cost_Index(TRAIT_FOOD, level));
  }
  return c;
}

int Player_Score_Modifier(int player_index) {
  // A player index out of range gets the neutral 100.
  if (player_index < 0 || player_index >= MAX_PLAYERS) return 100;
  // The cost table is read again before counting, so the result doesn't depend on a race screen
  // having loaded it.
  Load_Ability_Costs();
  const s_player& empire = player[player_index];
  // The count runs on a state of its own: the score is asked for while a
  // pick or mutation screen may hold its selection in the shared state.
  std::int16_t levels[10];
  std::int16_t toggles[NUM_SPECIAL_ABILITIES];
  Block_To_State(empire.race_specials, true, levels, toggles);
  int left = Picks_Left(levels, toggles, nullptr);
  // The 4 extra picks count only while the evolutionary mutation application stands at 3.
  if (empire.tech_app[APP_EVOLUTIONARY_MUTATION] == 3) left += EVOLUTION_EXTRA_PICKS;
  // For example, 3 picks left give 130, and 0 or fewer give 100.
  return left > 0 ? 100 + 10 * left : 100;
}
