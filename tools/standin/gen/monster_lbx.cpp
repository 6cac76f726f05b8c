// "MONSTER.LBX": the battle pictures of the combatants that are no empire's
// ships, by picture number: the attackers' ships by hull size (0..4), their
// star fortress (5), the roaming monsters (7 the guardian, 8 the amoeba, 9
// the crystal, 10 the dragon, 11 the eel, 12 the hydra), the resident
// monsters (20..24, the same kinds smaller) and the attackers' avenger (25,
// drawn for picture 44); entries 13..19 hold the ship palettes of owners
// 8..14. Every picture has the shape of a battle ship picture (five facings
// of four frames, painted in the ship colours 32..63), so that it turns and
// takes its side's colours like one; the monsters writhe in their frames.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/tactical/screen/combat_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBody = ATTACKER_SHIP_COLORS;         // 16 shades
constexpr int kAccent = ATTACKER_SHIP_COLORS + 16;  // 16 shades
constexpr int kFortress = 5;
constexpr int kGuardian = 7;
constexpr int kFirstRoaming = 8;    // amoeba, crystal, dragon, eel, hydra
constexpr int kFirstResident = 20;  // the same, smaller
constexpr int kAvenger = COMBAT_MONSTER_PICTURE_ENTRY;
constexpr int kFirstOwner = 8, kLastOwner = 14;
constexpr int kEntries = kAvenger + 1;

enum Shape { kAttacker, kFortressShape, kGuardianShape, kAmoeba, kCrystal, kDragon, kEel, kHydra };

struct s_look {
  Shape shape;
  double half;  // half length in pixels
};

// The picture numbers and what they show; entries without a look stay empty
// or hold palettes.
bool Look_Of(int picture, s_look* look) {
  if (picture >= 0 && picture <= 4) {
    *look = {kAttacker, 10.0 + 4.0 * picture};
  } else if (picture == kFortress) {
    *look = {kFortressShape, 28};
  } else if (picture == kGuardian) {
    *look = {kGuardianShape, 28};
  } else if (picture >= kFirstRoaming && picture < kFirstRoaming + 5) {
    *look = {static_cast<Shape>(kAmoeba + picture - kFirstRoaming), 27};
  } else if (picture >= kFirstResident && picture < kFirstResident + 5) {
    *look = {static_cast<Shape>(kAmoeba + picture - kFirstResident), 18};
  } else if (picture == kAvenger) {
    *look = {kAttacker, 27};
  } else {
    return false;
  }
  return true;
}

// The colour at ship coordinates (u along the heading, v to port, both in
// half lengths) for animation frame a; -1 outside.
int Paint(Shape shape, double u, double v, int a) {
  const double r = std::sqrt(u * u + v * v);
  const double ang = std::atan2(v, u);
  const double wob = 0.06 * std::sin(a * kPi / 2 + ang * 3);
  switch (shape) {
    case kAttacker: {
      // A jagged star with a glowing core, its points sweeping back.
      const double spikes = 0.55 + 0.4 * std::pow(std::abs(std::cos(ang * 3.5)), 3);
      if (r > spikes) return -1;
      if (r < 0.22) return kAccent + 10 + a;
      return kBody + std::clamp(static_cast<int>(14 - 10 * r + 3 * v), 3, 15);
    }
    case kFortressShape: {
      // An octagon with four towers and a bright heart.
      const double oct =
          std::max(std::abs(u), std::abs(v)) * 0.9 + (std::abs(u) + std::abs(v)) * 0.25;
      const bool tower = std::abs(std::abs(u) - 0.7) < 0.15 && std::abs(std::abs(v) - 0.7) < 0.15;
      if (tower) return kAccent + 12;
      if (oct > 0.95) return -1;
      if (r < 0.25) return kAccent + 13 + (a % 2) * 2;
      return kBody + (static_cast<int>((u + 1) * 6) % 2 == 0 ? 9 : 12);
    }
    case kGuardianShape: {
      // A spiked disc with one great eye that looks about.
      if (r > 0.9 + 0.08 * std::cos(ang * 12)) return -1;
      const double ex = u - 0.3 - 0.05 * (a % 2), ey = v - 0.1 * (a - 1.5) / 1.5;
      if (ex * ex + ey * ey < 0.04) return kAccent + 15;
      if (ex * ex + ey * ey < 0.09) return kAccent + 8;
      return kBody + std::clamp(static_cast<int>(13 - 8 * r), 3, 15);
    }
    case kAmoeba: {
      // A blob that swells and shrinks, with a nucleus.
      if (r > 0.75 + wob * 2 + 0.1 * std::sin(ang * 2 + a)) return -1;
      const double nx = u + 0.15, ny = v - 0.1;
      if (nx * nx + ny * ny < 0.05) return kAccent + 14;
      return kBody + std::clamp(static_cast<int>(12 - 6 * r), 4, 15);
    }
    case kCrystal: {
      // Facets about a long shard, glittering frame by frame.
      const double d = std::abs(u) * 0.7 + std::abs(v) * 1.3;
      const double side = std::abs(u + 0.5) * 1.6 + std::abs(v - 0.45) * 2.2;
      if (d > 0.95 && side > 0.5) return -1;
      const int facet = (static_cast<int>((u + 2) * 4) + static_cast<int>((v + 2) * 3) + a) % 4;
      return facet == 0 ? kAccent + 15 : kBody + 6 + 3 * facet;
    }
    case kDragon: {
      // A serpent body with beating wings and a fiery head.
      const double flap = 0.5 + 0.2 * std::sin(a * kPi / 2);
      const bool body = std::abs(v) < 0.18 * (1 - std::abs(u) * 0.4) && u > -0.95 && u < 0.8;
      const bool wing = u < 0.3 && u > -0.4 && std::abs(v) < flap * (1 - std::abs(u - 0.0) * 1.3);
      const bool head = (u - 0.78) * (u - 0.78) + v * v < 0.03;
      if (head) return kAccent + 14;
      if (!body && !wing) return -1;
      return body ? kBody + 13 : kBody + std::clamp(static_cast<int>(6 + 8 * std::abs(v)), 3, 15);
    }
    case kEel: {
      // A long wavy body that undulates down its length.
      const double centre = 0.25 * std::sin(u * 4.5 + a * kPi / 2);
      if (u < -0.95 || u > 0.9 || std::abs(v - centre) > 0.14) return -1;
      if (u > 0.75) return kAccent + 13;
      return kBody + (static_cast<int>((u + 1) * 10) % 3 == 0 ? 8 : 12);
    }
    case kHydra: {
      // A round body with five necks fanning forward, heads swaying.
      if ((u + 0.35) * (u + 0.35) + v * v < 0.2) return kBody + 10;
      for (int n = 0; n < 5; ++n) {
        const double a0 = (n - 2) * 0.45 + 0.08 * std::sin(a * kPi / 2 + n);
        const double hx = -0.35 + 1.2 * std::cos(a0), hy = 1.2 * std::sin(a0);
        // Distance to the neck from the body's centre to the head.
        const double t = std::clamp(
            ((u + 0.35) * (hx + 0.35) + v * hy) / ((hx + 0.35) * (hx + 0.35) + hy * hy), 0.0, 1.0);
        const double px = -0.35 + t * (hx + 0.35), py = t * hy;
        const double dn = (u - px) * (u - px) + (v - py) * (v - py);
        if (t > 0.85 && dn < 0.012) return kAccent + 14;
        if (dn < 0.004) return kBody + 13;
      }
      return -1;
    }
  }
  return -1;
}

Grid Frame_Of(const s_look& look, double angle, int a) {
  Grid g(SHIP_PICTURE_WIDTH, SHIP_PICTURE_HEIGHT, 0);
  const double ca = std::cos(angle), sa = std::sin(angle);
  const double cx = SHIP_PICTURE_CENTER_X + 0.5, cy = SHIP_PICTURE_CENTER_Y + 0.5;
  for (int y = 0; y < SHIP_PICTURE_HEIGHT; ++y) {
    for (int x = 0; x < SHIP_PICTURE_WIDTH; ++x) {
      const double px = x + 0.5 - cx, py = cy - (y + 0.5);
      const double u = (px * ca + py * sa) / look.half;
      const double v = (-px * sa + py * ca) / look.half;
      const int c = Paint(look.shape, u, v, a);
      if (c >= 0) g.at(x, y) = static_cast<std::uint8_t>(c);
    }
  }
  // A dark rim so that the shape shows on any star field.
  Grid out = g;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (g.at(x, y) != 0) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx < g.width && ny < g.height && g.at(nx, ny) != 0)
          out.at(x, y) = static_cast<std::uint8_t>(kBody + 1);
      }
    }
  }
  return out;
}

Bytes Monster_Picture(const s_look& look) {
  Picture_Desc d;
  d.key_interval = 1;
  for (int f = 0; f < SHIP_PICTURE_FACINGS; ++f) {
    for (int a = 0; a < SHIP_ENGINE_FRAMES; ++a) d.frames.push_back(Frame_Of(look, f * kPi / 8, a));
  }
  return Write_Picture(d);
}

// The owners' hues (6-bit): the attackers red, the guardian gold, the
// amoeba green, the crystal cyan, the dragon orange, the eel violet, the
// hydra teal; their accents.
constexpr int kBodyHue[7][3] = {{58, 14, 10}, {60, 50, 16}, {20, 58, 16}, {20, 56, 63},
                                {63, 34, 8},  {46, 22, 63}, {12, 52, 46}};
constexpr int kAccentHue[7][3] = {{63, 60, 20}, {63, 63, 50}, {50, 63, 20}, {56, 63, 63},
                                  {63, 60, 16}, {63, 40, 63}, {40, 63, 50}};

Bytes Owner_Palette(int owner) {
  Bytes out;
  const int k = owner - kFirstOwner;
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c)
      out.push_back(static_cast<std::uint8_t>(kBodyHue[k][c] * (i + 2) / 17));
  }
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c)
      out.push_back(static_cast<std::uint8_t>(kAccentHue[k][c] * (i + 6) / 21));
  }
  return out;
}

void Write_Monsters(const std::string& outdir) {
  LbxWriter w;
  for (int e = 0; e < kEntries; ++e) {
    s_look look{};
    if (e >= FIRST_MONSTER_PALETTE + kFirstOwner && e <= FIRST_MONSTER_PALETTE + kLastOwner) {
      w.Add(Owner_Palette(e - FIRST_MONSTER_PALETTE));
    } else if (Look_Of(e, &look)) {
      w.Add(Monster_Picture(look));
    } else {
      w.Add_Empty();
    }
  }
  w.Write(outdir + "/" + MONSTER_ARCHIVE);
}

GeneratorRegistration monster_generator("monster", 40, Write_Monsters);

ManifestRegistration monster_manifest({
    {MONSTER_ARCHIVE, 0, kFortress, Kind::Picture,
     "battle pictures of the attackers' ships by hull size and of their star fortress"},
    {MONSTER_ARCHIVE, kGuardian, kFirstRoaming + 4, Kind::Picture,
     "battle pictures of the guardian and the roaming monsters"},
    {MONSTER_ARCHIVE, FIRST_MONSTER_PALETTE + kFirstOwner, FIRST_MONSTER_PALETTE + kLastOwner,
     Kind::Any, "ship palettes of owners 8..14 (Load_Combat_Ship_Palette)"},
    {MONSTER_ARCHIVE, kFirstResident, kAvenger, Kind::Picture,
     "battle pictures of the resident monsters and the attackers' avenger"},
});

}  // namespace
}  // namespace standin
