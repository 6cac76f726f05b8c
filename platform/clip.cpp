#include "platform/clip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/fs.h"

namespace plat::clip {

struct Clip {
  s_clip_params params{};
  std::vector<std::uint8_t> picture;  // entry 1
  int key_interval = 0;
  std::vector<std::uint8_t> image;  // the complete current image
  std::uint8_t colors[256 * 3] = {};
  int frame = 0;
  std::uint64_t due_us = 0;
  // Target of the next decode.
  std::uint8_t* buffer = nullptr;
  int x = 0, y = 0, pitch = 0, buffer_height = 0;
  std::vector<Rect> rects;
  std::size_t next_rect = 0;
  std::vector<std::uint8_t> sound;
  int sample = 0;  // the audio kit's sample playing the sound, 0 none

  Clip() = default;
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  ~Clip() {
    if (sample == 0) return;
    plat::audio::end_sample(sample);
    plat::audio::release_sample_handle(sample);
  }
};

namespace {

constexpr int kArchiveHeader = 2048;
constexpr std::uint16_t kArchiveMagic = 0xFEAD;

std::uint16_t u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::int32_t s32(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The entries of a whole archive file; false when it is not one.
bool read_entries(std::FILE* f, std::vector<std::vector<std::uint8_t>>* entries) {
  std::uint8_t header[kArchiveHeader];
  if (std::fread(header, 1, sizeof header, f) != sizeof header) return false;
  const int count = static_cast<std::int16_t>(u16(header));
  if (u16(header + 2) != kArchiveMagic || count < 2 || count > 509) return false;
  std::fseek(f, 0, SEEK_END);
  const long length = std::ftell(f);
  for (int i = 0; i < count && i < 3; ++i) {
    const std::int32_t start = s32(header + 8 + 4 * i), end = s32(header + 12 + 4 * i);
    if (start < kArchiveHeader || end < start || end > length) return false;
    std::vector<std::uint8_t> e(static_cast<std::size_t>(end - start));
    std::fseek(f, start, SEEK_SET);
    if (!e.empty() && std::fread(e.data(), 1, e.size(), f) != e.size()) return false;
    entries->push_back(std::move(e));
  }
  return true;
}

std::uint32_t frame_offset(const Clip& c, int frame) {
  std::uint32_t v;
  std::memcpy(&v, c.picture.data() + 12 + 4 * frame, 4);
  return v;
}

// Checks the picture against the parameters and takes its palette.
bool check_picture(Clip* c) {
  const std::vector<std::uint8_t>& p = c->picture;
  const int frames = c->params.frames;
  const std::size_t table_end = 12 + 4 * static_cast<std::size_t>(frames + 1);
  if (p.size() < table_end + 4) return false;
  if (static_cast<std::int16_t>(u16(p.data())) != c->params.width ||
      static_cast<std::int16_t>(u16(p.data() + 2)) != c->params.height ||
      static_cast<std::int16_t>(u16(p.data() + 6)) != frames || (p[11] & 0x03) != 0 ||
      (p[11] & 0x10) == 0)
    return false;
  for (int f = 0; f < frames; ++f) {
    const std::uint32_t a = frame_offset(*c, f), b = frame_offset(*c, f + 1);
    if (a < table_end || b < a || b > p.size()) return false;
  }
  const int start = static_cast<std::int16_t>(u16(p.data() + table_end));
  const int count = static_cast<std::int16_t>(u16(p.data() + table_end + 2));
  if (start < 0 || count < 0 || start + count > 256 || table_end + 4 + 4 * count > p.size())
    return false;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* e = p.data() + table_end + 4 + 4 * i;
    for (int k = 0; k < 3; ++k)
      c->colors[3 * (start + i) + k] = std::min<std::uint8_t>(e[1 + k], 63);
  }
  c->key_interval = p[9];
  return true;
}

// Applies run-coded frame f to the image; returns the box of its runs (an
// empty rectangle when it has none).
Rect apply_frame(Clip* c, int f) {
  const int w = c->params.width, h = c->params.height;
  const std::uint8_t* p = c->picture.data() + frame_offset(*c, f);
  const std::uint8_t* end = c->picture.data() + frame_offset(*c, f + 1);
  int x1 = w, y1 = h, x2 = -1, y2 = -1;
  if (end - p < 4) return Rect{};
  int row = u16(p + 2), column = 0;
  p += 4;
  while (row < h && end - p >= 4) {
    const int count = u16(p), skip = u16(p + 2);
    p += 4;
    if (count == 0) {
      row += skip;
      column = 0;
      continue;
    }
    column += skip;
    const int n = static_cast<int>(std::min<std::ptrdiff_t>(count, end - p));
    for (int k = 0; k < n; ++k) {
      const int x = column + k;
      if (x >= w) break;
      c->image[static_cast<std::size_t>(row) * w + x] = p[k];
      x1 = std::min(x1, x);
      x2 = std::max(x2, x);
      y1 = std::min(y1, row);
      y2 = std::max(y2, row);
    }
    column += count;
    p += count + (count & 1);
  }
  if (x2 < 0) return Rect{};
  return Rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

bool is_key(const Clip& c, int f) {
  return f == 0 || (c.key_interval != 0 && f % c.key_interval == 0);
}

}  // namespace

Clip* open(const std::string& name, bool sound) {
  if (name.empty() || !plat::fs::exists(name)) return nullptr;
  std::FILE* f = plat::fs::open(name, "rb");
  if (f == nullptr) return nullptr;
  std::vector<std::vector<std::uint8_t>> entries;
  const bool ok = read_entries(f, &entries);
  std::fclose(f);
  if (!ok || entries[0].size() < 4 + sizeof(s_clip_params)) return nullptr;
  if (u16(entries[0].data()) < 1 || u16(entries[0].data() + 2) != sizeof(s_clip_params))
    return nullptr;
  auto c = std::make_unique<Clip>();
  std::memcpy(&c->params, entries[0].data() + 4, sizeof c->params);
  const s_clip_params& pr = c->params;
  c->picture = std::move(entries[1]);
  if (pr.width < 1 || pr.width > kMaxWidth || pr.height < 1 || pr.height > kMaxHeight ||
      pr.frames < 1 || pr.frame_time_ms < 0 || !check_picture(c.get())) {
    return nullptr;
  }
  c->image.assign(static_cast<std::size_t>(pr.width) * pr.height, 0);
  c->due_us = plat::clock::now_us();
  if (pr.audio == 1 && entries.size() > 2) c->sound = std::move(entries[2]);
  if (sound && !c->sound.empty() && plat::audio::digital_driver()) {
    c->sample = plat::audio::allocate_sample_handle();
    if (c->sample != 0) {
      plat::audio::init_sample(c->sample);
      if (plat::audio::set_sample_file(c->sample, c->sound.data(),
                                       static_cast<std::int32_t>(c->sound.size())))
        plat::audio::start_sample(c->sample);
    }
  }
  return c.release();
}

void close(Clip* clip) {
  delete clip;
}

int width(const Clip* clip) {
  return clip ? clip->params.width : 0;
}
int height(const Clip* clip) {
  return clip ? clip->params.height : 0;
}
int frame_count(const Clip* clip) {
  return clip ? clip->params.frames : 0;
}
int current_frame(const Clip* clip) {
  return clip ? clip->frame : 0;
}
bool palette_changed(const Clip* clip) {
  return clip && clip->frame == 0;
}
const std::uint8_t* palette(const Clip* clip) {
  return clip ? clip->colors : nullptr;
}

bool wait(Clip* clip) {
  return clip != nullptr && plat::clock::now_us() < clip->due_us;
}

void to_buffer(Clip* clip, int x, int y, int pitch, int buffer_height, std::uint8_t* buffer) {
  if (clip == nullptr) return;
  clip->buffer = buffer;
  clip->x = x;
  clip->y = y;
  clip->pitch = pitch;
  clip->buffer_height = buffer_height;
}

void do_frame(Clip* clip) {
  if (clip == nullptr) return;
  const int w = clip->params.width, h = clip->params.height;
  clip->rects.clear();
  clip->next_rect = 0;
  if (is_key(*clip, clip->frame)) std::fill(clip->image.begin(), clip->image.end(), 0);
  Rect r = apply_frame(clip, clip->frame);
  if (is_key(*clip, clip->frame)) r = Rect{0, 0, w, h};
  if (r.width > 0) clip->rects.push_back(r);
  if (clip->buffer == nullptr || clip->pitch <= 0) return;
  for (const Rect& q : clip->rects) {
    for (int row = q.y; row < q.y + q.height; ++row) {
      const int ty = clip->y + row;
      if (ty < 0 || ty >= clip->buffer_height) continue;
      const int from = std::max(q.x, -clip->x), to = std::min(q.x + q.width, clip->pitch - clip->x);
      if (from >= to) continue;
      std::memcpy(clip->buffer + static_cast<std::size_t>(ty) * clip->pitch + clip->x + from,
                  clip->image.data() + static_cast<std::size_t>(row) * w + from,
                  static_cast<std::size_t>(to - from));
    }
  }
}

bool next_rect(Clip* clip, Rect* rect) {
  if (clip == nullptr || clip->next_rect >= clip->rects.size()) return false;
  *rect = clip->rects[clip->next_rect++];
  return true;
}

void next_frame(Clip* clip) {
  if (clip == nullptr || clip->frame + 1 >= clip->params.frames) return;
  ++clip->frame;
  const std::uint64_t now = plat::clock::now_us();
  clip->due_us += static_cast<std::uint64_t>(clip->params.frame_time_ms) * 1000;
  // Far behind (a pause): the clock starts afresh from now.
  if (clip->due_us + 500000 < now) clip->due_us = now;
}

void volume_pan(Clip* clip, int track, int volume, int pan) {
  if (clip == nullptr || clip->sample == 0 || track != 1) return;
  plat::audio::set_sample_volume(clip->sample, std::clamp(volume, 0, 32768) * 127 / 32768);
  plat::audio::set_sample_pan(clip->sample, std::clamp(pan, 0, 65535) * 128 / 65536);
}

}  // namespace plat::clip
