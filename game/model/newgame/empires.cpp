// Empire set-up and the computer empires' character.
#include "game/model/newgame/empires.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/newgame/archives.h"
#include "game/model/notices.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/design_updates.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/newgame.h"

// clang-format off
const std::uint8_t race_personality_table[NUM_PERSONALITY_RACES][PERSONALITY_ROLLS] = {
    {3, 4, 4, 4, 4, 4, 4, 4, 5, 5},
    {1, 2, 2, 2, 2, 2, 2, 2, 3, 3},
    {1, 1, 0, 2, 2, 2, 2, 2, 2, 2},
    {0, 0, 1, 1, 1, 1, 1, 2, 2, 2},
    {1, 1, 2, 2, 3, 3, 3, 5, 5, 5},
    {3, 4, 4, 4, 4, 4, 4, 4, 5, 5},
    {0, 0, 0, 0, 0, 0, 0, 1, 2, 2},
    {0, 2, 2, 3, 3, 3, 3, 3, 3, 3},
    {0, 1, 1, 1, 1, 1, 1, 1, 2, 2},
    {3, 3, 4, 5, 5, 5, 5, 5, 5, 5},
    {1, 2, 2, 2, 2, 2, 2, 2, 3, 3},
    {0, 0, 0, 0, 0, 0, 0, 2, 2, 3},
    {3, 4, 4, 4, 4, 4, 5, 5, 5, 5},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
// clang-format on

namespace {

// Traits 1 through 9 of a race block are read as a level from 1 to 3, which Graded_To_Values turns
// into a value; other levels stay as read.
constexpr int kGradedTraits = 9;
// The banner draw and its cyclic search both run over this many banners.
constexpr int kBanners = 8;
constexpr std::uint8_t kInfoButtonsStart = 'O';
constexpr std::uint8_t kNone = 255;

// The condition table of the character weights: when trait `trait` (or, for
// trait 0, the difficulty; for trait -1 the personality) has `value`, each
// change applies to its list (0 objective A, 1 first theme B, 2 second theme
// C): set to `amount` when `set`, else add it.
struct s_weight_change {
  // Picks the list through Character_Weights' lists array: 0 objective, 1 first theme, 2 second
  // theme.
  std::uint8_t list;
  // Not range-checked, so it must stay below the chosen list's length (6, 4 or 7).
  std::uint8_t index;
  std::int16_t amount;
  bool set;
};
struct s_weight_rule {
  int trait;
  int value;
  s_weight_change changes[3];
  // How many of changes are used, from the first; any further slots are ignored.
  int n;
};
// Rules with this trait read the difficulty instead, so race_specials[0] is never tested by any
// rule.
constexpr int kDifficulty = 0;
constexpr int kPersonality = -1;
constexpr std::uint8_t A = 0, B = 1, C = 2;

// clang-format off
const s_weight_rule weight_rules[] = {
    {1, 50, {{A, 5, 11, true}, {A, 2, 11, true}}, 2},
    {1, 100, {{A, 5, 100, false}, {A, 2, 100, false}}, 2},
    {2, 1, {{A, 5, 3, false}, {A, 4, 3, false}, {A, 3, 3, false}}, 3},
    {2, 2, {{A, 5, 100, false}, {A, 4, 100, false}, {A, 3, 100, false}}, 3},
    {3, 1, {{A, 5, 3, false}, {A, 4, 3, false}, {A, 3, 3, false}}, 3},
    {3, 2, {{A, 5, 10, false}, {A, 4, 10, false}, {A, 3, 10, false}}, 3},
    {4, 1, {{A, 4, 3, false}, {A, 3, 10, false}}, 2},
    {4, 2, {{A, 4, 10, false}, {A, 3, 100, false}}, 2},
    {6, 20, {{A, 1, 10, false}, {C, 3, 100, false}, {B, 1, 10, false}}, 3},
    {6, 40, {{A, 1, 100, false}, {C, 3, 1000, false}, {B, 1, 100, false}}, 3},
    {7, 25, {{A, 1, 10, false}, {C, 4, 3, false}, {B, 0, 100, false}}, 3},
    {7, 50, {{A, 1, 100, false}, {C, 4, 10, false}, {B, 0, 1000, false}}, 3},
    {8, 10, {{A, 2, 10, false}, {C, 1, 100, false}}, 2},
    {8, 20, {{A, 2, 100, false}, {C, 1, 1000, false}}, 2},
    {9, 10, {{A, 0, 3, false}}, 1},
    {9, 20, {{A, 0, 10, false}}, 1},
    {10, 1, {{A, 4, 10, false}, {A, 5, 3, false}, {A, 3, 3, false}}, 3},
    {11, 1, {{A, 2, 10, false}, {C, 1, 1000, false}}, 2},
    {12, 1, {{A, 4, 3, false}, {A, 5, 3, false}, {A, 3, 3, false}}, 3},
    {13, 1, {{A, 4, 10, false}, {A, 5, 3, false}, {A, 3, 3, false}}, 3},
    {14, 1, {{A, 4, 3, false}, {A, 5, 10, false}}, 2},
    {15, 1, {{A, 4, 10, false}}, 1},
    {17, 1, {{A, 4, 3, false}, {C, 5, 1000, false}, {B, 0, 10, false}}, 3},
    {18, 1, {{A, 4, 3, false}, {A, 2, 10, false}, {A, 3, 3, false}}, 3},
    {20, 1, {{A, 0, 100, false}}, 1},
    {22, 1, {{A, 3, 1000, false}}, 1},
    {23, 1, {{A, 4, 100, false}}, 1},
    {24, 1, {{A, 0, 100, false}}, 1},
    {28, 1, {{A, 1, 100, false}}, 1},
    {30, 1, {{A, 2, 10, false}}, 1},
    {29, 1, {{A, 2, 10, false}, {A, 1, 13, false}, {C, 3, 100, false}}, 3},
    {kDifficulty, 3, {{A, 4, 3, false}, {A, 2, 3, false}, {A, 3, 3, false}}, 3},
    {kDifficulty, 4, {{A, 4, 10, false}, {A, 2, 10, false}, {A, 3, 10, false}}, 3},
    {kPersonality, 0, {{C, 2, 3, false}}, 1},
};
// clang-format on

bool Is_Human(int p) {
  return player[p].objective == OBJECTIVE_HUMAN;
}

// Another empire already holds the race or banner: one of a lower index, or
// a human anywhere (the humans chose theirs before the game was made).
bool Taken(int self, int value, std::uint8_t s_player::*field) {
  // Bounds every loop over empires by the player array as well as the game's empire count.
  const int players = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  for (int j = 0; j < players; ++j) {
    if (j == self) continue;
    if ((j < self || Is_Human(j)) && player[j].*field == value) return true;
  }
  return false;
}

void Graded_To_Values(std::int8_t* block) {
  for (int k = 1; k <= kGradedTraits; ++k) {
    const int level = block[k];
    // For example, level 2 at trait 3 becomes special_bonus[3][1]. A 0 or any level outside 1..3
    // is kept as it is.
    if (level >= 1 && level <= 3) block[k] = special_bonus[k][level - 1];
  }
}

void Computer_Empire(int i, const std::int8_t (*race_blocks)[RACE_SPECIALS_SIZE]) {
  s_player& pl = player[i];
  int r = 0;
  // Redraws until the race is held by no earlier empire and no human.
  do {
    r = static_cast<int>(Random(NUM_STOCK_RACES)) - 1;
  } while (Taken(i, r, &s_player::race));
  pl.race = static_cast<std::uint8_t>(r);
  std::snprintf(pl.race_name, sizeof pl.race_name, "%s",
                race_names[r] != nullptr ? race_names[r] : "");
  // Both copies start from the archive's level-form block. They are then converted to value form
  // after Race_Customization.
  std::memcpy(pl.race_specials, race_blocks[r], RACE_SPECIALS_SIZE);
  std::memcpy(pl.base_race_specials, race_blocks[r], RACE_SPECIALS_SIZE);
  Race_Customization(i);
  Graded_To_Values(pl.race_specials);
  Graded_To_Values(pl.base_race_specials);
  int c = static_cast<int>(Random(kBanners)) - 1;
  // Steps on cyclically from a random banner, at most eight times. If every banner is taken, eight
  // steps bring c back to the first draw, and that banner is kept.
  for (int tries = 0; tries < kBanners && Taken(i, c, &s_player::banner); ++tries) {
    c = (c + 1) % kBanners;
  }
  pl.banner = static_cast<std::uint8_t>(c);
  char name[EMPEROR_NAME_LEN + 1] = {};
  // Records are grouped eight to a race. For example, race 2 with a draw of 3 reads record 2 * 8 +
  // 2 = 18.
  const int record =
      r * EMPEROR_NAMES_PER_RACE + static_cast<int>(Random(EMPEROR_NAMES_PER_RACE)) - 1;
  Farload_Data_Static(EMPEROR_NAME_ARCHIVE, 0, name, record, 1, EMPEROR_NAME_LEN);
  // The read fills EMPEROR_NAME_LEN bytes. This forces a terminator inside the copied bytes, so
  // emperor_name always ends in a null.
  name[EMPEROR_NAME_LEN - 1] = '\0';
  std::memcpy(pl.emperor_name, name, EMPEROR_NAME_LEN);
}

void Starting_Values(int i) {
  s_player& pl = player[i];
  pl.offered_leader = -1;
  pl.ai_staging = kNone;
  pl.contact[i] = 1;
  pl.turn_done = 0;
  pl.treasury = 50;
  pl.spies[i] = 0;
  pl.info_buttons = kInfoButtonsStart;
  pl.ignore_flags = 0;
  pl.freighters = 0;
  // Each empire's contact date with every empire starts at the current stardate.
  for (int j = 0; j < NUM_PLAYERS && j < MAX_PLAYERS; ++j) pl.contact_date[j] = stardate;
  Init_Player_Tech(i);
  Init_Ship_Designs(i);
  // Read after the tech and designs are set up. It is clamped so the index always falls inside the
  // fuel table.
  const int best = std::clamp(Best_Ship_Fuel(i), 0, NUM_FUELS - 1);
  pl.fuel_range = fuel[best].range;
}

}  // namespace

s_character_weights Character_Weights(const std::int8_t* race_specials, int difficulty,
                                      int personality) {
  // The objective list starts as {1,2,1,2,2,1}. A set rule on a trait, such as trait 1 at 50,
  // makes it {1,2,11,2,2,11}. Difficulty 3 then adds 3 to indices 4, 2 and 3, giving
  // {1,2,14,5,5,11}. Because table order decides which comes last, an add that follows a set lands
  // on top of it.
  s_character_weights w = {{1, 2, 1, 2, 2, 1}, {2, 1, 2, 1}, {2, 2, 1, 2, 1, 2, 3}};
  int* lists[3] = {w.objective, w.first_theme, w.second_theme};
  for (const s_weight_rule& rule : weight_rules) {
    const int value = rule.trait == kDifficulty    ? difficulty
                      : rule.trait == kPersonality ? personality
                                                   : race_specials[rule.trait];
    // Only an exact match applies a rule; several rules may change the same weight.
    if (value != rule.value) continue;
    for (int k = 0; k < rule.n; ++k) {
      const s_weight_change& ch = rule.changes[k];
      int& weight = lists[ch.list][ch.index];
      weight = ch.set ? ch.amount : weight + ch.amount;
    }
  }
  return w;
}

int Weighted_Draw(int* weights, int n) {
  int sum = std::accumulate(weights, weights + n, 0);
  // Halves the caller's array in place, and integer halving turns a weight of 1 into 0. For
  // example, {1,2,14,5,5,1100} sums to 1127 and becomes {0,1,7,2,2,550}, with a sum of 562.
  while (sum > MAX_WEIGHT_SUM) {
    for (int i = 0; i < n; ++i) weights[i] /= 2;
    sum = std::accumulate(weights, weights + n, 0);
  }
  const int r = static_cast<int>(Random(sum));
  int running = 0;
  for (int i = 0; i < n; ++i) {
    // With weights {1,2,1,2,2,1}, r = 4 gives running totals 1, 3, 4 and picks index 2.
    running += weights[i];
    if (running >= r) return i;
  }
  // Returned when no running total reaches r.
  return n - 1;
}

void Init_Players() {
  // The stock races' blocks are read once for all computer empires.
  std::int8_t race_blocks[NUM_STOCK_RACES][RACE_SPECIALS_SIZE] = {};
  Farload_Data_Static(RACE_ARCHIVE, STOCK_RACES_ENTRY, race_blocks, 0, NUM_STOCK_RACES,
                      RACE_SPECIALS_SIZE);
  const int players = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  for (int i = 0; i < players; ++i) {
    if (Is_Human(i)) {
      // A human's traits were chosen on the race screens and are kept; only the base copy is taken
      // from them.
      std::memcpy(player[i].base_race_specials, player[i].race_specials, RACE_SPECIALS_SIZE);
    } else {
      Computer_Empire(i, race_blocks);
    }
  }
  // Runs after every race is set, because the personality row comes from the race.
  Init_NPC_Personalities_Objectives_Themes();
  // Starting values come after the character draws.
  for (int i = 0; i < players; ++i) Starting_Values(i);
  if (PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS) player[PLAYER_NUM].contact[PLAYER_NUM] = 1;
  Assign_Home_Star_Names();
  Init_Diplomatic_Relations();
}

void Init_NPC_Personalities_Objectives_Themes() {
  const int players = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  const int difficulty = settings.difficulty;
  for (int i = 0; i < players; ++i) {
    s_player& pl = player[i];
    // A higher difficulty shifts the roll toward the low columns. For example, a draw of 7 at
    // difficulty 2 gives 7 + 1 - 2 = 6. The result is clamped to 0..9.
    const int roll = std::clamp(static_cast<int>(Random(PERSONALITY_ROLLS)) + 1 - difficulty, 0,
                                PERSONALITY_ROLLS - 1);
    pl.personality =
        race_personality_table[std::min<int>(pl.race, NUM_PERSONALITY_RACES - 1)][roll];
    s_character_weights w = Character_Weights(pl.race_specials, difficulty, pl.personality);
    const int objective = Weighted_Draw(w.objective, NUM_OBJECTIVES);
    // Drawn for every empire but stored only for computers. A human's objective therefore stays
    // OBJECTIVE_HUMAN, which Is_Human tests. Humans still get both themes.
    if (!Is_Human(i)) pl.objective = static_cast<std::uint8_t>(objective);
    pl.design_theme = static_cast<std::uint8_t>(Weighted_Draw(w.first_theme, NUM_FIRST_THEMES));
    pl.second_theme = static_cast<std::uint8_t>(Weighted_Draw(w.second_theme, NUM_SECOND_THEMES));
  }
}

void Make_Player_Into_AI(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  s_player& made = player[player_index];
  made.objective = static_cast<std::uint8_t>(Random(5));
  // Computers hold no statements for one another and plan no sneak attack
  // on a computer: what the others held for the human lapses.
  for (int j = 0; j < std::min<int>(NUM_PLAYERS, MAX_PLAYERS); ++j) {
    s_player& other = player[j];
    // Skips the made empire itself and every human. Pending messages are cleared both ways between
    // the made empire and each computer, and any sneak plan against it is dropped.
    if (j == player_index || other.objective == OBJECTIVE_HUMAN) continue;
    other.pending_message[player_index] = 0;
    made.pending_message[j] = 0;
    if (other.sneak_victim == player_index) {
      other.sneak_attack_target = -1;
      other.sneak_victim = -1;
    }
  }
  Update_Player_Ship_Designs(player_index);
  // Clears the queue of every colony the empire owns, then recalculates its colonies.
  for (int c = std::min<int>(NUM_COLONIES, MAX_COLONIES) - 1; c >= 0; --c) {
    if (colony[c].owner == player_index) Clear_Colony_Queue(c);
  }
  Do_Player_Colony_Calculations(player_index);
}

void Make_All_AI_Game() {
  if (game_type != GAME_SINGLE) {
    Show_Message("This isn't a single player game, cheeky monkey!");
    return;
  }
  all_ai_game = 1;
  // A second press finds no human here and converts nothing more, though all_ai_game is set again.
  if (PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS && Is_Human(PLAYER_NUM)) {
    Make_Player_Into_AI(PLAYER_NUM);
  }
}
