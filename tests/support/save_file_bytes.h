// A saved game's bytes for the play-throughs' fixture tools: the whole file
// read and written, and its packed records copied out and back by offset.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/model/savegame.h"

namespace save_file {

inline bool Read(const char* path, std::vector<std::uint8_t>* bytes) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  bytes->resize(SAVE_GAME_SIZE);
  const bool ok = std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
  std::fclose(f);
  return ok;
}

inline bool Write(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Record i of the table at base, copied out and back.
template <typename T>
T Get(const std::vector<std::uint8_t>& bytes, std::int32_t base, int i) {
  T r;
  std::memcpy(&r, bytes.data() + base + i * static_cast<std::int32_t>(sizeof(T)), sizeof r);
  return r;
}
template <typename T>
void Put(std::vector<std::uint8_t>* bytes, std::int32_t base, int i, const T& r) {
  std::memcpy(bytes->data() + base + i * static_cast<std::int32_t>(sizeof(T)), &r, sizeof r);
}

}  // namespace save_file
