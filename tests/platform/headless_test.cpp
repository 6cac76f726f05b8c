/*
 * Tests the headless backend: scripted keys, mouse actions and quit requests are replayed at
 * polls, presents happen only after a change and are rate limited, a test can record the frames
 * shown, poll hooks run, and the shown page is read through the DAC. SetUp resets the platform,
 * installs the backend, and registers a mouse handler and a keyboard hook that read events as they
 * arrive, so each test can compare what came in.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_all();
    plat::headless::install();
    calls.clear();
    keys.clear();
    plat::mouse::set_handler(0x7F, [](int mask, int buttons, int x, int y) {
      // The reported x is twice the device's (see the input tests), so it is halved here to
      // compare against the coordinates the script uses.
      calls.push_back({mask, buttons, x / 2, y});
    });
    plat::kbd::set_interrupt_hook([] { keys.push_back(plat::kbd::bios_read()); });
  }
  void TearDown() override { plat::headless::uninstall(); }
  struct Call {
    int mask, buttons, x, y;
  };
  // These are static so that the captureless lambdas in SetUp can reach them.
  static inline std::vector<Call> calls;
  static inline std::vector<std::uint16_t> keys;
};

TEST_F(Headless, ScriptStepsGoOutAtPollsAsScheduled) {
  plat::headless::script().text("ab").wait(2).key(plat::keys::kKeypadEnter, true);
  // The first poll delivers both typed keys; the poll after that delivers nothing, because of the
  // wait; the third delivers the keypad Enter and ends the script.
  plat::poll();
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x1E61, 0x3062}));
  plat::poll();
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_FALSE(plat::headless::script().done());
  plat::poll();
  EXPECT_EQ(keys.back(), 0xE00D);
  EXPECT_TRUE(plat::headless::script().done());
}

TEST_F(Headless, ClickArrivesWholeAndHoldLastsItsPumps) {
  // The click uses button 2, which is reported as the right button; the hold keeps button 1 down
  // across three polls.
  plat::headless::script().click(10, 20, 2).hold(30, 40, 1, 3);
  plat::poll();
  // Click: move, right press, right release; then the hold's move and press.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1].mask, plat::mouse::kRightPress);
  EXPECT_EQ(calls[2].mask, plat::mouse::kRightRelease);
  EXPECT_EQ(calls[4].mask, plat::mouse::kLeftPress);
  EXPECT_EQ(calls[4].x, 30);
  plat::poll();
  plat::poll();
  int buttons;
  plat::mouse::get_state(&buttons, nullptr, nullptr);
  // Two polls later the hold is still in effect; the third poll releases it, which reports a left
  // release.
  EXPECT_EQ(buttons, 1);
  plat::poll();
  plat::mouse::get_state(&buttons, nullptr, nullptr);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(calls.back().mask, plat::mouse::kLeftRelease);
}

TEST_F(Headless, QuitIsReportedAfterThePoll) {
  plat::headless::script().quit();
  EXPECT_FALSE(plat::quit_requested());
  plat::poll();
  EXPECT_TRUE(plat::quit_requested());
}

TEST_F(Headless, PresentsOnlyChangesAndAtMostSixtyTimesASecond) {
  plat::poll();
  // A poll with nothing changed presents nothing.
  EXPECT_EQ(plat::headless::present_count(), 0u);
  plat::video::mark_changed();
  plat::poll();
  EXPECT_EQ(plat::headless::present_count(), 1u);
  plat::video::mark_changed();
  // No 20 ms have passed since the last present, which is under the 1/60 s limit, so the change
  // waits; once 20 ms pass, it is presented.
  plat::poll();  // too soon
  EXPECT_EQ(plat::headless::present_count(), 1u);
  plat::clock::advance_us(20000);
  plat::poll();
  EXPECT_EQ(plat::headless::present_count(), 2u);
  // A DAC write is a change too.
  plat::clock::advance_us(20000);
  plat::dac::write(1, 63, 0, 0);
  plat::poll();
  EXPECT_EQ(plat::headless::present_count(), 3u);
}

// A test's record of the frames shown: each present's page with its
// palette, a frame the same as the one before kept once, at most the limit
// (the rest counted), nothing before it starts or after it stops.
TEST_F(Headless, RecordsTheFramesShownWithTheirPalettes) {
  // Each show changes pixel (4, 3) and that pixel's DAC entry, then moves the clock 20 ms so that
  // the present is not held back by the rate limit.
  auto show = [](std::uint8_t pixel, std::uint8_t red) {
    plat::video::vram()[3 * 640 + 4] = pixel;
    plat::dac::write(pixel, red, 0, 0);
    plat::clock::advance_us(20000);
    plat::poll();
  };
  show(1, 10);  // not recording
  plat::headless::record_frames(3);
  show(2, 20);
  // This present repeats the same page and palette, so it is kept only once.
  plat::video::mark_changed();  // presented again, the same
  plat::clock::advance_us(20000);
  plat::poll();
  show(2, 30);  // the palette alone changed
  show(5, 40);
  // The limit of 3 is reached by then, so this frame is only counted as missed.
  show(6, 50);  // over the limit
  const auto& frames = plat::headless::recorded_frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(plat::headless::frames_missed(), 1u);
  EXPECT_EQ(frames[0].page[3 * 640 + 4], 2);
  EXPECT_EQ(frames[0].dac[2][0], 20);
  EXPECT_EQ(frames[1].page[3 * 640 + 4], 2);
  EXPECT_EQ(frames[1].dac[2][0], 30);
  EXPECT_EQ(frames[2].page[3 * 640 + 4], 5);
  EXPECT_EQ(frames[2].dac[5][0], 40);
  EXPECT_LT(frames[0].present, frames[2].present);
  EXPECT_EQ(frames[2].present, plat::headless::present_count() - 1);
  // Recording with a limit of 0 stops it and clears both the frames and the missed count.
  plat::headless::record_frames(0);
  show(7, 60);
  EXPECT_TRUE(plat::headless::recorded_frames().empty());
  EXPECT_EQ(plat::headless::frames_missed(), 0u);
}

TEST_F(Headless, PollHooksRunUntilRemoved) {
  // This is static so that the captureless hook can count into it; it is reset because a static
  // keeps its value between runs.
  static int runs = 0;
  runs = 0;
  int id = plat::add_poll_hook([] { ++runs; });
  plat::poll();
  plat::poll();
  plat::remove_poll_hook(id);
  plat::poll();
  EXPECT_EQ(runs, 2);
}

TEST_F(Headless, ReadsTheShownPageThroughTheDacAndDumpsIt) {
  plat::video::vram()[plat::video::kPage1Offset + 5 * 640 + 7] = 9;
  plat::dac::write(9, 63, 32, 0);
  // The pixel was written into page 1, which is not shown until the display start is moved.
  EXPECT_EQ(plat::headless::shown_pixel(7, 5), 0);
  plat::video::set_display_start(0, 512);
  EXPECT_EQ(plat::headless::shown_pixel(7, 5), 9);
  // DAC levels are six-bit and are scaled to eight bits: 63 gives 255, and 32 gives 32 * 255 / 63
  // = 129.5, rounded to 130.
  EXPECT_EQ(plat::headless::rgb(7, 5), (plat::headless::Rgb{255, 130, 0}));
  // A name of this process's own: the same test may run in another process at once.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("astrarch-headless-dump-" + std::to_string(::getpid()) + ".ppm"))
                         .string();
  ASSERT_TRUE(plat::headless::dump_ppm(path, plat::headless::shown_page()));
  // A binary PPM of 640 x 480 has the 15-byte header "P6\n640 480\n255\n" followed by 3 bytes per
  // pixel.
  EXPECT_EQ(std::filesystem::file_size(path), 15u + 640 * 480 * 3);
  std::filesystem::remove(path);
}

}  // namespace
