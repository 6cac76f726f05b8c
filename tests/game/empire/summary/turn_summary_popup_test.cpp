// The turn summary popup driven by scripted clicks and keys: no messages,
// closing, paging, a colony message that opens its colony, and only the
// message records that exist.
#include "game/empire/summary/turn_summary_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/fields/fields.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/services/empire.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/game/ui/ui_fixture.h"
#include "tests/support/galaxy.h"
#include "tools/standin/ui_boxes.h"

namespace {

class TurnSummaryTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    standin::Write_Ui_Box_Archives(testenv::Game_Dir());
    Allocate_Data_Space();
    Set_Default_Game_Settings();
    fixture::New_Galaxy(2);
    const int star = fixture::Add_Star(100, 100);
    colony_planet = fixture::Add_Planet(star);
    fixture::Add_Colony(0, colony_planet);
    PLAYER_NUM = 0;
    return_screen = SCREEN_REPORTS;
  }
  // n messages of player 0 from record first: the one at `colony_at` about
  // the colony, the others financial notices.
  void Messages(int first, int n, int colony_at = -1) {
    first_msg[0] = static_cast<std::uint8_t>(first);
    n_msgs[0] = static_cast<std::uint8_t>(n);
    for (int i = 0; i < n && first + i < MAX_MSGS; ++i) {
      msgs[first + i] =
          i == colony_at ? Make_Colony_Msg(0, colony_planet, 1) : Make_Msg(MSG_FINANCIAL, 1);
    }
  }
  // The popup's list laid out as the popup lays it out.
  void Layout(s_list_entry* entries) {
    static const std::int16_t offsets[15] = {0,  10, 20,  30,  40,  50,  60, 70,
                                             80, 90, 100, 110, 120, 130, 140};
    static const std::int16_t bottoms[15] = {9,  19, 29,  39,  49,  59,  69, 79,
                                             89, 99, 109, 119, 129, 139, 149};
    list = s_list_header{};
    list.x = 92;
    list.y = 103;
    list.width = 320;
    list.bottom = 373;
    list.line_offsets = list.field_tops = offsets;
    list.field_bottoms = bottoms;
    list.offset_count = 15;
    list.gap = 8;
    Init_Turn_Summary_Popup_List(&list, entries, MAX_MSGS, N_Msgs_For_Player(0));
  }
  int colony_planet = 0;
  s_list_header list{};
};

TEST_F(TurnSummaryTest, NoMessagesGoesStraightToTheReports) {
  Messages(0, 0);
  Turn_Summary_Popup();
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
}

TEST_F(TurnSummaryTest, OkEscapeOrAClickOutsideCloses) {
  Messages(0, 3);
  testenv::Script().wait(80).click(242 + 10, 374 + 5).wait(30).key(0x011B);
  Turn_Summary_Popup();
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  testenv::Script().wait(80).key(0x011B);
  Turn_Summary_Popup();
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  testenv::Script().wait(80).click(600, 450);
  Turn_Summary_Popup();
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(g_first_list_field, -1000);
}

TEST_F(TurnSummaryTest, AColonyMessageOpensItsColony) {
  Messages(10, 3, 1);
  s_list_entry entries[MAX_MSGS];
  Layout(entries);
  ASSERT_EQ(list.entry_count, 3);
  // A click on a financial notice does nothing; then the colony notice's
  // line is taken. (Escape after, should the click miss.)
  testenv::Script()
      .wait(80)
      .click(200, entries[0].y + 2)
      .wait(40)
      .click(200, entries[1].y + 2)
      .wait(40)
      .key(0x011B);
  Turn_Summary_Popup();
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(return_screen, SCREEN_TURN_SUMMARY);
  EXPECT_EQ(g_turn_message_ix, 11);
}

// The brightness of a spot of the popup in the window, at each poll.
std::vector<int> shown_levels;
void Record_Shown_Level() {
  const std::uint8_t c = plat::video::shown_page()[60 * 640 + 300];
  std::uint8_t r = 0, g = 0, b = 0;
  plat::dac::read(c, &r, &g, &b);
  shown_levels.push_back(r + g + b);
}

// Back from a colony the popup comes out of the dark: once it starts to
// show, it only grows brighter (no flash of full colour before the fade).
TEST_F(TurnSummaryTest, BackFromAColonyItFadesInWithoutAFlash) {
  Messages(0, 3);
  return_screen = SCREEN_COLONY;
  g_turn_message_ix = 1;
  shown_levels.clear();
  const int hook = plat::add_poll_hook(Record_Shown_Level);
  testenv::Script().wait(80).key(0x011B);
  Turn_Summary_Popup();
  plat::remove_poll_hook(hook);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  ASSERT_GT(shown_levels.size(), 5u);
  EXPECT_GT(shown_levels.back(), 0);
  const auto lit =
      std::find_if(shown_levels.begin(), shown_levels.end(), [](int v) { return v > 0; });
  for (auto it = lit; it != shown_levels.end() && it + 1 != shown_levels.end(); ++it)
    EXPECT_LE(*it, *(it + 1)) << "poll " << (it - shown_levels.begin());
}

TEST_F(TurnSummaryTest, PagesDownAndUp) {
  Messages(0, 40);
  testenv::Script()
      .wait(80)
      .click(441 + 8, 353 + 8)
      .wait(40)
      .click(441 + 8, 353 + 8)
      .wait(40)
      .click(441 + 8, 95 + 8)
      .wait(40)
      .key(0x011B);
  Turn_Summary_Popup();
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
}

TEST_F(TurnSummaryTest, OnlyRecordsThatExistAreListed) {
  s_list_entry entries[MAX_MSGS];
  Messages(95, 10);
  Layout(entries);
  EXPECT_EQ(list.entry_count, 5);
  EXPECT_EQ(entries[4].head_number, 99);
  EXPECT_GE(entries[0].item_count, 1);
  // No more than the entries hold.
  Messages(0, 30);
  Init_Turn_Summary_Popup_List(&list, entries, 7, 30);
  EXPECT_EQ(list.entry_count, 7);
  // The printer draws nothing for an index outside the table.
  Set_Page_Off();
  const int before = uitest::Inked_Columns(300, 12);
  Print_Turn_Summary_Popup_Message(100, 300, 250);
  Print_Turn_Summary_Popup_Message(100, 300, -1);
  EXPECT_EQ(uitest::Inked_Columns(300, 12), before);
  Print_Turn_Summary_Popup_Message(100, 300, 3);
  EXPECT_GT(uitest::Inked_Columns(300, 12), before);
}

}  // namespace
