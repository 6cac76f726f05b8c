#include "platform/sdl/audio.h"

#include <SDL.h>

#include <cstdio>

namespace plat::sdl {
namespace {

void SDLCALL Fill(void* /*user*/, Uint8* stream, int len) {
  plat::audio::mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

// The device is closed (and the audio subsystem given back) at the latest
// when the program ends.
class SdlAudio : public plat::audio::Device {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override { close(); }
  const char* name() const override { return "sdl"; }

  bool open() override {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = plat::audio::kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = Fill;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      std::fprintf(stderr, "no audio device: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void close() override {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  SDL_AudioDeviceID device_ = 0;
};

SdlAudio device;

}  // namespace

plat::audio::Device* audio_device() {
  return &device;
}

}  // namespace plat::sdl
