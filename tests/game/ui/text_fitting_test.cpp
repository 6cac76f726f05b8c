// Text fitting with the stand-in font: squeezing a line and a paragraph with
// the caller's font state given back, the fitted font's order of tries, and
// the plain paragraph's layout (breaks, hyphens, cut words, justification,
// extents); colour ramps and numbers.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "game/model/settings.h"
#include "game/ui/text.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using uitest::Ink;

class TextFittingTest : public uitest::UiTest {
 protected:
  struct State {
    int style, spacing, space, shadow;
    std::array<std::uint8_t, 8> colors;
    bool operator==(const State&) const = default;
  };
  static State Now() {
    State s{current_font_style,
            font_header.current_horizontal_spacing,
            font_header.current_font_widths[static_cast<unsigned char>(' ')],
            font_header.shadow_flag,
            {}};
    std::memcpy(s.colors.data(), Get_Current_Font_Color(), 8);
    return s;
  }
  // The columns with ink in the rows y..y+h, as first and last.
  static std::pair<int, int> Extent(int y, int h) {
    int first = -1, last = -1;
    for (int x = 0; x < 640; ++x)
      for (int r = 0; r < h; ++r)
        if (testenv::Off_Pixel(x, y + r)) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }
  static void Clear() {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) off_page_buffer[y * 640 + x] = 0;
  }
};

TEST_F(TextFittingTest, SqueezingGivesTheFontStateBack) {
  const char* text = "The quick brown fox jumps over the lazy dog";
  for (int style = 0; style < 6; ++style) {
    Set_Font_Style(style, uitest::kRamp);
    font_header.shadow_flag = 1;
    const State before = Now();
    const int w = Get_String_Width(text);
    // Exactly as wide: printed as it stands.
    Clear();
    Squeeze_Print(10, 100, text, w);
    EXPECT_EQ(Now(), before) << style;
    // Far too narrow: squeezed as far as it goes, overflowing, and the
    // caller's style, colours, shadow, space width and spacing come back.
    Clear();
    Squeeze_Print(10, 100, text, w / 3);
    EXPECT_EQ(Now(), before) << style;
    EXPECT_GT(Extent(80, 60).first, 0);
    // A narrower width prints narrower.
    Clear();
    Squeeze_Print(10, 100, text, w - 20);
    const auto squeezed = Extent(80, 60);
    EXPECT_LE(squeezed.second - squeezed.first, w - 20 + 2) << style;
    EXPECT_EQ(Now(), before);
    Clear();
    Squeeze_Paragraph_Centered(10, 100, 200, 20, text, 0);
    EXPECT_EQ(Now(), before) << style;
  }
}

TEST_F(TextFittingTest, SqueezingStepsSpacesThenSpacingThenStyle) {
  const char* text = "a b c d e f g h i j";
  Set_Font_Style(3, uitest::kRamp);
  const int w = Get_String_Width(text);
  // Narrower spaces alone make room for a few pixels.
  Clear();
  Squeeze_Print(0, 100, text, w - 3);
  const auto a = Extent(95, 30);
  EXPECT_LE(a.second - a.first + 1, w - 3);
  // Style 0 never goes smaller; the text is printed anyway.
  Set_Font_Style(0, uitest::kRamp);
  Clear();
  Squeeze_Print(0, 100, text, 12);
  EXPECT_EQ(current_font_style, 0);
  EXPECT_GT(Extent(95, 30).second, 12);
}

TEST_F(TextFittingTest, FittedFontTriesSpacingThenSmallerFonts) {
  const char* text = "Galactic Council";
  auto width = [&](int font, int spacing) {
    Set_Font_Style(font, uitest::kRamp);
    Set_Font_Spacing(spacing);
    return Get_String_Width(text);
  };
  // The order of tries; the first narrower than the limit is kept, else
  // the last.
  const int tries[4][2] = {{2, 2}, {2, 1}, {1, 2}, {1, 1}};
  std::vector<int> widths;
  for (const auto& t : tries) widths.push_back(width(t[0], t[1]));
  ASSERT_GT(widths[0], widths[1]);
  ASSERT_GT(widths[2], widths[3]);
  for (int limit : {widths[0] + 1, widths[0], widths[1], widths[2], widths[3], 1}) {
    int k = 0;
    while (k < 3 && !(widths[k] < limit)) ++k;
    EXPECT_EQ(Set_Fitted_Font_Style(text, uitest::kRamp, 2, 2, -1, limit, 1), widths[k]) << limit;
    EXPECT_EQ(current_font_style, tries[k][0]) << limit;
    EXPECT_EQ(font_header.current_horizontal_spacing, tries[k][1]) << limit;
    EXPECT_EQ(font_header.shadow_flag, 0);
  }
  // The smallest font given is never passed.
  Set_Fitted_Font_Style(text, uitest::kRamp, 4, 2, 0, 1, 3);
  EXPECT_EQ(current_font_style, 3);
}

TEST_F(TextFittingTest, PlainParagraphLayout) {
  Set_Font_Style(2, uitest::kRamp);
  const int lf = font_header.current_line_feed;
  const int h = Get_Font_Height();
  // Lines break at spaces; the height counts every line.
  const char* words = "one two three four five six seven";
  const int width = Get_String_Width("one two three") + 2;
  EXPECT_EQ(_Get_Paragraph_Max_Height(width, words), 2 * lf + h);
  EXPECT_LE(__pp_max_width, width);
  // A, CR, LF, B: three lines (A, an empty line, B).
  EXPECT_EQ(_Get_Paragraph_Max_Height(200, "A\r\nB"), 2 * lf + h);
  // Trailing spaces go, but a line keeps one character: a line of spaces
  // is a line.
  EXPECT_EQ(_Get_Paragraph_Max_Height(200, "A\r  "), lf + h);
  EXPECT_EQ(_Get_Paragraph_Max_Height(200, " "), h);
  // A word longer than the width is cut between characters, nothing lost.
  const char* long_word = "Abcdefghijklmnopqrstuvwxyz";
  const int narrow = Get_String_Width("Abcdefgh");
  Clear();
  const int tall = _Print_Paragraph_Daro(10, 100, narrow, long_word, 0, 1, nullptr);
  EXPECT_GE(tall, 3 * lf + h - lf);
  int inked_rows = 0;
  for (int line = 0; line * lf + h <= tall; ++line)
    inked_rows += Extent(100 + line * lf, h).first >= 0;
  EXPECT_EQ(inked_rows, tall / lf + (tall % lf != 0 ? 1 : 0));
  // An optional hyphen (byte 8) breaks a word there with a "-".
  const std::string hyphenated = std::string("Inter\bstellar travel");
  const int room = Get_String_Width("Inter-") + 3;
  Clear();
  EXPECT_GE(_Print_Paragraph_Daro(10, 200, room, hyphenated.c_str(), 0, 1, nullptr), 2 * lf + h);
  const auto first_line = Extent(200, h);
  EXPECT_EQ(first_line.first, 10);
  EXPECT_NEAR(first_line.second - first_line.first + 1, Get_String_Width("Inter-") - 1, 1);
}

TEST_F(TextFittingTest, JustificationAndExtents) {
  Set_Font_Style(3, uitest::kRamp);
  const char* text = "Stars";
  const int w = Get_String_Width(text);
  // Right: the last pixel at x + width - 1 (within the spacing after it).
  Clear();
  _Print_String_Daro(100, 100, 200, text, 1, 1, nullptr);
  EXPECT_NEAR(Extent(100, 20).second, 100 + 200 - 1, font_header.current_horizontal_spacing);
  EXPECT_EQ(__pp_max_width, 200);
  // Centred on x + width / 2.
  Clear();
  _Print_String_Daro(100, 100, 200, text, 2, 1, nullptr);
  const auto c = Extent(100, 20);
  EXPECT_NEAR((c.first + c.second) / 2, 200, 2);
  // Left and its extent.
  __pp_max_width = 0;
  Clear();
  _Print_String_Daro(100, 100, 200, text, 0, 1, nullptr);
  EXPECT_EQ(Extent(100, 20).first, 100);
  EXPECT_EQ(__pp_max_width, w);
  // Right and full paragraphs count every line as the full width.
  EXPECT_EQ(_Get_Paragraph_Max_Width(150, "a few short words here", 1), 150);
  EXPECT_EQ(_Get_Paragraph_Max_Width(90, "a few short words here", 3), 90);
  EXPECT_LT(_Get_Paragraph_Max_Width(150, "short", 0), 150);
  // Full justification stretches every line but the last.
  Clear();
  _Print_Paragraph_Daro(100, 100, 120, "aa bb cc dd ee ff gg hh ii jj", 3, 1, nullptr);
  EXPECT_NEAR(Extent(100, Get_Font_Height()).second, 219, 2);
  const int lf = font_header.current_line_feed;
  int last_line = 100;
  while (Extent(last_line + lf, Get_Font_Height()).first >= 0) last_line += lf;
  EXPECT_LT(Extent(last_line, Get_Font_Height()).second, 215);
  // Invalid arguments print nothing and answer x.
  EXPECT_EQ(_Print_String_Daro(100, 100, 5, text, 0, 1, nullptr), 100);
  EXPECT_EQ(_Print_Paragraph_Daro(700, 100, 100, text, 0, 1, nullptr), 700);
  EXPECT_EQ(_Print_Paragraph_Daro(10, 500, 100, text, 0, 1, nullptr), 10);
}

// A text printed into a bitmap fills with the second ramp from left to
// right, one step at a time: the filled columns only grow, always from the
// left, and the step with the finish flag leaves nothing of the first ramp,
// whether a step covers several columns or several steps one column.
TEST_F(TextFittingTest, AdvancingFillTurnsTheWholeTextFromTheLeft) {
  const char* text = "Making the galaxy: stars, planets and monsters";
  constexpr std::uint8_t kFrom[8] = {2, 5, 5, 5, 5, 5, 5, 5};
  constexpr std::uint8_t kTo[8] = {2, 9, 9, 9, 9, 9, 9, 9};
  constexpr int kStyle = 1;
  Set_Font_Style(kStyle, kFrom);
  const int w = Get_String_Width(text);
  const int h = Get_Font_Height();
  ASSERT_GT(w, 40);
  std::vector<int> counts = {1, 2, 3, 7, 13, 20, 29, 41, 57, w - 1, w, w + 1, 2 * w + 3, 5 * w};
  // A count whose step width rounds below the text's share of it.
  for (int n = 11; n < w; ++n) {
    if ((10 * w / n) % 10 == 0 && w % n != 0) {
      counts.push_back(n);
      break;
    }
  }
  std::vector<std::uint8_t> bitmap(Get_Bitmap_Size(w + 4, h + 2));
  for (const int steps : counts) {
    Create_Blank_Bitmap(static_cast<std::int16_t>(w + 4), static_cast<std::int16_t>(h + 2),
                        bitmap.data());
    Set_Font_Style(kStyle, kFrom);
    Print_To_Bitmap(0, 0, text, bitmap.data());
    const std::uint8_t* px = Bitmap_Pixels(bitmap.data());
    const auto columns = [&](std::uint8_t colour, int* first, int* last) {
      *first = -1;
      *last = -1;
      for (int x = 0; x < w + 4; ++x)
        for (int y = 0; y < h + 2; ++y)
          if (px[y * (w + 4) + x] == colour) {
            if (*first < 0) *first = x;
            *last = x;
            break;
          }
    };
    std::int16_t counter = 0;
    int filled = -1;
    for (int step = 0; step < steps; ++step) {
      Draw_Advancing_Fill_Message(kStyle, &counter, steps, kFrom, kTo, 10, 10, text, bitmap.data(),
                                  step == steps - 1 ? 1 : 0);
      int from_first, from_last, to_first, to_last;
      columns(5, &from_first, &from_last);
      columns(9, &to_first, &to_last);
      if (to_last >= 0) {
        EXPECT_EQ(to_first, 0) << steps << " step " << step;
      }
      if (to_last >= 0 && from_first >= 0) {
        EXPECT_LT(to_last, from_first) << steps << " step " << step;
      }
      EXPECT_GE(to_last, filled) << steps << " step " << step;
      filled = to_last;
    }
    EXPECT_EQ(counter, steps);
    int from_first, from_last;
    columns(5, &from_first, &from_last);
    EXPECT_EQ(from_first, -1) << steps << " steps leave columns " << from_first << ".." << from_last
                              << " of " << w;
  }
}

// The columns of a progress step: they end where the text ends by the last
// step, with or without the finish flag, also where the width per step
// rounds below the text's share (so that no column of the text is left in
// the first ramp), and never move back from one step to the next (a step that
// fills nothing new may answer an empty range).
TEST_F(TextFittingTest, TheLastProgressStepReachesTheTextsEnd) {
  Set_Font_Style(1, uitest::kRamp);
  const char* text = "Making the galaxy: stars, planets and monsters";
  const int w = Get_String_Width(text);
  ASSERT_GT(w, 100);
  // Counts of steps whose width per step rounds down by several columns
  // (the steps times the width per step falls short of the text), a count
  // that divides evenly, and counts of several steps per column.
  std::vector<int> counts = {1, 7, w, w + 1, 3 * w + 2};
  int short_counts = 0;
  for (int n = 11; n < w && short_counts < 3; ++n) {
    const int per_step = (w * 10 / n + 9) / 10;
    if (w - per_step * n >= 2) {
      counts.push_back(n);
      ++short_counts;
    }
  }
  ASSERT_EQ(short_counts, 3);
  for (const int steps : counts) {
    for (const int finish : {0, 1}) {
      int reached = 0;
      std::int16_t x1, y1, x2, y2;
      for (int step = 0; step < steps; ++step) {
        Get_Advancing_Bitmap_String_Range(step, steps, &x1, &y1, &x2, &y2, text,
                                          step == steps - 1 ? finish : 0);
        EXPECT_LE(x2, w) << steps << " steps, step " << step;
        // A step that fills no column answers an empty range.
        if (x2 > 0) {
          EXPECT_GE(x2, reached) << steps << " steps, step " << step;
        }
        reached = std::max<int>(reached, x2);
      }
      EXPECT_EQ(reached, w) << steps << " steps, finish " << finish;
    }
  }
}

// The slices of a text's width: contiguous from the left edge, one after
// another, the last ending at the text's right edge, for every count of
// owners a star's name can be divided among.
TEST_F(TextFittingTest, BitmapSlicesDivideTheWidthFromTheLeft) {
  for (const char* text : {"Sol", "Castor", "Betelgeuse", "Alpha Centauri"}) {
    const int w = Get_String_Width(text);
    for (int slices = 1; slices <= 10; ++slices) {
      int end = 0;
      for (int k = 0; k < slices; ++k) {
        std::int16_t x1, y1, x2, y2;
        Get_Bitmap_String_Range(k, slices, &x1, &y1, &x2, &y2, text);
        EXPECT_EQ(x1, end) << text << " " << k << "/" << slices;
        EXPECT_GE(x2, x1) << text << " " << k << "/" << slices;
        EXPECT_LE(x2 - x1, w / slices + 1) << text << " " << k << "/" << slices;
        EXPECT_EQ(y1, 0);
        EXPECT_EQ(y2, Get_Font_Height());
        end = x2;
      }
      EXPECT_EQ(end, w) << text << " in " << slices;
    }
  }
}

TEST_F(TextFittingTest, RampsAndNumbers) {
  const struct {
    int style, a, b;
    std::array<std::uint8_t, 8> ramp;
  } ramps[] = {
      {0, 10, 20, {10, 20, 20, 20, 20, 20, 20, 20}}, {2, 10, 20, {10, 20, 11, 20, 20, 20, 20, 20}},
      {3, 10, 11, {10, 11, 11, 11, 11, 11, 11, 11}}, {4, 10, 20, {10, 20, 19, 20, 20, 20, 20, 20}},
      {5, 10, 20, {0, 10, 19, 19, 19, 20, 20, 20}},  {6, 10, 20, {0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const auto& r : ramps) {
    std::array<std::uint8_t, 8> got{};
    std::memcpy(got.data(), Font_Colors2(r.style, r.a, r.b), 8);
    EXPECT_EQ(got, r.ramp) << r.style;
  }
  // The offset colour replaces the third entry of the next ramp only.
  qov_font_colors_offset = 77;
  EXPECT_EQ(Font_Colors2(3, 10, 20)[2], 77);
  EXPECT_EQ(Font_Colors2(3, 10, 20)[2], 11);
  qov_font_colors_offset = 77;
  EXPECT_EQ(Font_Colors2(5, 10, 20)[0], 0);
  EXPECT_EQ(Font_Colors2(2, 10, 20)[2], 11);
  // Numbers with thousands separators by language.
  settings.language = 0;
  EXPECT_STREQ(Get_Comma_String(1234567), "1,234,567");
  EXPECT_STREQ(Get_Comma_String(-1000), "-1,000");
  EXPECT_STREQ(Get_Comma_String(999), "999");
  EXPECT_STREQ(Get_Comma_String(0), "0");
  EXPECT_STREQ(Get_Comma_String(-5), "-5");
  settings.language = 1;
  EXPECT_STREQ(Get_Comma_String(1000), "1 000");
  settings.language = 0;
  EXPECT_EQ(Is_Vowel('y'), 0);
  EXPECT_EQ(Is_Vowel('E'), 1);
}

}  // namespace
