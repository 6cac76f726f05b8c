#include "tests/support/processes.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace test {

int Free_Ports(int count) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int first = 20000 + static_cast<int>((::getpid() * 131 + attempt * 977) % 30000);
    bool ok = true;
    std::vector<int> fds;
    for (int i = 0; i < count && ok; ++i) {
      for (int type : {SOCK_DGRAM, SOCK_STREAM}) {
        const int fd = ::socket(AF_INET, type, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(first + i));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ok = false;
        fds.push_back(fd);
      }
    }
    for (int fd : fds) ::close(fd);
    if (ok) return first;
  }
  return 0;
}

Process Spawn(const std::string& program, const std::vector<std::string>& args,
              const std::string& log_file) {
  Process p;
  p.log = log_file;
  std::vector<std::string> full = {program};
  full.insert(full.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, p.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawn(&p.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) p.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return p;
}

void Wait_All(std::vector<Process>& processes, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (Process& p : processes) {
    while (p.pid > 0) {
      int status = 0;
      const pid_t r = ::waitpid(p.pid, &status, WNOHANG);
      if (r == p.pid) {
        p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        p.pid = -1;
      } else if (std::chrono::steady_clock::now() > end) {
        ::kill(p.pid, SIGKILL);
        ::waitpid(p.pid, &status, 0);
        p.pid = -1;
        p.status = -1;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }
}

std::string Read_File(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace test
