// Text, rectangles and plates stamped into stand-in pictures.
#include "tools/standin/text_stamp.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/fonts/text_check.h"
#include "tools/standin/generator_name.h"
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

std::vector<std::string>& Dim_Texts_List() {
  static std::vector<std::string> dim;
  return dim;
}

// A text's letters may fall short on this share of their pixels at most (a
// letter crossing a line of the picture behind it).
constexpr double kMaxDimShare = 0.2;
// Two stamps of one text this close are a shadow stamped by hand.
constexpr int kShadowReach = 2;

// The last text stamped: the next stamp of the same text a pixel or two
// away on the same picture reads against it as its shadow.
struct Last_Stamp {
  const Grid* grid = nullptr;
  std::string text;
  int x = 0, y = 0;
  std::uint8_t color = 0;
};
Last_Stamp& Last() {
  static Last_Stamp last;
  return last;
}

// The palettes of the font archive, by number.
const std::array<Rgb, 256>& Screens_Palette(int n) {
  static const std::array<std::array<Rgb, 256>, PALETTE_COUNT> palettes = [] {
    std::array<std::array<Rgb, 256>, PALETTE_COUNT> all{};
    for (int i = 0; i < PALETTE_COUNT; ++i) all[static_cast<std::size_t>(i)] = Standard_Palette(i);
    return all;
  }();
  return palettes[static_cast<std::size_t>(std::clamp(n, 0, PALETTE_COUNT - 1))];
}

// The palette stamped texts are checked in when a picture of its own
// palette is being drawn; null while they are checked in the screens'.
const std::array<Rgb, 256>*& Check_Palette() {
  static const std::array<Rgb, 256>* palette = nullptr;
  return palette;
}

double Contrast_In(const std::array<Rgb, 256>& palette, std::uint8_t a, std::uint8_t b) {
  return Text_Check_Contrast(palette[a].data(), palette[b].data());
}

// The contrast the text has where it is seen: in the picture's own palette,
// or in the lowest of the palettes the screens show the generator's
// pictures under (and which palette that is).
double Contrast(std::uint8_t a, std::uint8_t b, int* worst_palette = nullptr) {
  if (Check_Palette() != nullptr) return Contrast_In(*Check_Palette(), a, b);
  double lowest = 0;
  bool first = true;
  for (const int n : Palettes_Shown_Under(Current_Generator())) {
    const double ratio = Contrast_In(Screens_Palette(n), a, b);
    if (first || ratio < lowest) {
      lowest = ratio;
      if (worst_palette != nullptr) *worst_palette = n;
    }
    first = false;
  }
  return lowest;
}

// Notes a text whose letters do not stand out from what they cover.
void Check_Readable(const Grid& g, int x, int y, const std::string& text, std::uint8_t color,
                    const std::vector<std::uint8_t>& grounds) {
  const Last_Stamp& last = Last();
  const bool shadowed = last.grid == &g && last.text == text && last.color != color &&
                        (last.x != x || last.y != y) && std::abs(last.x - x) <= kShadowReach &&
                        std::abs(last.y - y) <= kShadowReach;
  int counted = 0, dim = 0, worst_ground = -1;
  for (const std::uint8_t ground : grounds) {
    if (ground == 0 || ground == color) continue;
    ++counted;
    double ratio = Contrast(color, ground);
    // A shadow that stands out from the ground edges the letters.
    if (shadowed)
      ratio = std::max(ratio, std::min(Contrast(last.color, ground), Contrast(color, last.color)));
    if (ratio >= TEXT_CHECK_MIN_CONTRAST) continue;
    ++dim;
    worst_ground = ground;
  }
  if (counted == 0 || dim <= kMaxDimShare * counted) return;
  char detail[160];
  int palette = -1;
  const double worst = Contrast(color, static_cast<std::uint8_t>(worst_ground), &palette);
  char where[32] = "";
  if (palette >= 0) std::snprintf(where, sizeof where, " in palette %d", palette);
  std::snprintf(detail, sizeof detail, "colour %d on %d (%.2f:1%s) on %d of %d pixels", color,
                worst_ground, worst, where, dim, counted);
  const std::string& generator = Current_Generator();
  Dim_Texts_List().push_back((generator.empty() ? std::string() : generator + ": ") + "\"" + text +
                             "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ") of a " +
                             std::to_string(g.width) + "x" + std::to_string(g.height) +
                             " picture: " + detail);
}

}  // namespace

void Check_Text_Readable(const Grid& g, int x, int y, const std::string& text, std::uint8_t color,
                         const std::vector<std::uint8_t>& grounds) {
  Check_Readable(g, x, y, text, color, grounds);
  Last() = {&g, text, x, y, color};
}

Stamp_Palette::Stamp_Palette(const std::vector<Rgb>& colors, int start) : outer_(Check_Palette()) {
  for (std::size_t i = 0; i < colors.size() && start + static_cast<int>(i) < 256; ++i)
    colors_[static_cast<std::size_t>(start) + i] = colors[i];
  Check_Palette() = &colors_;
}

Stamp_Palette::Stamp_Palette(const std::array<Rgb, 256>& colors)
    : colors_(colors), outer_(Check_Palette()) {
  Check_Palette() = &colors_;
}

Stamp_Palette::~Stamp_Palette() {
  Check_Palette() = outer_;
}

void Stamp_Text(Grid& g, const FontStyleImage& f, int x, int y, const std::string& text,
                std::uint8_t color) {
  bool cut = false;
  const int x0 = x;
  std::vector<std::uint8_t> grounds;
  for (unsigned char c : text) {
    const auto& rows = f.glyphs[c];
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int col = 0; col < static_cast<int>(rows[r].size()); ++col) {
        const char v = rows[r][col];
        const int px = x + col, py = y + r;
        if (v < '1' || v > '8') continue;
        if (px >= 0 && py >= 0 && px < g.width && py < g.height) {
          grounds.push_back(g.at(px, py));
          g.at(px, py) = color;
        } else {
          cut = true;
        }
      }
    x += f.widths[c] + f.horizontal_spacing;
  }
  Check_Text_Readable(g, x0, y, text, color, grounds);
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

const std::vector<std::string>& Dim_Texts() {
  return Dim_Texts_List();
}

void Clear_Dim_Texts() {
  Dim_Texts_List().clear();
}

const std::vector<int>& Palettes_Shown_Under(const std::string& generator) {
  // The screens' palettes (by the number each loads): the galaxy screen 0,
  // the colony screens 1, the battle 3, the design screen 4, the main menu
  // 5, the planet summary 6, the fleet and leaders screens and the
  // diplomacy room 8, the new-game and race screens and the council chamber
  // 9, the multiplayer and hot-seat screens 11, the score screens 12.
  static const std::vector<int> every = {0, 1, 3, 4, 5, 6, 8, 9, 11, 12};
  static const std::vector<int> galaxy = {0};
  static const std::map<std::string, std::vector<int>> shown = {
      // Boxes and the game menu open over whichever screen asked; the load
      // page also over the main menu.
      {"ui boxes", every},
      {"game popup", {0, 5}},
      {"colony screen", {1}},
      {"colony board", {1}},
      {"colony combat screens", {1}},
      {"combat_screen", {3}},
      {"combat_planets", {3}},
      {"design", {4}},
      {"main menu", {5}},
      {"planet summary", {6}},
      {"fleet", {8}},
      {"leaders", {8}},
      {"officer", {8}},
      {"diplomacy", {8}},
      {"council chamber", {9}},
      {"new-game set-up", {9, 11}},
      {"race screens", {9}},
      {"multiplayer screens", {11}},
      {"score", {12}},
  };
  const auto it = shown.find(generator);
  return it != shown.end() ? it->second : galaxy;
}

std::uint8_t Ink_On(std::uint8_t face) {
  return Contrast(color::WHITE, face) >= Contrast(color::BLACK, face) ? color::WHITE : color::BLACK;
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
