#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"

namespace {

class VirtualClock : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_all();
    plat::set_backend(nullptr);
    plat::clock::use_virtual(true);
    plat::clock::reset();
  }
  void TearDown() override { plat::clock::use_virtual(false); }
};

TEST_F(VirtualClock, MovesOnlyWhenAskedAndCountsTicksAndRetraces) {
  EXPECT_EQ(plat::clock::now_us(), 0u);
  EXPECT_EQ(plat::clock::now_us(), 0u);
  plat::clock::advance_us(1000000);
  EXPECT_EQ(plat::clock::bios_ticks(), 18u);
  EXPECT_EQ(plat::clock::retrace_count(), 60u);
  plat::clock::advance_us(9000000);
  EXPECT_EQ(plat::clock::bios_ticks(), 182u);
}

TEST_F(VirtualClock, IdleStepsToTheNextTickOrRetraceEdge) {
  // In the retrace at time zero: the next edge is its end.
  EXPECT_TRUE(plat::clock::in_retrace());
  plat::clock::idle();
  EXPECT_FALSE(plat::clock::in_retrace());
  // Then the next retrace begins.
  plat::clock::idle();
  EXPECT_TRUE(plat::clock::in_retrace());
  EXPECT_EQ(plat::clock::retrace_count(), 1u);
  // Waiting for a tick never overshoots it.
  std::uint32_t t = plat::clock::bios_ticks();
  while (plat::clock::bios_ticks() == t) plat::clock::idle();
  EXPECT_EQ(plat::clock::bios_ticks(), t + 1);
  EXPECT_LT(plat::clock::now_us() - 1000000ull * (t + 1) / plat::clock::kTickHz, 2.0);
}

TEST_F(VirtualClock, WaitRetraceWaitsExactlyOne) {
  for (int i = 0; i < 5; ++i) {
    std::uint32_t r = plat::clock::retrace_count();
    plat::clock::wait_retrace();
    EXPECT_EQ(plat::clock::retrace_count(), r + 1);
    EXPECT_TRUE(plat::clock::in_retrace());
  }
}

TEST(RealClock, RunsOnItsOwn) {
  plat::clock::use_virtual(false);
  plat::clock::reset();
  const std::uint64_t a = plat::clock::now_us();
  // The host's clock moves within a second; the wait ends then either way.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (plat::clock::now_us() == a && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  EXPECT_GT(plat::clock::now_us(), a);
}

}  // namespace
