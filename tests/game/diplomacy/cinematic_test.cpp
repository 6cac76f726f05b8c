// The story-clip player: placement, playing to the last frame, stopping on a
// key or a button, and what it leaves behind.
#include <gtest/gtest.h>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/smack/smack.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "tests/support/headless_env.h"
#include "tools/standin/clip_writer.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace {

using testenv::Shown_Pixel;

// A 200 x 100 clip of three frames on a grey ramp: colour 20, then a
// 10 x 5 box of colour 30 at (20, 30), then also a pixel of colour 40 at
// (150, 80).
standin::Clip_Desc Desc() {
  standin::Clip_Desc desc;
  desc.frame_time_ms = 50;
  standin::Grid g(200, 100, 20);
  desc.frames.push_back(g);
  for (int y = 30; y < 35; ++y) {
    for (int x = 20; x < 30; ++x) g.at(x, y) = 30;
  }
  desc.frames.push_back(g);
  g.at(150, 80) = 40;
  desc.frames.push_back(g);
  for (int c = 0; c < 256; ++c) {
    const auto level = static_cast<std::uint8_t>(c / 4);
    desc.palette.push_back(standin::Rgb{level, level, level});
  }
  return desc;
}

void Screen_Below() {}

class CinematicTest : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    standin::Write_Clip(testenv::Game_Dir() + "/story.lbx", Desc());
  }
};

TEST_F(CinematicTest, PlaysEveryFrameCentredAndLeavesStencilRefresh) {
  function = Screen_Below;
  FULL_DRAW_SCREEN_FLAG = 0;
  Play_Cinematic("story.lbx", 0, 0);
  // The screen below was painted over: it redraws everything.
  EXPECT_EQ(FULL_DRAW_SCREEN_FLAG, 1);
  FULL_DRAW_SCREEN_FLAG = 0;
  // Centred: the clip's (0, 0) at (220, 190).
  EXPECT_EQ(Shown_Pixel(220, 190), 20);
  EXPECT_EQ(Shown_Pixel(219, 190), 0);
  EXPECT_EQ(Shown_Pixel(240, 220), 30);
  EXPECT_EQ(Shown_Pixel(370, 270), 40);  // the last frame was shown
  EXPECT_EQ(smk, nullptr);
  EXPECT_EQ(screen_refresh_flag, 3);
  EXPECT_EQ(function, Screen_Below);
}

// The screen below keeps its fields for afterwards, but they are not drawn
// over the clip.
TEST_F(CinematicTest, TheFieldsBelowStayButAreNotDrawnOverTheClip) {
  standin::Picture_Desc button;
  button.full_store = true;
  button.frames = {standin::Grid(20, 10, 77), standin::Grid(20, 10, 78)};
  std::vector<std::uint8_t> picture = standin::Write_Picture(button);
  Clear_Fields();
  const int field = Add_Button_Field(230, 200, nullptr, picture.data(), "", 0);
  Play_Cinematic("story.lbx", 0, 0);
  EXPECT_EQ(+Shown_Pixel(235, 205), 20);  // the clip's last frame, not the button
  EXPECT_EQ(fields_count, field + 1);
  EXPECT_EQ(draw_fields_flag, 1);
  Clear_Fields();
}

TEST_F(CinematicTest, HighClipSitsAQuarterDown) {
  Play_Cinematic("story.lbx", 0x100000, 0);
  EXPECT_EQ(Shown_Pixel(220, 95), 20);
  EXPECT_EQ(Shown_Pixel(220, 94), 0);
  EXPECT_EQ(Shown_Pixel(370, 175), 40);
  // A clip of its own screen fades out to black at its end.
  Play_Cinematic("story.lbx", 0x100000, 1);
  EXPECT_EQ(Shown_Pixel(220, 95), 0);
  EXPECT_EQ(fade_percent, 100);
}

TEST_F(CinematicTest, KeyOrButtonStopsTheClipEarly) {
  testenv::Script().key('x');
  Play_Cinematic("story.lbx", 0, 0);
  EXPECT_EQ(Shown_Pixel(220, 190), 20);
  EXPECT_EQ(Shown_Pixel(240, 220), 20);  // frame 1 never came
  EXPECT_EQ(Keyboard_Status(), 0);       // the key was taken
  EXPECT_EQ(Scan_Key(), 0);

  testenv::Script().hold(5, 5, 1, 50);
  Play_Cinematic("story.lbx", 0, 0);
  EXPECT_EQ(Shown_Pixel(370, 270), 20);
  EXPECT_EQ(smk, nullptr);
}

// A popup clip looks at the keys and the buttons before each frame: one
// pressed before it begins ends it before its first frame, and is taken.
TEST_F(CinematicTest, AKeyOrButtonBeforeAPopupClipShowsNoFrame) {
  for (const bool key : {true, false}) {
    SCOPED_TRACE(key ? "key" : "button");
    if (key) {
      testenv::Script().key('x');
    } else {
      testenv::Script().hold(5, 5, 1, 50);
    }
    testenv::Pump(1);
    Play_Cinematic("story.lbx", 0, 0);
    EXPECT_EQ(Shown_Pixel(220, 190), 0) << "a frame of the clip was shown";
    EXPECT_EQ(Keyboard_Status(), 0);
    EXPECT_EQ(Mouse_Buffer(), 0);
    EXPECT_EQ(smk, nullptr);
    EXPECT_EQ(FULL_DRAW_SCREEN_FLAG, 1);
    testenv::Pump(60);
  }
}

// The clip plays in the shared cache's memory: the cache is given up and
// comes back empty at the same size, known to the game again.
TEST_F(CinematicTest, TheCacheComesBackEmptyAfterTheClip) {
  standin::Write_Lbx(testenv::Game_Dir() + "/cached.lbx", {standin::Bytes(5000, 7)});
  global_cache_size = 400000;
  global_cache_seg = Allocate_Buffer_Space(global_cache_size);
  const std::int32_t empty = Get_Remaining_Buffer_Space(global_cache_seg);
  ASSERT_NE(Buffer_Reload("cached.lbx", 0, global_cache_seg), nullptr);
  ASSERT_LT(Get_Remaining_Buffer_Space(global_cache_seg), empty);
  for (const int mode : {0, 1}) {
    Play_Cinematic("story.lbx", 0, mode);
    ASSERT_NE(global_cache_seg, nullptr) << mode;
    EXPECT_EQ(global_cache_seg, buffer_space_seg) << mode;
    EXPECT_EQ(Get_Remaining_Buffer_Space(global_cache_seg), empty) << mode;
    Buffer_Reload("cached.lbx", 0, global_cache_seg);
  }
  Free_Buffer_Space();
  global_cache_seg = nullptr;
  global_cache_size = 0;
}

TEST_F(CinematicTest, MissingClipPlaysNothing) {
  Play_Cinematic("nosuch.lbx", 0, 1);
  EXPECT_EQ(smk, nullptr);
  EXPECT_EQ(screen_refresh_flag, 3);
  EXPECT_EQ(Shown_Pixel(320, 240), 0);
}

}  // namespace
