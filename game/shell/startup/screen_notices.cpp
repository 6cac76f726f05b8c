// The screens' answers to the rules' notices: the UI kit's boxes, the main
// screen's popups and boxes, and the screens' per-game start values.
#include "game/shell/startup/screen_notices.h"

#include <cstdint>

#include "game/model/moveable_box.h"
#include "game/model/notices.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/paragraph.h"

namespace {

// The box over the main screen asks it to redraw everything after it.
void User_Box_Message(const char* text) {
  User_Box(&draw_main_screen_to_back, text, USER_BOX_MESSAGE);
}

std::int16_t Slider(int minimum, int maximum, int start, const char* title) {
  return Slider_Popup(minimum, maximum, start, title);
}

void Game_Loaded() {
  System_Display_Game_Loaded();
  if (Moveable_Box_Selected(FLEET_BOX)) Reload_Fleet_Box_Data();
}

void Game_Defaults() {
  Kestin_Defaults();
  Initialize_Formatted_Paragraph_System();
}

}  // namespace

void Install_Screen_Notices() {
  screen_notices = {
      Message_Box, Warning_Box,   Text_Box, User_Box_Message, Slider, Officer_Gains_Level_Popup,
      Game_Loaded, Game_Defaults,
  };
}
