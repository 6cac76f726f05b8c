// The sound effects ("sound.lbx") and the music streams ("STREAM.LBX",
// "STREAMHD.LBX"), synthesised: short distinct clicks, beeps, sweeps and
// bursts of noise for the effects, quiet slow tones for the music.
#include <string>
#include <vector>

#include "game/ui/sounds.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/wave_writer.h"

namespace standin {
namespace {

constexpr int kRate = 22050;
// The highest sound number the game plays.
constexpr int kLastSound = 68;
// Music: pieces 1..10 in "STREAM.LBX", pieces 101..120 as entries 1..20 of
// "STREAMHD.LBX".
constexpr int kLastStream = 10;
constexpr int kLastStreamHd = 20;

Tone Make_Tone(double from, double to, int ms, double amplitude, bool square, double noise = 0) {
  Tone t;
  t.start_hz = from;
  t.end_hz = to;
  t.ms = ms;
  t.amplitude = amplitude;
  t.square = square;
  t.noise = noise;
  return t;
}

// Each effect is a short recipe of its own, chosen by its number so that
// neighbouring numbers sound different.
std::vector<Tone> Effect(int n) {
  switch (n) {
    case SOUND_BUTTON_CLICK:
      return {Make_Tone(1400, 1200, 30, 0.5, true)};
    case SOUND_WINDOW_CLICK:
      return {Make_Tone(900, 800, 25, 0.4, true)};
    case 51:  // alarm
      return {Make_Tone(880, 880, 120, 0.5, true), Make_Tone(660, 660, 120, 0.5, true),
              Make_Tone(880, 880, 120, 0.5, true)};
    case 24:
    case 28:  // explosions
      return {Make_Tone(180, 40, 600, 0.8, false, 0.8)};
    case 32:  // launch
      return {Make_Tone(200, 1600, 350, 0.5, false, 0.2)};
    default:
      break;
  }
  const double base = 180.0 + 53.0 * (n % 23);
  const int ms = 80 + 40 * (n % 7);
  switch (n % 4) {
    case 0:  // beep
      return {Make_Tone(base * 2, base * 2, ms, 0.45, true)};
    case 1:  // rising sweep
      return {Make_Tone(base, base * 3, ms + 60, 0.5, false)};
    case 2:  // falling sweep with grit
      return {Make_Tone(base * 3, base, ms + 60, 0.5, false, 0.3)};
    default:  // two-note chirp
      return {Make_Tone(base * 2, base * 2, ms / 2, 0.45, false),
              Make_Tone(base * 3, base * 3, ms / 2, 0.45, false)};
  }
}

// A quiet piece: a slow, soft three-note figure; three seconds.
Bytes Piece(int n) {
  const double root = 110.0 * (1.0 + (n % 12) / 12.0);
  const double steps[3] = {1.0, 1.25 + 0.05 * (n % 3), 1.5};
  std::vector<Tone> tones;
  for (int i = 0; i < 3; ++i)
    tones.push_back(Make_Tone(root * steps[i], root * steps[i], 1000, 0.18, false));
  return Wave_File(kRate, 1, 8, Synth_8bit_Mono(kRate, tones));
}

void Write_Streams(const std::string& path, int first, int last) {
  LbxWriter w;
  w.Add_Empty();
  for (int n = first; n <= last; ++n) w.Add(Piece(n));
  w.Write(path);
}

void Write_Sounds(const std::string& outdir) {
  LbxWriter sounds;
  sounds.Add_Empty();
  for (int n = 1; n <= kLastSound; ++n)
    sounds.Add(
        Wave_File(kRate, 1, 8, Synth_8bit_Mono(kRate, Effect(n), static_cast<std::uint32_t>(n))));
  sounds.Write(outdir + "/sound.lbx");
  Write_Streams(outdir + "/STREAM.LBX", 1, kLastStream);
  Write_Streams(outdir + "/STREAMHD.LBX", 101, 100 + kLastStreamHd);
}

GeneratorRegistration sound_generator("sounds and music", 30, Write_Sounds);

ManifestRegistration sound_manifest({
    {"sound.lbx", 1, kLastSound, Kind::Wave, "sound effects (Play_Sound)"},
    {"STREAM.LBX", 1, kLastStream, Kind::Stream, "music pieces 1..10 (Play_Stream)"},
    {"STREAMHD.LBX", 1, kLastStreamHd, Kind::Stream, "music pieces 101..120 (Play_Stream)"},
});

}  // namespace
}  // namespace standin
