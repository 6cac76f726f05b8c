// The screens' answers to the rules' notices as the program installs them.
#include "game/shell/startup/screen_notices.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/model/leaders/heroes.h"
#include "game/model/notices.h"
#include "game/model/service_log.h"
#include "game/services/shell/main_screen_state.h"
#include "tests/game/model/game_fixture.h"

namespace {

class ScreenNoticesTest : public testgame::GameTest {};

// The message of a rescued hero, shown over the main screen, has the main
// screen redraw everything after it; without technologies nothing is shown.
TEST_F(ScreenNoticesTest, TheHeroRescueMessageRedrawsTheMainScreen) {
  Install_Screen_Notices();
  Start_Service_Log();
  const std::int16_t gained[] = {1};
  draw_main_screen_to_back = 0;
  Rescued_Divevi_Popup(0, gained, 0);
  EXPECT_EQ(draw_main_screen_to_back, 0);
  EXPECT_TRUE(Service_Calls("Message_Box").empty());
  Rescued_Divevi_Popup(0, gained, 1);
  EXPECT_EQ(draw_main_screen_to_back, 1);
  EXPECT_EQ(Service_Calls("Message_Box").size(), 1u);
}

}  // namespace
