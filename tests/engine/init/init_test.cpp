#include "engine/init/init.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "platform/mem.h"
#include "tests/support/fatal.h"
#include "tests/support/headless_env.h"

namespace {

int net_downs = 0;
void Count_Net_Down() {
  ++net_downs;
}
void Print_Net_Down() {
  std::printf("[link closed]\n");
  std::fflush(stdout);
}

class InitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::mem::reset();
    net_downs = 0;
  }
};

TEST_F(InitTest, ShutDownRunsOnce) {
  net_uninit_hook = Count_Net_Down;
  Reset_System();
  Reset_System();
  EXPECT_EQ(net_downs, 1);
  EXPECT_EQ(re_entrant_reset_system_flag, 1);
}

TEST_F(InitTest, FatalExits) {
  net_uninit_hook = Print_Net_Down;
  // The devices are restored before the text is printed.
  EXPECT_FATAL(Exit_With_Message("Out of luck"), 1, "^\\[link closed\\]\nOut of luck\n$");
  EXPECT_FATAL(Exit_With_Message("Thank you for playing", 0), 0, "^\\[link closed\\]\nThank you");
  EXPECT_FATAL(Exit_With_Size(), 1, "Linear Free = 8192k   Dos Free = 512k\n$");
  EXPECT_FATAL(Exit_With_Value(-7), 1, "\n-7\n$");
  // A shut-down that already ran is not repeated by the fatal exit.
  Reset_System();
  EXPECT_FATAL(Exit_With_Message("again"), 1, "^again\n$");
}

// A failure (an archive that cannot be used, ...) is told on the standard
// error, where a caller that reads the output apart from it looks.
TEST_F(InitTest, AFailureIsToldOnTheStandardError) {
  EXPECT_EXIT(Exit_With_Message("Out of luck"), ::testing::ExitedWithCode(1), "^Out of luck\n$");
  EXPECT_EXIT(Exit_With_Value(-7), ::testing::ExitedWithCode(1), "^-7\n$");
}

TEST_F(InitTest, AFatalShutDownStepDoesNotShutDownAgain) {
  net_uninit_hook = [] { Exit_With_Message("Link failure"); };
  EXPECT_FATAL(Reset_System(), 1, "^Link failure\n$");
}

TEST_F(InitTest, ReleaseSwitch) {
  EXPECT_EQ(Check_Release_Version(), 0);
  Release_Version();
  EXPECT_EQ(Check_Release_Version(), 1);
  EXPECT_EQ(release_flag, 1);
}

TEST_F(InitTest, TransferBuffer) {
  plat::mem::configure(8192, 64);
  std::uint8_t* before = Allocate_Dos_Space(4);  // something already in the pool
  std::memset(before, 0x77, 4);
  Create_IO_Buffer();
  ASSERT_NE(io_buffer, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(io_buffer) % 16, 0u);
  EXPECT_EQ(io_buffer, plat::mem::dos_address(io_buffer_seg));
  EXPECT_EQ(io_buffer_selector, io_buffer_seg);
  EXPECT_EQ(io_buffer_seg, plat::mem::kDosPoolSegment + 1);  // the paragraph after the first block
  for (int i = 0; i < IO_BUFFER_SIZE; ++i) ASSERT_EQ(io_buffer[i], 0) << i;
  EXPECT_EQ(before[3], 0x77);
  // 16 bytes, then 8,192 + 12 rounded to paragraphs: 3,582 of 4,096
  // paragraphs left, which a trial of 55 KB and a paragraph still finds.
  EXPECT_EQ(Dos_Free(), 64 - 8);
}

TEST_F(InitTest, StartUpRegistersTheShutDownAtExit) {
  // A program that started its devices and then simply ends still shuts them
  // down on the way out.
  EXPECT_EXIT(
      {
        testenv::Start_Headless({false, false, false});
        net_uninit_hook = Print_Net_Down;
        test::Stdout_To_Stderr();
        Init_Drivers(4, "");
        std::printf("running\n");
        plat::terminate(0);
      },
      ::testing::ExitedWithCode(0), "running\n\\[link closed\\]\n$");
}

}  // namespace

namespace {

std::int16_t probe_value = 7;
char probe_text[8] = "initial";
std::uint8_t probe_zeros[4096] = {};
std::int16_t probe_reset_saw = 0;
void Probe_Reset() {
  probe_reset_saw = probe_value;
}
// A module reset registered before the values runs while they still hold
// what the program left in them.
const Module_Reset_Registration probe_reset("probe", Probe_Reset);
const Initial_Values probe_initial{probe_value, probe_text, probe_zeros};

TEST(InitialValues, ResetsPutBackWhatTheDefinitionsHold) {
  // A global of zeros comes back whichever of its bytes changed.
  for (std::size_t changed :
       {std::size_t{0}, std::size_t{1}, sizeof probe_zeros / 2, sizeof probe_zeros - 1}) {
    SCOPED_TRACE(changed);
    probe_value = -3;
    std::strcpy(probe_text, "changed");
    probe_zeros[changed] = 0xA5;
    Reset_All_Modules();
    EXPECT_EQ(probe_value, 7);
    EXPECT_STREQ(probe_text, "initial");
    EXPECT_EQ(std::count(std::begin(probe_zeros), std::end(probe_zeros), 0),
              std::ssize(probe_zeros));
    EXPECT_EQ(probe_reset_saw, -3);
  }
}

}  // namespace
