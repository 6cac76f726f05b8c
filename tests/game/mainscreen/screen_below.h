// A screen below a box or popup: a field, a redraw function, a help list,
// two pointer shapes and differential refresh. Expect_Screen_Restored checks
// that whatever ran above it left them as it found them.
#pragma once
#include <gtest/gtest.h>

#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"

namespace screentest {

class ScreenBelow {
 protected:
  void Set_Up_Screen_Below() {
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

}  // namespace screentest
