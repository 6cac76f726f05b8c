// The SDL back end under SDL's dummy video driver: the window opens, frames
// are presented through the DAC, SDL events reach the keyboard and mouse as
// BIOS key words and driver coordinates, and closing the window is noticed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/sdl/sdl.h"

namespace {

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    plat::reset_all();
    plat::sdl::WindowSettings settings;
    settings.scale = 1;
    settings.exit_on_close = false;
    ASSERT_TRUE(plat::sdl::install(settings));
  }
  void TearDown() override {
    plat::sdl::uninstall();
    plat::clock::use_virtual(false);
  }
  static void Push_Key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
};

TEST_F(SdlWindow, PresentsTheShownPageThroughTheDac) {
  EXPECT_STREQ(plat::backend()->name(), "sdl");
  plat::video::vram()[10 * 640 + 20] = 5;
  plat::dac::write(5, 63, 0, 32);
  plat::poll();
  EXPECT_EQ(plat::video::present_count(), 1u);
  plat::poll();  // nothing changed
  EXPECT_EQ(plat::video::present_count(), 1u);

  auto* r = static_cast<SDL_Renderer*>(plat::sdl::renderer());
  Uint32 px[2] = {};
  SDL_Rect rect{20, 10, 2, 1};
  ASSERT_EQ(SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_ARGB8888, px, sizeof px), 0)
      << SDL_GetError();
  EXPECT_EQ(px[0] & 0xFFFFFF, 0xFF0082u);
  EXPECT_EQ(px[1] & 0xFFFFFF, 0x000000u);
}

TEST_F(SdlWindow, KeysBecomeBiosWords) {
  Push_Key(SDL_SCANCODE_A);
  Push_Key(SDL_SCANCODE_A, KMOD_LSHIFT);
  Push_Key(SDL_SCANCODE_KP_ENTER);
  Push_Key(SDL_SCANCODE_LEFT);
  Push_Key(SDL_SCANCODE_F1, KMOD_LALT);
  Push_Key(SDL_SCANCODE_ESCAPE);
  plat::poll();
  const std::uint16_t expected[] = {0x1E61, 0x1E41, 0xE00D, 0x4BE0, 0x6800, 0x011B};
  for (std::uint16_t w : expected) EXPECT_EQ(plat::kbd::bios_read(), w);
  EXPECT_FALSE(plat::kbd::bios_key_waiting());
}

TEST_F(SdlWindow, MouseMotionAndButtonsReachTheDriver) {
  plat::mouse::set_range_x(0, 1278);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 300;
  e.motion.y = 200;
  SDL_PushEvent(&e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 301;
  e.button.y = 201;
  SDL_PushEvent(&e);
  plat::poll();
  int buttons, x, y;
  plat::mouse::get_state(&buttons, &x, &y);
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(x, 602);
  EXPECT_EQ(y, 201);
}

TEST_F(SdlWindow, ClosingTheWindowIsAQuitRequest) {
  EXPECT_FALSE(plat::quit_requested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  plat::poll();
  EXPECT_TRUE(plat::quit_requested());
}

TEST_F(SdlWindow, WindowSettingsChangeWhileOpen) {
  plat::sdl::set_fullscreen(true);
  plat::sdl::set_integer_scaling(true);
  plat::sdl::set_fullscreen(false);
  EXPECT_FALSE(plat::sdl::fullscreen());
}

TEST(SdlKeys, ScanCodes) {
  struct Case {
    SDL_Scancode sdl;
    int scan;
    bool extended;
  } cases[] = {
      {SDL_SCANCODE_Q, 0x10, false},        {SDL_SCANCODE_M, 0x32, false},
      {SDL_SCANCODE_0, 0x0B, false},        {SDL_SCANCODE_F10, 0x44, false},
      {SDL_SCANCODE_F12, 0x58, false},      {SDL_SCANCODE_KP_ENTER, 0x1C, true},
      {SDL_SCANCODE_KP_7, 0x47, false},     {SDL_SCANCODE_HOME, 0x47, true},
      {SDL_SCANCODE_KP_DIVIDE, 0x35, true}, {SDL_SCANCODE_LGUI, 0, false},
  };
  for (const Case& c : cases) {
    bool extended = true;
    EXPECT_EQ(plat::sdl::pc_scan_code(c.sdl, &extended), c.scan) << c.sdl;
    EXPECT_EQ(extended, c.extended) << c.sdl;
  }
}

}  // namespace

// Closing the real window ends the program with code 0, even with a button
// held (the shut-down does not wait for its release).
TEST(SdlWindowDeathTest, CloseEndsTheProgramCleanly) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        plat::reset_all();
        plat::sdl::install();
        plat::mouse::device_event(10, 10, 1);
        std::atexit([] {
          // As the engine's exit routine: wait until no button is held.
          for (int b = 1; b != 0 && !plat::quit_requested();) {
            plat::mouse::get_state(&b, nullptr, nullptr);
            plat::clock::idle();
          }
        });
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        plat::poll();
        std::abort();
      },
      ::testing::ExitedWithCode(0), "");
}
