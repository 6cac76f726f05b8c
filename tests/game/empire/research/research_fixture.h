// A fixture galaxy on a headless screen with the stand-in data set and the
// technology tables, for the research panel and the science room: player 0
// knows nothing and may research nothing until a test opens fields.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "game/empire/research/tech_panel.h"
#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/services/empire.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/input_gate.h"

namespace research_test {

using testenv::kScreenPass;

class ResearchTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    screentest::StandinScreenTest::SetUp();
    Init_Tech();
    Load_Tech_Names();
    settings.language = LANGUAGE_ENGLISH;
    settings.option_animations = 1;
    PLAYER_NUM = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    s_player& pl = player[0];
    std::memset(pl.tech_field, 0, sizeof pl.tech_field);
    std::memset(pl.tech_app, 0, sizeof pl.tech_app);
    std::memset(pl.hyper_advanced, 0, sizeof pl.hyper_advanced);
    pl.tech_field[0] = TECH_KNOWN;
    pl.research_field = 0;
    pl.research_app = 0;
    pl.research_points = 0;
    pl.race_specials[RACE_TRAIT_CREATIVE] = 0;
    // The room animations stream through a buffer the callers provide.
    Mark_Block(screen_seg);
    Set_File_Animation_Buffer(Allocate_Next_Block(screen_seg, 510000));
  }
  void TearDown() override {
    Reset_File_Animation_Buffer();
    Release_Block(screen_seg);
    testenv::Remove_Input_Gate();
    screentest::StandinScreenTest::TearDown();
  }
  // The first field of the group's chain with at least n applications.
  static int Field_With_Apps(int group, std::size_t n) {
    for (int f = first_field_in_group[group]; f != 0; f = Next_Field_In_Group(f)) {
      if (Apps(f).size() >= n && f < FIRST_HYPER_FIELD) return f;
    }
    return 0;
  }
  // The applications of a field, in table order.
  static std::vector<int> Apps(int field) {
    std::vector<int> apps;
    for (int a : technology_fields[field].applications) {
      if (a > 0) apps.push_back(a);
    }
    return apps;
  }
  // Opens the field with the applications offered (the others not yet).
  static void Open(int field, const std::vector<int>& offered) {
    player[0].tech_field[field] = TECH_FIELD_OPEN;
    for (int a : offered) player[0].tech_app[a] = TECH_APP_OFFERED;
  }
  // The last field of the group's chain.
  static int Last_Field(int group) {
    int f = first_field_in_group[group];
    while (Next_Field_In_Group(f) != 0) f = Next_Field_In_Group(f);
    return f;
  }
};

}  // namespace research_test
