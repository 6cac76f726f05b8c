#include "game/model/ships/route.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/map/geometry.h"
#include "game/model/research/application_ids.h"
#include "game/model/ships/range.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

// A line of stars 60 units (2 parsecs) apart along y = 100, player 0's
// colony at the first, a fuel range of 4 parsecs and FTL speed 1.
class RouteTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    for (int i = 0; i < 6; ++i) line_[i] = Add_Star(100 + 60 * i, 100);
    Add_Colony(0, Add_Planet(line_[0]));
  }
  s_ship_route Route(std::vector<std::int16_t> ships, int destination) {
    ships.push_back(-1);
    s_ship_route r;
    std::memset(&r, 0xEE, sizeof r);
    Ships_Try_To_Move_To(ships.data(), destination, &r);
    return r;
  }
  int line_[6];
};

struct Expect {
  int turns, allowed, speed, black_hole, no_drive, out_of_range, navigator, wormhole, jumpgates,
      stargates;
};

void Check(const s_ship_route& r, const Expect& e, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(r.turns, e.turns);
  EXPECT_EQ(r.allowed, e.allowed);
  EXPECT_EQ(r.speed, e.speed);
  EXPECT_EQ(r.black_hole, e.black_hole);
  EXPECT_EQ(r.no_drive, e.no_drive);
  EXPECT_EQ(r.out_of_range, e.out_of_range);
  EXPECT_EQ(r.navigator, e.navigator);
  EXPECT_EQ(r.wormhole, e.wormhole);
  EXPECT_EQ(r.jumpgates, e.jumpgates);
  EXPECT_EQ(r.stargates, e.stargates);
  EXPECT_EQ(r.hyperspace_flux, 0);
  EXPECT_EQ(r.unused_1 + r.unused_3, 0);
}

TEST_F(RouteTest, RouteBytes) {
  const int scout = Add_Ship(0, line_[0]);
  // Two parsecs at speed 1; four parsecs; already there.
  Check(Route({static_cast<std::int16_t>(scout)}, line_[1]), {2, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        "plain");
  Check(Route({static_cast<std::int16_t>(scout)}, line_[2]), {4, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        "at the edge of range");
  Check(Route({static_cast<std::int16_t>(scout)}, line_[0]), {0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        "already there");
  // Out of range: the parsecs from the nearest other colony star.
  s_ship_route r = Route({static_cast<std::int16_t>(scout)}, line_[4]);
  Check(r, {255, 0, 0, 0, 0, 1, 0, 0, 0, 0}, "out of range");
  EXPECT_EQ(r.parsecs_to_range, 8);
  // No drive: only the star it is at.
  player[0].best_drive_speed = 0;
  Check(Route({static_cast<std::int16_t>(scout)}, line_[1]), {255, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        "no drive");
  Check(Route({static_cast<std::int16_t>(scout)}, line_[4]), {255, 0, 0, 0, 1, 1, 0, 0, 0, 0},
        "no drive, out of range");
  Check(Route({static_cast<std::int16_t>(scout)}, line_[0]), {0, 1, 0, 0, 1, 0, 0, 0, 0, 0},
        "no drive, staying");
  player[0].best_drive_speed = 1;
  // The destination's wormhole partner, once explored, brings it in range.
  Link_Wormhole(line_[5], line_[1]);
  EXPECT_EQ(Route({static_cast<std::int16_t>(scout)}, line_[5]).out_of_range, 1);
  star[line_[1]].explored = 1;
  Check(Route({static_cast<std::int16_t>(scout)}, line_[5]), {10, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        "in range through a wormhole");
  // Through the wormhole of the star the group is at: one turn.
  Link_Wormhole(line_[0], line_[4]);
  Check(Route({static_cast<std::int16_t>(scout)}, line_[4]), {1, 1, 255, 0, 0, 0, 0, 1, 0, 0},
        "wormhole");
  // Stargates at both ends: one turn, even to the star the fleet is at.
  star[line_[0]].stargate = 1;
  star[line_[2]].stargate = 1;
  Check(Route({static_cast<std::int16_t>(scout)}, line_[2]), {1, 1, 255, 0, 0, 0, 0, 0, 0, 1},
        "stargates");
  Check(Route({static_cast<std::int16_t>(scout)}, line_[0]), {1, 1, 255, 0, 0, 0, 0, 0, 0, 1},
        "stargate to itself");
  // Jump gates add 3 to the speed.
  star[line_[1]].jumpgate = star[line_[0]].jumpgate = 1;
  Check(Route({static_cast<std::int16_t>(scout)}, line_[1]), {1, 1, 4, 0, 0, 0, 0, 0, 1, 0},
        "jump gates");
}

TEST_F(RouteTest, BlackHolesAndNavigators) {
  const int hole = Add_Black_Hole(130, 120);
  Initialize_Black_Hole_Blocks(BLACK_HOLE_BLOCK_DISTANCE);
  // The hole also cuts the supply line: a second colony keeps line 1 in range.
  Add_Colony(0, Add_Planet(line_[2]));
  const int scout = Add_Ship(0, line_[0]);
  const int other = Add_Ship(0, line_[0]);
  Check(Route({static_cast<std::int16_t>(scout)}, line_[1]), {255, 0, 0, 1, 0, 0, 0, 0, 0, 0},
        "black hole");
  // A navigator (level 0, basic grade: +1) in the group excuses it and
  // speeds the group up.
  Hire_Leader(30, 0, LEADER_SHIP_OFFICER);
  Give_Leader_Skill(30, SKILL_NAVIGATOR);
  Post_Officer(30, other);
  Check(Route({static_cast<std::int16_t>(scout), static_cast<std::int16_t>(other)}, line_[1]),
        {1, 1, 2, 0, 0, 0, 1, 0, 0, 0}, "navigator");
  // Still on the way: no help.
  leaders[30].eta = 1;
  Check(Route({static_cast<std::int16_t>(scout), static_cast<std::int16_t>(other)}, line_[1]),
        {255, 0, 0, 1, 0, 0, 0, 0, 0, 0}, "navigator not arrived");
  leaders[30].eta = 0;
  // The advanced grade: level / 3 + 1.
  Give_Leader_Skill(30, SKILL_NAVIGATOR + 1);
  leaders[30].experience = 1000;  // level 4
  EXPECT_EQ(Route({static_cast<std::int16_t>(other)}, line_[1]).speed, 1 + 4 / 3 + 1);
  // In open space the segment itself is tested.
  const int drifting = Add_Moving_Ship(0, 100, 140, line_[1], 1);
  Check(Route({static_cast<std::int16_t>(drifting)}, line_[1]), {255, 0, 0, 1, 0, 0, 0, 0, 0, 0},
        "open space");
  (void)hole;
}

TEST_F(RouteTest, PortalsAndAlliesAndMonsters) {
  const int home = Set_Attackers_Home(400, 400);
  const int scout = Add_Ship(0, line_[0]);
  EXPECT_EQ(Route({static_cast<std::int16_t>(scout)}, home).allowed, 0);
  star[line_[0]].dimensional_portal = 1;
  Check(Route({static_cast<std::int16_t>(scout)}, home), {1, 1, 255, 0, 0, 0, 0, 0, 0, 0},
        "portal");
  // An ally's colony extends the range.
  Add_Colony(1, Add_Planet(line_[4]));
  EXPECT_EQ(Route({static_cast<std::int16_t>(scout)}, line_[5]).out_of_range, 1);
  Ally(0, 1);
  EXPECT_EQ(Route({static_cast<std::int16_t>(scout)}, line_[5]).allowed, 1);
  // A monster goes anywhere at speed 1.
  const int amoeba = Add_Ship(10, line_[5]);
  Check(Route({static_cast<std::int16_t>(amoeba)}, line_[0]), {10, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        "monster");
  EXPECT_EQ(N_Turns_To_Star(amoeba, line_[0]), 10);
  EXPECT_EQ(N_Turns_To_Star(scout, line_[0]), 0);
}

TEST_F(RouteTest, OrdersGoIntoTheShips) {
  const int a = Add_Ship(0, line_[0]);
  const int colonist = Add_Ship(0, line_[0], 0, SHIP_TYPE_COLONY);
  ship[colonist].design.weapon[0].weapon = 7;  // planet chosen for automatic colonisation
  ship[colonist].design.weapon[1].weapon = 1;
  std::int16_t group[] = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(colonist), -1};
  s_ship_route r;
  Ships_Try_To_Move_To(group, line_[1], &r);
  Make_Ships_Move_To(group, line_[1], &r);
  for (int i : {a, colonist}) {
    EXPECT_EQ(ship[i].status, SHIP_ORDERED);
    EXPECT_EQ(+ship[i].location, 1000 + line_[1]);
    EXPECT_EQ(ship[i].turns_to_arrival, 2);
    EXPECT_EQ(ship[i].speed, 1);
  }
  EXPECT_EQ(+ship[colonist].design.weapon[0].weapon, -1);
  EXPECT_EQ(+ship[colonist].design.weapon[1].weapon, 0);
  // Ordered again before leaving: still ordered, new star.
  Ships_Try_To_Move_To(group, line_[2], &r);
  Make_Ships_Move_To(group, line_[2], &r);
  EXPECT_EQ(+ship[a].location, 1000 + line_[2]);
  // Back to the star it is at: stays, at rest.
  Ships_Try_To_Move_To(group, line_[0], &r);
  Make_Ships_Move_To(group, line_[0], &r);
  EXPECT_EQ(ship[a].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[a].location, line_[0]);
  // A ship in space takes the new destination at once and keeps travelling.
  const int b = Add_Moving_Ship(0, 130, 100, line_[2], 1);
  std::int16_t alone[] = {static_cast<std::int16_t>(b), -1};
  Ships_Try_To_Move_To(alone, line_[1], &r);
  Make_Ships_Move_To(alone, line_[1], &r);
  EXPECT_EQ(ship[b].status, SHIP_IN_TRANSIT);
  EXPECT_EQ(+ship[b].location, 500 + line_[1]);
  EXPECT_EQ(ship[b].turns_to_arrival, 1);
}

// A list that names a record out of play (free, waiting in a build queue,
// scrapped, eaten) orders only the ships in play; the record keeps its
// status and place, and a leftover place of its does not set how the others
// leave.
TEST_F(RouteTest, OnlyShipsInPlayAreOrdered) {
  for (const std::uint8_t status : {SHIP_FREE, SHIP_IN_QUEUE, SHIP_SCRAPPED, SHIP_EATEN}) {
    SCOPED_TRACE(+status);
    const int in_play = Add_Ship(0, line_[0]);
    const int out = Add_Ship(0, line_[0]);
    ship[out].status = status;
    ship[out].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + line_[3]);
    std::int16_t group[] = {static_cast<std::int16_t>(out), static_cast<std::int16_t>(in_play), -1};
    s_ship_route r;
    Ships_Try_To_Move_To(group + 1, line_[1], &r);
    ASSERT_EQ(r.allowed, 1);
    Make_Ships_Move_To(group, line_[1], &r);
    EXPECT_EQ(ship[out].status, status);
    EXPECT_EQ(+ship[out].location, LOCATION_IN_TRANSIT + line_[3]);
    EXPECT_EQ(ship[in_play].status, SHIP_ORDERED);
    EXPECT_EQ(+ship[in_play].location, LOCATION_ORDERED + line_[1]);
  }
}

TEST_F(RouteTest, WhoMayBeOrdered) {
  const int at = Add_Ship(0, line_[0]);
  const int moving = Add_Moving_Ship(0, 200, 100, line_[3], 1);
  const int theirs = Add_Ship(1, line_[0]);
  const int monster = Add_Ship(12, line_[0]);
  EXPECT_TRUE(Can_Order_Ship(at));
  EXPECT_TRUE(Player_Can_Order_Ship(0, at));
  EXPECT_FALSE(Player_Can_Order_Ship(0, theirs));
  EXPECT_FALSE(Can_Order_Ship(monster));
  EXPECT_FALSE(Can_Order_Ship(moving));
  ship[at].status = SHIP_REFIT;
  EXPECT_FALSE(Can_Order_Ship(at));
  // Redirection in flight: anywhere, or near a star with a redirection
  // station of the owner.
  Learn(0, APP_STATION_REDIRECT_2);
  EXPECT_FALSE(Can_Order_Ship(moving));
  star[line_[5]].redirect_5 = 1;  // 7 parsecs away
  EXPECT_FALSE(Can_Order_Ship(moving));
  star[line_[4]].redirect_5 = 1;  // 5 parsecs
  EXPECT_TRUE(Can_Order_Ship(moving));
  star[line_[4]].redirect_5 = 0;
  star[line_[3]].redirect_2 = 1;  // 3 parsecs
  EXPECT_FALSE(Can_Order_Ship(moving));
  star[line_[1]].redirect_2 = 1;  // 2 parsecs
  EXPECT_TRUE(Can_Order_Ship(moving));
  Learn(0, APP_REDIRECT_ANYWHERE);
  star[line_[1]].redirect_2 = 0;
  star[line_[3]].redirect_2 = 0;
  EXPECT_TRUE(Can_Order_Ship(moving));
}

TEST_F(RouteTest, TurnCountsForPlanning) {
  player[0].best_drive_speed = 2;
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[0], line_[0]), 0);
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[0], line_[5]), 5);
  Link_Wormhole(line_[0], line_[5]);
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[0], line_[5]), 1);
  star[line_[1]].jumpgate = star[line_[4]].jumpgate = 1;
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[1], line_[4]), 2);
  player[0].best_drive_speed = 2;
  Add_Black_Hole(250, 110);
  Initialize_Black_Hole_Blocks(BLACK_HOLE_BLOCK_DISTANCE);
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[2], line_[3]), -1);
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[1], line_[4]), 2);  // the gates jump it
  player[0].best_drive_speed = 0;
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[0], line_[2]), -1);
  // Nebulae stop the planning count.
  player[0].best_drive_speed = 3;
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[2], line_[0]), 2);
  Add_Nebula(100, 80, 130, 40);
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star(0, line_[2], line_[0]), 4);  // a parsec a turn inside
}

TEST_F(RouteTest, OtherPlayersETAsAndTheNearestOwnStar) {
  const int theirs = Add_Moving_Ship(1, 100, 100, line_[3], 2);
  const int mine = Add_Moving_Ship(0, 100, 100, line_[3], 2);
  ship[theirs].turns_to_arrival = ship[mine].turns_to_arrival = 99;
  Update_Ship_ETAs(0);
  EXPECT_EQ(ship[theirs].turns_to_arrival, 3);
  EXPECT_EQ(ship[mine].turns_to_arrival, 99);
  // An interdictor of player 0 at the destination slows the others.
  star[line_[3]].interdictor = 1;
  Update_Ship_ETAs(0);
  EXPECT_EQ(ship[theirs].turns_to_arrival, 5);  // one parsec a turn within 3 of it

  Add_Colony(0, Add_Planet(line_[2]));
  const int lost = Add_Moving_Ship(0, 290, 100, line_[5], 1);
  std::int16_t group[] = {static_cast<std::int16_t>(lost), -1};
  EXPECT_EQ(Nearest_Star_To_XY(group), line_[2]);
  star[line_[2]].blockaded = 1;
  EXPECT_EQ(Nearest_Star_To_XY(group), line_[0]);
  star[line_[0]].blockaded = 1;
  EXPECT_EQ(Nearest_Star_To_XY(group), -1);
}

}  // namespace
