// The custom race file. It comes from outside the program, so every byte the
// game later trusts is checked before the file counts as present.
#include "game/newgame/races/race_file.h"

#include <cstring>

#include "engine/init/reset.h"
#include "game/model/game_file.h"

char last_race_name[15];

namespace {

void Reset_Race_File() {
  std::memset(last_race_name, 0, sizeof last_race_name);
}

Module_Reset_Registration reset_race_file("race file", Reset_Race_File);

bool Valid_Specials(const std::int8_t* b) {
  // 2 x government, +1 when evolved.
  if (b[RS_GOVERNMENT] < 0 || b[RS_GOVERNMENT] >= 2 * NUM_GOVERNMENTS) return false;
  for (int byte = RS_FIRST_GRADED + NUM_GRADED_TRAITS; byte < RACE_SPECIALS_SIZE; ++byte) {
    const int low = byte == RS_HOME_MINERALS ? -1 : 0;
    if (b[byte] < low || b[byte] > 1) return false;
  }
  return true;
}

}  // namespace

bool Read_Last_Race_File(s_last_race_file* out) {
  s_last_race_file file{};
  std::int64_t whole = -1;
  const std::int64_t got = Read_Game_File(LAST_RACE_FILE_NAME, &file, sizeof file, &whole);
  if (got != static_cast<std::int64_t>(sizeof file) || whole != got) return false;
  if (file.picture_race >= NUM_STOCK_RACES || !Valid_Specials(file.specials)) return false;
  // The name ends at its first NUL (at the latest at the last byte); what
  // follows it is dropped.
  file.race_name[sizeof file.race_name - 1] = 0;
  const std::size_t length = std::strlen(file.race_name);
  std::memset(file.race_name + length, 0, sizeof file.race_name - length);
  *out = file;
  return true;
}

bool Write_Last_Race_File(const std::int8_t* specials, std::uint8_t picture_race,
                          const char* race_name) {
  s_last_race_file file{};
  std::memcpy(file.specials, specials, RACE_SPECIALS_SIZE);
  file.picture_race = picture_race;
  std::strncpy(file.race_name, race_name, sizeof file.race_name - 1);
  return Write_Game_File(LAST_RACE_FILE_NAME, &file, sizeof file) == 0;
}

bool Load_Last_Race(std::int8_t* buffer) {
  race_specials[CUSTOM_RACE_SLOT] = nullptr;
  std::memset(last_race_name, 0, sizeof last_race_name);
  s_last_race_file file;
  if (!Read_Last_Race_File(&file)) return false;
  std::memcpy(buffer, file.specials, RACE_SPECIALS_SIZE);
  Convert_Custom_Race_Flags(buffer);
  race_specials[CUSTOM_RACE_SLOT] = buffer;
  std::memcpy(last_race_name, file.race_name, sizeof last_race_name);
  return true;
}
