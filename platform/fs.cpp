#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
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
  int write_failure = 0;        // the test's errno for write_whole's writes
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

namespace {

// What open refuses a device, a pipe or a socket with.
constexpr int kNotARegularFileErrno = ENXIO;

// fopen of a path, which never waits: anything but a file or a folder is
// refused, as a pipe's open would wait for a writer that may never come.
std::FILE* Open_Path(const std::string& path, const char* mode) {
  if (mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  const bool both = std::strchr(mode, '+') != nullptr;
  int flags = 0;
  switch (mode[0]) {
    case 'r':
      flags = both ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      flags = (both ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      errno = EINVAL;
      return nullptr;
  }
  // Opened without waiting: a pipe's open would wait for its other end.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
    ::close(fd);
    errno = kNotARegularFileErrno;
    return nullptr;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, mode);
  if (f == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}

}  // namespace

std::FILE* open(const std::string& name, const char* mode) {
  std::FILE* f = Open_Path(resolve(name), mode);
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

Kind kind(const std::string& name) {
  struct stat st;
  if (::stat(resolve(name).c_str(), &st) != 0) return Kind::missing;
  if (S_ISREG(st.st_mode)) return Kind::regular;
  return S_ISDIR(st.st_mode) ? Kind::directory : Kind::other;
}

std::string error_text(int error) {
  switch (error) {
    case 0:
      return "no error";
    case kNoName:
      return "no file name given";
    case kNotARegularFile:
      return "not a regular file (a device, a pipe or a socket), which is never replaced";
    case EISDIR:
      return "a folder stands under that name";
    case ENXIO:
      return "not a regular file (a device, a pipe or a socket)";
    default:
      return std::strerror(error);
  }
}

namespace {

constexpr const char kTempInfix[] = ".new";
constexpr std::size_t kTempTagLength = 6;  // mkostemp's XXXXXX
// A temporary file of the earlier form ("NAME.new") untouched this long
// belongs to no live writer.
constexpr std::time_t kLegacyTempAge = 60;

bool Sync_Fd([[maybe_unused]] int fd) {
#ifndef ASTRARCH_FUZZ  // a fuzzing build writes thousands of files a second, none kept
  if (::fsync(fd) != 0) return false;
#endif
  ++S().syncs;
  return true;
}

// Removes path when it is still the file open as fd.
void Unlink_If_Same(const std::string& path, int fd) {
  struct stat open_st, named_st;
  if (::fstat(fd, &open_st) == 0 && ::lstat(path.c_str(), &named_st) == 0 &&
      open_st.st_dev == named_st.st_dev && open_st.st_ino == named_st.st_ino) {
    ::unlink(path.c_str());
  }
}

// A temporary file of its own beside path, locked: its descriptor (its
// name in *temp), else -1 with errno set.
int Make_Temp(const std::string& path, std::string* temp) {
  // A file of the process's default permissions, as a plain create makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = path + kTempInfix + "." + std::string(kTempTagLength, 'X');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Another program clearing stale files may have taken this one in the
    // instant before the lock: it is then gone, and another name is made.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat st;
      if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
        ::fchmod(fd, 0666 & ~mask);
        *temp = name;
        return fd;
      }
    } else {
      Unlink_If_Same(name, fd);
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// The tag mkostemp makes: letters and digits.
bool Is_Temp_Tag(const char* tag) {
  std::size_t n = 0;
  for (; tag[n] != '\0'; ++n) {
    if (!std::isalnum(static_cast<unsigned char>(tag[n]))) return false;
  }
  return n == kTempTagLength;
}

// Whether entry is a temporary name of base: "base.new.XXXXXX" (*legacy
// false) or "base.new" (*legacy true).
bool Temp_Of(const char* entry, const std::string& base, bool* legacy) {
  if (base.empty() || ::strncasecmp(entry, base.c_str(), base.size()) != 0) return false;
  const char* rest = entry + base.size();
  if (std::strncmp(rest, kTempInfix, sizeof kTempInfix - 1) != 0) return false;
  rest += sizeof kTempInfix - 1;
  *legacy = *rest == '\0';
  return *legacy || (*rest == '.' && Is_Temp_Tag(rest + 1));
}

}  // namespace

int write_whole(const std::string& name, const void* data, std::size_t size, bool durable) {
  if (name.empty()) return kNoName;
  const std::string path = resolve(name);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kNotARegularFile;
  } else if (errno != ENOENT) {
    return errno;
  }
  std::string temp;
  const int fd = Make_Temp(path, &temp);
  if (fd < 0) return errno != 0 ? errno : EIO;
  ++S().opens;
  int error = S().write_failure;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t done = 0; error == 0 && done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  // On the disk before it takes the name, so that a power cut never leaves
  // an empty or partial file under it.
  if (error == 0 && durable && !Sync_Fd(fd)) error = errno != 0 ? errno : EIO;
  // Renamed while still locked, so that no clearing of stale files takes it.
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  // The data reached the disk (or the error is told already).
  ::close(fd);
  if (error != 0) return error;
  // The rename itself reaches the disk with the directory. The file is
  // complete under its name either way, so a directory that cannot be
  // flushed is no failure of the write.
  if (durable) sync_dir_of(name);
  return 0;
}

int clear_stale_temps(const std::string& beside, const std::vector<std::string>& bases) {
  const std::string path = resolve(beside);
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::vector<std::string> stale;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      bool legacy = false;
      for (const std::string& base : bases) {
        if (!Temp_Of(e->d_name, base, &legacy)) continue;
        stale.push_back(e->d_name);
        break;
      }
    }
    ::closedir(d);
  }
  int removed = 0;
  const std::time_t now = std::time(nullptr);
  for (const std::string& entry : stale) {
    const std::string file = Join(dir, entry);
    // Never a pipe's open that waits, nor a link followed.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    const bool legacy =
        entry.size() >= sizeof kTempInfix - 1 &&
        entry.compare(entry.size() - (sizeof kTempInfix - 1), std::string::npos, kTempInfix) == 0;
    // A live writer holds its file locked; the earlier form has no lock, and
    // counts as stale once nobody has written it for a while.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        (!legacy || now - st.st_mtime >= kLegacyTempAge) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat named;
      if (::lstat(file.c_str(), &named) == 0 && named.st_dev == st.st_dev &&
          named.st_ino == st.st_ino && ::unlink(file.c_str()) == 0) {
        ++removed;
      }
    }
    ::close(fd);
  }
  return removed;
}

void set_write_failure(int error) {
  S().write_failure = error;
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
  S().write_failure = 0;
}

}  // namespace plat::fs
