// A fixture galaxy on a headless screen with the stand-in data set: fonts,
// palette, texts and the main screen's pictures loaded, the movable boxes
// as a new game starts them, and the stacks and map icons built.
#pragma once
#include <gtest/gtest.h>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/video/video.h"
#include "game/mainscreen/map/map_data.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/services.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/model/ui/main_screen_state.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace boxtest {

class MainScreenTest : public fixture::GalaxyTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    plat::fs::set_game_dir(test::Standin_Data());
    Load_Font_File("fonts.lbx");
    Load_Palette(0, 0, 255);
    Set_Page_Off();
    Load_Q_Strings();
    Load_Z_Strings();
    Load_Main_Screen_Pictures();
    Init_Mouse_Keyboard();
    Kestin_Init();
    settings.option_main_popups = 0;  // no opening animation
    settings.option_fleet_box = 0;    // no automatic selection
    Clear_Fields();
  }
  // The stacks and icons of the galaxy as it stands.
  static void Rebuild_Icons() {
    Build_Ship_Icons();
    Set_Ship_Icon_XYs();
  }
  // The icon of the stack whose first ship is the given one, -1 none.
  static int Icon_Of(int ship_index) {
    for (int i = 0; i < ship_icon_count; ++i) {
      const int head = ship_icon[i].stack_head;
      if (head >= 0 && head < MAX_SHIP_NODES && ship_node[head].ship == ship_index) return i;
    }
    return -1;
  }
};

}  // namespace boxtest
