// The port of the first "listening KIND PORT" line in FILE, for the
// play-throughs whose second program starts once the first listens (on the
// port the system chose for it):
//   listening_port_tool FILE SECONDS
// prints the port as soon as the line is there; exit code 1 when none came
// within SECONDS, 2 for bad arguments.
#include <cstdio>
#include <cstdlib>

#include "tests/support/processes.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const double seconds = argc == 3 ? std::strtod(argv[2], &end) : 0;
  if (argc != 3 || end == argv[2] || *end != '\0' || seconds <= 0 || seconds > 3600) {
    std::fprintf(stderr, "usage: listening_port_tool FILE SECONDS (at most 3600)\n");
    return 2;
  }
  const int port = test::Listening_Port(argv[1], -1, seconds);
  if (port == 0) {
    std::fprintf(stderr, "listening_port_tool: %s says nowhere that it listens\n", argv[1]);
    return 1;
  }
  std::printf("%d\n", port);
  return 0;
}
