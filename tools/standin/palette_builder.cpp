#include "tools/standin/palette_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/status.h"
#include "game/empire/score/score.h"

namespace standin {
namespace {

std::uint8_t C6(double v) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v * 63.0)), 0, 63));
}

// Fully saturated colour of a hue in degrees, components 0..1.
void Hue(double degrees, double& r, double& g, double& b) {
  const double h = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0) / 60.0;
  const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  r = g = b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
}

// The hues of the coloured ramps (red .. magenta) and their saturation.
constexpr double kRampHues[color::RAMP_MAGENTA + 1] = {0,   0,   30,  55,  90,  120,
                                                       160, 180, 200, 230, 265, 300};
constexpr double kRampSaturation = 0.85;

// A colour of banner colour b's hue: its brightness (0..1) and how far it
// pales toward white (0..1).
Rgb Banner_Tint(int b, double value, double pale) {
  double red, green, blue;
  Hue(kRampHues[kBannerRamps[b]], red, green, blue);
  auto shade = [&](double c) {
    return C6((1.0 - kRampSaturation * (1.0 - c)) * (1.0 - pale) * value + pale * value);
  };
  return {shade(red), shade(green), shade(blue)};
}

// The 16 shades of ramp r in a hue (saturation 0..1), dark to bright, the top
// shades paling. A banner colour's ramp keeps its shades from text_shade on
// for the empire's texts (star names, lights, the waiting screen): they rise
// from a light shade of the hue to a pale one, each reading on black and on
// the dark panels, and the darker shades stand below them.
void Ramp(std::array<Rgb, 256>& p, int r, double hue, double saturation, int text_shade = 16) {
  double red, green, blue;
  Hue(hue, red, green, blue);
  for (int s = 0; s < 16; ++s) {
    double value = 0.08 + 0.92 * s / 15.0;
    double pale = s < 11 ? 0.0 : (s - 10) * 0.12;
    if (text_shade == SHORT_RAMP_TRIPLE_SHADE) {
      // Banner colour 4: its waiting-screen colours (shades 2..4) are middle
      // shades that read on the dark panels and carry the box titles
      // printed in its lighter shades; its star names' shades are pale.
      if (s >= SHORT_RAMP_TRIPLE_SHADE && s < kBannerFirstShade[4]) {
        value = 0.5 + 0.05 * (s - SHORT_RAMP_TRIPLE_SHADE), pale = 0;
      } else if (s >= kBannerFirstShade[4]) {
        const double up =
            static_cast<double>(s - kBannerFirstShade[4]) / (15 - kBannerFirstShade[4]);
        value = 0.85 + 0.15 * up;
        pale = 0.5 + 0.35 * up;
      }
    } else if (s < text_shade) {
      if (text_shade < 16) value = 0.08 + 0.5 * s / text_shade;
    } else {
      const double up = static_cast<double>(s - text_shade) / (15 - text_shade);
      value = 0.76 + 0.24 * up;
      pale = 0.12 + 0.5 * up;
    }
    auto shade = [&](double c) {
      const double sat = 1.0 - saturation * (1.0 - c);
      return (sat * (1.0 - pale) + pale) * value;
    };
    p[color::Ramp(r, s)] = {C6(shade(red)), C6(shade(green)), C6(shade(blue))};
  }
}

const std::array<std::array<std::uint8_t, 4>, 16> kGlass = {{
    {50, 0, 0, 0},     // 0 half dark (the darkening fills)
    {75, 0, 0, 0},     // 1 deep shadow
    {40, 63, 0, 0},    // 2 red
    {40, 0, 63, 0},    // 3 green
    {40, 20, 36, 63},  // 4 blue (light: the hall of fame's names)
    {40, 63, 63, 0},   // 5 yellow
    {40, 0, 63, 63},   // 6 cyan
    {40, 63, 0, 63},   // 7 magenta
    {30, 63, 63, 63},  // 8 light haze
    {60, 63, 63, 63},  // 9 bright haze
    {50, 63, 32, 0},   // 10 orange
    {50, 32, 32, 32},  // 11 gray
    {60, 0, 8, 40},    // 12 deep blue
    {70, 50, 0, 0},    // 13 deep red
    {70, 0, 40, 0},    // 14 deep green
    {50, 63, 48, 16},  // 15 gold
}};

// --- Pointer drawing -------------------------------------------------------

void Plot(Grid& g, int x, int y, std::uint8_t c) {
  if (x >= 0 && y >= 0 && x < g.width && y < g.height) g.at(x, y) = c;
}

void Line(Grid& g, int x0, int y0, int x1, int y1, std::uint8_t c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(g, x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Circle(Grid& g, int cx, int cy, int radius, std::uint8_t c) {
  for (int a = 0; a < 360; a += 2) {
    const double t = a * M_PI / 180.0;
    Plot(g, cx + static_cast<int>(std::lround(radius * std::cos(t))),
         cy + static_cast<int>(std::lround(radius * std::sin(t))), c);
  }
}

Grid Arrow() {
  Grid g = Ascii_Grid({
      "1.......................", "11......................", "151.....................",
      "1551....................", "15551...................", "155551..................",
      "1555551.................", "15555551................", "155555551...............",
      "1555555551..............", "15555511111.............", "1551551.................",
      "151.1551................", "11..1551................", "1....1551...............",
      ".....1551...............", "......11................", "........................",
      "........................", "........................", "........................",
      "........................", "........................", "........................",
  });
  return g;
}

// An arrow from the centre in direction d (0 north, clockwise by 45 degrees).
Grid Direction_Arrow(int d) {
  Grid g(POINTER_IMAGE_SIZE, POINTER_IMAGE_SIZE);
  const double t = d * M_PI / 4.0;
  const double ux = std::sin(t), uy = -std::cos(t);
  auto pt = [&](double along, double across, int& x, int& y) {
    x = 12 + static_cast<int>(std::lround(along * ux - across * uy));
    y = 12 + static_cast<int>(std::lround(along * uy + across * ux));
  };
  int x0, y0, x1, y1, hx, hy;
  for (double w : {-0.5, 0.0, 0.5}) {
    pt(-7, w, x0, y0);
    pt(8, w, x1, y1);
    Line(g, x0, y0, x1, y1, color::WHITE);
  }
  pt(9, 0, x1, y1);
  for (int side : {-1, 1}) {
    pt(3, 5 * side, hx, hy);
    Line(g, x1, y1, hx, hy, color::WHITE);
  }
  Outline(g);
  return g;
}

// A magnifier whose lens is centred on (m, m).
Grid Magnifier(std::uint8_t c, bool plus, int m = 9) {
  Grid g(POINTER_IMAGE_SIZE, POINTER_IMAGE_SIZE);
  const int d = m - 9;
  Circle(g, m, m, 6, c);
  Circle(g, m, m, 7, c);
  Line(g, 14 + d, 14 + d, std::min(21 + d, 22), std::min(21 + d, 22), c);
  Line(g, 15 + d, 14 + d, std::min(21 + d, 22), std::min(20 + d, 21), c);
  Line(g, 14 + d, 15 + d, std::min(20 + d, 21), std::min(21 + d, 22), c);
  if (plus) {
    Line(g, m - 3, m, m + 3, m, c);
    Line(g, m, m - 3, m, m + 3, c);
  }
  Outline(g);
  return g;
}

Grid Clock(int phase) {
  Grid g(POINTER_IMAGE_SIZE, POINTER_IMAGE_SIZE);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if ((x - 12) * (x - 12) + (y - 12) * (y - 12) <= 81) g.at(x, y) = color::WHITE;
  Circle(g, 12, 12, 10, color::GOLD);
  Line(g, 12, 12, 12, 6, color::BLACK);
  const double t = phase * M_PI / 2.0;
  Line(g, 12, 12, 12 + static_cast<int>(std::lround(8 * std::sin(t))),
       12 - static_cast<int>(std::lround(8 * std::cos(t))), color::RED);
  Outline(g);
  return g;
}

}  // namespace

void Outline(Grid& g) {
  Grid out = g;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      if (g.at(x, y) != 0) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < g.width && ny < g.height && g.at(nx, ny) != 0 &&
            g.at(nx, ny) != color::BLACK)
          out.at(x, y) = color::BLACK;
      }
    }
  g = out;
}

std::array<Rgb, 256> Standard_Palette(int n) {
  std::array<Rgb, 256> p{};
  const Rgb plain[16] = {{0, 0, 0},    {0, 0, 0},    {16, 16, 16}, {32, 32, 32},
                         {48, 48, 48}, {63, 63, 63}, {50, 8, 8},   {8, 50, 8},
                         {8, 8, 50},   {60, 56, 8},  {8, 50, 56},  {48, 8, 48},
                         {60, 36, 4},  {32, 20, 8},  {32, 44, 63}, {63, 48, 16}};
  std::copy(std::begin(plain), std::end(plain), p.begin());
  Ramp(p, color::RAMP_GRAY, 0, 0.0);
  for (int r = color::RAMP_RED; r <= color::RAMP_MAGENTA; ++r) {
    int text_shade = 16;
    for (int b = 0; b < 8; ++b)
      if (kBannerRamps[b] == r)
        text_shade = b == 4 ? SHORT_RAMP_TRIPLE_SHADE : kBannerFirstShade[b];
    Ramp(p, r, kRampHues[r], kRampSaturation, text_shade);
  }
  Ramp(p, color::RAMP_BROWN, 28, 0.6);
  // The accent ramp's upper shades are texts too (the colony screen's lines
  // and labels); over the main screen's palette the research panel prints
  // its lines from shade 3 on, on its dark ground.
  Ramp(p, color::RAMP_ACCENT, 210 + 37 * n, 0.7, n == 0 ? 3 : 5);
  for (int g = 0; g < 16; ++g) p[240 + g] = {kGlass[g][1], kGlass[g][2], kGlass[g][3]};
  if (n == RACE_SCREENS_PALETTE) {
    // The race pick screen prints its option lines in fixed colours with
    // shadows in 119: normal lines 149 over 145, unavailable ones 145 over
    // 137, chosen ones 157. Normal lines are light, unavailable ones dimmer
    // but legible, shadows dark; the race screens' pictures leave these
    // three colours alone.
    p[RACE_OPTION_SHADOW] = {2, 3, 10};
    p[RACE_OPTION_UNAVAILABLE] = {24, 30, 38};
    p[RACE_OPTION_NORMAL] = {44, 52, 60};
  }
  if (n == COMBAT_SCREEN_PALETTE) {
    // The rising damage figures fade with age, each column in a hue of its
    // own (hull rose, shields cyan, biological toll green), from nearly white
    // to a pale shade: light enough to read over black and over their dark
    // shadow where they cross a ship; the battle's art keeps off them.
    const double column_hues[DAMAGE_MESSAGE_COLUMNS] = {320, 185, 120};
    bool lit[256] = {};
    for (int age = 0; age < DAMAGE_MESSAGE_FRAMES; ++age) {
      for (int column = 0; column < DAMAGE_MESSAGE_COLUMNS; ++column) {
        const int c = DAMAGE_MESSAGE_COLORS[age][column][1];
        if (lit[c]) continue;
        lit[c] = true;
        double red, green, blue;
        Hue(column_hues[column], red, green, blue);
        const double fade = static_cast<double>(age) / (DAMAGE_MESSAGE_FRAMES - 1);
        const double value = 1.0 - 0.05 * fade, pale = 0.8 - 0.1 * fade;
        auto shade = [&](double x) { return (x * (1.0 - pale) + pale) * value; };
        p[c] = {C6(shade(red)), C6(shade(green)), C6(shade(blue))};
      }
    }
    // The battle panel's lists print a mount that can fire, a held mount
    // and the no-specials line in colours of ramps whose lower shades the
    // panel's art leaves alone: lit here so that they read on the dark list.
    p[STATUS_CAN_FIRE_COLOR] = {16, 63, 16};
    p[STATUS_HELD_COLOR] = {63, 42, 10};
    p[STATUS_COMBAT_GREEN] = {20, 58, 20};
    // The status areas' lines, a light gray over the dark areas.
    p[STATUS_PANEL_TEXT_COLOR] = {52, 54, 56};
  }
  if (n == MULTIPLAYER_PALETTE) {
    const std::array<Rgb, 256> shared = p;
    for (int b = 0; b < 8; ++b)
      for (int k = 0; k < MP_PLAYER_COLOR_COUNT; ++k)
        p[MP_PLAYER_FIRST_COLOR + MP_PLAYER_COLOR_COUNT * b + k] =
            shared[color::Ramp(kBannerRamps[b], kMpPlayerShades[k])];
    // The screens' own lines, from the pulsing one's first colour to the
    // lightest: pale blues that read on the dark panels at every step of
    // the pulse.
    for (int k = 0; k < MP_TEXT_PULSE_COLORS; ++k)
      p[MP_TEXT_PULSE + k] = {static_cast<std::uint8_t>(30 + 4 * k),
                              static_cast<std::uint8_t>(38 + 4 * k),
                              static_cast<std::uint8_t>(std::min(58 + 2 * k, 63))};
  }
  if (n == SCORE_PALETTE) {
    // The score screens print their lines in 210 edged with 208, the dots
    // leading to the figures in 209: light tans over the dark page.
    p[SCORE_TEXT_EDGE] = {12, 8, 4};
    p[SCORE_TEXT_EDGE + 1] = {44, 36, 24};
    p[SCORE_TEXT_EDGE + 2] = {60, 54, 42};
    // The races' chips among the colonists: deep shades of hues apart, under
    // the light initials (the glass tints stay).
    for (int r = 0; r < SCORE_RACE_CHIPS; ++r) {
      if (SCORE_RACE_CHIP_COLORS[r] >= 240) continue;
      double red, green, blue;
      Hue(360.0 * r / SCORE_RACE_CHIPS, red, green, blue);
      p[SCORE_RACE_CHIP_COLORS[r]] = {C6(0.08 + 0.3 * red), C6(0.08 + 0.25 * green),
                                      C6(0.08 + 0.35 * blue)};
    }
  }
  if (n == PLANET_SUMMARY_PALETTE) {
    // A row of another empire's colony and the star framed on the small map
    // take the banner's shades; the unowned star's frame keeps its colour,
    // the dark letters the confirmation boxes print on their light page.
    // The shades rise from dark to light keeping the hue strong: the pale
    // tops of the shared ramps would leave the lighter ones (orange above
    // all) hardly a hue.
    static constexpr double kValue[PLANET_SUMMARY_BANNER_COLORS] = {0.3, 0.45, 0.6, 0.9, 1.0, 1.0};
    static constexpr double kPale[PLANET_SUMMARY_BANNER_COLORS] = {0, 0, 0.05, 0.2, 0.3, 0.45};
    const Rgb unowned = p[PLANET_SUMMARY_UNOWNED_FRAME];
    for (int b = 0; b < 8; ++b)
      for (int k = 0; k < PLANET_SUMMARY_BANNER_COLORS; ++k)
        p[PLANET_SUMMARY_BANNER_FIRST + PLANET_SUMMARY_BANNER_COLORS * b + k] =
            Banner_Tint(b, kValue[k], kPale[k]);
    p[PLANET_SUMMARY_UNOWNED_FRAME] = unowned;
  }
  if (n == DIPLOMACY_PALETTE) {
    // Light, so that the title reads over the darkest walls.
    for (int b = 0; b < 8; ++b) p[DIPLOMACY_TITLE_COLORS[b]] = Banner_Tint(b, 1.0, 0.45);
  }
  if (n == MAIN_MENU_PALETTE) {
    p[LOAD_SLOT_HIGHLIGHT_EDGE] = {16, 24, 40};
    p[LOAD_SLOT_HIGHLIGHT] = {40, 54, 63};
  }
  return p;
}

std::array<std::array<std::uint8_t, 4>, 16> Standard_Glass_Colors() {
  return kGlass;
}

Grid Pointer_Image(int image) {
  Grid g(POINTER_IMAGE_SIZE, POINTER_IMAGE_SIZE);
  switch (image) {
    case 1:
      return Arrow();
    case 2:  // the arrow with a small cross: it points with its tip
      g = Arrow();
      Line(g, 17, 13, 17, 21, color::WHITE);
      Line(g, 13, 17, 21, 17, color::WHITE);
      Outline(g);
      return g;
    case 3:  // grapple: a ring with three hooks
      Circle(g, 12, 9, 4, color::LIGHT_GRAY);
      Line(g, 12, 13, 12, 21, color::LIGHT_GRAY);
      Line(g, 12, 21, 6, 16, color::LIGHT_GRAY);
      Line(g, 12, 21, 18, 16, color::LIGHT_GRAY);
      Outline(g);
      return g;
    case 12:
      Circle(g, 12, 12, 8, color::RED);
      Line(g, 12, 1, 12, 8, color::RED);
      Line(g, 12, 16, 12, 23, color::RED);
      Line(g, 1, 12, 8, 12, color::RED);
      Line(g, 16, 12, 23, 12, color::RED);
      Outline(g);
      return g;
    case 13:
      return Magnifier(color::WHITE, false);
    case 14:
      return Magnifier(color::GRAY, false);
    case 19:
      return Magnifier(color::WHITE, true);
    case 20: {
      g = Arrow();
      Line(g, 14, 3, 14, 12, color::WHITE);
      for (int y = 3; y <= 7; ++y) Line(g, 15, y, 21, y, color::RED);
      Outline(g);
      return g;
    }
    default:
      break;
  }
  if (image >= 4 && image <= 11) return Direction_Arrow(image - 4);
  if (image >= 15 && image <= 18) return Clock(image - 15);
  return g;
}

Grid Battle_Pointer_Image(int image) {
  constexpr int kCentre = POINTER_IMAGE_SIZE / 2;
  Grid g(POINTER_IMAGE_SIZE, POINTER_IMAGE_SIZE);
  switch (image) {
    case 2:  // nothing to order here: an open cross on its centre
      for (int side : {-1, 1}) {
        Line(g, kCentre + 3 * side, kCentre, kCentre + 7 * side, kCentre, color::WHITE);
        Line(g, kCentre, kCentre + 3 * side, kCentre, kCentre + 7 * side, color::WHITE);
      }
      g.at(kCentre, kCentre) = color::WHITE;
      Outline(g);
      return g;
    case 13:
      return Magnifier(color::WHITE, false, kCentre);
    case 14:
      return Magnifier(color::GRAY, false, kCentre);
    default:
      return Pointer_Image(image);
  }
}

std::vector<std::uint8_t> Palette_Entry(int n) {
  std::vector<std::uint8_t> out;
  out.reserve(PALETTE_ENTRY_SIZE);
  for (const Rgb& c : Standard_Palette(n)) {
    out.push_back(0);
    out.insert(out.end(), c.begin(), c.end());
  }
  for (int image = 1; image <= POINTER_IMAGE_COUNT; ++image) {
    const Grid g = n == COMBAT_SCREEN_PALETTE ? Battle_Pointer_Image(image) : Pointer_Image(image);
    out.insert(out.end(), g.pixels.begin(), g.pixels.end());
  }
  return out;
}

}  // namespace standin
