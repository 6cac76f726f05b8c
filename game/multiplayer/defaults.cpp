// Neutral defaults of the multiplayer screens: every set-up is declined and
// goes back to the main menu.
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/multiplayer.h"

int Load_Netstart_Strings(int position) {
  Log_Service_Call("Load_Netstart_Strings", {position});
  return Skip_Module_Strings(LSTRING_MODULE_NETSTART, position);
}
int Load_Netturn_Strings(int position) {
  Log_Service_Call("Load_Netturn_Strings", {position});
  return Skip_Module_Strings(LSTRING_MODULE_NETTURN, position);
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
