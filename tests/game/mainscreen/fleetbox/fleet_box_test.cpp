#include "game/mainscreen/fleetbox/fleet_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen/map_data.h"
#include "tests/game/mainscreen/boxes/main_screen_fixture.h"

namespace {

using namespace fixture;

// The stand-in frame: name strip 36 rows, three grid rows 170, bottom 40
// (its light plate for the info line from row 2 to row 36), buttons 18;
// widths 200 (small) and 212 (large).
constexpr int kName = 36, kThreeRows = 170, kBottom = 40, kButton = 18;
constexpr int kPlateTop = 2, kPlateBottom = 36;

class FleetBoxTest : public boxtest::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    home_ = Add_Star(100, 100);
    far_ = Add_Star(140, 100);
    Add_Colony(0, Add_Planet(home_));
  }
  // Opens the box on the stack of the ship and draws it once.
  void Open_On(int ship_index) {
    Rebuild_Icons();
    const int icon = Icon_Of(ship_index);
    ASSERT_GE(icon, 0);
    Do_Fleet_Popup(icon, false);
    Draw_Fleet_Movement_Box();
  }
  std::vector<int> Ships(int owner, int star_index, int n, int type = SHIP_TYPE_WARSHIP) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(Add_Ship(owner, star_index, 0, type));
    return v;
  }
  int home_, far_;
};

TEST_F(FleetBoxTest, GeometryByShipCount) {
  struct Case {
    int ships, small, grid, width;
  } const cases[] = {{1, 1, 56, 200},
                     {4, 1, 112, 200},
                     {7, 1, kThreeRows, 200},
                     {9, 1, kThreeRows, 200},
                     {10, 0, kThreeRows, 212}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ships);
    New_Galaxy(2);
    home_ = Add_Star(100, 100);
    Add_Colony(0, Add_Planet(home_));
    const std::vector<int> ships = Ships(0, home_, c.ships);
    Open_On(ships[0]);
    EXPECT_EQ(fleet_box.ship_count, c.ships);
    EXPECT_EQ(fleet_box.small_frame, c.small);
    EXPECT_EQ(fleet_box.grid_height, c.grid);
    EXPECT_EQ(fleet_box.width, c.width);
    EXPECT_EQ(fleet_box.base_height, kName + c.grid + kBottom + kButton);
    EXPECT_EQ(fleet_box.height, fleet_box.base_height);  // no action button here
    EXPECT_EQ(fleet_box.all_button_y, kName + c.grid + 4);
    EXPECT_EQ(fleet_icon_buttons_added, std::min(c.ships, 9));
    // The box stays in the map window; cells lie 58 and 56 pixels apart.
    EXPECT_LE(fleet_box.x + fleet_box.width, BOX_AREA_X2);
    EXPECT_LE(fleet_box.y + fleet_box.height, BOX_AREA_Y2);
    const int last = std::min(c.ships, 9) - 1;
    EXPECT_EQ(fleet_movement_icon[last].x, fleet_box.x + 14 + 58 * (last % 3));
    EXPECT_EQ(fleet_movement_icon[last].y, fleet_box.y + 38 + 56 * (last / 3));
  }
}

TEST_F(FleetBoxTest, ActionButtonsFollowTheirRules) {
  const int colony_star = Add_Star(300, 300);
  Add_Planet(colony_star);  // a free planet
  star[colony_star].colonize_player = 0;
  const int colony_ship = Add_Ship(0, colony_star, 0, SHIP_TYPE_COLONY);
  Open_On(colony_ship);
  EXPECT_EQ(fleet_box.colonize_button_on, 1);
  EXPECT_EQ(fleet_box.outpost_button_on, 0);
  EXPECT_EQ(n_added_buttons, 2);
  EXPECT_EQ(fleet_box.height, fleet_box.base_height + kButton);
  // Another empire holds the right to colonise: no button.
  star[colony_star].colonize_player = 1;
  EXPECT_FALSE(Check_For_Colonization_Button());

  // An outpost ship ordered away from another star toward the free planet.
  const int outpost = Add_Ship(0, home_, 0, SHIP_TYPE_OUTPOST);
  star[colony_star].colonize_player = 0;
  ship[outpost].status = SHIP_ORDERED;
  ship[outpost].location = static_cast<std::int16_t>(LOCATION_ORDERED + colony_star);
  Open_On(outpost);
  EXPECT_EQ(fleet_box.outpost_button_on, 1);

  // Transports at a star of the player's colony; warships that declined to
  // fight there.
  const std::vector<int> transports = Ships(0, home_, 2, SHIP_TYPE_TRANSPORT);
  Open_On(transports[0]);
  EXPECT_EQ(fleet_box.transport_button_on, 1);
  EXPECT_EQ(fleet_box.engage_button_on, 0);
  const int warship = Add_Ship(0, far_);
  star[far_].ignore_combat = 1;
  Open_On(warship);
  EXPECT_EQ(fleet_box.engage_button_on, 1);
  EXPECT_EQ(fleet_box.transport_button_on, 0);

  // A portal at the star: the attack button, also for another empire.
  const int foreign = Add_Ship(1, far_);
  star[far_].dimensional_portal = 2;
  Open_On(foreign);
  EXPECT_EQ(fleet_box.attack_button_on, 1);
  EXPECT_EQ(fleet_box.engage_button_on, 0);
}

// Engage takes back the player's refusal to fight at the star the stack
// stands at, whether the stack stays or is already ordered away from it.
TEST_F(FleetBoxTest, EngageClearsTheRefusalWhereTheStackStands) {
  for (const bool ordered : {false, true}) {
    SCOPED_TRACE(ordered);
    const int warship = Add_Ship(0, far_);
    if (ordered) {
      ship[warship].status = SHIP_ORDERED;
      ship[warship].location = static_cast<std::int16_t>(LOCATION_ORDERED + home_);
    }
    star[far_].ignore_combat = 1;
    Open_On(warship);
    Add_Moveable_Box_Fields();
    ASSERT_EQ(fleet_box.engage_button_on, 1);
    ASSERT_NE(fleet_engage_button, NO_BOX_FIELD);
    int exit_flag = 0;
    Scan_Moveable_Box_Fields(false, fleet_engage_button, 0, &exit_flag);
    EXPECT_EQ(star[far_].ignore_combat, 0);
    EXPECT_EQ(exit_flag, 0);
    ship[warship].status = SHIP_FREE;
    ship[warship].owner = -1;
  }
}

std::vector<int> help_shown;
void Record_Help(int entry) {
  help_shown.push_back(entry);
}

// A right click on each of the box's buttons shows that button's help: the
// action buttons stand in their drawn order below the close button (engage
// above attack), the All button on the route bar.
TEST_F(FleetBoxTest, EachButtonAnswersWithItsOwnHelp) {
  const int warship = Add_Ship(0, far_);
  star[far_].ignore_combat = 1;
  star[far_].dimensional_portal = 2;
  Open_On(warship);
  ASSERT_EQ(fleet_box.engage_button_on, 1);
  ASSERT_EQ(fleet_box.attack_button_on, 1);
  draw_help_entry_hook = Record_Help;
  auto help_at = [](int x, int y) {
    Set_Pointer_Position(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    help_shown.clear();
    Check_Help_List();
    return help_shown.empty() ? -1 : help_shown.back();
  };
  const int x = fleet_box.x + 40;
  const int close_y = fleet_box.y + fleet_box.base_height - kButton;
  EXPECT_EQ(help_at(x, close_y + kButton / 2), 304);
  EXPECT_EQ(help_at(x, close_y + kButton + kButton / 2), 306);
  EXPECT_EQ(help_at(x, close_y + 2 * kButton + kButton / 2), 309);
  EXPECT_EQ(help_at(fleet_box.x + 20, fleet_box.y + fleet_box.all_button_y + 4), 310);
  draw_help_entry_hook = nullptr;
}

TEST_F(FleetBoxTest, SelectionModesTouchOnlyOwnShips) {
  const std::vector<int> own = Ships(0, home_, 3);
  const std::vector<int> foreign = Ships(1, far_, 2);
  Open_On(own[0]);
  Set_Fleet_Movement_Icon_Selections(1, false);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 3);
  EXPECT_TRUE(Some_Icon_Selected());
  EXPECT_TRUE(At_Least_One_Ship_Of_Type_Selected(SHIP_TYPE_WARSHIP));
  EXPECT_FALSE(At_Least_One_Ship_Of_Type_Selected(SHIP_TYPE_TRANSPORT));
  Set_Fleet_Movement_Icon_Selections(0, false);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 0);
  EXPECT_EQ(First_Unselected_Icon(), 0);
  // Automatic selection holds back after the whole stack just moved.
  just_moved_stack = 1;
  Set_Fleet_Movement_Icon_Selections(1, true);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 0);

  Open_On(foreign[0]);
  Set_Fleet_Movement_Icon_Selections(1, false);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 0);
  EXPECT_FALSE(Can_Select_Fleet_Box_Ship(0));
}

TEST_F(FleetBoxTest, TheAllButtonSelectsThenClears) {
  const std::vector<int> own = Ships(0, home_, 4);
  Open_On(own[0]);
  Add_Moveable_Box_Fields();
  ASSERT_NE(fleet_all_button, NO_BOX_FIELD);
  int exit_flag = 0;
  Scan_Moveable_Box_Fields(false, fleet_all_button, 0, &exit_flag);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 4);
  Scan_Moveable_Box_Fields(false, fleet_all_button, 0, &exit_flag);
  EXPECT_EQ(Fleet_Buttons_Chosen(), 0);
  EXPECT_EQ(exit_flag, 0);
  // The transport button with no transport selected tells so in a box (a
  // click closes it) and keeps the screen.
  testenv::Script().wait(3).click(320, 240).wait(3).click(320, 240);
  fleet_transport_button = 77;
  Scan_Moveable_Box_Fields(false, 77, 0, &exit_flag);
  EXPECT_EQ(exit_flag, 0);
}

TEST_F(FleetBoxTest, TheSelectedShipListHoldsEveryShipAndItsEnd) {
  // 500 selected ships of the local human in one stack.
  for (int i = 0; i < MAX_SHIPS; ++i) {
    ship[i].owner = 0;
    ship[i].status = SHIP_AT_STAR;
    ship_node[i] = {static_cast<std::int16_t>(i),
                    static_cast<std::int16_t>(i + 1 < MAX_SHIPS ? i + 1 : -1), 1};
  }
  ship_stack_start[0] = 0;
  ship_stack_count = 1;
  std::int16_t ids[FLEET_SHIP_LIST_SIZE];
  EXPECT_EQ(Fleet_Box_Selected_Ships(ids), MAX_SHIPS);
  EXPECT_EQ(ids[MAX_SHIPS - 1], MAX_SHIPS - 1);
  EXPECT_EQ(ids[MAX_SHIPS], -1);
}

TEST_F(FleetBoxTest, DamageBars) {
  // Undamaged, or a maximum of 0: nothing drawn.
  Fill(0, 0, 100, 100, 0);
  Draw_Damage_Bar(0, 0, 53, 40, 40);
  Draw_Damage_Bar(0, 0, 53, 0, 0);
  for (int x = 0; x < 60; ++x) EXPECT_EQ(testenv::Off_Pixel(x, 50), 0) << x;
  // Almost no hits left: an intact part of 2 pixels, then the damaged part.
  Draw_Damage_Bar(0, 0, 53, 1, 1000);
  EXPECT_EQ(testenv::Off_Pixel(3, 50), 112);  // intact, left edge
  EXPECT_EQ(testenv::Off_Pixel(4, 50), 114);  // intact, right edge
  EXPECT_EQ(testenv::Off_Pixel(6, 50), 75);   // damaged, left edge
  EXPECT_EQ(testenv::Off_Pixel(6 + 46, 50), 78);
  // One damaged pixel grows to two.
  Fill(0, 0, 100, 100, 0);
  Draw_Damage_Bar(0, 0, 53, 48, 49);
  EXPECT_EQ(testenv::Off_Pixel(3 + 47 - 1, 50), 114);
  EXPECT_EQ(testenv::Off_Pixel(3 + 47 + 1, 50), 75);
}

// An info line too wide for the box is printed as two lines; both stay on
// the plate under the grid, above the Close button.
TEST_F(FleetBoxTest, AnInfoLineOfTwoLinesStaysOnItsPlate) {
  std::snprintf(star[home_].name, STAR_NAME_LEN, "%s", "Wintermoor Dee");
  const std::vector<int> own = Ships(0, home_, 1);
  Open_On(own[0]);
  char text[120];
  Fleet_Box_Info_Text(text, sizeof text);
  ASSERT_STREQ(text, "At Wintermoor Dee");
  const int top = fleet_box.y + kName + fleet_box.grid_height;
  int lines[2] = {0, 0}, off_plate = 0;
  // From the grid's last rows down (the title above is printed in the same
  // colour).
  for (int y = top - 4; y < fleet_box.y + fleet_box.height; ++y)
    for (int x = fleet_box.x; x < fleet_box.x + fleet_box.width; ++x) {
      if (testenv::Off_Pixel(x, y) != 0x73) continue;
      if (y < top + kPlateTop - 1 || y > top + kPlateBottom)
        ++off_plate;
      else
        ++lines[y < top + (kPlateTop + kPlateBottom) / 2 ? 0 : 1];
    }
  EXPECT_GT(lines[0], 20);
  EXPECT_GT(lines[1], 20);
  EXPECT_EQ(off_plate, 0);
}

TEST_F(FleetBoxTest, StatusLineTexts) {
  const std::vector<int> own = Ships(0, home_, 2);
  Open_On(own[0]);
  char text[120];
  EXPECT_FALSE(Fleet_Box_Info_Text(text, sizeof text));
  EXPECT_STREQ(text, "At Star 0");
  // The pointer on a ship names it.
  fleet_ship_scanned = 1;
  Fleet_Box_Info_Text(text, sizeof text);
  EXPECT_STREQ(text, ship[own[1]].design.name);
  fleet_ship_scanned = -1;
  // A black hole on the way is a refusal.
  const int hole = Add_Black_Hole(120, 100);
  (void)hole;
  Set_Fleet_Movement_Icon_Selections(1, false);
  eta_star_id = static_cast<std::int16_t>(far_);
  s_ship_route route{};
  std::int16_t ids[FLEET_SHIP_LIST_SIZE];
  Fleet_Box_Selected_Ships(ids);
  Ships_Try_To_Move_To(ids, far_, &route);
  const bool refused = Fleet_Box_Info_Text(text, sizeof text);
  EXPECT_EQ(refused, route.allowed == 0);
  EXPECT_NE(text[0], '\0');
}

}  // namespace
