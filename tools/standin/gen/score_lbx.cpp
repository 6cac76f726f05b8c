// The score screen's and the hall of fame's archive "SCORE.LBX": the score
// screen, the frame laid over an eliminated empire's picture, a picture of
// each of the thirteen races, the hall of fame with its column headings and
// the pointer the hall of fame draws itself.
#include <string>
#include <vector>

#include "game/model/player.h"
#include "game/model/string_ids.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// The frame grid is one pixel wider and taller than this, so Frame can draw on columns 0..60 and
// rows 0..70.
constexpr int kRaceWidth = 60, kRaceHeight = 70;

// The race's name as the language string table gives it.
const char* Race_Name(int race) {
// The table header expands ZSTRING once per row, so this becomes a chain of ifs. It returns the
// text of the first row whose index equals Race_Name_Id(race), or "" if none does.
#define ZSTRING(index, id, conversions, text) \
  if ((index) == Race_Name_Id(race)) return text;
#include "game/model/zstrings_table.h"
#undef ZSTRING
  return "";
}

const FontStyleImage& Style(int s) {
  // The styles are built on the first call and kept. s is used as an index without a range check.
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

Bytes Score_Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  Fill(g, 130, 130, 510, 470, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 128, 128, 512, 472, color::GOLD);
  Stamp_Centered(g, Style(4), 320, 40, "FINAL SCORE", color::WHITE);
  Stamp_Centered(g, Style(2), 320, 90, "Click or press Escape to go on", color::LIGHT_GRAY);
  return Screen_Background(g);
}

Bytes Race_Frame() {
  Grid g(kRaceWidth + 1, kRaceHeight + 1, 0);
  Frame(g, 0, 0, kRaceWidth, kRaceHeight, color::GOLD);
  return Write_Sprite(g);
}

Bytes Race_Picture(int r) {
  // Races that share r % 12 share a backdrop (race 12 gets race 0's), and races that share r % 5
  // share a face colour (races 0, 5 and 10).
  Grid g(kRaceWidth, kRaceHeight, color::Ramp(color::RAMP_GRAY + (r % 12) + 1, 4));
  const std::uint8_t face = color::Ramp(color::RAMP_ORANGE + r % 5, 10);
  Fill(g, 18, 14, 41, 44, face);
  Fill(g, 23, 22, 26, 25, color::BLACK);
  Fill(g, 33, 22, 36, 25, color::BLACK);
  // The name is centred under the eyes and face. The face ends at row 44 and the name starts at
  // row 50.
  Stamp_Centered(g, Style(0), kRaceWidth / 2, 50, Race_Name(r), color::WHITE);
  return Write_Sprite(g);
}

Bytes Hall_Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_VIOLET, 1));
  Fill(g, 130, 100, 510, 430, color::Ramp(color::RAMP_VIOLET, 2));
  Frame(g, 128, 98, 512, 432, color::GOLD);
  Stamp_Centered(g, Style(4), 320, 40, "HALL OF FAME", color::WHITE);
  Stamp_Text(g, Style(1), 164, 112, "Leader", color::YELLOW);
  Stamp_Text(g, Style(1), 292, 112, "Race", color::YELLOW);
  Stamp_Text(g, Style(1), 364, 112, "Difficulty", color::YELLOW);
  Stamp_Text(g, Style(1), 466, 112, "Score", color::YELLOW);
  // Ten ranks 29 pixels apart: rank 1 at y 135 and rank 10 at y 396.
  for (int k = 0; k < 10; ++k) {
    Stamp_Text(g, Style(2), 139, 135 + 29 * k, std::to_string(k + 1), color::LIGHT_GRAY);
  }
  Stamp_Centered(g, Style(2), 320, 445, "Alt+C: restore the first table    Esc: leave",
                 color::LIGHT_GRAY);
  return Screen_Background(g);
}

Bytes Pointer() {
  return Write_Sprite(Ascii_Grid(
      {"5.....", "55....", "555...", "5555..", "55555.", "555555", "55.5..", "5...5.", "....5."}));
}

void Write_Score(const std::string& outdir) {
  // Push order fixes the entry indices. With thirteen races these are 0 for the score screen, 1
  // for the frame, 2..14 for the races, 15 for the hall of fame and 16 for the pointer.
  std::vector<Bytes> entries;
  entries.push_back(Score_Background());
  entries.push_back(Race_Frame());
  for (int r = 0; r < NUM_STOCK_RACES; ++r) entries.push_back(Race_Picture(r));
  entries.push_back(Hall_Background());
  entries.push_back(Pointer());
  Write_Lbx(outdir + "/SCORE.LBX", entries);
}

GeneratorRegistration score_generator("score", 30, Write_Score);

// The range 0..16 has to follow the entry order in Write_Score. Adding or moving an entry means
// changing it here too.
ManifestRegistration score_manifest({
    {"SCORE.LBX", 0, 16, Kind::Picture,
     "score screen, eliminated-empire frame, race pictures 0..12, hall of fame, its pointer"},
});

}  // namespace
}  // namespace standin
