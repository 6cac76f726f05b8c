// Archives the start-up road opens: the main screen's resident pictures
// ("BUFFER0.LBX"), the galaxy-map stars ("gstar.lbx") and "diplomat.lbx",
// whose presence tells the program that its data directory is complete.
// The main-screen art is plain stand-in art: framed buttons, coloured lights
// and round stars; the screens that draw them add their own labels.
#include <string>
#include <vector>

#include "tools/standin/gen/fleet_box_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

// A framed button face.
Grid Button(int width, int height, std::uint8_t face, std::uint8_t frame) {
  Grid g(width, height, face);
  for (int x = 0; x < width; ++x) {
    g.at(x, 0) = frame;
    g.at(x, height - 1) = frame;
  }
  for (int y = 0; y < height; ++y) {
    g.at(0, y) = frame;
    g.at(width - 1, y) = frame;
  }
  return g;
}

// A filled disc of the given diameter.
Grid Disc(int diameter, std::uint8_t color, std::uint8_t rim) {
  Grid g(diameter, diameter, 0);
  const int r2 = (diameter / 2) * (diameter / 2);
  const int c = diameter / 2;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
      if (d2 <= r2) g.at(x, y) = d2 >= r2 - diameter ? rim : color;
    }
  }
  return g;
}

// A ship-stack icon: a wedge pointing right with a dark outline.
Grid Ship_Wedge(int width, int height, std::uint8_t color) {
  Grid g(width, height, 0);
  const int mid = height / 2;
  for (int x = 0; x < width; ++x) {
    // The half-height shrinks toward the nose.
    const int half = mid - (x * mid) / width;
    for (int y = mid - half; y <= mid + half && y < height; ++y) {
      const bool edge = y == mid - half || y == mid + half || x == 0 || x == width - 1;
      g.at(x, y) = edge ? 1 : color;
    }
  }
  return g;
}

// Banner colours of the eight players (main_palette_player_colors).
constexpr std::uint8_t kPlayerColors[8] = {73, 98, 110, 32, 62, 148, 45, 85};

void Write_Buffer0(const std::string& outdir) {
  std::vector<Bytes> entries(273);
  const Bytes blank = Write_Sprite(Grid(1, 1, 1));
  for (auto& e : entries) e = blank;
  for (int i = 1; i <= 10; ++i) entries[i] = Write_Sprite(Button(62, 22, 18, 11));
  entries[11] = Write_Sprite(Button(40, 30, 0, 67));  // fleet box selection frame
  entries[12] = Write_Sprite(Button(62, 22, 6, 4));   // darkened turn button
  for (int i = 58; i <= 60; ++i) entries[i] = Write_Sprite(Button(14, 12, 18, 11));
  for (int i = 61; i <= 66; ++i) entries[i] = Write_Sprite(Button(48, 16, 18, 11));
  for (int i = 67; i <= 72; ++i) entries[i] = Write_Sprite(Button(32, 12, 18, 11));
  entries[73] = Write_Sprite(Button(346, 266, 1, 11));  // star-system display frame
  entries[82] = Write_Sprite(Button(150, 120, 1, 11));  // movable box
  for (int kind = 0; kind < 6; ++kind) {
    for (int pict = 0; pict < 4; ++pict) {
      entries[241 + kind * 4 + pict] =
          Write_Sprite(Disc(9 + pict, static_cast<std::uint8_t>(160 + kind * 4), 15));
    }
  }
  for (int p = 0; p < 8; ++p) entries[265 + p] = Write_Sprite(Disc(7, kPlayerColors[p], 1));
  // Ship-stack icons, four sizes each (the largest last): the players' in
  // their banner colours, then the attackers' in a dark red.
  const int widths[4] = {9, 11, 13, 15};
  const int heights[4] = {6, 7, 8, 10};
  for (int k = 0; k < 4; ++k) {
    for (int p = 0; p < 8; ++p) {
      entries[205 + 4 * p + k] = Write_Sprite(Ship_Wedge(widths[k], heights[k], kPlayerColors[p]));
    }
    entries[237 + k] = Write_Sprite(Ship_Wedge(widths[k], heights[k], 40));
  }
  Add_Fleet_Box_Pictures(entries);
  Write_Lbx(outdir + "/BUFFER0.LBX", entries);
}

void Write_Gstar(const std::string& outdir) {
  std::vector<Bytes> entries(12);
  entries[0] = Write_Sprite(Grid(1, 1, 1));
  for (int c = 0; c <= 10; ++c) entries[c + 1] = Galaxy_Map_Star(c);
  Write_Lbx(outdir + "/gstar.lbx", entries);
}

void Write_Diplomat(const std::string& outdir) {
  Write_Lbx(outdir + "/diplomat.lbx", {Write_Sprite(Button(20, 20, 18, 11))});
}

void Write_All(const std::string& outdir) {
  Write_Buffer0(outdir);
  Write_Gstar(outdir);
  Write_Diplomat(outdir);
}

GeneratorRegistration startup_generator("start-up archives", 30, Write_All);

ManifestRegistration startup_manifest({
    {"BUFFER0.LBX", 1, 12, Kind::Picture, "main-screen buttons (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 58, 72, Kind::Picture, "fleet-box buttons (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 73, 73, Kind::Picture, "star-system display frame (Init_System_Display_Box)"},
    {"BUFFER0.LBX", 82, 82, Kind::Picture, "movable box (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 205, 240, Kind::Picture, "ship-stack icons of the players and attackers (ship icons)"},
    {"BUFFER0.LBX", 241, 264, Kind::Picture, "space-monster icons (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 265, 272, Kind::Picture, "player lights (Load_Main_Screen_Pictures)"},
    {"gstar.lbx", 1, 11, Kind::Picture, "galaxy-map stars (Load_Main_Screen_Pictures)"},
    {"diplomat.lbx", 0, 0, Kind::Any, "data directory check (Set_Qov_Alt_Path)"},
});

}  // namespace
}  // namespace standin
