// What the archive readers loaded where. Every entry loaded whole is noted
// with its address, its length and the archive and entry it came from, so
// that a format reader (pictures) can check a structure against the bytes
// that were really loaded before it first walks it. A note is forgotten when
// memory over it is handed out again, and follows its entry when the archive
// cache moves it.
#pragma once
#include <cstdint>
#include <string>

struct Loaded_Entry {
  std::int32_t length = 0;
  std::string file_name;
  std::int32_t entry_num = 0;
  // Set by the format reader that checked the entry.
  bool checked = false;
};

void Note_Loaded_Entry(const void* address, std::int32_t length, const char* file_name,
                       std::int32_t entry_num);
// The entry loaded at exactly this address, or nullptr.
Loaded_Entry* Find_Loaded_Entry(const void* address);
// Forgets every entry that shares a byte with [address, address + length).
void Forget_Loaded_Entries(const void* address, std::int64_t length);
// The bytes [from, from + length) moved to `to`: the entries that lay wholly
// inside them move along; entries the move overwrote are forgotten.
void Move_Loaded_Entries(const void* from, std::int64_t length, const void* to);
