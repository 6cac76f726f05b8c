// File services standing in for DOS. Every name the engine uses goes through
// resolve(): "\\" becomes "/", relative names live under the game directory,
// and each path component is matched case-insensitively against what exists.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace plat::fs {

// The directory relative names are resolved under (default: the process's
// working directory). Tests point it at a temporary directory.
void set_game_dir(const std::string& dir);
const std::string& game_dir();

// The host path for a DOS-style name: an existing file or directory under any
// spelling, else the name as given (so that it can be created).
std::string resolve(const std::string& name);

// fopen through resolve().
std::FILE* open(const std::string& name, const char* mode);
// An open file owned: closed when let go.
struct File_Closer {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using File_Ptr = std::unique_ptr<std::FILE, File_Closer>;
inline File_Ptr open_owned(const std::string& name, const char* mode) {
  return File_Ptr(open(name, mode));
}

bool exists(const std::string& name);
bool is_directory(const std::string& name);
// -1 when the file does not exist.
std::int64_t file_length(const std::string& name);
bool remove(const std::string& name);
bool rename(const std::string& from, const std::string& to);
// Flushes an open file and its data to the disk; false (errno set) when the
// system refuses.
bool sync(std::FILE* file);
// Flushes the directory holding `name` to the disk, so that a file renamed
// into it is there after a power cut; false (errno set) when refused.
bool sync_dir_of(const std::string& name);

// What a name stands for on the disk (through resolve(), following links).
enum class Kind { missing, regular, directory, other };
Kind kind(const std::string& name);

// Errors of write_whole beside the errno values.
constexpr int kNoName = -1;           // the name is empty
constexpr int kNotARegularFile = -2;  // a device, a pipe or a socket is never replaced
// What an errno value or one of the codes above says, for a message.
std::string error_text(int error);

// Writes a whole file so that neither a failure, a kill in the middle nor
// another program writing the same name at once spoils it: the data goes to
// a temporary file of its own beside the name ("NAME.new.XXXXXX", made with
// O_EXCL and locked while it is written), reaches the disk (with durable),
// and only then is renamed over the name, the directory flushed after it.
// A name that is a folder or anything but a regular file (through a link)
// is refused, and so is an empty one. Returns 0, else an errno value or one
// of the codes above; the old file is then as it was and no temporary file
// is left.
int write_whole(const std::string& name, const void* data, std::size_t size, bool durable = true);
// Removes the temporary files write_whole left when its program was killed
// in the middle: "BASE.new.XXXXXX" of each base name given (matched without
// regard to case), in the folder of the name `beside`, that no writer holds
// locked, and the earlier form "BASE.new" once a minute has passed since it
// was last written. Nothing else is touched. Returns how many it removed.
int clear_stale_temps(const std::string& beside, const std::vector<std::string>& bases);
// Tests: write_whole's writes fail with this errno (0: they do not), as on
// a full disk.
void set_write_failure(int error);

// DOS attribute bits used by the directory search.
constexpr std::uint8_t kAttrNormal = 0x00;
constexpr std::uint8_t kAttrDirectory = 0x10;

struct FindData {
  std::string name;            // as it is spelled on disk
  std::uint16_t dos_date = 0;  // ((year-1980)<<9) | (month<<5) | day
  std::uint16_t dos_time = 0;  // (hours<<11) | (minutes<<5) | (seconds/2)
  std::uint32_t size = 0;
  std::uint8_t attrib = 0;
};

// Directory search with DOS wildcards ('*' and '?', case-insensitive) in the
// last component of pattern. With kAttrDirectory, directories are found as
// well as files. One search is in progress at a time, as under DOS.
bool find_first(const std::string& pattern, std::uint8_t attrib, FindData* out);
bool find_next(FindData* out);

// Free bytes on the game directory's file system, clamped to 32 bits.
std::uint32_t disk_free();
// Tests: disk_free() answers bytes instead (a negative figure: the real one
// again). reset() returns to the real figure.
void set_disk_free(std::int64_t bytes);

// The game directory as the program shows it.
std::string current_dir();

// Files opened through open() since the program started (tests count
// archive reopenings with it).
std::uint64_t open_count();
// Files and directories flushed to the disk by sync() and sync_dir_of().
std::uint64_t sync_count();

// Tests: end any directory search and zero the counters. The game directory
// is left as it is (a test's temporary directory outlives module resets).
void reset();

}  // namespace plat::fs
