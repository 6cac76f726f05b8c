// The settings record and the settings file.
#include "game/model/settings.h"

s_settings settings;
const char* const SETTINGS_FILE_NAME = "QOV.SET";

void Set_Default_Game_Settings() {}
void Write_Game_Settings() {}
std::uint8_t Save_Game_Settings() {
  return 0;
}
void Load_Game_Settings() {}
void Update_Game_Settings_Version_Number() {}
void Save_Session_Related_Settings() {}
void Copy_Over_Game_Universe_Settings(const s_settings*) {}
std::uint8_t Read_Settings_From_Save_File(int, s_settings*) {
  return 0;
}
std::uint8_t Save_Out_Settings_To_Temp_File(int, const char*) {
  return 0;
}
void Clamp_Game_Settings(s_settings*) {}
void Assert_Settings() {}
