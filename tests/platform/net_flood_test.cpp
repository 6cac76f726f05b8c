// A UDP port flooded by strangers, each a socket of its own, while the
// program computes and reads nothing off its queue: the datagrams of the
// places it prefers (its game's stations) all come out, before any
// stranger's, and the strangers together keep no more than their share.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/net.h"
#include "platform/net_internal.h"

namespace {

class UdpFlood : public ::testing::Test {
 protected:
  void SetUp() override { plat::net::reset(); }
  void TearDown() override { plat::net::reset(); }
};

std::unique_ptr<plat::net::Datagram_Port> Open_Port() {
  plat::net::Udp_Options o;
  o.first_port = 0;
  o.port_count = 1;
  return plat::net::open_udp(o);
}

TEST_F(UdpFlood, TheGamesStationsGetThroughStrangersWhileTheProgramComputes) {
  constexpr int kStrangers = 8;
  constexpr int kRounds = 50;
  constexpr int kPerRound = 20;  // each stranger's datagrams between two services
  std::unique_ptr<plat::net::Datagram_Port> port = Open_Port();
  std::unique_ptr<plat::net::Datagram_Port> partner = Open_Port();
  ASSERT_NE(port, nullptr);
  ASSERT_NE(partner, nullptr);
  std::vector<std::unique_ptr<plat::net::Datagram_Port>> strangers;
  for (int k = 0; k < kStrangers; ++k) {
    strangers.push_back(Open_Port());
    ASSERT_NE(strangers.back(), nullptr);
  }
  port->prefer({partner->local()});
  const std::uint8_t chat[40] = {99};
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kPerRound; ++i) {
      for (const auto& s : strangers) s->send(port->local(), chat, sizeof chat);
    }
    const std::uint8_t mine[2] = {1, static_cast<std::uint8_t>(round)};
    partner->send(port->local(), mine, sizeof mine);
    // The sockets are drained; the program takes nothing yet.
    plat::net::service_ports();
  }
  plat::net::Datagram d;
  std::vector<int> partners;
  int from_strangers = 0;
  while (port->receive(&d)) {
    if (d.from == partner->local()) {
      EXPECT_EQ(from_strangers, 0) << "a stranger's datagram came before the partner's";
      ASSERT_EQ(d.bytes.size(), 2u);
      partners.push_back(d.bytes[1]);
    } else {
      ++from_strangers;
    }
  }
  ASSERT_EQ(partners.size(), static_cast<std::size_t>(kRounds));
  for (int round = 0; round < kRounds; ++round) {
    EXPECT_EQ(partners[static_cast<std::size_t>(round)], round);
  }
  EXPECT_GT(from_strangers, 0);
  EXPECT_LE(from_strangers, 256);
}

}  // namespace
