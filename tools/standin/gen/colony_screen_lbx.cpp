// The colony screen's archives: the landscapes of "PLANETS.LBX" (three per
// climate, each with the palette of the screen's texts), the stations and
// the production gauge of "COLONY.LBX", the buttons, strips and transport
// popup of "COLPUPS.LBX", the star-system pane's bodies of "COLSYSDI.LBX",
// the colonists, troops and spies of "RACEICON.LBX", the build-queue
// popup's pictures of "COLBLDG.LBX" and the colonies summary's screen,
// buttons and palette of "COLSUM.LBX"; the icons of "COLONY2.LBX" go into the popups' writer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/empire/queuepopup/queue_popup.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/colony_screen_art.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/gen/screen_button.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// Ten climates, matching the ten entries of kClimateRamps and kClimateNames. The count drives the
// sizes: 30 landscapes in PLANETS.LBX, the bodies at 11..60 of COLSYSDI.LBX, and 50 small planets.
constexpr int kClimates = 10;
// Write_Landscapes pushes the landscapes climate by climate, so a landscape's entry is climate * 3
// + variant; for example, Desert (3) variant 2 is entry 11.
constexpr int kLandscapeVariants = 3;
// Frame f of the gauge shows f / 50 of the bar, so 51 frames cover both empty and full.
constexpr int kGaugeFrames = 51;
// Includes the one-pixel frame at the top and bottom, which leaves 62 rows that can fill.
constexpr int kGaugeHeight = 64;

// The styles are built once, on the first call, as a function-local static, and are then only
// indexed. There is no range check, so s must be a valid style index; this file uses 0 and 1.
const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

// A 1x1 black sprite for the slots that no writer fills, so every archive keeps its pictures at
// fixed indices.
Bytes Blank() {
  return Write_Sprite(Grid(1, 1, color::BLACK));
}

// Indexed by climate in the same order as kClimateNames. Terran and Gaia share RAMP_GREEN, so
// their pictures differ only in the small planets' letter.
const int kClimateRamps[kClimates] = {
    color::RAMP_LIME, color::RAMP_VIOLET, color::RAMP_GRAY,  color::RAMP_ORANGE, color::RAMP_SKY,
    color::RAMP_BLUE, color::RAMP_TEAL,   color::RAMP_BROWN, color::RAMP_GREEN,  color::RAMP_GREEN};
// Only each name's first letter is used, in the small planets' labels.
const char* const kClimateNames[kClimates] = {"Toxic", "Radiated", "Barren", "Desert", "Tundra",
                                              "Ocean", "Swamp",    "Arid",   "Terran", "Gaia"};

// The colours the colony screen prints in (236..254); 255 is cycled.
std::vector<Rgb> Text_Palette() {
  // Twenty colours, so written from 236 they fill indices 236..255. Every component lies in 0..63.
  return {{40, 0, 0},   {63, 12, 12}, {56, 6, 6},   {63, 40, 12}, {40, 22, 52},
          {58, 40, 63}, {50, 30, 60}, {20, 20, 20}, {10, 10, 14}, {63, 63, 56},
          {30, 30, 30}, {40, 40, 40}, {34, 34, 38}, {46, 46, 50}, {50, 50, 50},
          {63, 52, 30}, {42, 44, 46}, {58, 58, 50}, {24, 24, 24}, {32, 40, 21}};
}

// The sky fills rows 0..284 and the ground fills rows 285..479. The hills are then drawn over the
// bottom of the sky. The picture carries Text_Palette so that the colony screen's text colours
// arrive with the landscape.
Bytes Landscape(int climate, int variant) {
  Grid g(640, 480, 0);
  const int ramp = kClimateRamps[climate];
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      std::uint8_t c;
      if (y < 285) {
        // The shade steps every 60 rows and stops at 5. For example, y 0 gives 1, y 130 gives 3,
        // and any y from 240 to 284 gives 5.
        c = color::Ramp(color::RAMP_BLUE, std::clamp(1 + y / 60, 1, 5));  // the sky
      } else {
        // A diagonal checker (every fifth cell of 23x11 blocks, shifted by the variant) adds 2,
        // and depth below the horizon adds one per 60 rows. For example, x 0, y 285, variant 0
        // gives 25 % 5 == 0, so the shade is 3 + 2 + 0 = 5. The largest value is 3 + 2 + 3 = 8 at
        // the bottom, so the clamp never bites here.
        const int shade = 3 + ((x / 23 + y / 11 + variant * 3) % 5 == 0 ? 2 : 0) + (y - 285) / 60;
        c = color::Ramp(ramp, std::clamp(shade, 2, 9));
      }
      g.at(x, y) = c;
    }
  }
  // Hills on the horizon, shaped by the variant.
  for (int x = 0; x < 640; ++x) {
    // 18 plus two sines of amplitude 12 and 8, so h lies between -2 and 38. When h is at most 0
    // the loop below draws nothing, and at 38 the hills reach row 247. The variant shifts the
    // first sine by 90 pixels, and the climate shifts the phase of the second.
    const int h = static_cast<int>(18 + 12 * std::sin((x + variant * 90) / 47.0) +
                                   8 * std::sin(x / 13.0 + climate));
    // Shade 2 is never produced by the ground's shading, whose lowest value is 3, so the hills
    // stay distinct from the ground.
    for (int y = 285 - h; y < 285; ++y) g.at(x, y) = color::Ramp(ramp, 2);
  }
  Picture_Desc desc;
  // The landscape is written with the same kind, one frame and palette settings as the colonies
  // summary's background.
  desc.kind = 2;
  desc.frames.push_back(g);
  desc.palette_start = 236;
  desc.palette = Text_Palette();
  return Write_Picture(desc);
}

void Write_Landscapes(const std::string& outdir) {
  std::vector<Bytes> e;
  for (int c = 0; c < kClimates; ++c)
    for (int v = 0; v < kLandscapeVariants; ++v) e.push_back(Landscape(c, v));
  Write_Lbx(outdir + "/PLANETS.LBX", e);
}

// The fill uses shade 6 and the edge shade 13. The label is centred vertically by (h -
// base_height) / 2, and Ink_On picks its ink against the fill shade.
Grid Labelled_Box(int w, int h, const std::string& label, int ramp) {
  Grid g(w, h, color::Ramp(ramp, 6));
  Frame(g, 0, 0, w - 1, h - 1, color::Ramp(ramp, 13));
  Stamp_Centered(g, Style(0), w / 2, (h - Style(0).base_height) / 2, label,
                 Ink_On(color::Ramp(ramp, 6)));
  return g;
}

// A frame of the gauge: the bar filled from the bottom to f / 50.
Bytes Gauge(bool top) {
  // Top selects the 10x6 cap, whose yellow cycles through shades 6..13 with f % 8. Otherwise the
  // picture is the framed bar.
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int f = 0; f < kGaugeFrames; ++f) {
    Grid g(10, top ? 6 : kGaugeHeight, 0);
    if (top) {
      Fill(g, 0, 0, 9, 5, color::Ramp(color::RAMP_YELLOW, 6 + f % 8));
    } else {
      Frame(g, 0, 0, 9, kGaugeHeight - 1, color::Ramp(color::RAMP_GRAY, 10));
      // Integer scaling of f over 62 rows. For example, f 1 gives 1 row, f 25 gives 31 rows, and f
      // 50 gives 62 rows, which fill rows 1..62 inside the frame at rows 0 and 63.
      const int filled = f * (kGaugeHeight - 2) / (kGaugeFrames - 1);
      // Frame 0 stays empty, and the check keeps Fill from being given a top row below its bottom
      // row.
      if (filled > 0) {
        Fill(g, 1, kGaugeHeight - 1 - filled, 8, kGaugeHeight - 2,
             color::Ramp(color::RAMP_GREEN, 10));
      }
    }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

void Write_Colony(const std::string& outdir) {
  // The archive has 19 slots, and only 6, 7, 9..12 and 16..18 are drawn; the rest stay blank.
  std::vector<Bytes> e(19, Blank());
  const struct {
    int entry;
    const char* label;
    int ramp;
  } stations[] = {{9, "Fortress", color::RAMP_RED},
                  {10, "Battle St.", color::RAMP_ORANGE},
                  {11, "Starbase", color::RAMP_YELLOW},
                  {12, "Portal", color::RAMP_MAGENTA},
                  {16, "Artemis", color::RAMP_CYAN}};
  for (const auto& s : stations) {
    // Each station is a 48x28 sprite: a body at columns 4..43 with two 4-pixel wings at columns
    // 0..3 and 44..47.
    Grid g(48, 28, 0);
    Fill(g, 4, 4, 43, 23, color::Ramp(s.ramp, 7));
    Frame(g, 4, 4, 43, 23, color::Ramp(s.ramp, 13));
    Fill(g, 0, 12, 3, 15, color::Ramp(color::RAMP_GRAY, 10));  // solar wings
    Fill(g, 44, 12, 47, 15, color::Ramp(color::RAMP_GRAY, 10));
    Stamp_Centered(g, Style(0), 24, 9, s.label, Ink_On(color::Ramp(s.ramp, 7)));
    e[static_cast<std::size_t>(s.entry)] = Write_Sprite(g);
  }
  e[17] = Gauge(true);
  e[18] = Gauge(false);
  // The landing animation and the explosion are made with the battle screens' art, but they are
  // stored here because this function writes the whole COLONY.LBX at once.
  e[6] = Landing_Animation();
  e[7] = Unit_Explosion();
  Write_Lbx(outdir + "/COLONY.LBX", e);
}

// The information strip: a frame around each pane, yellow while colonists
// are carried.
Bytes Strip(bool carrying) {
  // Row 20 is a full-width rule under the header, and each pane's frame runs from row 21 to row
  // 150. Entry 5 of COLPUPS.LBX is the plain strip and entry 6 is the yellow one.
  Grid g(640, 151, 0);
  const std::uint8_t edge =
      carrying ? color::Ramp(color::RAMP_YELLOW, 12) : color::Ramp(color::RAMP_SKY, 10);
  const int panes[5][2] = {{3, 120}, {124, 305}, {308, 514}, {516, 639}, {0, 0}};
  for (int i = 0; i < 4; ++i) Frame(g, panes[i][0], 21, panes[i][1], 150, edge);
  Fill(g, 0, 20, 639, 20, edge);
  return Write_Sprite(g);
}

Grid Popup_Frame() {
  // The title band covers rows 30..43 above the body, which starts at row 44. The six list rows
  // are each 36 pixels high and stand every 38 rows; for example, row 5 spans rows 240..275. The
  // scroll bar's slot is columns 447..459.
  Grid g(472, 320, 0);
  Fill(g, 4, 44, 467, 315, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 4, 44, 467, 315, color::GOLD);
  for (int i = 0; i < 6; ++i)
    Frame(g, 13, 50 + 38 * i, 443, 50 + 38 * i + 35, color::Ramp(color::RAMP_SKY, 8));
  Frame(g, 447, 73, 459, 241, color::Ramp(color::RAMP_SKY, 8));
  Fill(g, 4, 30, 300, 43, color::Ramp(color::RAMP_BLUE, 6));
  Stamp_Text(g, Style(1), 10, 31, "Send the colonists to", color::WHITE);
  return g;
}

void Write_Colpups(const std::string& outdir) {
  // The archive has 23 slots, and 0, 3, 10..15 and 18 stay blank.
  std::vector<Bytes> e(23, Blank());
  e[1] = Labelled_Button(Style(1), "Build", 66, 22);
  e[2] = Labelled_Button(Style(1), "Buy", 46, 22);
  e[4] = Labelled_Button(Style(1), "Return", 80, 20);
  e[5] = Strip(false);
  e[6] = Strip(true);
  e[7] = Labelled_Button(Style(0), "Change", 50, 16);
  e[8] = Labelled_Button(Style(0), "Scrap", 50, 16);
  e[9] = Labelled_Button(Style(1), "Send", 60, 20);
  e[16] = Write_Sprite(Popup_Frame());
  e[17] = Labelled_Button(Style(1), "Cancel", 88, 22);
  e[19] = Labelled_Button(Style(1), "^", 15, 20);
  e[20] = Labelled_Button(Style(1), "v", 15, 20);
  e[21] = Labelled_Button(Style(1), "Leaders", 80, 20);
  // Entry 22 is a gold 86x100 frame with a yellow inner frame over rows 5..82.
  Grid frame(86, 100, 0);
  Frame(frame, 0, 0, 85, 99, color::GOLD);
  Frame(frame, 5, 5, 80, 82, color::Ramp(color::RAMP_YELLOW, 8));
  e[22] = Write_Sprite(frame);
  Write_Lbx(outdir + "/COLPUPS.LBX", e);
}

void Write_System_Display(const std::string& outdir) {
  // COLSYSDI.LBX has 66 slots, and 0..10 stay blank. Body sprites go at 11 + 5 * climate + size,
  // with radius 4 + size. For example, Gaia (9) size 4 goes to entry 60 and is a 17x17 sprite of
  // radius 8.
  std::vector<Bytes> e(66, Blank());
  for (int c = 0; c < kClimates; ++c) {
    for (int s = 0; s < 5; ++s) {
      const int r = 4 + s;
      Grid g(2 * r + 1, 2 * r + 1, 0);
      for (int y = 0; y <= 2 * r; ++y)
        for (int x = 0; x <= 2 * r; ++x) {
          const double d = std::hypot(x - r, y - r);
          // Pixels within half the radius take shade 12, and the outer ring takes shade 8.
          if (d <= r) g.at(x, y) = color::Ramp(kClimateRamps[c], d < r / 2.0 ? 12 : 8);
        }
      e[static_cast<std::size_t>(11 + 5 * c + s)] = Write_Sprite(g);
    }
  }
  Grid giant(21, 21, 0);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x)
      if (std::hypot(x - 10, y - 10) <= 10)
        giant.at(x, y) = color::Ramp(color::RAMP_ORANGE, (y / 3) % 2 ? 9 : 12);
  e[62] = Write_Sprite(giant);
  Grid rocks(21, 9, 0);
  // Nine 2x2 specks are placed at ((7k) % 19, (5k) % 7); for example, k 3 gives (2, 1). The
  // largest corner is (19, 7), so every speck stays inside the 21x9 grid.
  for (int k = 0; k < 9; ++k) {
    Fill(rocks, (k * 7) % 19, (k * 5) % 7, (k * 7) % 19 + 1, (k * 5) % 7 + 1,
         color::Ramp(color::RAMP_GRAY, 9));
  }
  e[63] = Write_Sprite(rocks);
  Picture_Desc marker;
  marker.key_interval = 1;
  for (int f = 0; f < 6; ++f) {
    Grid g(9, 9, 0);
    // Column k runs from row k to row 8 - k, which makes a triangle pointing right: full height at
    // column 0 and one pixel at column 4. The shade rises from 6 to 11 over the six frames.
    for (int k = 0; k < 5; ++k) Fill(g, k, k, k, 8 - k, color::Ramp(color::RAMP_YELLOW, 6 + f));
    marker.frames.push_back(g);
  }
  e[64] = Write_Picture(marker);
  Grid ring(9, 9, 0);
  Frame(ring, 0, 0, 8, 8, color::Ramp(color::RAMP_GRAY, 6));
  e[65] = Write_Sprite(ring);
  Write_Lbx(outdir + "/COLSYSDI.LBX", e);
}

// A small figure: the race's head in its own shape and hue (an android's or
// a native's, race -1, round in the skin's ramp), a collar in the colony
// palette's own colours, the body in the colours given and a letter on it.
constexpr int kFigureBodyTop = RACE_HEAD_HEIGHT;
// In the 28-row figure, the body runs from the head's height down to row 21, and the legs take
// rows 22..27.
constexpr int kFigureBodyBottom = 21;

Grid Figure(int race, const std::string& letter, int body_ramp, bool armed,
            int skin_ramp = color::RAMP_ORANGE) {
  Grid g(20, 28, 0);
  // A race of -1 or below has no portrait ramp, so skin_ramp colours the head instead.
  const std::uint8_t skin = color::Ramp(race >= 0 ? Race_Portrait_Ramp(race) : skin_ramp, 11);
  for (int y = 0; y < RACE_HEAD_HEIGHT; ++y)
    for (int x = 0; x < RACE_HEAD_WIDTH; ++x)
      if (Race_Head_Covers(race, x, y)) g.at(x, y) = skin;
  Fill(g, 4, kFigureBodyTop, 15, kFigureBodyBottom, color::Ramp(body_ramp, 9));
  // The collar is the body's top row. Its shade is 8 + (race + 4) % 4, which lies in 8..11 for any
  // race from -4 up. For example, race -1 gives shade 11 and race 5 gives shade 9.
  Fill(g, 4, kFigureBodyTop, 15, kFigureBodyTop, Colonist_Accent(8 + (race + 4) % 4));
  Fill(g, 5, 22, 8, 27, color::Ramp(body_ramp, 5));
  Fill(g, 11, 22, 14, 27, color::Ramp(body_ramp, 5));
  if (armed) Fill(g, 16, 6, 17, 20, color::Ramp(color::RAMP_GRAY, 12));
  Stamp_Centered(g, Style(0), 10, 11, letter, Ink_On(color::Ramp(body_ramp, 9)));
  return g;
}

// A conquered colonist: the race's head over a body in a dark shade of its
// hue, striped and legged in its trim colour, its wrists held in a yoke and
// its ankles chained.
Grid Conquered_Figure(int race) {
  const int ramp = Race_Portrait_Ramp(race), second = Race_Trim_Ramp(race);
  // Starts from a plain unlettered figure and then repaints it. The body is redone from the row
  // under the collar, so the collar stays.
  Grid g = Figure(race, "", ramp, false);
  // Shades the score screen leaves to every ramp (it lights some for its
  // own chips), where the captured colonists are shown.
  Fill(g, 4, kFigureBodyTop + 1, 15, kFigureBodyBottom, color::Ramp(ramp, 7));
  // Stripes fall every third row from two rows below the body's top down to row 21.
  for (int y = kFigureBodyTop + 2; y <= kFigureBodyBottom; y += 3)
    Fill(g, 4, y, 15, y, color::Ramp(second, 12));
  Fill(g, 5, 22, 8, 27, color::Ramp(second, 9));
  Fill(g, 11, 22, 14, 27, color::Ramp(second, 9));
  const std::uint8_t iron = color::Ramp(color::RAMP_GRAY, 13);
  // The yoke crosses the full width at rows 15..16, and the chain spans the legs at row 25.
  Fill(g, 1, 15, 18, 16, iron);
  Fill(g, 6, 25, 13, 25, iron);
  return g;
}

void Write_Race_Icons(const std::string& outdir) {
  // Each stock race gets 13 slots starting at 13 * r: the plain figure, the farmer, worker and
  // scientist figures, the troops, the spy ("?") and the conquered colonist at base + 12. Slots
  // 169 and 170 are written after the loop. Indexing stays inside the 171 slots only while
  // NUM_STOCK_RACES is at most 13.
  std::vector<Bytes> e(171, Blank());
  for (int r = 0; r < NUM_STOCK_RACES; ++r) {
    const int base = 13 * r;
    // The body hue steps through twelve ramps counted from RAMP_RED, so race 12 would repeat race
    // 0's hue.
    const int ramp = color::RAMP_RED + r % 12;
    const char* jobs[3] = {"F", "W", "S"};
    for (int j = 0; j < 3; ++j) {
      // Each job gets two identical sprites at base + 2j + 1 and base + 2j + 2.
      e[static_cast<std::size_t>(base + 2 * j + 1)] = Write_Sprite(Figure(r, jobs[j], ramp, false));
      e[static_cast<std::size_t>(base + 2 * j + 2)] = Write_Sprite(Figure(r, jobs[j], ramp, false));
    }
    e[static_cast<std::size_t>(base)] = Write_Sprite(Figure(r, "", ramp, false));
    e[static_cast<std::size_t>(base + 6)] = Write_Sprite(Figure(r, "m", color::RAMP_BROWN, true));
    e[static_cast<std::size_t>(base + 7)] = Write_Sprite(Figure(r, "I", color::RAMP_GREEN, true));
    e[static_cast<std::size_t>(base + 8)] = Write_Sprite(Figure(r, "A", color::RAMP_TEAL, true));
    e[static_cast<std::size_t>(base + 9)] = Write_Sprite(Figure(r, "T", color::RAMP_GRAY, true));
    e[static_cast<std::size_t>(base + 10)] = Write_Sprite(Figure(r, "H", color::RAMP_SKY, true));
    e[static_cast<std::size_t>(base + 11)] =
        Write_Sprite(Figure(r, "?", color::RAMP_VIOLET, false));
    e[static_cast<std::size_t>(base + 12)] = Write_Sprite(Conquered_Figure(r));
  }
  // Race -1 gives both of these figures the same round head; only the skin ramp, the body ramp and
  // the letter tell them apart.
  e[169] = Write_Sprite(Figure(-1, "R", color::RAMP_CYAN, false, color::RAMP_GRAY));
  e[170] = Write_Sprite(Figure(-1, "N", color::RAMP_BROWN, false, color::RAMP_LIME));
  Write_Lbx(outdir + "/RACEICON.LBX", e);
}

// The colonies summary: the screen with its column heads and panels (in the
// colony screen's text colours), the return button, the scroll arrows, the
// seven sort buttons and a buy button per row, latched when pressed.
Bytes Summary_Background() {
  // The ten list rows are 31 pixels apart, with rules at rows 65..313 (34 + 31r for r = 1..9). The
  // dividers fall between the centres in xs, and BUY is printed in the small style so that it fits
  // its narrow column.
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  Fill(g, 10, 33, 617, 346, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 9, 32, 618, 347, color::GOLD);
  for (int r = 1; r < 10; ++r)
    Fill(g, 10, 34 + 31 * r, 617, 34 + 31 * r, color::Ramp(color::RAMP_BLUE, 5));
  for (int x : {101, 231, 373, 507, 598}) Fill(g, x, 33, x, 346, color::Ramp(color::RAMP_BLUE, 5));
  const char* heads[6] = {"COLONY", "FARMERS", "WORKERS", "SCIENTISTS", "PRODUCT", "BUY"};
  const int xs[6] = {56, 166, 302, 440, 553, 608};
  for (int k = 0; k < 6; ++k)
    Stamp_Centered(g, Style(k == 5 ? 0 : 1), xs[k], 12, heads[k], color::WHITE);
  Fill(g, 619, 40, 626, 311, color::Ramp(color::RAMP_BLUE, 3));
  // The facts, output, small map and totals panels.
  constexpr int kPanels[3][4] = {{10, 348, 102, 443}, {104, 348, 370, 443}, {518, 348, 628, 443}};
  for (const auto& b : kPanels) {
    Fill(g, b[0] + 1, b[1] + 1, b[2] - 1, b[3] - 1, color::Ramp(color::RAMP_BLUE, 2));
    Frame(g, b[0], b[1], b[2], b[3], color::GOLD);
  }
  Fill(g, 380, 349, 507, 439, 0);
  Frame(g, 378, 347, 509, 441, color::GOLD);
  Stamp_Centered(g, Style(1), 45, 451, "SORT BY", color::WHITE);
  Picture_Desc desc;
  desc.kind = 2;
  desc.frames.push_back(g);
  desc.palette_start = 236;
  desc.palette = Text_Palette();
  return Write_Picture(desc);
}

Bytes Buy_Button() {
  // Frame 0 is the released button on grey. Frame 1 is the pressed button on yellow with an inner
  // red frame.
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int k = 0; k < 2; ++k) {
    Grid g(18, 28,
           k == 0 ? color::Ramp(color::RAMP_GRAY, 12) : color::Ramp(color::RAMP_YELLOW, 12));
    Frame(g, 0, 0, 17, 27, color::GOLD);
    if (k == 1) Frame(g, 2, 2, 15, 25, color::Ramp(color::RAMP_RED, 10));
    Stamp_Centered(g, Style(0), 9, (28 - Style(0).base_height) / 2, "Buy", color::BLACK);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// Fills slots 0..20 of the vector, so the caller must size it to at least 21; Write_Build_Queue
// uses 22 and then sets 21 itself. The ten buy buttons at 11..20 match the ten list rows of the
// background.
void Write_Colonies_Summary(std::vector<Bytes>& sum) {
  sum[0] = Summary_Background();
  sum[1] = Screen_Button("Return", 100, 24);
  sum[2] = Screen_Button("Up", 18, 22);
  sum[3] = Screen_Button("Dn", 18, 22);
  const char* sorts[7] = {"Name", "Population", "Food", "Industry", "Research", "Product", "Money"};
  const int widths[7] = {49, 77, 41, 62, 65, 85, 49};
  // Each sort button's width is taken from the same index of widths, so the two arrays must stay
  // in step.
  for (int k = 0; k < 7; ++k)
    sum[static_cast<std::size_t>(4 + k)] = Screen_Button(sorts[k], widths[k], 24);
  for (int r = 0; r < 10; ++r) sum[static_cast<std::size_t>(11 + r)] = Buy_Button();
}

void Box(Grid& g, const Screen_Box& b, std::uint8_t fill, std::uint8_t edge) {
  // The fill comes first so that the frame is drawn over the box's border pixels.
  Fill(g, b.x1, b.y1, b.x2, b.y2, fill);
  Frame(g, b.x1, b.y1, b.x2, b.y2, edge);
}

// The buttons fit between their places (the refit and design buttons,
// cancel and OK stand 69 and 67 pixels apart).
void Write_Build_Queue(const std::string& outdir) {
  // Writes two archives. COLBLDG.LBX gets the panel at 0 and the buttons at 1..6 in the order of
  // the list below. COLSUM.LBX gets the colonies summary.
  std::vector<Bytes> e;
  // The popup over the colony: the building list on the left, the military
  // list on the right, the pane of the product under the pointer in the
  // middle (its picture window dark), the queue and the buttons below; the
  // popup prints its own title over the queue.
  Grid panel(640, 480, 0);
  const std::uint8_t plate = color::Ramp(color::RAMP_BLUE, 1);
  for (const Screen_Box& b :
       {BQ_BUILDING_BOX, BQ_PANE_BOX, BQ_MILITARY_BOX, BQ_QUEUE_BOX, BQ_BUTTON_BOX})
    Box(panel, b, plate, color::GOLD);
  // The dark picture window covers columns 203..285 and rows 9..103, and its gold frame lies one
  // pixel outside it.
  Fill(panel, 203, 9, 285, 103, color::BLACK);
  Frame(panel, 202, 8, 286, 104, color::GOLD);
  Picture_Desc desc;
  desc.frames.push_back(panel);
  e.push_back(Write_Picture(desc));
  const struct {
    const char* label;
    int width;
  } buttons[] = {{"Cancel", 64}, {"Auto Build", 100}, {"OK", 64},
                 {"Refit", 64},  {"Design", 64},      {"Repeat", 80}};
  // The buttons are appended, so their order in the list fixes their entry numbers.
  for (const auto& b : buttons) e.push_back(Labelled_Button(Style(1), b.label, b.width, 20));
  Write_Lbx(outdir + "/COLBLDG.LBX", e);
  std::vector<Bytes> sum(22, Blank());
  Write_Colonies_Summary(sum);
  Picture_Desc carrier;
  // A single pixel of colour 236 serves as the picture that carries Text_Palette from index 236
  // into slot 21.
  carrier.frames.push_back(Grid(1, 1, 236));
  carrier.palette_start = 236;
  carrier.palette = Text_Palette();
  sum[21] = Write_Picture(carrier);
  Write_Lbx(outdir + "/COLSUM.LBX", sum);
}

// The small planets of the colonies summary's planet boxes, by size and
// climate, each with its climate's colours as its own palette.
void Write_Small_Planets(const std::string& outdir) {
  std::vector<Bytes> e;
  for (int c = 0; c < kClimates; ++c) {
    for (int s = 0; s < 5; ++s) {
      // The radius is 8 + 4 * size; for example, size 4 gives radius 24 and a 49x49 sprite. Every
      // small planet is written with Text_Palette from 236.
      const int r = 8 + 4 * s;
      Grid g(2 * r + 1, 2 * r + 1, 0);
      for (int y = 0; y <= 2 * r; ++y)
        for (int x = 0; x <= 2 * r; ++x) {
          const double d = std::hypot(x - r, y - r);
          if (d <= r) g.at(x, y) = color::Ramp(kClimateRamps[c], d < r / 2.0 ? 12 : 8);
        }
      // The label is the climate's first letter and the size from 1; for example, Desert size
      // index 2 reads "D3". It is centred on the disc by raising it half the style's height.
      Stamp_Centered(g, Style(0), r, r - Style(0).base_height / 2,
                     std::string(1, kClimateNames[c][0]) + std::to_string(s + 1),
                     Ink_On(color::Ramp(kClimateRamps[c], 12)));
      Picture_Desc desc;
      desc.frames.push_back(g);
      desc.palette_start = 236;
      desc.palette = Text_Palette();
      e.push_back(Write_Picture(desc));
    }
  }
  Write_Lbx(outdir + "/SMLPLNTS.LBX", e);
}

void Write_All(const std::string& outdir) {
  // Each writer writes its own file, given only the output directory.
  Write_Landscapes(outdir);
  Write_Colony(outdir);
  Write_Colpups(outdir);
  Write_System_Display(outdir);
  Write_Race_Icons(outdir);
  Write_Build_Queue(outdir);
  Write_Small_Planets(outdir);
}

GeneratorRegistration colony_screen_generator("colony screen", 50, Write_All);

// The ranges are inclusive of both first and last entry; for example, 0..kClimates *
// kLandscapeVariants - 1 is 0..29. Entries 46..48 of COLONY2.LBX are not listed.
ManifestRegistration colony_screen_manifest({
    {"PLANETS.LBX", 0, kClimates* kLandscapeVariants - 1, Kind::Picture,
     "landscapes by climate and variant, with the text colours (Load_Colony_Screen_Seg)"},
    {"COLONY.LBX", 9, 12, Kind::Picture, "orbital stations (Draw_Colony_Satellites)"},
    {"COLONY.LBX", 16, 18, Kind::Picture,
     "the artemis net and the production gauge (Draw_Colony_PC_Bar)"},
    {"COLONY2.LBX", 0, 45, Kind::Picture,
     "production, morale and government icons (Draw_Colony_Prod, Draw_Info_Morale)"},
    {"COLONY2.LBX", 49, 52, Kind::Picture,
     "screen frame, also round the ground battle, the colonists' colours, planet summary and "
     "carried-colonist frames (Draw_Colony_Screen, Draw_Colony_Combat_Screen, "
     "Take_Colonist_Remap_Colors)"},
    {"COLPUPS.LBX", 1, 2, Kind::Picture, "build-queue and buy buttons (Colony_Screen)"},
    {"COLPUPS.LBX", 4, 9, Kind::Picture, "return button, strips, transport button (Colony_Screen)"},
    {"COLPUPS.LBX", 16, 17, Kind::Picture, "transport popup frame and cancel (Xport_Popup)"},
    {"COLPUPS.LBX", 19, 22, Kind::Picture,
     "transport popup arrows, leader button and frame (Xport_Popup, Colony_Screen)"},
    {"COLSYSDI.LBX", 11, 65, Kind::Picture,
     "star-system pane bodies and marks (Draw_Col_Sys_Disp)"},
    {"RACEICON.LBX", 0, 170, Kind::Picture,
     "colonists by job, conquered, troops, spies, androids, natives (Colony_Pop_Anim)"},
    {"COLBLDG.LBX", 0, 6, Kind::Picture, "build-queue popup and its buttons (Load_Build_Anims)"},
    {"COLSUM.LBX", 0, 20, Kind::Picture,
     "colonies summary screen, return, arrows, sort and buy buttons (Colony_Summary_Screen)"},
    {"COLSUM.LBX", 21, 21, Kind::Picture, "colonies summary palette (Load_Build_Anims)"},
    {"SMLPLNTS.LBX", 0, 5 * kClimates - 1, Kind::Picture,
     "small planets by size and climate (Draw_Planet_Summary)"},
});

}  // namespace

std::uint8_t Colonist_Accent(int shade) {
  // Out-of-range shades are clamped rather than rejected: 15 gives shade 11, and -3 gives shade 0.
  return color::Ramp(color::RAMP_ACCENT, std::clamp(shade, 0, COLONIST_ACCENT_SHADES - 1));
}

void Add_Colony_Screen_Icons(std::vector<Bytes>& e) {
  // The vector only grows here, with blanks up to 53, so entries already set by the popups' writer
  // stay as they are. The slots written below are 0..45 and 49..52; 46..48 are left unchanged.
  if (e.size() < static_cast<std::size_t>(COLONY2_ENTRIES)) e.resize(COLONY2_ENTRIES, Blank());
  const int ramps[4] = {color::RAMP_GREEN, color::RAMP_ORANGE, color::RAMP_SKY, color::RAMP_YELLOW};
  const char* letters[4] = {"F", "I", "R", "$"};
  // Each icon is a disc in its ramp: shade 12 with "10", or shade 8 with the letter; alt switches
  // the ramp to grey. The 18-pixel icons go at k + 0, 4, 8 and 12, and the 12-pixel icons at k +
  // 27, 31, 35 and 39. For example, Research (k 2) as a grey "10" at 12 pixels lands in entry 41.
  auto icon = [&](int k, bool ten, bool alt, int size) {
    Grid g(size, size, 0);
    const int ramp = alt ? color::RAMP_GRAY : ramps[k];
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (std::hypot(x - (size - 1) / 2.0, y - (size - 1) / 2.0) <= size / 2.0 - 0.5)
          g.at(x, y) = color::Ramp(ramp, ten ? 12 : 8);
    Stamp_Centered(g, Style(0), size / 2, (size - Style(0).base_height) / 2,
                   ten ? "10" : letters[k], Ink_On(color::Ramp(ramp, ten ? 12 : 8)));
    return Write_Sprite(g);
  };
  for (int k = 0; k < 4; ++k) {
    e[static_cast<std::size_t>(k)] = icon(k, false, false, 18);
    e[static_cast<std::size_t>(k + 4)] = icon(k, true, false, 18);
    e[static_cast<std::size_t>(k + 8)] = icon(k, false, true, 18);
    e[static_cast<std::size_t>(k + 12)] = icon(k, true, true, 18);
    e[static_cast<std::size_t>(k + 27)] = icon(k, false, false, 12);
    e[static_cast<std::size_t>(k + 31)] = icon(k, true, false, 12);
    e[static_cast<std::size_t>(k + 35)] = icon(k, false, true, 12);
    e[static_cast<std::size_t>(k + 39)] = icon(k, true, true, 12);
  }
  auto face = [](bool good, int size) {
    Grid g(size, size, 0);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (std::hypot(x - (size - 1) / 2.0, y - (size - 1) / 2.0) <= size / 2.0 - 0.5)
          g.at(x, y) = good ? color::Ramp(color::RAMP_YELLOW, 12) : color::Ramp(color::RAMP_RED, 9);
    // The mouth row is two thirds of the way down, raised one row for a bad face. For size 18, the
    // mouth runs across columns 4..13 at row 12 (row 11 when bad), with eyes at columns 6 and 11
    // of row 6.
    const int m = size * 2 / 3;
    Fill(g, size / 4, good ? m : m - 1, size - 1 - size / 4, good ? m : m - 1, color::BLACK);
    Fill(g, size / 3, size / 3, size / 3, size / 3, color::BLACK);
    Fill(g, size - 1 - size / 3, size / 3, size - 1 - size / 3, size / 3, color::BLACK);
    return Write_Sprite(g);
  };
  e[16] = face(true, 18);
  e[17] = face(false, 18);
  e[18] = face(false, 18);
  e[43] = face(true, 12);
  e[44] = face(false, 12);
  e[45] = face(false, 12);
  const char* governments[8] = {"Feu", "Dic", "Dem", "Imp", "Cnf", "Fed", "Uni", "Hiv"};
  // The eight government boxes fill entries 19..26.
  for (int g = 0; g < 8; ++g) {
    e[static_cast<std::size_t>(19 + g)] =
        Write_Sprite(Labelled_Box(28, 28, governments[g], color::RAMP_VIOLET));
  }
  // The screen frame: the sides and the foot of the landscape below the
  // information strip. Over the strip the header's lines run to the page's
  // edges (the population line ends at x 638), and the strip frames its
  // own panes.
  constexpr int kStripFoot = 151;
  Grid frame(640, 480, 0);
  // Draws two lines: gold at the edge (k 0) and brown one pixel inside (k 1), so the inner line
  // uses column 1, column 638 and row 478.
  for (int k = 0; k < 2; ++k) {
    const std::uint8_t c = k == 0 ? color::GOLD : color::Ramp(color::RAMP_BROWN, 6);
    Fill(frame, k, kStripFoot, k, 479 - k, c);
    Fill(frame, 639 - k, kStripFoot, 639 - k, 479 - k, c);
    Fill(frame, k, 479 - k, 639 - k, 479 - k, c);
  }
  e[49] = Write_Sprite(frame);
  Picture_Desc colonist_colors;
  colonist_colors.frames.push_back(Labelled_Box(60, 20, "Colony", color::RAMP_BLUE));
  // The palette starts at shade 0's index and holds, in shade order, the RGB of each of the twelve
  // accent shades taken from the colony screen's standard palette.
  colonist_colors.palette_start = Colonist_Accent(0);
  const std::array<Rgb, 256> colony_palette = Standard_Palette(COLONY_SCREEN_PALETTE);
  for (int s = 0; s < COLONIST_ACCENT_SHADES; ++s)
    colonist_colors.palette.push_back(colony_palette[Colonist_Accent(s)]);
  e[50] = Write_Picture(colonist_colors);
  // Entry 51 is the planet summary's frame, 182x198, with a box across its top over rows 3..40.
  Grid summary(182, 198, 0);
  Frame(summary, 0, 0, 181, 197, color::GOLD);
  Frame(summary, 3, 3, 178, 40, color::Ramp(color::RAMP_SKY, 8));
  e[51] = Write_Sprite(summary);
  Grid carried(24, 24, 0);
  Frame(carried, 0, 0, 23, 23, color::Ramp(color::RAMP_YELLOW, 12));
  // Entry 52 is a 24x24 yellow frame with a 7x2 tab at its top-left corner.
  Fill(carried, 0, 0, 6, 1, color::Ramp(color::RAMP_YELLOW, 12));
  e[52] = Write_Sprite(carried);
}

}  // namespace standin
