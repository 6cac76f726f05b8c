// The main screen driven by scripted input on a fixture galaxy: zooming in
// through the zoom box and out again, scrolling by a right click, the
// buttons and keys that leave for other screens, and the next-turn button.
#include "game/mainscreen/screen/main_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fields/fields.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/notices.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/newgame/gamemenu/game_popup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "platform/fs.h"
#include "platform/keys.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/fatal.h"
#include "tests/support/galaxy.h"

namespace screentest {
namespace {

TEST_F(MainScreenTest, TheGameButtonLeavesForTheGameMenu) {
  Run_Main_Screen();
  EXPECT_EQ(current_screen, SCREEN_GAME_MENU);
  EXPECT_EQ(return_screen, SCREEN_MAIN);
}

TEST_F(MainScreenTest, ZoomInThroughTheBoxThenOut) {
  // Zoom +, then the box placed with its corner at (100, 100): scale 20,
  // the origin (100 - 21) x 3 map units in.
  testenv::Script().wait(kPass).click(270, 435).wait(kPass).move(100, 100).wait(kPass).click(100,
                                                                                             100);
  Run_Main_Screen();
  EXPECT_EQ(cur_map_scale, 20);
  EXPECT_EQ(cur_map_x, 237);
  EXPECT_EQ(cur_map_y, 237);
  EXPECT_EQ(zoom_in, 0);
  // Zoom -: the whole galaxy again.
  testenv::Script().wait(kPass).click(270, 462);
  Run_Main_Screen();
  EXPECT_EQ(cur_map_scale, 30);
  EXPECT_EQ(cur_map_x, 0);
  EXPECT_EQ(cur_map_y, 0);
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

std::uint16_t Alt(char c) {
  return plat::keys::key_word(plat::keys::char_word(c) >> 8, false, plat::keys::kAlt);
}

TEST_F(MainScreenTest, ButtonsWindowsAndKeysLeaveForTheirScreens) {
  struct Case {
    int x, y;  // a click, or x = -1 and y the function key 1..10
    int screen;
  } cases[] = {
      {40, 450, SCREEN_COLONY_SUMMARY},
      {120, 450, SCREEN_PLANET_SUMMARY},
      {200, 450, SCREEN_FLEETS},
      {340, 450, SCREEN_LEADERS},
      {420, 450, SCREEN_RACES},
      {490, 450, SCREEN_INFO},
      {580, 150, SCREEN_COMMAND_POINTS},
      {580, 380, SCREEN_RESEARCH},
      {580, 300, SCREEN_SCRAP_FREIGHTERS},
      {-1, 9, SCREEN_DISTANCE},
  };
  for (const Case& c : cases) {
    if (c.x >= 0) {
      testenv::Script().wait(kPass).click(c.x, c.y);
    } else {
      testenv::Script().wait(kPass).key(plat::keys::kF1 + c.y - 1, false);
    }
    Run_Main_Screen(false);
    EXPECT_EQ(current_screen, c.screen) << c.x << "," << c.y;
    EXPECT_EQ(return_screen, SCREEN_MAIN) << c.x << "," << c.y;
  }
}

// A box over the screen left behind asked that screen for a full redraw; the
// main screen, drawn whole on entry, takes the key of its first pass all
// the same.
TEST_F(MainScreenTest, AKeyAtOnceIsNotLostToTheScreenLeftBehind) {
  FULL_DRAW_SCREEN_FLAG = 1;
  testenv::Script().text("c");
  Run_Main_Screen();
  EXPECT_EQ(current_screen, SCREEN_COLONY_SUMMARY);
}

TEST_F(MainScreenTest, TheNextTurnButtonByGameType) {
  testenv::Script().wait(kPass).click(580, 455);
  Run_Main_Screen(false);
  EXPECT_EQ(current_screen, SCREEN_NEXT_TURN);
  EXPECT_EQ(return_screen, SCREEN_REPORTS);
  EXPECT_EQ(next_turn_hit, 1);
  EXPECT_EQ(warn_about_cheaters, 1);
  game_type = GAME_NETWORK;
  testenv::Script().wait(kPass).key(plat::keys::char_word('t'));
  Run_Main_Screen(false);
  EXPECT_EQ(current_screen, SCREEN_NET_NEXT_TURN);
  game_type = GAME_HOTSEAT;
  return_screen = SCREEN_MAIN;
  testenv::Script().wait(kPass).click(580, 455);
  Run_Main_Screen(false);
  EXPECT_EQ(current_screen, SCREEN_HOTSEAT_SELECT);
  EXPECT_EQ(return_screen, SCREEN_MAIN);  // the player change decides
  EXPECT_EQ(player[0].turn_done, 1);
}

TEST_F(MainScreenTest, CheatWordsWorkOnlyWithAlt) {
  const std::int32_t treasury = player[0].treasury;
  // Without Alt the letters are plain keys ("c" would be the colonies key).
  testenv::Script().wait(kPass).text("ashy").wait(3 * kPass);
  Run_Main_Screen();
  EXPECT_EQ(std::int32_t{player[0].treasury}, treasury);
  auto& script = testenv::Script().wait(kPass);
  for (char c : std::string("cashy")) script.key(Alt(c)).wait(kPass);
  script.wait(3 * kPass).click(300, 300);  // closes the message
  Run_Main_Screen();
  EXPECT_EQ(std::int32_t{player[0].treasury}, treasury + 1000);
  EXPECT_EQ(player[0].cheated, 1);
  EXPECT_EQ(player[0].cheat_kind, 3);
  // The score word leaves no cheat mark.
  player[0].cheated = 0;
  player[0].cheat_kind = 0;
  auto& tally = testenv::Script().wait(kPass);
  for (char c : std::string("tally")) tally.key(Alt(c)).wait(kPass);
  tally.wait(3 * kPass).click(300, 300);
  Run_Main_Screen();
  EXPECT_EQ(player[0].cheated, 0);
  // Omniscience toggles and recomputes the stars' owners.
  auto& oversky = testenv::Script().wait(kPass);
  for (char c : std::string("oversky")) oversky.key(Alt(c)).wait(kPass);
  oversky.wait(3 * kPass).click(300, 300);
  Run_Main_Screen();
  EXPECT_EQ(player[0].omniscient, 1);
  EXPECT_EQ(player[0].cheat_kind, 1);
}

TEST_F(MainScreenTest, OptionKeysToggleTheirSettingsByte) {
  const std::uint8_t links = settings.relocation_links;
  testenv::Script()
      .wait(kPass)
      .key(plat::keys::kF1 + 7, false, plat::keys::kAlt)
      .wait(3 * kPass)
      .click(300, 300);
  Run_Main_Screen();
  EXPECT_EQ(settings.relocation_links, links != 0 ? 0 : 1);
  // Alt+F4 toggles nothing and shows nothing.
  s_settings before = settings;
  testenv::Script().wait(kPass).key(plat::keys::kF1 + 3, false, plat::keys::kAlt);
  Run_Main_Screen();
  EXPECT_EQ(std::memcmp(&before, &settings, sizeof settings), 0);
}

TEST_F(MainScreenTest, QuickSaveGoesToTheAutomaticSlot) {
  plat::fs::remove("SAVE10.GAM");
  plat::fs::remove("SAVE11.GAM");
  testenv::Script().wait(kPass).key(plat::keys::kF10, false).wait(3 * kPass).click(300, 300);
  Run_Main_Screen();
  EXPECT_TRUE(plat::fs::exists("SAVE10.GAM"));
  EXPECT_FALSE(plat::fs::exists("SAVE11.GAM"));
  // The load page offers it: the tenth slot holds a good game.
  std::uint8_t status[NUM_SAVE_SLOTS];
  Check_For_Saved_Games(status);
  EXPECT_EQ(status[NUM_SAVE_SLOTS - 1], SLOT_GOOD);
  plat::fs::remove("SAVE10.GAM");
  disallow_saves_code = 1;
  testenv::Script().wait(kPass).key(plat::keys::kF10, false).wait(3 * kPass).click(300, 300);
  Run_Main_Screen();
  EXPECT_FALSE(plat::fs::exists("SAVE10.GAM"));
}

// A game loaded under the open system box (the quick load keeps the map
// up): the label of what the pointer rested on in the game before goes, and
// the box loads the star afresh, the loaded game's planets where they stand
// at its date.
TEST_F(MainScreenTest, ALoadedGameForgetsTheSystemBoxsLabelAndStar) {
  Init_System_Display(g.home);
  system_icon_scanned = 0;
  system_display_ship_scanned = 3;
  Tell_Game_Loaded();  // what a load tells the screens
  EXPECT_EQ(system_icon_scanned, -1);
  EXPECT_EQ(system_display_ship_scanned, -1);
  // The same star again: loaded afresh, which clears the label once more.
  system_icon_scanned = 0;
  Init_System_Display(g.home);
  EXPECT_EQ(system_icon_scanned, -1);
}

TEST_F(MainScreenTest, NetworkGamesLoadNoSavedGame) {
  stardate = FIRST_STARDATE + 10;
  ASSERT_NE(Save_Game(0), 0);
  settings.last_save_slot = 0;
  stardate = FIRST_STARDATE + 20;
  game_type = GAME_NETWORK;
  // Alt+F9 only warns (the click closes the warning); the game stays.
  testenv::Script()
      .wait(kPass)
      .key(plat::keys::kF1 + 8, false, plat::keys::kAlt)
      .wait(3 * kPass)
      .click(300, 300);
  Run_Main_Screen();
  EXPECT_EQ(current_screen, SCREEN_GAME_MENU);
  EXPECT_EQ(stardate, FIRST_STARDATE + 20);
}

TEST_F(MainScreenTest, TheFreightersWindowWithoutFreightersStays) {
  player[0].freighters = 0;
  testenv::Script().wait(kPass).click(580, 300).wait(3 * kPass).click(300, 300);
  Run_Main_Screen();
  EXPECT_EQ(current_screen, SCREEN_GAME_MENU);  // left only by the game button
}

TEST_F(MainScreenTest, ARightClickCentresTheZoomedView) {
  cur_map_scale = 10;
  zoom_count = 0;
  cur_map_x = 200;
  cur_map_y = 100;
  // The map point under (300, 250) is (200 + 278, 100 + 228): the new
  // origin lies 28 + 25 / 2 units away, so the view jumps there.
  testenv::Script().wait(kPass).click(300, 250, 2);
  Run_Main_Screen();
  EXPECT_EQ(cur_map_x, 478 - 253);
  EXPECT_EQ(cur_map_y, 328 - 200);
  // Further away the view moves in steps of 50 and stops within one step.
  testenv::Script().wait(kPass).click(500, 400, 2);
  Run_Main_Screen();
  EXPECT_NEAR(cur_map_x, 225 + 478 - 253, 50);
  EXPECT_NEAR(cur_map_y, 128 + 378 - 200, 50);
  EXPECT_GT(cur_map_x, 225 + 200);
  // The whole galaxy shown: nothing moves.
  Whole_Galaxy();
  testenv::Script().wait(kPass).click(300, 250, 2);
  Run_Main_Screen();
  EXPECT_EQ(cur_map_x, 0);
  EXPECT_EQ(cur_map_y, 0);
}

TEST_F(MainScreenTest, ClickingAnOwnStarOpensItsColony) {
  settings.colony_auto_select = 1;
  int x, y;
  Star_Point(g.home, &x, &y);
  testenv::Script().wait(kPass).click(x, y);
  Run_Main_Screen(false);
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(screen_data[0], g.home);
}

TEST_F(MainScreenTest, TheSystemBoxOpensItsColonyAndItsShips) {
  settings.colony_auto_select = 0;
  int x, y;
  Star_Point(g.home, &x, &y);
  testenv::Script().wait(kPass).click(x, y);
  Run_Main_Screen();
  ASSERT_TRUE(Moveable_Box_Selected(SYSTEM_BOX));
  Draw_Frame();  // lays the box's fields out
  const int home_planet = player[0].home_planet;
  int px, py;
  ASSERT_TRUE(System_Display_Planet_Spot(home_planet, &px, &py));
  const s_system_ship_slot fleet = system_display_ships[0];
  ASSERT_GE(fleet.node, 0);
  // The planet under the pointer is shown, and forgotten once the pointer
  // leaves the box.
  int exit_flag = 0;
  testenv::Script().move(px, py);
  testenv::Pump(2);
  Scan_Moveable_Box_Fields(false, 0, Scan_Input(), &exit_flag);
  EXPECT_EQ(system_icon_scanned, planet[home_planet].orbit);
  testenv::Script().move(10, 470);
  testenv::Pump(2);
  Scan_Moveable_Box_Fields(false, 0, Scan_Input(), &exit_flag);
  EXPECT_EQ(system_icon_scanned, -1);
  EXPECT_EQ(exit_flag, 0);
  // A click on the home planet opens its colony screen.
  testenv::Script().wait(kPass).click(px, py);
  Run_Main_Screen(false);
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(return_screen, SCREEN_MAIN);
  EXPECT_EQ(screen_data[0], g.home);
  EXPECT_EQ(screen_data[1], planet[home_planet].orbit);
  // A click on the human's ships there opens the fleet box on them.
  testenv::Script().wait(kPass).click(fleet.x + 2, fleet.y + 2);
  Run_Main_Screen();
  EXPECT_EQ(current_screen, SCREEN_GAME_MENU);
  EXPECT_FALSE(Moveable_Box_Selected(SYSTEM_BOX));
  ASSERT_TRUE(Moveable_Box_Selected(FLEET_BOX));
  EXPECT_EQ(ship_stack_start[fleet_box_ship_stack], fleet.node);
  EXPECT_EQ(ship[ship_node[fleet.node].ship].owner, 0);
}

TEST_F(MainScreenTest, AClickOnAForeignPlanetInTheSystemBoxStays) {
  settings.colony_auto_select = 0;
  int x, y;
  star[g.rival_home].explored = 1;
  Star_Point(g.rival_home, &x, &y);
  testenv::Script().wait(kPass).click(x, y);
  Run_Main_Screen();
  ASSERT_TRUE(Moveable_Box_Selected(SYSTEM_BOX));
  Draw_Frame();
  int px, py;
  ASSERT_TRUE(System_Display_Planet_Spot(player[1].home_planet, &px, &py));
  testenv::Script().wait(kPass).click(px, py);
  Run_Main_Screen();
  EXPECT_EQ(current_screen, SCREEN_GAME_MENU);  // left only by the game button
  EXPECT_TRUE(Moveable_Box_Selected(SYSTEM_BOX));
}

TEST_F(MainScreenTest, DrawingFramesNeverDrawsFromTheGameSequence) {
  Set_Random_Seed(424242);
  Set_Page_Off();
  for (int i = 0; i < 20; ++i) {
    Draw_Main_Screen();
    Toggle_Pages();
  }
  Draw_Still();
  zoom_count = 1;
  Start_Zoom_Box_Mode();
  for (int i = 0; i < 20; ++i) {
    Draw_Main_Screen_For_Zooming();
    Toggle_Pages();
  }
  End_Zoom_Box_Mode();
  EXPECT_EQ(Get_Random_Seed(), 424242u);
}

// The zoom box's frame crawls one colour every third frame; after twelve
// frames it turns and keeps crawling back until the screen is entered again.
TEST_F(MainScreenTest, TheZoomBoxFrameTurnsItsCrawlOnce) {
  Draw_Still();
  zoom_count = 1;
  Start_Zoom_Box_Mode();
  zoom_box_counter = zoom_box_color_increment = 0;
  zoom_box_increment_value = 1;
  std::string phases;
  for (int i = 0; i < 36; ++i) {
    Draw_Main_Screen_For_Zooming();
    phases += static_cast<char>('0' + zoom_box_color_increment);
  }
  End_Zoom_Box_Mode();
  EXPECT_EQ(phases, "001112223334443332221110007776665554");
  EXPECT_EQ(zoom_box_increment_value, -1);
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

int Stack_Owner(int stack) {
  return ship[ship_node[ship_stack_start[stack]].ship].owner;
}

TEST_F(MainScreenTest, F1AndF2FollowTheHumansStacks) {
  // No stack shown yet: nothing to follow.
  testenv::Script().wait(kPass).key(plat::keys::kF1 + 1, false);
  Run_Main_Screen();
  EXPECT_FALSE(Moveable_Box_Selected(FLEET_BOX));
  // The box on the home fleet, then the next stack of the human (the fleet
  // on its way) and back again.
  const int icon = Icon_Of_Ship(g.home_fleet_ship);
  ASSERT_GE(icon, 0);
  testenv::Script().wait(kPass).click(ship_icon[icon].x + 3, ship_icon[icon].y + 2);
  Run_Main_Screen();
  const int home_stack = fleet_box_ship_stack;
  ASSERT_GE(home_stack, 0);
  testenv::Script().wait(kPass).key(plat::keys::kF1 + 1, false);
  Run_Main_Screen();
  EXPECT_TRUE(Moveable_Box_Selected(FLEET_BOX));
  EXPECT_NE(fleet_box_ship_stack, home_stack);
  EXPECT_EQ(Stack_Owner(fleet_box_ship_stack), 0);
  testenv::Script().wait(kPass).key(plat::keys::kF1, false);
  Run_Main_Screen();
  EXPECT_EQ(fleet_box_ship_stack, home_stack);
}

TEST_F(MainScreenTest, F4MergesRelocationsIntoTheStarClicked) {
  // Without relocations F4 only tells so.
  testenv::Script().wait(kPass).key(plat::keys::kF1 + 3, false).wait(3 * kPass).click(300, 300);
  Run_Main_Screen();
  EXPECT_EQ(merging_relocations, 0);
  star[g.home].relocation[0] = static_cast<std::int16_t>(g.wormhole_a);
  star[g.rival_home].relocation[0] = static_cast<std::int16_t>(g.home);
  int x, y;
  Star_Point(g.target, &x, &y);
  testenv::Script()
      .wait(kPass)
      .key(plat::keys::kF1 + 3, false)
      .wait(2 * kPass)
      .click(x, y)
      .wait(3 * kPass)
      .click(300, 300);
  Run_Main_Screen();
  EXPECT_EQ(merging_relocations, 0);
  EXPECT_EQ(+star[g.home].relocation[0], g.target);
  EXPECT_EQ(+star[g.rival_home].relocation[0], g.target);
}

TEST_F(MainScreenTest, F6OpensTheNextColonyStar) {
  settings.colony_auto_select = 0;
  system_star_id_for_auto_select = 0;
  testenv::Script().wait(kPass).key(plat::keys::kF1 + 5, false);
  Run_Main_Screen();
  EXPECT_TRUE(Moveable_Box_Selected(SYSTEM_BOX));
  EXPECT_EQ(+moveable_box[SYSTEM_BOX].shown, g.home);
  EXPECT_EQ(system_star_id_for_auto_select, g.home);
}

TEST_F(MainScreenTest, F6ToAStarOfOnlyAnOutpostOpensItsSystem) {
  // With colony auto-select on, a star whose only holding is an outpost has
  // no colony to open: its system box opens (nothing to tell, no box to
  // close: the script's click leaves the screen).
  settings.colony_auto_select = 1;
  const int outpost_planet = fixture::Add_Planet(g.target);
  fixture::Add_Outpost(0, outpost_planet);
  for (auto& orbit : star[g.target].selected_orbit) orbit = -1;
  system_star_id_for_auto_select = static_cast<std::int16_t>(g.home);
  testenv::Script().wait(kPass).key(plat::keys::kF1 + 5, false);
  Run_Main_Screen();
  EXPECT_EQ(current_screen, SCREEN_GAME_MENU);
  EXPECT_EQ(system_star_id_for_auto_select, g.target);
  EXPECT_TRUE(Moveable_Box_Selected(SYSTEM_BOX));
  EXPECT_EQ(+moveable_box[SYSTEM_BOX].shown, g.target);
}

TEST_F(MainScreenTest, TheLeadersButtonTellsWhatToShow) {
  // The colony-leader view: a star of the human's colonies.
  officer_scrn_type = 1;
  testenv::Script().wait(kPass).click(340, 450);
  Run_Main_Screen(false);
  EXPECT_EQ(+screen_data[4], g.home);
  // The ship-officer view: the human's first stack.
  officer_scrn_type = 0;
  testenv::Script().wait(kPass).click(340, 450);
  Run_Main_Screen(false);
  EXPECT_EQ(current_screen, SCREEN_LEADERS);
  ASSERT_GE(screen_data[4], 0);
  EXPECT_EQ(Stack_Owner(screen_data[4]), 0);
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

TEST_F(MainScreenTest, AltQEndsTheProgramAtOnce) {
  // The game button after it only ends the screen if the key did not.
  testenv::Script().wait(kPass).key(Alt('q')).wait(3 * kPass).click(260, 10);
  EXPECT_FATAL(Run_Main_Screen(false), 0, "Astrarch ends here");
}

}  // namespace
}  // namespace screentest
