// A fixture galaxy on a headless screen with the stand-in data set: font,
// palette, texts and technology names loaded, the main screen's start
// values, and a screen below the popups (a field, a redraw function, a help
// list, two pointer shapes and differential refresh) that every popup must
// leave as it found it.
#pragma once
#include <gtest/gtest.h>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/model/ui/main_screen_state.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace popuptest {

class PopupScreenTest : public fixture::GalaxyTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    plat::fs::set_game_dir(test::Standin_Data());
    Load_Font_File("fonts.lbx");
    Load_Palette(0, 0, 255);
    Load_Z_Strings();
    Load_Q_Strings();
    Load_Tech_Names();
    Kestin_Defaults();
    settings.option_animations = 1;  // no renaming offers in between
    settings.option_main_popups = 0;
    current_screen = SCREEN_MAIN;
    PLAYER_NUM = 0;
    Set_Page_Off();
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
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

}  // namespace popuptest
