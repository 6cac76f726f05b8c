/*
 * Checks that taking a leader off a ship or star, killing it, or destroying its ship updates both
 * the leader record and the post it held. Setup posts ship officer 3 on a ship and colony leader 8
 * at the star, starts the service log, and places a marker in player 0's command points. Changing
 * a colony leader must recompute the empire's totals, which overwrites the marker; changing a ship
 * officer must leave it untouched.
 */
#include "game/model/leaders/posts.h"

#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/service_log.h"
#include "game/services/mainscreen.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class PostsTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    system_ = Add_Star(50, 50);
    Add_Colony(0, Add_Planet(system_));
    ship_ = Add_Ship(0, system_);
    Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
    Post_Officer(3, ship_);
    Hire_Leader(8, 0, LEADER_COLONY_LEADER);
    Post_Colony_Leader(8, system_);
    Start_Service_Log();
    player[0].command_points = kNotRecomputed;
  }
  // The totals step always sets the command points: a mark left there shows
  // that the empire's colonies were not recomputed.
  static constexpr std::int16_t kNotRecomputed = -999;
  int system_, ship_;
};

TEST_F(PostsTest, BothSidesOfAPostChangeTogether) {
  Move_Officer_To_Pool(3);
  EXPECT_EQ(+ship[ship_].officer, -1);
  EXPECT_EQ(leaders[3].status, LEADER_STATUS_POOL);
  EXPECT_EQ(+leaders[3].location, -1);
  // Removing a ship officer does not recompute the colony totals, so the marker survives.
  EXPECT_EQ(+player[0].command_points, kNotRecomputed);
  Move_Officer_To_Pool(8);
  EXPECT_EQ(star[system_].colony_leader[0], -1);
  EXPECT_NE(+player[0].command_points, kNotRecomputed);
  EXPECT_EQ(Check_Galaxy(), 0);
  // A ship whose officer field names someone else keeps it.
  Post_Officer(3, ship_);
  // The leader still records the post, but the ship names leader 9, so the ship's slot must not be
  // cleared.
  ship[ship_].officer = 9;
  Move_Officer_To_Pool(3);
  EXPECT_EQ(+ship[ship_].officer, 9);
}

TEST_F(PostsTest, MaroonedLeadersLeaveNoPostBehind) {
  leaders[8].status = LEADER_STATUS_MAROONED;
  Move_Officer_To_Pool(8);
  // The star slot stays as it was, because only an assigned leader's post is emptied.
  EXPECT_EQ(star[system_].colony_leader[0], 8);  // a marooned leader holds no post
  EXPECT_EQ(leaders[8].status, LEADER_STATUS_POOL);
}

TEST_F(PostsTest, KilledLeadersClearTheirPosts) {
  Kill_Officer(3);
  EXPECT_EQ(+ship[ship_].officer, -1);
  EXPECT_EQ(leaders[3].status, LEADER_STATUS_DEAD);
  // A dead leader keeps its owner; only its post is cleared.
  EXPECT_EQ(leaders[3].owner, 0);
  EXPECT_EQ(+player[0].command_points, kNotRecomputed);
  Kill_Officer(8);
  EXPECT_EQ(star[system_].colony_leader[0], -1);
  EXPECT_NE(+player[0].command_points, kNotRecomputed);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(PostsTest, AKilledShipSendsItsOfficersToThePool) {
  // One officer aboard, one still on the way to the ship.
  Hire_Leader(4, 0, LEADER_SHIP_OFFICER);
  // Leader 4 is assigned to the ship with eta 2, so it has not yet taken the officer slot, yet
  // killing the ship still returns it to the pool.
  leaders[4].status = LEADER_STATUS_ASSIGNED;
  leaders[4].location = static_cast<std::int16_t>(ship_);
  leaders[4].eta = 2;
  Kill_Ship(ship_);
  EXPECT_EQ(ship[ship_].status, SHIP_FREE);
  EXPECT_EQ(+ship[ship_].officer, -1);
  for (int l : {3, 4}) {
    EXPECT_EQ(leaders[l].status, LEADER_STATUS_POOL) << l;
    EXPECT_EQ(+leaders[l].location, -1) << l;
  }
  EXPECT_EQ(Check_Galaxy(), 0);
}

}  // namespace
