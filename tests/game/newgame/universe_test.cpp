// The star map of a new galaxy: invariants over many seeds of every size and
// age, goldens per size, the same galaxy from the same seed, and the rules
// of the star map one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "game/model/map/nebula.h"
#include "game/model/map/scale.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/homeworlds/home_worlds.h"
#include "game/newgame/planets/specials.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"
#include "platform/audio.h"
#include "platform/headless/audio.h"
#include "tests/game/newgame/galaxy_fixture.h"
#include "tests/support/fatal.h"

namespace {

using newgame_test::Check_Star_Map;
using newgame_test::Galaxy_Digest;
using newgame_test::GalaxyTest;

// Seeds per size and age in the sweep CI runs; ASTRARCH_LONG_SWEEP=n runs n.
int Sweep_Seeds() {
  const char* env = std::getenv("ASTRARCH_LONG_SWEEP");
  return env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : 200;
}

TEST_F(GalaxyTest, SameSeedGivesTheSameGalaxy) {
  for (int size = 0; size < 4; ++size) {
    Generate(size, 1, 4242u + size);
    const std::uint64_t first = Galaxy_Digest();
    Generate(size, 2, 99u);
    Generate(size, 1, 4242u + size);
    EXPECT_EQ(Galaxy_Digest(), first) << size;
  }
}

// One galaxy per size (age 1, difficulty 2), made with the stand-in star
// names, nebula pictures and font. A change of the stand-in font moves the
// stars (labels are measured in it): print the new goldens with
// ASTRARCH_PRINT_GALAXY_GOLDENS=1.
TEST_F(GalaxyTest, GoldenGalaxies) {
  const std::uint32_t seeds[4] = {11u, 22u, 33u, 44u};
  const std::uint64_t goldens[4] = {0x8dea66c23e9c3335ull, 0x394ec8ad032c7109ull,
                                    0xd35a179381a0df82ull, 0xfbaf4a5e51d472d6ull};
  const bool print = std::getenv("ASTRARCH_PRINT_GALAXY_GOLDENS") != nullptr;
  for (int size = 0; size < 4; ++size) {
    Generate(size, 1, seeds[size], 2);
    ASSERT_EQ(Check_Star_Map(), "");
    if (print) {
      std::printf("size %d: 0x%016llxull\n", size,
                  static_cast<unsigned long long>(Galaxy_Digest()));
    } else {
      EXPECT_EQ(Galaxy_Digest(), goldens[size]) << "size " << size;
    }
  }
}

TEST_F(GalaxyTest, FirstGalaxyAfterStartReseedsFromTheSettings) {
  auto first_galaxy = [this](std::uint32_t settings_seed) {
    SetUp();
    EXPECT_FALSE(galaxy_seeded_from_settings);
    settings.galaxy_seed = settings_seed;
    Set_Random_Seed(5u);
    Universe_Generation(1, 0, 0);
    EXPECT_TRUE(galaxy_seeded_from_settings);
    return Galaxy_Digest();
  };
  const std::uint64_t a = first_galaxy(777u);
  EXPECT_NE(first_galaxy(778u), a);
  EXPECT_EQ(first_galaxy(777u), a);
  // Later galaxies go on from the generator's state, whatever the settings.
  settings.galaxy_seed = 778u;
  Set_Random_Seed(5u);
  Universe_Generation(1, 0, 0);
  const std::uint64_t later = Galaxy_Digest();
  settings.galaxy_seed = 1u;
  Set_Random_Seed(5u);
  Universe_Generation(1, 0, 0);
  EXPECT_EQ(Galaxy_Digest(), later);
}

TEST_F(GalaxyTest, NoNebulaBlockMeansNoNebulae) {
  nebula_screen_seg = nullptr;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    Generate(3, 2, seed);
    EXPECT_EQ(NUM_NEBULAS, 0);
    EXPECT_EQ(Check_Star_Map(), "");
  }
}

TEST_F(GalaxyTest, NebulaPicturesLoadAsBitmapsForTheMembershipTest) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    Generate(3, 1, seed);
    ASSERT_GE(NUM_NEBULAS, 1);
    for (int n = 0; n < NUM_NEBULAS; ++n) {
      for (int z = 0; z < 4; ++z) ASSERT_NE(nebula_pict_seg[n][z], nullptr);
      // The nebula's centre lies in it; a point left of its corner does not.
      std::int16_t w, h;
      std::memcpy(&w, nebula_pict_seg[n][3], 2);
      std::memcpy(&h, nebula_pict_seg[n][3] + 2, 2);
      EXPECT_TRUE(Point_Is_In_Nebula_N(nebula[n].x + 3 * w / 2, nebula[n].y + 3 * h / 2, n));
      EXPECT_FALSE(Point_Is_In_Nebula_N(nebula[n].x - 1, nebula[n].y, n));
    }
    for (int s = 0; s < NUM_STARS; ++s) {
      if (star[s].spectral_class != SPECTRAL_BLACK_HOLE) continue;
      // Black holes next to a nebula became ordinary stars.
      for (int dx : {0, 12, 24})
        for (int dy : {0, 12, 24})
          if (dx != 12 || dy != 12) {
            EXPECT_FALSE(Point_Is_In_Some_Nebula(star[s].x + dx, star[s].y + dy));
          }
    }
  }
}

// A black hole in a nebula becomes a star with one body, made after the
// update hook has run (music and the network go on): the hook's sound fade
// takes one step per star made.
TEST_F(GalaxyTest, EachBlackHoleMadeAStarRunsTheUpdateHookBeforeItsBody) {
  std::uint32_t seed = 1;
  for (Generate(3, 1, seed); NUM_NEBULAS == 0 && seed < 30; Generate(3, 1, ++seed)) {
  }
  ASSERT_GE(NUM_NEBULAS, 1);
  std::int16_t w, h;
  std::memcpy(&w, nebula_pict_seg[0][3], 2);
  std::memcpy(&h, nebula_pict_seg[0][3] + 2, 2);
  const int cx = nebula[0].x + 3 * w / 2, cy = nebula[0].y + 3 * h / 2;
  ASSERT_TRUE(Point_Is_In_Some_Nebula(cx, cy));
  // Two stars moved there (the midpoint of the square's top edge on the
  // nebula's centre) and made black holes.
  const int moved[2] = {1, 2};
  for (int s : moved) {
    star[s].spectral_class = SPECTRAL_BLACK_HOLE;
    star[s].x = static_cast<std::int16_t>(cx - 12);
    star[s].y = static_cast<std::int16_t>(cy);
  }
  const int planets_before = planet_count;
  struct Headless_Sound {
    Headless_Sound() {
      plat::audio::set_device(plat::headless::audio_device());
      plat::headless::set_audio_available(true);
      Set_Audio_Buffer(nullptr);
      Audio_Init();
    }
    ~Headless_Sound() {
      Audio_Uninit();
      plat::audio::set_device(nullptr);
    }
  } sound;
  ASSERT_EQ(soundOn, 1);
  constexpr int kHandle = 1, kVolume = 100;
  Set_Sound_Volume(kHandle, kVolume);
  Fadeout_Sound(kHandle, 1);
  Black_Hole_Fix();
  EXPECT_EQ(kVolume - Get_Sound_Volume(kHandle), 2);
  for (int s : moved) EXPECT_NE(star[s].spectral_class, SPECTRAL_BLACK_HOLE) << s;
  EXPECT_EQ(planet_count, planets_before + 2);
}

TEST_F(GalaxyTest, MapExtentBySize) {
  const int expected[4][6] = {{20, 506, 400, 10, 0, 0},
                              {36, 759, 600, 15, 1, 1},
                              {54, 1012, 800, 20, 2, 2},
                              {71, 1518, 1200, 30, 3, 3}};
  for (int size = 0; size < 4; ++size) {
    NUM_STARS = static_cast<std::int16_t>(expected[size][0]);
    Init_Main_Screen();
    EXPECT_EQ(MAP_MAX_X, expected[size][1]);
    EXPECT_EQ(MAP_MAX_Y, expected[size][2]);
    EXPECT_EQ(cur_map_scale, expected[size][3]);
    EXPECT_EQ(max_map_scale, expected[size][3]);
    EXPECT_EQ(zoom_count, expected[size][4]);
    EXPECT_EQ(max_zoom_count, expected[size][5]);
  }
}

TEST_F(GalaxyTest, BlackHolesAreVisitedByEveryone) {
  int black_holes = 0;
  for (std::uint32_t seed = 5u; black_holes == 0 && seed < 50u; ++seed) {
    Generate(3, 2, seed);
    for (int s = 0; s < NUM_STARS; ++s)
      black_holes += star[s].spectral_class == SPECTRAL_BLACK_HOLE;
  }
  black_holes = 0;
  Set_Black_Hole_Visited_Flags();
  for (int s = 0; s < NUM_STARS; ++s) {
    const bool hole = star[s].spectral_class == SPECTRAL_BLACK_HOLE;
    black_holes += hole;
    EXPECT_EQ(star[s].explored, hole ? 0xFF : 0) << s;
  }
  EXPECT_GT(black_holes, 0);
}

TEST_F(GalaxyTest, SpectralClassesFollowTheAgeWeights) {
  // Old galaxies have more black holes and fewer class 0 and 1 stars.
  int counts[3][7] = {};
  for (int age = 0; age < 3; ++age) {
    Set_Random_Seed(3u);
    for (int i = 0; i < 20000; ++i) ++counts[age][Generate_Spectral_Class(age)];
    for (int c = 0; c < 7; ++c) {
      const double expected = 20000.0 * star_class_table[c][age] / 100.0;
      EXPECT_NEAR(counts[age][c], expected, 5 * std::sqrt(expected) + 5) << age << " " << c;
    }
  }
}

TEST_F(GalaxyTest, UndefinedGalaxySizeIsFatal) {
  EXPECT_FATAL(Universe_Generation(4, 0, 0), 1, "Galaxy size 4 is undefined");
}

}  // namespace

namespace {

// Size, age, which part of the seeds and how many parts: two tests each, the
// huge galaxies (the slowest to make) four, so that they run side by side.
class NewGalaxySweep : public GalaxyTest,
                       public ::testing::WithParamInterface<std::tuple<int, int, int, int>> {};

// Star names on the whole-galaxy view, in the map's font for that scale,
// stay apart: the placement spaces stars by their labels (measured in that
// font, or 32 to 53 pixels once stars are placed again), so a font wider
// than that runs neighbouring names into each other. Two names may share
// the blank edge columns of their letters, never a letter.
TEST_F(GalaxyTest, StarNamesOnTheWholeMapDoNotOverlap) {
  struct Label {
    int star, centre, top, width;
  };
  for (int size = 0; size < 4; ++size) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
      Generate(size, static_cast<int>(seed % 3),
               9100u + seed * 17u + static_cast<std::uint32_t>(size));
      ASSERT_EQ(cur_map_scale, max_map_scale);
      Set_Player_Font_Style(0, 0);
      Set_Font_Spacing(1);
      const int height = Get_Font_Height();
      const int letter = Get_String_Width("n");
      std::vector<Label> labels;
      for (int s = 0; s < NUM_STARS; ++s) {
        if (star[s].spectral_class == SPECTRAL_BLACK_HOLE) continue;
        char name[STAR_NAME_LEN + 1] = {};
        std::memcpy(name, star[s].name, STAR_NAME_LEN);
        labels.push_back({s, Get_Scaled_Value(star[s].x),
                          Get_Scaled_Value(star[s].y) - star[s].size, Get_String_Width(name)});
      }
      for (std::size_t a = 0; a < labels.size(); ++a) {
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
          const Label& l = labels[a];
          const Label& r = labels[b];
          if (std::abs(l.top - r.top) >= height) continue;
          const int shared = (l.width + r.width) / 2 - std::abs(l.centre - r.centre);
          EXPECT_LT(shared, letter) << "size " << size << " seed " << seed << ": stars " << l.star
                                    << " and " << r.star << " (scale " << cur_map_scale << ")";
        }
      }
    }
  }
}

std::vector<std::tuple<int, int, int, int>> Sweep_Parts() {
  std::vector<std::tuple<int, int, int, int>> parts;
  for (int size = 0; size < 4; ++size)
    for (int age = 0; age < 3; ++age) {
      const int count = size == 3 ? 4 : 2;
      for (int part = 0; part < count; ++part) parts.emplace_back(size, age, part, count);
    }
  return parts;
}

// Every invariant of the star map, the home worlds, the special star,
// monsters, wormholes and marooned leaders, over many seeds and empire counts
// of every size and age.
TEST_P(NewGalaxySweep, EveryNewGalaxyKeepsItsInvariants) {
  const auto [size, age, part, parts] = GetParam();
  int nebulae_min = 99, nebulae_max = -1, black_holes = 0, restarts = 0;
  int food_worlds = 0, monsters = 0, wormholes = 0;
  const int seeds = Sweep_Seeds();
  for (int i = part * seeds / parts; i < (part + 1) * seeds / parts; ++i) {
    const std::uint32_t seed = 7000003u * static_cast<std::uint32_t>(i + 1) + 31u * size + age;
    settings.difficulty = static_cast<std::uint8_t>(i % 5);
    Make_Empires(2 + i % 7, seed);
    std::string home, map;
    const int tech_level = i % 3;
    New_Game_Galaxy(size, age, tech_level, seed, &home, &map);
    const std::string where = "size " + std::to_string(size) + " age " + std::to_string(age) +
                              " seed " + std::to_string(seed);
    ASSERT_EQ(map, "") << where;
    ASSERT_EQ(home, "") << where;
    ASSERT_EQ(newgame_test::Check_New_Galaxy(), "") << where;
    // Every empire starts with as many colonies.
    std::vector<int> colonies(NUM_PLAYERS, 0);
    for (int c = 0; c < NUM_COLONIES; ++c) ++colonies[colony[c].owner];
    for (int p = 1; p < NUM_PLAYERS; ++p) ASSERT_EQ(colonies[p], colonies[0]) << where;
    ASSERT_TRUE(tech_level == 2 || colonies[0] == 1) << where;
    nebulae_min = std::min<int>(nebulae_min, NUM_NEBULAS);
    nebulae_max = std::max<int>(nebulae_max, NUM_NEBULAS);
    restarts += n_maps_generated > 1;
    for (int p = 0; p < NUM_PLAYERS; ++p) food_worlds += nearest_food_worlds[p] >= 0;
    for (int s = 0; s < NUM_STARS; ++s) {
      black_holes += star[s].spectral_class == SPECTRAL_BLACK_HOLE;
      monsters += star[s].special == 9;
      wormholes += star[s].wormhole >= 0;
    }
  }
  // Nebula counts by size: 0..1, 1..2, 1..3, 2..4 (1 when placement fails).
  const int most[4] = {1, 2, 3, 4};
  EXPECT_LE(nebulae_max, most[size]);
  EXPECT_GE(nebulae_min, size == 0 ? 0 : 1);
  EXPECT_GT(black_holes, 0);
  EXPECT_GT(restarts, 0) << "restarts are part of the road; the sweep should take it";
  EXPECT_GT(food_worlds, 0);
  EXPECT_GT(monsters, 0);
  EXPECT_GT(wormholes, 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndAges, NewGalaxySweep, ::testing::ValuesIn(Sweep_Parts()));

}  // namespace
