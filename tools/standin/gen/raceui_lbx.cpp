// The race screens' archives: "raceopt.lbx" (entry 0 the background of the
// naming and progress screens, 1..6 the pick screen's check box, buttons,
// background, unavailable mark and lower strip) and "patch13.lbx" (entry 0
// the pick screen's title).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/standin/font_builder.h"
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

// The naming and progress background: a star field with a framed band.
Grid Naming_Background(const FontStyleImage& title) {
  Grid g = Star_Field(640, 480, 77u);
  Frame(g, 8, 8, 631, 471, color::Ramp(color::RAMP_SKY, 9));
  Stamp_Centered(g, title, 320, 40, "A New Galaxy", color::Ramp(color::RAMP_YELLOW, 14));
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
  Stamp_Centered(patch, title, 189, 12, "Design a Custom Race",
                 color::Ramp(color::RAMP_YELLOW, 14));
  Write_Lbx(outdir + "/patch13.lbx", {Write_Sprite(patch)});
}

GeneratorRegistration race_screens_generator("race screens", 40, Write_Race_Option);

ManifestRegistration race_screens_manifest({
    {"raceopt.lbx", 0, 0, Kind::Picture, "background of the naming and progress screens"},
    {"raceopt.lbx", 1, 6, Kind::Picture,
     "pick screen: check box, Clear, Accept, background, unavailable mark, lower strip"},
    {"patch13.lbx", 0, 0, Kind::Picture, "pick screen title"},
});

}  // namespace
}  // namespace standin
