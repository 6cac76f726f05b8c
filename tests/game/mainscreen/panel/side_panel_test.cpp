// The side panel's texts for a fixture empire: star date by language,
// treasury without a sign and its change with one, command points and
// freighters in two parts, food, every research row, the research units, and
// which figures pulse in red.
#include "game/mainscreen/panel/side_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/text.h"
#include "platform/fs.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace {

using namespace fixture;

class SidePanelTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    plat::fs::set_game_dir(test::Standin_Data());
    Load_Q_Strings();
  }
  s_side_panel_texts Texts() {
    s_side_panel_texts t;
    Side_Panel_Texts(&t);
    return t;
  }
};

TEST_F(SidePanelTest, StarDateByLanguage) {
  stardate = 35000;
  EXPECT_STREQ(Texts().star_date, "3500.0");
  stardate = 35017;
  settings.language = 1;
  EXPECT_STREQ(Texts().star_date, "3501,7");
  settings.language = 2;
  EXPECT_STREQ(Texts().star_date, "3501,7");
  settings.language = 3;
  EXPECT_STREQ(Texts().star_date, "3501.7");
}

TEST_F(SidePanelTest, FiguresAndTheirRedPulse) {
  s_player& p = player[0];
  p.treasury = 1234567;
  p.net_income = 0;
  p.command_points = 10;
  p.command_points_used = 12;
  p.food_balance = -3;
  p.freighters = 4;
  p.spare_freighters = 2;
  s_side_panel_texts t = Texts();
  EXPECT_STREQ(t.treasury, "1,234,567 BC");
  EXPECT_STREQ(t.change, "+0 BC");
  EXPECT_FALSE(t.treasury_red);
  EXPECT_FALSE(t.change_red);
  EXPECT_STREQ(t.command_points, "-2 (10)");
  EXPECT_STREQ(t.command_available, "-2");
  EXPECT_STREQ(t.command_total, "(10)");
  EXPECT_TRUE(t.command_red);
  EXPECT_STREQ(t.food, "-3");
  EXPECT_TRUE(t.food_red);
  EXPECT_STREQ(t.freighters, "+2 (4)");
  EXPECT_FALSE(t.freighters_red);
  // A negative treasury with a positive change: only the treasury pulses.
  p.treasury = -50;
  p.net_income = 1500;
  p.food_balance = 7;
  p.spare_freighters = -1;
  t = Texts();
  EXPECT_STREQ(t.treasury, "-50 BC");
  EXPECT_STREQ(t.change, "+1,500 BC");
  EXPECT_TRUE(t.treasury_red);
  EXPECT_FALSE(t.change_red);
  EXPECT_STREQ(t.food, "+7");
  EXPECT_STREQ(t.freighters_idle, "-1");
  EXPECT_TRUE(t.freighters_red);
  p.net_income = -20;
  EXPECT_STREQ(Texts().change, "-20 BC");
  EXPECT_TRUE(Texts().change_red);
}

TEST_F(SidePanelTest, ExtremeFiguresStayInTheirBuffers) {
  s_player& p = player[0];
  p.treasury = -2147483647 - 1;
  p.net_income = -32768;
  p.command_points = -32768;
  p.command_points_used = 32767;
  p.food_balance = -32768;
  p.freighters = -32768;
  p.spare_freighters = -32768;
  const s_side_panel_texts t = Texts();
  EXPECT_EQ(std::string(t.treasury), "-2,147,483,648 BC");
  EXPECT_EQ(std::string(t.command_points), "-65535 (-32768)");
  EXPECT_EQ(std::string(t.food), "-32,768");
}

TEST_F(SidePanelTest, ResearchRows) {
  s_player& p = player[0];
  p.research_field = 0;
  EXPECT_EQ(Texts().research, RESEARCH_NOTHING);
  // A dear field (the hyper-advanced fields cost 10,000 more a level).
  p.research_field = 80;
  p.hyper_advanced[80 - 75] = 2;
  p.research_breakthrough = 1;
  EXPECT_EQ(Texts().research, RESEARCH_BREAKTHROUGH);
  p.research_breakthrough = 0;
  // Nothing a turn and too few points: stalled at "0 RP".
  p.total_research = 0;
  p.research_points = 0;
  s_side_panel_texts t = Texts();
  EXPECT_EQ(t.research, RESEARCH_STALLED);
  EXPECT_STREQ(t.research_rate, "0 RP");
  // Turns to go: no chance yet, so no percentage.
  p.total_research = 1500;
  t = Texts();
  EXPECT_EQ(t.research, RESEARCH_TURNS);
  EXPECT_STREQ(t.research_chance, "");
  EXPECT_NE(std::string(t.research_turns).find(" turns"), std::string::npos);
  EXPECT_STREQ(t.research_rate, "1,500 RP");
  // The field is known: chance and points without separators.
  p.tech_field[80] = 3;
  t = Texts();
  EXPECT_EQ(t.research, RESEARCH_KNOWN);
  EXPECT_STREQ(t.research_rate, "1500 RP");
}

class SidePanelPageTest : public screentest::StandinScreenTest {};

// The research row prints "@" 3 pixels below the turns that follow it: the
// font's sign for "about", which stands inside the line of their figures in
// whatever style the row is fitted to, not a letter hanging below it.
TEST_F(SidePanelPageTest, TheSignBeforeTheResearchTurnsStandsInTheirLine) {
  const std::uint8_t ramp[8] = {20, 23, 23, 23, 23, 23, 23, 23};
  constexpr int kX = 100, kY = 100;
  for (int style = 0; style < 6; ++style) {
    Fill(0, 0, 639, 479, 0);
    Set_Font_Style(style, ramp);
    const int sign = Get_String_Width("@");
    const int digit = Get_String_Width("1");
    Print(kX, kY + 3, "@");
    Print(kX + sign, kY, "12 turns");
    // The rows inked in a band of columns.
    const auto rows = [](int x1, int x2, int* top, int* bottom) {
      *top = *bottom = -1;
      for (int y = 0; y < 80; ++y)
        for (int x = x1; x < x2; ++x)
          if (testenv::Off_Pixel(x, kY - 10 + y) != 0) {
            if (*top < 0) *top = kY - 10 + y;
            *bottom = kY - 10 + y;
          }
    };
    int sign_top, sign_bottom, digit_top, digit_bottom;
    rows(kX, kX + sign, &sign_top, &sign_bottom);
    rows(kX + sign, kX + sign + digit, &digit_top, &digit_bottom);
    ASSERT_GE(sign_top, 0) << "style " << style;
    ASSERT_GE(digit_top, 0) << "style " << style;
    EXPECT_GE(sign_top, digit_top) << "style " << style;
    EXPECT_LE(sign_bottom, digit_bottom) << "style " << style;
    EXPECT_LE(2 * (sign_bottom - sign_top + 1), digit_bottom - digit_top + 1) << "style " << style;
  }
}

// The points a turn stand one line of their own font below the turns,
// whatever font the turns had to drop to.
TEST_F(SidePanelPageTest, TheResearchRateStandsALineOfItsOwnFontBelowTheTurns) {
  PLAYER_NUM = 0;
  s_player& p = player[0];
  p.research_field = 80;
  p.hyper_advanced[80 - 75] = 2;
  p.research_breakthrough = 0;
  p.research_points = 0;
  p.total_research = 1;  // many turns: a long text, a short rate
  s_side_panel_texts t;
  Side_Panel_Texts(&t);
  ASSERT_EQ(t.research, RESEARCH_TURNS);
  const std::uint8_t ramp[8] = {20, 23, 23, 23, 23, 23, 23, 23};
  const auto fitted_height = [&](const std::string& text) {
    Set_Fitted_Font_Style(text.c_str(), ramp, 2, 2, 4, 67, 1);
    return Get_Font_Height();
  };
  const int turns_height = fitted_height(std::string("@") + t.research_turns);
  const int rate_height = fitted_height(t.research_rate);
  ASSERT_NE(turns_height, rate_height) << "the case needs two fonts";
  // The lowest inked row of the research rows, and of the rate alone
  // printed at a known line.
  const auto lowest = [](int y1, int y2) {
    int last = -1;
    for (int y = y1; y <= y2; ++y)
      for (int x = 540; x < 625; ++x)
        if (testenv::Off_Pixel(x, y) != 0) last = y;
    return last;
  };
  Fill(0, 0, 639, 479, 0);
  Set_Fitted_Font_Style(t.research_rate, ramp, 2, 2, 4, 67, 1);
  Set_Outline_Color(2, 1);  // the panel's outline, inked like its letters
  Print_Centered(579, 100, t.research_rate);
  const int below_line = lowest(80, 140) - 100;
  Fill(0, 0, 639, 479, 0);
  Print_Main_Screen_Data();
  const int line = 403 - turns_height + rate_height;
  EXPECT_EQ(lowest(380, 460), line + below_line);
}

TEST(ResearchUnit, ByLanguage) {
  const char* const units[] = {"RP", "FP", "PR", "PI", "PR", "RP", "RP"};
  for (int language = 0; language < 7; ++language) {
    settings.language = static_cast<std::uint8_t>(language);
    char unit[3];
    Get_Research_Unit_String(unit);
    EXPECT_STREQ(unit, units[language]) << language;
  }
  settings.language = 0;
}

}  // namespace
