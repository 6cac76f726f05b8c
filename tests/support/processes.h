// Separate processes of a test on 127.0.0.1: a free range of ports, a
// program started with its output in a log, and a bounded wait for all.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

// A range of ports on 127.0.0.1 that nothing holds now: UDP ports
// first..first+count-1 and the TCP ports the same; 0 when none was found.
int Free_Ports(int count);

struct Process {
  pid_t pid = -1;
  std::string log;  // standard output and error
  int status = -1;  // exit code; -1 killed or not started
};

// Starts program with args, its output into log_file.
Process Spawn(const std::string& program, const std::vector<std::string>& args,
              const std::string& log_file);

// Waits for every process at most seconds; one still running then is
// killed (status -1).
void Wait_All(std::vector<Process>& processes, double seconds);

std::string Read_File(const std::string& path);

}  // namespace test
