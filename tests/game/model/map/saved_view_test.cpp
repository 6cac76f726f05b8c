// The view a saved game keeps: where a new or loaded game starts it, with or
// without the screens' own start values; and the new game's movable boxes.
#include "game/model/map/saved_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/model/gamedata.h"
#include "game/model/moveable_box.h"
#include "game/model/newgame/new_game.h"
#include "game/model/notices.h"
#include "tests/game/model/game_fixture.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace {

class SavedViewTest : public testgame::GameTest {};

int screens_started = 0;

// A loaded game's defaults set the view it keeps whether the screens are
// there or not; with them, they start their own state once.
TEST_F(SavedViewTest, LoadedGameStartsTheViewItKeeps) {
  for (const bool screens : {false, true}) {
    screens_started = 0;
    screen_notices.game_defaults = nullptr;
    if (screens) screen_notices.game_defaults = [] { ++screens_started; };
    max_map_scale = 20;
    cur_map_scale = 10;
    star_bg_index = 0;
    box_off_flag[2] = -1;
    moveable_box[0].shown = 5;
    moveable_box[2].shown = 5;
    star[3].twinkle = 4;
    star[3].twinkle_end = 9;
    Set_Defaults();
    EXPECT_EQ(cur_map_scale, 20) << screens;
    EXPECT_EQ(star_bg_index, 2) << screens;
    // Hidden flags back to -1, 0, 0, 0, 0, copied into the boxes.
    EXPECT_EQ(box_off_flag[2], 0) << screens;
    EXPECT_EQ(moveable_box[0].shown, -1) << screens;
    EXPECT_EQ(moveable_box[2].shown, 0) << screens;
    EXPECT_EQ(star[3].twinkle, -1) << screens;
    EXPECT_EQ(star[3].twinkle_end, -1) << screens;
    EXPECT_EQ(screens_started, screens ? 1 : 0);
  }
  screen_notices = {};
}

TEST_F(SavedViewTest, NewGameBoxes) {
  given_chance_to_rename_home_star[3] = 1;
  moveable_box[4].x = 300;
  Kestin_Init();
  EXPECT_EQ(given_chance_to_rename_home_star[3], 0);
  const std::int16_t flags[5] = {-1, 0, -1, 0, 0};
  for (int i = 0; i < NUM_MOVEABLE_BOXES; ++i) {
    EXPECT_EQ(moveable_box[i].number, i);
    EXPECT_EQ(moveable_box_order[i], i);
    EXPECT_EQ(moveable_box[i].shown, flags[i]);
  }
  EXPECT_EQ(moveable_box[4].x, -1);
  EXPECT_EQ(moveable_box[4].y, -1);
  EXPECT_EQ(moveable_box[2].x, 22);
  EXPECT_EQ(moveable_box[2].y, 22);
  EXPECT_EQ(moveable_box[2].width, 200);
  EXPECT_EQ(moveable_box[2].height, 272);
  EXPECT_EQ(moveable_box[2].value[4], 200);
  EXPECT_EQ(moveable_box[2].value[5], 39);
  // The system display box starts at (22, 22); without its frame picture
  // its size stays.
  EXPECT_EQ(moveable_box[0].x, 22);
  EXPECT_EQ(moveable_box[0].y, 22);
  EXPECT_EQ(moveable_box[0].width, 0);
  // With the frame, the box takes its size.
  std::vector<standin::Bytes> entries(74, standin::Write_Sprite(standin::Grid(1, 1, 1)));
  entries[73] = standin::Write_Sprite(standin::Grid(120, 90, 3));
  standin::Write_Lbx(testenv::Game_Dir() + "/BUFFER0.LBX", entries);
  moveable_box[0].x = 300;
  Init_System_Display_Box();
  EXPECT_EQ(moveable_box[0].width, 120);
  EXPECT_EQ(moveable_box[0].height, 90);
  EXPECT_EQ(moveable_box[0].x, 300);
}

}  // namespace
