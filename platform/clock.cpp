// The BIOS tick counter and the vertical retrace, on the real or a virtual
// clock. The retrace begins at every 1/60 s and lasts kRetraceUs.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/net.h"
#include "platform/net_internal.h"
#include "platform/platform.h"

namespace plat::clock {
namespace {

using Steady = std::chrono::steady_clock;

constexpr std::uint64_t kRetraceUs = 1250;
// The longest sleep of an idle moment on the real clock: the edges come more
// often than this anyway; with a network port open, a millisecond.
constexpr std::uint64_t kIdleSleepCapUs = 20000;
constexpr std::uint64_t kNetIdleSleepCapUs = 1000;
// 18.2065 Hz as a fraction.
constexpr std::uint64_t kTickNum = 182065;
constexpr std::uint64_t kTickDen = 10000000000ull;  // 10^4 * 10^6

bool g_virtual = false;
std::uint64_t g_virtual_us = 0;
Steady::time_point g_start = Steady::now();
int g_virtual_month = 1;
int g_virtual_day = 1;
// While a real network port is open the virtual clock keeps to real time:
// the real and virtual moments it was tied at.
bool g_tied = false;
Steady::time_point g_tied_real;
std::uint64_t g_tied_virtual_us = 0;

std::uint64_t div_up(std::uint64_t a, std::uint64_t b) {
  return (a + b - 1) / b;
}

// Start time of tick n and of retrace n.
std::uint64_t tick_start_us(std::uint64_t n) {
  return div_up(n * kTickDen, kTickNum);
}
std::uint64_t retrace_start_us(std::uint64_t n) {
  return div_up(n * 1000000ull, kRetraceHz);
}

}  // namespace

void use_virtual(bool on) {
  if (on == g_virtual) return;
  std::uint64_t now = now_us();
  g_virtual = on;
  // Time carries on from where the other clock was.
  g_virtual_us = now;
  g_start = Steady::now() - std::chrono::microseconds(now);
}

bool is_virtual() {
  return g_virtual;
}

std::uint64_t now_us() {
  if (g_virtual) return g_virtual_us;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - g_start).count());
}

std::uint32_t bios_ticks() {
  return static_cast<std::uint32_t>(now_us() * kTickNum / kTickDen);
}

std::uint32_t retrace_count() {
  // Retrace 0 begins at time 0; count the ones begun so far after it.
  return static_cast<std::uint32_t>(now_us() * kRetraceHz / 1000000ull);
}

bool in_retrace() {
  std::uint64_t now = now_us();
  return now - retrace_start_us(now * kRetraceHz / 1000000ull) < kRetraceUs;
}

void advance_us(std::uint64_t us) {
  if (g_virtual) g_virtual_us += us;
}

// The next moment anything observable changes: a tick, a retrace start or
// a retrace end.
std::uint64_t next_edge_us(std::uint64_t now) {
  std::uint64_t r = now * kRetraceHz / 1000000ull;
  std::uint64_t next = tick_start_us(now * kTickNum / kTickDen + 1);
  std::uint64_t retrace_end = retrace_start_us(r) + kRetraceUs;
  if (retrace_end > now && retrace_end < next) next = retrace_end;
  std::uint64_t retrace_next = retrace_start_us(r + 1);
  if (retrace_next < next) next = retrace_next;
  return next;
}

// Virtual time may not pass faster than real time while a link waits on
// real peers: wait until the real clock reaches the next virtual moment, or
// until something arrives on the link (then time has gone on only as far as
// the real clock). The virtual moment reached. Time the program spent busy,
// without idling, is lost to the virtual clock, which carries on from where
// it was at real speed: were it to catch up, a wait of a minute for a peer
// would pass in the seconds of frames drawn as fast as they go.
std::uint64_t keep_to_real_time(std::uint64_t next_us) {
  if (net::open_real_ports() == 0) {
    g_tied = false;
    return next_us;
  }
  const Steady::time_point now = Steady::now();
  if (!g_tied || now > g_tied_real + std::chrono::microseconds(g_virtual_us - g_tied_virtual_us)) {
    g_tied = true;
    g_tied_real = now;
    g_tied_virtual_us = g_virtual_us;
  }
  const Steady::time_point until =
      g_tied_real + std::chrono::microseconds(next_us - g_tied_virtual_us);
  const Steady::time_point real = Steady::now();
  if (real >= until) return next_us;
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - real).count() + 1;
  if (!net::wait_ports(static_cast<std::uint64_t>(left))) return next_us;
  // What arrived is taken in at once, for the caller to act on.
  net::service_ports();
  const auto gone =
      std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - g_tied_real).count();
  const std::uint64_t reached =
      g_tied_virtual_us + static_cast<std::uint64_t>(std::max<long long>(gone, 0));
  return std::clamp(reached, g_virtual_us, next_us);
}

void idle() {
  poll();
  if (g_virtual) {
    g_virtual_us = keep_to_real_time(next_edge_us(g_virtual_us));
    return;
  }
  // Real time: sleep up to the next edge, so that a retrace is not slept
  // through. A back end with a window wakes early when input comes; while a
  // real network port is open the sleep is held to a millisecond, so that
  // what a peer sends is taken in at once.
  std::uint64_t now = now_us();
  std::uint64_t cap = kIdleSleepCapUs;
  if (net::open_real_ports() != 0) cap = kNetIdleSleepCapUs;
  auto us = static_cast<std::uint32_t>(std::min<std::uint64_t>(next_edge_us(now) - now, cap));
  if (Backend* b = backend()) {
    b->sleep_us(us);
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
}

void idle_until(std::uint64_t until_us) {
  if (!g_virtual || net::open_real_ports() == 0 || until_us <= next_edge_us(g_virtual_us)) {
    idle();
    return;
  }
  g_virtual_us = keep_to_real_time(until_us);
  poll();
}

void wait_retrace() {
  std::uint32_t start = retrace_count();
  while (retrace_count() == start) idle();
}

void calendar_date(int* month, int* day) {
  int m = g_virtual_month;
  int d = g_virtual_day;
  if (!g_virtual) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    m = tm.tm_mon + 1;
    d = tm.tm_mday;
  }
  if (month != nullptr) *month = m;
  if (day != nullptr) *day = d;
}

void set_virtual_date(int month, int day) {
  g_virtual_month = month;
  g_virtual_day = day;
}

void reset() {
  g_tied = false;
  g_virtual_us = 0;
  g_start = Steady::now();
  g_virtual_month = 1;
  g_virtual_day = 1;
}

}  // namespace plat::clock
