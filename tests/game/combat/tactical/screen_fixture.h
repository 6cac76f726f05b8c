// A battle shown on the battle screen: player 0's ships against player 1's
// (over a colony or none) loaded into the slots in order, the screen's art
// loaded with the fonts and texts, and the acting order set up. The tests of
// the screen's drawing, panel, commands and effects build on it.
#pragma once
#include <initializer_list>

#include "engine/fonts/fonts.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/screens.h"
#include "game/model/texts.h"
#include "tests/game/combat/tactical/tactical_fixture.h"

namespace tactical_test {

class ScreenTest : public TacticalTest {
 protected:
  // The screen is drawn: the test runs with the stand-in art and a page.
  testenv::HeadlessOptions Options() const override { return {}; }

  // A battle of player 0 against player 1 over the colony (-1 none), the
  // game ships taking slots 1.. in the order given.
  static void Load_Battle(std::initializer_list<int> ships, int colony_index = -1) {
    Prepare_Tactical_Battle(0, 1, colony_index);
    Load_Colony_Defense(colony_index);
    for (int s : ships) Load_Combat_Ship(s, Next_Combat_Slot());
  }
  // Player 0 is a human who commands at this machine.
  static void Human_At_This_Machine() {
    player[0].objective = 100;
    PLAYER_NUM = 0;
    game_type = 0;
  }
  // The screen as a battle opens it: the fonts, the texts with texts set,
  // the battle's art and palette, the view at the grid's top-left corner.
  static void Open_Screen(bool texts = true) {
    Load_Font_File("fonts.lbx");
    if (texts) {
      Load_Z_Strings();
      Load_Q_Strings();
    }
    Set_Page_Off();
    Load_Combat_Screen_Art();
    cur_combat_x = cur_combat_y = 0;
  }
  // The slots act in the order given and the acting one's turn has come;
  // every combatant has its speed and its whole movement.
  static void Act_In_Order(std::initializer_list<int> slots, int acting) {
    for (int s = 0; s < MAX_COMBAT_SLOTS; ++s) {
      ship_turn_order[s] = TURN_ORDER_SKIP;
      phase_acting[s] = 0;
    }
    int n = 0;
    cur_ptr = 0;
    for (int s : slots) {
      if (s == acting) cur_ptr = static_cast<std::int16_t>(n);
      phase_acting[s] = 1;
      ship_turn_order[n++] = static_cast<std::int16_t>(s);
    }
    ship_turn_order[n] = TURN_ORDER_END;
    cur_ship = static_cast<std::int16_t>(acting);
    for (int s = 1; s < combat_total_ship_count; ++s) {
      combat_data[s].current_speed = Calc_Current_Speed(s);
      combat_data[s].move_points = combat_data[s].current_speed;
    }
    Assign_Combat_Grids(cur_ship);
  }
};

}  // namespace tactical_test
