// The program's own network set-up between astrarch-sim processes on
// 127.0.0.1: the set-up host makes a new game (or opens a saved one again),
// the joiner finds it in the lobby (or at the cable's other end), takes its
// seat and its race, and both play the first turns with the same game
// image. Every process and wait is bounded.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/net_meeting.h"
#include "tests/support/processes.h"
#include "tests/support/temp_dir.h"

namespace {

struct Machine {
  int status = -1;
  std::string log;
  std::map<int, std::string> digests;  // turn -> digest of the image
  int seat = -1;
};

void Read(Machine* m) {
  std::istringstream in(m->log);
  std::string line;
  while (std::getline(in, line)) {
    int turn = 0, date = 0, seat = 0, humans = 0, id = 0;
    char digest[32] = {};
    if (std::sscanf(line.c_str(), "turn %d star date %d digest %31s", &turn, &date, digest) == 3) {
      m->digests[turn] = digest;
    }
    if (std::sscanf(line.c_str(), "seat %d of %d humans, machine %d", &seat, &humans, &id) == 3) {
      m->seat = seat;
    }
  }
}

// A host and a joiner; extra arguments for the host (a saved game).
std::vector<Machine> Play(const std::string& link, int turns,
                          const std::vector<std::string>& host_extra, test::TempGameDir& dir) {
  // The machines meet where no other test's can hear them; the joiner
  // starts once the set-up host listens.
  test::Net_Meeting meeting(link == "udp");
  EXPECT_TRUE(meeting.Ready()) << "no block of ports";
  int ports = 0;
  std::vector<test::Process> processes;
  for (int m = 0; m < 2; ++m) {
    std::vector<std::string> args = {"--net",       link,
                                     "--peers",     "2",
                                     "--turns",     std::to_string(turns),
                                     "--seed",      "7",
                                     "--size",      "0",
                                     "--players",   "3",
                                     "--wait",      std::to_string(test::Patient_Seconds(40)),
                                     "--meet",      std::to_string(test::Patient_Seconds(90)),
                                     "--seconds",   std::to_string(test::Patient_Seconds(150)),
                                     "--data",      ASTRARCH_SIM_DATA,
                                     "--net-setup", "real"};
    const std::vector<std::string> meet = meeting.Args();
    args.insert(args.end(), meet.begin(), meet.end());
    if (m == 0) {
      args.push_back("--setup-host");
      args.insert(args.end(), host_extra.begin(), host_extra.end());
    }
    processes.push_back(
        test::Spawn(ASTRARCH_SIM, args, dir.path() + "/setup" + std::to_string(m) + ".log"));
    EXPECT_GT(processes.back().pid, 0);
    // The set-up host first: it makes the lobby game, or listens on the cable.
    if (m == 0) {
      ports = test::Listening_Port(processes.back(), 60);
      EXPECT_NE(ports, 0) << "the set-up host does not listen";
      if (ports == 0) break;
      meeting.First_Listens(ports);
    }
  }
  // A host that never listened fails the run at once.
  test::Wait_All(processes, ports != 0 ? 170 : 0);
  std::vector<Machine> runs;
  for (const test::Process& p : processes) {
    Machine r;
    r.status = p.status;
    r.log = test::Read_File(p.log);
    Read(&r);
    runs.push_back(r);
  }
  return runs;
}

void Expect_Same_Game(const std::vector<Machine>& runs, int turns) {
  for (const Machine& r : runs) {
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_EQ(static_cast<int>(r.digests.size()), turns + 1) << r.log;
  }
  EXPECT_EQ(runs[0].digests, runs[1].digests) << runs[0].log << "\n" << runs[1].log;
  // The seats of the two humans, in the order the link lists the machines.
  EXPECT_EQ(runs[0].seat + runs[1].seat, 1) << runs[0].log << "\n" << runs[1].log;
  EXPECT_NE(runs[0].seat, runs[1].seat);
}

TEST(NetSetupLockStepTest, ANewGameOverTheLobbyStartsAlikeOnBothMachines) {
  test::TempGameDir dir;
  Expect_Same_Game(Play("udp", 2, {}, dir), 2);
}

TEST(NetSetupLockStepTest, ANewGameOverACableStartsAlikeOnBothMachines) {
  test::TempGameDir dir;
  Expect_Same_Game(Play("cable", 2, {}, dir), 2);
}

TEST(NetSetupLockStepTest, ASavedGameOpenedAgainSeatsTheJoinerInItsHumanSeat) {
  test::TempGameDir dir;
  const std::string save = dir.path() + "/net.gam";
  // A game of two humans, played a turn and saved by the set-up host.
  const std::vector<Machine> first = Play("udp", 1, {"--save", save}, dir);
  ASSERT_EQ(first[0].status, 0) << first[0].log;
  // Opened again: the host takes the first human seat, the joiner claims
  // the other; the game goes on from the saved turn alike on both.
  const std::vector<Machine> again = Play("udp", 2, {"--load", save}, dir);
  Expect_Same_Game(again, 2);
  EXPECT_NE(again[0].digests.at(0), first[0].digests.at(0));
}

}  // namespace
