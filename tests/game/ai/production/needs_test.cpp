// Each turn's wants of the empires: the fleet counted, the mean rating of a
// warship, the freighter groups and spies wanted, and production bought
// outright.
#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/model/colony/costs.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/empire.h"
#include "tests/game/ai/production/production_fixture.h"

namespace {

using aitest::Warship;

// Players: 0 human, 1 and 2 computers; each computer has a colony at its
// own star.
class NeedsTest : public aitest::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    Make(6);
    theirs = fixture::Add_Colony(2, fixture::Add_Planet(b), 6);
    aitest::Calculate_Colonies();
  }
  int theirs = 0;
};

TEST_F(NeedsTest, FleetCountedWithTheShipsBeingBuilt) {
  Warship(1, a, 1);
  Warship(1, a, 3);
  const int queued = Warship(1, a, 2);
  ship[queued].status = SHIP_IN_QUEUE;
  fixture::Add_Ship(1, a, 0, SHIP_TYPE_COLONY);
  const int going = fixture::Add_Ship(1, a, 0, SHIP_TYPE_COLONY);
  ship[going].status = SHIP_IN_TRANSIT;
  fixture::Add_Ship(1, a, 0, SHIP_TYPE_TRANSPORT);
  const int scrapped = Warship(1, a, 4);
  ship[scrapped].status = SHIP_SCRAPPED;
  Compute_AI_Data();
  Compute_Empire_Building_Needs();
  const s_ship_sizes& sizes = player_ship_sizes[1];
  EXPECT_EQ(sizes.n_warships, 3);
  EXPECT_EQ(sizes.by_hull[1], 1);
  EXPECT_EQ(sizes.by_hull[2], 1);
  EXPECT_EQ(sizes.by_hull[3], 1);
  EXPECT_EQ(sizes.by_hull[4], 0);
  EXPECT_EQ(sizes.weight_sum, 2 + 3 + 5);
  EXPECT_EQ(sizes.hull_sum, 2 + 3 + 4);
  EXPECT_EQ(sizes.existing_hull_sum, 2 + 4);
  EXPECT_EQ(player_n_colony_ships[1].owned, 2);
  EXPECT_EQ(player_n_colony_ships[1].under_way, 1);
  EXPECT_EQ(player_n_colony_ships[1].needed, 0);
  EXPECT_EQ(player_n_colony_ships[2].needed, 1);
  EXPECT_EQ(player_n_transports[1].owned, 1);
  // The ship being built counts in the whole strength, rated now.
  const s_strength_need& need = player_total_strength_vs_ships[1];
  EXPECT_GT(Mean_Ship_Strength(queued), 0);
  EXPECT_EQ(need.total - need.existing, Mean_Ship_Strength(queued));
  EXPECT_GT(need.existing, 0);
}

TEST_F(NeedsTest, MeanRatingAgainstTheOpponentsThatMatter) {
  const int s = Warship(1, a, 2);
  Compute_AI_Data();
  const std::uint32_t vs_human = ship_strengths[s][0];
  const std::uint32_t vs_computer = ship_strengths[s][2];
  ASSERT_GT(vs_human, 0u);
  // Without neighbours: against the human players.
  ai_player_info[1].n_neighbours = 0;
  EXPECT_EQ(Mean_Ship_Strength(s), vs_human);
  // Neighbours: only a computer, then a human and a computer.
  ai_player_info[1].n_neighbours = 1;
  ai_player_info[1].neighbour[2] = 1;
  EXPECT_EQ(Mean_Ship_Strength(s), vs_computer);
  ai_player_info[1].n_neighbours = 2;
  ai_player_info[1].neighbour[0] = 1;
  ship_strengths[s][0] = 100;
  ship_strengths[s][2] = 40;
  EXPECT_EQ(Mean_Ship_Strength(s), 40);  // the computer is the weaker opponent
  ship_strengths[s][2] = 400;
  // (computer + 2 x human) / 3 at difficulty 2.
  EXPECT_EQ(Mean_Ship_Strength(s), (400 + 2 * 100) / 3);
  settings.difficulty = 4;
  EXPECT_EQ(Mean_Ship_Strength(s), (400 + 4 * 100) / 5);
  // An eliminated neighbour does not count.
  player[0].eliminated = 1;
  EXPECT_EQ(Mean_Ship_Strength(s), 400);
  EXPECT_EQ(Mean_Ship_Strength(-1), 0);
}

TEST_F(NeedsTest, FreighterGroupsForTheMissingFreighters) {
  Compute_AI_Data();
  struct Case {
    int spare;
    int under_way;
    int groups;
  } cases[] = {{0, 0, 0}, {3, 0, 0}, {-1, 0, 1}, {-6, 0, 2}, {2, 4, 1}, {-11, 0, 3}};
  for (const Case& k : cases) {
    player[1].spare_freighters = static_cast<std::int16_t>(k.spare);
    player_n_colony_ships[1].under_way = static_cast<std::uint8_t>(k.under_way);
    Compute_Freighter_Need(1);
    EXPECT_EQ(player_n_freighter_groups_wanted[1], k.groups) << k.spare << " " << k.under_way;
  }
}

TEST_F(NeedsTest, WarshipsWantedToMatchTheNeighbours) {
  for (int i = 0; i < 4; ++i) Warship(2, b, 2);
  fixture::Meet(1, 2);
  player[1].treasury = 500;
  player[1].net_income = 2000;
  player[1].command_points = 40;
  Compute_AI_Data();
  ASSERT_EQ(ai_player_info[1].neighbour[2], 1);
  Compute_Empire_Building_Needs();
  // Half-way between the average and the strongest neighbour's strength:
  // here the one neighbour's.
  const std::int32_t theirs_total = player_total_strength_vs_ships[2].total;
  ASSERT_GT(theirs_total, 0);
  const std::int32_t wanted = player_total_strength_vs_ships[1].wanted;
  EXPECT_GE(wanted, (theirs_total + theirs_total + 1) / 2);
  EXPECT_LE(wanted, (theirs_total + theirs_total + 1) / 2 + 1);
  // A hull larger than the neighbour's is wanted (or the same, or smaller
  // by the draw while stronger).
  EXPECT_EQ(player_ship_sizes[1].largest_wanted, 3);
}

// A neighbour that has since been eliminated still counts among the
// empires measured (contact outlives it): with nothing left, it halves the
// average the wanted strength is set from.
TEST_F(NeedsTest, AnEliminatedNeighbourStillCountsInTheAverage) {
  fixture::New_Galaxy(4);
  settings.difficulty = 2;
  a = fixture::Add_Star(100, 100);
  b = fixture::Add_Star(140, 100);
  fixture::Add_Colony(1, fixture::Add_Planet(a), 6);
  fixture::Add_Colony(2, fixture::Add_Planet(b), 6);
  aitest::Calculate_Colonies();
  for (int i = 0; i < 4; ++i) Warship(2, b, 2);
  fixture::Meet(1, 2);
  fixture::Meet(1, 3);
  player[3].eliminated = 1;
  player[1].treasury = 500;
  player[1].net_income = 2000;
  player[1].command_points = 40;
  Compute_AI_Data();
  ASSERT_EQ(ai_player_info[1].neighbour[2], 1);
  ASSERT_EQ(ai_player_info[1].neighbour[3], 1);
  Compute_Empire_Building_Needs();
  const std::int32_t theirs_total = player_total_strength_vs_ships[2].total;
  ASSERT_GT(theirs_total, 1);
  // (sum / count + largest + 1) / 2 over the two neighbours, the second
  // with nothing; the draw may add 1.
  const std::int32_t target = (theirs_total / 2 + theirs_total + 1) / 2;
  const std::int32_t wanted = player_total_strength_vs_ships[1].wanted;
  EXPECT_GE(wanted, target);
  EXPECT_LE(wanted, target + 1);
}

TEST_F(NeedsTest, SpiesWantedWithinTheRoomLeft) {
  fixture::Meet(1, 2);
  player[1].objective = 2;
  player[2].spies[1] = 20;  // player 2 has 20 spies in empire 1
  Warship(1, a, 1);
  Compute_AI_Data();
  Compute_Empire_Building_Needs();
  EXPECT_EQ(player_n_spies[2].owned, 20);
  EXPECT_GE(player_n_spies[1].wanted, 20);
  EXPECT_LE(player_n_spies[1].wanted, 21);
  // Only the room left: 63 less the spies at home.
  player[1].spies[1] = 60;
  Compute_Empire_Building_Needs();
  EXPECT_EQ(player_n_spies[1].wanted, 0);
}

// Buying: the reserve kept, colonies with enemies coming first, one buy per
// colony and turn.
class BuyTest : public NeedsTest {
 protected:
  void SetUp() override {
    NeedsTest::SetUp();
    Compute_AI_Data();
    player[1].total_maintenance = 0;
  }
  // The colony builds building b with all but k points made: the price to
  // finish it is 2 k.
  void Building(int b, int k) {
    fixture::Learn(1, buildings[b].application);
    colony[mine].queue[0] = static_cast<std::int16_t>(b);
    colony[mine].production_stored = static_cast<std::int16_t>(buildings[b].cost - k);
    colony[mine].production_bought = 0;
    ASSERT_EQ(Colony_Cost_To_Buy_Product(mine), 2 * k);
  }
  bool Bought(std::int32_t treasury) {
    player[1].treasury = treasury;
    colony[mine].production_bought = 0;
    Empire_Buy_Outright(1);
    return colony[mine].production_bought != 0;
  }
};

TEST_F(BuyTest, TheReserveIsKeptUnlessEnemiesAreComing) {
  Building(4, 15);
  // A treasury of 100 keeps 75: a price of 30 would leave 70.
  EXPECT_FALSE(Bought(100));
  EXPECT_EQ(+player[1].treasury, 100);
  // 120 keeps 90 and leaves 90.
  EXPECT_TRUE(Bought(120));
  EXPECT_EQ(+player[1].treasury, 90);
  // Enemy ships coming: bought while the treasury covers price and upkeep.
  ai_colony_info[mine].ships_coming = 1;
  EXPECT_TRUE(Bought(31));
  EXPECT_EQ(+player[1].treasury, 1);
  EXPECT_FALSE(Bought(30));
  player[1].total_maintenance = 5;
  EXPECT_FALSE(Bought(35));
}

TEST_F(BuyTest, AtMost1500KeptAndOnceATurn) {
  // A price of 1,000 from a treasury of 2,600: three quarters would be
  // 1,950, but 1,500 is the most ever kept.
  Building(3, 500);
  EXPECT_TRUE(Bought(2600));
  EXPECT_EQ(+player[1].treasury, 1600);
  // One buy a turn: the colony is not asked again.
  player[1].treasury = 100000;
  Empire_Buy_Outright(1);
  EXPECT_EQ(+player[1].treasury, 100000);
  // Nothing to buy for a default head, housing or an empty queue.
  for (std::int16_t head : {PRODUCT_DEFAULT_HEAD, PRODUCT_HOUSING, PRODUCT_EMPTY}) {
    colony[mine].queue[0] = head;
    EXPECT_FALSE(Bought(100000));
  }
}

TEST_F(NeedsTest, RefitCostNeverBelowHalfTheHull) {
  const int s = Warship(1, a, 2);
  s_ship_design cheap = ship[s].design;
  cheap.cost = 0;
  ship[s].design.cost = 500;
  player[1].race_specials[0] = 4;  // a government without reduction
  EXPECT_EQ(Refit_Cost(1, s, &cheap), hull_data[2].cost / 2);
  player[1].race_specials[0] = 0;
  EXPECT_EQ(Refit_Cost(1, s, &cheap), (2 * (hull_data[2].cost / 2) + 2) / 3);
  player[1].race_specials[0] = 1;
  EXPECT_EQ(Refit_Cost(1, s, &cheap), (hull_data[2].cost / 2 + 2) / 3);
  // Twice the difference for a dearer design.
  s_ship_design dear = ship[s].design;
  dear.cost = 2000;
  EXPECT_EQ(Refit_Cost(1, s, &dear), 3000);
  EXPECT_EQ(Refit_Cost(1, s, nullptr), 0);
}

}  // namespace
