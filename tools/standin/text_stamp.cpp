// Text and rectangles stamped into stand-in pictures.
#include "tools/standin/text_stamp.h"

#include <algorithm>

namespace standin {

int Text_Width(const FontStyleImage& f, const std::string& text) {
  int w = 0;
  for (unsigned char c : text) w += f.widths[c] + f.horizontal_spacing;
  return std::max(0, w - f.horizontal_spacing);
}

void Stamp_Text(Grid& g, const FontStyleImage& f, int x, int y, const std::string& text,
                std::uint8_t color) {
  for (unsigned char c : text) {
    const auto& rows = f.glyphs[c];
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int col = 0; col < static_cast<int>(rows[r].size()); ++col) {
        const char v = rows[r][col];
        const int px = x + col, py = y + r;
        if (v >= '1' && v <= '8' && px >= 0 && py >= 0 && px < g.width && py < g.height)
          g.at(px, py) = color;
      }
    x += f.widths[c] + f.horizontal_spacing;
  }
}

void Stamp_Centered(Grid& g, const FontStyleImage& f, int cx, int y, const std::string& text,
                    std::uint8_t color) {
  Stamp_Text(g, f, cx - Text_Width(f, text) / 2, y, text, color);
}

void Frame(Grid& g, int x1, int y1, int x2, int y2, std::uint8_t color) {
  for (int x = x1; x <= x2; ++x) g.at(x, y1) = g.at(x, y2) = color;
  for (int y = y1; y <= y2; ++y) g.at(x1, y) = g.at(x2, y) = color;
}

void Fill(Grid& g, int x1, int y1, int x2, int y2, std::uint8_t color) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) g.at(x, y) = color;
}

}  // namespace standin
