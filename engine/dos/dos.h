// File and disk services. Names go through the platform's file layer, so
// they are found whatever their case.
//
// Never include <dirent.h> next to this header: its DIR type clashes with the
// DIR function.
#pragma once
#include <cstdint>
#include <ctime>

// Longest name a directory search hands back (8.3 names and their period):
// found_file buffers hold DOS_NAME_SIZE bytes. Longer names on disk are not
// DOS names and are passed over by the search.
constexpr int DOS_NAME_SIZE = 13;
// Current_Dir buffers hold CURRENT_DIR_SIZE bytes (80 characters and the end).
constexpr int CURRENT_DIR_SIZE = 81;

// Calendar record of Time_Stamp: tm_sec, tm_min, tm_hour, tm_mday, tm_mon
// (0..11) and tm_year as the full year (such as 1996); the rest 0.
extern std::tm tmbuf;

// Directory search for normal files. A non-empty match_string starts a new
// search, an empty one continues the last: 1 and the name in found_file, or 0
// and an empty found_file.
int DIR(const char* match_string, char* found_file);
// The same search with directories included: 1 with the name of a file, 0 for
// a directory or when nothing (more) is found.
int DIR_DIR(const char* match_string, char* found_file);
// Length of the file, 0 when it is not found.
std::int32_t LOF(const char* file_name);
// The file's date and time in tmbuf, or nullptr when it is not found.
std::tm* Time_Stamp(const char* file_name);
// Free bytes on the game's drive (32-bit), 0 when unknown.
std::uint32_t Disk_Free();
void Delete_File(const char* filename);
// The current (game) directory, at most 80 characters.
void Current_Dir(char* buffer);
// 1 when a directory search for normal files finds the name.
int File_Exists(const char* filename);
// Files open besides the standard ones, measured by opening "fonts.lbx"
// (here, else in the second data directory); 0 when it cannot be opened.
std::int32_t Get_Open_File_Count();
// 0xFFFF when drive (0 = A) exists, else 0. The game's drive is C.
std::uint16_t Drive_Test(std::int16_t drive);
// The Windows version when running under Windows (never here), else 0.
std::uint16_t Windows_Check();
extern std::uint16_t windows_version;
