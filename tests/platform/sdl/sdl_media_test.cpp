// Sound, music and a video clip through the SDL back end (under the dummy
// audio and video drivers): an effect plays to its end and its end reaches
// the sound layer through poll(), a music stream keeps playing as the update
// runs, and a stand-in clip is drawn frame by frame into the window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/allocate/allocate.h"
#include "engine/smack/smack.h"
#include "engine/sound/sound.h"
#include "engine/video/video.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/sdl.h"
#include "tests/support/headless_env.h"
#include "tools/standin/clip_writer.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/wave_writer.h"

namespace {

using standin::Bytes;

class SdlMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testenv::Start_Headless({false, false, false});
    const std::string dir = testenv::Game_Dir();
    standin::Tone beep;
    beep.start_hz = 880;
    beep.end_hz = 660;
    beep.ms = 150;
    standin::Write_Lbx(
        dir + "/sound.lbx",
        {Bytes{}, standin::Wave_File(22050, 1, 8, standin::Synth_8bit_Mono(22050, {beep}))});
    standin::Tone hum;
    hum.ms = 4000;
    hum.amplitude = 0.2;
    standin::Write_Lbx(
        dir + "/stream.lbx",
        {Bytes{}, standin::Wave_File(22050, 2, 8, standin::Synth_8bit_Stereo(22050, {hum}))});
    standin::Clip_Desc clip;
    clip.frame_time_ms = 40;
    standin::Grid g(64, 48, 11);
    for (int f = 0; f < 6; ++f) {
      g.at(10 + f, 10) = 12;
      clip.frames.push_back(g);
    }
    for (int c = 0; c < 256; ++c)
      clip.palette.push_back(standin::Rgb{static_cast<std::uint8_t>(c % 64), 20, 40});
    standin::Write_Clip(dir + "/intro.lbx", clip);

    plat::sdl::WindowSettings settings;
    settings.scale = 1;
    settings.exit_on_close = false;
    ASSERT_TRUE(plat::sdl::install(settings));
    ASSERT_EQ(plat::audio::device(), plat::sdl::audio_device());
    Init_Video_Drivers(4);
    Set_Audio_Buffer(Allocate_Space(409600));
    Audio_Init();
  }
  void TearDown() override {
    Close_Smacker_Animation();
    Audio_Uninit();
    plat::sdl::uninstall();
    testenv::Stop_Headless();
    plat::clock::use_virtual(false);
  }
  // Polls and updates for up to the given real time while the condition holds.
  template <class Fn>
  static void Run_While(Fn&& busy, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (busy() && std::chrono::steady_clock::now() < end) {
      plat::poll();
      Sound_Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(SdlMedia, EffectMusicAndClip) {
  if (!plat::audio::digital_driver()) GTEST_SKIP() << "no SDL audio driver";
  ASSERT_EQ(soundOn, 1);

  const int effect = Play_Sound(1);
  ASSERT_NE(effect, 0);
  EXPECT_EQ(Is_Sound_Playing(effect), 1);
  const int music = Play_Stream(1);
  ASSERT_NE(music, 0);
  Loop_Stream(-1);

  // The 150 ms effect ends in the mixer; its end arrives through poll(). (On a
  // busy machine it may end before the stream starts, which then takes its
  // handle.)
  Run_While(
      [&] {
        return Is_Sound_Playing(effect) == 1 || plat::audio::sample_position(samples[music]) == 0;
      },
      3000);
  EXPECT_EQ(Is_Sound_Playing(effect), 0);
  EXPECT_GT(plat::audio::sample_position(samples[effect]), 0u);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  EXPECT_GT(plat::audio::sample_position(samples[music]), 0u);

  ASSERT_EQ(Open_Smacker_Animation("intro.lbx", 1, 0), 1);
  Set_Refresh_Differential();
  for (int i = 0; i < 8; ++i) {
    Draw_Smacker_Animation(288, 216);
    Toggle_Pages();
    Sound_Update();
  }
  EXPECT_EQ(Get_Smacker_Animation_Frame(), 5);
  plat::poll();
  const std::uint8_t* shown = plat::video::shown_page();
  EXPECT_EQ(shown[226 * 640 + 288 + 15], 12);
  EXPECT_EQ(shown[216 * 640 + 288], 11);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  Stop_Stream();
  EXPECT_EQ(Is_Stream_Playing(), 0);
}

}  // namespace
