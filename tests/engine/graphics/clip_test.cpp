/*
 * Exercises the clipped fill routines on the blank off page that DrawingTest clears, checking
 * results through its at, count and view helpers. The routines share the screen_window corners set
 * by Set_Window, the clipping switch turned by Clip_On and Clip_Off, and the glass_remap_colors
 * tables that the tint, darken and gradient fills read. Corners may come in either order. With
 * clipping on, the fills keep to the window; with it off, they keep to the 640x480 page. SetUp is
 * called again inside loops so that each case starts from a zeroed page and palette.
 */
#include "engine/graphics/clip.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/graphics/glass.h"
#include "tests/engine/graphics/drawing_fixture.h"

using Rows = std::vector<std::string>;

class ClipTest : public DrawingTest {};

TEST_F(ClipTest, SetWindowClampsToTheScreen) {
  // Both corners are clamped into the page, so -5 becomes 0 and 700 becomes 639. Save_Window and
  // Restore_Window bring back the 10,20,30,40 window after Reset_Window has widened it to the full
  // screen.
  Set_Window(-5, -1, 700, 480);
  EXPECT_EQ(screen_window_x1, 0);
  EXPECT_EQ(screen_window_y1, 0);
  EXPECT_EQ(screen_window_x2, 639);
  EXPECT_EQ(screen_window_y2, 479);
  Set_Window(10, 20, 30, 40);
  Save_Window();
  Reset_Window();
  EXPECT_EQ(screen_window_x2, 639);
  Restore_Window();
  EXPECT_EQ(screen_window_x1, 10);
  EXPECT_EQ(screen_window_y2, 40);
}

TEST_F(ClipTest, FillSwapsReversedCornersAndSplitsNothing) {
  // The corners are swapped to x 1..6 and y 1..3, giving six columns on three rows with a clear
  // border around them.
  Fill(6, 3, 1, 1, 7);
  EXPECT_EQ(view(0, 0, 8, 5), (Rows{"........", ".777777.", ".777777.", ".777777.", "........"}));
  // Widths across 4-pixel groups: every pixel from x1 to x2 is written.
  for (int x1 : {8, 9, 10, 11}) {
    for (int w : {1, 2, 3, 4, 5, 8, 9}) {
      // A fresh page makes count(5) see only this fill. For x1 = 9 and w = 5, columns 9..13 cross
      // the group edge at 12, and exactly five pixels are set.
      SetUp();
      Fill(x1, 10, x1 + w - 1, 10, 5);
      EXPECT_EQ(count(5), w) << x1 << " " << w;
      EXPECT_EQ(at(x1, 10), 5);
      EXPECT_EQ(at(x1 + w - 1, 10), 5);
      EXPECT_EQ(at(x1 - 1, 10), 0);
      EXPECT_EQ(at(x1 + w, 10), 0);
    }
  }
}

TEST_F(ClipTest, FillsKeepToTheWindowWhileClippingIsOn) {
  Set_Window(100, 100, 199, 199);
  Clip_On();
  // Only column 199 of x 199..250 lies in the window, over rows 150..160, which gives 11 pixels.
  // The next fill starts at 200, just past the window, and draws nothing.
  Fill(199, 150, 250, 160, 3);
  EXPECT_EQ(count(3), 11);
  EXPECT_EQ(at(199, 150), 3);
  EXPECT_EQ(at(199, 160), 3);
  Fill(200, 150, 250, 160, 4);
  EXPECT_EQ(count(4), 0);
  // A window with reversed corners draws nothing.
  Set_Window(50, 50, 40, 40);
  Fill(0, 0, 639, 479, 9);
  Dot(45, 45, 9);
  EXPECT_EQ(count(9), 0);
  // Reversed in one direction only: a rectangle spanning the gap still draws
  // nothing, by every fill.
  const std::uint8_t list[4] = {9, 9, 9, 9};
  // Glass 3 now maps every colour to 9, so any pixel the tint fill touched would show up in
  // count(9).
  for (int c = 0; c < 256; ++c) glass_remap_colors[3][c] = 9;
  // The first window is reversed in x only, across every row. The second is reversed in y only,
  // across every column.
  for (auto window : {std::array<int, 4>{50, 0, 40, 479}, std::array<int, 4>{0, 50, 639, 40}}) {
    Set_Window(window[0], window[1], window[2], window[3]);
    Fill(0, 0, 639, 479, 9);
    Interlaced_Fill(0, 0, 639, 479, 9, 9);
    Tri_Interlaced_Fill(0, 0, 639, 479, 9, 9, 9);
    Tint_Fill(0, 0, 639, 479, 3);
    Gray_Scale_Fill(0, 0, 639, 479, list, 4, 0);
    Interlaced_Gray_Scale_Fill(0, 0, 639, 479, list, list, 4, 0);
    Dot(45, 45, 9);
    EXPECT_EQ(count(9), 0) << window[0] << "," << window[1];
  }
  Clip_Off();
  // With clipping off, the reversed window no longer matters, and the page bounds let both pixels
  // through.
  Fill(0, 0, 1, 0, 9);
  EXPECT_EQ(count(9), 2);
}

TEST_F(ClipTest, OffPageCoordinatesAreCutAtThePageWithClippingOff) {
  Clip_Off();
  // Glass 0 is made the identity, so the tint fill below leaves colours as they are and can only
  // show itself by writing outside the page.
  for (int c = 0; c < 256; ++c) glass_remap_colors[0][c] = static_cast<std::uint8_t>(c);
  // Canaries in the slack bytes after the page.
  std::fill(page() + screen_pixel_size, page() + screen_pixel_size + 46, std::uint8_t{0xEE});
  // The fill is cut to x 630..639 and y 470..479, which is 100 pixels. The next fill is cut to
  // 0..1 by 0..1, which is 4 pixels.
  Fill(630, 470, 700, 520, 2);
  Fill(-20, -20, 1, 1, 2);
  Dot(640, 0, 2);
  Dot(-1, 5, 2);
  Dot(3, 480, 2);
  Tint_Fill(600, 470, 2000, 2000, 0);
  // The fill is cut to columns 0..2 and rows 478..479. Row 478, the first visible row, takes
  // colour 1 and row 479 takes colour 2.
  Tri_Interlaced_Fill(-100, 478, 2, 900, 1, 2, 3);
  EXPECT_EQ(at(639, 479), 2);
  EXPECT_EQ(at(0, 0), 2);
  for (int i = 0; i < 46; ++i) ASSERT_EQ(page()[screen_pixel_size + i], 0xEE);
  // 10x10 and 2x2 from the fills, three pixels of row 479 from the last.
  EXPECT_EQ(count(2), 100 + 4 + 3);
}

TEST_F(ClipTest, InterlacedFillsCountRowsFromTheFirstVisibleRow) {
  Interlaced_Fill(0, 0, 2, 3, 1, 2);
  EXPECT_EQ(view(0, 0, 3, 4), (Rows{"111", "222", "111", "222"}));
  SetUp();
  Interlaced_Fill(2, 3, 0, 0, 1, 2);  // reversed: nothing
  EXPECT_EQ(count(0), screen_pixel_size);
  Set_Window(0, 2, 639, 479);
  Clip_On();
  // Rows 0 and 1 are outside the window, so row 2 is the first one drawn and takes the first
  // colour.
  Interlaced_Fill(0, 0, 1, 4, 1, 2);
  EXPECT_EQ(view(0, 0, 2, 5), (Rows{"..", "..", "11", "22", "11"}));
  SetUp();
  // Here the reversed corners are swapped and drawn, and rows 0..4 cycle through 1, 2, 3, 1, 2.
  Tri_Interlaced_Fill(1, 4, 0, 0, 1, 2, 3);
  EXPECT_EQ(view(0, 0, 2, 5), (Rows{"11", "22", "33", "11", "22"}));
}

TEST_F(ClipTest, TintFillPassesEveryPixelThroughTheGlassTable) {
  for (int c = 0; c < 256; ++c) glass_remap_colors[5][c] = static_cast<std::uint8_t>(c + 1);
  for (int c = 0; c < 256; ++c) glass_remap_colors[0][c] = static_cast<std::uint8_t>(c + 20);
  // This fills 40 columns on two rows, 80 pixels of colour 10, and glass 5 then turns each of them
  // into 11.
  Fill(3, 0, 42, 1, 10);
  Tint_Fill(3, 0, 42, 1, 5);
  EXPECT_EQ(count(11), 80);
  EXPECT_EQ(at(42, 1), 11);
  EXPECT_EQ(at(43, 1), 0);
  // Darken_Fill reads the glass 0 table, so the cleared pixel 0 becomes 20.
  Darken_Fill(0, 0, 0, 0);
  EXPECT_EQ(at(0, 0), 20);
  // Glass numbers outside 0..15 are refused.
  Tint_Fill(0, 5, 5, 5, 16);
  Tint_Fill(0, 5, 5, 5, -1);
  EXPECT_EQ(at(0, 5), 0);
}

TEST_F(ClipTest, GrayScaleFillMapsByBrightness) {
  set_color(1, 0, 0, 0);     // level 0 of 4
  set_color(2, 63, 63, 63);  // brightness 157: level 3
  set_color(3, 40, 0, 0);    // 40 * 4 / 158 = 1
  set_color(4, 0, 0, 63);    // 31 * 4 / 158 = 0
  for (int c = 1; c <= 4; ++c) at(c, 0) = static_cast<std::uint8_t>(c);
  const std::uint8_t list[4] = {20, 21, 22, 23};
  // The corners are given reversed. Levels 0, 3, 1 and 0 pick list entries 20, 23, 21 and 20,
  // shown as K, N, L and K.
  Gray_Scale_Fill(4, 0, 1, 0, list, 4, 0);
  EXPECT_EQ(view(1, 0, 4, 1), (Rows{"KNLK"}));
  for (int c = 1; c <= 4; ++c) at(c, 0) = static_cast<std::uint8_t>(c);
  // Inversion takes each level from the other end, giving 23, 20, 22 and 23.
  Gray_Scale_Fill(1, 0, 4, 0, list, 4, 1);  // inverted
  EXPECT_EQ(view(1, 0, 4, 1), (Rows{"NKMN"}));
  // No levels: refused.
  Gray_Scale_Fill(0, 1, 4, 1, list, 0, 0);
  Gray_Scale_Fill(0, 1, 4, 1, list, -3, 0);
  EXPECT_EQ(view(0, 1, 5, 1), (Rows{"....."}));
  // Interlaced: list 1 on the first row.
  const std::uint8_t list2[4] = {30, 31, 32, 33};
  // The pixels are 0 and colour 0 is black, which is level 0. Rows alternate between list[0] = 20
  // (K) and list2[0] = 30 (U).
  Interlaced_Gray_Scale_Fill(0, 2, 0, 4, list, list2, 4, 0);
  EXPECT_EQ(view(0, 2, 1, 3), (Rows{"K", "U", "K"}));
}

TEST_F(ClipTest, GradientFillChoosesByType) {
  for (int c = 0; c < 256; ++c) glass_remap_colors[0][c] = 8;
  for (int c = 0; c < 256; ++c) glass_remap_colors[2][c] = 9;
  const std::uint8_t colors[2] = {2, 0};
  struct Case {
    int type;
    int expected;
  } cases[] = {{1, 2}, {2, 0}, {3, 8}, {15, 9}, {16, 2}, {0, 0}, {99, 0}};
  for (const Case& c : cases) {
    at(0, 0) = 0;
    Gradient_Fill(0, 0, 0, 0, c.type, colors, 1);
    EXPECT_EQ(at(0, 0), c.expected) << "type " << c.type;
  }
}

TEST_F(ClipTest, BoxDrawsNestedFrames) {
  // The box is six columns by five rows from the corner. Two nested frames leave only columns 2..3
  // of row 2 clear.
  Box(0, 0, 6, 5, 2, 3);
  EXPECT_EQ(view(0, 0, 7, 6),
            (Rows{"333333.", "333333.", "33..33.", "333333.", "333333.", "......."}));
  SetUp();
  Box(1, 1, 10, 10, 0, 3);
  Box(1, 1, 10, 10, -2, 3);
  EXPECT_EQ(count(3), 0);
  // Window and page keep to the box's parts inside them.
  Set_Window(0, 0, 3, 479);
  Clip_On();
  // The box covers columns 2..5 and rows 0..2. The window ends at column 3, so only the left part
  // of the frame remains.
  Box(2, 0, 4, 3, 1, 4);
  EXPECT_EQ(view(0, 0, 6, 3), (Rows{"..44..", "..4...", "..44.."}));
}
