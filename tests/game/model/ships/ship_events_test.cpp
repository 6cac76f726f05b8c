#include "game/model/ships/ship_events.h"

#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class ShipEventsTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    New_Galaxy(3);
    home_ = Add_Star(100, 100);
    target_ = Add_Star(400, 100);
    Start_Service_Log();
    Allocate_Msg_Slots();
  }
  // The hyperspace-creature messages each player received: {ship, star,
  // officer, fate, own} for players 0, 1, 2.
  static std::vector<std::vector<int>> Beast_Messages() {
    std::vector<std::vector<int>> out;
    for (int p = 0; p < 3; ++p) {
      for (int k = 0; k < N_Msgs_For_Player(p); ++k) {
        const s_msg& m = msgs[First_Msg_For_Player(p) + k];
        if (m.type != MSG_HYPERSPACE_BEAST) continue;
        out.push_back(
            {Msg_Word(m, 2), Msg_Byte(m, 4), Msg_Byte(m, 5), Msg_Byte(m, 6), Msg_Byte(m, 7)});
      }
    }
    return out;
  }
  // Sets a seed whose draw picks the ship among player 0's ships in transit.
  static void Seed_To_Pick(int victim) {
    for (std::uint32_t seed = 1;; ++seed) {
      Set_Random_Seed(seed);
      std::uint32_t count = 0;
      int chosen = -1;
      for (int i = NUM_SHIPS - 1; i >= 0; --i) {
        if (ship[i].owner != 0 || ship[i].status != SHIP_IN_TRANSIT) continue;
        if (Random(++count) == 1) chosen = i;
      }
      if (chosen == victim) {
        Set_Random_Seed(seed);
        return;
      }
    }
  }
  int home_, target_;
};

TEST_F(ShipEventsTest, WormholeCarriesOneFleetToItsStar) {
  // Fleet a: ships 0 and 1 together; ship 2 elsewhere; ship 3 arrives next
  // turn anyway (not eligible); ship 4 belongs to another player.
  const int a0 = Add_Moving_Ship(0, 200, 100, target_, 2);
  const int a1 = Add_Moving_Ship(0, 200, 100, target_, 2);
  const int b = Add_Moving_Ship(0, 150, 100, target_, 2);
  const int soon = Add_Moving_Ship(0, 390, 100, target_, 2);
  ship[soon].turns_to_arrival = 1;
  Add_Moving_Ship(1, 200, 100, target_, 2);
  // Candidates from the last record: b, a1, a0 (draws of 1, 2, 3).
  Set_Random_Seed(7);
  const bool pick_b = Random(1) == 1, pick_a1 = Random(2) == 1, pick_a0 = Random(3) == 1;
  const std::uint32_t after = Get_Random_Seed();
  const int chosen = pick_a0 ? a0 : (pick_a1 ? a1 : (pick_b ? b : -1));
  Set_Random_Seed(7);
  s_wormhole_event result;
  Do_Wormhole_Event(0, &result);
  EXPECT_EQ(Get_Random_Seed(), after);
  EXPECT_EQ(result.found, 1);
  EXPECT_EQ(+result.destination, target_);
  EXPECT_EQ(+result.ships_moved, chosen == b ? 1 : 2);
  EXPECT_EQ(ship[chosen].status, SHIP_AT_STAR);
  EXPECT_EQ(ship[soon].status, SHIP_IN_TRANSIT);
  // No fleet of the player in transit: nothing found, nothing drawn.
  const std::uint32_t seed = Get_Random_Seed();
  Do_Wormhole_Event(2, &result);
  EXPECT_EQ(result.found, 0);
  EXPECT_EQ(+result.ships_moved, 0);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

TEST_F(ShipEventsTest, HyperspaceBeastAndTheOfficersFate) {
  const int eaten = Add_Moving_Ship(0, 200, 100, target_, 2);
  Hire_Leader(10, 0, LEADER_SHIP_OFFICER);
  Post_Officer(10, eaten);
  // Alone, without the rescue technology: the officer dies.
  Do_Hyperspace_Beast(0);
  EXPECT_EQ(ship[eaten].status, SHIP_EATEN);
  EXPECT_EQ(leaders[10].status, LEADER_STATUS_DEAD);
  EXPECT_EQ(Beast_Messages(),
            (std::vector<std::vector<int>>{{eaten, target_, 10, BEAST_OFFICER_KILLED, 1},
                                           {eaten, target_, 10, BEAST_OFFICER_KILLED, 0},
                                           {eaten, target_, 10, BEAST_OFFICER_KILLED, 0}}));

  // With the technology the officer moves to the fleet's largest warship
  // without an officer.
  Allocate_Msg_Slots();
  Learn(0, APP_RESCUE);
  const int victim = Add_Moving_Ship(0, 250, 100, target_, 2);
  Add_Moving_Ship(0, 250, 100, target_, 2);  // a smaller warship
  const int big = Add_Moving_Ship(0, 250, 100, target_, 2);
  const int colonist = Add_Moving_Ship(0, 250, 100, target_, 2);
  ship[big].design.hull = 3;
  ship[colonist].design.ship_type = SHIP_TYPE_COLONY;
  ship[colonist].design.hull = 5;
  Hire_Leader(11, 0, LEADER_SHIP_OFFICER);
  Post_Officer(11, victim);
  Seed_To_Pick(victim);
  Do_Hyperspace_Beast(0);
  EXPECT_EQ(ship[victim].status, SHIP_EATEN);
  EXPECT_EQ(+ship[big].officer, 11);
  EXPECT_EQ(+leaders[11].location, big);
  EXPECT_EQ(leaders[11].status, LEADER_STATUS_ASSIGNED);
  EXPECT_EQ(Beast_Messages()[0][3], BEAST_OFFICER_MOVED);
  EXPECT_EQ(Check_Galaxy(), 0);

  // Nobody chosen: the message still goes out, with ship -1.
  Allocate_Msg_Slots();
  Do_Hyperspace_Beast(-1);
  const auto messages = Beast_Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0][0], -1);
  EXPECT_EQ(messages[0][3], BEAST_NO_OFFICER);
}

// An officer still on its way to the eaten ship was not aboard: it goes
// back to the pool alive, with or without the rescue technology and whether
// or not the fleet has a warship to take it; one aboard dies or moves.
TEST_F(ShipEventsTest, AnOfficerOnItsWayToTheEatenShipSurvives) {
  struct Case {
    int eta;
    bool rescue;
    bool other_warship;
    std::uint8_t fate;
    std::uint8_t status;
  } cases[] = {
      {3, false, false, BEAST_OFFICER_TO_POOL, LEADER_STATUS_POOL},
      {1, true, true, BEAST_OFFICER_TO_POOL, LEADER_STATUS_POOL},
      {0, false, false, BEAST_OFFICER_KILLED, LEADER_STATUS_DEAD},
      {0, true, true, BEAST_OFFICER_MOVED, LEADER_STATUS_ASSIGNED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.eta << " " << c.rescue << " " << c.other_warship);
    New_Galaxy(3);
    home_ = Add_Star(100, 100);
    target_ = Add_Star(400, 100);
    Allocate_Msg_Slots();
    if (c.rescue) Learn(0, APP_RESCUE);
    const int eaten = Add_Moving_Ship(0, 200, 100, target_, 2);
    if (c.other_warship) Add_Moving_Ship(0, 200, 100, target_, 2);
    Hire_Leader(12, 0, LEADER_SHIP_OFFICER);
    Post_Officer(12, eaten);
    leaders[12].eta = static_cast<std::uint8_t>(c.eta);
    Seed_To_Pick(eaten);
    Do_Hyperspace_Beast(0);
    ASSERT_EQ(ship[eaten].status, SHIP_EATEN);
    EXPECT_EQ(Beast_Messages()[0][3], c.fate);
    EXPECT_EQ(leaders[12].status, c.status);
  }
}

TEST_F(ShipEventsTest, EndOfTurnCleanUps) {
  player[1].objective = 2;
  const int human = Add_Ship(0, home_);
  const int computer = Add_Ship(1, home_);
  ship[human].just_built = ship[computer].just_built = 1;
  Unmark_Just_Built_AI_Ships();
  EXPECT_EQ(ship[human].just_built, 1);
  EXPECT_EQ(ship[computer].just_built, 0);

  // Player 0 alone at home with its ignore-combat bit: cleared; player 1's
  // bit stays while player 0 is there.
  star[home_].ignore_combat = 0x03;
  Reset_Needless_Ignore_Combat_Ships_Flags();
  EXPECT_EQ(star[home_].ignore_combat, 0x03);
  ship[computer].status = SHIP_IN_TRANSIT;
  Reset_Needless_Ignore_Combat_Ships_Flags();
  EXPECT_EQ(star[home_].ignore_combat, 0x02);
  // A colony of another player keeps the bit.
  star[target_].ignore_combat = 0x01;
  Add_Colony(2, Add_Planet(target_));
  Reset_Needless_Ignore_Combat_Ships_Flags();
  EXPECT_EQ(star[target_].ignore_combat, 0x01);

  // Ships at rest where the other has a colony and the player none.
  EXPECT_FALSE(Player_Has_Ships_Pestering_Other_Player(0, 2));
  Add_Ship(0, target_);
  EXPECT_TRUE(Player_Has_Ships_Pestering_Other_Player(0, 2));
  Add_Colony(0, Add_Planet(target_));
  EXPECT_FALSE(Player_Has_Ships_Pestering_Other_Player(0, 2));
}

}  // namespace
