/*
 * Loads entries and records out of archives, keeping one archive open in farload_fptr, with its
 * header in lbx_header, until a different name is asked for. Every loader goes through
 * Farload_Open_Entry, which opens and checks the archive through Open_Archive and then seeks to
 * the entry. Obtain then picks the destination by allocation type, and Farload_Read fills it.
 * Record loads first read and check the entry's 4-byte record header in Record_Entry_Error, and
 * Farload_Data_Error runs the same check without loading. Every failure ends the program through
 * Error_Handler, whose text comes from Archive_Error_Text.
 */
#include "engine/lbx/lbx.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/allocate/allocate.h"
#include "engine/dos/dos.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/loaded_entries.h"
#include "platform/fs.h"

std::int32_t farload_file_flag = 0;
struct_lbx_header lbx_header{};
char secondary_drive_path[SECONDARY_DRIVE_PATH_SIZE] = "";

namespace {

std::FILE* farload_fptr = nullptr;
std::string farload_file_name;  // the name the open archive was asked for by
// The open archive's size in bytes, set with farload_fptr once the header passes and cleared with
// it by Farload_Close.
std::int64_t farload_file_length = 0;

// Closes the archive before zeroing the header, so that no handle stays open beside a zeroed
// header; the function runs as a registered module reset.
void Reset_Lbx() {
  Farload_Close();
  std::memset(&lbx_header, 0, sizeof lbx_header);
  secondary_drive_path[0] = '\0';
}
Module_Reset_Registration reset_lbx("lbx", Reset_Lbx);

// Seeks to the end and back to the start, so the caller reads the header from offset 0; returns -1
// when the seek to the end fails.
std::int64_t Length_Of(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  long length = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  return length;
}

// Entries 0..509 ... offsets[0..entries] in order, behind the header and
// inside the file.
bool Header_Sound(const struct_lbx_header& h, std::int64_t file_length) {
  // Offsets 0..entries are checked, one more than the entry count, because offsets[entries] ends
  // the last entry. Example: entries 2 with offsets 2048, 3000, 3500 in a 3500-byte file passes;
  // the order 3000, 2048 would fail.
  if (h.entries < 0 || h.entries > LBX_MAX_ENTRIES) return false;
  for (int i = 0; i <= h.entries; ++i) {
    if (h.offsets[i] < LBX_HEADER_SIZE || h.offsets[i] > file_length) return false;
    if (i > 0 && h.offsets[i] < h.offsets[i - 1]) return false;
  }
  return true;
}

// An archive that is there but cannot be used: what is wrong and where.
[[noreturn]] void Archive_Unusable(const char* file_name, std::int32_t entry_num,
                                   const std::string& name, const std::string& what) {
  const std::string text = std::string(file_name) + " [entry " + std::to_string(entry_num) + "]  " +
                           what + ": " + plat::fs::resolve(name) + ".";
  Exit_With_Message(text.c_str());
}

// Opens name for reading; null with the reason when it is there but cannot
// be read (a missing file is for the caller to tell).
std::FILE* Open_Or_Tell(const char* file_name, std::int32_t entry_num, const std::string& name) {
  std::FILE* f = plat::fs::open(name, "rb");
  // errno is looked at only when the open failed; ENXIO marks a device, a pipe or a socket.
  if (f == nullptr && errno == ENXIO) {
    Archive_Unusable(file_name, entry_num, name,
                     "is not a regular file but a device, a pipe or a socket");
  }
  // A missing file, or a missing folder on the path, returns null for the caller to handle; any
  // other failure ends here with the system's reason.
  if (f == nullptr && errno != ENOENT && errno != ENOTDIR) {
    Archive_Unusable(file_name, entry_num, name,
                     std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  // A folder can open for reading on some systems, so its kind is checked after a successful open.
  if (f != nullptr && plat::fs::kind(name) == plat::fs::Kind::directory) {
    std::fclose(f);
    Archive_Unusable(file_name, entry_num, name, "is a folder, not an archive");
  }
  return f;
}

// Opens the archive (or keeps the open one) and checks its header.
void Open_Archive(const char* file_name, std::int32_t entry_num) {
  // Names compare without case, so asking for the open archive under another case reuses it and
  // its header without reading the file again.
  if (farload_file_flag && strcasecmp(file_name, farload_file_name.c_str()) == 0) return;
  Farload_Close();
  farload_file_name = file_name;
  std::FILE* f = Open_Or_Tell(file_name, entry_num, file_name);
  if (!f) {
    // The second directory is tried only when the name is missing in the working one; with no
    // second directory set, a missing archive ends at once as not found.
    if (secondary_drive_path[0] == '\0') Error_Handler(file_name, LBX_NOT_FOUND, entry_num);
    f = Open_Or_Tell(file_name, entry_num, std::string(secondary_drive_path) + file_name);
    if (!f) Error_Handler(file_name, LBX_NOT_FOUND, entry_num);
  }
  std::int64_t length = Length_Of(f);
  std::size_t got = std::fread(&lbx_header, 1, sizeof lbx_header, f);
  // Fewer than 4 bytes means the magic word was never read, so such a file, or one with another
  // magic, is told as not an archive; a right magic with a short or unsound header is told as
  // corrupted.
  if (got < 4 || lbx_header.magic_number != LBX_MAGIC) {
    std::fclose(f);
    Error_Handler(file_name, LBX_NOT_LBX, entry_num);
  }
  if (got != sizeof lbx_header || !Header_Sound(lbx_header, length)) {
    std::fclose(f);
    Error_Handler(file_name, LBX_CORRUPTED, entry_num);
  }
  // The handle is kept as the open archive only after every check has passed, because each failed
  // check above ends the program.
  farload_fptr = f;
  farload_file_length = length;
  farload_file_flag = 1;
}

std::uint8_t* Obtain(const char* file_name, std::int32_t entry_num, void* base_seg,
                     std::int16_t allocation_type, std::int64_t length, void* caller_buffer) {
  // Lengths come from the archive, so one over INT32_MAX is told as corruption before it is
  // narrowed.
  if (length > INT32_MAX) Error_Handler(file_name, LBX_CORRUPTED, entry_num);
  auto size = static_cast<std::int32_t>(length);
  std::uint8_t* dest = nullptr;
  // base_seg is used only by the two block types. Any type other than the three allocating ones
  // takes caller_buffer, which Farload_Library passes as null, so there such a type ends with
  // LBX_TOO_SMALL.
  switch (allocation_type) {
    case LBX_NEW_MEMORY:
      dest = Allocate_Space_No_Header(size);
      break;
    case LBX_FIRST_BLOCK:
      dest = Allocate_First_Block_No_Header(base_seg, size);
      break;
    case LBX_NEXT_BLOCK:
      dest = Allocate_Next_Block_No_Header(base_seg, size);
      break;
    default:
      dest = static_cast<std::uint8_t*>(caller_buffer);
      break;
  }
  // No destination means new memory ran out (low memory), or the block or buffer could not hold
  // the entry (too small).
  if (!dest)
    Error_Handler(file_name, allocation_type == LBX_NEW_MEMORY ? LBX_LOW_MEMORY : LBX_TOO_SMALL,
                  entry_num);
  return dest;
}

}  // namespace

// Clears every field of the open archive, also when none is open, so the next load reopens and
// rechecks the file.
void Farload_Close() {
  if (farload_fptr) std::fclose(farload_fptr);
  farload_fptr = nullptr;
  farload_file_flag = 0;
  farload_file_name.clear();
  farload_file_length = 0;
}

std::FILE* Farload_Open_Entry(const char* file_name, std::int32_t entry_num, std::int32_t* offset,
                              std::int32_t* length) {
  // A negative number is refused before any archive is opened.
  if (entry_num < 0) Error_Handler(file_name, LBX_BAD_ENTRY, entry_num);
  Open_Archive(file_name, entry_num);
  // This check follows the opening because the count comes from the header. entry_num equal to
  // entries is refused because offsets[entries] only ends the last entry. Example: offsets[3] 4096
  // and offsets[4] 6144 give entry 3 a length of 2048.
  if (entry_num >= lbx_header.entries) Error_Handler(file_name, LBX_ENTRY_RANGE, entry_num);
  *offset = lbx_header.offsets[entry_num];
  *length = lbx_header.offsets[entry_num + 1] - lbx_header.offsets[entry_num];
  if (std::fseek(farload_fptr, *offset, SEEK_SET) != 0) {
    Error_Handler(file_name, LBX_CORRUPTED, entry_num);
  }
  return farload_fptr;
}

void Farload_Read(const char* file_name, std::int32_t entry_num, void* dest, std::int32_t length) {
  // A zero-length entry reads nothing, so its destination keeps what Obtain gave.
  if (length <= 0) return;
  // With no open archive, the read is also told as a damaged archive.
  if (!farload_fptr || std::fread(dest, 1, static_cast<std::size_t>(length), farload_fptr) !=
                           static_cast<std::size_t>(length)) {
    Error_Handler(file_name, LBX_CORRUPTED, entry_num);
  }
}

// Farload_Open_Entry has already moved the archive to the entry, so the read starts right away;
// the loaded block and its origin then go to Note_Loaded_Entry.
std::uint8_t* Farload_Library(const char* file_name, std::int32_t entry_num, void* base_seg,
                              std::int16_t allocation_type) {
  std::int32_t offset = 0, length = 0;
  Farload_Open_Entry(file_name, entry_num, &offset, &length);
  std::uint8_t* dest = Obtain(file_name, entry_num, base_seg, allocation_type, length, nullptr);
  Farload_Read(file_name, entry_num, dest, length);
  Note_Loaded_Entry(dest, length, file_name, entry_num);
  return dest;
}

namespace {

// The error a read of records start_rec .. start_rec + num_recs - 1 from the
// record entry just opened (the archive at its start) would raise, 0 when
// none; the entry's record header into *rh.
std::int16_t Record_Entry_Error(std::int32_t length, std::uint32_t start_rec,
                                std::uint32_t num_recs, std::uint16_t record_size,
                                s_lbx_record_header* rh) {
  // The entry must be long enough for the record header; reading the header leaves the archive at
  // the first record.
  if (length < static_cast<std::int32_t>(sizeof *rh)) return LBX_CORRUPTED;
  if (farload_fptr == nullptr || std::fread(rh, 1, sizeof *rh, farload_fptr) != sizeof *rh) {
    return LBX_CORRUPTED;
  }
  // The start is checked before the size, so a start past the count is told as a range error even
  // when the size is also wrong.
  if (start_rec >= rh->record_count) return LBX_RECORD_RANGE;
  if (rh->record_size != record_size) return LBX_RECORD_SIZE;
  // The last record asked for must exist too, not only the first: how many
  // records an entry holds is the archive's to say (a player's own archive
  // may hold fewer than the game reads), and reading on would take the next
  // entry's bytes for records.
  if (std::uint64_t{start_rec} + num_recs > rh->record_count) return LBX_RECORD_RANGE;
  // The records the header promises must lie inside the entry.
  if (std::int64_t{rh->record_count} * rh->record_size + 4 > length) return LBX_CORRUPTED;
  return 0;
}

}  // namespace

std::uint8_t* Farload_Library_Data(const char* file_name, std::int32_t entry_num, void* base_seg,
                                   std::int16_t allocation_type, std::uint32_t start_rec,
                                   std::uint16_t num_recs, std::uint16_t record_size) {
  std::int32_t offset = 0, length = 0;
  Farload_Open_Entry(file_name, entry_num, &offset, &length);
  s_lbx_record_header rh{};
  // An entry that cannot give the records ends the program with the
  // archive's name and entry, as a damaged archive does: a caller that can
  // go on without them asks Farload_Data_Error first.
  if (const std::int16_t error =
          Record_Entry_Error(length, start_rec, num_recs, record_size, &rh)) {
    Error_Handler(file_name, error, entry_num);
  }
  std::int64_t skip = std::int64_t{start_rec} * rh.record_size;
  // Reading the record header left the archive at record 0, so a start of 0 needs no seek.
  // Otherwise the seek goes past the 4-byte header by start_rec times the size. Example: start 2
  // with size 30 seeks to offset + 64.
  if (skip > 0 && std::fseek(farload_fptr, offset + 4 + skip, SEEK_SET) != 0) {
    Error_Handler(file_name, LBX_CORRUPTED, entry_num);
  }
  std::int64_t bytes = std::int64_t{num_recs} * rh.record_size;
  // base_seg doubles as the caller's buffer, which only LBX_CALLER_BUFFER uses.
  std::uint8_t* dest = Obtain(file_name, entry_num, base_seg, allocation_type, bytes, base_seg);
  // Obtain has already ended the program for more than INT32_MAX bytes, so the narrowing keeps the
  // count.
  Farload_Read(file_name, entry_num, dest, static_cast<std::int32_t>(bytes));
  return dest;
}

// Runs the same checks as a record load but returns the code. The archive stays open and placed
// after the record header, and a later load seeks to the entry again.
std::int16_t Farload_Data_Error(const char* file_name, std::int32_t entry_num,
                                std::uint32_t start_rec, std::uint16_t num_recs,
                                std::uint16_t record_size) {
  std::int32_t offset = 0, length = 0;
  Farload_Open_Entry(file_name, entry_num, &offset, &length);
  s_lbx_record_header rh{};
  return Record_Entry_Error(length, start_rec, num_recs, record_size, &rh);
}

// The whole-entry loaders: new memory here, then the first and the next block of base_seg.
std::uint8_t* Farload(const char* file_name, std::int32_t entry_num) {
  return Farload_Library(file_name, entry_num, nullptr, LBX_NEW_MEMORY);
}

std::uint8_t* Far_Reload(const char* file_name, std::int32_t entry_num, void* base_seg) {
  return Farload_Library(file_name, entry_num, base_seg, LBX_FIRST_BLOCK);
}

std::uint8_t* Far_Reload_Next(const char* file_name, std::int32_t entry_num, void* base_seg) {
  return Farload_Library(file_name, entry_num, base_seg, LBX_NEXT_BLOCK);
}

std::uint8_t* Farload_Data(const char* file_name, std::int32_t entry_num, std::uint32_t start_rec,
                           std::uint16_t num_recs, std::uint16_t record_size) {
  return Farload_Library_Data(file_name, entry_num, nullptr, LBX_NEW_MEMORY, start_rec, num_recs,
                              record_size);
}

std::uint8_t* Far_Reload_Data(const char* file_name, std::int32_t entry_num, void* base_seg,
                              std::uint32_t start_rec, std::uint16_t num_recs,
                              std::uint16_t record_size) {
  return Farload_Library_Data(file_name, entry_num, base_seg, LBX_FIRST_BLOCK, start_rec, num_recs,
                              record_size);
}

std::uint8_t* Far_Reload_Next_Data(const char* file_name, std::int32_t entry_num, void* base_seg,
                                   std::uint32_t start_rec, std::uint16_t num_recs,
                                   std::uint16_t record_size) {
  return Farload_Library_Data(file_name, entry_num, base_seg, LBX_NEXT_BLOCK, start_rec, num_recs,
                              record_size);
}

// The buffer goes in as both base_seg and caller buffer; for this type Obtain returns it
// unchanged.
std::uint8_t* Farload_Data_Static(const char* file_name, std::int32_t entry_num, void* buffer,
                                  std::uint32_t start_rec, std::uint16_t num_recs,
                                  std::uint16_t record_size) {
  return Farload_Library_Data(file_name, entry_num, buffer, LBX_CALLER_BUFFER, start_rec, num_recs,
                              record_size);
}

std::uint16_t Get_Farload_Data_Record_Count(const char* file_name, std::int32_t entry_num) {
  std::int32_t offset = 0, length = 0;
  Farload_Open_Entry(file_name, entry_num, &offset, &length);
  // Only the first 16-bit word, the record count, is read; an entry shorter than that is
  // corrupted.
  if (length < 2) Error_Handler(file_name, LBX_CORRUPTED, entry_num);
  std::uint16_t count = 0;
  Farload_Read(file_name, entry_num, &count, sizeof count);
  return count;
}

std::string Archive_Error_Text(const char* file_name, std::int16_t error_num,
                               std::int32_t entry_num) {
  // Indexed by error number 1..10; slot 0 and code 6 hold no reason.
  static const char* const kReasons[] = {
      "",
      " could not be found.",
      " has been corrupted.",
      "Insufficient memory. You need at least 575K free. Try removing all TSR's.",
      " has an improper entry number.",
      " failed to reload. Allocation too small",
      "",
      " is not an LBX file",
      " exceeds number of LBX entries",
      " has an incorrect record size",
      " exceeds number of defined records",
  };
  std::string text;
  // Low memory is told without the archive's name. Other codes start with the name and " [entry N]
  // ", and each reason's leading space makes the two spaces. Example: code 8 for entry 12 gives
  // the name, then " [entry 12]  exceeds number of LBX entries". Codes outside 1..10 and 16 keep
  // only the name and entry.
  if (error_num == LBX_LOW_MEMORY) {
    text = kReasons[LBX_LOW_MEMORY];
  } else {
    text = std::string(file_name) + " [entry " + std::to_string(entry_num) + "] ";
    if (error_num >= 1 && error_num <= LBX_RECORD_RANGE) {
      text += kReasons[error_num];
    } else if (error_num == LBX_ANIM_FRAME) {
      text += " Vga file animation frames cannot exceed 65536 bytes";
    }
  }
  return text;
}

void Error_Handler(const char* file_name, std::int16_t error_num, std::int32_t entry_num) {
  Exit_With_Message(Archive_Error_Text(file_name, error_num, entry_num).c_str());
}

int Set_Alternate_Path(const char* alternate) {
  std::string path = alternate;
  // Example: a 7-character path without a backslash becomes 8 characters and fits; a 49-character
  // one becomes 50 and, with its terminator, no longer fits.
  if (!path.empty() && path.back() != '\\') path += '\\';
  if (path.size() >= SECONDARY_DRIVE_PATH_SIZE) {
    secondary_drive_path[0] = '\0';
    return 0;
  }
  // Copies the terminator too.
  std::memcpy(secondary_drive_path, path.c_str(), path.size() + 1);
  return 1;
}

int Archive_Exists(const char* archive) {
  if (archive == nullptr) return 0;
  // The working directory is checked first, through File_Exists; the second directory is checked
  // only when one is set. snprintf cuts a joined name longer than the name buffer.
  if (File_Exists(archive)) return 1;
  if (secondary_drive_path[0] == 0) return 0;
  char name[SECONDARY_DRIVE_PATH_SIZE + 16];
  std::snprintf(name, sizeof name, "%s%s", secondary_drive_path, archive);
  return plat::fs::exists(name) ? 1 : 0;
}
