#include "tools/standin/font_builder.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "engine/fonts/fonts.h"

namespace standin {

namespace {

// The stand-in styles are drawn from the free Terminus Font (SIL Open Font
// License 1.1) in its console form from Debian's console-setup-linux, and
// the small labels from the public-domain 5x7 font of the X11 misc-fixed
// set (Debian's xfonts-base), read at build time: each glyph is cut to its
// inked columns, so the font is proportional, and the rows that no printable
// character uses are dropped.
struct StyleSource {
  const char* file;  // in STANDIN_FONT_DIR, or STANDIN_X11_FONT_DIR for ".pcf.gz"
  int space_width;
  std::int16_t horizontal_spacing;
  std::int16_t vertical_spacing;
  char body;  // ramp value of the glyph's pixels
  // The style whose advance widths this one keeps (-1 its own): its letters
  // stand centred in those widths, so that a text measures alike in both.
  int widths_of = -1;
};

// Styles 1 to 3 also print the star names on the map (1 or 2 on the
// whole-galaxy view, by the galaxy's size): star placement keeps labels of 32
// to 53 pixels apart once it has re-placed the stars, so a name in styles 1
// and 2 must be about that wide. The normal text is a size below the
// emphasised text (shorter letters in the same widths: the star placement
// measures names in it), so that a list whose rows are too short for the
// one still reads in the other. The small labels stand a size below the
// normal text, so that a text squeezed out of styles 1 and 2 (a colony's
// star-system lines, three to a 24-pixel row) fits in style 0.
constexpr int kEmphasisedStyle = 2;
constexpr StyleSource kSources[FONT_STYLE_COUNT] = {
    {"5x7.pcf.gz", 2, 1, 1, '2'},                      // small labels
    {"6x10.pcf.gz", 3, 1, 2, '2', kEmphasisedStyle},   // normal text
    {"Lat15-Terminus12x6.psf.gz", 3, 1, 2, '2'},       // emphasised text
    {"Lat15-Terminus16.psf.gz", 4, 1, 2, '2'},         // large titles
    {"Lat15-TerminusBold20x10.psf.gz", 5, 1, 2, '2'},  // large bold titles
    {"Lat15-TerminusBold24x12.psf.gz", 7, 2, 3, '6'},  // huge
};

// Code page 437's upper half in Unicode.
constexpr std::uint16_t kCp437High[128] = {
    0xC7,   0xFC,   0xE9,   0xE2,   0xE4,   0xE0,   0xE5,   0xE7,   0xEA,   0xEB,   0xE8,   0xEF,
    0xEE,   0xEC,   0xC4,   0xC5,   0xC9,   0xE6,   0xC6,   0xF4,   0xF6,   0xF2,   0xFB,   0xF9,
    0xFF,   0xD6,   0xDC,   0xA2,   0xA3,   0xA5,   0x20A7, 0x192,  0xE1,   0xED,   0xF3,   0xFA,
    0xF1,   0xD1,   0xAA,   0xBA,   0xBF,   0x2310, 0xAC,   0xBD,   0xBC,   0xA1,   0xAB,   0xBB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x3B1,  0xDF,   0x393,  0x3C0,  0x3A3,  0x3C3,  0xB5,   0x3C4,  0x3A6,  0x398,  0x3A9,  0x3B4,
    0x221E, 0x3C6,  0x3B5,  0x2229, 0x2261, 0xB1,   0x2265, 0x2264, 0x2320, 0x2321, 0xF7,   0x2248,
    0xB0,   0x2219, 0xB7,   0x221A, 0x207F, 0xB2,   0x25A0, 0xA0};

// A console font: glyph bitmaps and the glyph of each Unicode code point.
struct Console_Font {
  int width = 0, height = 0, bytes_per_row = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;
  std::map<std::uint32_t, int> by_code;
  bool Pixel(int glyph, int x, int y) const {
    return (glyphs[glyph][y * bytes_per_row + x / 8] >> (7 - x % 8)) & 1;
  }
};

[[noreturn]] void Font_Failure(const std::string& what) {
  std::fprintf(stderr, "stand-in font: %s\n", what.c_str());
  std::exit(1);
}

std::vector<std::uint8_t> Read_Gz(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) Font_Failure("cannot open " + path + " (scripts/setup installs it)");
  std::vector<std::uint8_t> out;
  std::uint8_t buf[8192];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  if (n < 0) Font_Failure("cannot read " + path);
  return out;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t o) {
  return d[o] | d[o + 1] << 8 | d[o + 2] << 16 | static_cast<std::uint32_t>(d[o + 3]) << 24;
}

Console_Font Read_Console_Font(const std::string& path) {
  const std::vector<std::uint8_t> d = Read_Gz(path);
  Console_Font f;
  std::size_t offset = 0, count = 0, charsize = 0;
  bool unicode = false, psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    count = (d[2] & 1) ? 512 : 256;
    unicode = (d[2] & 6) != 0;
    charsize = d[3];
    f.width = 8;
    f.height = static_cast<int>(charsize);
    offset = 4;
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
    psf2 = true;
    offset = Le32(d, 8);
    unicode = (Le32(d, 12) & 1) != 0;
    count = Le32(d, 16);
    charsize = Le32(d, 20);
    f.height = static_cast<int>(Le32(d, 24));
    f.width = static_cast<int>(Le32(d, 28));
  } else {
    Font_Failure(path + " is not a console font");
  }
  f.bytes_per_row = (f.width + 7) / 8;
  if (offset + count * charsize > d.size() ||
      charsize < static_cast<std::size_t>(f.bytes_per_row * f.height)) {
    Font_Failure(path + " is truncated");
  }
  for (std::size_t g = 0; g < count; ++g) {
    f.glyphs.emplace_back(d.begin() + static_cast<long>(offset + g * charsize),
                          d.begin() + static_cast<long>(offset + (g + 1) * charsize));
  }
  std::size_t p = offset + count * charsize;
  for (std::size_t g = 0; unicode && g < count && p < d.size(); ++g) {
    bool in_sequence = false;
    while (p < d.size()) {
      if (psf2) {
        const std::uint8_t b = d[p];
        if (b == 0xFF) {
          ++p;
          break;
        }
        if (b == 0xFE) {
          in_sequence = true;
          ++p;
          continue;
        }
        std::uint32_t cp = b;
        int extra = 0;
        if (b >= 0xF0)
          cp = b & 7, extra = 3;
        else if (b >= 0xE0)
          cp = b & 15, extra = 2;
        else if (b >= 0xC0)
          cp = b & 31, extra = 1;
        ++p;
        for (int k = 0; k < extra && p < d.size(); ++k) cp = cp << 6 | (d[p++] & 0x3F);
        if (!in_sequence) f.by_code.emplace(cp, static_cast<int>(g));
      } else {
        if (p + 1 >= d.size()) {
          p = d.size();
          break;
        }
        const std::uint32_t v = d[p] | d[p + 1] << 8;
        p += 2;
        if (v == 0xFFFF) break;
        if (v == 0xFFFE) {
          in_sequence = true;
          continue;
        }
        if (!in_sequence) f.by_code.emplace(v, static_cast<int>(g));
      }
    }
  }
  if (!unicode) {
    for (std::size_t g = 0; g < count; ++g) f.by_code.emplace(static_cast<std::uint32_t>(g), g);
  }
  return f;
}

// The tables of an X11 bitmap font (PCF) read word by word: each table
// begins with its format, whose byte-order bit says how its words are
// stored.
class Pcf_Table {
 public:
  Pcf_Table(const std::vector<std::uint8_t>& data, std::size_t offset, const std::string& path)
      : d_(data), at_(offset), path_(path) {
    format_ = Word(4, false);
    big_ = (format_ & 4) != 0;
  }
  std::uint32_t format() const { return format_; }
  std::uint32_t U32() { return Word(4, big_); }
  std::int32_t S16() { return static_cast<std::int16_t>(Word(2, big_)); }
  int U8() { return static_cast<int>(Word(1, big_)); }
  std::size_t at() const { return at_; }

 private:
  std::uint32_t Word(int n, bool big) {
    if (at_ > d_.size() || static_cast<std::size_t>(n) > d_.size() - at_)
      Font_Failure(path_ + " is truncated");
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t b = d_[at_ + static_cast<std::size_t>(i)];
      v |= big ? b << (8 * (n - 1 - i)) : b << (8 * i);
    }
    at_ += static_cast<std::size_t>(n);
    return v;
  }
  const std::vector<std::uint8_t>& d_;
  std::size_t at_;
  std::string path_;
  std::uint32_t format_ = 0;
  bool big_ = false;
};

// An X11 bitmap font (PCF): each glyph is put on the baseline of a cell as
// high as the tallest glyph's ascent and the deepest descent, its left
// bearing kept.
Console_Font Read_Pcf_Font(const std::string& path) {
  const std::vector<std::uint8_t> d = Read_Gz(path);
  if (d.size() < 8 || d[0] != 1 || d[1] != 'f' || d[2] != 'c' || d[3] != 'p')
    Font_Failure(path + " is not an X11 bitmap font");
  constexpr std::uint32_t kMetrics = 1u << 2, kBitmaps = 1u << 3, kEncodings = 1u << 5;
  constexpr std::uint32_t kCompressedMetrics = 0x100;
  std::map<std::uint32_t, std::size_t> offsets;
  Pcf_Table toc(d, 0, path);  // the "\1fcp" word stands for the format
  const std::uint32_t count = toc.U32();
  for (std::uint32_t t = 0; t < count && t < 64; ++t) {
    const std::uint32_t type = toc.U32();
    toc.U32();  // format, repeated in the table
    toc.U32();  // size
    offsets[type] = toc.U32();
  }
  for (std::uint32_t type : {kMetrics, kBitmaps, kEncodings})
    if (offsets.count(type) == 0) Font_Failure(path + " lacks a table");
  struct Metric {
    int left, right, width, ascent, descent;
  };
  std::vector<Metric> metrics;
  Pcf_Table m(d, offsets[kMetrics], path);
  if ((m.format() & kCompressedMetrics) != 0) {
    const int n = static_cast<std::uint16_t>(m.S16());
    for (int i = 0; i < n; ++i) {
      Metric g{};
      g.left = m.U8() - 0x80, g.right = m.U8() - 0x80, g.width = m.U8() - 0x80;
      g.ascent = m.U8() - 0x80, g.descent = m.U8() - 0x80;
      metrics.push_back(g);
    }
  } else {
    const std::uint32_t n = m.U32();
    for (std::uint32_t i = 0; i < n && i < 65536; ++i) {
      Metric g{};
      g.left = m.S16(), g.right = m.S16(), g.width = m.S16();
      g.ascent = m.S16(), g.descent = m.S16();
      m.S16();  // attributes
      metrics.push_back(g);
    }
  }
  Pcf_Table b(d, offsets[kBitmaps], path);
  const std::uint32_t bitmap_format = b.format();
  const int pad = 1 << (bitmap_format & 3);
  const bool msb_bits = (bitmap_format & 8) != 0;
  const std::uint32_t glyph_count = b.U32();
  if (glyph_count != metrics.size()) Font_Failure(path + ": bitmaps and metrics differ");
  std::vector<std::uint32_t> glyph_offsets;
  for (std::uint32_t i = 0; i < glyph_count; ++i) glyph_offsets.push_back(b.U32());
  std::uint32_t sizes[4];
  for (auto& s : sizes) s = b.U32();
  const std::size_t bits_at = b.at();
  if (bits_at > d.size() || sizes[bitmap_format & 3] > d.size() - bits_at)
    Font_Failure(path + " is truncated");
  Console_Font f;
  int ascent = 0, descent = 0;
  for (const Metric& g : metrics) {
    ascent = std::max(ascent, g.ascent);
    descent = std::max(descent, g.descent);
    f.width = std::max(f.width, std::max(0, g.left) + g.right - g.left);
  }
  f.height = ascent + descent;
  f.bytes_per_row = (f.width + 7) / 8;
  for (std::uint32_t i = 0; i < glyph_count; ++i) {
    const Metric& g = metrics[i];
    const int w = g.right - g.left, h = g.ascent + g.descent;
    const int row_bytes = ((w + 7) / 8 + pad - 1) / pad * pad;
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(f.bytes_per_row * f.height));
    const std::size_t start = bits_at + glyph_offsets[i];
    if (w > 0 && h > 0 &&
        (start > d.size() || static_cast<std::size_t>(row_bytes * h) > d.size() - start))
      Font_Failure(path + " is truncated");
    for (int y = 0; y < h && w > 0; ++y) {
      const int cy = ascent - g.ascent + y;
      if (cy < 0 || cy >= f.height) continue;
      for (int x = 0; x < w; ++x) {
        const std::uint8_t byte = d[start + static_cast<std::size_t>(y * row_bytes + x / 8)];
        const bool on = msb_bits ? (byte >> (7 - x % 8)) & 1 : (byte >> (x % 8)) & 1;
        const int cx = std::max(0, g.left) + x;
        if (on && cx < f.width)
          cell[static_cast<std::size_t>(cy * f.bytes_per_row + cx / 8)] |=
              static_cast<std::uint8_t>(0x80 >> (cx % 8));
      }
    }
    f.glyphs.push_back(cell);
  }
  Pcf_Table e(d, offsets[kEncodings], path);
  const int first_col = e.S16(), last_col = e.S16(), first_row = e.S16(), last_row = e.S16();
  e.S16();  // default character
  for (int row = first_row; row <= last_row; ++row) {
    for (int col = first_col; col <= last_col; ++col) {
      const int glyph = static_cast<std::uint16_t>(e.S16());
      if (glyph != 0xFFFF && static_cast<std::uint32_t>(glyph) < glyph_count)
        f.by_code.emplace(static_cast<std::uint32_t>(row * 256 + col), glyph);
    }
  }
  return f;
}

int Glyph_Of(const Console_Font& f, int c) {
  const std::uint32_t cp = c < 128 ? static_cast<std::uint32_t>(c) : kCp437High[c - 128];
  const auto it = f.by_code.find(cp);
  return it == f.by_code.end() ? -1 : it->second;
}

// The inked rows of a glyph, -1 when it has none.
void Inked_Rows(const std::vector<std::string>& rows, int* top, int* bottom) {
  *top = *bottom = -1;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (rows[r].find_first_not_of('.') == std::string::npos) continue;
    if (*top < 0) *top = r;
    *bottom = r;
  }
}

// The game's texts use "^" as the bullet before list items (turn summary
// lines, gained applications, traits): a filled square as tall as half the
// lower-case letters, centred on them.
void Make_Bullet(FontStyleImage& img, char body) {
  int top, bottom;
  Inked_Rows(img.glyphs['o'], &top, &bottom);
  if (top < 0) return;
  const int side = std::max(2, (bottom - top + 2) / 2);
  const int first = (top + bottom + 1) / 2 - side / 2;
  std::vector<std::string> rows(img.base_height, std::string(side, '.'));
  for (int r = first; r < first + side; ++r) rows[r] = std::string(side, body);
  img.widths['^'] = static_cast<std::uint8_t>(side);
  img.glyphs['^'] = rows;
}

// The side panel writes "@" before the turns a research takes, 3 pixels
// lower than the figures: the sign for "about", a tilde that stands, so
// lowered, at the middle of the digits.
constexpr int kAboutSignDrop = 3;
void Make_About_Sign(FontStyleImage& img) {
  int digit_top, digit_bottom, tilde_top, tilde_bottom;
  Inked_Rows(img.glyphs['0'], &digit_top, &digit_bottom);
  Inked_Rows(img.glyphs['~'], &tilde_top, &tilde_bottom);
  if (digit_top < 0 || tilde_top < 0) return;
  const int height = tilde_bottom - tilde_top + 1;
  const int first = std::max(0, (digit_top + digit_bottom + 1) / 2 - height / 2 - kAboutSignDrop);
  const int width = img.widths['~'];
  std::vector<std::string> rows(img.base_height, std::string(width, '.'));
  for (int r = 0; r < height && first + r < img.base_height; ++r)
    rows[first + r] = img.glyphs['~'][tilde_top + r];
  img.widths['@'] = static_cast<std::uint8_t>(width);
  img.glyphs['@'] = rows;
}

FontStyleImage Shape_Style(const StyleSource& s) {
  const std::string file = s.file;
  const bool x11 = file.size() > 7 && file.compare(file.size() - 7, 7, ".pcf.gz") == 0;
  const Console_Font f = x11 ? Read_Pcf_Font(std::string(STANDIN_X11_FONT_DIR) + "/" + file)
                             : Read_Console_Font(std::string(STANDIN_FONT_DIR) + "/" + file);
  // The rows printable ASCII uses.
  int top = f.height, bottom = -1;
  for (int c = 33; c < 127; ++c) {
    const int g = Glyph_Of(f, c);
    if (g < 0) continue;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (f.Pixel(g, x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
  }
  if (bottom < top) Font_Failure(std::string(s.file) + " has no printable glyphs");
  FontStyleImage img;
  img.base_height = static_cast<std::int16_t>(bottom - top + 1);
  img.horizontal_spacing = s.horizontal_spacing;
  img.vertical_spacing = s.vertical_spacing;
  img.widths[32] = static_cast<std::uint8_t>(s.space_width);
  for (int c = 33; c < 256; ++c) {
    if (c == 127) continue;
    const int g = Glyph_Of(f, c);
    if (g < 0) continue;
    int first = f.width, last = -1;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < f.width; ++x)
        if (f.Pixel(g, x, y)) first = std::min(first, x), last = std::max(last, x);
    if (last < 0) continue;
    const int width = last - first + 1;
    img.widths[c] = static_cast<std::uint8_t>(width);
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
      std::string row(width, '.');
      for (int x = first; x <= last; ++x)
        if (f.Pixel(g, x, y)) row[x - first] = s.body;
      rows.push_back(row);
    }
    img.glyphs[c] = rows;
  }
  Make_Bullet(img, s.body);
  Make_About_Sign(img);
  return img;
}

// The row of a style's baseline: the lowest inked row of its "A".
int Baseline_Row(const FontStyleImage& img) {
  int top, bottom;
  Inked_Rows(img.glyphs['A'], &top, &bottom);
  return bottom;
}

// Gives a style another's advance widths: each glyph stands centred in the
// other's width of its character; a character the other lacks goes. A
// letter or digit wider than that loses its outer columns (a serif, the end
// of a hook); a wider mark takes the other style's mark, on this style's
// baseline, so that a stop stays a dot.
void Keep_Widths_Of(FontStyleImage& img, const FontStyleImage& other) {
  img.horizontal_spacing = other.horizontal_spacing;
  const int shift = Baseline_Row(img) - Baseline_Row(other);
  for (int c = 0; c < 256; ++c) {
    const int width = other.widths[c];
    auto& rows = img.glyphs[c];
    img.widths[c] = static_cast<std::uint8_t>(width);
    if (width == 0) {
      rows.clear();
      continue;
    }
    if (rows.empty()) continue;
    int own = 0;
    for (const std::string& r : rows) own = std::max(own, static_cast<int>(r.size()));
    int top, bottom;
    Inked_Rows(other.glyphs[c], &top, &bottom);
    if (own > width && c < 128 && std::isalnum(c) == 0 && top >= 0 && top + shift >= 0 &&
        bottom + shift < img.base_height) {
      std::vector<std::string> mark(static_cast<std::size_t>(img.base_height), std::string());
      for (int r = top; r <= bottom; ++r)
        mark[static_cast<std::size_t>(r + shift)] = other.glyphs[c][r];
      rows = mark;
      own = width;
    }
    const int left = (width - own) / 2;
    for (std::string& r : rows) {
      r.resize(static_cast<std::size_t>(own), '.');
      if (left >= 0) {
        r = std::string(static_cast<std::size_t>(left), '.') + r;
      } else {
        r = r.substr(static_cast<std::size_t>(-left));
      }
      r.resize(static_cast<std::size_t>(width), '.');
    }
  }
}

void Put_Row(std::vector<std::uint8_t>& out, const std::string& row) {
  int clear = 0;
  for (char ch : row) {
    if (ch < '1' || ch > '8') {
      ++clear;
      continue;
    }
    while (clear > 0) {
      const int n = std::min(clear, 127);
      out.push_back(static_cast<std::uint8_t>(0x80 + n));
      clear -= n;
    }
    out.push_back(static_cast<std::uint8_t>(ch - '0'));
  }
  out.push_back(0x80);
}

}  // namespace

std::vector<FontStyleImage> Stand_In_Font_Styles() {
  // Shaped once from the font files: every generator asks for them.
  static const std::vector<FontStyleImage> styles = [] {
    std::vector<FontStyleImage> shaped;
    for (const StyleSource& s : kSources) shaped.push_back(Shape_Style(s));
    for (std::size_t i = 0; i < std::size(kSources); ++i) {
      const int other = kSources[i].widths_of;
      if (other >= 0) Keep_Widths_Of(shaped[i], shaped[static_cast<std::size_t>(other)]);
    }
    return shaped;
  }();
  return styles;
}

std::array<GlassColor, 16> Stand_In_Glass_Colors() {
  return {{{50, 0, 0, 0},
           {40, 0, 0, 40},
           {40, 40, 0, 0},
           {40, 0, 40, 0},
           {30, 63, 63, 63},
           {50, 0, 20, 40},
           {40, 40, 40, 0},
           {40, 40, 0, 40},
           {60, 0, 0, 0},
           {30, 0, 0, 63},
           {30, 63, 0, 0},
           {30, 0, 63, 0},
           {25, 63, 63, 0},
           {25, 0, 63, 63},
           {70, 0, 0, 0},
           {20, 32, 32, 32}}};
}

std::vector<std::uint8_t> Encode_Font_Entry(const std::vector<FontStyleImage>& styles,
                                            const std::array<GlassColor, 16>& glass) {
  s_font_header header;
  std::memset(&header, 0, sizeof header);
  std::vector<std::uint8_t> data;
  // Glyphs drawn alike share their data; keyed by the coded bytes.
  std::map<std::string, std::uint32_t> shared;
  for (int s = 0; s < FONT_STYLE_COUNT; ++s) {
    const FontStyleImage& img = styles[std::min<std::size_t>(s, styles.size() - 1)];
    header.base_height[s] = img.base_height;
    header.horizontal_spacing[s] = img.horizontal_spacing;
    header.vertical_spacing[s] = img.vertical_spacing;
    for (int c = 0; c < 256; ++c) {
      header.font_widths[s][c] = img.widths[c];
      std::vector<std::uint8_t> coded;
      for (int r = 0; r < img.base_height; ++r) {
        const auto& rows = img.glyphs[c];
        Put_Row(coded, r < static_cast<int>(rows.size()) ? rows[r] : std::string());
      }
      const std::string key(coded.begin(), coded.end());
      auto it = shared.find(key);
      if (it == shared.end()) {
        it = shared.emplace(key, static_cast<std::uint32_t>(data.size())).first;
        data.insert(data.end(), coded.begin(), coded.end());
      }
      header.data_offsets[s][c] = it->second;
    }
  }
  // The working copy starts as style 0.
  header.height = header.base_height[0];
  header.current_base_height = header.base_height[0];
  header.current_vertical_spacing = header.vertical_spacing[0];
  header.current_horizontal_spacing = header.horizontal_spacing[0];
  header.current_line_feed =
      static_cast<std::int16_t>(header.base_height[0] + header.vertical_spacing[0]);
  std::memcpy(header.current_font_widths, header.font_widths[0], 256);
  std::memcpy(header.current_data_offsets, header.data_offsets[0], sizeof header.data_offsets[0]);

  std::vector<std::uint8_t> entry(FONT_DATA_OFFSET + data.size(), 0);
  for (int g = 0; g < 16; ++g) {
    entry[g * 4 + 0] = glass[g].percent_tint;
    entry[g * 4 + 1] = glass[g].red;
    entry[g * 4 + 2] = glass[g].green;
    entry[g * 4 + 3] = glass[g].blue;
  }
  std::memcpy(entry.data() + FONT_HEADER_OFFSET, &header, sizeof header);
  std::copy(data.begin(), data.end(), entry.begin() + FONT_DATA_OFFSET);
  return entry;
}

std::string Check_Font_Entry(const std::vector<std::uint8_t>& entry) {
  if (entry.size() < static_cast<std::size_t>(FONT_DATA_OFFSET))
    return "shorter than the font header";
  s_font_header h;
  std::memcpy(&h, entry.data() + FONT_HEADER_OFFSET, sizeof h);
  const std::uint8_t* data = entry.data() + FONT_DATA_OFFSET;
  const std::size_t size = entry.size() - FONT_DATA_OFFSET;
  for (int s = 0; s < FONT_STYLE_COUNT; ++s) {
    const std::string style = "style " + std::to_string(s);
    if (h.base_height[s] <= 0 || h.base_height[s] > 64) return style + ": bad height";
    for (int c = 0; c < 256; ++c) {
      const std::string where = style + " character " + std::to_string(c);
      std::size_t o = h.data_offsets[s][c];
      for (int r = 0; r < h.base_height[s]; ++r) {
        int col = 0;
        while (true) {
          if (o >= size) return where + ": glyph runs past the data";
          const std::uint8_t b = data[o++];
          if (b == 0x80) break;
          if (b > 0x80) {
            col += b & 0x7F;
            continue;
          }
          if (b > 8) return where + ": pixel value beyond the ramp";
          if (b != 0 && col >= h.font_widths[s][c]) return where + ": pixel outside its width";
          ++col;
        }
      }
    }
    for (const char* set :
         {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789"})
      for (const char* p = set; *p != 0; ++p)
        if (h.font_widths[s][static_cast<std::uint8_t>(*p)] == 0)
          return style + ": no width for '" + std::string(1, *p) + "'";
  }
  return "";
}

std::vector<std::uint8_t> Build_Font_Entry() {
  return Encode_Font_Entry(Stand_In_Font_Styles(), Stand_In_Glass_Colors());
}

}  // namespace standin
