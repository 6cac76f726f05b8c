#include "engine/fonts/text_check.h"

#include <string>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "tests/engine/fonts/tiny_font.h"
#include "tests/engine/graphics/drawing_fixture.h"

namespace {

constexpr std::uint8_t kDark = 41, kLight = 42, kGround = 43, kShadow = 44;

class TextCheckTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    tiny_font::Load();
    set_color(kDark, 8, 8, 8);
    set_color(kLight, 63, 63, 63);
    set_color(kGround, 4, 4, 4);
    set_color(kShadow, 0, 0, 0);
    Text_Check_Enable(true);
  }
  void TearDown() override {
    Text_Check_Enable(false);
    Text_Check_Clear();
    DrawingTest::TearDown();
  }
  static void Letters(std::uint8_t color) {
    std::uint8_t ramp[8];
    for (std::uint8_t& c : ramp) c = color;
    Set_Font_Style(0, ramp);
  }
  static void Shown() {
    Text_Check_Frame_Shown(off_page_buffer, back_page_buffer, screen_pixel_width, current_palette);
  }
  static std::string Kinds() {
    std::string kinds;
    for (const Text_Check_Violation& v : Text_Check_Violations())
      kinds += v.kind + ":" + v.text + " ";
    return kinds;
  }
};

TEST_F(TextCheckTest, ContrastIsTheRatioOfRelativeLuminances) {
  const std::uint8_t black[3] = {0, 0, 0}, white[3] = {63, 63, 63}, red[3] = {63, 0, 0};
  EXPECT_NEAR(Text_Check_Contrast(white, black), 21.0, 1e-9);
  EXPECT_NEAR(Text_Check_Contrast(black, white), 21.0, 1e-9);
  EXPECT_NEAR(Text_Check_Contrast(red, black), 5.25, 0.01);
  EXPECT_NEAR(Text_Check_Contrast(red, red), 1.0, 1e-9);
}

TEST_F(TextCheckTest, DimLettersOnADarkGroundAreReportedWithTheirColoursAndPlace) {
  Fill(0, 0, 100, 40, kGround);
  Letters(kDark);
  Print(10, 10, "AB");
  Letters(kLight);
  Print(10, 20, "BA");
  Shown();
  ASSERT_EQ(Text_Check_Violations().size(), 1u) << Kinds();
  const Text_Check_Violation& v = Text_Check_Violations()[0];
  EXPECT_EQ(v.kind, "contrast");
  EXPECT_EQ(v.text, "AB");
  EXPECT_EQ(v.color, kDark);
  EXPECT_EQ(v.ground, kGround);
  EXPECT_EQ(v.x1, 10);
  EXPECT_EQ(v.y1, 10);
  EXPECT_NE(Text_Check_Describe(v).find("colour 41"), std::string::npos);
}

// Black letters are letters: on a navy ground they cannot be read, on a
// light one they can.
TEST_F(TextCheckTest, BlackLettersAreReadLikeAnyOthers) {
  constexpr std::uint8_t kNavy = 45;
  set_color(kNavy, 0, 0, 20);
  Fill(0, 0, 100, 40, kNavy);
  Fill(0, 50, 100, 90, kLight);
  Letters(kShadow);
  Print(10, 10, "AB");
  Print(10, 60, "BA");
  Shown();
  ASSERT_EQ(Text_Check_Violations().size(), 1u) << Kinds();
  EXPECT_EQ(Text_Check_Violations()[0].text, "AB");
  EXPECT_EQ(Text_Check_Violations()[0].ground, kNavy);
}

TEST_F(TextCheckTest, ALetterReadsOnItsOwnShadowAndARedrawReadsOnItsGround) {
  // Light letters on a light ground, edged in black: they read on the edge.
  Fill(0, 0, 100, 40, kLight);
  set_color(45, 50, 50, 50);
  Letters(45);
  Set_Font_Style_Outline(0, Get_Current_Font_Color());
  Set_Outline_Color(kShadow, kShadow);
  Print(10, 10, "AB");
  // A list lights its line again over itself: it reads on the ground.
  Fill(0, 20, 100, 40, kGround);
  Letters(kLight);
  Print(10, 25, "BA");
  Print(10, 25, "BA");
  Shown();
  EXPECT_EQ(Kinds(), "");
}

TEST_F(TextCheckTest, ALineLitOverItsCopyFromTheBackPageReadsOnItsGround) {
  // A list drawn dim on the back page, copied to the page and its line lit
  // there: the lit letters cover their dim copy, and read on the ground.
  Shown();
  set_color(45, 40, 40, 40);
  Set_Page_Back();
  Fill(0, 0, 100, 40, kGround);
  Letters(45);
  Print(10, 10, "AB");
  Copy_Back_To_Off();
  Set_Page_Off();
  Letters(kLight);
  Print(10, 10, "AB");
  Shown();
  EXPECT_EQ(Kinds(), "");
  // Unreadable letters of the back page are found there.
  set_color(46, 8, 8, 8);
  Set_Page_Back();
  Letters(46);
  Print(10, 20, "BA");
  Copy_Back_To_Off();
  Set_Page_Off();
  Shown();
  EXPECT_EQ(Kinds(), "contrast:BA ");
}

TEST_F(TextCheckTest, ALineLitTwiceInOneFrameOverItsRestoredCopyReadsOnItsGround) {
  // A screen redrawn whole (its lines dim, kept on the back page, one lit)
  // and a frame drawn before it is shown: the back page copied over the lit
  // line, which is lit again over its dim copy.
  Shown();
  set_color(45, 40, 40, 40);
  Fill(0, 0, 100, 40, kGround);
  Letters(45);
  Print(10, 10, "AB");
  Print(10, 20, "BA");
  Copy_Off_To_Back();
  Letters(kLight);
  Print(10, 10, "AB");
  Copy_Back_To_Off();
  Print(10, 10, "AB");
  Shown();
  EXPECT_EQ(Kinds(), "");
  // Another text over the restored dim letters reads against them.
  Letters(kLight);
  Print(10, 20, "BA");
  Copy_Back_To_Off();
  set_color(46, 44, 44, 44);
  Letters(46);
  Print(10, 20, "AB");
  Shown();
  EXPECT_EQ(Kinds(), "contrast:AB ");
}

TEST_F(TextCheckTest, ATextLitInALaterFrameReadsOnItsGroundAndAnotherTextDoesNot) {
  // A list drawn once, dim; a later frame lights one of its lines.
  Shown();
  set_color(45, 40, 40, 40);
  Fill(0, 0, 100, 40, kGround);
  Letters(45);
  Print(10, 10, "AB");
  Shown();
  Letters(kLight);
  Print(10, 10, "AB");
  Shown();
  EXPECT_EQ(Kinds(), "");
  // Another text over the dim one's colour reads against that colour.
  set_color(46, 44, 44, 44);
  Letters(46);
  Print(10, 10, "BA");
  Shown();
  EXPECT_EQ(Kinds(), "contrast:BA ");
}

TEST_F(TextCheckTest, AShadowPrintedByHandIsNotReadAsAText) {
  // A dark copy a pixel down and right, then the light letters over it.
  Fill(0, 0, 100, 40, kGround);
  Letters(kDark);
  Print(11, 11, "AB");
  Letters(kLight);
  Print(10, 10, "AB");
  Shown();
  EXPECT_EQ(Kinds(), "");
}

TEST_F(TextCheckTest, AShadowReadsAsTheLettersEdgeWhereItStandsOutFromTheGround) {
  // Light letters dropping a black shadow over a light ground: the top row
  // of each letter has no shadow under it, but the shadow edges it.
  Fill(0, 0, 100, 60, kLight);
  set_color(45, 40, 40, 40);
  set_color(46, 50, 50, 50);
  Letters(46);
  Set_Font_Style_Shadow_Down(0, Get_Current_Font_Color());
  Set_Outline_Color(kShadow, kShadow);
  Print(10, 10, "AA");
  Shown();
  EXPECT_EQ(Kinds(), "");
  // A shadow as light as the ground edges nothing.
  Fill(0, 0, 100, 60, kLight);
  Set_Font_Style_Shadow_Down(0, Get_Current_Font_Color());
  Set_Outline_Color(45, 45);
  Print(10, 30, "AA");
  Shown();
  EXPECT_EQ(Kinds(), "contrast:AA ");
}

TEST_F(TextCheckTest, ABitmapsLettersReadOnTheirOutlineWhateverTheBitmapIsDrawnOver) {
  // Light letters edged in black on a blank bitmap read wherever it goes.
  std::vector<std::uint8_t> bitmap(Get_Bitmap_Size(60, 20));
  Create_Blank_Bitmap(60, 20, bitmap.data());
  Letters(kLight);
  Set_Font_Style_Outline(0, Get_Current_Font_Color());
  Set_Outline_Color(kShadow, kShadow);
  Print_To_Bitmap(2, 2, "AB", bitmap.data());
  Shown();
  EXPECT_EQ(Kinds(), "");
  // Edged in a gray close to the letters they read nowhere.
  set_color(45, 50, 50, 50);
  Create_Blank_Bitmap(60, 20, bitmap.data());
  Set_Font_Style_Outline(0, Get_Current_Font_Color());
  Set_Outline_Color(45, 45);
  Print_To_Bitmap(2, 2, "BA", bitmap.data());
  Shown();
  EXPECT_EQ(Kinds(), "contrast:BA ");
}

TEST_F(TextCheckTest, OverlapsCutsAndFramesAreReportedAndTextsOverwrittenAreNot) {
  Fill(0, 0, 200, 100, kGround);
  Letters(kLight);
  Print(10, 10, "AB");
  Print(11, 11, "BA");  // over the first
  Letters(kDark);
  Print(10, 30, "AB");
  Fill(0, 30, 200, 40, kGround);  // overwritten before the frame shows
  Letters(kLight);
  Print(10, 30, "BA");
  // A box drawn over a text, and another text of the same colour in it.
  Print(60, 30, "AB");
  Fill(50, 28, 90, 40, kGround);
  Print(60, 30, "BA");
  // Letters of another colour over standing ones.
  Print(150, 10, "AB");
  set_color(45, 50, 60, 63);
  Letters(45);
  Print(151, 10, "A");
  Letters(kLight);
  Set_Window(20, 50, 200, 60);
  Clip_On();
  Print(18, 52, "AB");  // the A left of the window
  Clip_Off();
  Reset_Window();
  {
    Text_Frame frame(100, 70, 120, 90, "the box");
    Print(118, 75, "AB");
    Text_Check_Button(90, 70, 110, 80, "OK");
  }
  Shown();
  EXPECT_EQ(Kinds(), "frame:button OK cut:AB frame:AB overlap:BA overlap:A ");
}

TEST_F(TextCheckTest, OffTheCheckRecordsNothing) {
  Text_Check_Enable(false);
  Fill(0, 0, 100, 40, kGround);
  Letters(kDark);
  Print(10, 10, "AB");
  EXPECT_FALSE(Text_Check_Recording());
  Text_Check_Enable(true);
  Shown();
  EXPECT_TRUE(Text_Check_Violations().empty());
}

}  // namespace
