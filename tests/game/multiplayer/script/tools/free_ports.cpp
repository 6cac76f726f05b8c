// The first of COUNT consecutive ports on 127.0.0.1 that nothing holds now
// (UDP and TCP), for the play-throughs whose programs meet there:
//   free_ports_tool COUNT
// prints the port; exit code 1 when no such range was found, 2 for a count
// that is not 1..64.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/processes.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const long count = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
  if (argc != 2 || end == argv[1] || *end != '\0' || count < 1 || count > 64) {
    std::fprintf(stderr, "usage: free_ports_tool COUNT (1..64)\n");
    return 2;
  }
  const int first = test::Free_Ports(static_cast<int>(count));
  if (first == 0) {
    std::fprintf(stderr, "free_ports_tool: no %ld free ports found\n", count);
    return 1;
  }
  std::printf("%d\n", first);
  return 0;
}
