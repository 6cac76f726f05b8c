// The headless audio device: no output; the voices advance with the clock
// (the virtual clock in tests) each time poll() runs, and every call the
// program makes is recorded in plat::audio::call_log().
#pragma once
#include "platform/audio.h"

namespace plat::headless {

plat::audio::Device* audio_device();
// Tests: false makes open() fail, as without a sound card.
void set_audio_available(bool available);

}  // namespace plat::headless
