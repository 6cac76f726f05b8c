// The main screen's archive "BUFFER0.LBX": the frame with its labelled side
// panel, the labelled buttons (each pressed in a second frame), the dimmed
// next-turn button, the lights panel, the diplomacy request popup, the gate
// icons, the stars of every spectral class and size, the turning black
// holes, the ship icons in each owner's colour, the space monsters and the
// player lights. The fleet box adds its own pictures (fleet_box_art.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/screens.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/fleet_box_art.h"
#include "tools/standin/gen/system_display_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

using color::Ramp;

constexpr int kEntries = 273;
const std::uint8_t kPanel = Ramp(color::RAMP_BLUE, 2);
const std::uint8_t kPanelEdge = Ramp(color::RAMP_SKY, 9);
const std::uint8_t kWell = Ramp(color::RAMP_GRAY, 1);
const std::uint8_t kWellEdge = Ramp(color::RAMP_SKY, 6);
const std::uint8_t kCaption = Ramp(color::RAMP_SKY, 13);

// The hue of each spectral class: blue, white, yellow, orange, red, brown.
constexpr int kClassRamps[6] = {color::RAMP_BLUE,   color::RAMP_GRAY, color::RAMP_YELLOW,
                                color::RAMP_ORANGE, color::RAMP_RED,  color::RAMP_BROWN};
// Star picture sizes by star size plus zoom level, black holes by zoom level.
constexpr int kStarSizes[6] = {33, 29, 25, 23, 21, 17};
constexpr int kBlackHoleSizes[4] = {39, 33, 33, 24};
constexpr int kBlackHoleFrames = 4;
constexpr int kLightFrames = 6;

const std::vector<FontStyleImage>& Fonts() {
  static const std::vector<FontStyleImage> fonts = Stand_In_Font_Styles();
  return fonts;
}

void Plot(Grid& g, int x, int y, std::uint8_t c) {
  if (x >= 0 && y >= 0 && x < g.width && y < g.height) g.at(x, y) = c;
}

// A raised button face with a centred label at (x, y), w x h; pressed
// darker with the label one pixel lower.
void Button_Face(Grid& g, int x, int y, int w, int h, const std::string& label, int ramp, int font,
                 bool pressed) {
  Fill(g, x, y, x + w - 1, y + h - 1, Ramp(ramp, pressed ? 3 : 5));
  Frame(g, x, y, x + w - 1, y + h - 1, Ramp(ramp, pressed ? 7 : 12));
  Frame(g, x + 1, y + 1, x + w - 2, y + h - 2, Ramp(ramp, pressed ? 2 : 8));
  const FontStyleImage& f = Fonts()[font];
  const int ty = y + (h - f.base_height) / 2 + (pressed ? 1 : 0);
  Stamp_Centered(g, f, x + w / 2 + (pressed ? 1 : 0), ty, label,
                 pressed ? Ramp(color::RAMP_GRAY, 12) : Ink_On(Ramp(ramp, 5)));
}

// A button picture of width x height with its face at (x, y): frame 0 up,
// frame 1 pressed; transparent round the face.
Bytes Button(int width, int height, int x, int y, int w, int h, const std::string& label, int ramp,
             int font) {
  Picture_Desc desc;
  for (int pressed = 0; pressed < 2; ++pressed) {
    Grid g(width, height, 0);
    Button_Face(g, x, y, w, h, label, ramp, font, pressed != 0);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

Bytes Plain_Button(int w, int h, const std::string& label, int ramp, int font) {
  return Button(w, h, 0, 0, w, h, label, ramp, font);
}

// The buttons the frame itself shows (the library draws them only while
// pressed): drawn at (draw_x, draw_y), their faces at (x1, y1)-(x2, y2) on
// the screen.
struct Frame_Button {
  int draw_x, draw_y, x1, y1, x2, y2;
  const char* label;
};
constexpr Frame_Button kFrameButtons[6] = {
    {0, 425, 17, 434, 79, 471, "Colonies"},  {0, 425, 91, 434, 154, 471, "Planets"},
    {0, 425, 167, 434, 230, 471, "Fleets"},  {306, 425, 312, 435, 379, 471, "Leaders"},
    {306, 425, 386, 435, 453, 471, "Races"}, {306, 425, 462, 435, 526, 471, "Info"},
};
constexpr int kFrameButtonRamp = color::RAMP_BLUE;
constexpr int kFrameButtonFont = 2;

Bytes Irregular_Button(const Frame_Button& b) {
  return Button(b.x2 - b.draw_x + 1, b.y2 - b.draw_y + 1, b.x1 - b.draw_x, b.y1 - b.draw_y,
                b.x2 - b.x1 + 1, b.y2 - b.y1 + 1, b.label, kFrameButtonRamp, kFrameButtonFont);
}

void Panel_Box(Grid& g, int x1, int y1, int x2, int y2, const std::string& caption) {
  Fill(g, x1, y1, x2, y2, kWell);
  Frame(g, x1, y1, x2, y2, kWellEdge);
  if (!caption.empty()) Stamp_Centered(g, Fonts()[0], (x1 + x2) / 2, y1 + 3, caption, kCaption);
}

// The frame: panels round the map window (left transparent for the star
// layers), the side panel's captioned boxes and the bottom bar. No edge runs
// along the screen's own border: the corner star date is printed up to it.
Grid Main_Frame() {
  Grid g(640, 480, kPanel);
  for (int y = 22; y <= 421; ++y)
    for (int x = 22; x <= 527; ++x) g.at(x, y) = 0;
  Frame(g, 21, 21, 528, 422, kPanelEdge);
  Stamp_Text(g, Fonts()[3], 8, 3, "ASTRARCH", Ramp(color::RAMP_SKY, 12));
  // The side panel: star date, treasury, command points, food, freighters
  // and research. Each box holds its rows as the panel prints them (the
  // treasury's two lines from y 96, command points at 181, food at 255,
  // freighters at 330, research from 373 down to 418), in the fonts the
  // panel fits them to; the boxes are wider than the 67 pixels the texts
  // are fitted to, since the smallest font may still exceed them.
  constexpr int kLeft = 536, kRight = 622;
  Panel_Box(g, kLeft + 1, 24, kRight - 1, 44, "");
  Panel_Box(g, kLeft, 47, kRight, 128, "TREASURY");
  Panel_Box(g, kLeft, 131, kRight, 199, "COMMAND");
  Stamp_Centered(g, Fonts()[0], 579, 143, "POINTS", kCaption);
  Panel_Box(g, kLeft, 202, kRight, 273, "FOOD");
  Panel_Box(g, kLeft, 276, kRight, 348, "FREIGHTERS");
  Panel_Box(g, kLeft, 351, kRight, 421, "RESEARCH");
  // The bottom bar's wells and the buttons shown in them.
  Frame(g, 10, 426, 235, 476, kWellEdge);
  Frame(g, 305, 426, 530, 476, kWellEdge);
  for (const Frame_Button& b : kFrameButtons) {
    Button_Face(g, b.x1, b.y1, b.x2 - b.x1 + 1, b.y2 - b.y1 + 1, b.label, kFrameButtonRamp,
                kFrameButtonFont, false);
  }
  return g;
}

// The lights panel of multiplayer games.
Grid Lights_Panel() {
  Grid g(92, 20, kWell);
  Frame(g, 0, 0, 91, 19, kWellEdge);
  return g;
}

Grid Diplomacy_Popup() {
  Grid g(430, 130, Ramp(color::RAMP_VIOLET, 2));
  Frame(g, 0, 0, 429, 129, Ramp(color::RAMP_VIOLET, 12));
  Frame(g, 2, 2, 427, 127, Ramp(color::RAMP_VIOLET, 7));
  Stamp_Centered(g, Fonts()[4], 215, 12, "Diplomacy Request", Ramp(color::RAMP_YELLOW, 14));
  return g;
}

// The dimensional portal: a violet ring; the Artemis net: a green mesh.
Grid Portal_Icon(int size) {
  Grid g(size, size, 0);
  const double c = (size - 1) / 2.0, r = size / 2.0 - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c);
      if (d <= r && d >= r - 2)
        g.at(x, y) = Ramp(color::RAMP_VIOLET, 14);
      else if (d < r - 2)
        g.at(x, y) = Ramp(color::RAMP_MAGENTA, 4);
    }
  return g;
}

Grid Artemis_Icon(int size) {
  Grid g(size, size, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (x % 3 == 0 || y % 3 == 0) g.at(x, y) = Ramp(color::RAMP_LIME, 13);
    }
  return g;
}

// A star: a glowing disc in the class's hue; blue, white and yellow stars
// carry four rays, red and brown ones are dimmer and ray-less.
Grid Star(int spectral, int size) {
  Grid g(size, size, 0);
  const int ramp = kClassRamps[spectral];
  const double c = (size - 1) / 2.0;
  const double core = size * (spectral == 4 ? 0.24 : spectral == 5 ? 0.18 : 0.2);
  const double glow = core + size * 0.1;
  const int bright = spectral == 5 ? 9 : 15;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c);
      if (d <= core) {
        const int shade = std::max(2, bright - static_cast<int>(d * 6 / std::max(core, 1.0)));
        g.at(x, y) = Ramp(ramp, shade);
      } else if (d <= glow) {
        g.at(x, y) = Ramp(ramp, std::max(1, bright - 9));
      }
    }
  if (spectral <= 2) {
    const int ray = static_cast<int>(size / 2) - 1;
    const int mid = size / 2;
    for (int i = static_cast<int>(glow); i <= ray; ++i) {
      const std::uint8_t col = Ramp(ramp, std::max(3, 12 - (i - static_cast<int>(glow))));
      Plot(g, mid + i, mid, col);
      Plot(g, mid - i, mid, col);
      Plot(g, mid, mid + i, col);
      Plot(g, mid, mid - i, col);
    }
  }
  return g;
}

// A black hole: a dark core in a violet accretion ring whose two bright arms
// turn from frame to frame.
Bytes Black_Hole(int size) {
  Picture_Desc desc;
  const double c = (size - 1) / 2.0;
  const double r = size / 2.0 - 1;
  for (int f = 0; f < kBlackHoleFrames; ++f) {
    Grid g(size, size, 0);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double d = std::hypot(x - c, y - c);
        if (d > r) continue;
        if (d < r * 0.45) {
          g.at(x, y) = color::BLACK;
          continue;
        }
        const double a = std::atan2(y - c, x - c) + f * M_PI / (2 * kBlackHoleFrames) + d * 0.25;
        const double arm = std::fabs(std::sin(a));
        const int shade = 3 + static_cast<int>(arm * 10 * (1.0 - d / (r * 1.2)));
        g.at(x, y) = Ramp(color::RAMP_VIOLET, std::clamp(shade, 2, 14));
      }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// A ship-stack icon: a wedge pointing right in the owner's hue with a dark
// outline and a bright nose.
Grid Ship_Wedge(int width, int height, int ramp) {
  Grid g(width, height, 0);
  const int mid = height / 2;
  for (int x = 0; x < width; ++x) {
    const int half = mid - (x * mid) / width;
    for (int y = mid - half; y <= mid + half && y < height; ++y) {
      const bool edge = y == mid - half || y == mid + half || x == 0 || x == width - 1;
      g.at(x, y) = edge ? color::BLACK : Ramp(ramp, 10 + (y == mid ? 4 : 0));
    }
  }
  return g;
}

// The attackers from beyond: a dark-red spiked star.
Grid Attacker_Icon(int size) {
  Grid g(size, size, 0);
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x - c, dy = y - c;
      const double d = std::hypot(dx, dy);
      const double spikes = std::fabs(std::cos(2 * std::atan2(dy, dx)));
      if (d <= size * 0.2 + spikes * size * 0.3)
        g.at(x, y) = d < size * 0.18 ? color::BLACK : Ramp(color::RAMP_RED, 6);
    }
  return g;
}

// The space monsters, each a shape of its own: the guardian a golden
// shield, the amoeba a green blob with a nucleus, the crystal a cyan
// diamond, the dragon a red winged dart, the eel a blue wave, the hydra a
// violet three-headed fork.
Grid Monster_Icon(int kind, int size) {
  Grid g(size, size, 0);
  const int s = size - 1;
  const double c = s / 2.0;
  for (int y = 0; y <= s; ++y)
    for (int x = 0; x <= s; ++x) {
      const double dx = x - c, dy = y - c;
      bool in = false, core = false;
      int ramp = color::RAMP_GRAY;
      switch (kind) {
        case 0:  // guardian
          ramp = color::RAMP_YELLOW;
          in = std::fabs(dx) <= c && dy <= c * 0.3 + (c - std::fabs(dx)) * 0.7 && dy >= -c;
          core = std::fabs(dx) <= 1 && dy < c * 0.5;
          break;
        case 1:  // amoeba
          ramp = color::RAMP_GREEN;
          in = std::hypot(dx * 1.0, dy * 1.3) <= c + std::sin(std::atan2(dy, dx) * 3) * 1.2;
          core = std::hypot(dx - 1, dy) <= 1.5;
          break;
        case 2:  // crystal
          ramp = color::RAMP_CYAN;
          in = std::fabs(dx) + std::fabs(dy) <= c;
          core = std::fabs(dx) + std::fabs(dy) <= c / 3;
          break;
        case 3:  // dragon
          ramp = color::RAMP_RED;
          in = (x >= s / 3 && std::fabs(dy) <= (s - x) * 0.4 + 0.5) ||
               (x < s / 2 && std::fabs(std::fabs(dy) - (s / 2 - x) * 0.9) <= 0.8);
          core = x == s - 1 && std::fabs(dy) < 1;
          break;
        case 4:  // eel
          ramp = color::RAMP_BLUE;
          in = std::fabs(dy - std::sin(x * 6.28 / s) * c * 0.6) <= 1.2;
          core = x >= s - 1 && in;
          break;
        default:  // hydra
          ramp = color::RAMP_VIOLET;
          in = (y >= s / 2 && std::fabs(dx) <= 1.2) ||
               (std::fabs(y - s / 2.0) <= 0.8 && std::fabs(dx) <= c) ||
               (y <= s / 2 &&
                (std::fabs(dx) <= 0.8 || std::fabs(dx - c) <= 0.8 || std::fabs(dx + c) <= 0.8));
          core = y <= 1 && in;
          break;
      }
      if (in) g.at(x, y) = core ? Ramp(ramp, 15) : Ramp(ramp, 10);
    }
  // A dark rim round the shape so it reads on any background.
  Grid out = g;
  for (int y = 0; y <= s; ++y)
    for (int x = 0; x <= s; ++x) {
      if (g.at(x, y) != 0) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        if (nx >= 0 && ny >= 0 && nx <= s && ny <= s && g.at(nx, ny) != 0 &&
            g.at(nx, ny) != color::BLACK) {
          out.at(x, y) = color::BLACK;
        }
      }
    }
  return out;
}

// A player's light: frames 0..4 pulse, frame 5 burns steadily.
Bytes Player_Light(int ramp) {
  Picture_Desc desc;
  constexpr int kSize = 11;
  for (int f = 0; f < kLightFrames; ++f) {
    Grid g(kSize, kSize, 0);
    const int bright = f == kLightFrames - 1 ? 14 : 9 + (f < 3 ? f : 5 - f) * 2;
    for (int y = 0; y < kSize - 1; ++y)
      for (int x = 0; x < kSize - 1; ++x) {
        const double d = std::hypot(x - 4.5, y - 4.5);
        if (d <= 4.6)
          g.at(x, y) =
              d >= 3.8 ? color::BLACK : Ramp(ramp, std::max(4, bright - static_cast<int>(d)));
      }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// The frame carries the main screen's own colours (those it loads from its
// palette when it comes back without a fade): the screens that show a
// leader's portrait in another palette take them from here.
Bytes Main_Frame_With_Colors() {
  Picture_Desc desc;
  desc.frames.push_back(Main_Frame());
  const std::array<Rgb, 256> main_colors = Standard_Palette(MAIN_SCREEN_PALETTE);
  desc.palette_start = 0;
  desc.palette.assign(main_colors.begin(), main_colors.begin() + MAIN_SCREEN_LAST_FILE_COLOR + 1);
  return Write_Picture(desc);
}

void Write_Buffer0(const std::string& outdir) {
  std::vector<Bytes> entries(kEntries);
  const Bytes blank = Write_Sprite(Grid(1, 1, color::BLACK));
  for (auto& e : entries) e = blank;
  entries[0] = Main_Frame_With_Colors();
  entries[1] = Plain_Button(56, 15, "Game", color::RAMP_BLUE, 1);
  // The map's own buttons keep out of the colours from 192 on, which the
  // star system the map shows takes for its planets: ramps whose shades
  // stand below them.
  entries[2] = Plain_Button(80, 32, "Next Turn", color::RAMP_VIOLET, 2);
  const int frame_button_entries[6] = {3, 4, 5, 8, 9, 10};
  for (int i = 0; i < 6; ++i) entries[frame_button_entries[i]] = Irregular_Button(kFrameButtons[i]);
  entries[6] = Plain_Button(58, 24, "Zoom +", color::RAMP_BLUE, 1);
  entries[7] = Plain_Button(58, 21, "Zoom -", color::RAMP_BLUE, 1);
  entries[12] = Plain_Button(80, 32, "Working...", color::RAMP_GRAY, 1);
  entries[13] = Write_Sprite(Lights_Panel());
  entries[15] = Write_Sprite(Diplomacy_Popup());
  entries[16] = Plain_Button(90, 22, "Accept", color::RAMP_GREEN, 2);
  entries[17] = Plain_Button(90, 22, "Ignore", color::RAMP_RED, 2);
  entries[18] = Plain_Button(90, 22, "Wait", color::RAMP_BLUE, 2);
  entries[21] = Write_Sprite(Portal_Icon(13));
  entries[22] = Write_Sprite(Portal_Icon(9));
  entries[33] = Write_Sprite(Artemis_Icon(13));
  entries[34] = Write_Sprite(Artemis_Icon(10));
  for (int spectral = 0; spectral < 6; ++spectral)
    for (int k = 0; k < 6; ++k)
      entries[148 + 6 * spectral + k] = Write_Sprite(Star(spectral, kStarSizes[k]));
  for (int z = 0; z < 4; ++z) entries[184 + z] = Black_Hole(kBlackHoleSizes[z]);
  // Ship-stack icons, four sizes each, the largest (zoom level 0) last.
  const int widths[4] = {9, 11, 13, 15};
  const int heights[4] = {7, 7, 9, 11};
  for (int k = 0; k < 4; ++k) {
    for (int b = 0; b < 8; ++b)
      entries[205 + 4 * b + k] = Write_Sprite(Ship_Wedge(widths[k], heights[k], kBannerRamps[b]));
    entries[237 + k] = Write_Sprite(Attacker_Icon(widths[k]));
  }
  // Monsters, the largest (zoom level 0) first.
  const int monster_sizes[4] = {15, 13, 11, 9};
  for (int kind = 0; kind < 6; ++kind)
    for (int z = 0; z < 4; ++z)
      entries[241 + 4 * kind + z] = Write_Sprite(Monster_Icon(kind, monster_sizes[z]));
  for (int b = 0; b < 8; ++b) entries[265 + b] = Player_Light(kBannerRamps[b]);
  Add_Fleet_Box_Pictures(entries);
  Add_System_Display_Pictures(entries);
  Write_Lbx(outdir + "/BUFFER0.LBX", entries);
}

GeneratorRegistration buffer0_generator("main-screen archive", 30, Write_Buffer0);

ManifestRegistration buffer0_manifest({
    {"BUFFER0.LBX", 0, 0, Kind::Picture, "main-screen frame (Draw_Main_Screen_Filled)"},
    {"BUFFER0.LBX", 1, 10, Kind::Picture, "main-screen buttons (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 11, 11, Kind::Picture, "fleet box selection frame (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 12, 13, Kind::Picture, "dimmed next-turn button, lights panel (main screen)"},
    {"BUFFER0.LBX", 15, 18, Kind::Picture, "diplomacy request popup and its buttons"},
    {"BUFFER0.LBX", 21, 22, Kind::Picture, "dimensional-portal icons (Draw_A_Gate_Icon)"},
    {"BUFFER0.LBX", 33, 34, Kind::Picture, "Artemis-net icons (Draw_A_Gate_Icon)"},
    {"BUFFER0.LBX", 58, 72, Kind::Picture, "fleet-box buttons (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 73, 73, Kind::Picture, "star-system display frame (Init_System_Display_Box)"},
    {"BUFFER0.LBX", 82, 82, Kind::Picture,
     "star-system box close button (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 148, 183, Kind::Picture, "stars by spectral class and size (Draw_A_Star)"},
    {"BUFFER0.LBX", 184, 187, Kind::Picture, "black holes by zoom level (Draw_Black_Holes)"},
    {"BUFFER0.LBX", 205, 240, Kind::Picture,
     "ship-stack icons of the players and attackers (ship icons)"},
    {"BUFFER0.LBX", 241, 264, Kind::Picture, "space-monster icons (Load_Main_Screen_Pictures)"},
    {"BUFFER0.LBX", 265, 272, Kind::Picture, "player lights (Load_Main_Screen_Pictures)"},
});

}  // namespace
}  // namespace standin
