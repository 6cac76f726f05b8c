#include "tests/support/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace test {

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
  // The program's temporary files go beside its log, in the test's own
  // directory: a program the test kills leaves nothing behind.
  std::vector<std::string> env_strings;
  const std::string::size_type slash = log_file.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    env_strings.push_back("TMPDIR=" + log_file.substr(0, slash));
  }
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "TMPDIR=", 7) != 0 || env_strings.empty()) env_strings.push_back(*e);
  }
  std::vector<char*> envp;
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  if (posix_spawn(&p.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) p.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return p;
}

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until end, at most cap (a bounded wait for poll()).
int Ms_Left(Clock::time_point end, int cap) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, cap));
}

// A descriptor that becomes readable when the process ends; -1 where the
// system has none (the waits then look every few milliseconds).
int Exit_Fd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// Whether the process has ended, without reaping it.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == pid;
}

}  // namespace

int Patience() {
  const char* text = std::getenv("ASTRARCH_TEST_PATIENCE");
  if (text == nullptr || text[0] < '1' || text[0] > '9') return 1;
  if (text[1] == '\0') return text[0] - '0';
  if (text[1] < '0' || text[1] > '9' || text[2] != '\0') return 1;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

int Patient_Seconds(int seconds) {
  return seconds * Patience();
}

void Wait_All(std::vector<Process>& processes, double seconds) {
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds * Patience()));
  for (Process& p : processes) {
    if (p.pid <= 0) continue;
    const int exit_fd = Exit_Fd(p.pid);
    int status = 0;
    pid_t r = 0;
    while ((r = ::waitpid(p.pid, &status, WNOHANG)) == 0 && Clock::now() < end) {
      if (exit_fd >= 0) {
        pollfd fd{exit_fd, POLLIN, 0};
        ::poll(&fd, 1, Ms_Left(end, 1000));
      } else {
        ::poll(nullptr, 0, Ms_Left(end, 5));
      }
    }
    if (exit_fd >= 0) ::close(exit_fd);
    if (r == p.pid) {
      p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
      ::kill(p.pid, SIGKILL);
      ::waitpid(p.pid, &status, 0);
      p.status = -1;
    }
    p.pid = -1;
  }
}

int Listening_Port(const Process& process, double seconds) {
  return Listening_Port(process.log, process.pid, seconds * Patience());
}

namespace {

// Waits at most seconds until a line of the log is one that take() takes
// (it returns true), the process (pid > 0) ended or the time is up; wakes
// as the log grows. Whether a line was taken.
template <class Take>
bool Wait_For_Log_Line(const std::string& log_file, pid_t pid, double seconds, Take take) {
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds));
  // The log's growth wakes the wait (once the log is there to be watched);
  // the process's end, at the latest, the next look at it.
  const int notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  int watch = -1;
  const int exit_fd = pid > 0 ? Exit_Fd(pid) : -1;
  bool taken = false;
  for (;;) {
    if (notify >= 0 && watch < 0) {
      watch = ::inotify_add_watch(notify, log_file.c_str(), IN_MODIFY | IN_CLOSE_WRITE);
    }
    // Looked at before the log, so that a line written just before the end is read.
    const bool ended = pid > 0 && Ended(pid);
    std::istringstream log(Read_File(log_file));
    std::string line;
    while (!taken && std::getline(log, line)) taken = take(line);
    if (taken || ended || Clock::now() >= end) break;
    pollfd fds[2] = {{notify, POLLIN, 0}, {exit_fd, POLLIN, 0}};
    // Without the notices, a look every few milliseconds.
    ::poll(fds, 2, Ms_Left(end, watch >= 0 ? 1000 : 5));
    char drained[4096];
    while (notify >= 0 && ::read(notify, drained, sizeof drained) > 0) {
    }
  }
  if (notify >= 0) ::close(notify);
  if (exit_fd >= 0) ::close(exit_fd);
  return taken;
}

}  // namespace

int Listening_Port(const std::string& log_file, pid_t pid, double seconds) {
  int port = 0;
  Wait_For_Log_Line(log_file, pid, seconds, [&port](const std::string& line) {
    char kind[8] = {};
    unsigned value = 0;
    if (std::sscanf(line.c_str(), "listening %7s %u", kind, &value) == 2 && value > 0 &&
        value < 65536) {
      port = static_cast<int>(value);
    }
    return port != 0;
  });
  return port;
}

bool Wait_For_Line(const Process& process, const std::string& start, double seconds) {
  return Wait_For_Log_Line(process.log, process.pid, seconds * Patience(),
                           [&start](const std::string& line) { return line.starts_with(start); });
}

std::string Read_File(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::map<int, std::string> Turn_Games(const std::string& log) {
  std::map<int, std::string> games;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    int turn = 0, date = 0;
    char digest[32] = {}, game[32] = {};
    if (std::sscanf(line.c_str(), "turn %d star date %d digest %31s game %31s", &turn, &date,
                    digest, game) == 4) {
      games[turn] = game;
    }
  }
  return games;
}

}  // namespace test
