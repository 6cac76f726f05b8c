// A headless screen with the stand-in font and palette 0 loaded, for the
// tests of the UI kit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "platform/clock.h"
#include "engine/graphics/glass.h"
#include "engine/video/video.h"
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

// A screen below a box: a field, a redraw function, a help list, two
// pointer shapes and differential refresh, with the box archives written.
// Expect_Screen_Restored checks that a box left them as it found them.
class BoxScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    standin::Write_Ui_Box_Archives(testenv::Game_Dir());
    Clear_Fields();
    screen_field = Add_Hidden_Field(10, 10, 50, 50, "q", 40);
    below_draws() = 0;
    Assign_Auto_Function(Screen_Below, 3);
    Set_Help_List(screen_help(), 1);
    Set_Mouse_List(screen_pointers(), 2);
    Set_Refresh_Differential();
  }
  void Expect_Screen_Restored() {
    EXPECT_EQ(fields_count, 2);
    EXPECT_EQ(fields, sfields);
    EXPECT_EQ(fields[screen_field].xmin, 10);
    EXPECT_EQ(function, Screen_Below);
    EXPECT_EQ(auto_active_flag, 1);
    EXPECT_EQ(help_struct_pointer, screen_help());
    EXPECT_EQ(help_list_active, 1);
    EXPECT_EQ(current_mouse_list_count, 2);
    EXPECT_EQ(current_mouse_list[1].image_num, 2);
    EXPECT_EQ(Get_Refresh_Mode(), 2);
  }
  static int& below_draws() {
    static int n = 0;
    return n;
  }
  static void Screen_Below() { ++below_draws(); }
  static s_help_list* screen_help() {
    static s_help_list help[1] = {{284, 0, 0, 639, 479}};
    return help;
  }
  static const s_mouse_list* screen_pointers() {
    static const s_mouse_list pointers[2] = {{1, 0, 0, 0, 319, 479}, {2, 0, 320, 0, 639, 479}};
    return pointers;
  }
  int screen_field = 0;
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
