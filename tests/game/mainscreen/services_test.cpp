// The main-screen services that are complete: freeing a ship's slot, the
// automatic-colonisation orders and character replacement.
#include <gtest/gtest.h>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/moveable_box.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/text.h"
#include "platform/platform.h"

namespace {

class ShipServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_all();
    Reset_All_Modules();
    Allocate_Data_Space();
    Init_Ships_Array();
  }
  // Six stars; the human (player 1) has his home world at star 3.
  static void Human_Home_At_Star_3() {
    NUM_STARS = 6;
    PLAYER_NUM = 1;
    planet[9].star = 3;
    player[1].home_planet = 9;
  }
};

TEST_F(ShipServicesTest, KillShipFreesTheSlot) {
  ship[3].status = SHIP_IN_TRANSIT;
  ship[3].location = 507;
  ship[3].owner = 2;
  Kill_Ship(3);
  EXPECT_EQ(+ship[3].status, SHIP_FREE);
  EXPECT_EQ(+ship[3].location, -1);
  EXPECT_EQ(+ship[3].owner, 2);  // the owner byte is the slot's reservation
  Kill_Ship(-1);                 // no such ship: nothing happens
  Kill_Ship(MAX_SHIPS);
}

// One ship at a time or a list: a colony or outpost ship forgets its planet
// and its order, a warship keeps the same words, its weapons.
TEST_F(ShipServicesTest, AutoColonizationOrdersClearedForColonyAndOutpostShips) {
  const std::uint8_t types[] = {SHIP_TYPE_COLONY, SHIP_TYPE_OUTPOST, SHIP_TYPE_WARSHIP};
  const auto set_up = [&] {
    for (int i = 0; i < 3; ++i) {
      ship[i].design.ship_type = types[i];
      ship[i].design.weapon[0].weapon = 17;  // planet
      ship[i].design.weapon[1].weapon = 1;   // order stands
    }
  };
  const auto expect_cleared = [] {
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Ship_Auto_Colonize_Planet(ship[i]), -1) << i;
      EXPECT_EQ(Ship_Auto_Colonize_Order(ship[i]), 0) << i;
    }
    EXPECT_EQ(+ship[2].design.weapon[0].weapon, 17);
    EXPECT_EQ(+ship[2].design.weapon[1].weapon, 1);
  };
  set_up();
  const std::int16_t list[] = {0, 1, 2, -1, 0};
  Clear_All_Ships_Auto_Colonization_Flag(list);
  expect_cleared();
  set_up();
  for (int i = 0; i < 3; ++i) Clear_Auto_Colonization_Flag(i);
  expect_cleared();
  Clear_Auto_Colonization_Flag(-1);  // no such ship: nothing happens
  Clear_Auto_Colonization_Flag(MAX_SHIPS);
}

TEST_F(ShipServicesTest, SystemsAreViewableOnceVisitedOrByAnOmniscientEmpire) {
  NUM_STARS = 4;
  star[1].explored = 0x04;
  star[2].explored = 0x04;
  star[2].spectral_class = SPECTRAL_BLACK_HOLE;
  EXPECT_TRUE(Ok_To_View_System(1, 2));
  EXPECT_FALSE(Ok_To_View_System(1, 3));
  EXPECT_FALSE(Ok_To_View_System(2, 2));  // never a black hole
  EXPECT_FALSE(Ok_To_View_System(3, 2));
  player[2].omniscient = 1;  // a leader with galactic lore
  EXPECT_TRUE(Ok_To_View_System(3, 2));
  EXPECT_FALSE(Ok_To_View_System(2, 2));
  player[3].race_specials[27] = 1;  // the omniscient trait (player byte 2234)
  EXPECT_TRUE(Ok_To_View_System(3, 3));
}

TEST_F(ShipServicesTest, OfficersScreenStarIsTheFirstColonyStarFromHome) {
  Human_Home_At_Star_3();
  star[1].has_colony = 0x02;
  star[4].has_colony = 0x01;                        // another empire's colony
  EXPECT_EQ(Get_Star_Id_For_Officers_Screen(), 1);  // wraps past the last star
  star[5].has_colony = 0x02;
  EXPECT_EQ(Get_Star_Id_For_Officers_Screen(), 5);
  star[3].has_colony = 0x02;
  EXPECT_EQ(Get_Star_Id_For_Officers_Screen(), 3);
  for (int s = 0; s < NUM_STARS; ++s) star[s].has_colony = 0;
  EXPECT_EQ(Get_Star_Id_For_Officers_Screen(), 3);  // no colony: the home star
}

// The star-system box open over a star of the human's colonies names it;
// over any other star, or closed, the search from home decides.
TEST_F(ShipServicesTest, OfficersScreenStarIsTheOpenSystemBoxsColonyStar) {
  Human_Home_At_Star_3();
  star[1].has_colony = 0x02;
  star[4].has_colony = 0x01;
  star[5].has_colony = 0x02;
  struct Case {
    std::int16_t box_star;  // -1: the box is closed
    std::int16_t expected;
  };
  const Case cases[] = {{5, 5}, {1, 1}, {4, 5}, {2, 5}, {-1, 5}};
  for (const Case& c : cases) {
    moveable_box[SYSTEM_BOX].shown = c.box_star;
    EXPECT_EQ(Get_Star_Id_For_Officers_Screen(), c.expected) << c.box_star;
  }
}

TEST(ReplaceChar, EveryOccurrence) {
  char text[] = "a_b_c";
  Replace_Char(text, '_', ' ');
  EXPECT_STREQ(text, "a b c");
}

}  // namespace
