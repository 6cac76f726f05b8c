// Whole-file reads and safe whole-file writes for the game's own files
// (settings, saved games, exported settings, the hall of fame, the last
// race).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The game's own files beside the saved games and the settings file.
constexpr const char* HOF_FILE = "HOF.TZ";
constexpr const char* LAST_RACE_FILE_NAME = "lastrace.rac";
constexpr const char* SETTINGS_EXPORT_FILE_NAME = "set.tmp";

// Reads at most capacity bytes of the file into buffer. Returns the number of
// bytes read, or -1 when the file cannot be opened. *whole_size (optional)
// receives the file's full length.
std::int64_t Read_Game_File(const char* name, void* buffer, std::size_t capacity,
                            std::int64_t* whole_size = nullptr);
// Reads length bytes at offset; true when all of them were read.
bool Read_Game_File_At(const char* name, std::int64_t offset, void* buffer, std::size_t length);
// Writes the file under a temporary name of its own, checking every write
// and the flush to the disk, then renames it over the name and flushes the
// directory; the old file stays as it was on any failure, and two programs
// writing one name at once each leave a whole file (plat::fs::write_whole).
// A name that is empty, a folder or anything but a regular file is refused.
// The temporary files of the game's own names that a program killed while
// it wrote left in that folder are cleared first.
// Returns 0 on success, else an errno value or a code of plat::fs.
int Write_Game_File(const char* name, const void* data, std::size_t size);
// What a failed write's code says, for a message.
std::string Game_File_Error_Text(int error);
