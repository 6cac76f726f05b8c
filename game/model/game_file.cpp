// Whole-file reads and safe whole-file writes.
#include "game/model/game_file.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/fs.h"

std::int64_t Read_Game_File(const char* name, void* buffer, std::size_t capacity,
                            std::int64_t* whole_size) {
  if (whole_size != nullptr) *whole_size = -1;
  std::FILE* f = plat::fs::open(name, "rb");
  if (f == nullptr) return -1;
  const std::size_t got = capacity > 0 ? std::fread(buffer, 1, capacity, f) : 0;
  if (whole_size != nullptr) {
    std::fseek(f, 0, SEEK_END);
    *whole_size = std::ftell(f);
  }
  std::fclose(f);
  return static_cast<std::int64_t>(got);
}

bool Read_Game_File_At(const char* name, std::int64_t offset, void* buffer, std::size_t length) {
  std::FILE* f = plat::fs::open(name, "rb");
  if (f == nullptr) return false;
  bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
            std::fread(buffer, 1, length, f) == length;
  std::fclose(f);
  return ok;
}

int Write_Game_File(const char* name, const void* data, std::size_t size) {
  const std::string temp = std::string(name) + ".new";
  std::FILE* f = plat::fs::open(temp, "wb");
  if (f == nullptr) return errno != 0 ? errno : EIO;
  errno = 0;
  bool ok = std::fwrite(data, 1, size, f) == size;
  int error = ok ? 0 : (errno != 0 ? errno : ENOSPC);
  // On the disk before it takes the slot's name, so that a power cut never
  // leaves an empty or partial file under it.
  if (!plat::fs::sync(f) && ok) {
    ok = false;
    error = errno != 0 ? errno : EIO;
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = errno != 0 ? errno : EIO;
  }
  if (ok && !plat::fs::rename(temp, name)) {
    ok = false;
    error = errno != 0 ? errno : EIO;
  }
  if (!ok) {
    plat::fs::remove(temp);
    return error;
  }
  // The rename itself reaches the disk with the directory. The file is
  // complete under its name either way, so a directory that cannot be
  // flushed is no failure of the save.
  plat::fs::sync_dir_of(name);
  return 0;
}
