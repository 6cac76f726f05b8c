#include <cstring>
#include <memory>

#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/init/init.h"
#include "engine/video/video.h"
#include "platform/mem.h"
#include "tests/engine/fonts/tiny_font.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tests/support/fatal.h"

namespace {

using Rows = std::vector<std::string>;

// A one-frame bitmap: the 12-byte header, the offset of the pixels, the pixels.
std::vector<std::uint8_t> Bitmap(int w, int h) {
  std::vector<std::uint8_t> b(16 + w * h, 0);
  b[0] = static_cast<std::uint8_t>(w);
  b[2] = static_cast<std::uint8_t>(h);
  b[6] = 1;
  b[11] = 1;
  b[12] = 16;
  return b;
}

class FontTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    tiny_font::Load();
  }
};

TEST_F(FontTest, WidthsCountGlyphsAndSpacingUpToTheEnd) {
  EXPECT_EQ(Get_String_Width("AB"), 3 + 4);
  // New lines do not stop the sum; byte 21 does; control bytes add nothing.
  EXPECT_EQ(Get_String_Width("A\rB"), 7);
  EXPECT_EQ(Get_String_Width("AB\x15"
                             "AB"),
            7);
  EXPECT_EQ(Get_String_Width("\x02"
                             "A\x01"),
            3);
  // The byte after a tab is counted as a glyph when it is 32 or more.
  EXPECT_EQ(Get_String_Width("A\x19"
                             "A"),
            6);
  EXPECT_EQ(Get_String_Width("A\x19\x05"), 3);
}

TEST_F(FontTest, GlyphPixelsTakeTheirRampEntries) {
  Print(10, 10, "AB");
  EXPECT_EQ(view(10, 10, 7, 3), (Rows{"BC.A.A.", "DE..B..", "FG.B.B."}));
  EXPECT_EQ(view(9, 9, 9, 1), (Rows{"........."}));
}

TEST_F(FontTest, NewLinesTabsAndColourBytes) {
  Print(10, 10, "o\ro");  // line feed = 3 rows + 1
  EXPECT_EQ(at(10, 10), 11);
  EXPECT_EQ(at(10, 14), 11);
  Print(10, 20, "o\x19\x28o");  // tab to start x + 40
  EXPECT_EQ(at(50, 20), 11);
  const std::uint8_t special[8] = {30, 31, 32, 33, 34, 35, 36, 37};
  Set_Font_Special_Colors(special);
  Print(10, 30, "o\x02o\x01o\x03o");
  EXPECT_EQ(view(10, 30, 8, 1), (Rows{"B.L.B.V."}));
}

TEST_F(FontTest, ATerminatorAfterATabEndsTheString) {
  for (char tab : {char{25}, char{29}}) {
    std::unique_ptr<char[]> text(new char[3]{'o', tab, 0});
    EXPECT_EQ(Print_String(10, 10, text.get(), 1, 0), 12);
    EXPECT_EQ(Get_String_Width(text.get()), 2);
  }
}

TEST_F(FontTest, JustificationSharesTheExtraAmongTheSpaces) {
  // "o o o o": 4 glyphs of 2 and 3 spaces of 3 = 17; 10 extra over 3 spaces
  // give them 4, 3 and 3 more.
  Print_Full(0, 0, "o o o o", 27);
  EXPECT_EQ(view(0, 0, 28, 1), (Rows{"B........B.......B.......B.."}));
  Fill(0, 0, 40, 5, 0);
  // No space, or a width below the string's: printed as it stands.
  Print_Full(0, 0, "oo", 30);
  Print_Full(0, 2, "o o", 2);
  EXPECT_EQ(view(0, 0, 6, 3), (Rows{"B.B...", "......", "B....B"}));
}

TEST_F(FontTest, ShadowModesDrawTheirCopies) {
  struct Case {
    void (*setter)(int, const std::uint8_t*);
    Rows look;
    int reach;
  };
  const Case cases[] = {
      {Set_Font_Style_Shadow_Down, {".....", ".....", "..B5.", "..55.", "....."}, 1},
      {Set_Font_Style_Shadow_Up, {".....", ".55..", ".5B..", ".....", "....."}, 1},
      {Set_Font_Style_Shadow_Heavy, {".....", ".....", "..B5.", "..555", "...55"}, 2},
      {Set_Font_Style_Outline, {".....", ".555.", ".5B5.", ".555.", "....."}, 1},
      {Set_Font_Style_Outline_Heavy, {".....", ".555.", ".5B55", ".5555", "..555"}, 2},
  };
  Set_Outline_Color(5, 6);
  for (const Case& c : cases) {
    Fill(0, 0, 20, 20, 0);
    c.setter(0, tiny_font::kRamp);
    Set_Refresh_Differential();
    Clear_Scan_List();
    Print(10, 10, "o");
    EXPECT_EQ(view(8, 8, 5, 5), c.look) << "mode " << font_header.shadow_flag;
    // The marked box grows by the outline's reach.
    EXPECT_NE(refresh_scan_list[10 - c.reach].x_start, -1);
    EXPECT_EQ(refresh_scan_list[10 - c.reach - 1].x_start, -1);
    Set_Refresh_Full();
  }
}

TEST_F(FontTest, ClippedPrintingCutsGlyphsAtTheWindow) {
  Set_Window(100, 100, 199, 199);
  Clip_On();
  Print(99, 99, "A");
  Print(198, 150, "A");
  Print(150, -20, "A");
  Clip_Off();
  EXPECT_EQ(view(98, 98, 4, 4), (Rows{"....", "....", "..E.", "..G."}));
  // A glyph whose last column is the window's last column is drawn whole.
  EXPECT_EQ(view(197, 150, 4, 3), (Rows{".BC.", ".DE.", ".FG."}));
  EXPECT_EQ(count(0), screen_pixel_size - 8);
}

TEST_F(FontTest, HighCodesAreDrawnOnlyByTheUnclippedPrinter) {
  const char text[] = "\x81o";
  EXPECT_EQ(Print_String(0, 0, text, 1, 0), 5);
  EXPECT_EQ(view(0, 0, 5, 1), (Rows{"BB.B."}));
  Set_Window(0, 0, 639, 479);
  Clip_On();
  EXPECT_EQ(Clipped_Print_String(0, 10, text, 1, 0), 2);
  Clip_Off();
  EXPECT_EQ(view(0, 10, 5, 1), (Rows{"B...."}));
}

TEST_F(FontTest, BitmapPrintingStopsAtTheFirstLineBreak) {
  std::vector<std::uint8_t> bitmap = Bitmap(12, 4);
  Print_To_Bitmap(-1, 0, "AB\rA", bitmap.data());
  const std::uint8_t* pixels = bitmap.data() + 16;
  std::string row;
  for (int x = 0; x < 12; ++x) row += pixels[x] ? char('0' + pixels[x] - 10) : '.';
  EXPECT_EQ(row, "2.0.0.......");
}

TEST_F(FontTest, GlyphsIntoABitmapAreCutToIt) {
  // Each glyph printed into a 5x3 bitmap leaves there what the same glyph
  // printed on the page leaves inside the bitmap's box.
  struct Case {
    int x, y;
  } cases[] = {{1, 0}, {-1, 0}, {0, -2}, {3, 1}, {-2, -1}, {5, 0}, {0, 3}};
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::uint8_t> bitmap = Bitmap(5, 3);
    EXPECT_EQ(Print_Character_To_Bitmap(c.x, c.y, 'A', bitmap.data()), c.x + 3);
    Print_Character(100 + c.x, 100 + c.y, 'A');
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(bitmap[16 + y * 5 + x], at(100 + x, 100 + y))
            << "glyph at " << c.x << "," << c.y << " pixel " << x << "," << y;
  }
  // The clipped decoder on its own: glyph columns 1..2 and rows 1..2 at (0, 0).
  SetUp();
  std::vector<std::uint8_t> bitmap = Bitmap(5, 3);
  EXPECT_EQ(Print_Clipped_Letter_To_Bitmap(0, 0, 'A', 1, 2, 1, 3, bitmap.data()), 0 + 2 + 1);
  Print_Character(99, 99, 'A');
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(bitmap[16 + y * 5 + x], x < 2 && y < 2 ? at(100 + x, 100 + y) : 0) << x << "," << y;
}

TEST_F(FontTest, PrintingIntoAPictureThatIsNoBitmapIsFatal) {
  std::vector<std::uint8_t> bitmap = Bitmap(4, 4);
  bitmap[11] = 0;  // kind 0
  EXPECT_FATAL(Print_To_Bitmap(0, 0, "A", bitmap.data()), 1, "Print only works on bitmaps");
}

TEST_F(FontTest, StylesSetHeightsSpacingAndTheirTables) {
  Set_Font_Style(1, tiny_font::kRamp);
  EXPECT_EQ(Get_Font_Height(), 5);
  EXPECT_EQ(font_header.current_line_feed, 7);
  Set_Font_LF(1);
  EXPECT_EQ(Get_Font_Height(), 6);
  Print(0, 0, "A");
  EXPECT_EQ(at(0, 4), 11);
  // Style numbers beyond the six stored styles read no table past its end.
  Set_Font_Style(7, tiny_font::kRamp);
  EXPECT_EQ(font_header.current_base_height, font_header.base_height[0]);
}

TEST_F(FontTest, DamagedFontEntriesAreRefused) {
  std::vector<std::uint8_t> entry =
      standin::Encode_Font_Entry(tiny_font::Styles(), standin::Stand_In_Glass_Colors());
  // A glyph offset beyond the glyph data.
  std::vector<std::uint8_t> bad = entry;
  const int at_offset = FONT_HEADER_OFFSET + offsetof(s_font_header, data_offsets) + 4 * 'A';
  bad[at_offset + 2] = 0x7F;
  tiny_font::Write(bad);
  EXPECT_FATAL(Load_Font_File("tiny.lbx"), 1, "tiny.lbx .entry 0.  has been corrupted");
  // Glyph rows that run off the end of the entry.
  bad = entry;
  bad.resize(bad.size() - 1);
  tiny_font::Write(bad);
  EXPECT_FATAL(Load_Font_File("tiny.lbx"), 1, "has been corrupted");
  // Shorter than the header.
  tiny_font::Write(std::vector<std::uint8_t>(100, 0));
  EXPECT_FATAL(Load_Font_File("tiny.lbx"), 1, "is not a font");
}

TEST_F(FontTest, DeveloperTextGoesStraightToTheScreenOnlyInADevelopmentBuild) {
  set_color(200, 63, 63, 63);
  Set_Background_Color(3);
  PSTRS(2, 1, "A");                              // cell column 2, row 1: pixel (16, 19)
  EXPECT_EQ(testenv::Shown_Pixel(16, 19), 200);  // ramp entry 1 of "A"
  EXPECT_EQ(testenv::Shown_Pixel(18, 19), 3);
  EXPECT_EQ(font_header.current_colors[1], tiny_font::kRamp[1]);  // style restored
  Release_Version();
  PSTRS(2, 5, "A");
  EXPECT_EQ(testenv::Shown_Pixel(16, 95), 0);
}

TEST_F(FontTest, TheBuiltInFontPrintsTheAlphabet) {
  Load_System_Font();
  EXPECT_EQ(Get_Font_Height(), 19);
  EXPECT_EQ(Get_String_Width("AB"), 16);
  Print(0, 0, "I");
  // The I's bar: pattern row 0 is 0x0E, doubled, below two blank rows.
  EXPECT_EQ(view(0, 2, 8, 2), (Rows{"..FFF...", "..FFF..."}));
}

TEST_F(FontTest, StandInFontHasSixStylesOfGrowingSize) {
  standin::Write_Lbx("fonts.lbx", {standin::Build_Font_Entry()});
  Load_Font_File("fonts.lbx");
  // Styles 0 to 2 (labels, text and the star names of the whole map) share
  // one small face; the title styles grow from there.
  int last_height = 0, last_width = 0;
  for (int style : {0, 3, 5}) {
    Set_Font_Style(style, tiny_font::kRamp);
    EXPECT_GT(Get_Font_Height(), last_height);
    EXPECT_GT(Get_String_Width("Astrarch"), last_width);
    last_height = Get_Font_Height();
    last_width = Get_String_Width("Astrarch");
    for (int c = 33; c < 127; ++c) EXPECT_GT(font_header.current_font_widths[c], 0) << c;
  }
  // Bold styles are wider than their plain partners.
  Set_Font_Style(3, tiny_font::kRamp);
  const int plain = Get_String_Width("MMMM");
  Set_Font_Style(4, tiny_font::kRamp);
  EXPECT_GT(Get_String_Width("MMMM"), plain);
}

TEST_F(FontTest, LoadingAFontGivesBackTheOneBefore) {
  standin::Write_Lbx("fonts.lbx", {standin::Build_Font_Entry()});
  Load_Font_File("fonts.lbx");
  const std::size_t held = plat::mem::linear_blocks_held();
  for (int i = 0; i < 3; ++i) Load_Font_File(i % 2 ? "fonts.lbx" : "tiny.lbx");
  EXPECT_EQ(plat::mem::linear_blocks_held(), held);
  EXPECT_EQ(Get_String_Width("AB"), 3 + 4);  // the tiny font is in force
}

TEST_F(FontTest, GlyphsBeyond32KAreDrawnClippedLikeUnclipped) {
  // Six styles of the huge face, each inked in its own ramp value, put the
  // last style's letters well past 32K.
  std::vector<standin::FontStyleImage> huge(6, standin::Stand_In_Font_Styles()[5]);
  for (int s = 0; s < 6; ++s) {
    for (auto& rows : huge[s].glyphs) {
      for (std::string& row : rows) {
        for (char& p : row) p = p == '.' ? p : static_cast<char>('1' + s);
      }
    }
  }
  standin::Write_Lbx("fonts.lbx",
                     {standin::Encode_Font_Entry(huge, standin::Stand_In_Glass_Colors())});
  Load_Font_File("fonts.lbx");
  Set_Font_Style(5, tiny_font::kRamp);
  ASSERT_GT(font_data_size, 32767u);
  const int c = 'W';
  ASSERT_GT(font_header.current_data_offsets[c], 32767u);
  const char text[2] = {static_cast<char>(c), 0};
  Print(10, 10, text);
  Set_Window(0, 0, 639, 479);
  Clip_On();
  Print(10, 60, text);
  Set_Window(15, 0, 639, 479);
  Print(10, 110, text);
  Clip_Off();
  const int w = font_header.current_font_widths[c], h = font_header.current_base_height;
  EXPECT_EQ(view(10, 60, w, h), view(10, 10, w, h));
  Rows cut = view(10, 10, w, h);
  for (std::string& row : cut) std::fill(row.begin(), row.begin() + 5, '.');
  EXPECT_EQ(view(10, 110, w, h), cut);
}

}  // namespace
