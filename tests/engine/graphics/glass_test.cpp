/*
 * Exercises the palette search and the glass remap tables. Sort_Palette_List orders the colours by
 * red into palette_reds and fills palette_list with one pointer per red value into that order.
 * Find_Closest_Color reads these, so each test re-sorts after every palette change.
 * Set_Glass_Remap_Color records a glass's tint in glass_colors, and Update_Glass_Remap_Colors or
 * the range update turns that into the per-colour glass_remap_colors tables. Further tests cover
 * saving and restoring both into a block, the picture remap list built from a picture's own
 * palette, and the fatal messages for pictures without one.
 */
#include "engine/graphics/glass.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/graphics/picture.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tests/support/fatal.h"
#include "tools/standin/picture_writer.h"

namespace {

class GlassTest : public DrawingTest {
 protected:
  // Colours 1..254 spread so that every red value 0..63 is present.
  void Spread_Palette() {
    // Red is c % 64, so colours 1..254 cover every red value, while green and blue vary apart from
    // red.
    for (int c = 0; c < 256; ++c) set_color(c, c % 64, (c * 7) % 64, (c * 13) % 64);
  }
};

TEST_F(GlassTest, SortedListIndexesFirstColourOfEachRed) {
  set_color(0, 5, 0, 0);
  set_color(1, 3, 0, 0);
  set_color(2, 5, 0, 0);
  set_color(255, 1, 0, 0);  // never in the list
  for (int c = 3; c < 255; ++c) set_color(c, 40, 0, 0);
  // The reds are 3 for colour 1, 5 for colours 0 and 2, and 40 for colours 3..254. Sorted by red
  // and then by number, this gives 1, 0, 2, 3, ..., 254, which is 255 entries.
  Sort_Palette_List();
  EXPECT_EQ(palette_reds[0], 1);
  EXPECT_EQ(palette_reds[1], 0);
  EXPECT_EQ(palette_reds[2], 2);
  EXPECT_EQ(palette_reds[3], 3);
  EXPECT_EQ(palette_reds[254], 254);
  EXPECT_EQ(palette_list[0], palette_reds);
  // For a red value that is absent, the pointer lands on the first entry of the nearest red below
  // it (4 gives +0, 63 gives +3), or on the start when there is none. Entry 64 points one past the
  // 255 entries.
  EXPECT_EQ(palette_list[1], palette_reds);  // no red 1 in the list
  EXPECT_EQ(palette_list[3], palette_reds + 0);
  EXPECT_EQ(palette_list[4], palette_reds + 0);
  EXPECT_EQ(palette_list[5], palette_reds + 1);
  EXPECT_EQ(palette_list[40], palette_reds + 3);
  EXPECT_EQ(palette_list[63], palette_reds + 3);
  EXPECT_EQ(palette_list[64], palette_reds + 255);
}

TEST_F(GlassTest, ClosestColourSearch) {
  Spread_Palette();
  Sort_Palette_List();
  // Exact matches at distance 0, the lowest number among equals.
  set_color(200, 10, 20, 30);
  // Colours 100 and 200 are now identical, and the lower number wins.
  set_color(100, 10, 20, 30);
  Sort_Palette_List();
  EXPECT_EQ(Find_Closest_Color(10, 20, 30), 100);
  // Spread colours can repeat, so each found colour is checked by its components rather than by
  // its number.
  for (int c : {1, 17, 63, 130, 254}) {
    const std::uint8_t* e = palette_bytes() + 4 * c;
    const int found = Find_Closest_Color(e[1], e[2], e[3]);
    const std::uint8_t* f = palette_bytes() + 4 * found;
    EXPECT_TRUE(f[1] == e[1] && f[2] == e[2] && f[3] == e[3]) << c;
  }
  // Components beyond 0..63 are clamped, not searched outside the list.
  set_color(7, 63, 63, 63);
  set_color(8, 0, 0, 1);
  Sort_Palette_List();
  // The request is clamped to (63, 63, 63), which is colour 7 exactly.
  EXPECT_EQ(Find_Closest_Color(200, 99, 64), 7);
  EXPECT_EQ(Find_Closest_Color(-40, -1, 0), Find_Closest_Color(0, 0, 0));
}

TEST_F(GlassTest, FirstPassStopsAtTheRedWindowEnd) {
  // Everything far away except 5 = (15,20,20) and 9 = (20,20,20); nothing with
  // red 21..30: the first pass's candidates end at the first colour of red 20.
  for (int c = 0; c < 256; ++c) set_color(c, 63, 0, 63);
  set_color(5, 15, 20, 20);
  set_color(9, 20, 20, 20);
  Sort_Palette_List();
  // Colour 9 is an exact match, yet colour 5, at a red distance of 5, is what the search returns
  // here.
  EXPECT_EQ(Find_Closest_Color(20, 20, 20), 5);
}

TEST_F(GlassTest, NeverColour255AndZeroWhenNothingIsFound) {
  for (int c = 0; c < 256; ++c) set_color(c, 0, 0, 0);
  set_color(255, 30, 30, 30);
  Sort_Palette_List();
  // Colour 255 is the only exact match, but it is passed over, and black colour 1 is chosen.
  EXPECT_NE(Find_Closest_Color(30, 30, 30), 255);
  EXPECT_EQ(Find_Closest_Color(30, 30, 30), 1);  // colour 0 is never a candidate
}

TEST_F(GlassTest, TablesByIntensity) {
  Spread_Palette();
  set_color(3, 63, 0, 0);                     // the only pure red
  // A tint of 0 percent leaves each colour as it is, which gives an identity table.
  Set_Glass_Remap_Color(1, 0, 0, 0, 0);       // clear
  Set_Glass_Remap_Color(2, 63, 0, 0, 100);    // opaque red
  Set_Glass_Remap_Color(3, 90, 90, -5, 250);  // clamped to (63, 63, 0) at 100
  Set_Glass_Remap_Color(0, 63, 63, 63, 100);  // replaced by the update
  Set_Glass_Remap_Color(16, 1, 1, 1, 1);      // no such glass: ignored
  // The update puts glass 0 back to black at 50 percent, whatever was set for it just before.
  Update_Glass_Remap_Colors();
  EXPECT_EQ(glass_colors[0].percent_tint, 50);
  EXPECT_EQ(glass_colors[0].red, 0);
  EXPECT_EQ(glass_colors[3].percent_tint, 100);
  EXPECT_EQ(glass_colors[3].red, 63);
  EXPECT_EQ(glass_colors[3].blue, 0);
  for (int d = 0; d < 256; ++d) {
    ASSERT_EQ(glass_remap_colors[1][d], d);
    ASSERT_EQ(glass_remap_colors[2][d], 3);
    const std::uint8_t* e = palette_bytes() + 4 * d;
    // Half-strength black halves each component, and the table entry is the closest colour to that
    // halved value.
    ASSERT_EQ(glass_remap_colors[0][d], Find_Closest_Color(e[1] / 2, e[2] / 2, e[3] / 2));
  }
}

TEST_F(GlassTest, RangeUpdateRebuildsOnlyChangedColoursOfTheGivenGlasses) {
  Spread_Palette();
  // Filling with 7 marks every entry the range update leaves alone.
  std::memset(glass_remap_colors, 7, sizeof glass_remap_colors);
  Set_Glass_Remap_Color(0, 63, 63, 63, 0);  // kept: the range update does not reset glass 0
  Set_Glass_Remap_Color(14, 0, 0, 0, 0);
  Set_Glass_Remap_Color(15, 0, 0, 0, 0);
  // Only colour 20's first palette byte is non-zero, and only colour 20 is rebuilt below.
  palette_bytes()[4 * 20] = 1;  // colour 20 changed
  // Glasses 14 and 15 are rebuilt, since the range runs from 14 and 99 lies beyond the last glass.
  // Their zero tint maps colour 20 to itself, while glass 13 and colour 21 keep 7.
  Update_Glass_Remap_Color_Range(14, 99);
  EXPECT_EQ(glass_remap_colors[14][20], 20);
  EXPECT_EQ(glass_remap_colors[15][20], 20);
  EXPECT_EQ(glass_remap_colors[13][20], 7);
  EXPECT_EQ(glass_remap_colors[14][21], 7);
  // This rebuilds glass 0 alone. Glass 0 kept its zero tint, so colour 20 maps to 20.
  Update_Glass_Remap_Color_Range(0, 0);
  EXPECT_EQ(glass_remap_colors[0][20], 20);
}

TEST_F(GlassTest, SaveAndRestoreTheGlassState) {
  Spread_Palette();
  Set_Glass_Remap_Color(4, 10, 20, 30, 40);
  Update_Glass_Remap_Colors();
  std::uint8_t* screen_block = Allocate_Space(GLASS_REMAP_BLOCK_SIZE + 100);
  // The glass block is carved from the front of the screen block, which leaves less than the extra
  // 100 bytes behind.
  std::uint8_t* block = Allocate_Glass_Remap_Next_Block(screen_block);
  EXPECT_EQ(Get_Remaining_Block_Space(screen_block) < 100, true);
  Save_Glass_Remap_Block(block);
  const std::uint8_t before = glass_remap_colors[4][77];
  Set_Glass_Remap_Color(4, 63, 63, 63, 100);
  Update_Glass_Remap_Colors();
  // Restoring brings back both the tables and the glass_colors settings, here glass 4's 40 percent
  // and blue 30.
  Restore_Glass_Remap_Block(block);
  EXPECT_EQ(glass_remap_colors[4][77], before);
  EXPECT_EQ(glass_colors[4].percent_tint, 40);
  EXPECT_EQ(glass_colors[4].blue, 30);
}

TEST_F(GlassTest, PictureRemapMapsOnlyTheBlocksColours) {
  Spread_Palette();
  standin::Picture_Desc desc;
  desc.frames = {standin::Grid(1, 1, 1)};
  desc.palette_start = 16;
  // The picture's palette covers colours 16..31, with red 3 * i for entry i.
  for (int i = 0; i < 16; ++i) desc.palette.push_back({static_cast<std::uint8_t>(3 * i), 0, 0});
  std::vector<std::uint8_t> picture = standin::Write_Picture(desc);
  Calculate_Picture_Remap_Colors(picture.data());
  for (int c = 0; c < 256; ++c) {
    if (c >= 16 && c < 32) {
      const int i = c - 16;
      EXPECT_EQ(picture_remap_color_list[c], Find_Closest_Color(3 * i, 0, 0));
      EXPECT_EQ(Get_Remap_Palette_Color(c), picture_remap_color_list[c]);
    } else {
      ASSERT_EQ(picture_remap_color_list[c], c);
    }
  }
  std::int16_t r, g, b;
  // Colour 20 is the picture's entry 4, which has red 12. Get_Palette_RGB below reads the current
  // palette instead: (7, 49, 27).
  Get_Palette_Animation_Color(picture.data(), 20, &r, &g, &b);
  EXPECT_EQ(r, 12);
  EXPECT_EQ(g, 0);
  Get_Palette_RGB(7, &r, &g, &b);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(g, 49);
  EXPECT_EQ(b, (7 * 13) % 64);
}

TEST_F(GlassTest, BlockColoursOutsideThePaletteAreIgnored) {
  // A hostile block: start 250, count 300.
  std::vector<std::uint8_t> block(4 + 4 * 300, 0);
  block[0] = 250;
  // Bytes 2 and 3 hold the count 300 low byte first. The test only checks that colours 0..249 keep
  // their identity mapping.
  block[2] = 0x2C;
  block[3] = 0x01;
  std::uint8_t list[256];
  Create_Picture_Remap_Palette(block.data(), list);
  for (int c = 0; c < 250; ++c) ASSERT_EQ(list[c], c);
}

using GlassDeathTest = GlassTest;

TEST_F(GlassDeathTest, FatalTexts) {
  std::vector<std::uint8_t> plain = standin::Write_Sprite(standin::Grid(2, 2, 1));
  // EXPECT_FATAL expects exit code 1 and the exact message text. A plain sprite carries no
  // palette.
  EXPECT_FATAL(Calculate_Picture_Remap_Colors(plain.data()), 1,
               "^Remapped Picture Must Have Palette\n$");
  std::int16_t r, g, b;
  EXPECT_FATAL(Get_Palette_Animation_Color(plain.data(), 0, &r, &g, &b), 1,
               "^Get_Picture_Color  Picture Must Have Palette\n$");
  standin::Picture_Desc desc;
  desc.frames = {standin::Grid(1, 1, 1)};
  desc.palette_start = 16;
  desc.palette.assign(16, {1, 2, 3});
  std::vector<std::uint8_t> own = standin::Write_Picture(desc);
  // The palette covers 16..31, so 31 is the last colour accepted, while 32 and 15 are fatal.
  Get_Palette_Animation_Color(own.data(), 31, &r, &g, &b);
  EXPECT_EQ(b, 3);
  EXPECT_FATAL(Get_Palette_Animation_Color(own.data(), 32, &r, &g, &b), 1,
               "^Error: GetColor color_index is out of range\n$");
  EXPECT_FATAL(Get_Palette_Animation_Color(own.data(), 15, &r, &g, &b), 1,
               "^Error: GetColor color_index is out of range\n$");
}

}  // namespace
