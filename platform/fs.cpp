#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <vector>

namespace plat::fs {
namespace {

struct Search {
  std::vector<FindData> found;
  std::size_t next = 0;
};

struct State {
  std::string game_dir;  // empty: the working directory
  std::uint64_t opens = 0;
  std::uint64_t syncs = 0;
  std::int64_t disk_free = -1;  // the test figure; negative: ask the file system
  Search search;
};

State& S() {
  static State state;
  return state;
}

bool Equal_No_Case(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool Path_Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The name of an entry of dir that matches name ignoring case; name itself
// when none does.
std::string Match_Component(const std::string& dir, const std::string& name) {
  if (name == "." || name == "..") return name;
  std::string exact = Join(dir.empty() ? "." : dir, name);
  if (Path_Exists(exact)) return name;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return name;
  std::string result = name;
  while (dirent* e = ::readdir(d)) {
    if (Equal_No_Case(name, e->d_name)) {
      result = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return result;
}

// DOS wildcard match, ignoring case: '?' is any one character, '*' any run;
// "*.*" matches names without a dot as well.
bool Wild_Match(const char* pattern, const char* name) {
  if (std::strcmp(pattern, "*.*") == 0) return true;
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                      std::tolower(static_cast<unsigned char>(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  // A trailing ".*" or "." also matches a name without an extension.
  if (std::strcmp(pattern, ".*") == 0 || std::strcmp(pattern, ".") == 0) return true;
  return *pattern == '\0';
}

void Dos_Date_Time(std::time_t t, std::uint16_t* date, std::uint16_t* time) {
  std::tm tm{};
  ::localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  if (year < 1980) year = 1980;
  if (year > 2107) year = 2107;
  *date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  *time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

}  // namespace

void set_game_dir(const std::string& dir) {
  S().game_dir = dir;
}

const std::string& game_dir() {
  return S().game_dir;
}

std::string resolve(const std::string& name) {
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string result;
  std::size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    result.push_back('/');
    pos = 1;
  } else {
    result = S().game_dir;
  }
  bool missing = false;  // once a component is missing, the rest is taken as given
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty()) continue;
    std::string matched = missing ? part : Match_Component(result, part);
    if (!missing && !Path_Exists(Join(result.empty() ? "." : result, matched))) missing = true;
    result = Join(result, matched);
  }
  if (result.empty()) result.push_back('.');
  return result;
}

std::FILE* open(const std::string& name, const char* mode) {
  std::FILE* f = std::fopen(resolve(name).c_str(), mode);
  if (f) ++S().opens;
  return f;
}

bool exists(const std::string& name) {
  return Path_Exists(resolve(name));
}

bool is_directory(const std::string& name) {
  struct stat st;
  return ::stat(resolve(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t file_length(const std::string& name) {
  struct stat st;
  if (::stat(resolve(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool remove(const std::string& name) {
  return std::remove(resolve(name).c_str()) == 0;
}

bool rename(const std::string& from, const std::string& to) {
  return std::rename(resolve(from).c_str(), resolve(to).c_str()) == 0;
}

bool sync(std::FILE* file) {
  if (file == nullptr || std::fflush(file) != 0) return false;
#ifndef ASTRARCH_FUZZ  // a fuzzing build writes thousands of files a second, none kept
  if (::fsync(::fileno(file)) != 0) return false;
#endif
  ++S().syncs;
  return true;
}

bool sync_dir_of(const std::string& name) {
  std::string path = resolve(name);
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
#ifdef ASTRARCH_FUZZ
  const bool ok = true;
#else
  const bool ok = ::fsync(fd) == 0;
#endif
  ::close(fd);
  if (ok) ++S().syncs;
  return ok;
}

bool find_first(const std::string& pattern, std::uint8_t attrib, FindData* out) {
  Search& search = S().search;
  search.found.clear();
  search.next = 0;
  std::string path = pattern;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::size_t slash = path.rfind('/');
  std::string dir_part = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string mask = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string dir = dir_part.empty() ? resolve(".") : resolve(dir_part);
  if (!mask.empty()) {
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        if (!Wild_Match(mask.c_str(), e->d_name)) continue;
        struct stat st;
        if (::stat(Join(dir, e->d_name).c_str(), &st) != 0) continue;
        bool is_dir = S_ISDIR(st.st_mode);
        if (is_dir && !(attrib & kAttrDirectory)) continue;
        if (!is_dir && !S_ISREG(st.st_mode)) continue;
        FindData fd;
        fd.name = e->d_name;
        Dos_Date_Time(st.st_mtime, &fd.dos_date, &fd.dos_time);
        fd.size = st.st_size > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);
        fd.attrib = is_dir ? kAttrDirectory : kAttrNormal;
        search.found.push_back(fd);
      }
      ::closedir(d);
    }
    // Directory order is the file system's; a sorted order keeps runs alike.
    std::sort(search.found.begin(), search.found.end(),
              [](const FindData& a, const FindData& b) { return a.name < b.name; });
  }
  return find_next(out);
}

bool find_next(FindData* out) {
  Search& search = S().search;
  if (search.next >= search.found.size()) {
    search.found.clear();
    search.next = 0;
    return false;
  }
  *out = search.found[search.next++];
  return true;
}

std::uint32_t disk_free() {
  if (S().disk_free >= 0) {
    return S().disk_free > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(S().disk_free);
  }
  struct statvfs vfs;
  std::string dir = S().game_dir.empty() ? "." : S().game_dir;
  if (::statvfs(dir.c_str(), &vfs) != 0) return 0;
  unsigned long long bytes = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
  return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bytes);
}

std::string current_dir() {
  std::string dir = S().game_dir.empty() ? "." : S().game_dir;
  char buf[4096];
  if (dir[0] != '/') {
    if (::getcwd(buf, sizeof buf)) dir = dir == "." ? std::string(buf) : Join(buf, dir);
  }
  return dir;
}

std::uint64_t open_count() {
  return S().opens;
}

std::uint64_t sync_count() {
  return S().syncs;
}

void set_disk_free(std::int64_t bytes) {
  S().disk_free = bytes;
}

void reset() {
  S().search = Search{};
  S().opens = 0;
  S().syncs = 0;
  S().disk_free = -1;
}

}  // namespace plat::fs
