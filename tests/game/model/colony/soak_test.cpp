// A small empire runs many turns of production, growth and building under
// the sanitizers.
#include "game/model/colony/building_ids.h"
#include "game/model/colony/growth.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/colony/start.h"
#include "game/model/research/application_ids.h"
#include "game/services/diplomacy.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

class SoakTest : public fixture::GalaxyTest {};

// Three empires with six colonies over two stars run fifty turns, and each turn is checked for
// byte ranges staying sane.
TEST_F(SoakTest, FiftyTurnsOfAFixtureEmpire) {
  settings.tech_level = 0;
  fixture::New_Galaxy(3);
  Set_Random_Seed(777);
  for (int p = 0; p < 3; ++p) {
    // Index 0 is skipped; every other building's application is learned, so any of them may be
    // queued or started.
    for (int b = 1; b < NUM_BUILDINGS; ++b) fixture::Learn(p, buildings[b].application);
    player[p].freighters = 10;
    player[p].tax_rate = 10;
  }
  player[1].race_specials[RACE_TRAIT_HALF_FOOD] = 1;
  player[2].race_specials[RACE_TRAIT_NO_FOOD] = 1;
  player[2].race_specials[0] = 6;  // unification
  const int s0 = fixture::Add_Star(100, 100);
  const int s1 = fixture::Add_Star(200, 100);
  int colonies[6];
  for (int i = 0; i < 6; ++i) {
    const int p = fixture::Add_Planet(i < 3 ? s0 : s1);
    planet[p].size = static_cast<std::uint8_t>(1 + i % 4);
    planet[p].climate = static_cast<std::uint8_t>(3 + i);
    planet[p].gravity = static_cast<std::uint8_t>(i % 3);
    planet[p].food_per_farmer = static_cast<std::uint8_t>(food_per_farmer_table[3 + i]);
    // The first three planets become homeworlds of players 0 to 2 at star s0. The last three
    // become ordinary colonies of players 0 to 2 at star s1.
    colonies[i] = i < 3 ? Init_Homeworld_Colony2(p, i, true) : Init_Non_Homeworld_Colony(p, i % 3);
    ASSERT_GE(colonies[i], 0);
  }
  // Mixed units and queues that repeat.
  colony[colonies[3]].pop_unit[0] = Make_Pop_Unit(1, 1, JOB_WORKER) | POP_CONQUERED_BIT;
  colony[colonies[3]].pop_unit[1] = Make_Pop_Unit(RACE_CODE_NATIVE, 0, JOB_FARMER);
  colony[colonies[3]].occupation_policy = 0;
  colony[colonies[4]].occupation_policy = 3;
  colony[colonies[4]].pop_unit[0] = Make_Pop_Unit(2, 2, JOB_WORKER) | POP_CONQUERED_BIT;
  fixture::Learn(0, APP_ANDROID_FARMERS);
  for (int i = 0; i < 6; ++i) {
    s_colony& c = colony[colonies[i]];
    c.queue[0] = static_cast<std::int16_t>(i % 2 == 0 ? -4 : -3);
    c.queue[1] = -10;
    c.queue[2] = BUILDING_INDUSTRY_1;
  }
  colony[colonies[5]].queue[0] = -15;
  // A ship of player 1, at war with player 0, sits at the star holding player 0's homeworld, so
  // the blockade step has a hostile fleet to consider.
  fixture::Add_Ship(1, s0);
  player[1].treaty[0] = TREATY_WAR_FIRST;
  Compute_All_Star_Colony_Stuff();
  for (int turn = 0; turn < 50; ++turn) {
    // The calculations run again after the changes are applied, so the checks below read values
    // that match the post-growth state.
    All_Colony_Calculations();
    Compute_Blockades();
    Apply_All_Colony_Changes();
    All_Colony_Calculations();
    for (int c = 0; c < NUM_COLONIES; ++c) {
      if (colony[c].owner < 0) continue;
      // The unary plus promotes byte fields to int, so gtest prints numbers rather than
      // characters.
      ASSERT_LE(+colony[c].population, MAX_POPULATION_UNITS);
      // No unit eats more than one food (an underflow would wrap the byte).
      ASSERT_LE(+colony[c].food_upkeep, +colony[c].population) << "turn " << turn;
      for (int r = 0; r < NUM_RACE_CODES; ++r) {
        // Each race's growth store must stay under 1000 through all fifty turns.
        ASSERT_LT(+colony[c].growth_store[r], 1000) << "turn " << turn;
      }
    }
    // Advancing the stardate lets date-dependent steps see a new turn each loop.
    ++stardate;
  }
  // The androids were built and the empire grew.
  int androids = 0;
  for (int c = 0; c < NUM_COLONIES; ++c) androids += Colony_N_Pops_Of_Empire(c, RACE_CODE_ANDROID);
  EXPECT_GT(androids, 0);
  // Player 2 must end with at least the ten freighters it started with.
  EXPECT_GT(+player[2].freighters, 10 - 1);
}

}  // namespace
