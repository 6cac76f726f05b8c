// A headless screen with the stand-in font and palette 0 loaded, for the
// tests of the UI kit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/glass.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/screen_below.h"
#include "tests/support/headless_env.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/ui_boxes.h"

namespace uitest {

// Body colour 5 (white), edge colour 1.
inline const std::uint8_t kRamp[8] = {1, 5, 5, 5, 5, 5, 5, 5};

class UiTest : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::vector<standin::Bytes> entries{standin::Build_Font_Entry()};
    for (int n = 0; n < 2; ++n) entries.push_back(standin::Palette_Entry(n));
    standin::Write_Lbx(testenv::Game_Dir() + "/fonts.lbx", entries);
    Load_Font_File("fonts.lbx");
    Load_Palette(0, 0, 255);
    Set_Page_Off();
    Set_Font_Style(1, kRamp);
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();  // as after an earlier input step: presses are reported
  }
};

// A screen below a box (see ScreenBelow), with the box archives written.
class BoxScreenTest : public UiTest, protected screentest::ScreenBelow {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    standin::Write_Ui_Box_Archives(testenv::Game_Dir());
    Set_Up_Screen_Below();
  }
};

// The off page's rows y..y+h of columns x..x+w as text: '.' for colour 0,
// '#' for anything else.
inline std::vector<std::string> Ink(int x, int y, int w, int h) {
  std::vector<std::string> rows;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c) row += testenv::Off_Pixel(x + c, y + r) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Columns of the off page that hold ink in rows y..y+h.
inline int Inked_Columns(int y, int h) {
  int n = 0;
  for (int x = 0; x < 640; ++x)
    for (int r = 0; r < h; ++r)
      if (testenv::Off_Pixel(x, y + r)) {
        ++n;
        break;
      }
  return n;
}

}  // namespace uitest
