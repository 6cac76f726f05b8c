// Neutral bodies of game-model operations built later (see pending.h).
#include "game/model/pending.h"

#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"

void Allocate_New_Ship_Slots() {}

void Set_Defaults() {
  cur_map_x = 0;
  cur_map_y = 0;
  current_screen = SCREEN_REPORTS;
  Pel_Defaults(0);
  global_esc = 0;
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

void Rebuild_WFI_List() {}

void Move_Officer_To_Pool(int) {}

int Colony_Can_Build_Product(int, std::int16_t) {
  return 0;
}

int Planet_Max_Population_For_Player(int, int) {
  return MAX_POPULATION_UNITS;
}

std::int16_t Get_FTL_Speed(int, int drive) {
  return drive >= 0 && drive < NUM_DRIVES ? drives[drive].ftl_speed : 0;
}
