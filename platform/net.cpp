// The UDP port, the in-memory hub and the datagram shim.
#include "platform/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform/net_internal.h"
#include "platform/platform.h"
#include "platform/serial.h"

namespace plat::net {
namespace {

Udp_Options g_udp_options;
bool g_has_default_shim = false;
Shim_Options g_default_shim;
// The real ports open. Never destroyed: a port held by a static object of
// a layer above (the link) closes at exit, after this file's statics.
std::vector<Real_Port*>& Real_Ports() {
  static auto* ports = new std::vector<Real_Port*>;
  return *ports;
}
std::uint32_t g_virtual_seconds = 0;
Listen_Observer g_listen_observer = nullptr;
constexpr std::uint32_t kVirtualEpoch = 1000000000u;

// Datagrams waiting in a port's queue at most (the kernel's ring held
// 15,000 bytes); what arrives beyond is dropped, as a full ring would.
constexpr std::size_t kMaxQueued = 512;
constexpr std::size_t kMaxDatagram = 2048;
// A UDP port's queues: each place (the address and port a datagram came
// from) waits in a queue of its own, and the places are served in turn,
// the preferred ones (the stations of the program's game) first. A place
// that is not preferred waits with at most kStrangerQueued datagrams and
// is taken at most kStrangerRate a second (kStrangerBurst at once), the
// places not preferred at most kStrangersQueued all together: however
// many datagrams strangers send, the game's stations' own get through.
// At most kMaxPlaces places are kept; a datagram from another one waits
// until a place has emptied.
constexpr std::size_t kPreferredQueued = 1024;
constexpr std::size_t kStrangerQueued = 32;
constexpr std::size_t kStrangersQueued = 256;
constexpr std::uint64_t kStrangerRate = 100;
constexpr std::uint64_t kStrangerBurst = 50;
constexpr std::size_t kMaxPlaces = 128;
// Datagrams a service takes off the socket at most (the rest wait there).
constexpr int kDrainPerService = 1024;
// The socket's own receive buffer: room for a few seconds of a flood
// while the program computes without reading (the system may give less).
constexpr int kReceiveBufferBytes = 1 << 21;

sockaddr_in To_Sockaddr(const Endpoint& e) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(e.address);
  a.sin_port = htons(e.port);
  return a;
}

class Udp_Port final : public Datagram_Port, public Real_Port {
 public:
  Udp_Port(int fd, Endpoint local, const Udp_Options& options)
      : fd_(fd), local_(local), options_(options) {
    const int bytes = kReceiveBufferBytes;
    (void)::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
  }
  ~Udp_Port() override { ::close(fd_); }
  void service() override { drain(); }
  int wait_fd() const override { return fd_; }
  Endpoint local() const override { return local_; }
  void send(const Endpoint& to, const std::uint8_t* data, std::size_t size) override {
    sockaddr_in a = To_Sockaddr(to);
    // A datagram the system will not take is lost, as on any network.
    (void)::sendto(fd_, data, size, 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  }
  void broadcast(const std::uint8_t* data, std::size_t size) override {
    for (int i = 0; i < options_.port_count; ++i) {
      Endpoint to{options_.broadcast_address, static_cast<std::uint16_t>(options_.first_port + i)};
      if (to == local_) continue;
      send(to, data, size);
    }
  }
  bool receive(Datagram* out) override {
    // The preferred places in turn, then the others in turn.
    for (const bool preferred : {true, false}) {
      const std::size_t n = places_.size();
      for (std::size_t k = 0; k < n; ++k) {
        Place& p = places_[(next_ + k) % n];
        if (p.preferred != preferred || p.queue.empty()) continue;
        *out = std::move(p.queue.front());
        p.queue.pop_front();
        if (!p.preferred) --strangers_queued_;
        next_ = (next_ + k + 1) % n;
        return true;
      }
    }
    return false;
  }
  void prefer(const std::vector<Endpoint>& places) override {
    preferred_ = places;
    strangers_queued_ = 0;
    for (Place& p : places_) {
      p.preferred = Preferred(p.from);
      if (p.preferred) continue;
      while (p.queue.size() > kStrangerQueued) p.queue.pop_back();
      strangers_queued_ += p.queue.size();
    }
  }

 private:
  struct Place {
    Endpoint from;
    bool preferred = false;
    std::deque<Datagram> queue;
    // The datagrams it may still have taken, and when that was counted.
    std::uint64_t allowance = kStrangerBurst;
    std::uint64_t counted_us = 0;
  };

  bool Preferred(const Endpoint& e) const {
    return std::find(preferred_.begin(), preferred_.end(), e) != preferred_.end();
  }

  Place* Place_Of(const Endpoint& from) {
    for (Place& p : places_) {
      if (p.from == from) return &p;
    }
    if (places_.size() >= kMaxPlaces) {
      // A place that waits for nothing makes room.
      const auto idle = std::find_if(places_.begin(), places_.end(), [](const Place& p) {
        return p.queue.empty() && !p.preferred;
      });
      if (idle == places_.end()) return nullptr;
      places_.erase(idle);
      next_ = 0;
    }
    places_.push_back(Place{from, Preferred(from), {}, kStrangerBurst, clock::now_us()});
    return &places_.back();
  }

  // Whether a datagram from the place is taken in.
  bool Take(Place& p) {
    if (p.preferred) return p.queue.size() < kPreferredQueued;
    if (p.queue.size() >= kStrangerQueued || strangers_queued_ >= kStrangersQueued) return false;
    const std::uint64_t now = clock::now_us();
    const std::uint64_t earned = (now - p.counted_us) * kStrangerRate / 1000000u;
    if (earned > 0) {
      p.allowance = std::min(kStrangerBurst, p.allowance + earned);
      p.counted_us += earned * 1000000u / kStrangerRate;
    }
    if (p.allowance == 0) return false;
    --p.allowance;
    ++strangers_queued_;
    return true;
  }

  void drain() {
    std::uint8_t buffer[kMaxDatagram];
    for (int i = 0; i < kDrainPerService; ++i) {
      sockaddr_in from{};
      socklen_t length = sizeof from;
      ssize_t n = ::recvfrom(fd_, buffer, sizeof buffer, MSG_DONTWAIT,
                             reinterpret_cast<sockaddr*>(&from), &length);
      if (n < 0) return;
      Endpoint source{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
      if (source == local_) continue;
      Place* p = Place_Of(source);
      if (p == nullptr || !Take(*p)) continue;
      p->queue.push_back(Datagram{source, std::vector<std::uint8_t>(buffer, buffer + n)});
    }
  }

  int fd_;
  Endpoint local_;
  Udp_Options options_;
  std::vector<Place> places_;
  std::vector<Endpoint> preferred_;
  std::size_t next_ = 0;
  std::size_t strangers_queued_ = 0;
};

}  // namespace

bool parse_address(const std::string& text, std::uint32_t* address) {
  in_addr a{};
  if (::inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
  *address = ntohl(a.s_addr);
  return true;
}

bool parse_endpoint(const std::string& text, Endpoint* endpoint) {
  std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::uint32_t address = 0;
  if (!parse_address(text.substr(0, colon), &address)) return false;
  const std::string port = text.substr(colon + 1);
  if (port.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  int value = std::stoi(port);
  if (value < 1 || value > 65535) return false;
  *endpoint = Endpoint{address, static_cast<std::uint16_t>(value)};
  return true;
}

Udp_Options& udp_options() {
  return g_udp_options;
}

void set_listen_observer(Listen_Observer observer) {
  g_listen_observer = observer;
}

void tell_listening(const char* kind, int fd) {
  sockaddr_in a{};
  socklen_t length = sizeof a;
  if (g_listen_observer == nullptr ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
    return;
  }
  g_listen_observer(kind, ntohs(a.sin_port));
}

namespace {

// With no first port given, the system chooses one, and the range is the
// block of port_count ports aligned on port_count that holds it, taken only
// when its first port is free. Two games started at once on one machine
// then get the same block (and one of them fails to bind its first port and
// tries again) or two blocks apart: never ranges that overlap, where one
// game's broadcasts would reach the other's stations.
int Bind_Chosen_Block(const Udp_Options& options, std::uint16_t* first_port) {
  constexpr int kTries = 64;
  const int count = std::max(options.port_count, 1);
  for (int t = 0; t < kTries; ++t) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a = To_Sockaddr(Endpoint{options.bind_address, 0});
    socklen_t length = sizeof a;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
      ::close(fd);
      return -1;
    }
    const int chosen = ntohs(a.sin_port);
    const int block = chosen - chosen % count;
    if (block == chosen && block + count - 1 <= 65535) {
      *first_port = static_cast<std::uint16_t>(block);
      return fd;
    }
    ::close(fd);
    if (block == 0 || block + count - 1 > 65535) continue;
    fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    a = To_Sockaddr(Endpoint{options.bind_address, static_cast<std::uint16_t>(block)});
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
      *first_port = static_cast<std::uint16_t>(block);
      return fd;
    }
    ::close(fd);
  }
  return -1;
}

}  // namespace

std::unique_ptr<Datagram_Port> open_udp(const Udp_Options& options) {
  if (options.first_port == 0) {
    std::uint16_t first = 0;
    const int fd = Bind_Chosen_Block(options, &first);
    if (fd < 0) return nullptr;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
    Udp_Options range = options;
    range.first_port = first;
    tell_listening("udp", fd);
    std::unique_ptr<Datagram_Port> port =
        std::make_unique<Udp_Port>(fd, Endpoint{options.bind_address, first}, range);
    if (g_has_default_shim) return shim(std::move(port), g_default_shim);
    return port;
  }
  for (int i = 0; i < options.port_count; ++i) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
    Endpoint local{options.bind_address, static_cast<std::uint16_t>(options.first_port + i)};
    sockaddr_in a = To_Sockaddr(local);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
      tell_listening("udp", fd);
      std::unique_ptr<Datagram_Port> port = std::make_unique<Udp_Port>(fd, local, options);
      if (g_has_default_shim) return shim(std::move(port), g_default_shim);
      return port;
    }
    ::close(fd);
  }
  return nullptr;
}

Udp_Block::Udp_Block(int port_count) {
  Udp_Options options;
  options.port_count = std::clamp(port_count, 1, kMaxUdpPorts);
  fd_ = Bind_Chosen_Block(options, &first_);
  if (fd_ < 0) first_ = 0;
}

Udp_Block::~Udp_Block() {
  if (fd_ >= 0) ::close(fd_);
}

// The hub: a port's datagrams go straight into the other ports' queues.
class Hub_Port final : public Datagram_Port {
 public:
  Hub_Port(Hub* hub, std::uint16_t port) : hub_(hub), local_{kLoopback, port} {
    hub_->ports_.push_back(this);
  }
  ~Hub_Port() override { std::erase(hub_->ports_, this); }
  Endpoint local() const override { return local_; }
  void send(const Endpoint& to, const std::uint8_t* data, std::size_t size) override {
    for (Hub_Port* p : hub_->ports_) {
      if (p != this && p->local_ == to) p->deliver(local_, data, size);
    }
  }
  void broadcast(const std::uint8_t* data, std::size_t size) override {
    for (Hub_Port* p : hub_->ports_) {
      if (p != this) p->deliver(local_, data, size);
    }
  }
  bool receive(Datagram* out) override {
    if (queue_.empty()) return false;
    *out = std::move(queue_.front());
    queue_.pop_front();
    return true;
  }
  std::size_t queued() const { return queue_.size(); }

 private:
  friend class Hub;
  void deliver(const Endpoint& from, const std::uint8_t* data, std::size_t size) {
    if (queue_.size() < kMaxQueued) {
      queue_.push_back(Datagram{from, std::vector<std::uint8_t>(data, data + size)});
    }
  }
  Hub* hub_;
  Endpoint local_;
  std::deque<Datagram> queue_;
};

std::unique_ptr<Datagram_Port> Hub::open() {
  return std::make_unique<Hub_Port>(this, next_port_++);
}

void Hub::inject(const Endpoint& from, const std::uint8_t* data, std::size_t size) {
  for (Hub_Port* p : ports_) {
    if (!(p->local() == from)) p->deliver(from, data, size);
  }
}

std::size_t Hub::pending() const {
  std::size_t n = 0;
  for (const Hub_Port* p : ports_) n += p->queued();
  return n;
}

void Pace::Set(const Shim_Options& options, std::uint32_t local) {
  percent_ = options.pace_percent;
  max_us_ = options.pace_max_us;
  state_ = options.pace_seed * 2654435761u ^ local;
}

void Pace::Step() {
  if (percent_ <= 0) return;
  // Its own small generator: the pace draws nothing of anything else's.
  const auto next = [this] {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  };
  if (static_cast<int>(next() % 100) >= percent_) return;
  const std::uint64_t us = max_us_ == 0 ? 0 : next() % (max_us_ + 1);
  // What waits on the sockets is taken in first: the pause does not leave
  // it to the sockets' own buffers.
  service_ports();
  const timespec pause{static_cast<time_t>(us / 1000000u), static_cast<long>(us % 1000000u) * 1000};
  ::nanosleep(&pause, nullptr);
}

namespace {

// Incoming datagrams pass the shim: dropped, duplicated, held behind the
// next one, or held for a while; sends and pump steps keep the shim's pace.
class Shim_Port final : public Datagram_Port {
 public:
  Shim_Port(std::unique_ptr<Datagram_Port> inner, const Shim_Options& options)
      : inner_(std::move(inner)), options_(options), rng_(options.seed) {
    pace_.Set(options, inner_->local().port);
  }
  Endpoint local() const override { return inner_->local(); }
  void send(const Endpoint& to, const std::uint8_t* data, std::size_t size) override {
    Paced_Send();
    inner_->send(to, data, size);
  }
  void broadcast(const std::uint8_t* data, std::size_t size) override {
    Paced_Send();
    inner_->broadcast(data, size);
  }
  void prefer(const std::vector<Endpoint>& places) override { inner_->prefer(places); }
  bool receive(Datagram* out) override {
    if (!draining_) pace_.Step();
    draining_ = Receive(out);
    return draining_;
  }

 private:
  void Paced_Send() {
    pace_.Step();
    draining_ = false;
  }
  bool Receive(Datagram* out) {
    Datagram d;
    while (inner_->receive(&d)) {
      if (Chance(options_.drop_percent)) continue;
      std::uint64_t due = 0;
      if (Chance(options_.delay_percent)) due = clock::now_us() + options_.delay_us;
      bool twice = Chance(options_.duplicate_percent);
      if (Chance(options_.reorder_percent) && !ready_.empty()) {
        ready_.insert(ready_.end() - 1, Held{due, d});
      } else {
        ready_.push_back(Held{due, d});
      }
      if (twice) ready_.push_back(Held{due, d});
    }
    std::uint64_t now = clock::now_us();
    for (auto it = ready_.begin(); it != ready_.end(); ++it) {
      if (it->due <= now) {
        *out = std::move(it->datagram);
        ready_.erase(it);
        return true;
      }
    }
    return false;
  }

  struct Held {
    std::uint64_t due;
    Datagram datagram;
  };
  bool Chance(int percent) { return percent > 0 && static_cast<int>(rng_() % 100) < percent; }
  std::unique_ptr<Datagram_Port> inner_;
  Shim_Options options_;
  std::mt19937 rng_;
  std::deque<Held> ready_;
  Pace pace_;
  bool draining_ = false;
};

}  // namespace

std::unique_ptr<Datagram_Port> shim(std::unique_ptr<Datagram_Port> port,
                                    const Shim_Options& options) {
  return std::make_unique<Shim_Port>(std::move(port), options);
}

void set_default_shim(const Shim_Options* options) {
  g_has_default_shim = options != nullptr;
  if (options != nullptr) g_default_shim = *options;
}

const Shim_Options* default_shim() {
  return g_has_default_shim ? &g_default_shim : nullptr;
}

Real_Port::Real_Port() {
  Real_Ports().push_back(this);
}
Real_Port::~Real_Port() {
  std::erase(Real_Ports(), this);
}

void service_ports() {
  // A port closed while another is serviced is not visited.
  std::vector<Real_Port*> ports = Real_Ports();
  for (Real_Port* p : ports) {
    if (std::find(Real_Ports().begin(), Real_Ports().end(), p) != Real_Ports().end()) p->service();
  }
}

bool wait_ports(std::uint64_t us) {
  std::vector<pollfd> fds;
  for (const Real_Port* p : Real_Ports()) {
    if (p->wait_fd() >= 0) fds.push_back({p->wait_fd(), POLLIN, 0});
  }
  const timespec limit{static_cast<time_t>(us / 1000000u), static_cast<long>(us % 1000000u) * 1000};
  if (fds.empty()) {
    ::nanosleep(&limit, nullptr);
    return false;
  }
  return ::ppoll(fds.data(), fds.size(), &limit, nullptr) > 0;
}

int open_real_ports() {
  return static_cast<int>(Real_Ports().size());
}

std::uint32_t calendar_seconds() {
  if (!clock::is_virtual()) return static_cast<std::uint32_t>(std::time(nullptr));
  if (g_virtual_seconds != 0) return g_virtual_seconds;
  return kVirtualEpoch + static_cast<std::uint32_t>(clock::now_us() / 1000000);
}

void set_virtual_calendar_seconds(std::uint32_t seconds) {
  g_virtual_seconds = seconds;
}

bool is_option(const char* name) {
  const std::string n = name;
  return n == "--net-address" || n == "--net-broadcast" || n == "--net-ports" ||
         n == "--serial-address" || n == "--serial-port";
}

bool set_option(const char* name, const char* value) {
  const std::string n = name;
  const std::string v = value;
  std::uint32_t address = 0;
  if (n == "--net-address" || n == "--net-broadcast" || n == "--serial-address") {
    if (!parse_address(v, &address)) return false;
    if (n == "--net-address") g_udp_options.bind_address = address;
    if (n == "--net-broadcast") g_udp_options.broadcast_address = address;
    if (n == "--serial-address") serial_options().address = address;
    return true;
  }
  if (n != "--net-ports" && n != "--serial-port") return false;
  // A port, or a range FIRST:COUNT; a first port of 0 is chosen by the
  // system when the port opens.
  Endpoint e;
  std::size_t colon = v.find(':');
  if (v.substr(0, colon) != "0" && !parse_endpoint("0.0.0.0:" + v.substr(0, colon), &e)) {
    return false;
  }
  int count = kDefaultUdpPorts;
  if (colon != std::string::npos) {
    Endpoint c;
    if (n != "--net-ports" || !parse_endpoint("0.0.0.0:" + v.substr(colon + 1), &c) ||
        c.port > kMaxUdpPorts || e.port + c.port > 65536) {
      return false;
    }
    count = c.port;
  }
  if (n == "--net-ports") {
    if (e.port + count > 65536) return false;
    g_udp_options.first_port = e.port;
    g_udp_options.port_count = count;
  } else {
    if (e.port + kSerialPorts - 1 > 65535) return false;
    serial_options().first_port = e.port;
  }
  return true;
}

const char* option_form(const char* name) {
  const std::string n = name;
  if (n == "--net-ports") {
    return "a first port and a count, FIRST[:COUNT] (ports 1..65535, 1..64 of them, 8 by "
           "default, the last at most 65535; FIRST 0: the system chooses)";
  }
  if (n == "--serial-port")
    return "COM1's port, 1..65528 (COM2..COM8 take the next seven; 0: the system chooses)";
  if (is_option(name)) return "a dotted address such as 127.0.0.1";
  return "nothing";
}

void reset() {
  g_udp_options = Udp_Options{};
  g_has_default_shim = false;
  g_default_shim = Shim_Options{};
  g_virtual_seconds = 0;
  g_listen_observer = nullptr;
  serial_options() = Serial_Options{};
}

}  // namespace plat::net
