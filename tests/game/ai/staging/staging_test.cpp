// Troop transports following the assault fleets, idle warships gathering at
// the staging points, and exploration.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/diplomacy/events/events.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "tests/game/ai/orders_fixture.h"

namespace {

// Player 1's home A and colony F (two parsecs apart, drive speed 2: one
// turn), its colony G two parsecs beyond F, the target B two parsecs east of
// A; player 2's home C far away.
class FleetStagingTest : public aitest::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    fixture::New_Galaxy(3);
    a = fixture::Add_Star(100, 100);
    f = fixture::Add_Star(100, 160);
    g = fixture::Add_Star(100, 220);
    b = fixture::Add_Star(160, 100);
    c = fixture::Add_Star(460, 360);
    home = fixture::Add_Colony(1, fixture::Add_Planet(a), 6);
    fixture::Add_Colony(1, fixture::Add_Planet(f), 2);
    fixture::Add_Colony(1, fixture::Add_Planet(g), 2);
    fixture::Add_Colony(2, fixture::Add_Planet(b), 2);
    fixture::Add_Colony(2, fixture::Add_Planet(c), 6);
    for (int p = 1; p <= 2; ++p) player[p].best_drive_speed = 2;
    for (int s : {a, f, g, b, c}) star[s].explored = 0xFF;
    War(1, 2);
    settings.difficulty = 2;
    aitest::Calculate_Colonies();
  }
  // Player 1's staging points are exactly the given stars, the first the
  // main one, with the weights given.
  void Staging(std::initializer_list<std::pair<int, std::uint32_t>> points) {
    for (int s = 0; s < NUM_STARS; ++s) {
      star[s].ai_staging = 0;
      star_stage_weights[s][1] = 0;
    }
    for (auto [s, w] : points) {
      star[s].ai_staging = With_Player_Bit(0, 1, true);
      star_stage_weights[s][1] = w;
    }
    player[1].ai_staging = static_cast<std::uint8_t>(points.begin()->first);
  }
  static int Transport(int star_index) {
    return fixture::Add_Ship(1, star_index, 0, SHIP_TYPE_TRANSPORT);
  }
  int a = 0, f = 0, g = 0, b = 0, c = 0, home = 0;
};

TEST_F(FleetStagingTest, TransportsKeepWithAnAssaultFleetOrFollowItToArriveTogether) {
  const int transport = Transport(a);
  const int fleet = aitest::Warship(1, a, 4, 40);
  ship[fleet].mission = AI_MISSION_ASSAULT;
  // An assault fleet a turn from B as well: the transport still keeps with
  // the one where it stands.
  const int other = aitest::Warship_Coming(1, 130, 100, b, 1);
  ship[other].mission = AI_MISSION_ASSAULT;
  Plan_As(1);
  Staging({{g, 1}});
  Move_Transports();
  EXPECT_TRUE(Stays_At(transport, a));

  // The fleet here gone: the transport, a turn from B, leaves to arrive with
  // the one landing there next turn...
  ship[fleet].mission = AI_MISSION_NONE;
  Move_Transports();
  EXPECT_TRUE(Ordered_To(transport, b));

  // ... and waits for one landing later.
  ship[transport].status = SHIP_AT_STAR;
  ship[transport].location = static_cast<std::int16_t>(a);
  ship[other].turns_to_arrival = 3;
  Move_Transports();
  EXPECT_TRUE(Stays_At(transport, a));

  // A target to be fled at the landing turn is left alone: the transport
  // goes to the main staging point instead.
  flee[b][3] = 1;
  Move_Transports();
  EXPECT_TRUE(Ordered_To(transport, g));
}

TEST_F(FleetStagingTest, TransportsWithNothingToFollow) {
  const int transport = Transport(a);
  Plan_As(1);
  Staging({{g, 1}});
  Move_Transports();
  EXPECT_TRUE(Ordered_To(transport, g));
  // Already at the main staging point: it stays, unless that star is to be
  // fled, when it goes to the nearest colony star not threatened.
  ship[transport].status = SHIP_AT_STAR;
  ship[transport].location = static_cast<std::int16_t>(g);
  ship[transport].x = star[g].x;
  ship[transport].y = star[g].y;
  Move_Transports();
  EXPECT_TRUE(Stays_At(transport, g));
  flee[g][1] = 1;
  flee[g][9] = 1;
  Move_Transports();
  EXPECT_TRUE(Ordered_To(transport, f));
  ship[transport].status = SHIP_AT_STAR;
  ship[transport].location = static_cast<std::int16_t>(g);
  ai_star_info[f].per_player[1].ships_coming = 1;
  Move_Transports();
  EXPECT_TRUE(Ordered_To(transport, a));
}

TEST_F(FleetStagingTest, TransportsReinforceThreatenedColoniesByDifficulty) {
  struct Case {
    int difficulty;
    int objective;
    bool threatened;
    bool lands;
  };
  const Case cases[] = {{0, 1, true, false},
                        {1, 0, true, false},
                        {1, 1, true, true},
                        {2, 0, true, true},
                        {2, 0, false, false}};
  for (const Case& k : cases) {
    const int transport = Transport(a);
    settings.difficulty = static_cast<std::uint8_t>(k.difficulty);
    player[1].objective = static_cast<std::uint8_t>(k.objective);
    colony[home].infantry = 0;
    Plan_As(1);
    Staging({{a, 1}});
    ai_colony_info[home].ships_coming = k.threatened ? 1 : 0;
    Move_Transports();
    EXPECT_EQ(ship[transport].status == SHIP_FREE, k.lands) << k.difficulty << " " << k.objective;
    EXPECT_EQ(colony[home].infantry > 0, k.lands);
    ship[transport].status = SHIP_FREE;
  }
}

TEST_F(FleetStagingTest, WithOneStagingPointEveryIdleWarshipGoesThere) {
  std::vector<int> idle;
  for (int k = 0; k < 3; ++k) idle.push_back(aitest::Warship(1, a));
  const int busy = aitest::Warship(1, a);
  ship[busy].mission = AI_MISSION_ESCORT;
  Plan_As(1);
  Staging({{f, 1}});
  Move_To_Stage_Points();
  for (int i : idle) {
    EXPECT_TRUE(Ordered_To(i, f));
    EXPECT_EQ(+ship[i].mission, AI_MISSION_DEFENSIVE);
  }
  EXPECT_TRUE(Stays_At(busy, a));

  // A warp beast roams: only moves of one turn are made, but every ship is
  // marked defensive; a lucky race does not fear it.
  player[1].best_drive_speed = 1;
  struct Case {
    bool lucky;
    bool moves;
  };
  for (const Case k : {Case{false, false}, Case{true, true}}) {
    player[1].race_specials[RACE_TRAIT_LUCKY] = k.lucky ? 1 : 0;
    for (int i : idle) {
      ship[i].status = SHIP_AT_STAR;
      ship[i].location = static_cast<std::int16_t>(a);
      ship[i].mission = AI_MISSION_NONE;
    }
    Plan_As(1);
    Staging({{f, 1}});
    fixture::Run_Event(EVENT_HYPERSPACE_BEAST, -1);
    Move_To_Stage_Points();
    for (int i : idle) {
      EXPECT_EQ(Ordered_To(i, f), k.moves) << k.lucky;
      EXPECT_EQ(+ship[i].mission, AI_MISSION_DEFENSIVE);
    }
  }
}

TEST_F(FleetStagingTest, WarshipsAreSharedOutByStrengthForWeight) {
  std::vector<int> idle;
  for (int k = 0; k < 3; ++k) idle.push_back(aitest::Warship(1, a));
  Plan_As(1);
  // G weighs a thousand times F: the first ship goes to G, the second to the
  // still empty F, the third to G again.
  Staging({{f, 1}, {g, 1000}});
  player[1].ai_staging = 255;
  Move_To_Stage_Points();
  int to_f = 0, to_g = 0;
  for (int i : idle) {
    to_f += Ordered_To(i, f) ? 1 : 0;
    to_g += Ordered_To(i, g) ? 1 : 0;
    EXPECT_EQ(+ship[i].mission, AI_MISSION_DEFENSIVE);
  }
  EXPECT_EQ(to_f, 1);
  EXPECT_EQ(to_g, 2);
  // The main staging point weighs more by the others' weights.
  const std::uint32_t before = star_stage_weights[f][1];
  player[1].ai_staging = static_cast<std::uint8_t>(f);
  Move_To_Stage_Points();
  EXPECT_GE(star_stage_weights[f][1], before + 1001);
}

TEST_F(FleetStagingTest, IdleWarshipsExploreTheNearestUnseenStars) {
  const int near = fixture::Add_Star(130, 130);
  const int beyond = fixture::Add_Star(100, 40);
  const int scout = aitest::Warship(1, a);
  const int second = aitest::Warship(1, g);
  const int busy = aitest::Warship(1, a);
  ship[busy].mission = AI_MISSION_ASSAULT;
  Plan_As(1);
  Move_To_Unexplored_Stars();
  // Each unseen star in range gets the nearest idle warship.
  EXPECT_TRUE(Ordered_To(scout, beyond) || Ordered_To(scout, near));
  EXPECT_EQ(+ship[scout].mission, AI_MISSION_EXPLORE);
  const int other = Ordered_To(scout, near) ? beyond : near;
  EXPECT_TRUE(Ordered_To(second, other) || Stays_At(second, g));
  EXPECT_TRUE(Stays_At(busy, a));
  // A star seen already, or one a ship is bound for, is not explored again.
  for (int i : {scout, second}) {
    ship[i].status = SHIP_AT_STAR;
    ship[i].location = static_cast<std::int16_t>(i == scout ? a : g);
    ship[i].mission = AI_MISSION_NONE;
  }
  star[near].explored = With_Player_Bit(0, 1, true);
  ship[busy].status = SHIP_ORDERED;
  ship[busy].location = static_cast<std::int16_t>(LOCATION_ORDERED + beyond);
  Move_To_Unexplored_Stars();
  EXPECT_TRUE(Stays_At(scout, a));
  EXPECT_TRUE(Stays_At(second, g));
}

// Which idle warship explores an unseen star: of equally near ones the
// first listed; only warships at rest and idle or staged; beyond the
// player's range only a ship with a navigator; never into enemy strength,
// nor, in the easiest game, to a star where a colony stands.
TEST_F(FleetStagingTest, TheExplorerIsTheFirstOfTheNearestIdleWarships) {
  struct Case {
    const char* name;
    int x, y;          // the unseen star
    int mission;       // of the ships at A
    int ship_type;     // of the ships at A
    bool navigator;    // the second ship at A has one
    bool enemy_there;  // a warship of player 2 stands at the star
    int difficulty;
    bool colony_there;  // player 2 has a colony at the star
    int goes;           // 0 the first ship at A, 1 the second, -1 none
  };
  const Case cases[] = {
      {"equally near: the first listed", 130, 130, AI_MISSION_NONE, SHIP_TYPE_WARSHIP, false, false,
       2, false, 0},
      {"staged ships explore too", 130, 130, AI_MISSION_DEFENSIVE, SHIP_TYPE_WARSHIP, false, false,
       2, false, 0},
      {"escorts stay", 130, 130, AI_MISSION_ESCORT, SHIP_TYPE_WARSHIP, false, false, 2, false, -1},
      {"explorers stay", 130, 130, AI_MISSION_EXPLORE, SHIP_TYPE_WARSHIP, false, false, 2, false,
       -1},
      {"transports stay", 130, 130, AI_MISSION_NONE, SHIP_TYPE_TRANSPORT, false, false, 2, false,
       -1},
      {"beyond range: the navigator", 260, 100, AI_MISSION_NONE, SHIP_TYPE_WARSHIP, true, false, 2,
       false, 1},
      {"beyond range, no navigator", 260, 100, AI_MISSION_NONE, SHIP_TYPE_WARSHIP, false, false, 2,
       false, -1},
      {"enemy strength there", 130, 130, AI_MISSION_NONE, SHIP_TYPE_WARSHIP, false, true, 2, false,
       -1},
      {"easiest game, a colony there", 130, 130, AI_MISSION_NONE, SHIP_TYPE_WARSHIP, false, false,
       0, true, -1},
      {"harder game, a colony there", 130, 130, AI_MISSION_NONE, SHIP_TYPE_WARSHIP, false, false, 1,
       true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    const int unseen = fixture::Add_Star(k.x, k.y);
    if (k.colony_there) fixture::Add_Colony(2, fixture::Add_Planet(unseen), 1);
    if (k.enemy_there) aitest::Warship(2, unseen, 3, 40);
    int at_a[2];
    for (int& i : at_a) {
      i = k.ship_type == SHIP_TYPE_WARSHIP ? aitest::Warship(1, a)
                                           : fixture::Add_Ship(1, a, 1, k.ship_type);
      ship[i].mission = static_cast<std::uint8_t>(k.mission);
    }
    Set_Special_Bit(ship[at_a[1]].design.specials, AI_LONG_RANGE_SPECIAL, k.navigator);
    settings.difficulty = static_cast<std::uint8_t>(k.difficulty);
    Plan_As(1);
    Move_To_Unexplored_Stars();
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE(n == 0 ? "first ship" : "second ship");
      EXPECT_EQ(Ordered_To(at_a[n], unseen), n == k.goes);
      if (n == k.goes) {
        EXPECT_EQ(+ship[at_a[n]].mission, AI_MISSION_EXPLORE);
      }
    }
  }
}

}  // namespace
