// The credits: the entry's line count cut to the lines present, texts
// terminated, the scroll with its pause and its start over, and lines drawn
// only inside their window.
#include "game/newgame/menu/credits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/clip.h"
#include "engine/video/video.h"
#include "game/model/startup.h"
#include "tests/game/newgame/front_end_fixture.h"

namespace {

std::vector<std::string> Records(std::initializer_list<const char*> texts) {
  std::vector<std::string> out;
  for (const char* t : texts) out.emplace_back(t);
  return out;
}

std::vector<s_credit_line> Parse(const std::vector<std::string>& texts) {
  // Each record is a full 127-byte text, as in the archive.
  std::vector<std::vector<char>> storage;
  std::vector<const char*> records;
  for (const std::string& t : texts) {
    storage.emplace_back(CREDIT_TEXT_SIZE, 'x');
    std::memcpy(storage.back().data(), t.c_str(), std::min(t.size() + 1, storage.back().size()));
  }
  for (const auto& s : storage) records.push_back(s.data());
  return Parse_Credits(records.data(), static_cast<int>(records.size()));
}

TEST(CreditsParse, TheCountIsCutToTheLinesPresent) {
  struct Case {
    const char* what;
    std::vector<std::string> records;
    std::size_t lines;
  };
  const Case cases[] = {
      {"as stated", Records({"2", "a", "b", "c", "d"}), 2},
      {"fewer stated", Records({"1", "a", "b", "c", "d"}), 1},
      {"more stated than present", Records({"9", "a", "b", "c", "d"}), 2},
      {"a half line is not a line", Records({"9", "a", "b", "c"}), 1},
      {"negative", Records({"-4", "a", "b"}), 0},
      {"not a number", Records({"many", "a", "b"}), 0},
      {"the count alone", Records({"3"}), 0},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Parse(c.records).size(), c.lines);
  }
  const auto lines = Parse(Records({"2", "Design", "The team", "", "Thanks"}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_STREQ(lines[0].left, "Design");
  EXPECT_STREQ(lines[0].right, "The team");
  EXPECT_STREQ(lines[1].left, "");
  EXPECT_STREQ(lines[1].right, "Thanks");
}

TEST(CreditsParse, TextsWithoutAnEndAreCutAtTheirSize) {
  const std::string full(CREDIT_TEXT_SIZE + 10, 'y');  // fills the record with no end
  const auto lines = Parse({"1", full, "b"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::strlen(lines[0].left), static_cast<std::size_t>(CREDIT_TEXT_SIZE - 1));
}

class CreditsTest : public frontend::FrontEndTest {};

TEST_F(CreditsTest, TheStandInCreditsScrollPauseAndStartOver) {
  Load_Credits();
  ASSERT_GT(max_credits, 10);
  EXPECT_EQ(credits_enabled, 1);
  EXPECT_EQ(credit_y, CREDITS_FIRST_Y);
  // Every line has something to read.
  int read = 0;
  for (const s_credit_line& l : credits) read += l.left[0] != 0 || l.right[0] != 0;
  EXPECT_GT(read, max_credits / 2);

  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  Draw_Credits();
  EXPECT_EQ(credit_y, CREDITS_FIRST_Y - 2);
  for (int i = 0; i < 30; ++i) Draw_Credits();
  _TOGGLE_PAGES();
  // The first lines are inside the window and drawn; nothing is drawn outside.
  EXPECT_GT(frontend::Pixels_Not(CREDITS_X1, CREDITS_Y1, CREDITS_X2, CREDITS_Y2, 0), 100);
  EXPECT_EQ(frontend::Pixels_Not(0, 0, 639, CREDITS_Y1 - 1, 0), 0);
  EXPECT_EQ(frontend::Pixels_Not(CREDITS_X2 + 1, 0, 639, 479, 0), 0);
  // Scroll the whole list past the window's top: it starts over and pauses.
  int frames = 0;
  while (credit_y != CREDITS_FIRST_Y && frames < 10000) {
    Draw_Credits();
    ++frames;
  }
  EXPECT_EQ(frames,
            (CREDITS_FIRST_Y - 2 * 31 - CREDITS_Y1 + CREDIT_LINE_HEIGHT * max_credits) / 2 + 1);
  EXPECT_EQ(delay_count, CREDITS_RESTART_DELAY);
  for (int i = 0; i < CREDITS_RESTART_DELAY; ++i) Draw_Credits();
  EXPECT_EQ(credit_y, CREDITS_FIRST_Y);
  Draw_Credits();
  EXPECT_EQ(credit_y, CREDITS_FIRST_Y - 2);
}

}  // namespace
