// The start-up road.
#include "game/model/startup.h"

#include <cstdlib>

std::uint8_t skip_intro;
std::uint8_t quick_start;
std::int32_t cmd_line_seed;
std::uint8_t user_wants_n_space_monsters = 255;
int maps_to_generate;
int n_stats_to_generate;
std::int16_t disallow_saves_code;
char temp_string[201];
std::uint8_t pan_main_menu_panel;
std::uint8_t* sound_buffer;
std::uint8_t* screen_seg;
std::uint8_t refresh_mode;
std::uint8_t qov_font_colors_offset;
char leave_game_message[100];

void main2(int, char**) {
  std::exit(0);
}
void Check_Command_Line_Parameters(int, char**) {}
std::int32_t Get_Value_From_String(const char*, const char*) {
  return 0;
}
void Set_Qov_Alt_Path() {}
void Set_Qov_Language() {}
void Qov_Update() {}
void _TOGGLE_PAGES() {}
void Set_Refresh() {}
void Set_Game_Random_Seed() {}
void Null_Autofunction() {}
int Pel_Defaults(int value) {
  return value;
}
int Pel_Init(int value) {
  return value;
}
void Load_Pictures() {}
void Load_Main_Screen_Pictures() {}
void Load_Qov_Global_Strings() {}
void Get_Auto_Function(Auto_Function_Ptr* out) {
  *out = nullptr;
}
void Put_Auto_Function(Auto_Function_Ptr) {}
void Execute_Auto_Function(Auto_Function_Ptr saved) {
  if (saved != nullptr) saved();
}
const char* Thank_You_Text(int) {
  return "Thanks for playing Astrarch";
}
const char* Loading_Text(int) {
  return "Loading Astrarch, please wait....";
}
