#include "tools/standin/clip_writer.h"

#include <cstring>

#include "platform/clip.h"

namespace standin {

std::vector<Bytes> Clip_Entries(const Clip_Spec& spec) {
  plat::clip::s_clip_params params{};
  params.width = static_cast<std::int16_t>(spec.frames.empty() ? 0 : spec.frames[0].width);
  params.height = static_cast<std::int16_t>(spec.frames.empty() ? 0 : spec.frames[0].height);
  params.frames = static_cast<std::int16_t>(spec.frames.size());
  params.frame_time_ms = static_cast<std::int16_t>(spec.frame_time_ms);
  params.audio = spec.wave.empty() ? 0 : 1;
  Bytes record(4 + sizeof params);
  record[0] = 1;
  record[2] = sizeof params;
  std::memcpy(record.data() + 4, &params, sizeof params);

  Picture_Spec picture;
  picture.key_interval = static_cast<std::uint8_t>(spec.key_interval);
  picture.frames = spec.frames;
  picture.palette_start = 0;
  picture.palette = spec.palette;
  picture.palette.resize(256, Rgb{0, 0, 0});
  std::vector<Bytes> entries{record, Write_Picture(picture)};
  if (!spec.wave.empty()) entries.push_back(spec.wave);
  return entries;
}

void Write_Clip(const std::string& path, const Clip_Spec& spec) {
  Write_Lbx(path, Clip_Entries(spec));
}

}  // namespace standin
