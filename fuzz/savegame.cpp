// Saved games: a slot file read into the staging image, checked, and loaded
// into the live records when the check passes; the slot headers and the
// settings stored in it read as the load and save popups read them.
#include "game/model/savegame.h"

#include "fuzz/harness.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"

namespace {

void Load(const fuzz::Bytes& file) {
  Allocate_Data_Space();
  Set_Default_Game_Settings();
  fuzz::Write_File("SAVE1.GAM", file.data(), file.size());
  std::int32_t star_dates[NUM_SAVE_SLOTS];
  Get_Saved_Game_Descriptions(star_dates);
  Get_Game_Type_From_Saved_Game(0);
  s_settings stored;
  Read_Settings_From_Save_File(0, &stored);
  // An invalid file is refused with a warning box the fuzzer cannot answer:
  // only a file that passes the check is loaded.
  if (Save_Image_Is_Valid(file.data(), static_cast<std::int64_t>(file.size()))) {
    Load_Game(0);
    Save_Game(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  const fuzz::Bytes file(data, data + size);
  fuzz::Guarded([&] { Load(file); });
  return 0;
}
