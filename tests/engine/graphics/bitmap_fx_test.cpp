#include "engine/graphics/bitmap_fx.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/allocate/allocate.h"
#include "engine/graphics/glass.h"
#include "engine/special/random.h"
#include "tests/engine/graphics/bitmap_fixture.h"
#include "tests/support/fatal.h"

namespace {

class BitmapFxTest : public BitmapTest {};

TEST_F(BitmapFxTest, NoiseTableHoldsValuesFrom1To100) {
  const std::uint8_t first[16] = {42, 68, 35, 1, 70, 25, 79, 59, 63, 65, 6, 46, 82, 28, 62, 92};
  EXPECT_TRUE(std::equal(first, first + 16, bitmap_noise_table));
  for (int i = 0; i < 256; ++i) {
    EXPECT_GE(bitmap_noise_table[i], 1) << i;
    EXPECT_LE(bitmap_noise_table[i], 100) << i;
  }
}

TEST_F(BitmapFxTest, OutlinePaintsTheFourNeighbours) {
  std::vector<std::uint8_t> b = Make({"...", ".5.", "..."});
  std::vector<std::uint8_t> t = Buffer(3, 3);
  Outline_Bitmap(t.data(), b.data(), 9, 0);
  EXPECT_EQ(Show(t), (Rows{".9.", "959", ".9."}));
  Outline_Bitmap(b.data(), b.data(), 9, 0);  // in place: the same
  EXPECT_EQ(Show(b), Show(t));
  // A shape at the edge gets no outline beyond it.
  b = Make({"5.", ".."});
  Outline_Bitmap(b.data(), b.data(), 9, 0);
  EXPECT_EQ(Show(b), (Rows{"59", "9."}));
}

TEST_F(BitmapFxTest, OutlineWithGlassColours) {
  // Colour 245 next to the shape: part of it, or overwritten when glass is ignored.
  std::vector<std::uint8_t> b = Make({".....", ".5...", "....."});
  b[16 + 5 + 2] = 245;
  std::vector<std::uint8_t> t = Buffer(5, 3);
  Outline_Bitmap(t.data(), b.data(), 9, 1);
  EXPECT_EQ(Show(t), (Rows{".9...", "959..", ".9..."}));
  Outline_Bitmap(t.data(), b.data(), 9, 0);
  EXPECT_EQ(Show(t), (Rows{".99..", "95#9.", ".99.."}));
  EXPECT_EQ(t[16 + 5 + 2], 245);
}

TEST_F(BitmapFxTest, AuraTintAndDarken) {
  std::vector<std::uint8_t> b = Make({"1414"});
  const std::uint8_t list[8] = {10, 11, 12, 13, 14, 15, 16, 17};
  std::vector<std::uint8_t> t = Buffer(4, 1);
  Bitmap_Aura(t.data(), b.data(), 4, list, 1 + 256 * 2);  // i = 1, d = 2, 3, 4, ...
  EXPECT_EQ(t[17], 13);                                   // i after one step: 1 + 2
  EXPECT_EQ(t[19], 12);                                   // (3 + 3 + 4) & 7 = 2
  glass_remap_colors[3][1] = 7;
  glass_remap_colors[3][4] = 8;
  glass_remap_colors[0][1] = 2;
  Tint_Bitmap(t.data(), b.data(), 3);
  EXPECT_EQ(Show(t), (Rows{"7878"}));
  b = Make({"1.1"});
  Darken_Bitmap(b.data(), b.data());
  EXPECT_EQ(Show(b), (Rows{"2.2"}));
}

TEST_F(BitmapFxTest, MasksClearOnlyWhereTheyOverlap) {
  std::vector<std::uint8_t> t = Filled(6, 6, 3);
  std::vector<std::uint8_t> mask = Filled(8, 8, 1);
  Mask_Out_Bitmap_With_Bitmap(-5, -5, t.data(), mask.data(), 0);
  Rows shown = Show(t);
  EXPECT_EQ(shown[0], "...333");
  EXPECT_EQ(shown[2], "...333");
  EXPECT_EQ(shown[3], "333333");
  t = Filled(3, 1, 3);
  mask = Make({"1.1"});
  Mask_Out_Bitmap_With_Bitmap(0, 0, t.data(), mask.data(), 1);
  EXPECT_EQ(Show(t), (Rows{"3.3"}));
  Mask_Out_Bitmap_With_Bitmap(3, 0, t.data(), mask.data(), 0);  // beyond the width
  EXPECT_EQ(Show(t), (Rows{"3.3"}));
}

TEST_F(BitmapFxTest, MaskOutColorsLeavesTheLastPartialGroup) {
  std::vector<std::uint8_t> b = Filled(3, 3, 5);
  Mask_Out_Colors(b.data(), 4, 6);
  EXPECT_EQ(Show(b), (Rows{"...", "...", "..5"}));
  b = Make({"1234"});
  Mask_Out_Colors(b.data(), 2, 3);
  EXPECT_EQ(Show(b), (Rows{"1..4"}));
}

TEST_F(BitmapFxTest, GrayScaleMapsEveryPixelIncludingZero) {
  set_color(0, 0, 0, 0);
  set_color(1, 63, 63, 63);
  set_color(2, 30, 30, 30);
  const std::uint8_t ramp[4] = {20, 21, 22, 23};
  std::vector<std::uint8_t> b = Make({".12"});
  Gray_Scale_Bitmap(b.data(), 0, 4, ramp, 0);
  // Levels: black 0; white 157 * 4 / 158 = 3; (30 + 30 + 15) * 4 / 158 = 1.
  EXPECT_EQ(Show(b), (Rows{"KNL"}));
  b = Make({".12", ".12"});
  const std::uint8_t ramp2[4] = {30, 31, 32, 33};
  Interlace_Gray_Scale_Bitmap(b.data(), 0, 4, ramp, ramp2, 1);
  EXPECT_EQ(Show(b), (Rows{"NKM", "XUW"}));
}

TEST_F(BitmapFxTest, BrightenTables) {
  // A gray ramp: colour c is (c, c, c) for 1..63.
  for (int c = 0; c < 256; ++c) set_color(c, 0, 0, 0);
  for (int c = 1; c < 64; ++c) set_color(c, c, c, c);
  Sort_Palette_List();
  std::uint8_t* block = Allocate_Space(4096);
  const std::int8_t levels[2] = {0, 100};
  Create_Brighten_Bitmap_Palettes(block, levels, 2);
  ASSERT_NE(brighten_palette_seg, nullptr);
  EXPECT_EQ(brighten_palette_levels, 2);
  // Level 0 keeps each gray (within rounding); level 100 doubles its
  // lightness, at most to white.
  EXPECT_NEAR(brighten_palette_seg[20], 20, 1);
  EXPECT_NEAR(brighten_palette_seg[256 + 20], 40, 1);
  EXPECT_EQ(brighten_palette_seg[256 + 40], 63);
  EXPECT_EQ(brighten_palette_seg[256 + 63], 63);
  // Mask colours select the tables from start_color; others leave pixels alone.
  std::vector<std::uint8_t> t = Buffer(4, 1);
  Create_Bitmap_Header(4, 1, t.data());
  std::fill(t.begin() + 16, t.begin() + 20, std::uint8_t{20});
  std::vector<std::uint8_t> mask = Make({".EFG"});  // 14, 15, 16
  Mask_Brighten_Bitmap(0, 0, t.data(), mask.data(), 14);
  EXPECT_EQ(t[16], 20);
  EXPECT_EQ(t[17], brighten_palette_seg[20]);
  EXPECT_EQ(t[18], brighten_palette_seg[256 + 20]);
  EXPECT_EQ(t[19], 20);
  EXPECT_EQ(brighten_start_color, 14);
}

TEST_F(BitmapFxTest, BrightenPercentOutOfRangeIsFatal) {
  std::uint8_t* block = Allocate_Space(4096);
  for (std::int8_t bad : {std::int8_t{101}, std::int8_t{-1}}) {
    const std::int8_t levels[1] = {bad};
    EXPECT_FATAL(Create_Brighten_Bitmap_Palettes(block, levels, 1), 1,
                 "Brighten perecnt needs to be between 0 - 100");
  }
}

TEST_F(BitmapFxTest, VanishAtTheEndsAndItsOneRandomDraw) {
  std::vector<std::uint8_t> b = Filled(8, 4, 7);
  std::vector<std::uint8_t> t = Buffer(8, 4);
  Vanish_Bitmap(t.data(), b.data(), 0);
  EXPECT_EQ(Show(t), Show(b));
  Vanish_Bitmap(t.data(), b.data(), 100);
  EXPECT_EQ(Bitmap_Width(t.data()), 8);
  EXPECT_EQ(Bitmap_Height(t.data()), 4);
  EXPECT_EQ(Show(t), (Rows(4, "........")));

  // Half the pixels or so, and exactly one number drawn.
  Set_Random_Seed(1234);
  Random(1000);
  const std::uint32_t after_one = Get_Random_Seed();
  Set_Random_Seed(1234);
  std::vector<std::uint8_t> big = Filled(64, 64, 7);
  Vanish_Bitmap(big.data(), big.data(), 50);
  EXPECT_EQ(Get_Random_Seed(), after_one);
  const int left = static_cast<int>(std::count(big.begin() + 16, big.begin() + 16 + 64 * 64, 7));
  EXPECT_GT(left, 64 * 64 / 4);
  EXPECT_LT(left, 64 * 64 * 3 / 4);
  // The same seed clears the same pixels.
  std::vector<std::uint8_t> again = Filled(64, 64, 7);
  Set_Random_Seed(1234);
  Vanish_Bitmap(again.data(), again.data(), 50);
  EXPECT_EQ(again, big);
}

TEST_F(BitmapFxTest, JumbleSwapsPixelsAndRestoresTheSeed) {
  std::vector<std::uint8_t> b = Buffer(16, 16);
  Create_Bitmap_Header(16, 16, b.data());
  for (int i = 0; i < 256; ++i) b[16 + i] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> t = Buffer(16, 16);
  Set_Random_Seed(99);
  Jumble_Bitmap(t.data(), b.data(), 60, 3);
  EXPECT_EQ(Get_Random_Seed(), 99u);
  std::vector<std::uint8_t> pixels(t.begin() + 16, t.begin() + 16 + 256);
  EXPECT_NE(Show(t), Show(b));
  // The first and last range + 1 pixels are never the place a swap starts;
  // every value stays within range + 1 of where it was.
  for (int i = 0; i < 256; ++i) EXPECT_LE(std::abs(pixels[i] - i), 8) << i;
  // Percent 0 changes nothing.
  Jumble_Bitmap(t.data(), b.data(), 0, 3);
  EXPECT_EQ(Show(t), Show(b));
}

TEST_F(BitmapFxTest, VanishReadsTheNoiseByGroupsAndJumpsAfterEachRow) {
  // 8 x 2: two groups of four a row. Row 0 reads the eight noise values from
  // the start position; then the position jumps by 3 squared (groups still
  // to do, the one just done included), with its lowest bit cleared.
  for (std::uint32_t seed : {7u, 1234u, 99999u}) {
    Set_Random_Seed(seed);
    const unsigned start = ((Random(1000) - 1) & ~1u) & 0xFF;
    Set_Random_Seed(seed);
    std::vector<std::uint8_t> b = Filled(8, 2, 7);
    Vanish_Bitmap(b.data(), b.data(), 50);
    const unsigned row1 = ((start + 8 + 9) & ~1u) & 0xFF;
    for (int x = 0; x < 8; ++x) {
      const bool gone0 = bitmap_noise_table[(start + x) & 0xFF] < 50;
      const bool gone1 = bitmap_noise_table[(row1 + x) & 0xFF] < 50;
      EXPECT_EQ(b[16 + x], gone0 ? 0 : 7) << "seed " << seed << " row 0 pixel " << x;
      EXPECT_EQ(b[16 + 8 + x], gone1 ? 0 : 7) << "seed " << seed << " row 1 pixel " << x;
    }
  }
}

TEST_F(BitmapFxTest, JumbleSignAlternatesAcrossCalls) {
  // Every pixel swaps (percent above every noise value) with its neighbour
  // (range 0): seven swaps, the first to the right. The next call starts
  // where the sign was left, to the left.
  std::vector<std::uint8_t> b = Make({"123456789"});
  std::vector<std::uint8_t> t = Buffer(9, 1);
  Jumble_Bitmap(t.data(), b.data(), 101, 0);
  EXPECT_EQ(Show(t), (Rows{"132547698"}));
  Jumble_Bitmap(t.data(), b.data(), 101, 0);
  EXPECT_EQ(Show(t), (Rows{"214365879"}));
  Jumble_Bitmap(t.data(), b.data(), 101, 0);
  EXPECT_EQ(Show(t), (Rows{"132547698"}));
}

}  // namespace
