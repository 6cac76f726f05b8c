/*
 * Tests the palette module on a headless platform, where current_palette holds four bytes per
 * colour (a change flag, then red, green and blue) and the hardware palette is read back through
 * plat::dac. Tests write entries directly with Set, call the palette functions, then compare the
 * stored entries, the colours actually sent to the DAC and the platform's write and retrace
 * counters. Refresh_Palette sends only flagged entries and clears their flags, so whether a colour
 * reaches the DAC depends on the order of flagging, clearing and refreshing.
 */
#include "engine/palette/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "tests/support/headless_env.h"

namespace {

class Palette : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {false, false, false}; }
  // Writes entry c straight into current_palette; the flag defaults to false, so an entry can
  // change without being sent on the next refresh.
  static void Set(int c, int r, int g, int b, bool flag = false) {
    current_palette[4 * c] = flag;
    current_palette[4 * c + 1] = static_cast<std::uint8_t>(r);
    current_palette[4 * c + 2] = static_cast<std::uint8_t>(g);
    current_palette[4 * c + 3] = static_cast<std::uint8_t>(b);
  }
  // Reads what was last sent to the hardware palette, which may differ from current_palette.
  static std::array<int, 3> Dac(int c) {
    std::uint8_t r, g, b;
    plat::dac::read(c, &r, &g, &b);
    return {r, g, b};
  }
  static bool Any_Flag() {
    for (int c = 0; c < 256; ++c)
      if (current_palette[4 * c]) return true;
    return false;
  }
};

// Expected writes equal the flagged entries; retraces count the runs sent, and 10..209 (200
// entries) costs two because a run is sent in parts of at most 128, as the case comments show.
TEST_F(Palette, RefreshSendsFlaggedRunsOneRetraceEach) {
  struct Case {
    int first, last;  // flagged range (inclusive), or a pair
    std::uint64_t writes;
    std::uint32_t retraces;
  } cases[] = {
      {-1, -1, 0, 0},     // nothing flagged: no wait at all
      {10, 209, 200, 2},  // 10..137 and 138..209
      {0, 255, 256, 2},   // two halves
      {255, 255, 1, 1},
  };
  for (const Case& c : cases) {
    // A first of -1 flags nothing.
    if (c.first >= 0) Set_Palette_Changes(c.first, c.last);
    std::uint64_t writes = plat::dac::write_count();
    std::uint32_t retraces = plat::clock::retrace_count();
    Refresh_Palette();
    EXPECT_EQ(plat::dac::write_count() - writes, c.writes) << c.first;
    EXPECT_EQ(plat::clock::retrace_count() - retraces, c.retraces) << c.first;
    EXPECT_FALSE(Any_Flag());
  }
  // Entries 5 and 7 without 6: two runs of one entry.
  Set(5, 1, 2, 3, true);
  // Entry 6 is changed but unflagged, so its DAC colour stays 0, 0, 0.
  Set(6, 9, 9, 9);
  Set(7, 4, 5, 6, true);
  std::uint32_t retraces = plat::clock::retrace_count();
  Refresh_Palette();
  EXPECT_EQ(plat::clock::retrace_count() - retraces, 2u);
  EXPECT_EQ(Dac(5), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(Dac(6), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Dac(7), (std::array<int, 3>{4, 5, 6}));
}

TEST_F(Palette, SkippedVsyncCostsNoRetrace) {
  // With the flag set, the refresh skips the retrace wait and the clock does not move;
  // Vsync_Speed_Test then clears it and lets at least two BIOS ticks pass.
  vsync_speed_flag = 1;
  Set_Palette_Changes(0, 255);
  std::uint64_t now = plat::clock::now_us();
  Refresh_Palette();
  EXPECT_EQ(plat::clock::now_us(), now);
  Vsync_Speed_Test();
  EXPECT_EQ(vsync_speed_flag, 0);
  EXPECT_GE(plat::clock::bios_ticks(), 2u);
}

// A slow machine: every sleep lasts 2 ms longer than asked, longer than the
// retrace interval itself. A wait for the retrace still ends at the next
// one (the logos' fades wait for two a step and would crawl otherwise).
TEST_F(Palette, AWaitForTheRetraceEndsOnASlowMachine) {
  struct Slow_Backend : plat::Backend {
    const char* name() const override { return "slow"; }
    void pump() override {}
    void present(const std::uint8_t*, const std::uint8_t (*)[3]) override {}
    void sleep_us(std::uint32_t us) override {
      std::this_thread::sleep_for(std::chrono::microseconds(us + 2000));
    }
  } slow;
  // Static so the capture-less hook lambda can count into it; reset because it outlives each run.
  static int polls;
  polls = 0;
  // Bounded: after many polls the virtual clock takes over, which no wait
  // can step past.
  const int hook = plat::add_poll_hook([] {
    // On the 300th poll the virtual clock takes over, so a wait that never ends still stops the
    // test.
    if (++polls == 300) plat::clock::use_virtual(true);
  });
  plat::Backend* const saved = plat::backend();
  plat::set_backend(&slow);
  // The wait runs on the real clock; the virtual clock, backend and hook are put back before any
  // assertion.
  plat::clock::use_virtual(false);
  const std::uint32_t before = plat::clock::retrace_count();
  Forced_Wait_For_Vsync();
  const std::uint32_t after = plat::clock::retrace_count();
  plat::clock::use_virtual(true);
  plat::set_backend(saved);
  plat::remove_poll_hook(hook);
  // It ends at the first wake-up past the next retrace's start, however
  // late: a few polls (the retrace's end and the timer's tick on the way).
  EXPECT_GE(after - before, 1u);
  EXPECT_LE(polls, 6) << after - before << " retraces";
}

TEST_F(Palette, DarkenShowsScaledColoursAndFlagsAll) {
  Set(1, 63, 1, 40);
  // At 50 percent each component is halved and truncated: 63 to 31, 1 to 0, 40 to 20, while
  // current_palette keeps the originals.
  Darken_Palette(50);
  EXPECT_EQ(Dac(1), (std::array<int, 3>{31, 0, 20}));
  EXPECT_EQ(current_palette[5], 63);
  EXPECT_EQ(current_palette[6], 1);
  for (int c = 0; c < 256; ++c) ASSERT_EQ(current_palette[4 * c], 1) << c;
  // Out-of-range percentages are held to 0..100.
  Darken_Palette(250);
  EXPECT_EQ(Dac(1), (std::array<int, 3>{0, 0, 0}));
  Darken_Palette(-40);
  EXPECT_EQ(Dac(1), (std::array<int, 3>{63, 1, 40}));
}

// Darken writes the DAC and flags all entries; clearing the flags keeps the refresh from resending
// the stored 63s, while the second darken leaves them flagged.
TEST_F(Palette, DarkToBlackStaysDarkOnlyWhenFlagsAreCleared) {
  Set(1, 63, 63, 63);
  Darken_Palette(100);
  Clear_Palette_Changes(0, 255);
  Refresh_Palette();
  EXPECT_EQ(Dac(1), (std::array<int, 3>{0, 0, 0}));
  Darken_Palette(100);
  Refresh_Palette();
  EXPECT_EQ(Dac(1), (std::array<int, 3>{63, 63, 63}));
}

TEST_F(Palette, TintMixesTowardsTheColour) {
  Set(2, 0, 63, 20);
  // A 25 percent mix, truncated: red 0 + 63/4 gives 15, green 63 - 15.75 gives 47, blue 20 + 43/4
  // gives 30; the stored red stays 0.
  Tint_Palette(25, 63, 0, 63);
  EXPECT_EQ(Dac(2), (std::array<int, 3>{15, 47, 30}));
  EXPECT_EQ(current_palette[9], 0);
}

TEST_F(Palette, SaveAndRestoreBringBackTheColours) {
  Set(3, 10, 20, 30);
  Save_Palette();
  Set(3, 0, 0, 0);
  // Neither Set flags entry 3, so the 10, 20, 30 on the DAC can only reach it through
  // Restore_Palette flagging it for the refresh.
  Restore_Palette();
  Refresh_Palette();
  EXPECT_EQ(Dac(3), (std::array<int, 3>{10, 20, 30}));
}

TEST_F(Palette, GradientRampsAndGuardsItsDivision) {
  // Five steps from 0 to 63 are 63 times i/4, truncated: 0, 15, 31, 47, 63; each entry is flagged.
  Set_Palette_Gradient(100, 5, 0, 0, 0, 63, 63, 63);
  const int greys[] = {0, 15, 31, 47, 63};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(current_palette[4 * (100 + i) + 1], greys[i]);
    EXPECT_EQ(current_palette[4 * (100 + i) + 3], greys[i]);
    EXPECT_EQ(current_palette[4 * (100 + i)], 1);
  }
  Set_Palette_Gradient(50, 1, 7, 8, 9, 63, 63, 63);  // one colour: the first
  EXPECT_EQ(current_palette[4 * 50 + 1], 7);
  Set_Palette_Gradient(60, 0, 7, 8, 9, 63, 63, 63);  // none
  EXPECT_EQ(current_palette[4 * 60], 0);
  // Starting at 254, only 254 and 255 are written, so 255 gets the second step, 15.
  Set_Palette_Gradient(254, 5, 0, 0, 0, 63, 63, 63);  // cut at the last colour
  EXPECT_EQ(current_palette[4 * 255 + 1], 15);
}

TEST_F(Palette, PulseRunsUpAndDownFromTheFirstColour) {
  Reset_Cycle_Palette_Color();
  // Red starts at 8 and moves by 8 towards 40 and back; the DAC and current_palette show the same
  // value after each call.
  const int expected[] = {8, 16, 24, 32, 40, 39, 31, 23, 15, 9, 17, 25, 33, 39};
  for (int v : expected) {
    Cycle_Palette_Color(9, 8, 0, 10, 40, 16, 10, 8);
    EXPECT_EQ(Dac(9)[0], v);
    EXPECT_EQ(current_palette[4 * 9 + 1], v);
  }
  // The other components follow the leading one.
  Reset_Cycle_Palette_Color();
  Cycle_Palette_Color(9, 8, 0, 10, 40, 16, 10, 8);
  Cycle_Palette_Color(9, 8, 0, 10, 40, 16, 10, 8);
  // After two calls red is 16, a quarter of the way from 8 to 40, so green is a quarter of 0 to
  // 16, that is 4, and blue stays 10.
  EXPECT_EQ(Dac(9), (std::array<int, 3>{16, 4, 10}));
  // Two equal colours show that colour.
  Reset_Cycle_Palette_Color();
  Cycle_Palette_Color(9, 5, 6, 7, 5, 6, 7, 3);
  EXPECT_EQ(Dac(9), (std::array<int, 3>{5, 6, 7}));
}

TEST_F(Palette, CyclesRotateTheRangeOnTheDacOnly) {
  for (int c = 0; c < 4; ++c) Set(20 + c, c + 1, 0, 0);
  // Step 1 shows entry 23's 4 at 20 and entry 20's 1 at 21, while current_palette keeps its order.
  Cycle_Palette(20, 4, 1);
  EXPECT_EQ(Dac(20)[0], 4);
  EXPECT_EQ(Dac(21)[0], 1);
  EXPECT_EQ(Dac(23)[0], 3);
  EXPECT_EQ(current_palette[4 * 20 + 1], 1);
  Cycle_Palette(20, 4, -1);  // unsigned modulo, as step 3
  EXPECT_EQ(Dac(20)[0], 2);
  // Forward then back: steps 0..7 over a range of four.
  const int shown[] = {1, 2, 3, 4, 4, 3, 2, 1};
  for (int step = 0; step < 8; ++step) {
    Dual_Cycle_Palette(20, 4, step, 1);
    EXPECT_EQ(Dac(20)[0], shown[step]) << step;
  }
  Cycle_Palette(20, 0, 1);  // empty ranges do nothing
  Dual_Cycle_Palette(20, 0, 1, 4);
  // A range running past 255 and empty ranges must return without touching anything; no assertion
  // follows.
  Cycle_Palette(250, 20, 3);
}

// Hue is in degrees with -1 for a grey, lightness and saturation run 0..1000; grey 32 gives 64
// times 1000 over 126, truncated to 507.
TEST_F(Palette, HlsConversions) {
  struct Case {
    int r, g, b, hue, lum, sat;
  } cases[] = {
      {63, 0, 0, 0, 500, 1000},    {0, 0, 63, 240, 500, 1000}, {32, 32, 32, -1, 507, 0},
      {63, 0, 10, 350, 500, 1000}, {0, 63, 0, 120, 500, 1000}, {63, 63, 63, -1, 1000, 0},
  };
  for (const Case& c : cases) {
    std::int32_t h, l, s;
    RGB_To_HLS(c.r, c.g, c.b, &h, &l, &s);
    EXPECT_EQ(h, c.hue) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(l, c.lum);
    EXPECT_EQ(s, c.sat);
  }
  struct Back {
    int hue, lum, sat, r, g, b;
  } back[] = {
      {0, 500, 1000, 63, 0, 0},   {240, 500, 1000, 0, 0, 63}, {-1, 500, 0, 31, 31, 31},
      {120, 500, 1000, 0, 63, 0}, {60, 250, 1000, 31, 31, 0}, {200, 500, 0, 0, 0, 0},
  };
  // With zero saturation, hue -1 gives grey but hue 200 gives black.
  for (const Back& c : back) {
    std::int32_t r, g, b;
    HLS_To_RGB(c.hue, c.lum, c.sat, &r, &g, &b);
    EXPECT_EQ(r, c.r) << c.hue;
    EXPECT_EQ(g, c.g) << c.hue;
    EXPECT_EQ(b, c.b) << c.hue;
  }
}

TEST_F(Palette, SingleColourAndBlocksStayInsideTheDac) {
  // Index 300 is ignored; 99 is held to 63 and -5 to 0.
  Store_Single_Palette_Color(300, 1, 2, 3);
  Store_Single_Palette_Color(4, 99, -5, 63);
  EXPECT_EQ(Dac(4), (std::array<int, 3>{63, 0, 63}));
  std::uint64_t writes = plat::dac::write_count();
  // Only entries 250..255 of the 20 asked fit, giving 6 writes; out-of-range flag ranges are
  // likewise cut to 0..255.
  Store_Palette_Block(current_palette + 4 * 250, 250, 20);
  EXPECT_EQ(plat::dac::write_count() - writes, 6u);
  Set_Palette_Changes(-5, 300);
  Clear_Palette_Changes(-5, 300);
  EXPECT_FALSE(Any_Flag());
}

}  // namespace
