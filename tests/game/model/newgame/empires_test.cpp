/*
 * Checks how computer empires get their character at game start: the race-by-roll personality
 * table, the weights that race traits, difficulty and personality give to objectives and to two
 * sets of design themes, the weighted draw that picks from such weights, and the hand-over of a
 * single-player game to the computer. Seed_Drawing finds a seed whose first Random draw is a
 * chosen value, so each test can force a draw and check exact results. The fixture tests act on
 * the global player, settings and colony records, and the last one resets all_ai_game before it
 * ends.
 */
#include "game/model/newgame/empires.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/turn/next_turn.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

// A seed whose first draw of Random (n) gives value.
std::uint32_t Seed_Drawing(std::uint32_t n, std::uint32_t value) {
  // Seeds are tried from 1 upward and the first match is returned, so the same seed comes back on
  // every run; the loop has no bound and ends only if some seed yields value.
  for (std::uint32_t seed = 1;; ++seed) {
    // Reseeding before each try makes the checked draw the first one after seeding. The search has
    // already used that draw, so callers reseed with the returned seed.
    Set_Random_Seed(seed);
    if (Random(n) == value) return seed;
  }
}

// race_personality_table is indexed [race][roll] with ten rolls a row; rows 0, 6 and 9 are checked
// in full and two other cells as spot checks.
TEST(PersonalityTable, RowsAsTheDesignersSetThem) {
  // A few rows in full, and the custom race never anything but 0.
  const std::array<std::uint8_t, 10> race0 = {3, 4, 4, 4, 4, 4, 4, 4, 5, 5};
  const std::array<std::uint8_t, 10> race6 = {0, 0, 0, 0, 0, 0, 0, 1, 2, 2};
  const std::array<std::uint8_t, 10> race9 = {3, 3, 4, 5, 5, 5, 5, 5, 5, 5};
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(race_personality_table[0][r], race0[r]);
    EXPECT_EQ(race_personality_table[6][r], race6[r]);
    EXPECT_EQ(race_personality_table[9][r], race9[r]);
    EXPECT_EQ(race_personality_table[13][r], 0);
  }
  EXPECT_EQ(race_personality_table[2][2], 0);
  EXPECT_EQ(race_personality_table[11][9], 3);
}

// One row of expected weights. traits lists (byte offset, value) pairs written into an otherwise
// zero race block, so an empty list means no traits.
struct Weight_Case {
  const char* name;
  std::vector<std::pair<int, int>> traits;  // race block byte, value
  int difficulty;
  int personality;
  std::array<int, NUM_OBJECTIVES> objective;
  std::array<int, NUM_FIRST_THEMES> first;
  std::array<int, NUM_SECOND_THEMES> second;
};

// The plain row is the baseline at difficulty 0 and personality 1, and each other row changes a
// few inputs from it. For example, ship defence 40 turns objective 1 from 2 into 102, first theme
// 1 from 1 into 101 and second theme 3 from 2 into 1002.
const Weight_Case kWeightCases[] = {
    {"plain", {}, 0, 1, {1, 2, 1, 2, 2, 1}, {2, 1, 2, 1}, {2, 2, 1, 2, 1, 2, 3}},
    {"growth 50 sets before any addition",
     {{1, 50}, {8, 10}},
     0,
     1,
     {1, 2, 21, 2, 2, 11},
     {2, 1, 2, 1},
     {2, 102, 1, 2, 1, 2, 3}},
    {"growth 100 adds",
     {{1, 100}},
     0,
     1,
     {1, 2, 101, 2, 2, 101},
     {2, 1, 2, 1},
     {2, 2, 1, 2, 1, 2, 3}},
    {"ship defence 40",
     {{6, 40}},
     0,
     1,
     {1, 102, 1, 2, 2, 1},
     {2, 101, 2, 1},
     {2, 2, 1, 1002, 1, 2, 3}},
    {"ship attack 50",
     {{7, 50}},
     0,
     1,
     {1, 102, 1, 2, 2, 1},
     {1002, 1, 2, 1},
     {2, 2, 1, 2, 11, 2, 3}},
    {"half food", {{17, 1}}, 0, 1, {1, 2, 1, 2, 5, 1}, {12, 1, 2, 1}, {2, 2, 1, 2, 1, 1002, 3}},
    {"faster drives", {{29, 1}}, 0, 1, {1, 15, 11, 2, 2, 1}, {2, 1, 2, 1}, {2, 2, 1, 102, 1, 2, 3}},
    {"research 2 and creative",
     {{4, 2}, {22, 1}},
     0,
     1,
     {1, 2, 1, 1102, 12, 1},
     {2, 1, 2, 1},
     {2, 2, 1, 2, 1, 2, 3}},
    {"hardest level, pacifist",
     {},
     4,
     0,
     {1, 2, 11, 12, 12, 1},
     {2, 1, 2, 1},
     {2, 2, 4, 2, 1, 2, 3}},
    {"hard level", {}, 3, 2, {1, 2, 4, 5, 5, 1}, {2, 1, 2, 1}, {2, 2, 1, 2, 1, 2, 3}},
};

TEST(CharacterWeights, TraitsDifficultyAndPersonalityWeighTheDraws) {
  for (const Weight_Case& c : kWeightCases) {
    SCOPED_TRACE(c.name);
    // Thirty-one bytes reach the highest offset used, 29, and zero-filling leaves unlisted traits
    // at 0.
    std::int8_t block[31] = {};
    for (const auto& [byte, value] : c.traits) block[byte] = static_cast<std::int8_t>(value);
    const s_character_weights w = Character_Weights(block, c.difficulty, c.personality);
    for (int i = 0; i < NUM_OBJECTIVES; ++i) EXPECT_EQ(w.objective[i], c.objective[i]) << "A" << i;
    for (int i = 0; i < NUM_FIRST_THEMES; ++i) EXPECT_EQ(w.first_theme[i], c.first[i]) << "B" << i;
    for (int i = 0; i < NUM_SECOND_THEMES; ++i)
      EXPECT_EQ(w.second_theme[i], c.second[i]) << "C" << i;
  }
}

// A draw d picks the first entry whose running total is at least d. After halving, the totals run
// 250, 500, 525, so 250 lands in entry 0, 251 in entry 1 and 501 in entry 2.
TEST(WeightedDraw, HeavyListsAreHalvedUntilTheyFitThenDrawnByRunningTotal) {
  // 2,100 needs two halvings: 1,050, then 525.
  int weights[3] = {1000, 1000, 100};
  Set_Random_Seed(Seed_Drawing(525, 250));
  EXPECT_EQ(Weighted_Draw(weights, 3), 0);
  // Halving is done in place on the caller's array: 1,000 becomes 500 then 250, and 100 becomes 50
  // then 25.
  EXPECT_EQ(weights[0], 250);
  EXPECT_EQ(weights[1], 250);
  EXPECT_EQ(weights[2], 25);
  // The array is already halved, so later calls draw straight from its total of 525.
  Set_Random_Seed(Seed_Drawing(525, 251));
  EXPECT_EQ(Weighted_Draw(weights, 3), 1);
  Set_Random_Seed(Seed_Drawing(525, 501));
  EXPECT_EQ(Weighted_Draw(weights, 3), 2);
  // A list at 1,000 exactly is left alone.
  int even[2] = {600, 400};
  // 600 and 400 total exactly 1,000. A draw of 601 passes the first running total of 600 and picks
  // entry 1, and the unchanged weights show halving starts only above 1,000.
  Set_Random_Seed(Seed_Drawing(1000, 601));
  EXPECT_EQ(Weighted_Draw(even, 2), 1);
  EXPECT_EQ(even[0], 600);
}

class CharacterTest : public GalaxyTest {};

TEST_F(CharacterTest, TheHardestLevelClampsTheRollAndTheCustomRaceIsAlwaysCalm) {
  New_Galaxy(2);
  settings.difficulty = 4;
  // Race 0 reads row 0 of the personality table and race 13 the all-zero row.
  player[0].race = 0;
  player[1].race = 13;
  Set_Random_Seed(Seed_Drawing(10, 1));  // 1 + 1 - 4 clamps to roll 0
  Init_NPC_Personalities_Objectives_Themes();
  // Roll 0 of row 0 is 3.
  EXPECT_EQ(player[0].personality, 3);
  EXPECT_EQ(player[1].personality, 0);
  // The human keeps its objective; the computer empire draws one.
  EXPECT_EQ(player[0].objective, OBJECTIVE_HUMAN);
  // The drawn values depend on later random draws, so only their ranges are checked.
  EXPECT_LT(player[1].objective, NUM_OBJECTIVES);
  EXPECT_LT(player[1].design_theme, NUM_FIRST_THEMES);
  EXPECT_LT(player[1].second_theme, NUM_SECOND_THEMES);
}

// In a hotseat game the hand-over refuses with a message box, leaving all_ai_game at 0 and player
// 0 human. In a single-player game it sets the flag, gives player 0 an objective from 1 to 5 and
// empties the first queue slot of its colony.
TEST_F(CharacterTest, OnlyASinglePlayerGameIsHandedToTheComputer) {
  Provide_Design_Archives();
  const int s = Add_Star(60, 60);
  const int c = Add_Colony(0, Add_Planet(s), 2);
  // A queued building gives the hand-over something to clear.
  colony[c].queue[0] = BUILDING_POLLUTION_SCRUBBER;
  game_type = GAME_HOTSEAT;
  Start_Service_Log();
  Make_All_AI_Game();
  EXPECT_EQ(all_ai_game, 0);
  EXPECT_EQ(player[0].objective, OBJECTIVE_HUMAN);
  ASSERT_EQ(Service_Calls("Message_Box").size(), 1u);
  EXPECT_EQ(Service_Calls("Message_Box")[0].text,
            "This isn't a single player game, cheeky monkey!");
  game_type = GAME_SINGLE;
  Make_All_AI_Game();
  EXPECT_EQ(all_ai_game, 1);
  EXPECT_GE(player[0].objective, 1);
  EXPECT_LE(player[0].objective, 5);
  EXPECT_EQ(+colony[c].queue[0], -1);
  // all_ai_game is global, so it is reset for the tests that follow.
  all_ai_game = 0;
}

}  // namespace
