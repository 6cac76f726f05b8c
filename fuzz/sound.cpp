// Sound entries and wave headers: an archive entry played as a sound effect,
// as a streamed music entry, or a file played as a stream, with the audio
// device mixing what the kit was handed.
#include "engine/sound/sound.h"

#include "engine/allocate/allocate.h"
#include "fuzz/harness.h"
#include "platform/audio.h"
#include "platform/clock.h"

namespace {

void Frames(int n) {
  std::int16_t out[2 * 512];
  for (int i = 0; i < n; ++i) {
    plat::clock::advance_us(16667);
    plat::poll();
    Sound_Update();
    plat::audio::mix(out, 512);
  }
}

void Play(int mode, const fuzz::Bytes& entry) {
  // Entry 1 is the fuzzed one: sound numbers start at 1.
  fuzz::Write_Archive("sound.lbx", {fuzz::Bytes{}, entry});
  fuzz::Write_Archive("stream.lbx", {fuzz::Bytes{}, entry});
  fuzz::Write_File("voice.wav", entry.data(), entry.size());
  plat::audio::Wave_Info info;
  plat::audio::wave_info(entry.data(), static_cast<std::int32_t>(entry.size()), &info);
  Set_Audio_Buffer(Allocate_Space(409600));
  Audio_Init();
  switch (mode % 3) {
    case 0:
      Play_Sound(1);
      Frames(4);
      Play_Sound(1);  // now from the sound cache
      Frames(4);
      break;
    case 1:
      Set_Stream_Filename("stream.lbx");
      Play_Stream(1);
      Frames(30);
      break;
    default:
      Play_Sound_File("voice.wav");
      Frames(30);
      break;
  }
  Audio_Uninit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in{data, size};
  const int mode = in.Byte();
  fuzz::Begin_Input({false, true});
  const fuzz::Bytes entry = in.Rest();
  fuzz::Guarded([&] { Play(mode, entry); });
  return 0;
}
