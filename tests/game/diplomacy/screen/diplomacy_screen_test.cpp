// The diplomacy screen played by clicks and keys on a headless screen with
// the stand-in data: the human's conversation with a computer ambassador
// (a gift of money, a broken treaty, war) and a computer's message
// answered, with the records checked after each answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/mouse/mouse.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/screen/actions.h"
#include "game/diplomacy/screen/screen.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/input_gate.h"

namespace {

using testenv::When;

constexpr int kPass = 3;
constexpr int kHuman = 0;
constexpr int kComputer = 1;
constexpr std::uint16_t kEnter = 0x1C0D;
constexpr std::uint16_t kEscape = 0x011B;

// The middle of the menu's line k (the title above line 0), the lines spaced
// by the menu's font and line feed.
constexpr int kLineX = 60;
constexpr int kMenuY = 118;
constexpr int kMenuStyle = 2;
constexpr int kMenuLineFeed = 4;
int Line_Y(int k) {
  const std::uint8_t colors[8] = {};
  Set_Font_Style(kMenuStyle, colors);
  Set_Font_LF(kMenuLineFeed);
  const int line_height = Get_Font_Height() + Get_Font_Vertical_Spacing();
  return kMenuY + line_height * (k + 1) + line_height / 2;
}

class DiplomacyScreenTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    settings.language = LANGUAGE_ENGLISH;
    settings.option_animations = 0;
    PLAYER_NUM = kHuman;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    fixture::New_Galaxy(3);
    for (int a = 0; a < 3; ++a) {
      player[a].race = 5;
      player[a].personality = 3;
      player[a].treasury = 0;
      for (int b = 0; b < 3; ++b) {
        if (a == b) continue;
        fixture::Meet(a, b);
        player[a].in_range[b] = 1;
      }
    }
    Init_Diplomatic_Relations();
    std::snprintf(player[kHuman].emperor_name, sizeof player[kHuman].emperor_name, "Ada");
    std::snprintf(player[kHuman].race_name, sizeof player[kHuman].race_name, "Orbi");
    Clear_Human_Answers();
    Start_Service_Log();
    testenv::Install_Input_Gate(kPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    Clear_Human_Answers();
    StandinScreenTest::TearDown();
  }
  // The list under the title is up.
  static std::function<bool()> Menu(const char* title) {
    return [title] {
      if (running_inner_screen != INNER_SCREEN_DIPLOMACY || list_field_on == 0) return false;
      for (int f = 1; f < fields_count; ++f) {
        if (fields[f].type == FT_STRING_LIST && fields[f].string != nullptr &&
            std::strcmp(fields[f].string, title) == 0) {
          return true;
        }
      }
      return false;
    };
  }
  static bool Statement_Shown() {
    return running_inner_screen == INNER_SCREEN_DIPLOMACY && list_field_on == 0 &&
           fields_count > 1 && diplomacy_message[0] != 0;
  }
};

TEST_F(DiplomacyScreenTest, TheHumanGivesMoneyBreaksATreatyAndDeclaresWar) {
  player[kHuman].treasury = 1000;
  Start_Trade_Treaty(kHuman, kComputer);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_OFFER));
  When(Menu("Offer a gift")).click(kLineX, Line_Y(4));  // money
  When(Menu("How much money?")).click(kLineX, Line_Y(0));
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_EQ(+player[kHuman].treasury, 800);
        EXPECT_EQ(+player[kComputer].treasury, 200);
        EXPECT_GT(response_message, 0);
        EXPECT_NE(diplomacy_message[0], 0) << "the ambassador thanks the human";
      })
      .click(kLineX, Line_Y(MAIN_BREAK));
  When(Menu("Break a treaty")).click(kLineX, Line_Y(0));  // trade
  When(Menu("Diplomacy"))
      .check([] {
        EXPECT_EQ(player[kHuman].trade_treaty[kComputer], 0);
        EXPECT_EQ(player[kComputer].trade_treaty[kHuman], 0);
      })
      .click(kLineX, Line_Y(MAIN_DECLARE_WAR));
  When(Menu("Declare war on them?")).click(kLineX, Line_Y(0));
  When(Statement_Shown)
      .check([] { EXPECT_TRUE(Treaty_Is_War(player[kHuman].treaty[kComputer])); })
      .key(kEnter);
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(running_inner_screen, -1);
  EXPECT_TRUE(Treaty_Is_War(player[kComputer].treaty[kHuman]));
}

TEST_F(DiplomacyScreenTest, GoodByeAndEscapeLeaveTheRecordsAlone) {
  player[kHuman].treasury = 500;
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_OFFER));
  When(Menu("Offer a gift")).key(kEscape);
  When(Menu("Diplomacy")).click(kLineX, Line_Y(MAIN_GOOD_BYE));
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(+player[kHuman].treasury, 500);
  EXPECT_EQ(player[kHuman].treaty[kComputer], TREATY_NONE);
}

TEST_F(DiplomacyScreenTest, AnAmbassadorWhoRefusesOnlySpeaks) {
  for (int a = 0; a < 4; ++a) player[kHuman].attitude[a][kComputer] = -100;
  When(Statement_Shown)
      .check([] {
        EXPECT_EQ(response_message, STATEMENT_REFUSES);
        EXPECT_EQ(ambassador_option, AMBASSADOR_ONLY_SPEAKS);
      })
      .key(kEnter);
  Diplomacy_Screen(kComputer);
  EXPECT_TRUE(testenv::All_Sent());
}

TEST_F(DiplomacyScreenTest, AComputersProposalIsAcceptedOnTheScreen) {
  player[kComputer].pending_message[kHuman] = MESSAGE_PACT_PROPOSAL;
  When(Statement_Shown).check([] { EXPECT_EQ(response_message, STATEMENT_GREETING); }).key(kEnter);
  When(Menu("Your answer:"))
      .check([] { EXPECT_EQ(response_message, MESSAGE_PACT_PROPOSAL); })
      .click(kLineX, Line_Y(0));
  Npc_Diplomacy_Screen(kComputer, 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(player[kHuman].treaty[kComputer], TREATY_NON_AGGRESSION);
  EXPECT_EQ(player[kComputer].treaty[kHuman], TREATY_NON_AGGRESSION);
}

TEST(DiplomacyMoney, AmountsFollowTheTreasury) {
  struct Case {
    std::int32_t treasury;
    std::vector<std::int32_t> amounts;
  } cases[] = {
      {0, {}},
      {19, {}},
      {90, {20, 40, 60, 80}},
      {100, {20, 40, 60, 80, 100}},
      {40000, {6400, 12800, 19200, 25600, 32000}},
      {-5, {}},
  };
  for (const Case& c : cases) {
    std::int32_t amounts[5];
    const int n = Diplomacy_Money_Amounts(c.treasury, amounts);
    EXPECT_EQ(std::vector<std::int32_t>(amounts, amounts + n), c.amounts) << c.treasury;
  }
}

}  // namespace
