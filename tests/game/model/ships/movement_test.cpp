/*
 * Tests ship movement on a fixture galaxy with player 0's colony at a home star and a second star
 * 120 units (4 parsecs) east. The tests cover ordering ships, stepping them turn by turn, what
 * happens on arrival, nebula slowdown, leaving at once, fuel and drive ranges, and forced retreat
 * beyond supply. Ships are ordered through Order, which commits a move only after the route check
 * allows it. Move_All_Ships_Toward_Stars then runs once per simulated turn.
 */
#include "game/model/ships/movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/diplomacy/events/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/ships/range.h"
#include "game/model/ships/route.h"
#include "game/model/techdata.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class MovementTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    home_ = Add_Star(100, 100);
    far_ = Add_Star(220, 100);  // 4 parsecs
    Add_Colony(0, Add_Planet(home_));
  }
  // Builds a one-ship group ended by -1. If the route check refuses, the ASSERT returns from this
  // helper only, so the test goes on with the ship unordered.
  void Order(int i, int destination) {
    std::int16_t group[] = {static_cast<std::int16_t>(i), -1};
    s_ship_route r;
    Ships_Try_To_Move_To(group, destination, &r);
    ASSERT_EQ(r.allowed, 1);
    Make_Ships_Move_To(group, destination, &r);
  }
  int home_, far_;
};

TEST_F(MovementTest, ShipsTravelTurnByTurnAndArrive) {
  const int scout = Add_Ship(0, home_);
  const int idle = Add_Ship(0, home_);
  ship[idle].mission = 3;
  Order(scout, far_);
  EXPECT_EQ(ship[scout].turns_to_arrival, 4);
  // At speed 1 a ship covers 30 units a turn, so it passes 130, 160 and 190 and lands on 220 at
  // the fourth move.
  const int expected_x[] = {130, 160, 190};
  for (int turn = 0; turn < 3; ++turn) {
    Move_All_Ships_Toward_Stars();
    EXPECT_EQ(ship[scout].status, SHIP_IN_TRANSIT);
    // While moving, the location holds 500 plus the destination star.
    EXPECT_EQ(+ship[scout].location, 500 + far_);
    EXPECT_EQ(+ship[scout].x, expected_x[turn]);
    EXPECT_EQ(ship[scout].turns_to_arrival, 3 - turn);
    EXPECT_FALSE(Player_Bit(star[far_].explored, 0));
  }
  EXPECT_EQ(ship[idle].mission, 0);  // ships at rest lose their mission
  // Resets these star flags before the final move, so the checks below show that arrival sets or
  // clears each one.
  something_interesting_happened[0] = 0;
  star[far_].ignore_combat = 0xFF;
  star[far_].highlight = 1;
  Move_All_Ships_Toward_Stars();
  EXPECT_EQ(ship[scout].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[scout].location, far_);
  EXPECT_EQ(+ship[scout].x, 220);
  EXPECT_TRUE(Player_Bit(star[far_].explored, 0));
  EXPECT_TRUE(Player_Bit(star[far_].explored_this_turn, 0));
  EXPECT_EQ(something_interesting_happened[0], 1);
  EXPECT_EQ(star[far_].ignore_combat, 0);
  EXPECT_EQ(star[far_].highlight, 0);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(MovementTest, NebulaeSlowShipsWithoutANavigator) {
  const int target = Add_Star(400, 100);
  // Best drive speed 3 moves a ship 90 units a turn in open space. The navigator raises the guided
  // ship to 4, which is 120 units.
  player[0].fuel_range = 20;
  player[0].best_drive_speed = 3;
  Add_Nebula(150, 60, 90, 80);  // x 150..239
  const int plain = Add_Ship(0, home_);
  const int guided = Add_Ship(0, home_);
  Hire_Leader(12, 0, LEADER_SHIP_OFFICER);
  Give_Leader_Skill(12, SKILL_NAVIGATOR);
  Post_Officer(12, guided);
  Order(plain, target);
  Order(guided, target);
  EXPECT_EQ(ship[guided].navigator, 1);
  EXPECT_EQ(ship[guided].speed, 4);
  std::vector<int> plain_x, guided_x;
  // Stops once the plain ship arrives. That takes five moves, so both vectors hold five entries.
  for (int turn = 0; turn < 8 && ship[plain].status != SHIP_AT_STAR; ++turn) {
    Move_All_Ships_Toward_Stars();
    plain_x.push_back(ship[plain].x);
    guided_x.push_back(ship[guided].x);
  }
  // Stopped wherever a step lands in the nebula: one parsec a turn inside,
  // the whole speed from the step that leaves it.
  EXPECT_EQ(plain_x, (std::vector<int>{160, 190, 220, 310, 400}));
  // The guided ship keeps its full 120-unit step through the nebula and arrives on the third move.
  // Its later entries repeat 400.
  EXPECT_EQ(guided_x, (std::vector<int>{220, 340, 400, 400, 400}));
  EXPECT_EQ(ship[plain].turns_to_arrival, 0);
}

TEST_F(MovementTest, ShipsLeaveAtOnceWithSpeed255AndNetworkGamesClearTheTurnsExploring) {
  const int i = Add_Ship(0, home_);
  // An ordered ship's location is 1000 plus the destination. With SPEED_AT_ONCE, a single move
  // lands it there.
  ship[i].status = SHIP_ORDERED;
  ship[i].location = static_cast<std::int16_t>(1000 + far_);
  ship[i].speed = SPEED_AT_ONCE;
  star[home_].explored_this_turn = 0xFF;
  game_type = GAME_NETWORK;
  Move_All_Ships_Toward_Stars();
  EXPECT_EQ(ship[i].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[i].x, 220);
  EXPECT_EQ(star[home_].explored_this_turn, 0);
}

TEST_F(MovementTest, ArrivalRulesByOwner) {
  Start_Service_Log();
  star[far_].special = STAR_SPECIAL_VORUN;
  const int colonist = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  // Arrival of player 0's colony ship turns 0xFF into 0xFE, clearing only the lowest bit.
  star[far_].colony_ship_built = 0xFF;
  Make_Ship_Arrive_At_Star(colonist, far_);
  EXPECT_EQ(event_data[EVENT_NEWS_SPECIAL_STAR].state, EVENT_CHOSEN);  // the news of the find
  EXPECT_EQ(event_data[EVENT_NEWS_SPECIAL_STAR].player, 0);
  // Closes the event so the second visitor's arrival can be seen not to reopen it.
  event_data[EVENT_NEWS_SPECIAL_STAR].state = EVENT_OVER;
  EXPECT_EQ(star[far_].colony_ship_built, 0xFE);
  // Only the first visitor discovers it.
  const int second = Add_Ship(1, home_);
  Make_Ship_Arrive_At_Star(second, far_);
  EXPECT_EQ(event_data[EVENT_NEWS_SPECIAL_STAR].state, EVENT_OVER);
  EXPECT_TRUE(Player_Bit(star[far_].explored, 1));
  // An eel forgets its design date; monsters explore nothing.
  const int eel = Add_Ship(OWNER_EEL, home_);
  ship[eel].design.date = 3510;
  // Snapshot of the explored bits, to show that a monster's arrival leaves them unchanged.
  const int stars_explored = star[home_].explored;
  Make_Ship_Arrive_At_Star(eel, home_);
  EXPECT_EQ(+ship[eel].design.date, 0);
  EXPECT_EQ(star[home_].explored, stars_explored);
}

TEST_F(MovementTest, RangesFromFuelCellsAndDrives) {
  New_Galaxy(2);
  // Faster drives add 2 to the drive speed of player 1, who learns no fuel cells and so keeps a
  // fuel range of 0.
  player[1].race_specials[RACE_TRAIT_FASTER_DRIVES] = 1;
  Learn(0, fuel[2].application);
  Learn(0, fuel[3].application);
  Learn(0, drives[2].application);
  Update_All_Ship_Ranges();
  EXPECT_EQ(+player[0].fuel_range, fuel[3].range);
  EXPECT_EQ(+player[1].fuel_range, 0);
  EXPECT_EQ(player[0].best_drive, 2);
  EXPECT_EQ(player[0].best_drive_speed, drives[2].ftl_speed);
  EXPECT_EQ(player[1].best_drive_speed, drives[Best_Warp_Drive(1)].ftl_speed + 2);
  EXPECT_EQ(Calc_Player_FTL_Speed(9), 1);
  EXPECT_EQ(Get_FTL_Speed(9, 0), 0);
  EXPECT_EQ(Get_FTL_Speed(12, 3), 1);
  EXPECT_EQ(Get_FTL_Speed(1, 3), drives[3].ftl_speed + 2);

  const int s = Add_Star(0, 0);
  const int i = Add_Ship(0, s);
  player[0].fuel_range = 6;
  EXPECT_EQ(Ship_Range(i), 6);
  // Bit 11 of the design specials gives the extended range (range x 3 + 1) / 2: here (6 x 3 + 1) /
  // 2 = 9 with integer division.
  Set_Special_Bit(ship[i].design.specials, 11, true);
  EXPECT_EQ(Ship_Range(i), 9);
  EXPECT_EQ(Ship_Range(Add_Ship(OWNER_ZIRODOZ, s)), 255);
}

TEST_F(MovementTest, ShipsOutsideSupplyRangeMustRetreat) {
  New_Galaxy(3);
  const int base = Add_Star(100, 100);
  Add_Colony(0, Add_Planet(base));
  const int near = Add_Star(190, 100);    // 3 parsecs
  const int edge = Add_Star(250, 100);    // 5 parsecs: extended range only
  const int beyond = Add_Star(400, 100);  // 10 parsecs
  // With this range, near (3 parsecs) is in normal range. Edge (5) is reachable only by the ship
  // with bit 11 set, and beyond (10) is out of reach.
  player[0].fuel_range = 4;               // extended (4 x 3 + 1) / 2 = 6
  const int safe = Add_Ship(0, near);
  const int plain_edge = Add_Ship(0, edge);
  const int tanked_edge = Add_Ship(0, edge);
  Set_Special_Bit(ship[tanked_edge].design.specials, 11, true);
  const int lost = Add_Ship(0, beyond);
  // A ship already travelling is left alone even though it is far from any colony.
  const int passing = Add_Moving_Ship(0, 400, 120, base, 1);
  const int foreign = Add_Ship(1, beyond);  // player 1 has no colonies at all
  Lose_Out_Of_Range_Ships();
  EXPECT_EQ(ship[safe].status, SHIP_AT_STAR);
  EXPECT_EQ(ship[tanked_edge].status, SHIP_AT_STAR);
  EXPECT_EQ(ship[passing].status, SHIP_IN_TRANSIT);
  // The ships out of range retreat home at once; an empire without a
  // colony loses them.
  EXPECT_EQ(ship[plain_edge].status, SHIP_IN_TRANSIT);
  // The retreat sends the ship in transit to the player's colony star, base.
  EXPECT_EQ(ship[plain_edge].location, LOCATION_IN_TRANSIT + base);
  EXPECT_EQ(ship[lost].status, SHIP_IN_TRANSIT);
  EXPECT_EQ(ship[foreign].status, SHIP_FREE);

  // An ally's colony keeps ships supplied.
  ship[lost].status = SHIP_AT_STAR;
  ship[lost].location = static_cast<std::int16_t>(beyond);
  ship[lost].x = star[beyond].x;
  ship[lost].y = star[beyond].y;
  Add_Colony(2, Add_Planet(Add_Star(430, 100)));
  Ally(0, 2);
  Lose_Out_Of_Range_Ships();
  EXPECT_EQ(ship[lost].status, SHIP_AT_STAR);
  EXPECT_TRUE(Star_In_Normal_Range_Of_Player(beyond, 0));
  EXPECT_TRUE(Star_In_Extended_Range_Of_Player(edge, 0));
  // Player 1 owns no colony, so edge is outside even a 10-parsec reach of player 1.
  EXPECT_FALSE(Star_In_Range_Of_Player(edge, 1, 10));
}

}  // namespace
