// Whole-file writes that no careless or concurrent use spoils: what they
// refuse to replace, two writers of one name, and the temporary files a
// killed writer leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace stdfs = std::filesystem;

class SafeWriteTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::fs::reset(); }
  void TearDown() override { plat::fs::reset(); }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir.File(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : stdfs::directory_iterator(dir.path())) {
      names.insert(e.path().filename().string());
    }
    return names;
  }
  // Sets a file's times this many seconds back.
  void Age(const std::string& name, int seconds) const {
    const std::time_t then = std::time(nullptr) - seconds;
    const timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(name).c_str(), times, 0), 0);
  }

  test::TempGameDir dir;
};

int Write(const std::string& name, const std::string& text) {
  return plat::fs::write_whole(name, text.data(), text.size());
}

TEST_F(SafeWriteTest, WritesWholeAndLeavesNoTemporaryFile) {
  ASSERT_EQ(Write("SAVE1.GAM", "first"), 0);
  ASSERT_EQ(Write("save1.gam", "second, longer"), 0);  // the spelling on disk is kept
  EXPECT_EQ(Read("SAVE1.GAM"), "second, longer");
  EXPECT_EQ(Entries(), std::set<std::string>{"SAVE1.GAM"});
  // A file of the process's default permissions, as a plain create makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st;
  ASSERT_EQ(::stat(dir.File("SAVE1.GAM").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// Only a regular file (or a link to one) is ever replaced: a folder, a pipe
// or a link to a pipe stays as it was, and an empty name is refused.
TEST_F(SafeWriteTest, RefusesWhatIsNotARegularFile) {
  stdfs::create_directory(dir.File("FOLDER.GAM"));
  ASSERT_EQ(::mkfifo(dir.File("PIPE.GAM").c_str(), 0644), 0);
  stdfs::create_symlink(dir.File("PIPE.GAM"), dir.File("LINK.GAM"));
  dir.Write("TARGET.GAM", "target");
  stdfs::create_symlink(dir.File("TARGET.GAM"), dir.File("FILELINK.GAM"));
  const struct {
    const char* name;
    int error;
  } cases[] = {
      {"", plat::fs::kNoName},
      {"FOLDER.GAM", EISDIR},
      {"PIPE.GAM", plat::fs::kNotARegularFile},
      {"LINK.GAM", plat::fs::kNotARegularFile},
  };
  const std::set<std::string> before = Entries();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Write(c.name, "data"), c.error);
    EXPECT_FALSE(plat::fs::error_text(c.error).empty());
  }
  EXPECT_EQ(Entries(), before);
  EXPECT_TRUE(stdfs::is_directory(dir.File("FOLDER.GAM")));
  EXPECT_TRUE(stdfs::is_fifo(dir.File("PIPE.GAM")));
  EXPECT_TRUE(stdfs::is_symlink(dir.File("LINK.GAM")));
  // A link to a regular file is replaced by the file; what it named stays.
  EXPECT_EQ(Write("FILELINK.GAM", "new"), 0);
  EXPECT_FALSE(stdfs::is_symlink(dir.File("FILELINK.GAM")));
  EXPECT_EQ(Read("FILELINK.GAM"), "new");
  EXPECT_EQ(Read("TARGET.GAM"), "target");
}

TEST_F(SafeWriteTest, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
  ASSERT_EQ(Write("QOV.SET", "old"), 0);
  plat::fs::set_write_failure(ENOSPC);
  EXPECT_EQ(Write("QOV.SET", "new"), ENOSPC);
  plat::fs::set_write_failure(0);
  EXPECT_EQ(Read("QOV.SET"), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"QOV.SET"});
}

// Another program writing the same name at the same moment has a temporary
// file of its own: this write neither truncates nor renames it, and both
// writes leave a whole file.
TEST_F(SafeWriteTest, AnotherWritersTemporaryFileIsNotTouched) {
  dir.Write("QOV.SET.new", "another program's half");
  const int other = ::open(dir.File("QOV.SET.new").c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  ASSERT_EQ(Write("QOV.SET", "this program's whole"), 0);
  EXPECT_EQ(Read("QOV.SET"), "this program's whole");
  EXPECT_EQ(Read("QOV.SET.new"), "another program's half");
  // A folder under the old temporary name is no obstacle either.
  ::close(other);
  stdfs::remove(dir.File("QOV.SET.new"));
  stdfs::create_directory(dir.File("QOV.SET.new"));
  EXPECT_EQ(Write("QOV.SET", "again"), 0);
  EXPECT_EQ(Read("QOV.SET"), "again");
}

// Two processes writing one name over and over: every write of each
// succeeds, and the file is always one of the two whole.
TEST_F(SafeWriteTest, TwoProcessesWritingOneNameEachSucceed) {
  constexpr int kWrites = 12;
  const std::string texts[2] = {std::string(100000, 'a'), std::string(150000, 'b')};
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      int failed = 0;
      for (int i = 0; i < kWrites; ++i) {
        const std::string text = Read("SAVE1.GAM");
        if (!text.empty() && text != texts[0] && text != texts[1]) ++failed;
        failed += Write("SAVE1.GAM", texts[c]) != 0;
      }
      ::_exit(failed == 0 ? 0 : 1);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::string last = Read("SAVE1.GAM");
  EXPECT_TRUE(last == texts[0] || last == texts[1]);
  EXPECT_EQ(Entries(), std::set<std::string>{"SAVE1.GAM"});
}

// The temporary files a killed writer left: those of the names given, that
// no writer holds, go; a live writer's, another program's and the earlier
// form's while it may still be written stay.
TEST_F(SafeWriteTest, StaleTemporaryFilesOfTheGivenNamesAreCleared) {
  struct Entry {
    const char* name;
    bool stale;
  };
  const Entry entries[] = {
      {"SAVE2.GAM.new.Ab12Cd", true},   // a killed writer's
      {"save2.gam.new.zz99ZZ", true},   // any spelling of the name
      {"QOV.SET.new.000000", true},     // another of the names
      {"SAVE2.GAM.new", true},          // the earlier form, long untouched
      {"QOV.SET.new", false},           // the earlier form, just written
      {"SAVE2.GAM.new.Held01", false},  // a live writer's, locked
      {"SAVE2.GAM.new.abc", false},     // not a name the writer makes
      {"SAVE2.GAM.new.abcdef.x", false},
      {"NOTES.TXT.new.abcdef", false},  // not one of the names
      {"SAVE2.GAM", false},
  };
  for (const Entry& e : entries) dir.Write(e.name, "x");
  Age("SAVE2.GAM.new", 3600);
  stdfs::create_directory(dir.File("SAVE3.GAM.new.abcdef"));  // a folder is never removed
  const int held = ::open(dir.File("SAVE2.GAM.new.Held01").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  const int removed =
      plat::fs::clear_stale_temps("SAVE9.GAM", {"SAVE2.GAM", "SAVE3.GAM", "QOV.SET"});
  ::close(held);
  std::set<std::string> expected = {"SAVE3.GAM.new.abcdef"};
  int stale = 0;
  for (const Entry& e : entries) {
    if (!e.stale) expected.insert(e.name);
    stale += e.stale;
  }
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(removed, stale);
  // Once its writer is gone, the held one is stale too.
  EXPECT_EQ(plat::fs::clear_stale_temps("SAVE9.GAM", {"SAVE2.GAM"}), 1);
  EXPECT_FALSE(stdfs::exists(dir.File("SAVE2.GAM.new.Held01")));
}

}  // namespace
