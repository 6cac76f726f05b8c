// Many stations in one process: each its own link object on an in-memory hub
// (optionally behind a seeded shim), all pumped from the platform's poll()
// on the virtual clock, so that one station's blocking wait lets the others
// run.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/link.h"
#include "platform/net.h"

namespace nettest {

struct Received {
  std::uint16_t sender;
  std::uint16_t id;
  std::vector<std::uint8_t> data;
};

class Hub_Stations {
 public:
  Hub_Stations();
  ~Hub_Stations();

  // A new station (not started); shim options apply to what it receives.
  Net_Link* Add(const plat::net::Shim_Options* shim = nullptr);
  // Starts it (Net_Init on the hub) with this start time; its result.
  int Start(Net_Link* s, std::uint32_t start_time);
  // Two stations at the ends of an in-memory null-modem cable (a the host),
  // each end's incoming bytes through its shim when one is given.
  bool Connect_Serial(Net_Link* a, Net_Link* b, const plat::net::Shim_Options* shim_a,
                      const plat::net::Shim_Options* shim_b);
  // One end of a cable laid with plat::net::serial_pair into the links'
  // test ports, opened and pumped here; the other end is opened by its
  // owner (the game's own set-up).
  bool Open_Serial_End(Net_Link* s, bool host);
  // Opens a modem at a serial port (the link's TCP line on 127.0.0.1),
  // pumped here; the call is the caller's to make.
  bool Open_Modem(Net_Link* s, int port_number);
  // Stops pumping it without a word (a killed process).
  void Silence(Net_Link* s);
  void Resume(Net_Link* s) { running_[s] = true; }
  void Stop(Net_Link* s);
  // Lets seconds of link time pass, every running station pumped.
  void Run(double seconds);
  // Runs until done() or the seconds are up; whether done() became true.
  template <class Fn>
  bool Run_Until(Fn&& done, double seconds);

  const std::vector<Received>& Inbox(Net_Link* s) { return inbox_[s]; }
  const std::vector<std::uint16_t>& Lost(Net_Link* s) { return lost_[s]; }
  void Clear_Inbox(Net_Link* s) { inbox_[s].clear(); }
  plat::net::Hub& hub() { return hub_; }

  // Pumps every running station once (the poll hook).
  void Pump_All();

 private:
  static void On_Receive(std::uint16_t sender, std::uint16_t id, std::uint16_t length,
                         const std::uint8_t* data);
  static void On_Lost(std::uint16_t peer);
  static void Pump_Hook();

  plat::net::Hub hub_;
  std::vector<std::unique_ptr<Net_Link>> links_;
  std::map<Net_Link*, bool> running_;
  std::map<Net_Link*, std::vector<Received>> inbox_;
  std::map<Net_Link*, std::vector<std::uint16_t>> lost_;
  int hook_ = 0;
  static Hub_Stations* current_;
};

template <class Fn>
bool Hub_Stations::Run_Until(Fn&& done, double seconds) {
  const double step = 0.05;
  for (double t = 0; t < seconds; t += step) {
    if (done()) return true;
    Run(step);
  }
  return done();
}

std::vector<std::uint8_t> Pattern(std::size_t n, std::uint32_t seed);

// The answer a station that names game under id gives a greeting of the
// game's stations: the datagram that goes back to where the greeting came
// from, echoing its token (or another one); empty when the datagram is no
// greeting.
std::vector<std::uint8_t> Greeting_Answer(const std::vector<std::uint8_t>& datagram, int id,
                                          const char* game, bool echo_token = true);

// A TCP port on 127.0.0.1 that nothing held a moment before (a modem's
// line listens there); 0 when none was found.
int Free_Tcp_Port();

}  // namespace nettest
