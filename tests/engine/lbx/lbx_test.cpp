#include "engine/lbx/lbx.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "platform/fs.h"
#include "platform/mem.h"
#include "tests/support/fatal.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"

namespace {

using standin::Bytes;

Bytes Fill(std::size_t n, std::uint8_t first) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i);
  return b;
}

Bytes Records(std::uint16_t count, std::uint16_t size) {
  Bytes records(std::size_t{count} * size);
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = static_cast<std::uint8_t>(i);
  return standin::Record_Entry(count, size, records.data());
}

class LbxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::mem::reset();
    plat::fs::reset();
    // Entries: 0 ten bytes, 1 empty, 2 a record entry of 5 records of 6 bytes.
    standin::Write_Lbx(dir.File("ALPHA.LBX"), {Fill(10, 1), Bytes{}, Records(5, 6)});
    standin::Write_Lbx(dir.File("beta.lbx"), {Fill(3, 100)});
  }
  void TearDown() override { Farload_Close(); }

  // Writes a copy of ALPHA.LBX with the header changed by edit, or cut short.
  void Damaged(const std::string& name, void (*edit)(struct_lbx_header*), long cut = -1) {
    std::FILE* f = std::fopen(dir.File("ALPHA.LBX").c_str(), "rb");
    std::vector<std::uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    if (edit) edit(reinterpret_cast<struct_lbx_header*>(bytes.data()));
    if (cut >= 0) bytes.resize(static_cast<std::size_t>(cut));
    dir.Write(name, std::string(bytes.begin(), bytes.end()));
  }

  test::TempGameDir dir;
};

TEST_F(LbxTest, LoadsWholeEntriesAndRecords) {
  std::uint8_t* p = Farload("alpha.lbx", 0);  // any case
  EXPECT_EQ(0, std::memcmp(p, Fill(10, 1).data(), 10));
  std::uint8_t* r = Farload_Data("ALPHA.LBX", 2, 1, 3, 6);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(r[i], 6 + i);
  EXPECT_EQ(Get_Farload_Data_Record_Count("ALPHA.LBX", 2), 5);
  EXPECT_NE(Farload("ALPHA.LBX", 1), nullptr);  // an empty entry still loads
  std::uint8_t buffer[12] = {};
  EXPECT_EQ(Farload_Data_Static("ALPHA.LBX", 2, buffer, 3, 2, 6), buffer);
  EXPECT_EQ(buffer[0], 18);
  EXPECT_EQ(buffer[11], 29);
}

TEST_F(LbxTest, BlockLoadsFillFrontToBackAndReportWhenFull) {
  std::uint8_t* block = Allocate_Space(24);
  std::uint8_t* a = Far_Reload_Next("ALPHA.LBX", 0, block);  // 10 -> 12 bytes
  std::uint8_t* b = Far_Reload_Next("BETA.LBX", 0, block);   // 3 -> 4 bytes
  EXPECT_EQ(a, block);
  EXPECT_EQ(b, block + 12);
  EXPECT_EQ(Block_Used(block), 16);
  EXPECT_EQ(Far_Reload("ALPHA.LBX", 0, block), block);  // first: empties the block
  EXPECT_EQ(Block_Used(block), 12);
  EXPECT_EQ(Far_Reload_Next_Data("ALPHA.LBX", 2, block, 0, 2, 6), block + 12);
  EXPECT_FATAL(Far_Reload_Next("ALPHA.LBX", 0, block), 1,
               "^ALPHA.LBX \\[entry 0\\]  failed to reload. Allocation too small\n$");
}

TEST_F(LbxTest, ErrorCodes) {
  Damaged("NOTLBX.LBX", [](struct_lbx_header* h) { h->magic_number = 0x1234; });
  struct Case {
    const char* file;
    std::int32_t entry;
    const char* message;
  } cases[] = {
      {"ALPHA.LBX", -1, "^ALPHA.LBX \\[entry -1\\]  has an improper entry number.\n$"},
      {"MISSING.LBX", -1, "^MISSING.LBX \\[entry -1\\]  has an improper entry number.\n$"},
      {"MISSING.LBX", 0, "^MISSING.LBX \\[entry 0\\]  could not be found.\n$"},
      {"ALPHA.LBX", 3, "^ALPHA.LBX \\[entry 3\\]  exceeds number of LBX entries\n$"},
      {"NOTLBX.LBX", 0, "^NOTLBX.LBX \\[entry 0\\]  is not an LBX file\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FATAL(Farload(c.file, c.entry), 1, c.message);
  }
  std::uint8_t* last = Farload("ALPHA.LBX", 2);  // entries - 1 loads
  EXPECT_EQ(last[0], 5);
}

// An archive that is there but cannot be used says what is wrong and where,
// here or in the second directory, not that it could not be found.
TEST_F(LbxTest, AnArchiveThatCannotBeReadSaysWhyAndWhere) {
  std::filesystem::create_directory(dir.File("FOLDER.LBX"));
  std::filesystem::create_symlink("LOOP.LBX", dir.File("LOOP.LBX"));
  std::filesystem::create_directories(dir.File("cd/SECOND.LBX"));
  const std::string loop = std::strerror(ELOOP);
  struct Case {
    const char* file;
    const char* second;
    std::string message;
  } cases[] = {
      {"FOLDER.LBX", "",
       "^FOLDER.LBX \\[entry 0\\]  is a folder, not an archive: " + dir.File("FOLDER.LBX") +
           ".\n$"},
      {"LOOP.LBX", "",
       "^LOOP.LBX \\[entry 0\\]  cannot be read \\(" + loop + "\\): " + dir.File("LOOP.LBX") +
           ".\n$"},
      {"SECOND.LBX", "cd", "is a folder, not an archive: " + dir.File("cd/SECOND.LBX")},
      {"MISSING.LBX", "cd", "^MISSING.LBX \\[entry 0\\]  could not be found.\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Set_Alternate_Path(c.second);
    EXPECT_FATAL(Farload(c.file, 0), 1, c.message);
  }
  // Unreadable to a user, though root reads it.
  dir.Write("LOCKED.LBX", "x");
  ASSERT_EQ(::chmod(dir.File("LOCKED.LBX").c_str(), 0), 0);
  if (::access(dir.File("LOCKED.LBX").c_str(), R_OK) == 0) {
    GTEST_SKIP() << "this user reads a file of mode 000 (root): no case of permission";
  }
  Set_Alternate_Path("");
  EXPECT_FATAL(Farload("LOCKED.LBX", 0), 1,
               std::string("LOCKED.LBX \\[entry 0\\]  cannot be read \\(") + std::strerror(EACCES));
}

// A pipe in place of an archive is refused with the reason at once, not
// waited on for a writer.
TEST_F(LbxTest, APipeInPlaceOfAnArchiveIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(dir.File("PIPE.LBX").c_str(), 0644), 0);
  // Its other end is held open with more than a header in it, so that an
  // opener that takes the pipe for a file reads and does not wait.
  const int held = ::open(dir.File("PIPE.LBX").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(held, 0);
  const std::string junk(4096, 'x');
  ASSERT_EQ(::write(held, junk.data(), junk.size()), static_cast<ssize_t>(junk.size()));
  EXPECT_FATAL(Farload("PIPE.LBX", 0), 1,
               "^PIPE.LBX \\[entry 0\\]  is not a regular file but a device, a pipe or a socket: " +
                   dir.File("PIPE.LBX") + ".\n$");
  ::close(held);
}

TEST_F(LbxTest, ErrorTexts) {
  // Every reason begins with its own blank; code 3 replaces the whole text;
  // codes without a reason leave the bracket alone.
  struct Case {
    std::int16_t code;
    const char* message;
  } cases[] = {
      {1, "^X.LBX \\[entry 7\\]  could not be found.\n$"},
      {2, "^X.LBX \\[entry 7\\]  has been corrupted.\n$"},
      {3, "^Insufficient memory. You need at least 575K free. Try removing all TSR's.\n$"},
      {4, "^X.LBX \\[entry 7\\]  has an improper entry number.\n$"},
      {5, "^X.LBX \\[entry 7\\]  failed to reload. Allocation too small\n$"},
      {6, "^X.LBX \\[entry 7\\] \n$"},
      {7, "^X.LBX \\[entry 7\\]  is not an LBX file\n$"},
      {8, "^X.LBX \\[entry 7\\]  exceeds number of LBX entries\n$"},
      {9, "^X.LBX \\[entry 7\\]  has an incorrect record size\n$"},
      {10, "^X.LBX \\[entry 7\\]  exceeds number of defined records\n$"},
      {11, "^X.LBX \\[entry 7\\] \n$"},
      {16, "^X.LBX \\[entry 7\\]  Vga file animation frames cannot exceed 65536 bytes\n$"},
      {-1, "^X.LBX \\[entry 7\\] \n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_FATAL(Error_Handler("X.LBX", c.code, 7), 1, c.message);
  }
}

TEST_F(LbxTest, RecordErrors) {
  // Start at the count: code 10 even with a wrong size too.
  EXPECT_FATAL(Farload_Data("ALPHA.LBX", 2, 5, 1, 7), 1,
               "ALPHA.LBX \\[entry 2\\]  exceeds number of defined records\n$");
  EXPECT_FATAL(Farload_Data("ALPHA.LBX", 2, 0, 1, 7), 1,
               "ALPHA.LBX \\[entry 2\\]  has an incorrect record size\n$");
  // The end of the range counts as well, once start and size are right.
  EXPECT_FATAL(Farload_Data("ALPHA.LBX", 2, 3, 3, 6), 1,
               "ALPHA.LBX \\[entry 2\\]  exceeds number of defined records\n$");
  EXPECT_FATAL(Farload_Data("ALPHA.LBX", 2, 3, 3, 7), 1,
               "ALPHA.LBX \\[entry 2\\]  has an incorrect record size\n$");
  EXPECT_EQ(Farload_Data("ALPHA.LBX", 2, 3, 2, 6)[11], 29);  // the last two records
  // A huge start cannot wrap around.
  EXPECT_FATAL(Farload_Data("ALPHA.LBX", 2, 0xFFFFFFFFu, 2, 6), 1,
               "exceeds number of defined records\n$");
}

// An archive, a player's own included, whose record entry holds fewer
// records than the game reads is refused with its name and entry by every
// record loader (a caller that can go on asks Farload_Data_Error first).
TEST_F(LbxTest, EveryRecordLoaderRefusesAnEntryShortOfTheRecordsAsked) {
  std::uint8_t* block = Allocate_Space(1000);
  std::vector<std::uint8_t> buffer(6 * 6, 0xEE);
  struct Case {
    const char* loader;
    std::uint8_t* (*load)(std::uint8_t* block, std::uint8_t* buffer);
  } cases[] = {
      {"new memory",
       [](std::uint8_t*, std::uint8_t*) { return Farload_Data("ALPHA.LBX", 2, 0, 6, 6); }},
      {"first block",
       [](std::uint8_t* b, std::uint8_t*) { return Far_Reload_Data("ALPHA.LBX", 2, b, 0, 6, 6); }},
      {"next block",
       [](std::uint8_t* b, std::uint8_t*) {
         return Far_Reload_Next_Data("ALPHA.LBX", 2, b, 1, 5, 6);
       }},
      {"caller's buffer",
       [](std::uint8_t*, std::uint8_t* out) {
         return Farload_Data_Static("ALPHA.LBX", 2, out, 4, 2, 6);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loader);
    EXPECT_FATAL(c.load(block, buffer.data()), 1,
                 "^ALPHA.LBX \\[entry 2\\]  exceeds number of defined records\n$");
  }
  // The records the entry holds are read.
  EXPECT_EQ(Farload_Data_Static("ALPHA.LBX", 2, buffer.data(), 0, 5, 6)[29], 29);
}

// Whether a record entry can give the records asked for, asked without
// loading: the error the load would end the program with, told with the
// same text, and the program goes on.
TEST_F(LbxTest, ARecordEntryIsCheckedWithoutEndingTheProgram) {
  // Entry 3 promises 9 records of 6 bytes and holds 2.
  Bytes cut = Records(9, 6);
  cut.resize(4 + 2 * 6);
  standin::Write_Lbx(dir.File("GAMMA.LBX"), {Fill(10, 1), Bytes{}, Records(5, 6), cut, Bytes{1}});
  struct Case {
    std::int32_t entry;
    std::uint32_t start;
    std::uint16_t count;
    std::uint16_t size;
    std::int16_t error;
    const char* text;
  } cases[] = {
      {2, 0, 5, 6, 0, nullptr},
      {2, 4, 1, 6, 0, nullptr},
      {2, 0, 6, 6, LBX_RECORD_RANGE, "GAMMA.LBX [entry 2]  exceeds number of defined records"},
      {2, 5, 1, 6, LBX_RECORD_RANGE, "GAMMA.LBX [entry 2]  exceeds number of defined records"},
      {2, 0, 5, 7, LBX_RECORD_SIZE, "GAMMA.LBX [entry 2]  has an incorrect record size"},
      {3, 0, 1, 6, LBX_CORRUPTED, "GAMMA.LBX [entry 3]  has been corrupted."},
      {4, 0, 1, 6, LBX_CORRUPTED, "GAMMA.LBX [entry 4]  has been corrupted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << " " << c.start << " " << c.count);
    const std::int16_t error = Farload_Data_Error("GAMMA.LBX", c.entry, c.start, c.count, c.size);
    EXPECT_EQ(error, c.error);
    if (c.text != nullptr) {
      EXPECT_EQ(Archive_Error_Text("GAMMA.LBX", error, c.entry), c.text);
    }
  }
  // The archive is read on as before the checks.
  std::uint8_t buffer[30] = {};
  EXPECT_EQ(Farload_Data_Static("GAMMA.LBX", 2, buffer, 0, 5, 6)[29], 29);
}

TEST_F(LbxTest, DamagedArchivesAreReportedCorrupted) {
  Damaged("CUT.LBX", nullptr, 2048 + 11);  // the last entry runs past the end
  Damaged("SHORT.LBX", nullptr, 1000);     // not even a whole header
  Damaged("ORDER.LBX", [](struct_lbx_header* h) { h->offsets[1] = h->offsets[0] - 1; });
  // Out of order while every offset lies behind the header and inside the file.
  Damaged("SWAP.LBX", [](struct_lbx_header* h) { h->offsets[1] = h->offsets[2] + 1; });
  Damaged("LOW.LBX", [](struct_lbx_header* h) { h->offsets[0] = 100; });
  Damaged("MANY.LBX", [](struct_lbx_header* h) { h->entries = 510; });
  Damaged("NEG.LBX", [](struct_lbx_header* h) { h->entries = -2; });
  // A record entry whose count promises more than it holds.
  Damaged("RECS.LBX", [](struct_lbx_header* h) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(h);
    bytes[h->offsets[2]] = 200;  // record_count low byte
  });
  for (const char* name :
       {"CUT.LBX", "SHORT.LBX", "ORDER.LBX", "SWAP.LBX", "LOW.LBX", "MANY.LBX", "NEG.LBX"}) {
    SCOPED_TRACE(name);
    EXPECT_FATAL(Farload(name, 0), 1,
                 std::string("^") + name + " \\[entry 0\\]  has been corrupted.\n$");
  }
  EXPECT_FATAL(Farload_Data("RECS.LBX", 2, 0, 1, 6), 1,
               "^RECS.LBX \\[entry 2\\]  has been corrupted.\n$");
}

TEST_F(LbxTest, ArchiveStaysOpenUntilAnotherIsNamed) {
  std::uint64_t opens = plat::fs::open_count();
  Farload("ALPHA.LBX", 0);
  Farload("alpha.lbx", 2);  // same archive, any case: no reopening
  EXPECT_EQ(plat::fs::open_count() - opens, 1u);
  Farload("BETA.LBX", 0);
  Farload("ALPHA.LBX", 0);  // A, B, A: reopened and its header read again
  EXPECT_EQ(plat::fs::open_count() - opens, 3u);
  EXPECT_EQ(lbx_header.entries, 3);
}

TEST_F(LbxTest, SecondDirectory) {
  test::TempGameDir other;  // now the game directory; ALPHA.LBX lies elsewhere
  EXPECT_FATAL(Farload("ALPHA.LBX", 0), 1, "could not be found");
  ASSERT_EQ(Set_Alternate_Path(dir.path().c_str()), 1);
  EXPECT_EQ(Farload("ALPHA.LBX", 0)[0], 1);
  Farload_Close();
  // Absolute paths of the data directory, with the backslash appended.
  EXPECT_EQ(Set_Alternate_Path("/x/data"), 1);
  EXPECT_STREQ(secondary_drive_path, "/x/data\\");
  EXPECT_EQ(Set_Alternate_Path("C:\\GAME\\"), 1);
  EXPECT_STREQ(secondary_drive_path, "C:\\GAME\\");
  EXPECT_EQ(Set_Alternate_Path(""), 1);
  EXPECT_STREQ(secondary_drive_path, "");
  // 48 characters fit with the backslash; 49 do not (unless one ends them).
  std::string t48(48, 'd');
  EXPECT_EQ(Set_Alternate_Path(t48.c_str()), 1);
  EXPECT_EQ(std::strlen(secondary_drive_path), 49u);
  EXPECT_EQ(Set_Alternate_Path((t48 + "d").c_str()), 0);
  EXPECT_STREQ(secondary_drive_path, "");
  EXPECT_EQ(Set_Alternate_Path((t48 + "\\").c_str()), 1);
  EXPECT_EQ(Set_Alternate_Path(std::string(500, 'x').c_str()), 0);
}

TEST_F(LbxTest, SecondDirectoryRelativeToTheGameDirectory) {
  std::filesystem::create_directory(dir.File("Data"));
  standin::Write_Lbx(dir.File("Data/GAMMA.LBX"), {Fill(4, 7)});
  ASSERT_EQ(Set_Alternate_Path("data"), 1);
  EXPECT_EQ(Farload("gamma.lbx", 0)[3], 10);
}

}  // namespace
