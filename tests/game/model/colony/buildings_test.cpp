// What adding and removing a building changes besides its flag.
#include "game/model/colony/buildings.h"

#include "game/model/colony/star_summary.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

class BuildingTest : public colony_test::ColonyRulesTest {
 protected:
  s_colony& C() { return colony[home]; }
  void Queue(std::initializer_list<int> codes) {
    int i = 0;
    for (int code : codes) C().queue[i++] = static_cast<std::int16_t>(code);
    for (; i < COLONY_QUEUE_LEN; ++i) C().queue[i] = -1;
  }
  bool Queued(int code) {
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
      if (C().queue[i] == code) return true;
    }
    return false;
  }
};

TEST_F(BuildingTest, UpgradesReplaceAndRefund) {
  // Waste removal takes the place of both cleaners and pays their cost back.
  C().building[32] = 1;
  C().building[5] = 1;
  Queue({32, 5, 7});
  player[0].treasury = 10;
  Add_Building(home, 13);
  EXPECT_NE(+C().building[13], 0);
  EXPECT_EQ(+C().building[32], 0);
  EXPECT_EQ(+C().building[5], 0);
  EXPECT_EQ(+player[0].treasury, 10 + 80 + 150);
  EXPECT_FALSE(Queued(32));
  EXPECT_FALSE(Queued(5));
  EXPECT_TRUE(Queued(7));
  // The strongest shield removes the weaker ones.
  C().building[24] = 1;
  C().building[28] = 1;
  Queue({24, 28});
  star[home_star].ignore_combat = 0xFF;
  Add_Building(home, 23);
  EXPECT_EQ(+C().building[24], 0);
  EXPECT_EQ(+C().building[28], 0);
  EXPECT_FALSE(Queued(24));
  EXPECT_EQ(+star[home_star].ignore_combat, 0);
  // The fortress removes the battlestation and the star base and the star
  // knows its station.
  C().building[8] = 1;
  C().building[40] = 1;
  fixture::Learn(0, 180);
  Add_Building(home, 41);
  EXPECT_EQ(+C().building[8], 0);
  EXPECT_EQ(+C().building[40], 0);
  EXPECT_NE(+C().building[41], 0);
  EXPECT_TRUE(Player_Bit(star[home_star].redirect_2, 0));
}

TEST_F(BuildingTest, TroopsAndCapital) {
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 10);
  C().infantry = 1;
  C().infantry_counter = 3;
  Add_Building(home, 22);
  EXPECT_EQ(+C().infantry, 4);  // min(10 / 2, 4)
  EXPECT_EQ(+C().infantry_counter, 0);
  C().tanks = 0;
  C().tank_counter = 2;
  Add_Building(home, 2);
  EXPECT_EQ(+C().tanks, 2);  // min(10 / 4, 2)
  EXPECT_EQ(+C().tank_counter, 0);
  // The capital moves here and leaves every other colony's queue.
  const int other = fixture::Add_Colony(0, fixture::Add_Planet(home_star), 5);
  colony[other].queue[0] = 9;
  colony[other].queue[1] = 7;
  Add_Building(home, 9);
  EXPECT_EQ(+player[0].home_planet, home_planet);
  EXPECT_EQ(+colony[other].queue[0], 7);
  // Removing it makes the larger other colony the capital.
  Remove_Building(home, 9);
  EXPECT_EQ(+player[0].home_planet, +colony[other].planet);
}

TEST_F(BuildingTest, PlanetChangingBuildings) {
  // Weather control on climate 8 makes 9 and gives more food; no flag.
  Planet(2, 8, 1, 2, 2);
  Queue({44});
  Add_Building(home, 17);
  EXPECT_EQ(+planet[home_planet].climate, 9);
  EXPECT_EQ(+planet[home_planet].food_per_farmer, 3);
  EXPECT_EQ(+C().building[17], 0);
  EXPECT_FALSE(Queued(44));
  // Soil enrichment: one more food and the planet marked; no flag.
  Add_Building(home, 37);
  EXPECT_EQ(+planet[home_planet].food_per_farmer, 4);
  EXPECT_EQ(+planet[home_planet].flags & 2, 2);
  EXPECT_EQ(+C().building[37], 0);
}

TEST_F(BuildingTest, Terraforming) {
  struct Case {
    int climate, orbit, expected;
  } cases[] = {{2, 0, 3}, {2, 1, 3}, {2, 3, 4}, {2, 4, 4}, {3, 2, 7}, {4, 2, 6},
               {5, 2, 8}, {6, 2, 8}, {7, 2, 8}, {8, 2, 8}, {0, 2, 0}};
  for (const Case& k : cases) {
    Planet(2, k.climate, 1, 2, food_per_farmer_table[k.climate]);
    planet[home_planet].orbit = static_cast<std::uint8_t>(k.orbit);
    planet[home_planet].times_built_44 = 1;
    Add_Building(home, 44);
    EXPECT_EQ(+planet[home_planet].climate, k.expected) << k.climate;
    EXPECT_EQ(+planet[home_planet].food_per_farmer, food_per_farmer_table[k.expected]) << k.climate;
    EXPECT_EQ(+planet[home_planet].times_built_44, 2);
    EXPECT_EQ(+C().building[44], 0);
  }
  // Orbit 2 on climate 2: 3 or 4 by a draw, each seen.
  bool seen[10] = {};
  for (int i = 0; i < 40; ++i) {
    Planet(2, 2, 1, 2, 0);
    Add_Building(home, 44);
    seen[planet[home_planet].climate] = true;
  }
  EXPECT_TRUE(seen[3]);
  EXPECT_TRUE(seen[4]);
}

TEST_F(BuildingTest, ArtificialPlanet) {
  // Nothing without a gas giant or an asteroid belt.
  Add_Building(home, 48);
  EXPECT_EQ(+C().building[48], 0);
  const int belt = fixture::Add_Planet(home_star, PLANET_TYPE_ASTEROIDS, 4);
  const int giant = fixture::Add_Planet(home_star, PLANET_TYPE_GAS_GIANT, 0);
  Add_Building(home, 48);
  // The gas giant goes first, whatever its orbit.
  EXPECT_EQ(+planet[giant].type, PLANET_TYPE_PLANET);
  EXPECT_EQ(+planet[giant].size, 4);
  EXPECT_EQ(+planet[giant].climate, 2);
  EXPECT_EQ(+planet[giant].max_farms, 10);
  EXPECT_EQ(+planet[giant].add_building_kept, 25);
  EXPECT_EQ(+planet[belt].type, PLANET_TYPE_ASTEROIDS);
  Add_Building(home, 48);
  EXPECT_EQ(+planet[belt].type, PLANET_TYPE_PLANET);
  EXPECT_EQ(+planet[belt].size, 3);
  EXPECT_EQ(+C().building[48], 0);
}

TEST_F(BuildingTest, StarSummariesFollowBuildings) {
  Add_Building(home, 3);
  EXPECT_TRUE(Player_Bit(star[home_star].artemis_net, 0));
  Add_Building(home, 14);
  EXPECT_TRUE(Player_Bit(star[home_star].dimensional_portal, 0));
  Add_Building(home, 45);
  EXPECT_TRUE(Player_Bit(star[home_star].interdictor, 0));
  Remove_Building(home, 3);
  Remove_Building(home, 45);
  EXPECT_FALSE(Player_Bit(star[home_star].artemis_net, 0));
  EXPECT_FALSE(Player_Bit(star[home_star].interdictor, 0));
  EXPECT_TRUE(Player_Bit(star[home_star].dimensional_portal, 0));
  star[home_star].colony_ship_built = 0x03;
  Add_Building(home, 11);
  EXPECT_EQ(+star[home_star].colony_ship_built, 0x02);
}

TEST_F(BuildingTest, RemovingAStationDropsLargeShipsFromTheQueue) {
  const int big = fixture::Add_Ship(0, home_star, 3);
  const int small = fixture::Add_Ship(0, home_star, 1);
  const int transport = fixture::Add_Ship(0, home_star, 2, SHIP_TYPE_TRANSPORT);
  C().building[40] = 1;
  Queue({-100 - big, -100 - small, -100 - big, -100 - transport, 7});
  Remove_Building(home, 40);
  EXPECT_EQ(+C().queue[0], -100 - small);
  EXPECT_EQ(+C().queue[1], 7);
  EXPECT_EQ(+C().queue[2], -1);
  Queue({-100 - transport, -100 - small});
  C().building[22] = 1;
  Remove_Building(home, 22);
  EXPECT_EQ(+C().queue[0], -100 - small);
}

TEST_F(BuildingTest, RemovingAShieldOrHousingRechecksThePopulation) {
  // Climate 1 counts as 2 only under a shield.
  Planet(2, 1, 1, 2, 0);
  C().building[28] = 1;
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 6);
  Queue({44, 7});
  Remove_Building(home, 28);
  EXPECT_EQ(+C().effective_climate, 1);
  EXPECT_EQ(+C().population, 4);  // 25 per cent of 15
  EXPECT_FALSE(Queued(44));
}

}  // namespace
