#include "engine/fonts/paragraph.h"

#include <cstring>
#include <string>

#include "engine/fonts/fonts.h"
#include "tests/engine/fonts/tiny_font.h"
#include "tests/engine/graphics/drawing_fixture.h"

namespace {

// In the tiny font 'o' takes 2 pixels, a blank 3.
class ParagraphTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    tiny_font::Load();
    Reset_Paragraph_Exclusions();
  }
  static std::vector<int> Lines(int x, int y, int width, std::string text) {
    Mark_Paragraph(x, y, width, text.data());
    std::vector<int> out;
    for (int i = 0; i < paragraph_max_lines; ++i) {
      out.push_back(paragraph_line_x_start[i]);
      out.push_back(paragraph_line_y_start[i]);
      out.push_back(paragraph_line_offset[i]);
    }
    return out;
  }
};

TEST_F(ParagraphTest, WordsWrapAtBlanks) {
  std::string text = "oo oo oo";
  Mark_Paragraph(0, 0, 100, text.data());
  EXPECT_EQ(paragraph_max_lines, 1);
  EXPECT_EQ(text, "oo oo oo");
  Mark_Paragraph(0, 0, 10, text.data());
  EXPECT_EQ(paragraph_max_lines, 2);
  EXPECT_EQ(text, "oo oo\x15oo");
  EXPECT_EQ(paragraph_line_y_start[1], 4);  // line feed 3 + 1
  Remove_Paragraph_Marks(text.data());
  EXPECT_EQ(text, "oo oo oo");
}

TEST_F(ParagraphTest, ExclusionAreasSplitTheirLines) {
  // The middle third of a 30-pixel line, on the first two rows: the first
  // row holds a piece left of it and one right of it.
  Set_Paragraph_Exclusion_Area(10, 0, 19, 6);
  EXPECT_EQ(Lines(0, 0, 30, "oo oo oo oo oo oo"), (std::vector<int>{0, 0, 0, 20, 0, 6, 0, 4, 12}));
  for (int i = 1; i < 5; ++i) Set_Paragraph_Exclusion_Area(0, 0, 1, 1);
  EXPECT_EQ(exclusion_count, 4);
}

TEST_F(ParagraphTest, PositionBytesMoveTheNextLine) {
  // 29 and two digits: the same row at x = 40; 25: the next line's top.
  EXPECT_EQ(Lines(0, 0, 100,
                  "oo\x1d"
                  "40oo\x19"
                  "30oo"),
            (std::vector<int>{0, 0, 0, 40, 0, 5, 0, 30, 10}));
  // Missing digits end the text there.
  EXPECT_EQ(Lines(0, 0, 100, "oo\x1d"), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Lines(0, 0, 100,
                  "oo\x19"
                  "4"),
            (std::vector<int>{0, 0, 0}));
}

TEST_F(ParagraphTest, AWordWiderThanTheLineIsBroken) {
  std::string text = "oooooooooo oo";
  Mark_Paragraph(0, 0, 7, text.data());
  EXPECT_EQ(paragraph_max_lines, 4);  // 4 + 4 + 2 letters, then the last word
  Remove_Paragraph_Marks(text.data());
  Print_Paragraph(0, 0, 7, text.data(), 0);
  EXPECT_EQ(count(11), 12);
  for (int y = 0; y < 40; ++y)
    for (int x = 7; x < 20; ++x) ASSERT_EQ(at(x, y), 0) << x << "," << y;
}

TEST_F(ParagraphTest, LayoutStopsAtItsLineTables) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "oo ";
  Mark_Paragraph(0, 0, 5, text.data());
  EXPECT_EQ(paragraph_max_lines, PARAGRAPH_MAX_LINES);
  Remove_Paragraph_Marks(text.data());
}

TEST_F(ParagraphTest, PrintingAlignsLinesAndCleansUp) {
  std::string text = "oo o oo";
  Set_Paragraph_Exclusion_Area(200, 200, 210, 210);
  // Right-aligned at 19: "oo o oo" measures 16 with its last spacing.
  Print_Paragraph(0, 0, 20, text.data(), 1);
  EXPECT_EQ(view(0, 0, 20, 1), (std::vector<std::string>{"....B.B....B....B.B."}));
  EXPECT_EQ(text.find('\x15'), std::string::npos);
  EXPECT_EQ(exclusion_count, 0);
  // Justified: the first line spread over 14 pixels, the last left-aligned.
  SetUp();
  text = "oo oo oo";
  Print_Paragraph(0, 0, 15, text.data(), 3);
  EXPECT_EQ(view(0, 0, 15, 5),
            (std::vector<std::string>{"B.B.......B.B..", "...............", "...............",
                                      "...............", "B.B............"}));
}

TEST_F(ParagraphTest, HeightAndWidthOfAParagraph) {
  std::string text = "oo oo oo";
  EXPECT_EQ(Get_Paragraph_Max_Height(10, text.data()), 4 + 3);
  EXPECT_EQ(Get_Paragraph_Max_Width(10, text.data(), 0), 11);
  EXPECT_EQ(Get_Paragraph_Max_Width(100, text.data(), 0), 18);
  EXPECT_EQ(Get_Paragraph_Max_Width(100, text.data(), 3), 100);
  EXPECT_EQ(text, "oo oo oo");
  std::string empty;
  EXPECT_EQ(Get_Paragraph_Max_Height(10, empty.data()), 0);
}

}  // namespace
