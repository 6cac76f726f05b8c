// A whole turn played through the screen loop with clicks and keys only, on
// a fixture galaxy: the fleet box's colonise button, the planet chosen and
// confirmed, the next turn with its reports and turn summary, the new
// colony on the map, and a tax rate set from the treasury window. The
// records are checked after every click.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fields/fields.h"
#include "engine/keybdjoy/key_words.h"
#include "game/diplomacy/news/news.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/summary/turn_summary_popup.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/colonize/colonize.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/loop/screen_control.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/galaxy.h"
#include "tests/support/input_gate.h"

namespace screentest {
namespace {

using testenv::When;

constexpr std::uint16_t kBackspace = 0x0E08;
// The confirmation box's yes button.
constexpr int kYesX = 260, kYesY = 312;
// The turn summary's OK button.
constexpr int kSummaryOkX = 242, kSummaryOkY = 374;
// The tax-rate popup's 30% and OK buttons.
constexpr int kRate30X = 275, kRateY = 198;
constexpr int kOkX = 237, kOkY = 254;
// Buttons and windows of the main screen.
constexpr int kNextTurnX = 580, kNextTurnY = 455;
constexpr int kTreasuryX = 580, kTreasuryY = 80;

// The middle of a field of the field table.
void Field_Middle(int field, int* x, int* y) {
  ASSERT_GT(field, 0);
  ASSERT_LT(field, fields_count);
  *x = (fields[field].xmin + fields[field].xmax) / 2;
  *y = (fields[field].ymin + fields[field].ymax) / 2;
}

// The field whose top-left corner is at (x, y), 0 none.
int Field_With_Corner(int x, int y) {
  for (int f = 1; f < fields_count; ++f) {
    if (fields[f].xmin == x && fields[f].ymin == y) return f;
  }
  return 0;
}

// Pixels of the shown page around the star's name on the map that are in
// the empire's name colours.
int Name_Pixels_In_Colours_Of(int star_index, int owner) {
  s_star_name_info name{};
  if (!Get_Star_Name(star_index, 0, &name)) return 0;
  std::uint8_t own[8];
  Get_Player_Font_Colors(owner, name.style, own, 0);
  std::int16_t width, x, y;
  Get_Star_Name_Info(star_index, &width, &x, &y);
  // The rows of the name from its top: the star's picture above it may
  // share a colour.
  int n = 0;
  for (int py = y; py <= y + 14; ++py) {
    for (int px = x - 4; px <= x + width + 4; ++px) {
      const std::uint8_t c = testenv::Shown_Pixel(px, py);
      n += c != 0 && (c == own[1] || c == own[2] || c == own[3]);
    }
  }
  return n;
}

bool Main_Screen_Up() {
  return running_screen == SCREEN_MAIN && auto_active_flag != 0 && function == Draw_Main_Screen;
}

class TurnScriptTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    settings.option_animations = 0;
    settings.option_main_popups = 0;
    game_type = GAME_SINGLE;
    // A star with a free planet and the human's colony ship in orbit.
    nova = fixture::Add_Star(900, 1000, "Nova");
    star[nova].explored = 1;
    free_planet = fixture::Add_Planet(nova);
    colony_ship = fixture::Add_Ship(0, nova, 1, SHIP_TYPE_COLONY);
    // Nova's planet grows no food and no freighters carry any: the colony
    // will be short of food in its first turn, and the turn says so.
    planet[free_planet].food_per_farmer = 0;
    player[0].freighters = player[0].spare_freighters = 0;
    // The home colony is the capital, and half of it works in industry:
    // its surplus is what taxes take.
    home_colony = planet[player[0].home_planet].colony;
    colony[home_colony].building[BUILDING_CAPITAL] = 1;
    planet[player[0].home_planet].food_per_farmer = 8;
    for (int u = colony[home_colony].population / 2; u < colony[home_colony].population; ++u) {
      colony[home_colony].pop_unit[u] = Make_Pop_Unit(0, 0, JOB_WORKER);
    }
    player[0].tax_rate = 0;
    Compute_All_Star_Colony_Stuff();
    Do_Player_Colony_Calculations(0);
    // Where the last turn left the game: the colonising empires known and
    // their colony slots held.
    Allocate_New_Colony_Slots();
    Update_Ship_Icons_In_Between_Turns();
    Start_Service_Log();
    testenv::Install_Input_Gate(kPass);
    // The game menu ends the run.
    screen_table[SCREEN_GAME_MENU] = [] { current_screen = SCREEN_QUIT; };
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    MainScreenTest::TearDown();
  }
  int untaxed_industry = 0;
  int colony_screens_left = 0;  // colony screen visits answered
  std::string news_item;        // the news item answered last
  int nova = -1, free_planet = -1, colony_ship = -1, home_colony = -1;
};

TEST_F(TurnScriptTest, ColoniseFromTheFleetBoxSeeItReportedAndSetTaxes) {
  const int icon = Icon_Of_Ship(colony_ship);
  ASSERT_GE(icon, 0);
  const int start_date = stardate;
  // 1. The colony ship's icon: the fleet box opens on its stack, with the
  // colonise button (the box's buttons get their fields once it is drawn).
  When(Main_Screen_Up).wait(2 * kPass);
  When([] { return true; })
      .check([this] { EXPECT_EQ(Name_Pixels_In_Colours_Of(nova, 0), 0); })  // explored, nobody's
      .click(ship_icon[icon].x + 3, ship_icon[icon].y + 2);
  When([] {
    return Main_Screen_Up() && Moveable_Box_Selected(FLEET_BOX) && fleet_close_button > 0;
  }).check([this] {
    ASSERT_GE(fleet_box_ship_stack, 0);
    EXPECT_EQ(+ship_node[ship_stack_start[fleet_box_ship_stack]].ship, colony_ship);
    EXPECT_NE(+fleet_box.colonize_button_on, 0);
    ASSERT_GT(fleet_colonize_button, 0);
    int x, y;
    Field_Middle(fleet_colonize_button, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  // 2. The planet choice over Nova: the free planet, then yes.
  When([this] {
    return Service_Calls("New_Colony_Selection_Popup").size() == 1 &&
           planet_buttons[planet[free_planet].orbit] > 0;
  }).check([this] {
    EXPECT_EQ(running_screen, SCREEN_COLONIZE);
    EXPECT_EQ(return_screen, SCREEN_MAIN);
    EXPECT_FALSE(Moveable_Box_Selected(FLEET_BOX));
    EXPECT_EQ(Service_Calls("New_Colony_Selection_Popup")[0].args[0], nova);
    EXPECT_LT(+planet[free_planet].colony, 0);
    const int orbit = planet[free_planet].orbit;
    ASSERT_GT(planet_buttons[orbit], 0);
    int x, y;
    Field_Middle(planet_buttons[orbit], &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  When([] { return Service_Calls("Confirmation_Box").size() == 1; })
      .check([this] {
        EXPECT_LT(+planet[free_planet].colony, 0);  // not before the answer
        EXPECT_NE(+ship[colony_ship].status, SHIP_FREE);
      })
      .click(kYesX, kYesY);
  // The first colony at the star may name it.
  When([] { return Service_Calls("Input_Box_Popup").size() == 1; })
      .check([this] { EXPECT_STREQ(star[nova].name, "Nova"); })
      .key(kBackspace)
      .wait(kPass)
      .key(kBackspace)
      .wait(kPass)
      .key(kBackspace)
      .wait(kPass)
      .key(kBackspace)
      .wait(kPass)
      .text("Eden")
      .key(KEY_ENTER);
  // Back on the main screen: the colony is there, the ship is spent.
  When(Main_Screen_Up)
      .check([this] {
        const int c = planet[free_planet].colony;
        ASSERT_GE(c, 0);
        EXPECT_EQ(+colony[c].owner, 0);
        EXPECT_EQ(+colony[c].outpost, 0);
        EXPECT_EQ(+colony[c].population, 1);
        EXPECT_EQ(+ship[colony_ship].status, SHIP_FREE);
        EXPECT_FALSE(Moveable_Box_Selected(FLEET_BOX));  // it was the stack's only ship
        EXPECT_EQ(Icon_Of_Ship(colony_ship), -1);
        EXPECT_STREQ(star[nova].name, "Eden");
      })
      .click(kNextTurnX, kNextTurnY);
  // The news tells of the empire left with nothing: its opening line and
  // its item, a key each.
  When(Event_Screen_Up).check([this] { news_item = Event_Screen_Message(); }).key(KEY_ENTER);
  When([this] { return Event_Screen_Up() && news_item != Event_Screen_Message(); }).key(KEY_ENTER);
  // 3. The next turn: after its reports the turn summary names the colony.
  When([] {
    return running_screen == SCREEN_TURN_SUMMARY && auto_active_flag != 0 &&
           function == Draw_Turn_Summary_Popup;
  }).check([this, start_date] {
    EXPECT_EQ(stardate, start_date + 1);
    EXPECT_EQ(previous_screen, SCREEN_REPORTS);
    EXPECT_EQ(return_screen, SCREEN_REPORTS);
    EXPECT_EQ(stardate_at_beg_of_turn, stardate);
    bool named = false;
    const int first = First_Msg_For_Player(0);
    for (int m = first; m < first + N_Msgs_For_Player(0); ++m) {
      if (msgs[m].type != MSG_COLONY || Msg_Colony_Planet(msgs[m]) != free_planet) continue;
      char text[MSG_TEXT_SIZE];
      sprintf_msg(text, sizeof text, msgs[m]);
      named = std::string(text).find("Eden") != std::string::npos;
    }
    EXPECT_TRUE(named);
    const int ok = Field_With_Corner(kSummaryOkX, kSummaryOkY);
    ASSERT_GT(ok, 0);
    int x, y;
    Field_Middle(ok, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  // The reports show each colony whose build queue is empty (Eden's at
  // least) on the colony screen; Escape leaves it.
  for (int i = 0; i < 3; ++i) {
    When([this] {
      return (colony_screen_waiting != 0 && colony_screen_entries > colony_screens_left) ||
             Main_Screen_Up();
    }).check([this] {
      if (colony_screen_waiting == 0 || colony_screen_entries <= colony_screens_left) return;
      colony_screens_left = colony_screen_entries;
      testenv::Gated_Script().key(0x011B);
    });
  }
  // Back on the map: Eden is the human's, its name drawn in the human's
  // colours.
  When(Main_Screen_Up).wait(2 * kPass);
  When([] { return true; })
      .check([this] {
        EXPECT_GT(Name_Pixels_In_Colours_Of(nova, 0), 20);
        EXPECT_EQ(running_screen, SCREEN_MAIN);
        EXPECT_EQ(+star[nova].owner, 0);
        s_star_name_info name{};
        ASSERT_TRUE(Get_Star_Name(nova, 0, &name));
        std::uint8_t own[8];
        Get_Player_Font_Colors(0, name.style, own, 0);
        EXPECT_EQ(std::memcmp(name.colors, own, sizeof own), 0);
        // Untaxed, the home colony keeps its whole industry.
        ASSERT_GT(+colony[home_colony].industry, +colony[home_colony].industry_upkeep);
        EXPECT_EQ(+colony[home_colony].industry_taxed, 0);
        untaxed_industry = colony[home_colony].industry;
      })
      .click(kTreasuryX, kTreasuryY);
  // 4. The treasury window's tax rates: 30% takes effect at once, OK
  // closes the popup.
  When([] {
    return Service_Calls("Tax_Rate_Popup").size() == 1 && Field_With_Corner(kOkX, kOkY) > 0;
  }).check([] {
      EXPECT_EQ(+player[0].tax_rate, 0);
    }).click(kRate30X + 10, kRateY + 5);
  When([] { return player[0].tax_rate != 0; })
      .check([this] {
        EXPECT_EQ(+player[0].tax_rate, 30);
        const int surplus = untaxed_industry - colony[home_colony].industry_upkeep;
        EXPECT_EQ(+colony[home_colony].industry_taxed, surplus * 30 / 100);
        EXPECT_EQ(colony[home_colony].industry + colony[home_colony].industry_taxed,
                  untaxed_industry);
        EXPECT_EQ(Service_Calls("Tax_Rate_Popup").size(), 1u);
      })
      .click(kOkX + 10, kOkY + 5);
  When(Main_Screen_Up)
      .check([this] {
        EXPECT_EQ(+player[0].tax_rate, 30);
        EXPECT_GT(+colony[home_colony].industry_taxed, 0);
        EXPECT_EQ(colony[home_colony].industry + colony[home_colony].industry_taxed,
                  untaxed_industry);
      })
      .click(kGameButtonX, kGameButtonY);
  current_screen = SCREEN_MAIN;
  Screen_Control();
  EXPECT_TRUE(testenv::All_Sent());
}

}  // namespace
}  // namespace screentest
