#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/net.h"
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

// While a real port of the link is open the virtual clock keeps to real
// time; after the program was busy a while without idling it does not race
// to catch up: the moments that follow pass no faster than real time, so
// that a wait of the game for a peer lasts at least as long as it means.
TEST_F(VirtualClock, AfterABusySpellWithARealPortOpenTimePassesNoFasterThanRealTime) {
  plat::net::Udp_Options options;
  options.first_port = 0;  // the system chooses
  options.port_count = 1;
  const std::unique_ptr<plat::net::Datagram_Port> port = plat::net::open_udp(options);
  ASSERT_NE(port, nullptr);
  ASSERT_EQ(plat::net::open_real_ports(), 1);
  using Steady = std::chrono::steady_clock;
  plat::clock::idle();
  // Busy for 300 ms of real time without idling, as while a long turn is
  // computed or a page written.
  const Steady::time_point busy_until = Steady::now() + std::chrono::milliseconds(300);
  while (Steady::now() < busy_until) {
  }
  const Steady::time_point real_start = Steady::now();
  const std::uint64_t virtual_start = plat::clock::now_us();
  constexpr std::uint64_t kSpellUs = 200000;
  for (int i = 0; i < 1000 && plat::clock::now_us() - virtual_start < kSpellUs; ++i) {
    plat::clock::idle();
  }
  const std::uint64_t virtual_gone = plat::clock::now_us() - virtual_start;
  const auto real_gone =
      std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - real_start).count();
  ASSERT_GE(virtual_gone, kSpellUs);
  EXPECT_GE(static_cast<std::uint64_t>(real_gone), virtual_gone - 2000);
}

// A wait until a moment goes there in one step while a real port of the
// link is open, and ends as soon as a datagram comes; with none open it
// steps to the next edge as idle() does.
TEST_F(VirtualClock, IdleUntilGoesOnToTheMomentUnlessADatagramComes) {
  const std::uint64_t edge = 1000000ull * 4 / plat::clock::kRetraceHz;  // well past the first
  plat::clock::idle_until(edge);
  EXPECT_FALSE(plat::clock::in_retrace());  // the first retrace's end, as idle() goes
  EXPECT_LT(plat::clock::now_us(), edge);

  plat::net::Udp_Options options;
  options.first_port = 0;  // the system chooses
  options.port_count = 1;
  const std::unique_ptr<plat::net::Datagram_Port> a = plat::net::open_udp(options);
  const std::unique_ptr<plat::net::Datagram_Port> b = plat::net::open_udp(options);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Nothing comes: the moment is reached (a few edges of real time).
  const std::uint64_t soon = plat::clock::now_us() + 4 * edge;
  plat::clock::idle_until(soon);
  EXPECT_EQ(plat::clock::now_us(), soon);
  // A datagram on its way ends a wait of a minute at once, taken in.
  const std::uint8_t word[] = {1, 2, 3};
  a->send(b->local(), word, sizeof word);
  const std::uint64_t minute = plat::clock::now_us() + 60000000ull;
  plat::clock::idle_until(minute);
  EXPECT_LT(plat::clock::now_us(), minute);
  plat::net::Datagram d;
  ASSERT_TRUE(b->receive(&d));
  EXPECT_EQ(d.bytes, std::vector<std::uint8_t>(word, word + sizeof word));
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
