// The planets of the battlefield, "CMBTPLNT.LBX": per climate the five
// sizes of planet, each as large as the battle grid's room for it, with a
// surface of the climate's own pattern (toxic swirls, craters, dunes, polar
// caps, seas and continents, clouds) and its name across it, painted in the
// planet colours 224..235 and lit from the upper left; the owner's lights
// dot the night side in 236..239. The sixth entry of a climate carries its
// colours. The attackers' home (60, its status picture 61, its colours 62)
// is a dark red world netted with lights. "COMBAT.LBX" gains the owners'
// lights by banner and planet size.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/planet_art.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/combat_planets.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// Picture sizes by planet size: the planet's centre falls where the battle
// grid puts it (twice its centre offset; size 2 drawn 9 and 7 pixels in).
constexpr int kWidth[COMBAT_PLANET_SIZES] = {60, 80, 102, 140, 160};
constexpr int kHeight[COMBAT_PLANET_SIZES] = {60, 80, 106, 140, 160};
constexpr int kHomeSize = 2;

constexpr const char* kClimateNames[COMBAT_PLANET_CLIMATES] = {
    "Toxic", "Radiated", "Barren", "Desert", "Tundra", "Ocean", "Swamp", "Arid", "Terran", "Gaia"};
// The climates' hues (6-bit, at full light).
constexpr Rgb kClimateHue[COMBAT_PLANET_CLIMATES] = {
    {40, 58, 12}, {58, 30, 60}, {44, 42, 40}, {63, 48, 20}, {50, 58, 63},
    {14, 30, 63}, {22, 46, 26}, {58, 40, 24}, {20, 46, 60}, {28, 63, 30}};
constexpr Rgb kHomeHue = {56, 12, 10};
constexpr Rgb kLightHue = {63, 60, 36};

const FontStyleImage& Label_Style() {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[0];
}

// A smooth deterministic noise over the plane, 0..1.
double Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

double Noise(double x, double y, int seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// The climate's surface at (u, v) on the disc (-1..1 each): a shade offset
// of -4..+4 laid over the lighting.
int Surface(int climate, double u, double v) {
  const double n = Noise(u * 4 + 10, v * 4 + 10, climate);
  switch (climate) {
    case 0:  // swirling bands
      return static_cast<int>(3 * std::sin(v * 9 + 2 * std::sin(u * 4)));
    case 1:    // pitted and glowing
    case 2: {  // craters
      for (int k = 0; k < 7; ++k) {
        const double cx = Hash(k, 1, climate) * 1.4 - 0.7, cy = Hash(k, 2, climate) * 1.4 - 0.7;
        const double r = 0.12 + 0.18 * Hash(k, 3, climate);
        const double d = std::hypot(u - cx, v - cy);
        if (d < r) return d > r * 0.75 ? 3 : -3;
      }
      return climate == 1 ? static_cast<int>(n * 4) - 2 : 0;
    }
    case 3:  // dunes
      return static_cast<int>(2.5 * std::sin(v * 14 + 3 * n));
    case 4:  // polar caps over a gray plain
      return std::abs(v) > 0.62 ? 4 : static_cast<int>(n * 3) - 2;
    case 5:  // seas with a few islands
      return n > 0.72 ? 4 : -1;
    case 6:  // blotches
      return n > 0.5 ? 2 : -2;
    case 7:  // cracked plains
      return std::abs(std::sin(u * 11 + n * 5)) < 0.12 ? -4 : 1;
    case 8:  // continents and seas
      return n > 0.55 ? 3 : -2;
    default: {  // continents under clouds
      const double cloud = Noise(u * 7 + 3, v * 3 + 5, climate + 20);
      if (cloud > 0.68) return 4;
      return n > 0.5 ? 2 : -2;
    }
  }
}

// The planet colours of a climate's hue as its colour entry carries them:
// the surface shades, then the lights.
std::vector<Rgb> Planet_Colors(const Rgb& hue) {
  std::vector<Rgb> colors;
  for (int k = 0; k < COMBAT_PLANET_SURFACE_SHADES; ++k) {
    const double f = 0.18 + 0.075 * k;
    colors.push_back({static_cast<std::uint8_t>(std::min(63.0, hue[0] * f)),
                      static_cast<std::uint8_t>(std::min(63.0, hue[1] * f)),
                      static_cast<std::uint8_t>(std::min(63.0, hue[2] * f))});
  }
  for (int k = 0; k < COMBAT_PLANET_LIGHT_SHADES; ++k) {
    const double f = 0.7 + 0.1 * k;
    colors.push_back({static_cast<std::uint8_t>(std::min(63.0, kLightHue[0] * f)),
                      static_cast<std::uint8_t>(std::min(63.0, kLightHue[1] * f)),
                      static_cast<std::uint8_t>(std::min(63.0, kLightHue[2] * f))});
  }
  return colors;
}

Grid Planet(int climate, int size, bool home) {
  const int w = kWidth[size], h = kHeight[size];
  Grid g(w, h, 0);
  const double r = std::min(w, h) / 2.0 - 2;
  const double cx = w / 2.0, cy = h / 2.0;
  int lights = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r;
      const double q = u * u + v * v;
      if (q > 1) continue;
      // Lit from the upper left.
      const double z = std::sqrt(1 - q);
      const double light = std::max(0.0, (-u * 0.55 - v * 0.55 + z * 0.63));
      int shade = static_cast<int>(light * 10) + 1;
      if (home) {
        shade += (static_cast<int>((u + 1) * 8) % 4 == 0 || static_cast<int>((v + 1) * 8) % 4 == 0)
                     ? -3
                     : 0;
      } else {
        shade += Surface(climate, u, v);
      }
      shade = std::clamp(shade, 0, COMBAT_PLANET_SURFACE_SHADES - 1);
      std::uint8_t c = static_cast<std::uint8_t>(COMBAT_PLANET_COLORS + shade);
      // The owner's lights on the night side.
      const bool night = light < 0.35;
      const bool town = home ? (x % 6 == 0 && y % 6 == 0) : Hash(x / 3, y / 3, climate + 40) > 0.93;
      if (night && town && (x + y) % 2 == 0) {
        c = static_cast<std::uint8_t>(COMBAT_PLANET_LIGHTS + lights++ % COMBAT_PLANET_LIGHT_SHADES);
      }
      g.at(x, y) = c;
    }
  }
  // The name is printed on a band of the planet's darkest shade, in the
  // battle's palette with the climate's colours.
  std::array<Rgb, 256> shown = Standard_Palette(COMBAT_SCREEN_PALETTE);
  const std::vector<Rgb> own = Planet_Colors(home ? kHomeHue : kClimateHue[climate]);
  std::copy(own.begin(), own.end(), shown.begin() + COMBAT_PLANET_COLORS);
  const Stamp_Palette palette(shown);
  const std::string label = home ? "Zirodia" : kClimateNames[climate];
  const FontStyleImage& f = Label_Style();
  const int left = w / 2 - Text_Width(f, label) / 2, top = h / 2 - 3;
  Fill(g, std::max(0, left - 2), top - 1, std::min(w - 1, left + Text_Width(f, label) + 1),
       top + f.base_height, static_cast<std::uint8_t>(COMBAT_PLANET_COLORS));
  Stamp_Text(g, f, left, top, label, color::WHITE);
  return g;
}

Bytes Colors(const Rgb& hue) {
  Picture_Desc d;
  d.frames.push_back(Grid(1, 1, static_cast<std::uint8_t>(COMBAT_PLANET_COLORS)));
  d.palette_start = COMBAT_PLANET_COLORS;
  d.palette = Planet_Colors(hue);
  return Write_Picture(d);
}

void Write_Combat_Planets(const std::string& outdir) {
  std::vector<Bytes> e(COMBAT_PLANET_ENTRIES);
  for (int c = 0; c < COMBAT_PLANET_CLIMATES; ++c) {
    for (int s = 0; s < COMBAT_PLANET_SIZES; ++s)
      e[static_cast<std::size_t>(c * COMBAT_PLANET_BLOCK + s)] = Write_Sprite(Planet(c, s, false));
    e[static_cast<std::size_t>(c * COMBAT_PLANET_BLOCK + COMBAT_PLANET_PALETTE)] =
        Colors(kClimateHue[c]);
  }
  e[COMBAT_HOME_PLANET] = Write_Sprite(Planet(0, kHomeSize, true));
  e[COMBAT_HOME_STATUS_PLANET] = Write_Sprite(Planet(0, 0, true));
  e[COMBAT_HOME_PALETTE] = Colors(kHomeHue);
  Write_Lbx(outdir + "/" + COMBAT_PLANETS_ARCHIVE, e);
}

GeneratorRegistration combat_planets_generator("combat_planets", 40, Write_Combat_Planets);

std::vector<ManifestRow> Combat_Planet_Rows() {
  std::vector<ManifestRow> rows;
  for (int c = 0; c < COMBAT_PLANET_CLIMATES; ++c) {
    const int first = c * COMBAT_PLANET_BLOCK;
    const std::string name = kClimateNames[c];
    rows.push_back({COMBAT_PLANETS_ARCHIVE, first, first + COMBAT_PLANET_SIZES - 1, Kind::Picture,
                    name + " planets of the battlefield by size (Load_Combat_Colony_Picture)"});
    rows.push_back({COMBAT_PLANETS_ARCHIVE, first + COMBAT_PLANET_PALETTE,
                    first + COMBAT_PLANET_PALETTE, Kind::Picture,
                    name + " planets' colours in the palette block (Load_Combat_Colony_Picture)"});
  }
  rows.push_back({COMBAT_PLANETS_ARCHIVE, COMBAT_HOME_PLANET, COMBAT_HOME_PALETTE, Kind::Picture,
                  "the attackers' home: battlefield and status pictures, its colours "
                  "(Load_Zirodoz_Planet)"});
  rows.push_back({"COMBAT.LBX", COMBAT_PLANET_REMAP_FIRST, COMBAT_PLANET_REMAP_LAST, Kind::Picture,
                  "owners' lights on the planet by banner and planet size 1..4 "
                  "(Load_Combat_Ship_Palette)"});
  return rows;
}

ManifestRegistration combat_planets_manifest(Combat_Planet_Rows);

}  // namespace

Bytes Combat_Planet_Lights(int banner, int size) {
  const std::array<Rgb, 256> palette = Standard_Palette(0);
  Picture_Desc d;
  d.frames.push_back(Grid(1, 1, static_cast<std::uint8_t>(COMBAT_PLANET_LIGHTS)));
  d.palette_start = COMBAT_PLANET_LIGHTS;
  const int ramp = kBannerRamps[std::clamp(banner, 0, 7)];
  // Larger planets' lights shine brighter.
  for (int k = 0; k < COMBAT_PLANET_LIGHT_SHADES; ++k)
    d.palette.push_back(palette[color::Ramp(ramp, std::min(15, 8 + size + k))]);
  return Write_Picture(d);
}

}  // namespace standin
