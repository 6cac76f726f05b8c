// The ship effect archive ("SHIPSFX.LBX", named by language string 224):
// what the battle lays over a ship and the monsters' deaths. Entries 0..5:
// the stasis ball by size class, a translucent bubble in the stasis glass
// with a bright glint toward the held ship's bow, in the five stored
// facings. Entries 6..11: the plasma web by size class, orange strands in
// the web glass that crawl over eight frames. Entries 69..78: each monster's
// death over sixteen frames, the larger picture first: the dragon burning
// out, the amoeba bursting into droplets, the crystal shattering into
// shards, the eel coming apart in a violet coil, the hydra's heads flung
// off; each in its own colours so that a player tells them apart.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/tactical/screen/fx/effect_art.h"
#include "tools/standin/gen/battle_colors.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The bubble's diameter by size class: a square's 20, 40 or 60 pixels and
// a rim about them.
int Ball_Size(int size_class) {
  return size_class == 0 ? 28 : size_class <= 2 ? 48 : 68;
}

Bytes Stasis_Ball(int size_class) {
  const int n = Ball_Size(size_class);
  const double r = n / 2.0;
  Picture_Desc d;
  d.glassed = true;
  d.key_interval = 1;
  for (int f = 0; f < STASIS_BALL_FACINGS; ++f) {
    Grid g(n, n, 0);
    // The glint lies toward the bow: facing f turns it f x 22.5 degrees up
    // from the right.
    const double a = f * kPi / 8;
    const double gx = r + 0.55 * r * std::cos(a), gy = r - 0.55 * r * std::sin(a);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const double dx = x + 0.5 - r, dy = y + 0.5 - r;
        const double dist = std::sqrt(dx * dx + dy * dy);
        if (dist > r) continue;
        int c = GLASS_STASIS;
        if (dist > r - 2.5)
          c = GLASS_STASIS + 2;
        else if (dist > r - 5 || (x + y) % 6 == 0)
          c = GLASS_STASIS + 1;
        const double hx = x + 0.5 - gx, hy = y + 0.5 - gy;
        if (hx * hx + hy * hy < r * r / 36) c = color::WHITE;
        g.at(x, y) = static_cast<std::uint8_t>(c);
      }
    }
    d.frames.push_back(std::move(g));
  }
  return Write_Picture(d);
}

Bytes Plasma_Web(int size_class) {
  const int n = Ball_Size(size_class);
  const double r = n / 2.0;
  Picture_Desc d;
  d.glassed = true;
  d.key_interval = 1;
  for (int f = 0; f < PLASMA_WEB_FRAMES; ++f) {
    Grid g(n, n, 0);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const double dx = x + 0.5 - r, dy = y + 0.5 - r;
        const double dist = std::sqrt(dx * dx + dy * dy);
        if (dist > r || dist < 1) continue;
        const double ang = std::atan2(dy, dx) + f * kPi / 32;
        // Eight strands out from the middle and rings that crawl outward.
        const double strand = std::abs(std::fmod(ang * 8 / (2 * kPi) + 16.0, 1.0) - 0.5);
        const double ring = std::abs(std::fmod(dist + f * 1.5, 7.0) - 3.5);
        if (strand > 0.42) {
          g.at(x, y) = static_cast<std::uint8_t>(GLASS_WEB + 2);
        } else if (ring > 3.0) {
          g.at(x, y) = static_cast<std::uint8_t>(GLASS_WEB + 1);
        } else if ((x * 3 + y * 5 + f) % 11 == 0) {
          g.at(x, y) = Steady(color::RAMP_ORANGE, 14);  // sparks
        }
      }
    }
    d.frames.push_back(std::move(g));
  }
  return Write_Picture(d);
}

// The monsters by their death entries: dragon, amoeba, crystal, eel, hydra.
enum Death { kDragon, kAmoeba, kCrystal, kEel, kHydra };

int Death_Ramp(Death k, int part) {
  switch (k) {
    case kDragon:
      return part == 0 ? color::RAMP_ORANGE : color::RAMP_RED;
    case kAmoeba:
      return part == 0 ? color::RAMP_GREEN : color::RAMP_LIME;
    case kCrystal:
      return part == 0 ? color::RAMP_CYAN : color::RAMP_SKY;
    case kEel:
      return part == 0 ? color::RAMP_VIOLET : color::RAMP_MAGENTA;
    case kHydra:
      return part == 0 ? color::RAMP_TEAL : color::RAMP_GREEN;
  }
  return color::RAMP_GRAY;
}

// One frame (t 0..1 through the death) of a monster dying in an n-pixel
// square.
Grid Death_Frame(Death k, int n, int f) {
  Grid g(n, n, 0);
  const double r = n / 2.0;
  const double t = f / static_cast<double>(MONSTER_DEATH_FRAMES - 1);
  const int fade = std::clamp(static_cast<int>(14 - 10 * t), 3, 15);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double dx = (x + 0.5 - r) / r, dy = (y + 0.5 - r) / r;
      const double dist = std::sqrt(dx * dx + dy * dy);
      const double ang = std::atan2(dy, dx);
      int ramp = -1, shade = fade;
      switch (k) {
        case kDragon: {
          // The body flares up and burns down to embers.
          const double flame =
              (0.35 + 0.45 * std::min(1.0, t * 2)) * (0.8 + 0.2 * std::sin(ang * 7 + f));
          if (dist < flame && (t < 0.6 || (x * 7 + y * 3 + f) % 3 != 0)) {
            ramp = Death_Ramp(k, dist < flame * 0.5 ? 0 : 1);
            if (dist < 0.15 && t < 0.5) ramp = color::RAMP_YELLOW;
          }
          break;
        }
        case kAmoeba: {
          // The blob swells, then bursts into droplets that fly apart.
          if (t < 0.35) {
            if (dist < 0.45 + t) ramp = Death_Ramp(k, dist < 0.2 ? 1 : 0);
          } else {
            for (int b = 0; b < 9; ++b) {
              const double a = b * 2 * kPi / 9;
              const double reach = 0.2 + (t - 0.35) * 1.1;
              const double bx = std::cos(a) * reach, by = std::sin(a) * reach;
              const double br = 0.16 * (1.1 - t);
              if ((dx - bx) * (dx - bx) + (dy - by) * (dy - by) < br * br)
                ramp = Death_Ramp(k, b % 2);
            }
          }
          break;
        }
        case kCrystal: {
          // The crystal cracks, then its shards spin outward.
          const int shard = static_cast<int>((ang + kPi) / (2 * kPi) * 6) % 6;
          const double reach = t < 0.3 ? 0 : (t - 0.3) * 0.9;
          const double sa = (shard + 0.5) * 2 * kPi / 6 - kPi;
          const double sx = dx - std::cos(sa) * reach, sy = dy - std::sin(sa) * reach;
          const double d = std::abs(sx) * 0.8 + std::abs(sy) * 0.8;
          if (d < 0.5 * (1.05 - t * 0.5)) {
            ramp = Death_Ramp(k, shard % 2);
            if (t < 0.3 && std::abs(std::sin(ang * 3)) < 0.06) ramp = -1;  // the cracks
          }
          break;
        }
        case kEel: {
          // The eel's coil unwinds and falls apart in segments.
          const double spiral = std::fmod(ang + kPi + dist * 9 - t * 6 + 40 * kPi, 2 * kPi);
          if (dist < 0.2 + 0.75 * t + 0.1 && spiral < 1.3 &&
              static_cast<int>(dist * 12) % 2 == (t > 0.5 ? 1 : 0))
            ramp = Death_Ramp(k, static_cast<int>(dist * 5) % 2);
          else if (dist < 0.3 * (1 - t) && spiral < 2.5)
            ramp = Death_Ramp(k, 0);
          break;
        }
        case kHydra: {
          // The body shrinks while five heads fly off.
          if (dist < 0.35 * (1 - t * 0.8)) ramp = Death_Ramp(k, 0);
          for (int h = 0; h < 5; ++h) {
            const double a = -kPi / 2 + (h - 2) * 0.6;
            const double reach = 0.35 + t * 0.6;
            const double hx = std::cos(a) * reach, hy = std::sin(a) * reach;
            if ((dx - hx) * (dx - hx) + (dy - hy) * (dy - hy) < 0.012 + 0.01 * (1 - t))
              ramp = Death_Ramp(k, 1);
          }
          break;
        }
      }
      if (ramp < 0) continue;
      if ((x * 13 + y * 7 + f * 5) % 17 == 0) shade = std::min(15, shade + 3);
      g.at(x, y) = Steady(ramp, shade);
    }
  }
  return g;
}

Bytes Monster_Death(Death k, bool small) {
  Picture_Desc d;
  d.key_interval = 1;
  const int n = small ? 56 : 80;
  for (int f = 0; f < MONSTER_DEATH_FRAMES; ++f) d.frames.push_back(Death_Frame(k, n, f));
  return Write_Picture(d);
}

void Write_Ship_Effects(const std::string& outdir) {
  std::vector<Bytes> entries(SHIP_FX_ENTRIES);
  for (int s = 0; s < SHIP_FX_SIZE_CLASSES; ++s) {
    entries[static_cast<std::size_t>(SHIP_FX_STASIS_BALL + s)] = Stasis_Ball(s);
    entries[static_cast<std::size_t>(SHIP_FX_PLASMA_WEB + s)] = Plasma_Web(s);
  }
  for (int k = 0; k < 5; ++k) {
    for (int small = 0; small < 2; ++small) {
      entries[static_cast<std::size_t>(SHIP_FX_MONSTER_DEATH + 2 * k + small)] =
          Monster_Death(static_cast<Death>(k), small != 0);
    }
  }
  Write_Lbx(outdir + "/" + SHIP_EFFECTS_ARCHIVE_NAME, entries);
}

GeneratorRegistration ship_effects_generator("ship_effects", 40, Write_Ship_Effects);

ManifestRegistration ship_effects_manifest({
    {SHIP_EFFECTS_ARCHIVE_NAME, SHIP_FX_STASIS_BALL, SHIP_FX_STASIS_BALL + 5, Kind::Picture,
     "stasis balls by size class and facing (Draw_Stasis_Ball)"},
    {SHIP_EFFECTS_ARCHIVE_NAME, SHIP_FX_PLASMA_WEB, SHIP_FX_PLASMA_WEB + 5, Kind::Picture,
     "plasma webs over a burning ship by size class (Draw_Plasma_Web)"},
    {SHIP_EFFECTS_ARCHIVE_NAME, SHIP_FX_MONSTER_DEATH, SHIP_FX_ENTRIES - 1, Kind::Picture,
     "monsters' deaths: dragon, amoeba, crystal, eel, hydra, each large and small "
     "(Destroy_Ship_FX)"},
});

}  // namespace
}  // namespace standin
