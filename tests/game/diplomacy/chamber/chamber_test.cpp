// The council chamber played by clicks and keys on a headless screen with
// the stand-in data: the human votes, accepts the ruling that elects him and
// hears the members' speeches, or defies the ruling that elects another.
#include "game/diplomacy/chamber/chamber.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "engine/fields/fields.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "game/diplomacy/council/council.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/texts.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/input_gate.h"

namespace {

using testenv::When;

using testenv::kScreenPass;
constexpr int kListX = 260;
int Line_Y(int k) {
  return 388 + 21 * (k + 1) + 6;
}

// Four empires are given populations 200, 40, 30 and 20, so Ada and Bor hold the most votes and
// are nominated. Every pair meets before Init_Diplomatic_Relations, so all four sit in the
// council.
class ChamberTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    settings.language = LANGUAGE_ENGLISH;
    settings.option_animations = 0;
    // Player 0 is the human; the list appears only on player 0's turn.
    PLAYER_NUM = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    fixture::New_Galaxy(4);
    const char* names[4] = {"Ada", "Bor", "Cyl", "Dov"};
    const int population[4] = {200, 40, 30, 20};
    for (int p = 0; p < 4; ++p) {
      std::snprintf(player[p].emperor_name, sizeof player[p].emperor_name, "%s", names[p]);
      std::snprintf(player[p].race_name, sizeof player[p].race_name, "Race%d", p);
      player[p].race = static_cast<std::uint8_t>(p);
      player[p].total_population = static_cast<std::int16_t>(population[p]);
      for (int q = 0; q < 4; ++q) {
        if (p != q) fixture::Meet(p, q);
      }
    }
    Init_Diplomatic_Relations();
    // The council globals and queued human answers are cleared in SetUp and again in TearDown, so
    // no test inherits a held council or a leftover answer.
    COUNCIL_FLAG = 0;
    council_winner = -1;
    Clear_Human_Answers();
    Start_Service_Log();
    // The gate is installed last, after the galaxy and relations exist. The When steps' keys and
    // clicks go through it, and All_Sent at each test's end checks every one was used.
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    Clear_Human_Answers();
    COUNCIL_FLAG = 0;
    council_winner = -1;
    StandinScreenTest::TearDown();
  }
  // A message is up when the council screen runs with no list field and more than one field.
  static bool Message_Up() {
    return running_inner_screen == INNER_SCREEN_COUNCIL && list_field_on == 0 && fields_count > 1;
  }
  // The returned predicate captures the state by value, so When can test it on every pass.
  static std::function<bool()> Showing(int state) {
    return [state] { return Message_Up() && council_state == state; };
  }
  static bool List_Up() {
    return running_inner_screen == INNER_SCREEN_COUNCIL && list_field_on != 0;
  }
  static std::string Message() {
    char text[400];
    Get_Council_Message(text, sizeof text);
    return text;
  }
};

TEST_F(ChamberTest, TheHumanElectedRulerAcceptsAndHearsTheSpeeches) {
  When(Showing(COUNCIL_STATE_OPENS)).key(KEY_ENTER);
  When(Showing(COUNCIL_STATE_NOMINEES))
      .check([] { EXPECT_NE(Message().find("Ada and Bor"), std::string::npos) << Message(); })
      .key(KEY_ENTER);
  // Two members and the second nominee vote.
  for (int i = 0; i < 3; ++i) When(Message_Up).key(KEY_ENTER);
  When(List_Up).check([] { EXPECT_EQ(council_voter, 0); }).click(kListX, Line_Y(0));
  When([] {
    return Showing(COUNCIL_STATE_VOTE)() && council_voter == 0;
  }).check([] {
      // Ada's total already includes the human's own votes while the human's vote message shows.
      EXPECT_GE(council_nominee_vote_total[0], 20);
    }).key(KEY_ENTER);
  // COUNCIL_FLAG 2 marks the human elected; the other tests see 3 when another empire wins and 1
  // when nobody does.
  When(Showing(COUNCIL_STATE_ELECTED)).check([] { EXPECT_EQ(COUNCIL_FLAG, 2); }).key(KEY_ENTER);
  When(List_Up).click(kListX, Line_Y(0));  // accept
  // The losing nominee and both members speak.
  for (int i = 0; i < 3; ++i) {
    When(Message_Up).check([] { EXPECT_EQ(council_winner, 0); }).key(KEY_ENTER);
  }
  Main_Council_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(council_winner, 0);
  EXPECT_EQ(player[0].council_elected, 1);
  EXPECT_EQ(running_inner_screen, -1);
  EXPECT_EQ(Service_Calls("Play_Diplomatic_Win_Flic").size(), 1u);
  int used = 0;
  // Each speaker's chosen message id is non-negative, so three set ids means three speeches were
  // picked.
  for (const std::int8_t id : player_voted_winner_message_id) used += id >= 0 ? 1 : 0;
  EXPECT_EQ(used, 3) << "three different speeches";
}

// Council_Nominee_Line names the race as well while the total is 0. Once votes exist only the
// emperor is named, with "vote" singular at 1.
TEST_F(ChamberTest, NomineeLinesNameTheRaceUntilTheFirstVote) {
  struct Case {
    int total;
    const char* expected;
  };
  static constexpr Case kCases[] = {
      {0, "Race1, Bor: no votes"}, {1, "Bor: 1 vote"}, {25, "Bor: 25 votes"}};
  When(Showing(COUNCIL_STATE_OPENS))
      .check([] {
        for (const Case& c : kCases) {
          council_nominee_vote_total[1] = static_cast<std::int16_t>(c.total);
          char line[100];
          Council_Nominee_Line(1, line, sizeof line);
          EXPECT_STREQ(line, c.expected) << c.total << " votes";
        }
        // The fields changed for the checks are put back before Enter is pressed, so the sitting
        // continues from its real state.
        council_nominee_vote_total[1] = 0;
        // A vote names the nominee it goes to and the votes cast; the lit
        // seat shows who cast them.
        council_state = COUNCIL_STATE_VOTE;
        council_voter = 2;
        council_vote_cast = 3;
        council_vote_for = 1;
        // With voter 2 lit, 3 votes cast and council_vote_for 1, the message reads "3 votes for
        // Bor."; a cast of 1 takes the singular.
        EXPECT_EQ(Message(), "3 votes for Bor.");
        council_vote_cast = 1;
        EXPECT_EQ(Message(), "1 vote for Bor.");
        council_state = COUNCIL_STATE_OPENS;
        council_voter = -1;
        council_vote_cast = 0;
        council_vote_for = 0;
      })
      .key(KEY_ENTER);
  // The nominees, two members' votes and Bor's own; the human abstains and
  // nobody is elected.
  for (int i = 0; i < 4; ++i) When(Message_Up).key(KEY_ENTER);
  When(List_Up).click(kListX, Line_Y(2));
  When([] { return Showing(COUNCIL_STATE_ABSTENTION)() && council_voter == 0; }).key(KEY_ENTER);
  When(Showing(COUNCIL_STATE_NOBODY)).key(KEY_ENTER);
  Main_Council_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  // COUNCIL_FLAG 1 records a sitting with nobody elected.
  EXPECT_EQ(COUNCIL_FLAG, 1);
}

TEST_F(ChamberTest, ARulingDefiedBringsWar) {
  // Bor leads; the human abstains and defies the ruling.
  player[0].total_population = 20;
  // Ada falls to 20 and Bor rises to 300, so Bor leads and wins even though the human abstains.
  player[1].total_population = 300;
  // The opening, the nominees, a member's vote and both nominees' own.
  for (int i = 0; i < 5; ++i) When(Message_Up).key(KEY_ENTER);
  When(List_Up).click(kListX, Line_Y(2));  // abstain
  When([] { return Showing(COUNCIL_STATE_ABSTENTION)() && council_voter == 0; }).key(KEY_ENTER);
  When(Showing(COUNCIL_STATE_ELECTED)).check([] { EXPECT_EQ(COUNCIL_FLAG, 3); }).key(KEY_ENTER);
  When(List_Up).click(kListX, Line_Y(1));  // defy
  When(Showing(COUNCIL_STATE_DEFIED))
      .check([] {
        EXPECT_NE(Message().find("defied"), std::string::npos) << Message();
        // While the defied message shows, player 1 is not yet at war with the human.
        EXPECT_FALSE(Treaty_Is_War(player[1].treaty[0])) << "the war follows the message";
      })
      .key(KEY_ENTER);
  Main_Council_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  // A defied ruling leaves council_winner at −1 even though Bor was elected.
  EXPECT_EQ(council_winner, -1);
  EXPECT_TRUE(Treaty_Is_War(player[1].treaty[0]));
}

}  // namespace
