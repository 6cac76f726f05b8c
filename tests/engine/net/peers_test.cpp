// Separate processes on 127.0.0.1 exchange messages over the real ports:
// each its own directory, every process and wait bounded in seconds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

// A range of ports on 127.0.0.1 that nothing holds now: UDP ports
// first..first+count-1 and the TCP port first.
int Free_Ports(int count) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    int first = 20000 + static_cast<int>((::getpid() * 131 + attempt * 977) % 30000);
    bool ok = true;
    std::vector<int> fds;
    for (int i = 0; i < count && ok; ++i) {
      for (int type : {SOCK_DGRAM, SOCK_STREAM}) {
        int fd = ::socket(AF_INET, type, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(first + i));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ok = false;
        fds.push_back(fd);
      }
    }
    for (int fd : fds) ::close(fd);
    if (ok) return first;
  }
  return 0;
}

struct Peer {
  pid_t pid = -1;
  std::string log;
  int status = -1;
};

Peer Spawn(const std::vector<std::string>& args, const std::string& dir) {
  Peer p;
  p.log = dir + "/peer.log";
  std::vector<std::string> full = {ASTRARCH_NETPEER};
  full.insert(full.end(), args.begin(), args.end());
  full.push_back("--dir");
  full.push_back(dir);
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, p.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawn(&p.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) p.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return p;
}

// Waits for every peer at most seconds; a peer still running then is killed
// (status -1).
void Wait_All(std::vector<Peer>& peers, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (Peer& p : peers) {
    while (p.pid > 0) {
      int status = 0;
      pid_t r = ::waitpid(p.pid, &status, WNOHANG);
      if (r == p.pid) {
        p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        p.pid = -1;
      } else if (std::chrono::steady_clock::now() > end) {
        ::kill(p.pid, SIGKILL);
        ::waitpid(p.pid, &status, 0);
        p.pid = -1;
        p.status = -1;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }
}

std::string Read(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Exchange {
  const char* name;
  const char* link;
  int peers;
  int loss;
  int messages;
  int size;
};

class PeersTest : public ::testing::TestWithParam<Exchange> {};

TEST_P(PeersTest, EachMessageArrivesOnceIntact) {
  const Exchange& e = GetParam();
  const int ports = Free_Ports(8);
  ASSERT_NE(ports, 0);
  std::vector<std::unique_ptr<test::TempGameDir>> dirs;
  std::vector<Peer> peers;
  for (int i = 0; i < e.peers; ++i) {
    dirs.push_back(std::make_unique<test::TempGameDir>());
    std::string link = e.link;
    if (link == "modem") link = i == 0 ? "answer" : "dial";
    std::vector<std::string> args = {"--link",     link,
                                     "--ports",    std::to_string(ports) + ":8",
                                     "--peers",    std::to_string(e.peers),
                                     "--messages", std::to_string(e.messages),
                                     "--size",     std::to_string(e.size),
                                     "--loss",     std::to_string(e.loss),
                                     "--seed",     std::to_string(i + 1),
                                     "--seconds",  "200"};
    peers.push_back(Spawn(args, dirs.back()->path()));
    ASSERT_GT(peers.back().pid, 0);
    // The second end of a serial line dials the first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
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
                           return std::string(info.param.name);
                         });

TEST(PeersLostTest, KilledUdpPeerIsReportedLost) {
  const int ports = Free_Ports(8);
  ASSERT_NE(ports, 0);
  test::TempGameDir a_dir;
  test::TempGameDir b_dir;
  const std::string range = std::to_string(ports) + ":8";
  std::vector<Peer> peers;
  peers.push_back(Spawn({"--link", "udp", "--ports", range, "--messages", "3", "--size", "2000",
                         "--expect-lost", "--seconds", "150"},
                        a_dir.path()));
  peers.push_back(Spawn({"--link", "udp", "--ports", range, "--messages", "3", "--size", "2000",
                         "--die-after", "1", "--seconds", "150"},
                        b_dir.path()));
  Wait_All(peers, 170);
  EXPECT_EQ(peers[0].status, 0) << Read(peers[0].log);
  EXPECT_NE(Read(peers[0].log).find("lost "), std::string::npos) << Read(peers[0].log);
  // The survivor's link log, in its game directory, names the lost station.
  const std::string link_log = Read(a_dir.File("lownet.log"));
  EXPECT_NE(link_log.find(" lost."), std::string::npos) << link_log;
}

}  // namespace
