// Small terms the empire's screens share: field hits, colony and star
// lookups, the cached pictures, and the numbers and colours more than one
// screen draws with.
#pragma once
#include <cstdint>

#include "engine/cache/cache.h"
#include "engine/lbx/lbx.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"

// A field handle the input names (0 and less name none).
inline bool Is_Field(int input, int field) {
  return field > 0 && input == field;
}
// A colony of the table that somebody holds.
inline bool Held_Colony(int c) {
  return c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0;
}
inline int Colony_Star(int c) {
  const int p = colony[c].planet;
  return p >= 0 && p < MAX_PLANETS ? planet[p].star : -1;
}
// An entry of an archive from the picture cache; null when there is none.
inline std::uint8_t* Cached_Entry(const char* archive, int entry) {
  if (entry < 0 || global_cache_seg == nullptr || Archive_Exists(archive) == 0) return nullptr;
  return Buffer_Reload(archive, entry, global_cache_seg);
}

// The science and research rooms' animation buffer.
constexpr std::int32_t ROOM_ANIMATION_BUFFER = 510000;
// The races' pictures.
constexpr int RACE_PICTURES = 13;
// The races' banner colours, light and dark.
inline constexpr std::uint8_t BANNER_COLOR_HIGH[8] = {0x43, 0x8B, 0x93, 0x26,
                                                      0x3D, 0x5F, 0x6A, 0x2F};
inline constexpr std::uint8_t BANNER_COLOR_LOW[8] = {0x46, 0x8A, 0x95, 0x23,
                                                     0x3B, 0x60, 0x6E, 0x31};
// The colony screen's blinking marks.
constexpr int BLINK_CYCLE = 30;
constexpr int BLINK_TINT = 2;
constexpr int COLONY_OUTLINE_COLOR = 80;
// The colonies summary's job columns.
constexpr int COLSUM_JOB_X1[3] = {101, 236, 378};
constexpr int COLSUM_JOB_X2[3] = {226, 368, 502};
// The turn summaries' list lines.
inline constexpr std::int16_t TURN_INDENT_Y[15] = {0,  10, 20,  30,  40,  50,  60, 70,
                                                   80, 90, 100, 110, 120, 130, 140};
inline constexpr std::int16_t TURN_FIELD_Y2[15] = {9,  19, 29,  39,  49,  59,  69, 79,
                                                   89, 99, 109, 119, 129, 139, 149};
