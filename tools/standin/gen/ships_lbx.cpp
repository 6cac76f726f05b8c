// "SHIPS.LBX": the ship pictures of the fleet box, the design screen and the
// fleet screens. Nine graphics sets of 50 entries: sets 0..7 the empires'
// ships by banner colour (pictures 0..47 hull size x 8 + variant, the
// colony ship, outpost ship and transport at 45, 46 and 47, the set's
// palette at 49), set 8 the attackers from beyond and the monsters, with the
// palettes of owners 8..14 among its entries. A ship points up; its length
// grows with its hull size, its outline differs by variant, and its hull
// takes the owner's hue, so that a player tells hulls and owners apart.
//
// The build-queue and refit popups and the colony's production pane move
// an empire's ship colours 1..31 and 192..223 onto the colony screen's ship
// ramp at 81..111 (Remap_Ship_Colors), where a player's own archives keep
// that ramp. The stand-in palettes share one layout on every screen and
// print the colony screen's banner texts at 81..111, so the empires' ships
// here take none of the moved colours: they show alike moved or not.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

using color::Ramp;

constexpr int kSize = 49;  // a fleet-box cell holds 49 x 49
constexpr int kSets = 9;
constexpr int kPerSet = 50;
constexpr int kPaletteEntry = 49;
constexpr int kOthersSet = 8;
constexpr int kColonyShip = 45, kOutpostShip = 46, kTransport = 47;
// The palette entries of owners 8..14 and the hue each one's ships take.
constexpr int kOwnerPalettes[7] = {413, 419, 417, 416, 414, 415, 418};
constexpr int kOwnerRamps[7] = {color::RAMP_RED,  color::RAMP_YELLOW, color::RAMP_GREEN,
                                color::RAMP_CYAN, color::RAMP_ORANGE, color::RAMP_VIOLET,
                                color::RAMP_TEAL};
// Ship palettes go into the colours the main screen does not reload.
constexpr int kShipPaletteStart = 224;

struct Point {
  double x, y;
};

void Plot(Grid& g, int x, int y, std::uint8_t c) {
  if (x >= 0 && y >= 0 && x < g.width && y < g.height) g.at(x, y) = c;
}

// Fills a polygon (even-odd rule, pixel centres).
void Polygon(Grid& g, const std::vector<Point>& p, std::uint8_t c) {
  for (int y = 0; y < g.height; ++y) {
    const double cy = y + 0.5;
    std::vector<double> xs;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Point& a = p[i];
      const Point& b = p[(i + 1) % p.size()];
      if ((a.y <= cy) == (b.y <= cy)) continue;
      xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x)
        Plot(g, x, y, c);
    }
  }
}

void Ellipse(Grid& g, double cx, double cy, double rx, double ry, std::uint8_t c) {
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Plot(g, x, y, c);
    }
}

// A closed polygon from the outline of its left half, mirrored about the
// picture's centre line.
std::vector<Point> Mirrored(const std::vector<Point>& left) {
  std::vector<Point> p = left;
  for (auto it = left.rbegin(); it != left.rend(); ++it) p.push_back({2 * 24.5 - it->x, it->y});
  return p;
}

// Whether the colony screen's ship remap moves a colour.
constexpr bool Moved_By_Ship_Remap(int c) {
  return (c >= 1 && c <= 31) || (c >= 192 && c <= 223);
}

// An empire ship's colours, none of them moved by the remap: the edge (a
// near black), the body's mark until it is shaded, a light gray for trim and
// fittings, and the shades of the owner's ramp the body takes (the lower
// shades of some ramps stand among the moved colours).
const std::uint8_t kEdge = color::Ramp(color::RAMP_BLUE, 0);
constexpr std::uint8_t kBodyMark = 255;
const std::uint8_t kLightGray = color::Ramp(color::RAMP_GRAY, 13);
constexpr int kBodyDarkest = 5, kBodyBrightest = 12;

// Shades an empire ship's body in its owner's ramp from the left (light) to
// the right (dark) and gives the silhouette a dark edge, so that it shows on
// any background.
void Shade_Empire_Ship(Grid& g, int ramp) {
  Grid out = g;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const std::uint8_t c = g.at(x, y);
      if (c == kBodyMark) {
        const int shade = std::clamp(kBodyBrightest - (x * 7) / g.width - (y * 3) / g.height,
                                     kBodyDarkest, kBodyBrightest);
        out.at(x, y) = Ramp(ramp, shade);
      }
      if (c != 0) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < g.width && ny < g.height && g.at(nx, ny) != 0) {
          out.at(x, y) = kEdge;
        }
      }
    }
  g = out;
}

// Shades the body from the left (light) to the right (dark) and gives the
// silhouette a dark edge, so that it shows on any background.
void Shade_And_Edge(Grid& g, std::uint8_t body_first) {
  Grid out = g;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const std::uint8_t c = g.at(x, y);
      if (c >= body_first && c < body_first + 16) {
        const int shade = std::clamp(13 - (x * 7) / g.width - (y * 3) / g.height, 3, 15);
        out.at(x, y) = static_cast<std::uint8_t>(body_first + shade);
      }
      if (c != 0) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < g.width && ny < g.height && g.at(nx, ny) != 0) {
          out.at(x, y) = color::BLACK;
        }
      }
    }
  g = out;
}

// An empire's warship: hull size 0..5 sets its length and breadth, the
// variant 0..7 its outline and trim.
Grid Warship(int hull, int variant, int ramp) {
  Grid g(kSize, kSize);
  const double length = 16 + 6.2 * hull;  // 16 .. 47
  const double half = 3.5 + 2.2 * hull;   // half breadth 3.5 .. 14.5
  const double top = 24.5 - length / 2, bottom = 24.5 + length / 2;
  const double cx = 24.5;
  const std::uint8_t body = kBodyMark;
  const std::uint8_t trim = kLightGray, trim_dark = kEdge;
  const std::uint8_t glow = Ramp(color::RAMP_ORANGE, 14);
  auto at = [&](double f) { return top + f * length; };
  switch (variant) {
    case 0:  // wedge
      Polygon(g, Mirrored({{cx - 0.5, at(0)}, {cx - half, at(1)}}), body);
      break;
    case 1:  // cigar
      Ellipse(g, cx, 24.5, half * 0.6, length / 2, body);
      break;
    case 2:  // twin hulls joined amidships
      Ellipse(g, cx - half * 0.55, 24.5, half * 0.35, length / 2, body);
      Ellipse(g, cx + half * 0.55, 24.5, half * 0.35, length / 2, body);
      Polygon(g,
              {{cx - half * 0.5, at(0.4)},
               {cx + half * 0.5, at(0.4)},
               {cx + half * 0.5, at(0.6)},
               {cx - half * 0.5, at(0.6)}},
              body);
      break;
    case 3:  // saucer on a stem
      Ellipse(g, cx, at(0.3), half, length * 0.28, body);
      Polygon(g, Mirrored({{cx - half * 0.2, at(0.45)}, {cx - half * 0.3, at(1)}}), body);
      break;
    case 4:  // arrow with swept wings
      Polygon(g,
              Mirrored({{cx - 0.5, at(0)},
                        {cx - half * 0.3, at(0.45)},
                        {cx - half, at(0.95)},
                        {cx - half * 0.3, at(0.75)},
                        {cx - half * 0.3, at(1)}}),
              body);
      break;
    case 5:  // hammerhead
      Polygon(g,
              Mirrored({{cx - half, at(0)},
                        {cx - half, at(0.2)},
                        {cx - half * 0.3, at(0.25)},
                        {cx - half * 0.4, at(1)}}),
              body);
      break;
    case 6:  // trident
      Polygon(g,
              Mirrored({{cx - half, at(0.05)},
                        {cx - half * 0.7, at(0.05)},
                        {cx - half * 0.7, at(0.45)},
                        {cx - half * 0.2, at(0.45)},
                        {cx - half * 0.2, at(0)},
                        {cx - 0.5, at(0)},
                        {cx - 0.5, at(0.02)}}),
              body);
      Polygon(g, Mirrored({{cx - half, at(0.45)}, {cx - half * 0.35, at(1)}}), body);
      break;
    default:  // block with side pods
      Polygon(g,
              {{cx - half * 0.5, at(0.05)},
               {cx + half * 0.5, at(0.05)},
               {cx + half * 0.5, at(1)},
               {cx - half * 0.5, at(1)}},
              body);
      Ellipse(g, cx - half * 0.8, at(0.6), half * 0.25, length * 0.3, body);
      Ellipse(g, cx + half * 0.8, at(0.6), half * 0.25, length * 0.3, body);
      break;
  }
  // The owner's trim: a stripe down the centre and a band across.
  for (int y = static_cast<int>(at(0.15)); y < static_cast<int>(at(0.85)); ++y) {
    if (g.at(24, y) != 0) g.at(24, y) = trim;
  }
  const int band = static_cast<int>(at(0.55 + 0.04 * (variant % 3)));
  for (int x = 0; x < kSize; ++x) {
    if (g.at(x, band) != 0) g.at(x, band) = trim_dark;
    if (band + 1 < kSize && g.at(x, band + 1) != 0) g.at(x, band + 1) = trim;
  }
  // Engines at the stern.
  const int engines = 1 + hull / 2;
  for (int e = 0; e < engines; ++e) {
    const int x = static_cast<int>(cx - (engines - 1) * 2.5 + 5 * e);
    for (int y = static_cast<int>(bottom) - 2; y <= static_cast<int>(bottom); ++y)
      Plot(g, x, y, glow);
  }
  Shade_Empire_Ship(g, ramp);
  return g;
}

// The colony ship (a dome), the outpost ship (a mast and dish) and the
// transport (troop containers), each on a hull of the owner's hue.
Grid Civilian(int picture, int ramp) {
  Grid g(kSize, kSize);
  const std::uint8_t body = kBodyMark;
  const std::uint8_t trim = kLightGray;
  Polygon(g, Mirrored({{23.5, 8}, {14, 18}, {14, 42}}), body);
  if (picture == kColonyShip) {
    Ellipse(g, 24.5, 26, 10, 10, kEdge);
    Ellipse(g, 24.5, 26, 9, 9, Ramp(color::RAMP_GREEN, 10));
    Ellipse(g, 22, 23, 3, 3, Ramp(color::RAMP_GREEN, 14));
  } else if (picture == kOutpostShip) {
    for (int y = 4; y < 28; ++y) Plot(g, 24, y, kLightGray);
    Ellipse(g, 24.5, 6, 7, 3, Ramp(color::RAMP_SKY, 12));
  } else {
    for (int row = 0; row < 3; ++row)
      for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? 7 : 33;
        Polygon(g,
                {{static_cast<double>(x), 18.0 + 8 * row},
                 {x + 9.0, 18.0 + 8 * row},
                 {x + 9.0, 24.0 + 8 * row},
                 {static_cast<double>(x), 24.0 + 8 * row}},
                kLightGray);
      }
  }
  for (int y = 30; y < 42; ++y) Plot(g, 24, y, trim);
  Shade_Empire_Ship(g, ramp);
  return g;
}

// Set 8: the attackers' jagged ships, grown with their hull size.
Grid Attacker(int size) {
  Grid g(kSize, kSize);
  const double s = 0.45 + 0.11 * std::min(size, 5);
  std::vector<Point> p;
  for (int k = 0; k < 14; ++k) {
    const double a = k * M_PI / 7;
    const double r = (k % 2 == 0 ? 23 : 11) * s;
    p.push_back({24.5 + r * std::sin(a), 24.5 - r * std::cos(a)});
  }
  Polygon(g, p, Ramp(color::RAMP_RED, 6));
  Ellipse(g, 24.5, 24.5, 5 * s, 5 * s, Ramp(color::RAMP_YELLOW, 14));
  Shade_And_Edge(g, Ramp(color::RAMP_GRAY));
  return g;
}

// Set 8: each monster its own shape, the roaming and the resident one alike.
Grid Monster(int kind) {
  Grid g(kSize, kSize);
  switch (kind) {
    case 0:  // the guardian: a fortress
      Polygon(g, {{16, 4}, {33, 4}, {45, 16}, {45, 33}, {33, 45}, {16, 45}, {4, 33}, {4, 16}},
              Ramp(color::RAMP_GRAY, 9));
      Ellipse(g, 24.5, 24.5, 9, 9, Ramp(color::RAMP_YELLOW, 13));
      for (int k = 0; k < 4; ++k)
        Ellipse(g, k % 2 == 0 ? 10 : 39, k < 2 ? 10 : 39, 3, 3, Ramp(color::RAMP_RED, 12));
      break;
    case 1:  // the amoeba: a blob with a nucleus
      Ellipse(g, 24.5, 26, 20, 15, Ramp(color::RAMP_GREEN, 8));
      Ellipse(g, 16, 14, 8, 7, Ramp(color::RAMP_GREEN, 8));
      Ellipse(g, 27, 26, 6, 5, Ramp(color::RAMP_LIME, 14));
      break;
    case 2:  // the crystal: shards
      Polygon(g, {{24.5, 2}, {36, 24.5}, {24.5, 47}, {13, 24.5}}, Ramp(color::RAMP_CYAN, 11));
      Polygon(g, {{10, 10}, {18, 20}, {8, 28}}, Ramp(color::RAMP_CYAN, 14));
      Polygon(g, {{40, 14}, {42, 34}, {32, 24}}, Ramp(color::RAMP_CYAN, 14));
      break;
    case 3:  // the dragon: a serpent with wings
      Polygon(g, {{24.5, 4}, {46, 20}, {30, 24}, {27, 46}, {22, 46}, {19, 24}, {3, 20}},
              Ramp(color::RAMP_RED, 9));
      Ellipse(g, 24.5, 8, 4, 5, Ramp(color::RAMP_ORANGE, 13));
      break;
    case 4:  // the eel: a long wavy body
      for (int y = 2; y < 47; ++y) {
        const double x = 24.5 + 10 * std::sin(y / 6.0);
        for (int dx = -4; dx <= 4; ++dx)
          Plot(g, static_cast<int>(x) + dx, y, Ramp(color::RAMP_VIOLET, 10));
      }
      Ellipse(g, 24.5, 4, 5, 4, Ramp(color::RAMP_MAGENTA, 14));
      break;
    default:  // the hydra: five necks on one body
      Ellipse(g, 24.5, 34, 14, 11, Ramp(color::RAMP_TEAL, 8));
      for (int n = 0; n < 5; ++n) {
        const double x = 8 + 8.2 * n;
        Polygon(g, {{x - 2, 6}, {x + 2, 6}, {24.5 + 2, 30}, {24.5 - 2, 30}},
                Ramp(color::RAMP_TEAL, 11));
        Ellipse(g, x, 6, 3.5, 3.5, Ramp(color::RAMP_TEAL, 14));
      }
      break;
  }
  Shade_And_Edge(g, Ramp(color::RAMP_GRAY));
  return g;
}

// A palette entry: one pixel and the 16 shades of the hue as the colours the
// ship palette sets.
std::vector<std::uint8_t> Palette_Picture(int ramp) {
  const std::array<Rgb, 256> palette = Standard_Palette(0);
  Picture_Desc d;
  Grid dot(1, 1, Ramp(ramp, 12));
  d.frames.push_back(dot);
  d.palette_start = kShipPaletteStart;
  for (int k = 0; k < 16; ++k) d.palette.push_back(palette[Ramp(ramp, k)]);
  return Write_Picture(d);
}

// The monster kind (guardian, amoeba, crystal, dragon, eel, hydra) a set-8
// picture shows, -1 for none.
int Monster_Kind(int picture) {
  if (picture >= 7 && picture <= 12) return picture - 7;
  if (picture >= 20 && picture <= 24) return picture - 19;
  return -1;
}

void Write_Ships(const std::string& outdir) {
  std::vector<std::vector<std::uint8_t>> entries(kSets * kPerSet);
  for (int set = 0; set < kOthersSet; ++set) {
    const int ramp = kBannerRamps[set];
    for (int picture = 0; picture < kPaletteEntry; ++picture) {
      const Grid g = picture >= kColonyShip && picture <= kTransport
                         ? Civilian(picture, ramp)
                         : Warship(std::min(picture / 8, 5), picture % 8, ramp);
      for (const std::uint8_t c : g.pixels) {
        if (Moved_By_Ship_Remap(c))
          throw std::logic_error("ships: an empire's ship in colour " + std::to_string(c));
      }
      entries[set * kPerSet + picture] = Write_Sprite(g);
    }
    entries[set * kPerSet + kPaletteEntry] = Palette_Picture(ramp);
  }
  const int base = kOthersSet * kPerSet;
  for (int picture = 0; picture < kPaletteEntry; ++picture) {
    const int kind = Monster_Kind(picture);
    entries[base + picture] = Write_Sprite(kind >= 0 ? Monster(kind) : Attacker(picture % 8));
  }
  entries[base + kPaletteEntry] = Palette_Picture(kOwnerRamps[0]);
  for (int owner = 0; owner < 7; ++owner)
    entries[kOwnerPalettes[owner]] = Palette_Picture(kOwnerRamps[owner]);
  Write_Lbx(outdir + "/SHIPS.LBX", entries);
}

GeneratorRegistration ships_generator("ships", 20, Write_Ships);

ManifestRegistration ships_manifest({
    {"SHIPS.LBX", 0, kSets* kPerSet - 1, Kind::Picture,
     "ship pictures of nine graphics sets with their palettes (Get_Ship_Picture_Seg, "
     "Load_Player_Ship_Palette)"},
});

}  // namespace
}  // namespace standin
