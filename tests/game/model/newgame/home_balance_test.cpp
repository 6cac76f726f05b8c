/*
 * Checks the start-of-game tuning of home worlds. Twiddle_Initial_Homeworld first sets the jobs of
 * one home colony so that food and industry upkeep are met, then balances workers against
 * scientists. It also clears some specials at the home star and releases a leader marooned there.
 * Twiddle_Initial_Homeworlds also hands out treasury, freighters and ships, but only at an
 * advanced tech level. Before each test the fixture makes colony home player 0's capital on its
 * home planet.
 */
#include "game/model/newgame/home_balance.h"

#include <gtest/gtest.h>

#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/settings.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

using colony_test::ColonyRulesTest;

// Counts the units of colony c whose packed job equals job; each match adds the bool as 1.
int Count_Jobs(int c, int job) {
  int n = 0;
  for (int u = 0; u < colony[c].population; ++u) n += Pop_Job(colony[c].pop_unit[u]) == job;
  return n;
}

// A government with its capital here, as a home world starts.
class HomeBalanceTest : public ColonyRulesTest {
 protected:
  void SetUp() override {
    ColonyRulesTest::SetUp();
    player[0].race_specials[0] = 3;
    // Naming this planet as player 0's home and giving the colony a capital makes it the home
    // world the routines adjust.
    player[0].home_planet = static_cast<std::int16_t>(home_planet);
    colony[home].building[BUILDING_CAPITAL] = 1;
  }
};

TEST_F(HomeBalanceTest, JobsFeedTheColonyThenBalanceIndustryAndResearch) {
  // 3 food a farmer, 3 industry a worker, 3 research a scientist; 8 units eat 8.
  colony_test::Set_Same_Units(home, 0, JOB_FARMER, 8);
  Twiddle_Initial_Homeworld(home);
  // Three farmers feed it; workers follow until industry passes research
  // (9 against 6), and the last of them goes back to research.
  EXPECT_EQ(Count_Jobs(home, JOB_FARMER), 3);
  EXPECT_EQ(Count_Jobs(home, JOB_WORKER), 2);
  EXPECT_EQ(Count_Jobs(home, JOB_SCIENTIST), 3);
  // Two workers and three scientists at 3 each give these totals.
  EXPECT_EQ(+colony[home].industry, 6);
  EXPECT_EQ(+colony[home].research, 9);
  EXPECT_GE(+colony[home].food, +colony[home].food_upkeep);
  // The home star is also marked as having built a colony ship for player 0.
  EXPECT_TRUE(Player_Bit(star[home_star].colony_ship_built, 0));
}

TEST_F(HomeBalanceTest, APlanetThatCannotFarmKeepsNoFarmers) {
  Planet(2, 0, 1, 2, 0);  // a barren world
  colony_test::Set_Same_Units(home, 0, JOB_FARMER, 6);
  Twiddle_Initial_Homeworld(home);
  // All six units start as farmers, so with farmable at 0 every one of them is moved off the land.
  EXPECT_EQ(colony[home].farmable, 0);
  EXPECT_EQ(Count_Jobs(home, JOB_FARMER), 0);
}

TEST_F(HomeBalanceTest, IndustryUpkeepIsCoveredFirst) {
  // Androids need 2 industry each and cannot farm; as scientists the colony
  // would fall short.
  Planet(2, 0, 1, 0, 0);
  colony_test::Set_Same_Units(home, RACE_CODE_ANDROID, JOB_SCIENTIST, 10);
  for (int u = 0; u < 10; ++u) {
    colony[home].pop_unit[u] = Pop_With_Loyalty(colony[home].pop_unit[u], 0);
  }
  // All ten units start as scientists, so the call has to move some of them to industry.
  Twiddle_Initial_Homeworld(home);
  EXPECT_GE(+colony[home].industry, +colony[home].industry_upkeep);
  EXPECT_GT(Count_Jobs(home, JOB_WORKER), 0);
  EXPECT_EQ(Count_Jobs(home, JOB_FARMER), 0);
}

TEST_F(HomeBalanceTest, HomeStarsLoseTheirUnwantedSpecials) {
  colony_test::Set_Same_Units(home, 0, JOB_FARMER, 4);
  struct Case {
    int special;
    int after;
  };
  // Specials 2, 3, 6 and 7 are cleared and 1 and 9 are kept; the planet's special 4 goes only with
  // star specials 6 and 7.
  for (const Case k : {Case{2, 0}, Case{3, 0}, Case{6, 0}, Case{7, 0}, Case{1, 1}, Case{9, 9}}) {
    star[home_star].special = static_cast<std::uint8_t>(k.special);
    // Reset each round, since the 6 and 7 cases clear it.
    planet[home_planet].special = 4;
    Twiddle_Initial_Homeworld(home);
    EXPECT_EQ(star[home_star].special, k.after) << k.special;
    EXPECT_EQ(planet[home_planet].special, (k.special == 6 || k.special == 7) ? 0 : 4) << k.special;
  }
  // A marooned leader there is released; artifacts stay, marked.
  star[home_star].special = STAR_SPECIAL_MAROONED_LEADER;
  leaders[5].status = LEADER_STATUS_MAROONED;
  leaders[5].location = static_cast<std::int16_t>(home_star);
  // Clearing the special also takes the leader out of play.
  Twiddle_Initial_Homeworld(home);
  EXPECT_EQ(star[home_star].special, 0);
  EXPECT_EQ(leaders[5].status, LEADER_STATUS_NOT_IN_PLAY);
  star[home_star].special = 10;
  Twiddle_Initial_Homeworld(home);
  EXPECT_EQ(star[home_star].special, 10);
  EXPECT_EQ(star[home_star].reserved_112, 1);
}

TEST_F(HomeBalanceTest, OnlyTheAdvancedStartHandsOutMoneyFreightersAndShips) {
  colony_test::Set_Same_Units(home, 0, JOB_FARMER, 6);
  player[0].home_planet = static_cast<std::int16_t>(home_planet);
  player[0].treasury = 50;
  settings.tech_level = 0;
  // At tech level 0 nothing is handed out: the treasury stays 50, and there are no freighters, no
  // ships and no colonisation claim on the home star.
  Twiddle_Initial_Homeworlds();
  EXPECT_EQ(+player[0].treasury, 50);
  EXPECT_EQ(+player[0].freighters, 0);
  EXPECT_EQ(NUM_SHIPS, 0);
  EXPECT_EQ(star[home_star].colonize_player, 0);

  settings.tech_level = 2;
  player[0].race_specials[RACE_TRAIT_MONEY] = 1;
  Twiddle_Initial_Homeworlds();
  // At tech level 2 with the money trait the treasury goes from 50 to 300, and freighters come in
  // steps of 5.
  EXPECT_EQ(+player[0].treasury, 300);
  EXPECT_GE(+player[0].freighters, 10);
  EXPECT_EQ(+player[0].freighters % 5, 0);
  int ships = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) ships += ship[i].owner == 0 && ship[i].status != SHIP_FREE;
  // Command points are not set here, so the test only checks that ships appear exactly when both
  // players 0 and 1 have some.
  EXPECT_EQ(ships > 0, player[1].command_points > 0 && player[0].command_points > 0);
}

TEST_F(HomeBalanceTest, TheAdvancedFleetReservesNoRecordPastTheLast) {
  colony_test::Set_Same_Units(home, 0, JOB_FARMER, 6);
  settings.tech_level = 2;
  // Every ship record is filled, so a new ship has no free record to go in.
  for (int i = 0; i < MAX_SHIPS; ++i) {
    ship[i].status = SHIP_AT_STAR;
    ship[i].owner = 8;
    ship[i].location = static_cast<std::int16_t>(home_star);
    ship[i].x = star[home_star].x;
    ship[i].y = star[home_star].y;
  }
  NUM_SHIPS = MAX_SHIPS;
  Twiddle_Initial_Homeworlds();  // no record 500 is touched
  // NUM_SHIPS stays at MAX_SHIPS: no ship was added past the array.
  EXPECT_EQ(NUM_SHIPS, MAX_SHIPS);
}

}  // namespace
