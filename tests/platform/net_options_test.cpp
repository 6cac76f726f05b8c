// The command line's link options: a port range for the network link and
// the serial line's first port, so that two programs on one machine find
// each other; a bad value is refused and changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/net.h"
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
      {"30000", 30000, 8},   {"30000:2", 30000, 2},   {"1:1", 1, 1},        {"65528", 65528, 8},
      {"65535:1", 65535, 1}, {"65472:64", 65472, 64}, {"00080:008", 80, 8},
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
       {"",         "0",      "65536",     "65529", "65535:2", "65473:64", "30000:0",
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
  for (const char* value : {"65529", "65535", "0", "40000:2", "", "COM1", "-1", "70000"}) {
    EXPECT_FALSE(plat::net::set_option("--serial-port", value)) << '"' << value << '"';
    EXPECT_EQ(plat::net::serial_options().first_port, 65528) << value;
  }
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
    if (!received) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(received);
  EXPECT_EQ(got.from, a->local());
  EXPECT_EQ(got.bytes.size(), 3u);
}

}  // namespace
