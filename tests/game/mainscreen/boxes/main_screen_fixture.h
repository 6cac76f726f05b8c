// A fixture galaxy on a headless screen with the stand-in data set: fonts,
// palette, texts and the main screen's pictures loaded, the movable boxes
// as a new game starts them, and the stacks and map icons built.
#pragma once
#include <gtest/gtest.h>

#include "engine/fields/fields.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "tests/game/mainscreen/standin_screen.h"

namespace boxtest {

class MainScreenTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    screentest::StandinScreenTest::SetUp();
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
