// The record-table archive reader (used by the sound layer and the help
// texts): an open archive with its entry table, read entry by entry. A missing
// file or one without the archive magic leaves f null, and reads then do
// nothing; a damaged entry table is fatal like in the main reader.
#pragma once
#include <cstdint>
#include <cstdio>

struct LBX_Index {
  std::int32_t location;  // file offset of the entry
  std::int32_t length;    // its byte count
};

struct LBX {
  std::int16_t entries;
  std::uint16_t magic_number;
  std::int16_t file_type;
  std::int16_t dummy;
  std::FILE* f;
  LBX_Index indices[510];
  char filename[80];
};

// Opens filename read-only and loads its entry table. A name that does not
// fit filename (79 characters) is not opened.
void LBX_init(LBX* lbx, const char* filename);
void LBX_uninit(LBX* lbx);
// Reads entry num whole into dest, which holds dest_size bytes. An entry
// number at or beyond the count ends the program with "ERROR: Play_Sound(%d)";
// an entry longer than dest_size ends it with archive error 5.
void LBX_readRecord(LBX* lbx, std::int32_t num, void* dest, std::int32_t dest_size);
// size bytes of entry num from offset bytes into it. What lies beyond the end
// of the entry is not read: those bytes of dest are set to 0.
void LBX_readPartialRecord(LBX* lbx, std::int32_t num, void* dest, std::int32_t offset,
                           std::int32_t size);
// 0 for numbers outside the table.
std::int32_t LBX_getRecordLength(const LBX* lbx, std::int32_t num);
std::int32_t LBX_getRecordLocation(const LBX* lbx, std::int32_t num);

// Rewriting an open archive through "temp.$$$" (not used by the game).
void LBX_writeRecord(LBX* lbx, std::int32_t num, const void* dest, std::int32_t size);
void LBX_appendRecord(LBX* lbx, std::int32_t num, const void* dest, std::int32_t size);
void LBX_deleteRecord(LBX* lbx, std::int32_t num);
void LBX_create(const char* lbxname);

// Length of an open file (its position is kept); 1 when a name is found.
std::int32_t File_Size(std::FILE* file);
int fileExists(const char* name);
