// The galaxy map's view arithmetic: the transform, centring and its clamps,
// the jump of a short scroll, the drifting star layers, zooming out around
// the centre and the zoom box's rectangle.
#include "game/mainscreen/map/view.h"

#include <gtest/gtest.h>

#include "game/mainscreen/map/map_draw.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

// The largest galaxy: 1518 by 1200 map units, whole at scale 30.
void Huge_Map(int scale) {
  MAP_MAX_X = 1518;
  MAP_MAX_Y = 1200;
  max_map_scale = 30;
  max_zoom_count = 3;
  cur_map_scale = static_cast<std::int16_t>(scale);
  cur_map_x = cur_map_y = 0;
  far_star_x = far_star_y = mid_star_x = mid_star_y = near_star_x = near_star_y = 0;
}

class ViewTest : public GalaxyTest {};

TEST_F(ViewTest, MapPointsToScreenPixels) {
  Huge_Map(10);
  struct Case {
    int scale, ox, oy, mx, my, sx, sy;
  } cases[] = {
      {10, 0, 0, 0, 0, 21, 21},         {10, 0, 0, 505, 399, 526, 420},
      {30, 0, 0, 1518, 1200, 527, 421}, {15, 100, 50, 115, 80, 31, 41},
      {20, 200, 200, 199, 199, 21, 21},  // truncation toward zero
      {15, 300, 0, 290, 0, 15, 21},      // left of the window
  };
  for (const Case& c : cases) {
    cur_map_scale = static_cast<std::int16_t>(c.scale);
    cur_map_x = static_cast<std::int16_t>(c.ox);
    cur_map_y = static_cast<std::int16_t>(c.oy);
    std::int16_t x, y;
    Get_PointXY_Draw_Coords(c.mx, c.my, &x, &y);
    EXPECT_EQ(x, c.sx) << c.scale << " " << c.mx;
    EXPECT_EQ(y, c.sy) << c.scale << " " << c.my;
  }
  const int s = Add_Star(300, 250);
  cur_map_scale = 10;
  cur_map_x = 100;
  cur_map_y = 100;
  std::int16_t x, y;
  Get_Star_Draw_Coords(s, &x, &y);
  EXPECT_EQ(x, 221);
  EXPECT_EQ(y, 171);
  EXPECT_TRUE(Star_On_Screen(s));
  cur_map_x = 400;
  EXPECT_FALSE(Star_On_Screen(s));
}

TEST_F(ViewTest, CentringKeepsTheOriginInsideTheMap) {
  Huge_Map(10);
  struct Case {
    int scale, mx, my, ox, oy;
  } cases[] = {
      {10, 759, 600, 506, 400},     // the middle of the galaxy
      {10, 10, 10, 0, 0},           // clamped low
      {10, 1500, 1190, 1012, 800},  // clamped high: 1518 - 506, 1200 - 400
      {15, 759, 600, 380, 300},     // 759 - 253 x 1.5
      {20, 1400, 100, 506, 0},      // 1518 - 1012
      {30, 759, 600, 0, 0},         // the whole galaxy: always 0
  };
  for (const Case& c : cases) {
    cur_map_scale = static_cast<std::int16_t>(c.scale);
    cur_map_x = cur_map_y = 0;
    Center_Map(c.mx, c.my);
    EXPECT_EQ(cur_map_x, c.ox) << c.scale << " " << c.mx;
    EXPECT_EQ(cur_map_y, c.oy) << c.scale << " " << c.my;
    EXPECT_EQ(draw_main_screen_to_back, 1);
    draw_main_screen_to_back = 0;
  }
}

TEST_F(ViewTest, ShortScrollsJumpWithoutMovingTheStarLayers) {
  Huge_Map(10);
  cur_map_x = 300;
  cur_map_y = 300;
  // The target origin lies exactly 50 units away by the octagonal distance:
  // 40 + 20 / 2.
  Scroll_Map(300 + 253 + 40, 300 + 200 + 20);
  EXPECT_EQ(cur_map_x, 340);
  EXPECT_EQ(cur_map_y, 320);
  EXPECT_EQ(far_star_x, 0);
  EXPECT_EQ(draw_main_screen_to_back, 1);
  // At the largest scale a scroll changes nothing.
  Huge_Map(30);
  Scroll_Map(1000, 1000);
  EXPECT_EQ(cur_map_x, 0);
  EXPECT_EQ(cur_map_y, 0);
}

TEST_F(ViewTest, StarLayersDriftTheSameWayWhicheverWayTheViewMoves) {
  Huge_Map(10);
  cur_map_x = 500;
  cur_map_y = 500;
  Get_New_Paralax_XYs(530, 500, 1);
  EXPECT_EQ(far_star_x, 30);
  EXPECT_EQ(mid_star_x, 60);
  EXPECT_EQ(near_star_x, 120);
  EXPECT_EQ(far_star_y, 0);
  Get_New_Paralax_XYs(470, 440, 1);  // the other way: the same drift
  EXPECT_EQ(far_star_x, 60);
  EXPECT_EQ(near_star_x, 240);
  EXPECT_EQ(far_star_y, 60);
  EXPECT_EQ(near_star_y, 240);
  // Split into steps, and kept on the 640 by 480 tiles.
  Get_New_Paralax_XYs(500 + 700, 500, 2);
  EXPECT_EQ(far_star_x, 60 + 350);
  EXPECT_EQ(mid_star_x, (120 + 700) % 640);
  EXPECT_EQ(near_star_x, (240 + 1400) % 640);
  Get_New_Paralax_XYs(500, 500, 0);  // no division by zero, no drift
  EXPECT_EQ(far_star_x, 410);
}

TEST_F(ViewTest, ZoomingOutKeepsTheCentreAndClampsTheOrigin) {
  Huge_Map(10);
  zoom_count = 0;
  cur_map_x = 600;
  cur_map_y = 500;
  Zoom_Out_View();
  EXPECT_EQ(cur_map_scale, 15);
  EXPECT_EQ(zoom_count, 1);
  EXPECT_EQ(cur_map_x, 600 - 506 / 4);
  EXPECT_EQ(cur_map_y, 500 - 400 / 4);
  EXPECT_GT(far_star_x + far_star_y, 0);  // the layers followed
  // Near the top left: clamped at 0.
  cur_map_x = 20;
  cur_map_y = 30;
  Zoom_Out_View();
  EXPECT_EQ(cur_map_scale, 20);
  EXPECT_EQ(cur_map_x, 0);
  EXPECT_EQ(cur_map_y, 0);
  // Near the bottom right: clamped at (30 - 20) x 50.6 and x 40.
  cur_map_scale = 20;
  cur_map_x = 1000;
  cur_map_y = 800;
  Zoom_Out_View();
  EXPECT_EQ(cur_map_scale, 30);
  EXPECT_EQ(cur_map_x, 0);  // the whole galaxy
  EXPECT_EQ(cur_map_y, 0);
  cur_map_scale = 15;
  cur_map_x = 1000;
  cur_map_y = 800;
  Zoom_Out_View();
  EXPECT_EQ(cur_map_scale, 20);
  EXPECT_EQ(cur_map_x, 506);
  EXPECT_EQ(cur_map_y, 400);
  // The whole galaxy shown: nothing moves.
  Huge_Map(30);
  Zoom_Out_View();
  EXPECT_EQ(cur_map_scale, 30);
}

TEST_F(ViewTest, TheZoomBoxFollowsThePointerInsideTheWindow) {
  Huge_Map(30);
  struct Case {
    int zoom, px, py, x, y, w, h;
  } cases[] = {
      {2, 100, 100, 100, 100, 337, 266},  // scale 20 of 30
      {0, 5, 5, 22, 22, 168, 133},        // left of the window: at its edge
      {1, 400, 300, 273, 220, 253, 200},  // would pass the right and bottom
      {2, 198, 153, 198, 153, 337, 266},  // 198 + 337 = 535: still fits
      {2, 199, 154, 189, 154, 337, 266},  // 536 is too far
  };
  for (const Case& c : cases) {
    zoom_count = static_cast<std::int16_t>(c.zoom);
    int x, y, w, h;
    Zoom_Box_Rectangle(c.px, c.py, &x, &y, &w, &h);
    EXPECT_EQ(w, c.w) << c.zoom;
    EXPECT_EQ(h, c.h) << c.zoom;
    EXPECT_EQ(x, c.x) << c.px;
    EXPECT_EQ(y, c.y) << c.py;
  }
}

}  // namespace
