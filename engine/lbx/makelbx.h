// The archive builder: a new archive is opened, then entries are appended one
// after another (at most 500). Additions go to the archive's name with its
// extension made ".LBX".
#pragma once
#include <cstdint>

constexpr int LBX_BUILDER_MAX_ENTRIES = 500;

void LBX_Open_File(const char* lbx_name);
// Appends the whole file as the next entry (with progress lines on standard
// output).
void LBX_Add_File(const char* entry_file_name);
// Appends a record entry: record_count, record_size, then the records read
// from the file at starting_offset.
void LBX_Add_Data_File(const char* entry_file_name, std::int32_t starting_offset,
                       std::uint16_t record_count, std::uint16_t record_size);
// Appends a copy of entry entry_num of another archive.
void LBX_Extract_File(const char* source_file_name, std::int32_t entry_num);
// Appends an empty entry.
void Repeat_LBX_File();
// Appends length bytes from memory as the next entry (quietly).
void LBX_Add_Memory(const void* data, std::int32_t length);
std::int16_t Read_LBX_File_Type(const char* lbx_name);
std::int16_t Read_LBX_File_Entry_Count(const char* lbx_name);
