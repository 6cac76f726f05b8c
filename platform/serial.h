// The serial port standing in for the serial kit: a line to a minimal modem
// or a null-modem cable, carried by a TCP connection on 127.0.0.1 (or the
// configured address).
//
// A modem port starts in command mode: every line written is a command and
// its answers are read back as lines. Any "AT" line answers OK; "ATS0=1"
// listens (at the port's TCP port) and answers the first call (RING,
// CONNECT); "ATDT" or "ATDP" with "host:port" dials: CONNECT, NO CARRIER or
// BUSY; "ATH" hangs up. Once connected the carrier is present and the bytes
// travel to the other end, until the connection closes (NO CARRIER) or the
// escape, three '+' written one at a time after a second in which nothing
// was written, answers OK and returns to command mode (the '+' still travel
// as data; in command mode the escape answers OK at once); "ATO" goes back
// on line while the call stands.
//
// A null-modem port is a cable: the first process to open the port listens
// at its TCP port, the second connects; the carrier is the connection.
//
// What arrives is taken from the socket only in poll().
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/net.h"

namespace plat::net {

class Serial_Port {
 public:
  virtual ~Serial_Port() = default;
  virtual bool carrier() const = 0;
  virtual void write(const std::uint8_t* data, std::size_t size) = 0;
  // Moves up to size received bytes out; the number moved.
  virtual std::size_t read(std::uint8_t* data, std::size_t size) = 0;
  // The next received byte, -1 when none waits.
  virtual int peek() const = 0;
  virtual std::size_t rx_waiting() const = 0;
  virtual std::size_t tx_waiting() const = 0;
  virtual void clear_rx() = 0;
  virtual void clear_tx() = 0;
  // This end made the call (a dialled modem, a cable's second end).
  virtual bool dialled() const { return false; }
};

// The serial ports COM1..COM8.
constexpr int kSerialPorts = 8;

struct Serial_Options {
  std::uint32_t address = kLoopback;
  // COM port n (0 = COM1) listens or connects at first_port + n; with 0 a
  // port listens where the system chooses (plat::net's listen observer
  // tells where).
  std::uint16_t first_port = 27990;
  // Received bytes held at most (the kit's buffer); the sender waits.
  std::size_t buffer_size = 10240;
};
Serial_Options& serial_options();

// Null when the port cannot be had (a modem whose listening port will not
// open answers ERROR to ATS0=1 instead).
std::unique_ptr<Serial_Port> open_modem(int port_number);
std::unique_ptr<Serial_Port> open_null_modem(int port_number);

// Tests: the two ends of a cable in memory, each end's incoming bytes
// through its own shim when one is given.
// Without carrier the ends stand for a modem's line before a call is
// answered: bytes still pass (the modem's answers), the carrier is absent.
void serial_pair(std::unique_ptr<Serial_Port>* a, std::unique_ptr<Serial_Port>* b,
                 const Shim_Options* shim_a = nullptr, const Shim_Options* shim_b = nullptr,
                 bool carrier = true);

}  // namespace plat::net
