// Archives: the file format and the main reader.
//
// An archive is a numbered list of entries behind a 2048-byte header: entry
// count, magic 0xFEAD, file type, a reserved word and 510 file offsets; entry
// i runs from offsets[i] up to offsets[i+1]. A record entry begins with a
// 16-bit record count and a 16-bit record size, then the records.
//
// Every failure of a load is fatal: "NAME [entry N]  reason" through
// Exit_With_Message. Whether a record entry can give the records asked for
// can be asked without loading (Farload_Data_Error).
// The header of each archive is checked when it is opened (entry count,
// offsets in order, inside the file and behind the header), and a damaged or
// truncated archive is reported as corrupted.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#pragma pack(push, 1)
struct struct_lbx_header {
  std::int16_t entries;
  std::uint16_t magic_number;
  std::int16_t file_type;
  std::int16_t dummy;
  std::int32_t offsets[510];
};
struct s_lbx_record_header {
  std::uint16_t record_count;
  std::uint16_t record_size;
};
#pragma pack(pop)
static_assert(sizeof(struct_lbx_header) == 2048);
static_assert(sizeof(s_lbx_record_header) == 4);

constexpr std::uint16_t LBX_MAGIC = 0xFEAD;
constexpr std::int32_t LBX_HEADER_SIZE = 2048;
constexpr int LBX_MAX_ENTRIES = 509;  // offsets[entries] ends the last entry

// Archive error codes (Error_Handler).
enum : std::int16_t {
  LBX_NOT_FOUND = 1,
  LBX_CORRUPTED = 2,
  LBX_LOW_MEMORY = 3,
  LBX_BAD_ENTRY = 4,
  LBX_TOO_SMALL = 5,
  LBX_NOT_LBX = 7,
  LBX_ENTRY_RANGE = 8,
  LBX_RECORD_SIZE = 9,
  LBX_RECORD_RANGE = 10,
  LBX_ANIM_FRAME = 16,
};

// Allocation types of the loaders.
enum : std::int16_t {
  LBX_NEW_MEMORY = 0,     // new memory of exactly the length
  LBX_FIRST_BLOCK = 1,    // first header-less sub-block of base_seg (emptied first)
  LBX_NEXT_BLOCK = 2,     // next header-less sub-block of base_seg
  LBX_CALLER_BUFFER = 3,  // the caller's buffer (record loads only)
};

// The open archive (one at a time; it stays open until another is named).
extern std::int32_t farload_file_flag;
extern struct_lbx_header lbx_header;
// The second data directory, empty or ending in a backslash.
constexpr int SECONDARY_DRIVE_PATH_SIZE = 50;
extern char secondary_drive_path[SECONDARY_DRIVE_PATH_SIZE];

std::uint8_t* Farload(const char* file_name, std::int32_t entry_num);
std::uint8_t* Far_Reload(const char* file_name, std::int32_t entry_num, void* base_seg);
std::uint8_t* Far_Reload_Next(const char* file_name, std::int32_t entry_num, void* base_seg);
std::uint8_t* Farload_Data(const char* file_name, std::int32_t entry_num, std::uint32_t start_rec,
                           std::uint16_t num_recs, std::uint16_t record_size);
std::uint8_t* Far_Reload_Data(const char* file_name, std::int32_t entry_num, void* base_seg,
                              std::uint32_t start_rec, std::uint16_t num_recs,
                              std::uint16_t record_size);
std::uint8_t* Far_Reload_Next_Data(const char* file_name, std::int32_t entry_num, void* base_seg,
                                   std::uint32_t start_rec, std::uint16_t num_recs,
                                   std::uint16_t record_size);
// Reads num_recs x record_size bytes into buffer, which must hold them.
std::uint8_t* Farload_Data_Static(const char* file_name, std::int32_t entry_num, void* buffer,
                                  std::uint32_t start_rec, std::uint16_t num_recs,
                                  std::uint16_t record_size);
std::uint8_t* Farload_Library(const char* file_name, std::int32_t entry_num, void* base_seg,
                              std::int16_t allocation_type);
// Records start_rec .. start_rec + num_recs - 1 (all within the record count).
std::uint8_t* Farload_Library_Data(const char* file_name, std::int32_t entry_num, void* base_seg,
                                   std::int16_t allocation_type, std::uint32_t start_rec,
                                   std::uint16_t num_recs, std::uint16_t record_size);
std::uint16_t Get_Farload_Data_Record_Count(const char* file_name, std::int32_t entry_num);
// The error a load of records start_rec .. start_rec + num_recs - 1 of
// record_size bytes from the record entry would end the program with
// (LBX_RECORD_RANGE, LBX_RECORD_SIZE or LBX_CORRUPTED), or 0 when it would
// read them: a caller that can go on without the records refuses the
// archive instead of loading. An archive that cannot be opened, or has no
// such entry, ends the program here as a load would.
std::int16_t Farload_Data_Error(const char* file_name, std::int32_t entry_num,
                                std::uint32_t start_rec, std::uint16_t num_recs,
                                std::uint16_t record_size);

// "NAME [entry N]  reason": what a failure of the archive is told with.
std::string Archive_Error_Text(const char* file_name, std::int16_t error_num,
                               std::int32_t entry_num);
[[noreturn]] void Error_Handler(const char* file_name, std::int16_t error_num,
                                std::int32_t entry_num);

// Sets the second data directory, appending a backslash when it lacks one
// (an empty text leaves it empty). A text that does not fit with its
// backslash (over 48 characters, or over 49 when it ends in one) is refused:
// the directory becomes empty and the result is 0 (else 1).
int Set_Alternate_Path(const char* alternate);
// 1 when the archive is in the working or the second data directory.
int Archive_Exists(const char* archive);

// Shared with the archive cache: the checks and opening of the readers, then
// the entry's file offset and length; the archive is positioned at the entry.
std::FILE* Farload_Open_Entry(const char* file_name, std::int32_t entry_num, std::int32_t* offset,
                              std::int32_t* length);
// Reads length bytes from the open archive; a short read means the archive
// was cut or damaged (error 2).
void Farload_Read(const char* file_name, std::int32_t entry_num, void* dest, std::int32_t length);

// Closes the open archive (tests and the archive builder, which rewrites).
void Farload_Close();
