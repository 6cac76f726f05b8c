// astrarch-netpeer: one machine of a link test. It opens the link, waits for
// its peers, sends its messages to every other machine, checks every message
// it receives (each arrives once, intact), tells the others it is done and
// ends when all are. Every wait is bounded; the exit code says how it went:
// 0 all exchanged, 1 a message wrong, twice or missing, 2 bad options,
// 3 the link would not open, 4 a peer was lost (expected with --expect-lost).
//
//   --link udp|null|dial|answer   the link (network, null modem, modem)
//   --ports FIRST[:COUNT]         UDP port range, or the TCP port; FIRST 0
//                                 lets the system choose (the first machine)
//   --peers N                     machines in all (network; serial is 2)
//   --messages K --size BYTES     K messages of up to BYTES to the others
//   --loss PERCENT --seed S       the test shim on the port (drops, and on
//                                 the network duplicates and reorders)
//   --dir DIR                     the process's own directory
//   --seconds T                   give up after T seconds
//   --die-after K                 end abruptly after receiving K messages
//   --silence T                   a peer silent for T seconds is lost (the
//                                 link's own limit by default)
//   --expect-lost                 succeed when a peer is lost
//   --game NAME                   on the network, the machines make or join
//                                 the game of this name (the lobby's own
//                                 by default)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/modem/modem.h"
#include "engine/net/link.h"
#include "engine/net/netapi.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/net.h"
#include "platform/platform.h"
#include "platform/serial.h"

namespace {

constexpr std::uint16_t kDataId = 300;
constexpr std::uint16_t kDoneId = 301;

struct Options {
  std::string link = "udp";
  int first_port = 0;
  int port_count = 8;
  int peers = 2;
  int messages = 5;
  int size = 5000;
  int loss = 0;
  std::uint32_t seed = 1;
  double seconds = 60;
  int die_after = -1;
  int silence = 0;
  bool expect_lost = false;
  bool ports_given = false;
  std::string game;
};

Options g_options;
std::map<int, std::set<int>> g_received;  // sender -> message indexes
std::set<int> g_done;
int g_failures = 0;
int g_total_received = 0;
bool g_lost = false;

// Message k of sender s: its length and bytes follow from (s, k).
std::vector<std::uint8_t> Message(int sender, int k) {
  std::uint32_t x = static_cast<std::uint32_t>(sender * 7919 + k * 104729) | 1u;
  std::size_t length = 4 + (x % static_cast<std::uint32_t>(g_options.size));
  if (k == 0) length = static_cast<std::size_t>(g_options.size);
  std::vector<std::uint8_t> b(length);
  b[0] = static_cast<std::uint8_t>(sender);
  b[1] = static_cast<std::uint8_t>(k);
  for (std::size_t i = 2; i < length; ++i) {
    x = x * 1103515245u + 12345u;
    // Every other message compressible, the rest noise.
    b[i] = k % 2 == 0 ? static_cast<std::uint8_t>("galaxy "[i % 7])
                      : static_cast<std::uint8_t>(x >> 24);
  }
  return b;
}

void On_Receive(std::uint16_t sender, std::uint16_t id, std::uint16_t length,
                const std::uint8_t* data) {
  if (id == kDoneId) {
    g_done.insert(sender);
    return;
  }
  if (id != kDataId || length < 2) {
    std::printf("unexpected message %u of %u bytes from %u\n", id, length, sender);
    ++g_failures;
    return;
  }
  const int k = data[1];
  std::vector<std::uint8_t> expected = Message(data[0], k);
  if (data[0] != sender || expected.size() != length ||
      std::memcmp(expected.data(), data, length) != 0) {
    std::printf("message %d from %u damaged (%u bytes)\n", k, sender, length);
    ++g_failures;
    return;
  }
  if (!g_received[sender].insert(k).second) {
    std::printf("message %d from %u arrived twice\n", k, sender);
    ++g_failures;
    return;
  }
  ++g_total_received;
  if (g_options.die_after >= 0 && g_total_received >= g_options.die_after) {
    std::printf("dying\n");
    std::fflush(stdout);
    _exit(0);
  }
}

// Everything came in and every peer said it was done.
bool Complete() {
  int complete = 0;
  for (const auto& [sender, got] : g_received) {
    if (static_cast<int>(got.size()) == g_options.messages) ++complete;
  }
  return (complete >= g_options.peers - 1 || g_options.messages == 0) &&
         static_cast<int>(g_done.size()) >= g_options.peers - 1;
}

void On_Lost(std::uint16_t peer) {
  // A peer that ends after the exchange (while a last acknowledgement was
  // on its way) is not lost.
  if (Complete() && !g_options.expect_lost) {
    std::printf("peer %u ended\n", peer);
    return;
  }
  std::printf("lost %u\n", peer);
  g_lost = true;
}

bool Parse(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--link") {
      g_options.link = value();
    } else if (a == "--ports") {
      std::string v = value();
      std::size_t colon = v.find(':');
      g_options.first_port = std::atoi(v.substr(0, colon).c_str());
      g_options.ports_given = !v.empty();
      if (colon != std::string::npos) g_options.port_count = std::atoi(v.substr(colon + 1).c_str());
    } else if (a == "--peers") {
      g_options.peers = std::atoi(value().c_str());
    } else if (a == "--messages") {
      g_options.messages = std::atoi(value().c_str());
    } else if (a == "--size") {
      g_options.size = std::atoi(value().c_str());
    } else if (a == "--loss") {
      g_options.loss = std::atoi(value().c_str());
    } else if (a == "--seed") {
      g_options.seed = static_cast<std::uint32_t>(std::atoi(value().c_str()));
    } else if (a == "--dir") {
      std::string dir = value();
      if (::chdir(dir.c_str()) != 0) return false;
      plat::fs::set_game_dir(dir);
    } else if (a == "--seconds") {
      g_options.seconds = std::atof(value().c_str());
    } else if (a == "--die-after") {
      g_options.die_after = std::atoi(value().c_str());
    } else if (a == "--silence") {
      g_options.silence = std::atoi(value().c_str());
    } else if (a == "--expect-lost") {
      g_options.expect_lost = true;
    } else if (a == "--game") {
      g_options.game = value();
      if (g_options.game.empty() || g_options.game.size() >= NET_GAME_NAME_LENGTH) return false;
    } else {
      return false;
    }
  }
  // Only the first machine takes port 0; the dialler needs the answerer's.
  return g_options.ports_given && g_options.first_port >= 0 && g_options.first_port < 65536 &&
         (g_options.first_port > 0 || g_options.link != "dial") && g_options.silence >= 0 &&
         g_options.silence <= 600 && g_options.messages >= 0 && g_options.messages < 200 &&
         g_options.size >= 4 && g_options.size <= 32768 && g_options.peers >= 2 &&
         g_options.peers <= 8;
}

// Where this machine listens, as soon as it does ("listening udp PORT" or
// tcp): the tests start the next machine on this line.
void Say_Listening(const char* kind, std::uint16_t port) {
  std::printf("listening %s %u\n", kind, static_cast<unsigned>(port));
  std::fflush(stdout);
}

double Seconds() {
  return static_cast<double>(plat::clock::now_us()) / 1e6;
}

// Brings a serial line up: the modem answers or dials, the cable's ends
// take their ids by who called; false when no carrier came in time.
bool Modem_Setup(bool dial, int port, double seconds) {
  const double give_up = Seconds() + seconds;
  s_modem_init_string strings{};
  std::snprintf(strings.clear, sizeof strings.clear, "ATZ");
  std::snprintf(strings.init, sizeof strings.init, "AT&F");
  std::snprintf(strings.number, sizeof strings.number, "127.0.0.1:%d", port);
  strings.tone_dialing = 1;
  if (g_options.link == "answer") {
    Modem_Reset(&strings);
    Modem_Answer();
  } else if (dial) {
    // The answering end may not listen yet: dial again while it is busy or
    // silent.
    for (;;) {
      Modem_Dial_Number(&strings);
      char error[80];
      Get_Modem_Error(error);
      if (Modem_Connected() != 0) break;
      std::printf("dial: %s\n", error);
      if (Seconds() > give_up) return false;
      const double again = Seconds() + 0.5;
      while (Seconds() < again) plat::clock::idle();
    }
  }
  while (Modem_Connected() == 0 && Seconds() < give_up) {
    Net_Update();
    plat::clock::idle();
  }
  if (Modem_Connected() == 0) return false;
  if (g_options.link == "null") {
    if (L().modem.open_game_port->dialled()) {
      Set_Null_Modem_Slave();
    } else {
      Set_Null_Modem_Host();
    }
  }
  return true;
}

int Finish(int code) {
  std::printf("received %d, failures %d%s\n", g_total_received, g_failures,
              g_lost ? ", a peer lost" : "");
  Net_Uninit();
  if (g_lost) return g_options.expect_lost ? 0 : 4;
  if (g_options.expect_lost) return 1;
  return g_failures == 0 ? code : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!Parse(argc, argv)) {
    std::fprintf(stderr, "astrarch-netpeer: bad options\n");
    return 2;
  }
  plat::net::Shim_Options shim;
  shim.seed = g_options.seed;
  shim.drop_percent = g_options.loss;
  if (g_options.link == "udp") {
    shim.duplicate_percent = g_options.loss / 2;
    shim.reorder_percent = g_options.loss;
  } else {
    shim.corrupt_percent = g_options.loss / 2;
  }
  if (g_options.loss > 0) plat::net::set_default_shim(&shim);
  plat::net::set_listen_observer(Say_Listening);

  int kind = NET_LINK_IPX;
  s_modem_comm settings{};
  settings.port_number = 0;
  settings.baud_rate = 57600;
  if (g_options.link == "udp") {
    plat::net::Udp_Options& udp = plat::net::udp_options();
    udp.first_port = static_cast<std::uint16_t>(g_options.first_port);
    udp.port_count = g_options.port_count;
  } else {
    // The dialling modem listens nowhere: its port number is the next one.
    plat::net::serial_options().first_port = static_cast<std::uint16_t>(
        g_options.link == "dial" ? g_options.first_port - 1 : g_options.first_port);
    settings.port_number = g_options.link == "dial" ? 1 : 0;
    kind = g_options.link == "null" ? NET_LINK_NULL_MODEM : NET_LINK_MODEM;
    g_options.peers = 2;
  }
  const double give_up = Seconds() + g_options.seconds;
  if (Net_Init(kind, 0, On_Receive, &settings) != 1) {
    std::printf("the link did not open\n");
    return 3;
  }
  Net_Set_Lost_Callback(On_Lost);
  if (g_options.silence > 0) Net_Set_Silence_Limit(static_cast<std::uint32_t>(g_options.silence));
  // Each machine makes the game, or joins it once another has made it and
  // its keep-alives list it open (as the program's own set-up waits for
  // it): in the end all play under its name.
  if (kind == NET_LINK_IPX && !g_options.game.empty() &&
      Net_Create_Game(0, g_options.game.c_str(), g_options.peers, "", "") == 0) {
    bool joined = Net_Join_Game(g_options.game.c_str(), "", "") != 0;
    while (!joined && Seconds() < give_up) {
      Net_Update();
      plat::clock::idle();
      joined = Net_Join_Game(g_options.game.c_str(), "", "") != 0;
    }
    if (!joined) {
      std::printf("the game %s could not be joined\n", g_options.game.c_str());
      return Finish(3);
    }
  }
  if (kind != NET_LINK_IPX &&
      !Modem_Setup(g_options.link == "dial", g_options.first_port, give_up - Seconds())) {
    std::printf("no connection\n");
    return Finish(3);
  }
  // Wait for every peer.
  while (Net_Get_Users(nullptr) < g_options.peers && Seconds() < give_up) {
    Net_Update();
    plat::clock::idle();
  }
  if (Net_Get_Users(nullptr) < g_options.peers) {
    std::printf("peers missing\n");
    return Finish(3);
  }
  std::printf("host %u, %d users\n", Net_Host_ID(), Net_Get_Users(nullptr));
  // Serial links send while the peer sends: give it a moment to be ready.
  const int me = Net_Host_ID();
  for (int k = 0; k < g_options.messages && !g_lost && Seconds() < give_up; ++k) {
    std::vector<std::uint8_t> m = Message(me, k);
    Net_Send_Message(NET_EVERY_IN_GAME, kDataId, m.data(), static_cast<std::uint16_t>(m.size()));
    Net_Update();
  }
  while (Net_Is_Sending() != 0 && !g_lost && Seconds() < give_up) {
    Net_Update();
    plat::clock::idle();
  }
  const std::uint8_t done = 1;
  Net_Send_Message(NET_EVERY_IN_GAME, kDoneId, &done, 1);
  auto all_in = [&] {
    int complete = 0;
    for (const auto& [sender, got] : g_received) {
      if (static_cast<int>(got.size()) == g_options.messages) ++complete;
    }
    return complete >= g_options.peers - 1 || g_options.messages == 0;
  };
  while ((!all_in() || static_cast<int>(g_done.size()) < g_options.peers - 1 ||
          Net_Is_Sending() != 0) &&
         !g_lost && Seconds() < give_up) {
    Net_Update();
    plat::clock::idle();
  }
  if (!all_in() && !g_lost) {
    std::printf("messages missing\n");
    ++g_failures;
  }
  // Linger: answer the others' last repeats.
  const double linger = Seconds() + 2;
  while (Seconds() < linger && Seconds() < give_up) {
    Net_Update();
    plat::clock::idle();
  }
  return Finish(0);
}
