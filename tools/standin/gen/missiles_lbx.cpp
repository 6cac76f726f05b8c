// The battle's projectiles. "CMBTMISL.LBX": by picture set and facing the
// missiles (sets 0..3: a slim body with fins, longer and warmer in colour
// from set to set, its exhaust flickering over three frames) and torpedoes
// (set 4 a small white-blue pulse, set 5 a large violet one, set 6 a large
// cyan one), then the bombs by facing (grey shells) and the biological bombs
// (green canisters). "CMBTFGTR.LBX": the empires' fighters by picture set
// and facing, painted in the attacker's ship colours (set 0 beam craft an
// arrow, 1 beam and bomb craft a delta, 2 bomb craft a broad wing, 3
// boarding craft a blunt pod), then the attackers' fighters in violet.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/fx/missiles.h"
#include "tools/standin/gen/battle_colors.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFrames = 3;

// A shape drawn in ship coordinates: u along the heading, v across; the
// function gives the colour at (u, v), 0 none.
template <typename Shape>
Bytes Turned(int size, int facing, Shape shape) {
  const double a = facing * kPi / 8;
  const double ca = std::cos(a), sa = std::sin(a);
  Picture_Desc d;
  d.key_interval = 1;
  for (int f = 0; f < kFrames; ++f) {
    Grid g(size, size, 0);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double px = x + 0.5 - c, py = c - (y + 0.5);
        const double u = px * ca + py * sa, v = -px * sa + py * ca;
        g.at(x, y) = shape(u, v, f);
      }
    }
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

Bytes Missile(int set, int facing) {
  const int ramps[4] = {color::RAMP_GRAY, color::RAMP_YELLOW, color::RAMP_BROWN,
                        color::RAMP_MAGENTA};
  const double half = 4.0 + set;
  return Turned(24, facing, [&](double u, double v, int f) -> std::uint8_t {
    if (u > -half && u < half && std::abs(v) < 1.2)
      return Steady(ramps[set], u > half - 2 ? 15 : 11);
    if (u > -half && u < -half + 2.5 && std::abs(v) < 2.6) return Steady(ramps[set], 8);
    const double flame = 2.0 + f * 1.5;
    if (u <= -half && u > -half - flame && std::abs(v) < 0.9) return color::WHITE;
    return 0;
  });
}

Bytes Torpedo(int set, int facing) {
  const int size = set == 4 ? 24 : 46;
  const double r = set == 4 ? 4.5 : 9.0;
  const int ramp = set == 4 ? color::RAMP_SKY : set == 5 ? color::RAMP_VIOLET : color::RAMP_CYAN;
  return Turned(size, facing, [&](double u, double v, int f) -> std::uint8_t {
    const double d = std::sqrt(u * u + v * v);
    const double pulse = r + (f == 1 ? 1.0 : 0.0);
    if (d < pulse * 0.4) return color::WHITE;
    if (d < pulse) return Steady(ramp, std::clamp(15 - static_cast<int>(d * 8 / pulse), 4, 15));
    // A tail behind it.
    if (u < 0 && u > -2.2 * r && std::abs(v) < r * 0.35 * (1 + u / (2.2 * r)) &&
        (f + static_cast<int>(-u)) % 2 == 0)
      return Steady(ramp, 7);
    return 0;
  });
}

Bytes Bomb(int facing, bool bio) {
  return Turned(34, facing, [&](double u, double v, int f) -> std::uint8_t {
    const double len = 7, wid = bio ? 4.5 : 3.5;
    if (std::abs(u) < len && std::abs(v) < wid * (1 - std::max(0.0, u - 3) / 5)) {
      if (bio) return Steady(color::RAMP_LIME, std::abs(v) < 1.5 ? 14 : 9);
      return Steady(color::RAMP_GRAY, std::abs(v) < 1.5 ? 13 : 8);
    }
    if (u < -len && u > -len - 3 && std::abs(v) < wid + 1) return Steady(color::RAMP_GRAY, 6);
    if (f > 0 && u <= -len - 3 && u > -len - 3 - 2 * f && std::abs(v) < 1) return color::YELLOW;
    return 0;
  });
}

// A fighter in the ship colours 32..63: the hull ramp and the trim.
Bytes Fighter(int set, int facing, bool attackers) {
  const int hull = ATTACKER_SHIP_COLORS, trim = ATTACKER_SHIP_COLORS + 16;
  return Turned(24, facing, [&](double u, double v, int f) -> std::uint8_t {
    const double av = std::abs(v);
    bool body = false;
    switch (attackers ? 1 : set) {
      case 0:
        body = u > -4 && u < 5 && av < (5 - u) * 0.35;
        break;  // arrow
      case 1:
        body = u > -3 && u < 5 && av < (5 - u) * 0.6;
        break;  // delta
      case 2:
        body = u > -2 && u < 3 && av < 5 - std::abs(u);
        break;  // broad wing
      default:
        body = u > -3.5 && u < 3.5 && av < 2.8;
        break;  // pod
    }
    if (body) {
      if (attackers) return Steady(color::RAMP_VIOLET, av < 1 ? 14 : 9);
      return static_cast<std::uint8_t>(av < 1 ? trim + 12 : hull + 10);
    }
    if (u < -3 && u > -5 - f && av < 0.8) return static_cast<std::uint8_t>(trim + 15);
    return 0;
  });
}

void Write_Projectiles(const std::string& outdir) {
  std::vector<Bytes> m(MISSILE_ARCHIVE_ENTRIES);
  for (int set = 0; set < MISSILE_SETS; ++set) {
    for (int f = 0; f < 16; ++f)
      m[static_cast<std::size_t>(set * 16 + f)] = set < 4 ? Missile(set, f) : Torpedo(set, f);
  }
  for (int f = 0; f < 16; ++f) {
    m[static_cast<std::size_t>(BOMB_PICTURES + f)] = Bomb(f, false);
    m[static_cast<std::size_t>(BIO_BOMB_PICTURES + f)] = Bomb(f, true);
  }
  // Entries 112..143 are not read; they stay empty.
  Write_Lbx(outdir + "/" + MISSILE_ARCHIVE, m);
  std::vector<Bytes> g(FIGHTER_ARCHIVE_ENTRIES);
  for (int set = 0; set < FIGHTER_SETS; ++set) {
    for (int f = 0; f < 16; ++f) g[static_cast<std::size_t>(set * 16 + f)] = Fighter(set, f, false);
  }
  for (int f = 0; f < 16; ++f)
    g[static_cast<std::size_t>(ATTACKERS_FIGHTERS + f)] = Fighter(0, f, true);
  Write_Lbx(outdir + "/" + FIGHTER_ARCHIVE, g);
}

GeneratorRegistration projectiles_generator("projectiles", 40, Write_Projectiles);

ManifestRegistration projectiles_manifest({
    {MISSILE_ARCHIVE, 0, 63, Kind::Picture, "missiles by picture set and facing (Draw_Missile)"},
    {MISSILE_ARCHIVE, 64, MISSILE_PICTURES - 1, Kind::Picture,
     "torpedoes by picture set and facing (Draw_Missile)"},
    {MISSILE_ARCHIVE, BOMB_PICTURES, BOMB_PICTURES + 15, Kind::Picture,
     "bombs by facing (Draw_Bombs)"},
    {MISSILE_ARCHIVE, BIO_BOMB_PICTURES, BIO_BOMB_PICTURES + 15, Kind::Picture,
     "biological bombs by facing (Draw_Bombs)"},
    {FIGHTER_ARCHIVE, 0, FIGHTER_PICTURES - 1, Kind::Picture,
     "the empires' fighters by picture set and facing (Draw_Fighter)"},
    {FIGHTER_ARCHIVE, ATTACKERS_FIGHTERS, ATTACKERS_FIGHTERS + 15, Kind::Picture,
     "the attackers' fighters by facing (Draw_Fighter)"},
});

}  // namespace
}  // namespace standin
