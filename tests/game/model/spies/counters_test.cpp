/*
 * Tests the spy counters, where one byte per pair of empires holds a spy number in its low six
 * bits and a mission above them, through the get, set, add and take calls and the human's agent
 * and spy shortcuts keyed by PLAYER_NUM.
 */
#include "game/model/spies/counters.h"

#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "tests/support/galaxy.h"

namespace {

class SpyCountersTest : public fixture::GalaxyTest {};

TEST_F(SpyCountersTest, NumberAndMissionShareOneByte) {
  Set_Their_Spy_Mission(1, 0, 3);
  Set_Their_Spy_Number(1, 0, 70);  // 70 AND 63
  EXPECT_EQ(Get_Their_Spy_Number(1, 0), 6);
  EXPECT_EQ(Get_Their_Spy_Mission(1, 0), 3);
  // 6 | (3 << 6) is 198: the mission sits above the six number bits.
  EXPECT_EQ(player[1].spies[0], 6 | (3 << 6));
  // Taking keeps the mission; adding clears it.
  EXPECT_TRUE(Take_Their_Spy(1, 0));
  EXPECT_EQ(player[1].spies[0], 5 | (3 << 6));
  EXPECT_EQ(Add_Their_Spy(1, 0), 6);
  EXPECT_EQ(player[1].spies[0], 6);
}

TEST_F(SpyCountersTest, CountsStopAtTheirEnds) {
  Set_Their_Spy_Number(0, 1, 63);
  Set_Their_Spy_Mission(0, 1, 1);
  const std::uint8_t full = player[0].spies[1];
  // At 63 the count is full: adding returns 0 and leaves the whole byte, mission included,
  // unchanged.
  EXPECT_EQ(Add_Their_Spy(0, 1), 0);
  EXPECT_EQ(player[0].spies[1], full);
  Set_Their_Spy_Number(0, 1, 0);
  // At zero, taking fails and the mission stays.
  EXPECT_FALSE(Take_Their_Spy(0, 1));
  EXPECT_EQ(Get_Their_Spy_Mission(0, 1), 1);
  // Empires outside the table read nothing and change nothing.
  for (int bad : {-1, 8, 100}) {
    EXPECT_EQ(Get_Their_Spy_Number(bad, 0), 0);
    EXPECT_EQ(Add_Their_Spy(0, bad), 0);
    EXPECT_FALSE(Take_Their_Spy(bad, bad));
    Set_Their_Spy_Number(bad, 1, 5);
  }
}

TEST_F(SpyCountersTest, MyCountersAreTheHumansAndAgentsItsOwnEntry) {
  // With PLAYER_NUM 1, the agents are entry [1][1] and the spies against empire 0 are entry
  // [1][0].
  PLAYER_NUM = 1;
  EXPECT_EQ(Add_My_Agent(), 1);
  EXPECT_EQ(Add_My_Agent(), 2);
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 2);
  Set_My_Agent_Mission(2);
  EXPECT_EQ(Get_My_Agent_Mission(), 2);
  EXPECT_EQ(Add_My_Agent(), 3);
  // Adding an agent clears its mission, as Add_Their_Spy does.
  EXPECT_EQ(Get_My_Agent_Mission(), 0);
  EXPECT_TRUE(Take_My_Agent());
  EXPECT_EQ(Get_My_Agent_Number(), 2);
  Set_My_Agent_Number(9);
  EXPECT_EQ(Get_My_Agent_Number(), 9);

  Set_My_Spy_Number(0, 4);
  Set_My_Spy_Mission(0, 1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 0), 4);
  EXPECT_EQ(Get_My_Spy_Mission(0), 1);
  EXPECT_TRUE(Take_My_Spy(0));
  EXPECT_EQ(Add_My_Spy(0), 4);
  EXPECT_EQ(Get_My_Spy_Number(0), 4);
  EXPECT_EQ(player[0].spies[1], 0);  // the other side is untouched
}

}  // namespace
