#include "game/model/ships/stacks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class StacksTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    home_ = Add_Star(100, 100);
    Add_Colony(0, Add_Planet(home_));
  }
  // The ships of every stack, in stack order.
  static std::vector<std::vector<int>> Stacks() {
    std::vector<std::vector<int>> out;
    for (int k = 0; k < ship_stack_count; ++k) {
      std::vector<int> ships;
      for (int n = ship_stack_start[k]; n >= 0; n = ship_node[n].next)
        ships.push_back(ship_node[n].ship);
      out.push_back(ships);
    }
    return out;
  }
  // Whether the ship is in some stack (the local human sees it).
  static bool Seen(int i) {
    for (const auto& stack : Stacks()) {
      for (int k : stack) {
        if (k == i) return true;
      }
    }
    return false;
  }
  int home_;
};

TEST_F(StacksTest, ShipsOfOneOwnerAtOnePlaceStackInSortOrder) {
  const int a = Add_Ship(0, home_, 1);
  const int colonist = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  const int b = Add_Ship(0, home_, 3);
  const int outpost = Add_Ship(0, home_, 0, SHIP_TYPE_OUTPOST);
  const int transport = Add_Ship(0, home_, 0, SHIP_TYPE_TRANSPORT);
  const int c = Add_Ship(0, home_, 1);                  // the same key as a: after it
  ship[b].design.picture = 2;                           // 152
  ship[a].design.picture = ship[c].design.picture = 7;  // 57
  const int leaving = Add_Ship(0, home_);
  ship[leaving].status = SHIP_ORDERED;
  ship[leaving].location = 1000 + home_;
  const int theirs = Add_Ship(1, home_);
  const int gone = Add_Ship(0, home_);
  ship[gone].status = SHIP_SCRAPPED;
  Find_Ship_Stacks();
  // Player 1's ship at the human's colony is seen (same place).
  EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{
                          {b, a, c, colonist, transport, outpost}, {leaving}, {theirs}}));
  std::vector<s_ship_type_entry> keys(MAX_SHIP_NODES);
  ASSERT_EQ(Build_Ship_Type_Array(ship_stack_start[0], keys.data()), 6);
  EXPECT_EQ(keys[0].key, 152);
  EXPECT_EQ(keys[3].key, -1);
  EXPECT_EQ(keys[5].key, -3);
  EXPECT_LT(qsort_ships_by_type(keys[0], keys[1]), 0);
}

TEST_F(StacksTest, ForeignShipsAreSeenWithinScannerRange) {
  // Scanner range 2 parsecs from the colony at (100, 100): a ship 1 parsec
  // away is seen; 3 parsecs away it is not; travelling ships hide their hull
  // size; the attackers are easier to see.
  const int far_star = Add_Star(190, 100);
  const int near = Add_Moving_Ship(1, 120, 100, far_star, 1);                   // 1 parsec
  const int away = Add_Moving_Ship(1, 160, 130, far_star, 1);                   // 3 parsecs
  const int attackers = Add_Moving_Ship(OWNER_ZIRODOZ, 100, 160, far_star, 1);  // 2 parsecs
  const struct {
    const char* what;
    int ship;
    bool seen;
  } base[] = {{"near", near, true}, {"away", away, false}, {"attackers", attackers, true}};
  Find_Ship_Stacks();
  for (const auto& c : base) EXPECT_EQ(Seen(c.ship), c.seen) << c.what;
  // A bigger hull in transit is easier to see: hull 2 at 3 parsecs against
  // range 2 (2 - 3 = -1).
  ship[away].design.hull = 2;
  Find_Ship_Stacks();
  EXPECT_TRUE(Seen(away));
  ship[away].design.hull = 0;
  // A better scanner sees further.
  Learn(0, APP_SCANNER_6);
  Find_Ship_Stacks();
  EXPECT_TRUE(Seen(away));
  ship[away].x = 290;  // 7 parsecs
  Find_Ship_Stacks();
  EXPECT_FALSE(Seen(away));
  // The omniscient see everything.
  player[0].race_specials[RACE_TRAIT_OMNISCIENT] = 1;
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 3);
}

TEST_F(StacksTest, StealthAndTheSamePlace) {
  const int spy = Add_Ship(1, home_);
  for (int special : {31, 6}) Set_Special_Bit(ship[spy].design.specials, special, true);
  // At the colony itself every ship is seen, unless its concealment is above
  // 1000 (500 for each working stealth system, 500 for a stealthy race).
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 1);
  EXPECT_TRUE(Ship_Has_Stealth_Device(spy));
  player[1].race_specials[RACE_TRAIT_STEALTHY] = 1;
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 0);
  // A damaged stealth system does not count.
  Set_Special_Bit(ship[spy].damaged_specials, 31, true);
  EXPECT_FALSE(Ship_Has_Special(spy, 31));
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 1);
  player[1].race_specials[RACE_TRAIT_STEALTHY] = 0;
  // Away from the colony, a human ship with a scanner boost looks out.
  const int lookout_star = Add_Star(400, 400);
  const int hidden = Add_Ship(1, lookout_star, 2);
  ship[hidden].status = SHIP_AT_STAR;
  Find_Ship_Stacks();
  EXPECT_FALSE(Seen(hidden));
  const int lookout = Add_Moving_Ship(0, 400, 340, lookout_star, 1);  // 2 parsecs: 2 - 2 = 0
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 3);
  EXPECT_TRUE(Seen(hidden));
  ship[lookout].y = 310;  // 3 parsecs
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 2);
  Set_Special_Bit(ship[lookout].design.specials, 5, true);
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 3);
}

TEST_F(StacksTest, StationaryMonstersOnlyAtVisitedStars) {
  const int lair = Add_Star(300, 300);
  const int monster = Add_Ship(OWNER_DRAGON, lair);
  ship[monster].design.ftl_speed = 0;
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 0);
  star[lair].explored = 1;
  Find_Ship_Stacks();
  EXPECT_EQ(ship_stack_count, 1);
  std::int16_t owner = -5;
  EXPECT_TRUE(Star_Guarded_By_Monster(lair, &owner));
  EXPECT_EQ(owner, OWNER_DRAGON);
  EXPECT_FALSE(Star_Guarded_By_Monster(home_, &owner));
  EXPECT_EQ(owner, 0);
}

TEST_F(StacksTest, SplittingAndEditingStacks) {
  const int a = Add_Ship(0, home_), b = Add_Ship(0, home_), c = Add_Ship(0, home_);
  Find_Ship_Stacks();
  ASSERT_EQ(ship_stack_count, 1);
  const std::int16_t second = ship_node[ship_stack_start[0]].next;
  const std::int16_t third = ship_node[second].next;
  const std::int16_t moved[] = {third, second, 77};
  EXPECT_EQ(Split_Stack(0, moved, 3), 1);
  EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{{a}, {c, b}}));
  const std::int16_t none[] = {third};
  EXPECT_EQ(Split_Stack(0, none, 1), -1);  // not in stack 0 any more
  Set_Stack_Location(1, 1000 + home_);
  Set_Stack_XY(1, 5, 6);
  EXPECT_EQ(+ship[b].location, 1000 + home_);
  EXPECT_EQ(+ship[c].x, 5);
  EXPECT_EQ(+ship[a].x, 100);
  Delete_Ship_Node(1, -1, ship_stack_start[1]);
  EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{{a}, {b}}));
  Delete_Ship_Stack(0);
  EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{{b}}));
}

TEST_F(StacksTest, LookupsBetweenShipsNodesStacksAndRows) {
  const int other = Add_Star(200, 100);
  const int a = Add_Ship(0, home_), b = Add_Ship(0, home_, 2);
  const int c = Add_Ship(0, other);
  const int theirs = Add_Ship(1, home_, 0, SHIP_TYPE_COLONY);
  Find_Ship_Stacks();
  ASSERT_EQ(ship_stack_count, 3);  // {b, a}, {c}, {theirs}
  EXPECT_EQ(Node_Ptr_From_Ship_Stack(1), ship_stack_start[1]);
  EXPECT_EQ(Node_Ptr_From_Ship_Id(c), ship_stack_start[1]);
  EXPECT_EQ(Node_Ptr_From_Ship_Id(400), -1);
  EXPECT_EQ(Ship_Stack_From_Ship_Id(a), 0);
  EXPECT_EQ(Ship_Stack_From_Ship_Id(theirs), 2);
  EXPECT_EQ(Ship_Stack_Owner(ship_stack_start[2]), 1);
  EXPECT_EQ(Ship_Stack_X(ship_stack_start[1]), 200);
  EXPECT_EQ(Ship_Stack_Location(ship_stack_start[1]), other);
  EXPECT_FALSE(Stack_Ship_Orbiting_Planet(0));
  EXPECT_EQ(System_Ship_Scanned_To_Ship_Id(ship_stack_start[0]), b);
  // Past the stacks the fleet box closes.
  EXPECT_EQ(Node_Ptr_From_Ship_Stack(9), 0);

  // The fleet box shows stack 0 with its second ship selected.
  fleet_box_ship_stack = 0;
  fleet_box.ship_count = 2;
  fleet_movement_icon[0].node = ship_stack_start[0];
  fleet_movement_icon[1].node = ship_node[ship_stack_start[0]].next;
  ship_node[fleet_movement_icon[1].node].selected = 1;
  ship_node[ship_stack_start[2]].selected = 1;  // not the human's
  EXPECT_EQ(Fleet_Movement_Ship_Id(1), a);
  EXPECT_EQ(Fleet_Movement_Icon_Selected(1), 1);
  EXPECT_EQ(Fleet_Movement_Icon_Ship_Stack(1), 0);
  EXPECT_EQ(Owner_Of_First_Ship_In_Fleet_Box(), 0);
  std::int16_t ids[4];
  EXPECT_EQ(Get_Fleet_Box_Selected_Ship_Ids(ids, 4, 255), 1);
  EXPECT_EQ(ids[0], a);
  EXPECT_EQ(ids[1], -1);
  EXPECT_EQ(Get_Fleet_Box_Selected_Ship_Ids(ids, 4, SHIP_TYPE_COLONY), 0);

  // The box's ships are remembered across a rebuild that reorders stacks.
  Build_Saved_Ship_Array();
  ship[c].location = home_;
  ship[c].x = 100;  // joins the first stack; the old stack 1 goes
  const int d = Add_Ship(0, other);
  Find_Ship_Stacks();
  EXPECT_TRUE(Get_Stack_Start_From_Saved_Ship_Array());
  EXPECT_EQ(fleet_box_ship_stack, 0);
  EXPECT_EQ(Ship_Stack_From_Saved_Array(), 0);   // headed by b, a saved ship
  EXPECT_TRUE(Enemy_Ship_Going_To_My_Colony());  // player 1's colony ship at the colony
  (void)d;
}

// A rebuild leaves the nodes past the last one used as they were: a ship
// selected there before it left play is not among the selected ships.
TEST_F(StacksTest, ASelectionLeftInAnUnusedNodeSelectsNothing) {
  const int other = Add_Star(200, 100);
  const int a = Add_Ship(0, home_);
  const int gone = Add_Ship(0, other);
  Find_Ship_Stacks();
  ASSERT_EQ(ship_stack_count, 2);
  const int stale = Node_Ptr_From_Ship_Id(gone);
  ASSERT_EQ(stale, 1);
  ship_node[stale].selected = 1;
  ship_node[Node_Ptr_From_Ship_Id(a)].selected = 1;
  std::int16_t ids[4];
  ASSERT_EQ(Get_Fleet_Box_Selected_Ship_Ids(ids, 4, 255), 2);
  // The ship is destroyed; its record is free and the stacks are rebuilt.
  ship[gone].status = SHIP_FREE;
  Find_Ship_Stacks();
  ASSERT_EQ(ship_stack_count, 1);
  ASSERT_EQ(+ship_node[stale].ship, gone);  // the stale node is still there
  EXPECT_EQ(Get_Fleet_Box_Selected_Ship_Ids(ids, 4, 255), 0);
  EXPECT_EQ(ids[0], -1);
  // A node of a current stack selected again counts.
  ship_node[ship_stack_start[0]].selected = 1;
  EXPECT_EQ(Get_Fleet_Box_Selected_Ship_Ids(ids, 4, 255), 1);
  EXPECT_EQ(ids[0], a);
}

TEST_F(StacksTest, HotSeatPlayersFindTheirFleetBoxAgain) {
  const int a = Add_Ship(0, home_);
  Find_Ship_Stacks();
  fleet_box.ship_count = 1;
  fleet_movement_icon[0].node = ship_stack_start[0];
  Save_Hotseat_Fleet_Box_Ship(0);  // the box is not shown: nothing remembered
  std::int16_t saved;
  std::memcpy(&saved, &hotseat_fleet_box[0][6], 2);
  EXPECT_EQ(saved, -1);
  saved = static_cast<std::int16_t>(a);
  std::memcpy(&hotseat_fleet_box[0][6], &saved, 2);
  Set_Hotseat_Fleet_Box_To_Last_Stack(0);
  EXPECT_EQ(fleet_box_ship_stack, Ship_Stack_From_Ship_Id(a));
  ship[a].owner = 1;
  Set_Hotseat_Fleet_Box_To_Last_Stack(0);
  EXPECT_EQ(fleet_box_ship_stack, -1);
}

}  // namespace
