/*
 * Tests the file layer against a temporary game folder that the fixture creates, with the layer
 * reset before each test. It checks that names in any case, with either kind of slash, resolve to
 * the spelling on disk. It also covers open, rename and remove, the refusal of anything that is
 * neither a regular file nor a folder, wildcard searches filtered by attribute, the packed date
 * and time of a found file, and free space and the current folder.
 */
#include "platform/fs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

class FsTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::fs::reset(); }
  test::TempGameDir dir;
};

TEST_F(FsTest, ResolvesAnySpelling) {
  std::filesystem::create_directories(dir.File("Data/Sub"));
  dir.Write("Data/Sub/Fonts.Lbx", "x");
  dir.Write("QOV.SET", "y");
  // Both the backslashes and the case are mapped to the spelling on disk, part by part.
  EXPECT_EQ(plat::fs::resolve("data\\SUB\\FONTS.LBX"), dir.File("Data/Sub/Fonts.Lbx"));
  EXPECT_EQ(plat::fs::resolve("qov.set"), dir.File("QOV.SET"));
  // A leading "." is kept as it is and joined under the game folder; only the file name is
  // respelled.
  EXPECT_EQ(plat::fs::resolve(".\\qov.set"), dir.path() + "/./QOV.SET");
  // Absolute names (a data directory) resolve as well.
  EXPECT_EQ(plat::fs::resolve(dir.path() + "/DATA/sub/fonts.lbx"), dir.File("Data/Sub/Fonts.Lbx"));
  // A missing name keeps its spelling below the part that exists.
  EXPECT_EQ(plat::fs::resolve("DATA\\New\\Save1.GAM"), dir.File("Data/New/Save1.GAM"));
  EXPECT_TRUE(plat::fs::exists("DATA"));
  EXPECT_FALSE(plat::fs::exists("nothing"));
  EXPECT_EQ(plat::fs::file_length("data/sub/FONTS.lbx"), 1);
  // A folder has no length, so file_length reports -1, as it does for a missing name.
  EXPECT_EQ(plat::fs::file_length("data"), -1);
  EXPECT_EQ(plat::fs::file_length("nothing"), -1);
  EXPECT_TRUE(plat::fs::is_directory("data/SUB"));
  EXPECT_FALSE(plat::fs::is_directory("data/sub/fonts.lbx"));
  EXPECT_FALSE(plat::fs::is_directory("nothing"));
}

TEST_F(FsTest, OpenRenameRemove) {
  std::uint64_t opens = plat::fs::open_count();
  std::FILE* f = plat::fs::open("New.Txt", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("abc", f);
  std::fclose(f);
  EXPECT_EQ(plat::fs::open("NO.TXT", "rb"), nullptr);
  // Only the open that succeeded is counted; the failed open of NO.TXT is not.
  EXPECT_EQ(plat::fs::open_count() - opens, 1u);
  EXPECT_TRUE(plat::fs::rename("NEW.TXT", "other.txt"));
  EXPECT_EQ(plat::fs::file_length("OTHER.TXT"), 3);
  EXPECT_TRUE(plat::fs::remove("OTHER.TXT"));
  // A second remove of the same name returns false.
  EXPECT_FALSE(plat::fs::remove("OTHER.TXT"));
}

// Anything but a file or a folder is refused at once, in every mode: a
// pipe in place of a save slot or an archive would hold the program in its
// open until a writer came.
TEST_F(FsTest, APipeOrADeviceIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(dir.File("SAVE1.GAM").c_str(), 0644), 0);
  {
    // The pipe's other end held here, so that an open that takes the pipe
    // returns rather than waits.
    const int held = ::open(dir.File("SAVE1.GAM").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // errno is cleared first, so that the value read after the call is the one this open set.
    errno = 0;
    std::FILE* f = plat::fs::open("save1.gam", "rb");
    const int error = errno;
    if (f != nullptr) std::fclose(f);
    ::close(held);
    ASSERT_EQ(f, nullptr);
    // The refusal reports ENXIO, which error_text later describes as not a regular file.
    EXPECT_EQ(error, ENXIO);
  }
  for (const char* mode : {"rb", "r+b", "wb", "ab", "w+b"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(plat::fs::open("SAVE1.GAM", mode), nullptr);
    // A device such as /dev/null is refused in every mode, just like the pipe.
    EXPECT_EQ(plat::fs::open("/dev/null", mode), nullptr);
  }
  EXPECT_NE(plat::fs::error_text(ENXIO).find("not a regular file"), std::string::npos);
  EXPECT_EQ(plat::fs::kind("SAVE1.GAM"), plat::fs::Kind::other);
  // A file opens in every mode, a folder for reading.
  dir.Write("SAVE2.GAM", "abc");
  for (const char* mode : {"rb", "r+b", "ab", "wb"}) {
    std::FILE* f = plat::fs::open("save2.gam", mode);
    EXPECT_NE(f, nullptr) << mode;
    if (f != nullptr) std::fclose(f);
  }
  std::filesystem::create_directory(dir.File("SAVES"));
  // A folder can be opened for reading.
  std::FILE* folder = plat::fs::open("saves", "rb");
  EXPECT_NE(folder, nullptr);
  if (folder != nullptr) std::fclose(folder);
}

TEST_F(FsTest, DirectorySearch) {
  for (const char* name : {"SAVE1.GAM", "save2.gam", "SAVE10.GAM", "notes", "X.GAM.BAK"}) {
    dir.Write(name, "12345");
  }
  // A folder whose name ends in .GAM is found only when the search includes kAttrDirectory.
  std::filesystem::create_directory(dir.File("SAVES.GAM"));
  struct Case {
    const char* pattern;
    std::uint8_t attrib;
    std::set<std::string> names;
  } cases[] = {
      {"SAVE?.GAM", plat::fs::kAttrNormal, {"SAVE1.GAM", "save2.gam"}},
      {"*.gam", plat::fs::kAttrNormal, {"SAVE1.GAM", "save2.gam", "SAVE10.GAM"}},
      {"*.gam", plat::fs::kAttrDirectory, {"SAVE1.GAM", "save2.gam", "SAVE10.GAM", "SAVES.GAM"}},
      {"NOTES.*", plat::fs::kAttrNormal, {"notes"}},
      {"save1.gam", plat::fs::kAttrNormal, {"SAVE1.GAM"}},
      {"none.*", plat::fs::kAttrNormal, {}},
  };
  for (const Case& c : cases) {
    std::set<std::string> found;
    plat::fs::FindData fd;
    for (bool ok = plat::fs::find_first(c.pattern, c.attrib, &fd); ok;
         ok = plat::fs::find_next(&fd)) {
      found.insert(fd.name);
    }
    EXPECT_EQ(found, c.names) << c.pattern;
    // find_next on a finished search keeps returning false.
    EXPECT_FALSE(plat::fs::find_next(&fd));  // a finished search stays finished
  }
  plat::fs::FindData fd;
  ASSERT_TRUE(plat::fs::find_first("*.*", plat::fs::kAttrNormal, &fd));
  // Each file was written with "12345", so its size is 5.
  EXPECT_EQ(fd.size, 5u);
  EXPECT_EQ(fd.attrib, plat::fs::kAttrNormal);
}

TEST_F(FsTest, DosDateAndTime) {
  dir.Write("OLD.DAT", "");
  dir.Set_Time("OLD.DAT", 1996, 3, 5, 13, 45, 31);
  plat::fs::FindData fd;
  ASSERT_TRUE(plat::fs::find_first("old.dat", plat::fs::kAttrNormal, &fd));
  // This is the FAT packing: year - 1980 from bit 9 (1996 gives 16), month from bit 5, and the
  // day; the time holds hour from bit 11, minute from bit 5, and seconds / 2, so 31 seconds gives
  // 15.
  EXPECT_EQ(fd.dos_date, (16 << 9) | (3 << 5) | 5);
  EXPECT_EQ(fd.dos_time, (13 << 11) | (45 << 5) | 15);
}

TEST_F(FsTest, DiskAndDirectory) {
  EXPECT_GT(plat::fs::disk_free(), 0u);
  EXPECT_EQ(plat::fs::current_dir(), dir.path());
  // With an empty game folder, current_dir falls back to the process's working folder; the folder
  // is set back afterwards so that the current folder points into the temporary game folder again.
  plat::fs::set_game_dir("");
  char buf[4096];
  EXPECT_EQ(plat::fs::current_dir(), std::string(::getcwd(buf, sizeof buf)));
  plat::fs::set_game_dir(dir.path());
}

}  // namespace
