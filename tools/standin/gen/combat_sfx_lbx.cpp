// The battle's wave animations: "CMBTSFX.LBX" holds the sphere devices'
// waves (entry 52 for the two larger devices, 6 for the small one) and
// "SPHERSFX.LBX" the blasts of exploding ships (0 a drive blown apart, 1 a
// self-destruct). Each picture is exactly as wide as its wave reaches on both
// sides of its source: a ring that grows to the edge over ten frames, blue
// and white for the devices, a fireball in yellow, orange and red for the
// blasts. Entries 3, 4 and 5 hold the explosions of small, middle and large
// ships. The devices: 0 the lightning field (blue arcs about a ship), 1 the
// stasis beam (pale cyan), 2 the tractor beam (green, translucent), 7 the
// rocket hits (white sparks), 8 the gyro beam (a yellow corkscrew), 14 the
// plasma ball, 15 the transporter beam (violet), 36..39 the plasma web
// closing by size, 40 and 41 the stellar converter's white beam and red
// blast, 42 the retreat flash, 43..46 the black holes by size (eight frames
// of a first turn's hole, eight of a later one's), 47 the black hole beam,
// 48..51 the absorbed energy's glow by size and 68 the gyro palette.
// Entries no code reads stay empty.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/tactical/screen/fx/effect_art.h"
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
constexpr int kCombatEffectEntries = SFX_ENTRIES;
constexpr int kBlastEntries = 2;

// A picture of the kind's wave: 2 x radius square, the wave growing from the
// centre to the edge.
Bytes Wave(int kind) {
  const int radius = SPHERE_WAVE_RADIUS[kind];
  const int size = 2 * radius;
  const bool blast = kind >= SPHERE_KIND_DRIVE_BLAST;
  // A blast plays as long as the ship that blew up takes to shrink away.
  const int frames = blast ? SPHERE_BLAST_FRAMES : kWaveFrames;
  Picture_Desc d;
  d.kind = 0;
  d.key_interval = 1;  // every frame whole: the ring leaves nothing behind
  for (int f = 0; f < frames; ++f) {
    Grid g(size, size, 0);
    const double reach = radius * (f + 1) / static_cast<double>(frames);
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
          // Cooling at the pace of a ten-frame wave.
          const int age = f * kWaveFrames / frames;
          const int shade = std::clamp(static_cast<int>(14 - t * 8 - age / 2), 3, 15);
          c = t < 0.08 && age < kWaveFrames / 2 ? color::WHITE : Steady(ramp, shade);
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

// A beam to be stretched between two ships: its width runs along the line;
// a bright core and a pulse that runs along it frame by frame.
Bytes Beam(int ramp, int frames, bool glassed, int style) {
  constexpr int kLength = 64, kWidth = 11;
  Picture_Desc d;
  d.key_interval = 1;
  d.glassed = glassed;
  for (int f = 0; f < frames; ++f) {
    Grid g(kLength, kWidth, 0);
    for (int x = 0; x < kLength; ++x) {
      // style 1: a corkscrew; others: a straight core.
      const double wave = style == 1 ? 3.5 * std::sin((x + f * 6) * 0.35) : 0;
      for (int y = 0; y < kWidth; ++y) {
        const double off = std::abs(y - 5 - wave);
        const bool pulse = ((x - f * 8) % 16 + 16) % 16 < 4;
        if (off > (pulse ? 4.5 : 2.5)) continue;
        std::uint8_t c = 0;
        if (glassed) {
          c = static_cast<std::uint8_t>(off < 1 ? GLASS_TRACTOR + 1 : GLASS_TRACTOR);
        } else {
          c = off < 1 ? color::WHITE : Steady(ramp, pulse ? 14 : 10);
        }
        g.at(x, y) = c;
      }
    }
    d.frames.push_back(std::move(g));
  }
  return Write_Picture(d);
}

// A round effect of n pixels over frames: rings, sparks, arcs or a swirl.
enum Round { kArcs, kSparks, kBall, kWeb, kBlast, kFlash, kHole, kGlow };
Bytes Round_Effect(Round kind, int n, int frames, int ramp) {
  Picture_Desc d;
  d.key_interval = 1;
  d.glassed = kind == kHole || kind == kWeb;
  const double r = n / 2.0;
  for (int f = 0; f < frames; ++f) {
    Grid g(n, n, 0);
    const double t = frames > 1 ? f / static_cast<double>(frames - 1) : 1.0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const double dx = x + 0.5 - r, dy = y + 0.5 - r;
        const double dist = std::sqrt(dx * dx + dy * dy) / r;
        const double ang = std::atan2(dy, dx);
        std::uint8_t c = 0;
        switch (kind) {
          case kArcs:  // jagged blue arcs that flicker about the ship
            if (dist > 0.55 && dist < 1 && std::abs(std::sin(ang * 5 + f * 1.3 + dist * 9)) < 0.12)
              c = (x + f) % 3 == 0 ? color::WHITE : Steady(ramp, 13);
            break;
          case kSparks:  // sparks flying out and fading
            if (dist < t + 0.15 && dist > t - 0.15 && (x * 7 + y * 11) % 5 == 0)
              c = Steady(ramp, static_cast<int>(15 - 8 * t));
            else if (dist < 0.3 * (1 - t))
              c = color::WHITE;
            break;
          case kBall:  // a glowing ball that pulses
            if (dist < 0.7 + 0.3 * ((f % 2) == 0)) c = dist < 0.4 ? color::WHITE : Steady(ramp, 12);
            break;
          case kWeb:  // strands closing in from the rim
            if (dist < 1 && dist > 1 - t * 0.9 &&
                (std::abs(std::sin(ang * 4)) < 0.1 || std::abs(std::fmod(dist * 8, 1.0)) < 0.15))
              c = static_cast<std::uint8_t>(GLASS_WEB + 2);
            break;
          case kBlast:  // a red blast that swells and thins
            if (dist < 0.2 + 0.8 * t && (t < 0.6 || (x * 3 + y * 5 + f) % 3 != 0))
              c = dist < 0.3 ? Steady(color::RAMP_YELLOW, 15) : Steady(ramp, 14 - f % 4);
            break;
          case kFlash:  // a white flash with a bright rim
            if (dist < 1 - t * 0.5) c = dist > 0.75 - t * 0.5 ? color::WHITE : Steady(ramp, 13);
            break;
          case kHole: {  // a dark swirl; the later turns' half turns the other way
            const bool later = f >= BLACK_HOLE_FRAMES;
            const double swirl = ang + (later ? -1 : 1) * (dist * 6 + f * 0.6);
            if (dist < 1) {
              if (dist < 0.3)
                c = static_cast<std::uint8_t>(GLASS_BLACK_HOLE + 1);
              else if (std::abs(std::sin(swirl * 2)) < 0.3)
                c = static_cast<std::uint8_t>(GLASS_BLACK_HOLE + 2);
              else
                c = static_cast<std::uint8_t>(GLASS_BLACK_HOLE);
            }
            break;
          }
          case kGlow:  // a yellow halo that throbs about the hull
            if (dist < 1 && dist > 0.7 && ((x + y + f) % 2 == 0)) c = Steady(ramp, 10 + f % 5);
            break;
        }
        if (c != 0) g.at(x, y) = c;
      }
    }
    d.frames.push_back(std::move(g));
  }
  return Write_Picture(d);
}

// One dot and a palette block that restates the battle palette's colours
// from a ramp's darkest shade on (the beam palettes the stand-in effects load
// change nothing; a ramp's shades need not stand side by side).
Bytes Palette_Carrier(int ramp) {
  const std::array<Rgb, 256> palette = Standard_Palette(COMBAT_SCREEN_PALETTE);
  Picture_Desc d;
  d.frames.push_back(Grid(1, 1, Steady(ramp, 12)));
  const int start = color::Ramp(ramp, 0);
  d.palette_start = static_cast<std::int16_t>(start);
  for (int k = 0; k < color::RAMP_SHADES && start + k < 256; ++k)
    d.palette.push_back(palette[static_cast<std::size_t>(start + k)]);
  return Write_Picture(d);
}

Bytes Device_Effect(int entry) {
  constexpr int kSizes[4] = {28, 48, 68, 88};
  switch (entry) {
    case SFX_LIGHTNING_FIELD:
      return Round_Effect(kArcs, 72, LIGHTNING_FRAMES, color::RAMP_SKY);
    case SFX_STASIS_BEAM:
      return Beam(color::RAMP_CYAN, 8, false, 0);
    case SFX_TRACTOR_BEAM:
      return Beam(color::RAMP_GREEN, TRACTOR_FRAMES, true, 0);
    case SFX_ROCKET_HITS:
      return Round_Effect(kSparks, 24, 8, color::RAMP_YELLOW);
    case SFX_GYRO_BEAM:
      return Beam(color::RAMP_YELLOW, 10, false, 1);
    case SFX_PLASMA_BALL:
      return Round_Effect(kBall, 12, 4, color::RAMP_ORANGE);
    case SFX_TRANSPORTER_BEAM:
      return Beam(color::RAMP_VIOLET, TRANSPORTER_FRAMES, false, 1);
    case SFX_CONVERTER_BEAM:
      return Beam(color::RAMP_GRAY, 14, false, 0);
    case SFX_CONVERTER_BLAST: {
      // Its palette block is the one the converter applies.
      Bytes blast = Round_Effect(kBlast, 120, 10, color::RAMP_RED);
      return blast;
    }
    case 42:  // the retreat flash
      return Round_Effect(kFlash, 40, 6, color::RAMP_SKY);
    case SFX_BLACK_HOLE_BEAM:
      return Beam(color::RAMP_VIOLET, BLACK_HOLE_BEAM_FRAMES, false, 1);
    case SFX_GYRO_PALETTE:
      return Palette_Carrier(color::RAMP_YELLOW);
    default:
      break;
  }
  if (entry >= SFX_PLASMA_WEB && entry < SFX_PLASMA_WEB + 4)
    return Round_Effect(kWeb, kSizes[entry - SFX_PLASMA_WEB], 10, color::RAMP_ORANGE);
  if (entry >= SFX_BLACK_HOLE && entry < SFX_BLACK_HOLE + 4) {
    // 43 the largest .. 46 the smallest.
    return Round_Effect(kHole, kSizes[3 - (entry - SFX_BLACK_HOLE)], 2 * BLACK_HOLE_FRAMES,
                        color::RAMP_VIOLET);
  }
  if (entry >= SFX_ABSORBER_GLOW && entry < SFX_ABSORBER_GLOW + 4)
    return Round_Effect(kGlow, kSizes[3 - (entry - SFX_ABSORBER_GLOW)], 6, color::RAMP_YELLOW);
  return {};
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
      const Bytes device = Device_Effect(entry);
      if (device.empty()) {
        effects.Add_Empty();
      } else {
        effects.Add(device);
      }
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
    {"CMBTSFX.LBX", SFX_LIGHTNING_FIELD, SFX_TRACTOR_BEAM, Kind::Picture,
     "lightning field, stasis beam, tractor beam (Lightning_Field, Draw_Stasis_Beam, "
     "Tractor_Beam)"},
    {"CMBTSFX.LBX", SFX_ROCKET_HITS, SFX_GYRO_BEAM, Kind::Picture,
     "rocket hits, gyro beam (Anti_Missile_Rockets, Draw_Gyro_Special_Effect)"},
    {"CMBTSFX.LBX", SFX_PLASMA_BALL, SFX_TRANSPORTER_BEAM, Kind::Picture,
     "plasma ball, transporter beam (Plasma_Web, Draw_Transporter_Bomb_Beam)"},
    {"CMBTSFX.LBX", SFX_PLASMA_WEB, SFX_PLASMA_WEB + 3, Kind::Picture,
     "plasma web closing by size (Plasma_Web)"},
    {"CMBTSFX.LBX", SFX_CONVERTER_BEAM, SFX_BLACK_HOLE_BEAM, Kind::Picture,
     "stellar converter beam and blast, retreat flash, black holes by size, black hole beam "
     "(Stellar_Converter, Draw_Retreating_Ship, Draw_BHG, BHG)"},
    {"CMBTSFX.LBX", SFX_ABSORBER_GLOW, SFX_ABSORBER_GLOW + 3, Kind::Picture,
     "absorbed energy's glow by size (Draw_Energy_Absorber)"},
    {"CMBTSFX.LBX", SFX_GYRO_PALETTE, SFX_GYRO_PALETTE, Kind::Picture,
     "gyro beam's palette (Draw_Gyro_Special_Effect)"},
    {"SPHERSFX.LBX", 0, 1, Kind::Picture,
     "blasts of a ship whose drive blew up and of a self-destruct (Do_Spherical_SFX)"},
});

}  // namespace
}  // namespace standin
