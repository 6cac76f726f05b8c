// The score: its terms and their clamps, the lines of the score screen, the
// pictures drawn without touching the random sequence; the hall-of-fame
// table and its file; and a game's end played through the score screen and
// the hall of fame.
#include "game/empire/score/score.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/fonts/fonts.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/special/random.h"
#include "game/model/colony.h"
#include "game/model/game_file.h"
#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/surrender/surrender.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/newgame.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/frame_golden.h"
#include "tests/support/input_gate.h"
#include "tests/support/standin_data.h"

namespace {

using namespace fixture;
using testenv::When;

using testenv::kScreenPass;

class ScoreTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    // The hall of fame is written into a game directory of the test's own.
    const std::string dir = testenv::Game_Dir();
    for (const auto& e : std::filesystem::directory_iterator(test::Standin_Data())) {
      const std::string name = e.path().filename().string();
      if (name.rfind(HOF_FILE, 0) == 0) continue;
      std::filesystem::create_symlink(e.path(), dir + "/" + name);
    }
    plat::fs::set_game_dir(dir);
    PLAYER_NUM = 0;
    settings.galaxy_size = 0;
    settings.difficulty = 2;
    home_ = Add_Star(100, 100, "Home");
    colony_ = Add_Colony(0, Add_Planet(home_), 1);
    Plain_Race(0);
  }
  // Race picks that leave none unspent: the percentage is 100.
  static void Plain_Race(int p) {
    for (int k = 0; k < 31 && Player_Score_Modifier(p) != 100; ++k) {
      for (int v = 1; v <= 3 && Player_Score_Modifier(p) != 100; ++v) {
        player[p].race_specials[k] = static_cast<std::int8_t>(v);
        if (Player_Score_Modifier(p) > 100) continue;
      }
    }
  }
  void Population(int units, int race_code = 0) {
    colony[colony_].population = static_cast<std::uint8_t>(units);
    for (int u = 0; u < units; ++u) colony[colony_].pop_unit[u] = Make_Pop_Unit(race_code, 3, 0);
  }
  int home_ = -1, colony_ = -1;
};

TEST_F(ScoreTest, TermsFollowThePlayersRecord) {
  ASSERT_EQ(Player_Score_Modifier(0), 100);
  const struct {
    const char* name;
    void (*arrange)();
    int time, population, total, final_score;
  } cases[] = {
      {"no population: no time", [] { colony[0].population = 0; }, 0, 0, 0, 0},
      {"first turn", [] {}, 200, 1, 201, 201},
      {"long game", [] { stardate = FIRST_STARDATE + 250; }, -50, 1, -49, -48},
      {"all terms",
       [] {
         player[0].eliminated_on[1] = 35100;
         player[0].tech_field[4] = TECH_KNOWN;
         player[0].tech_field[9] = TECH_KNOWN;
         player[0].hyper_advanced[2] = 4;
         player[0].defeated_zirodoz_home = 1;
         player[0].holds_special_star = 1;
         player[0].council_elected = 1;
         player[0].colonists_captured = 7;
       },
       200, 1, 726, 726},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const s_player saved = player[0];
    const std::int32_t date = stardate;
    colony[colony_].population = 1;
    c.arrange();
    std::memset(&hi, 0, sizeof hi);
    hi.scored_player = 0;
    Calculate_Hi_Scores(0);
    EXPECT_EQ(hi.time, c.time);
    EXPECT_EQ(hi.population, c.population);
    EXPECT_EQ(hi.total, c.total);
    EXPECT_EQ(hi.final_score, c.final_score);
    EXPECT_EQ(Player_Score(0), c.final_score);
    EXPECT_EQ(Do_Calculate_Hi_Score(0), c.final_score);
    player[0] = saved;
    stardate = date;
  }
}

TEST_F(ScoreTest, ANegativeTotalTruncatesTowardZeroAndLargeOnesClamp) {
  colony[colony_].population = 1;
  stardate = FIRST_STARDATE + 204;  // time -4, population 1
  std::memset(&hi, 0, sizeof hi);
  hi.scored_player = 0;
  Calculate_Hi_Scores(0);
  EXPECT_EQ(hi.total, -3);
  EXPECT_EQ(hi.final_score, -2);
  // Captured colonists overflow 16 bits when doubled: the terms and the
  // score stop at the top.
  player[0].colonists_captured = 32000;
  player[0].race_specials[1] = 0;
  Calculate_Hi_Scores(0);
  EXPECT_EQ(hi.captured, 32767);
  EXPECT_EQ(hi.total, 32767);
  EXPECT_EQ(hi.final_score, 32767);
}

TEST_F(ScoreTest, TheScreensLinesNameTheirCounts) {
  char lines[9][96];
  int values[9];
  int n = 0;
  Population(3);
  hi = {};
  hi.scored_player = 0;
  Calculate_Hi_Scores(0);
  Score_Lines(lines, values, &n);
  ASSERT_EQ(n, 7);  // no council line at 0
  EXPECT_STREQ(lines[1], "Population of 3");
  EXPECT_STREQ(lines[2], Q_Message(QS_NONE_ELIMINATED));
  EXPECT_STREQ(lines[3], "0 colonists captured");
  const struct {
    int eliminated, captured;
    const char* elimination_line;
    const char* captured_line;
  } cases[] = {{1, 1, "1 empire eliminated", "1 colonist captured"},
               {2, 5, "2 empires eliminated", "5 colonists captured"}};
  for (const auto& c : cases) {
    NUM_PLAYERS = 4;
    for (int j = 0; j < 4; ++j) player[0].eliminated_on[j] = j < c.eliminated ? 35010 : 0;
    player[0].colonists_captured = static_cast<std::int16_t>(c.captured);
    player[0].council_elected = 1;
    Calculate_Hi_Scores(0);
    Score_Lines(lines, values, &n);
    ASSERT_EQ(n, 8);
    EXPECT_STREQ(lines[2], c.elimination_line);
    EXPECT_EQ(values[2], 50 * c.eliminated);
    EXPECT_STREQ(lines[3], c.captured_line);
    EXPECT_STREQ(lines[7], Q_Message(QS_COUNCIL_SCORE));
    EXPECT_EQ(values[7], 100);
  }
}

// The star date of an elimination, kept in the 16 bits of the record as the
// rules write it, shows as the date it was, not as a negative number.
TEST_F(ScoreTest, EliminationDatesShowTheStarDateTheyKeep) {
  NUM_PLAYERS = 2;
  for (const auto& [date, text] :
       {std::pair{35002, "3500.2"}, std::pair{35100, "3510.0"}, std::pair{32767, "3276.7"}}) {
    player[0].eliminated_on[1] = 0;
    player[1].eliminated = 0;
    player[1].last_attacker = 0;
    stardate = date;
    Eliminate_Player(1);
    char shown[16];
    Elimination_Date_Text(player[0].eliminated_on[1], shown, sizeof shown);
    EXPECT_STREQ(shown, text) << date;
  }
}

TEST_F(ScoreTest, PicturesLeaveTheRandomSequenceAlone) {
  Population(5);
  // An android among them has no race and no picture.
  colony[colony_].population = 6;
  colony[colony_].pop_unit[5] = Make_Pop_Unit(RACE_CODE_ANDROID, 3, 0);
  Set_Random_Seed(4242);
  Set_Hi_Score_Pop_Icon_Ids(0);
  EXPECT_EQ(Get_Random_Seed(), 4242u);
  ASSERT_EQ(hi.pop_picture_count, SCORE_PICTURES);
  for (int k = 0; k < SCORE_PICTURES; ++k) {
    EXPECT_EQ(hi.pop_pictures[k].colony, colony_);
    EXPECT_LT(hi.pop_pictures[k].unit, 5);
  }
  // No unit of an empire: no picture and no draw.
  colony[colony_].population = 0;
  Set_Hi_Score_Pop_Icon_Ids(0);
  EXPECT_EQ(hi.pop_picture_count, 0);
  // Captured colonists come from the empires met or eliminated; the
  // contacts are left as they were.
  NUM_PLAYERS = 3;
  player[2].race = 9;
  player[0].met[1] = 1;
  player[0].eliminated_on[2] = 35020;
  player[0].colonists_captured = 40;
  const s_player before = player[0];
  Build_Captured_Colonists_Array(0);
  EXPECT_EQ(Get_Random_Seed(), 4242u);
  ASSERT_EQ(hi.captured_picture_count, SCORE_PICTURES);
  for (int k = 0; k < SCORE_PICTURES; ++k) {
    const int r = hi.captured_picture_races[k];
    EXPECT_TRUE(r == player[1].race || r == 9) << r;
    if (k > 0) {
      EXPECT_LE(hi.captured_picture_races[k - 1], r);
    }
  }
  EXPECT_EQ(std::memcmp(&before, &player[0], sizeof before), 0);
}

// ------------------------------------------------------------ the table

class HallOfFameTest : public ScoreTest {
 protected:
  // A table of scores 100, 200, ... 1000, entry k with score 100 (k + 1),
  // stored in the order given.
  static void Table(bool descending) {
    std::memset(&hof, 0, sizeof hof);
    hof.version = HOF_VERSION;
    for (int k = 0; k < HOF_ENTRIES; ++k) {
      const int e = descending ? HOF_ENTRIES - 1 - k : k;
      hof.score[e] = static_cast<std::int16_t>(100 * (k + 1));
      std::snprintf(hof.name[e], HOF_TEXT, "Leader %d", k + 1);
    }
  }
};

// In other languages than English the race and difficulty columns take the
// largest font and spacing in which every name of the table fits.
TEST_F(HallOfFameTest, OtherLanguagesFitTheRaceAndDifficultyNamesIntoTheirColumns) {
  struct Case {
    int language;
    const char* race;
    bool smaller_font;
  };
  for (const Case c :
       {Case{LANGUAGE_ENGLISH, "Extraordinarily Long", false}, Case{LANGUAGE_GERMAN, "Kurz", false},
        Case{LANGUAGE_GERMAN, "Extraordinarily Long", true}}) {
    SCOPED_TRACE(std::to_string(c.language) + c.race);
    settings.language = static_cast<std::uint8_t>(c.language);
    Table(false);
    for (int k = 0; k < HOF_ENTRIES; ++k) {
      std::snprintf(hof.race_name[k], HOF_TEXT, "%s", k == 4 ? c.race : "Kurz");
      hof.difficulty[k] = static_cast<std::uint8_t>(k % 5);
    }
    const s_hall_fonts f = Hall_Of_Fame_Fonts();
    if (c.language == LANGUAGE_ENGLISH) {
      EXPECT_EQ(f.font, 4);
      EXPECT_EQ(f.race_spacing, 1);
      EXPECT_EQ(f.difficulty_spacing, 1);
      continue;
    }
    EXPECT_EQ(f.font < 4, c.smaller_font);
    EXPECT_GE(f.font, 1);
    // Every name fits its column in the font and spacing chosen.
    Set_Font_Style(f.font, Font_Colors2(f.font, 239, 244));
    for (int k = 0; k < HOF_ENTRIES; ++k) {
      Set_Font_Spacing(f.race_spacing);
      if (f.font > 1) {
        EXPECT_LT(Get_String_Width(hof.race_name[k]), 67) << k;
      }
      Set_Font_Spacing(f.difficulty_spacing);
      EXPECT_LT(Get_String_Width(Difficulty_Name(hof.difficulty[k])), 86) << k;
    }
  }
  settings.language = LANGUAGE_ENGLISH;
}

TEST_F(HallOfFameTest, FilesInEitherOrderAreReadAscending) {
  for (bool descending : {false, true}) {
    Table(descending);
    ASSERT_EQ(Write_HOF_File(), 0);
    std::memset(&hof, 0, sizeof hof);
    ASSERT_TRUE(Read_HOF_File());
    for (int k = 0; k < HOF_ENTRIES; ++k) {
      EXPECT_EQ(hof.score[k], 100 * (k + 1));
      EXPECT_EQ(std::string(hof.name[k]), "Leader " + std::to_string(k + 1));
    }
  }
}

TEST_F(HallOfFameTest, ShortLongOrForeignFilesAreNotBelieved) {
  Table(false);
  std::uint8_t bytes[sizeof(s_hof) + 8];
  std::memcpy(bytes, &hof, sizeof hof);
  s_hof out;
  EXPECT_TRUE(Parse_HOF(bytes, sizeof(s_hof), &out));
  EXPECT_FALSE(Parse_HOF(bytes, sizeof(s_hof) - 1, &out));
  EXPECT_FALSE(Parse_HOF(bytes, sizeof(s_hof) + 1, &out));
  EXPECT_FALSE(Parse_HOF(nullptr, 0, &out));
  bytes[0] = 129;
  EXPECT_FALSE(Parse_HOF(bytes, sizeof(s_hof), &out));
  // Texts without their end are cut to 19 characters.
  bytes[0] = HOF_VERSION;
  std::memset(bytes + offsetof(s_hof, name), 'x', sizeof hof.name + 0);
  ASSERT_TRUE(Parse_HOF(bytes, sizeof(s_hof), &out));
  EXPECT_EQ(std::strlen(out.name[3]), 19u);
  // A short file on the disk is the default table's cue.
  ASSERT_EQ(Write_Game_File(HOF_FILE, bytes, 100), 0);
  EXPECT_FALSE(Read_HOF_File());
  EXPECT_EQ(Difficulty_Name(7), Difficulty_Name(0));
  EXPECT_EQ(Difficulty_Name(-1), Difficulty_Name(0));
  // The names are copies of the language texts, each within its 15 bytes.
  Copy_Difficulty_Names();
  EXPECT_STREQ(Difficulty_Name(2), Z_Strings(ZS_AVERAGE));
  for (int d = 0; d < HOF_DIFFICULTIES; ++d) {
    EXPECT_EQ(Difficulty_Name(d), difficulty_string[d]);
    EXPECT_LT(std::strlen(difficulty_string[d]), std::size_t{HOF_DIFFICULTY_TEXT});
  }
}

TEST_F(HallOfFameTest, TheDefaultTableKeepsTheRandomSequence) {
  Set_Random_Seed(99);
  Create_Default_HOF_File();
  EXPECT_EQ(Get_Random_Seed(), 99u);
  EXPECT_EQ(hof.version, HOF_VERSION);
  EXPECT_GE(hof.score[0], 1510);
  EXPECT_LE(hof.score[0], 1700);
  EXPECT_GE(hof.score[9], 385);
  EXPECT_LE(hof.score[9], 440);
  for (int k = 0; k < HOF_ENTRIES; ++k) {
    EXPECT_GT(std::strlen(hof.name[k]), 0u);
    EXPECT_GT(std::strlen(hof.race_name[k]), 0u);
    EXPECT_EQ(hof.difficulty[k], k % 5);
  }
  EXPECT_STREQ(hof.race_name[0], race_names[5]);
  EXPECT_TRUE(Read_HOF_File());
  EXPECT_LE(hof.score[0], hof.score[9]);
}

// Each default score takes its coarse draw (steps of 15) before its fine
// one (steps of 10), after the draws that shuffle the races and the names.
TEST_F(HallOfFameTest, TheDefaultScoresDrawTheCoarseStepFirst) {
  Set_Random_Seed(4242);
  for (int k = 0; k < 2 * 10; ++k) Random(11);
  for (int k = 0; k < 2 * 8; ++k) Random(8);
  std::int32_t expected[HOF_ENTRIES];
  for (int i = 0; i < HOF_ENTRIES; ++i) {
    const std::int32_t coarse = static_cast<std::int32_t>(Random(11 - i)) - 1;
    const std::int32_t fine = static_cast<std::int32_t>(Random(5));
    expected[i] = 1500 - 125 * i + 15 * coarse + 10 * fine;
  }
  Set_Random_Seed(4242);
  Create_Default_HOF_File();
  for (int i = 0; i < HOF_ENTRIES; ++i) EXPECT_EQ(hof.score[i], expected[i]) << i;
}

TEST_F(HallOfFameTest, ANewScoreTakesItsPlace) {
  std::strcpy(player[0].emperor_name, "Newcomer");
  const struct {
    int score, place;
    std::int16_t scores_after[HOF_ENTRIES];
  } cases[] = {
      {99, -1, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
      {100, 0, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
      {500, 4, {200, 300, 400, 500, 500, 600, 700, 800, 900, 1000}},
      {2000, 9, {200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    Table(false);
    const int place = Hall_Of_Fame_Place(c.score);
    EXPECT_EQ(place, c.place);
    if (place < 0) continue;
    Enter_Hall_Of_Fame(place, 0, c.score);
    for (int k = 0; k < HOF_ENTRIES; ++k) EXPECT_EQ(hof.score[k], c.scores_after[k]) << k;
    EXPECT_STREQ(hof.name[place], "Newcomer");
    EXPECT_EQ(hof.difficulty[place], 2);
    // The equal older entry stays just below the new one.
    if (c.score == 500) {
      EXPECT_STREQ(hof.name[3], "Leader 5");
    }
  }
}

// ------------------------------------------------------- the screens

class GameEndTest : public HallOfFameTest {
 protected:
  void SetUp() override {
    HallOfFameTest::SetUp();
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    HallOfFameTest::TearDown();
  }
};

TEST_F(GameEndTest, AScoreIsShownEnteredAndFlashedThenTheDefaultTableComesBack) {
  std::strcpy(player[0].emperor_name, "Winner");
  Population(12);
  Table(false);
  ASSERT_EQ(Write_HOF_File(), 0);
  const int expected = Player_Score(0);
  ASSERT_EQ(expected, 212);  // above entries 0 and 1
  When([] {
    return score_screen_up == SCORE_SCREEN_UP;
  }).check([] {
      EXPECT_EQ(hi.pop_picture_count, SCORE_PICTURES);
    }).click(320, 240);
  When([] { return Service_Calls("Warning_Box").size() == 1; }).wait(10).click(320, 240);
  // The new entry flashes: its colours move every sixth frame.
  When([] { return score_screen_up == HALL_OF_FAME_UP && Hall_Of_Fame_Flash_Level() != 3; })
      .check([] {
        EXPECT_EQ(entry_to_flash, 1);
        s_score_pair order[HOF_ENTRIES];
        Hall_Of_Fame_Display_Order(order);
        EXPECT_EQ(order[8].entry, 1);
        EXPECT_STREQ(hof.name[1], "Winner");
        EXPECT_EQ(hof.score[0], 200);
      })
      .key(0x2E00);  // Alt+C
  When([] {
    return score_screen_up == HALL_OF_FAME_UP && entry_to_flash == -1;
  }).check([] {
      EXPECT_GE(hof.score[9], 1510);
    }).key(KEY_ESC);
  End_Of_Game_Hi_Score(0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(previous_screen, SCREEN_HALL_OF_FAME);
  EXPECT_EQ(hi.final_score, expected);
  // The reset table is the file's.
  ASSERT_TRUE(Read_HOF_File());
  EXPECT_GE(hof.score[9], 1510);
}

// The score screen: every line with its dots and value, the colonists'
// and the captured colonists' pictures (the colony screen's), the
// eliminated empire's portrait, and the total with the race picks' share.
TEST_F(GameEndTest, TheScoreScreenShowsItsLinesAndPictures) {
  std::strcpy(player[0].emperor_name, "Winner");
  Population(12);
  NUM_PLAYERS = 3;
  player[2].race = 9;
  player[0].met[1] = 1;
  player[0].eliminated_on[2] = 35020;
  player[0].colonists_captured = 6;
  // A pick left unspent: the total shows the share.
  for (int k = 1; k < 31 && Player_Score_Modifier(0) == 100; ++k)
    player[0].race_specials[k] = static_cast<std::int8_t>(player[0].race_specials[k] == 0 ? 2 : 0);
  ASSERT_NE(Player_Score_Modifier(0), 100);
  When([] { return score_screen_up == SCORE_SCREEN_UP && Get_Fade_Percent() == 0; })
      .wait(4)
      .check([] {
        EXPECT_GT(hi.captured_picture_count, 0);
        EXPECT_TRUE(test::Frame_Matches("score_screen", 0x9446872d9e3e2b4aull));
      })
      .key(KEY_ESC);
  Hi_Score_Screen(0);
  EXPECT_TRUE(testenv::All_Sent());
}

TEST_F(GameEndTest, ACheaterIsNotEntered) {
  player[0].cheated = 1;
  Population(12);
  Table(false);
  ASSERT_EQ(Write_HOF_File(), 0);
  When([] { return score_screen_up == SCORE_SCREEN_UP; }).key(KEY_ESC);
  When([] { return Service_Calls("Warning_Box").size() == 1; }).wait(10).click(320, 240);
  When([] {
    return score_screen_up == HALL_OF_FAME_UP;
  }).check([] {
      EXPECT_EQ(entry_to_flash, -1);
    }).click(10, 10);
  End_Of_Game_Hi_Score(0);
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(Service_Calls("Warning_Box").size(), 1u);
  EXPECT_EQ(Service_Calls("Warning_Box")[0].text, Q_Message(QS_CHEATER_NOT_ENTERED));
  ASSERT_TRUE(Read_HOF_File());
  for (int k = 0; k < HOF_ENTRIES; ++k) EXPECT_EQ(hof.score[k], 100 * (k + 1));
}

TEST_F(GameEndTest, AnEntryThatCannotBeWrittenIsShownAsEntered) {
  std::strcpy(player[0].emperor_name, "Winner");
  Population(12);
  Table(false);
  ASSERT_EQ(Write_HOF_File(), 0);
  // The disk is full.
  plat::fs::set_write_failure(ENOSPC);
  When([] { return score_screen_up == SCORE_SCREEN_UP; }).key(KEY_ESC);
  When([] { return Service_Calls("Warning_Box").size() == 1; }).wait(10).click(320, 240);
  When([] { return score_screen_up == HALL_OF_FAME_UP; })
      .check([] {
        ASSERT_EQ(entry_to_flash, 1);
        EXPECT_STREQ(hof.name[1], "Winner");
      })
      .key(KEY_ESC);
  End_Of_Game_Hi_Score(0);
  plat::fs::set_write_failure(0);
  EXPECT_TRUE(testenv::All_Sent());
  // The old file is left as it was.
  ASSERT_TRUE(Read_HOF_File());
  for (int k = 0; k < HOF_ENTRIES; ++k) EXPECT_EQ(hof.score[k], 100 * (k + 1));
}

}  // namespace
