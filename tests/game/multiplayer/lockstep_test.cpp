// Lock step: several astrarch-sim processes on 127.0.0.1 play one game,
// each one human giving fixed orders every turn. After each turn every
// process prints the digest of the game image the turn host built or it
// decoded; they must agree turn by turn, also when a tenth of the link's
// traffic is lost. Every process and wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/processes.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kExitPlayed = 0;

struct Game {
  std::string link = "udp";
  int machines = 2;
  int turns = 10;
  int loss = 0;
  bool war = true;
  int wait = 60;
  std::map<int, int> quit_after;  // machine -> turn
};

struct Machine_Run {
  int status = -1;
  std::string log;
  std::map<int, std::string> digests;  // turn -> digest of the image
};

// The digest of each turn's line: "turn T star date D digest X ...".
void Read_Digests(Machine_Run* r) {
  std::istringstream in(r->log);
  std::string line;
  while (std::getline(in, line)) {
    int turn = 0, date = 0;
    char digest[32] = {};
    if (std::sscanf(line.c_str(), "turn %d star date %d digest %31s", &turn, &date, digest) == 3) {
      r->digests[turn] = digest;
    }
  }
}

std::vector<Machine_Run> Play(const Game& g) {
  const int ports = test::Free_Ports(8);
  EXPECT_NE(ports, 0);
  test::TempGameDir dir;
  std::vector<test::Process> processes;
  for (int m = 0; m < g.machines; ++m) {
    std::vector<std::string> args = {"--net",     g.link,
                                     "--ports",   std::to_string(ports) + ":8",
                                     "--peers",   std::to_string(g.machines),
                                     "--turns",   std::to_string(g.turns),
                                     "--seed",    "5",
                                     "--size",    "0",
                                     "--players", "4",
                                     "--wait",    std::to_string(g.wait),
                                     "--seconds", "240",
                                     "--data",    ASTRARCH_SIM_DATA};
    if (m == 0) args.push_back("--setup-host");
    if (g.war) {
      args.insert(args.end(), {"--war", "--tech", "2"});
    }
    if (g.loss > 0) args.insert(args.end(), {"--loss", std::to_string(g.loss)});
    const auto quit = g.quit_after.find(m);
    if (quit != g.quit_after.end()) {
      args.insert(args.end(), {"--quit-after", std::to_string(quit->second)});
    }
    processes.push_back(
        test::Spawn(ASTRARCH_SIM, args, dir.path() + "/machine" + std::to_string(m) + ".log"));
    EXPECT_GT(processes.back().pid, 0);
    // The set-up host first; the second end of a cable calls the first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  test::Wait_All(processes, 270);
  std::vector<Machine_Run> runs;
  for (const test::Process& p : processes) {
    Machine_Run r;
    r.status = p.status;
    r.log = test::Read_File(p.log);
    Read_Digests(&r);
    runs.push_back(r);
  }
  return runs;
}

// Every machine played turns 0..turns and all agree on each.
void Expect_Agreement(const std::vector<Machine_Run>& runs, const std::vector<int>& machines,
                      int turns) {
  for (int m : machines) {
    const Machine_Run& r = runs[static_cast<std::size_t>(m)];
    ASSERT_EQ(r.status, kExitPlayed) << "machine " << m << ":\n" << r.log;
    ASSERT_EQ(static_cast<int>(r.digests.size()), turns + 1) << "machine " << m << ":\n" << r.log;
    EXPECT_EQ(r.digests, runs[static_cast<std::size_t>(machines[0])].digests)
        << "machine " << m << ":\n"
        << r.log << "\nmachine " << machines[0] << ":\n"
        << runs[static_cast<std::size_t>(machines[0])].log;
  }
}

TEST(LockStepTest, TwoMachinesOverUdpAgreeEveryTurn) {
  Game g;
  g.turns = 6;
  Expect_Agreement(Play(g), {0, 1}, 6);
}

TEST(LockStepTest, ThreeMachinesOverUdpAgreeAtATenthLost) {
  Game g;
  g.machines = 3;
  g.turns = 4;
  g.loss = 10;
  Expect_Agreement(Play(g), {0, 1, 2}, 4);
}

TEST(LockStepTest, TwoMachinesOverACableAgreeEveryTurn) {
  Game g;
  g.link = "cable";
  Expect_Agreement(Play(g), {0, 1}, 10);
}

}  // namespace
