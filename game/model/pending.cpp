// Neutral bodies of game-model operations built later (see pending.h).
#include "game/model/pending.h"

#include <ctime>
#include <utility>

#include "engine/fonts/fonts.h"
#include "engine/special/random.h"
#include "game/empire/services.h"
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

int Colony_Can_Build_Product(int, std::int16_t) {
  return 0;
}

int Planet_Max_Population_For_Player(int, int) {
  return MAX_POPULATION_UNITS;
}

void Do_Player_Colony_Calculations(int player_index) {
  Log_Service_Call("Do_Player_Colony_Calculations", {player_index});
}

std::int16_t Ship_Type_Cost_For_Player(int ship_type, int player_index) {
  std::int32_t cost = 0;
  if (ship_type == SHIP_TYPE_COLONY) {
    cost = 500;
  } else if (ship_type == SHIP_TYPE_TRANSPORT || ship_type == SHIP_TYPE_OUTPOST) {
    cost = 100;
  }
  Cost_Reduction_For_Govt_Type(player_index, &cost);
  return static_cast<std::int16_t>(cost);
}

void Star_Colony_Calculation(int star_index, int player_index) {
  Log_Service_Call("Star_Colony_Calculation", {star_index, player_index});
}
void Compute_Total_Building_Costs(std::int32_t* costs) {
  for (int p = 0; p < MAX_PLAYERS; ++p) costs[p] = 0;
}

void Update_Player_Stats(int empire) {
  Log_Service_Call("Update_Player_Stats", {empire});
}

void Compute_Star_Colony_Stuff(int star_index) {
  Log_Service_Call("Compute_Star_Colony_Stuff", {star_index});
}
