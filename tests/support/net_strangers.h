// Strangers on the network of a test's game: programs on 127.0.0.1, each a
// plain UDP socket of its own (no forged source address), that speak to
// the game's block of ports from a thread of their own until they are
// stopped. Each claims a station id in its keep-alives, five times a
// second to every port of the block, and may send chat lines, one-packet
// messages as a station sends them, to the machines' ports in turn. One
// that claims the id of a station it hears, or waits to hear the game
// made, binds a port of the block, the last ones, to hear the stations'
// keep-alives as any program there would. They answer nothing.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

struct Stranger {
  // The station id its keep-alives claim; 0: the id of the station it
  // first hears place itself in the game (it listens at a port of the
  // block and claims nothing until then).
  int id = 40;
  std::uint32_t start = 1;     // the start time they claim (small: old)
  std::string game = "Other";  // the game they place it in; empty: the game's own
  int chat_per_second = 0;     // chat lines, to the machines in turn
  // It claims its id only once it hears a station place itself in the game
  // (the game made), listening at a port of the block until then.
  bool once_game_made = false;
};

class Net_Strangers {
 public:
  // The block's ports are [first_port + 1, first_port + count); the chat
  // lines go to machine_ports, named game.
  Net_Strangers(int first_port, int count, std::vector<int> machine_ports, std::string game,
                std::vector<Stranger> strangers);
  ~Net_Strangers();
  Net_Strangers(const Net_Strangers&) = delete;
  Net_Strangers& operator=(const Net_Strangers&) = delete;
  // Every socket opened.
  bool Ready() const { return ready_; }
  // Waits at most seconds until every stranger claims its id; whether it
  // does.
  bool Wait_Claiming(double seconds) const;
  // Datagrams sent so far.
  long Sent() const { return sent_.load(); }

 private:
  void Run();

  int first_port_;
  int count_;
  std::vector<int> machine_ports_;
  std::string game_;
  std::vector<Stranger> strangers_;
  std::vector<int> sockets_;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> claiming_{false};
  // Told when every stranger claims its id.
  mutable std::mutex claiming_mutex_;
  mutable std::condition_variable claimed_;
  std::atomic<long> sent_{0};
  std::thread thread_;
};

}  // namespace test
