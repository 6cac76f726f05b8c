// Home worlds, the special star and space monsters: the rules one by one on
// generated galaxies and on small ones built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/initship.h"
#include "game/model/newgame/new_game.h"
#include "game/model/queries/star_queries.h"
#include "game/model/startup.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/homeworlds/home_worlds.h"
#include "game/newgame/planets/planets.h"
#include "game/newgame/planets/specials.h"
#include "game/services/newgame.h"
#include "tests/game/newgame/galaxy_fixture.h"
#include "tests/support/galaxy.h"

namespace {

using newgame_test::GalaxyTest;

TEST_F(GalaxyTest, HomeWorldsFailWhenNoStarsLieFarApart) {
  Make_Empires(4, 1u);
  Generate(1, 1, 5u);
  // Every star in one small corner: no two far enough apart.
  for (int s = 0; s < NUM_STARS; ++s) {
    star[s].x = static_cast<std::int16_t>(30 + s % 6 * 10);
    star[s].y = static_cast<std::int16_t>(30 + s / 6 * 10);
  }
  EXPECT_EQ(Generate_Home_Worlds(), 0);
}

TEST_F(GalaxyTest, HomeWorldsDrawOverTheWholeScreen) {
  Make_Empires(2, 4u);
  Generate(1, 1, 4u);
  Set_Refresh_Differential();
  Generate_Home_Worlds();
  EXPECT_EQ(Get_Refresh_Mode(), 0);
}

TEST_F(GalaxyTest, SameSeedGivesTheSameNewGalaxy) {
  for (int size = 0; size < 4; ++size) {
    Make_Empires(2 + 2 * size, 9u);
    New_Game_Galaxy(size, 1, 0, 1234u + size);
    const std::uint64_t first = newgame_test::Galaxy_Digest();
    Make_Empires(2 + 2 * size, 9u);
    New_Game_Galaxy(size, 1, 0, 1234u + size);
    EXPECT_EQ(newgame_test::Galaxy_Digest(), first) << size;
  }
}

// One whole new galaxy per size (home worlds, special star, planet maximum,
// monsters, wormholes), made with the stand-in star names, nebula pictures
// and font. Print new goldens with ASTRARCH_PRINT_GALAXY_GOLDENS=1.
TEST_F(GalaxyTest, GoldenNewGalaxies) {
  const std::uint64_t goldens[4] = {0x123dca616f9db8a4ull, 0xf956afc4d6522ba0ull,
                                    0x385daaa914050d05ull, 0xf4003ad61e001d26ull};
  const bool print = std::getenv("ASTRARCH_PRINT_GALAXY_GOLDENS") != nullptr;
  for (int size = 0; size < 4; ++size) {
    settings.difficulty = 2;
    Make_Empires(2 + 2 * size, 100u + size);
    New_Game_Galaxy(size, 1, 0, 500u + size);
    ASSERT_EQ(newgame_test::Check_New_Galaxy(), "");
    const std::uint64_t digest = newgame_test::Galaxy_Digest();
    if (print) {
      std::printf("new galaxy size %d: 0x%016llxull\n", size,
                  static_cast<unsigned long long>(digest));
    } else {
      EXPECT_EQ(digest, goldens[size]) << "size " << size;
    }
  }
}

TEST_F(GalaxyTest, MonsterCountFromTheCommandLine) {
  for (int wanted : {0, 3, 200}) {
    Make_Empires(3, 17u);
    user_wants_n_space_monsters = 255;
    New_Game_Galaxy(2, 1, 0, 77u);
    // Undo the monsters of the galaxy's own choice and place the number asked.
    int eligible = 0;
    for (int s = 0; s < NUM_STARS; ++s) {
      if (star[s].special == STAR_SPECIAL_MONSTER) {
        star[s].special = static_cast<std::uint8_t>(star[s].twinkle);
        star[s].twinkle = 0;
      }
    }
    for (int s = 0; s < NUM_STARS; ++s) {
      bool body = false, colony_here = false;
      for (int o = 0; o < NUM_ORBITS; ++o) {
        const int k = star[s].planet[o];
        body = body || k >= 0;
        colony_here = colony_here || (k >= 0 && planet[k].colony >= 0);
      }
      eligible += s != 0 && star[s].owner < 0 && !Is_Added_Food_World(s) && body && !colony_here &&
                  star[s].spectral_class != SPECTRAL_BLACK_HOLE;
    }
    user_wants_n_space_monsters = static_cast<std::uint8_t>(wanted);
    Make_System_Monsters();
    int monsters = 0;
    for (int s = 0; s < NUM_STARS; ++s) monsters += star[s].special == STAR_SPECIAL_MONSTER;
    EXPECT_EQ(monsters, std::min(wanted, eligible)) << wanted;
    EXPECT_EQ(user_wants_n_space_monsters, std::min(wanted, eligible));
    for (int s = 0; s < NUM_STARS; ++s) {
      if (star[s].special != STAR_SPECIAL_MONSTER) continue;
      EXPECT_NE(s, 0);
      EXPECT_LT(star[s].owner, 0);
      EXPECT_FALSE(Is_Added_Food_World(s));
      EXPECT_NE(star[s].spectral_class, SPECTRAL_BLACK_HOLE);
      EXPECT_GT(N_Satellites(s), 0);
    }
  }
  user_wants_n_space_monsters = 255;
}

TEST_F(GalaxyTest, MonstersKeepTheSpecialTheyCover) {
  int covered = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Make_Empires(2, seed);
    settings.difficulty = 4;
    // The star specials before the monsters come.
    Generate(3, 2, seed, 4);
    ASSERT_NE(Generate_Home_Worlds(), 0);
    Enforce_Planet_Max(250);
    std::uint8_t before[MAX_STARS];
    for (int s = 0; s < NUM_STARS; ++s) before[s] = star[s].special;
    const int wanted = std::min<int>(n_space_monsters, MAX_SPACE_MONSTERS);
    Make_System_Monsters();
    int monsters = 0;
    for (int s = 0; s < NUM_STARS; ++s) {
      if (star[s].special != STAR_SPECIAL_MONSTER) {
        EXPECT_EQ(star[s].special, before[s]);
        continue;
      }
      ++monsters;
      EXPECT_EQ(static_cast<std::uint8_t>(star[s].twinkle), before[s]);
      covered += before[s] != 0;
    }
    EXPECT_LE(monsters, wanted);
  }
  EXPECT_GT(covered, 0);
}

TEST_F(GalaxyTest, RandomPlanetTakesEveryBodyOfTheStar) {
  Make_Empires(2, 3u);
  New_Game_Galaxy(1, 1, 0, 3u);
  int s = 1;
  while (s < NUM_STARS && N_Satellites(s) < 3) ++s;
  ASSERT_LT(s, NUM_STARS);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int k = Random_Planet(s);
    ASSERT_GE(k, 0);
    EXPECT_EQ(planet[k].star, s);
    seen.insert(k);
  }
  EXPECT_EQ(static_cast<int>(seen.size()), N_Satellites(s));
  int empty = 0;
  while (empty < NUM_STARS && N_Satellites(empty) != 0) ++empty;
  if (empty < NUM_STARS) {
    EXPECT_EQ(Random_Planet(empty), -1);
  }
}

struct Upgrade_Case {
  int kind;
  int min_size, min_minerals, min_climate;
  bool keeps_climate;
  std::uint32_t excluded;
};

TEST_F(GalaxyTest, GuardedBodiesImproveByMonsterKind) {
  const Upgrade_Case cases[] = {
      {10, 2, 3, 0, true, 1u << 1},
      {11, 3, 3, 8, false, 1u << 1},
      {12, 2, 3, 8, false, (1u << 1) | (1u << 2) | (1u << 4) | (1u << 7) | (1u << 9) | (1u << 11)},
      {13, 3, 3, 0, true,
       (1u << 1) | (1u << 2) | (1u << 3) | (1u << 6) | (1u << 8) | (1u << 9) | (1u << 10) |
           (1u << 11)},
      {14, 3, 3, 8, false, 1u << 1},
  };
  Make_Empires(2, 5u);
  New_Game_Galaxy(3, 1, 0, 5u);
  for (const Upgrade_Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
      Set_Random_Seed(seed * 31u + c.kind);
      // A star of the galaxy with bodies and no colony, its special cleared.
      int s = static_cast<int>(1 + seed % (NUM_STARS - 1));
      while (N_Satellites(s) == 0 || star[s].owner >= 0) s = 1 + s % (NUM_STARS - 1);
      // A star without the monster's marker: its special is drawn.
      if (star[s].special == STAR_SPECIAL_MONSTER)
        star[s].special = static_cast<std::uint8_t>(star[s].twinkle);
      const int k = Random_Planet(s);
      const s_planet before = planet[k];
      Upgrade_Planet_Guarded_By_Monster(k, c.kind);
      const s_planet& p = planet[k];
      EXPECT_EQ(p.type, PLANET_TYPE_PLANET);
      EXPECT_GE(p.size, std::max<int>(before.size, c.min_size));
      EXPECT_GE(p.minerals, std::max<int>(before.minerals, c.min_minerals));
      if (c.keeps_climate && before.type == PLANET_TYPE_PLANET) {
        EXPECT_EQ(p.climate, before.climate);
      } else {
        EXPECT_GE(p.climate, std::max<int>(before.climate, c.min_climate));
      }
      EXPECT_EQ(p.max_farms, planet_max_farms[p.size]);
      EXPECT_NE(star[s].special, 0) << "kind " << c.kind;
      const int v = star[s].special;
      // A special the kind excludes only stays as a star special it found.
      if ((c.excluded >> v) & 1) {
        EXPECT_TRUE(v == 2 || v == 3 || v == 8) << "kind " << c.kind << " special " << v;
      }
    }
  }
}

// The monsters become ships as a new game makes them: every star that got a
// monster keeps its marker, whatever the monster's kind and whatever special
// its bodies hold, and the guarded body is improved.
TEST_F(GalaxyTest, MonsterStarsKeepTheirMarkerAsTheShipsAreMade) {
  int marked_with_planet_special = 0;
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    settings.difficulty = 2;
    Make_Empires(4, seed);
    New_Game_Galaxy(3, 1, 0, seed);
    Init_Ships_Array();
    std::vector<int> marked;
    for (int s = 0; s < NUM_STARS; ++s) {
      if (star[s].special != STAR_SPECIAL_MONSTER) continue;
      marked.push_back(s);
      for (int o = 0; o < NUM_ORBITS; ++o) {
        const int k = star[s].planet[o];
        if (k >= 0 && planet[k].special != 0) ++marked_with_planet_special;
      }
    }
    Make_System_Monsters_Into_Ships();
    for (int s : marked) {
      EXPECT_EQ(star[s].special, STAR_SPECIAL_MONSTER) << "seed " << seed << " star " << s;
      int monsters = 0;
      for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i)
        monsters += ship[i].location == s && ship[i].owner >= OWNER_GUARDIAN + 1 &&
                    ship[i].owner <= OWNER_GUARDIAN + 5;
      EXPECT_EQ(monsters, 1) << "seed " << seed << " star " << s;
      int improved = 0;
      for (int o = 0; o < NUM_ORBITS; ++o) {
        const int k = star[s].planet[o];
        improved += k >= 0 && planet[k].type == PLANET_TYPE_PLANET && planet[k].minerals >= 3 &&
                    planet[k].size >= 2;
      }
      EXPECT_GT(improved, 0) << "seed " << seed << " star " << s;
    }
    for (int s = 0; s < NUM_STARS; ++s) {
      if (std::find(marked.begin(), marked.end(), s) == marked.end()) {
        EXPECT_NE(star[s].special, STAR_SPECIAL_MONSTER) << "seed " << seed << " star " << s;
      }
    }
  }
  // The seeds reach monster stars whose bodies hold a planet special.
  EXPECT_GT(marked_with_planet_special, 3);
}

TEST_F(GalaxyTest, OneFoodPlanetIsMadeWhereThereIsNone) {
  // Make_One_Planet over a body: that body is remade and no record is added.
  Make_Empires(2, 8u);
  New_Game_Galaxy(0, 0, 0, 8u);
  int s = 1;
  while (s < NUM_STARS && (N_Satellites(s) == 0 || star[s].planet[0] < 0)) ++s;
  ASSERT_LT(s, NUM_STARS);
  const int k = star[s].planet[0];
  const std::int16_t count = planet_count;
  Make_One_Planet(s, planet_count, 0, true);
  ++planet_count;
  EXPECT_EQ(planet_count, count);
  EXPECT_EQ(int{star[s].planet[0]}, k);
  EXPECT_EQ(planet[k].type, PLANET_TYPE_PLANET);
  EXPECT_GE(planet[k].food_per_farmer, 1);
  EXPECT_LT(star[s].spectral_class, 5);
  EXPECT_EQ(newgame_test::Check_Planet_Links(), "");
}

// Small systems built here around one home star.
class HomeSystemTest : public fixture::GalaxyTest {
 protected:
  // A body of the star that grows no food.
  static int Barren_Body(int s, int type) {
    const int k = fixture::Add_Planet(s, type);
    planet[k].climate = 1;
    planet[k].food_per_farmer = 0;
    return k;
  }
};

TEST_F(HomeSystemTest, AddedFoodWorldIsMadeAtAStarWithoutPlanets) {
  fixture::New_Galaxy(2);
  const int h = fixture::Add_Star(100, 100);
  fixture::Add_Planet(h);
  const int e = fixture::Add_Star(130, 100);
  Barren_Body(e, PLANET_TYPE_GAS_GIANT);
  EXPECT_EQ(Added_Food_World(h), e);
  int food_planets = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = star[e].planet[o];
    food_planets += k >= 0 && planet[k].type == PLANET_TYPE_PLANET && planet[k].food_per_farmer > 0;
  }
  EXPECT_EQ(food_planets, 1);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

// A monster's star keeps its marker; the kinds that exclude that marker from
// the star's special clear the planet specials of its bodies, the others
// leave them.
TEST_F(HomeSystemTest, MonsterKindsClearPlanetSpecialsTheyExclude) {
  const struct {
    int kind;
    bool cleared;
  } cases[] = {{10, false}, {11, false}, {12, true}, {13, true}, {14, false}};
  for (const auto& c : cases) {
    fixture::New_Galaxy(2);
    const int s = fixture::Add_Star(100, 100);
    const int guarded = Barren_Body(s, PLANET_TYPE_ASTEROIDS);
    const int other = fixture::Add_Planet(s);
    planet[other].special = 5;
    star[s].special = STAR_SPECIAL_MONSTER;
    Upgrade_Planet_Guarded_By_Monster(guarded, c.kind);
    EXPECT_EQ(star[s].special, STAR_SPECIAL_MONSTER) << c.kind;
    EXPECT_EQ(planet[other].special, c.cleared ? 0 : 5) << c.kind;
    EXPECT_EQ(planet[guarded].special, 0) << c.kind;
    EXPECT_EQ(planet[guarded].type, PLANET_TYPE_PLANET) << c.kind;
  }
}

}  // namespace
