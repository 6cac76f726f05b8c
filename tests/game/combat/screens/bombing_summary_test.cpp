// The bombing summary's lines: the heading first, the losses, the buildings
// until the box holds fifteen lines, "and more", and the colony's loss last.
#include "game/combat/screens/bombing_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fonts/fonts.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/ui/paragraph.h"
#include "tests/game/combat/combat_fixture.h"

namespace {

// Splits the summary at each BOMBING_SUMMARY_LINE_END and drops the marker. Every line, the last
// included, must end with one. With E for the marker, "aEbE" gives {"a","b"}, while "aEb" gives
// {"a"} and a failed expectation.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == BOMBING_SUMMARY_LINE_END) {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Text left after the last marker means the summary's final line was not closed.
  EXPECT_TRUE(line.empty()) << "a line without its end";
  return lines;
}

// Each test starts from a colony of player 1 at the star Vega, with record naming attacker 0 and
// that colony; the tests then fill in the losses.
class BombingSummaryTest : public combat_test::CombatTest {
 protected:
  s_bomb_results record{};
  void SetUp() override {
    CombatTest::SetUp();
    Load_Z_Strings();
    const int st = fixture::Add_Star(100, 100, "Vega");
    const int col = fixture::Add_Colony(1, fixture::Add_Planet(st), 4);
    record.attacker = 0;
    record.colony = static_cast<std::uint8_t>(col);
  }
};

TEST_F(BombingSummaryTest, ManyBuildingsStopAtFifteenLinesThenAndMoreThenTheLoss) {
  record.pops_killed = 3;
  int destroyed = 0;
  // Marks building flags 1 up to 16 and skips index 0. It stops early if there are fewer flags.
  // Sixteen buildings after the heading and the population line overflow the fifteen-line box.
  for (int n = 1; n < NUM_BUILDING_FLAGS && destroyed < 16; ++n) {
    record.building_destroyed[n] = 1;
    ++destroyed;
  }
  record.wiped_out = 1;
  const std::vector<std::string> lines = Lines(Bombing_Summary_Text(record));
  // The box lines fill indices 0 to BOMBING_SUMMARY_MAX_LINES-1. Then come "and more" and the
  // colony's loss. With fifteen that is 17 lines: "and more" at 15 and the loss at 16.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(BOMBING_SUMMARY_MAX_LINES + 2));
  EXPECT_NE(lines[0].find("was bombed by the"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "Population lost: 3");
  char first[120];
  // Formats the expected first building line from the same ZS_LOST_ITEM pattern and building 1's
  // name.
  std::snprintf(first, sizeof first, Z_Strings(ZS_LOST_ITEM), buildings[1].name);
  EXPECT_EQ(lines[2], first);
  EXPECT_EQ(lines[BOMBING_SUMMARY_MAX_LINES], Z_Strings(ZS_AND_MORE));
  // An rfind at position 0 that returns 0 checks that the line starts with the prefix.
  EXPECT_EQ(lines.back().rfind("Destroyed: ", 0), 0u);
  EXPECT_NE(lines.back().find("Vega"), std::string::npos) << lines.back();
}

TEST_F(BombingSummaryTest, LossesInOrderAndAWipedOutColonyAlone) {
  const struct {
    const char* name;
    std::int16_t pops, infantry, tanks, bio;
    std::uint8_t wiped;
    std::vector<std::string> after_heading;
  } cases[] = {
      {"only wiped out", 0, 0, 0, 0, 1, {"Destroyed: "}},
      {"every loss",
       2,
       5,
       1,
       7,
       0,
       {"Population lost: 2", "Infantry lost: 5", "Tanks destroyed: 1",
        "Killed by biological weapons: 7"}},
  };
  for (const auto& k : cases) {
    // Each case starts from a fresh copy of the fixture's record, so one case's losses never carry
    // into the next.
    s_bomb_results r = record;
    r.pops_killed = k.pops;
    r.infantry_killed = k.infantry;
    r.tanks_killed = k.tanks;
    // The biological-weapons line needs bio_used as well as a count, so it is set only when the
    // case has bio kills.
    r.bio_used = k.bio != 0 ? 1 : 0;
    r.bio_pops_killed = k.bio;
    r.wiped_out = k.wiped;
    const std::vector<std::string> lines = Lines(Bombing_Summary_Text(r));
    ASSERT_EQ(lines.size(), k.after_heading.size() + 1) << k.name;
    for (std::size_t i = 0; i < k.after_heading.size(); ++i)
      EXPECT_EQ(lines[i + 1].rfind(k.after_heading[i], 0), 0u) << k.name << ": " << lines[i + 1];
  }
}

TEST_F(BombingSummaryTest, TheBoxReturnsToTheScreenItCameFrom) {
  record.pops_killed = 1;
  // current_screen is cleared first, so reaching SCREEN_COLONY afterwards can only come from
  // return_screen.
  return_screen = SCREEN_COLONY;
  current_screen = 0;
  Colony_Bombing_Screen(&record, record.colony);
  EXPECT_EQ(current_screen, SCREEN_COLONY);
}

class BombingSummaryBoxTest : public BombingSummaryTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }
};

TEST_F(BombingSummaryBoxTest, TheTextBoxPrintsEachLineOnALineOfItsOwn) {
  // A loaded font and a set style are needed before paragraph heights can be measured.
  Load_Font_File("fonts.lbx");
  const std::uint8_t colors[16] = {};
  Set_Font_Style(1, colors);
  record.pops_killed = 2;
  record.infantry_killed = 1;
  const std::string text = Bombing_Summary_Text(record);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 3u);
  // As wide as the text box: each short line would fit beside the others.
  const int one = Get_Formatted_Paragraph_Max_Height(339, lines[1].c_str());
  // If the line ends were ignored, the three short lines would share one row at width 339. Needing
  // at least three single-line heights shows that each line breaks.
  EXPECT_GE(Get_Formatted_Paragraph_Max_Height(339, text.c_str()), 3 * one) << text;
}

}  // namespace
