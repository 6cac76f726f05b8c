// astrarch-hold-ports: runs a command with blocks of UDP ports of its own.
//   astrarch-hold-ports N COMMAND [ARGS...]
// holds N blocks of 8 ports on 127.0.0.1 that the system chose, each aligned
// on 8 and its first port bound here for the whole run, puts their first
// ports in ASTRARCH_HELD_PORTS (separated by spaces) and runs COMMAND. A
// machine given one of the blocks ("--ports FIRST:8") binds its other ports;
// no other block the system chooses, for this holder or any other, is one
// of these while the command runs, so games played in them never meet
// another's machines. The exit code is the command's (128 + the signal that
// ended it), 2 for bad arguments, 3 when the blocks or the command could not
// be had.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/net.h"

namespace {

constexpr int kMaxBlocks = 256;
constexpr const char* kVariable = "ASTRARCH_HELD_PORTS";

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long blocks = argc >= 3 ? std::strtol(argv[1], &end, 10) : 0;
  if (argc < 3 || end == argv[1] || *end != '\0' || blocks < 1 || blocks > kMaxBlocks) {
    std::fprintf(stderr, "usage: astrarch-hold-ports N COMMAND [ARGS...] (N from 1 to %d)\n",
                 kMaxBlocks);
    return 2;
  }
  std::vector<std::unique_ptr<plat::net::Udp_Block>> held;
  std::string firsts;
  for (long i = 0; i < blocks; ++i) {
    held.push_back(std::make_unique<plat::net::Udp_Block>(plat::net::kDefaultUdpPorts));
    if (held.back()->first() == 0) {
      std::fprintf(stderr, "astrarch-hold-ports: no free block of ports for the %ld. game\n",
                   i + 1);
      return 3;
    }
    if (!firsts.empty()) firsts += ' ';
    firsts += std::to_string(held.back()->first());
  }
  if (::setenv(kVariable, firsts.c_str(), 1) != 0) {
    std::perror("astrarch-hold-ports: setenv");
    return 3;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("astrarch-hold-ports: fork");
    return 3;
  }
  if (child == 0) {
    // The blocks' sockets close on exec: the command's machines bind the
    // blocks' other ports, this process keeps the first ones.
    ::execvp(argv[2], argv + 2);
    std::fprintf(stderr, "astrarch-hold-ports: cannot run %s\n", argv[2]);
    std::_Exit(3);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      std::perror("astrarch-hold-ports: waitpid");
      return 3;
    }
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}
