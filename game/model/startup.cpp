// The program's run-time state set at start-up: the command-line values the
// game reads, the shared text and screen block, the normal pointer, and the
// update hook that keeps music and network alive.
#include "game/model/startup.h"

#include "engine/fields/fields.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/services/multiplayer.h"

std::int32_t cmd_line_seed;
std::uint8_t user_wants_n_space_monsters = 255;
std::int16_t disallow_saves_code;
char temp_string[201];
std::uint8_t pan_main_menu_panel;
std::uint8_t* screen_seg;
std::uint8_t refresh_mode;
std::uint8_t qov_font_colors_offset;
s_mouse_list mouse_list_arrow[1] = {{1, 0, 0, 0, 639, 479}};
std::uint8_t mouse_clock_image_num;
// The four busy-pointer pictures: the clock's faces among the pointer
// images (2 to 11 are the star pickers, the plain pointer of the battle
// screen and its direction arrows).
constexpr std::int16_t FIRST_CLOCK_POINTER = 15;
s_mouse_list mouse_list_clock[4][1] = {{{FIRST_CLOCK_POINTER, 0, 0, 0, 639, 479}},
                                       {{FIRST_CLOCK_POINTER + 1, 0, 0, 0, 639, 479}},
                                       {{FIRST_CLOCK_POINTER + 2, 0, 0, 0, 639, 479}},
                                       {{FIRST_CLOCK_POINTER + 3, 0, 0, 0, 639, 479}}};

void Qov_Update() {
  // Called at the machine's pace: nothing here draws the rules' numbers.
  const Paced_Loop paced;
  Sound_Update();
  Qov_Net_Update();
}

void _TOGGLE_PAGES() {
  Qov_Update();
  Toggle_Pages();
}

void Set_Refresh() {
  switch (refresh_mode) {
    case 0:
      Set_Refresh_Full();
      break;
    case 1:
      Set_Refresh_Differential();
      break;
    case 2:
      Set_Refresh_Stencil();
      break;
    default:
      break;
  }
}

void Get_Auto_Function(Auto_Function_Ptr* out) {
  *out = function;
}
void Put_Auto_Function(Auto_Function_Ptr saved) {
  function = saved;
}
void Execute_Auto_Function(Auto_Function_Ptr saved) {
  if (saved != nullptr) saved();
}

void Set_Game_Random_Seed() {
  if (cmd_line_seed != 0) {
    Set_Random_Seed(static_cast<std::uint32_t>(cmd_line_seed));
  } else {
    Randomize();
  }
}

void Null_Autofunction() {}

int Pel_Defaults(int value) {
  return value;
}
int Pel_Init(int value) {
  return value;
}

void Increment_Mouse_Clock_Image() {
  if (mouse_clock_image_num > 15) mouse_clock_image_num = 0;
  Set_Mouse_List(mouse_list_clock[mouse_clock_image_num / 4], 1);
  ++mouse_clock_image_num;
}

namespace {
void Reset_Startup() {
  cmd_line_seed = 0;
  disallow_saves_code = 0;
  temp_string[0] = '\0';
  pan_main_menu_panel = 0;
  screen_seg = nullptr;
  refresh_mode = 0;
  qov_font_colors_offset = 0;
  mouse_clock_image_num = 0;
}
Module_Reset_Registration reset_startup("startup", Reset_Startup);
const Initial_Values initial_startup{user_wants_n_space_monsters};
}  // namespace
