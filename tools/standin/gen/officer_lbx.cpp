// The leaders screen's archive "OFFICER.LBX": the screen with its four leader
// rows, the fleet and colony box headers, labelled buttons (dull copies for
// the ones not usable), the selection frames, a skill icon per skill pair
// marked with its initials, the small stack icons and map stars by colour,
// and every leader's portrait in four forms (full, darkened, two smaller
// sizes), each numbered. Beside the colony leaders the screen shows a star,
// whose planets take the colours from 192 on: every picture here keeps out
// of them, in ramps and shades that stand below.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/model/leader.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/screen_button.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

constexpr std::uint8_t EDGE = color::GOLD;
constexpr std::uint8_t INK = color::BLACK;
constexpr std::uint8_t PLATE = color::LIGHT_GRAY;
constexpr int kEntries = 277 + NUM_LEADERS;
// The box headers' face: a dark orange, brown's shades standing among the
// star's colours.
constexpr int HEADER_RAMP = color::RAMP_ORANGE;
constexpr int HEADER_SHADE = 4;
// The skill icons' faces by skill pair, and the portraits' grounds, skins
// and clothes by leader: ramps whose shades used here stand below 192.
constexpr int kSkillRamps[3] = {color::RAMP_CYAN, color::RAMP_SKY, color::RAMP_LIME};
constexpr int kGroundRamps[3] = {color::RAMP_BLUE, color::RAMP_VIOLET, color::RAMP_SKY};
constexpr int kSkinRamps[2] = {color::RAMP_ORANGE, color::RAMP_YELLOW};
constexpr int kClothesRamps[5] = {color::RAMP_RED, color::RAMP_LIME, color::RAMP_CYAN,
                                  color::RAMP_SKY, color::RAMP_VIOLET};

const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

Bytes Blank() {
  return Write_Sprite(Grid(1, 1, 1));
}

Bytes Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  // The leader rows: the portrait well is left open (black) for the
  // portraits drawn under the screen.
  for (int i = 0; i < 4; ++i) {
    const int top = 34 + 109 * i;
    Frame(g, 6, top - 2, 297, top + 106, EDGE);
    Fill(g, 8, top, 90, top + 95, 0);
    Fill(g, 92, top, 296, top + 105, color::Ramp(color::RAMP_BLUE, 2));
  }
  // The post under each portrait is printed across the line between two
  // rows: the lines leave it a gap there.
  for (int i = 0; i < 4; ++i) {
    const int top = 34 + 109 * i;
    Fill(g, 7, top + 96, 91, top + 108, color::Ramp(color::RAMP_BLUE, 1));
  }
  // The fleet or system box, the star line, the map and the button bar.
  Fill(g, 302, 12, 633, 200, 0);
  Frame(g, 300, 10, 635, 202, EDGE);
  Fill(g, 340, 204, 592, 220, color::Ramp(color::RAMP_BLUE, 2));
  Fill(g, 306, 235, 623, 403, 0);
  Frame(g, 304, 233, 625, 405, EDGE);
  // The plate of the stack description (a 203 x 21 box from (364, 412),
  // with room for the letters below the line).
  Fill(g, 364, 408, 568, 434, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 298, 436, 635, 476, EDGE);
  Stamp_Text(g, Style(1), 310, 222, "GALAXY", color::WHITE);
  return Screen_Background(g);
}

Bytes Header(const std::string& title) {
  Grid g(336, 12, color::Ramp(HEADER_RAMP, HEADER_SHADE));
  Frame(g, 0, 0, 335, 11, EDGE);
  Stamp_Centered(g, Style(0), 168, 2, title, color::WHITE);
  return Write_Sprite(g);
}

Bytes Selection_Frame(int w, int h, std::uint8_t c) {
  Grid g(w, h, 0);
  Frame(g, 0, 0, w - 1, h - 1, c);
  Frame(g, 1, 1, w - 2, h - 2, c);
  return Write_Sprite(g);
}

Bytes Skill_Icon(int pair) {
  static const char* const kInitials[NUM_SKILL_ROWS / 2] = {
      "As", "Co", "Di", "En", "Po", "Fa", "Fm", "FP", "Fi", "GL", "He", "In", "Id", "Gr",
      "We", "Na", "Cm", "Or", "Re", "Sc", "Se", "Mo", "Su", "Sp", "CS", "Tr", "Wp"};
  Grid g(16, 14, color::Ramp(kSkillRamps[pair % 3], 8));
  Frame(g, 0, 0, 15, 13, EDGE);
  Stamp_Centered(g, Style(0), 8, 2, kInitials[pair], INK);
  return Write_Sprite(g);
}

// A small stack icon in the slot's colour: empires by banner, then the
// attackers (gray) and the monsters (violet shades).
Bytes Small_Ship_Icon(int slot) {
  static const int kBannerRamps[8] = {color::RAMP_YELLOW,  color::RAMP_GREEN,  color::RAMP_CYAN,
                                      color::RAMP_RED,     color::RAMP_ORANGE, color::RAMP_SKY,
                                      color::RAMP_MAGENTA, color::RAMP_LIME};
  const std::uint8_t c = slot < 8    ? color::Ramp(kBannerRamps[slot], 12)
                         : slot == 8 ? color::Ramp(color::RAMP_GRAY, 12)
                                     : color::Ramp(color::RAMP_VIOLET, 6 + slot - 9);
  Grid g(7, 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      if (std::abs(y - 2) <= x / 2) g.at(x, y) = c;
  return Write_Sprite(g);
}

Bytes Map_Star(int c) {
  static const int kBannerRamps[8] = {color::RAMP_YELLOW,  color::RAMP_GREEN,  color::RAMP_CYAN,
                                      color::RAMP_RED,     color::RAMP_ORANGE, color::RAMP_SKY,
                                      color::RAMP_MAGENTA, color::RAMP_LIME};
  const std::uint8_t k = c < 8    ? color::Ramp(kBannerRamps[c], 13)
                         : c == 8 ? color::Ramp(color::RAMP_GRAY, 12)
                         : c == 9 ? color::Ramp(color::RAMP_GRAY, 4)
                                  : color::Ramp(color::RAMP_VIOLET, 3);
  Grid g(5, 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (std::abs(x - 2) + std::abs(y - 2) <= 2) g.at(x, y) = k;
  return Write_Sprite(g);
}

// A portrait of the leader at a size; dark: the same in dim shades.
Bytes Portrait(int l, int w, int h, bool dark) {
  const int dim = dark ? 2 : 0;
  Grid g(w, h, color::Ramp(kGroundRamps[l % 3], 3 - (dark ? 2 : 0)));
  Frame(g, 0, 0, w - 1, h - 1, dark ? color::DARK_GRAY : EDGE);
  const std::uint8_t skin = color::Ramp(kSkinRamps[l % 2], 10 - dim * 3);
  const double sx = w / 80.0, sy = h / 90.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x / sx, py = y / sy;
      const double head = std::hypot(px - 39.5, (py - 32.0) * 0.9);
      const double body = std::hypot((px - 39.5) * 0.6, py - 95.0);
      if (head < 17) g.at(x, y) = skin;
      if (body < 30) g.at(x, y) = color::Ramp(kClothesRamps[l % 5], 8 - dim * 2);
    }
  if (w >= 40) {
    Fill(g, 3, 3, 3 + Text_Width(Style(0), std::to_string(l)) + 3, 3 + Style(0).base_height + 2,
         PLATE);
    Stamp_Text(g, Style(0), 5, 4, std::to_string(l), INK);
  }
  return Write_Sprite(g);
}

void Write_Officer(const std::string& outdir) {
  std::vector<Bytes> e(kEntries, Blank());
  e[0] = Background();
  e[1] = Header("FLEET");
  e[2] = Header("COLONY");
  e[3] = Screen_Button("Colony Leaders", 140, 18);
  e[4] = Screen_Button("Ship Officers", 140, 18);
  e[5] = Screen_Button("Up", 20, 14);
  e[6] = Screen_Button("Dn", 20, 14);
  e[7] = Screen_Button("Prev", 40, 14);
  e[8] = Screen_Button("Next", 40, 14);
  e[9] = Screen_Button("Hire", 70, 23);
  e[10] = Screen_Button("Pool", 70, 23);
  e[11] = Screen_Button("Dismiss", 70, 23);
  e[12] = Screen_Button("Return", 90, 23);
  e[13] = Screen_Button("Cancel", 70, 23);
  e[14] = Selection_Frame(60, 60, color::Ramp(color::RAMP_YELLOW, 13));
  e[15] = Selection_Frame(60, 60, color::Ramp(color::RAMP_GRAY, 10));
  {
    Grid g(10, 20, color::Ramp(color::RAMP_GRAY, 12));
    Frame(g, 0, 0, 9, 19, EDGE);
    e[16] = Write_Sprite(g);
  }
  {
    Grid g(158, 27, color::Ramp(color::RAMP_BLUE, 3));
    Frame(g, 0, 0, 157, 26, EDGE);
    Stamp_Text(g, Style(1), 4, 2, "Price:", color::WHITE);
    e[17] = Write_Sprite(g);
  }
  e[18] = Screen_Button("Hire", 70, 23, true);
  e[19] = Screen_Button("Pool", 70, 23, true);
  e[20] = Screen_Button("Dismiss", 70, 23, true);
  for (int l = 0; l < NUM_LEADERS; ++l) {
    e[21 + l] = Portrait(l, 80, 90, false);
    e[143 + l] = Portrait(l, 80, 90, true);
    e[210 + l] = Portrait(l, 40, 45, false);
    e[277 + l] = Portrait(l, 24, 27, false);
  }
  for (int k = 0; k < NUM_SKILL_ROWS / 2; ++k) e[88 + k] = Skill_Icon(k);
  for (int k = 0; k < 15; ++k) e[115 + k] = Small_Ship_Icon(k);
  for (int k = 0; k < 11; ++k) e[130 + k] = Map_Star(k);
  {
    Grid g(204, 18, color::Ramp(color::RAMP_BLUE, 2));
    Frame(g, 0, 0, 203, 17, color::Ramp(color::RAMP_BLUE, 6));
    e[141] = Write_Sprite(g);
    Grid b(204, 18, color::Ramp(color::RAMP_BLUE, 5));
    Frame(b, 0, 0, 203, 17, EDGE);
    e[142] = Write_Sprite(b);
  }
  Write_Lbx(outdir + "/OFFICER.LBX", e);
}

GeneratorRegistration officer_generator("officer", 30, Write_Officer);

ManifestRegistration officer_manifest({
    {"OFFICER.LBX", 0, 0, Kind::Picture, "leaders screen background (Officers_Screen)"},
    {"OFFICER.LBX", 1, 20, Kind::Picture,
     "leaders screen headers, buttons, frames, scroll thumb, hire price plate, dull buttons"},
    {"OFFICER.LBX", 21, 20 + NUM_LEADERS, Kind::Picture,
     "leader portraits (leaders screen, officer popups)"},
    {"OFFICER.LBX", 88, 114, Kind::Picture, "skill icons, one per skill pair (Print_Officer_Data)"},
    {"OFFICER.LBX", 115, 129, Kind::Picture, "small stack icons by owner (leaders screen map)"},
    {"OFFICER.LBX", 130, 140, Kind::Picture, "small map stars by colour (leaders screen map)"},
    {"OFFICER.LBX", 141, 142, Kind::Picture, "normal and bright windows"},
    {"OFFICER.LBX", 143, 142 + NUM_LEADERS, Kind::Picture, "darkened leader portraits"},
    {"OFFICER.LBX", 210, 276 + NUM_LEADERS, Kind::Picture, "leader portraits in two smaller sizes"},
});

}  // namespace
}  // namespace standin
