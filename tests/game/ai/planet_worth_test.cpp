// The worth of a free planet to an empire, by the rule's steps, on planets
// built here; the population base is the economy's limit for the empire.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "game/model/colony.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/services/ai.h"
#include "platform/mem.h"

namespace {

class PlanetWorthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::mem::reset();
    Allocate_Data_Space();
    planet_count = 1;
    NUM_PLAYERS = 2;
    std::memset(&planet[0], 0, sizeof(s_planet));
    planet[0].colony = -1;
    planet[0].type = 3;
    planet[0].size = 2;
    planet[0].minerals = 2;  // 3 per mine
    planet[0].climate = 8;
    planet[0].food_per_farmer = 2;
    planet[0].gravity = 1;
  }
  std::int64_t Pop() { return Planet_Max_Population_For_Player(0, 1); }
  int Worth() { return Uncolonized_Planet_Worth_To_Player(0, &player[1]); }
  std::int8_t* Trait() { return player[1].race_specials; }
};

TEST_F(PlanetWorthTest, OnlyPlanetsHaveWorth) {
  for (int type : {1, 2}) {
    planet[0].type = static_cast<std::uint8_t>(type);
    EXPECT_EQ(Worth(), 0);
  }
}

TEST_F(PlanetWorthTest, IndustryFoodAndPopulation) {
  const std::int64_t pop = Pop();
  const std::int64_t ind = pop * 4 / 3;
  // Growth trait 0: 75 m + 2 ind, food 150 a unit.
  EXPECT_EQ(Worth(), (75 * 3 + 2 * ind + 300) * pop * 10 / 10 / 64);
  // Growth trait 100 (65 m + 4 ind), half food, special 5.
  Trait()[1] = 100;
  Trait()[17] = 1;
  planet[0].special = 5;
  EXPECT_EQ(Worth(), (65 * 3 + 4 * ind + 150 + 2560) * pop / 64);
  // A growth value that is no level's is worth only its food and special.
  Trait()[1] = 7;
  EXPECT_EQ(Worth(), (150 + 2560) * pop / 64);
  // No food at all for a race that eats none.
  Trait()[18] = 1;
  EXPECT_EQ(Worth(), 2560 * pop / 64);
}

TEST_F(PlanetWorthTest, PopulationBonusesOfTechnologyAndSubterraneanRaces) {
  player[1].tech_app[APP_MORE_POPULATION] = 3;
  Trait()[13] = 1;
  const std::int64_t pop = Pop() + 5 + (2 * 2 + 2);
  planet[0].food_per_farmer = 0;
  player[1].tech_app[APP_FOOD_ON_BARREN_WORLDS] = 3;  // food 1 where there is none
  const std::int64_t ind = pop * 4 / 3;
  EXPECT_EQ(Worth(), (75 * 3 + 2 * ind + 150) * pop / 64);
}

TEST_F(PlanetWorthTest, MineralsClimateAndGravity) {
  // The population limit follows the climate; the food stays 2 a farmer.
  auto base = [&](std::int64_t m) {
    const std::int64_t pop = Pop();
    return (75 * m + 2 * (pop * (m + 1) / 3) + 300) * pop * (m + 7) / 10;
  };
  planet[0].minerals = 4;  // 8 per mine
  EXPECT_EQ(Worth(), base(8) / 64);
  // Climate 0: upkeep 50, a worth of 100 - 12 per cent.
  planet[0].climate = 0;
  EXPECT_EQ(Worth(), base(8) * 88 / 100 / 64);
  // Hostile climate 5: three quarters, unless the race lives there.
  planet[0].climate = 5;
  EXPECT_EQ(Worth(), base(8) * 3 / 4 / 64);
  Trait()[12] = 1;
  EXPECT_EQ(Worth(), base(8) / 64);
  Trait()[12] = 0;
  planet[0].climate = 8;
  // Low gravity for a normal race, normal gravity for a low-gravity race.
  planet[0].gravity = 0;
  EXPECT_EQ(Worth(), base(8) * 18 / 20 / 64);
  Trait()[10] = 1;
  planet[0].gravity = 1;
  EXPECT_EQ(Worth(), base(8) * 18 / 20 / 64);
  player[1].tech_app[APP_GRAVITY_GENERATOR] = 3;
  EXPECT_EQ(Worth(), base(8) * 19 / 20 / 64);
  // Heavy gravity unless the race is heavy.
  planet[0].gravity = 2;
  EXPECT_EQ(Worth(), base(8) * 5 / 6 / 64);
  Trait()[11] = 1;
  EXPECT_EQ(Worth(), base(8) / 64);
}

}  // namespace
