// The main menu's archives: "MAINMENU.LBX" (entry 0 the opening animation,
// 1 the picture faded in before it, 2 the menu background, 3..20 the six
// items each in its normal, highlighted and unavailable picture, 21 the
// background of the load page) and "CREDITS.LBX" (the credit lines).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// Builds the main menu's pictures and its credit text: a shared star field with a planet, menu and
// load page backgrounds drawn over such fields, eighteen item buttons, an opening animation, and a
// credit list packed as text records. Write_Main_Menu creates the fonts once and passes the styles
// each piece needs. Its push order fixes each entry's number in the archive, which the manifest at
// the end must match. Every colour goes through Shade, which picks a shade of a named ramp.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kItemX1 = 415;
constexpr int kItemX2 = 567;
// Each item's top and bottom rows, both inclusive. With columns 415..567, an item is 153 pixels
// wide and 21 or 22 tall.
constexpr int kItemRows[6][2] = {{172, 193}, {195, 215}, {217, 238},
                                 {240, 260}, {262, 283}, {285, 306}};
const char* const kItemLabels[6] = {"Continue",    "Load Game",    "New Game",
                                    "Multiplayer", "Hall of Fame", "Quit"};
constexpr int kAnimationFrames = 56;
constexpr const char* kTitle = "ASTRARCH";

// Shades outside 0..15 are clamped, so callers may compute them freely.
std::uint8_t Shade(int ramp, int shade) {
  return color::Ramp(ramp, std::clamp(shade, 0, 15));
}

// A lit planet low on the left of the screen.
void Planet(Grid& g) {
  // The centre sits 80 below the screen's bottom edge, so only the top of the disk, from y = 300,
  // is drawn. Light falls from the upper left: at the centre it is 12 - 520 * 12 / 1040 = 6, and
  // at the topmost point 12 - 260 * 12 / 1040 = 9.
  const int cx = 150, cy = 560, r = 260;
  for (int y = std::max(0, cy - r); y < kHeight; ++y)
    for (int x = 0; x < std::min(kWidth, cx + r + 1); ++x) {
      const int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > r * r) continue;
      const int light = 12 - (dx + dy + 2 * r) * 12 / (4 * r);
      g.at(x, y) = Shade(color::RAMP_TEAL, light);
    }
}

Grid First_Picture() {
  // Seed 1201 fixes the stars, so the picture faded in and the menu background built from it show
  // the same sky.
  Grid g = Star_Field(kWidth, kHeight, 1201u);
  Planet(g);
  return g;
}

void Title(Grid& g, const FontStyleImage& huge, std::uint8_t color) {
  Stamp_Centered(g, huge, 320, 40, kTitle, color);
}

Grid Menu_Background(const std::vector<FontStyleImage>& fonts) {
  Grid g = First_Picture();
  Title(g, fonts[5], Shade(color::RAMP_YELLOW, 14));
  Stamp_Centered(g, fonts[2], 320, 100, "A game of galactic conquest", Shade(color::RAMP_GRAY, 12));
  // The items' panel and the credits' window.
  Fill(g, 405, 162, 577, 316, Shade(color::RAMP_BLUE, 1));
  Frame(g, 405, 162, 577, 316, Shade(color::RAMP_SKY, 10));
  // The credits scroll over a dark window.
  Fill(g, 62, 175, 358, 426, Shade(color::RAMP_BLUE, 0));
  Frame(g, 62, 175, 358, 426, Shade(color::RAMP_SKY, 6));
  // The heading sits 17 rows above the window's top edge.
  Stamp_Text(g, fonts[2], 66, 158, "Credits", Shade(color::RAMP_GRAY, 11));
  return g;
}

Grid Load_Background(const std::vector<FontStyleImage>& fonts) {
  // Uses a different seed from First_Picture, so the load page shows its own sky, and a smaller
  // title in style 4.
  Grid g = Star_Field(kWidth, kHeight, 1301u);
  Title(g, fonts[4], Shade(color::RAMP_YELLOW, 13));
  Stamp_Centered(g, fonts[2], 320, 450, "Choose a saved game to load", Shade(color::RAMP_GRAY, 12));
  return g;
}

// An item in one of its states: 0 normal, 1 highlighted, 2 unavailable.
Bytes Item(const FontStyleImage& f, int item, int state) {
  const int w = kItemX2 - kItemX1 + 1;
  const int h = kItemRows[item][1] - kItemRows[item][0] + 1;
  // State 2 switches the whole item to the grey ramp. The fill is shade 3 when normal, 7 when
  // highlighted and 2 when unavailable, and a highlighted item gets a yellow frame.
  const int ramp = state == 2 ? color::RAMP_GRAY : color::RAMP_BLUE;
  // An unavailable item is dimmer than the others yet still reads.
  Grid g(w, h, Shade(ramp, state == 1 ? 7 : state == 2 ? 2 : 3));
  Frame(g, 0, 0, w - 1, h - 1, Shade(state == 1 ? color::RAMP_YELLOW : ramp, state == 1 ? 14 : 8));
  const std::uint8_t text = state == 0   ? Shade(color::RAMP_GRAY, 14)
                            : state == 1 ? Shade(color::RAMP_YELLOW, 15)
                                         : Shade(color::RAMP_GRAY, 9);
  // The text is centred across the item and placed vertically by the font's base height; a
  // highlighted item also gets arrows 6 pixels in from either side.
  Stamp_Centered(g, f, w / 2, (h - f.base_height) / 2, kItemLabels[item], text);
  if (state == 1) {
    Stamp_Text(g, f, 6, (h - f.base_height) / 2, ">", text);
    Stamp_Text(g, f, w - 12, (h - f.base_height) / 2, "<", text);
  }
  return Write_Sprite(g);
}

// The opening animation over the first picture: an orbit traced round the
// title's place by a bright moon, then the title lighting up.
Bytes Opening_Animation(const FontStyleImage& huge) {
  Picture_Desc desc;
  desc.kind = 0;
  // One grid carries over all frames, so the orbit trail and the moon's earlier positions
  // accumulate.
  Grid g(kWidth, kHeight, 0);
  const double pi = std::acos(-1.0);
  // The first 46 frames trace the orbit, and the last 10 light the title.
  const int orbit_frames = kAnimationFrames - 10;
  for (int f = 0; f < kAnimationFrames; ++f) {
    // Frame f redraws the trail through min(f, 46) * 12 of the 552 samples of a full turn, so
    // frame 23 shows half the orbit. The ellipse, 230 across and 40 down around (320, 60), starts
    // at its top point (320, 20) because of the pi/2 shift.
    const int steps = std::min(f, orbit_frames) * 12;
    for (int s = 0; s <= steps; ++s) {
      const double a = 2 * pi * s / (orbit_frames * 12.0);
      const int x = 320 + static_cast<int>(230 * std::cos(a - pi / 2));
      const int y = 60 + static_cast<int>(40 * std::sin(a - pi / 2));
      if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) g.at(x, y) = Shade(color::RAMP_SKY, 9);
    }
    // The moon sits at the trail's current end and, from frame 46 on, back at the top. Its
    // radius-3 disk is brightest (15) at the centre.
    const double a = 2 * pi * std::min(f, orbit_frames) / orbit_frames;
    const int mx = 320 + static_cast<int>(230 * std::cos(a - pi / 2));
    const int my = 60 + static_cast<int>(40 * std::sin(a - pi / 2));
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (dx * dx + dy * dy <= 9 && mx + dx >= 0 && mx + dx < kWidth && my + dy >= 0)
          g.at(mx + dx, my + dy) = Shade(color::RAMP_YELLOW, 15 - (dx * dx + dy * dy) / 2);
    // The title of each frame lights up on the frame's own copy (over the
    // dark, not over the dimmer title of the frame before).
    Grid shown = g;
    // The title shade runs from 6 at frame 46 up to 15 at frame 55.
    if (f >= orbit_frames) Title(shown, huge, Shade(color::RAMP_YELLOW, 6 + (f - orbit_frames)));
    desc.frames.push_back(shown);
  }
  return Write_Picture(desc);
}

// One credit line: a left text and a right text, either of which may be empty.
struct Credit {
  const char* left;
  const char* right;
};

const Credit kCredits[] = {
    {"ASTRARCH", ""},
    {"", ""},
    {"Design", "The Astrarch team"},
    {"Code", "The Astrarch team"},
    {"Galaxies", "Stand-in writers"},
    {"Rivals", "Stand-in writers"},
    {"Battles", "Stand-in writers"},
    {"Diplomacy", "Stand-in writers"},
    {"", ""},
    {"Pictures", "Drawn by code"},
    {"Font", "Terminus Font"},
    {"Sounds", "Synthesised"},
    {"Music", "Synthesised"},
    {"", ""},
    {"Testing", "Every scripted test"},
    {"Scripts", "The script runner"},
    {"", ""},
    {"Thanks to", "Everyone who plays"},
    {"", "and everyone who reports"},
    {"", "what went wrong"},
    {"", ""},
    {"Stand-in data set", ""},
    {"Made at build time", ""},
    {"", ""},
    {"Thank you for playing!", ""},
};

Bytes Credits_Entry() {
  constexpr int n = static_cast<int>(sizeof kCredits / sizeof kCredits[0]);
  // The first record is the line count (25), followed by each line's left and then right text, 51
  // records in all.
  std::vector<std::string> records{std::to_string(n)};
  for (const Credit& c : kCredits) {
    records.emplace_back(c.left);
    records.emplace_back(c.right);
  }
  return Text_Record_Entry(records, 127);
}

void Write_Main_Menu(const std::string& outdir) {
  const std::vector<FontStyleImage> fonts = Stand_In_Font_Styles();
  std::vector<Bytes> entries;
  entries.push_back(Opening_Animation(fonts[5]));
  entries.push_back(Screen_Background(First_Picture()));
  entries.push_back(Screen_Background(Menu_Background(fonts)));
  // Items go in three at a time, so item i in state s lands at entry 3 + 3i + s. Quit highlighted
  // is 3 + 15 + 1 = 19, and the load background follows at 21.
  for (int item = 0; item < 6; ++item)
    for (int state = 0; state < 3; ++state) entries.push_back(Item(fonts[2], item, state));
  entries.push_back(Screen_Background(Load_Background(fonts)));
  Write_Lbx(outdir + "/MAINMENU.LBX", entries);
  Write_Lbx(outdir + "/CREDITS.LBX", {Credits_Entry()});
}

GeneratorRegistration main_menu_generator("main menu", 40, Write_Main_Menu);

// These entry ranges must agree with the push order in Write_Main_Menu.
ManifestRegistration main_menu_manifest({
    {"MAINMENU.LBX", 0, 0, Kind::Picture, "opening animation of the main menu (streamed)"},
    {"MAINMENU.LBX", 1, 2, Kind::Picture, "first picture and background of the main menu"},
    {"MAINMENU.LBX", 3, 20, Kind::Picture,
     "the six menu items: normal, highlighted and unavailable pictures"},
    {"MAINMENU.LBX", 21, 21, Kind::Picture, "background of the load page from the main menu"},
    {"CREDITS.LBX", 0, 0, Kind::Records, "credit lines: count, then left and right texts"},
});

}  // namespace
}  // namespace standin
