// "lastrace.rac": the last custom race, kept for the next game.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/game_file.h"
#include "game/newgame/races/race_picks.h"

#pragma pack(push, 1)
struct s_last_race_file {
  std::int8_t specials[RACE_SPECIALS_SIZE];  // value form
  std::uint8_t picture_race;                 // 0..12: portrait, home-star and leader names
  char race_name[15];                        // NUL-terminated when shorter
};
#pragma pack(pop)
static_assert(sizeof(s_last_race_file) == 47);
static_assert(offsetof(s_last_race_file, picture_race) == 31);
static_assert(offsetof(s_last_race_file, race_name) == 32);

// The name of the last custom race, as read with it (empty when none).
extern char last_race_name[15];

// Reads the file. A missing file, one of another size, or one whose picture
// race, government or special bytes lie outside their ranges counts as
// absent (false). The name is always terminated (at most 14 characters).
bool Read_Last_Race_File(s_last_race_file* out);
// Writes the block, the picture race and the name (15 bytes); false when the
// file could not be written, in which case the old file stays as it was.
bool Write_Last_Race_File(const std::int8_t* specials, std::uint8_t picture_race,
                          const char* race_name);
// The last custom race into race_specials[13] (level form) and
// last_race_name, read into the caller's 31-byte buffer; false (and
// race_specials[13] null) when there is none.
bool Load_Last_Race(std::int8_t* buffer);
