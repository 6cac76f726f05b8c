// The races screen's archives: "races.lbx" (the screen, the carry arrow,
// the relation knob and bar, the pointers, the labelled action, exit and
// mission buttons, the eliminated overlay, a portrait and a spy icon per
// race, the network wait box) and "racerprt.lbx" (the race report with its
// exit button and the technology review's buttons).
#include <string>
#include <vector>

#include "game/model/player.h"
#include "game/model/string_ids.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/screen_button.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// Each of the three mission kinds gets this many buttons in a row, so the mission buttons take 3 x
// 7 = 21 entries of races.lbx.
constexpr int kSlots = 7;

// The styles are built once, on the first call, and kept in a function-local static; later calls
// only index them, and this file asks for styles 0 to 2.
const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

// The table include expands to one if per string, so this returns the text whose index equals
// Race_Name_Id(race), or an empty string when no entry matches.
const char* Race_Name(int race) {
#define ZSTRING(index, id, conversions, text) \
  if ((index) == Race_Name_Id(race)) return text;
#include "game/model/zstrings_table.h"
#undef ZSTRING
  return "";
}

Bytes Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  Stamp_Centered(g, Style(2), 320, 8, "RACES", color::WHITE);
  Stamp_Centered(g, Style(1), 470, 354, "Agents at home", color::LIGHT_GRAY);
  return Screen_Background(g);
}

Bytes Arrow() {
  return Write_Sprite(Ascii_Grid({"5....", "55...", "555..", "5555.", "55555", "55.5."}));
}

Bytes Who_Pointer(const std::string& word) {
  Grid g(40, 16, 0);
  // Three white strokes of six pixels (the diagonal, the left column and the top row) draw an
  // arrow tip at the top-left corner, and the word sits to its right.
  for (int i = 0; i < 6; ++i) g.at(i, i) = g.at(0, i) = g.at(i, 0) = color::WHITE;
  Stamp_Text(g, Style(0), 8, 4, word, color::YELLOW);
  return Write_Sprite(g);
}

Bytes Knob() {
  Grid g(18, 12, color::GOLD);
  Frame(g, 0, 0, 17, 11, color::BLACK);
  return Write_Sprite(g);
}

Bytes Bar() {
  Grid g(4, 88, 0);
  // The top 44 rows use the green ramp and the bottom 44 the red ramp, both at shade 10, so the
  // bar's midpoint is row 44.
  for (int y = 0; y < 88; ++y) {
    for (int x = 0; x < 4; ++x)
      g.at(x, y) = color::Ramp(y < 44 ? color::RAMP_GREEN : color::RAMP_RED, 10);
  }
  return Write_Sprite(g);
}

Bytes Portrait(int r) {
  // The background colour cycles through 12 ramps after gray and the face through 5 ramps from
  // orange, so race 13 gets RAMP_GRAY + 2 for the background and RAMP_ORANGE + 3 for the face.
  Grid g(76, 88, color::Ramp(color::RAMP_GRAY + 1 + r % 12, 4));
  const std::uint8_t face = color::Ramp(color::RAMP_ORANGE + r % 5, 10);
  Fill(g, 24, 16, 51, 56, face);
  Fill(g, 30, 28, 34, 32, color::BLACK);
  Fill(g, 42, 28, 46, 32, color::BLACK);
  Stamp_Centered(g, Style(0), 38, 62, Race_Name(r), color::WHITE);
  return Write_Sprite(g);
}

Bytes Spy_Icon(int r) {
  Grid g(24, 25, 0);
  const std::uint8_t coat = color::Ramp(color::RAMP_GRAY + 1 + r % 12, 8);
  Fill(g, 8, 2, 15, 8, color::Ramp(color::RAMP_ORANGE, 10));
  Fill(g, 5, 9, 18, 22, coat);
  Fill(g, 4, 2, 19, 3, color::BLACK);
  return Write_Sprite(g);
}

Bytes Overlay() {
  Grid g(76, 88, 0);
  for (int i = 0; i < 76; ++i) {
    // Two red diagonals, three pixels thick, cross to make an X. The row is scaled from the
    // column: at i = 38, y = 38 * 88 / 76 = 44. The bounds tests drop pixels past row 87; for
    // example, at i = 75, y = 86 and t = 2 would reach row 88.
    const int y = i * 88 / 76;
    for (int t = 0; t < 3; ++t) {
      if (y + t < 88) g.at(i, y + t) = color::RED;
      if (87 - y - t >= 0) g.at(i, 87 - y - t) = color::RED;
    }
  }
  return Write_Sprite(g);
}

Bytes Net_Box() {
  Grid g(374, 90, color::Ramp(color::RAMP_BLUE, 3));
  Frame(g, 0, 0, 373, 89, color::GOLD);
  return Write_Sprite(g);
}

void Write_Races(const std::string& outdir) {
  // An entry's index is its place in this push order, so adding or moving a push shifts every
  // later index and changes the ranges in the manifest below.
  std::vector<Bytes> e;
  e.push_back(Background());
  e.push_back(Arrow());
  e.push_back(Knob());
  e.push_back(Bar());
  e.push_back(Arrow());
  e.push_back(Who_Pointer("Who?"));
  e.push_back(Screen_Button("Ignore", 68, 18));
  e.push_back(Screen_Button("Report", 68, 18));
  e.push_back(Screen_Button("Audience", 68, 18));
  e.push_back(Screen_Button("Exit", 80, 24));
  const char* const missions[3] = {"Steal", "Sabotage", "Hide"};
  for (const char* m : missions) {
    for (int k = 0; k < kSlots; ++k) e.push_back(Screen_Button(m, 70, 16));
  }
  e.push_back(Overlay());
  // Fourteen portraits are written. Indices past the stock races wrap to race 0 onward through the
  // modulo.
  for (int r = 0; r < 14; ++r) e.push_back(Portrait(r % NUM_STOCK_RACES));
  for (int r = 0; r < NUM_STOCK_RACES; ++r) e.push_back(Spy_Icon(r));
  e.push_back(Net_Box());
  e.push_back(Screen_Button("War", 68, 18));
  e.push_back(Who_Pointer("Wer?"));
  e.push_back(Who_Pointer("Qui?"));
  e.push_back(Who_Pointer("Chi?"));
  Write_Lbx(outdir + "/races.lbx", e);
  std::vector<Bytes> report;
  Grid back(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  // The darker left panel fills x 8..204 inside the gold frame, which is drawn two pixels further
  // out.
  Fill(back, 8, 8, 204, 471, color::Ramp(color::RAMP_BLUE, 2));
  Frame(back, 6, 6, 206, 473, color::GOLD);
  Stamp_Centered(back, Style(2), 320, 8, "RACE REPORT", color::WHITE);
  report.push_back(Screen_Background(back));
  report.push_back(Screen_Button("Exit", 80, 24));
  Grid page(16, 16, color::Ramp(color::RAMP_BLUE, 3));
  // The same 16x16 page grid is written twice, as two separate entries.
  report.push_back(Write_Sprite(page));
  report.push_back(Write_Sprite(page));
  report.push_back(Screen_Button("^", 16, 16));
  report.push_back(Screen_Button("v", 16, 16));
  const char* const categories[4] = {"Achievements", "Colony", "Weapons", "Equipment"};
  // Side by side from x 216, 318, 373 and 438; the last ends before the exit
  // button at x 534.
  const int widths[4] = {98, 52, 62, 94};
  for (int i = 0; i < 4; ++i) report.push_back(Screen_Button(categories[i], widths[i], 20));
  Write_Lbx(outdir + "/racerprt.lbx", report);
}

GeneratorRegistration races_screen_generator("races screen", 30, Write_Races);

// Each row gives an archive, the first and last entry index, the kind and a description. The
// report's pushes add up to 1 + 1 + 2 + 2 + 4 = 10 entries, which matches its range of 0..9.
ManifestRegistration races_screen_manifest({
    {"races.lbx", 0, 63, Kind::Picture,
     "races screen, arrow, knob, bar, pointers, action, exit and mission buttons, overlay, "
     "portraits, spy icons, wait box"},
    {"racerprt.lbx", 0, 9, Kind::Picture, "race report, exit, technology review buttons"},
});

}  // namespace
}  // namespace standin
