// Neutral bodies of game-model operations built later (see pending.h).
#include "game/model/pending.h"

#include <ctime>
#include <utility>

#include "engine/fonts/fonts.h"
#include "engine/special/random.h"
#include "game/empire/services.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/model/ui/main_screen_state.h"

void Set_Defaults() {
  cur_map_x = 0;
  cur_map_y = 0;
  current_screen = SCREEN_REPORTS;
  Pel_Defaults(0);
  Kestin_Defaults();
  global_esc = 0;
  Clear_Colony_Production_Caches();
}

void Init_New_Game(int, int, int, int, int, int) {
  current_screen = SCREEN_REPORTS;
}

void Next_Turn() {
  current_screen = return_screen;
}

void Officers_Screen() {
  current_screen = return_screen;
}

void Deassign_Officer(int leader) {
  Log_Service_Call("Deassign_Officer", {leader});
}

void Set_Officer_To_Player(int leader, int player_index, bool hired) {
  Log_Service_Call("Set_Officer_To_Player", {leader, player_index, hired ? 1 : 0});
}

void Do_Autosave() {
  Log_Service_Call("Do_Autosave");
}
