#include "tools/standin/picture_writer.h"

#include <algorithm>
#include <stdexcept>

namespace standin {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

std::uint8_t Ascii_Value(char c, const std::map<char, std::uint8_t>& legend) {
  auto it = legend.find(c);
  if (it != legend.end()) return it->second;
  if (c == '.' || c == ' ') return 0;
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(10 + c - 'A');
  throw std::invalid_argument(std::string("no colour for character '") + c + "'");
}

}  // namespace

Grid Ascii_Grid(const std::vector<std::string>& rows, const std::map<char, std::uint8_t>& legend) {
  Grid g(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < g.height; ++y) {
    if (static_cast<int>(rows[y].size()) != g.width)
      throw std::invalid_argument("ASCII rows of different lengths");
    for (int x = 0; x < g.width; ++x) g.at(x, y) = Ascii_Value(rows[y][x], legend);
  }
  return g;
}

Grid Ascii_Grid(std::initializer_list<const char*> rows,
                const std::map<char, std::uint8_t>& legend) {
  return Ascii_Grid(std::vector<std::string>(rows.begin(), rows.end()), legend);
}

std::vector<std::uint8_t> Encode_Sprite_Frame(const Grid& image, const Grid* previous) {
  const int width = image.width, height = image.height;
  // The pixels the frame writes, row by row: the opaque ones, in a delta
  // frame only those that changed; and whether a row has any.
  std::vector<std::uint8_t> wanted(image.pixels.size(), 0);
  std::vector<std::uint8_t> row_used(static_cast<std::size_t>(std::max(height, 0)), 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * width;
    const std::uint8_t* old =
        previous == nullptr
            ? nullptr
            : previous->pixels.data() + static_cast<std::size_t>(y) * previous->width;
    std::uint8_t* want = wanted.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t v = row[x];
      if (old != nullptr && v == 0 && old[x] != 0)
        throw std::invalid_argument("a delta frame cannot make a pixel transparent");
      want[x] = v != 0 && (old == nullptr || old[x] != v);
      row_used[y] |= want[x];
    }
  }
  std::vector<std::uint8_t> out;
  Put16(out, 0);  // store type
  int first = 0;
  while (first < height && !row_used[first]) ++first;
  Put16(out, static_cast<unsigned>(first));  // line skip
  int y = first;
  while (y < height) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * width;
    const std::uint8_t* want = wanted.data() + static_cast<std::size_t>(y) * width;
    int x = 0;
    int pen = 0;  // end of the previous run
    while (x < width) {
      if (!want[x]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < width && want[end]) ++end;
      const int count = end - x;
      Put16(out, static_cast<unsigned>(count));
      Put16(out, static_cast<unsigned>(x - pen));
      out.insert(out.end(), row + x, row + end);
      if (count & 1) out.push_back(0);  // pad; never inside the run
      pen = end;
      x = end;
    }
    int next = y + 1;
    while (next < height && !row_used[next]) ++next;
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(next - y));
    y = next;
  }
  return out;
}

std::vector<std::uint8_t> Encode_Background_Frame(const Grid& screen, bool glassed) {
  if (screen.width != 640 || screen.height != 480)
    throw std::invalid_argument("a screen background is 640x480");
  std::vector<std::uint8_t> out;
  const int total_units = 640 * 480 / 4;
  for (int s = 0; s < 5; ++s) {
    const int first = s * 16384;
    const int last = std::min(total_units, first + 16384);
    if (!glassed) {
      // One run over the whole section.
      Put32(out, 0);
      Put32(out, static_cast<std::uint32_t>(last - first));
      out.insert(out.end(), screen.pixels.begin() + 4 * first, screen.pixels.begin() + 4 * last);
      Put32(out, 0);
      Put32(out, 0);
    } else {
      for (int unit = first; unit < last;) {
        const int count = std::min(255, last - unit);
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(count));
        out.insert(out.end(), screen.pixels.begin() + 4 * unit,
                   screen.pixels.begin() + 4 * (unit + count));
        unit += count;
      }
      out.push_back(0);
      out.push_back(0);
    }
  }
  return out;
}

std::vector<std::uint8_t> Write_Picture(const Picture_Desc& desc) {
  if (desc.kind < 0 || desc.kind > 2) throw std::invalid_argument("picture kind must be 0..2");
  if (desc.frames.empty()) throw std::invalid_argument("a picture needs a frame");
  if (desc.palette.size() > 256 || desc.palette_start < 0 ||
      desc.palette_start + desc.palette.size() > 256)
    throw std::invalid_argument("palette block beyond 256 colours");
  const Grid& first = desc.frames[0];
  for (const Grid& f : desc.frames)
    if (f.width != first.width || f.height != first.height)
      throw std::invalid_argument("frames of different sizes");

  const int total = static_cast<int>(desc.frames.size());
  std::vector<std::uint8_t> out;
  Put16(out, static_cast<unsigned>(first.width));
  Put16(out, static_cast<unsigned>(first.height));
  Put16(out, static_cast<std::uint16_t>(desc.current_frame));
  Put16(out, static_cast<unsigned>(total));
  out.push_back(desc.repeat_frame);
  out.push_back(desc.key_interval);
  out.push_back(desc.group_count);
  std::uint8_t mask = static_cast<std::uint8_t>(desc.kind);
  if (desc.full_store) mask |= 0x04;
  if (desc.glassed) mask |= 0x08;
  if (!desc.palette.empty()) mask |= 0x10;
  if (desc.advance_rule) mask |= 0x20;
  out.push_back(mask);
  const std::size_t table = out.size();
  out.resize(out.size() + 4 * (total + 1), 0);
  if (!desc.palette.empty()) {
    Put16(out, static_cast<unsigned>(desc.palette_start));
    Put16(out, static_cast<unsigned>(desc.palette.size()));
    for (const Rgb& c : desc.palette) {
      out.push_back(0);
      out.insert(out.end(), c.begin(), c.end());
    }
  }
  for (int f = 0; f < total; ++f) {
    if (out.size() & 1) out.push_back(0);
    Set32(out, table + 4 * f, static_cast<std::uint32_t>(out.size()));
    std::vector<std::uint8_t> data;
    if (desc.kind == 0) {
      const bool key = desc.key_interval == 0 ? f == 0 : f % desc.key_interval == 0;
      data = Encode_Sprite_Frame(desc.frames[f], key ? nullptr : &desc.frames[f - 1]);
    } else if (desc.kind == 1) {
      data = desc.frames[f].pixels;
    } else {
      data = Encode_Background_Frame(desc.frames[f], desc.glassed);
    }
    out.insert(out.end(), data.begin(), data.end());
  }
  Set32(out, table + 4 * total, static_cast<std::uint32_t>(out.size()));
  return out;
}

std::vector<std::uint8_t> Write_Sprite(const Grid& image, bool glassed) {
  Picture_Desc desc;
  desc.glassed = glassed;
  desc.frames = {image};
  return Write_Picture(desc);
}

std::vector<std::uint8_t> Write_Bitmap(const Grid& image, bool glassed) {
  Picture_Desc desc;
  desc.kind = 1;
  desc.glassed = glassed;
  desc.frames = {image};
  return Write_Picture(desc);
}

}  // namespace standin
