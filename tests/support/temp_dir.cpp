/*
 * Make_Temp_Dir creates a uniquely named directory with mkdtemp. TempGameDir owns one, points the
 * platform's game directory at it while it lives and restores the previous one on destruction; its
 * helpers write files and set modification times there.
 */
#include "tests/support/temp_dir.h"

#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/fs.h"

namespace test {

std::string Make_Temp_Dir() {
  std::string base = std::filesystem::temp_directory_path().string() + "/astrarch-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(base.begin(), base.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary directory");
  return name.data();
}

TempGameDir::TempGameDir()
    : path_(Make_Temp_Dir()), previous_(plat::fs::game_dir()), owner_(::getpid()) {
  plat::fs::set_game_dir(path_);
}

TempGameDir::~TempGameDir() {
  plat::fs::set_game_dir(previous_);
  // A death test's child leaves its parent's directory alone.
  if (::getpid() != owner_) return;
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempGameDir::Write(const std::string& name, const std::string& contents) const {
  std::FILE* f = std::fopen(File(name).c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + name);
  std::fwrite(contents.data(), 1, contents.size(), f);
  std::fclose(f);
}

void TempGameDir::Set_Time(const std::string& name, int year, int month, int day, int hour,
                           int minute, int second) const {
  Set_File_Time(File(name), year, month, day, hour, minute, second);
}

void Set_File_Time(const std::string& path, int year, int month, int day, int hour, int minute,
                   int second) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so month 1..12 becomes 0..11.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime decide whether daylight saving applies at that local time.
  tm.tm_isdst = -1;
  struct utimbuf times;
  // Access and modification times are set to the same value.
  times.actime = times.modtime = std::mktime(&tm);
  if (::utime(path.c_str(), &times) != 0) throw std::runtime_error("cannot date " + path);
}

}  // namespace test
