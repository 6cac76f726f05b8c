// The attackers from beyond: when their resources come, what they buy, when
// they raid and how the raiders are sent.
#include "game/ai/attackers/attackers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class AttackersTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    zirodozs = {};
    zirodoz_purchases = {};
    Zirodoz_Defaults();
  }
  static void At_Turn(int turn) { stardate = FIRST_STARDATE + turn; }
  // Free ship records the attackers may fill.
  static void Reserve_Records(int n) {
    for (int i = 0; i < n; ++i) {
      const int r = NUM_SHIPS + i;
      ship[r].status = SHIP_FREE;
      ship[r].owner = OWNER_ZIRODOZ;
    }
  }
};

struct Gain {
  int turn;
  int offensive;
  int defensive;
};

// Every resource gain of the first 300 turns.
std::vector<Gain> Gains() {
  std::vector<Gain> gains;
  for (int t = 0; t <= 300; ++t) {
    stardate = FIRST_STARDATE + t;
    const s_zirodozs before = zirodozs;
    Increment_Zirodoz_Resource_Level();
    const int off = zirodozs.offensive_resources - before.offensive_resources;
    const int def = zirodozs.defensive_resources - before.defensive_resources;
    if (off != 0 || def != 0) gains.push_back({t, off, def});
  }
  return gains;
}

TEST_F(AttackersTest, ResourcesArriveOnTheirSchedule) {
  const struct {
    int tech, difficulty;
    int delay;
    std::vector<int> turns;  // of the first gains
    std::vector<int> amounts;
    int no_small, no_medium;
  } table[] = {
      {0, 2, 200, {225, 250, 275, 300}, {1, 2, 3, 4}, 100, 199},
      {1, 0, 100, {125, 150, 175, 200}, {1, 2, 3, 4}, 100, 199},
      {1, 3, 100, {125, 150, 175, 200}, {2, 3, 5, 6}, 83, 133},
      {2, 4, 0, {25, 50, 75, 100}, {2, 4, 6, 8}, 62, 100},
  };
  for (const auto& row : table) {
    settings.tech_level = static_cast<std::uint8_t>(row.tech);
    settings.difficulty = static_cast<std::uint8_t>(row.difficulty);
    zirodozs = {};
    EXPECT_EQ(Zirodoz_Delay(), row.delay);
    EXPECT_EQ(No_Small_Ships_After_N_Turns(), row.no_small) << row.difficulty;
    EXPECT_EQ(No_Medium_Ships_After_N_Turns(), row.no_medium) << row.difficulty;
    const std::vector<Gain> gains = Gains();
    ASSERT_GE(gains.size(), row.turns.size()) << "tech " << row.tech;
    for (std::size_t i = 0; i < row.turns.size(); ++i) {
      EXPECT_EQ(+gains[i].turn, row.turns[i]) << "tech " << row.tech << " gain " << i;
      // The home fleet is short: both kinds gain alike.
      EXPECT_EQ(+gains[i].offensive, row.amounts[i]) << "tech " << row.tech << " gain " << i;
      EXPECT_EQ(+gains[i].defensive, row.amounts[i]) << "tech " << row.tech << " gain " << i;
    }
  }
  // With the home fleet complete the raiders get both gains.
  settings.tech_level = 2;
  settings.difficulty = 2;
  zirodozs = {};
  zirodozs.defensive_ships[2] = 3;
  zirodozs.defensive_ships[3] = 2;
  zirodozs.defensive_ships[4] = 7;
  ASSERT_TRUE(Zirodoz_Defensive_Force_At_Maximum());
  At_Turn(50);
  Increment_Zirodoz_Resource_Level();
  EXPECT_EQ(+zirodozs.offensive_resources, 4);
  EXPECT_EQ(+zirodozs.defensive_resources, 0);
}

// Dates far from the first, as a damaged save may hold them: the turns
// since the delay never wrap round, and the resources stay within theirs.
TEST_F(AttackersTest, ResourcesAtTheEndsOfTheDatesStayInTheirRange) {
  settings.tech_level = 2;
  settings.difficulty = 4;
  const struct {
    std::int32_t date;
    bool gains;
  } cases[] = {
      {INT32_MAX, false},  // not a multiple of the period
      {FIRST_STARDATE + 25 * 85000000, true},
      {INT32_MIN, false},
      {-3, false},
  };
  for (const auto& c : cases) {
    zirodozs = {};
    stardate = c.date;
    Increment_Zirodoz_Resource_Level();
    Build_Zirodoz_Offensive_Ships();
    EXPECT_GE(zirodozs.offensive_resources, 0) << c.date;
    EXPECT_GE(zirodozs.defensive_resources, 0) << c.date;
    int bought = 0;
    for (const std::int16_t n : zirodozs.offensive_ships) bought += n;
    EXPECT_EQ(bought > 0 || zirodozs.offensive_resources > 0, c.gains) << c.date;
  }
}

TEST_F(AttackersTest, TheSmallestShipThatMayBeBoughtComesFirst) {
  settings.tech_level = 0;
  settings.difficulty = 2;
  At_Turn(200 + 50);  // 50 turns after the delay: every size may be bought
  zirodozs.offensive_resources = 2 * 4 + 5 * 4 + 12;
  Build_Zirodoz_Offensive_Ships();
  EXPECT_EQ(+zirodozs.offensive_ships[0], 4);
  EXPECT_EQ(+zirodozs.offensive_ships[1], 4);
  EXPECT_EQ(+zirodozs.offensive_ships[2], 1);
  EXPECT_EQ(+zirodozs.offensive_resources, 0);
  // Reaching the limit closes the small and medium sizes for good, even
  // after losses.
  EXPECT_EQ(n_max_zirodoz_off_ships[0], 0);
  EXPECT_EQ(n_max_zirodoz_off_ships[1], 0);
  EXPECT_EQ(n_max_zirodoz_off_ships[2], 3);
  zirodozs.offensive_ships[0] = 1;
  zirodozs.offensive_resources = 4;
  Build_Zirodoz_Offensive_Ships();
  EXPECT_EQ(+zirodozs.offensive_ships[0], 1);
  EXPECT_EQ(+zirodozs.offensive_resources, 4);
  // The home fleet buys no small or medium ships, and its purchases leave
  // the raiders' limits alone.
  zirodozs.defensive_resources = 3 * 12 + 1;
  Build_Zirodoz_Defensive_Ships();
  EXPECT_EQ(+zirodozs.defensive_ships[0] + zirodozs.defensive_ships[1], 0);
  EXPECT_EQ(+zirodozs.defensive_ships[2], 3);
  EXPECT_EQ(+zirodozs.defensive_resources, 1);
  EXPECT_EQ(n_max_zirodoz_off_ships[2], 3);
}

TEST_F(AttackersTest, SizesCloseWithTimeAndTechnology) {
  settings.difficulty = 4;
  const struct {
    int tech, turn;
    int first_size;  // of the purchase with 12 resources
  } cases[] = {
      {0, 200 + 62, 0},                                  // small ships to turn 62 after the delay
      {0, 200 + 63, 1},                                  // then medium ones to turn 100
      {0, 200 + 100, 1}, {0, 200 + 101, 2}, {2, 10, 1},  // never a small one at the advanced start
  };
  for (const auto& c : cases) {
    settings.tech_level = static_cast<std::uint8_t>(c.tech);
    zirodozs = {};
    zirodoz_purchases = {};
    Zirodoz_Defaults();
    At_Turn(c.turn);
    zirodozs.offensive_resources = 12;
    Build_Zirodoz_Offensive_Ships();
    int first = -1;
    for (int s = ZIRODOZ_SIZES - 1; s >= 0; --s) {
      if (zirodozs.offensive_ships[s] > 0) first = s;
    }
    EXPECT_EQ(first, c.first_size) << "tech " << c.tech << " turn " << c.turn;
  }
}

TEST_F(AttackersTest, TheFirstTitanMakesEveryShipCheaperOnceAboveNormalDifficulty) {
  settings.tech_level = 0;
  for (const int difficulty : {2, 3, 4}) {
    settings.difficulty = static_cast<std::uint8_t>(difficulty);
    zirodozs = {};
    zirodoz_purchases = {};
    Zirodoz_Defaults();
    At_Turn(400);
    zirodozs.defensive_resources = 75 * 2 + 30 * 2 + 12 * 3;
    // Only titans are still wanted at home.
    zirodozs.defensive_ships[2] = 3;
    zirodozs.defensive_ships[3] = 2;
    Build_Zirodoz_Defensive_Ships();
    if (difficulty == 2) {
      EXPECT_EQ(+zirodozs.defensive_ships[4], 3);
      EXPECT_EQ(zirodoz_ship_cost[4], 75);
      EXPECT_EQ(offensive_titan_ship_built, 0);
    } else {
      // 75 at the full price, then 67 each.
      EXPECT_EQ(+zirodozs.defensive_ships[4], 3);
      EXPECT_EQ(+zirodozs.defensive_resources, 246 - 75 - 67 - 67);
      const std::int16_t cheaper[] = {1, 4, 10, 27, 67, 0, 0, 0, 0};
      EXPECT_TRUE(std::equal(std::begin(cheaper), std::end(cheaper), zirodoz_ship_cost));
      EXPECT_EQ(offensive_titan_ship_built, 1);
    }
  }
}

// The tables are made from what the game's purchases changed: the first
// prices and limits for a new game, the closed sizes and the cheaper ships
// again for a loaded one (whatever else the saved bytes hold).
TEST_F(AttackersTest, TheTablesFollowTheGamesPurchases) {
  const std::int16_t first[] = {2, 5, 12, 30, 75, 0, 0, 0, 0};
  const std::int16_t cheaper[] = {1, 4, 10, 27, 67, 0, 0, 0, 0};
  const struct {
    std::uint8_t closed, titan;
    std::int16_t small, medium, large;
    const std::int16_t* costs;
  } cases[] = {
      {0x00, 0, 4, 4, 3, first},
      {0x03, 0, 0, 0, 3, first},
      {0x04, 1, 4, 4, 0, cheaper},
      {0xFF, 7, 0, 0, 0, cheaper},  // bits and values no purchase writes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closed);
    // Tables left by another game.
    n_max_zirodoz_off_ships[0] = 1;
    zirodoz_ship_cost[2] = 3;
    zirodoz_purchases = {c.closed, c.titan};
    Zirodoz_Defaults();
    EXPECT_EQ(n_max_zirodoz_off_ships[0], c.small);
    EXPECT_EQ(n_max_zirodoz_off_ships[1], c.medium);
    EXPECT_EQ(n_max_zirodoz_off_ships[2], c.large);
    EXPECT_EQ(n_max_zirodoz_off_ships[3], 2);
    EXPECT_EQ(n_max_zirodoz_def_ships[4], 7);
    EXPECT_TRUE(std::equal(c.costs, c.costs + ZIRODOZ_SIZES, zirodoz_ship_cost));
    EXPECT_EQ(offensive_titan_ship_built, c.titan != 0 ? 1 : 0);
  }
}

// The purchases that change the tables are written where a saved game keeps
// them.
TEST_F(AttackersTest, PurchasesRecordWhatTheyChange) {
  settings.tech_level = 0;
  settings.difficulty = 4;
  At_Turn(200 + 50);
  zirodozs.offensive_resources = 2 * 4 + 5 * 4;
  Build_Zirodoz_Offensive_Ships();
  EXPECT_EQ(zirodoz_purchases.closed_raider_sizes, 0x03);
  EXPECT_EQ(zirodoz_purchases.titan_discount, 0);
  zirodozs.defensive_resources = 12 * 3 + 30 * 2 + 75;
  Build_Zirodoz_Defensive_Ships();
  EXPECT_EQ(zirodoz_purchases.closed_raider_sizes, 0x03);
  EXPECT_EQ(zirodoz_purchases.titan_discount, 1);
}

TEST_F(AttackersTest, TheAttackCounterRaisesTheChanceOfARaid) {
  // Raiders worth less than a quarter of everything: no raid, no count.
  zirodozs.offensive_ships[0] = 1;
  zirodozs.defensive_resources = 7;
  zirodozs.attack_counter = 150;
  EXPECT_FALSE(Zirodozs_Should_Attack());
  EXPECT_EQ(+zirodozs.attack_counter, 150);
  // Every raider out and the counter at 0: no draw, no raid.
  zirodozs = {};
  zirodozs.offensive_ships[1] = 2;
  zirodozs.deployed_ships[1] = 2;
  const std::uint32_t seed = Get_Random_Seed();
  EXPECT_FALSE(Zirodozs_Should_Attack());
  EXPECT_EQ(Get_Random_Seed(), seed);
  // A raider waiting: the counter grows by one a turn, and at 199 the raid
  // is certain.
  zirodozs.deployed_ships[1] = 1;
  zirodozs.attack_counter = 198;
  for (std::uint32_t s = 1; s <= 50; ++s) {
    Set_Random_Seed(s);
    zirodozs.attack_counter = 198;
    EXPECT_TRUE(Zirodozs_Should_Attack());
    EXPECT_EQ(+zirodozs.attack_counter, 199);
  }
  // From 0 the raid comes after about a score of turns on average.
  int raids = 0, turns = 0;
  for (std::uint32_t s = 1; s <= 200; ++s) {
    Set_Random_Seed(s);
    zirodozs.attack_counter = 0;
    while (!Zirodozs_Should_Attack()) ++turns;
    ++raids;
  }
  EXPECT_GT(turns / raids, 10);
  EXPECT_LT(turns / raids, 25);
}

TEST_F(AttackersTest, ARaidSendsUpToSixShipsLargestFirstToAVictimsColonyStar) {
  New_Galaxy(2);
  const int home = Add_Star(100, 100);
  const int other = Add_Star(300, 200);
  Add_Colony(0, Add_Planet(home), 8);
  Add_Colony(1, Add_Planet(other), 1);
  player[0].total_population = 80;
  player[1].total_population = 1;  // the least populous is never the victim
  Set_Attackers_Home(500, 300);
  Reserve_Records(8);
  zirodozs.offensive_ships[0] = 3;
  zirodozs.offensive_ships[2] = 2;
  zirodozs.offensive_ships[4] = 2;
  zirodozs.deployed_ships[4] = 1;
  ASSERT_TRUE(Deploy_Zirodoz_Ships());
  std::vector<int> sizes;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    if (s.owner != OWNER_ZIRODOZ || s.status == SHIP_FREE) continue;
    sizes.push_back(s.design.hull);
    EXPECT_EQ(s.status, SHIP_IN_TRANSIT);
    EXPECT_EQ(+s.location, LOCATION_IN_TRANSIT + home);
    EXPECT_EQ(s.crew_level, 2);
    EXPECT_EQ(+s.crew_experience, 151);
  }
  EXPECT_EQ(sizes.size(), 6u);
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{0, 0, 0, 2, 2, 4}));
  const std::int16_t deployed[] = {3, 0, 2, 0, 2, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(std::begin(deployed), std::end(deployed), zirodozs.deployed_ships));
  // No raider left at home, or a victim without colonies: nothing is sent.
  EXPECT_EQ(Next_Zirodoz_Ship_Size(), -1);
  EXPECT_FALSE(Deploy_Zirodoz_Ships());
  EXPECT_EQ(Get_Zirodoz_Target_Star(1), other);
  colony[0].owner = -1;
  planet[colony[0].planet].colony = -1;
  star[home].has_colony = 0;
  EXPECT_EQ(Get_Zirodoz_Target_Star(0), -1);
}

TEST_F(AttackersTest, TheTurnStepBuysAndRaidsOnItsOwn) {
  New_Galaxy(2);
  const int home = Add_Star(100, 100);
  const int other = Add_Star(300, 200);
  Add_Colony(0, Add_Planet(home), 8);
  Add_Colony(1, Add_Planet(other), 4);
  player[0].total_population = 80;
  player[1].total_population = 40;
  Set_Attackers_Home(500, 300);
  settings.tech_level = 2;
  settings.difficulty = 4;
  Set_Random_Seed(11);
  int first_raid = -1;
  for (int t = 0; t <= 400 && first_raid < 0; ++t) {
    At_Turn(t);
    Reserve_Records(6);
    Zirodoz_Invasion_Check();
    if (zirodozs.last_attack == stardate) first_raid = t;
  }
  ASSERT_GE(first_raid, 25);  // nothing to raid with before the first resources
  int out = 0;
  for (int s = 0; s < ZIRODOZ_SIZES; ++s) out += zirodozs.deployed_ships[s];
  EXPECT_GE(out, 1);
  EXPECT_EQ(+zirodozs.attack_counter, 0);
}

}  // namespace
