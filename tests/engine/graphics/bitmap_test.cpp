/*
 * Tests for the bitmap routines: size and header layout, decoding picture frames into bitmaps,
 * cutting pictures to a bitmap or a fixed size, screen capture, copy, flip, shear, scale,
 * transpose, the bounding box of drawn pixels and pointer images. Each test builds bitmaps with
 * the fixture's Make, Filled or Buffer helpers, runs one routine and compares the rows that Show
 * prints. Buffer pads with 0xEE, so any byte a routine leaves alone shows as '#'. Pictures come
 * from the standin writers, and EXPECT_FATAL checks the exit code and the message pattern of fatal
 * errors.
 */
#include "engine/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "tests/engine/graphics/bitmap_fixture.h"
#include "tests/support/claimed_size_picture.h"
#include "tests/support/fatal.h"

namespace {

using standin::Grid;

TEST_F(BitmapTest, SizesAndHeader) {
  // The three sizes fit a 16-byte header plus w * h rounded up to a multiple of four: 3 x 3 gives
  // 16 + 9 = 25, so 28; 1 x 1 gives 17, so 20.
  EXPECT_EQ(Get_Bitmap_Size(3, 3), 28);
  EXPECT_EQ(Get_Bitmap_Size(4, 4), 32);
  EXPECT_EQ(Get_Bitmap_Size(1, 1), 20);
  std::vector<std::uint8_t> b = Buffer(5, 2);
  Create_Blank_Bitmap(5, 2, b.data());
  const s_animation_header h = Picture_Header(b.data());
  EXPECT_EQ(h.ddx, 5);
  EXPECT_EQ(h.ddy, 2);
  EXPECT_EQ(h.current_frame, 0);
  EXPECT_EQ(h.total_frames, 1);
  EXPECT_EQ(h.mask, PICTURE_BITMAP);
  // The single frame's pixels start right after the 16-byte header.
  EXPECT_EQ(Picture_Frame_Offset(b.data(), 0), 16u);
  EXPECT_EQ(Show(b), (Rows{".....", "....."}));
  // Buffer pre-fills with 0xEE, so this byte still holding 0xEE shows that only the 5 x 2 = 10
  // pixels were written.
  EXPECT_EQ(b[16 + 10], 0xEE);  // nothing beyond the pixels
  Set_Picture_Glassed(b.data());
  // Byte 11 holds the picture's mask flags; glassing adds PICTURE_GLASSED to PICTURE_BITMAP.
  EXPECT_EQ(b[11], PICTURE_BITMAP | PICTURE_GLASSED);
}

TEST_F(BitmapTest, PictureFrameDecodedFromItsLastKeyFrame) {
  // Frames 0..3 mark the top left corner; the key frame 4 does not.
  standin::Picture_Desc desc;
  // Frames 0 and 4 are key frames. Frame f adds colour f + 1 at column f % 4 of row 1, so each
  // frame builds on the one before it.
  desc.key_interval = 4;
  Grid g(4, 2);
  for (int f = 0; f < 8; ++f) {
    // The grid is reset at the key frame, so frames 4..7 carry no 9 and their row 1 is rebuilt
    // from 5.
    if (f == 4) g = Grid(4, 2);
    if (f < 4) g.at(0, 0) = 9;
    g.at(f % 4, 1) = static_cast<std::uint8_t>(f + 1);
    desc.frames.push_back(g);
  }
  std::vector<std::uint8_t> pic = standin::Write_Picture(desc);
  std::vector<std::uint8_t> b = Buffer(4, 2);
  // Frame 7 replays frames 4..7 from its key frame, giving row 1 "5678" and no 9.
  Set_Animation_Frame(pic.data(), 7);
  Draw_Picture_To_Bitmap(b.data(), pic.data());
  EXPECT_EQ(Show(b), (Rows{"....", "5678"}));
  Set_Animation_Frame(pic.data(), 2);
  Draw_Picture_To_Bitmap(b.data(), pic.data());
  EXPECT_EQ(Show(b), (Rows{"9...", "123."}));
  // Without key frames every frame from 0 is replayed.
  desc.key_interval = 0;
  desc.frames.clear();
  // Here the grid keeps its 9 while row 1 is overwritten, so frame 7 shows the 9 together with
  // 5678.
  g = Grid(4, 2);
  g.at(0, 0) = 9;
  for (int f = 0; f < 8; ++f) {
    g.at(f % 4, 1) = static_cast<std::uint8_t>(f + 1);
    desc.frames.push_back(g);
  }
  pic = standin::Write_Picture(desc);
  Set_Animation_Frame(pic.data(), 7);
  Draw_Picture_To_Bitmap(b.data(), pic.data());
  EXPECT_EQ(Show(b), (Rows{"9...", "5678"}));
}

// A destination of a fixed size takes the top left corner of a picture
// larger than it, whatever size the picture claims, and nothing past it (the
// buffers below are exactly that size: a byte written past them is caught).
TEST_F(BitmapTest, DrawingWithinAFixedSizeCutsTheCompleteImage) {
  struct Case {
    int kind;    // 0 run-coded, 1 bitmap
    int width;   // the picture's pixels
    int claims;  // the size its header claims (0: its own)
  } cases[] = {{0, 4, 0}, {0, 6, 0}, {1, 6, 0}, {0, 40, 0}, {0, 40, 32767}, {0, 6, -3}};
  constexpr int kSide = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.width << " " << c.claims);
    Grid g;
    std::vector<std::uint8_t> pic = testenv::Claimed_Size_Picture(c.kind, c.width, c.claims, &g);
    std::vector<std::uint8_t> b(static_cast<std::size_t>(Get_Bitmap_Size(kSide, kSide)));
    Draw_Picture_To_Bitmap_Within(b.data(), kSide, kSide, pic.data());
    // A negative claim yields an empty 0 x 0 bitmap. Otherwise the result is the smaller of the
    // picture width and the side, e.g. width 40 gives 5.
    const int side = c.claims < 0 ? 0 : std::min(c.width, kSide);
    ASSERT_EQ(Bitmap_Width(b.data()), side);
    ASSERT_EQ(Bitmap_Height(b.data()), side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) EXPECT_EQ(b[16 + y * side + x], g.at(x, y)) << x << "," << y;
  }
}

TEST_F(BitmapTest, AddPictureCutsToTheBitmap) {
  Grid g(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) g.at(x, y) = static_cast<std::uint8_t>(x < 5 || y < 5 ? 1 : 2);
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(g);
  std::vector<std::uint8_t> b = Filled(20, 20, 0);
  // At (-5, -5) only that bottom-right quadrant lands inside, covering rows and columns 0..4.
  Add_Picture_To_Bitmap(-5, -5, sprite.data(), b.data());
  Rows shown = Show(b);
  EXPECT_EQ(shown[0], "22222...............");
  EXPECT_EQ(shown[4], "22222...............");
  EXPECT_EQ(shown[5], "....................");
  // Wholly outside: nothing.
  std::vector<std::uint8_t> before = b;
  // x = 20 starts just past the right edge, and at x = -10 the 10-wide sprite ends at column -1.
  Add_Picture_To_Bitmap(20, 0, sprite.data(), b.data());
  Add_Picture_To_Bitmap(-10, 3, sprite.data(), b.data());
  EXPECT_EQ(b, before);
  // A bitmap's zeros stay transparent.
  std::vector<std::uint8_t> small = Make({"3.", ".3"});
  b = Filled(3, 2, 7);
  Add_Picture_To_Bitmap(1, 0, small.data(), b.data());
  EXPECT_EQ(Show(b), (Rows{"737", "773"}));
}

// A bitmap picture whose only frame stores 6 of its 16 pixels, in a buffer
// that ends where the frame ends (a read past it trips the sanitizer).
std::vector<std::uint8_t> Short_Bitmap_Picture() {
  // The stored end offset of frame 0 sits in the offset table just after the frame's start offset.
  // It is moved to 6 bytes past the start, and the buffer is cut there.
  std::vector<std::uint8_t> p = standin::Write_Bitmap(Grid(4, 4, 5));
  const std::uint32_t end = Picture_Frame_Offset(p.data(), 0) + 6;
  std::memcpy(p.data() + PICTURE_HEADER_SIZE + 4, &end, 4);
  return std::vector<std::uint8_t>(p.begin(), p.begin() + end);
}

TEST_F(BitmapTest, ShortBitmapPicturesGiveOnlyTheirStoredPixels) {
  const std::vector<std::uint8_t> pic = Short_Bitmap_Picture();
  std::vector<std::uint8_t> copy = pic;
  std::vector<std::uint8_t> b = Buffer(4, 4);
  Draw_Picture_To_Bitmap(b.data(), copy.data());
  // The six stored pixels fill row 0 and half of row 1. The rest come out 0 rather than the
  // buffer's 0xEE, so they were cleared, not left alone.
  EXPECT_EQ(Show(b), (Rows{"5555", "55..", "....", "...."}));
  b = Filled(6, 4, 0);
  copy = pic;
  // Added at x = 1, the same six pixels land shifted one column right; the unstored pixels add
  // nothing.
  Add_Picture_To_Bitmap(1, 0, copy.data(), b.data());
  EXPECT_EQ(Show(b), (Rows{".5555.", ".55...", "......", "......"}));
}

TEST_F(BitmapTest, BitmapsBuiltInMemoryDrawWhateverTheirFirstPixels) {
  // The pixels follow the one frame offset directly: the first of them are
  // no end offset, however small they are.
  std::vector<std::uint8_t> b = Make({"....", "...7"});
  // The last pixel, 7, is drawn even though the bytes after the frame offset are pixel data, not
  // an end offset.
  Draw(10, 10, b.data());
  EXPECT_EQ(view(10, 10, 4, 2), (Rows{"....", "...7"}));
  std::vector<std::uint8_t> target = Filled(4, 2, 0);
  Add_Picture_To_Bitmap(0, 0, b.data(), target.data());
  EXPECT_EQ(Show(target), (Rows{"....", "...7"}));
  Draw_Picture_To_Bitmap(target.data(), b.data());
  EXPECT_EQ(Show(target), (Rows{"....", "...7"}));
}

TEST_F(BitmapTest, AddPictureNeedsABitmapTarget) {
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(standin::Ascii_Grid({"1"}));
  std::vector<std::uint8_t> target = standin::Write_Sprite(standin::Ascii_Grid({"11", "11"}));
  // The message is matched as a regular expression, so the final dot is escaped.
  EXPECT_FATAL(Add_Picture_To_Bitmap(0, 0, sprite.data(), target.data()), 1,
               "Add_Picture_To_Bitmap targetmust be a bitmap\\.");
}

TEST_F(BitmapTest, CaptureCopyAndFlip) {
  at(10, 20) = 1;
  at(11, 20) = 2;
  at(10, 21) = 3;
  std::vector<std::uint8_t> b = Buffer(3, 2);
  // Capture puts the corners in order itself, taking the 3 x 2 block whose top left is (10, 20).
  Screen_Bitmap_Capture(12, 21, 10, 20, b.data());  // corners exchanged
  EXPECT_EQ(Show(b), (Rows{"12.", "3.."}));
  std::vector<std::uint8_t> c = Buffer(3, 2);
  Copy_Bitmap_To_Bitmap(c.data(), b.data());
  EXPECT_EQ(Show(c), Show(b));
  // Mode 1 mirrors left to right and mode 2 top to bottom.
  Flip_Bitmap(c.data(), b.data(), 1);
  EXPECT_EQ(Show(c), (Rows{".21", "..3"}));
  Flip_Bitmap(c.data(), b.data(), 2);
  EXPECT_EQ(Show(c), (Rows{"3..", "12."}));
  // In place, mode 0 mirrors left to right like mode 1 did. Mode 5 then swaps the two rows of the
  // already mirrored bitmap.
  Flip_Bitmap(b.data(), b.data(), 0);
  EXPECT_EQ(Show(b), (Rows{".21", "..3"}));
  Flip_Bitmap(b.data(), b.data(), 5);
  EXPECT_EQ(Show(b), (Rows{"..3", ".21"}));
}

TEST_F(BitmapTest, Shears) {
  std::vector<std::uint8_t> b = Filled(4, 3, 5);
  Shear_Bitmap_Y(0, 0, 3, 3, b.data());  // columns shifted down 0, 1, 2, 3
  EXPECT_EQ(Show(b), (Rows{"5...", "55..", "555."}));
  b = Filled(4, 3, 5);
  Shear_Bitmap_X(2, -1, 2, -1, b.data());  // row 2 one left
  EXPECT_EQ(Show(b), (Rows{"5555", "5555", "555."}));
  b = Filled(3, 2, 5);
  // Column 0 moves down one and column 2 up one. Pixels pushed past an edge are lost and zeros
  // fill in, giving ".55" over "55.".
  const std::int8_t shifts[3] = {1, 0, -1};
  Shear_Array_Bitmap_Y(shifts, b.data());
  EXPECT_EQ(Show(b), (Rows{".55", "55."}));
}

TEST_F(BitmapTest, ScaleDownTakesEveryOtherPixel) {
  std::vector<std::uint8_t> src = Buffer(10, 10);
  Create_Bitmap_Header(10, 10, src.data());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) src[16 + y * 10 + x] = static_cast<std::uint8_t>(10 * y + x + 1);
  std::vector<std::uint8_t> t = Buffer(10, 10);
  Scale_Bitmap(t.data(), src.data(), 50, 50);
  ASSERT_EQ(Bitmap_Width(t.data()), 5);
  ASSERT_EQ(Bitmap_Height(t.data()), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(t[16 + y * 5 + x], 10 * (2 * y) + 2 * x + 1);
  // In place gives the same.
  Scale_Bitmap(src.data(), src.data(), 50, 50);
  EXPECT_EQ(Show(src), Show(t));
}

TEST_F(BitmapTest, ScaleUpAndDegenerateScales) {
  std::vector<std::uint8_t> b = Make({"12", "34"});
  std::vector<std::uint8_t> t = Buffer(4, 4);
  Scale_Bitmap(t.data(), b.data(), 200, 200);
  EXPECT_EQ(Show(t), (Rows{"1122", "1122", "3344", "3344"}));
  // The buffer is grown so the 4 x 4 result fits when scaling in place.
  b.resize(Get_Bitmap_Size(4, 4) + 16);
  Scale_Bitmap(b.data(), b.data(), 200, 200);
  EXPECT_EQ(Show(b), Show(t));
  // 10 x 6 / 100 = 0: a 1 x 1 header only.
  std::vector<std::uint8_t> ten = Filled(10, 10, 3);
  Scale_Bitmap(t.data(), ten.data(), 6, 50);
  // The height alone would be 10 * 50 / 100 = 5, but a zero width leaves both sides at 1.
  EXPECT_EQ(Bitmap_Width(t.data()), 1);
  EXPECT_EQ(Bitmap_Height(t.data()), 1);
  Scale_Bitmap(t.data(), ten.data(), 0, 0);  // no division by zero
  EXPECT_EQ(Bitmap_Width(t.data()), 1);
  // Mixed scales give the new size.
  Scale_Bitmap(t.data(), b.data(), 50, 150);
  EXPECT_EQ(Bitmap_Width(t.data()), 2);
  EXPECT_EQ(Bitmap_Height(t.data()), 6);
}

TEST_F(BitmapTest, ScalingInPlaceMatchesScalingIntoAnotherBuffer) {
  // Uneven scales, each axis alone and both, growing and shrinking.
  const int scales[][2] = {{150, 130}, {100, 175}, {250, 100}, {100, 40}, {60, 100}, {33, 70}};
  for (const auto& sc : scales) {
    std::vector<std::uint8_t> src = Buffer(7, 5);
    Create_Bitmap_Header(7, 5, src.data());
    for (int i = 0; i < 35; ++i) src[16 + i] = static_cast<std::uint8_t>(i + 1);
    std::vector<std::uint8_t> copy = Buffer(20, 20);
    Scale_Bitmap(copy.data(), src.data(), static_cast<std::int16_t>(sc[0]),
                 static_cast<std::int16_t>(sc[1]));
    // Sizes truncate, e.g. 33 x 70 gives 7 * 33 / 100 = 2 by 5 * 70 / 100 = 3.
    EXPECT_EQ(Bitmap_Width(copy.data()), 7 * sc[0] / 100);
    EXPECT_EQ(Bitmap_Height(copy.data()), 5 * sc[1] / 100);
    // Room for the largest result, 7 * 250 / 100 = 17 wide.
    src.resize(Get_Bitmap_Size(20, 20) + 16);
    Scale_Bitmap(src.data(), src.data(), static_cast<std::int16_t>(sc[0]),
                 static_cast<std::int16_t>(sc[1]));
    EXPECT_EQ(Show(src), Show(copy)) << sc[0] << " x " << sc[1];
    // Every pixel comes from the source.
    for (std::uint8_t p : std::vector<std::uint8_t>(
             copy.begin() + 16,
             copy.begin() + 16 + Bitmap_Width(copy.data()) * Bitmap_Height(copy.data())))
      EXPECT_TRUE(p >= 1 && p <= 35) << sc[0] << " x " << sc[1];
  }
}

// In place only the size changes: the glass flag and the rest of the
// header stay, into another buffer the target gets a fresh header.
TEST_F(BitmapTest, ScalingInPlaceKeepsTheHeaderButTheSize) {
  const int scales[][2] = {{50, 50}, {200, 200}, {50, 150}};
  for (const auto& sc : scales) {
    SCOPED_TRACE(testing::Message() << sc[0] << " x " << sc[1]);
    std::vector<std::uint8_t> b = Filled(4, 4, 3);
    b.resize(Get_Bitmap_Size(8, 8) + 16);
    Set_Picture_Glassed(b.data());
    std::vector<std::uint8_t> header(b.begin(), b.begin() + 16);
    Scale_Bitmap(b.data(), b.data(), static_cast<std::int16_t>(sc[0]),
                 static_cast<std::int16_t>(sc[1]));
    EXPECT_EQ(Bitmap_Width(b.data()), 4 * sc[0] / 100);
    EXPECT_EQ(Bitmap_Height(b.data()), 4 * sc[1] / 100);
    // Bytes 0..3 are left out of the comparison, since they change with the size.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 4, b.begin() + 16),
              std::vector<std::uint8_t>(header.begin() + 4, header.end()));
    std::vector<std::uint8_t> other = Buffer(8, 8);
    std::vector<std::uint8_t> glassed = Filled(4, 4, 3);
    Set_Picture_Glassed(glassed.data());
    Scale_Bitmap(other.data(), glassed.data(), static_cast<std::int16_t>(sc[0]),
                 static_cast<std::int16_t>(sc[1]));
    // The target's new header carries only PICTURE_BITMAP; the source's glass flag is not copied.
    EXPECT_EQ(other[11], PICTURE_BITMAP);
  }
}

TEST_F(BitmapTest, TransposeTurnsAQuarter) {
  std::vector<std::uint8_t> b = Make({"123", "456"});
  std::vector<std::uint8_t> t = Buffer(3, 3);
  Transpose_Bitmap(t.data(), b.data(), 0);
  // Mode 0 turns the 3 x 2 bitmap a quarter clockwise into 2 x 3, and mode 1 turns it the other
  // way.
  EXPECT_EQ(Show(t), (Rows{"41", "52", "63"}));
  Transpose_Bitmap(t.data(), b.data(), 1);
  EXPECT_EQ(Show(t), (Rows{"36", "25", "14"}));
  // Source and destination in the same buffer is fatal.
  EXPECT_FATAL(Transpose_Bitmap(b.data(), b.data(), 0), 1,
               "Source/Destination must be different w/transpose");
}

TEST_F(BitmapTest, ActualSizeAndPixel) {
  std::vector<std::uint8_t> b = Filled(8, 8, 0);
  std::int16_t x1, y1, w, h;
  Get_Bitmap_Actual_Size(b.data(), &x1, &y1, &w, &h);
  // With no nonzero pixel, the box is reported as x1 = y1 = 1000 and w = h = -999.
  EXPECT_EQ(x1, 1000);
  EXPECT_EQ(y1, 1000);
  EXPECT_EQ(w, -999);
  EXPECT_EQ(h, -999);
  b[16 + 5 * 8 + 3] = 4;
  Get_Bitmap_Actual_Size(b.data(), &x1, &y1, &w, &h);
  EXPECT_EQ((std::vector<int>{x1, y1, w, h}), (std::vector<int>{3, 5, 1, 1}));
  b[16 + 1 * 8 + 6] = 4;
  Get_Bitmap_Actual_Size(b.data(), &x1, &y1, &w, &h);
  // Adding (6, 1) stretches the box to columns 3..6 and rows 1..5: 4 wide and 5 high.
  EXPECT_EQ((std::vector<int>{x1, y1, w, h}), (std::vector<int>{3, 1, 4, 5}));
  EXPECT_EQ(Get_Bitmap_Pixel(b.data(), 3, 5), 4);
  // x = 8 lies past the 8-pixel width and reads as 0.
  EXPECT_EQ(Get_Bitmap_Pixel(b.data(), 8, 0), 0);
}

TEST_F(BitmapTest, PointerImages) {
  // There are 20 pointer images, each 24 x 24 = 576 bytes, laid out one after another from
  // mouse_palette.
  std::vector<std::uint8_t> images(20 * 576, 0);
  mouse_palette = images.data();
  std::vector<std::uint8_t> big = Filled(30, 30, 6);
  big[16] = 0;  // transparent pixel keeps the image
  images[2 * 576 + 10 * 24 + 10] = 9;
  // In image 2 at (10, 10), the 30 x 30 bitmap is cut to 14 x 14. Its transparent first pixel
  // leaves the 9 set at (10, 10).
  Draw_Bitmap_To_Mouse(10, 10, big.data(), 2);
  const std::uint8_t* image = images.data() + 2 * 576;
  int drawn = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool inside = x >= 10 && y >= 10;
      if (inside && (x != 10 || y != 10)) {
        EXPECT_EQ(image[y * 24 + x], 6);
        ++drawn;
      } else if (!inside) {
        EXPECT_EQ(image[y * 24 + x], 0);
      }
    }
  EXPECT_EQ(drawn, 14 * 14 - 1);
  EXPECT_EQ(image[10 * 24 + 10], 9);
  EXPECT_EQ(images[3 * 576], 0);  // the next image is untouched
  // Negative positions are taken as the image's edge.
  Clear_Mouse_Image(2);
  std::vector<std::uint8_t> dot = Make({"7"});
  // Negative positions are taken as 0, so the dot lands in the first byte.
  Draw_Bitmap_To_Mouse(-3, -8, dot.data(), 2);
  EXPECT_EQ(image[0], 7);
  Clear_Mouse_Image(2);
  for (int i = 0; i < 576; ++i) ASSERT_EQ(image[i], 0);
  // mouse_palette is reset so no later test writes into this freed vector.
  mouse_palette = nullptr;
}

}  // namespace
