// A network game is the same game at any pace. The same two- and
// three-machine games, and a three-machine game of battles on the grid, are
// played over UDP on 127.0.0.1 as fast as they go and with the machines'
// link paced by seeded sleeps of 0..50 ms before a fifth of its sends and
// pump steps; every machine of every paced game holds the unpaced game's
// records after every turn. Games of one kind run side by side, each machine
// started at once (the stations find each other and take their seats
// whatever order they come in); every run is bounded.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/net_meeting.h"
#include "tests/support/processes.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kPaceSeeds = 10;
constexpr int kTurns = 6;
// The bounds of a run and of its machines' meeting, set for eight
// processors (times test::Patience()).
constexpr int kSeconds = 240;
constexpr int kMeetSeconds = 90;

struct Run {
  int status = -1;
  std::string log;
  std::map<int, std::string> games;  // turn -> the game's digest, the machines' ids left out
};

// Plays one game for each pace (0: unpaced) side by side: for each, the
// runs of its machines.
std::vector<std::vector<Run>> Play(int machines, const std::vector<int>& paces, bool tactical) {
  test::TempGameDir dir;
  std::vector<std::unique_ptr<test::Net_Meeting>> meetings;
  std::vector<test::Process> processes;
  bool all_listen = true;
  for (std::size_t g = 0; g < paces.size() && all_listen; ++g) {
    // Each game's machines meet where no other game's hear them; each
    // starts once the one before listens.
    meetings.push_back(std::make_unique<test::Net_Meeting>(true));
    EXPECT_TRUE(meetings.back()->Ready()) << "no block of ports";
    for (int m = 0; m < machines && all_listen; ++m) {
      std::vector<std::string> args = {"--net",
                                       "udp",
                                       "--peers",
                                       std::to_string(machines),
                                       "--turns",
                                       std::to_string(kTurns),
                                       "--seed",
                                       "31337",
                                       "--size",
                                       "0",
                                       "--players",
                                       "4",
                                       "--war",
                                       "--tech",
                                       "2",
                                       "--wait",
                                       std::to_string(test::Patient_Seconds(60)),
                                       "--meet",
                                       std::to_string(test::Patient_Seconds(kMeetSeconds)),
                                       "--seconds",
                                       std::to_string(test::Patient_Seconds(kSeconds - 20)),
                                       "--data",
                                       ASTRARCH_SIM_DATA};
      const std::vector<std::string> meet = meetings.back()->Args();
      args.insert(args.end(), meet.begin(), meet.end());
      if (m == 0) args.push_back("--setup-host");
      if (tactical) args.push_back("--tactical");
      if (paces[g] != 0) args.insert(args.end(), {"--pace", std::to_string(paces[g])});
      processes.push_back(test::Spawn(
          ASTRARCH_SIM, args,
          dir.File("game" + std::to_string(g) + "-machine" + std::to_string(m) + ".log")));
      EXPECT_GT(processes.back().pid, 0);
      if (m + 1 < machines) {
        const int port = test::Listening_Port(processes.back(), 60);
        EXPECT_NE(port, 0) << "game " << g << " machine " << m << " does not listen";
        all_listen = port != 0;
      }
    }
  }
  // A machine that never listened fails the run at once.
  test::Wait_All(processes, all_listen ? kSeconds : 0);
  std::vector<std::vector<Run>> games(paces.size());
  for (std::size_t i = 0; i < processes.size(); ++i) {
    Run r;
    r.status = processes[i].status;
    r.log = test::Read_File(processes[i].log);
    r.games = test::Turn_Games(r.log);
    games[i / static_cast<std::size_t>(machines)].push_back(r);
  }
  return games;
}

void Expect_One_Game_At_Every_Pace(int machines, bool tactical = false) {
  std::vector<int> paces = {0};
  for (int seed = 1; seed <= kPaceSeeds; ++seed) paces.push_back(seed);
  const std::vector<std::vector<Run>> games = Play(machines, paces, tactical);
  const Run& unpaced = games[0][0];
  ASSERT_EQ(unpaced.status, 0) << unpaced.log;
  ASSERT_EQ(static_cast<int>(unpaced.games.size()), kTurns + 1) << unpaced.log;
  for (std::size_t g = 0; g < games.size(); ++g) {
    for (std::size_t m = 0; m < games[g].size(); ++m) {
      const Run& r = games[g][m];
      SCOPED_TRACE("pace " + std::to_string(paces[g]) + ", machine " + std::to_string(m));
      ASSERT_EQ(r.status, 0) << r.log;
      for (const auto& [turn, game] : unpaced.games) {
        const auto at = r.games.find(turn);
        ASSERT_NE(at, r.games.end()) << "turn " << turn << ":\n" << r.log;
        ASSERT_EQ(at->second, game) << "turn " << turn << ":\n"
                                    << r.log << "\nthe unpaced game:\n"
                                    << unpaced.log;
      }
    }
  }
}

TEST(PaceTest, TwoMachinesPlayOneGameAtEveryPace) {
  Expect_One_Game_At_Every_Pace(2);
}

TEST(PaceTest, ThreeMachinesPlayOneGameAtEveryPace) {
  Expect_One_Game_At_Every_Pace(3);
}

// Battles on the grid with humans on two machines: the turn host's battle
// search waits for each of them, whenever its machine finishes it.
TEST(PaceTest, ThreeMachinesPlayOneTacticalGameAtEveryPace) {
  Expect_One_Game_At_Every_Pace(3, true);
}

}  // namespace
