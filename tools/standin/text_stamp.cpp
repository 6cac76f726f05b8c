// Text, rectangles and plates stamped into stand-in pictures.
#include "tools/standin/text_stamp.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/standin/palette_builder.h"

namespace standin {

int Text_Width(const FontStyleImage& f, const std::string& text) {
  int w = 0;
  for (unsigned char c : text) w += f.widths[c] + f.horizontal_spacing;
  return std::max(0, w - f.horizontal_spacing);
}

namespace {

std::vector<std::string>& Cut_Texts_List() {
  static std::vector<std::string> cut;
  return cut;
}

}  // namespace

void Stamp_Text(Grid& g, const FontStyleImage& f, int x, int y, const std::string& text,
                std::uint8_t color) {
  bool cut = false;
  const int x0 = x;
  for (unsigned char c : text) {
    const auto& rows = f.glyphs[c];
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int col = 0; col < static_cast<int>(rows[r].size()); ++col) {
        const char v = rows[r][col];
        const int px = x + col, py = y + r;
        if (v < '1' || v > '8') continue;
        if (px >= 0 && py >= 0 && px < g.width && py < g.height)
          g.at(px, py) = color;
        else
          cut = true;
      }
    x += f.widths[c] + f.horizontal_spacing;
  }
  if (cut) {
    Cut_Texts_List().push_back("\"" + text + "\" at (" + std::to_string(x0) + ", " +
                               std::to_string(y) + ") of a " + std::to_string(g.width) + "x" +
                               std::to_string(g.height) + " picture");
  }
}

const std::vector<std::string>& Cut_Texts() {
  return Cut_Texts_List();
}

void Clear_Cut_Texts() {
  Cut_Texts_List().clear();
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

Grid Star_Field(int width, int height, std::uint32_t seed) {
  Grid g(width, height, color::BLACK);
  for (int i = 0; i < width * height / 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % width);
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % height);
    g.at(x, y) = color::Ramp(color::RAMP_GRAY, 6 + static_cast<int>(seed % 10));
  }
  return g;
}

Picture_Desc Labelled_Button_Frames(const FontStyleImage& f, const std::string& label, int width,
                                    int height) {
  Picture_Desc desc;
  for (int pressed = 0; pressed < 2; ++pressed) {
    // Pressed, the face sinks and the rim turns gold: a button that stays
    // pressed while its mode lasts shows it.
    Grid g(width, height, color::Ramp(color::RAMP_BLUE, pressed ? 4 : 8));
    Frame(g, 0, 0, width - 1, height - 1, pressed ? color::GOLD : color::Ramp(color::RAMP_SKY, 14));
    Stamp_Centered(g, f, width / 2 + pressed, (height - f.base_height) / 2 + pressed, label,
                   color::WHITE);
    desc.frames.push_back(g);
  }
  return desc;
}

std::vector<std::uint8_t> Labelled_Button(const FontStyleImage& f, const std::string& label,
                                          int width, int height) {
  return Write_Picture(Labelled_Button_Frames(f, label, width, height));
}

std::vector<std::uint8_t> Screen_Background(const Grid& screen) {
  Picture_Desc desc;
  desc.kind = 2;
  desc.frames.push_back(screen);
  return Write_Picture(desc);
}

}  // namespace standin
