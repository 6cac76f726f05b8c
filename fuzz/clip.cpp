// The clip format: a clip file opened by the clip kit (FFmpeg's demuxer and
// decoders behind it), with and without its sound, and every frame decoded
// into a buffer smaller than the screen at a shifting place, with its changed
// rectangles and palettes read.
#include "platform/clip.h"

#include <algorithm>

#include "fuzz/harness.h"

namespace {

constexpr int kMaxFrames = 8;

void Play(int mode) {
  plat::clip::Clip* clip = plat::clip::open("FUZZ.CLP", (mode & 1) != 0);
  if (clip == nullptr) return;
  const int pitch = 320, rows = 200;
  fuzz::Bytes buffer(static_cast<std::size_t>(pitch) * rows);
  plat::clip::to_buffer(clip, (mode >> 1) % 7 - 3, (mode >> 4) - 5, pitch, rows, buffer.data());
  const int frames = std::min(plat::clip::frame_count(clip), kMaxFrames);
  for (int f = 0; f < frames; ++f) {
    plat::clip::wait(clip);
    plat::clip::do_frame(clip);
    if (plat::clip::palette_changed(clip)) plat::clip::palette(clip);
    plat::clip::Rect rect;
    int rects = 0;
    while (plat::clip::next_rect(clip, &rect) && rects < 10000) ++rects;
    plat::clip::next_frame(clip);
  }
  plat::clip::volume_pan(clip, 0, 16000, 32768);
  plat::clip::close(clip);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in{data, size};
  const int mode = in.Byte();
  fuzz::Begin_Input({false, true});
  const fuzz::Bytes file = in.Rest();
  fuzz::Write_File("FUZZ.CLP", file.data(), file.size());
  fuzz::Guarded([&] { Play(mode); });
  return 0;
}
