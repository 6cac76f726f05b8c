// The stand-in race icons of the ship data window name each race whole, on
// one line or two, within the icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/tactical/screen/combat_art.h"
#include "game/model/player.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/text_stamp.h"

namespace {

TEST(RaceIcons, EveryRaceIsNamedWholeWithinTheIcon) {
  const standin::FontStyleImage& f = standin::Art_Style(0);
  constexpr int kWidth = DATA_WINDOW_ICON_WIDTH - 4;
  for (int race = 0; race < NUM_RACES; ++race) {
    SCOPED_TRACE(standin::Race_Label(race));
    const std::vector<std::string> lines = standin::Race_Label_Lines(race, f, kWidth);
    ASSERT_GE(lines.size(), 1u);
    ASSERT_LE(lines.size(), 2u);
    std::string name = lines[0];
    if (lines.size() == 2) {
      ASSERT_EQ(name.back(), '-');
      name.pop_back();
      name += lines[1];
    }
    EXPECT_EQ(name, standin::Race_Label(race));
    for (const std::string& line : lines) EXPECT_LE(standin::Text_Width(f, line), kWidth) << line;
  }
}

}  // namespace
