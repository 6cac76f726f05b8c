/*
 * Runs the game's sound layer on the headless audio device and writes a sound archive of short
 * waves for it to play. Start sets the device and a fresh sound buffer before Audio_Init; Stop
 * shuts the layer while its device is still set, then clears the device. Sound_Heard scans the
 * layer's sound index table.
 */
#include "tests/support/headless_audio.h"

#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/sound/sound.h"
#include "platform/audio.h"
#include "platform/headless/audio.h"
#include "tests/support/headless_env.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/wave_writer.h"

namespace testenv {

namespace {
constexpr int kSoundBufferBytes = 409600;
constexpr int kRate = 22050;
constexpr std::size_t kShortWaveBytes = 1100;
constexpr std::uint8_t kWaveLevel = 140;
}  // namespace

void Start_Headless_Audio() {
  plat::audio::set_device(plat::headless::audio_device());
  plat::headless::set_audio_available(true);
  Set_Audio_Buffer(Allocate_Space(kSoundBufferBytes));
  Audio_Init();
}

void Stop_Headless_Audio() {
  Audio_Uninit();
  plat::audio::set_device(nullptr);
}

void Write_Short_Sounds(int count) {
  // Entry 0 is an empty record, so the waves land at archive entries 1..count and sound n is entry
  // n.
  std::vector<standin::Bytes> sounds{standin::Bytes{}};
  for (int i = 1; i <= count; ++i) {
    sounds.push_back(standin::Wave_File(kRate, 1, 8, standin::Bytes(kShortWaveBytes, kWaveLevel)));
  }
  standin::Write_Lbx(Game_Dir() + "/sound.lbx", sounds);
}

bool Sound_Heard(int sound) {
  for (const SoundIndex& d : soundIndices) {
    // Any nonzero state counts, so a sound that is playing or has finished both count as heard.
    if (d.soundNum == sound && d.state != 0) return true;
  }
  return false;
}

}  // namespace testenv
