// The serial port: a TCP line behind a minimal modem or a cable, and the
// in-memory cable of the tests.
#include "platform/serial.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/net_internal.h"

namespace plat::net {
namespace {

Serial_Options g_serial_options;

// Longest a dial waits for the other end (milliseconds).
constexpr int kDialWaitMs = 3000;
// The quiet before an escape on line (microseconds).
constexpr std::uint64_t kEscapeGuardUs = 1000000;
// The answerer's first byte on a new connection: taken, or already busy.
constexpr std::uint8_t kAccepted = 'A';
constexpr std::uint8_t kBusy = 'B';
// The caller's first bytes on a new connection. A connection that has not
// said them whole within the wait below is no caller of this program: it
// is hung up and the line stays free for the real one.
constexpr char kGreeting[] = "ASTRARCH LINE 1\n";
constexpr std::size_t kGreetingSize = sizeof kGreeting - 1;
constexpr int kGreetingWaitMs = 2000;
// Connections heard at once that have not yet greeted, at most.
constexpr std::size_t kMaxCallers = 8;
// Connections the system holds for the listening end until it takes them.
constexpr int kListenBacklog = 2 * static_cast<int>(kMaxCallers);
// A cable's end whose call found nobody tries again after this long
// (microseconds).
constexpr std::uint64_t kCableRetryUs = 1000000;

sockaddr_in Address(std::uint32_t address, std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(address);
  a.sin_port = htons(port);
  return a;
}

// -1 with errno set when the port cannot be had (EADDRINUSE: something
// listens there). A connection of an earlier game that this end closed
// first and that the system still holds does not keep the port.
int Listen_At(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  sockaddr_in a = Address(g_serial_options.address, port);
  if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(fd, kListenBacklog) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  tell_listening("tcp", fd);
  return fd;
}

void No_Delay(int fd) {
  int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

// Starts a call; -1 when it is refused at once. The answer (the other
// end's first byte) is awaited in poll().
int Connect_To(std::uint32_t address, std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  sockaddr_in a = Address(address, port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  No_Delay(fd);
  return fd;
}

// The other end's first byte on a call: kAccepted or kBusy; 0 while none
// came yet; -1 when the call failed.
int First_Byte(int fd) {
  std::uint8_t b = 0;
  ssize_t n = ::recv(fd, &b, 1, MSG_DONTWAIT);
  if (n == 1) return b;
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  return -1;
}

// Incoming bytes through the shim, chunk by chunk.
class Byte_Shim {
 public:
  void Set(const Shim_Options* options) {
    on_ = options != nullptr;
    if (on_) {
      options_ = *options;
      rng_.seed(options->seed);
    }
  }
  void Pass(std::deque<std::uint8_t>* rx, const std::uint8_t* data, std::size_t size) {
    if (on_) {
      if (Chance(options_.drop_percent)) return;
      if (Chance(options_.cut_percent) && size > 1) size = 1 + rng_() % (size - 1);
    }
    std::size_t at = rx->size();
    rx->insert(rx->end(), data, data + size);
    if (on_ && size > 0 && Chance(options_.corrupt_percent)) {
      (*rx)[at + rng_() % size] ^= static_cast<std::uint8_t>(1 + rng_() % 255);
    }
  }

 private:
  bool Chance(int percent) { return percent > 0 && static_cast<int>(rng_() % 100) < percent; }
  bool on_ = false;
  Shim_Options options_;
  std::mt19937 rng_;
};

// What both real ports share: a connection, its queues and the shim.
class Tcp_Line : public Serial_Port, public Real_Port {
 public:
  Tcp_Line() {
    shim_.Set(default_shim());
    if (default_shim() != nullptr) pace_.Set(*default_shim(), 0);
  }
  ~Tcp_Line() override {
    Drop();
    Hang_Up_Callers();
    if (listen_fd_ >= 0) ::close(listen_fd_);
  }
  bool carrier() const override { return fd_ >= 0 && ready_; }
  int wait_fd() const override { return fd_ >= 0 ? fd_ : listen_fd_; }
  std::size_t read(std::uint8_t* data, std::size_t size) override {
    std::size_t n = std::min(size, rx_.size());
    std::copy(rx_.begin(), rx_.begin() + static_cast<long>(n), data);
    rx_.erase(rx_.begin(), rx_.begin() + static_cast<long>(n));
    return n;
  }
  int peek() const override { return rx_.empty() ? -1 : rx_.front(); }
  std::size_t rx_waiting() const override { return rx_.size(); }
  std::size_t tx_waiting() const override { return tx_.size(); }
  void clear_rx() override { rx_.clear(); }
  void clear_tx() override { tx_.clear(); }
  void service() override {
    pace_.Step();
    Accept();
    Calling();
    Flush();
    Fill();
  }

 protected:
  void Line_Write(const std::uint8_t* data, std::size_t size) {
    if (!carrier()) return;  // nobody on the line
    pace_.Step();
    tx_.insert(tx_.end(), data, data + size);
    Flush();
  }
  // An incoming call: heard while the line is free, else refused as busy.
  // It takes the line once it has greeted as this program's caller does;
  // until then other calls are heard beside it, so that a stranger that
  // says nothing, hangs up or talks nonsense never keeps the real caller
  // off the line.
  void Accept() {
    if (listen_fd_ < 0) return;
    for (;;) {
      int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) break;
      if (fd_ >= 0 || !answering_) {
        ::send(fd, &kBusy, 1, MSG_NOSIGNAL);
        ::close(fd);
        continue;
      }
      // Callers enough wait already: what they said is heard first, and
      // if none took the line the one that said least gives way (the
      // oldest of those), so that connections kept open in silence never
      // keep the real caller off the line.
      if (callers_.size() >= kMaxCallers) Hear_Callers();
      if (fd_ >= 0) {
        ::send(fd, &kBusy, 1, MSG_NOSIGNAL);
        ::close(fd);
        continue;
      }
      if (callers_.size() >= kMaxCallers) {
        const auto least =
            std::min_element(callers_.begin(), callers_.end(),
                             [](const Caller& a, const Caller& b) { return a.heard < b.heard; });
        ::close(least->fd);
        callers_.erase(least);
      }
      No_Delay(fd);
      callers_.push_back(Caller{fd, 0, clock::now_us() + kGreetingWaitMs * 1000ull});
    }
    Hear_Callers();
  }
  void Hear_Callers() {
    const std::uint64_t now = clock::now_us();
    for (std::size_t i = 0; i < callers_.size() && fd_ < 0;) {
      Caller& c = callers_[i];
      char got[kGreetingSize];
      const ssize_t n = ::recv(c.fd, got, kGreetingSize - c.heard, MSG_DONTWAIT);
      const bool waiting = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
      const bool sound = n > 0 && std::equal(got, got + n, kGreeting + c.heard);
      if (sound) c.heard += static_cast<std::size_t>(n);
      if (sound && c.heard == kGreetingSize) {
        const int fd = c.fd;
        callers_.erase(callers_.begin() + static_cast<long>(i));
        ::send(fd, &kAccepted, 1, MSG_NOSIGNAL);
        fd_ = fd;
        ready_ = true;
        Hang_Up_Callers();
        Connected();
        return;
      }
      if (sound || (waiting && now < c.deadline_us)) {
        ++i;
        continue;
      }
      ::close(c.fd);
      callers_.erase(callers_.begin() + static_cast<long>(i));
    }
  }
  void Hang_Up_Callers() {
    for (const Caller& c : callers_) {
      ::send(c.fd, &kBusy, 1, MSG_NOSIGNAL);
      ::close(c.fd);
    }
    callers_.clear();
  }
  void Flush() {
    while (fd_ >= 0 && ready_ && !tx_.empty()) {
      std::uint8_t chunk[4096];
      std::size_t n = std::min(tx_.size(), sizeof chunk);
      std::copy(tx_.begin(), tx_.begin() + static_cast<long>(n), chunk);
      ssize_t sent = ::send(fd_, chunk, n, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent <= 0) {
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        Lost();
        return;
      }
      tx_.erase(tx_.begin(), tx_.begin() + sent);
    }
  }
  void Fill() {
    while (fd_ >= 0 && ready_ && rx_.size() < g_serial_options.buffer_size) {
      std::uint8_t chunk[4096];
      std::size_t room = std::min(sizeof chunk, g_serial_options.buffer_size - rx_.size());
      ssize_t n = ::recv(fd_, chunk, room, MSG_DONTWAIT);
      if (n > 0) {
        shim_.Pass(&rx_, chunk, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      Lost();
      return;
    }
  }
  void Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ready_ = false;
    calling_ = false;
    tx_.clear();
  }
  // Starts a call to the endpoint; false when it is refused at once.
  bool Call(std::uint32_t address, std::uint16_t port) {
    int fd = Connect_To(address, port);
    if (fd < 0) return false;
    Drop();
    fd_ = fd;
    ready_ = false;
    calling_ = true;
    greeted_ = 0;
    call_deadline_us_ = clock::now_us() + kDialWaitMs * 1000ull;
    return true;
  }
  // A call under way: this end greets, the other end's first byte decides.
  void Calling() {
    if (!calling_) return;
    if (greeted_ < kGreetingSize) {
      const ssize_t n =
          ::send(fd_, kGreeting + greeted_, kGreetingSize - greeted_, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) greeted_ += static_cast<std::size_t>(n);
    }
    int first = First_Byte(fd_);
    if (first == 0 && clock::now_us() < call_deadline_us_) return;
    calling_ = false;
    if (first == kAccepted) {
      ready_ = true;
      dialled_ = true;
      Answered(true, false);
      return;
    }
    Drop();
    Answered(false, first == kBusy);
  }
  // The other end went away.
  virtual void Lost() { Drop(); }
  virtual void Connected() {}
  virtual void Answered(bool /*connected*/, bool /*busy*/) {}

 public:
  bool dialled() const override { return dialled_; }

 protected:
  bool calling_ = false;
  bool dialled_ = false;
  std::uint64_t call_deadline_us_ = 0;
  std::size_t greeted_ = 0;  // bytes of the greeting sent on this call
  // Connections that have not yet greeted in full.
  struct Caller {
    int fd;
    std::size_t heard;
    std::uint64_t deadline_us;
  };
  std::vector<Caller> callers_;

  int fd_ = -1;
  int listen_fd_ = -1;
  bool ready_ = false;
  bool answering_ = false;
  std::deque<std::uint8_t> rx_;
  std::deque<std::uint8_t> tx_;
  Byte_Shim shim_;
  Pace pace_;
};

class Cable final : public Tcp_Line {
 public:
  explicit Cable(std::uint16_t port) : port_(port) {
    answering_ = true;
    opened_ = Take_Line();
  }
  bool opened() const { return opened_; }
  void write(const std::uint8_t* data, std::size_t size) override { Line_Write(data, size); }
  void service() override {
    Tcp_Line::service();
    connected_ = connected_ || carrier();
    // Until the ends first meet, an end whose call found nobody (the other
    // end had just let its port go) takes the port or calls again.
    if (!connected_ && fd_ < 0 && listen_fd_ < 0 && clock::now_us() >= retry_us_) Take_Line();
  }

 private:
  // The first end listens; the second finds the port taken and calls.
  // False when the port can be neither had nor called.
  bool Take_Line() {
    retry_us_ = clock::now_us() + kCableRetryUs;
    listen_fd_ = Listen_At(port_);
    if (listen_fd_ >= 0) return true;
    if (errno != EADDRINUSE) return false;
    Call(g_serial_options.address, port_);
    return true;
  }

  std::uint16_t port_;
  bool opened_ = false;
  bool connected_ = false;
  std::uint64_t retry_us_ = 0;
};

class Modem final : public Tcp_Line {
 public:
  explicit Modem(std::uint16_t port) : port_(port) {}
  void write(const std::uint8_t* data, std::size_t size) override {
    // Three '+' written one at a time are the escape: the modem answers OK
    // and is in command mode (it stays there when it already was; a call in
    // progress stands until ATH, ATO goes back to it). On line, the first
    // '+' of an escape follows a guard time in which nothing was written,
    // and the '+' still go down the line as the data they also are: a '+'
    // that is a packet's data is never held back or taken for an escape.
    const std::uint64_t now = clock::now_us();
    const bool quiet = now - last_write_us_ >= kEscapeGuardUs;
    last_write_us_ = now;
    const bool plus = size == 1 && data[0] == '+';
    if (data_mode_) {
      pluses_ = plus && (pluses_ > 0 || quiet) ? pluses_ + 1 : 0;
      Line_Write(data, size);
      if (pluses_ == 3) Escape();
      return;
    }
    if (plus) {
      if (++pluses_ == 3) Escape();
      return;
    }
    if (pluses_ > 0) {
      const std::uint8_t held[3] = {'+', '+', '+'};
      const auto count = static_cast<std::size_t>(pluses_);
      pluses_ = 0;
      Command_Bytes(held, count);
    }
    Command_Bytes(data, size);
  }

 private:
  void Command_Bytes(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      char c = static_cast<char>(data[i]);
      if (c == '\r' || c == '\n') {
        Command(line_);
        line_.clear();
      } else if (line_.size() < 80) {
        line_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
    }
  }
  void Escape() {
    pluses_ = 0;
    data_mode_ = false;
    Answer("OK");
  }
  void Answer(const char* text) {
    const std::string s = std::string("\r\n") + text + "\r\n";
    rx_.insert(rx_.end(), s.begin(), s.end());
  }
  void Command(std::string line) {
    line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    if (line.empty()) return;
    if (line.rfind("AT", 0) != 0) {
      Answer("ERROR");
      return;
    }
    if (line.rfind("ATDT", 0) == 0 || line.rfind("ATDP", 0) == 0) {
      Dial(line.substr(4));
    } else if (line == "ATO" || line == "ATO0") {
      // Back on line when the call still stands.
      if (fd_ >= 0 && ready_) {
        data_mode_ = true;
        Answer("CONNECT 57600");
      } else {
        Answer("NO CARRIER");
      }
    } else if (line.rfind("ATH", 0) == 0) {
      Drop();
      data_mode_ = false;
      Answer("OK");
    } else if (line.find("S0=1") != std::string::npos || line.find("S0=") != std::string::npos) {
      if (listen_fd_ < 0) listen_fd_ = Listen_At(port_);
      answering_ = listen_fd_ >= 0 && line.find("S0=0") == std::string::npos;
      Answer(listen_fd_ >= 0 ? "OK" : "ERROR");
    } else {
      Answer("OK");
    }
  }
  void Dial(const std::string& number) {
    Endpoint to;
    if (!parse_endpoint(number, &to)) {
      Answer("NO CARRIER");
      return;
    }
    if (!Call(to.address, to.port)) Answer("NO CARRIER");
  }
  void Answered(bool connected, bool busy) override {
    if (connected) {
      data_mode_ = true;
      Answer("CONNECT 57600");
    } else {
      Answer(busy ? "BUSY" : "NO CARRIER");
    }
  }
  void Connected() override {
    data_mode_ = true;
    Answer("RING");
    Answer("CONNECT 57600");
  }
  void Lost() override {
    Drop();
    data_mode_ = false;
    Answer("NO CARRIER");
  }

  std::uint16_t port_;
  std::string line_;
  bool data_mode_ = false;
  int pluses_ = 0;
  std::uint64_t last_write_us_ = 0;
};

// The in-memory cable.
class Memory_End final : public Serial_Port {
 public:
  bool carrier() const override { return other_ != nullptr && carrier_; }
  void write(const std::uint8_t* data, std::size_t size) override {
    if (other_ != nullptr) other_->shim_.Pass(&other_->rx_, data, size);
  }
  std::size_t read(std::uint8_t* data, std::size_t size) override {
    std::size_t n = std::min(size, rx_.size());
    std::copy(rx_.begin(), rx_.begin() + static_cast<long>(n), data);
    rx_.erase(rx_.begin(), rx_.begin() + static_cast<long>(n));
    return n;
  }
  int peek() const override { return rx_.empty() ? -1 : rx_.front(); }
  std::size_t rx_waiting() const override { return rx_.size(); }
  std::size_t tx_waiting() const override { return 0; }
  void clear_rx() override { rx_.clear(); }
  void clear_tx() override {}
  ~Memory_End() override {
    if (other_ != nullptr) other_->other_ = nullptr;
  }

  Memory_End* other_ = nullptr;
  bool carrier_ = true;
  std::deque<std::uint8_t> rx_;
  Byte_Shim shim_;
};

}  // namespace

Serial_Options& serial_options() {
  return g_serial_options;
}

namespace {
// The TCP port of COM port n; with a first port of 0 every line's port is
// chosen by the system when it listens.
std::uint16_t Port_Of(int port_number) {
  if (g_serial_options.first_port == 0) return 0;
  return static_cast<std::uint16_t>(g_serial_options.first_port + port_number);
}
}  // namespace

std::unique_ptr<Serial_Port> open_modem(int port_number) {
  if (port_number < 0 || port_number >= kSerialPorts) return nullptr;
  return std::make_unique<Modem>(Port_Of(port_number));
}

std::unique_ptr<Serial_Port> open_null_modem(int port_number) {
  if (port_number < 0 || port_number >= kSerialPorts) return nullptr;
  auto cable = std::make_unique<Cable>(Port_Of(port_number));
  if (!cable->opened()) return nullptr;
  return cable;
}

void serial_pair(std::unique_ptr<Serial_Port>* a, std::unique_ptr<Serial_Port>* b,
                 const Shim_Options* shim_a, const Shim_Options* shim_b, bool carrier) {
  auto end_a = std::make_unique<Memory_End>();
  auto end_b = std::make_unique<Memory_End>();
  end_a->carrier_ = carrier;
  end_b->carrier_ = carrier;
  end_a->other_ = end_b.get();
  end_b->other_ = end_a.get();
  end_a->shim_.Set(shim_a);
  end_b->shim_.Set(shim_b);
  *a = std::move(end_a);
  *b = std::move(end_b);
}

}  // namespace plat::net
