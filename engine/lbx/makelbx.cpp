/*
 * Builds an archive by reopening the file for each addition. LBX_Open_File writes a zeroed header
 * that carries the magic number. Each later call reopens current_lbx_file_name with "r+b", reads
 * the header and appends the entry's bytes at the end. It then stores the entry's start and end
 * offsets in the header and writes the header back before closing. current_lbx_entry counts
 * entries from one call to the next, so additions belong after an LBX_Open_File. Without a name
 * set, additions do nothing.
 */
#include "engine/lbx/makelbx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "platform/fs.h"

namespace {

std::string current_lbx_file_name;
std::int16_t current_lbx_entry;

void Reset_Makelbx() {
  current_lbx_file_name.clear();
  current_lbx_entry = 0;
}
Module_Reset_Registration reset_makelbx("makelbx", Reset_Makelbx);

// The archive being built, open for update at its end, with its header read.
struct Building {
  plat::fs::File_Ptr file;
  std::FILE* f = nullptr;  // file, while it is open
  struct_lbx_header header{};
  std::int32_t length = 0;
};

// Fails when no name is set, the file cannot be opened, or the whole header cannot be read. On
// success the file sits at its end, and length is the offset the new entry starts at.
bool Open_Building(Building* b) {
  if (current_lbx_file_name.empty()) return false;
  b->file = plat::fs::open_owned(current_lbx_file_name, "r+b");
  b->f = b->file.get();
  if (!b->f) return false;
  if (std::fread(&b->header, sizeof b->header, 1, b->f) != 1) {
    b->file.reset();
    b->f = nullptr;
    return false;
  }
  std::fseek(b->f, 0, SEEK_END);
  b->length = static_cast<std::int32_t>(std::ftell(b->f));
  return true;
}

void Check_Limit() {
  // Runs before the archive is opened, so a full archive ends the program even when the addition
  // would otherwise have done nothing.
  if (current_lbx_entry >= LBX_BUILDER_MAX_ENTRIES) Exit_With_Message("Max of 500 library entries");
}

// Records entry k as [length, length + added) and writes the header back.
void Finish_Entry(Building* b, std::int32_t added, bool set_type) {
  // The end goes into offsets[k + 1], and the next entry's start overwrites it with the same
  // value. Example: a 1000-byte archive with 200 bytes added gives offsets[k] = 1000 and offsets[k
  // + 1] = 1200.
  int k = current_lbx_entry;
  b->header.offsets[k] = b->length;
  b->header.offsets[k + 1] = b->length + added;
  ++current_lbx_entry;
  b->header.entries = current_lbx_entry;
  // LBX_Extract_File and Repeat_LBX_File pass false and leave file_type as read.
  if (set_type) b->header.file_type = 0;
  std::fseek(b->f, 0, SEEK_SET);
  std::fwrite(&b->header, sizeof b->header, 1, b->f);
  // Closing the file here is what finishes the header write.
  b->file.reset();
  b->f = nullptr;
}

// Copies count bytes from one file to the end of the other in chunks.
std::int32_t Copy_Bytes(std::FILE* from, std::FILE* to, std::int64_t count, std::size_t chunk,
                        bool report) {
  std::vector<std::uint8_t> buffer(chunk);
  std::int64_t done = 0;
  while (done < count) {
    // Asks for the remaining count or one chunk, whichever is smaller. A read of 0 ends the loop
    // early, so the returned count can fall short of count, and that shorter figure is what the
    // entry records.
    std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(count - done, chunk));
    std::size_t got = std::fread(buffer.data(), 1, want, from);
    if (got == 0) break;
    std::fwrite(buffer.data(), 1, got, to);
    done += static_cast<std::int64_t>(got);
    if (report && got == chunk) {
      std::printf("File size = %d\tentry_len = %d\n", static_cast<int>(done),
                  static_cast<int>(done));
    }
  }
  return static_cast<std::int32_t>(done);
}

}  // namespace

void LBX_Open_File(const char* lbx_name) {
  // Additions go to the name with its extension made ".LBX" (the extension
  // starts at the first '.' of the file name, not of the directories).
  std::string name = lbx_name;
  std::size_t slash = name.find_last_of("/\\");
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // The search starts after the last separator. For example, "snd.v2/music.x.dat" becomes
  // "snd.v2/music" plus ".LBX".
  std::size_t dot = name.find('.', start);
  if (dot != std::string::npos) name.resize(dot);
  current_lbx_file_name = name + ".LBX";
  current_lbx_entry = 0;
  Farload_Close();
  plat::fs::File_Ptr f = plat::fs::open_owned(lbx_name, "wb");
  if (!f) return;
  struct_lbx_header header{};
  header.magic_number = LBX_MAGIC;
  std::fwrite(&header, sizeof header, 1, f.get());
}

void LBX_Add_File(const char* entry_file_name) {
  Check_Limit();
  Building b;
  if (!Open_Building(&b)) return;
  plat::fs::File_Ptr in = plat::fs::open_owned(entry_file_name, "rb");
  std::int32_t size = 0;
  std::printf("LBX_len = %d\n", b.length);
  if (in) {
    std::fseek(in.get(), 0, SEEK_END);
    size = static_cast<std::int32_t>(std::ftell(in.get()));
    std::fseek(in.get(), 0, SEEK_SET);
  }
  std::printf("entry_len = %d\n", size);
  // A file that cannot be opened still adds an empty entry.
  std::int32_t copied = in ? Copy_Bytes(in.get(), b.f, size, 65536, true) : 0;
  in.reset();
  std::printf("entry_len = %d\n", 0);
  Finish_Entry(&b, copied, true);
}

void LBX_Add_Data_File(const char* entry_file_name, std::int32_t starting_offset,
                       std::uint16_t record_count, std::uint16_t record_size) {
  Check_Limit();
  // Computed in 64 bits, because 65535 records of 65535 bytes overflow 32 bits.
  std::int64_t bytes = std::int64_t{record_count} * record_size;
  plat::fs::File_Ptr in = plat::fs::open_owned(entry_file_name, "rb");
  std::int64_t size = -1;
  if (in) {
    std::fseek(in.get(), 0, SEEK_END);
    size = std::ftell(in.get());
  }
  // size stays -1 when the file cannot be opened, so a missing file also ends the program.
  if (starting_offset < 0 || size < std::int64_t{starting_offset} + bytes) {
    in.reset();
    Exit_With_Message("ERROR- Data definition exceeds length of file in ");
  }
  Building b;
  if (!Open_Building(&b)) return;
  s_lbx_record_header rh{record_count, record_size};
  std::fwrite(&rh, sizeof rh, 1, b.f);
  std::fseek(in.get(), starting_offset, SEEK_SET);
  std::int32_t copied = Copy_Bytes(in.get(), b.f, bytes, 16384, false);
  in.reset();
  // The extra 4 counts the record header written above together with the records.
  Finish_Entry(&b, copied + 4, true);
}

void LBX_Extract_File(const char* source_file_name, std::int32_t entry_num) {
  Check_Limit();
  plat::fs::File_Ptr in = plat::fs::open_owned(source_file_name, "rb");
  if (!in) return;
  struct_lbx_header source{};
  bool ok = std::fread(&source, sizeof source, 1, in.get()) == 1 && entry_num >= 0 &&
            entry_num < source.entries && entry_num < LBX_MAX_ENTRIES;
  // offsets[entry_num + 1] is the end of the entry, and to < from rejects a table whose offsets
  // run backwards.
  std::int64_t from = ok ? source.offsets[entry_num] : 0;
  std::int64_t to = ok ? source.offsets[entry_num + 1] : 0;
  Building b;
  if (!ok || to < from || !Open_Building(&b)) return;
  std::fseek(in.get(), static_cast<long>(from), SEEK_SET);
  std::int32_t copied = Copy_Bytes(in.get(), b.f, to - from, 16384, false);
  in.reset();
  Finish_Entry(&b, copied, false);
}

void Repeat_LBX_File() {
  Check_Limit();
  Building b;
  if (!Open_Building(&b)) return;
  // Both offsets get the current length, so the entry holds no bytes.
  Finish_Entry(&b, 0, false);
}

void LBX_Add_Memory(const void* data, std::int32_t length) {
  Check_Limit();
  Building b;
  if (!Open_Building(&b)) return;
  if (length > 0) std::fwrite(data, 1, static_cast<std::size_t>(length), b.f);
  Finish_Entry(&b, length > 0 ? length : 0, true);
}

// Returns the header's third 16-bit word. It is 0 when the file is missing or shorter than three
// words.
std::int16_t Read_LBX_File_Type(const char* lbx_name) {
  std::int16_t words[3] = {0, 0, 0};
  if (plat::fs::File_Ptr f = plat::fs::open_owned(lbx_name, "rb")) {
    if (std::fread(words, sizeof words, 1, f.get()) != 1) words[2] = 0;
  }
  return words[2];
}

// The first 16-bit word is the entry count, and a file that cannot be read gives 0.
std::int16_t Read_LBX_File_Entry_Count(const char* lbx_name) {
  std::int16_t count = 0;
  if (plat::fs::File_Ptr f = plat::fs::open_owned(lbx_name, "rb")) {
    if (std::fread(&count, sizeof count, 1, f.get()) != 1) count = 0;
  }
  return count;
}
