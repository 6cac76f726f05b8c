// RIFF/WAVE PCM images as the sound layer plays them: a 44-byte header (RIFF,
// WAVE, a 16-byte "fmt " chunk, "data" and its size at byte 40) and the
// samples. Synthesised tones for the stand-in sounds and music.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/standin/lbx_writer.h"

namespace standin {

constexpr int kWaveHeaderSize = 44;

// pcm holds the samples as stored: unsigned bytes (8-bit) or little-endian
// signed words (16-bit), channels interleaved.
Bytes Wave_File(int rate, int channels, int bits, const Bytes& pcm);

// One tone of a synthesised sound: a frequency sweep from start_hz to end_hz
// over the given milliseconds with a square (duty 50 %) or sine shape, an
// attack of 2 ms and a linear decay to the end; amplitude 0..1.
struct Tone {
  double start_hz = 440;
  double end_hz = 440;
  int ms = 100;
  double amplitude = 0.5;
  bool square = false;
  double noise = 0;  // share of white noise mixed in (explosions)
};

// 8-bit unsigned mono samples of the tones one after another.
Bytes Synth_8bit_Mono(int rate, const std::vector<Tone>& tones, std::uint32_t noise_seed = 1);
// 8-bit unsigned stereo: the same signal on both channels, the right one
// a little later in phase so that it is not plain mono.
Bytes Synth_8bit_Stereo(int rate, const std::vector<Tone>& tones);

}  // namespace standin
