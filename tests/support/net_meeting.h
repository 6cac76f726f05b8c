// Where the machines of one test meet, so that no other test's machines
// hear them: over UDP a block of ports the test holds for its whole run and
// a game of a name of its own; over a serial line (TCP) the port the first
// machine says it listens on, which the system chose.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/net.h"

namespace test {

class Net_Meeting {
 public:
  explicit Net_Meeting(bool udp);
  // Whether the machines can meet (over UDP: a block was had).
  bool Ready() const;
  // The first machine listens there: over a serial line the others call it.
  void First_Listens(int port);
  // The link options of a machine: "--ports FIRST:8" (FIRST 0 for the first
  // serial machine: the system chooses) and over UDP "--game NAME", the
  // meeting's own game or the one given (another game on the same ports).
  std::vector<std::string> Args(const std::string& game = "") const;
  // The game's name (empty over a serial line).
  const std::string& Game() const { return game_; }
  // The first port of the block (over UDP, held by the meeting; the
  // machines bind the next ones).
  int First_Port() const { return first_port_; }

 private:
  std::unique_ptr<plat::net::Udp_Block> block_;
  int first_port_ = 0;
  std::string game_;
};

// A name for a network game that no other test's game has while this
// process runs: the process's id and a count, 9 characters at most.
std::string Unique_Game_Name();

}  // namespace test
