// A fixture galaxy on a headless screen with the stand-in data set: font,
// palette, texts and technology names loaded, the main screen's start
// values, and a screen below the popups (a field, a redraw function, a help
// list, two pointer shapes and differential refresh) that every popup must
// leave as it found it.
#pragma once
#include <gtest/gtest.h>

#include "engine/mouse/mouse.h"
#include "game/model/gamedata.h"
#include "game/model/map/saved_view.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/techinit.h"
#include "game/services/shell/main_screen_state.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/screen_below.h"
#include "tests/game/mainscreen/standin_screen.h"

namespace popuptest {

class PopupScreenTest : public screentest::StandinScreenTest, protected screentest::ScreenBelow {
 protected:
  void SetUp() override {
    screentest::StandinScreenTest::SetUp();
    Load_Tech_Names();
    Set_Saved_View_Defaults();
    Kestin_Defaults();
    settings.option_animations = 1;  // no renaming offers in between
    settings.option_main_popups = 0;
    current_screen = SCREEN_MAIN;
    PLAYER_NUM = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    Set_Up_Screen_Below();
  }
};

}  // namespace popuptest
