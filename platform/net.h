// Network ports standing in for the network kernel and the serial kit: a
// datagram port (one UDP datagram per packet) and a byte-stream port (a TCP
// connection behind a minimal modem). Sockets live here only.
//
// Received datagrams and bytes are taken from the sockets only in poll(),
// into the port's own queue, from which the program reads them. While a real
// port is open the virtual clock moves no faster than real time (a waiting
// link would otherwise skip its time-outs and drop its peers).
//
// Test-only: every port can be put behind a seeded shim that drops,
// duplicates, reorders and delays datagrams, or corrupts, drops and cuts
// stream bytes; ports can also be made on an in-memory hub.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace plat::net {

// An IPv4 address and port, in host byte order.
struct Endpoint {
  std::uint32_t address = 0;
  std::uint16_t port = 0;
  bool operator==(const Endpoint&) const = default;
  bool operator<(const Endpoint& o) const {
    return address != o.address ? address < o.address : port < o.port;
  }
};
constexpr std::uint32_t kLoopback = 0x7F000001u;  // 127.0.0.1
// "a.b.c.d" into address; false when the text is not one.
bool parse_address(const std::string& text, std::uint32_t* address);
// "host:port" (host a dotted address) into an endpoint.
bool parse_endpoint(const std::string& text, Endpoint* endpoint);

struct Datagram {
  Endpoint from;
  std::vector<std::uint8_t> bytes;
};

// A datagram port: sends to one endpoint or to every port of the broadcast
// range, and queues what arrives (from any endpoint but its own).
class Datagram_Port {
 public:
  virtual ~Datagram_Port() = default;
  virtual Endpoint local() const = 0;
  virtual void send(const Endpoint& to, const std::uint8_t* data, std::size_t size) = 0;
  virtual void broadcast(const std::uint8_t* data, std::size_t size) = 0;
  // The oldest datagram received; false when none waits. A port may serve
  // the places it prefers first, and each place in turn.
  virtual bool receive(Datagram* out) = 0;
  // The places whose datagrams go first (the stations of the program's
  // game); the others share what is left, each within a budget.
  virtual void prefer(const std::vector<Endpoint>& /*places*/) {}
};

// The UDP ports a range holds by default and at most.
constexpr int kDefaultUdpPorts = 8;
constexpr int kMaxUdpPorts = 64;

// Where the UDP port binds and broadcasts: the first free port of
// [first_port, first_port + port_count) at bind_address; broadcasts go to
// every port of that range at broadcast_address. A first_port of 0 lets the
// system choose a free port; the range is then the block of port_count ports,
// aligned on port_count, that starts with it (the machines that come later
// are given its first port).
struct Udp_Options {
  std::uint32_t bind_address = kLoopback;
  std::uint32_t broadcast_address = kLoopback;
  std::uint16_t first_port = 27960;
  int port_count = kDefaultUdpPorts;
};
// The settings the program opens its port with (options of the command
// line and tests).
Udp_Options& udp_options();
// A UDP port, or null when none of the range will open.
std::unique_ptr<Datagram_Port> open_udp(const Udp_Options& options);

// A block of port_count UDP ports held for the life of the object (tests):
// chosen by the system as for a first port of 0, its first port bound here
// and never read. No other block the system chooses is this one while it is
// held, so programs given this block (which bind its other ports) hear no
// other game's programs, however long any of them runs. first() is 0 when
// no block could be had.
class Udp_Block {
 public:
  explicit Udp_Block(int port_count = kDefaultUdpPorts);
  ~Udp_Block();
  Udp_Block(const Udp_Block&) = delete;
  Udp_Block& operator=(const Udp_Block&) = delete;
  std::uint16_t first() const { return first_; }

 private:
  int fd_ = -1;
  std::uint16_t first_ = 0;
};

// An in-memory network: ports on it reach one another at once (tests).
class Hub {
 public:
  std::unique_ptr<Datagram_Port> open();
  // Datagrams in flight (delivered to a queue, not yet read).
  std::size_t pending() const;
  // A datagram broadcast as if it came from that endpoint (a forged source
  // address): every port but the one that holds the endpoint gets it.
  void inject(const Endpoint& from, const std::uint8_t* data, std::size_t size);

 private:
  friend class Hub_Port;
  std::vector<class Hub_Port*> ports_;
  std::uint16_t next_port_ = 1;
};

// The shim's behaviour: each in 0..100 percent of datagrams (or, on a
// stream, of reads).
struct Shim_Options {
  std::uint32_t seed = 1;
  int drop_percent = 0;
  int duplicate_percent = 0;
  int reorder_percent = 0;  // held back behind the next datagram
  int delay_percent = 0;    // held back for delay_us
  std::uint64_t delay_us = 50000;
  int corrupt_percent = 0;  // stream: one byte of a write changed
  int cut_percent = 0;      // stream: a write loses its tail
  // The machine's pace: before this percent of sends and of pump steps
  // (the first read after a send or after the queue ran dry) the program
  // sleeps 0..pace_max_us on the real clock, drawn from its own generator
  // seeded with pace_seed and the port's local number.
  int pace_percent = 0;
  std::uint64_t pace_max_us = 50000;
  std::uint32_t pace_seed = 1;
};
// Sleeps as the pace says (used by the shims of both kinds of port).
class Pace {
 public:
  void Set(const Shim_Options& options, std::uint32_t local);
  void Step();

 private:
  int percent_ = 0;
  std::uint64_t max_us_ = 0;
  std::uint32_t state_ = 0;
};
// A datagram port whose incoming traffic goes through the shim.
std::unique_ptr<Datagram_Port> shim(std::unique_ptr<Datagram_Port> port,
                                    const Shim_Options& options);

// The shim every port the program opens is put behind (tests and the peer
// tool; none by default).
void set_default_shim(const Shim_Options* options);
const Shim_Options* default_shim();

// Real ports open (the virtual clock keeps to real time while any is).
int open_real_ports();

// Told each time a real port starts to listen: a UDP port bound ("udp") or
// a TCP port listening for the other end of a serial line ("tcp"), with its
// port number, so that a program can say where it can be reached (tests
// start the next machine on hearing it). None by default.
using Listen_Observer = void (*)(const char* kind, std::uint16_t port);
void set_listen_observer(Listen_Observer observer);

// The calendar time in seconds (a station's start time): the machine's on
// the real clock; on the virtual clock the time set for tests (or, until
// one is set, a fixed second plus the virtual time).
std::uint32_t calendar_seconds();
void set_virtual_calendar_seconds(std::uint32_t seconds);

// The command line's link options: --net-address A (where the UDP port
// binds), --net-broadcast A (where broadcasts go), --net-ports FIRST[:COUNT]
// (the UDP port range), --serial-address A and --serial-port FIRST (the TCP
// port of COM1; the others follow). is_option tells whether a name is one;
// set_option is false for a bad value, changing nothing; option_form says
// what the option takes (for the message about a bad value).
bool is_option(const char* name);
bool set_option(const char* name, const char* value);
const char* option_form(const char* name);

// Tests: close nothing, forget the options and the default shim.
void reset();

}  // namespace plat::net
