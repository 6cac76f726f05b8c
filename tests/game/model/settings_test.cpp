// The settings record and "QOV.SET".
#include "game/model/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "game/model/savegame.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "platform/fs.h"
#include "tests/game/model/game_fixture.h"

namespace {

using testgame::Read_File;
using testgame::Write_File;

class SettingsTest : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {false, false, false}; }
};

std::vector<std::uint8_t> Bytes_Of(const s_settings& s) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&s);
  return std::vector<std::uint8_t>(p, p + sizeof s);
}

TEST_F(SettingsTest, DefaultsAreWrittenToANewFile) {
  Set_Default_Game_Settings();
  const auto file = Read_File("QOV.SET");
  ASSERT_EQ(file.size(), 553u);
  EXPECT_EQ(file[226] | (file[227] << 8), 130);
  EXPECT_EQ(file, Bytes_Of(settings));
  const std::uint8_t expected[][2] = {
      {0, 1},   {1, 1},   {2, 1},   {3, 0},   {5, 1},   {6, 1},    {7, 0},   {8, 1},   {9, 1},
      {11, 1},  {17, 1},  {18, 50}, {19, 1},  {20, 50}, {21, 255}, {182, 1}, {210, 0}, {211, 1},
      {212, 0}, {213, 5}, {214, 1}, {215, 1}, {216, 1}, {217, 1},  {222, 2}, {224, 1}};
  for (const auto& [offset, value] : expected) EXPECT_EQ(file[offset], value) << int(offset);
  // The multiplayer game's name: "QOV-" and a digit.
  EXPECT_EQ(std::strncmp(settings.game_name, "QOV-", 4), 0);
  EXPECT_TRUE(settings.game_name[4] >= '0' && settings.game_name[4] <= '9');
  EXPECT_EQ(+settings.game_name[5], '\0');
  // The modem defaults.
  EXPECT_EQ(+settings.modem_comm.baud_rate, 19200);
  EXPECT_EQ(+settings.modem_comm.parity, 'E');
  EXPECT_EQ(+settings.modem_comm.word_length, 7);
  EXPECT_STREQ(settings.modem_init.clear, "ATZ");
  EXPECT_STREQ(settings.modem_init.init, "AT &K0 M1 &D2");
  EXPECT_STREQ(settings.modem_init.hang_up, "AT H0 S0=0");
  EXPECT_STREQ(settings.modem_init.number, "5551212");
  EXPECT_EQ(+settings.modem_init.tone_dialing, 1);
  // The reserved tail stays zero.
  for (int i = 228; i < 553; ++i) ASSERT_EQ(file[i], 0) << i;
}

// A game seeded on the command line makes the same settings file on every
// run: the game name's digit is the seed's, not the clock's.
TEST_F(SettingsTest, SeededDefaultsTakeNothingFromTheClock) {
  cmd_line_seed = 1234;
  Set_Default_Game_Settings();
  EXPECT_STREQ(settings.game_name, "QOV-4");
  const auto first = Read_File("QOV.SET");
  Set_Default_Game_Settings();
  EXPECT_EQ(Read_File("QOV.SET"), first);
  cmd_line_seed = 0;
}

TEST_F(SettingsTest, OlderVersionIsRestampedAndNothingElseChanges) {
  Set_Default_Game_Settings();
  auto file = Read_File("QOV.SET");
  file[226] = 129;
  file[213] = 3;
  file[400] = 0x5A;  // reserved bytes survive
  Write_File("QOV.SET", file);
  Load_Game_Settings();
  ASSERT_NE(+settings.version, 130);
  Update_Game_Settings_Version_Number();
  const auto after = Read_File("QOV.SET");
  ASSERT_EQ(after.size(), 553u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i == 226) {
      EXPECT_EQ(after[i], 130);
    } else {
      EXPECT_EQ(after[i], file[i]) << i;
    }
  }
  EXPECT_EQ(+settings.version, 130);
  EXPECT_EQ(+settings.num_players, 3);
}

TEST_F(SettingsTest, ShortFileGetsDefaultsForWhatIsMissing) {
  std::vector<std::uint8_t> file(20, 0);
  file[18] = 77;  // sound volume
  Write_File("QOV.SET", file);
  Load_Game_Settings();
  EXPECT_EQ(+settings.sound_volume, 77);
  EXPECT_EQ(+settings.music_volume, 50);
  EXPECT_EQ(+settings.num_players, 5);
  EXPECT_EQ(+settings.version, 130);
  EXPECT_EQ(Read_File("QOV.SET"), Bytes_Of(settings));  // repaired on disk
}

TEST_F(SettingsTest, BytesThatIndexTablesAreBroughtBackInRange) {
  Set_Default_Game_Settings();
  struct Case {
    int offset;
    std::uint8_t bad;
    std::uint8_t loaded;
  };
  const Case cases[] = {
      {210, 6, 0},     // language
      {212, 5, 0},     // difficulty
      {213, 1, 5},     // players
      {213, 9, 5},     //
      {214, 4, 1},     // galaxy size
      {215, 3, 1},     // galaxy age
      {217, 3, 1},     // technology level
      {21, 10, 255},   // last save slot
      {22, 9, 0},      // multiplayer connection
      {18, 200, 100},  // sound volume
      {20, 101, 100},  // music volume
  };
  const auto good = Read_File("QOV.SET");
  for (const Case& c : cases) {
    auto file = good;
    file[c.offset] = c.bad;
    Write_File("QOV.SET", file);
    Load_Game_Settings();
    EXPECT_EQ(Bytes_Of(settings)[c.offset], c.loaded) << c.offset;
  }
  // Texts read from the file end within their fields.
  auto file = good;
  std::memset(file.data() + 23, 'A', 9);
  std::memset(file.data() + 139, '5', 40);
  Write_File("QOV.SET", file);
  Load_Game_Settings();
  EXPECT_EQ(std::strlen(settings.game_name), 8u);
  EXPECT_EQ(std::strlen(settings.modem_init.number), 39u);
}

TEST_F(SettingsTest, SessionSettingsKeepTheStoredGalaxy) {
  Set_Default_Game_Settings();
  settings.num_players = 3;  // the galaxy being played
  settings.autosave = 0;     // an option changed during play
  Save_Session_Related_Settings();
  const auto file = Read_File("QOV.SET");
  EXPECT_EQ(file[213], 5);
  EXPECT_EQ(file[11], 0);
}

TEST_F(SettingsTest, SessionSettingsRecreateAMissingFile) {
  Set_Default_Game_Settings();
  plat::fs::remove("QOV.SET");
  settings.autosave = 0;
  Save_Session_Related_Settings();
  const auto file = Read_File("QOV.SET");
  ASSERT_EQ(file.size(), 553u);
  EXPECT_EQ(file[11], 0);
}

// A settings file that cannot be written (a full disk, a folder the player
// may not write) costs the saving of the settings, never the game: the
// start goes on, every writer fails quietly but the first change of an
// option, which tells in one box what is wrong and where, once a session.
TEST_F(SettingsTest, UnwritableSettingsAreKeptForTheSessionAndToldOnce) {
  Set_Default_Game_Settings();
  const auto stored = Read_File("QOV.SET");
  plat::fs::set_write_failure(ENOSPC);
  Start_Service_Log();
  settings.autosave = 0;
  EXPECT_EQ(Save_Game_Settings(), 0);
  Write_Game_Settings();  // the start's write: no end of the program
  EXPECT_TRUE(Service_Calls("Message_Box").empty());
  Save_Session_Related_Settings();
  Save_Session_Related_Settings();
  Tell_Settings_Fault();
  plat::fs::set_write_failure(0);
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& text = boxes[0].text;
  EXPECT_EQ(text.rfind("QOV.SET in ", 0), 0u) << text;
  EXPECT_NE(text.find(std::strerror(ENOSPC)), std::string::npos) << text;
  EXPECT_NE(text.find("kept for this game but cannot be saved"), std::string::npos) << text;
  EXPECT_EQ(Read_File("QOV.SET"), stored);
  EXPECT_EQ(settings.autosave, 0);  // the live option stays as chosen
}

// What kept the settings from their file, and where, as the box says it.
TEST_F(SettingsTest, AFolderUnderTheFilesNameIsToldAndTheDefaultsPlayed) {
  const std::string folder = plat::fs::current_dir();
  const std::string shown =
      folder.size() <= 34 ? folder : "..." + folder.substr(folder.size() - 31);
  // A folder where the file belongs: nothing can be read or written.
  ASSERT_EQ(::mkdir(plat::fs::resolve("QOV.SET").c_str(), 0755), 0);
  Start_Service_Log();
  Set_Default_Game_Settings();
  Tell_Settings_Fault();
  Tell_Settings_Fault();
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "QOV.SET in " + shown +
                               " is a folder, not a file.\nThe settings are kept for this game "
                               "but cannot be saved.");
  EXPECT_TRUE(plat::fs::is_directory("QOV.SET"));
  EXPECT_EQ(settings.version, SETTINGS_VERSION);  // the defaults in play
}

// A file that is there but cannot be read (a link that leads nowhere but to
// itself stops root as well): the defaults, and why.
TEST_F(SettingsTest, AFileThatCannotBeReadGivesTheDefaultsAndSaysWhy) {
  const std::string folder = plat::fs::current_dir();
  const std::string shown =
      folder.size() <= 34 ? folder : "..." + folder.substr(folder.size() - 31);
  ASSERT_EQ(::symlink("QOV.SET", plat::fs::resolve("QOV.SET").c_str()), 0);
  Start_Service_Log();
  Load_Game_Settings();
  Tell_Settings_Fault();
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "QOV.SET in " + shown + " cannot be read (" + std::strerror(ELOOP) +
                               ").\nThe default settings are used.");
  EXPECT_EQ(settings.version, SETTINGS_VERSION);
  EXPECT_EQ(settings.sound_volume, 50);
}

// A game folder the player may not write: the settings are played with and
// the box names the folder. Root writes any folder, so this needs a user.
TEST_F(SettingsTest, AFolderThatCannotBeWrittenIsNamed) {
  const std::string folder = plat::fs::current_dir();
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  if (::access(folder.c_str(), W_OK) == 0) {
    ::chmod(folder.c_str(), 0755);
    GTEST_SKIP() << "this user writes a folder of mode 555 (root): nothing to refuse";
  }
  Start_Service_Log();
  Set_Default_Game_Settings();
  Tell_Settings_Fault();
  ::chmod(folder.c_str(), 0755);
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("The folder ", 0), 0u) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(std::string("cannot be written (") + std::strerror(EACCES)),
            std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(settings.version, SETTINGS_VERSION);
}

TEST_F(SettingsTest, OneSpellingOnDisk) {
  Write_File("qov.set", std::vector<std::uint8_t>(553, 0));
  Set_Default_Game_Settings();
  ASSERT_EQ(Save_Game_Settings(), 1);
  int found = 0;
  plat::fs::FindData data;
  for (bool ok = plat::fs::find_first("*.set", plat::fs::kAttrNormal, &data); ok;
       ok = plat::fs::find_next(&data)) {
    ++found;
  }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Read_File("QOV.SET"), Bytes_Of(settings));
}

TEST_F(SettingsTest, SettingsOfASavedGameAreExported) {
  std::vector<std::uint8_t> game(208000);
  for (int i = 0; i < 553; ++i) game[46 + i] = static_cast<std::uint8_t>(i * 7);
  Write_File("SAVE1.GAM", game);
  ASSERT_EQ(Save_Out_Settings_To_Temp_File(1, "set.tmp"), 1);
  EXPECT_EQ(Read_File("set.tmp"), std::vector<std::uint8_t>(game.begin() + 46, game.begin() + 599));
  s_settings read;
  ASSERT_EQ(Read_Settings_From_Save_File(0, &read), 1);
  EXPECT_EQ(Bytes_Of(read), Read_File("set.tmp"));
  EXPECT_EQ(Save_Out_Settings_To_Temp_File(2, "set.tmp"), 0);
  EXPECT_EQ(Read_Settings_From_Save_File(1, &read), 0);
  Write_File("SAVE3.GAM", std::vector<std::uint8_t>(300));  // too short
  EXPECT_EQ(Save_Out_Settings_To_Temp_File(3, "other.tmp"), 0);
  EXPECT_FALSE(plat::fs::exists("other.tmp"));
}

}  // namespace
