// The formatted-paragraph format and engine: commands, insertions, tests,
// function sequences, layout with the stand-in font, and the font state
// left behind.
#include "game/ui/paragraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/clip.h"
#include "engine/video/video.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using uitest::Ink;

class ParagraphTest : public uitest::UiTest {};

TEST_F(ParagraphTest, EveryStylePrintsTheWholeSampleInItsOwnBand) {
  // The six styles one below the other: each line's ink stays in its band,
  // reaches across the sample's width and differs from the other styles';
  // the page shown is the page drawn (also kept as a picture to look at).
  const char* sample = "The quick brown fox jumps over the lazy dog. 0123456789 Wmw gjpqy";
  struct Band {
    int y, height, width;
  };
  std::vector<Band> bands;
  std::vector<std::vector<std::string>> inks;
  int y = 2;
  for (int style = 0; style < 6; ++style) {
    Set_Font_Style(style, uitest::kRamp);
    const Band b{y, Get_Font_Height(), Get_String_Width(sample)};
    Print(2, y, sample);
    bands.push_back(b);
    y += b.height + 4;
  }
  for (int style = 0; style < 6; ++style) {
    const Band& b = bands[static_cast<std::size_t>(style)];
    SCOPED_TRACE("style " + std::to_string(style));
    const auto ink = uitest::Ink(0, b.y, 640, b.height);
    int first = 640, last = -1;
    for (const std::string& row : ink) {
      const std::size_t f = row.find('#'), l = row.rfind('#');
      if (f == std::string::npos) continue;
      first = std::min(first, static_cast<int>(f));
      last = std::max(last, static_cast<int>(l));
    }
    EXPECT_LE(2, first);
    EXPECT_LE(first, 4);  // the first glyph begins at the pen
    // The whole sample, not a part of it, as far as the page reaches.
    EXPECT_LE(last, std::min(2 + b.width - 1, 639));
    EXPECT_GT(last, std::min(2 + b.width * 9 / 10, 630));
    // The four rows between the bands stay clean.
    EXPECT_EQ(uitest::Ink(0, b.y + b.height, 640, 4),
              std::vector<std::string>(4, std::string(640, '.')));
    // The stand-in's labels and text (styles 0 to 2) share one small face,
    // as the star names on the map need; the titles each have their own.
    for (std::size_t o = 0; o < inks.size(); ++o) {
      if (style <= 2) continue;
      EXPECT_NE(ink, inks[o]) << "the same as style " << o;
    }
    inks.push_back(ink);
  }
  std::vector<std::uint8_t> drawn(640 * static_cast<std::size_t>(y));
  for (int r = 0; r < y; ++r)
    for (int x = 0; x < 640; ++x)
      drawn[static_cast<std::size_t>(r * 640 + x)] = testenv::Off_Pixel(x, r);
  Copy_Off_To_Back();
  Toggle_Pages();
  for (int r = 0; r < y; ++r)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(testenv::Shown_Pixel(x, r), drawn[static_cast<std::size_t>(r * 640 + x)])
          << x << "," << r;
  testenv::Dump_Shown("font_sample");
}

// The characters that a measuring pass would lay out, read back by
// printing into a clean page: each line's ink as one string of '#' and '.'.
int Width_Of(const char* text) {
  return Get_String_Width(text) - font_header.current_horizontal_spacing;
}

TEST_F(ParagraphTest, InvalidArgumentsReturnTheTextAndNoRoomReturnsNone) {
  const char* text = "Hello";
  EXPECT_EQ(Print_Formatted_Paragraph(0, 0, 9, text, 0), text);
  EXPECT_EQ(Print_Formatted_Paragraph(0, 0, 641, text, 0), text);
  EXPECT_EQ(Print_Formatted_Paragraph(640, 0, 100, text, 0), text);
  EXPECT_EQ(Print_Formatted_Paragraph(0, 480, 100, text, 0), text);
  EXPECT_EQ(Print_Formatted_Paragraph(0, 0, 100, nullptr, 0), nullptr);
  const int h = Get_Font_Height();
  EXPECT_EQ(Print_Formatted_Paragraph(0, 480 - h + 1, 100, text, 0), nullptr);
  EXPECT_EQ(Print_Formatted_Paragraph(0, 480 - h, 100, text, 0), text + 6);
}

TEST_F(ParagraphTest, OneLineMeasuresItsHeightPlusOne) {
  EXPECT_EQ(Get_Formatted_Paragraph_Max_Height(200, "Planet"), Get_Font_Height() + 1);
  EXPECT_EQ(Get_Formatted_Paragraph_Max_Width(200, "Planet", 0), Width_Of("Planet"));
  EXPECT_EQ(Get_Formatted_Paragraph_Max_Height(200, "One\rTwo"),
            Get_Font_Height() + font_header.current_line_feed + 1);
}

struct Case {
  const char* name;
  std::string text;
  std::string shows;  // as printed in one line
};

class ParagraphTextTest : public ParagraphTest {
 protected:
  // True when the text prints exactly as the plain string does.
  void Expect_Prints_As(const std::string& text, const std::string& plain, int dx = 0) {
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Print_Formatted_Paragraph(10, 10, 600, text.c_str(), 0);
    const auto got = uitest::Ink(10, 10, 400, Get_Font_Height());
    Fill(0, 0, 639, 479, 0);
    Print(10 + dx, 10, plain.c_str());
    EXPECT_EQ(got, uitest::Ink(10, 10, 400, Get_Font_Height())) << text;
  }
};

TEST_F(ParagraphTextTest, InsertionsPluralsAndTests) {
  std::int32_t count = 1;
  std::int16_t small = 22;
  Paragraph_Variables_Scope scope;
  Set_Paragraph_Integer_Pointer(0, &count);
  Set_Paragraph_Sint_Pointer(1, &small);
  Set_Paragraph_String_Pointer(2, "Sol");
  const std::string planets =
      "\x18"
      "B0 planet\x18"
      "E";
  Expect_Prints_As(planets, "1 planet");
  count = 3;
  Expect_Prints_As(planets, "3 planets");
  // The plural flag outlives the paragraph.
  Expect_Prints_As("box\x18G", "boxes");
  Expect_Prints_As(
      "\x18"
      "AG",
      "G");  // not a variable: the G prints
  // An ordinal: the digits, then the ending two sizes smaller (from a title
  // style, whose smaller sizes have another face).
  Set_Font_Style(3, uitest::kRamp);
  EXPECT_GT(Get_Formatted_Paragraph_Max_Width(600,
                                              "\x18"
                                              "C1",
                                              0),
            Width_Of("22"));
  EXPECT_LT(Get_Formatted_Paragraph_Max_Width(600,
                                              "\x18"
                                              "C1",
                                              0),
            Width_Of("22nd"));
  count = 7;
  Expect_Prints_As(
      "\x18"
      "D0",
      "seventh");
  Expect_Prints_As(
      "\x18Q\x18"
      "A2!",
      "SOL!");
  Expect_Prints_As(
      "\x18S\x18R\x18"
      "A2",
      "sol");
  Expect_Prints_As(
      "\x19"
      "701\x18M2\x18O2",
      "Sol");
  Expect_Prints_As(
      "\x19"
      "910\x18O2\x18M2",
      "Sol");
  Expect_Prints_As(
      "\x19"
      "801\x18M2.",
      ".");
  // Shadow "6" takes a variable name after optional spaces, and nothing
  // more.
  Expect_Prints_As(
      "\x1c"
      "6 3X",
      "X");
  // A letter that is no test takes the one character after it and leaves
  // the flag clear: "a" is not "A".
  Expect_Prints_As(
      "\x19"
      "a00\x18M2\x18O2",
      "0Sol");
  // = sets a variable from the text itself.
  Expect_Prints_As(
      "\x07=3,41.\x18"
      "B3",
      "41");
  EXPECT_EQ(Get_Item_Value(3), 41);
  Reset_A_Paragraph_Variable(3);
  EXPECT_EQ(Get_Item_Value(3), 0);
}

TEST_F(ParagraphTextTest, FunctionSequencesEndWhereTheFormatSays) {
  // X10 directly followed by another function byte: the rest is text.
  Expect_Prints_As("\x07X10\x07Y20.", "Y20.", 10);
  // An unknown letter ends the sequence and drops the bytes to the stop.
  Expect_Prints_As("\x07Z5.ok", "ok");
  // A text ending inside a command or a sequence ends there.
  Expect_Prints_As("ab\x18", "ab");
  Expect_Prints_As("ab\x07X1", "ab");
  Expect_Prints_As("ab\x1b", "ab");
}

// What the callback of function "C" saw: its arguments, the extent's right
// edge and whether anything was drawn yet.
struct User_Call_Seen {
  int a, b, max_x;
  bool inked;
};
std::vector<User_Call_Seen> user_calls_seen;

void Record_User_Call(s_paragraph*, int a, int b) {
  bool inked = false;
  for (const std::string& row : uitest::Ink(0, 0, 640, 40))
    inked = inked || row.find('#') != std::string::npos;
  user_calls_seen.push_back({a, b, para_global.max_x, inked});
}

// Function "C" hands the callback the line so far in the extent, and leaves
// the line to be printed whole where it stands.
TEST_F(ParagraphTextTest, TheUserCallSeesTheLineInTheExtentAndLeavesItWhole) {
  struct Installed {
    Installed() { Set_Paragraph_User_Call(Record_User_Call); }
    ~Installed() { Set_Paragraph_User_Call(nullptr); }
  } installed;
  user_calls_seen.clear();
  Expect_Prints_As(
      "ab\x07"
      "C5,7.cd",
      "abcd");
  ASSERT_EQ(user_calls_seen.size(), 1u);
  const User_Call_Seen& seen = user_calls_seen[0];
  EXPECT_EQ(seen.a, 5);
  EXPECT_EQ(seen.b, 7);
  EXPECT_EQ(seen.max_x, 10 + Width_Of("ab") - 1);
  EXPECT_FALSE(seen.inked);
}

TEST_F(ParagraphTest, NestingDeeperThanTenIsDropped) {
  // Slot 0 inserts itself: ten levels, then the text goes on.
  Paragraph_Variables_Scope scope;
  const char* self =
      "a\x18"
      "A0";
  Set_Paragraph_String_Pointer(0, self);
  Set_Page_Off();
  Print_Formatted_Paragraph(0, 0, 600,
                            "\x18"
                            "A0!",
                            0);
  Set_Page_Off();
  const int a = Width_Of("a") + font_header.current_horizontal_spacing;
  EXPECT_EQ(Get_Last_Formatted_Paragraph_Max_Width(), a * 10 + Width_Of("!"));
}

TEST_F(ParagraphTest, LongWordIsCutAndBreakPointHyphenates) {
  const int width = 60;
  // A word wider than the width continues on the next line.
  const int h = Get_Formatted_Paragraph_Max_Height(width, "MMMMMMMMMMMMMMMMMM");
  EXPECT_GT(h, font_header.current_line_feed);
  // A break point: the first line ends with a hyphen.
  Fill(0, 0, 639, 479, 0);
  Print_Formatted_Paragraph(0, 0, width, "abcdef\x08ghijklmnopq", 0);
  const std::vector<std::string> first = uitest::Ink(0, 0, 640, Get_Font_Height());
  Fill(0, 0, 639, 479, 0);
  Print(0, 0, "abcdef-");
  EXPECT_EQ(first, uitest::Ink(0, 0, 640, Get_Font_Height()));
}

TEST_F(ParagraphTest, JustificationPlacesTheLine) {
  const char* word = "Sol";
  const int w = Width_Of(word);
  Fill(0, 0, 639, 479, 0);
  Print_Formatted_Paragraph(100, 0, 200, word, 1);
  EXPECT_EQ(para_global.max_x, 299);
  EXPECT_EQ(para_global.max_x - Get_Last_Formatted_Paragraph_Max_Width() + 1, 100);
  Print_Formatted_Paragraph(100, 40, 200, word, 2);
  int first = 640;
  for (int x = 0; x < 640 && first == 640; ++x)
    for (int y = 40; y < 40 + Get_Font_Height(); ++y)
      if (testenv::Off_Pixel(x, y)) first = x;
  EXPECT_NEAR(first, 100 + (200 - w) / 2, 2);
  // Label left, the rest against the right limit on the same line.
  Print_Formatted_Paragraph(100, 80, 200,
                            "Cost\x1a"
                            "1 45",
                            0);
  EXPECT_EQ(para_global.max_x, 299);
  EXPECT_EQ(Get_Last_Formatted_Paragraph_Max_Height(), Get_Font_Height() + 1);
}

TEST_F(ParagraphTest, FullJustificationStretchesAllButTheLastLine) {
  const char* text = "aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp\rend";
  Fill(0, 0, 639, 479, 0);
  Print_Formatted_Paragraph(0, 0, 100, text, 3);
  // Every stretched line reaches the right edge; the last does not.
  int rightmost = 0;
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < Get_Font_Height(); ++y)
      if (testenv::Off_Pixel(x, y)) rightmost = x;
  EXPECT_GE(rightmost, 97);
  EXPECT_LT(Get_Formatted_Paragraph_Max_Width(100, "end", 3), 40);
}

TEST_F(ParagraphTest, TabStopsOutliveTheParagraph) {
  Print_Formatted_Paragraph(0, 0, 300, "\x07T100.", 0);
  ASSERT_EQ(tabs.count, 1);
  EXPECT_EQ(tabs.x[0], 100);
  Fill(0, 0, 639, 479, 0);
  Print_Formatted_Paragraph(0, 0, 300, "a\tb", 0);
  EXPECT_EQ(para_global.max_x, 100 + Width_Of("b") - 1);
  Print_Formatted_Paragraph(0, 0, 300, "\x17t", 0);
  EXPECT_EQ(tabs.count, 0);
}

TEST_F(ParagraphTest, MarginsAndPositionFunctions) {
  Print_Formatted_Paragraph(0, 0, 300, "\x07M10,10,5.x", 0);
  EXPECT_EQ(para_global.min_x, 0);
  EXPECT_EQ(para_global.max_x, 15 + Width_Of("x") - 1);
  Print_Formatted_Paragraph(0, 0, 300, "\x07X10Y20.x", 0);
  EXPECT_EQ(para_global.max_x, 10 + Width_Of("x") - 1);
  EXPECT_EQ(para_global.max_y, 20 + Get_Font_Height());
  Print_Formatted_Paragraph(0, 0, 300, "\x07X10,20.x", 0);
  EXPECT_EQ(para_global.max_y, 20 + Get_Font_Height());
  Print_Formatted_Paragraph(0, 0, 300, "\x07X10.\x07Y20.x", 0);
  EXPECT_EQ(para_global.max_y, 20 + Get_Font_Height());
}

// A new origin lays the rest of the text out as a paragraph of its own at
// that place and width; what the line held before it is printed where it
// stood, and the extent takes both.
TEST_F(ParagraphTest, ANewOriginLaysTheRestOutThere) {
  const int h = Get_Font_Height();
  Fill(0, 0, 639, 479, 0);
  Print(0, 0, "ab");
  const auto ab = uitest::Ink(0, 0, 640, h);
  Fill(0, 0, 639, 479, 0);
  Print(0, 0, "cd");
  const auto cd = uitest::Ink(0, 0, 60, h);

  Fill(0, 0, 639, 479, 0);
  Print_Formatted_Paragraph(0, 0, 300, "ab\x07O200,100,60.cd efghijklmnop", 0);
  EXPECT_EQ(uitest::Ink(0, 0, 640, h), ab) << "the line before the new origin";
  EXPECT_EQ(uitest::Ink(200, 100, 60, h), cd) << "the first line at the new origin";
  // The second word does not fit the new width: it goes to the next line,
  // still inside the new edges.
  EXPECT_GT(uitest::Inked_Columns(100 + font_header.current_line_feed, h), 0);
  for (const std::string& row : uitest::Ink(260, 100, 380, 2 * h + 4))
    EXPECT_EQ(row.find('#'), std::string::npos) << "ink right of the new width";
  EXPECT_EQ(para_global.min_x, 0);
  EXPECT_EQ(para_global.min_y, 0);
  EXPECT_GE(para_global.max_y, 100 + font_header.current_line_feed);
}

TEST_F(ParagraphTest, FontColoursAndShadowAreRestored) {
  const std::uint8_t highlight[8] = {1, 6, 6, 6, 6, 6, 6, 6};
  Set_Font_Highlight_Colors(highlight);
  const s_font_header before = font_header;
  const int style = current_font_style;
  Fill(0, 0, 639, 479, 0);
  Print_Formatted_Paragraph(0, 0, 600,
                            "\x07"
                            "F4.\x1b"
                            "1\x1c"
                            "4Big\x1b"
                            "0\x1c"
                            "0 small",
                            0);
  EXPECT_EQ(current_font_style, style);
  EXPECT_EQ(std::memcmp(&before, &font_header, sizeof before), 0);
  // The shadowed highlight text: highlight colour over the outline.
  bool red = false;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 30; ++y) red = red || testenv::Off_Pixel(x, y) == 6;
  EXPECT_TRUE(red);
}

TEST_F(ParagraphTest, TheRefreshTakesTheOutlineLeftOfTheFirstLetter) {
  // Printed at x 80, the outline reaches x 79: the column the refresh must
  // copy, or an earlier text's outline stays on the screen there.
  Set_Outline_Color(1, 1);
  Set_Font_Style_Outline(2, uitest::kRamp);
  Clear_Scan_List();
  Print_Formatted_Paragraph(80, 100, 300, "Trade", 0);
  bool marked = false;
  for (int y = 100; y < 100 + Get_Font_Height(); ++y)
    marked =
        marked || (refresh_scan_list[y].x_start != -1 && refresh_scan_list[y].x_start <= 79 / 4);
  EXPECT_TRUE(marked);
  Set_Font_Style(2, uitest::kRamp);
}

TEST_F(ParagraphTest, TextBelowTheScreenIsDropped) {
  const char* text = "a\rb\rc\rd";
  const int h = Get_Font_Height();
  const int lf = font_header.current_line_feed;
  const int y = 480 - h - lf;  // room for two lines
  EXPECT_NE(Print_Formatted_Paragraph(0, y, 100, text, 0), nullptr);
  EXPECT_EQ(Get_Last_Formatted_Paragraph_Max_Height(), lf + h + 1);
  // Line feeds within a line: the first still leaves room, the second would
  // pass the bottom, so the rest goes.
  EXPECT_NE(Print_Formatted_Paragraph(0, y, 100, "a\vb\vc", 0), nullptr);
  EXPECT_EQ(Get_Last_Formatted_Paragraph_Max_Height(), lf + h + 1);
}

}  // namespace
