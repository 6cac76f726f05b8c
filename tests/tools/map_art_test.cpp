// The galaxy map's own pictures keep out of the palette colours from 192
// on: the star system the map shows (in its system box and in the popups
// over it) puts its planets' colours there, and a picture of the map drawn
// in them would change colour with every system shown; the planet summary's
// pictures likewise keep out of its empires' colours, and the leaders
// screen's out of the colours of the star it shows. A monster in the
// system display's icon row is a thing a player is asked to click.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "game/empire/planets/planet_screen.h"
#include "game/model/leader.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"
#include "tools/standin/galaxy_art.h"

namespace {

constexpr int kSystemColorsFirst = 192;
constexpr int kPlanetSummaryEntries = 84;
// The leaders screen's pictures: up to the last of the small portraits.
constexpr int kOfficerEntries = 277 + NUM_LEADERS;

class MapArt : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {true, false, false}; }
  void SetUp() override {
    testenv::HeadlessTest::SetUp();
    test::Link_Standin_Data(testenv::Game_Dir());
    block_ = Allocate_Space(400000);
  }
  // Whether any frame of the entry draws a colour of [first, last].
  bool Draws_Between(const char* archive, int entry, int first, int last) {
    std::uint8_t* picture = Far_Reload(archive, entry, block_);
    const s_animation_header h = Picture_Header(picture);
    std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(Get_Bitmap_Size(h.ddx, h.ddy)));
    for (int f = 0; f < h.total_frames; ++f) {
      Create_Blank_Bitmap(h.ddx, h.ddy, bitmap.data());
      Set_Animation_Frame(picture, static_cast<std::int16_t>(f));
      Draw_Picture_To_Bitmap(bitmap.data(), picture);
      const std::uint8_t* pixels = Bitmap_Pixels(bitmap.data());
      for (int i = 0; i < h.ddx * h.ddy; ++i)
        if (pixels[i] >= first && pixels[i] <= last) return true;
    }
    return false;
  }
  std::uint8_t* block_ = nullptr;
};

TEST_F(MapArt, TheMapsPicturesTakeNoneOfTheSystemsColours) {
  struct Entries {
    const char* archive;
    int first, last;
    const char* what;
  } const pictures[] = {
      {"starbg.lbx", 0, 2, "star layers"},
      {"starbg.lbx", standin::FIRST_NEBULA_ENTRY,
       standin::FIRST_NEBULA_ENTRY + 4 * standin::NEBULA_PICTURES - 1, "nebulae"},
      {"buffer0.lbx", 1, 10, "the frame's buttons"},
  };
  for (const Entries& e : pictures) {
    for (int n = e.first; n <= e.last; ++n) {
      EXPECT_FALSE(Draws_Between(e.archive, n, kSystemColorsFirst, 255))
          << e.what << ": " << e.archive << " entry " << n;
    }
  }
}

// The leaders screen shows a star beside its leaders, the star's planets in
// the colours from 192 on: the screen's pictures (its page, the box headers,
// the buttons, the portraits) keep out of them.
TEST_F(MapArt, TheLeadersScreensPicturesTakeNoneOfTheSystemsColours) {
  for (int n = 0; n < kOfficerEntries; ++n) {
    EXPECT_FALSE(Draws_Between("officer.lbx", n, kSystemColorsFirst, 255)) << "entry " << n;
  }
}

// The planet summary's palette gives its colours from 207 to the empires'
// banners (and one to the unowned star's frame): its pictures, the planets
// of every climate among them, keep out of them.
TEST_F(MapArt, ThePlanetSummarysPicturesTakeNoneOfTheEmpiresColours) {
  constexpr int kLast = PLANET_SUMMARY_BANNER_FIRST + 8 * PLANET_SUMMARY_BANNER_COLORS - 1;
  for (int n = 0; n < kPlanetSummaryEntries; ++n) {
    EXPECT_FALSE(Draws_Between(PLANET_SUMMARY_ARCHIVE, n, PLANET_SUMMARY_BANNER_FIRST, kLast))
        << "entry " << n;
  }
}

// The attack prompt at a monster's star offers the monster in the display's
// icon row (25 pixels high) beside the ships' small arrows: it is drawn
// big enough to see and click, and no two monsters alike.
TEST_F(MapArt, AMonsterInTheSystemsIconRowIsACreatureToClick) {
  constexpr int kFirstShipIcon = 273, kFirstMonsterIcon = 282, kMonsters = 6;
  constexpr int kIconRowHeight = 25;
  const s_animation_header ship = Picture_Header(Far_Reload("buffer0.lbx", kFirstShipIcon, block_));
  std::vector<std::vector<std::uint8_t>> seen;
  for (int m = 0; m < kMonsters; ++m) {
    std::uint8_t* picture = Far_Reload("buffer0.lbx", kFirstMonsterIcon + m, block_);
    const s_animation_header h = Picture_Header(picture);
    EXPECT_LE(h.ddy, kIconRowHeight) << "monster " << m;
    EXPECT_GE(h.ddx * h.ddy, 3 * ship.ddx * ship.ddy)
        << "monster " << m << " is no bigger than a ship";
    std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(Get_Bitmap_Size(h.ddx, h.ddy)));
    Create_Blank_Bitmap(h.ddx, h.ddy, bitmap.data());
    Draw_Picture_To_Bitmap(bitmap.data(), picture);
    const std::uint8_t* pixels = Bitmap_Pixels(bitmap.data());
    std::vector<std::uint8_t> image(pixels, pixels + h.ddx * h.ddy);
    for (std::size_t other = 0; other < seen.size(); ++other) {
      EXPECT_NE(image, seen[other]) << "monsters " << other << " and " << m << " look alike";
    }
    seen.push_back(std::move(image));
  }
}

}  // namespace
