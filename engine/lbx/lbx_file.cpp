/*
 * Reads and edits archives through an LBX handle that owns its own file and a table of entry
 * locations and lengths, apart from the single archive that the reader keeps open. LBX_init fills
 * the handle from a checked header. A file that cannot be opened, a name too long for the handle,
 * or a file that is not an archive leaves the handle zeroed, and the other functions return early
 * on a handle without a file. Every edit rebuilds the whole archive through Rewrite, which copies
 * the entries it leaves alone, replaces the file, reopens it and closes the reader's open archive.
 */
#include "engine/lbx/lbx_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/dos/dos.h"
#include "engine/init/init.h"
#include "engine/lbx/lbx.h"
#include "engine/lbx/makelbx.h"
#include "platform/fs.h"

namespace {

// The index table has 510 slots, as Rewrite copies them; the getters give 0 for numbers outside.
bool In_Table(std::int32_t num) {
  return num >= 0 && num < 510;
}

// Rebuilds the archive through "temp.$$$": entry k's new bytes come from
// fill(k, out) (which returns false to copy the old bytes), for k below
// new_entries. Afterwards the file replaces the archive and is reopened.
template <typename Fill>
void Rewrite(LBX* lbx, std::int32_t new_entries, Fill fill) {
  // A handle without a file, an unreadable header or no temporary file leaves the archive
  // untouched.
  if (!lbx || !lbx->f) return;
  struct_lbx_header header{};
  std::fseek(lbx->f, 0, SEEK_SET);
  if (std::fread(&header, sizeof header, 1, lbx->f) != 1) return;
  plat::fs::File_Ptr temp_file = plat::fs::open_owned("temp.$$$", "w+b");
  std::FILE* temp = temp_file.get();
  if (!temp) return;
  // The old header is written first as a placeholder, so entries start at 2048; the new offsets
  // are written over it at the end, keeping its magic, type and reserved word.
  std::fwrite(&header, sizeof header, 1, temp);
  std::vector<std::uint8_t> chunk(4096);
  // The old table is copied because the loop overwrites lbx->indices while it still needs the old
  // locations.
  std::vector<LBX_Index> old(lbx->indices, lbx->indices + 510);
  std::int32_t old_entries = lbx->entries;
  std::int32_t position = LBX_HEADER_SIZE;
  for (std::int32_t k = 0; k < new_entries; ++k) {
    header.offsets[k] = position;
    lbx->indices[k].location = position;
    std::int32_t written = 0;
    // Example: old lengths 100 and 50, with entry 1 filled by 80 new bytes, give offsets 2048,
    // 2148 and 2228.
    if (!fill(k, temp, &written)) {
      // An entry past the old count that fill does not write stays empty.
      std::int32_t left = k < old_entries ? old[k].length : 0;
      std::fseek(lbx->f, k < old_entries ? old[k].location : 0, SEEK_SET);
      while (left > 0) {
        std::size_t want = static_cast<std::size_t>(std::min<std::int32_t>(left, 4096));
        std::size_t got = std::fread(chunk.data(), 1, want, lbx->f);
        // A short source stops the copy, and written counts only the bytes copied, so the new
        // offsets match the file.
        if (got == 0) break;
        std::fwrite(chunk.data(), 1, got, temp);
        written += static_cast<std::int32_t>(got);
        left -= static_cast<std::int32_t>(got);
      }
    }
    lbx->indices[k].length = written;
    position += written;
  }
  header.offsets[new_entries] = position;
  for (std::int32_t k = new_entries + 1; k < 510; ++k) header.offsets[k] = 0;
  lbx->indices[new_entries].location = position;
  lbx->indices[new_entries].length = 0;
  header.entries = static_cast<std::int16_t>(new_entries);
  lbx->entries = header.entries;
  std::fseek(temp, 0, SEEK_SET);
  std::fwrite(&header, sizeof header, 1, temp);
  // The temporary file is closed before the rename, so its buffered bytes are written out.
  temp_file.reset();
  std::fclose(lbx->f);
  lbx->f = nullptr;
  // The reader may still hold the old archive open; closing it makes its next load reopen the new
  // file.
  Farload_Close();
  plat::fs::remove(lbx->filename);
  plat::fs::rename("temp.$$$", lbx->filename);
  // If reopening fails, f stays null and later calls on the handle return early.
  lbx->f = plat::fs::open(lbx->filename, "rb");
}

}  // namespace

void LBX_init(LBX* lbx, const char* filename) {
  std::memset(lbx, 0, sizeof *lbx);
  // The name must fit in the handle with its terminator.
  if (std::strlen(filename) >= sizeof lbx->filename) return;
  std::FILE* f = plat::fs::open(filename, "rb");
  if (!f) return;
  struct_lbx_header header{};
  std::fseek(f, 0, SEEK_END);
  long length = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  std::size_t got = std::fread(&header, 1, sizeof header, f);
  // Fewer than 8 bytes or another magic leaves a zeroed handle without a message; only a file with
  // the right magic and an unsound header ends the program, told as entry 0.
  if (got < 8 || header.magic_number != LBX_MAGIC) {
    std::fclose(f);
    return;
  }
  bool sound = got == sizeof header && header.entries >= 0 && header.entries <= LBX_MAX_ENTRIES;
  for (int i = 0; sound && i <= header.entries; ++i) {
    sound = header.offsets[i] >= LBX_HEADER_SIZE && header.offsets[i] <= length &&
            (i == 0 || header.offsets[i] >= header.offsets[i - 1]);
  }
  if (!sound) {
    std::fclose(f);
    Error_Handler(filename, LBX_CORRUPTED, 0);
  }
  lbx->entries = header.entries;
  lbx->magic_number = header.magic_number;
  lbx->file_type = header.file_type;
  lbx->dummy = header.dummy;
  for (int i = 0; i < header.entries; ++i) {
    lbx->indices[i].location = header.offsets[i];
    lbx->indices[i].length = header.offsets[i + 1] - header.offsets[i];
  }
  // The slot after the last entry holds the end offset with length 0, as Rewrite also keeps it.
  lbx->indices[header.entries].location = header.offsets[header.entries];
  std::snprintf(lbx->filename, sizeof lbx->filename, "%s", filename);
  lbx->f = f;
}

void LBX_uninit(LBX* lbx) {
  if (!lbx) return;
  if (lbx->f) std::fclose(lbx->f);
  std::memset(lbx, 0, sizeof *lbx);
}

void LBX_readRecord(LBX* lbx, std::int32_t num, void* dest, std::int32_t dest_size) {
  if (!lbx || !lbx->f) return;
  // An entry number past the count ends the program with a sound message, not with an archive
  // error.
  if (num < 0 || lbx->entries < num + 1) {
    char text[40];
    std::snprintf(text, sizeof text, "ERROR: Play_Sound(%d)", num);
    Exit_With_Message(text);
  }
  const LBX_Index& index = lbx->indices[num];
  // A buffer smaller than the entry ends as too small before anything is read; a zero-length entry
  // leaves dest untouched.
  if (index.length > dest_size) Error_Handler(lbx->filename, LBX_TOO_SMALL, num);
  if (index.length <= 0) return;
  if (std::fseek(lbx->f, index.location, SEEK_SET) != 0 ||
      std::fread(dest, 1, static_cast<std::size_t>(index.length), lbx->f) !=
          static_cast<std::size_t>(index.length)) {
    Error_Handler(lbx->filename, LBX_CORRUPTED, num);
  }
}

void LBX_readPartialRecord(LBX* lbx, std::int32_t num, void* dest, std::int32_t offset,
                           std::int32_t size) {
  // A missing handle, a bad entry or a size of 0 or less returns without writing dest.
  if (!lbx || !lbx->f || num < 0 || lbx->entries < num + 1 || size <= 0) return;
  const LBX_Index& index = lbx->indices[num];
  // Example: length 100, offset 90 and size 20 read 10 bytes and zero the other 10; a negative
  // offset reads nothing and zeroes all size bytes.
  std::int64_t available = std::int64_t{index.length} - offset;
  if (offset < 0) available = 0;
  std::int32_t take = static_cast<std::int32_t>(std::clamp<std::int64_t>(available, 0, size));
  auto* out = static_cast<std::uint8_t*>(dest);
  if (take > 0) {
    if (std::fseek(lbx->f, std::int64_t{index.location} + offset, SEEK_SET) != 0 ||
        std::fread(out, 1, static_cast<std::size_t>(take), lbx->f) !=
            static_cast<std::size_t>(take)) {
      Error_Handler(lbx->filename, LBX_CORRUPTED, num);
    }
  }
  if (take < size) std::memset(out + take, 0, static_cast<std::size_t>(size - take));
}

std::int32_t LBX_getRecordLength(const LBX* lbx, std::int32_t num) {
  return In_Table(num) ? lbx->indices[num].length : 0;
}

std::int32_t LBX_getRecordLocation(const LBX* lbx, std::int32_t num) {
  return In_Table(num) ? lbx->indices[num].location : 0;
}

void LBX_writeRecord(LBX* lbx, std::int32_t num, const void* dest, std::int32_t size) {
  // Numbers up to LBX_MAX_ENTRIES - 1 only, so an added entry keeps the count within 509.
  if (!lbx || !lbx->f || num < 0 || num > LBX_MAX_ENTRIES - 1) return;
  // Example: with 5 entries, number 5 adds a sixth entry, while 7 would leave a gap and is
  // refused.
  std::int32_t entries = num >= lbx->entries ? lbx->entries + 1 : lbx->entries;
  if (num >= entries) return;
  Rewrite(lbx, entries, [&](std::int32_t k, std::FILE* out, std::int32_t* written) {
    if (k != num) return false;
    if (size > 0) std::fwrite(dest, 1, static_cast<std::size_t>(size), out);
    *written = size > 0 ? size : 0;
    return true;
  });
}

void LBX_appendRecord(LBX* lbx, std::int32_t num, const void* dest, std::int32_t size) {
  if (!lbx || !lbx->f || num < 0 || num >= lbx->entries) return;
  // The old bytes are read before Rewrite because the fill only receives the new file to write to.
  std::vector<std::uint8_t> old(static_cast<std::size_t>(lbx->indices[num].length));
  LBX_readPartialRecord(lbx, num, old.data(), 0, static_cast<std::int32_t>(old.size()));
  Rewrite(lbx, lbx->entries, [&](std::int32_t k, std::FILE* out, std::int32_t* written) {
    if (k != num) return false;
    std::fwrite(old.data(), 1, old.size(), out);
    if (size > 0) std::fwrite(dest, 1, static_cast<std::size_t>(size), out);
    *written = static_cast<std::int32_t>(old.size()) + (size > 0 ? size : 0);
    return true;
  });
}

void LBX_deleteRecord(LBX* lbx, std::int32_t num) {
  if (!lbx || !lbx->f || num < 0 || num >= lbx->entries) return;
  // Deleting the last entry shortens the archive; any other entry becomes empty, so the entries
  // after it keep their numbers.
  std::int32_t entries = num == lbx->entries - 1 ? lbx->entries - 1 : lbx->entries;
  Rewrite(lbx, entries, [&](std::int32_t k, std::FILE*, std::int32_t* written) {
    if (k != num) return false;
    *written = 0;
    return true;
  });
}

void LBX_create(const char* lbxname) {
  LBX_Open_File(lbxname);
}

// Returns the length and puts the position back where it was; the long is narrowed to 32 bits.
std::int32_t File_Size(std::FILE* file) {
  long position = std::ftell(file);
  std::fseek(file, 0, SEEK_END);
  long length = std::ftell(file);
  std::fseek(file, position, SEEK_SET);
  return static_cast<std::int32_t>(length);
}

int fileExists(const char* name) {
  return File_Exists(name);
}
