// A fixture galaxy for the battle rules: the stand-in set's texts and
// technology names, computed battles, and two computer empires at war.
#pragma once
#include <algorithm>

#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace combat_test {

class CombatTest : public fixture::GalaxyTest {
 protected:
  int home[2] = {-1, -1};
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    plat::fs::set_game_dir(test::Standin_Data());
    Init_Tech();
    Load_Lumo_Strings();
    settings.strategic_combat = 1;
    for (int p = 0; p < 2; ++p) {
      player[p].objective = 2;
      player[p].sneak_attack_target = -1;  // no sneak attack planned
      player[p].sneak_victim = -1;
    }
    // Every planet is worth something to every empire (the planning pass
    // that rates them is not part of these tests).
    std::fill(&g_base_planet_values[0][0], &g_base_planet_values[0][0] + MAX_PLAYERS * MAX_PLANETS,
              100);
    // Each empire has a home far away, so that no battle eliminates it.
    for (int p = 0; p < 2; ++p) {
      home[p] = fixture::Add_Star(600 + 100 * p, 600, p == 0 ? "Home 0" : "Home 1");
      fixture::Add_Colony(p, fixture::Add_Planet(home[p]), 5);
    }
    fixture::Meet(0, 1);
    player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
  }
};

}  // namespace combat_test
