// Sound on the headless audio device for a test: the device in use and able
// to open, the sound layer started on a fresh sound buffer. The sounds the
// game plays may be short distinct waves written for the test.
#pragma once
#include "game/model/settings.h"

namespace testenv {

// Starts the sound layer on the headless device (after the test's sound
// archive is written, which the layer opens as it starts).
void Start_Headless_Audio();
// Shuts the sound layer and takes the device away.
void Stop_Headless_Audio();
// "sound.lbx" in the test's game directory: sounds 1..count, each a short
// wave of its own.
void Write_Short_Sounds(int count);
// Whether the sound layer holds the sound as played (playing or done).
bool Sound_Heard(int sound);

// The fixture Base with sound effects on: every sound of the game a short
// wave of its own, played on the headless device.
template <class Base>
class With_Short_Sounds : public Base {
 protected:
  static constexpr int kShortSounds = 60;
  void SetUp() override {
    Base::SetUp();
    Write_Short_Sounds(kShortSounds);
    Start_Headless_Audio();
    settings.sound_effects = 1;
  }
  void TearDown() override {
    Stop_Headless_Audio();
    Base::TearDown();
  }
};

}  // namespace testenv
