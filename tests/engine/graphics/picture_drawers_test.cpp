// The drawing routines behind Draw, each under its own name: every one draws
// what the frame walker yields, through its own pixel rule and bounds.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/graphics/glass.h"
#include "engine/graphics/gray.h"
#include "engine/graphics/picture.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tools/standin/picture_writer.h"

namespace {

using standin::Ascii_Grid;
using standin::Grid;

using Drawer = void (*)(std::int16_t, std::int16_t, const std::uint8_t*);
using Rule = std::uint8_t (*)(std::uint8_t source, std::uint8_t under);

// Glass lookup for a source colour at or above GLASS_COLOR_BASE: the row is the source's offset
// from that base and the column is the page byte under it. Glass_All and Glass_Solid only call it
// after that check.
std::uint8_t Glass(std::uint8_t s, std::uint8_t d) {
  return glass_remap_colors[s - GLASS_COLOR_BASE][d];
}
// Writes every source byte, zero included, so the frame's zeros overwrite the page.
std::uint8_t All(std::uint8_t s, std::uint8_t) {
  return s;
}
// Zero counts as transparent here: the page byte under it stays.
std::uint8_t Solid(std::uint8_t s, std::uint8_t d) {
  return s != 0 ? s : d;
}
// Glass colours are blended with the page; every other byte, zero included, is written as it is.
std::uint8_t Glass_All(std::uint8_t s, std::uint8_t d) {
  return s >= GLASS_COLOR_BASE ? Glass(s, d) : s;
}
// Glass colours are blended; of the rest, zero keeps the page and any other byte is written.
std::uint8_t Glass_Solid(std::uint8_t s, std::uint8_t d) {
  return s >= GLASS_COLOR_BASE ? Glass(s, d) : Solid(s, d);
}
// Glass colours leave the page byte as it was; every other byte, zero included, is written.
std::uint8_t No_Glass_All(std::uint8_t s, std::uint8_t d) {
  return s >= GLASS_COLOR_BASE ? d : s;
}
// Glass colours and zero both keep the page byte; only the other colours are written.
std::uint8_t No_Glass_Solid(std::uint8_t s, std::uint8_t d) {
  return s >= GLASS_COLOR_BASE ? d : Solid(s, d);
}
// Each byte, zero included, is replaced by its entry in picture_remap_color_list, whatever lies
// under it.
std::uint8_t Remap(std::uint8_t s, std::uint8_t) {
  return picture_remap_color_list[s];
}

// Before each case, SetUp gives the page a pattern with no zeros and fills the glass and remap
// tables, so each rule's choice between source, table and page shows up as a different byte.
class PictureDrawersTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // The top-left 60 x 60 pixels take Under's pattern, which covers the picture drawn at (10, 20)
    // and the window cutting it.
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) at(x, y) = Under(x, y);
    // Glass rows hold (d + 13g + 1) % 200; for example, row 2 over colour 9 gives (9 + 26 + 1) %
    // 200 = 36.
    for (int g = 0; g < GLASS_COLOR_COUNT; ++g)
      for (int d = 0; d < 256; ++d)
        glass_remap_colors[g][d] = static_cast<std::uint8_t>((d + 13 * g + 1) % 200);
    // XOR with 0x55 moves every colour to another one, so a remapped zero comes out as 0x55 rather
    // than staying 0.
    for (int c = 0; c < 256; ++c) picture_remap_color_list[c] = static_cast<std::uint8_t>(c ^ 0x55);
  }
  // Gives values from 1 to 190, never 0, so a zero the drawer writes can be told from the page;
  // for example, (2, 1) gives 1 + (14 + 3) % 190 = 18.
  static std::uint8_t Under(int x, int y) {
    return static_cast<std::uint8_t>(1 + (7 * x + 3 * y) % 190);
  }

  // The page the walker predicts: every pixel of the frame inside `b` put by
  // `rule` over the page as it stands.
  static std::vector<std::uint8_t> Expected(const std::uint8_t* picture, int x, int y,
                                            const Draw_Bounds& b, Rule rule) {
    // Works on a copy so that the live page stays untouched until the drawer itself runs.
    std::vector<std::uint8_t> page_copy(page(), page() + screen_pixel_size);
    const s_animation_header h = Picture_Header(picture);
    // Uses the same frame choice as the drawers, so that a stored frame number beyond the frames
    // still matches what gets drawn.
    const int frame = Picture_Draw_Frame(picture);
    auto put = [&](int px, int py, std::uint8_t s) {
      // Bounds are inclusive on all four sides; a pixel on x2 or y2 is still put.
      if (px < b.x1 || px > b.x2 || py < b.y1 || py > b.y2) return;
      std::uint8_t& d = page_copy[py * screen_pixel_width + px];
      d = rule(s, d);
    };
    // Sprites are walked as runs of pixels; bitmaps, in the other branch, are stored as ddy rows
    // of ddx bytes.
    if ((h.mask & PICTURE_KIND_MASK) == PICTURE_SPRITE) {
      For_Each_Sprite_Run(picture, frame, [&](int row, int column, const std::uint8_t* s, int n) {
        // A run is cut at the picture's width, so bytes past ddx in a row are never put.
        for (int i = 0; i < n && column + i < h.ddx; ++i) put(x + column + i, y + row, s[i]);
      });
    } else {
      // Bitmap frame data starts at the frame's table offset and is read row by row.
      const std::uint8_t* data = picture + Picture_Frame_Offset(picture, frame);
      for (int r = 0; r < h.ddy; ++r)
        for (int c = 0; c < h.ddx; ++c) put(x + c, y + r, data[r * h.ddx + c]);
    }
    return page_copy;
  }
};

// Each named drawer runs on a fresh page, and its result must match Expected with that drawer's
// pixel rule. Clipped drawers are bounded by the window and the rest by the whole page.
TEST_F(PictureDrawersTest, EachNamedDrawerDrawsTheWalkedFrameByItsRule) {
  // The letters stand for the high colours 240, 245 and 255, so the picture mixes plain and high
  // colours for the glass rules to tell apart.
  const std::map<char, std::uint8_t> legend{{'G', 240}, {'H', 245}, {'Z', 255}};
  const auto image = Ascii_Grid({"1G2..3", "H..45Z", ".6G7..", "89.ZH1"}, legend);
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(image, true);
  // A zero byte inside the first run: written only by the rules that write 0.
  sprite[Picture_Frame_Offset(sprite.data(), 0) + 8 + 1] = 0;
  std::vector<std::uint8_t> bitmap = standin::Write_Bitmap(image, true);
  // The unclipped drawers are bounded only by the page.
  const Draw_Bounds page_bounds{0, 0, screen_pixel_width - 1, screen_pixel_height - 1};
  const Draw_Bounds window{12, 21, 14, 479};  // cuts the left, top and right of the picture
  // bitmap picks which encoding of the same image is drawn, and clipped picks the window rather
  // than the page as bounds for Expected.
  struct Case {
    const char* name;
    Drawer draw;
    bool bitmap;
    bool clipped;
    Rule rule;
  } cases[] = {
      {"Draw_Animated_Sprite", Draw_Animated_Sprite, false, false, All},
      {"Draw_Glassed_Animated_Sprite", Draw_Glassed_Animated_Sprite, false, false, Glass_All},
      {"Draw_No_Glassed_Animated_Sprite", Draw_No_Glassed_Animated_Sprite, false, false,
       No_Glass_All},
      {"Draw_Bitmap_Sprite", Draw_Bitmap_Sprite, true, false, Solid},
      {"Draw_Glassed_Bitmap_Sprite", Draw_Glassed_Bitmap_Sprite, true, false, Glass_Solid},
      {"Draw_No_Glassed_Bitmap_Sprite", Draw_No_Glassed_Bitmap_Sprite, true, false, No_Glass_Solid},
      {"Clipped_Draw_Animated_Sprite", Clipped_Draw_Animated_Sprite, false, true, Solid},
      {"Clipped_Draw_Glassed_Animated_Sprite", Clipped_Draw_Glassed_Animated_Sprite, false, true,
       Glass_Solid},
      {"Clipped_Draw_Bitmap_Sprite", Clipped_Draw_Bitmap_Sprite, true, true, Solid},
      {"Clipped_Draw_Glassed_Bitmap_Sprite", Clipped_Draw_Glassed_Bitmap_Sprite, true, true,
       Glass_Solid},
      {"Clipped_Draw_Stenciled_Animated_Sprite", Clipped_Draw_Stenciled_Animated_Sprite, false,
       true, All},
      {"AClipped_Draw_Stenciled_Animated_Sprite", AClipped_Draw_Stenciled_Animated_Sprite, false,
       true, All},
      {"Remap_Draw_Animated_Sprite", Remap_Draw_Animated_Sprite, false, false, Remap},
      {"Remap_Clipped_Draw_Animated_Sprite", Remap_Clipped_Draw_Animated_Sprite, false, true,
       Remap},
  };
  // SetUp restores the page pattern and the tables, because every drawer writes over the page left
  // by the case before.
  for (const Case& c : cases) {
    SetUp();
    Set_Window(window.x1, window.y1, window.x2, window.y2);
    Clip_Off();  // the clipped drawers keep to the window all the same
    const std::uint8_t* p = c.bitmap ? bitmap.data() : sprite.data();
    // Computed before the draw, from the page as it stands, because the rules read the page byte
    // under each pixel.
    const std::vector<std::uint8_t> expected =
        Expected(p, 10, 20, c.clipped ? window : page_bounds, c.rule);
    const std::vector<std::uint8_t> before(page(), page() + screen_pixel_size);
    c.draw(10, 20, p);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), page())) << c.name;
    // Without this check, a case that puts no pixel inside its bounds would pass whatever its
    // rule.
    EXPECT_NE(expected, before) << c.name << " draws nothing: the case shows no rule";
    // Named drawers draw the current frame without advancing it, unlike Draw.
    EXPECT_EQ(Picture_Header(p).current_frame, 0) << c.name << " advanced the frame";
  }
}

TEST_F(PictureDrawersTest, DrawPicksTheNamedDrawerOfItsCase) {
  // Draw and Draw_No_Glass end in the drawer of the table for kind, glass and
  // clipping; both draws leave the same page.
  const std::map<char, std::uint8_t> legend{{'G', 241}};
  // A 3 x 2 image in which colour 241 ('G') appears twice and one cell is empty.
  const auto image = Ascii_Grid({"1G2", "G.3"}, legend);
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(image, true);
  std::vector<std::uint8_t> bitmap = standin::Write_Bitmap(image, true);
  using Whole = void (*)(std::int16_t, std::int16_t, std::uint8_t*);
  // The last case shows that Draw_No_Glass with clipping on ends in the glassed clipped bitmap
  // drawer; the table has no clipped no-glass bitmap drawer.
  struct Case {
    Whole whole;
    std::uint8_t* picture;
    bool clip;
    Drawer named;
  } cases[] = {
      {Draw, sprite.data(), false, Draw_Glassed_Animated_Sprite},
      {Draw_No_Glass, sprite.data(), false, Draw_No_Glassed_Animated_Sprite},
      {Draw, bitmap.data(), false, Draw_Glassed_Bitmap_Sprite},
      {Draw_No_Glass, bitmap.data(), false, Draw_No_Glassed_Bitmap_Sprite},
      {Draw, sprite.data(), true, Clipped_Draw_Glassed_Animated_Sprite},
      {Draw_No_Glass, bitmap.data(), true, Clipped_Draw_Glassed_Bitmap_Sprite},
  };
  // i only numbers the cases in failure messages.
  int i = 0;
  for (const Case& c : cases) {
    SetUp();
    // A window starting at column 6 cuts the picture's first column at x = 5, so clipped and
    // unclipped cases leave different pages.
    Set_Window(6, 5, 639, 479);
    if (c.clip) Clip_On();
    c.named(5, 5, c.picture);
    const std::vector<std::uint8_t> by_name(page(), page() + screen_pixel_size);
    // The page is reset, so both draws start from the same page and can be compared byte for byte.
    SetUp();
    Set_Window(6, 5, 639, 479);
    if (c.clip) Clip_On();
    c.whole(5, 5, c.picture);
    // Clipping is turned off again so that it does not carry into the next case's first draw.
    Clip_Off();
    EXPECT_TRUE(std::equal(by_name.begin(), by_name.end(), page())) << "case " << i;
    ++i;
  }
}

TEST_F(PictureDrawersTest, StenciledDrawersRecordTheirRows) {
  // Stencil refresh is the mode in which these drawers record the rows they touch in
  // refresh_scan_list.
  Set_Refresh_Stencil();
  std::vector<std::uint8_t> sprite =
      standin::Write_Sprite(Ascii_Grid({"1.....", "......", ".2..3.", "...4.."}));
  // Window column 2 cuts the sprite's columns 0 and 1, which hold the pixels of row 10 and the
  // first pixel of row 12.
  Set_Window(2, 0, 639, 479);
  // Spans are kept in units of 4 pixels, as x_start and x_end.
  auto span = [](int y) {
    return std::pair<int, int>(refresh_scan_list[y].x_start, refresh_scan_list[y].x_end);
  };
  // Both ends at -1 mean that nothing was recorded for the row.
  const std::pair<int, int> clean{-1, -1};
  // The list is cleared before each drawer, so that each drawer's rows are read alone.
  Clear_Scan_List();
  Clipped_Draw_Stenciled_Animated_Sprite(0, 10, sprite.data());
  EXPECT_EQ(span(10), clean);  // its one pixel lies left of the window
  EXPECT_EQ(span(11), clean);
  EXPECT_EQ(span(12), std::make_pair(1, 1));  // columns 4..4, in 4-pixel units
  Clear_Scan_List();
  AClipped_Draw_Stenciled_Animated_Sprite(0, 10, sprite.data());
  // Every row end is recorded, a row that received nothing with the picture's
  // columns 2..5; row 11 has no row end of its own (row 10's skips over it).
  EXPECT_EQ(span(10), std::make_pair(0, 1));
  EXPECT_EQ(span(11), clean);
  EXPECT_EQ(span(12), std::make_pair(1, 1));
  // Row 13's pixel at column 3 lies in unit 0.
  EXPECT_EQ(span(13), std::make_pair(0, 0));
  // Row 14 is past the sprite's four rows.
  EXPECT_EQ(span(14), clean);
}

// Each background drawer is called by name on a full 640 x 480 picture: plain, glassed and
// gray-scaled.
TEST_F(PictureDrawersTest, BackgroundDrawersByName) {
  Grid screen(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) screen.at(x, y) = static_cast<std::uint8_t>((x + 5 * y) % 230);
  // One glass colour, whose glass row is 2.
  screen.at(17, 3) = 242;
  standin::Picture_Desc desc;
  desc.kind = PICTURE_BACKGROUND;
  desc.frames = {screen};
  const std::vector<std::uint8_t> plain = standin::Write_Picture(desc);
  desc.glassed = true;
  const std::vector<std::uint8_t> glassed = standin::Write_Picture(desc);

  // A plain background replaces the page pixel for pixel, with no transparency.
  Draw_Screen_Background_Off(plain.data());
  EXPECT_TRUE(std::equal(screen.pixels.begin(), screen.pixels.end(), page()));

  // With 9 under it, the glass pixel becomes row 2 of the SetUp table at column 9, that is (9 + 26
  // + 1) % 200 = 36.
  at(17, 3) = 9;
  Draw_Glassed_Screen_Background_Off(glassed.data());
  EXPECT_EQ(at(17, 3), glass_remap_colors[2][9]);
  // Pixels that are not glass are copied from the picture as they are.
  EXPECT_EQ(at(639, 479), screen.at(639, 479));

  Establish_Color_Gradient(4, 0);
  // Each page pixel becomes 100 plus the palette_color_list value of its source colour.
  Draw_Screen_Background_Off_Gray_Scale(plain.data(), 100);
  for (int x : {0, 17, 300, 639})
    EXPECT_EQ(at(x, 400), 100 + palette_color_list[screen.at(x, 400)]) << x;
}

}  // namespace
