// The SDL back end under SDL's dummy video driver: the window opens, frames
// are presented through the DAC, SDL events reach the keyboard and mouse as
// BIOS key words and driver coordinates, and closing the window is noticed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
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

// The window's whole scale: the largest at which 640x480 and the window's
// frame fit the usable desktop, never below 1.
TEST(SdlScale, LargestWholeScaleThatFitsTheDesktop) {
  struct Case {
    int w, h, border_w, border_h, scale;
  } cases[] = {
      {1920, 1050, 0, 0, 2}, {1920, 1050, 2, 30, 2}, {1024, 738, 0, 0, 1},
      {1280, 960, 0, 0, 2},  {1280, 960, 0, 30, 1},  {3840, 2100, 0, 0, 4},
      {800, 600, 0, 0, 1},   {600, 400, 0, 0, 1},    {0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::sdl::fitting_scale(c.w, c.h, c.border_w, c.border_h), c.scale)
        << c.w << "x" << c.h << " less " << c.border_w << "x" << c.border_h;
  }
}

// OpenGL drawn by the processor is told from OpenGL on a GPU by its renderer
// string: the window then draws with SDL's software renderer.
TEST(SdlRenderer, SoftwareOpenGlIsToldByItsRendererString) {
  const struct {
    const char* gl_renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::sdl::software_gl(c.gl_renderer), c.software)
        << (c.gl_renderer != nullptr ? c.gl_renderer : "(none)");
  }
}

// Under the dummy driver the desktop is 1024x768: the window opens at 1x
// unless a scale is asked for.
TEST(SdlScale, WindowOpensAtTheFittingOrTheGivenScale) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const int asked[] = {0, 3};
  const int expected[] = {1, 3};
  for (int i = 0; i < 2; ++i) {
    plat::reset_all();
    plat::sdl::WindowSettings settings;
    settings.scale = asked[i];
    settings.exit_on_close = false;
    ASSERT_TRUE(plat::sdl::install(settings));
    EXPECT_EQ(plat::sdl::window_scale(), expected[i]);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(plat::sdl::renderer()), &w, &h),
              0);
    EXPECT_EQ(w, 640 * expected[i]);
    EXPECT_EQ(h, 480 * expected[i]);
    plat::sdl::uninstall();
  }
  plat::clock::use_virtual(false);
}

// Without a sound device the player reads one line, not every complaint of
// the sound libraries SDL tries.
TEST(SdlAudio, NoDeviceIsOneLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string kept = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  const bool opened = plat::sdl::audio_device()->open();
  const std::string said = testing::internal::GetCapturedStderr();
  if (opened) plat::sdl::audio_device()->close();
  if (before != nullptr) {
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  if (opened) GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind("astrarch: no sound (", 0), 0u) << said;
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
