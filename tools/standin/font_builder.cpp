#include "tools/standin/font_builder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "engine/fonts/fonts.h"
#include "engine/fonts/system_font.h"

namespace standin {

namespace {

struct StyleShape {
  int scale_x;  // columns per source column
  int rows;     // rows drawn for the 7 source rows
  int bold;     // extra columns set right of every pixel
  int space_width;
  std::int16_t horizontal_spacing;
  std::int16_t vertical_spacing;
  char body;  // ramp value of ordinary pixels
};

constexpr StyleShape kShapes[FONT_STYLE_COUNT] = {
    {1, 7, 0, 3, 1, 2, '2'},   // small labels
    {1, 9, 1, 4, 1, 3, '2'},   // normal text
    {1, 11, 1, 4, 1, 3, '3'},  // bold text
    {2, 14, 0, 6, 2, 4, '2'},  // large titles
    {2, 14, 1, 6, 2, 4, '3'},  // large bold titles
    {3, 21, 1, 9, 2, 5, '2'},  // huge
};

FontStyleImage Shape_Style(const StyleShape& s) {
  FontStyleImage img;
  img.base_height = static_cast<std::int16_t>(s.rows);
  img.horizontal_spacing = s.horizontal_spacing;
  img.vertical_spacing = s.vertical_spacing;
  for (int c = 32; c < 127; ++c) {
    const std::uint8_t* src = system_alphabet[c - SYSTEM_ALPHABET_FIRST];
    // Trim empty columns at both sides for a proportional width.
    int first = 5, last = -1;
    for (int r = 0; r < 7; ++r)
      for (int col = 0; col < 5; ++col)
        if (src[r] & (0x10 >> col)) {
          first = std::min(first, col);
          last = std::max(last, col);
        }
    if (last < 0) {
      img.widths[c] = static_cast<std::uint8_t>(s.space_width);
      continue;
    }
    const int width = (last - first + 1) * s.scale_x + s.bold;
    img.widths[c] = static_cast<std::uint8_t>(width);
    std::vector<std::string> rows;
    for (int r = 0; r < s.rows; ++r) {
      const int sr = r * 7 / s.rows;
      std::string row(width, '.');
      for (int col = first; col <= last; ++col) {
        if (!(src[sr] & (0x10 >> col))) continue;
        const int x0 = (col - first) * s.scale_x;
        for (int k = 0; k < s.scale_x + s.bold; ++k) row[x0 + k] = s.body;
      }
      rows.push_back(row);
    }
    img.glyphs[c] = rows;
  }
  return img;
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
  std::vector<FontStyleImage> styles;
  for (const StyleShape& s : kShapes) styles.push_back(Shape_Style(s));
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
  std::map<std::vector<std::uint8_t>, std::uint32_t> shared;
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
      auto it = shared.find(coded);
      if (it == shared.end()) {
        it = shared.emplace(coded, static_cast<std::uint32_t>(data.size())).first;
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

  std::vector<std::uint8_t> entry(FONT_DATA_OFFSET, 0);
  for (int g = 0; g < 16; ++g) {
    entry[g * 4 + 0] = glass[g].percent_tint;
    entry[g * 4 + 1] = glass[g].red;
    entry[g * 4 + 2] = glass[g].green;
    entry[g * 4 + 3] = glass[g].blue;
  }
  std::memcpy(entry.data() + FONT_HEADER_OFFSET, &header, sizeof header);
  entry.insert(entry.end(), data.begin(), data.end());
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
