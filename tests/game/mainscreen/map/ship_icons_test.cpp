#include "game/mainscreen/map/ship_icons.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/special/random.h"
#include "game/mainscreen/map/nonplayer_ships.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/main_pictures.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class ShipIconsTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    New_Galaxy(5);
    for (int p = 1; p < 5; ++p) Meet(0, p);
    system_ = Add_Star(100, 100);
    other_ = Add_Star(300, 100);
    Add_Colony(0, Add_Planet(system_));
  }
  // The icon of the stack whose first ship is the given one.
  static const s_ship_icon* Icon_Of(int ship_index) {
    for (int i = 0; i < ship_icon_count; ++i) {
      if (ship_node[ship_icon[i].stack_head].ship == ship_index) return &ship_icon[i];
    }
    return nullptr;
  }
  static int Place_Of(int ship_index) {
    const s_ship_icon* icon = Icon_Of(ship_index);
    return icon != nullptr ? icon->place : -9;
  }
  int system_, other_;
};

TEST_F(ShipIconsTest, TheLocalHumansStackTakesTheMainPlace) {
  const int a = Add_Ship(1, system_);
  const int b = Add_Ship(2, system_);
  Build_Ship_Icons();
  EXPECT_EQ(ship_icon_count, 2);
  EXPECT_EQ(Place_Of(a), ICON_PLACE_MAIN);
  EXPECT_EQ(Place_Of(b), ICON_PLACE_SECOND);
  // The human's stack arrives: it takes the main place, the first foreign
  // stack moves on.
  const int h = Add_Ship(0, system_);
  Build_Ship_Icons();
  EXPECT_EQ(Place_Of(h), ICON_PLACE_MAIN);
  EXPECT_EQ(Place_Of(a), ICON_PLACE_OTHERS);
  EXPECT_EQ(Place_Of(b), ICON_PLACE_SECOND);
}

TEST_F(ShipIconsTest, PlacesForMixedStacks) {
  // Five stacks at one star: places 0, 2, 3, 3, 3.
  std::vector<int> firsts;
  for (int owner : {1, 2, 3, 4, OWNER_DRAGON}) firsts.push_back(Add_Ship(owner, other_));
  star[other_].explored = 1;  // the stationary monster is seen
  ship[firsts[4]].design.ftl_speed = 0;
  Meet(0, 1);
  // Player 0's scanners reach the other star: a colony there too.
  Add_Colony(0, Add_Planet(other_));
  // Leaving the home star, and in transit.
  const int leaving = Add_Ship(0, system_);
  ship[leaving].status = SHIP_ORDERED;
  ship[leaving].location = 1000 + other_;
  const int staying = Add_Ship(0, system_);
  const int moving = Add_Moving_Ship(0, 200, 100, other_, 1);
  Build_Ship_Icons();
  std::vector<int> places;
  for (int f : firsts) places.push_back(Place_Of(f));
  EXPECT_EQ(places, (std::vector<int>{0, 2, 3, 3, 3}));
  EXPECT_EQ(Place_Of(leaving), ICON_PLACE_LEAVING);
  EXPECT_EQ(Place_Of(staying), ICON_PLACE_MAIN);
  EXPECT_EQ(Place_Of(moving), ICON_PLACE_SPACE);
  // Icons in open space come first.
  EXPECT_EQ(ship_icon[0].place, ICON_PLACE_SPACE);
  EXPECT_EQ(+ship_icon[0].location, 500 + other_);
}

TEST_F(ShipIconsTest, IconPositionsBesideTheStarAndOnTheShips) {
  const int a = Add_Ship(0, system_);
  const int b = Add_Ship(1, system_);
  const int c = Add_Ship(2, system_);
  const int d = Add_Ship(3, system_);
  const int leaving = Add_Ship(4, system_);
  ship[leaving].status = SHIP_ORDERED;
  ship[leaving].location = 1000 + other_;
  const int moving = Add_Moving_Ship(0, 200, 150, other_, 1);
  Update_Ship_Icons_In_Between_Turns();
  // Scale 10, star (100, 100) at screen (121, 121), star picture 29 pixels:
  // its box starts at 107; the icon pictures are not loaded (size 0).
  const struct {
    int ship, x, y;
  } cases[] = {{a, 137, 107}, {leaving, 108, 106}, {b, 107, 117},
               {c, 107, 128}, {d, 107, 128},       {moving, 221, 171}};
  for (const auto& e : cases) {
    const s_ship_icon* icon = Icon_Of(e.ship);
    ASSERT_NE(icon, nullptr) << e.ship;
    EXPECT_EQ(icon->x, e.x) << e.ship;
    EXPECT_EQ(icon->y, e.y) << e.ship;
  }
  // The human sees its own star as its own.
  EXPECT_EQ(star[system_].owner, 0);
  EXPECT_EQ(star[other_].owner, -1);
  // Picture entries by owner and zoom level.
  EXPECT_EQ(Ship_Icon_Picture_Entry(0, 0), 208);
  EXPECT_EQ(Ship_Icon_Picture_Entry(2, 3), 213);
  EXPECT_EQ(Ship_Icon_Picture_Entry(OWNER_ZIRODOZ, 1), 239);
  EXPECT_EQ(Ship_Icon_Picture_Entry(OWNER_AMOEBA, 2), 247);
  EXPECT_EQ(Ship_Icon_Picture_Entry(15, 0), -1);
}

TEST_F(ShipIconsTest, RepeatedClicksStepThroughOverlappingIcons) {
  const int a = Add_Ship(1, system_);
  const int b = Add_Ship(2, system_);
  const int c = Add_Ship(3, system_);
  const int d = Add_Ship(4, system_);
  Update_Ship_Icons_In_Between_Turns();
  // b is at place 2, c and d share place 3: click c's icon.
  std::int16_t clicked = -1;
  for (int i = 0; i < ship_icon_count; ++i) {
    if (ship_node[ship_icon[i].stack_head].ship == c) clicked = static_cast<std::int16_t>(i);
  }
  ASSERT_GE(clicked, 0);
  // The first click only marks the spot.
  EXPECT_FALSE(Overlapped_Ship_Icon_Button(&clicked, 13, 9));
  // Then each click steps to the next icon drawn there (c and d overlap).
  std::vector<int> shown;
  for (int k = 0; k < 3; ++k) {
    std::int16_t icon = clicked;
    EXPECT_TRUE(Overlapped_Ship_Icon_Button(&icon, 13, 9));
    shown.push_back(ship_node[ship_icon[icon].stack_head].ship);
  }
  EXPECT_EQ(shown, (std::vector<int>{d, c, d}));
  // A click elsewhere restarts the cycle.
  std::int16_t far_icon = 0;
  for (int i = 0; i < ship_icon_count; ++i) {
    if (ship_node[ship_icon[i].stack_head].ship == a) far_icon = static_cast<std::int16_t>(i);
  }
  EXPECT_FALSE(Overlapped_Ship_Icon_Button(&far_icon, 13, 9));
  (void)b;
}

TEST_F(ShipIconsTest, MonstersOnTheMap) {
  EXPECT_EQ(Build_Nonplayer_Ship(8, system_, 0), -1);
  EXPECT_EQ(Build_Nonplayer_Ship(15, system_, 0), -1);
  // Records 0 and 1 are reserved for non-player ships.
  const int guardian = Build_Nonplayer_Ship(OWNER_GUARDIAN, other_, 0);
  ASSERT_EQ(guardian, 0);
  EXPECT_EQ(ship[guardian].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[guardian].location, other_);
  EXPECT_EQ(ship[guardian].owner, OWNER_GUARDIAN);
  // Arriving: a random point 1..5 parsecs out, then on its way in.
  MAP_MAX_X = 506;
  MAP_MAX_Y = 400;
  star_width = star_height = 0;  // whatever the screen has loaded
  Set_Random_Seed(99);
  const int n = static_cast<int>(Random(5));
  const int r = 30 * n + 10;
  const int dx = Random(2) == 1 ? 1 : -1;                       // both sides open at x 300
  const int dy = 100 - r > 21 ? (Random(2) == 1 ? 1 : -1) : 1;  // only down when near the top
  int ox = 30, oy = 30;
  for (int k = 1; k < n; ++k) ox += static_cast<int>(Random(30));
  for (int k = 1; k < n; ++k) oy += static_cast<int>(Random(30));
  int x = std::clamp(300 + dx * ox, 33 / 2 + 22, 506 - 33 / 2);
  int y = std::clamp(100 + dy * oy, 33 / 2 + 22, 400 - 33);
  Set_Random_Seed(99);
  const int eel = Build_Nonplayer_Ship(OWNER_EEL, other_, 1);
  ASSERT_EQ(eel, 1);
  EXPECT_EQ(+ship[eel].x, x);
  EXPECT_EQ(+ship[eel].y, y);
  EXPECT_EQ(ship[eel].status, SHIP_IN_TRANSIT);
  EXPECT_EQ(+ship[eel].location, 500 + other_);
  EXPECT_EQ(ship[eel].speed, 1);
  EXPECT_EQ(Build_Nonplayer_Ship(OWNER_HYDRA, other_, 0), -1);  // no record reserved
}

// Where an arriving monster appears is a rule: the same draws put it at the
// same place whatever view the player has zoomed to.
TEST_F(ShipIconsTest, AnArrivingMonsterLandsWhereverThePlayerHasZoomed) {
  MAP_MAX_X = 1518;
  MAP_MAX_Y = 1200;
  max_map_scale = 30;
  const int far = Add_Star(750, 600);
  std::vector<std::pair<int, int>> places;
  for (const std::int16_t scale : {30, 20, 15, 10}) {
    SCOPED_TRACE(scale);
    cur_map_scale = scale;
    // A record kept free for a non-player ship.
    ship[0].status = SHIP_FREE;
    ship[0].owner = OWNER_ZIRODOZ;
    Set_Random_Seed(1234);
    const int eel = Build_Nonplayer_Ship(OWNER_EEL, far, 1);
    ASSERT_GE(eel, 0);
    const int x = ship[eel].x, y = ship[eel].y;
    places.emplace_back(x, y);
    EXPECT_EQ(places.back(), places.front());
  }
}

TEST_F(ShipIconsTest, AttackOnTheAttackersHomeAndSmallServices) {
  const int home = Set_Attackers_Home(450, 350);
  const int a = Add_Ship(0, system_), b = Add_Ship(0, system_), c = Add_Ship(0, system_);
  Build_Ship_Icons();
  fleet_box_ship_stack = 0;
  for (int n = ship_stack_start[0]; n >= 0; n = ship_node[n].next) {
    ship_node[n].selected = ship_node[n].ship != b;
  }
  EXPECT_EQ(Deploy_Ships_To_Attack_Zirodia(), 2);
  for (int i : {a, c}) {
    EXPECT_EQ(ship[i].status, SHIP_ORDERED);
    EXPECT_EQ(+ship[i].location, 1000 + home);
  }
  EXPECT_EQ(ship[b].status, SHIP_AT_STAR);
  EXPECT_TRUE(Ship_Can_Be_Selected(a));
  const int theirs = Add_Moving_Ship(1, 130, 100, system_, 1);  // within scanner range
  EXPECT_FALSE(Ship_Can_Be_Selected(theirs));
  Build_Ship_Icons();
  EXPECT_TRUE(Enemy_Ship_Heading_Toward_Our_Colony(ship_icon[0].stack_head));
  Set_Reload_Fleet_Box_Palette_Flag();
  EXPECT_EQ(mainscr_palette, 101);
  EXPECT_EQ(ship_icon_player_id, -1);
}

}  // namespace
