/*
 * Tests the keyboard's BIOS buffer and the mouse driver directly through the platform calls, with
 * reset_all before each test. Keys are fed in with key_event and read back with bios_read; mouse
 * motion and buttons are fed in with device_event. Each call the handler receives is recorded in
 * calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace {

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_all();
    calls.clear();
    hook_calls = 0;
  }
  struct Call {
    int mask, buttons, x, y;
  };
  static inline std::vector<Call> calls;
  static inline int hook_calls = 0;
  static void Handler(int mask, int buttons, int x, int y) {
    calls.push_back(Call{mask, buttons, x, y});
  }
};

TEST_F(Input, BiosBufferHoldsFifteenKeysAndRunsTheHookForEach) {
  plat::kbd::set_interrupt_hook([] { ++hook_calls; });
  // The hook runs for all 17 keys, but the buffer keeps only the first 15; the last two are
  // dropped.
  for (int i = 0; i < 17; ++i) plat::kbd::key_event(static_cast<std::uint16_t>(0x1E61 + i));
  EXPECT_EQ(hook_calls, 17);
  std::vector<std::uint16_t> got;
  while (plat::kbd::bios_key_waiting()) got.push_back(plat::kbd::bios_read());
  ASSERT_EQ(got.size(), 15u);
  EXPECT_EQ(got.front(), 0x1E61);
  EXPECT_EQ(got.back(), 0x1E61 + 14);
  // Reading or peeking at an empty buffer returns 0.
  EXPECT_EQ(plat::kbd::bios_read(), 0);
  EXPECT_EQ(plat::kbd::bios_peek(), 0);
}

TEST_F(Input, MouseDoublesXKeepsRangesAndReportsMaskedEvents) {
  plat::mouse::set_range_x(0, 1278);
  plat::mouse::set_range_y(0, 479);
  plat::mouse::set_handler(plat::mouse::kMove | plat::mouse::kLeftPress, Handler);
  // The device's x is doubled: 100 is reported as 200. Later, x 700 (doubled to 1400) and y 900
  // are clamped to 1278 and 479.
  plat::mouse::device_event(100, 50, 0);
  plat::mouse::device_event(100, 50, 1);  // press
  // A release is not in the handler's mask, so it is not reported.
  plat::mouse::device_event(100, 50, 0);  // release: not in the mask
  plat::mouse::device_event(700, 900, 0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].mask, plat::mouse::kMove);
  EXPECT_EQ(calls[0].x, 200);
  EXPECT_EQ(calls[0].y, 50);
  EXPECT_EQ(calls[1].mask, plat::mouse::kLeftPress);
  EXPECT_EQ(calls[1].buttons, 1);
  EXPECT_EQ(calls[2].x, 1278);
  EXPECT_EQ(calls[2].y, 479);
  int b, x, y;
  plat::mouse::get_state(&b, &x, &y);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(x, 1278);

  // Narrowing the x range moves the current position inside it: 1278 becomes 200, and
  // set_position(0, 0) then gives 100.
  plat::mouse::set_range_x(100, 200);
  plat::mouse::get_state(&b, &x, &y);
  EXPECT_EQ(x, 200);
  plat::mouse::set_position(0, 0);
  plat::mouse::get_state(&b, &x, &y);
  EXPECT_EQ(x, 100);
}

TEST_F(Input, ResetRemovesTheHandlerAndAMissingMouseSaysSo) {
  plat::mouse::set_handler(plat::mouse::kMove, Handler);
  // While a mouse is present, reset_driver returns true and removes the handler, so later events
  // reach no one.
  EXPECT_TRUE(plat::mouse::reset_driver());
  plat::mouse::device_event(10, 10, 0);
  EXPECT_TRUE(calls.empty());
  plat::mouse::set_present(false);
  EXPECT_FALSE(plat::mouse::reset_driver());
}

TEST_F(Input, SensitivityRoundTrips) {
  // get_sensitivity returns the three values exactly as they were set.
  plat::mouse::set_sensitivity(100, 90, 479);
  int h, v, d;
  plat::mouse::get_sensitivity(&h, &v, &d);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(v, 90);
  EXPECT_EQ(d, 479);
}

}  // namespace
