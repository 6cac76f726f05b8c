// The planning tables: their window, the ship ratings and en-route tables,
// supply ranges, turn tables and routes.
#include "game/ai/planning/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "game/ai/planning/pass.h"
#include "game/ai/planning/planning.h"
#include "game/ai/ratings/ratings.h"
#include "game/model/map/geometry.h"
#include "game/model/research/application_ids.h"
#include "game/model/ships/route.h"
#include "game/model/startup.h"
#include "tests/game/ai/planning_fixture.h"

namespace {

using aitest::Warship;
using aitest::Warship_Coming;

class PlanningTablesTest : public aitest::PlanningTest {};

TEST_F(PlanningTablesTest, TablesLiveOnlyBetweenThePassAndItsRelease) {
  const int a = fixture::Add_Star(100, 100);
  fixture::Add_Colony(1, fixture::Add_Planet(a));
  const std::int32_t used = Block_Used(screen_seg);
  const std::int32_t marks = mark_stack_pos;
  EXPECT_FALSE(AI_Data_Ready());
  Compute_AI_Data();
  ASSERT_TRUE(AI_Data_Ready());
  EXPECT_NE(ship_strengths, nullptr);
  EXPECT_NE(airefit, nullptr);
  EXPECT_GT(Block_Used(screen_seg), used);
  // A pass that was not released (a turn cut short) gives its block back
  // before carving a new one.
  Compute_AI_Data();
  EXPECT_EQ(mark_stack_pos, marks + 1);
  Deallocate_AI_Data();
  EXPECT_FALSE(AI_Data_Ready());
  EXPECT_EQ(ship_strengths, nullptr);
  EXPECT_EQ(possible_ship_strengths, nullptr);
  EXPECT_EQ(ai_player_info, nullptr);
  EXPECT_EQ(Block_Used(screen_seg), used);
  EXPECT_EQ(mark_stack_pos, marks);
  // Releasing twice is harmless; the routes answer "unreachable" outside.
  Deallocate_AI_Data();
  EXPECT_EQ(mark_stack_pos, marks);
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star_With_Intermediate(1, a, a, nullptr, true),
            AI_UNREACHABLE);
}

// Players: 0 human, 1 and 2 computers. A at (100, 100), B at (160, 100).
class PlanningRatingsTest : public PlanningTablesTest {
 protected:
  void SetUp() override {
    PlanningTablesTest::SetUp();
    fixture::New_Galaxy(3);
    a = fixture::Add_Star(100, 100);
    b = fixture::Add_Star(160, 100);
    fixture::Add_Colony(1, fixture::Add_Planet(a));
  }
  int a = 0;
  int b = 0;
};

TEST_F(PlanningRatingsTest, WarshipsAreRatedAgainstEveryOtherLivingPlayer) {
  const int own = Warship(1, a);
  const int scout = fixture::Add_Ship(1, a, 0, SHIP_TYPE_COLONY);
  Compute_AI_Data();
  EXPECT_GT(ship_strengths[own][0], 0);
  EXPECT_GT(ship_strengths[own][2], 0);
  EXPECT_EQ(ship_strengths[own][1], 0);  // never against its owner
  EXPECT_GE(ship_strengths_in_nebula[own][0], ship_strengths[own][0]);
  EXPECT_GT(ship_bomb_strengths[own][0], 0);
  EXPECT_EQ(ship_strengths[scout][0], 0);
  EXPECT_EQ(ai_player_info[1].strength_vs[0], ship_strengths[own][0]);
  EXPECT_EQ(+player[1].fleet_strength[2], ship_strengths[own][2]);
  // Any ship of a player marks its star, the warship its strength.
  EXPECT_EQ(enroute_ships[a][1][0], 1);
  EXPECT_EQ(enroute_ship_strengths[a][1][0][0], ship_strengths[own][0]);
  EXPECT_EQ(enroute_nonstealthy_ships[a][1], 1);
  EXPECT_EQ(enroute_human_ships[a][0], 0);
}

TEST_F(PlanningRatingsTest, EliminatedPlayersAreNotRatedAgainst) {
  player[2].eliminated = 1;
  const int own = Warship(1, a);
  Compute_AI_Data();
  EXPECT_GT(ship_strengths[own][0], 0);
  EXPECT_EQ(ship_strengths[own][2], 0);
  EXPECT_EQ(+player[1].fleet_strength[2], 0);
}

TEST_F(PlanningRatingsTest, MonstersAreRatedButCountForNobody) {
  const int monster = Warship(10, b);
  Compute_AI_Data();
  for (int p = 0; p < 3; ++p) EXPECT_GT(ship_strengths[monster][p], 0) << p;
  for (int p = 0; p < 3; ++p) {
    for (int q = 0; q < MAX_PLAYERS; ++q) {
      EXPECT_EQ(ai_player_info[p].strength_vs[q], 0u);
      EXPECT_EQ(+player[p].fleet_strength[q], 0);
      EXPECT_EQ(enroute_ship_strengths[b][p][q][9], 0u);
    }
    EXPECT_EQ(enroute_ships[b][p][9], 0);
  }
}

TEST_F(PlanningRatingsTest, EnRouteTablesCountWhatArrivesWithinEachTurnIndex) {
  const int soon = Warship_Coming(2, 400, 100, a, 3);
  const int late = Warship_Coming(2, 480, 100, b, 10);
  const int human = Warship_Coming(0, 400, 300, a, 5);
  Compute_AI_Data();
  const std::uint32_t r = ship_strengths[soon][1];
  ASSERT_GT(r, 0u);
  for (int t = 0; t < AI_TURNS; ++t) {
    EXPECT_EQ(enroute_ship_strengths[a][2][1][t], t >= 3 ? r : 0u) << t;
    EXPECT_EQ(enroute_ships[a][2][t], t >= 3 ? 1 : 0) << t;
    EXPECT_EQ(enroute_human_ships[a][t], t >= 5 ? 1 : 0) << t;
    EXPECT_EQ(enroute_ships[b][2][t], 0) << t;
  }
  // Too far off for the en-route tables, but in the fleet totals.
  EXPECT_GT(ship_strengths[late][1], 0);
  EXPECT_EQ(+player[2].fleet_strength[1], ship_strengths[soon][1] + ship_strengths[late][1]);
  EXPECT_GT(ship_strengths[human][1], 0);
  // The colony at A sees players 2 and 0 coming.
  EXPECT_EQ(ai_colony_info[planet[star[a].planet[0]].colony].ships_coming, 1);
  EXPECT_EQ(ai_star_info[a].per_player[1].ships_coming, 1);
}

TEST_F(PlanningRatingsTest, StealthyShipsAreNotSeenComing) {
  player[2].race_specials[RACE_TRAIT_STEALTHY] = 1;
  Warship(2, b);
  Warship(1, b);
  Compute_AI_Data();
  EXPECT_EQ(enroute_nonstealthy_ships[b][2], 0);
  EXPECT_EQ(enroute_nonstealthy_ships[b][1], 1);
  EXPECT_EQ(enroute_ships[b][2][0], 1);
}

// Fuel range 4 parsecs: 120 map units, 180 extended.
TEST_F(PlanningTablesTest, SupplyRangesReachFromEveryColonyUnlessABlackHoleCutsThePath) {
  const int home = fixture::Add_Star(100, 100);
  const int near = fixture::Add_Star(210, 100);   // 110 units
  const int edge = fixture::Add_Star(100, 220);   // 120 units
  const int outer = fixture::Add_Star(250, 100);  // 150 units
  const int far = fixture::Add_Star(300, 100);    // 200 units
  const int cut = fixture::Add_Star(100, 10);     // 90 units, behind a black hole
  fixture::Add_Colony(1, fixture::Add_Planet(home));
  Set_Black_Hole_Path_Bit(star[home], cut);
  Compute_AI_Data();
  auto in = [](int s) { return Player_Bit(star_in_range_of_player[s], 1); };
  auto ext = [](int s) { return Player_Bit(star_in_extended_range_of_player[s], 1); };
  EXPECT_TRUE(in(home) && in(near) && in(edge));
  EXPECT_TRUE(!in(outer) && ext(outer));
  EXPECT_TRUE(!in(far) && !ext(far));
  EXPECT_TRUE(!in(cut) && !ext(cut));
  EXPECT_FALSE(Player_Bit(star_in_extended_range_of_player[near], 0));
}

// A row of stars 2 parsecs apart, all in player 1's extended range.
class RoutesTest : public PlanningTablesTest {
 protected:
  void SetUp() override {
    PlanningTablesTest::SetUp();
    for (int k = 0; k < 6; ++k) row[k] = fixture::Add_Star(60 + 60 * k, 200);
    fixture::Add_Colony(1, fixture::Add_Planet(row[1]));
    fixture::Add_Colony(1, fixture::Add_Planet(row[4]));
    player[1].fuel_range = 3;
  }
  int row[6] = {};
};

TEST_F(RoutesTest, TurnTableHoldsTheDirectTurnsBetweenStarsInReach) {
  player[1].best_drive_speed = 2;
  Compute_AI_Data();
  for (int j = 0; j < NUM_STARS; ++j) {
    for (int k = 0; k < NUM_STARS; ++k) {
      const bool both = Player_Bit(star_in_extended_range_of_player[j], 1) &&
                        Player_Bit(star_in_extended_range_of_player[k], 1);
      const int expected = both ? Player_N_Turns_From_Star_To_Star(1, j, k) : AI_UNREACHABLE;
      EXPECT_EQ(n_turns_from_to[j][k][1], expected) << j << " " << k;
      EXPECT_EQ(n_turns_from_to[j][k][0], AI_UNREACHABLE);
    }
  }
}

// The memo's route is the shortest one with at most one stop, computed
// here from the turn table.
TEST_F(RoutesTest, MemoRouteIsTheBestRouteWithOneStop) {
  fixture::Link_Wormhole(row[0], row[5]);
  Compute_AI_Data();
  for (int from = 0; from < NUM_STARS; ++from) {
    for (int to = 0; to < NUM_STARS; ++to) {
      int best_any = AI_UNREACHABLE;
      int best_in = AI_UNREACHABLE;
      for (int i = 0; i < NUM_STARS; ++i) {
        if (!Player_Bit(star_in_extended_range_of_player[i], 1)) continue;
        const int t = n_turns_from_to[from][i][1] + n_turns_from_to[i][to][1];
        best_any = std::min(best_any, t);
        if (Player_Bit(star_in_range_of_player[i], 1)) best_in = std::min(best_in, t);
      }
      // A straight flight (no wormhole at either end) stops only at its
      // destination, which must then lie in range for the in-range route.
      const bool straight = star[from].wormhole < 0 && star[to].wormhole < 0 &&
                            n_turns_from_to[from][to][1] != AI_UNREACHABLE;
      if (straight && !Player_Bit(star_in_range_of_player[to], 1)) best_in = AI_UNREACHABLE;
      std::int16_t stop = -2;
      EXPECT_EQ(Player_N_Turns_From_Star_To_Star_With_Intermediate(1, from, to, &stop, true),
                best_any)
          << from << " " << to;
      EXPECT_EQ(Player_N_Turns_From_Star_To_Star_With_Intermediate(1, from, to, nullptr, false),
                best_in)
          << from << " " << to;
      if (best_any == AI_UNREACHABLE) {
        EXPECT_EQ(stop, -1);
      }
    }
  }
  // From the star next to the wormhole to the far end: through the wormhole.
  std::int16_t stop = -2;
  const int via =
      Player_N_Turns_From_Star_To_Star_With_Intermediate(1, row[1], row[5], &stop, true);
  EXPECT_EQ(stop, row[0]);
  EXPECT_EQ(via, n_turns_from_to[row[1]][row[0]][1] + 1);
  EXPECT_LT(via, n_turns_from_to[row[1]][row[5]][1]);
}

TEST_F(RoutesTest, DirectRouteNeedsNoStop) {
  player[1].best_drive_speed = 1;
  Compute_AI_Data();
  std::int16_t stop = -2;
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star_With_Intermediate(1, row[1], row[4], &stop, true), 6);
  EXPECT_EQ(stop, row[4]);
  // Without a drive there is no way but staying.
  Deallocate_AI_Data();
  player[1].best_drive_speed = 0;
  Compute_AI_Data();
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star_With_Intermediate(1, row[1], row[4], &stop, true),
            AI_UNREACHABLE);
  EXPECT_EQ(stop, -1);
  EXPECT_EQ(Player_N_Turns_From_Star_To_Star_With_Intermediate(1, row[1], row[1], &stop, true), 0);
}

TEST_F(RoutesTest, StopsAvoidOtherPlayersColoniesMonstersAndBlackHoles) {
  fixture::Link_Wormhole(row[0], row[5]);
  star[row[0]].special = STAR_SPECIAL_MONSTER;
  Compute_AI_Data();
  std::int16_t stop = -2;
  Player_N_Turns_From_Star_To_Star_With_Intermediate(1, row[1], row[5], &stop, true);
  EXPECT_NE(stop, row[0]);
  Deallocate_AI_Data();
  star[row[0]].special = 0;
  fixture::Add_Colony(0, fixture::Add_Planet(row[0]));
  Compute_AI_Data();
  Player_N_Turns_From_Star_To_Star_With_Intermediate(1, row[1], row[5], &stop, true);
  EXPECT_NE(stop, row[0]);
}

// Every route of player 1 (turns and stop, in range and anywhere) as the
// planning pass's own steps find them: with the routes kept from an earlier
// pass, or all worked out again.
std::vector<int> Routes_In_Pass(bool kept) {
  Deallocate_AI_Data();
  Allocate_AI_Tables();
  Rate_Ships();
  Compute_Supply_Ranges();
  Compute_Turn_Tables();
  if (!kept) Close_Kept_Routes();
  std::vector<int> routes;
  for (int from = 0; from < NUM_STARS; ++from) {
    for (int to = 0; to < NUM_STARS; ++to) {
      for (bool any : {true, false}) {
        std::int16_t stop = -2;
        const int turns =
            Player_N_Turns_From_Star_To_Star_With_Intermediate(1, from, to, &stop, any);
        routes.push_back(turns * 1000 + stop);
      }
    }
  }
  Close_Kept_Routes();
  Deallocate_AI_Data();
  return routes;
}

// Kept routes serve a later pass only while what they were worked out from
// is the same. Each change below but a stargate alters some route (with a
// gate, a straight flight is no longer taken as the best without looking
// at the stops, which here find the same).
TEST_F(RoutesTest, KeptRoutesFollowWhatTheyAreWorkedOutFrom) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"a faster drive", [] { player[1].best_drive_speed = 3; }},
      {"a shorter range", [] { player[1].fuel_range = 1; }},
      {"a wormhole", [this] { fixture::Link_Wormhole(row[2], row[3]); }},
      {"another's colony at the stop",
       [this] { fixture::Add_Colony(0, fixture::Add_Planet(row[0])); }},
      {"a monster at the stop", [this] { star[row[0]].special = STAR_SPECIAL_MONSTER; }},
      {"a black hole at the stop", [this] { star[row[0]].spectral_class = SPECTRAL_BLACK_HOLE; }},
      {"a star moved", [this] { star[row[3]].y = 320; }},
      {"a stargate", [] { fixture::Learn(1, APP_STARGATE); }},
  };
  for (const auto& [name, change] : changes) {
    fixture::New_Galaxy(3);
    for (int k = 0; k < 6; ++k) row[k] = fixture::Add_Star(60 + 60 * k, 200);
    fixture::Add_Colony(1, fixture::Add_Planet(row[1]));
    fixture::Add_Colony(1, fixture::Add_Planet(row[4]));
    player[1].fuel_range = 3;
    player[1].best_drive_speed = 1;
    fixture::Link_Wormhole(row[0], row[5]);
    const std::vector<int> before = Routes_In_Pass(true);
    change();
    const std::vector<int> after = Routes_In_Pass(true);
    EXPECT_EQ(after, Routes_In_Pass(false)) << name;
    if (std::string(name) != "a stargate") {
      EXPECT_EQ(after == before, std::string(name) == "nothing") << name;
    }
  }
}

TEST_F(RoutesTest, MovingShipsKnowTheirTurnsToEveryStarInReach) {
  player[1].best_drive_speed = 1;
  fixture::Learn(1, APP_REDIRECT_ANYWHERE);  // ships in transit may be redirected
  const int moving = Warship_Coming(1, 240, 200, row[5], 4);
  Compute_AI_Data();
  EXPECT_EQ(ship_n_turns_to[moving][row[5]], 4);
  const std::int16_t alone[2] = {static_cast<std::int16_t>(moving), -1};
  for (int k = 0; k < NUM_STARS; ++k) {
    if (k == row[5]) continue;
    if (!Player_Bit(star_in_extended_range_of_player[k], 1)) {
      EXPECT_EQ(ship_n_turns_to[moving][k], AI_UNREACHABLE);
      continue;
    }
    s_ship_route route;
    Ships_Try_To_Move_To(alone, k, &route);
    EXPECT_EQ(ship_n_turns_to[moving][k], route.allowed ? route.turns : AI_UNREACHABLE) << k;
  }
  // Its route to a star: the best of its trial moves followed by its
  // owner's flight from there.
  int best = AI_UNREACHABLE;
  for (int k = 0; k < NUM_STARS; ++k) {
    best = std::min(best, n_turns_from_to[k][row[1]][1] + ship_n_turns_to[moving][k]);
  }
  std::int16_t stop = -2;
  const int turns = Ship_N_Turns_To_Star_With_Intermediate(moving, row[1], &stop);
  EXPECT_EQ(turns, best);
  ASSERT_GE(stop, 0);
  EXPECT_EQ(turns, n_turns_from_to[stop][row[1]][1] + ship_n_turns_to[moving][stop]);
  // A ship at a star follows its owner's route.
  const int resting = Warship(1, row[1]);
  EXPECT_EQ(Ship_N_Turns_To_Star_With_Intermediate(resting, row[4], &stop),
            Player_N_Turns_From_Star_To_Star_With_Intermediate(1, row[1], row[4], nullptr, false));
}

TEST_F(RoutesTest, FleetReachCountsAShipFromTheTurnItCanArrive) {
  player[1].best_drive_speed = 1;
  const int w = Warship(1, row[1]);
  Compute_AI_Data();
  const std::uint32_t r = ship_strengths[w][0];
  ASSERT_GT(r, 0u);
  const int to_row2 =
      Player_N_Turns_From_Star_To_Star_With_Intermediate(1, row[1], row[2], nullptr, false);
  ASSERT_EQ(to_row2, 2);
  for (int t = 0; t < AI_TURNS; ++t) {
    EXPECT_EQ(possible_ship_strengths[row[1]][1][0][t], r) << t;
    // Player 0 has no range: only the ship's own star counts against it.
    EXPECT_EQ(possible_ship_strengths[row[2]][1][0][t], 0u) << t;
  }
  // Against player 2, whose range holds row 2, from turn index 2 on.
  Deallocate_AI_Data();
  fixture::New_Galaxy(3);
  for (int k = 0; k < 6; ++k) row[k] = fixture::Add_Star(60 + 60 * k, 200);
  fixture::Add_Colony(1, fixture::Add_Planet(row[1]));
  fixture::Add_Colony(2, fixture::Add_Planet(row[3]));
  const int v = Warship(1, row[1]);
  Compute_AI_Data();
  const std::uint32_t r2 = ship_strengths[v][2];
  for (int t = 0; t < AI_TURNS; ++t) {
    EXPECT_EQ(possible_ship_strengths[row[2]][1][2][t], t >= 2 ? r2 : 0u) << t;
  }
}

}  // namespace
