/*
 * Tests pictures built in memory and drawn onto the fixture's page with Draw and the calls around
 * it, and reads the results back through at, view and count. They cover window clipping and its
 * inclusive edges, frame advance and key/delta frames, palette blocks, glass and remap colours,
 * full-screen backgrounds and damaged headers. The fatal message of each unsupported case is
 * checked too. A second fixture checks how draws mark refresh_scan_list under each refresh mode.
 * Tests call SetUp again between cases because the page, the window and the tables keep their
 * state from one draw to the next.
 */
#include "engine/graphics/picture.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/graphics/glass.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tests/support/fatal.h"
#include "tools/standin/picture_writer.h"

namespace {

using Rows = std::vector<std::string>;
using standin::Ascii_Grid;
using standin::Grid;
using standin::Picture_Desc;
using standin::Write_Picture;

class PictureTest : public DrawingTest {
 protected:
  // A 4 x 3 sprite whose '.' cells are zero and are left out of its runs.
  std::vector<std::uint8_t> Sprite() {
    return standin::Write_Sprite(Ascii_Grid({".12.", "3..4", ".56."}));
  }
  // Reads the frame number stored in the picture's own header, which Draw advances.
  static std::int16_t frame_of(const std::vector<std::uint8_t>& p) {
    return Picture_Header(p.data()).current_frame;
  }
};

TEST_F(PictureTest, SpriteDrawnUnclippedAndClippedShowsTheSamePixels) {
  std::vector<std::uint8_t> sprite = Sprite();
  // The page is filled with colour 9, so the sprite's transparent cells show as 9.
  Fill(0, 0, 20, 10, 9);
  Draw(1, 1, sprite.data());
  EXPECT_EQ(view(0, 0, 6, 5), (Rows{"999999", "991299", "939949", "995699", "999999"}));
  SetUp();
  Fill(0, 0, 20, 10, 9);
  Set_Window(0, 0, 3, 479);  // cuts the sprite's last column
  Clip_On();
  Draw(1, 1, sprite.data());
  // Only the '4' at column 4 falls outside the window, which ends at column 3.
  EXPECT_EQ(view(0, 0, 6, 5), (Rows{"999999", "991299", "939999", "995699", "999999"}));
}

TEST_F(PictureTest, WindowEdgesAreInclusive) {
  // Sprite of 4x3 whose right edge lies on the window's last column.
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(Ascii_Grid({"1111", "1111", "1111"}));
  Set_Window(10, 10, 19, 19);
  Clip_On();
  // Starting x values of 6 and 5 leave the sprite entirely left of the window, 7 leaves one
  // column, and 16 and 17 reach the right edge.
  for (int x : {6, 16, 17, 7, 5}) {
    SetUp();
    Set_Window(10, 10, 19, 19);
    Clip_On();
    Draw(x, 17, sprite.data());
    // Columns kept are the overlap of x..x+3 with 10..19; for example, x = 7 keeps 10..10, one
    // column, and x = 17 keeps 17..19, three columns.
    int expected_columns = std::min(19, x + 3) - std::max(10, x) + 1;
    if (expected_columns < 0) expected_columns = 0;
    EXPECT_EQ(count(1), 3 * expected_columns) << "x " << x;
    // Whenever the sprite reaches column 19, the edge column itself is drawn.
    if (x + 3 >= 19) {
      EXPECT_EQ(at(19, 19), 1) << "x " << x;
    }
  }
  // Rows likewise: bottom on the window's last row, and one row beyond.
  for (int y : {17, 18}) {
    SetUp();
    Set_Window(10, 10, 19, 19);
    Clip_On();
    Draw(12, y, sprite.data());
    // Rows y..y+2 are clipped to row 19: y = 17 keeps three rows (12 pixels) and y = 18 keeps two
    // rows (8 pixels).
    EXPECT_EQ(count(1), 4 * (20 - y)) << "y " << y;
    EXPECT_EQ(at(12, 19), 1);
  }
}

TEST_F(PictureTest, ZeroBytesInsideRunsAreWrittenOnlyUnclipped) {
  // A hand-coded frame: one run of 3 bytes {7, 0, 7}.
  std::vector<std::uint8_t> p = standin::Write_Sprite(Grid(3, 1, 7));
  const std::uint32_t frame = Picture_Frame_Offset(p.data(), 0);
  p[frame + 4 + 4 + 1] = 0;  // the middle pixel of the run
  Fill(0, 0, 9, 9, 5);
  Draw(2, 2, p.data());
  // Unclipped, the zero inside the run is written, and '.' shows it.
  EXPECT_EQ(view(2, 2, 3, 1), (Rows{"7.7"}));
  Fill(0, 0, 9, 9, 5);
  Set_Window(0, 0, 3, 9);
  Clip_On();
  Draw(2, 2, p.data());
  // Clipped, the zero keeps the page's 5, and the window ending at column 3 also cuts the run's
  // last pixel at column 4.
  EXPECT_EQ(view(2, 2, 3, 1), (Rows{"755"}));
}

TEST_F(PictureTest, FrameAdvanceRules) {
  // rule picks the advance mode; repeat is the frame to return to; shown lists the frames seen
  // over successive draws. With rule set, the frame after the repeat frame goes back to 0 if
  // drawing began before it, and a start past it stops on the last frame. Without rule set, the
  // last frame goes back to the repeat frame.
  struct Case {
    bool rule;
    int repeat, total, start;
    std::vector<int> shown;
  } cases[] = {
      {true, 3, 8, 0, {0, 1, 2, 3, 0, 1, 2}},
      {true, 3, 8, 5, {5, 6, 7, 7, 7}},
      {false, 2, 5, 0, {0, 1, 2, 3, 4, 2, 3, 4, 2}},
      {false, 0, 1, 0, {0, 0, 0}},
      {true, 0, 1, 0, {0, 0, 0}},
      // A repeat frame beyond the frames: drawing keeps to the last frame.
      {false, 9, 3, 0, {0, 1, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    Picture_Desc desc;
    desc.advance_rule = c.rule;
    desc.repeat_frame = static_cast<std::uint8_t>(c.repeat);
    // Key interval 1 makes each frame a key frame, drawn whole, so the pixel shows that frame
    // alone.
    desc.key_interval = 1;
    for (int f = 0; f < c.total; ++f)
      desc.frames.push_back(Grid(1, 1, static_cast<std::uint8_t>(f + 1)));
    std::vector<std::uint8_t> p = Write_Picture(desc);
    Set_Animation_Frame(p.data(), static_cast<std::int16_t>(c.start));
    std::vector<int> shown;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      Draw(0, 0, p.data());
      shown.push_back(at(0, 0) - 1);
    }
    EXPECT_EQ(shown, c.shown) << "rule " << c.rule << " repeat " << c.repeat << " total " << c.total
                              << " start " << c.start;
  }
}

TEST_F(PictureTest, SetAnimationFrameKeepsToTheFrames) {
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int f = 0; f < 6; ++f) desc.frames.push_back(Grid(1, 1, static_cast<std::uint8_t>(f + 1)));
  std::vector<std::uint8_t> p = Write_Picture(desc);
  // Out-of-range frame numbers are clamped: 20 becomes the last frame, 5, and -4 becomes 0.
  Set_Animation_Frame(p.data(), 20);
  EXPECT_EQ(frame_of(p), 5);
  Set_Animation_Frame(p.data(), -4);
  EXPECT_EQ(frame_of(p), 0);
  Set_Animation_Frame(p.data(), 3);
  Reset_Animation_Frame(p.data());
  EXPECT_EQ(frame_of(p), 0);
  // A frame number from the archive beyond the frames draws the last frame.
  p[4] = 200;
  Draw(0, 0, p.data());
  // Frame 5 has colour 6.
  EXPECT_EQ(at(0, 0), 6);
}

TEST_F(PictureTest, PictureOutsideTheWindow) {
  // Colour 40 is made different from the block's (10, 20, 30) so that loading the block changes
  // it.
  set_color(40, 1, 1, 1);
  Picture_Desc desc;
  desc.frames = {Grid(2, 2, 3), Grid(2, 2, 3)};
  desc.key_interval = 1;
  desc.palette_start = 40;
  desc.palette = {{10, 20, 30}};
  std::vector<std::uint8_t> p = Write_Picture(desc);
  Set_Window(100, 100, 200, 200);
  Clip_On();
  // Draw: nothing drawn, but the palette is loaded and the frame advances.
  Draw(300, 100, p.data());
  EXPECT_EQ(count(3), 0);
  EXPECT_EQ(frame_of(p), 1);
  // Each palette entry is 4 bytes: the flag byte first, then the three colour bytes, so byte 3 of
  // entry 40 is 30.
  EXPECT_EQ(palette_bytes()[4 * 40 + 0], 1);
  EXPECT_EQ(palette_bytes()[4 * 40 + 3], 30);
  // Remap_Draw: neither.
  Reset_Animation_Frame(p.data());
  Remap_Draw(300, 100, p.data());
  EXPECT_EQ(frame_of(p), 0);
  // A window with corners reversed in one direction leaves no pixel to draw,
  // whatever spans the gap between them.
  std::vector<std::uint8_t> bitmap = standin::Write_Bitmap(Grid(300, 300, 3));
  // The first window has its x corners reversed, the second its y corners.
  for (auto window : {std::array<int, 4>{200, 0, 100, 479}, std::array<int, 4>{0, 200, 639, 100}}) {
    Set_Window(window[0], window[1], window[2], window[3]);
    Draw(50, 50, p.data());
    Draw(50, 50, bitmap.data());
    Remap_Draw(50, 50, p.data());
    // Neither window lets the sprite, the 300 x 300 bitmap or the remapped sprite put a pixel.
    EXPECT_EQ(count(3), 0) << window[0];
  }
}

TEST_F(PictureTest, PaletteBlockMarksOnlyDifferingColours) {
  Picture_Desc desc;
  desc.frames = {Grid(1, 1, 1)};
  desc.palette_start = 10;
  desc.palette = {{1, 2, 3}, {4, 5, 6}};
  std::vector<std::uint8_t> p = Write_Picture(desc);
  // Colour 10 now equals the block's first colour, so only colour 11 is marked.
  set_color(10, 1, 2, 3);  // equal, flag clear: stays unmarked
  Draw(0, 0, p.data());
  EXPECT_EQ(palette_bytes()[40], 0);
  // Entry 11 starts at byte 44: its flag is set and its last colour byte, 47, is 6.
  EXPECT_EQ(palette_bytes()[44], 1);
  EXPECT_EQ(palette_bytes()[47], 6);
  // Draw_Palette loads the block alone: nothing drawn, the frame kept.
  SetUp();
  // Colour 11 is made equal to the block and its flag cleared, while colour 10 differs again after
  // SetUp.
  set_color(11, 4, 5, 6);
  palette_bytes()[44] = 0;
  Draw_Palette(p.data());
  EXPECT_EQ(palette_bytes()[40], 1);
  EXPECT_EQ(palette_bytes()[41], 1);
  EXPECT_EQ(palette_bytes()[44], 0);
  EXPECT_EQ(count(1), 0);
  EXPECT_EQ(frame_of(p), 0);
  // Draw_Palette leaves animation_header pointing at the picture it loaded.
  EXPECT_EQ(animation_header, p.data());
  std::vector<std::uint8_t> plain = standin::Write_Sprite(Grid(1, 1, 1));
  // A picture with no palette block of its own changes no flag.
  Draw_Palette(plain.data());
  EXPECT_EQ(palette_bytes()[40], 1);
  // A hostile block: count beyond 256 and colours past 255 are left out.
  p = Write_Picture(desc);
  std::uint8_t* block = Picture_Palette_Block(p.data());
  block[0] = 255;  // start 255
  block[2] = 0x00;
  // The count bytes 0x00, 0x10 give 4096, as noted, and start 255 leaves room for one colour.
  block[3] = 0x10;  // count 4096
  // Set_Animation_Palette reads the picture that animation_header points at.
  animation_header = p.data();
  Set_Animation_Palette();
  // Colour 255 takes the block's first red value, 1; no write goes past the 256 colours.
  EXPECT_EQ(palette_bytes()[4 * 255 + 1], 1);
}

TEST_F(PictureTest, GlassPixelsAreTranslucent) {
  // Glass row 0 maps page colour d to d + 100, so glass over colour 17 comes out as 117.
  for (int d = 0; d < 256; ++d) glass_remap_colors[0][d] = static_cast<std::uint8_t>(d + 100);
  const std::map<char, std::uint8_t> legend{{'G', 240}};
  // Sprite "1G1" is 3 wide and bitmap "1G.1" is 4 wide; column 3 of the page keeps 17 for the
  // sprite.
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(Ascii_Grid({"1G1"}, legend), true);
  std::vector<std::uint8_t> bitmap = standin::Write_Bitmap(Ascii_Grid({"1G.1"}, legend), true);
  struct Case {
    const char* name;
    void (*draw)(std::int16_t, std::int16_t, std::uint8_t*);
    bool clip;
    std::uint8_t* picture;
    Rows expected;  // over colour 17 ('H')
  } cases[] = {
      {"draw sprite", Draw, false, sprite.data(), {"1#1H"}},
      {"no glass sprite", Draw_No_Glass, false, sprite.data(), {"1H1H"}},
      {"no glass sprite clipped", Draw_No_Glass, true, sprite.data(), {"H#1H"}},
      {"draw bitmap", Draw, false, bitmap.data(), {"1#H1"}},
      {"no glass bitmap", Draw_No_Glass, false, bitmap.data(), {"1HH1"}},
      {"draw bitmap clipped", Draw, true, bitmap.data(), {"H#H1"}},
  };
  for (const Case& c : cases) {
    SetUp();
    // SetUp ran again, so the glass row is filled again for each case.
    for (int d = 0; d < 256; ++d) glass_remap_colors[0][d] = static_cast<std::uint8_t>(d + 100);
    // The first 10 pixels of row 0 take colour 17, shown as 'H'.
    Fill(0, 0, 9, 0, 17);
    if (c.clip) {
      Set_Window(1, 0, 639, 479);
      Clip_On();
    }
    c.draw(0, 0, c.picture);
    EXPECT_EQ(view(0, 0, 4, 1), c.expected) << c.name;
    // Ties the '#' in each expected row to the exact value 117 at column 1.
    EXPECT_EQ(at(1, 0) == 117, c.expected[0][1] == '#') << c.name;
  }
}

TEST_F(PictureTest, RemapDrawPassesEveryByteThroughTheList) {
  // Every colour c is drawn as c + 1.
  for (int c = 0; c < 256; ++c) picture_remap_color_list[c] = static_cast<std::uint8_t>(c + 1);
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(Ascii_Grid({"12", ".3"}));
  Remap_Draw(0, 0, sprite.data());
  // The '.' cell is not part of the sprite's runs, so it stays 0 instead of becoming 1.
  EXPECT_EQ(view(0, 0, 2, 2), (Rows{"23", ".4"}));
  SetUp();
  for (int c = 0; c < 256; ++c) picture_remap_color_list[c] = static_cast<std::uint8_t>(c + 1);
  Set_Window(1, 0, 639, 479);
  Clip_On();
  Remap_Draw(0, 0, sprite.data());
  // The window from column 1 cuts column 0, so only the remapped 3 and 4 land.
  EXPECT_EQ(view(0, 0, 2, 2), (Rows{".3", ".4"}));
}

TEST_F(PictureTest, KeyAndDeltaFramesBuildTheAnimation) {
  Picture_Desc desc;
  // Key interval 2 makes frames 0 and 2 key frames; frames 1 and 3 are deltas drawn over the frame
  // before them.
  desc.key_interval = 2;
  desc.frames = {Ascii_Grid({"1..", "..."}), Ascii_Grid({"12.", "..."}), Ascii_Grid({"..3", "..."}),
                 Ascii_Grid({".43", "..5"})};
  std::vector<std::uint8_t> p = Write_Picture(desc);
  Draw(0, 0, p.data());
  EXPECT_EQ(view(0, 0, 3, 2), (Rows{"1..", "..."}));
  Draw(0, 0, p.data());
  // The delta adds only the '2'; the '1' stays from frame 0.
  EXPECT_EQ(view(0, 0, 3, 2), (Rows{"12.", "..."}));
  SetUp();  // a key frame is complete on its own
  Draw(0, 0, p.data());
  EXPECT_EQ(view(0, 0, 3, 2), (Rows{"..3", "..."}));
  Draw(0, 0, p.data());
  // The delta over frame 2 adds the 4 and the 5, and the frame number wraps to 0 after the fourth
  // draw.
  EXPECT_EQ(view(0, 0, 3, 2), (Rows{".43", "..5"}));
  EXPECT_EQ(frame_of(p), 0);
}

TEST_F(PictureTest, BackgroundsPlainAndGlassed) {
  Grid screen(640, 480);
  // Values run from 0 to 239, and (5, 7) is set to 0 to show that a background writes zeros too.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) screen.at(x, y) = static_cast<std::uint8_t>((x + 3 * y) % 240);
  screen.at(5, 7) = 0;
  Picture_Desc desc;
  desc.kind = 2;
  desc.frames = {screen};
  std::vector<std::uint8_t> plain = Write_Picture(desc);
  Draw(123, 45, plain.data());  // position ignored
  EXPECT_TRUE(std::equal(screen.pixels.begin(), screen.pixels.end(), page()));
  // Glassed: 240 over what the page holds.
  for (int d = 0; d < 256; ++d) glass_remap_colors[0][d] = static_cast<std::uint8_t>(255 - d);
  screen.at(639, 479) = 240;
  screen.at(0, 0) = 240;
  desc.glassed = true;
  desc.frames = {screen};
  std::vector<std::uint8_t> glassed = Write_Picture(desc);
  // With 3 under it, the glass pixel gives 255 - 3 = 252; (0, 0) holds 0 from the plain draw, so
  // it gives 255.
  at(639, 479) = 3;
  Draw(0, 0, glassed.data());
  EXPECT_EQ(at(639, 479), 252);
  EXPECT_EQ(at(0, 0), 255);
  EXPECT_EQ(at(5, 7), 0);
  // Pixels that are not glass are copied: (100 + 3 * 200) % 240 = 700 % 240 = 220.
  EXPECT_EQ(at(100, 200), (100 + 600) % 240);
}

TEST_F(PictureTest, BackgroundRunsBeyondThePageAreCut) {
  // Section 4 with a run reaching past byte 307,200 of the page.
  Picture_Desc desc;
  desc.kind = 2;
  desc.frames = {Grid(640, 480, 6)};
  std::vector<std::uint8_t> p = Write_Picture(desc);
  // Patch: the first pair of section 0 skips far beyond the page.
  const std::uint32_t frame = Picture_Frame_Offset(p.data(), 0);
  p[frame + 2] = 0x10;  // skip 1,048,576 units
  // 46 bytes just past the page are set to 0xEE, so any write beyond the page would change them.
  std::fill(page() + screen_pixel_size, page() + screen_pixel_size + 46, std::uint8_t{0xEE});
  Draw(0, 0, p.data());
  for (int i = 0; i < 46; ++i) ASSERT_EQ(page()[screen_pixel_size + i], 0xEE);
  EXPECT_EQ(at(0, 0), 0);    // section 0 went nowhere
  EXPECT_EQ(at(0, 479), 6);  // the other sections are drawn
}

TEST_F(PictureTest, HostileSpritesStayInTheirBoxAndThePage) {
  // Bytes past the page are set to 0xEE, so any write beyond the page shows up.
  std::fill(page() + screen_pixel_size, page() + screen_pixel_size + 46, std::uint8_t{0xEE});
  // A sprite whose run is longer than its width and whose skip is huge.
  std::vector<std::uint8_t> p = standin::Write_Sprite(Grid(8, 2, 4));
  s_animation_header h = Picture_Header(p.data());
  // The header now claims width 3 while each run still holds 8 pixels.
  h.ddx = 3;
  std::memcpy(p.data(), &h, sizeof h);
  // From (636, 478), only columns 636..638 of rows 478 and 479 are kept: 6 pixels.
  Draw(636, 478, p.data());  // clipping off, partly off the page
  EXPECT_EQ(count(4), 3 * 2);
  EXPECT_EQ(at(638, 479), 4);
  for (int i = 0; i < 46; ++i) ASSERT_EQ(page()[screen_pixel_size + i], 0xEE);
  SetUp();
  // Frame offsets past the data and a frame end before its start.
  p = standin::Write_Sprite(Grid(4, 4, 4));
  std::uint32_t bogus = 0x7FFFFFF0;
  std::memcpy(p.data() + 16, &bogus, 4);  // end of frame 0
  Draw(0, 0, p.data());                   // read as far as the entry's frames go...
  bogus = 2;
  std::memcpy(p.data() + 16, &bogus, 4);
  Draw(0, 0, p.data());  // ...an end before the start: nothing
  // Bitmaps shorter than their box: only the stored rows.
  std::vector<std::uint8_t> b = standin::Write_Bitmap(Grid(4, 4, 5));
  // The frame's end is set 6 bytes into the bitmap data, so exactly 6 pixels reach the page.
  std::uint32_t end = Picture_Frame_Offset(b.data(), 0) + 6;
  std::memcpy(b.data() + 16, &end, 4);
  Draw(10, 10, b.data());
  EXPECT_EQ(count(5), 6);
  // No frames at all: nothing, no advance.
  std::vector<std::uint8_t> none = standin::Write_Sprite(Grid(2, 2, 1));
  // Byte 6 is part of the frame count, so the sprite now has no frames.
  none[6] = 0;
  Draw(20, 20, none.data());
  EXPECT_EQ(frame_of(none), 0);
}

TEST_F(PictureTest, GrayScaledBackground) {
  set_color(1, 63, 63, 63);
  Picture_Desc desc;
  desc.kind = 2;
  desc.frames = {Grid(640, 480, 1)};
  // One pixel of colour 0 in a background of colour 1, which is set to full white above.
  desc.frames[0].at(0, 0) = 0;
  std::vector<std::uint8_t> p = Write_Picture(desc);
  Draw_Gray_Scaled(0, 0, p.data(), 100, 4, 0);
  // With the last argument 0, colour 0 gives 100 and the white colour 1 gives 103.
  EXPECT_EQ(at(0, 0), 100);
  EXPECT_EQ(at(1, 0), 103);
  Draw_Gray_Scaled(0, 0, p.data(), 100, 4, 1);
  // With the last argument 1 the results swap: colour 0 gives 103 and colour 1 gives 100.
  EXPECT_EQ(at(0, 0), 103);
  EXPECT_EQ(at(639, 479), 100);
}

using PictureDeathTest = PictureTest;

TEST_F(PictureDeathTest, FatalTexts) {
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(Grid(2, 2, 1));
  std::vector<std::uint8_t> bitmap = standin::Write_Bitmap(Grid(2, 2, 1));
  Picture_Desc desc;
  desc.kind = 2;
  desc.frames = {Grid(640, 480, 1)};
  std::vector<std::uint8_t> background = Write_Picture(desc);
  desc.glassed = true;
  std::vector<std::uint8_t> glassed = Write_Picture(desc);
  std::vector<std::uint8_t> mask = sprite;
  // Sets the header's flag byte at 11 to 3, which Draw refuses as a refresh mask.
  mask[11] = 3;
  EXPECT_FATAL(Draw(0, 0, mask.data()), 1, "^Refresh Mask can't be drawn\n$");
  EXPECT_FATAL(Remap_Draw(0, 0, bitmap.data()), 1, "^Remap draw not support bitmaps\n$");
  EXPECT_FATAL(Remap_Draw(0, 0, background.data()), 1, "^Remap draw not support screen\n$");
  EXPECT_FATAL(Remap_Draw(0, 0, mask.data()), 1, "^Remap draw not support map\n$");
  EXPECT_FATAL(Draw_Gray_Scaled(0, 0, sprite.data(), 0, 4, 0), 1,
               "^Draw Gray Scale Only Supports Screen Backgrounds\n$");
  EXPECT_FATAL(Draw_Gray_Scaled(0, 0, glassed.data(), 0, 4, 0), 1,
               "^Draw Gray Scale Does Not Allow Glass Capture Option\n$");
  // The checks come in their order: clipping, glass, kind, on-page drawing.
  std::vector<std::uint8_t> glassed_sprite = standin::Write_Sprite(Grid(2, 2, 1), true);
  EXPECT_FATAL(Draw_Gray_Scaled(0, 0, glassed_sprite.data(), 0, 4, 0), 1,
               "^Draw Gray Scale Does Not Allow Glass Capture Option\n$");
  // Turns on on-page drawing for the checks that follow.
  copy_to_on_page_flag = 1;
  EXPECT_FATAL(Draw_Gray_Scaled(0, 0, sprite.data(), 0, 4, 0), 1,
               "^Draw Gray Scale Only Supports Screen Backgrounds\n$");
  Clip_On();
  EXPECT_FATAL(Draw_Gray_Scaled(0, 0, glassed_sprite.data(), 0, 4, 0), 1,
               "^Draw Gray Scale Does Not Clip\n$");
  Clip_Off();
  EXPECT_FATAL(Draw_Gray_Scaled(0, 0, background.data(), 0, 4, 0), 1,
               "^Draw Gray Scale Does Not Support On Page Draws\n$");
  // Turns on-page drawing off again, so clipping alone triggers the next message.
  copy_to_on_page_flag = 0;
  Clip_On();
  EXPECT_FATAL(Draw_Gray_Scaled(0, 0, background.data(), 0, 4, 0), 1,
               "^Draw Gray Scale Does Not Clip\n$");
  // A background is drawn with clipping on while the window is the screen...
  Draw(0, 0, background.data());
  EXPECT_EQ(at(639, 479), 1);
  // ...and ends the program with a smaller window.
  Set_Window(0, 0, 639, 478);
  EXPECT_FATAL(Draw(0, 0, background.data()), 1, "^Screen Background can't be clipped\n$");
  // A refresh mask crossing the window.
  EXPECT_FATAL(Draw(-1, 0, mask.data()), 1, "^Refresh Mask can't be drawn\n$");
}

}  // namespace

namespace {

class PictureScanTest : public DrawingTest {
 protected:
  // Compares the row's span in units of 4 pixels; for example, columns 20..29 give units 5..7.
  static bool Row_Marked(int y, int x1, int x2) {
    const struct_scan_list& r = refresh_scan_list[y];
    return r.x_start == (x1 >> 2) && r.x_end == (x2 >> 2);
  }
  // -1 in x_start means the row has not been marked.
  static bool Row_Clean(int y) { return refresh_scan_list[y].x_start == -1; }
};

TEST_F(PictureScanTest, DrawsMarkWhatTheyTouch) {
  // Differential refresh makes draws record the columns they touch in refresh_scan_list.
  Set_Refresh_Differential();
  Clear_Scan_List();
  std::vector<std::uint8_t> sprite = standin::Write_Sprite(Grid(10, 3, 1));
  // The 10 x 3 sprite at (20, 5) marks rows 5 to 7 only.
  Draw(20, 5, sprite.data());
  EXPECT_TRUE(Row_Clean(4));
  EXPECT_TRUE(Row_Marked(5, 20, 29));
  EXPECT_TRUE(Row_Marked(7, 20, 29));
  EXPECT_TRUE(Row_Clean(8));
  // Fill and Dot mark rows the same way Draw does.
  Fill(100, 50, 107, 50, 3);
  EXPECT_TRUE(Row_Marked(50, 100, 107));
  Dot(300, 60, 3);
  EXPECT_TRUE(Row_Marked(60, 300, 300));
  Clip_On();
  Set_Window(0, 0, 100, 100);
  Dot(300, 61, 3);  // outside the window: nothing drawn or marked
  EXPECT_TRUE(Row_Clean(61));
}

TEST_F(PictureScanTest, ZeroSizePicturesUnderDifferentialRefresh) {
  Set_Refresh_Differential();
  Picture_Desc desc;
  desc.key_interval = 1;
  desc.frames = {Grid(0, 0), Grid(0, 0)};
  std::vector<std::uint8_t> p = Write_Picture(desc);
  // Under differential refresh, Draw skips a zero-size picture altogether: nothing is drawn and
  // the frame is not advanced.
  Draw(5, 5, p.data());
  EXPECT_EQ(Picture_Header(p.data()).current_frame, 0);  // neither drawn nor advanced
  Draw_No_Glass(5, 5, p.data());
  EXPECT_EQ(Picture_Header(p.data()).current_frame, 1);  // no size test
  Set_Refresh_Full();
  // Under full refresh, Draw advances the two frames, and frame 1 wraps back to 0.
  Draw(5, 5, p.data());
  EXPECT_EQ(Picture_Header(p.data()).current_frame, 0);
}

TEST_F(PictureScanTest, StenciledSpriteRecordsRowsThatReceivedPixels) {
  Set_Refresh_Stencil();
  Clear_Scan_List();
  Clear_Stencil_List();
  std::vector<std::uint8_t> sprite =
      standin::Write_Sprite(Ascii_Grid({"1.....", "......", ".2..3.", "...4.."}));
  Set_Window(2, 0, 639, 479);
  Clip_On();
  // Turns the dot stencil on for this draw only; it is turned off at the end of the test.
  Dot_Stencil_On();
  Draw(0, 10, sprite.data());
  EXPECT_TRUE(Row_Clean(10));  // its only pixel is outside the window
  EXPECT_TRUE(Row_Clean(11));
  EXPECT_TRUE(Row_Marked(12, 4, 4));
  // Row 13's pixel at column 3 lies in unit 0, the same as x = 3 >> 2.
  EXPECT_TRUE(Row_Marked(13, 3, 3));
  EXPECT_EQ(at(4, 12), 3);
  // Column 1 lies left of the window, so the '2' is not drawn.
  EXPECT_EQ(at(1, 12), 0);
  Dot_Stencil_Off();
}

TEST_F(PictureScanTest, BackgroundStraightToTheShownPage) {
  Grid screen(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) screen.at(x, y) = static_cast<std::uint8_t>(1 + (x ^ y) % 200);
  Picture_Desc desc;
  desc.kind = 2;
  desc.frames = {screen};
  std::vector<std::uint8_t> p = Write_Picture(desc);
  // With the page switch on, the background goes to the shown page, read back with Shown_Pixel.
  Set_Page_On();
  Draw(0, 0, p.data());
  Set_Page_Off();
  for (int y : {0, 101, 102, 204, 409, 479})
    for (int x : {0, 63, 64, 255, 256, 639})
      ASSERT_EQ(testenv::Shown_Pixel(x, y), screen.at(x, y)) << x << "," << y;
  // The off page keeps the 0 it started with.
  EXPECT_EQ(at(10, 10), 0);  // the off page is untouched
  // Glassed, over what the shown page holds.
  for (int d = 0; d < 256; ++d) glass_remap_colors[1][d] = static_cast<std::uint8_t>(d / 2);
  screen.at(320, 240) = 241;
  desc.glassed = true;
  desc.frames = {screen};
  std::vector<std::uint8_t> g = Write_Picture(desc);
  // The shown pixel is read before the glassed draw, to compute what the draw should leave.
  const std::uint8_t under = testenv::Shown_Pixel(320, 240);
  Set_Page_On();
  Draw(0, 0, g.data());
  Set_Page_Off();
  EXPECT_EQ(testenv::Shown_Pixel(320, 240), under / 2);
  EXPECT_EQ(testenv::Shown_Pixel(639, 479), screen.at(639, 479));
}

}  // namespace
