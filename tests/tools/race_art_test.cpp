// The colonists' pictures tell the races apart: a conquered colonist of one
// race (the colony screen's rows and the score's captured colonists show
// nothing else of his race) differs clearly from that of every other race,
// in shape and in colour, and from the free colonists of his own race.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/terms.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"
#include "tools/standin/palette_builder.h"

namespace {

constexpr int kConqueredPicture = 12;
constexpr int kWorkerPicture = 3;

struct Colonist {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // 0 transparent
};

class RaceArt : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {true, false, false}; }
  void SetUp() override {
    testenv::HeadlessTest::SetUp();
    test::Link_Standin_Data(testenv::Game_Dir());
    block_ = Allocate_Space(20000);
  }
  Colonist Picture(int entry) {
    std::uint8_t* picture = Far_Reload(RACEICON_ARCHIVE, entry, block_);
    const s_animation_header h = Picture_Header(picture);
    std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(Get_Bitmap_Size(h.ddx, h.ddy)));
    Create_Blank_Bitmap(h.ddx, h.ddy, bitmap.data());
    Draw_Picture_To_Bitmap(bitmap.data(), picture);
    const std::uint8_t* pixels = Bitmap_Pixels(bitmap.data());
    return {h.ddx, h.ddy, std::vector<std::uint8_t>(pixels, pixels + h.ddx * h.ddy)};
  }
  std::uint8_t* block_ = nullptr;
};

// Of two pictures of one size: the points one of them covers and the other
// not, and the points both cover in colours far apart (as the colony
// screen's palette shows them).
struct Difference {
  int shape = 0, colour = 0;
};
Difference Compare(const Colonist& a, const Colonist& b) {
  static const auto palette = standin::Standard_Palette(COLONY_SCREEN_PALETTE);
  Difference d;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const int p = a.pixels[i], q = b.pixels[i];
    if ((p == 0) != (q == 0)) {
      ++d.shape;
    } else if (p != 0) {
      int distance = 0;
      for (int k = 0; k < 3; ++k) distance += std::abs(palette[p][k] - palette[q][k]);
      d.colour += distance >= 12;
    }
  }
  return d;
}

TEST_F(RaceArt, EachRacesConqueredColonistStandsApart) {
  std::vector<Colonist> conquered;
  for (int r = 0; r < NUM_STOCK_RACES; ++r)
    conquered.push_back(Picture(RACE_PICTURES * r + kConqueredPicture));
  const int area = conquered[0].width * conquered[0].height;
  struct Pair {
    std::string what;
    Colonist a, b;
  };
  std::vector<Pair> pairs;
  for (int r = 0; r < NUM_STOCK_RACES; ++r) {
    for (int o = r + 1; o < NUM_STOCK_RACES; ++o) {
      pairs.push_back(
          {"races " + std::to_string(r) + " and " + std::to_string(o), conquered[r], conquered[o]});
    }
    pairs.push_back({"race " + std::to_string(r) + "'s conquered and free worker", conquered[r],
                     Picture(RACE_PICTURES * r + kWorkerPicture)});
  }
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.what);
    ASSERT_EQ(p.a.width, p.b.width);
    ASSERT_EQ(p.a.height, p.b.height);
    const Difference d = Compare(p.a, p.b);
    // Their heads or bodies take other shapes, and a good part of what both
    // cover shows other colours.
    EXPECT_GE(d.shape, 6);
    EXPECT_GE(d.shape + d.colour, area / 4);
  }
}

}  // namespace
