// "FLTICONS.LBX": the race icons of the ship data window, one for each
// stock race and the custom race: a figure in the race's colours over its
// name's first letters.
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

Bytes Race_Icon(int race) {
  constexpr int w = DATA_WINDOW_ICON_WIDTH, h = DATA_WINDOW_ICON_HEIGHT;
  const int ramp = Race_Ramp(race);
  Grid g(w, h, color::Ramp(ramp, 2));
  Frame(g, 0, 0, w - 1, h - 1, color::Ramp(ramp, 9));
  // Head and shoulders.
  Fill(g, w / 2 - 7, 5, w / 2 + 7, 19, color::Ramp(ramp, 12));
  Fill(g, 8, 22, w - 9, 31, color::Ramp(ramp, 8));
  Fill(g, 1, h - 12, w - 2, h - 2, color::BLACK);
  Stamp_Centered(g, Art_Style(0), w / 2, h - 11, std::string(Race_Label(race)).substr(0, 5),
                 color::Ramp(color::RAMP_GRAY, 14));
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
