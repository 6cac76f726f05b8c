/*
 * Turns grids of colour indexes into the picture bytes that the checker accepts. Write_Frames
 * checks the description, writes the header, reserves a zeroed frame offset table, appends an
 * optional palette block, then appends each frame at an even offset and back-fills its slot,
 * ending with one offset for the end of the data. Sprite frames are coded by Append_Sprite_Frame
 * as row records of runs found with Next_Written and Run_End. A key frame writes every non-zero
 * pixel, a delta frame only those that differ from the previous grid. Bitmaps store raw pixels,
 * and backgrounds go through Append_Background_Frame.
 */
#include "tools/standin/picture_writer.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>

namespace standin {
namespace {

// Little-endian, low byte first; only the low 16 bits are kept, so 70000 is written as 4464.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// Overwrites four bytes already in out (at + 3 must be inside it); used to back-fill frame table
// slots once their offsets are known.
void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// The legend is searched first, so it can override the defaults; otherwise '7' gives 7, 'C' gives
// 12, and a character like '#' throws.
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
  // The width comes from the first row; no rows give a 0 by 0 grid.
  Grid g(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < g.height; ++y) {
    // Every row must match the first row's length, so a ragged grid throws instead of reading past
    // a row.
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

namespace {

// The first x from x of the row (width pixels) whose pixel the frame
// writes: opaque and, in a delta frame (old), changed; width when none.
// Eight pixels are passed over at once where none is written.
int Next_Written(const std::uint8_t* row, const std::uint8_t* old, int x, int width) {
  for (;;) {
    while (x + 8 <= width) {
      std::uint64_t now = 0, before = 0;
      std::memcpy(&now, row + x, 8);
      if (old != nullptr) std::memcpy(&before, old + x, 8);
      // A word is skipped only when it is all zero or equal to the old word; in a key frame before
      // stays 0, so only all-zero words are skipped. A word that breaks out may still hold no
      // written pixel, which the byte loop below settles.
      if (now != 0 && now != before) break;
      x += 8;
    }
    if (x >= width) return width;
    // The byte loop covers the word that broke out or the tail shorter than 8. If it finds
    // nothing, the outer loop resumes at x. With a width of 20 and a first non-zero pixel at 17,
    // words at 0 and 8 are skipped and the loop returns 17.
    const int stop = std::min(width, x + 8);
    for (; x < stop; ++x) {
      if (row[x] != 0 && (old == nullptr || old[x] != row[x])) return x;
    }
  }
}

// The end of the run of written pixels that starts at x.
int Run_End(const std::uint8_t* row, const std::uint8_t* old, int x, int width) {
  while (x < width && row[x] != 0 && (old == nullptr || old[x] != row[x])) ++x;
  return x;
}

// Appends one run-coded frame to out (see Encode_Sprite_Frame).
void Append_Sprite_Frame(std::vector<std::uint8_t>& out, const Grid& image, const Grid* previous) {
  const int width = image.width, height = image.height;
  // A negative width is treated as rows of 0 bytes.
  const std::size_t row_bytes = static_cast<std::size_t>(std::max(width, 0));
  const std::uint8_t* pixels = image.pixels.data();
  const std::uint8_t* before = previous == nullptr ? nullptr : previous->pixels.data();
  auto Row = [row_bytes](const std::uint8_t* base, int y) {
    return base + static_cast<std::size_t>(y) * row_bytes;
  };
  // Whether row y writes a pixel; a delta frame cannot make one
  // transparent. A row the same as before writes none.
  auto Row_Used = [&](int y) {
    const std::uint8_t* row = Row(pixels, y);
    const std::uint8_t* old = before == nullptr ? nullptr : Row(before, y);
    if (old != nullptr) {
      // An unchanged row is dropped before the per-pixel test.
      if (std::memcmp(row, old, row_bytes) == 0) return false;
      for (std::size_t x = 0; x < row_bytes; ++x) {
        // Runs can only write pixels, so a pixel going to 0 would keep showing the old colour.
        if (row[x] == 0 && old[x] != 0)
          throw std::invalid_argument("a delta frame cannot make a pixel transparent");
      }
    }
    return Next_Written(row, old, 0, width) < width;
  };
  Put16(out, 0);  // store type
  // Rows before the first used row are folded into the line skip: with rows 0 and 1 unused, the
  // skip is 2. If no row is used, only the store type and skip are written.
  int y = 0;
  while (y < height && !Row_Used(y)) ++y;
  Put16(out, static_cast<unsigned>(y));  // line skip
  while (y < height) {
    const std::uint8_t* row = Row(pixels, y);
    const std::uint8_t* old = before == nullptr ? nullptr : Row(before, y);
    // pen lets each record give its start as a gap from the end of the previous run instead of an
    // absolute column.
    int pen = 0;  // end of the previous run
    for (int x = Next_Written(row, old, 0, width); x < width;
         x = Next_Written(row, old, x, width)) {
      const int end = Run_End(row, old, x, width);
      const int count = end - x;
      // Each record is count, gap, pixels. Runs over columns 3..5 and 9 give (3, 3, three bytes)
      // and then (1, 3, one byte and a pad).
      Put16(out, static_cast<unsigned>(count));
      Put16(out, static_cast<unsigned>(x - pen));
      out.insert(out.end(), row + x, row + end);
      // The pad keeps every 16-bit field at an even offset, since frames start even; it is outside
      // the count, so it is never drawn.
      if (count & 1) out.push_back(0);  // pad; never inside the run
      pen = end;
      x = end;
    }
    // A 0 count ends the row, and the next field is the number of rows down to the next used row.
    // After the last used row it runs to height: with y 5 and height 8 it is 3.
    int next = y + 1;
    while (next < height && !Row_Used(next)) ++next;
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(next - y));
    y = next;
  }
}

void Append_Background_Frame(std::vector<std::uint8_t>& out, const Grid& screen, bool glassed) {
  if (screen.width != 640 || screen.height != 480)
    throw std::invalid_argument("a screen background is 640x480");
  // The screen is counted in 4-byte units, 76800 of them, cut into sections of 16384: four full
  // sections and a fifth of 11264.
  const int total_units = 640 * 480 / 4;
  for (int s = 0; s < 5; ++s) {
    const int first = s * 16384;
    const int last = std::min(total_units, first + 16384);
    // A plain section is one {skip 0, count} pair of 32-bit values, its pixels, then a 0, 0 pair
    // that ends it.
    if (!glassed) {
      // One run over the whole section.
      Put32(out, 0);
      Put32(out, static_cast<std::uint32_t>(last - first));
      out.insert(out.end(), screen.pixels.begin() + 4 * first, screen.pixels.begin() + 4 * last);
      Put32(out, 0);
      Put32(out, 0);
    } else {
      // Glassed sections use byte pairs, so a count is at most 255 units: a full section is 64
      // pieces of 255 units and one of 64. A 0, 0 byte pair ends each section.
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
}

}  // namespace

std::vector<std::uint8_t> Encode_Sprite_Frame(const Grid& image, const Grid* previous) {
  std::vector<std::uint8_t> out;
  Append_Sprite_Frame(out, image, previous);
  return out;
}

std::vector<std::uint8_t> Encode_Background_Frame(const Grid& screen, bool glassed) {
  std::vector<std::uint8_t> out;
  Append_Background_Frame(out, screen, glassed);
  return out;
}

namespace {

// The picture of desc with the given frames (desc's own, or one image that
// is not copied into it).
std::vector<std::uint8_t> Write_Frames(const Picture_Desc& desc, std::span<const Grid> frames) {
  if (desc.kind < 0 || desc.kind > 2) throw std::invalid_argument("picture kind must be 0..2");
  if (frames.empty()) throw std::invalid_argument("a picture needs a frame");
  // A start of 250 with 10 colours reaches 260 and is refused. The negative start is rejected
  // before the sum is formed.
  if (desc.palette.size() > 256 || desc.palette_start < 0 ||
      desc.palette_start + desc.palette.size() > 256)
    throw std::invalid_argument("palette block beyond 256 colours");
  const Grid& first = frames[0];
  for (const Grid& f : frames)
    if (f.width != first.width || f.height != first.height)
      throw std::invalid_argument("frames of different sizes");

  const int total = static_cast<int>(frames.size());
  // Room for the usual picture at once: the header, the frame table, the
  // palette and every stored pixel (with each row's run codes for a
  // sprite, whose later frames mostly store only what changed; a larger
  // picture grows).
  const std::size_t pixels = static_cast<std::size_t>(first.width) * first.height;
  // This only sets the capacity reserved up front; the bytes written do not depend on it.
  const std::size_t stored = desc.kind == 0
                                 ? pixels + 4 * static_cast<std::size_t>(first.height) + 16
                                 : frames.size() * (pixels + 1024);
  std::vector<std::uint8_t> out;
  out.reserve(16 + 4 * (frames.size() + 1) + 4 * desc.palette.size() + 4 + stored);
  Put16(out, static_cast<unsigned>(first.width));
  Put16(out, static_cast<unsigned>(first.height));
  // A negative current_frame is stored as its 16-bit two's-complement pattern.
  Put16(out, static_cast<std::uint16_t>(desc.current_frame));
  Put16(out, static_cast<unsigned>(total));
  out.push_back(desc.repeat_frame);
  out.push_back(desc.key_interval);
  out.push_back(desc.group_count);
  // The kind sits in the low bits and each option adds its own bit; the palette bit is set exactly
  // when a palette block follows the table.
  std::uint8_t mask = static_cast<std::uint8_t>(desc.kind);
  if (desc.full_store) mask |= 0x04;
  if (desc.glassed) mask |= 0x08;
  if (!desc.palette.empty()) mask |= 0x10;
  if (desc.advance_rule) mask |= 0x20;
  out.push_back(mask);
  const std::size_t table = out.size();
  // The table starts zeroed; each slot is filled by Set32 when its frame begins, and the last one
  // when all frames are done.
  out.resize(out.size() + 4 * (total + 1), 0);
  if (!desc.palette.empty()) {
    Put16(out, static_cast<unsigned>(desc.palette_start));
    Put16(out, static_cast<unsigned>(desc.palette.size()));
    for (const Rgb& c : desc.palette) {
      // Each colour is written as a 0 flag byte then its three components, the 4 bytes per colour
      // the reader steps over.
      out.push_back(0);
      out.insert(out.end(), c.begin(), c.end());
    }
  }
  for (int f = 0; f < total; ++f) {
    // A pad byte before an odd position keeps every frame start even, which the checker requires
    // of sprite frames.
    if (out.size() & 1) out.push_back(0);
    Set32(out, table + 4 * f, static_cast<std::uint32_t>(out.size()));
    if (desc.kind == 0) {
      // With a key_interval of 3, frames 0, 3 and 6 are whole and the others hold only what
      // changed since the previous complete image; with 0, only frame 0 is whole.
      const bool key = desc.key_interval == 0 ? f == 0 : f % desc.key_interval == 0;
      Append_Sprite_Frame(out, frames[f], key ? nullptr : &frames[f - 1]);
    } else if (desc.kind == 1) {
      out.insert(out.end(), frames[f].pixels.begin(), frames[f].pixels.end());
    } else {
      Append_Background_Frame(out, frames[f], desc.glassed);
    }
  }
  // The closing slot holds the total size, the end of the last frame.
  Set32(out, table + 4 * total, static_cast<std::uint32_t>(out.size()));
  return out;
}

}  // namespace

std::vector<std::uint8_t> Write_Picture(const Picture_Desc& desc) {
  return Write_Frames(desc, desc.frames);
}

std::vector<std::uint8_t> Write_Sprite(const Grid& image, bool glassed) {
  Picture_Desc desc;
  desc.glassed = glassed;
  // A one-element span over image, with the default description's kind 0 and no palette.
  return Write_Frames(desc, {&image, 1});
}

std::vector<std::uint8_t> Write_Bitmap(const Grid& image, bool glassed) {
  Picture_Desc desc;
  desc.kind = 1;
  desc.glassed = glassed;
  return Write_Frames(desc, {&image, 1});
}

}  // namespace standin
