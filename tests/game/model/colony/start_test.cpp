// Starting colonies of a new game.
#include "game/model/colony/start.h"

#include "game/model/colony/building_ids.h"
#include "game/model/colony/limits.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

// Starts from the colony rules fixture, lets player 0 build anything, and adds a free planet at
// the home star: size 4, climate 9, gravity 1, 3 food per farmer, 10 farms.
class StartTest : public colony_test::ColonyRulesTest {
 protected:
  void SetUp() override {
    ColonyRulesTest::SetUp();
    // Every starting building allowed.
    for (int b = 1; b < NUM_BUILDINGS; ++b) fixture::Learn(0, buildings[b].application);
    free_planet = fixture::Add_Planet(home_star, PLANET_TYPE_PLANET, 3);
    planet[free_planet].size = 4;
    planet[free_planet].climate = 9;
    planet[free_planet].gravity = 1;
    planet[free_planet].food_per_farmer = 3;
    planet[free_planet].max_farms = 10;
  }
  // Counts the set building flags of a colony from index 1 upward; flag 0 is never counted.
  int Buildings(int c) {
    int n = 0;
    for (int b = 1; b < NUM_BUILDING_FLAGS; ++b) n += colony[c].building[b] != 0 ? 1 : 0;
    return n;
  }
  int free_planet = -1;
};

TEST_F(StartTest, HomeWorldAtLevelZero) {
  settings.tech_level = 0;
  const int c = Init_Homeworld_Colony(free_planet, 0);
  // The fixture already holds one colony, so the new homeworld takes record 1 and the count
  // becomes 2.
  ASSERT_EQ(c, 1);
  EXPECT_EQ(NUM_COLONIES, 2);
  const s_colony& col = colony[c];
  EXPECT_EQ(+col.owner, 0);
  EXPECT_EQ(+planet[free_planet].colony, c);
  EXPECT_EQ(+col.population, 8);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Pop_Race(col.pop_unit[k]), 0);
    EXPECT_EQ(Pop_Loyalty(col.pop_unit[k]), 0);
    // The eight starting units cycle through jobs 0, 1, 2 in order.
    EXPECT_EQ(Pop_Job(col.pop_unit[k]), k % 3);
    EXPECT_TRUE(Pop_Assigned(col.pop_unit[k]));
    EXPECT_FALSE(Pop_Conquered(col.pop_unit[k]));
  }
  // The capital and the first three of the list: 41, then 8 and 40 refused
  // (41 stands), 21, 22.
  EXPECT_NE(+col.building[BUILDING_CAPITAL], 0);
  EXPECT_EQ(+player[0].home_planet, free_planet);
  EXPECT_EQ(Buildings(c), 1 + 3);
  EXPECT_NE(+col.building[BUILDING_STAR_FORTRESS], 0);
  EXPECT_NE(+col.building[BUILDING_FOOD_1], 0);
  EXPECT_NE(+col.building[BUILDING_BARRACKS], 0);
  EXPECT_EQ(+col.infantry, 3);
  EXPECT_EQ(+col.food_per_farmer, 3);
  EXPECT_EQ(+col.effective_climate, 9);
  // A fresh queue starts with -1 in its first slot.
  EXPECT_EQ(+col.queue[0], -1);
  EXPECT_EQ(+col.occupation_policy, OCCUPATION_NOT_CHOSEN);
}

TEST_F(StartTest, NoFoodRaceHasNoFarmersAndNoFarmBuildings) {
  settings.tech_level = 2;
  player[0].race_specials[RACE_TRAIT_NO_FOOD] = 1;
  const int c = Init_Homeworld_Colony(free_planet, 0);
  const s_colony& col = colony[c];
  // (0 + 300) x 25 x 6 / 3000 = 15 units.
  EXPECT_EQ(+col.population, 15);
  // Jobs alternate between 1 and 2, so job 0 is never given to a race without food.
  for (int k = 0; k < col.population; ++k) EXPECT_EQ(Pop_Job(col.pop_unit[k]), k % 2 + 1);
  EXPECT_EQ(+col.building[BUILDING_FOOD_1], 0);
  EXPECT_EQ(+col.building[BUILDING_SOIL_ENRICHMENT], 0);
  EXPECT_EQ(+col.building[BUILDING_FOOD_2], 0);
  // At most the capital plus nine buildings from the start list.
  EXPECT_LE(Buildings(c), 1 + 9);
}

TEST_F(StartTest, PopulationAtLevelTwo) {
  settings.tech_level = 2;
  // Limit 6 (size 2 climate 6): 300 x 6 x 6 / 3000 = 3, then (3 + 6) / 2 = 4.
  planet[free_planet].size = 2;
  planet[free_planet].climate = 6;
  EXPECT_EQ(+colony[Init_Non_Homeworld_Colony(free_planet, 0)].population, 4);
  // A home world gets at least 8.
  const int other = fixture::Add_Planet(home_star, PLANET_TYPE_PLANET, 4);
  planet[other].size = 2;
  planet[other].climate = 6;
  const int home2 = Init_Homeworld_Colony(other, 1);
  // The ordinary rule gives only 4 on this planet; a homeworld is raised to 8.
  EXPECT_EQ(+colony[home2].population, 8);
  // The growth trait counts.
  player[0].race_specials[RACE_TRAIT_GROWTH] = 100;
  const int third = fixture::Add_Planet(fixture::Add_Star(200, 200), PLANET_TYPE_PLANET, 0);
  planet[third].size = 4;
  planet[third].climate = 9;
  // Growth 100 lifts the 300 factor to 400: 400 x 25 x 6 / 3000 = 20 units.
  EXPECT_EQ(+colony[Init_Non_Homeworld_Colony(third, 0)].population, 400 * 25 * 6 / 3000);
}

// With every colony record taken, the call returns -1 and leaves both the count and the planet's
// link untouched.
TEST_F(StartTest, RefusesWhenEveryRecordIsInUse) {
  NUM_COLONIES = MAX_COLONIES;
  EXPECT_EQ(Init_Homeworld_Colony(free_planet, 0), -1);
  EXPECT_EQ(NUM_COLONIES, MAX_COLONIES);
  EXPECT_EQ(+planet[free_planet].colony, -1);
}

TEST_F(StartTest, LevelOneHomeWorldGetsShips) {
  settings.tech_level = 1;
  const int ships_before = NUM_SHIPS;
  Init_Homeworld_Colony(free_planet, 0);
  int ships = 0;
  // Counts live ships owned by player 0, then checks that the homeworld added three of them.
  for (int s = 0; s < NUM_SHIPS; ++s) ships += ship[s].status != SHIP_FREE && ship[s].owner == 0;
  EXPECT_EQ(ships - ships_before, 3);
  // At level 1, design slot 5 holds a colony ship.
  EXPECT_EQ(+player[0].design[5].ship_type, SHIP_TYPE_COLONY);
}

}  // namespace
