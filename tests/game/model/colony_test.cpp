// Colony records: creation, the array reset and the unit queries.
#include "game/model/colony.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "tests/game/model/game_fixture.h"

namespace {

class ColonyTest : public testgame::GameTest {};

// After both resets every record reads free: owner, planet, invasion value and ship links at -1,
// with both counts at 0.
TEST_F(ColonyTest, ArraysStartFree) {
  Init_Colonies_Array();
  Init_Ships_Array();
  for (int c = 0; c < MAX_COLONIES; ++c) {
    ASSERT_EQ(+colony[c].owner, -1);
    ASSERT_EQ(+colony[c].planet, -1);
    ASSERT_EQ(+colony[c].invasion_value, -1);
  }
  for (int s = 0; s < MAX_SHIPS; ++s) {
    ASSERT_EQ(+ship[s].status, SHIP_FREE);
    ASSERT_EQ(+ship[s].location, -1);
    ASSERT_EQ(+ship[s].officer, -1);
  }
  EXPECT_EQ(NUM_COLONIES, 0);
  EXPECT_EQ(NUM_SHIPS, 0);
}

TEST_F(ColonyTest, InitColonyLinksPlanetAndMarksTheStarExplored) {
  planet[7].star = 3;
  star[3].explored = 0x04;
  // Filling the record with junk first proves that Init_Colony writes each checked field itself.
  std::memset(&colony[5], 0x6B, sizeof(s_colony));
  Init_Colony(5, 7, 2);
  const s_colony& c = colony[5];
  EXPECT_EQ(+c.owner, 2);
  EXPECT_EQ(+c.planet, 7);
  EXPECT_EQ(+planet[7].colony, 5);
  EXPECT_EQ(+c.invasion_value, -1);
  for (int q = 0; q < COLONY_QUEUE_LEN; ++q) EXPECT_EQ(+c.queue[q], -1);
  EXPECT_EQ(+c.last_completion, -1);
  // A new colony's occupation policy starts at 4.
  EXPECT_EQ(+c.occupation_policy, 4);
  EXPECT_EQ(+c.population, 0);
  EXPECT_EQ(+c.reserved_227[0], 0);
  EXPECT_EQ(+c.building[BUILDING_ARTIFICIAL_PLANET], 0);
  EXPECT_EQ(+star[3].explored, 0x04);  // bit 2 was set already
  Init_Colony(6, 7, 0);
  // Each owner has a bit in explored: owner 0 sets bit 0, giving 0x04 | 0x01 = 0x05.
  EXPECT_EQ(+star[3].explored, 0x05);
}

TEST_F(ColonyTest, UnitCountsAndMixedRaces) {
  Init_Colony(0, 0, 1);
  s_colony& c = colony[0];
  c.pop_unit[0] = Make_Pop_Unit(1, 1, JOB_FARMER);
  c.pop_unit[1] = Make_Pop_Unit(RACE_CODE_ANDROID, 1, JOB_WORKER);
  c.pop_unit[2] = Make_Pop_Unit(RACE_CODE_NATIVE, 1, JOB_WORKER);
  c.pop_unit[3] = Make_Pop_Unit(4, 1, JOB_WORKER);  // beyond the count: not counted
  c.population = 3;
  EXPECT_EQ(Colony_N_Pops_Of_Empire(0, 1), 1);
  EXPECT_EQ(Colony_N_Pops_Of_Empire(0, RACE_CODE_ANDROID), 1);
  EXPECT_EQ(Colony_N_Pops_Of_Empire(0, 4), 0);
  EXPECT_EQ(Mixed_Race_Morale_Penalty(0), 0);  // androids and natives do not count
  c.population = 4;
  // Once the count covers unit 3, its race 4 counts and the penalty becomes -4.
  EXPECT_EQ(Mixed_Race_Morale_Penalty(0), -4);
  c.building[BUILDING_POLICE] = 1;
  // A police building removes the mixed-race penalty.
  EXPECT_EQ(Mixed_Race_Morale_Penalty(0), 0);
  c.population = 200;  // damaged count: only the 42 units are read
  EXPECT_EQ(Colony_N_Pops_Of_Empire(0, 1), 1);
}

TEST_F(ColonyTest, OfficerAndBlockadeComeFromTheStarOfTheOwner) {
  planet[4].star = 2;
  Init_Colony(3, 4, 5);
  // Clears every leader slot of the star, so no officer is found.
  for (auto& l : star[2].colony_leader) l = -1;
  EXPECT_EQ(Colony_Officer(3), -1);
  star[2].colony_leader[4] = 11;  // another empire's leader
  EXPECT_EQ(Colony_Officer(3), -1);
  star[2].colony_leader[5] = 12;
  leaders[12].eta = 2;  // still on the way
  EXPECT_EQ(Colony_Officer(3), -1);
  leaders[12].eta = 0;
  // Only the slot indexed by the colony's owner is read, and only once the leader's eta has
  // reached 0.
  EXPECT_EQ(Colony_Officer(3), 12);

  // blockaded holds one bit per owner: 0x10 is bit 4, and owner 5's bit is 0x20.
  star[2].blockaded = 0x10;  // player 4's colonies
  EXPECT_FALSE(Colony_Is_Blockaded(3));
  star[2].blockaded = 0x20;
  EXPECT_TRUE(Colony_Is_Blockaded(3));
}

// Format_Quotient gives a signed decimal, drops trailing zeros, stops at five decimals (1/3 gives
// +0.33333) and gives an unsigned "0" for a zero divisor.
TEST(FormatQuotient, SignedDecimalQuotients) {
  const struct {
    int a, b;
    const char* text;
  } cases[] = {{-5, 20, "-0.25"}, {1, 40, "+0.025"}, {6, 2, "+3"}, {0, 7, "+0"}, {1, 3, "+0.33333"},
               {7, 2, "+3.5"},    {-6, 2, "-3"},     {3, 0, "0"},  {-3, 0, "0"}};
  for (const auto& c : cases) EXPECT_STREQ(Format_Quotient(c.a, c.b), c.text) << c.a << "/" << c.b;
}

}  // namespace
