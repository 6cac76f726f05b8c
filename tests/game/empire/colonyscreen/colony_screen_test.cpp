// The colony screen played by clicks and keys on a headless screen with the
// stand-in data set: the records are checked after each click. The screen
// works as the colony's owner and gives PLAYER_NUM back; a farmer is made a
// worker; the head is bought; a building is sold once a turn; the next
// colony, the star-system pane, the build queue and the leaders screen are
// reached and the return goes back where the visit began, turning an empty
// head into the default product.
#include "game/empire/colonyscreen/colony_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/board/board_input.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colonists/transport.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/colonyscreen/screen/build_anims.h"
#include "game/empire/queuepopup/queue_popup.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/boxes.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/frame_golden.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"
#include "tests/support/packed_value.h"
#include "tests/support/service_texts.h"

namespace colonyscreen_test {
namespace {

using testenv::Value;

using testenv::When;

using testenv::kScreenPass;
// Polls between two inputs: a pass of the screen's loop, or a box opening.
constexpr int kGap = 40;
constexpr int kReturnX = 590, kReturnY = 468;
constexpr int kBuyX = 610, kBuyY = 133;
constexpr int kQueueX = 550, kQueueY = 133;
constexpr int kLeadersX = 590, kLeadersY = 436;
constexpr int kYesX = 260, kYesY = 312;

using testenv::Last_Text;

bool Screen_Up() {
  return function == Draw_Colony_Screen && colony_screen_waiting != 0;
}

class ColonyScreenTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    screentest::StandinScreenTest::SetUp();
    Init_Tech();
    settings.language = LANGUAGE_ENGLISH;
    settings.colony_auto_select = 1;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    home = fixture::Add_Star(200, 200, "Home");
    other = fixture::Add_Star(260, 230, "Other");
    const int p0 = fixture::Add_Planet(home, 3, 0);
    const int p1 = fixture::Add_Planet(home, 3, 1);
    const int p2 = fixture::Add_Planet(other, 3, 0);
    const int p3 = fixture::Add_Planet(home, 3, 2);
    a = fixture::Add_Colony(0, p0, 6);
    b = fixture::Add_Colony(0, p1, 2);
    far = fixture::Add_Colony(0, p2, 2);
    foreign = fixture::Add_Colony(1, p3, 2);
    for (int c : {a, b, far, foreign}) {
      colony[c].occupation_policy = 3;
      colony[c].farmable = 255;
      for (int i = 0; i < COLONY_QUEUE_LEN; ++i) colony[c].queue[i] = PRODUCT_EMPTY;
    }
    // Three farmers, two workers, a scientist.
    for (int u = 3; u < 5; ++u) colony[a].pop_unit[u] = Make_Pop_Unit(0, 0, JOB_WORKER);
    colony[a].pop_unit[5] = Make_Pop_Unit(0, 0, JOB_SCIENTIST);
    colony[a].building[BUILDING_POLICE] = 1;
    colony[a].building[BUILDING_CAPITAL] = 1;
    colony[a].queue[0] = BUILDING_CLONING;
    player[0].treasury = 5000;
    player[0].freighters = 40;
    for (int c : {a, b, far, foreign}) Colony_Calculation(c);
    PLAYER_NUM = 0;
    Open(a);
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    screentest::StandinScreenTest::TearDown();
  }
  static void Open(int c) {
    screen_data[0] = planet[colony[c].planet].star;
    screen_data[1] = planet[colony[c].planet].orbit;
    current_screen = SCREEN_COLONY;
    return_screen = SCREEN_MAIN;
  }
  int home = 0, other = 0, a = 0, b = 0, far = 0, foreign = 0;
};

TEST_F(ColonyScreenTest, TheReturnGoesBackAsTheOwnerWasAndTidiesTheHead) {
  PLAYER_NUM = 1;
  colony[a].queue[0] = PRODUCT_EMPTY;
  colony[a].queue[1] = PRODUCT_REPEAT;
  const std::uint32_t seed = Get_Random_Seed();
  int inside = -1;
  When(Screen_Up).check([&] { inside = PLAYER_NUM; }).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(PLAYER_NUM, 1);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(Value(colony[a].queue[0]), PRODUCT_DEFAULT_HEAD);
  EXPECT_EQ(Get_Random_Seed(), seed);
}

// The production pane shows what the queue's head is and how long it takes;
// an empty queue builds nothing, and the pane shows no gauge, name or turns
// over the strip's own picture.
TEST_F(ColonyScreenTest, AnEmptyQueueShowsNothingInTheProductionPane) {
  // The pane's pixels shown that differ from the back page (the strip as
  // drawn).
  const auto drawn_over_the_strip = [] {
    int n = 0;
    for (int y = 17; y <= 118; ++y)
      for (int x = 517; x <= 639; ++x) n += testenv::Shown_Pixel(x, y) != testenv::Back_Pixel(x, y);
    return n;
  };
  for (const bool empty : {false, true}) {
    colony[a].queue[0] = empty ? PRODUCT_EMPTY : BUILDING_CLONING;
    colony[a].autobuild = 0;
    int drawn = -1;
    When(Screen_Up).check([&] { drawn = drawn_over_the_strip(); }).click(kReturnX, kReturnY);
    Open(a);
    Colony_Screen();
    EXPECT_TRUE(testenv::All_Sent());
    if (empty) {
      EXPECT_EQ(drawn, 0);
    } else {
      EXPECT_GT(drawn, 0);
    }
  }
}

TEST_F(ColonyScreenTest, AFarmerDroppedOnTheWorkersRowBecomesAWorker) {
  When(Screen_Up)
      .click(JOB_ROW_X1 + 5, JOB_ROW_Y + 10)
      .wait(kGap)
      .click(JOB_ROW_X1 + 150, JOB_ROW_Y + JOB_ROW_STEP + 10)
      .wait(kGap);
  When([&] { return Screen_Up() && cluster_colony_n == -1; }).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  // The three identical farmers went together.
  EXPECT_EQ(Sum_Colonists(a, JOB_FARMER, -1, -1, -1, -1), 0);
  EXPECT_EQ(Sum_Colonists(a, JOB_WORKER, -1, -1, -1, -1), 5);
}

TEST_F(ColonyScreenTest, TheHeadIsBoughtOnceAfterTheQuestion) {
  const std::int32_t price = Colony_Cost_To_Buy_Product(a);
  ASSERT_GT(price, 0);
  When(Screen_Up).click(kBuyX, kBuyY).wait(kGap).click(kYesX, kYesY);
  When(Screen_Up)
      .wait(kGap)
      .check([&] {
        EXPECT_NE(Value(colony[a].production_bought), 0);
        EXPECT_EQ(Value(player[0].treasury), 5000 - price);
      })
      .click(kBuyX, kBuyY)
      .wait(kGap)
      .key(0x011B);
  When(Screen_Up).wait(kGap).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Value(player[0].treasury), 5000 - price);
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, Z_Strings(ZS_ALREADY_BOUGHT_TURN));
}

TEST_F(ColonyScreenTest, ABuildingIsSoldOnceATurn) {
  Make_Bldg_Array_For_Colony(a, BOARD_FULL);
  int c = 0, r = 0;
  ASSERT_TRUE(Get_Bldg_CR(BUILDING_POLICE, &c, &r));
  const int x = Bldg_Coords_To_Centered_Screen_Coord(c, r, 0);
  const int y = Bldg_Coords_To_Centered_Screen_Coord(c, r, 1);
  const std::int32_t refund = buildings[BUILDING_POLICE].cost / 2;
  When(Screen_Up).click(x, y).wait(kGap).click(kYesX, kYesY);
  When(Screen_Up)
      .wait(kGap)
      .check([&] {
        EXPECT_EQ(Value(colony[a].building[BUILDING_POLICE]), 0);
        EXPECT_EQ(Value(player[0].treasury), 5000 + refund);
        EXPECT_EQ(colony_bldgs[c][r], RUBBLE_PICTURE);
      })
      .click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(static_cast<std::uint16_t>(colony[a].screen_state),
            static_cast<std::uint16_t>(stardate));
}

TEST_F(ColonyScreenTest, ARightClickOnABuildingDescribesItAndSellsNothing) {
  Make_Bldg_Array_For_Colony(a, BOARD_FULL);
  int c = 0, r = 0;
  ASSERT_TRUE(Get_Bldg_CR(BUILDING_POLICE, &c, &r));
  const int x = Bldg_Coords_To_Centered_Screen_Coord(c, r, 0);
  const int y = Bldg_Coords_To_Centered_Screen_Coord(c, r, 1);
  // The pointer rests on the building, then the right click.
  When(Screen_Up).move(x, y).wait(kGap).click(x, y, 2).wait(kGap).click(320, 240);
  When(Screen_Up).wait(kGap).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Value(colony[a].building[BUILDING_POLICE]), 1);
  EXPECT_EQ(Value(player[0].treasury), 5000);
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_FALSE(boxes.empty());
  char description[1400];
  Get_App_Description_String(buildings[BUILDING_POLICE].application, description,
                             sizeof description);
  EXPECT_GT(std::strlen(description), 20u);
  EXPECT_NE(boxes.back().text.find(description), std::string::npos) << boxes.back().text;
  // No application, no text.
  Get_App_Description_String(0, description, sizeof description);
  EXPECT_STREQ(description, "");
}

// A click on the morale row explains the colony's morale: under a
// government that wants barracks, its line says in brackets that the colony
// has none.
TEST_F(ColonyScreenTest, TheMoraleLineTellsOfTheMissingBarracks) {
  Load_Lumo_Strings();
  player[0].race_specials[0] = 0;  // the first government
  When(Screen_Up).click(400, 45).wait(kGap).click(320, 240);
  When(Screen_Up).wait(kGap).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_FALSE(boxes.empty());
  const std::string& text = boxes.back().text;
  EXPECT_NE(text.find("\tGovernment (no barracks)\r"), std::string::npos) << text;
}

TEST_F(ColonyScreenTest, AStationSoldCountsAsTheTurnsSale) {
  colony[a].building[BUILDING_STAR_BASE] = 1;
  Colony_Calculation(a);
  const std::int32_t refund = buildings[BUILDING_STAR_BASE].cost / 2;
  Make_Bldg_Array_For_Colony(a, BOARD_FULL);
  int c = 0, r = 0;
  ASSERT_TRUE(Get_Bldg_CR(BUILDING_POLICE, &c, &r));
  const int x = Bldg_Coords_To_Centered_Screen_Coord(c, r, 0);
  const int y = Bldg_Coords_To_Centered_Screen_Coord(c, r, 1);
  When(Screen_Up).click(Satellite_X(0) + 10, SATELLITE_Y + 10).wait(kGap).click(kYesX, kYesY);
  When(Screen_Up)
      .wait(kGap)
      .check([&] {
        EXPECT_EQ(Value(colony[a].building[BUILDING_STAR_BASE]), 0);
        EXPECT_EQ(Value(player[0].treasury), 5000 + refund);
        EXPECT_EQ(colony_satellites[0], -1);
      })
      .click(x, y)
      .wait(kGap)
      .click(kYesX, kYesY);
  When(Screen_Up).wait(kGap).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(static_cast<std::uint16_t>(colony[a].screen_state),
            static_cast<std::uint16_t>(stardate));
  // The building stays: one sale a turn at a colony.
  EXPECT_EQ(Value(colony[a].building[BUILDING_POLICE]), 1);
  EXPECT_EQ(Value(player[0].treasury), 5000 + refund);
  EXPECT_NE(Last_Text("Message_Box").find(Z_Strings(ZS_ALREADY_SOLD)), std::string::npos);
  // The question names the station, whose number is a house picture's on
  // the board.
  const auto asked = Service_Calls("Confirmation_Box");
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked.front().text.find(Satellite_Name(BUILDING_STAR_BASE)), std::string::npos)
      << asked.front().text;
  EXPECT_EQ(asked.front().text.find(Z_Strings(ZS_HOUSING)), std::string::npos)
      << asked.front().text;
}

// A box over the screen hides the orbital stations: the screen below it,
// frozen when the box opens, shows none of the station's pixels.
TEST_F(ColonyScreenTest, ABoxOverTheScreenHidesTheStations) {
  colony[a].building[BUILDING_STAR_BASE] = 1;
  Colony_Calculation(a);
  const int x1 = Satellite_X(0), y1 = SATELLITE_Y;
  struct Pixel {
    int x, y;
    std::uint8_t color;
  };
  std::vector<Pixel> station;
  When(Screen_Up)
      .wait(kGap)
      .check([&] {
        // The station is drawn over the page each frame, not kept in it.
        for (int y = y1; y < y1 + 60; ++y)
          for (int x = x1; x < x1 + 60; ++x)
            if (testenv::Shown_Pixel(x, y) != testenv::Back_Pixel(x, y))
              station.push_back({x, y, testenv::Shown_Pixel(x, y)});
      })
      .click(x1 + 10, y1 + 10, 2);
  When([] { return boxes_open > 0; })
      .wait(kGap)
      .check([&] {
        ASSERT_GT(station.size(), 20u);
        std::size_t kept = 0;
        for (const Pixel& p : station) kept += testenv::Back_Pixel(p.x, p.y) == p.color ? 1 : 0;
        EXPECT_LT(kept, station.size() / 10);
      })
      .click(320, 240);
  When(Screen_Up).wait(kGap).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_FALSE(Service_Calls("Text_Box").empty());
}

TEST_F(ColonyScreenTest, AColonistCarriedIsSentToAnotherStarByTheTransportPopup) {
  const int settler_groups = player[0].n_settler_groups;
  const std::int32_t treasury = player[0].treasury;
  // The scientist picked up; the popup lists a, b and the far colony.
  When(Screen_Up).click(JOB_ROW_X1 + 5, JOB_ROW_Y + 2 * JOB_ROW_STEP + 10).wait(kGap);
  When([&] { return Screen_Up() && cluster_colony_n == a; })
      .wait(kGap)
      .check([&] {
        EXPECT_TRUE(test::Frame_Matches("colony_cluster_carried", 0xd1af0ab03342e716ull));
      })
      .click(307 + 10, 159 + 8)
      .wait(kGap)
      .click(100, 52 + 2 * 38 + 15)  // the far colony's row
      .wait(kGap)
      .click(kYesX, kYesY)  // it takes turns: yes
      .wait(kGap)
      .click(320, 240);  // the report closed
  When([&] { return Screen_Up() && cluster_colony_n == -1; }).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Value(colony[a].population), 5);
  EXPECT_EQ(Sum_Colonists(a, JOB_SCIENTIST, -1, -1, -1, -1), 0);
  EXPECT_EQ(Value(player[0].n_settler_groups), settler_groups + 1);
  EXPECT_EQ(Value(player[0].treasury), treasury);
  const std::string report = Last_Text("Text_Box");
  EXPECT_NE(report.find(Get_Planet_Name(colony[far].planet)), std::string::npos) << report;
}

// Colonists sent to a colony of the same star that has no room: the player
// is warned and says yes; those without room are lost, leave the cluster
// and are not reported as moved.
TEST_F(ColonyScreenTest, ColonistsSentWhereThereIsNoRoomAreLostNotMoved) {
  const int limit = Colony_Race_Pop_Limit(b, 0);
  ASSERT_LT(limit, MAX_POPULATION_UNITS);
  const struct {
    int room;  // units b still takes
    int question;
    int reported;  // units the report says moved (0: no report)
  } cases[] = {{0, ZS_NO_ROOM, 0}, {1, ZS_NO_ROOM_MOVED, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    for (int u = 0; u < limit - c.room; ++u)
      colony[b].pop_unit[u] = Make_Pop_Unit(0, 0, JOB_FARMER);
    colony[b].population = static_cast<std::uint8_t>(limit - c.room);
    colony[a].population = 6;
    for (int u = 3; u < 5; ++u) colony[a].pop_unit[u] = Make_Pop_Unit(0, 0, JOB_WORKER);
    colony[a].pop_unit[5] = Make_Pop_Unit(0, 0, JOB_SCIENTIST);
    Start_Service_Log();
    Get_Cluster(a, 3);  // the two workers
    ASSERT_EQ(Get_Num_Unemployed(a), 2);
    When([] { return Service_Calls("Confirmation_Box").size() == 1; }).click(kYesX, kYesY);
    if (c.reported > 0) {
      When([] { return Service_Calls("Text_Box").size() == 1; }).click(320, 240);
    }
    Send_Cluster(b, -1);
    EXPECT_TRUE(testenv::All_Sent());
    const auto asked = Service_Calls("Confirmation_Box");
    ASSERT_EQ(asked.size(), 1u);
    if (c.reported == 0) {
      EXPECT_EQ(asked[0].text, Z_Strings(c.question));
    } else {
      EXPECT_EQ(asked[0].text.rfind(std::to_string(c.reported) + " moved", 0), 0u) << asked[0].text;
    }
    EXPECT_EQ(Value(colony[a].population), 4);
    EXPECT_EQ(Sum_Colonists(a, JOB_WORKER, -1, -1, -1, -1), 0);
    EXPECT_EQ(Value(colony[b].population), limit);
    EXPECT_EQ(Get_Num_Unemployed(a), 0);
    EXPECT_EQ(cluster_colony_n, -1);
    const auto reports = Service_Calls("Text_Box");
    if (c.reported == 0) {
      EXPECT_TRUE(reports.empty());
    } else {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].text.rfind(std::to_string(c.reported) + " x", 0), 0u) << reports[0].text;
    }
  }
}

// The transport popup's scroll bar: the empty bar with fewer colonies than
// rows; otherwise the thumb for the rows shown, with the bar's four corners
// in the empty bar's colour.
TEST_F(ColonyScreenTest, TheTransportBarShowsItsThumbInsideRoundedCorners) {
  struct Case {
    int count, first, thumb_top, thumb_bottom;
  };
  for (const Case c :
       {Case{3, 0, -1, -1}, Case{8, 0, 75, 198}, Case{8, 2, 116, 239}, Case{12, 3, 116, 198}}) {
    SCOPED_TRACE(c.count * 100 + c.first);
    Set_Page_Off();
    Fill(440, 60, 470, 250, 7);
    colony_list_count = c.count;
    colony_list_first = static_cast<std::int16_t>(c.first);
    transport_popup::Draw_Bar_Indicator();
    for (const int x : {449, 457})
      for (const int y : {75, 239}) EXPECT_EQ(testenv::Off_Pixel(x, y), 80) << x << "," << y;
    if (c.thumb_top < 0) {
      EXPECT_EQ(testenv::Off_Pixel(453, 150), 80);
      continue;
    }
    EXPECT_EQ(testenv::Off_Pixel(453, c.thumb_top), 230);
    EXPECT_EQ(testenv::Off_Pixel(453, c.thumb_top + 5), 229);
    EXPECT_EQ(testenv::Off_Pixel(453, c.thumb_bottom), 228);
    if (c.thumb_top > 76) {
      EXPECT_EQ(testenv::Off_Pixel(453, c.thumb_top - 1), 7);
    }
  }
}

TEST_F(ColonyScreenTest, NextPreviousAndTheSystemPaneSwitchColonies) {
  When(Screen_Up).text(">");
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(screen_data[2], b);
  When(Screen_Up).text("<");
  Colony_Screen();
  EXPECT_EQ(screen_data[2], a);
  // The second orbit's planet in the star-system pane.
  When(Screen_Up).click(22, 24 + 24 + 14);
  Colony_Screen();
  EXPECT_EQ(screen_data[2], b);
  // A foreign colony's planet does nothing.
  When(Screen_Up).click(22, 24 + 48 + 14).wait(kGap).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

TEST_F(ColonyScreenTest, TheBuildQueueAndLeadersScreensComeBackAndTheReturnGoesHome) {
  When(Screen_Up).click(kQueueX, kQueueY);
  Colony_Screen();
  EXPECT_EQ(current_screen, SCREEN_BUILD_QUEUE);
  EXPECT_EQ(return_screen, SCREEN_COLONY);
  // The popup's OK.
  When([] {
    return current_screen == SCREEN_BUILD_QUEUE && function == Draw_Build_Queue_Popup;
  }).click(610, 452);
  Build_Queue_Popup();
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  When(Screen_Up).click(kLeadersX, kLeadersY);
  Colony_Screen();
  EXPECT_EQ(current_screen, SCREEN_LEADERS);
  EXPECT_EQ(screen_data[3], 1);
  EXPECT_EQ(screen_data[4], home);
  current_screen = SCREEN_COLONY;
  When(Screen_Up).click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(return_screen, SCREEN_MAIN);
}

TEST_F(ColonyScreenTest, APlanetWithoutAColonyEndsTheScreenAtOnce) {
  testenv::Remove_Input_Gate();
  const int bare = fixture::Add_Planet(other, 3, 1);
  screen_data[0] = static_cast<std::int16_t>(other);
  screen_data[1] = planet[bare].orbit;
  const std::uint32_t seed = Get_Random_Seed();
  return_screen = SCREEN_COLONY;
  colony_saved_screen = -1;
  Colony_Screen();
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(Get_Random_Seed(), seed);
  return_screen = SCREEN_REPORTS;
  Colony_Screen();
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
}

TEST_F(ColonyScreenTest, APlanetBoxIsFilledFramedAndDescribed) {
  testenv::Remove_Input_Gate();
  colony_handle = static_cast<std::int16_t>(a);
  Allocate_First_Screen_Seg();
  ASSERT_TRUE(Load_Colony_Screen_Seg());
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  constexpr int kX = 100, kY = 100;
  Text_Check_Enable(true);
  Draw_Planet_Summary(kX, kY, colony[a].planet);
  int filled = 0, inked = 0, outside = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int c = testenv::Off_Pixel(x, y);
      const bool inside = x >= kX && x <= kX + 181 && y >= kY && y <= kY + 197;
      if (!inside) {
        outside += c != 0 ? 1 : 0;
      } else if (c == 233) {
        ++filled;
      } else if (x >= kX + 14 && x < kX + 168 && y >= kY + 45 && y < kY + 185 && c != 0) {
        ++inked;  // the description
      }
    }
  }
  EXPECT_GT(filled, 170 * 150);
  EXPECT_GT(inked, 200);
  EXPECT_EQ(outside, 0);
  Toggle_Pages();
  const std::vector<std::string> printed = Text_Check_Frame_Texts();
  Text_Check_Enable(false);
  Text_Check_Clear();
  // The description's lines keep their values to the right: no layout code
  // shows as a character ("0Food per farmer12").
  bool food_line = false;
  for (const std::string& t : printed) {
    SCOPED_TRACE(t);
    const std::size_t first = t.find_first_not_of(' ');
    EXPECT_FALSE(first != std::string::npos && t[first] == '0' && first + 1 < t.size() &&
                 std::isalpha(static_cast<unsigned char>(t[first + 1])));
    if (t.find("Food per farmer") == std::string::npos) continue;
    food_line = true;
    EXPECT_EQ(t.find_first_of("0123456789"), std::string::npos);
  }
  EXPECT_TRUE(food_line);
}

// Each orbit's line in the star-system pane stays within its own 24-pixel
// row, however long: with orbits 1 and 3 empty, nothing is printed there.
TEST_F(ColonyScreenTest, TheStarSystemPanesLinesKeepToTheirRows) {
  testenv::Remove_Input_Gate();
  const int bare = fixture::Add_Planet(other, 3, 2);
  planet[bare].size = 2;      // medium
  planet[bare].climate = 1;   // radiated
  planet[bare].gravity = 2;   // heavy
  planet[bare].minerals = 4;  // ultra rich
  Colony_Calculation(fixture::Add_Colony(1, fixture::Add_Planet(other, 3, 4), 9));
  colony_handle = static_cast<std::int16_t>(far);
  Set_Colony_Globals(far);
  colony_sys_disp_star = other;
  Allocate_First_Screen_Seg();
  ASSERT_TRUE(Load_Colony_Screen_Seg());
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  Draw_Col_Sys_Disp(7, 24);
  int inked[5] = {};
  for (int y = 24; y < 24 + 5 * 24; ++y) {
    for (int x = 35; x < 122; ++x) {
      if (testenv::Off_Pixel(x, y) != 0) ++inked[(y - 24) / 24];
    }
  }
  EXPECT_GT(inked[0], 100);
  EXPECT_EQ(inked[1], 0);
  EXPECT_GT(inked[2], 100);
  EXPECT_EQ(inked[3], 0);
  EXPECT_GT(inked[4], 100);
}

// The header's lines, the title centred at the top and the population line
// right-aligned at x 638, stand a pixel clear of the screen's frame (letters
// and their outline, in the colony's standard text colours).
TEST_F(ColonyScreenTest, TheHeaderLinesStandClearOfTheScreenFrame) {
  constexpr int kBand = 20;  // the rows over the information strip's line
  std::vector<bool> frame(640 * (kBand + 1), false);
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  Draw(0, 0, Farload(COLONY2_ARCHIVE, 49));
  for (int y = 0; y <= kBand; ++y)
    for (int x = 0; x < 640; ++x) frame[y * 640 + x] = testenv::Off_Pixel(x, y) != 0;
  const auto near_frame = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int fx = x + dx, fy = y + dy;
        if (fx >= 0 && fx < 640 && fy >= 0 && fy <= kBand && frame[fy * 640 + fx]) return true;
      }
    return false;
  };
  std::vector<std::string> touching;
  int inked = 0;
  When(Screen_Up)
      .wait(2)
      .check([&] {
        for (int y = 0; y < kBand; ++y)
          for (int x = 0; x < 640; ++x) {
            const int c = testenv::Shown_Pixel(x, y);
            if (c != 80 && c != 245 && c != 252 && c != 253) continue;
            ++inked;
            if (near_frame(x, y)) touching.push_back(std::to_string(x) + "," + std::to_string(y));
          }
      })
      .click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(inked, 200);
  EXPECT_EQ(touching, std::vector<std::string>{});
}

TEST_F(ColonyScreenTest, EveryRoadSegmentIsDrawnIncludingThoseAtCorner45) {
  testenv::Remove_Input_Gate();
  Load_Road_List_Anims();
  const struct {
    int kind, c, r;
  } segments[] = {{0, 4, 5}, {1, 4, 5}, {0, 0, 0}, {1, 5, 6}, {0, 6, 5}};
  for (const auto& seg : segments) {
    Load_Road_List_Anims();
    road_list[seg.c][seg.r].present[seg.kind] = 1;
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Draw_Road_List();
    const s_board_point& a = grid_corners[seg.c][seg.r];
    const s_board_point& b =
        grid_corners[seg.c + (seg.kind == 1 ? 1 : 0)][seg.r + (seg.kind == 0 ? 1 : 0)];
    const int x = (a.x + b.x) / 2, y = (a.y + b.y) / 2;
    EXPECT_NE(testenv::Off_Pixel(x, y), 0)
        << "kind " << seg.kind << " at (" << seg.c << ", " << seg.r << ")";
  }
}

// The strip darkened over the landscape, and every translucent colour, go
// by the colony's palette: the glass tables are the ones that palette
// gives, not those of the screen before (the main map's).
TEST_F(ColonyScreenTest, TheDarkeningGoesByTheColonysPalette) {
  Load_Palette(MAIN_SCREEN_PALETTE, 0, 255);
  Update_Glass_Remap_Colors();
  std::vector<std::uint8_t> shown, own;
  When(Screen_Up)
      .check([&] {
        shown.assign(&glass_remap_colors[0][0], &glass_remap_colors[0][0] + 256);
        Update_Glass_Remap_Colors();
        own.assign(&glass_remap_colors[0][0], &glass_remap_colors[0][0] + 256);
      })
      .click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(own.size(), 256u);
  // The screen's colours (the glass colours and the cycled one above them
  // aside).
  int differ = 0;
  for (int d = 0; d < GLASS_COLOR_BASE; ++d) differ += shown[d] != own[d] ? 1 : 0;
  EXPECT_EQ(differ, 0);
}

// The leader's portrait keeps the main screen's colours where the colony's
// palette holds others: a colour of the portrait changed in the palette
// shown, the portrait is drawn in the nearest colour to the one it had.
TEST_F(ColonyScreenTest, TheLeadersPortraitKeepsTheMainScreensColours) {
  fixture::Hire_Leader(0, 0, 1);
  fixture::Post_Colony_Leader(0, home);
  // A point of the portrait's ground, clear of the head, the body and the
  // number plate.
  constexpr int kX = 550 + 70, kY = 357 + 50;
  int before = -1;
  std::int32_t passes = 0;
  std::uint8_t main_rgb[3] = {}, changed[3] = {};
  When(Screen_Up).check([&] {
    before = testenv::Shown_Pixel(kX, kY);
    std::uint8_t* entry = current_palette + PALETTE_ENTRY_BYTES * before;
    std::copy(entry + 1, entry + 4, main_rgb);
    // The colony's palette holds another colour there.
    for (int k = 0; k < 3; ++k) changed[k] = static_cast<std::uint8_t>(63 - main_rgb[k]);
    std::copy(changed, changed + 3, entry + 1);
    entry[0] = 1;
    passes = g_count;
  });
  // A pass of the screen's loop has drawn it since.
  When([&] { return Screen_Up() && g_count > passes; })
      .check([&] {
        const int after = testenv::Shown_Pixel(kX, kY);
        EXPECT_NE(after, before);
        const std::uint8_t* shown = current_palette + PALETTE_ENTRY_BYTES * after + 1;
        int near = 0, far = 0;
        for (int k = 0; k < 3; ++k) {
          near += (shown[k] - main_rgb[k]) * (shown[k] - main_rgb[k]);
          far += (changed[k] - main_rgb[k]) * (changed[k] - main_rgb[k]);
        }
        EXPECT_LT(near, far) << after;
      })
      .click(kReturnX, kReturnY);
  Colony_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// A station's field, and the point test that gives the surface's help its
// turn, lie over the station's picture: its whole width and height, no
// more.
TEST_F(ColonyScreenTest, AStationsFieldLiesOverItsPicture) {
  colony[a].building[BUILDING_STAR_BASE] = 1;
  Colony_Calculation(a);
  Set_Colony_Globals(a);
  Make_Bldg_Array_For_Colony(a, BOARD_FULL);
  int i = 0;
  while (i < MAX_SATELLITES && colony_satellites[i] < 0) ++i;
  ASSERT_LT(i, MAX_SATELLITES);
  std::uint8_t* picture = Buffer_Reload(
      COLONY_ARCHIVE, Satellite_Picture_Entry(colony_satellites[i]), global_cache_seg);
  ASSERT_NE(picture, nullptr);
  const s_animation_header h = Picture_Header(picture);
  const int x = Satellite_X(i), y = SATELLITE_Y;
  Clear_Fields();
  Add_Satellite_Fields();
  const int f = satellite_fields[i];
  ASSERT_GT(f, 0);
  EXPECT_EQ(fields[f].xmin, x);
  EXPECT_EQ(fields[f].ymin, y);
  EXPECT_EQ(fields[f].xmax, x + h.ddx - 1);
  EXPECT_EQ(fields[f].ymax, y + h.ddy - 1);
  EXPECT_TRUE(Description_Under_Point(x + h.ddx - 1, y + h.ddy / 2));
  EXPECT_TRUE(Description_Under_Point(x, y + h.ddy - 1));
  Clear_Fields();
}

}  // namespace
}  // namespace colonyscreen_test
