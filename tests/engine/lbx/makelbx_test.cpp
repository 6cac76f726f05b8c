/*
 * Builds archives with the LBX writer calls and reads them back through the loader to check the
 * layout. Entries are added to an opened archive, the archive is written out, and its header,
 * offsets and entry contents are then checked with Farload. Each test starts from reset modules
 * and a reset file system.
 */
#include "engine/lbx/makelbx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "platform/fs.h"
#include "tests/support/fatal.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/lbx_writer.h"

namespace {

class MakeLbxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::fs::reset();
  }
  void TearDown() override { Farload_Close(); }
  test::TempGameDir dir;
};

TEST_F(MakeLbxTest, BuildsEntriesBackToBack) {
  dir.Write("one.bin", "abcdef");
  dir.Write("recs.bin", "0123456789");
  LBX_Open_File("new.lbx");
  ::testing::internal::CaptureStdout();
  LBX_Add_File("ONE.BIN");
  std::string progress = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(progress, "LBX_len = 2048\nentry_len = 6\nentry_len = 0\n");
  Repeat_LBX_File();
  LBX_Add_Data_File("recs.bin", 2, 4, 2);  // records "2345" "6789" would be 4 x 2: 23 45 67 89
  LBX_Extract_File("NEW.LBX", 0);
  // Four entries result: 0 holds abcdef, 1 is empty, 2 holds the records and 3 repeats entry 0.
  EXPECT_EQ(Read_LBX_File_Entry_Count("NEW.LBX"), 4);
  EXPECT_EQ(Read_LBX_File_Type("NEW.LBX"), 0);
  EXPECT_EQ(std::memcmp(Farload("NEW.LBX", 0), "abcdef", 6), 0);
  EXPECT_EQ(lbx_header.offsets[1], lbx_header.offsets[2]);  // the empty entry
  // Records 1 and 2 of the two-byte records 23 45 67 89 give 4567.
  EXPECT_EQ(std::memcmp(Farload_Data("NEW.LBX", 2, 1, 2, 2), "4567", 4), 0);
  EXPECT_EQ(std::memcmp(Farload("NEW.LBX", 3), "abcdef", 6), 0);
  EXPECT_EQ(lbx_header.magic_number, LBX_MAGIC);
  EXPECT_EQ(lbx_header.offsets[0], 2048);
}

TEST_F(MakeLbxTest, Limits) {
  dir.Write("short.bin", "xy");
  LBX_Open_File("LIM.LBX");
  // Offset 1 plus one record of 2 bytes needs 3 bytes, but the file has only 2.
  EXPECT_FATAL(LBX_Add_Data_File("short.bin", 1, 1, 2), 1,
               "^ERROR- Data definition exceeds length of file in \n$");
  standin::LbxWriter w;
  for (int i = 0; i < 500; ++i) w.Add_Text("e");
  w.Write(dir.File("FULL.LBX"));
  EXPECT_EQ(Read_LBX_File_Entry_Count("FULL.LBX"), 500);
  EXPECT_FATAL(LBX_Add_Memory("z", 1), 1, "^Max of 500 library entries\n$");
}

}  // namespace
