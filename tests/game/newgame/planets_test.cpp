// Bodies of a star, the planet maximum, and the specials, wormholes and
// marooned leaders of a new galaxy, on small galaxies built here.
#include "game/newgame/planets/planets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/special/random.h"
#include "game/model/colony.h"
#include "game/model/leader.h"
#include "game/model/map/geometry.h"
#include "game/model/map/scale.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/planets/specials.h"
#include "game/services/newgame.h"
#include "tests/game/newgame/galaxy_fixture.h"
#include "tests/support/fatal.h"

namespace {

using newgame_test::Check_Planet_Links;
using newgame_test::GalaxyTest;

// Each test starts from the fixture's reset, then an empty galaxy with two players and no home
// planets. The only stars and bodies are the ones the test adds with Add_Star and Add_Body.
class PlanetsTest : public newgame_test::NewGameTest {
 protected:
  void SetUp() override {
    newgame_test::NewGameTest::SetUp();
    Clear();
  }
  // Zeroes every star and planet record and both counters. A home_planet of -1 means no home for
  // that player, so the planet maximum and the wormhole code see no home star unless a test names
  // one. Seed loops call it again so each seed starts from nothing.
  void Clear() {
    std::memset(star, 0, sizeof(s_star) * MAX_STARS);
    std::memset(planet, 0, sizeof(s_planet) * MAX_PLANETS);
    NUM_STARS = 0;
    planet_count = 0;
    NUM_PLAYERS = 2;
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].home_planet = -1;
  }
  // A star at (x, y) of the class, with empty orbits.
  int Add_Star(int x, int y, int spectral_class) {
    // NUM_STARS goes up by one on every call and nothing bounds it, so each test keeps its own
    // count below MAX_STARS.
    const int s = NUM_STARS++;
    star[s].x = static_cast<std::int16_t>(x);
    star[s].y = static_cast<std::int16_t>(y);
    star[s].spectral_class = static_cast<std::uint8_t>(spectral_class);
    // A value of -1 means none, both for the wormhole and for each orbit slot. The tests read any
    // slot of 0 or more as a body index.
    star[s].wormhole = -1;
    std::snprintf(star[s].name, sizeof star[s].name, "S%d", s);
    for (int o = 0; o < NUM_ORBITS; ++o) star[s].planet[o] = -1;
    return s;
  }
  // A body of the type in the orbit.
  int Add_Body(int s, int orbit, int type, int climate = 8, int size = 2) {
    // The body takes the next free index, and its star's orbit slot points back to it: the two-way
    // link that Check_Planet_Links verifies. If the orbit already holds a body, the star's slot is
    // overwritten but the old record stays in the array.
    const int k = planet_count++;
    s_planet& p = planet[k];
    std::memset(&p, 0, sizeof p);
    p.star = static_cast<std::uint8_t>(s);
    p.orbit = static_cast<std::uint8_t>(orbit);
    p.type = static_cast<std::uint8_t>(type);
    p.climate = static_cast<std::uint8_t>(climate);
    p.size = static_cast<std::uint8_t>(size);
    // A colony of -1 is the same value the generation test expects on every generated body.
    p.colony = -1;
    star[s].planet[orbit] = static_cast<std::int16_t>(k);
    return k;
  }
};

// Uses 400 seeds, one per generated star, with the spectral class taken as seed % 6. Every body
// must match the tables: farms by size, food by climate, gravity by minerals and size, and climate
// group by class and orbit.
TEST_F(PlanetsTest, BodiesOfAStarFollowTheTables) {
  settings.galaxy_age = 1;
  g_galaxy_age = 1;
  int companions = 0;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    Clear();
    Set_Random_Seed(seed);
    const int spectral_class = static_cast<int>(seed % 6);
    const int s = Add_Star(100, 100, spectral_class);
    // companion_star is reset before each star, and the loop counts the stars for which generation
    // left it non-zero. The last check needs at least one such star among the 400 seeds.
    companion_star = 0;
    const int bodies = Generate_Number_Of_Bodies(s);
    for (int b = 0; b < bodies; ++b) Planet_Generation(s);
    ASSERT_EQ(Check_Planet_Links(), "");
    // A star of class 5 gets at most one body.
    if (spectral_class == 5) {
      EXPECT_LE(planet_count, 1);
    }
    companions += companion_star != 0;
    for (int k = 0; k < planet_count; ++k) {
      const s_planet p = planet[k];
      // Orbit 0 never holds a gas giant.
      EXPECT_TRUE(p.orbit != 0 || p.type != PLANET_TYPE_GAS_GIANT);
      EXPECT_EQ(int{p.colony}, -1);
      EXPECT_EQ(p.max_farms, planet_max_farms[p.size]);
      EXPECT_EQ(p.food_per_farmer, food_per_farmer_table[p.climate]);
      EXPECT_EQ(p.gravity, gravity_table[p.minerals][p.size]);
      // After a companion star, orbits 0 and 1 belong to climate group 0.
      const int group = companion_star != 0
                            ? (p.orbit <= 1 ? 0 : class_to_group[spectral_class][p.orbit - 2])
                            : class_to_group[spectral_class][p.orbit];
      // With a companion star the class table is read two orbits lower. For example, a body in
      // orbit 4 takes class_to_group[class][2].
      EXPECT_EQ(p.climate_group, group);
    }
  }
  EXPECT_GT(companions, 0);
}

// make_food_planet is set only around the call, and each of the 300 seeds must then give a climate
// with food_per_farmer of at least 1. The flag is cleared again so it does not carry over to the
// next seed.
TEST_F(PlanetsTest, FoodRuleGivesFoodClimates) {
  g_galaxy_age = 2;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    Set_Random_Seed(seed);
    const int s = Add_Star(10, 10, static_cast<int>(seed % 6));
    const int orbit = static_cast<int>(seed % 5);
    // The slot and the record are linked by hand here, with only orbit and type set.
    // Generate_Satellite fills in the rest of the record.
    star[s].planet[orbit] = planet_count;
    planet[planet_count].orbit = static_cast<std::uint8_t>(orbit);
    planet[planet_count].type = PLANET_TYPE_PLANET;
    make_food_planet = 1;
    Generate_Satellite(s, orbit, PLANET_TYPE_PLANET);
    make_food_planet = 0;
    EXPECT_GE(planet[planet_count].food_per_farmer, 1) << seed;
    ++planet_count;
    // Each seed adds one star. Clearing one short of MAX_STARS keeps Add_Star inside the array for
    // all 300 seeds.
    if (NUM_STARS == MAX_STARS - 1) Clear();
  }
}

// Around a black hole, a size 4 body of climate 9 gets no farms and no food. The VORUN special on
// the star gives it 10 farms and 3 food per farmer.
TEST_F(PlanetsTest, BlackHoleBodiesHaveNoFarmsUnlessTheSpecialStar) {
  const int s = Add_Star(10, 10, SPECTRAL_BLACK_HOLE);
  const int k = Add_Body(s, 2, PLANET_TYPE_PLANET, 9, 4);
  Set_Secondary_Planet_Data(s, k);
  EXPECT_EQ(planet[k].max_farms, 0);
  EXPECT_EQ(planet[k].food_per_farmer, 0);
  star[s].special = STAR_SPECIAL_VORUN;
  Set_Secondary_Planet_Data(s, k);
  EXPECT_EQ(planet[k].max_farms, 10);
  EXPECT_EQ(planet[k].food_per_farmer, 3);
}

// The galaxy has 4 bodies that are not gas giants and the limit is 5. The records must stay byte
// for byte the same, and the unchanged seed shows that no random number was drawn.
TEST_F(PlanetsTest, PlanetMaximumLeavesSmallGalaxiesAlone) {
  const int s = Add_Star(10, 10, 3);
  for (int o = 0; o < 5; ++o) Add_Body(s, o, o == 2 ? PLANET_TYPE_GAS_GIANT : PLANET_TYPE_PLANET);
  std::vector<s_planet> before(planet, planet + planet_count);
  const std::uint32_t seed = Get_Random_Seed();
  Enforce_Planet_Max(5);  // 4 bodies that are not gas giants
  EXPECT_EQ(planet_count, 5);
  EXPECT_EQ(Get_Random_Seed(), seed);
  EXPECT_EQ(std::memcmp(before.data(), planet, sizeof(s_planet) * 5), 0);
}

TEST_F(PlanetsTest, PlanetMaximumCompactsAndKeepsHomesAndGasGiants) {
  // 40 stars of 5 bodies; star 0 and star 1 home stars; every fifth body a
  // gas giant; colonies on the home planets.
  for (int s = 0; s < 40; ++s) {
    // Each star's orbit o gets climate o, and orbit 4 is the gas giant. That makes 40 gas giants
    // and 160 other bodies linked from stars.
    Add_Star(10 * s, 10, 3);
    for (int o = 0; o < 5; ++o)
      Add_Body(s, o, o == 4 ? PLANET_TYPE_GAS_GIANT : PLANET_TYPE_PLANET, o);
  }
  // The home planets are at star 0 orbit 1 and star 1 orbit 3, and colonies 0 and 1 point at them.
  // Compaction must renumber the player references and the colony references alike.
  player[0].home_planet = star[0].planet[1];
  player[1].home_planet = star[1].planet[3];
  planet[player[0].home_planet].colony = 0;
  planet[player[1].home_planet].colony = 1;
  colony[0].planet = player[0].home_planet;
  colony[1].planet = player[1].home_planet;
  // Star 7's orbits 0..2 were emptied and remade: its old bodies stay behind
  // in the array, still naming star 7 and their orbits.
  for (int o = 0; o < 3; ++o) planet[star[7].planet[o]].special = 99;
  // The new bodies take over star 7's first three slots, making 203 records. The three tagged
  // records are now linked from no star.
  for (int o = 0; o < 3; ++o) Add_Body(7, o, PLANET_TYPE_PLANET, 9);
  ASSERT_EQ(planet_count, 203);

  // Removals are forced here. The expected outcome is all 40 gas giants kept and 99 other bodies,
  // with the three tagged records among those gone.
  Enforce_Planet_Max(100);
  EXPECT_EQ(Check_Planet_Links(), "");
  int gas = 0, others = 0;
  for (int k = 0; k < planet_count; ++k) (planet[k].type == PLANET_TYPE_GAS_GIANT ? gas : others)++;
  EXPECT_EQ(gas, 40);
  EXPECT_EQ(others, 99);
  // Every orbit of both home stars must still hold a body, so a home star loses nothing.
  for (int s = 0; s < 2; ++s)
    for (int o = 0; o < 5; ++o) EXPECT_GE(int{star[s].planet[o]}, 0) << "home star " << s;
  EXPECT_EQ(planet[player[0].home_planet].star, 0);
  EXPECT_EQ(planet[player[0].home_planet].orbit, 1);
  EXPECT_EQ(planet[player[1].home_planet].star, 1);
  EXPECT_EQ(planet[player[1].home_planet].orbit, 3);
  EXPECT_EQ(int{colony[0].planet}, int{player[0].home_planet});
  EXPECT_EQ(int{colony[1].planet}, int{player[1].home_planet});
  for (int k = 0; k < planet_count; ++k)
    EXPECT_NE(planet[k].special, 99) << "a dropped record came back";
}

// Both stars are home stars, so no body may be removed. The call must end the program with code 1
// and the quoted message.
TEST_F(PlanetsTest, PlanetMaximumThatCannotBeReachedEndsTheProgram) {
  // Every body at a home star: none may go, and the draws stop at their cap.
  for (int s = 0; s < 2; ++s) {
    Add_Star(100 * s, 10, 3);
    for (int o = 0; o < 5; ++o) Add_Body(s, o, PLANET_TYPE_PLANET);
    player[s].home_planet = star[s].planet[0];
  }
  EXPECT_FATAL(Enforce_Planet_Max(5), 1, "The planet maximum could not be enforced");
}

// With apply set to 0, the chooser must return a positive special that is never the wormhole, and
// leave the star and its planets exactly as they were. The only change allowed is
// n_marooned_heroes, which goes up by one each time the marooned-leader special is chosen.
TEST_F(PlanetsTest, ChooserWithoutApplyingChangesNoRecord) {
  const int s = Add_Star(10, 10, 3);
  for (int o = 0; o < 5; ++o) Add_Body(s, o, PLANET_TYPE_PLANET, 8, 3);
  const std::vector<s_star> stars(star, star + 1);
  const std::vector<s_planet> planets(planet, planet + planet_count);
  int marooned = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    Set_Random_Seed(seed);
    std::int16_t wormhole = 0, special = 0;
    const int before = n_marooned_heroes;
    Get_A_Planet_Or_Star_Special(s, &wormhole, &special, 0, 0);
    EXPECT_NE(special, SPECIAL_WORMHOLE);
    EXPECT_EQ(wormhole, 0);
    EXPECT_GT(special, 0);
    EXPECT_EQ(n_marooned_heroes, before + (special == STAR_SPECIAL_MAROONED_LEADER ? 1 : 0));
    marooned += special == STAR_SPECIAL_MAROONED_LEADER;
  }
  EXPECT_GT(marooned, 0);
  EXPECT_EQ(std::memcmp(stars.data(), star, sizeof(s_star)), 0);
  EXPECT_EQ(std::memcmp(planets.data(), planet, sizeof(s_planet) * planet_count), 0);
}

// The mask leaves only the planet specials open. With apply set to 1, the chosen special must be
// written to the star and to exactly one ordinary planet.
TEST_F(PlanetsTest, ChooserPlacesPlanetSpecialsWhereTheyFit) {
  for (std::uint32_t seed = 1; seed <= 500; ++seed) {
    Clear();
    Set_Random_Seed(seed);
    const int s = Add_Star(10, 10, 3);
    Add_Body(s, 0, PLANET_TYPE_PLANET, 1, 4);  // no food
    Add_Body(s, 1, PLANET_TYPE_PLANET, 8, 1);  // food, small
    Add_Body(s, 2, PLANET_TYPE_PLANET, 9, 3);  // food, large
    Add_Body(s, 3, PLANET_TYPE_GAS_GIANT, 8, 4);
    std::int16_t wormhole = 0, special = 0;
    // Everything but the planet specials excluded.
    const std::uint32_t excluded = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 8);
    Get_A_Planet_Or_Star_Special(s, &wormhole, &special, 1, excluded);
    ASSERT_NE(special, 0);
    EXPECT_EQ(star[s].special, special);
    int holders = 0;
    for (int o = 0; o < 4; ++o) {
      const s_planet p = planet[star[s].planet[o]];
      if (p.special == 0) continue;
      ++holders;
      EXPECT_EQ(p.special, special);
      EXPECT_EQ(p.type, PLANET_TYPE_PLANET);
      // Specials 6, 7 and 10 need a food climate, and 6 and 7 also need a size of at least 2.
      // Given those rules, body 1 can hold only special 10 of these three, and the gas giant can
      // hold none.
      const bool needs_food = special == 6 || special == 7 || special == 10;
      EXPECT_TRUE(!needs_food || Food_Climate(p.climate));
      EXPECT_TRUE(!(special == 6 || special == 7) || p.size >= 2);
    }
    EXPECT_EQ(holders, 1);
  }
}

// Every special except the wormhole is excluded, and 2000 seeds run for each galaxy size. Accepted
// wormholes stop at 4*size+4, which is 16 for size 3, and star.special stays 0 because the chooser
// does not put the wormhole there.
TEST_F(PlanetsTest, WormholesPerGalaxySizeAreLimited) {
  const int s = Add_Star(10, 10, 3);
  Add_Body(s, 0, PLANET_TYPE_PLANET);
  for (int size = 0; size < 4; ++size) {
    g_galaxy_size = static_cast<std::int16_t>(size);
    n_wormholes = 0;
    int accepted = 0;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
      Set_Random_Seed(seed);
      std::int16_t wormhole = 0, special = 0;
      Get_A_Planet_Or_Star_Special(s, &wormhole, &special, 1, ~(1u << SPECIAL_WORMHOLE));
      accepted += wormhole;
      EXPECT_EQ(star[s].special, 0);
    }
    EXPECT_EQ(accepted, 4 * size + 4);
    EXPECT_EQ(n_wormholes, 4 * size + 4);
  }
}

// Sets up 36 stars on a 6 by 6 grid, 120 apart. Every seventh star is a black hole, some lack an
// orbit 1 body, stars 3, 12, 21 and 30 carry special 2, star 0 carries VORUN, and stars 8 and 22
// are home stars. Every wormhole end must link back, lie at least g_galaxy_size+4 parsecs from its
// pair, and avoid all of those stars.
TEST_F(PlanetsTest, WormholesLinkTwoWaysAndFarApart) {
  g_galaxy_size = 1;
  NUM_PLAYERS = 2;
  for (int i = 0; i < 36; ++i) {
    const int s =
        Add_Star(30 * (i % 6) * 4, 30 * (i / 6) * 4, i % 7 == 6 ? SPECTRAL_BLACK_HOLE : 2);
    if (star[s].spectral_class != SPECTRAL_BLACK_HOLE && i % 5 != 4)
      Add_Body(s, 1, PLANET_TYPE_PLANET);
    if (i % 9 == 3) star[s].special = 2;
  }
  star[0].special = STAR_SPECIAL_VORUN;
  player[0].home_planet = star[8].planet[1];
  player[1].home_planet = star[22].planet[1];
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    // Links are reset before each seed so that ends left from the previous seed are not counted.
    for (int s = 0; s < NUM_STARS; ++s) star[s].wormhole = -1;
    Set_Random_Seed(seed);
    // Six wormholes are requested, which allows at most 12 ends. The test also requires at least
    // one end.
    n_wormholes = 6;
    Generate_Wormhole_Links();
    int ends = 0;
    for (int s = 0; s < NUM_STARS; ++s) {
      const int t = star[s].wormhole;
      if (t < 0) continue;
      ++ends;
      EXPECT_EQ(star[t].wormhole, s);
      EXPECT_GE(Parsecs_Between_Stars(s, t), g_galaxy_size + 4);
      EXPECT_NE(s, 8);
      EXPECT_NE(s, 22);
      EXPECT_NE(s, 0);
      EXPECT_EQ(star[s].special, 0);
      EXPECT_NE(star[s].spectral_class, SPECTRAL_BLACK_HOLE);
      EXPECT_GE(int{star[s].planet[1]}, 0);
    }
    EXPECT_GT(ends, 0);
    EXPECT_LE(ends, 12);
  }
}

TEST_F(PlanetsTest, MaroonedLeadersNeedAFreeLeader) {
  // Every leader is in the pool except leader 5, which is then the only leader left that a
  // marooned special can take.
  for (int l = 0; l < NUM_LEADERS; ++l) leaders[l].status = LEADER_STATUS_POOL;
  leaders[5].status = LEADER_STATUS_NOT_IN_PLAY;
  for (int i = 0; i < 3; ++i) Add_Star(100 * i, 10, 2);
  star[0].special = STAR_SPECIAL_MAROONED_LEADER;
  star[2].special = STAR_SPECIAL_MAROONED_LEADER;
  Set_Random_Seed(1u);
  Assign_Marooned_Heroes();
  // Star 0 finds leader 5 (within 100 draws of 38 for this seed); star 2
  // finds none and loses its special.
  EXPECT_EQ(leaders[5].status, LEADER_STATUS_MAROONED);
  EXPECT_EQ(int{leaders[5].location}, 0);
  EXPECT_EQ(star[0].special, STAR_SPECIAL_MAROONED_LEADER);
  EXPECT_EQ(star[2].special, 0);
}

}  // namespace
