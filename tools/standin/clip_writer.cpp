#include "tools/standin/clip_writer.h"

#include <cstring>

#include "platform/clip.h"

namespace standin {

std::vector<Bytes> Clip_Entries(const Clip_Desc& desc) {
  plat::clip::s_clip_params params{};
  params.width = static_cast<std::int16_t>(desc.frames.empty() ? 0 : desc.frames[0].width);
  params.height = static_cast<std::int16_t>(desc.frames.empty() ? 0 : desc.frames[0].height);
  params.frames = static_cast<std::int16_t>(desc.frames.size());
  params.frame_time_ms = static_cast<std::int16_t>(desc.frame_time_ms);
  params.audio = desc.wave.empty() ? 0 : 1;
  Bytes record(4 + sizeof params);
  record[0] = 1;
  record[2] = sizeof params;
  std::memcpy(record.data() + 4, &params, sizeof params);

  Picture_Desc picture;
  picture.key_interval = static_cast<std::uint8_t>(desc.key_interval);
  picture.frames = desc.frames;
  picture.palette_start = 0;
  picture.palette = desc.palette;
  picture.palette.resize(256, Rgb{0, 0, 0});
  std::vector<Bytes> entries{record, Write_Picture(picture)};
  if (!desc.wave.empty()) entries.push_back(desc.wave);
  return entries;
}

void Write_Clip(const std::string& path, const Clip_Desc& desc) {
  Write_Lbx(path, Clip_Entries(desc));
}

}  // namespace standin
