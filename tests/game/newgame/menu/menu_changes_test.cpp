// The main menu left for another screen and come back to, as a player sees
// it through the screen loop: each screen comes out of the dark drawn whole
// (the menu with every item and its version line), and every frame of the
// way there and back shows the page left darkening, black, or the page
// entered brightening.
#include <gtest/gtest.h>

#include <string>

#include "engine/fields/fields.h"
#include "game/empire/score/score.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/newgame/menu/main_menu.h"
#include "game/shell/loop/screen_control.h"
#include "game/ui/screen.h"
#include "tests/game/newgame/front_end_fixture.h"
#include "tests/support/shown_frames.h"

namespace {

using frontend::On_Screen;
using frontend::When;

// Passes a screen runs before its frame is taken as the screen's own.
constexpr int kSettle = 3 * frontend::kPass;
// The pointer and the menu's animation (the credits scroll).
constexpr int kAnimation = 1000;

bool Now() {
  return true;
}

bool Menu_Up() {
  return running_screen == SCREEN_MAIN_MENU && function == Draw_Main_Menu_Screen &&
         Get_Fade_Percent() == 0;
}

struct Menu_Case {
  const char* name;
  int item;
  int screen;
  bool (*up)();  // the screen's own sign that it is up
};

class MenuChangeTest : public frontend::FrontEndTest,
                       public ::testing::WithParamInterface<Menu_Case> {};

TEST_P(MenuChangeTest, ToTheScreenAndBackEachComesOutOfTheDarkWhole) {
  const Menu_Case& c = GetParam();
  const auto& place = main_menu_places[c.item];
  const int x = 490, y = (place.y1 + place.y2) / 2;
  testenv::Frame_Recording recording;
  int left = -1, entered = -1, back = -1;
  // The pointer rests on the item before it is clicked.
  When(Menu_Up).move(x, y).wait(kSettle).move(x, y);
  When(Now).check([&] { left = recording.Last(); }).click(x, y);
  When([&c] { return running_screen == c.screen && Get_Fade_Percent() == 0 && c.up(); })
      .wait(kSettle)
      .move(x, y);
  When(Now).check([&] { entered = recording.Last(); }).key(frontend::KEY_ESC_WORD);
  When(Menu_Up).wait(kSettle).move(x, y);
  When(Now).check([&] { back = recording.Last(); }).text("q");
  Install_Screen_Table();
  pan_main_menu_panel = 0;
  previous_screen = SCREEN_NEXT_TURN;
  current_screen = SCREEN_MAIN_MENU;
  try {
    Screen_Control();
  } catch (const testenv::Stuck_Input&) {
  }
  EXPECT_TRUE(frontend::All_Sent());
  EXPECT_EQ(recording.Missed(), 0u);
  testenv::Page_Change change;
  change.tolerance = kAnimation;
  // The item under the pointer shows lit.
  change.skip = {{x - 150, place.y1 - 4, x + 150, place.y2 + 4}};
  change.first = left;
  change.last = entered;
  EXPECT_TRUE(testenv::Shows_Only(recording.Frames(), change, std::string(c.name) + "_in"));
  change.first = entered;
  change.last = back;
  EXPECT_TRUE(testenv::Shows_Only(recording.Frames(), change, std::string(c.name) + "_out"));
}

INSTANTIATE_TEST_SUITE_P(
    MainMenuItems, MenuChangeTest,
    ::testing::Values(Menu_Case{"hall_of_fame", MENU_ITEM_HALL_OF_FAME, SCREEN_HALL_OF_FAME,
                                [] { return score_screen_up == HALL_OF_FAME_UP; }}),
    [](const ::testing::TestParamInfo<Menu_Case>& info) { return info.param.name; });

}  // namespace
