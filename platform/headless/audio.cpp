#include "platform/headless/audio.h"

#include "platform/clock.h"

namespace plat::headless {
namespace {

class HeadlessAudio : public plat::audio::Device {
 public:
  const char* name() const override { return "headless"; }
  bool open() override {
    if (!available) return false;
    last_us = plat::clock::now_us();
    remainder = 0;
    return true;
  }
  void close() override {}
  void service() override {
    std::uint64_t now = plat::clock::now_us();
    if (now <= last_us) {
      last_us = now;
      return;
    }
    // Output frames due since the last call, keeping the fraction.
    std::uint64_t scaled = (now - last_us) * plat::audio::kOutputRate + remainder;
    last_us = now;
    remainder = scaled % 1000000;
    plat::audio::advance(static_cast<int>(scaled / 1000000));
  }
  bool records_calls() const override { return true; }

  bool available = true;
  std::uint64_t last_us = 0;
  std::uint64_t remainder = 0;
};

HeadlessAudio device;

}  // namespace

plat::audio::Device* audio_device() {
  return &device;
}

void set_audio_available(bool available) {
  device.available = available;
}

}  // namespace plat::headless
