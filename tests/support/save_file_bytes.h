// A saved game's bytes for the play-throughs' fixture tools: the whole file
// read and written, and its packed records copied out and back by offset.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/player.h"
#include "game/model/savegame.h"
#include "game/model/star.h"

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

// The 16-bit count at offset at.
inline std::int16_t Word(const std::vector<std::uint8_t>& bytes, std::int32_t at) {
  std::int16_t v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

// Player p's home planet and its star, -1 when it has none.
inline int Home_Planet(const std::vector<std::uint8_t>& bytes, int p) {
  const s_player r = Get<s_player>(bytes, SAVE_OFS_PLAYERS, p);
  return r.home_planet >= 0 && r.home_planet < MAX_PLANETS ? r.home_planet : -1;
}
inline int Home_Star(const std::vector<std::uint8_t>& bytes, int p) {
  const int planet = Home_Planet(bytes, p);
  return planet < 0 ? -1 : Get<s_planet>(bytes, SAVE_OFS_PLANETS, planet).star;
}

// A fixture tool's command line: TOOL SAVE prepare|show [ARGS...]. prepare
// edits the save in place (a nonzero result is the tool's exit code); show
// prints the records the scripts check, given the arguments after "show".
using Prepare_Fn = int (*)(std::vector<std::uint8_t>* bytes);
using Show_Fn = void (*)(const std::vector<std::uint8_t>& bytes, int argc, char** argv);
inline int Tool_Main(int argc, char** argv, const char* tool, Prepare_Fn prepare, Show_Fn show) {
  const std::string op = argc >= 3 ? argv[2] : "";
  if ((op != "prepare" || argc != 3) && op != "show") {
    std::fprintf(stderr, "usage: %s SAVE prepare|show\n", tool);
    return 2;
  }
  std::vector<std::uint8_t> bytes;
  if (!Read(argv[1], &bytes)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  if (op == "show") {
    show(bytes, argc - 3, argv + 3);
    return 0;
  }
  const int result = prepare(&bytes);
  if (result != 0) return result;
  if (!Write(argv[1], bytes)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

}  // namespace save_file
