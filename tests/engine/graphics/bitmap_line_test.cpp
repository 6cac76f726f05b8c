#include "engine/graphics/bitmap_line.h"

#include <gtest/gtest.h>

#include "engine/graphics/glass.h"
#include "engine/video/video.h"
#include "tests/engine/graphics/bitmap_fixture.h"

namespace {

class BitmapLineTest : public BitmapTest {
 protected:
  // A w x h bitmap whose column c holds colour c + 1 (0 where transparent is asked).
  static std::vector<std::uint8_t> Columns(int w, int h) {
    std::vector<std::uint8_t> b = Buffer(w, h);
    Create_Bitmap_Header(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), b.data());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b[16 + y * w + x] = static_cast<std::uint8_t>(x + 1);
    return b;
  }
};

TEST_F(BitmapLineTest, HorizontalBeamIsStretchedAlongTheLine) {
  std::vector<std::uint8_t> image = Columns(50, 10);
  Draw_Bitmap_Line(100, 100, 200, 100, image.data());
  // 100 long, 10 high, centred on the line: rows 95..104, columns 100..199.
  EXPECT_EQ(at(100, 95), 1);
  EXPECT_EQ(at(199, 104), 50);
  EXPECT_EQ(at(99, 100), 0);
  EXPECT_EQ(at(200, 100), 0);
  EXPECT_EQ(at(150, 94), 0);
  EXPECT_EQ(at(150, 105), 0);
  // Image columns cover two screen columns each away from the centre.
  EXPECT_EQ(at(101, 100), 2);
  EXPECT_EQ(at(102, 100), 2);
  EXPECT_EQ(at(103, 100), 3);
  EXPECT_EQ(at(196, 100), 49);
  EXPECT_EQ(at(197, 100), 49);
}

TEST_F(BitmapLineTest, VerticalBeamTurnsTheImage) {
  std::vector<std::uint8_t> image = Columns(20, 4);
  Draw_Bitmap_Line(300, 100, 300, 140, image.data());
  // The image's length runs down the line; its height across it.
  int drawn = 0;
  for (int y = 95; y <= 145; ++y)
    for (int x = 290; x <= 310; ++x) drawn += at(x, y) != 0;
  EXPECT_GT(drawn, 40 * 3);
  EXPECT_EQ(at(250, 120), 0);
  EXPECT_NE(at(300, 101), 0);
  EXPECT_NE(at(300, 139), 0);
  EXPECT_NE(at(300, 101), at(300, 139));
}

TEST_F(BitmapLineTest, EqualPointsAndEmptyImagesDrawNothing) {
  std::vector<std::uint8_t> image = Columns(5, 5);
  Set_Refresh_Differential();
  Clear_Scan_List();
  Draw_Bitmap_Line(10, 10, 10, 10, image.data());
  EXPECT_EQ(count(0), screen_pixel_size);
  std::vector<std::uint8_t> empty = Buffer(0, 0);
  Create_Bitmap_Header(0, 4, empty.data());
  Draw_Bitmap_Line(10, 10, 50, 10, empty.data());
  EXPECT_EQ(count(0), screen_pixel_size);
}

TEST_F(BitmapLineTest, CutToTheWindowEvenWithClippingOff) {
  std::vector<std::uint8_t> image = Columns(10, 6);
  Set_Window(0, 0, 149, 479);
  Clip_Off();
  Draw_Bitmap_Line(100, 50, 200, 50, image.data());
  EXPECT_NE(at(149, 50), 0);
  EXPECT_EQ(at(150, 50), 0);
  // Off the page entirely: nothing, and no write outside it.
  Reset_Window();
  Draw_Bitmap_Line(-500, -500, -400, -500, image.data());
}

TEST_F(BitmapLineTest, TransparentAndGlassPixels) {
  std::vector<std::uint8_t> image = Make({"1.1", "1.1"});
  image[16] = 240;
  Set_Picture_Glassed(image.data());
  glass_remap_colors[0][7] = 33;
  std::fill(page(), page() + screen_pixel_size, std::uint8_t{7});
  Draw_Bitmap_Line(20, 20, 23, 20, image.data());
  int glass = 0, untouched = 0;
  for (int x = 15; x < 30; ++x)
    for (int y = 15; y < 25; ++y) {
      glass += at(x, y) == 33;
      untouched += at(x, y) == 7;
    }
  EXPECT_GT(glass, 0);
  EXPECT_GT(untouched, 100);
}

TEST_F(BitmapLineTest, RotatedBitmapKeepsItsCornersInPlace) {
  std::vector<std::uint8_t> b = Make({"1234", "5678", "9ABC"});
  Draw_Bitmap_Rotated(100, 100, 0, b.data());
  EXPECT_EQ(view(100, 100, 4, 3), (Rows{"1234", "5678", "9ABC"}));
  std::fill(page(), page() + screen_pixel_size, std::uint8_t{0});
  // A half turn puts the last texel at the top left.
  Draw_Bitmap_Rotated(100, 100, 180, b.data());
  std::int16_t c[8];
  Get_Rotated_Pixels(180, 4, 3, 100, 100, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
  EXPECT_EQ(at(c[0], c[1]), 1);
  EXPECT_EQ(at(c[4], c[5]), 12);
  EXPECT_EQ(count(0), screen_pixel_size - 12);
}

TEST_F(BitmapLineTest, QuarterTurnMapsEveryTexelOnce) {
  // A quarter turn of a square bitmap is its clockwise transpose, one pixel
  // to the right (the centre lies right of and below the middle).
  std::vector<std::uint8_t> b = Make({"1234", "5678", "9ABC", "DEFG"});
  std::vector<std::uint8_t> turned = Buffer(4, 4);
  Transpose_Bitmap(turned.data(), b.data(), 0);
  Draw_Bitmap_Rotated(200, 50, 90, b.data());
  EXPECT_EQ(view(201, 50, 4, 4), Show(turned));
  EXPECT_EQ(count(0), screen_pixel_size - 16);
}

TEST_F(BitmapLineTest, MappedShapesStayInTheWindowWhenClipping) {
  std::vector<std::uint8_t> b = Filled(8, 8, 5);
  Set_Window(0, 0, 103, 101);
  Clip_On();
  Draw_Bitmap_Rotated(100, 100, 0, b.data());
  // Only columns 100..103 of rows 100..101 lie inside.
  EXPECT_EQ(count(5), 8);
  EXPECT_EQ(view(100, 100, 5, 3), (Rows{"5555.", "5555.", "....."}));
  Clip_Off();
  // Off the page's edges nothing is written outside it.
  std::fill(page(), page() + screen_pixel_size, std::uint8_t{0});
  Draw_Bitmap_Rotated(-4, -4, 45, b.data());
  Draw_Bitmap_Rotated(636, 476, 45, b.data());
  EXPECT_GT(count(5), 0);
}

TEST_F(BitmapLineTest, FlatShapesDrawNothing) {
  // All four corners on one row, or a zero-sized bitmap: no band has height.
  std::vector<std::uint8_t> b = Filled(4, 4, 5);
  Draw_Bitmap_Animation_Block(10, 10, 20, 10, 30, 10, 40, 10, b.data() + BITMAP_HEADER_SIZE, 4, 4);
  Draw_Bitmap_Animation_Block(10, 10, 20, 10, 20, 20, 10, 20, b.data() + BITMAP_HEADER_SIZE, 0, 4);
  EXPECT_EQ(count(0), screen_pixel_size);
  // A shape of any four corners takes its texels from inside the bitmap.
  Draw_Bitmap_Animation_Block(10, 10, 60, 15, 40, 70, 5, 30, b.data() + BITMAP_HEADER_SIZE, 4, 4);
  EXPECT_EQ(count(0) + count(5), screen_pixel_size);
  EXPECT_GT(count(5), 1000);
}

}  // namespace
