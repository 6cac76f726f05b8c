#include "platform/sdl/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace plat::sdl {
namespace {

// While held, standard error goes nowhere: the sound libraries under SDL
// print a line for every device they try, where the player needs one line
// saying that there is no sound.
class Quiet_Stderr {
 public:
  Quiet_Stderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  Quiet_Stderr(const Quiet_Stderr&) = delete;
  Quiet_Stderr& operator=(const Quiet_Stderr&) = delete;
  ~Quiet_Stderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_ = -1;
};

void No_Sound(const char* why) {
  std::fprintf(stderr, "astrarch: no sound (%s)\n", why);
}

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
    std::string why;
    {
      Quiet_Stderr quiet;
      why = Start();
    }
    if (why.empty()) return true;
    No_Sound(why.c_str());
    return false;
  }

  void close() override {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  // Empty when the device plays, else SDL's reason.
  std::string Start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    SDL_AudioSpec want{};
    want.freq = plat::audio::kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = Fill;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      std::string why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return why;
    }
    SDL_PauseAudioDevice(device_, 0);
    return {};
  }

  SDL_AudioDeviceID device_ = 0;
};

SdlAudio device;

}  // namespace

plat::audio::Device* audio_device() {
  return &device;
}

}  // namespace plat::sdl
