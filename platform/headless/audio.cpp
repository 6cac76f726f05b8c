#include "platform/headless/audio.h"

#include <algorithm>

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
    // A long jump of the clock is mixed in pieces an int can count.
    for (std::uint64_t frames = scaled / 1000000; frames > 0;) {
      const std::uint64_t piece = std::min<std::uint64_t>(frames, 1u << 30);
      plat::audio::advance(static_cast<int>(piece));
      frames -= piece;
    }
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
