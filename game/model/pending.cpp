// Neutral bodies of game-model operations built later (see pending.h).
#include "game/model/pending.h"

#include <ctime>
#include <utility>

#include "engine/fonts/fonts.h"
#include "engine/special/random.h"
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

void Randomize_List(std::int16_t* list, int n, int use_clock) {
  if (list == nullptr || n <= 0) return;
  for (int swap = 0; swap < n * 3 / 2; ++swap) {
    int a, b;
    if (use_clock != 0) {
      a = static_cast<int>(std::clock() % n);
      b = static_cast<int>(std::clock() % n);
    } else {
      a = static_cast<int>(Random(n)) - 1;
      b = static_cast<int>(Random(n)) - 1;
    }
    if (a != b) std::swap(list[a], list[b]);
  }
}

void Set_Player_Font_Style(int, int) {
  // The style by the map scale; the banner colours come with the main screen.
  static const std::uint8_t kColors[8] = {1, 5, 5, 5, 5, 5, 5, 5};
  const int style = cur_map_scale <= 10 ? 3 : (cur_map_scale >= 30 ? 1 : 2);
  Set_Font_Style(style, kColors);
}
