// Shield hits on the battle screen: which picture a struck bubble takes by
// its size, the side struck and the kind of hit, the brightening it lays
// over the combatant it shields, and a frame of translucent hits on a ship
// and on the planet.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/fx/beams.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/colony.h"
#include "game/model/star.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/frame_golden.h"

namespace {

using namespace tactical_test;

class ShieldHits : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int world = fixture::Add_Planet(st);
    planet[world].size = 1;
    planet[world].climate = 3;
    const int col = fixture::Add_Colony(1, world, 8);
    const int a = Warship(0, st, 1, kLaser, 4, 6, kShieldRow);
    const int b = Warship(1, st, 3, kLaser, 2, 6, kShieldRow);
    Load_Battle({a, b}, col);
    Place(0, 18, 3, 0);
    Place(1, 4, 6, 0);
    Place(2, 9, 5, 8);
    cur_ship = 1;
    Open_Screen(false);
  }
  static int Light(int c) {
    return current_palette[c * 4 + 1] + current_palette[c * 4 + 2] + current_palette[c * 4 + 3];
  }
};

TEST_F(ShieldHits, TheBubbleGoesBySizeSideAndKindOfHit) {
  const struct {
    int size, direction, pierced, all, entry, mirroring;
  } cases[] = {
      {0, 0, 0, 0, 67, 0},    // a small ship struck from the right
      {0, 4, 0, 0, 71, 0},    // from above
      {1, 6, 0, 0, 74, 1},    // up and to the left: direction 2 mirrored
      {2, 6, 1, 0, 121, 1},   // struck through
      {3, 12, 0, 0, 86, 3},   // from below: 4 flipped top to bottom
      {3, 10, 1, 1, 132, 2},  // every facing at once: one ring per size
      {4, 4, 0, 0, 137, 0},   // the planets' bubbles
      {5, 1, 1, 1, 139, 0},   // a planet is never struck through nor all round
      {7, 9, 0, 0, 149, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shield_Hit_Entry(c.size, c.direction, c.pierced, c.all), c.entry)
        << c.size << " " << c.direction;
    EXPECT_EQ(Shield_Hit_Mirroring(c.direction), c.mirroring) << c.direction;
  }
}

TEST_F(ShieldHits, TheBubbleBrightensWhatItShieldsLevelByLevel) {
  ASSERT_NE(brighten_palette_seg, nullptr);
  ASSERT_EQ(brighten_palette_levels, 16);
  // Every level lights a ship's colours at least as much as the one below.
  for (int c : {ATTACKER_SHIP_COLORS + 4, DEFENDER_SHIP_COLORS + 8, 230}) {
    int last = Light(c);
    for (int k = 0; k < 16; ++k) {
      const int lit = Light(brighten_palette_seg[k * 256 + c]);
      EXPECT_GE(lit + 3, last) << "colour " << c << " level " << k;
      last = std::max(last, lit);
    }
    EXPECT_GT(Light(brighten_palette_seg[15 * 256 + c]), Light(c)) << c;
  }
}

TEST_F(ShieldHits, AFrameOfTranslucentHits) {
  combat_ship_frame = 2;
  Draw_Combat_Frame();
  shield_display_status = 2;
  int cx = 0, cy = 0;
  // The ship on the right struck from the left (its bubble lit over it and
  // the ship brightened under it), the planet from below.
  Get_Ship_Center_Draw_XY(2, &cx, &cy);
  const int d = shield_diameters[Ship_Size_To_Shield_Size(combat_data[2].size_class)];
  Draw_Shield_Hit(cx - d / 2, cy - d / 2, 2, 0, 0, 8, 5);
  Get_Ship_Center_Draw_XY(0, &cx, &cy);
  const int p = shield_diameters[Planet_Size_To_Shield_Size(1)];
  Draw_Shield_Hit(cx - p / 2, cy - p / 2, 0, 1, 0, 12, 5);
  shield_display_status = 0;
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_frame_shield_hits", 0x4d67079a80a995a4ull));
}

}  // namespace
