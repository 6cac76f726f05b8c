// A game made by the new-game road shown on the main screen and played from
// it by scripted input: the home star renamed, zooming in and out, the fleet
// box opened on the home fleet, the fleet sent to a star, and the next turn,
// after which the fleet is on its way.
#include "game/model/newgame/new_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/map/scale.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/turn/next_turn.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/startup/start_up.h"
#include "platform/keys.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/input_gate.h"
#include "tests/support/standin_data.h"

namespace screentest {
namespace {

char arg0[] = "astrarch";
char skip[] = "/skipintro";
char seed[] = "/seed=7";

class NewGameOnTheMainScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::Start_Headless({false, false, false});
    test::Copy_Standin_Data(testenv::Game_Dir());
    char* argv[] = {arg0, skip, seed, nullptr};
    Start_Up(3, argv);
    game_type = GAME_SINGLE;
    settings.galaxy_size = 1;
    settings.num_players = 3;
    settings.difficulty = 0;
    settings.galaxy_age = 1;
    settings.tech_level = 2;  // an advanced start: the empires own fleets
    settings.autosave = 0;
    settings.option_fleet_box = 1;  // the box selects the player's ships
    std::memset(player, 0, sizeof(s_player) * MAX_PLAYERS);
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      player[p].objective = 2;
      player[p].home_planet = -1;
      for (std::uint8_t& order : player[p].delayed_order) order = 255;
    }
    s_player& me = player[0];
    me.objective = OBJECTIVE_HUMAN;
    std::snprintf(me.emperor_name, sizeof me.emperor_name, "Tester");
    std::snprintf(me.race_name, sizeof me.race_name, "Testers");
    Init_New_Game(settings.difficulty, settings.galaxy_size, settings.galaxy_age,
                  settings.num_players, settings.strategic_combat, settings.tech_level);
  }
  // Runs one screen as the screen loop does: the screen it was entered
  // from is the one that ran before, and no escape is pending.
  void Run_Screen(void (*screen)()) {
    const int running = current_screen;
    previous_screen = static_cast<std::uint8_t>(last_screen_);
    global_esc = 0;
    screen();
    last_screen_ = running;
  }
  void TearDown() override {
    if (HasFailure())
      testenv::Dump_Shown(::testing::UnitTest::GetInstance()->current_test_info()->name());
    testenv::Stop_Headless();
  }
  int last_screen_ = 255;
};

// The home fleet's icon and its ships.
int Home_Fleet_Icon(int home) {
  for (int i = 0; i < ship_icon_count; ++i) {
    const s_ship& first = ship[ship_node[ship_icon[i].stack_head].ship];
    if (first.owner == PLAYER_NUM && first.location == home) return i;
  }
  return -1;
}

// A star two turns or more away that the fleet may reach, drawn in the same
// quarter of the map as its home (the fleet box opens in the opposite one).
int Reachable_Star(int home, int icon) {
  std::int16_t ships[MAX_SHIPS + 1];
  int n = 0;
  for (int node = ship_icon[icon].stack_head; node >= 0 && n < MAX_SHIPS;
       node = ship_node[node].next) {
    ships[n++] = ship_node[node].ship;
  }
  ships[n] = -1;
  int hx, hy;
  Star_Point(home, &hx, &hy);
  for (int s = 0; s < NUM_STARS; ++s) {
    if (s == home || star[s].spectral_class == SPECTRAL_BLACK_HOLE) continue;
    int x, y;
    Star_Point(s, &x, &y);
    if ((x < 253 + 21) != (hx < 253 + 21) || (y < 200 + 21) != (hy < 200 + 21)) continue;
    s_ship_route route{};
    Ships_Try_To_Move_To(ships, s, &route);
    if (route.allowed != 0 && route.turns >= 2 && route.turns != ROUTE_CANNOT_GO) return s;
  }
  return -1;
}

TEST_F(NewGameOnTheMainScreen, AFleetIsSentAndTheTurnEnds) {
  ASSERT_EQ(current_screen, SCREEN_REPORTS);
  Run_Screen(Reports_Screen);
  ASSERT_EQ(current_screen, SCREEN_MAIN);
  const int home = planet[player[0].home_planet].star;
  // The first visit offers to rename the home star: Enter keeps the name.
  // Then zoom in through the box at the home star and out again.
  int hx, hy;
  Star_Point(home, &hx, &hy);
  testenv::Script()
      .wait(2 * kPass)
      .key(plat::keys::key_word(plat::keys::kEnter, false, 0))
      .wait(3 * kPass)
      .click(270, 435)
      .wait(kPass)
      .move(hx - 20, hy - 20)
      .wait(kPass)
      .click(hx - 20, hy - 20)
      .wait(3 * kPass)
      .click(270, 462)
      .wait(3 * kPass)
      .click(260, 10);
  Run_Screen(Main_Screen);
  EXPECT_EQ(given_chance_to_rename_home_star[0], 1);
  EXPECT_EQ(cur_map_scale, max_map_scale);
  ASSERT_EQ(current_screen, SCREEN_GAME_MENU);
  // Back from the game menu: the home fleet's icon opens the fleet box,
  // which selects its ships; a click on a star sends them; the next-turn
  // button ends the turn.
  current_screen = SCREEN_MAIN;
  Update_Ship_Icons_In_Between_Turns();
  const int icon = Home_Fleet_Icon(home);
  ASSERT_GE(icon, 0);
  const int first_ship = ship_node[ship_icon[icon].stack_head].ship;
  const int target = Reachable_Star(home, icon);
  ASSERT_GE(target, 0);
  int tx, ty;
  Star_Point(target, &tx, &ty);
  testenv::Script()
      .wait(2 * kPass)
      .click(ship_icon[icon].x + 3, ship_icon[icon].y + 2)
      .wait(3 * kPass)
      .move(tx, ty)
      .wait(2 * kPass)
      .click(tx, ty)
      .wait(3 * kPass)
      .click(580, 455);
  Run_Screen(Main_Screen);
  ASSERT_EQ(current_screen, SCREEN_NEXT_TURN);
  EXPECT_EQ(return_screen, SCREEN_REPORTS);
  EXPECT_EQ(+ship[first_ship].location, LOCATION_ORDERED + target);
  Run_Screen(Next_Turn);
  ASSERT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(stardate, FIRST_STARDATE + 1);
  EXPECT_EQ(+ship[first_ship].status, SHIP_IN_TRANSIT);
  EXPECT_EQ(+ship[first_ship].location, LOCATION_IN_TRANSIT + target);
  EXPECT_GE(+ship[first_ship].turns_to_arrival, 1);
  // The next turn's map shows the fleet on its way: its icon opens the box
  // on it; then this turn ends too (no turn summary in between).
  settings.option_turn_reports = 0;
  // The first research is chosen on the panel the reports open: the first
  // area's first application.
  testenv::Install_Input_Gate(kPass);
  testenv::When([] { return running_inner_screen == INNER_SCREEN_TECH_SELECT; }).click(236, 62);
  // The computer empires met at the start greet the human in their
  // ambassadors' rooms: Enter closes each greeting once its ambassador has
  // come in (the greeting's field is up), the one before gone.
  static bool gone;
  gone = true;
  for (int greeting = 0; greeting < 2; ++greeting) {
    testenv::When([] {
      const bool up = running_inner_screen == INNER_SCREEN_DIPLOMACY && fields_count > 1;
      if (!up) gone = true;
      return gone && up;
    }).check([] {
        gone = false;
      }).key(plat::keys::key_word(plat::keys::kEnter, false, 0));
  }
  Run_Screen(Reports_Screen);
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_NE(player[0].research_field, 0);
  // A colony with an empty build queue is shown on the colony screen first.
  for (int i = 0; i < 8 && current_screen == SCREEN_COLONY; ++i) {
    testenv::Script().wait(2 * kPass).key(0x011B);  // Escape leaves it
    Colony_Screen();
    Run_Screen(Reports_Screen);
  }
  ASSERT_EQ(current_screen, SCREEN_MAIN);
  Update_Ship_Icons_In_Between_Turns();
  int moving = -1;
  for (int i = 0; i < ship_icon_count; ++i) {
    if (ship_node[ship_icon[i].stack_head].ship == first_ship) moving = i;
  }
  ASSERT_GE(moving, 0);
  testenv::Script()
      .wait(2 * kPass)
      .click(ship_icon[moving].x + 3, ship_icon[moving].y + 2)
      .wait(3 * kPass)
      .click(580, 455);
  Run_Screen(Main_Screen);
  EXPECT_EQ(fleet_box_ship_stack, Ship_Stack_From_Ship_Icon(moving));
  ASSERT_EQ(current_screen, SCREEN_NEXT_TURN);
  Run_Screen(Next_Turn);
  EXPECT_EQ(stardate, FIRST_STARDATE + 2);
}

}  // namespace
}  // namespace screentest
