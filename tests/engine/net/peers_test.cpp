// Separate processes on 127.0.0.1 exchange messages over the real ports:
// each its own directory, every process and wait bounded in seconds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/net_meeting.h"
#include "tests/support/processes.h"
#include "tests/support/temp_dir.h"

namespace {

using test::Wait_All;

using Peer = test::Process;

// Runs the peer program with its own --dir and sends its output to peer.log there, which Read
// shows when a peer fails.
Peer Spawn(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<std::string> full = args;
  full.push_back("--dir");
  full.push_back(dir);
  return test::Spawn(ASTRARCH_NETPEER, full, dir + "/peer.log");
}

std::string Read(const std::string& path) {
  return test::Read_File(path);
}

// One row of the suite: link becomes --link (modem rows split into answer and dial), the numbers
// become the matching flags and name the test.
struct Exchange {
  const char* name;
  const char* link;
  int peers;
  int loss;
  int messages;
  int size;
};

class PeersTest : public ::testing::TestWithParam<Exchange> {};

// How long a machine may take to say where it listens.
constexpr double kListenSeconds = 60;

// Peers start one at a time; every peer but the last must report its listening port before the
// next is spawned.
TEST_P(PeersTest, EachMessageArrivesOnceIntact) {
  const Exchange& e = GetParam();
  // The machines meet where no other test's can hear them; each next one
  // starts once the one before listens (the second end of a serial line
  // dials the first).
  test::Net_Meeting meeting(std::string(e.link) == "udp");
  ASSERT_TRUE(meeting.Ready()) << "no block of ports";
  std::vector<std::unique_ptr<test::TempGameDir>> dirs;
  std::vector<Peer> peers;
  for (int i = 0; i < e.peers; ++i) {
    dirs.push_back(std::make_unique<test::TempGameDir>());
    std::string link = e.link;
    // In a modem row the first peer answers and every later one dials.
    if (link == "modem") link = i == 0 ? "answer" : "dial";
    // Each peer gets seed i + 1, so no two share a seed.
    std::vector<std::string> args = {"--link",     link,
                                     "--peers",    std::to_string(e.peers),
                                     "--messages", std::to_string(e.messages),
                                     "--size",     std::to_string(e.size),
                                     "--loss",     std::to_string(e.loss),
                                     "--seed",     std::to_string(i + 1),
                                     "--seconds",  std::to_string(test::Patient_Seconds(200))};
    // Args is read again for each peer, after First_Listens has been called for the first one.
    const std::vector<std::string> meet = meeting.Args();
    args.insert(args.end(), meet.begin(), meet.end());
    peers.push_back(Spawn(args, dirs.back()->path()));
    ASSERT_GT(peers.back().pid, 0);
    // The last peer is not waited on, since no peer comes after it.
    if (i + 1 < e.peers) {
      const int port = test::Listening_Port(peers.back(), kListenSeconds);
      if (i == 0) meeting.First_Listens(port);
      // Listening_Port gives 0 when no port appears within kListenSeconds; the spawned peers are
      // reaped before FAIL ends the test.
      if (port == 0) {
        Wait_All(peers, 0);
        FAIL() << "peer " << i << " does not listen:\n" << Read(peers.back().log);
      }
    }
  }
  // Every peer must finish within 220 seconds and exit with status 0, its log printed otherwise.
  Wait_All(peers, 220);
  for (int i = 0; i < e.peers; ++i) {
    EXPECT_EQ(peers[static_cast<std::size_t>(i)].status, 0)
        << "peer " << i << ":\n"
        << Read(peers[static_cast<std::size_t>(i)].log);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, PeersTest,
                         ::testing::Values(Exchange{"udp_two", "udp", 2, 0, 6, 32768},
                                           Exchange{"udp_two_lossy", "udp", 2, 10, 6, 32768},
                                           Exchange{"udp_three", "udp", 3, 0, 4, 8000},
                                           Exchange{"udp_three_lossy", "udp", 3, 10, 4, 8000},
                                           Exchange{"null_modem", "null", 2, 0, 4, 32768},
                                           Exchange{"null_modem_lossy", "null", 2, 10, 2, 3000},
                                           Exchange{"modem", "modem", 2, 0, 4, 32768},
                                           Exchange{"modem_lossy", "modem", 2, 10, 2, 3000}),
                         [](const ::testing::TestParamInfo<Exchange>& info) {
                           // Gives test names such as
                           // Links/PeersTest.EachMessageArrivesOnceIntact/udp_two.
                           return std::string(info.param.name);
                         });

// The survivor gives its peer up after five silent seconds, not the link's
// usual minute.
TEST(PeersLostTest, KilledUdpPeerIsReportedLost) {
  test::TempGameDir a_dir;
  test::TempGameDir b_dir;
  test::Net_Meeting meeting(true);
  ASSERT_TRUE(meeting.Ready()) << "no block of ports";
  const std::string run_seconds = std::to_string(test::Patient_Seconds(150));
  // The first peer expects to lose its partner; the second exits after --die-after 1, and both
  // give up after 5 silent seconds.
  std::vector<std::string> a_args = {"--link",        "udp",       "--messages", "3",
                                     "--size",        "2000",      "--silence",  "5",
                                     "--expect-lost", "--seconds", run_seconds};
  std::vector<std::string> b_args = {"--link",    "udp",       "--messages",  "3",
                                     "--size",    "2000",      "--silence",   "5",
                                     "--seconds", run_seconds, "--die-after", "1"};
  // Both argument lists get the meeting arguments before either peer starts.
  for (auto* args : {&a_args, &b_args}) {
    const std::vector<std::string> meet = meeting.Args();
    args->insert(args->end(), meet.begin(), meet.end());
  }
  std::vector<Peer> peers;
  peers.push_back(Spawn(a_args, a_dir.path()));
  // The second peer is spawned only once the first listens; otherwise the first is reaped and the
  // assertion ends the test.
  const int port = test::Listening_Port(peers[0], kListenSeconds);
  if (port == 0) Wait_All(peers, 0);
  ASSERT_NE(port, 0) << Read(peers[0].log);
  peers.push_back(Spawn(b_args, b_dir.path()));
  Wait_All(peers, 170);
  EXPECT_EQ(peers[0].status, 0) << Read(peers[0].log);
  // The survivor must exit with 0 and its process log must report a loss.
  EXPECT_NE(Read(peers[0].log).find("lost "), std::string::npos) << Read(peers[0].log);
  // The survivor's link log, in its game directory, names the lost station.
  const std::string link_log = Read(a_dir.File("lownet.log"));
  EXPECT_NE(link_log.find(" lost."), std::string::npos) << link_log;
}

}  // namespace
