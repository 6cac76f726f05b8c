// A picture that the game puts on the pointer, read from an archive that
// may be the player's own: whatever size its header claims, the pointer
// shows its top left corner and nothing is drawn past the pointer's
// drawing area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/model/music/music.h"
#include "game/model/startup.h"
#include "tests/support/arrow_image.h"
#include "tests/support/claimed_size_picture.h"
#include "tests/support/headless_env.h"
#include "tools/standin/lbx_writer.h"

namespace {

constexpr int kSide = MOUSE_IMAGE_SIZE;
constexpr int kImages = 20;
constexpr int kEntry = 13;

class PointerPictureTest : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    testenv::HeadlessTest::SetUp();
    images.assign(static_cast<std::size_t>(kImages) * kSide * kSide, 0);
    mouse_palette = images.data();
  }
  void TearDown() override {
    Daro_Reset_Mouse_Picture();
    Farload_Close();
    mouse_palette = nullptr;
    testenv::HeadlessTest::TearDown();
  }
  std::vector<std::uint8_t> images;
};

// Entry 13 of the archive is the picture: a sprite or a bitmap of the given
// side, its header claiming another size when asked.
TEST_F(PointerPictureTest, APictureLargerThanThePointerIsCutToIt) {
  struct Case {
    int kind;
    int side;
    int claims;
  } cases[] = {{0, 20, 0}, {0, 24, 0},  {0, 32, 0},     {1, 32, 0},
               {0, 64, 0}, {0, 200, 0}, {0, 40, 32767}, {1, 40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.side << " " << c.claims);
    standin::Grid g;
    const std::vector<std::uint8_t> picture =
        testenv::Claimed_Size_Picture(c.kind, c.side, c.claims, &g);
    std::vector<standin::Bytes> entries(kEntry, standin::Write_Sprite(standin::Grid(2, 2, 1)));
    entries.push_back(picture);
    Farload_Close();
    standin::Write_Lbx(testenv::Game_Dir() + "/TECHSEL.LBX", entries);
    Daro_Picture_To_Mouse(Farload("TECHSEL.LBX", kEntry));
    const std::vector<std::uint8_t> arrow = testenv::Arrow_Image();
    const int shown = std::min(c.side, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        ASSERT_EQ(arrow[y * kSide + x], x < shown && y < shown ? g.at(x, y) : 0) << x << "," << y;
    Daro_Reset_Mouse_Picture();
  }
}

}  // namespace
