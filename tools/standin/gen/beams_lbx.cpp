// The battle's beam art. "BEAMS.LBX": the beams' palette fragments (seven
// ramps of 16 colours in the entry's own palette block), the muzzle bursts
// by kind, channel and direction (a flash pointing the way the beam goes,
// the second kind larger), the impact explosions of the two channels, the
// travelling ball, and the bubble hits: an arc lit on the struck side of a
// ship's shield, the same struck through (a red core), a reflection field
// (a violet lattice), every facing at once (a whole ring) and a planet's
// shield, each building up, flickering and fading; the shields are painted
// in their translucent glass colours. "FIREPTS.LBX": per
// banner colour four fire points on every stand-in ship picture, bow and
// wings for the hulls, the rim for the stations.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/fx/beams.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "tools/standin/gen/battle_colors.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFragments = 7;
constexpr int kHitFrames = 10;
// A reflection field's lattice glows a little longer than a shield.
constexpr int kReflectionHitFrames = 12;
constexpr int kExplosionFrames = 8;

// The fragments' hues (6-bit), dark to bright.
constexpr int kFragmentHue[kFragments][3] = {{63, 20, 8},  {20, 63, 20}, {63, 50, 10}, {20, 40, 63},
                                             {63, 20, 63}, {30, 63, 40}, {50, 20, 63}};

Bytes Palette_Fragments() {
  Picture_Desc d;
  Grid g(BEAM_CHANNEL_COLORS, kFragments, 0);
  for (int k = 0; k < kFragments; ++k) {
    for (int i = 0; i < BEAM_CHANNEL_COLORS; ++i) {
      g.at(i, k) = static_cast<std::uint8_t>(FIRST_BEAM_COLOR + i);
      Rgb c{};
      for (int j = 0; j < 3; ++j) {
        // Up the ramp the hue brightens and whitens at the top.
        const int v = kFragmentHue[k][j] * (i + 2) / 17 + std::max(0, i - 11) * 6;
        c[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(std::min(63, v));
      }
      d.palette.push_back(c);
    }
  }
  d.frames.push_back(g);
  return Write_Picture(d);
}

// A flash at the centre pointing toward direction d, in the channel's
// colours: small and bright, full, then breaking up.
Bytes Burst(int kind, int channel, int direction) {
  const int size = kind == 0 ? 15 : 21;
  const double reach = kind == 0 ? 7 : 10;
  const double a = direction * kPi / 8;
  const int first = FIRST_BEAM_COLOR + BEAM_CHANNEL_COLORS * channel;
  Picture_Desc d;
  d.key_interval = 1;
  for (int f = 0; f < BURST_FRAMES; ++f) {
    Grid g(size, size, 0);
    const double c = size / 2.0;
    const double len = reach * (f == 0 ? 0.6 : 1.0);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double px = x + 0.5 - c, py = c - (y + 0.5);
        const double u = px * std::cos(a) + py * std::sin(a);  // along the beam
        const double v = -px * std::sin(a) + py * std::cos(a);
        const double r = std::sqrt(px * px + py * py);
        const bool cone = u > -1 && u < len && std::abs(v) < 1.2 + u * 0.35;
        const bool core = r < (f == 1 ? 3.0 : 2.0);
        if (!cone && !core) continue;
        if (f == 2 && (x + y) % 2 == 0) continue;
        const int shade = std::clamp(15 - static_cast<int>(r) - 2 * f, 6, 15);
        g.at(x, y) = static_cast<std::uint8_t>(first + shade);
      }
    }
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

// A 16 x 16 fireball growing and fading, in the channel's colours.
Bytes Explosion(int channel) {
  const int first = FIRST_BEAM_COLOR + BEAM_CHANNEL_COLORS * channel;
  Picture_Desc d;
  d.key_interval = 1;
  for (int f = 0; f < kExplosionFrames; ++f) {
    Grid g(16, 16, 0);
    const double radius = 2 + f * 0.9;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const double dx = x - 7.5, dy = y - 7.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > radius) continue;
        if (f >= 5 && (x * 3 + y * 5 + f) % 3 == 0) continue;
        const int shade = std::clamp(15 - static_cast<int>(r * 1.5) - f / 2, 5, 15);
        g.at(x, y) = static_cast<std::uint8_t>(first + shade);
      }
    }
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

Bytes Ball() {
  Grid g(9, 9, 0);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      const double r = std::sqrt((x - 4.0) * (x - 4.0) + (y - 4.0) * (y - 4.0));
      if (r > 4.3) continue;
      g.at(x, y) = r < 1.5 ? color::WHITE : Steady(color::RAMP_LIME, 15 - static_cast<int>(r * 2));
    }
  }
  return Write_Sprite(g);
}

enum class Hit { Shield, Pierced, Reflection, AllFacings, Planet };
constexpr int kShieldGlasses = 4;

// A bubble of diameter D struck from base direction r (0 toward +x .. 4
// straight up): the struck arc lights over frames 0..3, flickers over 4..6
// and fades from 7 on.
Bytes Bubble_Hit(Hit kind, int diameter, int r) {
  const double a = r * kPi / 8;
  const double c = diameter / 2.0;
  Picture_Desc d;
  d.key_interval = 1;
  const int frames = kind == Hit::Reflection ? kReflectionHitFrames : kHitFrames;
  // Frames 0..3 build the hit up, 4..6 hold it, the rest fade it out.
  const int fading = frames - 7;
  for (int f = 0; f < frames; ++f) {
    Grid g(diameter, diameter, 0);
    const int strength = f < 4 ? 6 + 2 * f : f < 7 ? 14 - (f % 2) : 14 - 9 * (f - 6) / fading;
    const double spread = kind == Hit::AllFacings ? kPi : kPi * (f < 4 ? 0.15 + 0.08 * f : 0.42);
    for (int y = 0; y < diameter; ++y) {
      for (int x = 0; x < diameter; ++x) {
        const double px = x + 0.5 - c, py = c - (y + 0.5);
        const double rr = std::sqrt(px * px + py * py);
        double off = std::atan2(py, px) - a;
        while (off > kPi) off -= 2 * kPi;
        while (off < -kPi) off += 2 * kPi;
        if (rr > c || rr < c - 3.5) {
          if (rr > c || f >= 8) continue;
          // Struck through: a red core burns toward the centre.
          const double u = px * std::cos(a) + py * std::sin(a);
          const double v = -px * std::sin(a) + py * std::cos(a);
          if (kind == Hit::Pierced && u > c * 0.2 && std::abs(v) < 2 + (c - u) * 0.15) {
            g.at(x, y) = Steady(color::RAMP_RED, std::clamp(strength, 4, 15));
          } else if (kind != Hit::Reflection && rr > c * 0.55 && std::abs(off) <= spread) {
            // A shield's glow reaches in over the side struck: the ship
            // under it brightens.
            g.at(x, y) = static_cast<std::uint8_t>(GLASS_SHIELD + (rr > c * 0.75 ? 1 : 0));
          }
          continue;
        }
        if (std::abs(off) > spread) continue;
        // A reflection field shows as a lattice of cells.
        if (kind == Hit::Reflection && (x / 3 + y / 3) % 2 == 0) continue;
        const int edge = static_cast<int>(c - rr);
        const int shade = std::clamp(strength - edge - static_cast<int>(std::abs(off) * 3), 3, 15);
        // Shields light in their glass colours (faint to strong), drawn
        // translucent over the struck ship; a reflection field's lattice
        // keeps its own violet.
        g.at(x, y) =
            kind == Hit::Reflection
                ? Steady(color::RAMP_VIOLET, shade)
                : static_cast<std::uint8_t>(GLASS_SHIELD + (shade - 3) * kShieldGlasses / 13);
      }
    }
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

void Write_Beams(const std::string& outdir) {
  std::vector<Bytes> e(BEAM_ENTRIES);
  e[BEAM_PALETTE_FRAGMENTS] = Palette_Fragments();
  for (int b = 0; b < 2; ++b) {
    for (int c = 0; c < BEAM_CHANNELS; ++c) {
      for (int dir = 0; dir < BEAM_DIRECTIONS; ++dir)
        e[static_cast<std::size_t>(BEAM_FIRST_BURST + 32 * b + 16 * c + dir)] = Burst(b, c, dir);
    }
  }
  for (int c = 0; c < BEAM_CHANNELS; ++c)
    e[static_cast<std::size_t>(BEAM_FIRST_EXPLOSION + c)] = Explosion(c);
  e[BEAM_BALL] = Ball();
  for (int s = 0; s < SHIP_SHIELD_SIZES; ++s) {
    for (int r = 0; r < BEAM_BASE_DIRECTIONS; ++r) {
      const auto i = static_cast<std::size_t>(5 * s + r);
      e[BEAM_SHIELD_HITS + i] = Bubble_Hit(Hit::Shield, shield_diameters[s], r);
      e[BEAM_REFLECTION_HITS + i] = Bubble_Hit(Hit::Reflection, reflection_field_diameters[s], r);
      e[BEAM_PIERCED_SHIELD_HITS + i] = Bubble_Hit(Hit::Pierced, shield_diameters[s], r);
      e[BEAM_PLANET_SHIELD_HITS + i] = Bubble_Hit(Hit::Planet, shield_diameters[s + 4], r);
    }
    e[static_cast<std::size_t>(BEAM_ALL_FACINGS_HITS + s)] =
        Bubble_Hit(Hit::AllFacings, shield_diameters[s], 0);
  }
  // Entry 87 is not read; it stays empty.
  Write_Lbx(outdir + "/" + BEAMS_ARCHIVE, e);

  // Fire points: bow port, bow starboard, wing starboard, wing port (the
  // picture facing +x), for the hulls by their length; the stations' rim.
  static constexpr double kLengths[6] = {19, 34, 38, 48, 52, 56};
  std::vector<std::uint8_t> record(FIRE_POINT_RECORD_BYTES);
  for (int p = 0; p < FIRE_POINT_PICTURES; ++p) {
    const bool station = p >= COMBAT_STATION_PICTURE && p < COMBAT_LARGEST_PICTURE;
    const int hull = p >= COMBAT_LARGEST_PICTURE ? 5 : std::min(5, p / COMBAT_SHIP_VARIANTS);
    const double half = station ? 20 + 2 * (p - COMBAT_STATION_PICTURE) : kLengths[hull] / 2;
    const double points[4][2] = {{0.55, -0.3}, {0.55, 0.3}, {-0.2, 0.6}, {-0.2, -0.6}};
    const double rim[4][2] = {{0.7, -0.7}, {0.7, 0.7}, {-0.7, 0.7}, {-0.7, -0.7}};
    for (int k = 0; k < 4; ++k) {
      const double* q = station ? rim[k] : points[k];
      const auto x = static_cast<std::int16_t>(FIRE_POINT_CENTER_X + std::lround(q[0] * half));
      const auto y = static_cast<std::int16_t>(FIRE_POINT_CENTER_Y + std::lround(q[1] * half));
      const std::size_t at = static_cast<std::size_t>((p * 4 + k) * 4);
      record[at] = static_cast<std::uint8_t>(x & 0xFF);
      record[at + 1] = static_cast<std::uint8_t>((x >> 8) & 0xFF);
      record[at + 2] = static_cast<std::uint8_t>(y & 0xFF);
      record[at + 3] = static_cast<std::uint8_t>((y >> 8) & 0xFF);
    }
  }
  std::vector<std::uint8_t> all;
  for (int b = 0; b < FIRE_POINT_BANNERS; ++b) all.insert(all.end(), record.begin(), record.end());
  Write_Lbx(outdir + "/" + FIRE_POINTS_ARCHIVE,
            {Record_Entry(FIRE_POINT_BANNERS, FIRE_POINT_RECORD_BYTES, all.data())});
}

GeneratorRegistration beams_generator("beams", 40, Write_Beams);

ManifestRegistration beams_manifest({
    {BEAMS_ARCHIVE, BEAM_PALETTE_FRAGMENTS, BEAM_PALETTE_FRAGMENTS, Kind::Picture,
     "the beams' palette fragments in its palette block (Fire_Weapon)"},
    {BEAMS_ARCHIVE, BEAM_FIRST_BURST, BEAM_FIRST_BURST + BEAM_BURSTS - 1, Kind::Picture,
     "muzzle bursts by kind, channel and direction (Draw_Ship_Burst)"},
    {BEAMS_ARCHIVE, BEAM_FIRST_EXPLOSION, BEAM_FIRST_EXPLOSION + 1, Kind::Picture,
     "impact explosions of the two beam channels (Draw_Ship_Explosion)"},
    {BEAMS_ARCHIVE, BEAM_SHIELD_HITS, BEAM_SHIELD_HITS + 19, Kind::Picture,
     "shield hits on ships by shield size and direction (Draw_Shield_Hit)"},
    {BEAMS_ARCHIVE, BEAM_BALL, BEAM_BALL, Kind::Picture, "the travelling ball of rows 27, 40, 43"},
    {BEAMS_ARCHIVE, BEAM_REFLECTION_HITS, BEAM_REFLECTION_HITS + 19, Kind::Picture,
     "reflection-field hits by size and direction (Draw_Reflection_Field_Hit)"},
    {BEAMS_ARCHIVE, BEAM_PIERCED_SHIELD_HITS, BEAM_PIERCED_SHIELD_HITS + 19, Kind::Picture,
     "shield hits with damage through (Draw_Shield_Hit)"},
    {BEAMS_ARCHIVE, BEAM_ALL_FACINGS_HITS, BEAM_ALL_FACINGS_HITS + 3, Kind::Picture,
     "shield hits on all four facings by size (Draw_Shield_Hit)"},
    {BEAMS_ARCHIVE, BEAM_PLANET_SHIELD_HITS, BEAM_PLANET_SHIELD_HITS + 19, Kind::Picture,
     "planetary shield hits by size and direction (Draw_Shield_Hit)"},
    {FIRE_POINTS_ARCHIVE, 0, 0, Kind::Records,
     "fire points of the ship pictures by banner (Load_FP_Data_From_LBX)"},
});

}  // namespace
}  // namespace standin
