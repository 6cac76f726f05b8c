// The program started headless on the stand-in data set as it starts for a
// player (fonts, palettes, texts, pictures, the screen block and the game's
// modules), without the logos, its input given step by step once each
// screen is up (tests/support/input_gate.h). A failed test leaves the shown
// page in the test output directory.
//
//   class MyScreenTest : public testenv::StartedProgramTest {};
//   TEST_F(MyScreenTest, Leaves) {
//     testenv::On_Screen(Draw_MP_Setup_Screen).key(0x011B);
//     ...
//   }
#pragma once
#include <gtest/gtest.h>

namespace testenv {

class StartedProgramTest : public ::testing::Test {
 protected:
  // Pumps of the headless back end that safely span one pass of a screen's
  // loop.
  static constexpr int kPass = 30;
  void SetUp() override;
  void TearDown() override;
};

}  // namespace testenv
