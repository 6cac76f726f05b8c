// Leaving the map for a full screen and coming back, as a player sees it
// through the screen loop: every frame shown on the way out is the map
// (darkening as it fades), black, or the new screen (brightening), and the
// same on the way back. A page half cleared (the map without its stars),
// the new screen's buttons over the map, or a screen faded in before its
// contents were drawn shows as a frame of neither.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/fields/fields.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/services/mainscreen/screens.h"
#include "game/shell/loop/screen_control.h"
#include "game/ui/screen.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/input_gate.h"
#include "tests/support/shown_frames.h"

namespace screentest {
namespace {

// Passes a screen runs before its frame is taken as the screen's own.
constexpr int kSettle = 3;
// Pixels two frames of a screen running differ by (the map's stars twinkle,
// the planets of a star system turn, a box shows what the pointer rests
// on); a screen half drawn or cleared differs by thousands.
constexpr int kAnimation = 1000;
// Where a button clicked at (x, y) and the pointer resting on it are drawn.
testenv::Screen_Area Button_Reach(int x, int y) {
  return {x - 90, y - 30, x + 140, y + 30};
}

void End_Loop() {
  current_screen = SCREEN_QUIT;
}

struct Screen_Case {
  const char* name;
  int x, y;  // the main screen's button or window
  int screen;
  int leave_x, leave_y;  // its return button
};

// The screen loop runs this screen, faded in from the dark, for a few
// passes. (A step's input ends with the pointer put where it rests, so that
// the step after it waits for those passes.)
void Faded_Into(int screen, int x, int y) {
  testenv::When([screen] { return running_screen == screen && Get_Fade_Percent() == 100; });
  testenv::When([screen] { return running_screen == screen && Get_Fade_Percent() == 0; })
      .wait(kSettle * kPass)
      .move(x, y);
}

bool Now() {
  return true;
}

class ScreenChangeTest : public MainScreenTest {
 protected:
  // From the map to the screen and back by its return button, through the
  // screen loop; the frames of both ways are checked.
  void Go_And_Come_Back(const Screen_Case& c) {
    testenv::Frame_Recording recording;
    int left = -1, entered = -1, back = -1;
    testenv::Install_Input_Gate(kPass);
    // The pointer rests on the button before it is clicked: the map's last
    // frame shows it there, as every frame after it does.
    testenv::On_Screen(Draw_Main_Screen).move(c.x, c.y).wait(kSettle * kPass).move(c.x, c.y);
    testenv::When(Now).check([&] { left = recording.Last(); }).click(c.x, c.y);
    Faded_Into(c.screen, c.x, c.y);
    testenv::When(Now).check([&] { entered = recording.Last(); }).click(c.leave_x, c.leave_y);
    Faded_Into(SCREEN_MAIN, c.x, c.y);
    testenv::When(Now).check([&] { back = recording.Last(); }).click(kGameButtonX, kGameButtonY);
    Install_Screen_Table();
    screen_table[SCREEN_GAME_MENU] = End_Loop;
    current_screen = SCREEN_MAIN;
    previous_screen = SCREEN_MAIN;
    try {
      Screen_Control();
    } catch (const testenv::Stuck_Input&) {
    }
    EXPECT_TRUE(testenv::All_Sent());
    testenv::Remove_Input_Gate();
    EXPECT_EQ(recording.Missed(), 0u);

    testenv::Page_Change change;
    // The buttons clicked show pressed, and the pointer rests on them.
    change.skip = {Button_Reach(c.x, c.y), Button_Reach(c.leave_x, c.leave_y)};
    change.tolerance = kAnimation;
    change.first = left;
    change.last = entered;
    EXPECT_TRUE(testenv::Shows_Only(recording.Frames(), change, std::string(c.name) + "_out"));
    change.first = entered;
    change.last = back;
    EXPECT_TRUE(testenv::Shows_Only(recording.Frames(), change, std::string(c.name) + "_back"));
  }
};

class ButtonScreenChangeTest : public ScreenChangeTest,
                               public ::testing::WithParamInterface<Screen_Case> {};

TEST_P(ButtonScreenChangeTest, ShowsTheMapThenBlackThenTheScreenAndBack) {
  Go_And_Come_Back(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    MainScreenButtons, ButtonScreenChangeTest,
    ::testing::Values(Screen_Case{"info", 494, 453, SCREEN_INFO, 555, 444},
                      Screen_Case{"leaders", 345, 453, SCREEN_LEADERS, 558, 451},
                      Screen_Case{"races", 420, 453, SCREEN_RACES, 555, 443},
                      Screen_Case{"planets", 122, 452, SCREEN_PLANET_SUMMARY, 474, 450},
                      Screen_Case{"colonies", 48, 452, SCREEN_COLONY_SUMMARY, 551, 455},
                      Screen_Case{"fleets", 198, 452, SCREEN_FLEETS, 576, 440}),
    [](const ::testing::TestParamInfo<Screen_Case>& info) { return info.param.name; });

}  // namespace
}  // namespace screentest
