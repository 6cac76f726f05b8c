// The game's own files written safely: another program's temporary file, the
// temporary files a killed save left, and names that are no regular file.
#include "game/model/game_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "tests/game/model/game_fixture.h"

namespace {

using testgame::Read_File;
using testgame::Write_File;

class GameFileTest : public testgame::GameTest {};

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

int Write(const char* name, const std::string& text) {
  return Write_Game_File(name, text.data(), text.size());
}

// Two programs writing one name at once: the other's temporary file (of the
// form every earlier writer used) is neither truncated nor taken.
TEST_F(GameFileTest, AnotherProgramsTemporaryFileIsLeftWhole) {
  Write_File("QOV.SET.new", Bytes("another program's half-written settings"));
  ASSERT_EQ(Write("QOV.SET", "these settings"), 0);
  EXPECT_EQ(Read_File("QOV.SET"), Bytes("these settings"));
  EXPECT_EQ(Read_File("QOV.SET.new"), Bytes("another program's half-written settings"));
}

// A save killed in the middle leaves its temporary file behind; the next
// write into the folder, of any of the game's files, clears it, and only
// the game's own.
TEST_F(GameFileTest, StaleTemporaryFilesOfTheGamesNamesGoWhenTheFolderIsWritten) {
  const char* stale[] = {"SAVE2.GAM.new", "SAVE10.GAM.new.k1LL3d", "HOF.TZ.new.abcdef",
                         "lastrace.rac.new.Z00000", "QOV.SET.new.q0v5e7"};
  for (const char* name : stale) Write_File(name, Bytes("cut short"));
  const std::time_t long_ago = std::time(nullptr) - 3600;
  const timespec times[2] = {{long_ago, 0}, {long_ago, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, plat::fs::resolve("SAVE2.GAM.new").c_str(), times, 0), 0);
  Write_File("notes.txt.new.abcdef", Bytes("not the game's"));

  ASSERT_EQ(Write("SAVE1.GAM", "a save"), 0);
  for (const char* name : stale) EXPECT_FALSE(plat::fs::exists(name)) << name;
  EXPECT_TRUE(plat::fs::exists("notes.txt.new.abcdef"));
  EXPECT_EQ(Read_File("SAVE1.GAM"), Bytes("a save"));
}

// Nothing but a regular file is replaced, and an empty name is refused with
// a reason that says so.
TEST_F(GameFileTest, NamesThatAreNoRegularFileAreRefused) {
  ASSERT_EQ(::mkfifo(plat::fs::resolve("SAVE3.GAM").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(plat::fs::resolve("SAVE4.GAM").c_str(), 0755), 0);
  const struct {
    const char* name;
    int error;
    const char* says;
  } cases[] = {
      {"", plat::fs::kNoName, "no file name"},
      {"SAVE3.GAM", plat::fs::kNotARegularFile, "not a regular file"},
      {"SAVE4.GAM", EISDIR, "folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Write(c.name, "data"), c.error);
    EXPECT_NE(Game_File_Error_Text(c.error).find(c.says), std::string::npos)
        << Game_File_Error_Text(c.error);
  }
  EXPECT_EQ(plat::fs::kind("SAVE3.GAM"), plat::fs::Kind::other);
  EXPECT_EQ(plat::fs::kind("SAVE4.GAM"), plat::fs::Kind::directory);
}

}  // namespace
