// The refit popups played by clicks and keys on a headless screen: a ship
// with an officer aboard chosen (the officer sent back to the pool, or kept
// aboard), a captured ship refused, the design popup's choices, and the
// popups' help on a right click.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/design/design_info.h"
#include "game/empire/refit/refit_popups.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/map/saved_view.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/help_lists.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/contrast.h"
#include "tests/support/help_boxes_shown.h"
#include "tests/support/input_gate.h"

namespace {

using testenv::When;

using testenv::kScreenPass;
constexpr std::uint16_t kYes = 0x1579;
constexpr std::uint16_t kNo = 0x316E;

class RefitPopupPlayTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    Load_Tech_Names();
    Set_Saved_View_Defaults();
    Kestin_Defaults();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    home_ = fixture::Add_Star(100, 100, "Home");
    const int c = fixture::Add_Colony(0, fixture::Add_Planet(home_));
    player[0].home_planet = colony[c].planet;
    player[0].fuel_range = 10;
    player[0].best_drive_speed = 2;
    Set_Colony_Globals(c);
    with_officer_ = fixture::Add_Ship(0, home_, 1);
    captured_ = fixture::Add_Ship(0, home_, 1);
    ship[captured_].design.graphics_set = 1;
    leaders[0].owner = 0;
    leaders[0].kind = LEADER_SHIP_OFFICER;
    leaders[0].status = LEADER_STATUS_ASSIGNED;
    leaders[0].location = static_cast<std::int16_t>(with_officer_);
    ship[with_officer_].officer = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    StandinScreenTest::TearDown();
  }
  // The centre of ship cell i.
  static int Cell_X(int i) { return 188 + 60 * (i % REFIT_COLUMNS); }
  static int Cell_Y(int i) { return 77 + 61 * (i / REFIT_COLUMNS); }
  int home_ = -1, with_officer_ = -1, captured_ = -1;
};

TEST_F(RefitPopupPlayTest, TheOfficerGoesBackToThePoolWhenThePlayerSaysSo) {
  When([] { return true; }).wait(10).click(Cell_X(0), Cell_Y(0));
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(kYes);
  EXPECT_EQ(Colony_Refit_Popup(), with_officer_);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(ship[with_officer_].officer, -1);
  EXPECT_EQ(+leaders[0].status, LEADER_STATUS_POOL);
}

TEST_F(RefitPopupPlayTest, DecliningStillChoosesTheShipWithTheOfficerAboard) {
  When([] { return true; }).wait(10).click(Cell_X(0), Cell_Y(0));
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(kNo);
  EXPECT_EQ(Colony_Refit_Popup(), with_officer_);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(ship[with_officer_].officer, 0);
  EXPECT_EQ(+leaders[0].status, LEADER_STATUS_ASSIGNED);
}

TEST_F(RefitPopupPlayTest, ACapturedShipAndAnEmptyCellAreRefused) {
  When([] { return true; }).wait(10).click(Cell_X(1), Cell_Y(1));
  When([] { return Service_Calls("Message_Box").size() == 1; }).wait(5).click(320, 240);
  // A cell past the list does nothing; Escape leaves.
  When([] { return input_delay == 0; }).wait(10).click(Cell_X(7), Cell_Y(7)).wait(10).key(KEY_ESC);
  EXPECT_EQ(Colony_Refit_Popup(), -1);
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(Service_Calls("Message_Box").size(), 1u);
  EXPECT_EQ(Service_Calls("Message_Box")[0].text, Z_Strings(ZS_REFIT_CAPTURED));
  EXPECT_EQ(Service_Calls("Confirmation_Box").size(), 0u);
}

// A star with more warships than the popup's fifteen cells: the scroll
// field dragged to its bottom shows the last row, and the ship under the
// pointer there is described by its design paragraph with its crew.
TEST_F(RefitPopupPlayTest, TheScrollFieldReachesTheLastShipsAndTheirParagraph) {
  Load_Tech_Names();
  for (int k = 0; k < 25; ++k) fixture::Add_Ship(0, home_, 1);
  std::int16_t ships[MAX_REFIT_SHIPS];
  const int n = Build_Ship_List(home_, ships, MAX_REFIT_SHIPS);
  ASSERT_EQ(n, 27);
  const int last = ships[n - 1];
  std::snprintf(ship[last].design.name, sizeof ship[last].design.name, "Rearguard");
  ship[last].crew_experience = 130;
  ship[last].crew_level = 3;
  // Three rows beyond the first page: the last page starts at ship 15, so
  // the last ship is cell 11.
  constexpr int kBarX = 473, kBarTop = 69 + 6, kBarBottom = 69 + 336;
  std::string paragraph;
  When([] { return true; })
      .wait(10)
      .drag(kBarX, kBarTop, kBarX, kBarBottom, 12)
      .wait(12)
      .move(Cell_X(11), Cell_Y(11))
      .wait(12);
  // The paragraph's window, and its texts standing out at 3:1.
  std::set<int> colours;
  int background = -1;
  When([] { return Last_Ship_Design_Info()[0] != '\0'; }).wait(6);
  When([] { return true; })
      .check([&] {
        paragraph = Last_Ship_Design_Info();
        background = testenv::Shown_Pixel(450, 416);
        colours = test::Colours_Over(168, 248, 450, 416, background);
      })
      .key(KEY_ESC);
  EXPECT_EQ(Colony_Refit_Popup(), -1);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_NE(paragraph.find("Rearguard"), std::string::npos) << paragraph;
  EXPECT_NE(paragraph.find(Q_Message(QS_CREW_ELITE)), std::string::npos) << paragraph;
  EXPECT_NE(paragraph.find("130 EP"), std::string::npos) << paragraph;
  EXPECT_NE(paragraph.find(hull_data[ship[last].design.hull].name), std::string::npos) << paragraph;
  EXPECT_FALSE(colours.empty());
  for (int c : colours)
    EXPECT_GE(test::Contrast_Ratio(c, background), 3.0) << "colour " << c << " on " << background;
}

class RefitDesignPopupPlayTest : public RefitPopupPlayTest {
 protected:
  void SetUp() override {
    RefitPopupPlayTest::SetUp();
    for (int k = 0; k < 2; ++k) {
      s_ship_design& d = player[0].design[k];
      d = s_ship_design{};
      std::snprintf(d.name, sizeof d.name, k == 0 ? "Small" : "Medium");
      d.hull = static_cast<std::uint8_t>(k);
    }
  }
  // Design row r at (r + 1) * 179 / 8 + 49.
  static int Row_Y(int r) { return (r + 1) * 179 / 8 + 49 + 5; }
};

TEST_F(RefitDesignPopupPlayTest, ADesignOfTheShipsHullSizeIsTaken) {
  When([] { return true; }).wait(10).click(300, Row_Y(1));
  EXPECT_EQ(Colony_Refit2_Popup(with_officer_), REFIT_TO_DESIGN_SLOT);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_STREQ(player[0].design[SCRATCH_DESIGN_SLOT].name, "Medium");
}

TEST_F(RefitDesignPopupPlayTest, AnotherHullSizeIsRefusedAndTheNewDesignRowAsksForOne) {
  When([] { return true; }).wait(10).click(300, Row_Y(0));
  When([] { return Service_Calls("Message_Box").size() == 1; }).wait(5).click(320, 240);
  When([] { return input_delay == 0; }).wait(10).key(KEY_ESC);
  EXPECT_EQ(Colony_Refit2_Popup(with_officer_), -1);
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(Service_Calls("Message_Box").size(), 1u);
  EXPECT_EQ(Service_Calls("Message_Box")[0].text, Z_Strings(ZS_REFIT_WRONG_HULL));
  EXPECT_EQ(player[0].design[SCRATCH_DESIGN_SLOT].name[0], '\0');
  // The row after the designs.
  When([] { return true; }).wait(10).click(300, Row_Y(2));
  EXPECT_EQ(Colony_Refit2_Popup(with_officer_), REFIT_TO_NEW_DESIGN);
  EXPECT_TRUE(testenv::All_Sent());
}

// Opened from the build queue, whose help list is up: a right click on each
// part of the ship popup shows that part's help, not the build queue's, and
// the build queue's list answers again once the popup has closed.
TEST_F(RefitPopupPlayTest, ARightClickOnAPartOfTheShipPopupShowsItsHelp) {
  Disable_Cancel();
  const testenv::Help_Boxes_Shown help_shown;
  Set_Building_Queue_Screen_Help_List();
  const s_help_list* below = help_struct_pointer;
  const int below_count = help_list_count;
  const struct {
    const char* part;
    int x, y;
    int record;
  } parts[] = {
      {"a ship", Cell_X(0), Cell_Y(0), 661},
      {"an empty cell", Cell_X(14), Cell_Y(14), 661},
      {"the ship's data", 300, 330, 535},
      {"the scroll bar", 473, 200, 662},
      {"down", 478, 414, 536},
      {"up", 478, 53, 663},
      {"cancel", 320, 451, 537},
      {"beside the popup", 40, 40, 534},
  };
  std::size_t shown = 0;
  for (const auto& p : parts) {
    When([] { return input_delay == 0; }).wait(10).click(p.x, p.y, 2);
    ++shown;
    When([shown] { return Service_Calls("Draw_Help_Entry").size() == shown; }).wait(3).key(KEY_ESC);
  }
  When([] { return true; }).wait(10).key(KEY_ESC);
  EXPECT_EQ(Colony_Refit_Popup(), -1);
  EXPECT_TRUE(testenv::All_Sent());
  std::vector<int> records, expected;
  for (const s_service_call& call : Service_Calls("Draw_Help_Entry"))
    records.push_back(call.args.empty() ? -1 : call.args[0]);
  for (const auto& p : parts) expected.push_back(p.record);
  EXPECT_EQ(records, expected);
  EXPECT_EQ(help_struct_pointer, below);
  EXPECT_EQ(help_list_count, below_count);
  EXPECT_NE(help_list_active, 0);
}

// The design popup's rows and Cancel tell of themselves on a right click,
// though the build queue's help list is up below the popup.
TEST_F(RefitDesignPopupPlayTest, ARightClickOnADesignOrCancelShowsTheirOwnHelp) {
  Disable_Cancel();
  const testenv::Help_Boxes_Shown help_shown;
  Set_Building_Queue_Screen_Help_List();
  const s_help_list* below = help_struct_pointer;
  When([] { return true; }).wait(10).click(300, Row_Y(1), 2);
  When([] { return Service_Calls("Text_Box").size() == 1; }).wait(3).key(KEY_ESC);
  When([] { return input_delay == 0; }).wait(10).click(320, 451, 2);
  When([] { return Service_Calls("Text_Box").size() == 2; }).wait(3).key(KEY_ESC);
  When([] { return true; }).wait(10).key(KEY_ESC);
  EXPECT_EQ(Colony_Refit2_Popup(with_officer_), -1);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Service_Calls("Draw_Help_Entry").size(), 0u);
  const std::vector<s_service_call> boxes = Service_Calls("Text_Box");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("Medium"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[1].text, Z_Strings(ZS_REFIT_CANCEL_TEXT));
  EXPECT_EQ(help_struct_pointer, below);
  EXPECT_NE(help_list_active, 0);
}

// The screen below the popups, painted whole in one colour by its redraw
// function.
constexpr std::uint8_t kBelowColor = 77;
void Paint_Screen_Below() {
  Set_Page_Off();
  Fill(0, 0, 639, 479, kBelowColor);
}

TEST_F(RefitDesignPopupPlayTest, BothPopupsStandOverTheScreenBelow) {
  Assign_Auto_Function(Paint_Screen_Below, 1);
  // Beside the popups' frames the screen below shows.
  const auto below_shows = [] {
    EXPECT_EQ(testenv::Shown_Pixel(5, 5), kBelowColor);
    EXPECT_EQ(testenv::Shown_Pixel(634, 474), kBelowColor);
  };
  When([] { return true; }).wait(10).check(below_shows).key(KEY_ESC);
  EXPECT_EQ(Colony_Refit_Popup(), -1);
  When([] { return true; }).wait(10).check(below_shows).key(KEY_ESC);
  EXPECT_EQ(Colony_Refit2_Popup(with_officer_), -1);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(function, Paint_Screen_Below);  // given back
}

}  // namespace
