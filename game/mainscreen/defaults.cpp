// Neutral defaults of the main screen's services: screens go back where they
// came from, queries answer "none", decisions decline, drawing draws nothing.
#include <algorithm>
#include <cstring>

#include "game/combat/bombing/bomb_results.h"
#include "game/combat/ground/ground.h"
#include "game/combat/services.h"
#include "game/mainscreen/services.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"

namespace {

// What a test queued for a popup that answers, else the neutral answer.
std::int32_t Scripted_Answer(const char* name, std::int32_t neutral) {
  std::int32_t answer = neutral;
  Next_Scripted_Answer(name, &answer);
  return answer;
}

}  // namespace

void Add_Fltscrn_Small_Icon_Fields(int) {}
int Scan_Small_Ship_Icons(int, int, std::int16_t* out_icon, std::int16_t* out_hovered_icon) {
  if (out_icon != nullptr) *out_icon = -1;
  if (out_hovered_icon != nullptr) *out_hovered_icon = -1;
  return -1;
}
void Allocate_Fltscrn_Next_Screen_Seg() {}
void Build_Fltscrn_Big_Icon_Fields(int, int) {}
void Fleet_Screen_Big_Icon_Fields(std::int16_t*, int, int, int, int) {}
void Clear_All_Selection_Status() {}
void Cycle_Ship_Icons(std::int16_t*, std::int16_t*, int) {}
void Cycle_Star_Icons(std::int16_t*, int, int) {}
void Distance_Between_Stars_Screen() {
  current_screen = SCREEN_MAIN;
}
void Draw_Fltscrn_Small_Ship_Icons(int, int, int, int) {}
void Draw_Flashing_Small_Ship_Icon() {}
void Draw_Fltscrn_Big_Ship_Icons(int, int) {}
void Draw_Fltscrn_Ship_Destination_Lines(int, int, int, int) {}
// The human's choices answer what a test queued, and otherwise decline.
std::int16_t Defense_Colony_Selection_Popup(int star_index, int player_index) {
  Log_Service_Call("Defense_Colony_Selection_Popup", {star_index, player_index});
  PLAYER_NUM = static_cast<std::int16_t>(player_index);
  std::int32_t answer = -1;
  Next_Scripted_Answer("Defense_Colony_Selection_Popup", &answer);
  return static_cast<std::int16_t>(answer);
}
void Player_Attacked_Popup(int attacker, int defender, int star_index, int colony_index) {
  Log_Service_Call("Player_Attacked_Popup", {attacker, defender, star_index, colony_index});
}
std::int16_t Dragon_New_Star_Popup(int player_index, int star_index) {
  Log_Service_Call("Dragon_New_Star_Popup", {player_index, star_index});
  std::int32_t answer = -1;
  Next_Scripted_Answer("Dragon_New_Star_Popup", &answer);
  return static_cast<std::int16_t>(answer);
}
std::int16_t Colony_Selection_Popup(const s_ground_combat_info*, const s_ground_combat_info*,
                                    std::uint32_t, int colony_index, int expected_hits,
                                    bool has_converter) {
  Log_Service_Call("Colony_Selection_Popup", {colony_index, expected_hits, has_converter ? 1 : 0});
  std::int32_t answer = -1;
  Next_Scripted_Answer("Colony_Selection_Popup", &answer);
  return static_cast<std::int16_t>(answer);
}
std::int16_t Colony_Bombing_Popup(s_bomb_results* bombing, const s_ground_combat_info*,
                                  s_ground_combat_info* defender, std::uint32_t, int colony_index,
                                  int expected_hits, bool has_converter) {
  Log_Service_Call("Colony_Bombing_Popup", {colony_index, expected_hits, has_converter ? 1 : 0});
  Apply_Bomb_Hits(bombing);
  defender->units[GROUND_TANKS] =
      static_cast<std::int16_t>(std::max(defender->units[GROUND_TANKS] - bombing->tanks_killed, 0));
  defender->units[GROUND_INFANTRY] = static_cast<std::int16_t>(
      std::max(defender->units[GROUND_INFANTRY] - bombing->infantry_killed, 0));
  std::int32_t answer = -1;
  Next_Scripted_Answer("Colony_Bombing_Popup", &answer);
  return static_cast<std::int16_t>(answer);
}
void Fleet_Screen() {
  current_screen = SCREEN_MAIN;
  return_screen = SCREEN_FLEETS;
}
bool Hire_Officer_Popup(int, int, const char*) {
  return false;
}
void Init_System_Display(int) {}
void Clear_System_Display_Loaded_Flag() {}
void Add_System_Display_Popup_Fields(int, int, int) {}
int Scan_System_Display_Fields(int) {
  return -1;
}
void Draw_System_Display_Popup(int, int, int) {}
void N_Ships_By_Type_At_Location(int, int, int, std::int16_t*) {}
int New_Colony_Selection_Popup(int star_index) {
  Log_Service_Call("New_Colony_Selection_Popup", {star_index});
  return Scripted_Answer("New_Colony_Selection_Popup", -1);
}
int New_Outpost_Selection_Popup(int star_index) {
  Log_Service_Call("New_Outpost_Selection_Popup", {star_index});
  return Scripted_Answer("New_Outpost_Selection_Popup", -1);
}
void New_System_Discovery_Popup(int star_index, int special_picture) {
  Log_Service_Call("New_System_Discovery_Popup", {star_index, special_picture});
}
void Officer_Gains_Level_Popup(int place, int leader) {
  Log_Service_Call("Officer_Gains_Level_Popup", {place, leader});
}
void Planet_Colonization_In_Main_Screen() {
  current_screen = return_screen;
}
void Building_Outposts_In_Main_Screen() {
  current_screen = return_screen;
}
void Unloading_Transports_In_Main_Screen() {
  current_screen = return_screen;
}
void Scrap_Freighters() {
  current_screen = return_screen;
}
int Random_New_Officer_Popup(int leader) {
  Log_Service_Call("Random_New_Officer_Popup", {leader});
  return Scripted_Answer("Random_New_Officer_Popup", 0);
}
void Reports_Screen() {
  current_screen = SCREEN_MAIN;
  return_screen = SCREEN_REPORTS;
}
void Set_ColOff_Screen_Help_List(const std::int16_t*) {}
void Set_ShipOff_Screen_Help_List(const std::int16_t*, int) {}
void Set_Fltscrn_Small_Ship_Icon_XYs(int, int, int, int) {}
void Set_Initial_Stack_Pointer() {}
void Set_Small_Ship_Stack_Pointer(int) {}
void Show_Command_Points_Screen() {
  current_screen = return_screen;
}
// Cancelled, unless a test queued the number chosen.
std::int16_t Slider_Popup(int minimum, int maximum, int start, const char* title) {
  Log_Service_Call("Slider_Popup", {minimum, maximum, start}, title);
  std::int32_t answer = 0;
  return Next_Scripted_Answer("Slider_Popup", &answer) ? static_cast<std::int16_t>(answer) : 0;
}
void Set_Design_Screen_Help_List(int, int) {}
void Tax_Rate_Popup() {}
