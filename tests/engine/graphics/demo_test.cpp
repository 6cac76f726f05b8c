// A screen as the game builds one: a background, an animated sprite and a
// glassed panel over it, stencil refresh, the arrow pointer moved by script;
// the shown page and the DAC are checked after each frame.
#include <gtest/gtest.h>

#include "engine/fonts/fonts.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "platform/video.h"
#include "tests/support/headless_env.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"

namespace {

using standin::Ascii_Grid;
using standin::Grid;
namespace color = standin::color;

class DemoTest : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    testenv::HeadlessTest::SetUp();
    // The font archive as the stand-in data set writes it; palette 0 with
    // its pointer images loaded the game's way.
    std::vector<standin::Bytes> entries{standin::Build_Font_Entry()};
    for (int n = 0; n < 3; ++n) entries.push_back(standin::Palette_Entry(n));
    standin::Write_Lbx("fonts.lbx", entries);
    Load_Font_File("fonts.lbx");
    Load_Palette(0, 0, 255);
    Update_Glass_Remap_Colors();
  }
};

std::uint8_t Background_Color(int x, int y) {
  return color::Ramp(color::RAMP_BLUE, ((x / 40) + (y / 30)) % 16);
}

TEST_F(DemoTest, BackgroundSpritesAndPointer) {
  Grid screen(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) screen.at(x, y) = Background_Color(x, y);
  standin::Picture_Desc background;
  background.kind = 2;
  background.frames = {screen};
  std::vector<std::uint8_t> back = standin::Write_Picture(background);

  standin::Picture_Desc ship;
  ship.key_interval = 1;
  const std::map<char, std::uint8_t> legend{{'W', color::WHITE}, {'R', color::RED}};
  ship.frames = {Ascii_Grid({"..W..", ".WWW.", "WWWWW", ".R.R."}, legend),
                 Ascii_Grid({"..W..", ".WWW.", "WWWWW", "R.R.R"}, legend)};
  std::vector<std::uint8_t> sprite = standin::Write_Picture(ship);
  // A half-dark glass panel (glass 0) of 8x4.
  std::vector<std::uint8_t> panel = standin::Write_Bitmap(Grid(8, 4, 240), true);

  static const s_mouse_list arrow[1] = {{1, 0, 0, 0, 639, 479}};
  Set_Mouse_List(arrow, 1);

  Draw(0, 0, back.data());
  Copy_Off_To_Back();
  Set_Refresh_Stencil();
  auto draw_frame = [&] {
    Draw(200, 100, sprite.data());
    Draw(300, 300, panel.data());
    testenv::Run_Frames(1);
  };
  testenv::Script().move(400, 200);
  testenv::Pump();
  draw_frame();

  // The shown page: background, sprite frame 0, panel through glass 0.
  EXPECT_EQ(testenv::Shown_Pixel(10, 10), Background_Color(10, 10));
  EXPECT_EQ(testenv::Shown_Pixel(202, 100), color::WHITE);
  EXPECT_EQ(testenv::Shown_Pixel(201, 103), color::RED);
  EXPECT_EQ(testenv::Shown_Pixel(200, 103), Background_Color(200, 103));
  EXPECT_EQ(testenv::Shown_Pixel(303, 302), glass_remap_colors[0][Background_Color(303, 302)]);
  EXPECT_NE(glass_remap_colors[0][Background_Color(303, 302)], Background_Color(303, 302));
  // The pointer: the arrow's outline at its hot spot, its white inside.
  EXPECT_EQ(testenv::Shown_Pixel(400, 200), color::BLACK);
  EXPECT_EQ(testenv::Shown_Pixel(401, 203), color::WHITE);
  // The DAC holds the palette.
  const auto dac = plat::dac::table();
  const auto colors = standin::Standard_Palette(0);
  for (int c : {0, int{color::WHITE}, int{color::Ramp(color::RAMP_BLUE, 7)}, 240, 255}) {
    EXPECT_EQ(dac[c][0], colors[c][0]) << c;
    EXPECT_EQ(dac[c][1], colors[c][1]) << c;
    EXPECT_EQ(dac[c][2], colors[c][2]) << c;
  }
  // The stencil took the sprite out of the off page again.
  EXPECT_EQ(testenv::Off_Pixel(202, 100), Background_Color(202, 100));

  // The pointer moves between frames: nothing is left behind.
  testenv::Script().move(100, 50);
  testenv::Pump();
  EXPECT_EQ(testenv::Shown_Pixel(400, 200), Background_Color(400, 200));
  EXPECT_EQ(testenv::Shown_Pixel(401, 203), Background_Color(401, 203));
  EXPECT_EQ(testenv::Shown_Pixel(100, 50), color::BLACK);

  // Next frame: the sprite's second frame, the pointer where it now is.
  draw_frame();
  EXPECT_EQ(testenv::Shown_Pixel(200, 103), color::RED);
  // Frame 0's red at 201 went with the stencil; frame 1 leaves it clear.
  EXPECT_EQ(testenv::Shown_Pixel(201, 103), Background_Color(201, 103));
  EXPECT_EQ(testenv::Shown_Pixel(202, 100), color::WHITE);
  EXPECT_EQ(testenv::Shown_Pixel(100, 50), color::BLACK);
  EXPECT_EQ(testenv::Shown_Pixel(400, 200), Background_Color(400, 200));
}

}  // namespace
