/*
 * Checks the read-only star queries over the galaxy records. They cover how a location code splits
 * into a kind and a star, what a system holds, outpost and colony stars, and home stars. They also
 * cover who owns a star as one player sees it, gate and visit bits, ships at a map position, and
 * the planet-orbit link check. Each test builds its map with the fixture's Add_ helpers, and
 * several end with Check_Galaxy() at 0 to show the records stay consistent.
 */
#include "game/model/queries/star_queries.h"

#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/queries/checks.h"
#include "game/model/queries/location.h"
#include "game/model/queries/ship_queries.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class StarQueriesTest : public GalaxyTest {};

TEST_F(StarQueriesTest, LocationCodes) {
  // Codes 0 to 499 are kind 0. Codes 500 to 999 are kind 1 with 500 taken off. From 1000 the code
  // is kind 2 with 1000 taken off the star, but the absolute location drops 1000 only up to 1071:
  // 1071 gives 71, while 1072 stays 1072 with star 72. 1500 and -1 come back unchanged as kind 0.
  const struct {
    int code, absolute, kind, star;
  } cases[] = {
      {0, 0, 0, 0},         {71, 71, 0, 71},      {500, 0, 1, 0},        {571, 71, 1, 71},
      {999, 499, 1, 499},   {1000, 0, 2, 0},      {1071, 71, 2, 71},     {1072, 1072, 2, 72},
      {1200, 1200, 2, 200}, {1499, 1499, 2, 499}, {1500, 1500, 0, 1500}, {-1, -1, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Absolute_Location(c.code), c.absolute) << c.code;
    // Starting s at -7 shows the star is written for every code, -1 included.
    std::int16_t s = -7;
    EXPECT_EQ(Actual_Star_Id(c.code, &s), c.kind) << c.code;
    EXPECT_EQ(s, c.star) << c.code;
  }
}

TEST_F(StarQueriesTest, WhatIsAtAStar) {
  const int empty = Add_Star(10, 10);
  const int belt = Add_Star(50, 10);
  Add_Planet(belt, PLANET_TYPE_ASTEROIDS, 2);
  const int rich = Add_Star(90, 10);
  const int gas = Add_Planet(rich, PLANET_TYPE_GAS_GIANT, 0);
  const int second = Add_Planet(rich, PLANET_TYPE_PLANET, 3);
  const int third = Add_Planet(rich, PLANET_TYPE_PLANET, 4);
  // A gas giant with no food per farmer leaves two food planets.
  planet[gas].food_per_farmer = 0;
  const int hole = Add_Black_Hole(200, 200);

  EXPECT_TRUE(Empty_System(empty));
  // An asteroid belt is a satellite but not a planet, so the system is not empty yet has no
  // planets.
  EXPECT_EQ(N_Satellites(belt), 1);
  EXPECT_EQ(N_Planets_In_System(belt), 0);
  EXPECT_TRUE(No_Planets_In_System(belt));
  EXPECT_FALSE(Empty_System(belt));
  EXPECT_EQ(N_Satellites(rich), 3);
  EXPECT_EQ(N_Planets_In_System(rich), 2);
  EXPECT_EQ(N_Food_Planets_In_System(rich), 2);
  EXPECT_TRUE(Habitable_Spectral_Class(rich));
  EXPECT_FALSE(Habitable_Spectral_Class(hole));
  // Planet_Index looks a planet up by orbit and gives -1 for an empty orbit. Planet_Number is the
  // rank among the star's satellites, so orbits 0, 3 and 4 give 0, 1 and 2.
  EXPECT_EQ(Planet_Index(rich, 3), second);
  EXPECT_EQ(Planet_Index(rich, 1), -1);
  EXPECT_EQ(Planet_Type(rich, 0), PLANET_TYPE_GAS_GIANT);
  EXPECT_EQ(Planet_Number(gas), 0);
  EXPECT_EQ(Planet_Number(second), 1);
  EXPECT_EQ(Planet_Number(third), 2);

  // Outpost stars: outposts only.
  EXPECT_FALSE(Is_Colony_Star(rich));
  // One outpost makes the star both a colony star and an outpost star.
  Add_Outpost(1, second);
  EXPECT_TRUE(Is_Colony_Star(rich));
  EXPECT_TRUE(Has_Colony(rich));
  EXPECT_TRUE(Star_Is_Outpost_Star(rich));
  EXPECT_TRUE(Planet_Has_Outpost(second));
  EXPECT_TRUE(Player_Has_Outpost(1, rich));
  EXPECT_FALSE(Player_Has_Outpost(0, rich));
  Add_Outpost(1, third);
  EXPECT_TRUE(Star_Is_Outpost_Star(rich));
  const int full = Add_Colony(0, gas);
  // A full colony ends outpost-star status even though the outposts remain.
  EXPECT_FALSE(Star_Is_Outpost_Star(rich));
  EXPECT_EQ(Star_Id_From_Colony_Id(full), rich);
  EXPECT_EQ(Star_Id_From_Colony_Id(-1), -1);
  // A colony with no planet maps to no star; the planet is put back so Check_Galaxy passes.
  colony[full].planet = -1;
  EXPECT_EQ(Star_Id_From_Colony_Id(full), -1);
  colony[full].planet = static_cast<std::int16_t>(gas);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(StarQueriesTest, HomeStarsAndTheSpecialStar) {
  New_Galaxy(3);
  const int vorun = Add_Star(10, 10, "Vorun");
  const int home = Add_Star(60, 10);
  Add_Planet(home);
  const int p = Add_Planet(home);
  // Both players name the same planet, and the query returns 2, the higher-numbered.
  player[1].home_planet = static_cast<std::int16_t>(p);
  player[2].home_planet = static_cast<std::int16_t>(p);
  EXPECT_EQ(Players_Home_Star(home), 2);
  EXPECT_TRUE(Is_Home_Star(home));
  EXPECT_EQ(Players_Home_Star(vorun), -1);
  // Only the name given to Add_Star marks this star; no special is set.
  EXPECT_TRUE(Star_Is_Vorun(vorun));
  EXPECT_FALSE(Star_Is_Vorun(home));
}

TEST_F(StarQueriesTest, OwnersAsTheHumanSeesThem) {
  New_Galaxy(4);
  const int s = Add_Star(10, 10);
  Add_Colony(2, Add_Planet(s));
  Add_Colony(2, Add_Planet(s));
  Add_Colony(3, Add_Planet(s));
  Add_Colony(3, Add_Planet(s));
  // counts gets one entry per player and owners the number of owners counted; the last argument
  // limits counting to owners player 0 knows.
  std::int16_t counts[8], owners;
  Colony_Owners(s, counts, &owners, false);
  EXPECT_EQ(owners, 2);
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(N_Colony_Owners(s), 2);
  // The human has met nobody: unknown colonies do not count.
  Colony_Owners(s, counts, &owners, true);
  EXPECT_EQ(owners, 0);
  EXPECT_EQ(Star_Owner(s, 0), -1);
  EXPECT_FALSE(Contact_With_One_Colony(s));
  // After meeting player 3, only its colonies are known, so it owns the star for player 0.
  Meet(0, 3);
  EXPECT_EQ(Star_Owner(s, 0), 3);
  EXPECT_TRUE(Contact_With_One_Colony(s));
  // An omniscient player counts everyone; a tie goes to the lower number.
  player[0].race_specials[RACE_TRAIT_OMNISCIENT] = 1;
  // Players 2 and 3 tie with two colonies each.
  EXPECT_EQ(Star_Owner(s, 0), 2);
  player[0].race_specials[RACE_TRAIT_OMNISCIENT] = 0;
  player[0].omniscient = 1;  // a leader with galactic lore
  EXPECT_EQ(Star_Owner(s, 0), 2);
  player[0].omniscient = 0;
  // The human's own colony wins over more colonies of another.
  EXPECT_TRUE(Enemy_Has_Colony_At_Star(s));
  Add_Colony(0, Add_Planet(s));
  EXPECT_EQ(Star_Owner(s, 1), 0);
  EXPECT_TRUE(Player_Has_Colony(0, s));
  EXPECT_FALSE(Player_Has_Colony(1, s));
  EXPECT_FALSE(Contact_With_Player(0, 1));
  EXPECT_TRUE(Contact_With_Player(0, 3));
  // New_Galaxy(4) makes players 0 to 3, so 4 and -1 are outside the game.
  EXPECT_FALSE(Contact_With_Player(0, 4));  // not in the game
  EXPECT_FALSE(Contact_With_Player(0, -1));
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(StarQueriesTest, KnowledgeGatesAndHumans) {
  New_Galaxy(3);
  const int s = Add_Star(10, 10);
  const int t = Add_Star(40, 10);
  // Gates are per-player bit sets, here with one bit each.
  star[s].stargate = With_Player_Bit(0, 1, true);
  star[s].jumpgate = With_Player_Bit(0, 2, true);
  star[t].artemis_net = With_Player_Bit(0, 1, true);
  star[t].dimensional_portal = With_Player_Bit(0, 0, true);
  EXPECT_TRUE(Player_Has_Stargate(1, s));
  EXPECT_FALSE(Player_Has_Stargate(0, s));
  EXPECT_TRUE(Player_Has_Jumpgate(2, s));
  EXPECT_TRUE(Player_Has_Artemis_Net(&player[1], &star[t]));
  EXPECT_FALSE(Player_Has_Artemis_Net(&player[0], &star[t]));
  EXPECT_TRUE(Player_Has_Dimensional_Portal(&player[0], &star[t]));
  EXPECT_TRUE(Star_Has_Artemis_Net(&star[t]));
  EXPECT_FALSE(Star_Has_Dimensional_Portal(&star[s]));
  star[t].special = STAR_SPECIAL_MONSTER;
  EXPECT_FALSE(Player_Sighted_Monster(0, t));
  // Visit flags are set for player 0 only, and a monster counts as sighted only at a visited star.
  Set_All_Visited_Flags();
  EXPECT_TRUE(Player_Has_Visited(0, s));
  EXPECT_TRUE(Player_Has_Visited(0, t));
  EXPECT_FALSE(Player_Has_Visited(1, t));
  EXPECT_TRUE(Player_Sighted_Monster(0, t));
  // Counts the players with OBJECTIVE_HUMAN who are not eliminated.
  EXPECT_EQ(Get_N_Remaining_Humans(), 1);
  player[2].objective = OBJECTIVE_HUMAN;
  EXPECT_EQ(Get_N_Remaining_Humans(), 2);
  player[0].eliminated = 1;
  EXPECT_EQ(Get_N_Remaining_Humans(), 1);
}

TEST_F(StarQueriesTest, ShipsAtMapPositions) {
  const int a = Add_Star(10, 10);
  const int b = Add_Star(40, 10);
  const int home = Set_Attackers_Home(300, 300);
  // Star lookup needs the exact position: one unit off gives -1.
  EXPECT_EQ(XY_To_Star_Id(40, 10), b);
  EXPECT_EQ(XY_To_Star_Id(300, 300), home);
  EXPECT_EQ(XY_To_Star_Id(41, 10), -1);
  EXPECT_EQ(First_Ship_Orbiting_Star(&star[a]), -1);
  const int s0 = Add_Ship(1, b);
  const int s1 = Add_Ship(0, a);
  const int s2 = Add_Ship(0, a);
  const int s3 = Add_Ship(1, a);
  // This ship is moving and not at star a, so it appears in no result for a below.
  Add_Moving_Ship(0, 20, 10, b, 1);
  // The lowest-numbered ship record at the star comes first.
  EXPECT_EQ(First_Ship_Orbiting_Star(&star[a]), s1);
  std::int16_t ships[MAX_SHIPS];
  // A count of 0 on entry means no limit; on return it holds how many ships were found.
  std::int16_t count = 0;  // no limit
  Star_XY_To_Ship_Id(&star[a], ships, &count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(ships[2], s3);
  // A count of 2 caps the list at two ships.
  count = 2;
  Star_XY_To_Ship_Id(&star[a], ships, &count);
  EXPECT_EQ(count, 2);
  // A freed record is no ship.
  ship[s1].status = SHIP_FREE;
  EXPECT_EQ(First_Ship_Orbiting_Star(&star[a]), s2);
  // Player 0's moving ship counts and the freed one does not.
  EXPECT_EQ(N_Player_Ships(0), 2);
  EXPECT_EQ(N_Player_Ships(1), 2);
  ship[s0].status = SHIP_REFIT;
  // A ship under refit is not counted.
  EXPECT_EQ(N_Player_Ships(1), 1);
}

TEST_F(StarQueriesTest, PlanetIndexLinkCheckCountsBrokenOrbits) {
  const int s = Add_Star(10, 10);
  Add_Planet(s, PLANET_TYPE_PLANET, 0);
  const int p = Add_Planet(s, PLANET_TYPE_PLANET, 1);
  EXPECT_EQ(Confirm_Planet_And_Star_Index_Link("test"), 0);
  // Two planets in one orbit make one broken link, which Check_Galaxy also reports.
  planet[p].orbit = 0;  // a second planet claiming orbit 0
  EXPECT_EQ(Confirm_Planet_And_Star_Index_Link("test"), 1);
  EXPECT_GT(Check_Galaxy(), 0);
}

}  // namespace
