// Main-screen services that are complete here.
#include "game/mainscreen/services.h"

#include <cstring>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/pending.h"
#include "game/model/texts.h"

std::int16_t far_star_x, far_star_y, mid_star_x, mid_star_y, near_star_x, near_star_y;
std::int16_t fleet_box_ship_stack = -1;
std::uint8_t fleet_box_ship_ids[63];
std::uint8_t fleet_icon_selection_status[63];
std::uint8_t hotseat_fleet_box[8][8];
std::int16_t ship_icon_count;
std::int16_t small_ship_stack_ptr;

void Kill_Ship(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return;
  s_ship& s = ship[ship_index];
  if (s.officer >= 0) Move_Officer_To_Pool(s.officer);
  s.location = -1;
  s.status = SHIP_FREE;
}

void Clear_All_Ships_Auto_Colonization_Flag(const std::int16_t* ships) {
  for (int i = 0; i < MAX_SHIPS && ships[i] != -1; ++i) {
    const int n = ships[i];
    if (n < 0 || n >= MAX_SHIPS) continue;
    s_ship& s = ship[n];
    if (s.design.ship_type == SHIP_TYPE_COLONY || s.design.ship_type == SHIP_TYPE_OUTPOST) {
      s.design.weapon[0].weapon = -1;
      s.design.weapon[1].weapon = 0;
    }
  }
}

void Get_LBX_Message(int n, char* out) {
  std::strcpy(out, Q_Message(n));
}

void Replace_Char(char* text, char from, char to) {
  for (; *text != '\0'; ++text) {
    if (*text == from) *text = to;
  }
}

namespace {

void Reset_Main_Screen_State() {
  far_star_x = far_star_y = mid_star_x = mid_star_y = near_star_x = near_star_y = 0;
  fleet_box_ship_stack = -1;
  for (auto& b : fleet_box_ship_ids) b = 0;
  for (auto& b : fleet_icon_selection_status) b = 0;
  for (auto& row : hotseat_fleet_box) {
    for (auto& b : row) b = 0;
  }
  ship_icon_count = 0;
  small_ship_stack_ptr = 0;
}

Module_Reset_Registration reset_main_screen_state("mainscreen", Reset_Main_Screen_State);

}  // namespace
