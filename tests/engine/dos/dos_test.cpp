#include "engine/dos/dos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "platform/fs.h"
#include "tests/support/temp_dir.h"

namespace {

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::fs::reset();
  }
  test::TempGameDir dir;
};

TEST_F(DosTest, DirEnumeratesAndEnds) {
  dir.Write("SAVE1.GAM", "a");
  dir.Write("save2.gam", "bb");
  dir.Write("A_NAME_TOO_LONG_FOR_DOS.GAM", "c");
  std::filesystem::create_directory(dir.File("DIR.GAM"));
  char found[DOS_NAME_SIZE];
  std::set<std::string> names;
  for (int ok = DIR("*.GAM", found); ok; ok = DIR("", found)) names.insert(found);
  EXPECT_EQ(names, (std::set<std::string>{"SAVE1.GAM", "save2.gam"}));
  std::strcpy(found, "junk");
  EXPECT_EQ(DIR("", found), 0);  // after a finished search
  EXPECT_STREQ(found, "");
  EXPECT_EQ(DIR("NONE.*", found), 0);
  EXPECT_EQ(DIR_DIR("DIR.GAM", found), 0);  // a directory answers 0
  EXPECT_EQ(DIR_DIR("SAVE1.GAM", found), 1);
  EXPECT_STREQ(found, "SAVE1.GAM");
}

TEST_F(DosTest, FileFacts) {
  dir.Write("QOV.SET", std::string(553, 'x'));
  EXPECT_EQ(LOF("qov.set"), 553);
  EXPECT_EQ(LOF("none"), 0);
  EXPECT_EQ(File_Exists("QOV.SET"), 1);
  EXPECT_EQ(File_Exists("none"), 0);
  Delete_File("Qov.Set");
  EXPECT_EQ(File_Exists("QOV.SET"), 0);
  char cwd[CURRENT_DIR_SIZE];
  Current_Dir(cwd);
  EXPECT_EQ(std::string(cwd), dir.path().substr(0, 80));
  EXPECT_GT(Disk_Free(), 0u);
  EXPECT_EQ(Drive_Test(2), 0xFFFF);
  EXPECT_EQ(Drive_Test(0), 0);
  EXPECT_EQ(Windows_Check(), 0);
}

// File_Exists answers as a search for normal files does: names match in
// any case and by wildcards, a folder is no file, nor is a name that ends
// in a separator.
TEST_F(DosTest, FileExistsAsTheSearch) {
  dir.Write("QOV.SET", "x");
  dir.Write("Mixed.Lbx", "x");
  std::filesystem::create_directory(dir.File("SAVES"));
  dir.Write("SAVES/SAVE1.GAM", "x");
  std::filesystem::create_directory(dir.File("FOLDER.LBX"));
  const struct {
    const char* name;
    int exists;
  } cases[] = {
      {"QOV.SET", 1},
      {"qov.set", 1},
      {"MIXED.LBX", 1},
      {"Mixed.Lbx", 1},
      {"Q?V.SET", 1},
      {"*.SET", 1},
      {"QOV.SET.", 1},
      {"SAVES/SAVE1.GAM", 1},
      {"saves\\save1.gam", 1},
      {"SAVES/../QOV.SET", 1},
      {"FOLDER.LBX", 0},
      {"SAVES", 0},
      {"QOV.SET/", 0},
      {"QOV", 0},
      {"", 0},
      {"NONE.LBX", 0},
      {"SAVES/NONE.GAM", 0},
      {"X?.SET", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(File_Exists(c.name), c.exists) << c.name;
}

TEST_F(DosTest, TimeStamp) {
  EXPECT_EQ(Time_Stamp("missing.gam"), nullptr);
  dir.Write("SAVE3.GAM", "");
  dir.Set_Time("SAVE3.GAM", 1996, 3, 5, 9, 7, 41);
  std::tm* t = Time_Stamp("save3.gam");
  ASSERT_EQ(t, &tmbuf);
  EXPECT_EQ(t->tm_year, 1996);  // the full year
  EXPECT_EQ(t->tm_mon, 2);      // March, counted from 0
  EXPECT_EQ(t->tm_mday, 5);
  EXPECT_EQ(t->tm_hour, 9);
  EXPECT_EQ(t->tm_min, 7);
  EXPECT_EQ(t->tm_sec, 40);  // two-second steps
  EXPECT_EQ(t->tm_wday, 0);
}

// The handle the next file opened gets: the lowest one free.
int Next_Handle() {
  std::FILE* probe = std::fopen("/dev/null", "rb");
  const int handle = fileno(probe);
  std::fclose(probe);
  return handle;
}

TEST_F(DosTest, OpenFileCountLooksInTheDataDirectoryToo) {
  // Without fonts.lbx anywhere there is nothing to measure with.
  EXPECT_EQ(Get_Open_File_Count(), 0);
  std::filesystem::create_directory(dir.File("cd"));
  dir.Write("cd/FONTS.LBX", "f");
  Set_Alternate_Path("CD");
  // A file held open, so that a count found through the data directory
  // cannot pass for the 0 of a file not found.
  std::FILE* held = std::fopen(dir.File("cd/FONTS.LBX").c_str(), "rb");
  ASSERT_NE(held, nullptr);
  ASSERT_GT(Next_Handle(), 3);
  EXPECT_EQ(Get_Open_File_Count(), Next_Handle() - 3);
  std::FILE* extra = std::fopen(dir.File("cd/FONTS.LBX").c_str(), "rb");
  EXPECT_EQ(Get_Open_File_Count(), Next_Handle() - 3);
  std::fclose(extra);
  std::fclose(held);
}

}  // namespace
