// Whole-file reads and safe whole-file writes for the game's own files
// (settings, saved games, exported settings).
#pragma once
#include <cstddef>
#include <cstdint>

// Reads at most capacity bytes of the file into buffer. Returns the number of
// bytes read, or -1 when the file cannot be opened. *whole_size (optional)
// receives the file's full length.
std::int64_t Read_Game_File(const char* name, void* buffer, std::size_t capacity,
                            std::int64_t* whole_size = nullptr);
// Reads length bytes at offset; true when all of them were read.
bool Read_Game_File_At(const char* name, std::int64_t offset, void* buffer, std::size_t length);
// Writes the file under a temporary name, checking every write, the flush to
// the disk and the close, then renames it over the name and flushes the
// directory; the old file stays as it was on any failure.
// Returns 0 on success, else an errno value.
int Write_Game_File(const char* name, const void* data, std::size_t size);
