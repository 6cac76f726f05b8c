// Interception of invaders: the threatened colony stars, the hopeless
// threats given up, and which free warship goes where and when.
#include "game/ai/intercept/intercept.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/model/settings.h"
#include "tests/game/ai/orders_fixture.h"

namespace {

// Stars west to east: B (index 0), player 1's home A two parsecs west of
// it, D two parsecs west of A; player 1 has colonies at all three (drive
// speed 2: a turn between neighbours). Player 2, at war with it, far away
// at C.
class InterceptTest : public aitest::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    fixture::New_Galaxy(3);
    b = fixture::Add_Star(160, 100);
    a = fixture::Add_Star(100, 100);
    d = fixture::Add_Star(40, 100);
    c = fixture::Add_Star(460, 400);
    for (int s : {b, a, d}) fixture::Add_Colony(1, fixture::Add_Planet(s), 4);
    fixture::Add_Colony(2, fixture::Add_Planet(c), 6);
    for (int p = 1; p <= 2; ++p) player[p].best_drive_speed = 2;
    for (int s : {a, b, c, d}) star[s].explored = 0xFF;
    War(1, 2);
    settings.difficulty = 2;
    aitest::Calculate_Colonies();
  }
  // Two more colony stars of player 1 far from the fighting: it no longer
  // has few.
  void More_Colony_Stars() {
    for (int x : {40, 100})
      fixture::Add_Colony(1, fixture::Add_Planet(fixture::Add_Star(x, 400)), 2);
    aitest::Calculate_Colonies();
  }
  // A weak raider of player 2 arriving at the star after the turns.
  static int Raider(int star_index, int turns) {
    const int i = aitest::Warship_Coming(2, star[star_index].x + 10, 130, star_index, turns);
    ship[i].design.hull = 0;
    ship[i].design.weapon[0].count = ship[i].design.weapon[0].working = 1;
    return i;
  }
  static std::vector<int> Fleet(int owner, int star_index, int n, int hull = 4, int beams = 40) {
    std::vector<int> ships;
    for (int k = 0; k < n; ++k) ships.push_back(aitest::Warship(owner, star_index, hull, beams));
    return ships;
  }
  int a = 0, b = 0, d = 0, c = 0;
};

TEST_F(InterceptTest, ThreatsByStarTurnByTurn) {
  Raider(b, 3);
  const int monster = fixture::Add_Ship(11, d);
  Plan_As(1);
  s_threat records[MAX_STARS];
  std::uint8_t map[MAX_STARS];
  ASSERT_EQ(Find_Threats(records, map), 2);
  const s_threat& at_b = records[map[b]];
  EXPECT_EQ(at_b.threateners, 1u << 2);
  EXPECT_EQ(at_b.first_turn, 3);
  for (int t = 0; t < AI_TURNS; ++t) EXPECT_EQ(at_b.strength[t] != 0, t >= 3) << t;
  EXPECT_EQ(at_b.by_player[2][0], 1);
  EXPECT_EQ(at_b.by_player[2][1], 3);
  const s_threat& at_d = records[map[d]];
  EXPECT_EQ(at_d.threateners, 1u << 11);
  EXPECT_EQ(at_d.first_turn, 0);
  for (int t = 0; t < AI_TURNS; ++t) EXPECT_GT(at_d.strength[t], 0u);
  EXPECT_EQ(map[a], NO_THREAT);
  // A monster without a drive threatens nobody.
  ship[monster].design.ftl_speed = 0;
  EXPECT_EQ(Find_Threats(records, map), 1);
}

// Stars threatened by monsters alone are listed in star order, after the
// stars threatened by players.
TEST_F(InterceptTest, StarsThreatenedByMonstersAloneAreListedInStarOrder) {
  fixture::Add_Ship(11, d);
  fixture::Add_Ship(11, b);
  Raider(a, 2);
  Plan_As(1);
  s_threat records[MAX_STARS];
  std::uint8_t map[MAX_STARS];
  ASSERT_EQ(Find_Threats(records, map), 3);
  EXPECT_EQ(records[0].star, a);
  EXPECT_EQ(records[1].star, b);
  EXPECT_EQ(records[2].star, d);
}

TEST_F(InterceptTest, FreeWarshipsMeetTheRaiderAndWaitWhenTooEarly) {
  const std::vector<int> fleet = Fleet(1, a, 2);
  const int assault = aitest::Warship(1, a, 4, 40);
  ship[assault].mission = AI_MISSION_ASSAULT;
  Raider(b, 1);
  Plan_As(1);
  Intercept_Invaders();
  for (int i : fleet) {
    EXPECT_TRUE(Ordered_To(i, b));
    EXPECT_EQ(+ship[i].mission, AI_MISSION_INTERCEPT);
  }
  EXPECT_TRUE(Stays_At(assault, a));
  EXPECT_EQ(i_all_combat_ships[1][a], -1);

  // The raider three turns off: the fleet, a turn away, is marked but waits;
  // an order to leave is cancelled.
  for (int i : fleet) {
    ship[i].status = SHIP_AT_STAR;
    ship[i].location = static_cast<std::int16_t>(a);
    ship[i].mission = AI_MISSION_NONE;
  }
  for (int i = 0; i < NUM_SHIPS; ++i) {
    if (ship[i].owner == 2 && ship[i].status == SHIP_IN_TRANSIT) ship[i].turns_to_arrival = 3;
  }
  ship[fleet[0]].status = SHIP_ORDERED;
  ship[fleet[0]].location = static_cast<std::int16_t>(LOCATION_ORDERED + c);
  Plan_As(1);
  Intercept_Invaders();
  for (int i : fleet) {
    EXPECT_TRUE(Stays_At(i, a)) << i;
    EXPECT_EQ(+ship[i].mission, AI_MISSION_INTERCEPT);
  }
}

TEST_F(InterceptTest, HopelessThreatsAreGivenUpUnlessThePlayerHasFewColonyStars) {
  const std::vector<int> guard = Fleet(1, a, 1, 0, 1);
  for (int k = 0; k < 6; ++k) {
    const int i = aitest::Warship_Coming(2, 190, 130, b, 1);
    ship[i].design.hull = 4;
    ship[i].design.weapon[0].count = ship[i].design.weapon[0].working = 40;
  }
  // Three colony stars: the last threatened star is defended all the same.
  Plan_As(1);
  Intercept_Invaders();
  EXPECT_EQ(+ship[guard[0]].mission, AI_MISSION_INTERCEPT);
  for (int t = 0; t < AI_TURNS; ++t) EXPECT_EQ(flee[b][t], 0);
  // Five: B is given up and fled.
  ship[guard[0]].status = SHIP_AT_STAR;
  ship[guard[0]].location = static_cast<std::int16_t>(a);
  ship[guard[0]].mission = AI_MISSION_NONE;
  More_Colony_Stars();
  Plan_As(1);
  ASSERT_GE(ai_player_info[1].n_colony_stars, 4);
  Intercept_Invaders();
  EXPECT_TRUE(Stays_At(guard[0], a));
  EXPECT_EQ(+ship[guard[0]].mission, AI_MISSION_NONE);
  for (int t = 0; t < AI_TURNS; ++t) EXPECT_EQ(flee[b][t], 1);
}

TEST_F(InterceptTest, AStarThreatenedOnlyByMonstersIsNeverHopeless) {
  More_Colony_Stars();
  const int monster = fixture::Add_Ship(11, b, 4);
  ship[monster].design.weapon[0].weapon = 1;
  ship[monster].design.weapon[0].count = ship[monster].design.weapon[0].working = 200;
  Plan_As(1);
  s_threat records[MAX_STARS];
  std::uint8_t map[MAX_STARS];
  int count = Find_Threats(records, map);
  ASSERT_EQ(count, 1);
  std::uint8_t dropped[MAX_STARS];
  int n_dropped = 0;
  Knock_Out_Impossible_Interceptions(records, &count, dropped, &n_dropped, false);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(n_dropped, 0);
  EXPECT_EQ(flee[b][0], 0);
}

TEST_F(InterceptTest, BetweenTwoEquallyNearThreatsTheLessCoveredWins) {
  // A colony of player 2 five parsecs south of A: all three stars lie in its
  // extended range, so player 1 can match a threat at each.
  fixture::Add_Colony(2, fixture::Add_Planet(fixture::Add_Star(100, 250)), 1);
  const std::vector<int> guard = Fleet(1, b, 1);
  const std::vector<int> rover = Fleet(1, a, 1);
  Raider(b, 1);
  Raider(d, 1);
  Plan_As(1);
  Intercept_Invaders();
  // The guard at B covers it already: the rover, a turn from both, goes to
  // D.
  EXPECT_TRUE(Ordered_To(rover[0], d));
  EXPECT_EQ(+ship[rover[0]].mission, AI_MISSION_INTERCEPT);
  EXPECT_TRUE(Stays_At(guard[0], b));
  EXPECT_EQ(+ship[guard[0]].mission, AI_MISSION_INTERCEPT);
}

}  // namespace
