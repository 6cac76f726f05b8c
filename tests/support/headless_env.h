// A headless machine for tests: a fresh temporary game directory, the
// virtual clock, the headless back end, every module reset, and (as asked)
// the engine's screen, keyboard and mouse started.
//
//   class MyTest : public HeadlessTest {};       // video + keyboard + mouse
//   TEST_F(MyTest, Clicks) {
//     Script().click(100, 50);
//     Run_Frames(1);
//     EXPECT_EQ(Mouse_Buffer(), 1);
//   }
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless/headless.h"

namespace testenv {

struct HeadlessOptions {
  bool video = true;     // Init_Video_Drivers(4)
  bool keyboard = true;  // Init_Keyboard
  bool mouse = true;     // Init_Mouse_Driver (needs video)
};

// Resets the platform and every module, points the game directory at a new
// temporary directory and installs the headless back end on the virtual
// clock; then starts the devices asked for.
void Start_Headless(const HeadlessOptions& options = {});
// Removes the back end and the temporary directory.
void Stop_Headless();
// The temporary game directory of the running test.
const std::string& Game_Dir();

// The input script (keys, clicks, moves and holds), delivered at each poll.
plat::headless::Script& Script();
// Runs one poll, n times: the script's next steps reach the handlers.
void Pump(int n = 1);
// n frames as a screen loop runs them: Mark_Time, Toggle_Pages,
// Release_Time (ticks).
void Run_Frames(int n, int ticks = 1);

// The pixels: the shown display page (video memory), the off page and the
// back page of the engine.
std::uint8_t Shown_Pixel(int x, int y);
std::uint8_t Off_Pixel(int x, int y);
std::uint8_t Back_Pixel(int x, int y);
// Whether the shown page holds a colour other than 0 within (x1, y1)-(x2, y2).
bool Shown_Any(int x1, int y1, int x2, int y2);
// Writes the shown page through the DAC as a PNG into the build's test output
// folder (test-output/pages, see output_dir.h); returns its path.
std::string Dump_Shown(const std::string& name);

class HeadlessTest : public ::testing::Test {
 protected:
  virtual HeadlessOptions Options() const { return {}; }
  void SetUp() override { Start_Headless(Options()); }
  void TearDown() override {
    if (HasFailure()) Dump_Shown(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Stop_Headless();
  }
};

}  // namespace testenv
