#include "tools/standin/gen/race_art.h"

#include <vector>

#include "game/model/texts.h"

namespace standin {

const FontStyleImage& Art_Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

const char* Race_Label(int race) {
#define ZSTRING(index, id, conversions, text) \
  if ((index) == 603 + race) return text;
#include "game/model/zstrings_table.h"
#undef ZSTRING
  return "Custom";
}

int Race_Ramp(int race) {
  return 1 + race % 12;
}

}  // namespace standin
