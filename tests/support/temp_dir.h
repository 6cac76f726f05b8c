// A fresh temporary game directory for a test: made and set as the platform's
// game directory on construction, removed (and the previous game directory
// restored) on destruction; only the process that made it removes it.
#pragma once
#include <sys/types.h>

#include <string>

namespace test {

// Makes a fresh directory under the system's temporary directory: its path.
std::string Make_Temp_Dir();

class TempGameDir {
 public:
  TempGameDir();
  ~TempGameDir();
  TempGameDir(const TempGameDir&) = delete;
  TempGameDir& operator=(const TempGameDir&) = delete;

  const std::string& path() const { return path_; }
  // The host path of a file in the directory.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes (or text) into a file of the directory.
  void Write(const std::string& name, const std::string& contents) const;
  // Sets a file's modification time (local time; month 1..12).
  void Set_Time(const std::string& name, int year, int month, int day, int hour, int minute,
                int second) const;

 private:
  std::string path_;
  std::string previous_;
  pid_t owner_;
};

// Sets a host file's modification time (local time; month 1..12).
void Set_File_Time(const std::string& path, int year, int month, int day, int hour, int minute,
                   int second);

}  // namespace test
