// Saved games.
#include "game/model/savegame.h"

char save_game_description[NUM_SAVE_SLOTS][SAVE_DESCRIPTION_LEN];

std::uint8_t Save_Game(int) {
  return 0;
}
std::uint8_t Load_Game(int) {
  return 0;
}
void Get_Saved_Game_Descriptions(std::int32_t*) {}
std::uint8_t Check_Magic_Number(const char*) {
  return 0;
}
std::uint8_t Magic_Number_Ok(std::uint32_t value) {
  return value == SAVE_GAME_MAGIC;
}
std::int32_t Get_Star_Date_From_Save_File(const char*) {
  return 0;
}
std::uint8_t Get_Game_Type_From_Saved_Game(int) {
  return 255;
}
void Make_Autosave_File_Name() {}
std::int16_t Get_Multi_Player_N_Humans() {
  return 0;
}
void Save_Jux_Custom_Player_Data() {}
int Read_Jux_Custom_Player_Data() {
  return 0;
}
void Save_Game_File_Name(int, char* out, int out_size) {
  if (out_size > 0) out[0] = '\0';
}
void Build_Save_Image(std::uint8_t*, const char*) {}
bool Save_Image_Is_Valid(const std::uint8_t*, std::int64_t) {
  return false;
}
