// The fleet screen's archive "FLEET.LBX": the screen with its small map,
// ship grid and data window, labelled buttons with dimmed copies, the two
// filter buttons, the selection frames, the small stack icons of every owner
// and the map stars by colour, and a small portrait of every leader.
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
// Banner ramps by owner slot 0..7; Small_Icon and Map_Star index this only after checking that the
// slot is below 8, so slots 8 and up never read past its end.
constexpr int kBannerRamps[8] = {color::RAMP_YELLOW,  color::RAMP_GREEN,  color::RAMP_CYAN,
                                 color::RAMP_RED,     color::RAMP_ORANGE, color::RAMP_SKY,
                                 color::RAMP_MAGENTA, color::RAMP_LIME};

// The styles are built on the first call and kept for the rest of the run; s must index an
// existing style, and 0 and 2 are the ones used here.
const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

// Two black wells (the map at 15..319 x 52..233 and the data window at 345..600 x 51..355) and a
// dark blue well for the ship grid at y 282..465, each framed in gold two pixels outside. A dark
// blue strip at y 246..262 lies between the map and the grid.
Bytes Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  Fill(g, 15, 52, 319, 233, 0);
  Frame(g, 13, 50, 321, 235, EDGE);
  Fill(g, 40, 246, 298, 262, color::Ramp(color::RAMP_BLUE, 2));
  Fill(g, 15, 282, 320, 465, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 13, 280, 322, 467, EDGE);
  Fill(g, 345, 51, 600, 355, 0);
  Frame(g, 343, 49, 602, 357, EDGE);
  Stamp_Centered(g, Style(2), 168, 20, "FLEETS", color::WHITE);
  return Screen_Background(g);
}

// Two nested one-pixel frames make a two-pixel border, and the inside stays at index 0.
Bytes Frame_Picture(int w, int h, std::uint8_t c) {
  Grid g(w, h, 0);
  Frame(g, 0, 0, w - 1, h - 1, c);
  Frame(g, 1, 1, w - 2, h - 2, c);
  return Write_Sprite(g);
}

Bytes Small_Icon(int slot) {
  const std::uint8_t c = slot < 8    ? color::Ramp(kBannerRamps[slot], 12)
                         : slot == 8 ? color::Ramp(color::RAMP_GRAY, 12)
                                     : color::Ramp(color::RAMP_VIOLET, 6 + slot - 9);
  Grid g(7, 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      if (std::abs(y - 2) <= x / 2) g.at(x, y) = c;
  return Write_Sprite(g);
}

// A diamond of the 13 pixels with |dx| + |dy| <= 2 about the centre; colour 9 is dark gray and 10
// is violet.
Bytes Map_Star(int c) {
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

// Background and shirt ramps are offset from RAMP_BLUE and RAMP_RED by l % 3 and l % 5, and skin
// picks one of two ramps by l % 2. The head is an ellipse about (40.5, 33). The shoulders' ellipse
// is centred at y 97, below the picture, so only its top shows, from y 68 down, and it paints over
// the head where they meet. The stamped number tells the portraits apart.
Bytes Portrait(int l) {
  Grid g(82, 92, color::Ramp(color::RAMP_BLUE + l % 3, 3));
  Frame(g, 0, 0, 81, 91, EDGE);
  const std::uint8_t skin = color::Ramp(color::RAMP_ORANGE + (l % 2) * 9, 10);
  for (int y = 0; y < 92; ++y)
    for (int x = 0; x < 82; ++x) {
      if (std::hypot(x - 40.5, (y - 33.0) * 0.9) < 17) g.at(x, y) = skin;
      if (std::hypot((x - 40.5) * 0.6, y - 97.0) < 30)
        g.at(x, y) = color::Ramp(color::RAMP_RED + l % 5, 8);
    }
  Stamp_Text(g, Style(0), 5, 4, std::to_string(l), color::WHITE);
  return Write_Sprite(g);
}

// Entries 13..16 are dimmed copies of All, Relocate, Scrap and Leaders. The vector's size puts one
// portrait per leader after the 45 fixed entries, matching the manifest's ranges below.
void Write_Fleet(const std::string& outdir) {
  std::vector<Bytes> e(45 + NUM_LEADERS);
  e[0] = Background();
  {
    Grid g(12, 20, color::Ramp(color::RAMP_GRAY, 12));
    Frame(g, 0, 0, 11, 19, EDGE);
    e[1] = Write_Sprite(g);
  }
  e[2] = Screen_Button("Up", 24, 16);
  e[3] = Screen_Button("Prev", 34, 14);
  e[4] = Screen_Button("Next", 34, 14);
  e[5] = Screen_Button("Dn", 24, 16);
  e[6] = Screen_Button("All", 88, 23);
  e[7] = Screen_Button("Relocate", 100, 23);
  e[8] = Screen_Button("Scrap", 80, 23);
  e[9] = Screen_Button("Support", 56, 16);
  e[10] = Screen_Button("Combat", 56, 16);
  e[11] = Screen_Button("Leaders", 80, 23);
  e[12] = Screen_Button("Return", 80, 23);
  e[13] = Screen_Button("All", 88, 23, true);
  e[14] = Screen_Button("Relocate", 100, 23, true);
  e[15] = Screen_Button("Scrap", 80, 23, true);
  e[16] = Screen_Button("Leaders", 80, 23, true);
  e[17] = Frame_Picture(61, 59, color::Ramp(color::RAMP_YELLOW, 13));
  e[18] = Frame_Picture(60, 60, color::Ramp(color::RAMP_GRAY, 10));
  for (int k = 0; k < 8; ++k) e[19 + k] = Small_Icon(k);
  for (int k = 0; k < 7; ++k) e[27 + k] = Small_Icon(8 + k);
  for (int k = 0; k < 11; ++k) e[34 + k] = Map_Star(k);
  for (int l = 0; l < NUM_LEADERS; ++l) e[45 + l] = Portrait(l);
  Write_Lbx(outdir + "/FLEET.LBX", e);
}

GeneratorRegistration fleet_generator("fleet", 30, Write_Fleet);

ManifestRegistration fleet_manifest({
    {"FLEET.LBX", 0, 18, Kind::Picture,
     "fleet screen background, buttons, dimmed buttons, filters and frames (Fleet_Screen)"},
    {"FLEET.LBX", 19, 33, Kind::Picture, "small stack icons by owner (fleet screen map)"},
    {"FLEET.LBX", 34, 44, Kind::Picture, "small map stars by colour (fleet screen map)"},
    {"FLEET.LBX", 45, 44 + NUM_LEADERS, Kind::Picture,
     "leader portraits of the ship data (Print_Scanned_Ship_Data)"},
});

}  // namespace
}  // namespace standin
