// Checkers of the sound, music and clip entries of the stand-in data set.
#include <cstring>
#include <string>

#include "platform/audio.h"
#include "platform/clip.h"
#include "platform/fs.h"
#include "tests/tools/manifest_kinds.h"

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A PCM wave the audio kit plays, with some sound in it.
std::string Check_Wave(const standin_test::EntryView& e) {
  const auto& b = *e.bytes;
  plat::audio::Wave_Info info;
  if (!plat::audio::wave_info(b.data(), static_cast<std::int32_t>(b.size()), &info))
    return "not a PCM wave";
  if (info.bytes == 0) return "no samples";
  if (info.rate != plat::audio::kOutputRate) return "not at 22,050 Hz";
  return "";
}

// A music entry: the 44-byte header the sound layer reads (RIFF, WAVE, fmt,
// data with its size at byte 40, all of the rest of the entry).
std::string Check_Stream(const standin_test::EntryView& e) {
  const auto& b = *e.bytes;
  if (b.size() <= 44) return "shorter than a stream header";
  if (std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4) ||
      std::memcmp(b.data() + 12, "fmt ", 4) || std::memcmp(b.data() + 36, "data", 4))
    return "no 44-byte wave header";
  if (Le32(b.data() + 40) != b.size() - 44) return "data size differs from the entry";
  return Check_Wave(e);
}

// A clip the clip kit opens and decodes to its last frame.
std::string Check_Clip(const standin_test::EntryView& e) {
  if (e.entry != 0) return "";
  plat::fs::set_game_dir(e.outdir);
  plat::clip::Clip* c = plat::clip::open(e.archive, false);
  if (c == nullptr) return "the clip kit does not open it";
  std::string problem;
  const int w = plat::clip::width(c), h = plat::clip::height(c);
  std::vector<std::uint8_t> page(static_cast<std::size_t>(w) * h, 0);
  plat::clip::to_buffer(c, 0, 0, w, h, page.data());
  for (int f = 0; f < plat::clip::frame_count(c); ++f) {
    plat::clip::do_frame(c);
    plat::clip::next_frame(c);
  }
  if (plat::clip::frame_count(c) < 2) problem = "a clip of one frame";
  for (std::uint8_t p : page)
    if (p < 10 || p > 245) problem = "pixels outside the clip's colours 10..245";
  plat::clip::close(c);
  return problem;
}

standin_test::KindValidatorRegistration wave_kind(standin::Kind::Wave, Check_Wave);
standin_test::KindValidatorRegistration stream_kind(standin::Kind::Stream, Check_Stream);
standin_test::KindValidatorRegistration clip_kind(standin::Kind::Clip, Check_Clip);

}  // namespace
