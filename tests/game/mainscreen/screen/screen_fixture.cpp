#include "tests/game/mainscreen/screen/screen_fixture.h"

#include <cstdio>

#include "engine/fields/fields.h"
#include "engine/video/video.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/map/saved_view.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/startup/screen_notices.h"
#include "game/shell/startup/start_up.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace screentest {
namespace {

void Build_Galaxy(Fixture_Galaxy& g) {
  using namespace fixture;
  New_Galaxy(3);
  Meet(0, 1);
  Whole_Galaxy();
  // One star of every spectral class and size along the top.
  for (int spectral = 0; spectral < 6; ++spectral) {
    for (int size = 0; size < 3; ++size) {
      // Columns step 220 per class and 60 per size, and rows step 40 per size; class 5 size 2
      // lands at (1340, 170), inside the 1518 by 1200 map.
      const int s = Add_Star(120 + 220 * spectral + 60 * size, 90 + 40 * size);
      star[s].spectral_class = static_cast<std::uint8_t>(spectral);
      star[s].size = static_cast<std::uint8_t>(size);
      star[s].explored = 1;
    }
  }
  g.home = Add_Star(300, 600, "Sol");
  star[g.home].size = 0;
  star[g.home].explored = 1;
  const int home_planet = Add_Planet(g.home);
  Add_Colony(0, home_planet, 8);
  player[0].home_planet = static_cast<std::int16_t>(home_planet);
  g.rival_home = Add_Star(1200, 700, "Vega");
  star[g.rival_home].spectral_class = 0;
  const int rival_planet = Add_Planet(g.rival_home);
  Add_Colony(1, rival_planet, 6);
  player[1].home_planet = static_cast<std::int16_t>(rival_planet);
  g.black_hole = Add_Black_Hole(700, 650);
  g.wormhole_a = Add_Star(200, 1000, "Gate A");
  g.wormhole_b = Add_Star(1300, 1050, "Gate B");
  // Only gate A is marked explored; gate B is reached through the link.
  star[g.wormhole_a].explored = 1;
  Link_Wormhole(g.wormhole_a, g.wormhole_b);
  g.target = Add_Star(600, 900, "Target");
  star[g.target].explored = 1;
  Add_Planet(g.target);
  // Fleets: the human's at home, a rival's at its home, one on its way.
  g.home_fleet_ship = Add_Ship(0, g.home);
  Add_Ship(0, g.home, 1);
  g.rival_ship = Add_Ship(1, g.rival_home);
  g.moving_ship = Add_Moving_Ship(0, 450, 750, g.target, 2);
  ship[g.moving_ship].turns_to_arrival = 3;
  g.monster = Add_Ship(OWNER_DRAGON, g.target);
  Add_Nebula(900, 300, 200, 150);
  Load_Nebula_Pictures();
  player[0].treasury = 250;
  player[0].net_income = -12;
  player[0].command_points = 8;
  player[0].command_points_used = 3;
  player[0].freighters = 5;
  player[0].spare_freighters = 2;
  player[0].food_balance = 4;
  player[0].total_research = 20;
  player[0].research_field = 3;
  given_chance_to_rename_home_star[0] = 1;
  // Runs after every ship is added so the map icons cover all of them, which Icon_Of_Ship relies
  // on.
  Update_Ship_Icons_In_Between_Turns();
}

}  // namespace

void Whole_Galaxy() {
  MAP_MAX_X = 1518;
  MAP_MAX_Y = 1200;
  // Current scale starts equal to the maximum, with the zoom count at its top, so the whole galaxy
  // is in view from origin (0, 0).
  max_map_scale = cur_map_scale = 30;
  max_zoom_count = 3;
  zoom_count = 3;
  cur_map_x = cur_map_y = 0;
}

void Star_Point(int star_index, int* x, int* y) {
  std::int16_t sx, sy;
  Get_Star_Draw_Coords(star_index, &sx, &sy);
  *x = sx;
  *y = sy;
}

void MainScreenTest::SetUp() {
  testenv::Start_Headless({false, false, false});
  test::Copy_Standin_Data(testenv::Game_Dir());  // with its data-path file
  static char arg0[] = "astrarch";
  static char skip[] = "/skipintro";
  char* argv[] = {arg0, skip, nullptr};
  Install_Screen_Notices();
  // argc is 2 to match the two non-null entries; argv keeps its null terminator.
  Start_Up(2, argv);
  Set_Saved_View_Defaults();
  Kestin_Defaults();
  Init_Moving_Boxes();
  // Runs after start-up and the defaults, so the fixture galaxy overwrites whatever they left in
  // the tables.
  Build_Galaxy(g);
  current_screen = SCREEN_MAIN;
  previous_screen = SCREEN_REPORTS;
}

void MainScreenTest::TearDown() {
  // Only failing tests dump the shown screen, named after the test, and it happens before the
  // headless back end stops.
  if (HasFailure())
    testenv::Dump_Shown(::testing::UnitTest::GetInstance()->current_test_info()->name());
  testenv::Stop_Headless();
}

void MainScreenTest::Run_Main_Screen(bool leave_by_game_button) {
  // The script is queued before Main_Screen is entered, because Main_Screen returns only once
  // input leaves the screen.
  if (leave_by_game_button) testenv::Script().wait(3 * kPass).click(kGameButtonX, kGameButtonY);
  current_screen = SCREEN_MAIN;
  Main_Screen();
}

void MainScreenTest::Draw_Still() {
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Toggle_Pages();
}

void MainScreenTest::Draw_Frame() {
  Clear_Fields();
  // Fields are cleared and rebuilt each frame, so repeated calls never stack duplicate buttons.
  Add_Cheats();
  Add_Map_Fields();
  Set_Page_Off();
  draw_main_screen_to_back = 1;
  Draw_Main_Screen();
  Toggle_Pages();
}

int Icon_Of_Ship(int ship_index) {
  for (int i = 0; i < ship_icon_count; ++i) {
    // Each icon's stack is a linked list through next that ends at a negative node; the first icon
    // holding the ship wins.
    for (int node = ship_icon[i].stack_head; node >= 0; node = ship_node[node].next) {
      if (ship_node[node].ship == ship_index) return i;
    }
  }
  return -1;
}

}  // namespace screentest
