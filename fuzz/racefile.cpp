// The custom race file "lastrace.rac": read (refused when of another size or
// with bytes outside their ranges), turned into the pick screen's selection
// and back, priced, and written again; what was taken must read back the same.
#include <cstdlib>
#include <cstring>

#include "fuzz/harness.h"
#include "game/model/gamedata.h"
#include "game/newgame/races/pick_rules.h"
#include "game/newgame/races/race_file.h"
#include "game/newgame/races/race_picks.h"

namespace {

void Take(const fuzz::Bytes& file) {
  Allocate_Data_Space();
  fuzz::Write_File(LAST_RACE_FILE_NAME, file.data(), file.size());
  std::int8_t level_form[RACE_SPECIALS_SIZE];
  const bool loaded = Load_Last_Race(level_form);
  s_last_race_file race;
  if (Read_Last_Race_File(&race) != loaded) std::abort();
  if (!loaded) return;
  if (race.race_name[sizeof race.race_name - 1] != 0) std::abort();
  // As the pick screen takes it: level form into the empire, the selection,
  // every click, and the value form back.
  s_player& empire = player[0];
  std::memcpy(empire.race_specials, level_form, RACE_SPECIALS_SIZE);
  Convert_Player_To_Flags(&empire);
  for (int i = 0; i < NUM_ABILITY_COSTS; ++i)
    ability_costs[i] = static_cast<std::int8_t>(file[i % file.size()]);
  Calculate_Picks();
  Race_Option_Snapshot();
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) Race_Option_Level_Unavailable(t, 1 + t % 3);
  for (int s = 0; s < NUM_SPECIAL_ABILITIES; ++s) Race_Option_Special_Unavailable(s);
  Convert_Flags_To_Player(&empire);
  if (!Write_Last_Race_File(race.specials, race.picture_race, race.race_name)) return;
  s_last_race_file again;
  if (!Read_Last_Race_File(&again) || std::memcmp(&again, &race, sizeof race) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  const fuzz::Bytes file(data, data + size);
  fuzz::Guarded([&] { Take(file); });
  return 0;
}
