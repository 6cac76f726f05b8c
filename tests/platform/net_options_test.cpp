// The command line's link options: a port range for the network link and
// the serial line's first port, so that two programs on one machine find
// each other; a bad value is refused and changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/net.h"
#include "platform/net_internal.h"
#include "platform/platform.h"
#include "platform/serial.h"

namespace {

class NetOptions : public ::testing::Test {
 protected:
  void SetUp() override { plat::net::reset(); }
  void TearDown() override { plat::net::reset(); }
};

TEST_F(NetOptions, NamesTheLinkOptionsOnly) {
  for (const char* name :
       {"--net-address", "--net-broadcast", "--net-ports", "--serial-address", "--serial-port"}) {
    EXPECT_TRUE(plat::net::is_option(name)) << name;
    EXPECT_STRNE(plat::net::option_form(name), "nothing") << name;
  }
  for (const char* name : {"--net-port", "--serial-ports", "--net", "net-ports", ""}) {
    EXPECT_FALSE(plat::net::is_option(name)) << name;
    EXPECT_FALSE(plat::net::set_option(name, "30000")) << name;
  }
}

TEST_F(NetOptions, PortRangesWithinTheirBounds) {
  struct Case {
    const char* value;
    int first;
    int count;
  };
  const Case good[] = {
      {"30000", 30000, 8},
      {"30000:2", 30000, 2},
      {"1:1", 1, 1},
      {"65528", 65528, 8},
      {"65535:1", 65535, 1},
      {"65472:64", 65472, 64},
      {"00080:008", 80, 8},
      // The system chooses the first port.
      {"0", 0, 8},
      {"0:3", 0, 3},
  };
  for (const Case& c : good) {
    plat::net::reset();
    ASSERT_TRUE(plat::net::set_option("--net-ports", c.value)) << c.value;
    EXPECT_EQ(plat::net::udp_options().first_port, c.first) << c.value;
    EXPECT_EQ(plat::net::udp_options().port_count, c.count) << c.value;
  }
}

TEST_F(NetOptions, BadPortRangesAreRefusedAndChangeNothing) {
  // Past the last port (also by the default count of eight), a count of
  // none or more than 64, no number, signs, blanks, three parts.
  for (const char* value :
       {"",         "00",     "65536",     "65529", "65535:2", "65473:64", "30000:0",
        "30000:65", "30000:", ":8",        "x",     "30000x",  "-5",       "+5",
        " 30000",   "30000 ", "30000:8:1", "3e4",   "999999",  "30000:-1", "127.0.0.1:30000"}) {
    EXPECT_FALSE(plat::net::set_option("--net-ports", value)) << '"' << value << '"';
    EXPECT_EQ(plat::net::udp_options().first_port, plat::net::Udp_Options{}.first_port) << value;
    EXPECT_EQ(plat::net::udp_options().port_count, plat::net::kDefaultUdpPorts) << value;
  }
}

TEST_F(NetOptions, SerialPortLeavesRoomForEveryComPort) {
  ASSERT_TRUE(plat::net::set_option("--serial-port", "40000"));
  EXPECT_EQ(plat::net::serial_options().first_port, 40000);
  ASSERT_TRUE(plat::net::set_option("--serial-port", "65528"));
  EXPECT_EQ(plat::net::serial_options().first_port, 65528);
  // COM8 would lie past the last port; a serial port takes no count.
  for (const char* value : {"65529", "65535", "0:1", "40000:2", "", "COM1", "-1", "70000"}) {
    EXPECT_FALSE(plat::net::set_option("--serial-port", value)) << '"' << value << '"';
    EXPECT_EQ(plat::net::serial_options().first_port, 65528) << value;
  }
  // 0: each line listens where the system chooses.
  ASSERT_TRUE(plat::net::set_option("--serial-port", "0"));
  EXPECT_EQ(plat::net::serial_options().first_port, 0);
}

TEST_F(NetOptions, AddressesAreDotted) {
  ASSERT_TRUE(plat::net::set_option("--net-address", "127.0.0.2"));
  EXPECT_EQ(plat::net::udp_options().bind_address, 0x7F000002u);
  ASSERT_TRUE(plat::net::set_option("--net-broadcast", "127.255.255.255"));
  EXPECT_EQ(plat::net::udp_options().broadcast_address, 0x7FFFFFFFu);
  ASSERT_TRUE(plat::net::set_option("--serial-address", "127.0.0.3"));
  EXPECT_EQ(plat::net::serial_options().address, 0x7F000003u);
  for (const char* value : {"localhost", "127.0.0", "127.0.0.1:5", "256.0.0.1", ""}) {
    EXPECT_FALSE(plat::net::set_option("--net-address", value)) << value;
    EXPECT_FALSE(plat::net::set_option("--serial-address", value)) << value;
  }
  EXPECT_EQ(plat::net::udp_options().bind_address, 0x7F000002u);
  EXPECT_EQ(plat::net::serial_options().address, 0x7F000003u);
}

// Two programs given the same range open different ports of it, and a
// broadcast from one reaches the other.
TEST_F(NetOptions, TwoPortsOfOneRangeReachEachOther) {
  plat::net::Udp_Options o;
  // A range nothing else holds: the first of several tries that opens both.
  std::unique_ptr<plat::net::Datagram_Port> a, b;
  for (int first = 43000; first < 43400 && b == nullptr; first += 7) {
    o.first_port = static_cast<std::uint16_t>(first);
    o.port_count = 2;
    a = plat::net::open_udp(o);
    b = a != nullptr ? plat::net::open_udp(o) : nullptr;
  }
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->local().port, b->local().port);
  const std::uint8_t hello[3] = {1, 2, 3};
  a->broadcast(hello, sizeof hello);
  plat::net::Datagram got;
  bool received = false;
  for (int i = 0; i < 200 && !received; ++i) {
    plat::poll();
    received = b->receive(&got);
    if (!received) plat::net::wait_ports(5000);
  }
  ASSERT_TRUE(received);
  EXPECT_EQ(got.from, a->local());
  EXPECT_EQ(got.bytes.size(), 3u);
}

// A first port of 0: the system chooses a free port, which starts the range
// and is told to the listen observer; a port given that range reaches it.
TEST_F(NetOptions, AFirstPortOfNoneIsChosenAndTold) {
  static std::vector<std::pair<std::string, int>> heard;
  heard.clear();
  plat::net::set_listen_observer(
      [](const char* kind, std::uint16_t port) { heard.emplace_back(kind, port); });
  plat::net::Udp_Options o;
  o.first_port = 0;
  o.port_count = 4;
  std::unique_ptr<plat::net::Datagram_Port> a = plat::net::open_udp(o);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, "udp");
  EXPECT_EQ(heard[0].second, a->local().port);
  EXPECT_NE(a->local().port, 0);
  o.first_port = a->local().port;
  std::unique_ptr<plat::net::Datagram_Port> b = plat::net::open_udp(o);
  if (b == nullptr) GTEST_SKIP() << "the ports after the chosen one are taken";
  EXPECT_EQ(heard.size(), 2u);
  // Broadcasts of the chosen range reach the second port, and back.
  const std::uint8_t hello[2] = {7, 8};
  a->broadcast(hello, sizeof hello);
  b->broadcast(hello, sizeof hello);
  plat::net::Datagram got_a, got_b;
  bool at_a = false, at_b = false;
  for (int i = 0; i < 400 && !(at_a && at_b); ++i) {
    plat::poll();
    at_a = at_a || a->receive(&got_a);
    at_b = at_b || b->receive(&got_b);
    if (!(at_a && at_b)) plat::net::wait_ports(5000);
  }
  EXPECT_TRUE(at_a);
  EXPECT_TRUE(at_b);
  EXPECT_EQ(got_b.from, a->local());
  plat::net::set_listen_observer(nullptr);
}

// Ranges the system chooses are blocks aligned on their size: two games
// started at once never get overlapping ranges, where one's broadcasts
// would reach the other's stations.
TEST_F(NetOptions, ChosenRangesAreAlignedBlocksThatNeverOverlap) {
  plat::net::Udp_Options o;
  o.first_port = 0;
  o.port_count = 8;
  std::vector<std::unique_ptr<plat::net::Datagram_Port>> firsts;
  for (int g = 0; g < 16; ++g) {
    firsts.push_back(plat::net::open_udp(o));
    ASSERT_NE(firsts.back(), nullptr) << g;
    EXPECT_EQ(firsts.back()->local().port % o.port_count, 0) << g;
  }
  std::set<int> blocks;
  for (const auto& p : firsts) EXPECT_TRUE(blocks.insert(p->local().port).second);
}

}  // namespace
