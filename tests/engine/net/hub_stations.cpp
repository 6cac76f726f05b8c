/*
 * Runs several network stations in one process for tests. The only live instance is held in a
 * static pointer, so the static poll hook and the receive and lost callbacks can reach it. Every
 * call into the net API is wrapped in Use_Net_Link, which makes the chosen link the current
 * net_link for that scope. On each platform poll, Pump_All runs Net_Update for every running
 * station. Received packets and lost peers are filed under the link that was current when the
 * callback fired. Free helpers build byte patterns, answer greeting datagrams and find a free
 * loopback TCP port.
 */
#include "tests/engine/net/hub_stations.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "engine/modem/modem.h"
#include "engine/net/netapi.h"
#include "engine/net/pdu.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace nettest {

Hub_Stations* Hub_Stations::current_ = nullptr;

Hub_Stations::Hub_Stations() {
  current_ = this;
  // The hook is what lets stations progress while a test only polls or idles.
  hook_ = plat::add_poll_hook(Pump_Hook);
}

Hub_Stations::~Hub_Stations() {
  // The hook is removed first, so no pump runs while the links are being shut down.
  plat::remove_poll_hook(hook_);
  for (auto& link : links_) {
    Use_Net_Link use(link.get());
    Net_Uninit();
  }
  current_ = nullptr;
}

Net_Link* Hub_Stations::Add(const plat::net::Shim_Options* shim) {
  // Links are owned through unique_ptr, so the returned pointer stays valid as more links are
  // added.
  links_.push_back(std::make_unique<Net_Link>());
  Net_Link* s = links_.back().get();
  s->hub = &hub_;
  if (shim != nullptr) {
    s->useShim = true;
    s->shim = *shim;
  }
  return s;
}

int Hub_Stations::Start(Net_Link* s, std::uint32_t start_time) {
  Use_Net_Link use(s);
  // The start time is set before Net_Init so the init can use it. The link is marked running only
  // when Net_Init returns 1.
  s->startTimeOverride = start_time;
  int result = Net_Init(NET_LINK_IPX, 0, On_Receive, nullptr);
  Net_Set_Lost_Callback(On_Lost);
  running_[s] = result == 1;
  return result;
}

bool Hub_Stations::Connect_Serial(Net_Link* a, Net_Link* b, const plat::net::Shim_Options* shim_a,
                                  const plat::net::Shim_Options* shim_b) {
  // The two test ports are joined first. Both ends are then initialised, with a as host and b as
  // slave.
  plat::net::serial_pair(&a->modem.test_port, &b->modem.test_port, shim_a, shim_b);
  s_modem_comm settings{};
  for (Net_Link* s : {a, b}) {
    Use_Net_Link use(s);
    // Returns at the first failure, so a may already be running when b fails.
    if (Net_Init(NET_LINK_NULL_MODEM, 0, On_Receive, &settings) != 1) return false;
    Net_Set_Lost_Callback(On_Lost);
    if (s == a) {
      Set_Null_Modem_Host();
    } else {
      Set_Null_Modem_Slave();
    }
    running_[s] = true;
  }
  return true;
}

bool Hub_Stations::Open_Serial_End(Net_Link* s, bool host) {
  Use_Net_Link use(s);
  s_modem_comm settings{};
  if (Net_Init(NET_LINK_NULL_MODEM, 0, On_Receive, &settings) != 1) return false;
  Net_Set_Lost_Callback(On_Lost);
  if (host) {
    Set_Null_Modem_Host();
  } else {
    Set_Null_Modem_Slave();
  }
  running_[s] = true;
  return true;
}

bool Hub_Stations::Open_Modem(Net_Link* s, int port_number) {
  Use_Net_Link use(s);
  s_modem_comm settings{};
  settings.port_number = port_number;
  if (Net_Init(NET_LINK_MODEM, 0, On_Receive, &settings) != 1) return false;
  Net_Set_Lost_Callback(On_Lost);
  running_[s] = true;
  return true;
}

void Hub_Stations::Silence(Net_Link* s) {
  // The link stays initialised, but Pump_All stops updating it.
  running_[s] = false;
}

void Hub_Stations::Stop(Net_Link* s) {
  running_[s] = false;
  Use_Net_Link use(s);
  Net_Uninit();
}

void Hub_Stations::Run(double seconds) {
  // Blocks for wall-clock time, calling idle in a loop. For example, 0.5 seconds is 500000 µs.
  const std::uint64_t end = plat::clock::now_us() + static_cast<std::uint64_t>(seconds * 1e6);
  while (plat::clock::now_us() < end) plat::clock::idle();
}

void Hub_Stations::Pump_All() {
  for (auto& link : links_) {
    Net_Link* s = link.get();
    // The station already current in net_link is skipped, so a poll from inside its own code does
    // not re-enter its Net_Update.
    if (!running_[s] || s == net_link) continue;
    Use_Net_Link use(s);
    Net_Update();
  }
}

void Hub_Stations::Pump_Hook() {
  if (current_ != nullptr) current_->Pump_All();
}

void Hub_Stations::On_Receive(std::uint16_t sender, std::uint16_t id, std::uint16_t length,
                              const std::uint8_t* data) {
  // The payload is copied, because data is only borrowed for the length of the callback.
  current_->inbox_[net_link].push_back(
      Received{sender, id, std::vector<std::uint8_t>(data, data + length)});
}

void Hub_Stations::On_Lost(std::uint16_t peer) {
  current_->lost_[net_link].push_back(peer);
}

std::vector<std::uint8_t> Pattern(std::size_t n, std::uint32_t seed) {
  // The same n and seed always give the same bytes, taken from the low 8 bits of each generator
  // output.
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

std::vector<std::uint8_t> Greeting_Answer(const std::vector<std::uint8_t>& datagram, int id,
                                          const char* game, bool echo_token) {
  PDUUserType u;
  NetGreeting greeting;
  // Returns an empty vector when the datagram is too short or is not a user greeting.
  if (datagram.size() < PDU_USER_PAYLOAD_OFFSET + sizeof greeting) return {};
  std::memcpy(&u, datagram.data(), sizeof u);
  if (u.header.PDUType != PDU_USER || u.userEventType != USER_EVENT_GREETING) return {};
  std::memcpy(&greeting, datagram.data() + PDU_USER_PAYLOAD_OFFSET, sizeof greeting);
  // The token is echoed unchanged, or raised by one when echo_token is false.
  if (!echo_token) ++greeting.token;
  PDUUserType a{};
  a.header.PDUType = PDU_USER;
  a.header.PDULength = sizeof greeting;
  a.header.sourceHost = static_cast<std::uint16_t>(id);
  // The answer is addressed to the greeting's source host, with id as its own source.
  a.header.destinationType = u.header.sourceHost;
  Copy_Game_Name_Field(a.header.gameName, game);
  a.userEventType = USER_EVENT_GREETING_ANSWER;
  std::vector<std::uint8_t> answer(PDU_USER_PAYLOAD_OFFSET + sizeof greeting, 0);
  std::memcpy(answer.data(), &a, sizeof a);
  std::memcpy(answer.data() + PDU_USER_PAYLOAD_OFFSET, &greeting, sizeof greeting);
  return answer;
}

int Free_Tcp_Port() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Candidates lie in 21000..50999 and follow the pid. For pid 1000, attempt 0 gives
    // 21000+23000=44000 and attempt 1 gives 44389.
    int port = 21000 + static_cast<int>((::getpid() * 53 + attempt * 389) % 30000);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    // A successful bind on loopback means the port was free. The socket is closed before the port
    // is returned.
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    if (ok) return port;
  }
  // Returns 0 when socket creation fails or all 100 candidates are taken.
  return 0;
}

}  // namespace nettest
