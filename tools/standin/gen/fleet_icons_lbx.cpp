// "FLTICONS.LBX": the race icons of the ship data window, one for each
// stock race and the custom race: a figure in the race's colours over its
// name.
#include <string>
#include <vector>

#include "game/combat/tactical/screen/combat_art.h"
#include "game/model/player.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// The name stands whole under the figure, on two lines where one is too
// narrow for it; the figure keeps the rows above.
Bytes Race_Icon(int race) {
  constexpr int w = DATA_WINDOW_ICON_WIDTH, h = DATA_WINDOW_ICON_HEIGHT;
  constexpr int kLine = 8;
  const FontStyleImage& f = Art_Style(0);
  const std::vector<std::string> lines = Race_Label_Lines(race, f, w - 4);
  const int label_top = h - 3 - kLine * static_cast<int>(lines.size());
  const int ramp = Race_Ramp(race);
  Grid g(w, h, color::Ramp(ramp, 2));
  Frame(g, 0, 0, w - 1, h - 1, color::Ramp(ramp, 9));
  // Head and shoulders.
  const int shoulders = label_top - 11;
  Fill(g, w / 2 - 7, 4, w / 2 + 7, shoulders - 3, color::Ramp(ramp, 12));
  Fill(g, 8, shoulders, w - 9, label_top - 2, color::Ramp(ramp, 8));
  Fill(g, 1, label_top, w - 2, h - 2, color::BLACK);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Stamp_Centered(g, f, w / 2, label_top + 1 + kLine * static_cast<int>(k), lines[k],
                   color::Ramp(color::RAMP_GRAY, 14));
  }
  return Write_Sprite(g);
}

void Write_Fleet_Icons(const std::string& outdir) {
  std::vector<Bytes> e;
  for (int race = 0; race < NUM_RACES; ++race) e.push_back(Race_Icon(race));
  Write_Lbx(outdir + "/" + FLEET_ICONS_ARCHIVE, e);
}

GeneratorRegistration fleet_icons_generator("flticons", 20, Write_Fleet_Icons);

ManifestRegistration fleet_icons_manifest({
    {FLEET_ICONS_ARCHIVE, 0, NUM_RACES - 1, Kind::Picture,
     "race icons of the ship data window by race (Detailed_View_Ship)"},
});

}  // namespace
}  // namespace standin
