// What adding and removing a building changes besides its flag.
#include "game/model/colony/buildings.h"

#include "game/model/colony/building_ids.h"
#include "game/model/colony/star_summary.h"
#include "game/model/research/application_ids.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

// Checks what Add_Building and Remove_Building change on the fixture's home colony besides its
// building flag: replaced buildings and their refund, queue entries dropped, star summary bits,
// troops, the capital and the planet itself. C gives the home colony, Queue rewrites its build
// queue and Queued searches it. Each test writes colony, planet, star and player fields directly,
// makes one call and reads the results. Steps within a test run in order on the same colony, so
// each step sees what the earlier ones left.
class BuildingTest : public colony_test::ColonyRulesTest {
 protected:
  s_colony& C() { return colony[home]; }
  // Writes the codes from slot 0 in the given order and sets every later slot to -1, so the queue
  // holds only what the test names; the list must not be longer than COLONY_QUEUE_LEN.
  void Queue(std::initializer_list<int> codes) {
    int i = 0;
    for (int code : codes) C().queue[i++] = static_cast<std::int16_t>(code);
    for (; i < COLONY_QUEUE_LEN; ++i) C().queue[i] = -1;
  }
  // Scans every slot, not only the head, so an entry reported missing was removed from wherever it
  // stood.
  bool Queued(int code) {
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
      if (C().queue[i] == code) return true;
    }
    return false;
  }
};

TEST_F(BuildingTest, UpgradesReplaceAndRefund) {
  // Waste removal takes the place of both cleaners and pays their cost back.
  C().building[BUILDING_WASTE_RECYCLER] = 1;
  C().building[BUILDING_POLLUTION_SCRUBBER] = 1;
  // Code 7 is unrelated to the upgrade and must survive, while the other two entries leave.
  Queue({32, 5, 7});
  player[0].treasury = 10;
  Add_Building(home, BUILDING_ATMOSPHERIC_FILTER);
  EXPECT_NE(+C().building[BUILDING_ATMOSPHERIC_FILTER], 0);
  EXPECT_EQ(+C().building[BUILDING_WASTE_RECYCLER], 0);
  EXPECT_EQ(+C().building[BUILDING_POLLUTION_SCRUBBER], 0);
  // 10 already in the treasury plus 80 and 150 paid back for the two removed buildings gives 240.
  EXPECT_EQ(+player[0].treasury, 10 + 80 + 150);
  EXPECT_FALSE(Queued(32));
  EXPECT_FALSE(Queued(5));
  EXPECT_TRUE(Queued(7));
  // The strongest shield removes the weaker ones.
  C().building[BUILDING_PLANETARY_SHIELD_2] = 1;
  C().building[BUILDING_PLANETARY_SHIELD_1] = 1;
  Queue({24, 28});
  // Every bit is set beforehand and all must be clear afterwards, so the shield clears the whole
  // byte, not just player 0's bit.
  star[home_star].ignore_combat = 0xFF;
  Add_Building(home, BUILDING_PLANETARY_SHIELD_3);
  EXPECT_EQ(+C().building[BUILDING_PLANETARY_SHIELD_2], 0);
  EXPECT_EQ(+C().building[BUILDING_PLANETARY_SHIELD_1], 0);
  EXPECT_FALSE(Queued(24));
  EXPECT_EQ(+star[home_star].ignore_combat, 0);
  // The fortress removes the battlestation and the star base and the star
  // knows its station.
  C().building[BUILDING_BATTLESTATION] = 1;
  C().building[BUILDING_STAR_BASE] = 1;
  // Learned before the add so that building the fortress also sets player 0's bit in the star's
  // redirect_2 summary.
  fixture::Learn(0, APP_STATION_REDIRECT_2);
  Add_Building(home, BUILDING_STAR_FORTRESS);
  EXPECT_EQ(+C().building[BUILDING_BATTLESTATION], 0);
  EXPECT_EQ(+C().building[BUILDING_STAR_BASE], 0);
  EXPECT_NE(+C().building[BUILDING_STAR_FORTRESS], 0);
  EXPECT_TRUE(Player_Bit(star[home_star].redirect_2, 0));
}

TEST_F(BuildingTest, TroopsAndCapital) {
  // The ten workers set here are what both troop counts below are worked from; the starting
  // infantry of 1 is replaced, not added to, and both counters go back to 0.
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 10);
  C().infantry = 1;
  C().infantry_counter = 3;
  Add_Building(home, BUILDING_BARRACKS);
  EXPECT_EQ(+C().infantry, 4);  // min(10 / 2, 4)
  EXPECT_EQ(+C().infantry_counter, 0);
  C().tanks = 0;
  C().tank_counter = 2;
  Add_Building(home, BUILDING_TANK_BARRACKS);
  EXPECT_EQ(+C().tanks, 2);  // min(10 / 4, 2)
  EXPECT_EQ(+C().tank_counter, 0);
  // The capital moves here and leaves every other colony's queue.
  const int other = fixture::Add_Colony(0, fixture::Add_Planet(home_star), 5);
  // The capital is queued first with code 7 behind it; after the add the capital entry is gone and
  // 7 has moved up into slot 0.
  colony[other].queue[0] = BUILDING_CAPITAL;
  colony[other].queue[1] = BUILDING_INDUSTRY_1;
  Add_Building(home, BUILDING_CAPITAL);
  EXPECT_EQ(+player[0].home_planet, home_planet);
  EXPECT_EQ(+colony[other].queue[0], 7);
  // Removing it makes the larger other colony the capital.
  Remove_Building(home, BUILDING_CAPITAL);
  EXPECT_EQ(+player[0].home_planet, +colony[other].planet);
}

TEST_F(BuildingTest, PlanetChangingBuildings) {
  // Weather control on climate 8 makes 9 and gives more food; no flag.
  Planet(2, 8, 1, 2, 2);
  // The queued 44 must be gone once the planet has reached climate 9.
  Queue({44});
  Add_Building(home, BUILDING_GAIA_TRANSFORMER);
  EXPECT_EQ(+planet[home_planet].climate, 9);
  EXPECT_EQ(+planet[home_planet].food_per_farmer, 3);
  EXPECT_EQ(+C().building[BUILDING_GAIA_TRANSFORMER], 0);
  EXPECT_FALSE(Queued(44));
  // Soil enrichment: one more food and the planet marked; no flag.
  Add_Building(home, BUILDING_SOIL_ENRICHMENT);
  EXPECT_EQ(+planet[home_planet].food_per_farmer, 4);
  // Bit 2 of the planet's flags is the mark that makes the buildability check refuse a second
  // enrichment.
  EXPECT_EQ(+planet[home_planet].flags & 2, 2);
  EXPECT_EQ(+C().building[BUILDING_SOIL_ENRICHMENT], 0);
}

TEST_F(BuildingTest, Terraforming) {
  struct Case {
    int climate, orbit, expected;
  } cases[] = {{2, 0, 3}, {2, 1, 3}, {2, 3, 4}, {2, 4, 4}, {3, 2, 7}, {4, 2, 6},
               {5, 2, 8}, {6, 2, 8}, {7, 2, 8}, {8, 2, 8}, {0, 2, 0}};
  for (const Case& k : cases) {
    // Food starts at the table value, so only the climate change decides the food checked
    // afterwards.
    Planet(2, k.climate, 1, 2, food_per_farmer_table[k.climate]);
    planet[home_planet].orbit = static_cast<std::uint8_t>(k.orbit);
    planet[home_planet].times_built_44 = 1;
    Add_Building(home, BUILDING_TERRAFORMING);
    EXPECT_EQ(+planet[home_planet].climate, k.expected) << k.climate;
    EXPECT_EQ(+planet[home_planet].food_per_farmer, food_per_farmer_table[k.expected]) << k.climate;
    EXPECT_EQ(+planet[home_planet].times_built_44, 2);
    EXPECT_EQ(+C().building[BUILDING_TERRAFORMING], 0);
  }
  // Orbit 2 on climate 2: 3 or 4 by a draw, each seen.
  bool seen[10] = {};
  // Planet does not reset the orbit, so every pass runs on orbit 2, left by the last table case;
  // both outcomes must come up within 40 draws.
  for (int i = 0; i < 40; ++i) {
    Planet(2, 2, 1, 2, 0);
    Add_Building(home, BUILDING_TERRAFORMING);
    // Indexed by the resulting climate, so the array of 10 covers climates 0 to 9.
    seen[planet[home_planet].climate] = true;
  }
  EXPECT_TRUE(seen[3]);
  EXPECT_TRUE(seen[4]);
}

TEST_F(BuildingTest, ArtificialPlanet) {
  // Nothing without a gas giant or an asteroid belt.
  Add_Building(home, BUILDING_ARTIFICIAL_PLANET);
  EXPECT_EQ(+C().building[BUILDING_ARTIFICIAL_PLANET], 0);
  const int belt = fixture::Add_Planet(home_star, PLANET_TYPE_ASTEROIDS, 4);
  const int giant = fixture::Add_Planet(home_star, PLANET_TYPE_GAS_GIANT, 0);
  // One call converts one body: the gas giant now and the belt only on the next call.
  Add_Building(home, BUILDING_ARTIFICIAL_PLANET);
  // The gas giant goes first, whatever its orbit.
  EXPECT_EQ(+planet[giant].type, PLANET_TYPE_PLANET);
  EXPECT_EQ(+planet[giant].size, 4);
  EXPECT_EQ(+planet[giant].climate, 2);
  EXPECT_EQ(+planet[giant].max_farms, 10);
  EXPECT_EQ(+planet[giant].add_building_kept, 25);
  EXPECT_EQ(+planet[belt].type, PLANET_TYPE_ASTEROIDS);
  Add_Building(home, BUILDING_ARTIFICIAL_PLANET);
  // The belt becomes size 3 rather than the giant's 4, and the colony flag stays 0 after both
  // conversions.
  EXPECT_EQ(+planet[belt].type, PLANET_TYPE_PLANET);
  EXPECT_EQ(+planet[belt].size, 3);
  EXPECT_EQ(+C().building[BUILDING_ARTIFICIAL_PLANET], 0);
}

TEST_F(BuildingTest, StarSummariesFollowBuildings) {
  // Each star keeps one bit per player for these buildings. Adding sets player 0's bit, and
  // removing clears only the bit of the building removed, so the portal's bit outlives the other
  // two.
  Add_Building(home, BUILDING_ARTEMIS_NET);
  EXPECT_TRUE(Player_Bit(star[home_star].artemis_net, 0));
  Add_Building(home, BUILDING_DIMENSIONAL_PORTAL);
  EXPECT_TRUE(Player_Bit(star[home_star].dimensional_portal, 0));
  Add_Building(home, BUILDING_INTERDICTOR);
  EXPECT_TRUE(Player_Bit(star[home_star].interdictor, 0));
  Remove_Building(home, BUILDING_ARTEMIS_NET);
  Remove_Building(home, BUILDING_INTERDICTOR);
  EXPECT_FALSE(Player_Bit(star[home_star].artemis_net, 0));
  EXPECT_FALSE(Player_Bit(star[home_star].interdictor, 0));
  EXPECT_TRUE(Player_Bit(star[home_star].dimensional_portal, 0));
  // Both low bits are set; the colony base clears player 0's bit and leaves 0x02 untouched.
  star[home_star].colony_ship_built = 0x03;
  Add_Building(home, BUILDING_COLONY_BASE);
  EXPECT_EQ(+star[home_star].colony_ship_built, 0x02);
}

TEST_F(BuildingTest, RemovingAStationDropsLargeShipsFromTheQueue) {
  const int big = fixture::Add_Ship(0, home_star, 3);
  const int small = fixture::Add_Ship(0, home_star, 1);
  const int transport = fixture::Add_Ship(0, home_star, 2, SHIP_TYPE_TRANSPORT);
  C().building[BUILDING_STAR_BASE] = 1;
  // Ship entries are -100 minus the ship index. Removing the star base drops both entries for big
  // and the transport's entry, small and 7 close up in order, and the freed slots read -1.
  Queue({-100 - big, -100 - small, -100 - big, -100 - transport, 7});
  Remove_Building(home, BUILDING_STAR_BASE);
  EXPECT_EQ(+C().queue[0], -100 - small);
  EXPECT_EQ(+C().queue[1], 7);
  EXPECT_EQ(+C().queue[2], -1);
  // With no station left, removing the barracks also drops the transport entry, and the small ship
  // moves to the head.
  Queue({-100 - transport, -100 - small});
  C().building[BUILDING_BARRACKS] = 1;
  Remove_Building(home, BUILDING_BARRACKS);
  EXPECT_EQ(+C().queue[0], -100 - small);
}

TEST_F(BuildingTest, RemovingAShieldOrHousingRechecksThePopulation) {
  // Climate 1 counts as 2 only under a shield.
  Planet(2, 1, 1, 2, 0);
  C().building[BUILDING_PLANETARY_SHIELD_1] = 1;
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 6);
  Queue({44, 7});
  // Once the shield goes, the effective climate falls back to 1, the six workers are cut to 4 and
  // the queued 44 leaves.
  Remove_Building(home, BUILDING_PLANETARY_SHIELD_1);
  EXPECT_EQ(+C().effective_climate, 1);
  EXPECT_EQ(+C().population, 4);  // 25 per cent of 15
  EXPECT_FALSE(Queued(44));
}

}  // namespace
