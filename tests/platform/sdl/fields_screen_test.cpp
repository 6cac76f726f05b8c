// The screen of fields of the engine tests, run in the SDL window under the
// dummy video driver: the same script of clicks and typing gives the same
// values, and the window shows the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/init/reset.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "platform/platform.h"
#include "platform/sdl/sdl.h"
#include "tests/engine/fields/demo_screen.h"
#include "tests/support/temp_dir.h"

namespace {

class SdlFieldsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    plat::reset_all();
    Reset_All_Modules();
    dir_ = std::make_unique<test::TempGameDir>();
    plat::sdl::WindowSettings settings;
    settings.scale = 1;
    settings.exit_on_close = false;
    ASSERT_TRUE(plat::sdl::install(settings));
    plat::clock::use_virtual(true);
    Init_Video_Drivers(4);
    Init_Keyboard();
    Init_Mouse_Driver();
    Init_Mouse_Keyboard();
  }
  void TearDown() override {
    plat::sdl::uninstall();
    plat::clock::use_virtual(false);
    dir_.reset();
  }
  std::unique_ptr<test::TempGameDir> dir_;
};

TEST_F(SdlFieldsScreen, TheScriptedScreenRunsInTheWindow) {
  ASSERT_STREQ(plat::backend()->name(), "sdl");
  demo::Load_Font();
  demo::Feeder input = demo::Script();
  demo::Result r;
  demo::Run(r, input);
  EXPECT_EQ(r.exit_field, r.ok);
  EXPECT_STREQ(r.name, "Vega ");
  EXPECT_EQ(r.volume, 75);
  EXPECT_EQ(r.pick_result, 2);

  plat::poll();
  auto* renderer = static_cast<SDL_Renderer*>(plat::sdl::renderer());
  Uint32 px[1] = {};
  SDL_Rect knob{demo::kBarX + 150, demo::kBarY + 1, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &knob, SDL_PIXELFORMAT_ARGB8888, px, sizeof px), 0)
      << SDL_GetError();
  EXPECT_EQ(px[0] & 0xFFFFFF, 0xF3F300u);  // colour 41: 6-bit (60, 60, 0)
}

}  // namespace
