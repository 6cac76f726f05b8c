// Inside the platform: the socket-backed ports, serviced by poll().
#pragma once
#include <cstdint>

namespace plat::net {

// Every socket-backed port: counted while open (the virtual clock keeps to
// real time then) and serviced in poll(), where it moves what arrived into
// its queue and what waits to leave onto the socket.
class Real_Port {
 public:
  Real_Port();
  virtual ~Real_Port();
  Real_Port(const Real_Port&) = delete;
  Real_Port& operator=(const Real_Port&) = delete;
  // The descriptor whose readiness means something arrived, -1 none.
  virtual int wait_fd() const { return -1; }
  virtual void service() = 0;
};

// Services every open socket-backed port (poll() calls it).
void service_ports();
// Waits at most us microseconds for something to arrive on an open port;
// true when it did before the time was up.
bool wait_ports(std::uint64_t us);
// Tells the listen observer that socket fd listens (kind "udp" or "tcp").
void tell_listening(const char* kind, int fd);

}  // namespace plat::net
