// Whole-file reads and safe whole-file writes.
#include "game/model/game_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/model/savegame.h"
#include "game/model/settings.h"
#include "platform/fs.h"

std::int64_t Read_Game_File(const char* name, void* buffer, std::size_t capacity,
                            std::int64_t* whole_size) {
  // Set before the open, so a file that cannot be opened reports -1 as its length as well as its
  // result.
  if (whole_size != nullptr) *whole_size = -1;
  std::FILE* f = plat::fs::open(name, "rb");
  if (f == nullptr) return -1;
  // A zero capacity reads nothing, so a caller may pass it just to learn the length; a file
  // shorter than capacity returns fewer bytes.
  const std::size_t got = capacity > 0 ? std::fread(buffer, 1, capacity, f) : 0;
  if (whole_size != nullptr) {
    // The length comes from seeking to the end after the read, so it is the full file size even
    // when capacity cut the read short.
    std::fseek(f, 0, SEEK_END);
    *whole_size = std::ftell(f);
  }
  std::fclose(f);
  return static_cast<std::int64_t>(got);
}

bool Read_Game_File_At(const char* name, std::int64_t offset, void* buffer, std::size_t length) {
  std::FILE* f = plat::fs::open(name, "rb");
  if (f == nullptr) return false;
  // Both the seek and a read of exactly length bytes must succeed; a file that ends before offset
  // + length gives false.
  bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
            std::fread(buffer, 1, length, f) == length;
  std::fclose(f);
  return ok;
}

namespace {

// The game's own file names, and the base name of the one being written:
// their stale temporary files are cleared from its folder.
std::vector<std::string> Own_Names(const char* written) {
  std::vector<std::string> names;
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    char name[24];
    Save_Game_File_Name(slot, name, sizeof name);
    names.emplace_back(name);
  }
  names.emplace_back(SETTINGS_FILE_NAME);
  names.emplace_back(HOF_FILE);
  names.emplace_back(LAST_RACE_FILE_NAME);
  names.emplace_back(SETTINGS_EXPORT_FILE_NAME);
  const std::string path = written;
  // Only the part after the last forward slash or backslash is kept, so "dir/name.ext" adds
  // "name.ext".
  const std::size_t slash = path.find_last_of("/\\");
  names.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
  return names;
}

}  // namespace

int Write_Game_File(const char* name, const void* data, std::size_t size) {
  // A null or empty name is refused with kNoName before any temporary file is cleared or written.
  if (name == nullptr || *name == '\0') return plat::fs::kNoName;
  plat::fs::clear_stale_temps(name, Own_Names(name));
  return plat::fs::write_whole(name, data, size);
}

std::string Game_File_Error_Text(int error) {
  return plat::fs::error_text(error);
}
