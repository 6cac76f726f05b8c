/*
 * Tests the video refresh in a headless environment by drawing into the 640x480 off page, calling
 * Toggle_Pages and reading back the shown or hidden display page. Each frame is sent either whole
 * or as partial spans listed in refresh_scan_list, refresh_stencil_list or a mask, and spans are
 * kept in 4-pixel units. Spans need marking before the toggle that sends them, and a toggle clears
 * the lists it used. Setting a refresh mode makes the next toggle send a whole frame.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "platform/platform.h"
#include "tests/support/fatal.h"
#include "tests/support/headless_env.h"

namespace {

using testenv::Off_Pixel;
using testenv::Shown_Pixel;

// No pointer: these tests look at the pages alone.
class Refresh : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {true, false, false}; }

  // The off page holds one byte per pixel, 640 a row, so this fills all 307200 bytes.
  static void Fill_Off(std::uint8_t c) { std::memset(off_page_buffer, c, 640 * 480); }
  // Drawing code has to mark what it changes, so the dot is both written and added to the scan
  // list; otherwise partial refreshes would not send it.
  static void Dot(int x, int y, std::uint8_t c) {
    off_page_buffer[y * 640 + x] = c;
    Add_Dot_To_Scan_List(x, y);
  }
  // The display page that is not shown.
  static std::uint8_t Hidden_Pixel(int x, int y) {
    // A start line of 0 means page zero is shown, so the hidden one begins at kPage1Offset;
    // otherwise page zero, at offset 0, is hidden.
    std::size_t base = plat::video::display_start_line() == 0 ? plat::video::kPage1Offset : 0;
    return plat::video::vram()[base + y * 640 + x];
  }
};

TEST_F(Refresh, StartsInTheVesaModeOnPageZeroWithFullRefresh) {
  EXPECT_EQ(video_card, 5);
  EXPECT_EQ(plat::video::mode(), 0x101);
  EXPECT_EQ(multiple_video_pages, 1);
  EXPECT_EQ(draw_page_num, 0);
  EXPECT_EQ(current_video_page, off_page_buffer);
  EXPECT_EQ(Get_Current_Video_Page_Flag(), 1);
  EXPECT_EQ(Get_Refresh_Mode(), 0);
  EXPECT_EQ(screen_dump_flag, 0);
  for (int y : {0, 240, 479}) EXPECT_EQ(refresh_scan_list[y].x_start, -1);
  // Resetting leaves the VESA mode for mode 3.
  Reset_Video();
  EXPECT_EQ(plat::video::mode(), 3);
}

// In full mode each toggle copies the whole off page into the hidden page and shows it, so the
// display start alternates between 512 and 0, and the last frame stays in the page now hidden.
TEST_F(Refresh, FullModeFlipsPagesEveryFrame) {
  Fill_Off(7);
  Toggle_Pages();
  EXPECT_EQ(draw_page_num, 1);
  EXPECT_EQ(plat::video::display_start_line(), 512);
  EXPECT_EQ(Shown_Pixel(639, 479), 7);
  Fill_Off(8);
  Toggle_Pages();
  EXPECT_EQ(draw_page_num, 0);
  EXPECT_EQ(plat::video::display_start_line(), 0);
  EXPECT_EQ(Shown_Pixel(0, 0), 8);
  EXPECT_EQ(Hidden_Pixel(0, 0), 7);
  EXPECT_EQ(screen_dump_flag, 0);
}

// With 512 KB there is room for only one page, so toggles never change draw_page_num.
TEST_F(Refresh, SmallCardWritesTheOnePage) {
  testenv::Start_Headless({false, false, false});
  plat::video::set_total_memory_kb(512);
  Init_Video_Drivers(4);
  EXPECT_EQ(multiple_video_pages, 0);
  Fill_Off(3);
  Toggle_Pages();
  Toggle_Pages();
  EXPECT_EQ(draw_page_num, 0);
  EXPECT_EQ(Shown_Pixel(320, 240), 3);
}

// Span units are 4 pixels: x=10 is unit 2 (pixels 8 to 11), and x=637 is unit 159 (pixels 636 to
// 639).
TEST_F(Refresh, DifferentialSendsOnlyTouchedSpansAfterOneWholeFrame) {
  Set_Refresh_Differential();
  Fill_Off(1);
  Toggle_Pages();  // whole page into the hidden page, which is then shown
  // After the first whole frame the dump flag turns to 2, so the next frames are partial.
  EXPECT_EQ(screen_dump_flag, 2);
  int shown = draw_page_num;
  // Change everything, but mark only two dots.
  Fill_Off(2);
  Add_Dot_To_Scan_List(10, 200);
  Add_Dot_To_Scan_List(637, 300);
  Toggle_Pages();
  EXPECT_EQ(draw_page_num, shown);  // partial frames go to the shown page
  // The dots' 4-pixel columns went out, nothing else did.
  for (int x = 8; x < 12; ++x) EXPECT_EQ(Shown_Pixel(x, 200), 2) << x;
  EXPECT_EQ(Shown_Pixel(7, 200), 1);
  EXPECT_EQ(Shown_Pixel(12, 200), 1);
  EXPECT_EQ(Shown_Pixel(636, 300), 2);
  EXPECT_EQ(Shown_Pixel(635, 300), 1);
  EXPECT_EQ(Shown_Pixel(10, 201), 1);
  // The lists are clean again and the stencil list was never touched.
  EXPECT_EQ(refresh_scan_list[200].x_start, -1);
  EXPECT_EQ(refresh_stencil_list[200].x_start, -1);
}

// At 640 bytes a row, rows 102, 204, 307 and 409 each straddle a multiple of 65536 bytes and are
// sent whole; rows 101 and 410 only send the unit at x=320.
TEST_F(Refresh, RowsCrossingABankGoWhole) {
  Set_Refresh_Differential_No_Full();
  Fill_Off(4);
  for (int y : {101, 102, 204, 307, 409, 410}) Add_Dot_To_Scan_List(320, y);
  Toggle_Pages();
  for (int y : {102, 204, 307, 409}) {
    EXPECT_EQ(Shown_Pixel(0, y), 4) << y;
    EXPECT_EQ(Shown_Pixel(639, y), 4) << y;
  }
  for (int y : {101, 410}) {
    EXPECT_EQ(Shown_Pixel(0, y), 0) << y;
    EXPECT_EQ(Shown_Pixel(320, y), 4) << y;
  }
}

// A partial frame with nothing marked leaves the shown page alone, so only a whole frame can show
// 9 at the unmarked (300,300).
TEST_F(Refresh, ModeChangeMakesTheNextFrameWhole) {
  Set_Refresh_Stencil();
  Toggle_Pages();
  Fill_Off(9);
  Toggle_Pages();  // partial, nothing marked: nothing changes
  EXPECT_EQ(Shown_Pixel(300, 300), 0);
  using Setter = void (*)();
  for (Setter set : {Set_Refresh_Full, Set_Refresh_Differential, Set_Refresh_Stencil}) {
    Fill_Off(0);
    Toggle_Pages();
    Fill_Off(9);
    set();
    Toggle_Pages();
    EXPECT_EQ(Shown_Pixel(300, 300), 9);
  }
}

// Copy_Off_To_Back saves the background that stencil mode later writes back into the off page.
TEST_F(Refresh, StencilRestoresTheBackgroundAndResendsItsRows) {
  Fill_Off(5);
  Copy_Off_To_Back();
  Set_Refresh_Stencil();
  Toggle_Pages();
  // A sprite drawn this frame.
  Dot(100, 50, 66);
  // During a stencil frame the dot goes to the stencil list, at unit 100/4=25.
  EXPECT_EQ(refresh_stencil_list[50].x_start, 25);
  Toggle_Pages();
  EXPECT_EQ(Shown_Pixel(100, 50), 66);
  // Gone from the off page, its row waiting for the next frame.
  EXPECT_EQ(Off_Pixel(100, 50), 5);
  // Restoring the background moves the row to the scan list, so the next frame sends the erased
  // sprite.
  EXPECT_EQ(refresh_scan_list[50].x_start, 25);
  EXPECT_EQ(refresh_stencil_list[50].x_start, -1);
  Toggle_Pages();
  EXPECT_EQ(Shown_Pixel(100, 50), 5);
  EXPECT_EQ(refresh_scan_list[50].x_start, -1);
}

// Squares and lines are clamped, with x=700 becoming unit 159 and a row of 600 becoming 479, but
// dots off the screen are dropped and a square with y1 > y2 marks nothing.
TEST_F(Refresh, MarkingClampsToTheScreen) {
  Add_Square_To_Scan_List(-20, -5, 700, 1);
  EXPECT_EQ(refresh_scan_list[0].x_start, 0);
  EXPECT_EQ(refresh_scan_list[0].x_end, 159);
  EXPECT_EQ(refresh_scan_list[1].x_end, 159);
  EXPECT_EQ(refresh_scan_list[2].x_start, -1);
  Clear_Scan_List();
  Add_Square_To_Scan_List(10, 30, 20, 29);  // y1 > y2
  EXPECT_EQ(refresh_scan_list[29].x_start, -1);
  EXPECT_EQ(refresh_scan_list[30].x_start, -1);
  Add_Line_To_Scan_List(-8, 600, 8);
  EXPECT_EQ(refresh_scan_list[479].x_start, 0);
  EXPECT_EQ(refresh_scan_list[479].x_end, 2);
  Add_Line_To_Scan_List(700, 5, 800);  // wholly right of the screen
  Add_Line_To_Scan_List(-30, 6, -1);   // wholly left
  EXPECT_EQ(refresh_scan_list[5].x_start, -1);
  EXPECT_EQ(refresh_scan_list[6].x_start, -1);
  // Dots off the screen are ignored; spans grow at both ends.
  Add_Dot_To_Scan_List(640, 7);
  Add_Dot_To_Scan_List(5, 480);
  Add_Dot_To_Scan_List(-1, 7);
  EXPECT_EQ(refresh_scan_list[7].x_start, -1);
  Add_Dot_To_Scan_List(40, 8);
  Add_Dot_To_Scan_List(20, 8);
  Add_Dot_To_Scan_List(60, 8);
  EXPECT_EQ(refresh_scan_list[8].x_start, 5);
  EXPECT_EQ(refresh_scan_list[8].x_end, 15);
}

// A span of -30..500 units is clamped to the whole row, and a reversed span of 100..20 sends
// nothing.
TEST_F(Refresh, CorruptSpansStayInsideTheRow) {
  Set_Refresh_Differential_No_Full();
  Fill_Off(6);
  refresh_scan_list[200] = {-30, 500};
  refresh_scan_list[201] = {100, 20};
  Toggle_Pages();
  EXPECT_EQ(Shown_Pixel(0, 200), 6);
  EXPECT_EQ(Shown_Pixel(639, 200), 6);
  EXPECT_EQ(Shown_Pixel(400, 201), 0);
  EXPECT_EQ(Shown_Pixel(0, 202), 0);
}

TEST_F(Refresh, MaskedDumpWalksSkipAndCopyPairs) {
  Fill_Off(3);
  // Skip one row (160 units), copy 2 units, skip to the split row 102 and copy
  // across the bank end, then stop.
  std::int32_t mask[] = {160, 2, 102 * 160 - 162 + 60, 8, -1};
  Set_Refresh_Masked(mask);
  // The first toggle after setting the mask is whole, so every pixel shows 3 before the masked
  // frame.
  Toggle_Pages();  // whole
  Fill_Off(4);
  Toggle_Pages();
  EXPECT_EQ(Shown_Pixel(0, 0), 3);
  EXPECT_EQ(Shown_Pixel(0, 1), 4);
  EXPECT_EQ(Shown_Pixel(7, 1), 4);
  EXPECT_EQ(Shown_Pixel(8, 1), 3);
  EXPECT_EQ(Shown_Pixel(239, 102), 3);
  EXPECT_EQ(Shown_Pixel(240, 102), 4);
  EXPECT_EQ(Shown_Pixel(271, 102), 4);
  EXPECT_EQ(Shown_Pixel(272, 102), 3);
  // A mask that runs past the page stops at its end.
  std::int32_t runaway[] = {76790, 1000, 0, 0};
  video_mask = runaway;
  Fill_Off(5);
  Toggle_Pages();
  EXPECT_EQ(Shown_Pixel(639, 479), 5);
}

TEST_F(Refresh, CopyOffToOnSendsARectangleClampedToTheScreen) {
  Fill_Off(2);
  // x from -10 to 5 is clamped to units 0 and 1, which are pixels 0 to 7, and rows 0 to 3.
  Copy_Off_To_On(-10, -10, 5, 3);
  EXPECT_EQ(Shown_Pixel(0, 0), 2);
  EXPECT_EQ(Shown_Pixel(7, 3), 2);  // whole 4-pixel columns
  EXPECT_EQ(Shown_Pixel(8, 3), 0);
  EXPECT_EQ(Shown_Pixel(0, 4), 0);
  Copy_Off_To_On(630, 470, 900, 900);
  EXPECT_EQ(Shown_Pixel(639, 479), 2);
  Copy_Off_To_On(700, 10, 800, 20);  // off the right edge: nothing
  EXPECT_EQ(toggle_flag, 0);
}

TEST_F(Refresh, PagesAndSavedModes) {
  Set_Page_Back();
  EXPECT_EQ(current_video_page, back_page_buffer);
  EXPECT_EQ(Get_Current_Video_Page_Flag(), 2);
  Set_Page_On();
  EXPECT_EQ(current_video_page, off_page_buffer);
  EXPECT_EQ(copy_to_on_page_flag, 1);
  Set_Page_Off();
  EXPECT_EQ(copy_to_on_page_flag, 0);
  Set_Refresh_Stencil_No_Full();
  Save_Refresh();
  Set_Refresh_Full();
  // Restoring brings back the dump flag as well as the refresh mode, and 3 is the value that
  // stencil without full refresh gives.
  Restore_Refresh();
  EXPECT_EQ(screen_refresh_flag, 3);
  EXPECT_EQ(screen_dump_flag, 2);
  back_page_buffer[1234] = 77;
  Copy_Back_To_Off();
  EXPECT_EQ(off_page_buffer[1234], 77);
  Cls();
  EXPECT_EQ(off_page_buffer[1234], 0);
}

TEST(VideoDeathTest, NoVesaEndsTheProgram) {
  // Init_Video_Drivers has to end the program when VESA is absent; the macro is given 1 and the
  // exact message.
  EXPECT_FATAL(
      {
        testenv::Start_Headless({false, false, false});
        plat::video::set_vesa_present(false);
        Init_Video_Drivers(4);
      },
      1, "^You must run VESA\\.COM\\.\n$");
}

}  // namespace
