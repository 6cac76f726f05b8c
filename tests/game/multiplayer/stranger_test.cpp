// Strangers on a game's network, each a plain UDP socket of its own on
// 127.0.0.1 that forges nothing, against two astrarch-sim machines that
// play a game: one that claims the set-up host's id (for another game,
// with the oldest start time), and one that names the game itself, from
// before the joiner starts, in games set up by the runner and by the
// program's own set-up screens; and a flood of
// chat lines from eight strangers at a game whose machines are slow; eight
// that claim the game's own name once it is in play. The machines play the
// whole game together, the same game as one nobody troubles. Every process
// and wait is bounded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/net_meeting.h"
#include "tests/support/net_strangers.h"
#include "tests/support/processes.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kMachines = 2;
constexpr int kSeconds = 150;

struct Machine {
  int status = -1;
  std::string log;
  std::map<int, std::string> games;  // turn -> the game's digest, the machines' ids left out
};

struct Game {
  int turns = 3;
  int pace = 0;             // 0: unpaced
  bool real_setup = false;  // the program's own set-up screens
  std::vector<test::Stranger> strangers;
  bool strangers_in_play = false;  // they speak once the game is in play
};

// Eight strangers with ids 40-47 of their own, each sending 130 chat lines
// a second in the name of GAME.
std::vector<test::Stranger> Chatting_Strangers(const std::string& game) {
  std::vector<test::Stranger> strangers;
  for (int k = 0; k < 8; ++k) {
    test::Stranger s;
    s.id = 40 + k;
    s.game = game;
    s.chat_per_second = 130;
    strangers.push_back(s);
  }
  return strangers;
}

// The games side by side, each on a block of its own with its strangers
// (who speak from once the set-up host listens, or, when they send chat
// lines, once both machines do): for each, its machines.
std::vector<std::vector<Machine>> Play(const std::vector<Game>& games) {
  test::TempGameDir dir;
  std::vector<std::unique_ptr<test::Net_Meeting>> meetings;
  std::vector<std::unique_ptr<test::Net_Strangers>> strangers;
  std::vector<test::Process> processes;
  bool started = true;
  for (std::size_t g = 0; g < games.size() && started; ++g) {
    meetings.push_back(std::make_unique<test::Net_Meeting>(true));
    const test::Net_Meeting& meeting = *meetings.back();
    EXPECT_TRUE(meeting.Ready()) << "no block of ports";
    std::vector<int> ports;
    for (int m = 0; m < kMachines && started; ++m) {
      std::vector<std::string> args = {"--net",
                                       "udp",
                                       "--peers",
                                       std::to_string(kMachines),
                                       "--turns",
                                       std::to_string(games[g].turns),
                                       "--seed",
                                       "11",
                                       "--size",
                                       "0",
                                       "--players",
                                       "3",
                                       "--war",
                                       "--tech",
                                       "2",
                                       "--wait",
                                       std::to_string(test::Patient_Seconds(40)),
                                       "--meet",
                                       std::to_string(test::Patient_Seconds(60)),
                                       "--seconds",
                                       std::to_string(test::Patient_Seconds(kSeconds - 20)),
                                       "--data",
                                       ASTRARCH_SIM_DATA};
      const std::vector<std::string> meet = meeting.Args();
      args.insert(args.end(), meet.begin(), meet.end());
      if (m == 0) args.push_back("--setup-host");
      if (games[g].real_setup) args.insert(args.end(), {"--net-setup", "real"});
      if (games[g].pace != 0) args.insert(args.end(), {"--pace", std::to_string(games[g].pace)});
      processes.push_back(test::Spawn(
          ASTRARCH_SIM, args,
          dir.File("game" + std::to_string(g) + "-machine" + std::to_string(m) + ".log")));
      EXPECT_GT(processes.back().pid, 0);
      const int port = test::Listening_Port(processes.back(), 60);
      EXPECT_NE(port, 0) << "game " << g << " machine " << m << " does not listen";
      started = port != 0;
      ports.push_back(port);
      const bool chat = !games[g].strangers.empty() && games[g].strangers[0].chat_per_second > 0;
      const bool last = m == kMachines - 1;
      if (started && last && games[g].strangers_in_play) {
        // Every machine has played its way into the game (its turn 0).
        for (int k = 0; k < kMachines && started; ++k) {
          started = test::Wait_For_Line(processes[processes.size() - kMachines + k], "turn 0 ",
                                        test::Patient_Seconds(60));
          EXPECT_TRUE(started) << "game " << g << " machine " << k << " never plays";
        }
      }
      if (started && !games[g].strangers.empty() &&
          m == (chat || games[g].strangers_in_play ? kMachines - 1 : 0)) {
        strangers.push_back(
            std::make_unique<test::Net_Strangers>(meeting.First_Port(), plat::net::kDefaultUdpPorts,
                                                  ports, meeting.Game(), games[g].strangers));
        EXPECT_TRUE(strangers.back()->Ready()) << "the strangers have no sockets";
        EXPECT_TRUE(strangers.back()->Wait_Claiming(test::Patient_Seconds(30)))
            << "the strangers claim nothing";
      }
    }
  }
  test::Wait_All(processes, started ? kSeconds : 0);
  strangers.clear();
  std::vector<std::vector<Machine>> runs(games.size());
  for (std::size_t i = 0; i < processes.size(); ++i) {
    Machine r;
    r.status = processes[i].status;
    r.log = test::Read_File(processes[i].log);
    r.games = test::Turn_Games(r.log);
    runs[i / kMachines].push_back(r);
  }
  return runs;
}

// Every machine of the game played every turn, and each turn's game is the
// reference's.
void Expect_Game(const std::vector<Machine>& machines, const std::vector<Machine>& reference,
                 int turns) {
  ASSERT_EQ(machines.size(), static_cast<std::size_t>(kMachines));
  ASSERT_EQ(reference.size(), static_cast<std::size_t>(kMachines));
  ASSERT_EQ(reference[0].status, 0) << reference[0].log;
  ASSERT_EQ(static_cast<int>(reference[0].games.size()), turns + 1) << reference[0].log;
  for (std::size_t m = 0; m < machines.size(); ++m) {
    SCOPED_TRACE("machine " + std::to_string(m));
    ASSERT_EQ(machines[m].status, 0) << machines[m].log;
    EXPECT_EQ(machines[m].games, reference[0].games) << machines[m].log << "\nthe reference:\n"
                                                     << reference[0].log;
  }
}

// The stranger claims the set-up host's id, once the host has made its
// game, from before the joiner starts.
test::Stranger Claim_On_The_Hosts_Id() {
  test::Stranger s;
  s.id = 0;
  s.start = 1;
  s.game = "Other";
  return s;
}

TEST(StrangerTest, AJoinerStartedWhileAStrangerClaimsTheHostsIdPlaysWithTheHost) {
  for (const bool real : {false, true}) {
    SCOPED_TRACE(real ? "the program's set-up" : "the runner's set-up");
    Game troubled;
    troubled.real_setup = real;
    troubled.strangers = {Claim_On_The_Hosts_Id()};
    Game quiet;
    quiet.real_setup = real;
    const std::vector<std::vector<Machine>> runs = Play({troubled, quiet});
    Expect_Game(runs[0], runs[1], troubled.turns);
  }
}

// A stranger names the game itself in its keep-alives, with an id of its
// own and answering nothing, from the moment the set-up host has made it
// (before the joiner starts), in games set up by the runner and by the
// program's own set-up screens: it takes no seat, the joiner takes its
// own, and the two machines play the game that nobody troubles.
TEST(StrangerTest, AStrangerNamingAGameInSetUpTakesNoSeat) {
  for (const bool real : {false, true}) {
    SCOPED_TRACE(real ? "the program's set-up" : "the runner's set-up");
    Game troubled;
    troubled.real_setup = real;
    test::Stranger s;
    s.id = 40;
    s.game = "";
    s.once_game_made = true;
    troubled.strangers = {s};
    Game quiet;
    quiet.real_setup = real;
    const std::vector<std::vector<Machine>> runs = Play({troubled, quiet});
    Expect_Game(runs[0], runs[1], troubled.turns);
  }
}

// Eight strangers, each with an id of its own in the lobby, send the slow
// game's machines 130 chat lines a second each: the game ends as the same
// game that nobody troubles.
TEST(StrangerTest, APacedGameUnderAChatFloodEndsAsTheUnattackedOne) {
  Game flooded;
  flooded.pace = 3;
  flooded.strangers = Chatting_Strangers("JUX2\xEC");
  Game quiet;
  quiet.pace = 3;
  const std::vector<std::vector<Machine>> runs = Play({flooded, quiet});
  Expect_Game(runs[0], runs[1], flooded.turns);
}

// Eight strangers, each with an id of its own, claim the running game's
// own name once it is in play, in their keep-alives and in 130 chat lines
// a second each to its slow machines: the game ends as the same game that
// nobody troubles.
TEST(StrangerTest, StrangersClaimingARunningGamesNameLeaveItAsTheUnattackedOne) {
  Game claimed;
  claimed.pace = 3;
  claimed.strangers_in_play = true;
  claimed.strangers = Chatting_Strangers("");
  Game quiet;
  quiet.pace = 3;
  const std::vector<std::vector<Machine>> runs = Play({claimed, quiet});
  Expect_Game(runs[0], runs[1], claimed.turns);
}

}  // namespace
