// The race screens' archives: "raceopt.lbx" (entry 0 the background of the
// naming and progress screens, 1..6 the pick screen's check box, buttons,
// background, unavailable mark and lower strip), "patch13.lbx" (entry 0 the
// pick screen's title, 1 the last custom race's button) and "RACESEL.LBX"
// (0 the portrait frame, 1..14 the race buttons, 15..27 the portraits, 29
// and 33 the custom and normal titles, 32 the banner screen, 34 + 8 x race +
// colour the banners).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/string_ids.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// A check box: frame 0 empty, frame 1 ticked.
Bytes Check_Box() {
  Picture_Desc desc;
  for (int ticked = 0; ticked < 2; ++ticked) {
    Grid g(10, 10, color::Ramp(color::RAMP_GRAY, 2));
    Frame(g, 0, 0, 9, 9, color::Ramp(color::RAMP_GRAY, 12));
    if (ticked) {
      // A tick: down from (2, 4) to (4, 6), then up to (8, 2), two pixels thick.
      const int tick[][2] = {{2, 4}, {3, 5}, {4, 6}, {5, 5}, {6, 4}, {7, 3}, {8, 2}};
      for (const auto& t : tick) {
        g.at(t[0], t[1]) = color::Ramp(color::RAMP_LIME, 15);
        g.at(t[0], t[1] + 1) = color::Ramp(color::RAMP_LIME, 12);
      }
    }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// The unavailable mark drawn over a check box: a red bar.
Grid Unavailable_Mark() {
  Grid g(10, 10, 0);
  for (int i = 0; i < 10; ++i) {
    g.at(i, 4) = g.at(i, 5) = color::RED;
  }
  Frame(g, 0, 0, 9, 9, color::Ramp(color::RAMP_RED, 8));
  return g;
}

// The naming and progress background: a star field with a framed band. The
// race screen draws its portrait frame from y 58 and its title from y 48 over
// it, so the caption keeps to the band above them.
Grid Naming_Background(const FontStyleImage& title) {
  Grid g = Star_Field(640, 480, 77u);
  Frame(g, 8, 8, 631, 471, color::Ramp(color::RAMP_SKY, 9));
  Stamp_Centered(g, title, 320, 14, "A New Galaxy", color::Ramp(color::RAMP_YELLOW, 14));
  return g;
}

// The pick screen: three panels, the name box and the picks and score bar.
Grid Pick_Background(const FontStyleImage& label) {
  Grid g = Star_Field(640, 480, 91u);
  const std::uint8_t panel = color::Ramp(color::RAMP_BLUE, 2);
  const std::uint8_t edge = color::Ramp(color::RAMP_SKY, 9);
  const int columns[3][2] = {{50, 212}, {225, 400}, {415, 600}};
  for (const auto& c : columns) {
    Fill(g, c[0], 44, c[1], 430, panel);
    Frame(g, c[0], 44, c[1], 430, edge);
  }
  Stamp_Text(g, label, 160, 17, "Race name", color::Ramp(color::RAMP_GRAY, 13));
  Frame(g, 246, 13, 399, 30, edge);
  Fill(g, 188, 440, 460, 466, panel);
  Frame(g, 188, 440, 460, 466, edge);
  Stamp_Text(g, label, 196, 449, "Picks", color::Ramp(color::RAMP_GRAY, 13));
  Stamp_Text(g, label, 332, 449, "Score", color::Ramp(color::RAMP_GRAY, 13));
  return g;
}

// The strip under the naming popup.
Grid Lower_Strip(const FontStyleImage& label) {
  Grid g(640, 50, color::Ramp(color::RAMP_BLUE, 1));
  Frame(g, 0, 0, 639, 49, color::Ramp(color::RAMP_SKY, 9));
  Stamp_Centered(g, label, 320, 20, "Name your leader and choose a banner",
                 color::Ramp(color::RAMP_GRAY, 13));
  return g;
}

std::uint8_t Shade(int ramp, int shade) {
  return color::Ramp(ramp, std::clamp(shade, 0, 15));
}

const char* Race_Name(int race) {
#define ZSTRING(index, id, conversions, text) \
  if ((index) == Race_Name_Id(race)) return text;
#include "game/model/zstrings_table.h"
#undef ZSTRING
  return "";
}

void Disc(Grid& g, int cx, int cy, int rx, int ry, std::uint8_t c) {
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      if (x < 0 || y < 0 || x >= g.width || y >= g.height) continue;
      const long dx = x - cx, dy = y - cy;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= static_cast<long>(rx) * rx * ry * ry)
        g.at(x, y) = c;
    }
}

// A race's portrait: a head of the race's hue, its eyes, horns or antennae
// by race, and its name.
Grid Portrait(const FontStyleImage& f, int race) {
  Grid g(286, 320, Shade(Race_Portrait_Ramp(race), 2));
  const int ramp = Race_Portrait_Ramp(race);
  const int head_w = 70 + 8 * (race % 4), head_h = 90 + 6 * (race % 3);
  Disc(g, 143, 290, 120, 70, Shade(ramp, 6));  // shoulders
  Disc(g, 143, 150, head_w, head_h, Shade(ramp, 10));
  const int eyes = 1 + race % 3;
  for (int e = 0; e < eyes; ++e) {
    const int x = 143 + (e - (eyes - 1) / 2.0) * 44;
    Disc(g, x, 130, 14, 9 + 3 * (race % 2), Shade(color::RAMP_GRAY, 15));
    Disc(g, x, 131, 5, 5, Shade(color::RAMP_GRAY, 0));
  }
  Disc(g, 143, 200, 26 + 3 * (race % 5), 6, Shade(ramp, 3));  // mouth
  if (race % 2 == 0) {
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 40; ++i) {
        const int x = 143 + side * (head_w / 2 + i / 2), y = 150 - head_h + 10 - i;
        if (y >= 0) Disc(g, x, y, 2, 2, Shade(ramp, 13));
      }
  }
  Frame(g, 0, 0, 285, 319, Shade(ramp, 12));
  Stamp_Centered(g, f, 143, 8, Race_Name(race), Shade(color::RAMP_GRAY, 15));
  return g;
}

// A race button in two frames, off and on, with the race's name.
Bytes Race_Button(const FontStyleImage& f, const std::string& label, int ramp) {
  Picture_Desc desc;
  for (int on = 0; on < 2; ++on) {
    Grid g(122, 44, Shade(ramp, on ? 8 : 3));
    Frame(g, 0, 0, 121, 43, Shade(on ? color::RAMP_YELLOW : ramp, on ? 15 : 9));
    if (on) Frame(g, 1, 1, 120, 42, Shade(color::RAMP_YELLOW, 12));
    Stamp_Centered(g, f, 61, (44 - f.base_height) / 2, label,
                   on ? Ink_On(Shade(ramp, 8)) : Shade(color::RAMP_GRAY, 15));
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// A banner: a flag of the colour on a pole, with the race's initial.
Bytes Banner(const FontStyleImage& f, int race, int color_index) {
  Grid g(84, 98, 0);
  Fill(g, 4, 2, 7, 97, Shade(color::RAMP_GRAY, 11));
  const int ramp = kBannerRamps[color_index];
  Fill(g, 8, 6, 80, 64, Shade(ramp, 11));
  Frame(g, 8, 6, 80, 64, Shade(ramp, 15));
  Disc(g, 44, 35, 18, 18, Shade(Race_Portrait_Ramp(race), 6));
  Stamp_Centered(g, f, 44, 35 - f.base_height / 2, std::string(1, Race_Name(race)[0]),
                 Ink_On(Shade(Race_Portrait_Ramp(race), 6)));
  return Write_Sprite(g);
}

Bytes Title(const FontStyleImage& f, const char* text) {
  Grid g(240, 30, Shade(color::RAMP_BLUE, 3));
  Frame(g, 0, 0, 239, 29, Shade(color::RAMP_SKY, 12));
  Stamp_Centered(g, f, 120, (30 - f.base_height) / 2, text, Shade(color::RAMP_YELLOW, 14));
  return Write_Sprite(g);
}

void Write_Race_Select(const std::string& outdir, const std::vector<FontStyleImage>& fonts) {
  const FontStyleImage& label = fonts[2];
  const FontStyleImage& big = fonts[4];
  std::vector<Bytes> e(34 + 8 * 13);
  Grid frame(300, 332, 0);
  Frame(frame, 0, 0, 299, 331, Shade(color::RAMP_SKY, 12));
  Frame(frame, 1, 1, 298, 330, Shade(color::RAMP_SKY, 7));
  Frame(frame, 2, 2, 297, 329, Shade(color::RAMP_SKY, 12));
  e[0] = Write_Sprite(frame);
  for (int r = 0; r < 13; ++r) e[1 + r] = Race_Button(label, Race_Name(r), Race_Portrait_Ramp(r));
  e[14] = Race_Button(label, "Custom Race", color::RAMP_GRAY);
  for (int r = 0; r < 13; ++r) e[15 + r] = Write_Sprite(Portrait(label, r));
  for (int i : {28, 30, 31}) e[i] = Write_Sprite(Grid(4, 4, Shade(color::RAMP_GRAY, 4)));
  e[29] = Title(big, "Design a Race");
  e[33] = Title(big, "Choose a Race");
  Grid banner_screen(530, 350, Shade(color::RAMP_BLUE, 1));
  Frame(banner_screen, 0, 0, 529, 349, Shade(color::RAMP_SKY, 12));
  Stamp_Centered(banner_screen, big, 265, 20, "Choose your banner", Shade(color::RAMP_YELLOW, 14));
  e[32] = Write_Sprite(banner_screen);
  for (int r = 0; r < 13; ++r)
    for (int c = 0; c < 8; ++c) e[34 + 8 * r + c] = Banner(big, r, c);
  Write_Lbx(outdir + "/RACESEL.LBX", e);
}

void Write_Race_Option(const std::string& outdir) {
  const std::vector<FontStyleImage> fonts = Stand_In_Font_Styles();
  const FontStyleImage& label = fonts[2];
  const FontStyleImage& title = fonts[4];
  std::vector<Bytes> entries(7);
  entries[0] = Screen_Background(Naming_Background(title));
  entries[1] = Check_Box();
  entries[2] = Labelled_Button(label, "Clear");
  entries[3] = Labelled_Button(label, "Accept");
  entries[4] = Screen_Background(Pick_Background(label));
  entries[5] = Write_Sprite(Unavailable_Mark());
  entries[6] = Write_Bitmap(Lower_Strip(label));
  Write_Lbx(outdir + "/raceopt.lbx", entries);

  Grid patch(378, 40, color::Ramp(color::RAMP_BLUE, 3));
  Frame(patch, 0, 0, 377, 39, color::Ramp(color::RAMP_SKY, 12));
  // The title on the left, and a well for the race name typed at (248, 15)
  // in the chosen options' bright colours: a dark well.
  Stamp_Text(patch, label, 10, 14, "Custom race:", color::Ramp(color::RAMP_YELLOW, 14));
  Fill(patch, 115, 12, 270, 31, color::Ramp(color::RAMP_BLUE, 1));
  Frame(patch, 115, 12, 270, 31, color::Ramp(color::RAMP_SKY, 9));
  Stamp_Text(patch, label, 280, 14, "Budget: 10", color::Ramp(color::RAMP_GRAY, 13));
  Write_Lbx(outdir + "/patch13.lbx",
            {Write_Sprite(patch), Race_Button(label, "Last Custom Race", color::RAMP_VIOLET)});
  Write_Race_Select(outdir, fonts);
}

GeneratorRegistration race_screens_generator("race screens", 40, Write_Race_Option);

ManifestRegistration race_screens_manifest({
    {"raceopt.lbx", 0, 0, Kind::Picture, "background of the naming and progress screens"},
    {"raceopt.lbx", 1, 6, Kind::Picture,
     "pick screen: check box, Clear, Accept, background, unavailable mark, lower strip"},
    {"patch13.lbx", 0, 0, Kind::Picture, "pick screen title"},
    {"patch13.lbx", 1, 1, Kind::Picture, "race selection: the last custom race's button"},
    {"RACESEL.LBX", 0, 27, Kind::Picture,
     "race selection: portrait frame, race and custom buttons, portraits"},
    {"RACESEL.LBX", 29, 29, Kind::Picture, "race selection title in custom mode"},
    {"RACESEL.LBX", 32, 33, Kind::Picture, "banner screen; race selection title"},
    {"RACESEL.LBX", 34, 34 + 8 * 13 - 1, Kind::Picture, "banners by race and colour"},
});

}  // namespace
}  // namespace standin
