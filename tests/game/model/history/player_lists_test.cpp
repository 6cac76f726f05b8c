/*
 * Tests the lists of empires seen by the local player: which empires each list holds and in what
 * order, writing from a start position into active_player and counting in active_count. Met
 * empires that are alive come first, then the dead, and an omniscient trait adds the unmet. Also
 * covers the per-empire ignore bits and the percent text.
 */
#include "game/model/history/player_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class PlayerListsTest : public GalaxyTest {
 protected:
  // Reads back the entries the last call wrote.
  std::vector<int> List() const {
    return std::vector<int>(active_player, active_player + active_count);
  }
};

TEST_F(PlayerListsTest, MetEmpiresAliveThenTheDeadThenTheKnown) {
  New_Galaxy(6);
  PLAYER_NUM = 2;
  Meet(2, 0);
  Meet(2, 4);
  Meet(2, 5);
  player[5].eliminated = 1;        // met, but dead
  player[1].eliminated = 1;        // never met, dead
  player[2].contact_count[3] = 1;  // met once, out of contact now

  // The viewer has met 0, 4 and 5, but 5 is dead; 3 was in contact once; 1 is dead and never met.
  Get_Active_Players(0, false);
  EXPECT_EQ(List(), (std::vector<int>{0, 4}));
  Get_Active_Players(0, true);
  EXPECT_EQ(List(), (std::vector<int>{0, 3, 4}));
  // The list may start after entries of the caller.
  active_player[0] = 2;
  Get_Active_Players(1, false);
  EXPECT_EQ(List(), (std::vector<int>{2, 0, 4}));

  Get_Players_Dead_Or_Alive(0, false);
  // Dead empires are listed after the living ones, including 1, which was never met.
  EXPECT_EQ(List(), (std::vector<int>{0, 4, 1, 5}));
  Get_Players_Dead_Or_Alive_Or_Omniscient(0, false);
  EXPECT_EQ(List(), (std::vector<int>{0, 4, 1, 5}));
  Get_Players_Alive_Or_Omniscient(0, false);
  EXPECT_EQ(List(), (std::vector<int>{0, 4}));

  // An omniscient human also lists every other empire.
  player[2].race_specials[RACE_TRAIT_OMNISCIENT] = 1;
  Get_Players_Dead_Or_Alive_Or_Omniscient(0, false);
  // The omniscient trait adds 3, the living empire not met.
  EXPECT_EQ(List(), (std::vector<int>{0, 4, 1, 3, 5}));
  Get_Players_Alive_Or_Omniscient(0, false);
  EXPECT_EQ(List(), (std::vector<int>{0, 4, 3}));
}

TEST_F(PlayerListsTest, TheListEndsAtItsLastPosition) {
  New_Galaxy(8);
  for (int p = 1; p < 8; ++p) Meet(0, p);
  // Starting at 5, the met empires 1 to 4 fill indices 5 to 8, and the count stops at the list
  // size instead of reaching 5 + 7.
  Get_Active_Players(5, false);
  EXPECT_EQ(active_count, ACTIVE_PLAYER_LIST_SIZE);
  EXPECT_EQ(active_player[8], 4);
}

TEST_F(PlayerListsTest, IgnoreFlagsAndThePercentText) {
  // 0x06 sets bits 1 and 2; Stop_Ignoring(0, 2) clears bit 2, leaving 0x02.
  player[0].ignore_flags = 0x06;
  EXPECT_TRUE(Is_Ignoring(0, 1));
  EXPECT_FALSE(Is_Ignoring(0, 0));
  Stop_Ignoring(0, 2);
  EXPECT_EQ(player[0].ignore_flags, 0x02);
  EXPECT_FALSE(Is_Ignoring(0, 9));
  EXPECT_STREQ(Concatenate_Percent("Morale", -15), "Morale -15%");
}

}  // namespace
