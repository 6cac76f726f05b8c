// The SDL audio device: the audio kit's voices mixed in SDL's audio callback
// at 22,050 Hz, 16-bit stereo. The callback only mixes; what the mixer
// notices reaches the program in poll().
#pragma once
#include "platform/audio.h"

namespace plat::sdl {

plat::audio::Device* audio_device();

}  // namespace plat::sdl
