// Colony ships of a computer player: the free planets it wants, those
// already provided for, which ship goes to each -- alone, with an escort,
// or not at all when a rival gets there first -- and the spare ships.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/ai/colonyships/colonyships.h"
#include "game/model/colony/building_ids.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "game/services/empire.h"
#include "tests/game/ai/orders_fixture.h"

namespace {

// Player 1's home A (speed 2, fuel range 4 parsecs), B two parsecs off, E
// five parsecs off (in the extended range only), player 2's home C far away.
class ColonyShipTest : public aitest::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    fixture::New_Galaxy(3);
    a = fixture::Add_Star(100, 100);
    b = fixture::Add_Star(160, 100);
    e = fixture::Add_Star(250, 100);
    c = fixture::Add_Star(460, 360);
    home = fixture::Add_Colony(1, fixture::Add_Planet(a), 6);
    fixture::Add_Colony(2, fixture::Add_Planet(c), 6);
    for (int p = 1; p <= 2; ++p) player[p].best_drive_speed = 2;
    settings.difficulty = 2;
    aitest::Calculate_Colonies();
  }
  // A colony ship of player 1 resting at the star; with the fuel special it
  // reaches the extended range.
  static int Colony_Ship(int star_index, bool long_range = true) {
    const int i = fixture::Add_Ship(1, star_index, 0, SHIP_TYPE_COLONY);
    Set_Special_Bit(ship[i].design.specials, AI_LONG_RANGE_SPECIAL, long_range);
    return i;
  }
  static void Rest(int ship_index, int star_index) {
    ship[ship_index].status = SHIP_AT_STAR;
    ship[ship_index].location = static_cast<std::int16_t>(star_index);
    ship[ship_index].x = star[star_index].x;
    ship[ship_index].y = star[star_index].y;
    ship[ship_index].mission = AI_MISSION_NONE;
  }
  // The pruned list of player 1, planet by planet.
  std::vector<int> List() {
    s_colonizable list[MAX_PLANETS];
    std::int16_t n = 0;
    Build_Colonizable_List(list, &n);
    std::vector<int> planets;
    for (int k = 0; k < n; ++k) planets.push_back(list[k].planet);
    return planets;
  }
  void Assign() {
    s_colonizable list[MAX_PLANETS];
    std::int16_t n = 0;
    Build_Colonizable_List(list, &n);
    Assign_New_Colony_Ship_Destinations(list, &n);
  }
  int a = 0, b = 0, e = 0, c = 0, home = 0;
};

TEST_F(ColonyShipTest, FreePlanetsInReachByValueLessThoseProvidedFor) {
  const int low = fixture::Add_Planet(b);
  const int best = fixture::Add_Planet(b);
  fixture::Add_Planet(b, 2);  // not a planet proper
  const int outer = fixture::Add_Planet(e);
  fixture::Add_Planet(c);  // out of reach
  Plan_As(1);
  g_contextual_planet_values[1][low] = 100;
  g_contextual_planet_values[1][best] = 300;
  g_contextual_planet_values[1][outer] = 200;
  EXPECT_EQ(List(), (std::vector<int>{low, outer, best}));
  EXPECT_EQ(Best_Uncolonized_Undestined_Planet(1), best);
  EXPECT_EQ(i_ai, 1);

  // A colony ship of its own under way to B that cannot be turned takes B's
  // best planet; once ships in transit can be turned, it counts for nothing.
  const int settler = fixture::Add_Moving_Ship(1, 130, 100, b, 2);
  ship[settler].design.ship_type = SHIP_TYPE_COLONY;
  EXPECT_EQ(List(), (std::vector<int>{low, outer}));
  fixture::Learn(1, APP_REDIRECT_ANYWHERE);
  EXPECT_EQ(List(), (std::vector<int>{low, outer, best}));
  ship[settler].status = SHIP_FREE;

  // A colony base being built at A takes A's free planet; with none left
  // there the base is withdrawn.
  const int next_door = fixture::Add_Planet(a);
  g_contextual_planet_values[1][next_door] = 50;
  colony[home].queue[0] = BUILDING_COLONY_BASE;
  EXPECT_EQ(List(), (std::vector<int>{low, outer, best}));
  EXPECT_EQ(+colony[home].queue[0], 11);
  planet[next_door].type = 2;
  EXPECT_EQ(List(), (std::vector<int>{low, outer, best}));
  EXPECT_EQ(+colony[home].queue[0], PRODUCT_DEFAULT_HEAD);

  // Nothing free: none; outside the planning window: none.
  for (int p : {low, best, outer}) planet[p].type = 2;
  EXPECT_EQ(Best_Uncolonized_Undestined_Planet(1), -1);
  for (int p : {low, best, outer}) planet[p].type = 3;
  Deallocate_AI_Data();
  EXPECT_EQ(Best_Uncolonized_Undestined_Planet(1), -1);
}

TEST_F(ColonyShipTest, SafePlanetsGoToTheNearestShipAndOutOfRangeOnlyWhenBold) {
  const int near_planet = fixture::Add_Planet(b);
  const int far_planet = fixture::Add_Planet(e);
  const int f = fixture::Add_Star(100, 190);
  const int near = Colony_Ship(a);
  const int far = Colony_Ship(f);
  struct Case {
    int difficulty;
    int objective;
    bool outside_range;  // the planet outside the range gets a ship
  };
  const Case cases[] = {{0, 0, false}, {1, 0, false}, {1, 2, true}, {2, 0, true}, {4, 0, true}};
  for (const Case& k : cases) {
    settings.difficulty = static_cast<std::uint8_t>(k.difficulty);
    player[1].objective = static_cast<std::uint8_t>(k.objective);
    Rest(near, a);
    Rest(far, f);
    Plan_As(1);
    g_contextual_planet_values[1][near_planet] = 500;
    g_contextual_planet_values[1][far_planet] = 400;
    Assign();
    // The best planet first, to the ship that gets there first.
    EXPECT_TRUE(Ordered_To(near, b)) << k.difficulty;
    EXPECT_EQ(Ordered_To(far, e), k.outside_range) << k.difficulty << " " << k.objective;
  }
}

TEST_F(ColonyShipTest, ARivalArrivingFirstWinsThePlanetAndIsRacedOnlyOnce) {
  player[1].best_drive_speed = 1;  // two turns to B
  const int first = fixture::Add_Planet(b);
  const int second = fixture::Add_Planet(b);
  const int settler = Colony_Ship(a);
  std::vector<int> escorts;
  for (int k = 0; k < 2; ++k) escorts.push_back(aitest::Warship(1, a, 2, 8));
  // Player 2's colony ship a turn from B.
  const int rival = fixture::Add_Moving_Ship(2, 170, 100, b, 1);
  ship[rival].design.ship_type = SHIP_TYPE_COLONY;
  ship[rival].turns_to_arrival = 1;
  Plan_As(1);
  g_contextual_planet_values[1][first] = 500;
  g_contextual_planet_values[1][second] = 400;
  ai_star_info[b].per_player[1].ships_coming = 1;
  const int run = i_all_combat_ships[1][a];
  ASSERT_GE(run, 0);
  Assign();
  // The best planet is given up to the rival; the next one at the same star
  // is settled with an escort from A, the rival no longer counted.
  EXPECT_TRUE(Ordered_To(settler, b));
  EXPECT_EQ(+ship[settler].mission, AI_MISSION_NONE);
  int escorting = 0;
  for (int i : escorts) {
    if (ship[i].mission != AI_MISSION_ESCORT) continue;
    ++escorting;
    EXPECT_TRUE(Ordered_To(i, b));
  }
  EXPECT_EQ(escorting, 1);  // not urgent: half the strength at A is enough
  EXPECT_EQ(i_all_combat_ships[1][a], run + 1);
}

TEST_F(ColonyShipTest, EscortedSearchRacesTheRivalAndNeedsEnoughStrength) {
  const int target_planet = fixture::Add_Planet(b);
  const int settler = Colony_Ship(a);
  Plan_As(1);
  std::int16_t own[1] = {static_cast<std::int16_t>(settler)};
  int n = 1;
  // No warship at A: no escort, no order.
  EXPECT_FALSE(Get_Best_Escorted_Colony_Ship(own, &n, b, 32767));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(Stays_At(settler, a));
  (void)target_planet;

  // A warship at A, and a strong enemy fleet already at B: the escort is too
  // weak.
  const int guard = aitest::Warship(1, a, 1, 2);
  std::vector<int> enemy;
  for (int k = 0; k < 4; ++k) enemy.push_back(aitest::Warship(2, b, 4, 40));
  Plan_As(1);
  EXPECT_FALSE(Get_Best_Escorted_Colony_Ship(own, &n, b, 32767));
  EXPECT_TRUE(Stays_At(settler, a));
  EXPECT_TRUE(Stays_At(guard, a));

  // Without the enemy fleet the pair goes, unless the rival is there first.
  for (int i : enemy) ship[i].status = SHIP_FREE;
  Plan_As(1);
  EXPECT_FALSE(Get_Best_Escorted_Colony_Ship(own, &n, b, 0));
  EXPECT_TRUE(Get_Best_Escorted_Colony_Ship(own, &n, b, 32767));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(Ordered_To(settler, b));
  EXPECT_TRUE(Ordered_To(guard, b));
  EXPECT_EQ(+ship[guard].mission, AI_MISSION_ESCORT);
  EXPECT_EQ(i_all_combat_ships[1][a], -1);  // every warship of A taken

  // Already bound for B: it keeps its course, counted as provided for.
  ship[settler].status = SHIP_IN_TRANSIT;
  ship[settler].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + b);
  ship[settler].x = 130;
  ship[settler].turns_to_arrival = 1;
  Rest(guard, a);
  Plan_As(1);
  n = 1;
  EXPECT_TRUE(Get_Best_Escorted_Colony_Ship(own, &n, b, 32767));
  EXPECT_EQ(+ship[settler].location, LOCATION_IN_TRANSIT + b);
  EXPECT_EQ(+ship[settler].mission, AI_MISSION_NONE);
}

// A colony ship under way with company: bound for the planet's star, nothing
// about the group changes, so an assault fleet it flies with stays one (its
// transports keep following it); bound elsewhere, the whole group turns to
// the star as the colony ship's escort.
TEST_F(ColonyShipTest, ABoundGroupKeepsItsMissionsATurnedGroupEscorts) {
  const std::uint8_t missions[] = {AI_MISSION_NONE, AI_MISSION_ASSAULT, AI_MISSION_DEFENSIVE,
                                   AI_MISSION_OVERWHELM};
  for (bool bound : {true, false}) {
    for (std::uint8_t mission : missions) {
      fixture::New_Galaxy(3);
      a = fixture::Add_Star(100, 100);
      b = fixture::Add_Star(160, 100);
      e = fixture::Add_Star(250, 100);
      fixture::Add_Colony(1, fixture::Add_Planet(a), 6);
      fixture::Add_Planet(b);
      player[1].best_drive_speed = 2;
      fixture::Learn(1, APP_REDIRECT_ANYWHERE);
      aitest::Calculate_Colonies();
      const int to = bound ? b : e;
      const int settler = fixture::Add_Moving_Ship(1, 130, 100, to, 2);
      ship[settler].design.ship_type = SHIP_TYPE_COLONY;
      ship[settler].turns_to_arrival = 1;
      const int guard = aitest::Warship_Coming(1, 130, 100, to, 1);
      ship[guard].mission = mission;
      Plan_As(1);
      std::int16_t own[1] = {static_cast<std::int16_t>(settler)};
      int n = 1;
      ASSERT_TRUE(Get_Best_Escorted_Colony_Ship(own, &n, b, 32767)) << bound << +mission;
      EXPECT_EQ(n, 0);
      if (bound) {
        for (int i : {settler, guard}) {
          EXPECT_EQ(+ship[i].location, LOCATION_IN_TRANSIT + b) << +mission;
          EXPECT_EQ(+ship[i].status, SHIP_IN_TRANSIT) << +mission;
        }
        EXPECT_EQ(+ship[guard].mission, mission);
        EXPECT_EQ(+ship[settler].mission, AI_MISSION_NONE);
      } else {
        for (int i : {settler, guard}) {
          EXPECT_EQ(Bound_For(i), b) << +mission;
          EXPECT_EQ(+ship[i].mission, AI_MISSION_ESCORT) << +mission;
        }
      }
    }
  }
}

TEST_F(ColonyShipTest, UnderThreatEscortsJoinOneByOneUntilTheyOutmatchIt) {
  const int settler = Colony_Ship(a);
  std::vector<int> escorts;
  for (int k = 0; k < 4; ++k) escorts.push_back(aitest::Warship(1, a, 1, 4));
  // Two raiders of player 2 reach B in three turns.
  for (int k = 0; k < 2; ++k) {
    const int i = aitest::Warship_Coming(2, 400, 300, b, 3);
    ship[i].design.hull = 0;
  }
  Plan_As(1);
  std::uint32_t per_turn[AI_TURNS], by_turn[AI_TURNS];
  Get_Enemy_Strength_On_Turn(b, per_turn, by_turn);
  const std::uint32_t threat = by_turn[AI_TURNS - 1];
  const int each = Ship_Rough_Strength_At_Star(escorts[0], b);
  ASSERT_GT(threat, 0u);
  ASSERT_GT(each, 0);
  // As many escorts as outmatch the raiders, the first of A's warships.
  const int needed = static_cast<int>(threat / static_cast<std::uint32_t>(each)) + 1;
  ASSERT_GT(needed, 1);
  ASSERT_LT(needed, 4);
  std::int16_t own[1] = {static_cast<std::int16_t>(settler)};
  int n = 1;
  const int run = i_all_combat_ships[1][a];
  ASSERT_TRUE(Get_Best_Escorted_Colony_Ship(own, &n, b, 32767));
  EXPECT_TRUE(Ordered_To(settler, b));
  int escorting = 0;
  for (int i : escorts) {
    if (ship[i].mission != AI_MISSION_ESCORT) {
      EXPECT_TRUE(Stays_At(i, a));
      continue;
    }
    ++escorting;
    EXPECT_TRUE(Ordered_To(i, b));
  }
  EXPECT_EQ(escorting, needed);
  EXPECT_EQ(i_all_combat_ships[1][a], run + needed);
  for (int k = 0; k < needed; ++k) EXPECT_EQ(+ship[all_ships[run + k]].mission, AI_MISSION_ESCORT);
}

TEST_F(ColonyShipTest, TheOrdersOfTheTurnSettleTheBestFreePlanet) {
  const int best = fixture::Add_Planet(b);
  fixture::Add_Planet(b, 2);
  const int settler = Colony_Ship(a);
  Compute_AI_Data();
  Move_All_AI();
  EXPECT_TRUE(Ordered_To(settler, b));
  EXPECT_EQ(Best_Uncolonized_Undestined_Planet(1), best);
}

TEST_F(ColonyShipTest, RivalsAndMonstersAtAStar) {
  Plan_As(1);
  const int there = fixture::Add_Ship(2, b, 0, SHIP_TYPE_COLONY);
  const int soon = fixture::Add_Moving_Ship(2, 200, 100, b, 2);
  const int late = fixture::Add_Moving_Ship(2, 220, 100, b, 2);
  ship[soon].turns_to_arrival = 1;
  ship[late].turns_to_arrival = 3;
  const std::int16_t both[2] = {static_cast<std::int16_t>(late), static_cast<std::int16_t>(soon)};
  EXPECT_EQ(I_Soonest_Enemy_Colony_Ship(both, 2, b), soon);
  EXPECT_EQ(I_Soonest_Enemy_Colony_Ship(both, 2, e), -1);
  const std::int16_t all[3] = {static_cast<std::int16_t>(late), static_cast<std::int16_t>(soon),
                               static_cast<std::int16_t>(there)};
  EXPECT_EQ(I_Soonest_Enemy_Colony_Ship(all, 3, b), there);
  EXPECT_FALSE(Star_Has_Monster(b));
  const int monster = fixture::Add_Ship(11, b);
  EXPECT_TRUE(Star_Has_Monster(b));
  ship[monster].status = SHIP_IN_TRANSIT;
  EXPECT_FALSE(Star_Has_Monster(b));
}

TEST_F(ColonyShipTest, SpareColonyShipsWaitAtStagingPoints) {
  const int f = fixture::Add_Star(100, 160);
  fixture::Add_Colony(1, fixture::Add_Planet(f), 2);
  aitest::Calculate_Colonies();
  const int spare = Colony_Ship(a);
  Plan_As(1);
  for (int s = 0; s < NUM_STARS; ++s) star[s].ai_staging = 0;
  star[f].ai_staging = With_Player_Bit(0, 1, true);
  Assign();
  EXPECT_TRUE(Ordered_To(spare, f));
  // A blockaded staging point is no place to wait.
  Rest(spare, a);
  star[f].blockaded = With_Player_Bit(0, 1, true);
  Assign();
  EXPECT_TRUE(Stays_At(spare, a));
}

}  // namespace
