// Neutral defaults of the multiplayer screens: every set-up is declined and
// goes back to the main menu.
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/multiplayer.h"

void Hotseat_Select_Player() {
  current_screen = SCREEN_REPORTS;
  return_screen = SCREEN_HOTSEAT_SELECT;
}
int Load_Netstart_Strings(int position) {
  Log_Service_Call("Load_Netstart_Strings", {position});
  return Skip_Module_Strings(LSTRING_MODULE_NETSTART, position);
}
int Load_Netturn_Strings(int position) {
  Log_Service_Call("Load_Netturn_Strings", {position});
  return Skip_Module_Strings(LSTRING_MODULE_NETTURN, position);
}
void Multi_Player_Screen() {
  current_screen = SCREEN_MAIN_MENU;
}
// Without a link there is no host to refuse: every race and colour is
// granted.
int Request_Race(int) {
  return 1;
}
void Unrequest_Race(int) {}
int Request_Banner_Color(int) {
  return 1;
}
void Human_Abdicates(int player_index) {
  Log_Service_Call("Human_Abdicates", {player_index});
}
int Start_Net_Screen() {
  current_screen = SCREEN_MULTIPLAYER;
  return 0;
}
int Join_Net_Screen() {
  current_screen = SCREEN_MULTIPLAYER;
  return 0;
}
int Load_Net_Screen() {
  current_screen = SCREEN_MULTIPLAYER;
  return 0;
}
void Lumo_Change_Relations(int amount, int empire_a, int empire_b, int reason, int value_1,
                           int value_2) {
  Change_Relations(amount, empire_a, empire_b, reason, value_1, value_2);
}
void Lumo_Event_Monster_Update(int monster, int planet_index, int player_index) {
  Event_Monster_Update(monster, planet_index, player_index);
}
