// The stand-in rooms of the science room name their race as a player knows
// it, never by its number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "tools/standin/gen/race_art.h"
#include "tools/standin/gen/research_art.h"

namespace {

TEST(ResearchRooms, TitlesNameTheRaceAndThePeople) {
  for (int race = 0; race < 13; ++race) {
    for (const char* people : {"SCIENTISTS", "SPIES", "TROOPERS"}) {
      const auto lines = standin::Room_Title_Lines(race, people);
      std::string name = standin::Race_Label(race);
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0], name) << race;
      EXPECT_EQ(lines[1], people);
      for (const std::string& line : lines)
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        })) << line;
    }
  }
}

}  // namespace
