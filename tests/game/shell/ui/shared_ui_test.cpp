// The main screen's start values, the movable boxes' start places and the
// shared UI functions: star-name ramps, the triple frame, the message-box
// entry, and the saved pointer list.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "tests/game/model/game_fixture.h"
#include "tools/standin/picture_writer.h"

namespace {

class SharedUiTest : public testgame::GameTest {};

// The screens' part of a game's start values; the saved view is the model's
// (tests/game/model/map/saved_view_test.cpp).
TEST_F(SharedUiTest, StartValuesOfAGame) {
  game_type = GAME_SINGLE;
  global_var = 7;
  eta_star_id = 3;
  fleet_icon_selection_status[5] = 1;
  hotseat_map_scale[2] = 30;
  Kestin_Defaults();
  EXPECT_EQ(global_var, 0);
  EXPECT_EQ(eta_star_id, -1);
  EXPECT_EQ(mainscr_palette, -1);
  EXPECT_EQ(officer_scrn_type, 1);
  EXPECT_EQ(fleet_movement_bar_value, 102);
  EXPECT_EQ(remap_gray_percentages[9], 64);
  EXPECT_EQ(system_display_ring_radius[4], 69);
  EXPECT_EQ(black_hole_anim_count[9], 18);
  EXPECT_EQ(saved_boxes[4].state, NO_SAVED_BOX);
  EXPECT_EQ(fleet_icon_selection_status[5], 0);
  // The system box's hidden flag is copied into the hot-seat system boxes;
  // a single-player game keeps the hot-seat scales.
  std::int16_t shown;
  std::memcpy(&shown, hotseat_system_box[7] + 4, 2);
  EXPECT_EQ(shown, -1);
  EXPECT_EQ(hotseat_map_scale[2], 30);
  game_type = GAME_HOTSEAT;
  hotseat_fleet_box[1][1] = 9;
  Kestin_Defaults();
  EXPECT_EQ(hotseat_map_scale[2], 0);
  EXPECT_EQ(hotseat_fleet_box[1][1], 0);
  std::memcpy(&shown, hotseat_system_box[0] + 4, 2);
  EXPECT_EQ(shown, -1);
}

TEST_F(SharedUiTest, StarNameRamps) {
  selected_star_color_offset = 0;
  std::uint8_t c[8];
  // A monster: 4..11 in style 2.
  Get_Player_Font_Colors(9, 2, c, 0);
  EXPECT_EQ(c[0], 4);
  EXPECT_EQ(c[1], 11);
  EXPECT_EQ(c[2], 5);
  // A player with banner colour 4 ends one colour short.
  player[1].banner = 4;
  const int base = main_palette_player_colors[4];
  Get_Player_Font_Colors(1, 1, c, 0);
  EXPECT_EQ(c[0], base + 1);
  EXPECT_EQ(c[7], base + 5);
  player[1].banner = 2;
  Get_Player_Font_Colors(1, 1, c, 0);
  EXPECT_EQ(c[7], main_palette_player_colors[2] + 6);
  // Gray banner and no owner.
  player[2].banner = 3;
  Get_Player_Font_Colors(2, 0, c, 0);
  EXPECT_EQ(c[0], 12);
  EXPECT_EQ(c[1], 22);
  Get_Player_Font_Colors(-1, 0, c, 0);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 14);
  // The highlight raises entries 1..7 by kind, at most last + 8.
  selected_star_color_offset = 3;
  Get_Player_Font_Colors(9, 0, c, 1);
  EXPECT_EQ(c[0], 4);
  EXPECT_EQ(c[1], 14);
  Get_Player_Font_Colors(2, 0, c, 1);
  EXPECT_EQ(c[1], 22 + 3 * 7 / 4);
  Get_Player_Font_Colors(-1, 0, c, 1);
  EXPECT_EQ(c[1], 14 + 4);
  selected_star_color_offset = 20;
  Get_Player_Font_Colors(9, 0, c, 1);
  EXPECT_EQ(c[1], 11 + 8);
  Get_Player_Font_Colors(9, 0, c, 0);  // not highlighted: no offset
  EXPECT_EQ(c[1], 11);
}

TEST_F(SharedUiTest, TripleFrameRotatesItsColours) {
  const std::uint8_t colors[8] = {10, 11, 12, 13, 14, 15, 16, 17};
  Set_Page_Off();
  Draw_Multi_Colored_Box(100, 100, 140, 130, colors, 0);
  // Three rings; the inside of the frame stays empty.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NE(testenv::Off_Pixel(120, 100 + k), 0) << k;
    EXPECT_NE(testenv::Off_Pixel(140 - k, 115), 0) << k;
    EXPECT_NE(testenv::Off_Pixel(120, 130 - k), 0) << k;
    EXPECT_NE(testenv::Off_Pixel(100 + k, 115), 0) << k;
  }
  EXPECT_EQ(testenv::Off_Pixel(120, 103), 0);
  EXPECT_EQ(testenv::Off_Pixel(104, 115), 0);
  // The colours come from the ramp; another start moves them along.
  std::array<std::uint8_t, 20> first{};
  for (int x = 0; x < 20; ++x) first[x] = testenv::Off_Pixel(105 + x, 100);
  for (std::uint8_t v : first) {
    EXPECT_GE(v, 10);
    EXPECT_LE(v, 17);
  }
  Draw_Multi_Colored_Box(100, 100, 140, 130, colors, 3);
  bool moved = false;
  for (int x = 0; x < 20; ++x) moved |= testenv::Off_Pixel(105 + x, 100) != first[x];
  EXPECT_TRUE(moved);
}

TEST_F(SharedUiTest, UserBoxKinds) {
  Set_Refresh_Differential();
  Start_Service_Log();
  std::int16_t redraw = 0;
  // With no box pictures the boxes record their calls and return at once;
  // a confirmation then answers no.
  EXPECT_EQ(User_Box(&redraw, "Scrap?", USER_BOX_CONFIRM), 0);
  EXPECT_EQ(redraw, 1);
  EXPECT_EQ(Get_Refresh_Mode(), 3);
  EXPECT_EQ(User_Box(&redraw, "Warn", USER_BOX_WARNING), -1);
  EXPECT_EQ(User_Box(&redraw, "Hi", 9), -1);
  global_var = -5;
  EXPECT_EQ(User_Box(&redraw, "Later", USER_BOX_TIMED), -1);
  EXPECT_EQ(global_var, 0);
  global_var = -1;
  User_Box(&redraw, "Titled", USER_BOX_TIMED_TITLED);
  EXPECT_EQ(global_var, USER_BOX_DEFAULT_TICKS);
  const auto& log = Service_Log();
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[log.size() - 5].name, "Confirmation_Box");
  EXPECT_EQ(log[log.size() - 4].name, "Warning_Box");
  EXPECT_EQ(log[log.size() - 3].name, "Message_Box");
  EXPECT_EQ(log[log.size() - 2].name, "Timed_Text_Box");
  EXPECT_EQ(log[log.size() - 1].name, "Timed_Text_Box");
}

TEST_F(SharedUiTest, SavedPointerListKeepsTenEntries) {
  s_mouse_list many[14];
  for (int i = 0; i < 14; ++i) many[i] = {static_cast<std::int16_t>(i + 1), 0, 0, 0, 639, 479};
  Set_Mouse_List(many, 14);
  Save_Mouse_List();
  EXPECT_EQ(saved_mouse_list_count, 10);
  EXPECT_EQ(Was_Mouse_List_Saved(), 1);
  Set_Mouse_List(mouse_list_arrow, 1);
  Restore_Mouse_List();
  EXPECT_EQ(current_mouse_list_count, 10);
  EXPECT_EQ(current_mouse_list[9].image_num, 10);
  EXPECT_EQ(Was_Mouse_List_Saved(), 0);
  // A second restore installs an empty list.
  Restore_Mouse_List();
  EXPECT_EQ(current_mouse_list_count, 0);
  Save_Mouse_List();
  Clear_Saved_Mouse_List();
  EXPECT_EQ(Was_Mouse_List_Saved(), 0);
}

// The picture is measured in a bitmap of the size asked for: a larger one is
// cut to it, not drawn past it.
TEST_F(SharedUiTest, PictureSizeMeasuredWithinTheSizeAskedFor) {
  standin::Grid g(40, 30);
  for (int y = 2; y < 30; ++y)
    for (int x = 3; x < 40; ++x) g.at(x, y) = 5;
  std::vector<std::uint8_t> picture = standin::Write_Sprite(g);
  screen_seg = Allocate_Space(20000);
  const struct {
    int width, height, measured_width, measured_height;
  } cases[] = {{40, 30, 37, 28}, {60, 60, 37, 28}, {10, 8, 7, 6}};
  for (const auto& c : cases) {
    std::int16_t w = -1, h = -1;
    Get_Picture_Actual_Size(picture.data(), c.width, c.height, &w, &h);
    EXPECT_EQ(w, c.measured_width) << c.width;
    EXPECT_EQ(h, c.measured_height) << c.width;
  }
}

}  // namespace
