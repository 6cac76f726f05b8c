// Stand-in art of the star-system display: plain shapes in the interface
// colours, planets drawn as discs of their climate's colours with a feature
// that turns with the frames, and masks that darken the side away from the
// sun.
#include "tools/standin/gen/system_display_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/standin/font_builder.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// The same count serves as both the rotation frames of a planet and the sun directions of a
// shading mask.
constexpr int PLANET_FRAMES = 32;
// Each orbit ring and asteroid-belt frame is drawn on a canvas of this size, with the ellipses
// centred on RING_CENTRE_X and RING_CENTRE_Y.
constexpr int RING_WIDTH = 288;
constexpr int RING_HEIGHT = 154;
constexpr double RING_CENTRE_X = 145.0;
constexpr double RING_CENTRE_Y = 78.0;
// The orbit ellipses' radii in tenths of a pixel (orbit k uses row k + 1).
constexpr int ORBIT_RADII[7][2] = {{225, 118},  {464, 242},  {704, 372}, {949, 502},
                                   {1199, 632}, {1423, 751}, {1650, 873}};
// These are the disc diameters in pixels for planet sizes 0..4. Sizes 2 and 3 share 22, so their
// masks come out the same.
constexpr int PLANET_SIZES[5] = {19, 20, 22, 22, 24};
// Banner colours of the eight players (main_palette_player_colors).
constexpr std::uint8_t PLAYER_COLORS[8] = {73, 98, 110, 32, 62, 148, 45, 85};

// Climate colours (6-bit): the surface and its turning feature.
struct Climate_Colors {
  // Colour components are on the 0..63 scale that C clamps to.
  Rgb base;
  Rgb feature;
};
// The index is the climate, and it places the planet at buffer0 entry 92 + climate * 5 + size.
constexpr Climate_Colors CLIMATES[10] = {
    {{30, 40, 8}, {50, 56, 10}},   // toxic
    {{36, 16, 44}, {58, 40, 60}},  // radiated
    {{30, 28, 26}, {44, 42, 40}},  // barren
    {{50, 36, 16}, {60, 50, 30}},  // desert
    {{44, 50, 56}, {60, 62, 63}},  // tundra
    {{8, 20, 50}, {24, 40, 60}},   // ocean
    {{14, 30, 14}, {30, 44, 20}},  // swamp
    {{44, 30, 18}, {54, 42, 28}},  // arid
    {{10, 24, 52}, {16, 46, 16}},  // terran
    {{20, 52, 20}, {44, 62, 40}},  // gaia
};

std::uint8_t C(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 63));
}

// A pixel is inside when its centre lies within d / 2 of the middle. Pixels within 1.2 of the edge
// take the rim colour, and pixels outside stay 0. For d = 30, distances from 13.8 to 15 form the
// rim.
Grid Disc(int d, std::uint8_t color, std::uint8_t rim) {
  Grid g(d, d, 0);
  const double r = d / 2.0;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      const double dx = x + 0.5 - r, dy = y + 0.5 - r;
      const double q = std::sqrt(dx * dx + dy * dy);
      if (q <= r) g.at(x, y) = q >= r - 1.2 ? rim : color;
    }
  return g;
}

// A rotating planet: colours 1..4 the surface dark to bright, 5..8 the
// feature, from the picture's own palette.
Bytes Rotating_Planet(int size, const Climate_Colors& colors, bool banded) {
  // The eight colours are written from index 1, so the pixels below use 1..8 and keep 0 for
  // outside the disc.
  Picture_Desc desc;
  desc.key_interval = 1;
  desc.palette_start = 1;
  for (int i = 0; i < 4; ++i) {
    // The scales run 0.55, 0.70, 0.85 and 1.00, so colour 1 is the darkest. Ocean's base (8, 20,
    // 50) gives colour 1 = (4, 11, 27) and colour 4 = (8, 20, 50).
    const double f = 0.55 + 0.15 * i;
    desc.palette.push_back({C(static_cast<int>(colors.base[0] * f)),
                            C(static_cast<int>(colors.base[1] * f)),
                            C(static_cast<int>(colors.base[2] * f))});
  }
  for (int i = 0; i < 4; ++i) {
    const double f = 0.55 + 0.15 * i;
    desc.palette.push_back({C(static_cast<int>(colors.feature[0] * f)),
                            C(static_cast<int>(colors.feature[1] * f)),
                            C(static_cast<int>(colors.feature[2] * f))});
  }
  const double r = size / 2.0;
  for (int f = 0; f < PLANET_FRAMES; ++f) {
    Grid g(size, size, 0);
    // The turn adds 2π / 32 per frame, so frame 8 is a quarter turn.
    const double turn = 2.0 * M_PI * f / PLANET_FRAMES;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double dx = (x + 0.5 - r) / r, dy = (y + 0.5 - r) / r;
        const double q = dx * dx + dy * dy;
        if (q > 1.0) continue;
        // z is the height of a unit sphere over the pixel. The shade int(z * 3.99) is 3 at the
        // centre and falls to 0 at the limb.
        const double z = std::sqrt(1.0 - q);
        const int shade = std::clamp(static_cast<int>(z * 3.99), 0, 3);
        bool feature;
        if (banded) {
          // The banded planet has horizontal stripes, four to each radius. Adding f / 8 flips
          // their parity at frames 8, 16 and 24, so the stripes swap colours every eighth frame.
          feature = static_cast<int>((dy + 1.0) * 4.0 + f / 8) % 2 == 0;
        } else {
          // The feature follows the sphere's longitude, so it slides across the disc as the turn
          // grows. Because sin(2 * longitude) repeats every half turn, the pattern comes back
          // after 16 frames.
          const double longitude = std::atan2(dx, z) + turn;
          feature = std::sin(longitude * 2.0) * std::cos(dy * 2.5) > 0.35;
        }
        // Surface pixels take colours 1..4 by shade, and feature pixels take 5..8.
        g.at(x, y) = static_cast<std::uint8_t>(1 + shade + (feature ? 4 : 0));
      }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// The shading mask of a planet size: frame d darkens the side away from the
// sun for the direction index d (mask values 1..8, darker further away).
Bytes Shading_Mask(int size) {
  Picture_Desc desc;
  desc.key_interval = 1;
  const double r = size / 2.0;
  for (int d = 0; d < PLANET_FRAMES; ++d) {
    Grid g(size, size, 0);
    // The half-step offset centres direction d half a frame earlier. At an angle of 0, the sun
    // vector (sx, sy) is (-1, 0), to the left.
    const double angle = (d - 0.5) * 2.0 * M_PI / PLANET_FRAMES;
    const double sx = -std::cos(angle), sy = std::sin(angle);  // toward the sun
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double dx = (x + 0.5 - r) / r, dy = (y + 0.5 - r) / r;
        if (dx * dx + dy * dy > 1.0) continue;
        const double lit = dx * sx + dy * sy;
        // Pixels facing the sun with lit of 0.3 or more get 0, meaning no darkening. The disc
        // centre (lit 0) gets int(1.8) = 1, and the far edge (lit -1) gets int(7.8) = 7.
        const int m = std::clamp(static_cast<int>((0.3 - lit) * 6.0), 0, 8);
        g.at(x, y) = static_cast<std::uint8_t>(m);
      }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// Plots 720 / step single points around the ring centre, each rounded to the nearest pixel. A step
// of 2 gives 360 points, which makes a dotted outline. Points off the canvas are dropped.
void Ellipse(Grid& g, double rx, double ry, std::uint8_t color, int step) {
  const int points = 720;
  for (int i = 0; i < points; i += step) {
    const double t = 2.0 * M_PI * i / points;
    const int x = static_cast<int>(std::lround(RING_CENTRE_X + rx * std::cos(t)));
    const int y = static_cast<int>(std::lround(RING_CENTRE_Y + ry * std::sin(t)));
    if (x >= 0 && y >= 0 && x < g.width && y < g.height) g.at(x, y) = color;
  }
}

// Orbit k uses radii row k + 1, so orbit 0 is 46.4 by 24.2 pixels. Row 0 is not used here.
Bytes Orbit_Ring(int orbit) {
  Grid g(RING_WIDTH, RING_HEIGHT, 0);
  Ellipse(g, ORBIT_RADII[orbit + 1][0] / 10.0, ORBIT_RADII[orbit + 1][1] / 10.0,
          color::Ramp(color::RAMP_GRAY, 6), 2);
  return Write_Sprite(g);
}

// Frame k is the belt of orbit k, using radii row k + 1.
Bytes Asteroid_Belts() {
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int orbit = 0; orbit < 5; ++orbit) {
    Grid g(RING_WIDTH, RING_HEIGHT, 0);
    const double rx = ORBIT_RADII[orbit + 1][0] / 10.0, ry = ORBIT_RADII[orbit + 1][1] / 10.0;
    for (int i = 0; i < 240; ++i) {
      const double t = 2.0 * M_PI * i / 240;
      // (i * 37) % 7 - 3 moves each point in or out by up to 2.7 pixels, and half that amount
      // vertically. For i = 1 the offset is -0.9.
      const double wobble = ((i * 37) % 7 - 3) * 0.9;
      const int x = static_cast<int>(std::lround(RING_CENTRE_X + (rx + wobble) * std::cos(t)));
      const int y =
          static_cast<int>(std::lround(RING_CENTRE_Y + (ry + wobble * 0.5) * std::sin(t)));
      if (x >= 0 && y >= 0 && x < g.width && y < g.height) {
        // The shades cycle 8..12 from point to point.
        g.at(x, y) = color::Ramp(color::RAMP_BROWN, 8 + (i % 5));
      }
    }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// spectral_class must be 0..6 to index cores and rims. The size cycles 30, 34, 38 with class mod
// 3: class 4 gives d = 34, with a 17-pixel core at offset 8.
Bytes Sun(int spectral_class) {
  const std::uint8_t cores[7] = {color::Ramp(color::RAMP_SKY, 14),
                                 color::WHITE,
                                 color::Ramp(color::RAMP_YELLOW, 14),
                                 color::Ramp(color::RAMP_ORANGE, 13),
                                 color::Ramp(color::RAMP_RED, 12),
                                 color::Ramp(color::RAMP_BROWN, 9),
                                 color::BLACK};
  const std::uint8_t rims[7] = {
      color::Ramp(color::RAMP_SKY, 9),    color::LIGHT_GRAY,
      color::Ramp(color::RAMP_YELLOW, 9), color::Ramp(color::RAMP_ORANGE, 8),
      color::Ramp(color::RAMP_RED, 7),    color::Ramp(color::RAMP_BROWN, 5),
      color::Ramp(color::RAMP_VIOLET, 10)};
  const int d = 30 + (spectral_class % 3) * 4;
  Grid g = Disc(d, cores[spectral_class], rims[spectral_class]);
  // A brighter core.
  const Grid core =
      Disc(d / 2, spectral_class == 6 ? color::BLACK : color::WHITE, cores[spectral_class]);
  for (int y = 0; y < core.height; ++y)
    for (int x = 0; x < core.width; ++x)
      if (core.at(x, y) != 0) g.at(x + d / 4, y + d / 4) = core.at(x, y);
  return Write_Sprite(g);
}

// The pole is the gray column 0. An outpost gets a pennant narrowing from 5 columns at row 0 to 1
// at row 4. A colony gets an 8 by 6 banner edged in black on top, bottom and the fly, but not next
// to the pole.
Bytes Flag(std::uint8_t color, bool outpost) {
  Grid g(9, 12, 0);
  for (int y = 0; y < 12; ++y) g.at(0, y) = color::LIGHT_GRAY;
  if (outpost) {
    for (int y = 0; y < 5; ++y)
      for (int x = 1; x <= 5 - y && x < 9; ++x) g.at(x, y) = color;
  } else {
    for (int y = 0; y < 6; ++y)
      for (int x = 1; x < 9; ++x) g.at(x, y) = (x == 8 || y == 0 || y == 5) ? color::BLACK : color;
  }
  return Write_Sprite(g);
}

// Two circles of radius 14.5 and 13.5 around (15.5, 15.5) give a two-pixel ring that stays inside
// 1..30. Each 80 of the 720 steps (40°) take the next of colours 73..81.
Bytes Highlight_Ring() {
  Grid g(32, 32, 0);
  for (int a = 0; a < 720; ++a) {
    const double t = 2.0 * M_PI * a / 720;
    for (int w = 0; w < 2; ++w) {
      const int x = static_cast<int>(std::lround(15.5 + (14.5 - w) * std::cos(t)));
      const int y = static_cast<int>(std::lround(15.5 + (14.5 - w) * std::sin(t)));
      g.at(x, y) = static_cast<std::uint8_t>(73 + (a / 80) % 9);
    }
  }
  return Write_Sprite(g);
}

// The label is centred across at width / 2, and its top sits at (height - base_height) / 2 so that
// the text is centred down the box. style indexes Stand_In_Font_Styles.
Bytes Labelled_Box(int width, int height, std::uint8_t face, std::uint8_t frame, std::uint8_t ink,
                   const std::string& label, int style) {
  Grid g(width, height, face);
  Frame(g, 0, 0, width - 1, height - 1, frame);
  const auto styles = Stand_In_Font_Styles();
  const FontStyleImage& f = styles[static_cast<std::size_t>(style)];
  Stamp_Centered(g, f, width / 2, (height - f.base_height) / 2, label, ink);
  return Write_Sprite(g);
}

Bytes Ship_Icon(std::uint8_t color, int shape) {
  Grid g(14, 10, 0);
  for (int x = 0; x < 14; ++x) {
    // Shape 0 is a wedge whose half height falls from 5 at x = 0 to 1 at x = 13 (x = 7 gives 3,
    // rows 2..8). Any other shape is a diamond peaking mid-width. The y < 10 test keeps the
    // tallest column inside the grid.
    const int half = shape == 0 ? 5 - (x * 5) / 14 : (x < 7 ? x / 2 + 1 : (13 - x) / 2 + 1);
    for (int y = 5 - half; y <= 5 + half && y < 10; ++y) {
      if (y < 0) continue;
      const bool edge = y == 5 - half || y == 5 + half || x == 0 || x == 13;
      g.at(x, y) = edge ? color::BLACK : color;
    }
  }
  return Write_Sprite(g);
}

// A monster of the display's icon row: a creature as tall as the row, a body
// in its colour with two white eyes and legs below, so that it stands out of
// the ships' small arrows as the thing to click. The body's shape follows
// the kind (round, long, spiked), so that two monsters tell apart.
Bytes Monster_Icon(std::uint8_t color, int kind) {
  constexpr int W = 24, H = 22;
  Grid g(W, H, 0);
  // Kind mod 3 sets the body: 1 is a wide, flat oval of 11 by 6.5, and the others are a rounder 9
  // by 8. The outer 30% of the oval's d is drawn black as its outline.
  const double rx = kind % 3 == 1 ? 11.0 : 9.0, ry = kind % 3 == 1 ? 6.5 : 8.0;
  const double cx = 11.5, cy = 9.0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d <= 1.0) g.at(x, y) = d > 0.7 ? color::BLACK : color;
    }
  }
  if (kind % 3 == 2) {
    // Spikes on the back.
    for (int k = 0; k < 4; ++k) {
      // Spikes stand at x = 5, 9, 13 and 17 in rows 0..2, above the round body's top at row 1.
      const int x = 5 + k * 4;
      for (int y = 0; y < 3; ++y) g.at(x, y) = color::BLACK;
    }
  }
  // Legs.
  for (int k = 0; k < 4; ++k) {
    const int x = 4 + k * 5;
    // Each leg starts at row 16 and leans one column right every three rows. Columns are clamped
    // so that the rightmost leg stays inside the grid.
    for (int y = 16; y < H; ++y) g.at(std::min(x + (y - 16) / 3, W - 1), y) = color::BLACK;
  }
  for (int e = 0; e < 2; ++e) {
    // The eyes are 3 by 3 white squares centred on x = 8 and 14, each with a black pupil at row 6.
    const int ex = 8 + e * 6;
    Fill(g, ex - 1, 5, ex + 1, 7, color::WHITE);
    g.at(ex, 6) = color::BLACK;
  }
  return Write_Sprite(g);
}

// The display's frame: a title band, the black planet area and the icon row.
Bytes Display_Frame() {
  // The frame is a gold and brown double border around a dark gray face. The black planet area
  // runs from (13, 47) to (332, 229), and a darker gray icon row runs along the bottom.
  Grid g(346, 266, color::DARK_GRAY);
  Frame(g, 0, 0, 345, 265, color::GOLD);
  Frame(g, 1, 1, 344, 264, color::Ramp(color::RAMP_BROWN, 6));
  Fill(g, 13, 47, 332, 229, color::BLACK);
  Frame(g, 12, 46, 333, 230, color::GRAY);
  Fill(g, 13, 233, 258, 260, color::Ramp(color::RAMP_GRAY, 3));
  return Write_Sprite(g);
}

}  // namespace

void Add_System_Display_Pictures(std::vector<Bytes>& buffer0) {
  // The list is padded to 288 entries with 1 by 1 sprites so that every index written below
  // exists. Entries not written here (such as 74, 76, 90 and 148..272) keep whatever they held.
  if (buffer0.size() < 288) buffer0.resize(288, Write_Sprite(Grid(1, 1, 1)));
  for (int b = 0; b < 8; ++b) {
    // Colony flags go to entries 35..42 and outpost flags to 43..50, each indexed by banner.
    buffer0[35 + b] = Flag(PLAYER_COLORS[b], false);
    buffer0[43 + b] = Flag(PLAYER_COLORS[b], true);
  }
  buffer0[73] = Display_Frame();
  buffer0[75] = Highlight_Ring();
  for (int o = 0; o < 5; ++o) buffer0[77 + o] = Orbit_Ring(o);
  buffer0[82] = Labelled_Box(64, 18, color::Ramp(color::RAMP_GRAY, 12), color::GOLD, color::BLACK,
                             "Close", 1);
  for (int c = 0; c < 7; ++c) buffer0[83 + c] = Sun(c);
  buffer0[91] = Asteroid_Belts();
  for (int climate = 0; climate < 10; ++climate) {
    for (int size = 0; size < 5; ++size) {
      // For example, terran (climate 8) at size 2 lands at 92 + 40 + 2 = 134.
      buffer0[92 + climate * 5 + size] =
          Rotating_Planet(PLANET_SIZES[size], CLIMATES[climate], false);
    }
  }
  // Entry 142 is the banded planet at the largest size with its own colours. The manifest lists it
  // as the gas giant.
  buffer0[142] = Rotating_Planet(PLANET_SIZES[4], {{44, 32, 20}, {58, 50, 36}}, true);
  for (int size = 0; size < 5; ++size) buffer0[143 + size] = Shading_Mask(PLANET_SIZES[size]);
  // Entries 273..280 are the banners' ship icons. Entry 281, in red, is the attackers' icon.
  for (int b = 0; b < 8; ++b) buffer0[273 + b] = Ship_Icon(PLAYER_COLORS[b], 0);
  buffer0[281] = Ship_Icon(color::Ramp(color::RAMP_RED, 5), 0);
  for (int m = 0; m < 6; ++m) {
    // The six monsters alternate between RAMP_MAGENTA and the ramp after it, with shades 8..13.
    // Their kind is m, so the shapes run round, long, spiked, round, long, spiked.
    buffer0[282 + m] = Monster_Icon(
        static_cast<std::uint8_t>(color::Ramp(color::RAMP_MAGENTA + (m % 2), 8 + m)), m);
  }
}

namespace {
ManifestRegistration system_display_manifest({
    {"BUFFER0.LBX", 35, 50, Kind::Picture,
     "colony and outpost flags by banner (Draw_System_Display_Popup)"},
    {"BUFFER0.LBX", 75, 75, Kind::Picture, "planet highlight ring (Draw_System_Display_Popup)"},
    {"BUFFER0.LBX", 77, 81, Kind::Picture, "orbit rings (Draw_System_Display_Popup)"},
    {"BUFFER0.LBX", 83, 89, Kind::Picture, "suns by spectral class (Draw_System_Display_Popup)"},
    {"BUFFER0.LBX", 91, 91, Kind::Picture,
     "asteroid belts, a frame per orbit (Draw_System_Display_Popup)"},
    {"BUFFER0.LBX", 92, 142, Kind::Picture,
     "rotating planets by climate and size, gas giant (Load_New_System_Display)"},
    {"BUFFER0.LBX", 143, 147, Kind::Picture, "planet shading masks by size (Remap_Draw_With_Mask)"},
    {"BUFFER0.LBX", 273, 287, Kind::Picture,
     "system display ship icons of empires, attackers, monsters"},
});
}  // namespace

}  // namespace standin
