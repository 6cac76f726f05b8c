// The start of a turn and the small screens over the main screen, on the
// stand-in data set with a fixture galaxy: the quiet turn that ends itself,
// the report screen's fades, the distance label shown after two frames, the
// fleet box's colonise, outpost and unload actions checked against the
// records, freighter scrapping and a whole scripted run (colonise from the
// fleet box, the next turn's reports and map, a tax rate).
#include "game/mainscreen/turnstart/turn_start.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/fleetbox/stack_walk.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/colonize/colonize.h"
#include "game/model/colonize/settlers.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/map/geometry.h"
#include "game/model/messages.h"
#include "game/model/reports/reports.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/model/turn/next_turn.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell.h"
#include "game/services/shell/main_screen_state.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/galaxy.h"
#include "tests/support/input_gate.h"

namespace screentest {
namespace {

class TurnStartTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    settings.option_animations = 0;
    settings.option_main_popups = 0;
    // A new star with a free planet and the human's settlers in orbit.
    nova = fixture::Add_Star(900, 1000, "Nova");
    star[nova].explored = 1;
    free_planet = fixture::Add_Planet(nova);
    belt = fixture::Add_Planet(nova, PLANET_TYPE_ASTEROIDS);
    colony_ship = fixture::Add_Ship(0, nova, 1, SHIP_TYPE_COLONY);
    outpost_ship = fixture::Add_Ship(0, nova, 1, SHIP_TYPE_OUTPOST);
    Compute_All_Star_Colony_Stuff();
    // The turn holds the free colony slots for the empires that may settle.
    Allocate_New_Colony_Slots();
    Update_Ship_Icons_In_Between_Turns();
    Start_Service_Log();
  }
  void Open_Fleet_Box(int ship_index) {
    Do_Fleet_Popup(Ship_Icon_Id_From_Node_Ptr(Node_Ptr_From_Ship_Id(ship_index)), false);
    ASSERT_TRUE(Moveable_Box_Selected(FLEET_BOX));
    // The main screen's frame lays out the box's rows.
    Set_Page_Off();
    Draw_Moveable_Box(FLEET_BOX);
  }
  int nova = -1, free_planet = -1, belt = -1, colony_ship = -1, outpost_ship = -1;
};

// The quiet turn's automatic next turn goes unless the player is to see the
// turn (a button held while its notice was up): then the main screen stays.
TEST_F(TurnStartTest, TheAutomaticNextTurnStopsForTheHeldButton) {
  game_type = GAME_SINGLE;
  struct Case {
    std::uint8_t held;
    int screen;
  } cases[] = {{0, SCREEN_NEXT_TURN}, {1, SCREEN_MAIN}};
  for (const Case& c : cases) {
    auto_turn_exit = c.held;
    current_screen = SCREEN_REPORTS;
    std::int16_t exit_flag = 0;
    Do_Next_Turn(&exit_flag, 1);
    EXPECT_EQ(current_screen, c.screen) << +c.held;
    EXPECT_EQ(exit_flag, 1);
  }
  auto_turn_exit = 0;
}

TEST_F(TurnStartTest, AQuietSinglePlayerTurnEndsItselfUnlessSomethingHolds) {
  game_type = GAME_SINGLE;
  settings.option_turn_flow = 0;
  next_turn_hit = 1;
  something_interesting_happened[0] = 0;
  EXPECT_TRUE(Quiet_Turn_Ends_Itself(false));
  EXPECT_FALSE(Quiet_Turn_Ends_Itself(true));  // a report was shown
  settings.option_turn_flow = 1;
  EXPECT_FALSE(Quiet_Turn_Ends_Itself(false));
  settings.option_turn_flow = 0;
  something_interesting_happened[0] = 1;
  EXPECT_FALSE(Quiet_Turn_Ends_Itself(false));
  something_interesting_happened[0] = 0;
  next_turn_hit = 0;  // the turn did not start from the next-turn button
  EXPECT_FALSE(Quiet_Turn_Ends_Itself(false));
  next_turn_hit = 1;
  auto_turn_exit = 1;  // the player is to see this turn
  EXPECT_FALSE(Quiet_Turn_Ends_Itself(false));
  auto_turn_exit = 0;
  game_type = GAME_HOTSEAT;
  EXPECT_FALSE(Quiet_Turn_Ends_Itself(false));
  game_type = GAME_SINGLE;
  // A rival fleet at the human's home holds the turn.
  const int raider = fixture::Add_Ship(1, g.home);
  Update_Ship_Icons_In_Between_Turns();
  EXPECT_FALSE(Quiet_Turn_Ends_Itself(false));
  ship[raider].status = SHIP_FREE;
  Update_Ship_Icons_In_Between_Turns();
  EXPECT_TRUE(Quiet_Turn_Ends_Itself(false));
  char text[200];
  stardate = 35012;
  Quiet_Turn_Text(text, sizeof text);
  EXPECT_NE(std::string(text).find("3501.2"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find(player[0].race_name), std::string::npos) << text;
}

TEST_F(TurnStartTest, TheReportScreenEndsAQuietTurnAndAClickStaysOnIt) {
  game_type = GAME_SINGLE;
  settings.option_turn_flow = 0;
  stardate = FIRST_STARDATE;  // no reports on the first star date
  next_turn_hit = 1;
  current_screen = SCREEN_REPORTS;
  Reports_Screen();
  EXPECT_EQ(current_screen, SCREEN_NEXT_TURN);
  EXPECT_EQ(in_auto_next_turn_mode, 1);
  EXPECT_EQ(stardate_at_beg_of_turn, stardate);
  EXPECT_EQ(in_reports_phase, 0);
  // The turn so ended is still the button's: the next quiet turn passes too.
  EXPECT_EQ(next_turn_hit, 1);
  current_screen = SCREEN_REPORTS;
  Reports_Screen();
  EXPECT_EQ(current_screen, SCREEN_NEXT_TURN);
  EXPECT_EQ(next_turn_hit, 1);
  // The next turn after a click: the player stays.
  testenv::Script().hold(300, 300, 1, 60).release();
  Reports_Screen();
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(next_turn_hit, 0);
  // Without the next-turn button the screen goes to the main screen.
  next_turn_hit = 0;
  Reports_Screen();
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(check_next_turn_exit_field, 0);
}

// The turn's reports show over the map: a report's box stands where a box
// on the main screen does (x 84, over the map window), not centred on the
// whole screen.
TEST_F(TurnStartTest, TheTurnsReportsStandOverTheMap) {
  game_type = GAME_SINGLE;
  // No settlers wait for a planet: the spy's report is the turn's one.
  ship[colony_ship].status = ship[outpost_ship].status = SHIP_FREE;
  stardate = FIRST_STARDATE + 10;
  stardate_at_beg_of_turn = 0;
  done_player_reports = 0;
  n_reports = 0;
  Add_Report(Make_Report(REPORT_ENEMY_SPY, 0, REPORT_BUILDING_DESTROYED));
  int screen_seen = -1, fill_left = 640;
  testenv::Install_Input_Gate(kPass);
  testenv::When([] { return running_inner_screen == INNER_SCREEN_MESSAGE; })
      .check([&] {
        screen_seen = current_screen;
        // The box's left edge: the first column of its interlaced ground
        // (four pixels of it in a row) on the map window's rows.
        auto ground = [](int x, int y) {
          const int c = testenv::Shown_Pixel(x, y);
          return c >= 29 && c <= 31;
        };
        for (int y = 22; y < 421; ++y)
          for (int x = 22; x < fill_left; ++x)
            if (ground(x, y) && ground(x + 1, y) && ground(x + 2, y) && ground(x + 3, y))
              fill_left = x;
      })
      .click(5, 5);
  current_screen = SCREEN_REPORTS;
  Reports_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_EQ(screen_seen, SCREEN_MAIN);
  EXPECT_EQ(fill_left, 84 + 5);
  EXPECT_EQ(Service_Calls("Message_Box").size(), 1u);
  EXPECT_EQ(+reports[0].reader, -1);
}

TEST_F(TurnStartTest, TheReportScreenFadesAsTheReportsAsk) {
  struct Case {
    std::int32_t begun;
    int previous;  // previous_report
    int kind;
    int from;
    bool fade;
  } cases[] = {
      {0, 0, 0, SCREEN_MAIN, true},
      {0, 0, REPORT_ITEM_POPUP, SCREEN_MAIN, true},
      {0, 0, REPORT_ITEM_TECH, SCREEN_MAIN, false},
      {0, 0, REPORT_ITEM_DIPLOMACY, SCREEN_MAIN, false},
      {0, 0, REPORT_ITEM_SCREEN, SCREEN_MAIN_MENU, false},
      {35001, REPORT_ITEM_SCREEN, REPORT_ITEM_POPUP, SCREEN_COLONY, true},
      {35001, REPORT_ITEM_POPUP, REPORT_ITEM_POPUP, SCREEN_COLONY, false},
      {35001, REPORT_ITEM_SCREEN, REPORT_ITEM_SCREEN, SCREEN_MAIN_MENU, false},
  };
  settings.show_event_reports = 0;
  for (const Case& c : cases) {
    stardate_at_beg_of_turn = c.begun;
    previous_report = static_cast<std::uint8_t>(c.previous);
    EXPECT_EQ(Reports_Fade_First(c.kind, c.from), c.fade)
        << c.begun << " " << c.previous << " " << c.kind;
  }
  // News are a screen of their own only with the event reports on.
  stardate_at_beg_of_turn = 0;
  EXPECT_TRUE(Reports_Fade_First(REPORT_ITEM_NEWS, SCREEN_MAIN));
  settings.show_event_reports = 1;
  EXPECT_FALSE(Reports_Fade_First(REPORT_ITEM_NEWS, SCREEN_MAIN));
  // After a tactical battle a pending report always fades in first.
  stardate_at_beg_of_turn = 35001;
  previous_report = REPORT_ITEM_POPUP;
  at_least_one_tactical_combat = 1;
  EXPECT_TRUE(Reports_Fade_First(REPORT_ITEM_POPUP, SCREEN_MAIN));
  EXPECT_FALSE(Reports_Fade_First(REPORT_ITEM_SCREEN, SCREEN_COLONY));
}

TEST_F(TurnStartTest, TheDistanceLabelWaitsForTheSecondFrame) {
  std::int16_t second = -1;
  EXPECT_FALSE(Distance_Label_Shows(g.home, g.target, &second));  // first frame on it
  EXPECT_EQ(second, g.target);
  EXPECT_TRUE(Distance_Label_Shows(g.home, g.target, &second));       // resting: shown
  EXPECT_FALSE(Distance_Label_Shows(g.home, g.rival_home, &second));  // moved on
  EXPECT_TRUE(Distance_Label_Shows(g.home, g.rival_home, &second));
  // Off every star the last one stays the second star.
  EXPECT_TRUE(Distance_Label_Shows(g.home, -1, &second));
  EXPECT_EQ(second, g.rival_home);
  // The first star itself is never the second.
  second = -1;
  EXPECT_FALSE(Distance_Label_Shows(g.home, g.home, &second));
  EXPECT_FALSE(Distance_Label_Shows(g.home, g.home, &second));
  char text[80];
  EXPECT_FALSE(Star_Distance_Label(g.home, g.target, text, sizeof text));
  char expected[80], form[80];
  const int parsecs = static_cast<int>(Parsecs_Between_Stars(g.home, g.target));
  std::snprintf(expected, sizeof expected,
                Count_Form(Q_Message(QS_PARSECS_OUT), parsecs, form, sizeof form), parsecs);
  EXPECT_STREQ(text, expected);
  // The label tells the distance: nothing of a range, which stars have not.
  EXPECT_NE(std::string(text).find(std::to_string(parsecs) + " parsecs"), std::string::npos)
      << text;
  EXPECT_EQ(std::string(text).find("range"), std::string::npos) << text;
  star[g.home].black_hole_paths[g.target / 8] |= static_cast<std::uint8_t>(1u << (g.target % 8));
  EXPECT_TRUE(Star_Distance_Label(g.home, g.target, text, sizeof text));
  EXPECT_STREQ(text, Q_Message(QS_PATH_THROUGH_BLACK_HOLE));
}

TEST_F(TurnStartTest, TheDistanceScreenEndsOnARightClickOnAStar) {
  int x, y;
  Star_Point(g.target, &x, &y);
  testenv::Script().wait(kPass).click(x, y).wait(2 * kPass).click(x, y, 2);
  current_screen = SCREEN_DISTANCE;
  Distance_Between_Stars_Screen();
  EXPECT_EQ(screen_data[3], g.target);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  // F9 ends it as well; another function key does nothing.
  constexpr std::uint16_t kF5 = 0x3F00, kF9 = 0x4300;
  testenv::Script().wait(kPass).key(kF9);
  Distance_Between_Stars_Screen();
  EXPECT_EQ(screen_data[3], -1);
  testenv::Script().wait(kPass).key(kF5).wait(2 * kPass).click(x, y).wait(2 * kPass).key(kF9);
  Distance_Between_Stars_Screen();
  EXPECT_EQ(screen_data[3], g.target);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

// The pointer says what a click picks: its first-star shape until the first
// star is chosen, its second-star shape then, and the arrow after the screen.
class DistancePointerTest : public TurnStartTest {
 protected:
  void SetUp() override {
    TurnStartTest::SetUp();
    testenv::Install_Input_Gate(kPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    TurnStartTest::TearDown();
  }
};

TEST_F(DistancePointerTest, FirstStarShapeThenSecondStarShapeThenTheArrow) {
  int x, y;
  Star_Point(g.target, &x, &y);
  ASSERT_NE(mouse_list_first_star[0].image_num, mouse_list_second_star[0].image_num);
  ASSERT_NE(mouse_list_first_star[0].image_num, mouse_list_arrow[0].image_num);
  ASSERT_NE(mouse_list_second_star[0].image_num, mouse_list_arrow[0].image_num);
  Set_Mouse_List(mouse_list_arrow, 1);
  // Over a star and off the stars alike, until a star is clicked.
  testenv::On_Screen(Draw_Main_Screen_For_Star_Distances).move(x, y);
  testenv::When([] { return true; })
      .check([] {
        EXPECT_EQ(current_mouse_list, mouse_list_first_star);
        EXPECT_EQ(current_mouse_shape, mouse_list_first_star[0].image_num);
        EXPECT_EQ(screen_data[3], -1);
      })
      .move(300, 300);
  testenv::When([] {
    return true;
  }).check([] {
      EXPECT_EQ(current_mouse_shape, mouse_list_first_star[0].image_num);
    }).click(x, y);
  testenv::When([this] { return screen_data[3] == g.target; }).wait(kPass);
  testenv::When([] { return true; })
      .check([] {
        EXPECT_EQ(current_mouse_list, mouse_list_second_star);
        EXPECT_EQ(current_mouse_shape, mouse_list_second_star[0].image_num);
      })
      .click(x, y, 2);
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  current_screen = SCREEN_DISTANCE;
  Distance_Between_Stars_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(screen_data[3], g.target);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(current_mouse_list, mouse_list_arrow);
  EXPECT_EQ(current_mouse_shape, mouse_list_arrow[0].image_num);
}

TEST_F(TurnStartTest, ColonisingFromTheFleetBoxFoundsTheColonyAndFreesTheShip) {
  Open_Fleet_Box(colony_ship);
  Script_Service_Answers("New_Colony_Selection_Popup", {free_planet});
  return_screen = SCREEN_MAIN;
  current_screen = SCREEN_COLONIZE;
  Planet_Colonization_In_Main_Screen();
  const int c = planet[free_planet].colony;
  ASSERT_GE(c, 0);
  EXPECT_EQ(colony[c].owner, 0);
  EXPECT_EQ(colony[c].outpost, 0);
  EXPECT_EQ(ship[colony_ship].status, SHIP_FREE);
  EXPECT_NE(ship[outpost_ship].status, SHIP_FREE);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(settings.option_main_popups, 0);
  // The outpost ship is left: the box stays open on it.
  EXPECT_TRUE(Moveable_Box_Selected(FLEET_BOX));
}

TEST_F(TurnStartTest, AnOutpostTakesTheOutpostShipAndTheLastShipClosesTheBox) {
  ship[colony_ship].status = SHIP_FREE;
  Update_Ship_Icons_In_Between_Turns();
  Open_Fleet_Box(outpost_ship);
  Script_Service_Answers("New_Outpost_Selection_Popup", {belt});
  return_screen = SCREEN_MAIN;
  Building_Outposts_In_Main_Screen();
  const int c = planet[belt].colony;
  ASSERT_GE(c, 0);
  EXPECT_EQ(colony[c].owner, 0);
  EXPECT_NE(colony[c].outpost, 0);
  EXPECT_EQ(ship[outpost_ship].status, SHIP_FREE);
  EXPECT_FALSE(Moveable_Box_Selected(FLEET_BOX));
}

TEST_F(TurnStartTest, ACancelledChoiceChangesNothing) {
  Open_Fleet_Box(colony_ship);
  Script_Service_Answers("New_Colony_Selection_Popup", {-1});
  return_screen = SCREEN_MAIN;
  Planet_Colonization_In_Main_Screen();
  EXPECT_LT(+planet[free_planet].colony, 0);
  EXPECT_NE(ship[colony_ship].status, SHIP_FREE);
  EXPECT_TRUE(Moveable_Box_Selected(FLEET_BOX));
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

TEST_F(TurnStartTest, TransportsLandAtTheHumansColony) {
  const int home_colony = planet[player[0].home_planet].colony;
  ASSERT_GE(home_colony, 0);
  const int t1 = fixture::Add_Ship(0, g.home, 1, SHIP_TYPE_TRANSPORT);
  const int t2 = fixture::Add_Ship(0, g.home, 1, SHIP_TYPE_TRANSPORT);
  Update_Ship_Icons_In_Between_Turns();
  Open_Fleet_Box(t1);
  Set_Fleet_Movement_Icon_Selections(1, false);
  const int before = colony[home_colony].infantry;
  Script_Service_Answers("Drop_Troops_Selection_Popup", {player[0].home_planet});
  return_screen = SCREEN_MAIN;
  Unloading_Transports_In_Main_Screen();
  EXPECT_GT(colony[home_colony].infantry, before);
  EXPECT_EQ(ship[t1].status, SHIP_FREE);
  EXPECT_EQ(ship[t2].status, SHIP_FREE);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

TEST_F(TurnStartTest, ScrappingFreightersStopsAtThoseNotCarryingSettlers) {
  player[0].freighters = 6;
  player[0].spare_freighters = 4;
  EXPECT_FALSE(Scrap_Needs_Confirmation(0, 0));
  EXPECT_FALSE(Scrap_Needs_Confirmation(0, 3));
  EXPECT_TRUE(Scrap_Needs_Confirmation(0, 4));  // every idle freighter
  EXPECT_TRUE(Scrap_Needs_Confirmation(0, 6));
  Scrap_Player_Freighters(0, 0);
  EXPECT_EQ(player[0].freighters, 6);
  Scrap_Player_Freighters(0, 2);
  EXPECT_EQ(player[0].freighters, 4);
  Scrap_Player_Freighters(0, 9);
  EXPECT_EQ(player[0].freighters, 0);
  // The slider's maximum is the number that can be scrapped.
  player[0].freighters = 6;
  player[0].spare_freighters = 4;
  Script_Service_Answers("Slider_Popup", {2});
  testenv::Script().wait(kPass).click(320, 240);  // the result message
  return_screen = SCREEN_MAIN;
  Scrap_Freighters();
  const auto asked = Service_Calls("Slider_Popup");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args[0], 0);
  EXPECT_EQ(asked[0].args[1], N_Freighters_Player_Can_Scrap(0) + 2);
  EXPECT_EQ(player[0].freighters, 4);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  // Scrapping none changes nothing and says nothing.
  Script_Service_Answers("Slider_Popup", {0});
  Scrap_Freighters();
  EXPECT_EQ(player[0].freighters, 4);
}

// The whole run: the fleet box's colonise action, the planet chosen, the
// next turn, its report screen, the colony on the map and a tax rate set
// from the treasury window.
TEST_F(TurnStartTest, AScriptedTurnColonisesReportsAndSetsTaxes) {
  game_type = GAME_SINGLE;
  Open_Fleet_Box(colony_ship);
  // The colonise button of the box leaves for the colonise screen.
  ASSERT_TRUE(Check_For_Colonization_Button());
  current_screen = SCREEN_COLONIZE;
  return_screen = SCREEN_MAIN;
  ASSERT_EQ(current_screen, SCREEN_COLONIZE);
  Script_Service_Answers("New_Colony_Selection_Popup", {free_planet});
  Planet_Colonization_In_Main_Screen();
  const int c = planet[free_planet].colony;
  ASSERT_GE(c, 0);
  EXPECT_EQ(colony[c].owner, 0);
  EXPECT_EQ(ship[colony_ship].status, SHIP_FREE);
  // The next turn and its reports: the outpost ship left at Nova asks
  // where to build (declined).
  Next_Turn();
  Script_Service_Answers("New_Outpost_Selection_Popup", {-1});
  Script_Service_Answers("New_Colony_Selection_Popup", {-1});
  current_screen = SCREEN_REPORTS;
  next_turn_hit = 0;
  // The news tells of the empire left with nothing: its opening line and
  // its item, a key each.
  testenv::Script().wait(10).key(0x1C0D).wait(10).key(0x1C0D);
  Reports_Screen();
  EXPECT_EQ(Service_Calls("Setup_Next_Event").size(), 1u);
  // The turn's messages (the new colony among them) wait in the summary.
  EXPECT_EQ(current_screen, SCREEN_TURN_SUMMARY);
  EXPECT_EQ(return_screen, SCREEN_REPORTS);
  EXPECT_EQ(Service_Calls("New_Outpost_Selection_Popup").size(), 1u);
  EXPECT_EQ(at_least_one_report, 1);
  EXPECT_EQ(stardate_at_beg_of_turn, stardate);
  // On the map Nova's name is in the human's colours now.
  s_star_name_info name{};
  ASSERT_TRUE(Get_Star_Name(nova, 0, &name));
  std::uint8_t own[8];
  Get_Player_Font_Colors(0, name.style, own, 0);
  EXPECT_EQ(std::memcmp(name.colors, own, sizeof own), 0);
  // The tax rate: 30%, then OK.
  player[0].tax_rate = 0;
  testenv::Script().wait(40).click(285, 203).wait(20).click(247, 259);
  Tax_Rate_Popup();
  EXPECT_EQ(player[0].tax_rate, 30);
  EXPECT_EQ(colony[c].owner, 0);
}

}  // namespace
}  // namespace screentest
