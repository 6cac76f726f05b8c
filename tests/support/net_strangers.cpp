/*
 * Fake network stations for a test. The constructor gives each stranger its game, opens one
 * nonblocking loopback UDP socket per stranger (listeners on the block's last ports, the others on
 * system-chosen ones) and, if every socket opened and first_port is nonzero, starts Run on a
 * thread. Run reads keep-alives until each listener hears the game, sends claimed keep-alives on a
 * fixed schedule, wakes Wait_Claiming once all claim, and paces chat lines by elapsed time. The
 * destructor stops and joins the thread before closing the sockets.
 */
#include "tests/support/net_strangers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/net/records.h"
#include "game/multiplayer/message_ids.h"

namespace test {

namespace {

using Clock = std::chrono::steady_clock;

// Five keep-alives a second.
constexpr auto kKeepAliveEvery = std::chrono::milliseconds(200);
// The longest the thread sleeps between two looks at its stop flag.
constexpr auto kLongestNap = std::chrono::milliseconds(20);
constexpr char kChatLine[] = "hello from outside the game";

// Errors from sendto are ignored; the socket is nonblocking, so a full buffer drops the datagram.
void Send_To(int fd, int port, const void* data, std::size_t size) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(0x7F000001u);
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  (void)::sendto(fd, data, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

PDUKeepAliveType Keep_Alive(const Stranger& s) {
  PDUKeepAliveType ka{};
  ka.header.PDUType = PDU_KEEP_ALIVE;
  ka.header.PDULength = sizeof ka;
  ka.header.sourceHost = static_cast<std::uint16_t>(s.id);
  ka.header.destinationType = NET_EVERY_STATION;
  Copy_Game_Name_Field(ka.header.gameName, s.game.c_str());
  ka.open = 1;
  ka.commInitTime = s.start;
  return ka;
}

// A chat line to every station of the game, as its stations send one.
std::vector<std::uint8_t> Chat_Line(const Stranger& s, const std::string& game,
                                    std::uint32_t number) {
  LargeMessageHeader h{};
  h.messageNum = number;
  h.totalBytes = sizeof kChatLine;
  h.packetNum = 0;
  h.totalPackets = 1;
  h.sourceID = static_cast<std::uint8_t>(s.id);
  h.userType = MSG_CHAT;
  h.token = number * 2654435761u;
  PDUUserType u{};
  u.header.PDUType = PDU_USER;
  u.header.PDULength = static_cast<std::uint16_t>(sizeof h + sizeof kChatLine);
  u.header.sourceHost = static_cast<std::uint16_t>(s.id);
  u.header.destinationType = NET_EVERY_IN_GAME;
  Copy_Game_Name_Field(u.header.gameName, game.c_str());
  u.userEventType = USER_EVENT_DATA_PACKET;
  // The buffer is zero-filled: the user PDU fields first, then at PDU_USER_PAYLOAD_OFFSET the
  // message header, then the chat line with its terminating null.
  std::vector<std::uint8_t> pdu(PDU_USER_PAYLOAD_OFFSET + sizeof h + sizeof kChatLine, 0);
  std::memcpy(pdu.data(), &u, sizeof u);
  std::memcpy(pdu.data() + PDU_USER_PAYLOAD_OFFSET, &h, sizeof h);
  std::memcpy(pdu.data() + PDU_USER_PAYLOAD_OFFSET + sizeof h, kChatLine, sizeof kChatLine);
  return pdu;
}

// Whether the stranger listens at a port of the block before it claims.
bool Listens(const Stranger& s) {
  // A listener has id 0 or waits for the game to be made; any other stranger claims from the
  // start.
  return s.id == 0 || s.once_game_made;
}

}  // namespace

Net_Strangers::Net_Strangers(int first_port, int count, std::vector<int> machine_ports,
                             std::string game, std::vector<Stranger> strangers)
    : first_port_(first_port),
      count_(count),
      machine_ports_(std::move(machine_ports)),
      game_(std::move(game)),
      strangers_(std::move(strangers)) {
  // An empty game means the test's own game.
  for (Stranger& s : strangers_) {
    if (s.game.empty()) s.game = game_;
  }
  int listening = 0;
  for (std::size_t k = 0; k < strangers_.size(); ++k) {
    // Nonblocking, so recv in Run returns at once when nothing is waiting.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Any failure stops the opening; fewer sockets than strangers then leaves ready_ false and no
    // thread.
    if (fd < 0) break;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(0x7F000001u);
    // A listener takes a port of the block from its end; the others one
    // the system chooses.
    if (Listens(strangers_[k])) {
      // Listeners count down from the block's end; with first_port 5000 and count 8, the first
      // takes 5007 and the second 5006.
      at.sin_port = htons(static_cast<std::uint16_t>(first_port_ + count_ - 1 - listening++));
    }
    // A non-listener binds port 0, so the system picks its port.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
      ::close(fd);
      break;
    }
    sockets_.push_back(fd);
  }
  // A first port of 0 means no block was had, so nothing is started.
  if (sockets_.size() != strangers_.size() || first_port_ == 0) return;
  ready_ = true;
  thread_ = std::thread([this] { Run(); });
}

Net_Strangers::~Net_Strangers() {
  // The thread is joined before the sockets close, so Run never uses a closed descriptor.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  for (int fd : sockets_) ::close(fd);
}

bool Net_Strangers::Wait_Claiming(double seconds) const {
  // Returns claiming_ as it stands when the wait ends, so a timeout before every stranger claims
  // gives false.
  std::unique_lock<std::mutex> lock(claiming_mutex_);
  return claimed_.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return claiming_.load(); });
}

void Net_Strangers::Run() {
  const Clock::time_point begin = Clock::now();
  Clock::time_point next_keep_alive = begin;
  std::vector<long> chats(strangers_.size(), 0);
  // Whether each stranger claims yet: a listener once it heard the game.
  std::vector<bool> claims(strangers_.size());
  // Non-listeners claim from the first pass; listeners only after hearing the game.
  for (std::size_t k = 0; k < strangers_.size(); ++k) claims[k] = !Listens(strangers_[k]);
  // Each line first adds 2, so message numbers run 4, 6, 8, and so on.
  std::uint32_t number = 2;
  while (!stop_) {
    // A listener claims once it hears a station in the game: the id of the
    // first it hears, or its own.
    bool all_claim = true;
    for (std::size_t k = 0; k < strangers_.size(); ++k) {
      std::uint8_t buffer[512];
      PDUKeepAliveType ka;
      // Drains pending datagrams until one claims; a datagram shorter than a keep-alive, or an
      // empty queue, ends this round's reading.
      for (ssize_t n; !claims[k] && (n = ::recv(sockets_[k], buffer, sizeof buffer, 0)) >=
                                        static_cast<ssize_t>(sizeof ka);) {
        std::memcpy(&ka, buffer, sizeof ka);
        char game[NET_GAME_NAME_LENGTH];
        // The name is copied through the same field copy as the senders use, so the byte
        // comparison covers the whole field.
        Copy_Game_Name_Field(game, game_.c_str());
        if (ka.header.PDUType == PDU_KEEP_ALIVE &&
            std::memcmp(ka.header.gameName, game, sizeof game) == 0) {
          // A stranger with id 0 takes the id of the first station it hears.
          if (strangers_[k].id == 0) strangers_[k].id = ka.header.sourceHost;
          claims[k] = true;
        }
      }
      all_claim = all_claim && claims[k];
    }
    const Clock::time_point now = Clock::now();
    if (now >= next_keep_alive) {
      // The schedule advances from its last time, not from now, so it does not drift; if Run falls
      // behind, it catches up by one interval per pass.
      next_keep_alive += kKeepAliveEvery;
      for (std::size_t k = 0; k < strangers_.size(); ++k) {
        if (!claims[k]) continue;
        const PDUKeepAliveType ka = Keep_Alive(strangers_[k]);
        // Ports first_port + 1 to first_port + count − 1, which are count − 1 datagrams and
        // include the listeners' own ports.
        for (int p = 1; p < count_; ++p) Send_To(sockets_[k], first_port_ + p, &ka, sizeof ka);
        sent_ += count_ - 1;
      }
      if (all_claim && !claiming_) {
        // Set under the mutex so a waiter between its predicate check and its sleep cannot miss
        // the notice.
        const std::lock_guard<std::mutex> lock(claiming_mutex_);
        claiming_ = true;
        claimed_.notify_all();
      }
    }
    // Each stranger's chat lines so far at its rate, to the machines in turn.
    const double seconds = std::chrono::duration<double>(now - begin).count();
    Clock::time_point next = next_keep_alive;
    for (std::size_t k = 0; k < strangers_.size(); ++k) {
      const int rate = strangers_[k].chat_per_second;
      if (rate <= 0 || machine_ports_.empty() || !claims[k]) continue;
      // Lines due so far, rounded down; at rate 5 after 1.3 s, 6 lines are due.
      const auto due = static_cast<long>(seconds * rate);
      for (; chats[k] < due; ++chats[k]) {
        number += 2;
        const std::vector<std::uint8_t> line = Chat_Line(strangers_[k], game_, number);
        // Lines go to the machines in turn by line count; with two machines they alternate.
        const int port = machine_ports_[static_cast<std::size_t>(chats[k]) % machine_ports_.size()];
        Send_To(sockets_[k], port, line.data(), line.size());
        ++sent_;
      }
      // The next wake-up is when the next line falls due: at rate 5 with 6 sent, 1.4 s after
      // begin.
      next = std::min(next, begin + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>((chats[k] + 1.0) / rate)));
    }
    // Sleeps at most 20 ms, so stop_ and arriving keep-alives are looked at often.
    std::this_thread::sleep_until(std::min(next, Clock::now() + kLongestNap));
  }
}

}  // namespace test
