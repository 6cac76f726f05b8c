// The screen side of the kit: fade level sequences, file copies and free
// file names, and the development checks of drawing places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/graphics/clip.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/ui/screen.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/game/ui/ui_fixture.h"
#include "tests/support/fatal.h"

namespace {

class ScreenKitTest : public uitest::UiTest {
 protected:
  void Write(const std::string& name, std::size_t bytes) {
    std::FILE* f = std::fopen((testenv::Game_Dir() + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (std::size_t i = 0; i < bytes; ++i) std::fputc(static_cast<int>(i * 7 % 251), f);
    std::fclose(f);
  }
  std::vector<unsigned char> Read(const std::string& name) {
    std::vector<unsigned char> out;
    std::FILE* f = std::fopen((testenv::Game_Dir() + "/" + name).c_str(), "rb");
    if (f == nullptr) return out;
    for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return out;
  }
};

TEST_F(ScreenKitTest, FadesRunOnceAndEndWhereTheyShould) {
  Set_Fade_Percent(0);
  Set_Fade_Speed_Percent(10);
  testenv::Run_Frames(1);
  auto presents = plat::headless::present_count();
  Fast_Fade_Out();
  const auto out_frames = plat::headless::present_count() - presents;
  EXPECT_GT(out_frames, 0u);
  EXPECT_EQ(Get_Fade_Percent(), 100);
  EXPECT_EQ(Get_Refresh_Mode(), 3);
  // The pages are black.
  EXPECT_EQ(testenv::Off_Pixel(320, 240), 0);
  EXPECT_EQ(testenv::Back_Pixel(10, 10), 0);
  // A second fade-out changes nothing.
  presents = plat::headless::present_count();
  Fast_Fade_Out();
  EXPECT_EQ(plat::headless::present_count(), presents);
  // In from 100 passes as many levels as out did, less the black pages.
  Fast_Fade_In();
  EXPECT_EQ(Get_Fade_Percent(), 0);
  EXPECT_GT(plat::headless::present_count(), presents);
  // Faded in already: only the refresh mode is set.
  Set_Refresh_Full();
  presents = plat::headless::present_count();
  Fast_Fade_In();
  EXPECT_EQ(plat::headless::present_count(), presents);
  EXPECT_EQ(Get_Refresh_Mode(), 3);
  // A coarser step takes fewer frames and still ends black.
  Set_Fade_Speed_Percent(30);
  presents = plat::headless::present_count();
  Fast_Fade_Out();
  EXPECT_LT(plat::headless::present_count() - presents, out_frames);
  EXPECT_EQ(Get_Fade_Percent(), 100);
  Set_Fade_Percent(0);
  EXPECT_EQ(current_mouse_list, mouse_list_arrow);
}

// The brightness of one spot of the page the window shows, at each poll.
std::vector<int> shown_levels;
void Record_Shown_Level() {
  const std::uint8_t c = plat::video::shown_page()[150 * 640 + 150];
  std::uint8_t r = 0, g = 0, b = 0;
  plat::dac::read(c, &r, &g, &b);
  shown_levels.push_back(r);
}

TEST_F(ScreenKitTest, AFadeShowsEachStepDarkerOrLighterWithoutFlashes) {
  const std::uint8_t white[3] = {63, 63, 63};
  Set_Palette_Colors(5, 1, white);
  Set_Fade_Percent(0);
  Set_Fade_Speed_Percent(10);
  Refresh_Palette();
  // A white square shown: each step of a fade flips the pages.
  auto draw = [] {
    Set_Page_Off();
    Fill(100, 100, 200, 200, 5);
    Copy_Off_To_Back();
  };
  draw();
  Toggle_Pages();
  const int hook = plat::add_poll_hook(Record_Shown_Level);
  shown_levels.clear();
  Fast_Fade_Out();
  const std::vector<int> out = shown_levels;
  draw();
  shown_levels.clear();
  Fast_Fade_In();
  const std::vector<int> in = shown_levels;
  plat::remove_poll_hook(hook);
  ASSERT_GT(out.size(), 5u);
  ASSERT_GT(in.size(), 5u);
  for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1]) << "out, poll " << i;
  for (std::size_t i = 1; i < in.size(); ++i) EXPECT_GE(in[i], in[i - 1]) << "in, poll " << i;
  EXPECT_EQ(out.back(), 0);
  EXPECT_EQ(in.back(), 63);
  // Half way the square is shown half dark.
  EXPECT_NE(std::find_if(out.begin(), out.end(), [](int v) { return v > 20 && v < 43; }),
            out.end());
  // Faded out, the palette holds its colours again (under a black page): a
  // screen shown without a fade-in is not left in the dark.
  std::uint8_t r = 0, g = 0, b = 0;
  Fast_Fade_Out();
  plat::dac::read(5, &r, &g, &b);
  EXPECT_EQ(r, 63);
  EXPECT_EQ(plat::video::shown_page()[150 * 640 + 150], 0);
  Set_Fade_Percent(0);
}

// A screen entered faded draws its page and shows it: never at full
// brightness before its fade-in, nor left dark; one not faded is flipped.
TEST_F(ScreenKitTest, ADrawnPageIsFadedInFromTheDark) {
  const std::uint8_t white[3] = {63, 63, 63};
  Set_Fade_Percent(0);
  Set_Fade_Speed_Percent(10);
  Fast_Fade_Out();
  // The new screen's palette, marked for the next flip, and its page.
  Set_Palette_Colors(5, 1, white);
  Set_Page_Off();
  Fill(100, 100, 200, 200, 5);
  Copy_Off_To_Back();
  const int hook = plat::add_poll_hook(Record_Shown_Level);
  shown_levels.clear();
  Fade_In_Drawn_Page();
  const std::vector<int> in = shown_levels;
  plat::remove_poll_hook(hook);
  ASSERT_GT(in.size(), 5u);
  for (std::size_t i = 1; i < in.size(); ++i) EXPECT_GE(in[i], in[i - 1]) << "poll " << i;
  EXPECT_LT(in.front(), 20);
  EXPECT_EQ(in.back(), 63);
  EXPECT_EQ(Get_Fade_Percent(), 0);
  // Not faded: one flip, no fade.
  const auto presents = plat::headless::present_count();
  Fade_In_Drawn_Page();
  EXPECT_LE(plat::headless::present_count() - presents, 2u);
}

TEST_F(ScreenKitTest, TheBusyPointerTurnsThroughTheClockFacesFourCallsEach) {
  // The clock's faces, not the star pickers or the battle pointers (2..11).
  std::vector<int> shown;
  for (int i = 0; i < 17; ++i) {
    Increment_Mouse_Clock_Image();
    ASSERT_NE(current_mouse_list, nullptr);
    shown.push_back(current_mouse_list->image_num);
  }
  EXPECT_EQ(shown,
            (std::vector<int>{15, 15, 15, 15, 16, 16, 16, 16, 17, 17, 17, 17, 18, 18, 18, 18, 15}));
}

TEST_F(ScreenKitTest, ColonyPaletteFades) {
  const struct {
    int current, previous, forced, fade;
  } cases[] = {{1, 25, 0, 0}, {1, 33, 0, 0}, {1, 0, 0, 1},   {20, 25, 0, 0},
               {20, 1, 0, 1}, {25, 1, 0, 0}, {25, 33, 0, 0}, {25, 20, 0, 0},
               {25, 0, 0, 1}, {1, 25, 1, 1}, {9, 1, 0, 1}};
  for (const auto& c : cases) {
    current_screen = static_cast<std::int16_t>(c.current);
    previous_screen = static_cast<std::uint8_t>(c.previous);
    Force_Fade_To_Colony_Palette(c.forced);
    EXPECT_EQ(Fast_Fade_Out_Needed_For_Colony_Palette(), c.fade) << c.current << " " << c.previous;
  }
  Force_Fade_To_Colony_Palette(0);
}

TEST_F(ScreenKitTest, FileCopiesBlockByBlock) {
  for (std::size_t size : {0u, 100u, 4096u, 8192u, 9000u}) {
    Write("src.bin", size);
    Copy_File_To_File("src.bin", "dst.bin");
    EXPECT_EQ(Read("dst.bin"), Read("src.bin")) << size;
    EXPECT_EQ(Read("dst.bin").size(), size);
  }
  EXPECT_FATAL(Copy_File_To_File("missing.bin", "dst.bin"), 1, "Could not open missing.bin");
}

TEST_F(ScreenKitTest, FreeFileNames) {
  char name[32];
  Write("GAME00.SAV", 1);
  Write("GAME01.SAV", 1);
  EXPECT_TRUE(Get_File_Name(name, sizeof name, "GAME", "SAV", 5));
  EXPECT_STREQ(name, "GAME02.SAV");
  EXPECT_FALSE(Get_File_Name(name, sizeof name, "GAME", "SAV", 2));
  EXPECT_STREQ(name, "");
  Write("run00.LOG", 1);
  Next_File_Name(name, sizeof name, "run");
  EXPECT_STREQ(name, "RUN01.DAT");
  // Room for the name only: cut, never past the buffer.
  char tiny[5];
  Next_File_Name(tiny, sizeof tiny, "run");
  EXPECT_STREQ(tiny, "RUN0");
}

TEST_F(ScreenKitTest, DevelopmentChecksDrawOnlyOnTheScreen) {
  EXPECT_EQ(CHECK_PARAM_PRINT(10, 10, "Hello"), 1);
  EXPECT_EQ(CHECK_PARAM_PRINT(630, 10, "Hello"), 0);
  EXPECT_EQ(CHECK_PARAM_PRINT(10, 476, "Hello"), 0);
  EXPECT_EQ(CHECK_PARAM_PRINT_INTEGER(-1, 10, 5), 0);
  EXPECT_EQ(CHECK_PARAM_PRINT_INTEGER(100, 100, 12345), 1);
  EXPECT_EQ(CHECK_PARAM_DRAW(0, 0, nullptr), 0);
}

}  // namespace
