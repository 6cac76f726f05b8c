// The command line, the data-path file, the language file and the choice of
// the first screen.
#include "game/shell/startup/start_up.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/multiplayer.h"
#include "platform/fs.h"
#include "tests/game/model/game_fixture.h"
#include "tests/support/fatal.h"

namespace {

using testgame::GameTest;
using testgame::Read_File;
using testgame::Write_File;

// argv of a command line (program name first).
struct Args {
  // Each pointer in ptrs points into a string in words, so words must not change after
  // construction; the closing null pointer ends the array as argv is ended for main.
  std::vector<std::string> words;
  std::vector<char*> ptrs;
  explicit Args(std::initializer_list<const char*> list) : words(list.begin(), list.end()) {
    for (auto& w : words) ptrs.push_back(w.data());
    ptrs.push_back(nullptr);
  }
  // argc counts the words only, not the closing null pointer.
  int argc() const { return static_cast<int>(words.size()); }
  char** argv() { return ptrs.data(); }
};

// A number after the key is parsed with its sign, and text that is not a number gives 0.
TEST(ValueFromString, NumberFollowsTheKey) {
  EXPECT_EQ(Get_Value_From_String("/seed=", "/seed=1234"), 1234);
  EXPECT_EQ(Get_Value_From_String("/seed=", "/seed=-7"), -7);
  EXPECT_EQ(Get_Value_From_String("/seed=", "/seed=x"), 0);
  EXPECT_EQ(Get_Value_From_String("/seed=", "/seed="), 0);
  // The key's length is skipped from the start of the argument.
  EXPECT_EQ(Get_Value_From_String("/seed=", "a/seed=5"), 0);
  // An argument shorter than the key gives 0.
  EXPECT_EQ(Get_Value_From_String("/seed=", "/s"), 0);
  // An over-long number is only required to give something other than 0; its exact value is left
  // open.
  const std::string long_arg = "/seed=" + std::string(400, '9');
  EXPECT_NE(Get_Value_From_String("/seed=", long_arg.c_str()), 0);
}

class CommandLineTest : public GameTest {};

TEST_F(CommandLineTest, OptionsSetTheirValues) {
  skip_intro = 1;
  cmd_line_seed = 5;
  Args a{"astrarch", "/seed=31337", "/monsters=260", "/nolog", "/maps=3", "/quickstart"};
  Check_Command_Line_Parameters(a.argc(), a.argv());
  EXPECT_EQ(cmd_line_seed, 31337);
  // 260 is 256 + 4, so only the low byte, 4, is kept.
  EXPECT_EQ(user_wants_n_space_monsters, 4);  // low byte
  EXPECT_EQ(net_log_enabled, 0);
  EXPECT_EQ(skip_intro, 0);  // cleared before the scan
  EXPECT_EQ(maps_to_generate, 0);
  // A scan without "/seed=" leaves cmd_line_seed at 0, not at the 31337 of the scan before, so
  // each scan starts from cleared values.
  Args b{"astrarch", "/skipintro"};
  Check_Command_Line_Parameters(b.argc(), b.argv());
  EXPECT_EQ(skip_intro, 1);
  EXPECT_EQ(cmd_line_seed, 0);
}

TEST_F(CommandLineTest, FirstMatchingOptionOfAnArgumentDecides) {
  // "/seed=" comes before "/skipintro" in the option order.
  Args a{"astrarch", "/skipintro/seed=9"};
  // Only the first matching key is applied to an argument, so "/skipintro" in it is never acted
  // on.
  Check_Command_Line_Parameters(a.argc(), a.argv());
  EXPECT_EQ(skip_intro, 0);
  EXPECT_EQ(cmd_line_seed, 0);  // the number after the key's length is "ro/seed=9"
}

// EXPECT_FATAL checks the exit status, here 0, and the message the program ends with.
TEST_F(CommandLineTest, DateEndsTheProgramNormally) {
  Args a{"astrarch", "/date"};
  EXPECT_FATAL(Check_Command_Line_Parameters(a.argc(), a.argv()), 0, "Mar 26 1997");
}

// argv[0] is never scanned, even when its path holds option strings.
TEST_F(CommandLineTest, TheProgramsOwnPathIsNoOption) {
  Args a{"/opt/date/skipintro/seed=7/astrarch"};
  Check_Command_Line_Parameters(a.argc(), a.argv());
  EXPECT_EQ(skip_intro, 0);
  EXPECT_EQ(cmd_line_seed, 0);
}

TEST_F(CommandLineTest, SavesetExportsTheSettingsOfTheSlot) {
  // The 553 bytes at offset 46 hold 0 to 552 and everything else holds 0xCC, so the comparison
  // below shows that exactly that slice, bytes 46 to 598, is written out.
  std::vector<std::uint8_t> game(208000, 0xCC);
  for (int i = 0; i < 553; ++i) game[46 + i] = static_cast<std::uint8_t>(i);
  Write_File("SAVE1.GAM", game);
  Args a{"astrarch", "/saveset=1"};
  EXPECT_FATAL(Check_Command_Line_Parameters(a.argc(), a.argv()), 0,
               "settings from SAVE1.GAM saved to SET.TMP");
  EXPECT_EQ(Read_File("set.tmp"), std::vector<std::uint8_t>(game.begin() + 46, game.begin() + 599));
}

TEST_F(CommandLineTest, SavesetWithoutASlotFileFails) {
  // "x" reads as 0 and so names SAVE0.GAM; slot 7 has no file; the 100-byte SAVE2.GAM ends before
  // offset 599, where the slice exported above ends.
  Args letters{"astrarch", "/saveset=x"};
  EXPECT_FATAL(Check_Command_Line_Parameters(letters.argc(), letters.argv()), 1,
               "Unable to open SAVE0.GAM");
  Args missing{"astrarch", "/saveset=7"};
  EXPECT_FATAL(Check_Command_Line_Parameters(missing.argc(), missing.argv()), 1,
               "Unable to open SAVE7.GAM");
  Write_File("SAVE2.GAM", std::vector<std::uint8_t>(100));
  Args cut{"astrarch", "/saveset=2"};
  EXPECT_FATAL(Check_Command_Line_Parameters(cut.argc(), cut.argv()), 1,
               "Unable to convert settings saved in SAVE2.GAM");
  // None of the failed exports leaves a set.tmp behind.
  EXPECT_FALSE(plat::fs::exists("set.tmp"));
}

// A number too large for a save file's is refused with a clear message; it
// never wraps round to another file's number (99999999999 would read as
// 1215752191, whose file here holds a game).
TEST_F(CommandLineTest, SavesetRefusesANumberOutOfRange) {
  std::vector<std::uint8_t> game(208000, 0xCC);
  // Files exist under both wrapped numbers, so a wrap would open one of them instead of ending
  // with an out-of-range message.
  Write_File("SAVE1215752191.GAM", game);
  Write_File("SAVE-1215752191.GAM", game);
  const struct {
    const char* arg;
    int code;
    const char* message;
  } cases[] = {
      {"/saveset=99999999999", 1, "The save file number in /saveset=99999999999 is out of range"},
      {"/saveset=-99999999999", 1, "The save file number in /saveset=-99999999999 is out of range"},
      {"/saveset=2147483648", 1, "The save file number in /saveset=2147483648 is out of range"},
      {"/saveset=99999999999999999999999", 1, "is out of range"},
      {"/saveset=2147483647", 1, "Unable to open SAVE2147483647.GAM"},
  };
  for (const auto& c : cases) {
    Args a{"astrarch", c.arg};
    EXPECT_FATAL(Check_Command_Line_Parameters(a.argc(), a.argv()), c.code, c.message) << c.arg;
  }
  EXPECT_FALSE(plat::fs::exists("set.tmp"));
}

class DataPathTest : public GameTest {};

TEST_F(DataPathTest, MissingIniEndsTheProgram) {
  // The archive is present but the INI file is not, and the missing INI alone ends the program
  // with status 1.
  Write_File("diplomat.lbx", {1});
  EXPECT_FATAL(Set_Qov_Alt_Path(), 1, "DODEDAZ.INI not found. Please Re-Install Astrarch.");
}

TEST_F(DataPathTest, MissingDiplomatArchiveEndsTheProgram) {
  // The INI names a directory that does not exist, and the working directory has no DIPLOMAT.LBX
  // either.
  Write_File("DODEDAZ.INI", {'n', 'o', 'w', 'h', 'e', 'r', 'e', '\n'});
  EXPECT_FATAL(Set_Qov_Alt_Path(), 1,
               "Cannot locate all game files.  Please insert CD or re-install.");
}

TEST_F(DataPathTest, ArchiveHereOrInTheNamedDirectory) {
  // A single "." names the working directory.
  Write_File("DODEDAZ.INI", {'.', '\n'});
  Write_File("DIPLOMAT.LBX", {1});
  Set_Qov_Alt_Path();  // found in the working directory

  plat::fs::remove("DIPLOMAT.LBX");
  ASSERT_EQ(::mkdir(plat::fs::resolve("cd").c_str(), 0755), 0);
  Write_File("cd/diplomat.lbx", {1});
  // A POSIX path, with a DOS line end.
  const std::string line = plat::fs::resolve("cd") + "\r\n";
  Write_File("dodedaz.ini", std::vector<std::uint8_t>(line.begin(), line.end()));
  Set_Qov_Alt_Path();
  const std::string with_slash = plat::fs::resolve("cd") + "/\n";
  Write_File("dodedaz.ini", std::vector<std::uint8_t>(with_slash.begin(), with_slash.end()));
  Set_Qov_Alt_Path();
}

// Started outside a data directory, the program says where it looked and
// how to name one; the archive found here or in the second directory passes.
TEST_F(DataPathTest, MissingFontArchiveSaysWhereItLookedAndWhatToDo) {
  // The expected messages are patterns: ".*" skips text, and the parentheses below are escaped.
  EXPECT_FATAL(Check_Data_Directory("fonts.lbx"), 1,
               "no fonts.lbx in .*started in.*--data DIR.*scripts/run");
  ASSERT_EQ(::mkdir(plat::fs::resolve("cd").c_str(), 0755), 0);
  Set_Alternate_Path("cd");
  EXPECT_FATAL(Check_Data_Directory("fonts.lbx"), 1, "or in .*/cd \\(named by DODEDAZ.INI\\)");
  // The archive is found whatever the case of its name: FONTS.LBX in cd and Fonts.lbx here both
  // pass the check for fonts.lbx.
  Write_File("cd/FONTS.LBX", {1});
  Check_Data_Directory("fonts.lbx");
  Set_Alternate_Path("");
  Write_File("Fonts.lbx", {1});
  Check_Data_Directory("fonts.lbx");
}

// Although the file says 3 and settings held 4, the language ends at 0; the unary plus prints it
// as a number.
TEST_F(DataPathTest, LanguageFileNeverChangesTheLanguage) {
  Write_File("language.ini", {'3', '\n'});
  settings.language = 4;
  Set_Qov_Language();
  EXPECT_EQ(+settings.language, 0);
}

class FirstScreenTest : public GameTest {};

// With no autosave the main menu is chosen, and temp_string keeps the first argument, or stays
// empty without one.
TEST_F(FirstScreenTest, MainMenuWithoutQOrWithoutAutosave) {
  Args plain{"astrarch"};
  Choose_First_Screen(plain.argc(), plain.argv());
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  EXPECT_STREQ(temp_string, "");
  Args q{"astrarch", "q"};
  Choose_First_Screen(q.argc(), q.argv());
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  EXPECT_STREQ(temp_string, "q");
}

TEST_F(FirstScreenTest, QLoadsTheAutosave) {
  testgame::Make_Small_Game();
  ASSERT_EQ(Save_Game(AUTOSAVE_SLOT), 1);
  // stardate is set to 1 first, so the 35012 afterwards can only come from loading the autosave.
  stardate = 1;
  Args q{"astrarch", "quick"};
  Choose_First_Screen(q.argc(), q.argv());
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(stardate, 35012);
  // "q" and "quick" load the autosave; "x" does not.
  Args other{"astrarch", "x"};
  Choose_First_Screen(other.argc(), other.argv());
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
}

TEST_F(FirstScreenTest, QWithAHotSeatAutosaveGoesToPlayerSelection) {
  testgame::Make_Small_Game();
  game_type = GAME_HOTSEAT;
  ASSERT_EQ(Save_Game(AUTOSAVE_SLOT), 1);
  // The hot-seat type comes back from the autosave, overriding the GAME_SINGLE set after saving.
  game_type = GAME_SINGLE;
  Args q{"astrarch", "q"};
  Choose_First_Screen(q.argc(), q.argv());
  EXPECT_EQ(game_type, GAME_HOTSEAT);
  EXPECT_EQ(current_screen, SCREEN_HOTSEAT_SELECT);
}

TEST_F(FirstScreenTest, QWithADamagedAutosaveGoesToTheMainMenu) {
  // 1000 zero bytes under SAVE10.GAM cannot be loaded, and the start falls back to the main menu.
  Write_File("SAVE10.GAM", std::vector<std::uint8_t>(1000));
  Args q{"astrarch", "q"};
  Choose_First_Screen(q.argc(), q.argv());
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
}

TEST_F(CommandLineTest, FixedSeedGivesTheSameSequenceAndZeroMeansNone) {
  Args a{"astrarch", "/seed=4711"};
  Check_Command_Line_Parameters(a.argc(), a.argv());
  // Each call applies cmd_line_seed again, so the second run repeats the first sequence.
  Set_Game_Random_Seed();
  EXPECT_EQ(Get_Random_Seed(), 4711u);
  std::vector<int> first, second;
  for (int i = 0; i < 8; ++i) first.push_back(Random(1000));
  Set_Game_Random_Seed();
  for (int i = 0; i < 8; ++i) second.push_back(Random(1000));
  EXPECT_EQ(first, second);
  Args none{"astrarch", "/seed=0"};
  Check_Command_Line_Parameters(none.argc(), none.argv());
  EXPECT_EQ(cmd_line_seed, 0);
  // With seed 0 the old seed 4711 is not reused.
  Set_Random_Seed(4711);
  Set_Game_Random_Seed();  // randomised from the clock instead
  EXPECT_NE(Get_Random_Seed(), 4711u);
}

// Empty targets compared only by their addresses.
void Redraw_A() {}
void Redraw_B() {}
int executed = 0;
// Counts its calls, to show which functions Execute_Auto_Function runs.
void Counting_Redraw() {
  ++executed;
}

TEST_F(CommandLineTest, RefreshModeAndAutoFunctionHelpers) {
  const struct {
    int mode, flag;
  } modes[] = {{1, 2}, {2, 3}, {0, 0}, {7, 0}};  // 7: nothing changes
  for (const auto& m : modes) {
    // Mode 1 gives flag 2, mode 2 gives 3 and mode 0 gives 0; mode 7 runs after mode 0, so its
    // expected 0 is the flag that mode 0 left.
    refresh_mode = static_cast<std::uint8_t>(m.mode);
    Set_Refresh();
    EXPECT_EQ(screen_refresh_flag, m.flag) << m.mode;
  }

  function = Redraw_A;
  Auto_Function_Ptr kept = nullptr;
  // Get_Auto_Function copies the current function into kept, so Put_Auto_Function can restore it
  // after Redraw_B.
  Get_Auto_Function(&kept);
  EXPECT_EQ(kept, Redraw_A);
  Put_Auto_Function(Redraw_B);
  EXPECT_EQ(function, Redraw_B);
  Put_Auto_Function(kept);
  EXPECT_EQ(function, Redraw_A);
  executed = 0;
  // A null function is skipped and only Counting_Redraw runs, so the count ends at 1.
  Execute_Auto_Function(nullptr);
  Execute_Auto_Function(Counting_Redraw);
  EXPECT_EQ(executed, 1);
}

TEST(EndTexts, ByLanguage) {
  // Languages 5 and 9 are outside the texts' tables and fall back to the English text.
  EXPECT_STREQ(Thank_You_Text(0), "Thanks for playing Astrarch");
  EXPECT_STREQ(Thank_You_Text(1), "Danke, da\xE1 Sie Astrarch gew\x84hlt haben.");
  EXPECT_STREQ(Thank_You_Text(5), "Thanks for playing Astrarch");
  EXPECT_STREQ(Loading_Text(4), "Caricamento di Astrarch. Attendere, prego...");
  EXPECT_STREQ(Loading_Text(9), "Loading Astrarch, please wait....");
}

}  // namespace
