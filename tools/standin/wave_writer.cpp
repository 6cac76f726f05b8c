/*
 * Turns a list of tones into a -1..1 signal, converts it to unsigned 8-bit PCM (mono, or stereo
 * with a delayed right channel), and wraps PCM bytes in a 44-byte RIFF/WAVE header. Callers pass
 * the synthesised bytes to Wave_File with the same rate and a matching channel count and 8 bits.
 */
#include "tools/standin/wave_writer.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

void tag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// The signal of the tones, -1..1, one value per sample.
std::vector<double> signal(int rate, const std::vector<Tone>& tones, std::uint32_t seed) {
  std::size_t total = 0;
  // Each tone lasts at least one sample; at rate 22050 a 100 ms tone gives 22050*100/1000 = 2205
  // samples.
  for (const Tone& t : tones) total += static_cast<std::size_t>(std::max(1, rate * t.ms / 1000));
  std::vector<double> out(total);
  std::size_t at = 0;
  std::uint32_t state = seed ? seed : 1;
  // The phase runs on across tones, so the wave has no jump where one tone ends and the next
  // begins.
  double phase = 0;
  for (const Tone& t : tones) {
    const int n = std::max(1, rate * t.ms / 1000);
    // rate/500 is 2 ms, for example 44 samples at 22050.
    const int attack = std::max(1, rate / 500);
    for (int i = 0; i < n; ++i) {
      const double f = t.start_hz + (t.end_hz - t.start_hz) * i / n;
      phase += f / rate;
      phase -= std::floor(phase);
      double v = t.square ? (phase < 0.5 ? 1.0 : -1.0) : std::sin(2 * M_PI * phase);
      if (t.noise > 0) {
        state = state * 1103515245u + 12345u;
        // The 15-bit value 0..32767 divided by 16383.5, minus 1, gives noise in -1..1.
        const double r = static_cast<double>((state >> 16) & 0x7FFF) / 16383.5 - 1.0;
        v = v * (1 - t.noise) + r * t.noise;
      }
      // Rises linearly over the attack, then falls linearly to zero at the tone's last sample.
      const double envelope =
          std::min(1.0, static_cast<double>(i) / attack) * (1.0 - static_cast<double>(i) / n);
      out[at++] = v * envelope * t.amplitude;
    }
  }
  return out;
}

std::uint8_t to_u8(double v) {
  // 0 maps to 128, 1 to 255 and -1 to 1.
  return static_cast<std::uint8_t>(
      std::clamp(128 + static_cast<int>(std::lround(v * 127)), 0, 255));
}

}  // namespace

Bytes Wave_File(int rate, int channels, int bits, const Bytes& pcm) {
  Bytes b;
  const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
  tag(b, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus the
  // data.
  put32(b, static_cast<std::uint32_t>(36 + pcm.size()));
  tag(b, "WAVE");
  tag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<std::uint32_t>(channels));
  put32(b, static_cast<std::uint32_t>(rate));
  put32(b, static_cast<std::uint32_t>(rate) * block);
  put16(b, block);
  put16(b, static_cast<std::uint32_t>(bits));
  tag(b, "data");
  put32(b, static_cast<std::uint32_t>(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  return b;
}

Bytes Synth_8bit_Mono(int rate, const std::vector<Tone>& tones, std::uint32_t noise_seed) {
  const std::vector<double> s = signal(rate, tones, noise_seed);
  Bytes pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) pcm[i] = to_u8(s[i]);
  return pcm;
}

Bytes Synth_8bit_Stereo(int rate, const std::vector<Tone>& tones) {
  const std::vector<double> s = signal(rate, tones, 1);
  Bytes pcm(2 * s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    pcm[2 * i] = to_u8(s[i]);
    // The right channel lags eight samples; its first eight are 0, stored as 128.
    pcm[2 * i + 1] = to_u8(i >= 8 ? s[i - 8] : 0);
  }
  return pcm;
}

}  // namespace standin
