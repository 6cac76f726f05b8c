// The colonies summary played by clicks and keys on a headless screen with
// the stand-in data set: the rows and records are checked after each click.
// A sort, colonists dragged to a job of another colony at the star and to
// another star, a name to the colony screen, a product to the build-queue
// popup and back, scrolling, the buy button and the return to where the
// visit began.
#include "game/empire/summary/colonies_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/glass.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/diplomacy/events/events.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colonists/transport.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/queuepopup/queue_popup.h"
#include "game/empire/summary/colony_sort.h"
#include "game/model/access/planets.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/frame_golden.h"
#include "tests/support/input_gate.h"
#include "tests/support/packed_value.h"

namespace {

using testenv::When;

using testenv::Value;

using testenv::kScreenPass;
constexpr int kGap = 40;
constexpr int kReturnX = 570, kReturnY = 456;
constexpr int kYesX = 260, kYesY = 312;
constexpr int kJobX1[3] = {101, 236, 378};
constexpr int kSortX[7] = {89, 140, 219, 262, 326, 393, 480};
constexpr int kBuyY[10] = {35, 65, 96, 128, 159, 190, 221, 251, 283, 314};

bool Up() {
  return current_screen == SCREEN_COLONY_SUMMARY && function == Draw_Colony_Summary_Screen &&
         colony_summary_waiting != 0;
}

int Row_Y(int row) {
  return 35 + 31 * row + 15;
}

int Job_Y(int row) {
  return 34 + 31 * row + 10;
}

class ColoniesScreenTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    screentest::StandinScreenTest::SetUp();
    Init_Tech();
    settings.language = LANGUAGE_ENGLISH;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    home = fixture::Add_Star(200, 200, "Home");
    other = fixture::Add_Star(420, 300, "Other");
    a = fixture::Add_Colony(0, fixture::Add_Planet(home, 3, 0), 6);
    b = fixture::Add_Colony(0, fixture::Add_Planet(home, 3, 1), 2);
    far = fixture::Add_Colony(0, fixture::Add_Planet(other, 3, 0), 4);
    outpost = fixture::Add_Outpost(0, fixture::Add_Planet(other, 3, 1));
    for (int c : {a, b, far}) {
      colony[c].occupation_policy = 3;
      colony[c].farmable = 255;
      for (int i = 0; i < COLONY_QUEUE_LEN; ++i) colony[c].queue[i] = PRODUCT_EMPTY;
    }
    // a: three farmers, two workers, a scientist.
    for (int u = 3; u < 5; ++u) colony[a].pop_unit[u] = Make_Pop_Unit(0, 0, JOB_WORKER);
    colony[a].pop_unit[5] = Make_Pop_Unit(0, 0, JOB_SCIENTIST);
    colony[a].queue[0] = BUILDING_CLONING;
    colony[b].queue[0] = PRODUCT_DEFAULT_HEAD;
    player[0].treasury = 5000;
    player[0].freighters = 40;
    for (int c : {a, b, far}) Colony_Calculation(c);
    PLAYER_NUM = 0;
    g_sort_index = COLSUM_SORT_NAME;
    colony_list_first = 0;
    current_screen = SCREEN_COLONY_SUMMARY;
    return_screen = SCREEN_MAIN;
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    cluster_colony_n = -1;
    testenv::Remove_Input_Gate();
    screentest::StandinScreenTest::TearDown();
  }
  static bool Rows(std::initializer_list<int> expected) {
    int i = 0;
    for (int c : expected)
      if (summary_list_col[i++] != c) return false;
    return i == COLSUM_ROWS || summary_list_col[i] == -1;
  }
  int home = 0, other = 0, a = 0, b = 0, far = 0, outpost = 0;
};

void Callback_Below() {}

TEST_F(ColoniesScreenTest, ASortShowsTheTopAndTheReturnGoesBackWhereTheVisitBegan) {
  When(Up)
      .check([&] {
        // The outpost is not listed; equal names keep their record order.
        EXPECT_TRUE(Rows({a, b, far}));
        EXPECT_EQ(x_fields[CS_BAR], -1000);  // fewer than ten colonies
        EXPECT_EQ(slider_bar_position, -1);
        EXPECT_EQ(g_colony_n, a);
        EXPECT_TRUE(test::Frame_Matches("colonies_summary", 0x1cd08103f75c2f4cull));
      })
      .click(kSortX[COLSUM_SORT_POPULATION] + 10, 456);
  When([&] {
    return Up() && Rows({a, far, b});
  })
      .check([&] { EXPECT_EQ(Value(colony_list_first), 0); })
      .wait(kGap)
      .click(kReturnX, kReturnY);
  // The redraw callback of the screen below comes back, running.
  function = Callback_Below;
  Activate_Auto_Function();
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(return_screen, SCREEN_MAIN);
  EXPECT_EQ(g_sort_index, COLSUM_SORT_POPULATION);  // kept for the next visit
  EXPECT_EQ(function, Callback_Below);
  EXPECT_EQ(auto_active_flag, 1);
}

// The translucent colours are remapped for the screen's own palette, not
// left as the screen before had them.
TEST_F(ColoniesScreenTest, TheTranslucentColoursFollowTheScreensPalette) {
  std::memset(glass_remap_colors, 0, sizeof glass_remap_colors);
  When(Up)
      .check([] {
        std::vector<std::uint8_t> shown(&glass_remap_colors[0][0],
                                        &glass_remap_colors[0][0] + sizeof glass_remap_colors);
        Update_Glass_Remap_Colors();
        EXPECT_TRUE(std::memcmp(shown.data(), glass_remap_colors, shown.size()) == 0);
      })
      .click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

TEST_F(ColoniesScreenTest, ColonistsAreDraggedToAnotherColonysJobAndToAnotherStar) {
  const int groups = player[0].n_settler_groups;
  // The last farmer of a (row 0) to b's workers (row 1): the same star.
  When(Up).click(kJobX1[0] + 70, Job_Y(0));
  When([&] { return Up() && cluster_colony_n == a; })
      .check([&] { EXPECT_EQ(Get_Num_Unemployed(a), 1); })
      .wait(kGap)
      .click(kJobX1[1] + 5, Job_Y(1))
      .wait(kGap)
      .click(320, 240);  // the report of the move
  When([&] { return Up() && cluster_colony_n == -1; })
      .check([&] {
        EXPECT_EQ(Value(colony[a].population), 5);
        EXPECT_EQ(Sum_Colonists(a, JOB_FARMER, -1, -1, -1, -1), 2);
        EXPECT_EQ(Value(colony[b].population), 3);
        EXPECT_EQ(Sum_Colonists(b, JOB_WORKER, -1, -1, -1, -1), 1);
      })
      .wait(kGap)
      .click(kJobX1[2] + 5, Job_Y(0));  // a's scientist
  // Dropped on the far colony's name (row 2): it travels, which is asked.
  When([&] { return Up() && cluster_colony_n == a; })
      .wait(kGap)
      .click(50, Row_Y(2))
      .wait(kGap)
      .click(kYesX, kYesY)
      .wait(kGap)
      .click(320, 240);
  When([&] { return Up() && cluster_colony_n == -1; }).wait(kGap).click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Value(colony[a].population), 4);
  EXPECT_EQ(Sum_Colonists(a, JOB_SCIENTIST, -1, -1, -1, -1), 0);
  EXPECT_EQ(Value(player[0].n_settler_groups), groups + 1);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

TEST_F(ColoniesScreenTest, ANameOpensTheColonyAProductThePopupAndBothComeBack) {
  When(Up).click(50, Row_Y(1));
  Colony_Summary_Screen();
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(return_screen, SCREEN_COLONY_SUMMARY);
  EXPECT_EQ(screen_data[0], home);
  EXPECT_EQ(screen_data[1], planet[colony[b].planet].orbit);
  // The colony screen comes back here; the product of row 0 opens the
  // popup, whose OK comes back here too.
  current_screen = return_screen = SCREEN_COLONY_SUMMARY;
  When(Up).click(550, Row_Y(0));
  Colony_Summary_Screen();
  EXPECT_EQ(current_screen, SCREEN_BUILD_QUEUE);
  EXPECT_EQ(return_screen, SCREEN_COLONY_SUMMARY);
  EXPECT_EQ(Screen_Data_Colony(), a);
  When([] {
    return current_screen == SCREEN_BUILD_QUEUE && function == Draw_Build_Queue_Popup;
  }).click(610, 452);
  Build_Queue_Popup();
  EXPECT_EQ(current_screen, SCREEN_COLONY_SUMMARY);
  // The return still goes to the main screen the first visit came from.
  When(Up).key(0x011B);
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

TEST_F(ColoniesScreenTest, TheListScrollsAndKeepsItsPlaceFromVisitToVisit) {
  // Twelve colonies: the bar counts from the bottom of the list.
  for (int k = 0; k < 9; ++k) {
    const int s = fixture::Add_Star(40 + 50 * k, 400);
    const int c = fixture::Add_Colony(0, fixture::Add_Planet(s, 3, 0), 1);
    colony[c].occupation_policy = 3;
  }
  When(Up)
      .check([] {
        EXPECT_NE(x_fields[CS_BAR], -1000);
        EXPECT_EQ(slider_bar_position, 2);
      })
      .click(627, 326);
  When([] { return Up() && colony_list_first == 1; }).wait(kGap).click(627, 326);
  When([] { return Up() && colony_list_first == 2; })
      .wait(kGap)
      .click(627, 326)  // the end of the list: no further
      .wait(kGap);
  When([] {
    return Up() && colony_list_first == 2;
  }).check([] {
      EXPECT_EQ(slider_bar_position, 0);
    }).click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  current_screen = SCREEN_COLONY_SUMMARY;
  When(Up).check([] { EXPECT_EQ(Value(colony_list_first), 2); }).click(627, 25);  // one row up
  When([] { return Up() && colony_list_first == 1; })
      .check([] { EXPECT_EQ(slider_bar_position, 1); })
      .wait(kGap)
      .click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

TEST_F(ColoniesScreenTest, TheBuyButtonBuysAndStaysLatched) {
  When(Up)
      .check([] { EXPECT_EQ(list_buy_data[0], 0); })
      .click(607, kBuyY[0] + 14)
      .wait(kGap)
      .click(kYesX, kYesY);
  When([&] { return Up() && colony[a].production_bought != 0; })
      .wait(kGap)
      .check([] { EXPECT_NE(list_buy_data[0], 0); })
      // b builds the default product: no button, and its place refuses.
      .click(607, kBuyY[1] + 14)
      .wait(kGap)
      .click(320, 240);
  When([] { return Up() && Service_Calls("Message_Box").size() == 1; })
      .wait(kGap)
      .click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Value(colony[b].production_bought), 0);
  EXPECT_NE(Value(player[0].treasury), 5000);
}

// The buttons that say what they do click as buttons; the sort buttons
// and a buy button that can be pressed click as switches.
TEST_F(ColoniesScreenTest, EachFieldPlaysItsClick) {
  constexpr int kButton = 40, kSwitch = 41;
  When(Up)
      .check([] {
        const struct {
          const char* name;
          int field, sound;
        } cases[] = {
            {"name", list_fields[0], kButton},
            {"product", list_col_prod_fields[0], kButton},
            {"buy button", list_buy_fields[0], kSwitch},
            {"place of a buy button", list_buy_fields[1], kButton},
            {"sort", x_fields[CS_SORT], kSwitch},
            {"return", x_fields[CS_RETURN], kButton},
            {"background", x_fields[CS_BACKDROP], kButton},
        };
        for (const auto& c : cases) {
          ASSERT_GT(c.field, 0) << c.name;
          EXPECT_EQ(fields[c.field].button_sound, c.sound) << c.name;
        }
      })
      .click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

TEST_F(ColoniesScreenTest, TheRowTexts) {
  char text[200];
  // A blockaded colony's name carries the suffix in the special colours.
  star[home].blockaded = 1;
  Colony_Summary_Name_Text(a, text, sizeof text);
  EXPECT_NE(std::string(text).find(Z_Strings(ZS_BLOCKADED_SUFFIX)), std::string::npos) << text;
  EXPECT_EQ(text[0], 27);
  star[home].blockaded = 0;
  Colony_Summary_Name_Text(a, text, sizeof text);
  EXPECT_STREQ(text, Get_Planet_Name_No_Prime(colony[a].planet));
  // Products: an empty head shows only with the auto-build flag; a head
  // beyond 9,999 turns shows without a count.
  struct Case {
    std::int16_t head;
    int autobuild;
    int industry;
    bool shown, turns;
  } cases[] = {
      {PRODUCT_EMPTY, 0, 5, false, false},   {PRODUCT_EMPTY, 1, 5, true, false},
      {BUILDING_CLONING, 0, 5, true, true},  {BUILDING_CLONING, 1, 5, true, true},
      {BUILDING_CLONING, 0, 0, true, false},
  };
  for (const Case& k : cases) {
    colony[a].queue[0] = k.head;
    colony[a].autobuild = static_cast<std::uint8_t>(k.autobuild);
    colony[a].industry = static_cast<std::int16_t>(k.industry);
    colony[a].industry_upkeep = 0;
    colony[a].production_stored = 0;
    Colony_Summary_Product_Text(a, text, sizeof text);
    EXPECT_EQ(text[0] != 0, k.shown) << k.head << " " << k.autobuild;
    EXPECT_EQ(std::strchr(text, '(') != nullptr, k.turns) << text;
  }
}

// A farmer row of a colony where nothing can be farmed says so, on the
// colony screen (rows with shadow) and on the summary alike.
TEST_F(ColoniesScreenTest, AFarmerRowWhereNothingCanBeFarmedSaysSo) {
  const struct {
    std::uint8_t farmable;
    bool shadow;
  } cases[] = {{0, true}, {0, false}, {255, true}, {255, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.farmable) << " " << k.shadow);
    colony[b].farmable = k.farmable;
    Set_Page_Off();
    Text_Check_Enable(true);
    Do_Colony_Info_Pop_Stuff_For_Pop(b, JOB_FARMER, POP_ROW_DRAW, kJobX1[0], Job_Y(1), 226,
                                     k.shadow, nullptr, nullptr, nullptr, nullptr);
    Toggle_Pages();
    const std::vector<std::string> printed = Text_Check_Frame_Texts();
    Text_Check_Enable(false);
    Text_Check_Clear();
    const bool said =
        std::find(printed.begin(), printed.end(), Z_Strings(ZS_CANNOT_FARM)) != printed.end();
    EXPECT_EQ(said, k.farmable == 0);
  }
}

// A right click on a name shows its planet's box instead of the help; the
// next left click only closes it, a right click on another name replaces it.
TEST_F(ColoniesScreenTest, ARightClickOnANameShowsItsPlanet) {
  When(Up).click(50, Row_Y(1), 2);
  When([] { return Up() && draw_planet_sum != 0; })
      .check([&] {
        EXPECT_EQ(screen_data[0], home);
        EXPECT_EQ(screen_data[1], planet[colony[b].planet].orbit);
        EXPECT_TRUE(Service_Calls("Draw_Help_Entry").empty());
      })
      .wait(kGap)
      .click(50, Row_Y(2));  // used up by closing the box
  When([] { return Up() && draw_planet_sum == 0; }).wait(kGap).click(50, Row_Y(2), 2);
  When([] { return Up() && draw_planet_sum != 0; })
      .check([&] { EXPECT_EQ(screen_data[0], other); })
      .wait(kGap)
      .click(kReturnX, kReturnY);  // the return button still leaves
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

// The event column: the event's name in its colours after the planet's.
TEST_F(ColoniesScreenTest, AColonysEventShowsInItsNameColumn) {
  struct Case {
    int kind;
    int string;
    char colour;
  } cases[] = {{EVENT_PLAGUE, 415, '2'}, {EVENT_POPULATION_BOOM, 206, '1'}};
  char text[200];
  for (const Case& k : cases) {
    event_data[k.kind].state = EVENT_RUNNING;
    event_data[k.kind].place = static_cast<std::int16_t>(a);
    Colony_Summary_Name_Text(a, text, sizeof text);
    const std::string shown = text;
    const std::string name = Get_Planet_Name_No_Prime(colony[a].planet);
    const std::string event = std::string("\x1b") + k.colour + Z_Strings(k.string);
    EXPECT_EQ(shown.find(name), 0u) << shown;
    EXPECT_NE(shown.find(event), std::string::npos) << shown;
    event_data[k.kind].state = EVENT_OVER;
  }
  Colony_Summary_Name_Text(a, text, sizeof text);
  EXPECT_STREQ(text, Get_Planet_Name_No_Prime(colony[a].planet));
}

// The transport popup shares the list's first row and scroll bar: the
// summary keeps the row the popup left when it is one of its own, and
// otherwise shows the end of the list.
TEST_F(ColoniesScreenTest, TheFirstRowAndTheBarAfterTheTransportPopup) {
  for (int k = 0; k < 9; ++k) {
    const int s = fixture::Add_Star(40 + 50 * k, 400);
    const int c = fixture::Add_Colony(0, fixture::Add_Planet(s, 3, 0), 1);
    colony[c].occupation_policy = 3;
  }
  const auto popup_up = [] { return function == Draw_Xport_Popup; };
  const auto summary_at = [](int first, int bar) {
    return
        [first, bar] { return Up() && colony_list_first == first && slider_bar_position == bar; };
  };
  // The summary one row down; the popup left at once: the same row.
  When(Up).click(627, 326);
  When(summary_at(1, 1)).wait(kGap).click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  Load_Xport_Anims();
  When(popup_up).check([] { EXPECT_EQ(slider_bar_position, 12 - XPORT_ROWS - 1); }).key(0x011B);
  EXPECT_EQ(Xport_Popup(), -1);
  current_screen = SCREEN_COLONY_SUMMARY;
  When(summary_at(1, 1))
      .check([] { EXPECT_EQ(summary_list_col[0], g_colony_list_ptr[1]); })
      .click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  // The popup scrolled a row further: the summary shows from that row.
  Load_Xport_Anims();
  When(popup_up).click(452, 248);
  When([] { return function == Draw_Xport_Popup && colony_list_first == 2; })
      .wait(kGap)
      .key(0x011B);
  EXPECT_EQ(Xport_Popup(), -1);
  current_screen = SCREEN_COLONY_SUMMARY;
  When(summary_at(2, 0))
      .check([] {
        EXPECT_EQ(summary_list_col[0], g_colony_list_ptr[2]);
        EXPECT_EQ(summary_list_col[COLSUM_ROWS - 1], g_colony_list_ptr[11]);
      })
      .click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  // A row of the popup's that leaves the summary's last row empty: the top
  // of the list.
  colony_list_first = 5;
  slider_bar_position = 1;
  current_screen = SCREEN_COLONY_SUMMARY;
  When(summary_at(0, 2))
      .check([] { EXPECT_EQ(summary_list_col[0], g_colony_list_ptr[0]); })
      .click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// A player holding every colony slot: the list begins by name, the bar's
// bottom shows the last ten rows and the up arrow goes back one.
TEST_F(ColoniesScreenTest, TwoHundredFiftyColoniesOfOnePlayer) {
  for (int s = fixture::Add_Star(20, 20); NUM_COLONIES < MAX_COLONIES;
       s = fixture::Add_Star(20 + 12 * (NUM_STARS % 50), 20 + 60 * (NUM_STARS / 50))) {
    for (int o = 0; o < NUM_ORBITS && NUM_COLONIES < MAX_COLONIES; ++o) {
      const int c = fixture::Add_Colony(0, fixture::Add_Planet(s, 3, o), 1);
      colony[c].occupation_policy = 3;
    }
  }
  ASSERT_EQ(NUM_COLONIES, MAX_COLONIES);
  const int n = MAX_COLONIES - 1;  // the outpost is not listed
  When(Up)
      .check([&] {
        EXPECT_EQ(colony_list_count, n);
        EXPECT_EQ(slider_bar_position, n - COLSUM_ROWS);
        EXPECT_EQ(summary_list_col[0], a);
        EXPECT_EQ(summary_list_col[1], b);
        EXPECT_EQ(summary_list_col[2], far);
      })
      .click(623, 40 + 270);  // the bar's bottom
  When([&] { return Up() && colony_list_first == n - COLSUM_ROWS; })
      .check([&] {
        EXPECT_EQ(slider_bar_position, 0);
        EXPECT_EQ(summary_list_col[COLSUM_ROWS - 1], g_colony_list_ptr[n - 1]);
      })
      .wait(kGap)
      .click(627, 25);  // one row up
  When([&] { return Up() && colony_list_first == n - COLSUM_ROWS - 1; })
      .check([] { EXPECT_EQ(slider_bar_position, 1); })
      .wait(kGap)
      .click(kReturnX, kReturnY);
  Colony_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

}  // namespace
