#include "tools/standin/clip_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "platform/audio.h"
#include "platform/fs.h"
#include "tools/standin/wave_writer.h"

namespace standin {
namespace {

constexpr int kHeaderSize = 104;
constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 480;
constexpr int kMaxFrames = 32767;
constexpr int kPaletteColors = 256;

// Block types of the type values' low two bits.
constexpr int kMono = 0;
constexpr int kFull = 1;
constexpr int kVoid = 2;
constexpr int kSolid = 3;

// Frame type bits.
constexpr std::uint8_t kFramePalette = 0x01;
constexpr std::uint8_t kFrameSoundTrack0 = 0x02;

// Sound track flags (the high byte of a track's rate word).
constexpr std::uint32_t kTrackData = 0x40;
constexpr std::uint32_t kTrack16Bit = 0x20;
constexpr std::uint32_t kTrackStereo = 0x10;
constexpr std::uint32_t kTrackPacked = 0x80;

// Palette chunk commands.
constexpr int kPaletteSkipMax = 128;  // 0x80 | (n - 1) keeps n entries

void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void pad4(Bytes& b) {
  while (b.size() % 4 != 0) b.push_back(0);
}

// A prefix code: its bits in stream order, the first in bit 0.
struct Code {
  std::uint32_t bits = 0;
  int length = 0;
};

// Bits written first to bit 0 of the first byte.
class Bit_Writer {
 public:
  void Put(std::uint32_t value, int count = 1) {
    for (int i = 0; i < count; ++i) {
      if (bits_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(1 << (bits_ % 8));
      ++bits_;
    }
  }
  void Put(const Code& code) { Put(code.bits, code.length); }
  std::size_t Bits() const { return bits_; }
  const Bytes& Data() const { return bytes_; }

 private:
  Bytes bytes_;
  std::size_t bits_ = 0;
};

// A balanced full binary tree over values[first, last), written in pre-order
// (1 for a node followed by its two subtrees, 0 for a leaf and its value as
// write_leaf puts it); each value's path is its code.
template <typename Value, typename Leaf>
void Write_Tree(Bit_Writer& b, const std::vector<Value>& values, std::size_t first,
                std::size_t last, Code path, std::vector<Code>& codes, const Leaf& write_leaf) {
  if (last - first == 1) {
    b.Put(0);
    write_leaf(values[first]);
    codes[values[first]] = path;
    return;
  }
  const std::size_t half = (last - first + 1) / 2;
  b.Put(1);
  Write_Tree(b, values, first, first + half, Code{path.bits, path.length + 1}, codes, write_leaf);
  Write_Tree(b, values, first + half, last, Code{path.bits | (1u << path.length), path.length + 1},
             codes, write_leaf);
}

// One header tree over the distinct 16-bit values it must code: its bits go
// to b, its table-size field is returned, codes[value] is each value's code.
std::uint32_t Write_Header_Tree(Bit_Writer& b, std::vector<std::uint16_t> values,
                                std::vector<Code>& codes) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  if (values.empty()) values.push_back(0);  // unused: one leaf, coded in no bits
  // Three escape values that match no leaf keep the tree a plain code.
  if (values.size() > 0x10000 - 3) throw std::invalid_argument("clip: too many distinct blocks");
  b.Put(1);  // present
  std::array<std::vector<Code>, 2> byte_codes;
  for (int part = 0; part < 2; ++part) {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t v : values) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * part)));
    std::sort(bytes.begin(), bytes.end());
    bytes.erase(std::unique(bytes.begin(), bytes.end()), bytes.end());
    byte_codes[part].assign(256, Code{});
    b.Put(1);  // present
    Write_Tree(b, bytes, 0, bytes.size(), Code{}, byte_codes[part],
               [&b](std::uint8_t v) { b.Put(v, 8); });
    b.Put(0);  // end
  }
  int escapes = 0;
  for (std::uint32_t e = 0xFFFF; escapes < 3; --e) {
    if (std::binary_search(values.begin(), values.end(), static_cast<std::uint16_t>(e))) continue;
    b.Put(e, 16);
    ++escapes;
  }
  codes.assign(0x10000, Code{});
  Write_Tree(b, values, 0, values.size(), Code{}, codes, [&](std::uint16_t v) {
    b.Put(byte_codes[0][v & 0xFF]);
    b.Put(byte_codes[1][v >> 8]);
  });
  b.Put(0);  // end
  const std::uint32_t nodes = 2 * static_cast<std::uint32_t>(values.size()) - 1;
  return 4 * (nodes + 3);
}

// What one run of blocks holds: its type value and, per block, the values
// read from the other trees.
struct Run {
  std::uint16_t type = 0;
  std::vector<std::uint16_t> colors;  // mono: colour pair per block
  std::vector<std::uint16_t> maps;    // mono: pixel map per block
  std::vector<std::uint16_t> pairs;   // full: 8 pixel pairs per block
};

// Run lengths the type values can name, longest first, with their index.
constexpr std::array<std::pair<int, int>, 6> kLongRuns{
    {{2048, 63}, {1024, 62}, {512, 61}, {256, 60}, {128, 59}, {59, 58}}};

struct Block {
  int type = kVoid;
  std::uint16_t color = 0;               // solid: the colour; mono: low colour | high colour << 8
  std::uint16_t map = 0;                 // mono
  std::array<std::uint16_t, 8> pairs{};  // full
};

Block Classify(const Grid& now, const Grid* before, int bx, int by) {
  std::array<std::uint8_t, 16> px{};
  bool same = before != nullptr;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      px[4 * y + x] = now.at(4 * bx + x, 4 * by + y);
      if (same && before->at(4 * bx + x, 4 * by + y) != px[4 * y + x]) same = false;
    }
  Block b;
  if (same) return b;
  const auto range = std::minmax_element(px.begin(), px.end());
  const std::uint8_t lo = *range.first, hi = *range.second;
  if (lo == hi) {
    b.type = kSolid;
    b.color = lo;
    return b;
  }
  if (std::all_of(px.begin(), px.end(), [=](std::uint8_t p) { return p == lo || p == hi; })) {
    b.type = kMono;
    b.color = static_cast<std::uint16_t>(lo | (hi << 8));
    for (int i = 0; i < 16; ++i)
      if (px[i] == hi) b.map = static_cast<std::uint16_t>(b.map | (1 << i));
    return b;
  }
  b.type = kFull;
  for (int y = 0; y < 4; ++y) {
    const std::uint8_t* row = px.data() + 4 * y;
    b.pairs[2 * y] = static_cast<std::uint16_t>(row[2] | (row[3] << 8));      // right pair
    b.pairs[2 * y + 1] = static_cast<std::uint16_t>(row[0] | (row[1] << 8));  // left pair
  }
  return b;
}

// The runs of one frame's blocks (every block coded when before is null).
std::vector<Run> Frame_Runs(const Grid& now, const Grid* before) {
  const int bw = now.width / 4, bh = now.height / 4;
  std::vector<Block> blocks;
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) blocks.push_back(Classify(now, before, bx, by));
  std::vector<Run> runs;
  std::size_t i = 0;
  while (i < blocks.size()) {
    const Block& first = blocks[i];
    std::size_t n = 1;
    while (i + n < blocks.size() && blocks[i + n].type == first.type &&
           (first.type != kSolid || blocks[i + n].color == first.color))
      ++n;
    int length = static_cast<int>(n), index = length - 1;
    for (const auto& [run, run_index] : kLongRuns)
      if (length >= run) {
        length = run;
        index = run_index;
        break;
      }
    Run r;
    r.type = static_cast<std::uint16_t>(first.type | (index << 2) |
                                        (first.type == kSolid ? first.color << 8 : 0));
    for (int k = 0; k < length; ++k) {
      const Block& b = blocks[i + k];
      if (b.type == kMono) {
        r.colors.push_back(b.color);
        r.maps.push_back(b.map);
      } else if (b.type == kFull) {
        r.pairs.insert(r.pairs.end(), b.pairs.begin(), b.pairs.end());
      }
    }
    runs.push_back(std::move(r));
    i += static_cast<std::size_t>(length);
  }
  return runs;
}

// The palette chunk taking the palette from `before` to `now` (every entry
// set when before is null); empty when nothing changes.
Bytes Palette_Chunk(const std::vector<Rgb>& now, const std::vector<Rgb>* before) {
  Bytes commands;
  int keep = 0;
  auto flush = [&] {
    for (; keep > 0; keep -= std::min(keep, kPaletteSkipMax))
      commands.push_back(static_cast<std::uint8_t>(0x80 | (std::min(keep, kPaletteSkipMax) - 1)));
  };
  bool changed = before == nullptr;
  for (int c = 0; c < kPaletteColors; ++c) {
    if (before != nullptr && (*before)[c] == now[c]) {
      ++keep;
      continue;
    }
    changed = true;
    flush();
    commands.insert(commands.end(), now[c].begin(), now[c].end());
  }
  if (!changed) return {};
  flush();
  Bytes chunk{0};
  chunk.insert(chunk.end(), commands.begin(), commands.end());
  pad4(chunk);
  chunk[0] = static_cast<std::uint8_t>(chunk.size() / 4);
  return chunk;
}

std::vector<Rgb> Full_Palette(const std::vector<Rgb>& colors) {
  if (colors.size() > kPaletteColors) throw std::invalid_argument("clip: more than 256 colours");
  std::vector<Rgb> p = colors;
  p.resize(kPaletteColors, Rgb{0, 0, 0});
  for (const Rgb& c : p)
    if (c[0] > 63 || c[1] > 63 || c[2] > 63) throw std::invalid_argument("clip: colour above 63");
  return p;
}

// The sound as 16-bit little-endian samples.
struct Sound {
  int rate = 0;
  int channels = 0;
  Bytes pcm;
};

Sound Read_Wave(const Bytes& wave) {
  Sound s;
  if (wave.empty()) return s;
  plat::audio::Wave_Info info;
  if (!plat::audio::wave_info(wave.data(), static_cast<std::int32_t>(wave.size()), &info) ||
      wave.size() < kWaveHeaderSize + info.bytes)
    throw std::invalid_argument("clip: the sound is no WAVE image");
  s.rate = info.rate;
  s.channels = (info.format & plat::audio::kFormatStereo) != 0 ? 2 : 1;
  const std::uint8_t* data = wave.data() + kWaveHeaderSize;
  if ((info.format & plat::audio::kFormat16Bit) != 0) {
    s.pcm.assign(data, data + (info.bytes & ~1u));
  } else {
    for (std::uint32_t i = 0; i < info.bytes; ++i) {
      const auto v = static_cast<std::uint16_t>((data[i] - 128) * 256);
      s.pcm.push_back(static_cast<std::uint8_t>(v & 0xFF));
      s.pcm.push_back(static_cast<std::uint8_t>(v >> 8));
    }
  }
  return s;
}

// A packed sound chunk: the unpacked size, then a bit stream of the
// channels' first samples and the differences from each sample to the next,
// coded with a low-byte and a high-byte tree per channel.
Bytes Packed_Sound(const Bytes& pcm, int channels) {
  const std::size_t count = pcm.size() / 2;
  std::vector<std::uint16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = static_cast<std::uint16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
  // The differences each channel's trees code, sample by sample.
  std::vector<std::uint16_t> deltas(count, 0);
  std::array<std::vector<std::uint8_t>, 4> bytes;  // per channel: low, high
  for (std::size_t i = static_cast<std::size_t>(channels); i < count; ++i) {
    deltas[i] =
        static_cast<std::uint16_t>(samples[i] - samples[i - static_cast<std::size_t>(channels)]);
    const std::size_t c = i % static_cast<std::size_t>(channels);
    bytes[2 * c].push_back(static_cast<std::uint8_t>(deltas[i] & 0xFF));
    bytes[2 * c + 1].push_back(static_cast<std::uint8_t>(deltas[i] >> 8));
  }
  Bit_Writer b;
  b.Put(1);                      // data present
  b.Put(channels == 2 ? 1 : 0);  // stereo
  b.Put(1);                      // 16-bit
  std::array<std::vector<Code>, 4> codes;
  for (int t = 0; t < 2 * channels; ++t) {
    std::vector<std::uint8_t>& v = bytes[t];
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    if (v.empty()) v.push_back(0);
    codes[t].assign(256, Code{});
    b.Put(1);  // present
    Write_Tree(b, v, 0, v.size(), Code{}, codes[t], [&b](std::uint8_t x) { b.Put(x, 8); });
    b.Put(0);  // end
  }
  // The first sample of each channel, the last channel first, high byte first.
  for (int c = channels - 1; c >= 0; --c) {
    b.Put(samples[static_cast<std::size_t>(c)] >> 8, 8);
    b.Put(samples[static_cast<std::size_t>(c)] & 0xFF, 8);
  }
  for (std::size_t i = static_cast<std::size_t>(channels); i < count; ++i) {
    const std::size_t c = i % static_cast<std::size_t>(channels);
    b.Put(codes[2 * c][deltas[i] & 0xFF]);
    b.Put(codes[2 * c + 1][deltas[i] >> 8]);
  }
  Bytes chunk;
  put32(chunk, static_cast<std::uint32_t>(pcm.size()));
  chunk.insert(chunk.end(), b.Data().begin(), b.Data().end());
  return chunk;
}

}  // namespace

Bytes Clip_File(const Clip_Desc& desc) {
  if (desc.frames.empty() || static_cast<int>(desc.frames.size()) > kMaxFrames)
    throw std::invalid_argument("clip: 1 to 32767 frames");
  const int w = desc.frames[0].width, h = desc.frames[0].height;
  if (w < 1 || w > kMaxWidth || h < 1 || h > kMaxHeight)
    throw std::invalid_argument("clip: size out of range");
  for (const Grid& g : desc.frames)
    if (g.width != w || g.height != h) throw std::invalid_argument("clip: frames of two sizes");
  if (desc.frame_time_ms < 1 || desc.frame_time_ms > 1000)
    throw std::invalid_argument("clip: frame time out of range");
  const int frames = static_cast<int>(desc.frames.size());

  // Palettes and sound per frame.
  std::vector<Bytes> palette_chunks(frames);
  std::vector<Rgb> palette = Full_Palette(desc.palette);
  for (int f = 0; f < frames; ++f) {
    const bool key = f == 0 || (desc.key_interval > 0 && f % desc.key_interval == 0);
    const std::vector<Rgb> before = palette;
    const auto change = desc.palette_changes.find(f);
    if (change != desc.palette_changes.end()) palette = Full_Palette(change->second);
    palette_chunks[f] = Palette_Chunk(palette, key ? nullptr : &before);
  }
  const Sound sound = Read_Wave(desc.wave);
  std::vector<Bytes> sound_chunks(frames);
  std::uint32_t most_sound = 0;
  if (!sound.pcm.empty()) {
    const std::size_t frame_bytes = 2 * static_cast<std::size_t>(sound.channels);
    const std::size_t samples = sound.pcm.size() / frame_bytes;
    auto start = [&](int f) {
      return std::min(samples, static_cast<std::size_t>(static_cast<std::uint64_t>(f) *
                                                        desc.frame_time_ms * sound.rate / 1000));
    };
    for (int f = 0; f < frames; ++f) {
      const std::size_t from = start(f), to = f + 1 == frames ? samples : start(f + 1);
      if (to <= from) continue;
      sound_chunks[f].assign(sound.pcm.begin() + static_cast<std::ptrdiff_t>(from * frame_bytes),
                             sound.pcm.begin() + static_cast<std::ptrdiff_t>(to * frame_bytes));
      most_sound = std::max(most_sound, static_cast<std::uint32_t>(sound_chunks[f].size()));
      if (desc.packed_sound) sound_chunks[f] = Packed_Sound(sound_chunks[f], sound.channels);
    }
  }

  // Blocks of every frame, then the trees over the values they use.
  std::vector<std::vector<Run>> runs(frames);
  std::vector<std::uint16_t> types, colors, maps, pairs;
  for (int f = 0; f < frames; ++f) {
    const bool key = f == 0 || (desc.key_interval > 0 && f % desc.key_interval == 0);
    runs[f] = Frame_Runs(desc.frames[f], key ? nullptr : &desc.frames[f - 1]);
    for (const Run& r : runs[f]) {
      types.push_back(r.type);
      colors.insert(colors.end(), r.colors.begin(), r.colors.end());
      maps.insert(maps.end(), r.maps.begin(), r.maps.end());
      pairs.insert(pairs.end(), r.pairs.begin(), r.pairs.end());
    }
  }
  Bit_Writer trees;
  std::vector<Code> map_codes, color_codes, pair_codes, type_codes;
  const std::uint32_t map_size = Write_Header_Tree(trees, maps, map_codes);
  const std::uint32_t color_size = Write_Header_Tree(trees, colors, color_codes);
  const std::uint32_t pair_size = Write_Header_Tree(trees, pairs, pair_codes);
  const std::uint32_t type_size = Write_Header_Tree(trees, types, type_codes);
  Bytes tree_bytes = trees.Data();
  tree_bytes.resize(tree_bytes.size() + 8, 0);  // slack for readers that look ahead

  std::vector<Bytes> frame_data(frames);
  for (int f = 0; f < frames; ++f) {
    Bytes& out = frame_data[f];
    out = palette_chunks[f];
    if (!sound_chunks[f].empty()) {
      put32(out, static_cast<std::uint32_t>(4 + sound_chunks[f].size()));
      out.insert(out.end(), sound_chunks[f].begin(), sound_chunks[f].end());
    }
    Bit_Writer video;
    for (const Run& r : runs[f]) {
      video.Put(type_codes[r.type]);
      for (std::size_t k = 0; k < r.colors.size(); ++k) {
        video.Put(color_codes[r.colors[k]]);
        video.Put(map_codes[r.maps[k]]);
      }
      for (std::uint16_t p : r.pairs) video.Put(pair_codes[p]);
    }
    // A frame's video part is never empty.
    if (video.Bits() == 0) video.Put(0, 8);
    out.insert(out.end(), video.Data().begin(), video.Data().end());
    pad4(out);
  }

  Bytes file;
  for (char c : {'S', 'M', 'K', '2'}) file.push_back(static_cast<std::uint8_t>(c));
  put32(file, static_cast<std::uint32_t>(w));
  put32(file, static_cast<std::uint32_t>(h));
  put32(file, static_cast<std::uint32_t>(frames));
  put32(file, static_cast<std::uint32_t>(desc.frame_time_ms));  // positive: milliseconds
  put32(file, 0);                                               // flags
  for (int t = 0; t < 7; ++t) put32(file, t == 0 ? most_sound : 0);
  put32(file, static_cast<std::uint32_t>(tree_bytes.size()));
  put32(file, map_size);
  put32(file, color_size);
  put32(file, pair_size);
  put32(file, type_size);
  std::uint32_t track = 0;
  if (!sound.pcm.empty()) {
    const std::uint32_t flags = kTrackData | kTrack16Bit |
                                (sound.channels == 2 ? kTrackStereo : 0) |
                                (desc.packed_sound ? kTrackPacked : 0);
    track = static_cast<std::uint32_t>(sound.rate) | flags << 24;
  }
  for (int t = 0; t < 7; ++t) put32(file, t == 0 ? track : 0);
  put32(file, 0);
  if (file.size() != kHeaderSize) throw std::logic_error("clip header size");
  for (int f = 0; f < frames; ++f) {
    const bool key = f == 0 || (desc.key_interval > 0 && f % desc.key_interval == 0);
    put32(file, static_cast<std::uint32_t>(frame_data[f].size()) | (key ? 1u : 0u));
  }
  for (int f = 0; f < frames; ++f)
    file.push_back(static_cast<std::uint8_t>((palette_chunks[f].empty() ? 0 : kFramePalette) |
                                             (sound_chunks[f].empty() ? 0 : kFrameSoundTrack0)));
  file.insert(file.end(), tree_bytes.begin(), tree_bytes.end());
  for (const Bytes& d : frame_data) file.insert(file.end(), d.begin(), d.end());
  return file;
}

void Write_Clip(const std::string& path, const Clip_Desc& desc) {
  const Bytes file = Clip_File(desc);
  plat::fs::File_Ptr f = plat::fs::open_owned(path, "wb");
  if (f == nullptr || std::fwrite(file.data(), 1, file.size(), f.get()) != file.size())
    throw std::runtime_error("clip: cannot write " + path);
}

}  // namespace standin
