// Stand-in art of the fleet movement box and the mini-map's stars. The box
// is a dark panel with a title strip, nine cell wells, a light status plate
// (the status line prints dark text on it) and labelled buttons; a selected
// ship gets a thick gold frame.
#include "tools/standin/gen/fleet_box_art.h"

#include <string>

#include "game/model/access/names.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// Sizes the box's layout rests on: cells of 53 pixels 58 apart from x 14
// and 56 apart from y 38; the scroll bar at x 189..201 from y 42 to 186.
constexpr int kLargeWidth = 212;
constexpr int kSmallWidth = 200;
constexpr int kNameHeight = 36;
constexpr int kGridHeight = 170;  // three rows
// The bottom part holds the info line, which may wrap into two lines of the
// paragraph font (centred on the line, 10 rows under the grid).
constexpr int kBottomHeight = 40;
constexpr int kCell = 53;
constexpr int kButtonHeight = 18;

const std::uint8_t kPanel = color::Ramp(color::RAMP_BLUE, 2);
const std::uint8_t kEdge = color::Ramp(color::RAMP_SKY, 11);
const std::uint8_t kWell = color::Ramp(color::RAMP_GRAY, 2);
const std::uint8_t kWellEdge = color::Ramp(color::RAMP_GRAY, 6);
// The status plate is dark: the status line prints in light cyans and yellows.
const std::uint8_t kPlate = color::Ramp(color::RAMP_GRAY, 2);
const std::uint8_t kGold = color::Ramp(color::RAMP_YELLOW, 15);
const std::uint8_t kGoldDark = color::Ramp(color::RAMP_YELLOW, 9);

// The side walls of the box down a picture of that height.
void Walls(Grid& g, int width, int height) {
  for (int y = 0; y < height; ++y) {
    g.at(0, y) = g.at(1, y) = kEdge;
    g.at(width - 1, y) = g.at(width - 2, y) = kEdge;
  }
}

Grid Name_Strip(int width) {
  Grid g(width, kNameHeight, kPanel);
  Fill(g, 0, 0, width - 1, 1, kEdge);
  Walls(g, width, kNameHeight);
  // A light plate: the title prints dark for empires, outlined for monsters.
  Fill(g, 4, 9, width - 5, 33, color::Ramp(color::RAMP_GRAY, 12));
  Frame(g, 4, 9, width - 5, 33, color::Ramp(color::RAMP_SKY, 8));
  return g;
}

Grid Grid_Part(int width, bool scroll_bar) {
  Grid g(width, kGridHeight, kPanel);
  Walls(g, width, kGridHeight);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const int x = 14 + 58 * col, y = 2 + 56 * row;
      Fill(g, x, y, x + kCell - 1, y + kCell - 1, kWell);
      Frame(g, x, y, x + kCell - 1, y + kCell - 1, kWellEdge);
    }
  if (scroll_bar) {
    // The track of the thumb (y 66..168 of the box).
    Fill(g, 191, 28, 201, 133, color::Ramp(color::RAMP_GRAY, 1));
    Frame(g, 191, 28, 201, 133, kWellEdge);
  }
  return g;
}

Grid Bottom(int width) {
  Grid g(width, kBottomHeight, kPanel);
  Walls(g, width, kBottomHeight);
  // The status plate under the status line (x 70.., two lines' height).
  Fill(g, 70, 2, width - 7, kBottomHeight - 4, kPlate);
  Frame(g, 70, 2, width - 7, kBottomHeight - 4, kWellEdge);
  return g;
}

// A button face with its label.
Grid Button(int width, int height, const std::string& label, std::uint8_t face,
            const FontStyleImage& f) {
  Grid g(width, height, face);
  Frame(g, 0, 0, width - 1, height - 1, color::Ramp(color::RAMP_GRAY, 13));
  Stamp_Centered(g, f, width / 2, (height - f.base_height) / 2, label, Ink_On(face));
  return g;
}

Grid Arrow(bool up) {
  Grid g(12, 12, color::Ramp(color::RAMP_BLUE, 6));
  Frame(g, 0, 0, 11, 11, color::Ramp(color::RAMP_GRAY, 13));
  for (int r = 0; r < 5; ++r) {
    const int y = up ? 3 + r : 8 - r;
    for (int x = 5 - r; x <= 6 + r; ++x) g.at(x, y) = color::WHITE;
  }
  return g;
}

Grid Selection_Frame() {
  Grid g(kCell + 1, kCell + 1, 0);
  Frame(g, 0, 0, kCell, kCell, kGoldDark);
  Frame(g, 1, 1, kCell - 1, kCell - 1, kGold);
  Frame(g, 2, 2, kCell - 2, kCell - 2, kGold);
  return g;
}

}  // namespace

void Add_Fleet_Box_Pictures(std::vector<Bytes>& buffer0) {
  if (buffer0.size() < 73) buffer0.resize(73);
  const std::vector<FontStyleImage> fonts = Stand_In_Font_Styles();
  const FontStyleImage& label = fonts[1];
  buffer0[11] = Write_Sprite(Selection_Frame());
  buffer0[51] = Write_Sprite(Name_Strip(kLargeWidth));
  buffer0[52] = Write_Sprite(Name_Strip(kSmallWidth));
  buffer0[53] = Write_Sprite(Grid_Part(kLargeWidth, true));
  buffer0[54] = Write_Sprite(Grid_Part(kSmallWidth, false));
  buffer0[55] = Write_Sprite(Bottom(kLargeWidth));
  buffer0[56] = Write_Sprite(Bottom(kSmallWidth));
  Grid cap(14, 3, color::Ramp(color::RAMP_SKY, 14));
  buffer0[57] = Write_Sprite(cap);
  buffer0[58] = Write_Sprite(Arrow(true));
  buffer0[59] = Write_Sprite(Arrow(false));
  buffer0[60] = Write_Sprite(Button(50, 18, "All", color::Ramp(color::RAMP_GREEN, 5), label));
  // Large buttons 61..66 and small ones 67..72, as the box reads them.
  const char* const large[6] = {"Attack their home", "Colonize",      "Engage",
                                "Transport troops",  "Build outpost", "Close"};
  const char* const small[6] = {"Attack their home", "Engage",        "Colonize",
                                "Transport troops",  "Build outpost", "Close"};
  auto face = [](const std::string& text) {
    if (text == "Close") return color::Ramp(color::RAMP_GRAY, 5);
    if (text == "Attack their home" || text == "Engage") return color::Ramp(color::RAMP_RED, 5);
    return color::Ramp(color::RAMP_TEAL, 5);
  };
  for (int i = 0; i < 6; ++i) {
    buffer0[61 + i] =
        Write_Sprite(Button(kLargeWidth - 4, kButtonHeight, large[i], face(large[i]), label));
    buffer0[67 + i] =
        Write_Sprite(Button(kSmallWidth - 4, kButtonHeight, small[i], face(small[i]), label));
  }
}

Bytes Galaxy_Map_Star(int c) {
  Grid g(4, 4, 0);
  if (c >= 9) {
    // A black hole: a gray ring with a dark heart.
    Frame(g, 0, 0, 3, 3, color::Ramp(color::RAMP_GRAY, 9));
    return Write_Sprite(g);
  }
  const std::uint8_t fill =
      c < 8 ? main_palette_player_colors[c] : color::Ramp(color::RAMP_GRAY, 12);
  Fill(g, 0, 0, 3, 3, fill);
  g.at(0, 0) = g.at(3, 0) = g.at(0, 3) = g.at(3, 3) = 0;
  return Write_Sprite(g);
}

Bytes Colony_Map_Star(int c) {
  // Frame 0 is the plain marker; the others pulse white, for the one star
  // the screen animates.
  const std::uint8_t fill = c >= 9  ? 0
                            : c < 8 ? main_palette_player_colors[c]
                                    : color::Ramp(color::RAMP_GRAY, 12);
  const std::uint8_t ring = c >= 9 ? color::Ramp(color::RAMP_GRAY, 9) : fill;
  const std::uint8_t white = color::Ramp(color::RAMP_GRAY, 15);
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int f = 0; f < 4; ++f) {
    Grid g(4, 4, 0);
    Frame(g, 0, 0, 3, 3, ring);
    Fill(g, 1, 1, 2, 2, f == 0 ? fill : white);
    if (f == 2) Frame(g, 0, 0, 3, 3, white);
    if (c < 9) g.at(0, 0) = g.at(3, 0) = g.at(0, 3) = g.at(3, 3) = 0;
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

ManifestRegistration fleet_box_manifest({
    {"BUFFER0.LBX", 51, 57, Kind::Picture, "fleet box frame and scroll thumb (Fleet_Box_Data)"},
});

}  // namespace standin
