/*
 * Exercises the block allocator through its public calls. Every test starts from a reset of the
 * engine modules and of the emulated memory, so each one sees the default pools: an 8,192 KB
 * linear heap and 512 KB of conventional memory. Each block reports a size, a used count and a
 * mark. A sub-block costs its parent a 12-byte header plus its size rounded up to a multiple of 4.
 * The mark stack and the drive swap put back a block's used count or its parked start. Fatal paths
 * are checked with EXPECT_FATAL, giving the exit code and a pattern for the message.
 */
#include "engine/allocate/allocate.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/init/reset.h"
#include "platform/fs.h"
#include "platform/mem.h"
#include "tests/support/fatal.h"

namespace {

class AllocateTest : public ::testing::Test {
 protected:
  // plat::mem::reset undoes any configure from an earlier test, so the default pool figures hold
  // at the start of each test.
  void SetUp() override {
    Reset_All_Modules();
    plat::mem::reset();
  }
};

TEST_F(AllocateTest, NewBlocksHaveAnEmptyHeader) {
  std::uint8_t* b = Allocate_Space(100);
  EXPECT_EQ(Block_Used(b), 0);
  EXPECT_EQ(Block_Size(b), 100);
  EXPECT_EQ(Block_Mark(b), 0);
  // Linear blocks are 16-byte aligned; for conventional memory it is the 12 bytes before the
  // returned pointer that lie on a paragraph boundary.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
  std::uint8_t* d = Allocate_Dos_Space(50);
  EXPECT_EQ(Block_Size(d), 50);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(d - 12) % 16, 0u);  // header on a paragraph
}

TEST_F(AllocateTest, SubBlockArithmetic) {
  std::uint8_t* b = Allocate_Space(100);
  std::uint8_t* s = Allocate_First_Block(b, 88);  // 88 + 12 = 100 fits exactly
  EXPECT_EQ(s, b + 12);
  EXPECT_EQ(Block_Size(s), 88);
  EXPECT_EQ(Get_Remaining_Block_Space(b), 0);
  // 89 rounds to 92, + 12 = 104: four bytes short of the 100-byte block.
  EXPECT_FATAL(Allocate_First_Block(b, 89), 1,
               "^Unable to Allocate 89 bytes \\(short by 4 bytes\\) in a block size of 100!\n\n$");

  // Each case gives a fresh 64-byte parent's used count after one sub-block. With a header it is
  // 12 plus the size rounded to 4 (1 gives 16); without a header it is the rounded size alone (5
  // gives 8).
  struct Case {
    std::int32_t size;
    bool header;
    std::int32_t used_after;
  } cases[] = {{0, true, 12}, {1, true, 16}, {1, false, 4}, {4, false, 4}, {5, false, 8}};
  for (const Case& c : cases) {
    std::uint8_t* blk = Allocate_Space(64);
    if (c.header) {
      Allocate_Next_Block(blk, c.size);
    } else {
      // A headerless sub-block returns the parent's own pointer rather than a new address.
      EXPECT_EQ(Allocate_Next_Block_No_Header(blk, c.size), blk);
    }
    EXPECT_EQ(Block_Used(blk), c.used_after) << c.size << (c.header ? " with header" : "");
  }
}

TEST_F(AllocateTest, HeaderlessSubBlocksThatDoNotFitChangeNothing) {
  std::uint8_t* b = Allocate_Space(16);
  EXPECT_EQ(Allocate_Next_Block_No_Header(b, 10), b);
  EXPECT_EQ(Allocate_Next_Block_No_Header(b, 5), nullptr);  // 12 + 8 > 16
  // Negative and overflowing sizes are refused the same way, and the used count stays at 12 after
  // all three refusals.
  EXPECT_EQ(Allocate_Next_Block_No_Header(b, -4), nullptr);
  EXPECT_EQ(Allocate_Next_Block_No_Header(b, INT32_MAX), nullptr);
  EXPECT_EQ(Block_Used(b), 12);
  // The First variant starts over from an empty block, so all 16 bytes fit although 12 were
  // already used.
  EXPECT_EQ(Allocate_First_Block_No_Header(b, 16), b);
  EXPECT_EQ(Block_Used(b), 16);
}

TEST_F(AllocateTest, SubBlocksAreBlocks) {
  std::uint8_t* b = Allocate_Space(200);
  std::uint8_t* s = Allocate_First_Block(b, 100);
  std::uint8_t* t = Allocate_Next_Block(s, 20);
  // A sub-block of a sub-block lands right after the inner header and adds 12 + 20 to s, while b's
  // count still holds only the 100 + 12 taken by s.
  EXPECT_EQ(t, s + 12);
  EXPECT_EQ(Block_Used(s), 32);
  EXPECT_EQ(Block_Used(b), 112);
}

TEST_F(AllocateTest, MarksAndRelease) {
  std::uint8_t* b = Allocate_Space(100);
  Allocate_Next_Block(b, 8);
  Release_Block(b);  // no mark yet: the fresh mark 0 empties the block
  EXPECT_EQ(Block_Used(b), 0);
  Allocate_Next_Block(b, 8);
  // The mark records a used count of 20 (8 rounded, plus the header), and Release_Block drops the
  // later sub-block back to it.
  Mark_Block(b);
  Allocate_Next_Block(b, 8);
  Release_Block(b);
  EXPECT_EQ(Block_Used(b), 20);
}

TEST_F(AllocateTest, MarkStack) {
  std::uint8_t* a = Allocate_Space(100);
  std::uint8_t* b = Allocate_Space(100);
  Allocate_Next_Block(a, 4);
  // Pushing records each block with its used count at that moment: 16 for a, 0 for b. The
  // sub-blocks after the pushes raise them to 32 and 16.
  Push_Block(a);
  Push_Block(b);
  Allocate_Next_Block(a, 4);
  Allocate_Next_Block(b, 4);
  EXPECT_EQ(Check_For_Pushed_Block(a), 1);
  EXPECT_EQ(Check_For_Pushed_Block(Allocate_Space(4)), 0);
  s_mark_stack saved[MARK_STACK_SIZE];
  Save_Pushed_Blocks(saved);
  Pop_Block(a);  // the argument is not consulted: b comes back
  EXPECT_EQ(Block_Used(b), 0);
  EXPECT_EQ(Block_Used(a), 32);
  Pop_Block(nullptr);
  EXPECT_EQ(Block_Used(a), 16);
  EXPECT_EQ(mark_stack_pos, 0);
  EXPECT_EQ(Check_For_Pushed_Block(a), 0);
  mark_stack_pos = 2;
  std::memset(mark_stack, 0, sizeof mark_stack);
  // Restore copies the saved entries back over the cleared stack, so entry 0 again holds a with
  // mark 16 and entry 1 holds b.
  Restore_Pushed_Blocks(saved);
  EXPECT_EQ(mark_stack[1].block, b);
  EXPECT_EQ(mark_stack[0].mark, 16);

  mark_stack_pos = 0;
  EXPECT_FATAL(Pop_Block(), 1, "^Mark Block Stack Empty\n$");
  // MARK_STACK_SIZE pushes fill the stack exactly; only the next push is fatal.
  for (int i = 0; i < MARK_STACK_SIZE; ++i) Push_Block(a);
  EXPECT_FATAL(Push_Block(a), 1, "^Mark Block Stack Size Exceeded\n$");
}

TEST_F(AllocateTest, FailedAllocationsReportTheFigures) {
  plat::mem::configure(64, 4);  // 64 KB linear, 4 KB conventional
  const char* report =
      "^Insufficient Memory!\n\nAttempted to allocate %s bytes\nLinear space remaining 65536 "
      "bytes\nDos space remaining 4096 bytes\n$";
  char text[256];
  // Conventional memory, the second try, reports the whole request.
  std::snprintf(text, sizeof text, report, "100012");
  // 100,000 bytes plus the 12-byte header are reported, while the negative and the overflowing
  // sizes below are reported as passed.
  EXPECT_FATAL(Allocate_Space(100000), 1, text);
  std::snprintf(text, sizeof text, report, "-5");
  EXPECT_FATAL(Allocate_Space(-5), 1, text);
  std::snprintf(text, sizeof text, report, "2147483647");
  EXPECT_FATAL(Allocate_Space(INT32_MAX), 1, text);
  // The headerless call is fatal as well, whereas the far and data variants return null instead.
  EXPECT_FATAL(Allocate_Space_No_Header(70000), 1, "Attempted to allocate 70000 bytes");
  EXPECT_EQ(Allocate_Far_Space(70000), nullptr);
  EXPECT_EQ(Allocate_Dos_Data_Space(5000), nullptr);
  // Conventional memory is the second choice of Allocate_Space.
  plat::mem::configure(0, 4);
  EXPECT_NE(Allocate_Space(1000), nullptr);  // 1,000 + 12 + 12 bytes of the pool
  // 4 KB less the 1,024 bytes just taken leaves 3 KB, which is less than the 3,100 bytes asked for
  // next.
  EXPECT_EQ(Dos_Free(), 3);
  EXPECT_FATAL(Allocate_Dos_Space(3100), 1, "Attempted to allocate 3100 bytes");
}

TEST_F(AllocateTest, FreeMemoryFigures) {
  EXPECT_EQ(Linear_Free(), 8192);
  EXPECT_EQ(Check_Free(), 8192 * 1024);
  EXPECT_EQ(Dos_Free(), 512);
  // 1,012 bytes plus the 12-byte header take exactly one KB.
  Allocate_Dos_Space(1024 - 12);
  EXPECT_EQ(Dos_Free(), 511);
  EXPECT_EQ(Linear_Free(), 8192);  // the heap figure is a constant
  // Counted by trial requests of 64 k + 1 paragraphs: a KB of which a single
  // paragraph is left still counts.
  Allocate_Dos_Data_Space(16);
  EXPECT_EQ(Dos_Free(), 511);  // 32,703 paragraphs: the trial of 32,641 is met
  Allocate_Dos_Data_Space(1024 - 16);
  EXPECT_EQ(Dos_Free(), 510);  // 32,640: the trial of 32,641 is refused
  struct Case {
    std::int32_t pool_kb, dos_free;
  } cases[] = {{0, 0}, {1, 1}, {999, 999}, {1000, -1000}, {4000, -1000}};
  for (const Case& c : cases) {
    plat::mem::reset();
    plat::mem::configure(8192, c.pool_kb);
    EXPECT_EQ(Dos_Free(), c.dos_free) << c.pool_kb;
  }
}

TEST_F(AllocateTest, ParkingTheStartOfABlock) {
  std::uint8_t* b = Allocate_Space(100);
  Allocate_Next_Block(b, 20);
  std::memset(b + 12, 0x11, 20);
  // Parking 40 bytes needs 40 + 24 = 64 bytes of disk, the figure kept in swap_saved_block_size,
  // and the block shrinks to 52 bytes until the restore.
  Save_Block_To_Drive(b, 40);
  EXPECT_EQ(swap_saved_block_size, 64);
  EXPECT_EQ(Block_Size(b), 52);
  Allocate_First_Block(b, 40);  // the borrower carves what was parked
  std::memset(b + 12, 0x22, 40);
  // Restoring brings back the size of 100, the used count of 32 and the 0x11 bytes written before
  // the park, replacing the borrower's 0x22s.
  Restore_Block_From_Drive();
  EXPECT_EQ(Block_Size(b), 100);
  EXPECT_EQ(Block_Used(b), 32);
  EXPECT_EQ(b[12], 0x11);
  EXPECT_EQ(b[31], 0x11);

  // The request plus 24 must fit in the block's 100 bytes, so 77 and negative sizes are both
  // refused.
  EXPECT_FATAL(Save_Block_To_Drive(b, 77), 1, "^Drive swap reqd too large for block\n$");
  EXPECT_FATAL(Save_Block_To_Drive(b, -30), 1, "^Drive swap reqd too large for block\n$");
  Save_Block_To_Drive(b, 76);  // 76 + 24 = 100: fits
  Restore_Block_From_Drive();
  plat::fs::set_disk_free(63);  // one byte short of 40 + 24
  EXPECT_FATAL(Save_Block_To_Drive(b, 40), 1, "^Insufficient disk space for swap\n$");
  plat::fs::set_disk_free(64);
  Save_Block_To_Drive(b, 40);
  EXPECT_EQ(Block_Size(b), 52);
  plat::fs::reset();
}

TEST_F(AllocateTest, RestoreWithNothingParkedDoesNothing) {
  // With nothing parked, the swap address stays null and the restore has nothing to put back.
  Restore_Block_From_Drive();
  EXPECT_EQ(swap_block_address, nullptr);
}

}  // namespace
