// Frame goldens of the fixture galaxy: the whole galaxy, a zoomed view and
// the zoom box. A frame that differs is written as a PNG for a person to
// look at; once the picture is right its digest becomes the golden.
#include <gtest/gtest.h>

#include "engine/video/video.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/ui/main_screen_state.h"
#include "game/services/mainscreen.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/frame_golden.h"

namespace screentest {
namespace {

class FrameTest : public MainScreenTest {};

TEST_F(FrameTest, TheWholeGalaxy) {
  Draw_Frame();
  EXPECT_TRUE(test::Frame_Matches("whole_galaxy", 0xd0b06686fea8faebull));
}

TEST_F(FrameTest, AZoomedView) {
  cur_map_scale = 10;
  zoom_count = 0;
  Center_Map(star[g.home].x, star[g.home].y);
  Update_Ship_Icons_In_Between_Turns();
  Draw_Frame();
  EXPECT_TRUE(test::Frame_Matches("zoomed_home", 0x61c0c5462d878167ull));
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
  EXPECT_TRUE(test::Frame_Matches("zoom_box", 0x6ead2de0f97bce92ull));
}

}  // namespace
}  // namespace screentest
