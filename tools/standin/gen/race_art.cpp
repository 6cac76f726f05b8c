#include "tools/standin/gen/race_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/text_stamp.h"

namespace standin {

const FontStyleImage& Art_Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

const char* Race_Label(int race) {
#define ZSTRING(index, id, conversions, text) \
  if ((index) == Race_Name_Id(race)) return text;
#include "game/model/zstrings_table.h"
#undef ZSTRING
  return "Custom";
}

std::vector<std::string> Race_Label_Lines(int race, const FontStyleImage& f, int width) {
  const std::string name = Race_Label(race);
  if (Text_Width(f, name) <= width) return {name};
  std::vector<std::string> best;
  int best_wider = 0;
  for (std::size_t cut = 1; cut < name.size(); ++cut) {
    const std::string first = name.substr(0, cut) + "-", second = name.substr(cut);
    const int a = Text_Width(f, first), b = Text_Width(f, second);
    if (a > width || b > width) continue;
    if (best.empty() || std::max(a, b) < best_wider) {
      best = {first, second};
      best_wider = std::max(a, b);
    }
  }
  return best.empty() ? std::vector<std::string>{name} : best;
}

int Race_Ramp(int race) {
  return 1 + race % 12;
}

int Race_Portrait_Ramp(int race) {
  static constexpr int kRamps[13] = {color::RAMP_YELLOW, color::RAMP_RED,     color::RAMP_VIOLET,
                                     color::RAMP_ORANGE, color::RAMP_GREEN,   color::RAMP_CYAN,
                                     color::RAMP_BROWN,  color::RAMP_TEAL,    color::RAMP_GRAY,
                                     color::RAMP_SKY,    color::RAMP_MAGENTA, color::RAMP_LIME,
                                     color::RAMP_BLUE};
  return kRamps[(race % 13 + 13) % 13];
}

int Race_Trim_Ramp(int race) {
  return Race_Portrait_Ramp(race + 6);
}

bool Race_Head_Covers(int race, int x, int y) {
  // Centred in the box, the face 8 pixels wide at most below the top row.
  const double dx = x - 9.5, dy = y - 5.0;
  const int ax = std::abs(x * 2 - 19), ay = std::abs(y - 5);
  const bool round = dx * dx + dy * dy <= 12.5;
  if (race < 0) return round;
  switch (race % 13) {
    case 0:  // round
      return round;
    case 1:  // square
      return ax <= 7 && y >= 1;
    case 2:  // pointed up
      return y >= 1 && ax <= y + (y - 1) / 2;
    case 3:  // diamond
      return ax / 2 + ay <= 4 && y >= 1;
    case 4:  // wide and flat
      return dx * dx / 64 + dy * dy / 6.25 <= 1;
    case 5:  // tall and narrow
      return dx * dx / 6.25 + (y - 4.5) * (y - 4.5) / 20.25 <= 1;
    case 6:  // round with two antennae
      return round || ((x == 5 || x == 14) && y <= 3);
    case 7:  // round with horns to the sides
      return round || (y >= 1 && y <= 3 && ax >= 9 && ax <= 17 - 2 * y);
    case 8:  // square with ears
      return (ax <= 5 && y >= 2) || (ax >= 7 && ax <= 11 && y >= 3 && y <= 6);
    case 9:  // pointed down
      return y <= 8 && ax <= 2 * (8 - y) - (y >= 6 ? 1 : 0) && ax <= 9;
    case 10:  // crested: a ridge along the top of a round head
      return round || (ax <= 3 && y <= 1);
    case 11:  // dome over a narrow chin
      return (y <= 5 && dx * dx / 42.25 + dy * dy / 16 <= 1) || (y > 5 && ax <= 3);
    default:  // one great eye stalk over a square head
      return (ax <= 5 && y >= 4) || (ax <= 1 && y >= 1) || (ax <= 3 && y <= 1);
  }
}

}  // namespace standin
