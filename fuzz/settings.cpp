// The settings file: "QOV.SET" read over the defaults, checked and applied,
// then rewritten the ways the program rewrites it.
#include "game/model/settings.h"

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    Set_Default_Game_Settings();
    fuzz::Write_File(SETTINGS_FILE_NAME, data, size);
    Load_Game_Settings();
    Assert_Settings();
    fuzz::Write_File(SETTINGS_FILE_NAME, data, size);
    Save_Session_Related_Settings();
    fuzz::Write_File(SETTINGS_FILE_NAME, data, size);
    Update_Game_Settings_Version_Number();
  });
  return 0;
}
