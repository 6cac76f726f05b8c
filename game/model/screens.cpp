// The screen state: the screen the loop runs next, where it comes back, the
// game type and the words screens pass to one another.
#include "game/model/screens.h"

#include "engine/init/reset.h"

std::int16_t current_screen;
std::int16_t return_screen;
std::uint8_t previous_screen = 255;
std::int16_t global_esc;
std::int16_t running_screen = -1;
std::int16_t running_inner_screen = -1;
std::uint32_t screen_entries = 0;
std::uint8_t game_type;
std::int16_t screen_data[SCREEN_DATA_WORDS];

namespace {
void Reset_Screens() {
  current_screen = 0;
  return_screen = 0;
  global_esc = 0;
  game_type = 0;
  for (std::int16_t& word : screen_data) word = 0;
}
Module_Reset_Registration reset_screens("screens", Reset_Screens);
const Initial_Values initial_screens{previous_screen};
const Initial_Values initial_running_screen{running_screen};
const Initial_Values initial_running_inner_screen{running_inner_screen};
const Initial_Values initial_screen_entries{screen_entries};
}  // namespace
