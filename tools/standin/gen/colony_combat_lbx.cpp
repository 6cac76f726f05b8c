// The colony battle screens' pictures: "COLGCBT.LBX" with the soldiers of
// both sides and the old and new tanks (one short animation per unit state,
// each labelled so that the kinds and states are told apart), the ground
// battle's backdrop and the summary box frame; and, for "COLONY.LBX", the
// landing animation (two colony pods coming down, 64 frames, the last held)
// and the explosion of a unit that dies unshot.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/screens/screen_art.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/colony_screen_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {

// The landing animation's frames: past the sound of the second pod touching
// down.
constexpr int kLandingFrames = 64;

namespace {

constexpr int kUnitFrames = 4;
constexpr int kSoldierW = 28, kSoldierH = 34;
constexpr int kTankW = 40, kTankH = 30;
// The colours the ground screen recolours to each side's banner.
constexpr std::uint8_t kBodyColor = 192;
constexpr std::uint8_t kTrimColor = 232;

const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

Bytes Blank() {
  return Write_Sprite(Grid(1, 1, color::BLACK));
}

// The state's letter on a unit: Hit, Dying, Moving, Firing, Advancing.
const char kStateLetters[COLGCBT_STATES] = {'H', 'D', 'M', 'F', 'A'};

// A mark on a unit (its state's letter, a tank's model) on a dark tag that
// reads over any ground.
void Tag(Grid& g, int x, int y, const std::string& text) {
  Fill(g, x - 1, y, x + Text_Width(Style(0), text), y + Style(0).base_height, color::BLACK);
  Stamp_Text(g, Style(0), x, y, text, color::WHITE);
}

void State_Tag(Grid& g, int state) {
  Tag(g, 1, 0, std::string(1, kStateLetters[state]));
}

// A soldier facing right (attacker) or left (defender) in the state: the
// body in the side colours, the rifle flashing while firing, lying down
// while dying.
Bytes Soldier(bool attacker, int state) {
  Picture_Desc d;
  d.key_interval = 1;
  d.repeat_frame = 0;
  for (int f = 0; f < kUnitFrames; ++f) {
    Grid g(kSoldierW, kSoldierH, 0);
    const bool dying = state == 1;
    const int sway = (state == 2 || state == 4) ? (f % 2) : 0;
    if (dying) {
      const int h = std::max(6, kSoldierH - 8 * (f + 1));
      Fill(g, 2, kSoldierH - h, kSoldierW - 3, kSoldierH - 1, kBodyColor);
    } else {
      Fill(g, 9, 3 + sway, 18, 10 + sway, kTrimColor);              // helmet
      Fill(g, 7, 11, 20, 25, kBodyColor);                           // body
      Fill(g, 8 + sway, 26, 11 + sway, kSoldierH - 1, kTrimColor);  // legs
      Fill(g, 16 - sway, 26, 19 - sway, kSoldierH - 1, kTrimColor);
      const int gx1 = attacker ? 18 : 0, gx2 = attacker ? kSoldierW - 1 : 9;
      Fill(g, gx1, 15, gx2, 17, color::Ramp(color::RAMP_GRAY, 6));  // rifle
      if (state == 3 && f % 2 == 0) {
        const int fx = attacker ? kSoldierW - 3 : 0;
        Fill(g, fx, 13, fx + 2, 19, color::Ramp(color::RAMP_YELLOW, 14));
      }
    }
    if (state == 0) Frame(g, 0, 0, kSoldierW - 1, kSoldierH - 1, color::Ramp(color::RAMP_RED, 12));
    Stamp_Centered(g, Style(0), kSoldierW / 2, 12, std::string(1, attacker ? 'A' : 'D'),
                   color::WHITE);
    State_Tag(g, state);
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

// A tank facing left (the defender's): old tanks on tracks with a long
// barrel, new ones hovering on a glow.
Bytes Tank(bool newer, int state) {
  Picture_Desc d;
  d.key_interval = 1;
  const int hull = newer ? color::Ramp(color::RAMP_TEAL, 9) : color::Ramp(color::RAMP_BROWN, 8);
  for (int f = 0; f < kUnitFrames; ++f) {
    Grid g(kTankW, kTankH, 0);
    if (state == 1) {
      const int h = std::max(5, kTankH - 6 * (f + 1));
      Fill(g, 2, kTankH - h, kTankW - 3, kTankH - 1, color::Ramp(color::RAMP_GRAY, 4));
      Fill(g, 10 + f * 3, kTankH - h, 16 + f * 3, kTankH - h + 3,
           color::Ramp(color::RAMP_ORANGE, 13));
    } else {
      Fill(g, 6, 14, kTankW - 3, 24, hull);
      Fill(g, 14, 8, 30, 14, kBodyColor);  // turret in the side colour
      Fill(g, 0, 10, 14, 12, color::Ramp(color::RAMP_GRAY, 7));
      if (newer) {
        Fill(g, 8, 26 + f % 2, kTankW - 5, 27 + f % 2, color::Ramp(color::RAMP_CYAN, 13));
      } else {
        for (int x = 6 + f % 3; x < kTankW - 3; x += 3)
          Fill(g, x, 25, x + 1, kTankH - 1, kTrimColor);
      }
      if (state == 3 && f % 2 == 0) Fill(g, 0, 8, 2, 14, color::Ramp(color::RAMP_YELLOW, 14));
    }
    Tag(g, 16, 14, newer ? "T2" : "T1");
    State_Tag(g, state);
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

// A side's summary box: its lowest line (the strength, 136 below the top in
// the small style) keeps above the frame.
Bytes Summary_Frame() {
  Grid g(261, 151, 0);
  Fill(g, 0, 0, 260, 150, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 0, 0, 260, 150, color::GOLD);
  Frame(g, 2, 2, 258, 148, color::Ramp(color::RAMP_SKY, 8));
  Fill(g, 3, 112, 257, 112, color::Ramp(color::RAMP_SKY, 8));
  return Write_Sprite(g);
}

// The battlefield's frame over the planet view: a ground strip with the
// top lines' bands marked.
Bytes Screen_Frame() {
  Grid g(640, 480, 0);
  Frame(g, 0, 0, 639, 479, color::GOLD);
  Fill(g, 0, 0, 639, 26, color::Ramp(color::RAMP_BLUE, 2));
  Fill(g, 0, 26, 639, 26, color::GOLD);
  Stamp_Text(g, Style(0), 6, 468, "ground battle", color::Ramp(color::RAMP_GRAY, 10));
  return Write_Sprite(g);
}

void Write_Ground_Combat(const std::string& outdir) {
  std::vector<Bytes> e(COLGCBT_ENTRIES, Blank());
  for (int s = 0; s < COLGCBT_STATES; ++s) {
    e[static_cast<std::size_t>(COLGCBT_ATTACKER_SOLDIERS + s)] = Soldier(true, s);
    e[static_cast<std::size_t>(COLGCBT_DEFENDER_SOLDIERS + s)] = Soldier(false, s);
    e[static_cast<std::size_t>(COLGCBT_OLD_TANKS + s)] = Tank(false, s);
    e[static_cast<std::size_t>(COLGCBT_NEW_TANKS + s)] = Tank(true, s);
  }
  e[COLGCBT_SCREEN_FRAME] = Screen_Frame();
  e[COLGCBT_SUMMARY_FRAME] = Summary_Frame();
  Write_Lbx(outdir + "/COLGCBT.LBX", e);
}

GeneratorRegistration colony_combat_generator("colony combat screens", 52, Write_Ground_Combat);

ManifestRegistration colony_combat_manifest({
    {"COLGCBT.LBX", COLGCBT_ATTACKER_SOLDIERS, COLGCBT_NEW_TANKS + COLGCBT_STATES - 1,
     Kind::Picture, "soldiers and tanks by unit state (Colony_Combat_Screen)"},
    {"COLGCBT.LBX", COLGCBT_SCREEN_FRAME, COLGCBT_SUMMARY_FRAME, Kind::Picture,
     "ground battle frame and summary box (Colony_Combat_Screen, Troop_Popup)"},
    {"COLONY.LBX", COLONY_LANDING_ANIMATION, COLONY_EXPLOSION, Kind::Picture,
     "landing animation and unit explosion (Colony_Landing_Screen, Colony_Combat_Screen)"},
});

}  // namespace

// Two pods with flames coming down from the sky to the ground at y 360 and
// 390, the second a few frames later; then standing there.
Bytes Landing_Animation() {
  Picture_Desc d;
  d.key_interval = 1;
  d.repeat_frame = kLandingFrames - 1;
  const int land1 = LANDING_FIRST_POD_DOWN, land2 = LANDING_SECOND_POD_DOWN;
  for (int f = 0; f < kLandingFrames; ++f) {
    Grid g(640, 420, 0);
    const struct {
      int x, ground, start, down;
    } pods[2] = {{220, 360, 0, land1}, {400, 390, 4, land2}};
    for (const auto& p : pods) {
      const int t = std::clamp(f - p.start, 0, p.down - p.start);
      const int y = 40 + (p.ground - 40) * t / (p.down - p.start);
      Fill(g, p.x, y - 30, p.x + 24, y, color::Ramp(color::RAMP_GRAY, 11));
      Frame(g, p.x, y - 30, p.x + 24, y, color::WHITE);
      Fill(g, p.x + 8, y - 24, p.x + 16, y - 18, color::Ramp(color::RAMP_SKY, 4));  // a port
      if (f < p.down) Fill(g, p.x + 6, y + 1, p.x + 18, y + 8, color::Ramp(color::RAMP_ORANGE, 13));
    }
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

Bytes Unit_Explosion() {
  Picture_Desc d;
  d.key_interval = 1;
  for (int f = 0; f < 6; ++f) {
    Grid g(30, 30, 0);
    const double r = 3 + 2.2 * f;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const double dist = std::hypot(x - 14.5, y - 14.5);
        if (dist <= r)
          g.at(x, y) = color::Ramp(dist < r / 2 ? color::RAMP_YELLOW : color::RAMP_ORANGE, 13 - f);
      }
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

}  // namespace standin
