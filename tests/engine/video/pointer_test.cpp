// The pointer on the screen and in the off page: drawn at the even column at
// or left of the pointer, cut at the page edges, and gone without a trace
// when it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "platform/platform.h"
#include "tests/support/headless_env.h"

namespace {

using testenv::Off_Pixel;
using testenv::Pump;
using testenv::Script;
using testenv::Shown_Pixel;

constexpr std::uint8_t kBackground = 3;
constexpr std::uint8_t kInk = 200;

class Pointer : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Image 1 solid, image 2 a single dot in its corner.
    images.assign(20 * MOUSE_IMAGE_BYTES, 0);
    std::memset(images.data(), kInk, MOUSE_IMAGE_BYTES);
    images[MOUSE_IMAGE_BYTES] = kInk + 1;
    mouse_palette = images.data();
    list[0] = {1, 0, 0, 0, 639, 479};
    Set_Mouse_List(list, 1);
    std::memset(off_page_buffer, kBackground, 640 * 480);
  }
  void TearDown() override {
    mouse_palette = nullptr;
    HeadlessTest::TearDown();
  }
  // Pixels of the shown page that differ from the background.
  static int Ink_Count() {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) n += Shown_Pixel(x, y) != kBackground;
    return n;
  }
  std::vector<std::uint8_t> images;
  s_mouse_list list[1];
};

TEST_F(Pointer, CornerPointerDrawsOnePixelAndLeavesNothingBehind) {
  Script().move(639, 479);
  Pump();
  testenv::Run_Frames(1);
  EXPECT_EQ(Shown_Pixel(638, 479), kInk);
  EXPECT_EQ(Shown_Pixel(639, 479), kBackground);
  EXPECT_EQ(Ink_Count(), 1);
  // Moving away between frames restores the corner.
  Script().move(100, 100);
  Pump();
  EXPECT_EQ(Shown_Pixel(638, 479), kBackground);
  EXPECT_EQ(Ink_Count(), 24 * 24);
}

TEST_F(Pointer, OddXStartsOneColumnLeft) {
  Script().move(101, 51);
  Pump();
  testenv::Run_Frames(1);
  EXPECT_EQ(Shown_Pixel(100, 51), kInk);
  EXPECT_EQ(Shown_Pixel(123, 74), kInk);
  EXPECT_EQ(Shown_Pixel(124, 51), kBackground);
  EXPECT_EQ(Shown_Pixel(99, 51), kBackground);
  EXPECT_EQ(Ink_Count(), 24 * 24);
}

TEST_F(Pointer, MovesWithoutTraceAcrossTheScreen) {
  testenv::Run_Frames(1);
  // Including blocks that straddle a 64 KB bank in mid-row and the edges.
  for (auto [x, y] : {std::pair{5, 5},
                      {631, 90},
                      {17, 101},
                      {639, 3},
                      {0, 470},
                      {333, 479},
                      {638, 400},
                      {320, 240}}) {
    Script().move(x, y);
    Pump();
    int columns = std::min(24, 640 - x), rows = std::min(24, 480 - y);
    EXPECT_EQ(Ink_Count(), columns * rows) << x << "," << y;
    EXPECT_EQ(Shown_Pixel(x & ~1, y), kInk);
  }
}

TEST_F(Pointer, PartialFramesCarryThePointerButTheOffPageNeverKeepsIt) {
  Set_Refresh_Differential();
  testenv::Run_Frames(1);
  for (auto [x, y] : {std::pair{200, 200}, {201, 220}, {639, 479}, {0, 0}}) {
    // The callback does not draw: the next frame moves the pointer.
    Save_Mouse_State();
    Script().move(x, y);
    Pump();
    Restore_Mouse_State();
    testenv::Run_Frames(1);
    int columns = std::min(24, 640 - x), rows = std::min(24, 480 - y);
    EXPECT_EQ(Ink_Count(), columns * rows) << x << "," << y;
    EXPECT_EQ(Off_Pixel(x & ~1, y), kBackground);
  }
}

TEST_F(Pointer, NoPointerForShapesOutsideTheImages) {
  for (std::int16_t shape : {0, -1, 21, 400}) {
    list[0].image_num = shape;
    Set_Mouse_List(list, 1);
    testenv::Run_Frames(1);
    Script().move(50 + shape % 7, 60);
    Pump();
    EXPECT_EQ(Ink_Count(), 0) << shape;
  }
  // Image 2 of the twenty: its one dot.
  list[0].image_num = 2;
  Set_Mouse_List(list, 1);
  testenv::Run_Frames(1);
  EXPECT_EQ(Ink_Count(), 1);
}

TEST_F(Pointer, NotDrawnWhileAFrameIsPresentedOrDrawingIsSuspended) {
  testenv::Run_Frames(1);
  toggle_flag = 1;
  Script().move(10, 10);
  Pump();
  EXPECT_EQ(Pointer_X(), 10);
  EXPECT_EQ(Shown_Pixel(10, 10), kBackground);
  toggle_flag = 0;
  Save_Mouse_State();
  Script().move(300, 10);
  Pump();
  EXPECT_EQ(Shown_Pixel(300, 10), kBackground);
  Restore_Mouse_State();
  Script().move(400, 10);
  Pump();
  EXPECT_EQ(Shown_Pixel(400, 10), kInk);
}

TEST_F(Pointer, OffPageDrawIsCutAtThePage) {
  mouse_x = 630;
  mouse_y = 470;
  Save_Mouse_Off_Page();
  Draw_Mouse_Off_Page();
  EXPECT_EQ(Off_Pixel(630, 470), kInk);
  EXPECT_EQ(Off_Pixel(639, 479), kInk);
  // Nothing spilled into the next row's start or past the page.
  EXPECT_EQ(Off_Pixel(0, 471), kBackground);
  EXPECT_EQ(off_page_buffer[640 * 480], 0);
  Restore_Mouse_Off_Page();
  EXPECT_EQ(Off_Pixel(639, 479), kBackground);
  // Positions off the page draw nothing.
  mouse_x = -30;
  mouse_y = 700;
  Save_Mouse_Off_Page();
  Draw_Mouse_Off_Page();
  Restore_Mouse_Off_Page();
  EXPECT_EQ(off_page_buffer[640 * 480], 0);
}

TEST_F(Pointer, UnusedOffPageHelpersKeepTheLastDrawnPosition) {
  last_on_page_mouse_x = 7;
  last_on_page_mouse_y = 9;
  // 28 columns from the 4-pixel group at or left of the pointer, cut at the
  // page's right and bottom edges.
  for (auto [x, y] : {std::pair{101, 50}, std::pair{630, 470}}) {
    mouse_x = static_cast<std::int16_t>(x);
    mouse_y = static_cast<std::int16_t>(y);
    Save_Mouse_From_Off_Page();
    Draw_Mouse_To_Off_Page();
    EXPECT_EQ(Off_Pixel(x, y), kInk);
    EXPECT_EQ(Off_Pixel(x - 1, y), kBackground);
    EXPECT_EQ(Off_Pixel(std::min(x + 23, 639), std::min(y + 23, 479)), kInk);
    // Spoil the row from the group start on, 32 bytes (past the page's
    // right edge they run on into the next row).
    std::memset(off_page_buffer + (x & ~3) + 640 * y, 77, 32);
    Restore_Mouse_From_Off_Page();
    EXPECT_EQ(Off_Pixel(x, y), kBackground);
    EXPECT_EQ(Off_Pixel(x & ~3, y), kBackground);
    EXPECT_EQ(Off_Pixel(std::min(x + 23, 639), std::min(y + 23, 479)), kBackground);
    EXPECT_EQ(off_page_buffer[640 * 480], 0);
    // The bytes beyond the 28 columns (or the row) were not saved.
    EXPECT_EQ(off_page_buffer[(x & ~3) + 640 * y + 28], 77);
    std::memset(off_page_buffer + (x & ~3) + 640 * y, kBackground, 32);
  }
  EXPECT_EQ(last_on_page_mouse_x, 7);
  EXPECT_EQ(last_on_page_mouse_y, 9);
}

}  // namespace
