// Separate processes of a test on 127.0.0.1: a free range of ports, a
// program started with its output in a log, and a bounded wait for all.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace test {

struct Process {
  pid_t pid = -1;
  std::string log;  // standard output and error
  int status = -1;  // exit code; -1 killed or not started
};

// Starts program with args, its output into log_file; its temporary
// directory (TMPDIR) is the log's directory.
Process Spawn(const std::string& program, const std::vector<std::string>& args,
              const std::string& log_file);

// How many times longer than on a machine of eight processors the bounds
// of a test's processes wait: the environment's ASTRARCH_TEST_PATIENCE
// (scripts/test sets it from the processors the tests may use; the
// play-throughs read it too), a whole number 1..99; 1 unset or otherwise.
int Patience();
// A bound of seconds set for eight processors, drawn out by the patience:
// for the seconds a test passes to the programs it starts.
int Patient_Seconds(int seconds);

// Waits for every process at most seconds (times the patience); one still
// running then is killed (status -1). Wakes as each ends.
void Wait_All(std::vector<Process>& processes, double seconds);

// The port of the first "listening KIND PORT" line the process writes to its
// log (a machine of the link tests says so once its port is bound or
// listens: the next machine may start); waits for it at most seconds
// (times the patience), waking as the log grows. 0 when no such line came before the process
// ended or the time was up.
int Listening_Port(const Process& process, double seconds);
// The same for a log written by some process (pid, or -1 when unknown: the
// wait then lasts until the line comes or the time is up), for seconds as
// given (a caller that drew its bound out already).
int Listening_Port(const std::string& log, pid_t pid, double seconds);

// Whether the process writes a line that starts so to its log; waits for
// it at most seconds (times the patience), waking as the log grows, and no
// longer than the process runs.
bool Wait_For_Line(const Process& process, const std::string& start, double seconds);

std::string Read_File(const std::string& path);

// An astrarch-sim machine's games by turn, from its log's lines "turn T
// star date D digest X game Y": turn -> Y, the game's digest without the
// machines' ids.
std::map<int, std::string> Turn_Games(const std::string& log);

}  // namespace test
