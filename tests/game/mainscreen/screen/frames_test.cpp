// Frame goldens of the fixture galaxy: the whole galaxy, a zoomed view and
// the zoom box. A frame that differs is written as a PNG for a person to
// look at; once the picture is right its digest becomes the golden.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/video/video.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/settings.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/frame_golden.h"

namespace screentest {
namespace {

class FrameTest : public MainScreenTest {};

TEST_F(FrameTest, TheWholeGalaxy) {
  Draw_Frame();
  EXPECT_TRUE(test::Frame_Matches("whole_galaxy", 0x28f7842d1d8daebaull));
}

// The star date at the top right corner ends a few pixels short of the
// screen's right edge.
TEST_F(FrameTest, TheStarDateKeepsOffTheRightEdge) {
  settings.option_turn_flow = 1;
  Draw_Frame();
  const std::uint8_t background = testenv::Shown_Pixel(639, 0);
  int rightmost = -1;
  for (int y = 0; y < 14; ++y) {
    for (int x = 560; x < 640; ++x) {
      if (testenv::Shown_Pixel(x, y) != background) rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_GE(rightmost, 600);  // the date is there
  EXPECT_LE(rightmost, 635);
}

TEST_F(FrameTest, AZoomedView) {
  cur_map_scale = 10;
  zoom_count = 0;
  Center_Map(star[g.home].x, star[g.home].y);
  Update_Ship_Icons_In_Between_Turns();
  Draw_Frame();
  EXPECT_TRUE(test::Frame_Matches("zoomed_home", 0x11331fc90f3f1512ull));
}

TEST_F(FrameTest, TheZoomBox) {
  Draw_Still();
  zoom_count = 1;
  Start_Zoom_Box_Mode();
  testenv::Script().move(200, 150);
  testenv::Run_Frames(2);
  Set_Page_Off();
  Draw_Main_Screen_For_Zooming();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("zoom_box", 0xb75732584fe1ae62ull));
}

}  // namespace
}  // namespace screentest
