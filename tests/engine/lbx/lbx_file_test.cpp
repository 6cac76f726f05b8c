/*
 * Tests for the LBX archive reader and writer, run against a SOUND.LBX written into a temporary
 * game directory before each test. The LBX struct is filled with 0xAB before LBX_init so that no
 * check relies on it starting zeroed, and TearDown calls LBX_uninit after every test. Entry reads
 * a whole record by first asking for its length, and most checks compare contents through it.
 */
#include "engine/lbx/lbx_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "platform/fs.h"
#include "tests/support/fatal.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/lbx_writer.h"

namespace {

using standin::Bytes;

class LbxFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::fs::reset();
    standin::Write_Lbx(dir.File("SOUND.LBX"), {Bytes{1, 2, 3, 4, 5}, Bytes{}, Bytes{9, 8, 7}});
    std::memset(&lbx, 0xAB, sizeof lbx);
  }
  void TearDown() override { LBX_uninit(&lbx); }

  Bytes Entry(int num) {
    Bytes out(static_cast<std::size_t>(LBX_getRecordLength(&lbx, num)));
    LBX_readRecord(&lbx, num, out.data(), static_cast<std::int32_t>(out.size()));
    return out;
  }

  test::TempGameDir dir;
  LBX lbx;
};

TEST_F(LbxFileTest, ReadsTheEntryTable) {
  // The name is given in lower case although the file was written as SOUND.LBX, and it still
  // opens.
  LBX_init(&lbx, "sound.lbx");
  ASSERT_NE(lbx.f, nullptr);
  EXPECT_EQ(lbx.entries, 3);
  // Data starts at 2048. The entries of 5, 0 and 3 bytes end at 2056, which is what asking for
  // location 3 returns.
  EXPECT_EQ(LBX_getRecordLocation(&lbx, 0), 2048);
  EXPECT_EQ(LBX_getRecordLength(&lbx, 1), 0);
  EXPECT_EQ(LBX_getRecordLocation(&lbx, 3), 2056);  // the end of the last entry
  EXPECT_EQ(LBX_getRecordLength(&lbx, 600), 0);     // outside the table
  EXPECT_EQ(Entry(2), (Bytes{9, 8, 7}));
  std::uint8_t part[6];
  std::memset(part, 0xEE, sizeof part);
  // Reading 6 bytes from offset 2 of a 5-byte entry copies 3, 4 and 5, then fills the rest with
  // zeros.
  LBX_readPartialRecord(&lbx, 0, part, 2, 6);  // three bytes exist, three do not
  EXPECT_EQ(Bytes(part, part + 6), (Bytes{3, 4, 5, 0, 0, 0}));
}

TEST_F(LbxFileTest, MissingOrForeignFilesStayClosedAndReadNothing) {
  dir.Write("TEXT.LBX", std::string(3000, 'x'));
  const std::string long_name(100, 'n');
  // A missing archive, a file of plain text, an empty name and a 100-character name all leave f
  // null, and the reads that follow write nothing into b.
  for (const char* name : {"NONE.LBX", "TEXT.LBX", "", long_name.c_str()}) {
    LBX_init(&lbx, name);
    EXPECT_EQ(lbx.f, nullptr) << name;
    std::uint8_t b = 0x55;
    LBX_readRecord(&lbx, 0, &b, 1);
    LBX_readPartialRecord(&lbx, 0, &b, 0, 1);
    EXPECT_EQ(b, 0x55);
  }
}

TEST_F(LbxFileTest, FatalReads) {
  LBX_init(&lbx, "SOUND.LBX");
  std::uint8_t small[4];
  EXPECT_FATAL(LBX_readRecord(&lbx, 3, small, 4), 1, "^ERROR: Play_Sound\\(3\\)\n$");
  EXPECT_FATAL(LBX_readRecord(&lbx, -1, small, 4), 1, "^ERROR: Play_Sound\\(-1\\)\n$");
  EXPECT_FATAL(LBX_readRecord(&lbx, 0, small, 4), 1,
               "^SOUND.LBX \\[entry 0\\]  failed to reload. Allocation too small\n$");
  Bytes bytes(2100);
  std::FILE* f = std::fopen(dir.File("SOUND.LBX").c_str(), "rb");
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  // Cut at 2050, the file holds only 2 of entry 0's 5 bytes, and LBX_init rejects it.
  bytes.resize(2050);  // cut inside entry 0
  dir.Write("CUT.LBX", std::string(bytes.begin(), bytes.end()));
  LBX cut;
  EXPECT_FATAL(LBX_init(&cut, "CUT.LBX"), 1, "^CUT.LBX \\[entry 0\\]  has been corrupted.\n$");
  // Offsets out of order, each behind the header and inside the file.
  bytes.resize(2048 + 8);
  std::int32_t late = 2048 + 6;
  // The table's second offset, for entry 1, becomes 2054, which is after entry 2's start at 2053,
  // so the offsets no longer rise.
  std::memcpy(bytes.data() + 8 + 4, &late, 4);  // entry 1 starts after entry 2
  dir.Write("SWAP.LBX", std::string(bytes.begin(), bytes.end()));
  EXPECT_FATAL(LBX_init(&cut, "SWAP.LBX"), 1, "^SWAP.LBX \\[entry 0\\]  has been corrupted.\n$");
}

TEST_F(LbxFileTest, RewritingKeepsOtherEntries) {
  LBX_init(&lbx, "SOUND.LBX");
  const std::uint8_t more[] = {6, 6};
  LBX_appendRecord(&lbx, 0, more, 2);
  EXPECT_EQ(Entry(0), (Bytes{1, 2, 3, 4, 5, 6, 6}));
  LBX_writeRecord(&lbx, 1, more, 2);
  EXPECT_EQ(Entry(1), (Bytes{6, 6}));
  // Writing to index 3, which equals the entry count, adds a new entry.
  LBX_writeRecord(&lbx, 3, more, 1);  // one past the end appends
  EXPECT_EQ(lbx.entries, 4);
  EXPECT_EQ(Entry(3), (Bytes{6}));
  LBX_deleteRecord(&lbx, 1);  // a middle entry becomes empty
  EXPECT_EQ(lbx.entries, 4);
  EXPECT_EQ(LBX_getRecordLength(&lbx, 1), 0);
  LBX_deleteRecord(&lbx, 3);  // the last one goes
  EXPECT_EQ(lbx.entries, 3);
  // Index 7 lies outside the table. Appending at index 3, now past the last entry, also leaves the
  // count and entry 2 unchanged.
  LBX_deleteRecord(&lbx, 7);  // outside: nothing
  LBX_appendRecord(&lbx, 3, more, 2);
  EXPECT_EQ(lbx.entries, 3);
  EXPECT_EQ(Entry(2), (Bytes{9, 8, 7}));
  // The rewrite leaves no temp.$$$ file behind.
  EXPECT_FALSE(plat::fs::exists("temp.$$$"));
  // The main reader sees the rewritten archive.
  EXPECT_EQ(Farload("SOUND.LBX", 0)[6], 6);
}

}  // namespace
