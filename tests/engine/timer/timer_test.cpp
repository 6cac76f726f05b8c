/*
 * Drives Release_Time against a scripted platform clock. It waits until the requested ticks have
 * passed since Mark_Time, and returns at once if they already have or if the clock has fallen
 * below the mark.
 */
#include "engine/timer/timer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/support/headless_env.h"

namespace {

class Timer : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {false, false, false}; }
};

TEST_F(Timer, ReleaseTimeWaitsForTheTicksSinceMark) {
  plat::clock::advance_us(12345);
  Mark_Time();
  std::int32_t start = Timer_Value();
  // With a scripted clock, the wait shows as the clock advancing by exactly three ticks.
  Release_Time(3);
  EXPECT_EQ(Timer_Value(), start + 3);
  EXPECT_EQ(Time_Passed(), 3);
  // Already passed: no wait.
  std::uint64_t now = plat::clock::now_us();
  Release_Time(2);
  EXPECT_EQ(plat::clock::now_us(), now);
}

TEST_F(Timer, ReleaseTimeReturnsAtOnceAfterTheCounterWrapped) {
  plat::clock::advance_us(10000000);
  Mark_Time();
  plat::clock::reset();  // the counter went back to 0 (midnight)
  // The clock now reads below the mark, and that is taken as already elapsed rather than waited
  // out.
  Release_Time(5);
  EXPECT_EQ(plat::clock::now_us(), 0u);
}

}  // namespace
