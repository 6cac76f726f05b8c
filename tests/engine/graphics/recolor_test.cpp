/*
 * Tests for the recolouring routines on bitmaps, multi-frame sprites, full-screen backgrounds and
 * palette pictures built by the standin writers on the BitmapTest fixture. Each test builds a
 * picture, recolours it in place through its data pointer, and then checks the pixels, either with
 * Show or by drawing the picture to the page and reading it back. The gray-scale cases work on the
 * page directly, after setting palette entries with set_color.
 */
#include "engine/graphics/recolor.h"

#include <gtest/gtest.h>

#include "engine/graphics/gray.h"
#include "engine/graphics/picture.h"
#include "tests/engine/graphics/bitmap_fixture.h"
#include "tests/support/fatal.h"

namespace {

using standin::Ascii_Grid;
using standin::Grid;

class RecolorTest : public BitmapTest {
 protected:
  // Draws frame f of the picture at (0, 0) and shows w x h of the page.
  Rows Frame(std::vector<std::uint8_t>& pic, int f, int w, int h) {
    // The page is cleared before each draw so that pixels from an earlier frame cannot show
    // through a later frame's zero pixels.
    std::fill(page(), page() + screen_pixel_size, std::uint8_t{0});
    Set_Animation_Frame(pic.data(), static_cast<std::int16_t>(f));
    Draw(0, 0, pic.data());
    return view(0, 0, w, h);
  }
};

TEST_F(RecolorTest, ReplaceColorReachesZeroBytesOfBitmaps) {
  std::vector<std::uint8_t> b = Make({"1.2", "2.1"});
  // Colour 0 is recoloured like any other value, so both dots become 5. Replace_Color_All below
  // changes only the non-zero pixels.
  Replace_Color(b.data(), 0, 5);
  EXPECT_EQ(Show(b), (Rows{"152", "251"}));
  Replace_Color(b.data(), 2, 7);
  EXPECT_EQ(Show(b), (Rows{"157", "751"}));
  b = Make({"1.2"});
  Replace_Color_All(b.data(), 9);
  EXPECT_EQ(Show(b), (Rows{"9.9"}));
}

TEST_F(RecolorTest, EveryFrameOfASpriteIsRecoloured) {
  standin::Picture_Desc desc;
  desc.key_interval = 1;
  desc.frames = {Ascii_Grid({"12", ".1"}), Ascii_Grid({"11", "21"}), Ascii_Grid({"22", "22"})};
  std::vector<std::uint8_t> pic = standin::Write_Picture(desc);
  Replace_Color(pic.data(), 2, 8);
  EXPECT_EQ(Frame(pic, 0, 2, 2), (Rows{"18", ".1"}));
  EXPECT_EQ(Frame(pic, 1, 2, 2), (Rows{"11", "81"}));
  EXPECT_EQ(Frame(pic, 2, 2, 2), (Rows{"88", "88"}));
}

TEST_F(RecolorTest, ReplaceColorRangeChangesOnlyTheRange) {
  Grid g(10, 1);
  for (int i = 0; i < 10; ++i) g.at(i, 0) = static_cast<std::uint8_t>(15 + i);  // 15..24
  std::vector<std::uint8_t> b = Buffer(10, 1);
  Create_Bitmap_Header(10, 1, b.data());
  std::copy(g.pixels.begin(), g.pixels.end(), b.begin() + 16);
  const std::uint8_t list[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Values 16 to 23 map to list entries 1 to 8. The first pixel (15) and the last (24) fall
  // outside the range and keep their values.
  Replace_Color_Range(b.data(), list, 16, 8);
  EXPECT_EQ(Show(b), (Rows{"F12345678O"}));
}

TEST_F(RecolorTest, BackgroundFramesAreRecolouredSectionBySection) {
  standin::Picture_Desc desc;
  desc.kind = 2;
  Grid screen(640, 480);
  screen.at(3, 0) = 4;
  screen.at(100, 300) = 4;
  // Pixels on the first row, in the middle and at the last corner check that every section of the
  // 640 by 480 frame is reached. Colour 6 is not the one replaced, so it must stay.
  screen.at(639, 479) = 6;
  desc.frames = {screen};
  std::vector<std::uint8_t> pic = standin::Write_Picture(desc);
  Replace_Color(pic.data(), 4, 9);
  Draw(0, 0, pic.data());
  EXPECT_EQ(at(3, 0), 9);
  EXPECT_EQ(at(100, 300), 9);
  EXPECT_EQ(at(639, 479), 6);
}

TEST_F(RecolorTest, RefreshMasksAreRefused) {
  std::vector<std::uint8_t> b = Make({"1"});
  b[11] = PICTURE_REFRESH_MASK;
  // Byte 11 marks the bitmap as a refresh mask, which Replace_Color refuses with exit code 1.
  EXPECT_FATAL(Replace_Color(b.data(), 1, 2), 1, "Cannot color replace refresh mask\\.");
}

TEST_F(RecolorTest, ShiftPaletteRangeStaysInside256) {
  standin::Picture_Desc desc;
  desc.kind = 1;
  desc.frames = {Ascii_Grid({"1"})};
  desc.palette.assign(32, standin::Rgb{1, 2, 3});
  std::vector<std::uint8_t> pic = standin::Write_Picture(desc);
  // With 32 entries, a start of 224 ends exactly at 256. A start of 225 would need 257 and -1 is
  // below zero, so both exit.
  Shift_Palette_Range(pic.data(), 224);
  s_palette_header ph;
  std::memcpy(&ph, Picture_Palette_Block(pic.data()), sizeof ph);
  EXPECT_EQ(ph.start, 224);
  EXPECT_EQ(ph.count, 32);
  EXPECT_FATAL(Shift_Palette_Range(pic.data(), 225), 1,
               "Shift_Palette_Range\\(\\) exceeds 256 colors");
  EXPECT_FATAL(Shift_Palette_Range(pic.data(), -1), 1,
               "Shift_Palette_Range\\(\\) exceeds 256 colors");
}

TEST_F(RecolorTest, GradientReplacementsUseTheGrayRamp) {
  // Black, white and a middle gray have three different brightnesses, so each pixel picks a
  // different ramp entry while the zero pixel stays zero.
  set_color(1, 0, 0, 0);
  set_color(2, 63, 63, 63);
  set_color(3, 30, 30, 30);
  const std::uint8_t ramp[4] = {20, 21, 22, 23};
  std::vector<std::uint8_t> b = Make({".123"});
  Replace_Color_Gradient(b.data(), ramp, 4, 0);
  EXPECT_EQ(Show(b), (Rows{".KNL"}));
  b = Make({".123"});
  Replace_Gradient_Range(b.data(), ramp, 4, 1, 2, 3);  // reversed: levels 3, 0, 2
  EXPECT_EQ(Show(b), (Rows{".N2M"}));
}

TEST_F(RecolorTest, GrayScaleOffPage) {
  set_color(0, 0, 0, 0);
  set_color(1, 63, 63, 63);
  at(5, 0) = 1;
  at(5, 1) = 1;
  // With only colours 0 and 1 on the page, black maps to 100 and white to 107, the last of the 8
  // ramp entries starting at 100.
  Gray_Scale_Off_Page(100, 8, 0);
  EXPECT_EQ(at(0, 0), 100);
  EXPECT_EQ(at(5, 0), 107);
  EXPECT_EQ(at(639, 479), 100);
  std::fill(page(), page() + screen_pixel_size, std::uint8_t{0});
  at(5, 1) = 1;
  // On the cleared page a black pixel becomes 107 on row 0 but 203 on row 1, while the white pixel
  // on row 1 becomes 200, so the two rows use different ramps.
  Interlaced_Gray_Scale_Off_Page(100, 8, 200, 4, 1);
  EXPECT_EQ(at(0, 0), 107);
  EXPECT_EQ(at(0, 1), 203);
  EXPECT_EQ(at(5, 1), 200);
  EXPECT_EQ(at(639, 479), 203);
}

}  // namespace
