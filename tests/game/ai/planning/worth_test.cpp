// Colony worths, the planet-value tables, the per-star counts, the warship
// list with its refits, and the staging points.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ai/fleets/missions.h"
#include "game/ai/planning/planning.h"
#include "game/model/colony/building_ids.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/game/ai/planning_fixture.h"

namespace {

using aitest::Warship;

class PlanningWorthTest : public aitest::PlanningTest {
 protected:
  // A colony of the owner with units of the given races.
  static int Mixed_Colony(int owner, std::initializer_list<int> races) {
    const int s = fixture::Add_Star(50 + 40 * NUM_STARS, 50);
    const int c = fixture::Add_Colony(owner, fixture::Add_Planet(s), 0);
    int u = 0;
    for (int r : races) colony[c].pop_unit[u++] = Make_Pop_Unit(r, 0, JOB_WORKER);
    colony[c].population = static_cast<std::uint8_t>(u);
    return c;
  }
};

TEST_F(PlanningWorthTest, DominantPlayerOfAColony) {
  fixture::New_Galaxy(4);
  // Colonies of player 1 with units of these races, and whose race counts.
  const struct {
    std::initializer_list<int> races;
    int expected;
  } cases[] = {
      {{1, 1, 2}, 1},                    // the owner's majority
      {{2, 2, 1}, 2},                    // another race's majority
      {{1, 2, 2, 3, 3}, 3},              // no majority: the higher of equal leaders
      {{1, 1, 2, 2, 3, 3}, 1},           // the leader holds no more than the owner
      {{1, 2, 2, 3, 9, 9}, 2},           // natives are not counted: 2 of 4 is no majority
      {{9, 8}, 1},                       // nobody counted: the owner
      {{1, 1, 2, 2, 2, 3, 3, 3, 3}, 3},  // the owner below a third
      {{1, 1, 1, 2, 2, 2, 2, 3, 3}, 2},  // the owner at exactly a third
      {{1, 1, 1, 1, 2, 2, 2, 3, 3}, 1},  // the owner above a third
  };
  for (const auto& k : cases) {
    const int c = Mixed_Colony(1, k.races);
    EXPECT_EQ(Colony_Dominant_Player(c), k.expected) << c;
  }
}

TEST_F(PlanningWorthTest, OutpostsAreWorthTheirProximityWhichIsNothingOnTheEasiestLevel) {
  const int a = fixture::Add_Star(100, 100);
  const int b = fixture::Add_Star(160, 100);
  const int outpost = fixture::Add_Outpost(1, fixture::Add_Planet(a));
  fixture::Add_Colony(1, fixture::Add_Planet(b), 4);
  settings.difficulty = 0;
  Compute_AI_Data();
  EXPECT_EQ(Colony_Worth_To_Player(outpost, 1), 0);
  EXPECT_EQ(Proximity_Worth_To_Player(outpost, 1), 0);
  Deallocate_AI_Data();
  settings.difficulty = 2;
  Compute_AI_Data();
  // Two stars in range, each reached from two colonies: 80 / 2 + 80 / 2.
  EXPECT_EQ(Proximity_Worth_To_Player(outpost, 1), 80);
  EXPECT_EQ(Colony_Worth_To_Player(outpost, 1), 80);
  // Seen by player 0, who has a colony in range of it.
  fixture::Add_Colony(0, fixture::Add_Planet(b));
  Deallocate_AI_Data();
  Compute_AI_Data();
  EXPECT_EQ(ai_star_info[b].per_player[1].n_source_colonies, 2);
  EXPECT_EQ(Proximity_Worth_To_Player(outpost, 0), 100 / 2 + 400 / 2);
  // The owner's colonies are linked: nobody needs them near.
  Deallocate_AI_Data();
  fixture::Learn(1, APP_POLICE);
  Compute_AI_Data();
  EXPECT_EQ(Proximity_Worth_To_Player(outpost, 0), 0);
}

TEST_F(PlanningWorthTest, ColonyWorthGrowsWithItsPeopleAndItsCapital) {
  const int a = fixture::Add_Star(100, 100);
  const int small = fixture::Add_Colony(1, fixture::Add_Planet(a), 2);
  const int big = fixture::Add_Colony(1, fixture::Add_Planet(a), 8);
  settings.difficulty = 1;
  aitest::Calculate_Colonies();
  Compute_AI_Data();
  const int w_small = Colony_Worth_To_Player(small, 1);
  const int w_big = Colony_Worth_To_Player(big, 1);
  EXPECT_GT(w_small, 0);
  EXPECT_GT(w_big, w_small);
  colony[big].building[BUILDING_CAPITAL] = 1;
  EXPECT_GT(Colony_Worth_To_Player(big, 1), w_big);
  // The planet-value table holds the same worths for the stars in reach.
  EXPECT_EQ(g_base_planet_values[1][colony[small].planet], w_small);
  EXPECT_EQ(g_base_planet_values[0][colony[small].planet], 0);
}

TEST_F(PlanningWorthTest, ContextualValuesWeighAPlanetByItsNeighbours) {
  const int a = fixture::Add_Star(100, 100);
  const int own = fixture::Add_Planet(a);
  const int free_big = fixture::Add_Planet(a);
  const int free_tiny = fixture::Add_Planet(a);
  planet[free_tiny].size = 0;
  const int c = fixture::Add_Star(100, 160);
  const int crowded = fixture::Add_Planet(c);
  fixture::Add_Colony(1, own, 3);
  fixture::Add_Colony(0, fixture::Add_Planet(c), 1);
  fixture::Add_Colony(0, fixture::Add_Planet(c), 1);
  player[1].fuel_range = 6;
  aitest::Calculate_Colonies();
  Compute_AI_Data();
  auto base = [](int p) { return static_cast<int>(g_base_planet_values[1][p]); };
  auto ctx = [](int p) { return static_cast<int>(g_contextual_planet_values[1][p]); };
  ASSERT_GT(base(free_big), 0);
  // A free planet beside an own colony keeps (size + 1) tenths.
  EXPECT_EQ(ctx(free_big), base(free_big) * 3 / 10);
  EXPECT_EQ(ctx(free_tiny), base(free_tiny) / 10);
  // The own colony gains an eighth of its free neighbours.
  EXPECT_EQ(ctx(own), base(own) + (base(free_big) + base(free_tiny)) / 8);
  // Two foreign colonies beside it: divided by 2 + 2.
  EXPECT_EQ(ctx(crowded), base(crowded) / 4);
}

TEST_F(PlanningWorthTest, StarCountsOfPlayersInRangeByTreaty) {
  fixture::New_Galaxy(4);
  const int a = fixture::Add_Star(100, 100);
  const int b = fixture::Add_Star(200, 100);  // 100 units: in range of a
  const int c = fixture::Add_Star(260, 100);  // 160: only in extended range of a
  fixture::Add_Colony(1, fixture::Add_Planet(a));
  fixture::Add_Colony(2, fixture::Add_Planet(b));
  fixture::Add_Colony(3, fixture::Add_Planet(c));
  player[2].treaty[1] = TREATY_WAR_COMPUTERS;
  player[2].treaty[3] = TREATY_PEACE;
  Compute_AI_Data();
  const s_ai_star_player& at_b = ai_star_info[b].per_player[2];
  EXPECT_EQ(at_b.n_war, 1);
  EXPECT_EQ(at_b.n_treaty, 1);
  EXPECT_EQ(at_b.n_no_treaty, 0);
  const s_ai_star_player& at_c = ai_star_info[c].per_player[3];
  EXPECT_EQ(at_c.n_no_treaty, 1);  // player 2
  EXPECT_EQ(at_c.n_extended, 1);   // player 1
  // Counted only where the player has a colony.
  EXPECT_EQ(ai_star_info[b].per_player[1].n_war, 0);
  EXPECT_EQ(ai_star_info[a].n_planets, 1);
  // Neighbours: nobody has contact, but their ranges share stars with planets.
  EXPECT_EQ(ai_player_info[1].n_contacts, 0);
  EXPECT_EQ(ai_player_info[1].n_neighbours, 2);
  EXPECT_EQ(ai_player_info[1].neighbour[0], 0);
  EXPECT_EQ(ai_player_info[1].n_colonies, 1);
  EXPECT_EQ(ai_player_info[0].colony_deficit, 1);
}

TEST_F(PlanningWorthTest, WarshipListIsSortedByOwnerAndPlaceWithAnIndexPerStar) {
  fixture::New_Galaxy(3);
  const int a = fixture::Add_Star(100, 100);
  const int b = fixture::Add_Star(200, 100);
  fixture::Add_Colony(1, fixture::Add_Planet(a));
  fixture::Add_Colony(2, fixture::Add_Planet(b));
  const int w2b = Warship(2, b);
  const int w1b = Warship(1, b);
  const int w1a = Warship(1, a);
  const int w1a2 = Warship(1, a);
  const int moving = aitest::Warship_Coming(1, 150, 120, b, 2);
  const int escort = Warship(1, a);
  ship[escort].mission = AI_MISSION_ESCORT;
  fixture::Add_Ship(1, a, 0, SHIP_TYPE_COLONY);
  Compute_AI_Data();
  ASSERT_EQ(n_all_ships, 5);
  // Equal places keep the order of the scan, from the last record down.
  const std::int16_t expected[] = {static_cast<std::int16_t>(w1a2), static_cast<std::int16_t>(w1a),
                                   static_cast<std::int16_t>(w1b),
                                   static_cast<std::int16_t>(moving),
                                   static_cast<std::int16_t>(w2b)};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(all_ships[k], expected[k]) << k;
  EXPECT_EQ(i_all_combat_ships[1][a], 0);
  EXPECT_EQ(i_all_combat_ships[1][b], 2);
  EXPECT_EQ(i_all_combat_ships[1][NUM_STARS], 3);
  EXPECT_EQ(i_all_combat_ships[2][b], 4);
  EXPECT_EQ(i_all_combat_ships[2][a], -1);
  EXPECT_EQ(i_all_combat_ships[0][a], -1);
}

TEST_F(PlanningWorthTest, RefitListHoldsTheShipsThatWouldGainSortedByGain) {
  const int a = fixture::Add_Star(100, 100);
  fixture::Add_Colony(1, fixture::Add_Planet(a));
  const int old_shield = Warship(1, a);
  const int old_armor = Warship(1, a);
  const int current = Warship(1, a);
  const int captured = Warship(1, a);
  settings.strategic_combat = 0;  // the ratings keep the ships' equipment
  ship[old_shield].design.shield = 1;
  ship[old_armor].design.armor = 2;
  ship[captured].design.graphics_set = 0;
  Compute_AI_Data();
  // With nothing better known, nobody gains.
  EXPECT_EQ(airefit[1].count, 0);
  aitech[1].best_shield = 3;
  aitech[1].best_armor = 3;
  EXPECT_EQ(Refit_Desirability(old_shield), 2 * 10 + 3 * 5);
  EXPECT_EQ(Refit_Desirability(old_armor), 3 * 10 + 1 * 5);
  EXPECT_EQ(Refit_Desirability(captured), 0);
  // A ship built to its slot's present design is not refitted.
  player[1].design[ship[current].design.hull] = ship[current].design;
  EXPECT_EQ(Refit_Desirability(current), 0);
  EXPECT_LT(airefit_cmp({1, 35}, {2, 40}), 0);
  EXPECT_EQ(airefit_cmp({1, 35}, {2, 35}), 0);
  EXPECT_GT(airefit_cmp({1, INT32_MAX}, {2, -5}), 0);  // no overflow in the comparison
}

// Two computer players in a row of stars 2 parsecs apart: 1 with colonies
// at the first two, 2 with one at the last.
class StagingTest : public aitest::PlanningTest {
 protected:
  void SetUp() override {
    PlanningTest::SetUp();
    fixture::New_Galaxy(3);
    for (int k = 0; k < 5; ++k) row[k] = fixture::Add_Star(60 + 60 * k, 200);
    home = fixture::Add_Colony(1, fixture::Add_Planet(row[0]), 3);
    edge = fixture::Add_Colony(1, fixture::Add_Planet(row[1]), 3);
    enemy = fixture::Add_Colony(2, fixture::Add_Planet(row[4]), 3);
    player[1].fuel_range = 6;
    player[2].fuel_range = 6;
    aitest::Calculate_Colonies();
  }
  int row[5] = {};
  int home = 0, edge = 0, enemy = 0;
};

TEST_F(StagingTest, ThreatenedColonyStarBecomesTheStagingPoint) {
  for (int k = 0; k < 4; ++k) Warship(2, row[3], 4, 40);
  player[1].best_drive_speed = 2;  // the colonies a turn apart
  Compute_AI_Data();
  EXPECT_GT(star_stage_weights[row[1]][1], 0u);
  EXPECT_GT(star_stage_weights[row[1]][1], star_stage_weights[row[0]][1]);
  EXPECT_EQ(player[1].ai_staging, row[1]);
  EXPECT_TRUE(Player_Bit(star[row[1]].ai_staging, 1));
  // Its neighbour within a turn needs no staging point of its own.
  EXPECT_FALSE(Player_Bit(star[row[0]].ai_staging, 1));
  // Base weight: the colony's worth and a sixteenth of its neighbours'.
  const int p_edge = colony[edge].planet;
  const int p_home = colony[home].planet;
  EXPECT_EQ(planet_stage_weights[p_edge][1], g_base_planet_values[1][p_edge]);
  EXPECT_EQ(base_star_stage_weights[row[1]][1],
            planet_stage_weights[p_edge][1] + planet_stage_weights[p_home][1] / 16u);
}

TEST_F(StagingTest, AtWarOnlyHumansThreaten) {
  for (int k = 0; k < 4; ++k) Warship(2, row[3], 4, 40);
  // At war with somebody: only the human threatens, and 0 has no ships.
  player[1].treaty[2] = player[2].treaty[1] = TREATY_WAR_COMPUTERS;
  Compute_AI_Data();
  EXPECT_EQ(star_stage_weights[row[1]][1], 0u);
  EXPECT_EQ(star_stage_weights[row[0]][1], 0u);
  // The fallback still gives it a staging point: its colony star next to
  // another player's reach.
  EXPECT_NE(player[1].ai_staging, 255);
  // At war with nobody, everybody threatens.
  Deallocate_AI_Data();
  player[1].treaty[2] = player[2].treaty[1] = TREATY_NONE;
  Compute_AI_Data();
  EXPECT_GT(star_stage_weights[row[1]][1], 0u);
}

TEST_F(StagingTest, FallbacksAndPlayersWithoutColonies) {
  Compute_AI_Data();
  // Nobody has warships: no threat anywhere, yet a staging point of the
  // colony stars; player 0 has no colony and keeps none.
  EXPECT_EQ(star_stage_weights[row[1]][1], 0u);
  EXPECT_TRUE(player[1].ai_staging == row[0] || player[1].ai_staging == row[1]);
  EXPECT_EQ(player[0].ai_staging, 255);
  int marked = 0;
  for (int s = 0; s < NUM_STARS; ++s) marked += Player_Bit(star[s].ai_staging, 1) ? 1 : 0;
  EXPECT_EQ(marked, 1);
  // Alone in the galaxy: the best colony star by base weight.
  Deallocate_AI_Data();
  colony[enemy].owner = -1;
  planet[colony[enemy].planet].colony = -1;
  star[row[4]].has_colony = 0;
  Compute_AI_Data();
  const int best =
      base_star_stage_weights[row[0]][1] >= base_star_stage_weights[row[1]][1] ? row[0] : row[1];
  EXPECT_EQ(player[1].ai_staging, best);
}

TEST_F(StagingTest, PassClearsTheTurnBitsAndRecountsFleets) {
  star[row[2]].explored_this_turn = 0xFF;
  player[1].fleet_strength[2] = 12345;
  Compute_AI_Data();
  EXPECT_EQ(star[row[2]].explored_this_turn, 0);
  EXPECT_EQ(+player[1].fleet_strength[2], 0);
}

}  // namespace
