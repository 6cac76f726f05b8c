// Lock step: several astrarch-sim processes on 127.0.0.1 play one game,
// each one human giving fixed orders every turn. After each turn every
// process prints the digest of the game image the turn host built or it
// decoded; they must agree turn by turn, also when a tenth of the link's
// traffic is lost, and in peace a lossy game is the lossless one. A machine
// that leaves does not stop the others; when the turn host leaves the
// others leave too. Every process and wait is bounded.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/multiplayer/peer_cases.h"
#include "tests/support/galaxy.h"
#include "tests/support/net_meeting.h"
#include "tests/support/processes.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kExitPlayed = 0;
constexpr int kExitLeft = 4;
constexpr int kExitQuit = 5;
constexpr int kExitSurrendered = 7;
constexpr int kHangWait = 60;

struct Game {
  std::string link = "udp";
  int machines = 2;
  int turns = 10;
  int loss = 0;
  bool war = true;
  bool tactical = false;  // battles on the grid
  // The silence after which a machine is gone; 0: only a hang's bound,
  // kHangWait drawn out on a slower machine (test::Patience()).
  int wait = 0;
  int host_seat = 0;                   // the set-up host's seat (seat 0 runs the turns)
  std::map<int, int> quit_after;       // machine -> the turn after which it ends
  int seat_0_quits_after = 0;          // the machine of seat 0 ends after this turn (0: never)
  std::map<int, int> quit_in_turn;     // turn host -> the turn in which it ends
  std::map<int, int> surrender_after;  // machine -> the turn after which its human surrenders
  int games = 1;                       // games alike played at once on the same ports
  int players = 4;
  // A folder for the peer messages each machine keeps (game K's machine M
  // in gKmM); empty: none kept.
  std::string peer_cases;
};

struct Machine_Run {
  int status = -1;
  std::string log;
  std::map<int, std::string> digests;  // turn -> digest of the image
  std::map<int, std::string> games;    // turn -> digest of the game, the machines' ids left out
  int battle_steps = 0;                // target choices, battles fought and shown on the machine
  int seat = -1;                       // its human's seat
  std::vector<std::string> linked;     // each battle fought with another machine: its digest
};

// The digests of each turn's line: "turn T star date D digest X game Y".
void Read_Digests(Machine_Run* r) {
  std::istringstream in(r->log);
  std::string line;
  while (std::getline(in, line)) {
    std::sscanf(line.c_str(), "seat %d of", &r->seat);
    int turn = 0, date = 0;
    char digest[32] = {}, game[32] = {};
    int steps = 0;
    const int read =
        std::sscanf(line.c_str(), "turn %d star date %d digest %31s game %31s battle steps %d",
                    &turn, &date, digest, game, &steps);
    if (read >= 4) {
      r->digests[turn] = digest;
      r->games[turn] = game;
    }
    if (read == 5) r->battle_steps = steps;
    int n = 0;
    char battle[16] = {};
    if (std::sscanf(line.c_str(), "linked battle %d digest %15s", &n, battle) == 2) {
      r->linked.push_back(battle);
    }
  }
}

int Wait_Seconds(const Game& g) {
  return g.wait == 0 ? test::Patient_Seconds(kHangWait) : g.wait;
}

// The machines of every game, game after game.
std::vector<Machine_Run> Play(const Game& g) {
  // The machines meet where no other test's can hear them; each starts once
  // the one before listens. Games played at once share the ports, each
  // under a name of its own.
  test::Net_Meeting meeting(g.link == "udp");
  EXPECT_TRUE(meeting.Ready()) << "no block of ports";
  test::TempGameDir dir;
  std::vector<test::Process> processes;
  bool all_started = true;
  for (int k = 0; k < g.games && all_started; ++k) {
    const std::string name = k == 0 ? "" : test::Unique_Game_Name();
    for (int m = 0; m < g.machines && all_started; ++m) {
      std::vector<std::string> args = {"--net",     g.link,
                                       "--peers",   std::to_string(g.machines),
                                       "--turns",   std::to_string(g.turns),
                                       "--seed",    "5",
                                       "--size",    "0",
                                       "--players", std::to_string(g.players),
                                       "--wait",    std::to_string(Wait_Seconds(g)),
                                       "--meet",    std::to_string(test::Patient_Seconds(90)),
                                       "--seconds", std::to_string(test::Patient_Seconds(240)),
                                       "--data",    ASTRARCH_SIM_DATA};
      if (m == 0) {
        args.insert(args.end(), {"--setup-host", "--host-seat", std::to_string(g.host_seat)});
      }
      if (g.war) {
        args.insert(args.end(), {"--war", "--tech", "2"});
      }
      if (g.tactical) args.push_back("--tactical");
      if (!g.peer_cases.empty()) {
        const std::string cases = g.peer_cases + "/g" + std::to_string(k) + "m" + std::to_string(m);
        std::filesystem::create_directories(cases);
        args.insert(args.end(), {"--keep-peer-cases", cases});
      }
      const std::vector<std::string> link = meeting.Args(name);
      args.insert(args.end(), link.begin(), link.end());
      if (g.loss > 0) args.insert(args.end(), {"--loss", std::to_string(g.loss)});
      if (g.seat_0_quits_after > 0) {
        args.insert(args.end(),
                    {"--quit-after", std::to_string(g.seat_0_quits_after), "--quit-seat", "0"});
      }
      if (const auto q = g.quit_after.find(m); q != g.quit_after.end()) {
        args.insert(args.end(), {"--quit-after", std::to_string(q->second)});
      }
      if (const auto q = g.quit_in_turn.find(m); q != g.quit_in_turn.end()) {
        args.insert(args.end(), {"--quit-in-turn", std::to_string(q->second)});
      }
      if (const auto q = g.surrender_after.find(m); q != g.surrender_after.end()) {
        args.insert(args.end(), {"--surrender-after", std::to_string(q->second)});
      }
      const std::string log = "/game" + std::to_string(k) + "-machine" + std::to_string(m) + ".log";
      processes.push_back(test::Spawn(ASTRARCH_SIM, args, dir.path() + log));
      EXPECT_GT(processes.back().pid, 0);
      // The set-up host first; the second end of a cable calls the first.
      if (m + 1 < g.machines) {
        const int port = test::Listening_Port(processes.back(), 60);
        EXPECT_NE(port, 0) << "game " << k << " machine " << m << " does not listen";
        if (m == 0) meeting.First_Listens(port);
        all_started = port != 0;
      }
    }
  }
  // A machine that never listened fails the run at once.
  all_started = all_started && static_cast<int>(processes.size()) == g.machines * g.games;
  test::Wait_All(processes, all_started ? 270 : 0);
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

// At war the humans' battles are fought and shown on their own machines.
TEST(LockStepTest, TwoMachinesOverUdpAgreeEveryTurn) {
  Game g;
  const std::vector<Machine_Run> runs = Play(g);
  Expect_Agreement(runs, {0, 1}, g.turns);
  EXPECT_GT(runs[0].battle_steps + runs[1].battle_steps, 0) << runs[0].log << runs[1].log;
}

// Two humans at war in a game of battles on the grid: each battle between
// them is fought on both machines, each side commanded (headless, by the
// computer) on its own machine, and both end with the same battle.
TEST(LockStepTest, TwoHumansFightOnTheGridOnBothMachines) {
  Game g;
  g.turns = 8;
  g.tactical = true;
  const std::vector<Machine_Run> runs = Play(g);
  Expect_Agreement(runs, {0, 1}, 8);
  EXPECT_FALSE(runs[0].linked.empty()) << runs[0].log;
  EXPECT_EQ(runs[0].linked, runs[1].linked) << runs[0].log << runs[1].log;
}

// Two games of two machines each, alike but for their names, at once on
// the same ports: each machine plays its own game with its own partner,
// and every game is seated with its two humans alone.
TEST(LockStepTest, TwoGamesOnTheSamePortsKeepApart) {
  Game g;
  g.war = false;
  g.turns = 3;
  g.games = 2;
  const std::vector<Machine_Run> runs = Play(g);
  ASSERT_EQ(runs.size(), 4u);
  Expect_Agreement(runs, {0, 1}, 3);
  Expect_Agreement(runs, {2, 3}, 3);
  for (const Machine_Run& r : runs) {
    EXPECT_NE(r.log.find(" of 2 humans"), std::string::npos) << r.log;
  }
  // Each joiner took the seat its own host gave.
  EXPECT_NE(runs[0].seat, runs[1].seat);
  EXPECT_NE(runs[2].seat, runs[3].seat);
}

TEST(LockStepTest, ThreeMachinesOverUdpAgreeAtATenthLost) {
  Game g;
  g.machines = 3;
  g.loss = 10;
  Expect_Agreement(Play(g), {0, 1, 2}, g.turns);
}

TEST(LockStepTest, ThreeMachinesOverUdpAgreeForTenTurnsAtWar) {
  Game g;
  g.machines = 3;
  Expect_Agreement(Play(g), {0, 1, 2}, 10);
}

TEST(LockStepTest, TwoMachinesOverACableAgreeEveryTurn) {
  Game g;
  g.link = "cable";
  Expect_Agreement(Play(g), {0, 1}, 10);
}

TEST(LockStepTest, TwoMachinesOverUdpAgreeAtWarAtATenthLost) {
  Game g;
  g.loss = 10;
  Expect_Agreement(Play(g), {0, 1}, 10);
}

// A tenth of the cable's writes lost or damaged: every lost packet goes
// again within a fraction of a second, none is taken out of step.
TEST(LockStepTest, TwoMachinesOverACableAgreeAtWarAtATenthLost) {
  Game g;
  g.link = "cable";
  g.loss = 10;
  Expect_Agreement(Play(g), {0, 1}, 10);
}

TEST(LockStepTest, InPeaceALossyGameIsTheLosslessOne) {
  Game g;
  g.war = false;
  g.turns = 6;
  const std::vector<Machine_Run> lossless = Play(g);
  Expect_Agreement(lossless, {0, 1}, 6);
  g.loss = 10;
  const std::vector<Machine_Run> lossy = Play(g);
  Expect_Agreement(lossy, {0, 1}, 6);
  EXPECT_EQ(lossy[0].games, lossless[0].games);
}

// The machine that runs the turns makes no difference: the same game with
// the same orders plays on alike when the machine that made it runs them
// and when a machine that only decoded its first image does.
TEST(LockStepTest, TheTurnIsTheSameWhicheverMachineRunsIt) {
  Game g;
  g.turns = 4;
  const std::vector<Machine_Run> by_maker = Play(g);
  Expect_Agreement(by_maker, {0, 1}, 4);
  g.host_seat = 1;
  const std::vector<Machine_Run> by_joiner = Play(g);
  Expect_Agreement(by_joiner, {0, 1}, 4);
  EXPECT_EQ(by_joiner[0].games, by_maker[0].games) << by_maker[0].log << by_joiner[0].log;
}

// The machines that play on, by seat, and the game each turn as the first
// of them holds it.
std::map<int, std::string> Games_After_Seat_0_Left(const std::vector<Machine_Run>& runs,
                                                   int turns) {
  std::vector<int> staying;
  for (std::size_t m = 0; m < runs.size(); ++m) {
    if (runs[m].seat == 0) {
      EXPECT_EQ(runs[m].status, kExitQuit) << runs[m].log;
    } else {
      staying.push_back(static_cast<int>(m));
    }
  }
  EXPECT_EQ(staying.size(), runs.size() - 1);
  Expect_Agreement(runs, staying, turns);
  return staying.empty() ? std::map<int, std::string>{}
                         : runs[static_cast<std::size_t>(staying[0])].games;
}

// When the turn host leaves, the next human's machine runs the turns. A
// machine that only ever received the game runs them as the machine that
// made it would have: the game plays on alike.
TEST(LockStepTest, TheNextTurnHostPlaysOnAsTheOneThatMadeTheGame) {
  Game g;
  g.machines = 3;
  g.turns = 5;
  g.wait = 10;
  g.seat_0_quits_after = 2;
  const std::map<int, std::string> by_receiver = Games_After_Seat_0_Left(Play(g), 5);
  g.host_seat = 1;
  const std::map<int, std::string> by_maker = Games_After_Seat_0_Left(Play(g), 5);
  EXPECT_EQ(by_receiver, by_maker);
}

// A human who surrenders leaves the game after his turn: his machine tells
// the others and goes, they carry the surrender out in the next turn (his
// empire is out of the game) and play on alike, as they had played with
// him until he left.
TEST(LockStepTest, AHumanWhoSurrendersLeavesAndTheOthersPlayOn) {
  Game g;
  g.machines = 3;
  g.turns = 4;
  g.war = false;
  g.surrender_after[2] = 2;
  const std::vector<Machine_Run> runs = Play(g);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[2].status, kExitSurrendered) << runs[2].log;
  EXPECT_NE(runs[2].log.find("surrendered to empire"), std::string::npos) << runs[2].log;
  Expect_Agreement(runs, {0, 1}, 4);
  ASSERT_EQ(runs[2].digests.size(), 3u) << runs[2].log;
  for (const auto& [turn, digest] : runs[2].digests) {
    EXPECT_EQ(digest, runs[0].digests.at(turn)) << "turn " << turn;
  }
  const std::string out = "empire " + std::to_string(runs[2].seat) + " out at star date";
  for (int m : {0, 1}) {
    EXPECT_NE(runs[static_cast<std::size_t>(m)].log.find(out), std::string::npos)
        << runs[static_cast<std::size_t>(m)].log;
  }
}

TEST(LockStepTest, AMachineThatLeavesDoesNotStopTheOthers) {
  Game g;
  g.machines = 3;
  g.turns = 4;
  g.wait = 10;
  g.quit_after[2] = 2;
  const std::vector<Machine_Run> runs = Play(g);
  EXPECT_EQ(runs[2].status, kExitQuit) << runs[2].log;
  Expect_Agreement(runs, {0, 1}, 4);
}

// The set-up host has the first seat: it is the turn host. It ends in turn
// 3 with the orders in and no image sent; every other machine leaves the
// game with the image of turn 2.
void Turn_Host_Leaves_In_Turn_3(const char* link, int machines) {
  Game g;
  g.link = link;
  g.machines = machines;
  g.turns = 4;
  g.wait = 20;
  g.quit_in_turn[0] = 3;
  const std::vector<Machine_Run> runs = Play(g);
  EXPECT_EQ(runs[0].status, kExitQuit) << runs[0].log;
  for (std::size_t m = 1; m < runs.size(); ++m) {
    EXPECT_EQ(runs[m].status, kExitLeft) << runs[m].log;
    EXPECT_EQ(runs[m].digests.size(), 3u) << runs[m].log;
    EXPECT_NE(runs[m].log.find("left the game"), std::string::npos) << runs[m].log;
  }
}

TEST(LockStepTest, WhenTheTurnHostLeavesInATurnTheOthersLeave) {
  Turn_Host_Leaves_In_Turn_3("cable", 2);
}

TEST(LockStepTest, WhenTheTurnHostLeavesInATurnTheNetworksMachinesLeave) {
  Turn_Host_Leaves_In_Turn_3("udp", 3);
}

// The peer messages sound machines sent one another in a few games (at
// war, battles on the grid and computed, a crowded galaxy, a human who
// surrendered), each kept with the receiver's game and network record as
// they were when it came: every one passes its check again here, and each
// made hostile in one field is refused, so that every check is live. The
// talk records of a human's talk with a computer come in no headless game
// (no human there asks for one); the tactical relay's commands are checked
// against the battle in progress, which no game image holds.
class PeerCasesTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    // A game taken names its computers' ship designs.
    fixture::Provide_Design_Archives();
  }
};

void Put16(std::vector<std::uint8_t>* m, std::size_t at, std::int16_t v) {
  if (m->size() >= at + sizeof v) std::memcpy(m->data() + at, &v, sizeof v);
}

// One field of the message made hostile.
void Damage(Peer_Case* c) {
  std::vector<std::uint8_t>& m = c->message;
  switch (c->kind) {
    case Peer_Kind::PICK_TARGET:
    case Peer_Kind::YOU_ARE_TARGET:
      Put16(&m, 0, 0x7FFF);  // the battle's star
      break;
    case Peer_Kind::BATTLE_RESULTS:
      Put16(&m, 0, 0x7FFF);  // the player who reports
      break;
    case Peer_Kind::ORDERS:
      if (m.size() > 4) m[4] = 0xFF;  // the player whose orders they are
      break;
    case Peer_Kind::IMAGE:
      if (!m.empty()) m.pop_back();  // cut short
      break;
    case Peer_Kind::DROP_OUT:
      if (m.size() > offsetof(s_player, banner)) m[offsetof(s_player, banner)] = 0xFF;
      break;
    case Peer_Kind::TALK_END:
    case Peer_Kind::TALK_PASSED:
      Put16(&m, 0, 0x7F);  // the computer who talked
      break;
  }
}

// A folder of the test's own beside the game's, removed with it.
class Case_Folder {
 public:
  Case_Folder() : path_(test::Make_Temp_Dir()) {}
  ~Case_Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Case_Folder(const Case_Folder&) = delete;
  Case_Folder& operator=(const Case_Folder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST_F(PeerCasesTest, EverySoundPeerMessageKeptInGamesPassesItsCheck) {
  const Case_Folder root;
  Game tactical;
  tactical.machines = 3;
  tactical.turns = 8;
  tactical.tactical = true;
  tactical.surrender_after[1] = 5;
  tactical.peer_cases = root.path() + "/tactical";
  Game crowded;
  crowded.link = "cable";
  crowded.turns = 6;
  crowded.players = 6;
  crowded.peer_cases = root.path() + "/crowded";
  for (const Game& g : {tactical, crowded}) {
    const std::vector<Machine_Run> runs = Play(g);
    for (std::size_t m = 0; m < runs.size(); ++m) {
      EXPECT_TRUE(runs[m].status == kExitPlayed || runs[m].status == kExitSurrendered)
          << g.peer_cases << " machine " << m << ":\n"
          << runs[m].log;
      EXPECT_EQ(runs[m].log.find("refused"), std::string::npos) << runs[m].log;
    }
  }
  std::map<Peer_Kind, int> taken;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root.path())) {
    if (!e.is_regular_file() || e.path().extension() != ".case") continue;
    const std::string path = e.path().string();
    const std::string text = test::Read_File(path);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Peer_Case c;
    ASSERT_TRUE(Read_Peer_Case(bytes, &c, true)) << path;
    EXPECT_TRUE(Check_Peer_Case(c)) << path << " refused";
    ++taken[c.kind];
    ASSERT_TRUE(Read_Peer_Case(bytes, &c, true)) << path;
    Damage(&c);
    EXPECT_FALSE(Check_Peer_Case(c)) << path << " taken made hostile";
  }
  // The runner checks the kept cases on its own too (as the soak does), and
  // tells a case refused.
  const auto check = [](const std::string& folder) {
    std::vector<test::Process> p = {
        test::Spawn(ASTRARCH_SIM, {"--check-peer-cases", folder, "--data", ASTRARCH_SIM_DATA},
                    folder + ".log")};
    test::Wait_All(p, 120);
    return p[0];
  };
  const test::Process all = check(root.path());
  EXPECT_EQ(all.status, 0) << test::Read_File(all.log);
  EXPECT_NE(test::Read_File(all.log).find(" peer cases, 0 refused"), std::string::npos);
  const std::string text = test::Read_File(root.path() + "/tactical/g0m0/orders-1.case");
  ASSERT_FALSE(text.empty());
  Peer_Case orders;
  ASSERT_TRUE(Read_Peer_Case({text.begin(), text.end()}, &orders, false));
  std::string damaged = text;
  damaged[damaged.size() - orders.message.size() + 4] = '\xFF';  // no player's orders
  std::filesystem::create_directories(root.path() + "/damaged");
  {
    std::ofstream out(root.path() + "/damaged/orders-1.case", std::ios::binary);
    out << damaged;
  }
  const test::Process one = check(root.path() + "/damaged");
  EXPECT_EQ(one.status, 1) << test::Read_File(one.log);
  EXPECT_NE(test::Read_File(one.log).find("orders-1.case refused"), std::string::npos)
      << test::Read_File(one.log);
  for (const Peer_Kind k :
       {Peer_Kind::PICK_TARGET, Peer_Kind::YOU_ARE_TARGET, Peer_Kind::BATTLE_RESULTS,
        Peer_Kind::ORDERS, Peer_Kind::IMAGE, Peer_Kind::DROP_OUT}) {
    EXPECT_GT(taken[k], 0) << "no " << Peer_Kind_Name(k) << " message kept";
  }
}

// A case kept on one machine reads back whole elsewhere, the receiver's
// game with it; a case cut short, or not a case, is none.
TEST_F(PeerCasesTest, AKeptCaseReadsBackWithItsGame) {
  const Case_Folder dir;
  const auto file = [&dir](const char* name) { return dir.path() + "/" + name; };
  Keep_Peer_Cases(dir.path(), 1);
  PLAYER_NUM = 1;
  const std::vector<std::uint8_t> message = {1, 2, 3, 4, 5};
  // The first, then the 2nd, the 4th, ...
  for (int n = 1; n <= 5; ++n) Note_Peer_Message(Peer_Kind::ORDERS, 2, message.data(), 5);
  Keep_Peer_Cases("", 0);
  for (const char* name : {"orders-2.case", "orders-4.case"}) {
    EXPECT_FALSE(test::Read_File(file(name)).empty()) << name;
  }
  const std::int32_t treasury = player[0].treasury;
  const std::string text = test::Read_File(file("orders-1.case"));
  for (const char* name : {"orders-3.case", "orders-5.case"}) {
    EXPECT_TRUE(test::Read_File(file(name)).empty()) << name;
  }
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  player[0].treasury = treasury + 100;
  PLAYER_NUM = 0;
  Peer_Case c;
  ASSERT_TRUE(Read_Peer_Case(bytes, &c, true));
  EXPECT_EQ(c.kind, Peer_Kind::ORDERS);
  EXPECT_EQ(c.sender, 2);
  EXPECT_EQ(c.message, message);
  EXPECT_EQ(PLAYER_NUM, 1);
  const std::int32_t restored = player[0].treasury;
  EXPECT_EQ(restored, treasury);
  bytes.pop_back();
  EXPECT_FALSE(Read_Peer_Case(bytes, &c, false));
  EXPECT_FALSE(Read_Peer_Case(std::vector<std::uint8_t>(64, 0), &c, false));
}

}  // namespace
