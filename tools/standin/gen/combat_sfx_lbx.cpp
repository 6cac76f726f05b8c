// The battle's wave animations: "CMBTSFX.LBX" holds the sphere devices'
// waves (entry 52 for the two larger devices, 6 for the small one) and
// "SPHERSFX.LBX" the blasts of exploding ships (0 a drive blown apart, 1 a
// self-destruct). Each picture is exactly as wide as its wave reaches on both
// sides of its source: a ring that grows to the edge over ten frames, blue
// and white for the devices, a fireball in yellow, orange and red for the
// blasts. Entries 3, 4 and 5 hold the explosions of small, middle and large
// ships. The other effect entries are not read yet and stay empty.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/tactical/sphere_waves.h"
#include "tools/standin/gen/battle_colors.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

constexpr int kWaveFrames = 10;
constexpr int kRingWidth = 5;
constexpr int kCombatEffectEntries = 53;
constexpr int kBlastEntries = 2;

// A picture of the kind's wave: 2 x radius square, the wave growing from the
// centre to the edge.
Bytes Wave(int kind) {
  const int radius = SPHERE_WAVE_RADIUS[kind];
  const int size = 2 * radius;
  const bool blast = kind >= SPHERE_KIND_DRIVE_BLAST;
  Picture_Desc d;
  d.kind = 0;
  d.key_interval = 1;  // every frame whole: the ring leaves nothing behind
  for (int f = 0; f < kWaveFrames; ++f) {
    Grid g(size, size, 0);
    const double reach = radius * (f + 1) / static_cast<double>(kWaveFrames);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double dx = x + 0.5 - radius, dy = y + 0.5 - radius;
        const double dist = std::sqrt(dx * dx + dy * dy);
        if (dist > reach) continue;
        const double edge = reach - dist;  // 0 at the wave front
        std::uint8_t c = 0;
        if (blast) {
          // A fireball: white-hot core, yellow, orange, then a red rim.
          const double t = dist / std::max(1.0, reach);
          const int ramp = t < 0.2   ? color::RAMP_YELLOW
                           : t < 0.6 ? color::RAMP_ORANGE
                                     : color::RAMP_RED;
          const int shade = std::clamp(static_cast<int>(14 - t * 8 - f / 2), 3, 15);
          c = t < 0.08 && f < kWaveFrames / 2 ? color::WHITE : Steady(ramp, shade);
        } else if (edge < kRingWidth) {
          // The bright front of the wave.
          c = edge < 2 ? color::WHITE : Steady(color::RAMP_CYAN, 12);
        } else if ((x + y) % 3 == 0) {
          // A faint shimmer inside it.
          c = Steady(color::RAMP_BLUE, std::clamp(8 - f / 2, 3, 8));
        }
        g.at(x, y) = c;
      }
    }
    d.frames.push_back(std::move(g));
  }
  return Write_Picture(d);
}

// A ship's explosion: a fireball over the ship that swells, breaks into
// flying sparks and burns out; larger for the larger hulls.
constexpr int kExplosionFrames = 12;
constexpr int kExplosionSizes[3] = {40, 64, 96};
constexpr int kFirstExplosion = 3;

Bytes Ship_Explosion(int k) {
  const int size = kExplosionSizes[k];
  const double r0 = size / 2.0;
  Picture_Desc d;
  d.key_interval = 1;
  for (int f = 0; f < kExplosionFrames; ++f) {
    Grid g(size, size, 0);
    const double t = (f + 1) / static_cast<double>(kExplosionFrames);
    const double ball = r0 * std::min(1.0, t * 1.8) * (f < 8 ? 0.8 : 0.8 - (f - 7) * 0.15);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double dx = x + 0.5 - r0, dy = y + 0.5 - r0;
        const double dist = std::sqrt(dx * dx + dy * dy);
        std::uint8_t c = 0;
        if (dist < ball) {
          const double u = dist / std::max(1.0, ball);
          if (f >= 6 && (x * 7 + y * 13 + f * 5) % 4 == 0) continue;  // it breaks up
          const int ramp = u < 0.35  ? color::RAMP_YELLOW
                           : u < 0.7 ? color::RAMP_ORANGE
                                     : color::RAMP_RED;
          c = u < 0.15 && f < 5
                  ? color::WHITE
                  : Steady(ramp, std::clamp(15 - static_cast<int>(u * 6) - f / 2, 3, 15));
        } else if (f >= 3 && dist < r0 && (x * 31 + y * 17) % 23 == f % 23) {
          c = Steady(color::RAMP_YELLOW, 12);  // sparks flying out
        }
        g.at(x, y) = c;
      }
    }
    d.frames.push_back(std::move(g));
  }
  return Write_Picture(d);
}

void Write_Combat_Effects(const std::string& outdir) {
  LbxWriter effects;
  for (int entry = 0; entry < kCombatEffectEntries; ++entry) {
    int kind = -1;
    for (int k = 0; k < NUM_SPHERE_KINDS; ++k) {
      if (std::string(SPHERE_WAVE_PICTURE[k].archive) == "CMBTSFX.LBX" &&
          SPHERE_WAVE_PICTURE[k].entry == entry) {
        kind = k;
      }
    }
    if (kind >= 0) {
      effects.Add(Wave(kind));
    } else if (entry >= kFirstExplosion && entry < kFirstExplosion + 3) {
      effects.Add(Ship_Explosion(entry - kFirstExplosion));
    } else {
      effects.Add_Empty();
    }
  }
  effects.Write(outdir + "/CMBTSFX.LBX");
  std::vector<Bytes> blasts(kBlastEntries);
  for (int k = 0; k < NUM_SPHERE_KINDS; ++k) {
    if (std::string(SPHERE_WAVE_PICTURE[k].archive) == "SPHERSFX.LBX")
      blasts[static_cast<std::size_t>(SPHERE_WAVE_PICTURE[k].entry)] = Wave(k);
  }
  Write_Lbx(outdir + "/SPHERSFX.LBX", blasts);
}

GeneratorRegistration combat_sfx_generator("combat_sfx", 40, Write_Combat_Effects);

ManifestRegistration combat_sfx_manifest({
    {"CMBTSFX.LBX", 3, 5, Kind::Picture,
     "ship explosions of the small, middle and large hulls (Destroy_Ship_FX)"},
    {"CMBTSFX.LBX", 6, 6, Kind::Picture, "small sphere device's wave (Do_Spherical_SFX)"},
    {"CMBTSFX.LBX", 52, 52, Kind::Picture, "large sphere devices' wave (Do_Spherical_SFX)"},
    {"SPHERSFX.LBX", 0, 1, Kind::Picture,
     "blasts of a ship whose drive blew up and of a self-destruct (Do_Spherical_SFX)"},
});

}  // namespace
}  // namespace standin
