// The planet a battle is fought over on the battle screen: which pictures
// and colours its climate and size take, the owner's lights on it, and a
// frame of a battle with the planet drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/planet_art.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/star.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/frame_golden.h"

namespace {

using namespace tactical_test;

class PlanetScreen : public ScreenTest {
 protected:
  int st = -1, world = -1, col = -1;
  int ships[2] = {};
  void SetUp() override {
    ScreenTest::SetUp();
    st = fixture::Add_Star(100, 100);
    world = fixture::Add_Planet(st);
    col = fixture::Add_Colony(1, world, 5);
    ships[0] = Warship(0, st, 2, kLaser, 2);
    ships[1] = Warship(1, st, 3, kLaser, 2);
  }
  void Battle(int climate, int size) {
    planet[world].climate = static_cast<std::uint8_t>(climate);
    planet[world].size = static_cast<std::uint8_t>(size);
    Load_Battle({ships[0], ships[1]}, col);
  }
  // The palette holds count colours from first as the entry's palette
  // block gives them.
  static void Expect_Colors(const char* archive, int entry, int first, int count) {
    std::uint8_t* carrier = Buffer_Reload(archive, entry, global_cache_seg);
    ASSERT_NE(carrier, nullptr);
    const std::uint8_t* block = Picture_Palette_Block(carrier);
    ASSERT_NE(block, nullptr);
    s_palette_header h{};
    std::memcpy(&h, block, sizeof h);
    ASSERT_LE(h.start, first);
    ASSERT_GE(h.start + h.count, first + count);
    for (int c = first; c < first + count; ++c) {
      const std::uint8_t* e = block + sizeof h + 4 * (c - h.start);
      for (int i = 1; i < 4; ++i)
        EXPECT_EQ(current_palette[c * 4 + i], e[i]) << archive << " " << entry << " colour " << c;
    }
  }
  static int Width(const std::uint8_t* picture) {
    return picture == nullptr ? 0 : Picture_Header(picture).ddx;
  }
};

TEST_F(PlanetScreen, TheColonysPlanetTakesItsClimatesBlockAndItsSize) {
  const struct {
    int climate, size, palette, picture, status;
  } cases[] = {
      {0, 0, 5, 0, 0},      // the smallest planet is its own status picture
      {0, 4, 5, 4, 0},      // the largest of the first climate
      {3, 1, 23, 19, 18},   // a small desert
      {6, 2, 41, 38, 36},   // a middling swamp
      {9, 4, 59, 58, 54},   // the last climate
      {12, 7, 59, 58, 54},  // out of range: clamped to the tables
  };
  for (const auto& c : cases) {
    planet[world].climate = static_cast<std::uint8_t>(c.climate);
    planet[world].size = static_cast<std::uint8_t>(c.size);
    const s_combat_planet_entries e = Combat_Colony_Picture_Entries(col);
    EXPECT_EQ(e.palette, c.palette) << c.climate << " " << c.size;
    EXPECT_EQ(e.picture, c.picture) << c.climate << " " << c.size;
    EXPECT_EQ(e.status, c.status) << c.climate << " " << c.size;
  }
  EXPECT_EQ(Combat_Colony_Picture_Entries(-1).picture, -1);
  EXPECT_EQ(Combat_Colony_Picture_Entries(MAX_COLONIES).picture, -1);
}

TEST_F(PlanetScreen, TheSetUpNamesThePicturesAndEachBattleForgetsThem) {
  Battle(8, 3);
  EXPECT_EQ(Combat_Planet_Entries().picture, 8 * 6 + 3);
  // A bombing run loads the colony without its picture.
  Prepare_Tactical_Battle(0, 1, col);
  EXPECT_EQ(Combat_Planet_Entries().picture, -1);
  Load_Tactical_Colony(col, 0);
  EXPECT_EQ(Combat_Planet_Entries().picture, -1);
  // No colony, no planet.
  Prepare_Tactical_Battle(0, 1, -1);
  Load_Colony_Defense(-1);
  EXPECT_EQ(Combat_Planet_Entries().picture, -1);
  // The attackers' home.
  Prepare_Tactical_Battle(0, OWNER_ZIRODOZ, -1);
  Load_Zirodoz_Planet();
  const s_combat_planet_entries home = Combat_Planet_Entries();
  EXPECT_EQ(home.palette, 62);
  EXPECT_EQ(home.picture, 60);
  EXPECT_EQ(home.status, 61);
}

TEST_F(PlanetScreen, TheOwnersLightsGoByBannerAndPlanetSize) {
  const struct {
    int banner, size, entry;
  } cases[] = {{0, 1, 55}, {0, 4, 58}, {1, 2, 60}, {5, 3, 77}, {7, 4, 86}, {3, 0, -1}};
  for (const auto& c : cases) {
    player[1].banner = static_cast<std::uint8_t>(c.banner);
    Battle(2, c.size);
    EXPECT_EQ(Combat_Planet_Remap(1), c.entry) << c.banner << " " << c.size;
    // The attacker holds no planet.
    EXPECT_EQ(Combat_Planet_Remap(0), -1);
  }
  EXPECT_EQ(COMBAT_PLANET_REMAP_FIRST, 55);
  EXPECT_EQ(COMBAT_PLANET_REMAP_LAST, 86);
  // The attackers' home has banner 2's lights of a planet of size 2.
  Prepare_Tactical_Battle(0, OWNER_ZIRODOZ, -1);
  Load_Zirodoz_Planet();
  EXPECT_EQ(Combat_Planet_Remap(OWNER_ZIRODOZ), 2 * 4 + 2 + 54);
}

TEST_F(PlanetScreen, TheScreenLoadsThePlanetWithItsColoursAndLights) {
  player[1].banner = 3;
  for (int size = 0; size < COMBAT_PLANET_SIZES; ++size) {
    SCOPED_TRACE(size);
    Battle(5, size);
    Open_Screen(false);
    std::uint8_t* picture = Combat_Planet_Picture(false);
    std::uint8_t* status = Combat_Planet_Picture(true);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(status, nullptr);
    // Twice the centre offset of the planet's size; the status picture
    // fits the status box.
    const int widths[COMBAT_PLANET_SIZES] = {60, 80, 102, 140, 160};
    EXPECT_EQ(Width(picture), widths[size]);
    EXPECT_EQ(Width(status), 60);
    // The climate's colours came with the art, the lights with the
    // defender's ship colours.
    Expect_Colors(COMBAT_PLANETS_ARCHIVE, 5 * 6 + 5, COMBAT_PLANET_COLORS,
                  COMBAT_PLANET_SURFACE_SHADES);
    const int remap = Combat_Planet_Remap(1);
    if (size == 0) {
      EXPECT_EQ(remap, -1);
      continue;
    }
    Expect_Colors("COMBAT.LBX", remap, COMBAT_PLANET_LIGHTS, COMBAT_PLANET_LIGHT_SHADES);
  }
}

TEST_F(PlanetScreen, ABattleFrameWithThePlanet) {
  Battle(8, 3);
  Place(0, 16, 5, 0);
  Place(1, 6, 6, 0);
  Place(2, 26, 12, 8);
  cur_combat_x = cur_combat_y = 0;
  cur_ship = 1;
  combat_data[1].move_points = combat_data[1].current_speed = 3;
  Assign_Combat_Grids(cur_ship);
  Open_Screen(false);
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_planet", 0x92acb7dd2923d583ull));
  // The attackers' home, half out of the view at the right.
  Prepare_Tactical_Battle(0, OWNER_ZIRODOZ, -1);
  Load_Zirodoz_Planet();
  Load_Combat_Ship(ships[0], Next_Combat_Slot());
  Place(0, 27, 2, 0);
  Place(1, 6, 6, 0);
  cur_ship = 1;
  Assign_Combat_Grids(cur_ship);
  Open_Screen(false);
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_attackers_home", 0x96015fc85bdb338cull));
}

TEST_F(PlanetScreen, TheActingPlanetBlinksOnTheReducedMap) {
  Battle(8, 3);
  Place(0, 40, 30, 0);
  Open_Screen(false);
  cur_ship = PLANET_SLOT;
  int px = 0, py = 0;
  Reduced_Map_Point(40, 30, &px, &py);
  auto planet_pixels = [&] {
    std::vector<std::uint8_t> out;
    for (int y = py - 7; y < py + 20; ++y) {
      for (int x = px - 7; x < px + 20; ++x) out.push_back(off_page_buffer[y * 640 + x]);
    }
    return out;
  };
  std::fill(off_page_buffer, off_page_buffer + 640 * 480, std::uint8_t{0});
  combat_ship_frame = 0;
  Draw_Reduced_Combat_Map();
  const std::vector<std::uint8_t> still = planet_pixels();
  ASSERT_GT(std::count_if(still.begin(), still.end(), [](std::uint8_t c) { return c != 0; }), 0);
  // Two frames on, every colour of its picture is two steps up the ramp.
  for (int frame : {2, 4, 6}) {
    std::fill(off_page_buffer, off_page_buffer + 640 * 480, std::uint8_t{0});
    combat_ship_frame = static_cast<std::int16_t>(frame);
    Draw_Reduced_Combat_Map();
    const std::vector<std::uint8_t> lit = planet_pixels();
    for (std::size_t i = 0; i < still.size(); ++i) {
      EXPECT_EQ(lit[i], still[i] == 0 ? 0 : still[i] + frame / 2 * 2) << frame << " " << i;
    }
  }
  // Another combatant acting leaves it as it is.
  cur_ship = 1;
  combat_ship_frame = 2;
  std::fill(off_page_buffer, off_page_buffer + 640 * 480, std::uint8_t{0});
  Draw_Reduced_Combat_Map();
  EXPECT_EQ(planet_pixels(), still);
}

}  // namespace
