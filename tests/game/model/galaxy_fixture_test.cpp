// The fixture-galaxy builder the rule tests stand on.
#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/map/nebula.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class GalaxyFixtureTest : public GalaxyTest {};

// New_Galaxy(3) makes player 0 human and the others computers, and marks players past the count as
// eliminated.
TEST_F(GalaxyFixtureTest, BuildsASoundGalaxy) {
  New_Galaxy(3);
  EXPECT_EQ(NUM_PLAYERS, 3);
  EXPECT_EQ(player[0].objective, OBJECTIVE_HUMAN);
  EXPECT_NE(player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(player[3].eliminated, 1);
  const int a = Add_Star(10, 20, "Alpha");
  const int b = Add_Star(70, 20);
  EXPECT_EQ(NUM_STARS, 2);
  // An unnamed star is named "Star" plus its index.
  EXPECT_STREQ(star[b].name, "Star 1");
  const int p = Add_Planet(a);
  const int q = Add_Planet(a, PLANET_TYPE_GAS_GIANT, 4);
  // With no orbit given the planet takes orbit 0; an explicit orbit 4 fills that slot of the star.
  EXPECT_EQ(planet[p].orbit, 0);
  EXPECT_EQ(+star[a].planet[4], q);
  const int c = Add_Colony(1, p, 3);
  EXPECT_EQ(colony[c].population, 3);
  EXPECT_TRUE(Player_Bit(star[a].has_colony, 1));
  EXPECT_TRUE(Player_Bit(star[a].explored, 1));
  const int s = Add_Ship(1, a, 3);
  EXPECT_EQ(ship[s].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[s].x, 10);
  const int m = Add_Moving_Ship(2, 30, 20, b, 2);
  // A moving ship's location is 500 plus its destination star.
  EXPECT_EQ(+ship[m].location, 500 + b);
  EXPECT_EQ(NUM_SHIPS, 2);
  Hire_Leader(4, 1, LEADER_SHIP_OFFICER);
  Post_Officer(4, s);
  Hire_Leader(9, 1, LEADER_COLONY_LEADER);
  Post_Colony_Leader(9, a);
  Link_Wormhole(a, b);
  EXPECT_EQ(star[b].wormhole, a);
  const int n = Add_Nebula(100, 100, 30, 30);
  // The nebula at 100,100 with size 30 holds 129,129, but not x = 132.
  EXPECT_TRUE(Point_Is_In_Nebula_N(129, 129, n));
  EXPECT_FALSE(Point_Is_In_Nebula_N(132, 100, n));
  // A consistent galaxy reports 0 broken links.
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(GalaxyFixtureTest, CheckFindsBrokenLinks) {
  const int a = Add_Star(10, 20);
  const int c = Add_Colony(0, Add_Planet(a));
  const int s = Add_Ship(0, a);
  Hire_Leader(2, 0, LEADER_SHIP_OFFICER);
  Post_Officer(2, s);
  ASSERT_EQ(Check_Galaxy(), 0);
  // A link broken on one side counts as 1.
  ship[s].officer = -1;  // the leader still names the ship
  EXPECT_EQ(Check_Galaxy(), 1);
  ship[s].officer = 2;
  star[a].has_colony = 0;  // the colony bit is lost
  EXPECT_EQ(Check_Galaxy(), 1);
  star[a].has_colony = 1;
  colony[c].planet = 5;
  // The colony and the planet no longer point at each other, so there are 2 broken links.
  EXPECT_EQ(Check_Galaxy(), 2);  // neither side names the other
}

}  // namespace
