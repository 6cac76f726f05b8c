// The build-queue popup played by clicks and keys on a headless screen: the
// working copy and the colony's stored queue are checked after each click.
#include "game/empire/queuepopup/queue_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/screen/build_anims.h"
#include "game/empire/design/design_info.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/empire/queue/build_queue.h"
#include "game/empire/terms.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/production.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techinit.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/contrast.h"
#include "tests/support/frame_golden.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"
#include "tests/support/packed_value.h"
#include "tests/support/standin_data.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace {

using testenv::When;

using testenv::Value;

using testenv::kScreenPass;
constexpr int kGap = 40;
constexpr int kOkX = 610, kOkY = 452;
constexpr int kCancelX = 503, kCancelY = 452;
constexpr int kDesignX = 610, kDesignY = 384;

// Up once its redraw runs again (one left from its last run is off): a
// click made while it opens goes with the page before it.
bool Up() {
  return current_screen == SCREEN_BUILD_QUEUE && function == Draw_Build_Queue_Popup &&
         auto_active_flag != 0;
}

// The centre of list entry i of a column of the height.
int List_Y(int count, int height, int i) {
  const int step = Build_List_Row_Step(count, height);
  return 20 + step * i + step / 2;
}

int Military_Y(std::int16_t code) {
  for (int i = 0; i < n_military_indexes; ++i)
    if (military_indexes[i] == code) return List_Y(n_military_indexes, 308, i);
  ADD_FAILURE() << "no entry " << code;
  return 0;
}

int Queue_Y(int p) {
  return 339 + 20 * p;
}

class QueuePopupTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    screentest::StandinScreenTest::SetUp();
    Init_Tech();
    settings.language = LANGUAGE_ENGLISH;
    settings.strategic_combat = 0;
    settings.option_build_queue = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    home = fixture::Add_Star(200, 200, "Home");
    a = fixture::Add_Colony(0, fixture::Add_Planet(home, 3, 0), 6);
    b = fixture::Add_Colony(0, fixture::Add_Planet(home, 3, 1), 2);
    for (int c : {a, b}) {
      colony[c].occupation_policy = 3;
      for (int i = 0; i < COLONY_QUEUE_LEN; ++i) colony[c].queue[i] = PRODUCT_EMPTY;
      Colony_Calculation(c);
    }
    player[0].treasury = 5000;
    player[0].fuel_range = 10;
    player[0].best_drive_speed = 1;
    fixture::Learn(0, APP_COLONY_SHIP);
    fixture::Learn(0, APP_OUTPOST_SHIP);
    std::snprintf(player[0].design[0].name, sizeof player[0].design[0].name, "Lancer");
    PLAYER_NUM = 0;
    // The lists the popup shows, for the places of the clicks.
    Set_Colony_Globals(a);
    Load_Working_Queue();
    Calculate_Building_Array();
    Calculate_Military_Array();
    screen_data[0] = static_cast<std::int16_t>(home);
    screen_data[1] = 0;
    current_screen = SCREEN_BUILD_QUEUE;
    return_screen = SCREEN_COLONY;
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    screentest::StandinScreenTest::TearDown();
  }
  // The design button, then design slot 0 of the ship list: the popup
  // leaves for the design screen.
  static void Open_Design_Screen() {
    When(Up).click(kDesignX, kDesignY);
    When([] {
      return Up() && bldg_field_mode == BLDG_MODE_PICK_DESIGN;
    }).click(540, Military_Y(Design_Slot_Product(0)));
    Build_Queue_Popup();
  }
  // The design screen left with Escape (cancelled).
  static void Cancel_Design_Screen() {
    When([] {
      return current_screen == SCREEN_DESIGN && function == Draw_Design_Screen;
    }).key(0x011B);
    for (int k = 0; k < 20 && current_screen == SCREEN_DESIGN; ++k) Design_Screen();
  }
  int Free_Ships() const {
    int n = 0;
    for (int s = 0; s < MAX_SHIPS; ++s) n += ship[s].status == SHIP_FREE;
    return n;
  }
  int home = 0, a = 0, b = 0;
};

TEST(QueuePopupRows, ALongListSqueezesItsRowsAndKeepsItsColumnsEnd) {
  const struct {
    int count, column, step;
  } cases[] = {
      {0, 308, 19},   // an empty list
      {15, 308, 19},  // fits with room to spare
      {16, 308, 18},  // 16 rows of 19 would reach the column's last pixels
      {54, 469, 8},   // (469 - 6) / 54
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Build_List_Row_Step(c.count, c.column), c.step) << c.count << " in " << c.column;
    EXPECT_LE(c.count * Build_List_Row_Step(c.count, c.column), c.column);
  }
}

TEST_F(QueuePopupTest, ABuildingIsAddedRemovedAddedAgainAndAShipQueuedThenOk) {
  std::int16_t first = -1;
  int free_before = Free_Ships();
  // The popup as it stands once faded in.
  When([] { return Up() && Get_Fade_Percent() == 0; })
      .check([&] {
        ASSERT_GT(n_building_indexes, 0);
        first = building_indexes[0];
        EXPECT_TRUE(test::Frame_Matches("build_queue", 0x7868cd72909890e7ull));
        // The colony's landscape shows between the lists and the pane.
        EXPECT_NE(testenv::Shown_Pixel(195, 200), 0);
      })
      .click(60, List_Y(n_building_indexes, 469, 0));
  When([&] {
    return Up() && current_item[0] == first;
  }).click(60, List_Y(n_building_indexes, 469, 0));
  When([&] {
    return Up() && current_item[0] == PRODUCT_EMPTY;
  }).click(60, List_Y(n_building_indexes, 469, 0));
  When([&] {
    return Up() && current_item[0] == first;
  }).click(540, Military_Y(PRODUCT_COLONY_SHIP));
  When([&] { return Up() && Is_Ship_Record_Product(current_item[1]); })
      .check([&] {
        EXPECT_EQ(ship[Product_Ship(current_item[1])].status, SHIP_IN_QUEUE);
        EXPECT_EQ(Value(colony[a].queue[0]), PRODUCT_EMPTY);  // not yet committed
      })
      .wait(kGap)
      .click(kOkX, kOkY);
  // The first entry of the stand-in list is the default product, which never
  // completes: OK offers to remove it from before the ship.
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x1579);  // 'y'
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  ASSERT_EQ(first, PRODUCT_DEFAULT_HEAD);
  EXPECT_TRUE(Is_Ship_Record_Product(colony[a].queue[0]));
  EXPECT_EQ(Value(colony[a].queue[1]), PRODUCT_EMPTY);
  EXPECT_EQ(Free_Ships(), free_before - 1);
}

TEST_F(QueuePopupTest, CancelFreesTheNewShipRecordsAndKeepsTheQueue) {
  colony[a].queue[0] = PRODUCT_HOUSING;
  const int free_before = Free_Ships();
  When(Up).click(540, Military_Y(PRODUCT_COLONY_SHIP));
  When([] {
    return Up() && Is_Ship_Record_Product(current_item[1]);
  }).click(540, Military_Y(PRODUCT_OUTPOST_SHIP));
  When([] { return Up() && Is_Ship_Record_Product(current_item[2]); }).click(kCancelX, kCancelY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(Value(colony[a].queue[0]), PRODUCT_HOUSING);
  EXPECT_EQ(Value(colony[a].queue[1]), PRODUCT_EMPTY);
  EXPECT_EQ(Free_Ships(), free_before);
}

// Opened from the colonies summary, the popup shows in the summary's
// colours; opened from the colony screen, in its own.
TEST_F(QueuePopupTest, FromTheColoniesSummaryItKeepsTheSummarysColours) {
  // A summary archive whose palette gives colour 240 a shade of its own.
  constexpr int kColor = 240;
  const standin::Rgb shade{63, 0, 63};
  std::vector<standin::Bytes> summary(22, standin::Write_Sprite(standin::Grid(1, 1, 1)));
  standin::Picture_Desc carrier;
  carrier.frames.push_back(standin::Grid(1, 1, kColor));
  carrier.palette_start = kColor;
  carrier.palette = {shade};
  summary[21] = standin::Write_Picture(carrier);
  standin::Write_Lbx(testenv::Game_Dir() + "/COLSUM.LBX", summary);
  test::Link_Standin_Data(testenv::Game_Dir());
  plat::fs::set_game_dir(testenv::Game_Dir());
  const auto color = [] {
    const std::uint8_t* e = current_palette + PALETTE_ENTRY_BYTES * kColor;
    return standin::Rgb{e[1], e[2], e[3]};
  };
  for (const int from : {SCREEN_COLONY, SCREEN_COLONY_SUMMARY}) {
    SCOPED_TRACE(from);
    return_screen = static_cast<std::int16_t>(from);
    current_screen = SCREEN_BUILD_QUEUE;
    // Up once this popup draws, not while the one before is still named.
    function = nullptr;
    standin::Rgb shown{};
    When(Up).check([&] { shown = color(); }).click(kCancelX, kCancelY);
    Build_Queue_Popup();
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(shown == shade, from == SCREEN_COLONY_SUMMARY);
    EXPECT_EQ(current_screen, from);
  }
}

// The design and repeat modes each show their own pointer; a mode's button
// again keeps it, and cancel ends it with the arrow back.
TEST_F(QueuePopupTest, EachModeShowsItsOwnPointer) {
  std::int16_t shapes[3] = {};
  When(Up).click(kDesignX, kDesignY);
  When([] { return Up() && bldg_field_mode == BLDG_MODE_PICK_DESIGN; })
      .wait(2)
      .check([&] { shapes[0] = current_mouse_list[0].image_num; })
      .click(kDesignX, kDesignY);
  // The click before taken first: one made before it is read goes with the
  // fields the popup builds anew.
  When(Up)
      .wait(kGap)
      .check([] { EXPECT_EQ(bldg_field_mode, BLDG_MODE_PICK_DESIGN); })
      .click(503 + 20, 411 + 8);  // repeat
  When([] { return Up() && bldg_field_mode == BLDG_MODE_REPEAT; })
      .wait(2)
      .check([&] { shapes[1] = current_mouse_list[0].image_num; })
      .click(503 + 20, 411 + 8);
  When(Up)
      .wait(kGap)
      .check([] { EXPECT_EQ(bldg_field_mode, BLDG_MODE_REPEAT); })
      .click(kCancelX, kCancelY);
  When([] { return Up() && bldg_field_mode == BLDG_MODE_NORMAL; })
      .wait(2)
      .check([&] { shapes[2] = current_mouse_list[0].image_num; })
      .click(kCancelX, kCancelY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_NE(shapes[0], mouse_list_arrow[0].image_num);
  EXPECT_NE(shapes[1], mouse_list_arrow[0].image_num);
  EXPECT_NE(shapes[0], shapes[1]);
  EXPECT_EQ(shapes[2], mouse_list_arrow[0].image_num);
}

// Cancelling with two refits not yet committed asks about each of them.
TEST_F(QueuePopupTest, EachUncommittedRefitAsksBeforeTheCancel) {
  const int first = fixture::Add_Ship(0, home);
  const int second = fixture::Add_Ship(0, home);
  When(Up)
      .check([&] {
        for (const int s : {first, second}) {
          ship[s].status = SHIP_REFIT;
          current_item[Get_First_Empty_Queue_Slot()] = Ship_Product(s);
        }
      })
      .click(kCancelX, kCancelY);
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x1579);  // 'y'
  When([] { return Service_Calls("Confirmation_Box").size() == 2; }).key(0x1579);  // 'y'
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Service_Calls("Confirmation_Box").size(), 2u);
  EXPECT_EQ(current_screen, SCREEN_COLONY);
}

TEST_F(QueuePopupTest, OkAsksToRemoveAnEndlessProductWithEntriesBehind) {
  const std::int16_t building = 1;
  for (bool quiet : {false, true}) {
    colony[a].queue[0] = PRODUCT_DEFAULT_HEAD;
    colony[a].queue[1] = building;
    colony[a].queue[2] = PRODUCT_EMPTY;
    settings.option_build_queue = quiet ? 1 : 0;
    current_screen = SCREEN_BUILD_QUEUE;
    return_screen = SCREEN_COLONY;
    Start_Service_Log();
    When(Up).click(kOkX, kOkY);
    if (!quiet) When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x1579);
    Build_Queue_Popup();
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(Service_Calls("Confirmation_Box").size(), quiet ? 0u : 1u);
    EXPECT_EQ(Value(colony[a].queue[0]), building) << quiet;
    EXPECT_EQ(Value(colony[a].queue[1]), PRODUCT_EMPTY) << quiet;
  }
}

TEST_F(QueuePopupTest, TheBoughtHeadStaysWhileEntriesBehindItMove) {
  colony[a].queue[0] = 1;
  colony[a].queue[1] = 2;
  colony[a].queue[2] = 3;
  colony[a].production_bought = 10;
  When(Up).click(330, Queue_Y(0));  // the head cannot be selected
  When([] { return Service_Calls("Message_Box").size() == 1; }).wait(10).click(320, 240);
  When(Up).wait(kGap).click(330, Queue_Y(2));  // select the third
  When([] { return Up() && active_prod == ACTIVE_PROD_BASE + 2; }).click(330, Queue_Y(1));
  When([] { return Up() && current_item[1] == 3; })
      .check([] {
        EXPECT_EQ(current_item[0], 1);
        EXPECT_EQ(current_item[2], 2);
      })
      .click(330, Queue_Y(1));  // select it again
  When([] { return Up() && active_prod == ACTIVE_PROD_BASE + 1; }).click(330, Queue_Y(0));
  When([] { return Service_Calls("Message_Box").size() == 2; }).wait(10).click(320, 240);
  When([] { return Up() && active_prod == NO_ACTIVE_PROD; }).wait(kGap).click(kOkX, kOkY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Value(colony[a].queue[0]), 1);
  EXPECT_EQ(Value(colony[a].queue[1]), 3);
  EXPECT_EQ(Value(colony[a].queue[2]), 2);
}

TEST_F(QueuePopupTest, ADesignRequestLeavesForTheDesignScreenAndComesBack) {
  colony[a].queue[0] = 1;
  Open_Design_Screen();
  EXPECT_EQ(current_screen, SCREEN_DESIGN);
  EXPECT_EQ(return_screen, SCREEN_BUILD_QUEUE);
  EXPECT_EQ(screen_data[SCREEN_DATA_DESIGN_SLOT], 0);
  EXPECT_EQ(return_to_build_popup_from_custom_design, 1);
  // The design screen is left with Escape (cancelled); the popup keeps its
  // copy and OK goes back to the colony screen that opened it first.
  Cancel_Design_Screen();
  EXPECT_EQ(current_screen, SCREEN_BUILD_QUEUE);
  EXPECT_EQ(screen_data[SCREEN_DATA_DESIGN_SLOT], 0);
  When(Up).check([] { EXPECT_EQ(current_item[0], 1); }).click(kOkX, kOkY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(colony_bldg_saved_screen, SCREEN_COLONY);
}

// Coming from the design screen the popup fades in with its palette: every
// frame of the fade already shows the lists, not only the frames after it.
int frames_faded_in = 0, frames_without_list = 0;
void Count_Faded_In_Frame() {
  if (function != Draw_Build_Queue_Popup || Get_Fade_Percent() >= 100) return;
  ++frames_faded_in;
  if (!testenv::Shown_Any(13, 20, 184, 38)) ++frames_without_list;
}

TEST_F(QueuePopupTest, TheListsShowThroughoutTheFadeIn) {
  previous_screen = SCREEN_DESIGN;
  frames_faded_in = frames_without_list = 0;
  const int hook = plat::add_poll_hook(Count_Faded_In_Frame);
  When(Up).click(kCancelX, kCancelY);
  Build_Queue_Popup();
  plat::remove_poll_hook(hook);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(frames_faded_in, 5);
  EXPECT_EQ(frames_without_list, 0);
}

// Back from the design screen the popup fades out from the design screen:
// every frame of that fade dims the design's page (its drive, armour and
// shield blocks, where no button of the popup lies), not a black one.
int frames_faded_out = 0, frames_without_design = 0;
void Count_Faded_Out_Frame() {
  if (current_screen != SCREEN_BUILD_QUEUE || function == Draw_Build_Queue_Popup ||
      Get_Fade_Percent() >= 100)
    return;
  ++frames_faded_out;
  if (!testenv::Shown_Any(236, 50, 430, 149)) ++frames_without_design;
}

TEST_F(QueuePopupTest, LeavingTheDesignScreenTheFadeOutDimsIt) {
  Open_Design_Screen();
  ASSERT_EQ(current_screen, SCREEN_DESIGN);
  Cancel_Design_Screen();
  ASSERT_EQ(current_screen, SCREEN_BUILD_QUEUE);
  previous_screen = SCREEN_DESIGN;
  frames_faded_out = frames_without_design = 0;
  const int hook = plat::add_poll_hook(Count_Faded_Out_Frame);
  // Faded in, the popup shows its own palette whole: nothing of the design
  // screen's (its ship colours stand at 224 and on) is left on the screen.
  When([] { return Up() && Get_Fade_Percent() == 0; })
      .check([] {
        for (int c = 0; c < 256; ++c) {
          for (int k = 0; k < 3; ++k)
            ASSERT_EQ(plat::dac::table()[c][k], current_palette[c * PALETTE_ENTRY_BYTES + 1 + k])
                << "colour " << c;
        }
      })
      .click(kCancelX, kCancelY);
  Build_Queue_Popup();
  plat::remove_poll_hook(hook);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(frames_faded_out, 5);
  EXPECT_EQ(frames_without_design, 0);
}

// Leaving for the design screen, its fade-out dims the popup the player
// left: every frame of it shows the popup's last frame with its buttons
// (the pointer aside), neither the colony's page under the popup nor the
// design screen's buttons. Every fourth pixel of each row is compared.
std::vector<std::uint8_t> last_popup_frame;
bool faded_to_design = false;
int frames_fading_to_design = 0, frames_not_the_popup = 0;
void Compare_Fade_To_Design_Frame() {
  constexpr int kStep = 4;
  last_popup_frame.resize(640 * 480 / kStep);
  if (current_screen == SCREEN_BUILD_QUEUE && function == Draw_Build_Queue_Popup) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; x += kStep)
        last_popup_frame[(y * 640 + x) / kStep] = testenv::Shown_Pixel(x, y);
    return;
  }
  if (current_screen != SCREEN_DESIGN || faded_to_design) return;
  if (Get_Fade_Percent() >= 100) {
    faded_to_design = true;
    return;
  }
  ++frames_fading_to_design;
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; x += kStep)
      differing += testenv::Shown_Pixel(x, y) != last_popup_frame[(y * 640 + x) / kStep];
  if (differing > 640 * 480 / kStep / 100) ++frames_not_the_popup;
}

TEST_F(QueuePopupTest, LeavingForTheDesignScreenItsFadeOutDimsThePopup) {
  faded_to_design = false;
  frames_fading_to_design = frames_not_the_popup = 0;
  const int hook = plat::add_poll_hook(Compare_Fade_To_Design_Frame);
  Open_Design_Screen();
  ASSERT_EQ(current_screen, SCREEN_DESIGN);
  Cancel_Design_Screen();
  plat::remove_poll_hook(hook);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(frames_fading_to_design, 5);
  EXPECT_EQ(frames_not_the_popup, 0);
}

TEST_F(QueuePopupTest, NoRefitOrDesignButtonInStrategicCombatGames) {
  settings.strategic_combat = 1;
  When(Up)
      .check([] {
        EXPECT_EQ(bq_fields[BQ_REFIT], -1000);
        EXPECT_EQ(bq_fields[BQ_DESIGN], -1000);
      })
      .click(kCancelX, kCancelY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  settings.strategic_combat = 0;
}

TEST_F(QueuePopupTest, TheNextColonyKeyCommitsAndOpensTheNextColony) {
  colony[a].queue[0] = 1;
  When(Up).click(60, List_Y(n_building_indexes, 469, 1));
  When([] { return Up() && current_item[1] != PRODUCT_EMPTY; }).text(">");
  Build_Queue_Popup();
  EXPECT_EQ(current_screen, SCREEN_BUILD_QUEUE);
  EXPECT_NE(Value(colony[a].queue[1]), PRODUCT_EMPTY);
  EXPECT_EQ(Screen_Data_Colony(), b);
  When(Up).click(kCancelX, kCancelY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_COLONY);
}

// The gravity generator's figures end with a line naming the gravity of the
// colony's planet; another building's end after its turns.
TEST_F(QueuePopupTest, TheGravityGeneratorNamesThePlanetsGravity) {
  for (int b = 1; b < NUM_BUILDINGS; ++b) {
    if (buildings[b].application > 0) fixture::Learn(0, buildings[b].application);
  }
  Calculate_Building_Array();
  int gravity_row = -1, other_row = -1, other = -1;
  for (int i = 0; i < n_building_indexes; ++i) {
    const int code = building_indexes[i];
    if (code == BUILDING_GRAVITY_GENERATOR) gravity_row = i;
    if (other < 0 && Is_Building_Product(code) && code != BUILDING_GRAVITY_GENERATOR) {
      other = code;
      other_row = i;
    }
  }
  ASSERT_GE(gravity_row, 0);
  ASSERT_GE(other_row, 0);
  // The fourth line of figures (cost, upkeep, turns, then the gravity), the
  // lines 13 pixels apart under the name's line at y 21.
  const auto fourth_line_printed = [] {
    const int background = testenv::Shown_Pixel(462, 296);
    return !test::Colours_Over(306, 21 + 4 * 13, 457, 21 + 5 * 13 - 4, background).empty();
  };
  When(Up).move(60, List_Y(n_building_indexes, 469, gravity_row));
  When([] { return Up() && scanned_prod == BUILDING_GRAVITY_GENERATOR; })
      .wait(kGap)
      .check([&] { EXPECT_TRUE(fourth_line_printed()); })
      .move(60, List_Y(n_building_indexes, 469, other_row));
  When([&] { return Up() && scanned_prod == other; })
      .wait(kGap)
      .check([&] { EXPECT_FALSE(fourth_line_printed()); })
      .click(kCancelX, kCancelY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
}

// The pane describes the product under the pointer: a building by its
// picture and its application's description, a special product by its own
// description, a design by its paragraph; every text stands out from the
// pane at 3:1 at least.
TEST_F(QueuePopupTest, ThePaneDescribesABuildingASpecialProductAndADesign) {
  // The pane's background, and its text areas: name and figures beside the
  // picture, the description below.
  constexpr int kPaneX = 462, kPaneY = 296;
  const auto texts_stand_out = [] {
    const int background = testenv::Shown_Pixel(kPaneX, kPaneY);
    std::set<int> colours = test::Colours_Over(306, 21, 457, 100, background);
    const std::set<int> below = test::Colours_Over(209, 119, 457, 298, background);
    colours.insert(below.begin(), below.end());
    EXPECT_FALSE(colours.empty());
    for (int c : colours)
      EXPECT_GE(test::Contrast_Ratio(c, background), 3.0) << "colour " << c << " on " << background;
  };
  Load_Tech_Names();
  s_ship_design& lancer = player[0].design[0];
  lancer.armor = 1;
  lancer.drive = 1;
  lancer.weapon[0] = s_weapon_slot{1, 2, 2, ARC_FORWARD, 0, 0};
  char mount[120];
  Build_Weapon_String(lancer.weapon[0], mount, sizeof mount);
  ASSERT_STRNE(Weapon_Count_Name(1, 2), Weapon_Count_Name(1, 1));
  // Every building's technology known: the list offers the buildings the
  // colony may build.
  for (int b = 1; b < NUM_BUILDINGS; ++b) {
    if (buildings[b].application > 0) fixture::Learn(0, buildings[b].application);
  }
  Calculate_Building_Array();
  int building = -1, row = -1;
  for (int i = 0; i < n_building_indexes && building < 0; ++i) {
    if (Is_Building_Product(building_indexes[i])) {
      building = building_indexes[i];
      row = i;
    }
  }
  ASSERT_GE(building, 0);
  ASSERT_EQ(building_indexes[0], PRODUCT_DEFAULT_HEAD);
  int station = -1, station_row = -1;
  for (int i = 0; i < n_building_indexes && station < 0; ++i) {
    const int code = building_indexes[i];
    if (Is_Building_Product(code) && buildings[code].bldg_class == BUILDING_CLASS_ORBITAL &&
        Satellite_Picture_Entry(code) >= 0) {
      station = code;
      station_row = i;
    }
  }
  ASSERT_GE(station, 0);
  char expected[HELP_BUFFER_SIZE];
  When(Up).move(60, List_Y(n_building_indexes, 469, row));
  When([&] { return Up() && scanned_prod == building; })
      .wait(kGap)
      .check([&] {
        Get_App_Description_String(buildings[building].application, expected, sizeof expected);
        EXPECT_NE(expected[0], 0);
        ASSERT_NE(help_buffer, nullptr);
        EXPECT_STREQ(help_buffer, expected);
        EXPECT_TRUE(test::Frame_Matches("build_queue_pane_building", 0x384434ebacedb67full));
        texts_stand_out();
      })
      .move(60, List_Y(n_building_indexes, 469, station_row));
  // An orbital station shows its picture centred in the picture window, at
  // (244, 56): the picture drawn alone there matches the pane pixel for pixel.
  When([&] { return Up() && scanned_prod == station; })
      .wait(kGap)
      .check([&] {
        Set_Page_Off();
        Fill(0, 0, 639, 479, 0);
        Draw_Centered(244, 56, Cached_Entry(COLONY_ARCHIVE, Satellite_Picture_Entry(station)));
        int inked = 0, misplaced = 0;
        for (int y = 9; y <= 103; ++y) {
          for (int x = 203; x <= 285; ++x) {
            const int p = testenv::Off_Pixel(x, y);
            if (p == 0) continue;
            ++inked;
            misplaced += testenv::Shown_Pixel(x, y) != p ? 1 : 0;
          }
        }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(misplaced, 0) << "of " << inked;
      })
      .move(60, List_Y(n_building_indexes, 469, 0));
  When([] { return Up() && scanned_prod == PRODUCT_DEFAULT_HEAD; })
      .wait(kGap)
      .check([&] {
        Get_Setting_Description_String(PRODUCT_DEFAULT_HEAD, expected, sizeof expected);
        EXPECT_NE(expected[0], 0);
        EXPECT_STREQ(help_buffer, expected);
        texts_stand_out();
      })
      .move(540, Military_Y(Design_Slot_Product(0)));
  When([] { return Up() && scanned_prod == Design_Slot_Product(0); })
      .wait(kGap)
      .check([&] {
        const std::string paragraph = Last_Ship_Design_Info();
        const s_ship_design& d = player[0].design[0];
        EXPECT_NE(paragraph.find("Lancer"), std::string::npos) << paragraph;
        EXPECT_NE(paragraph.find(hull_data[d.hull].name), std::string::npos) << paragraph;
        EXPECT_NE(paragraph.find(armor[d.armor].name), std::string::npos) << paragraph;
        EXPECT_NE(paragraph.find(mount), std::string::npos) << paragraph;
        // Two of them: the weapon's name for several.
        EXPECT_EQ(std::string(mount).rfind("2 " + std::string(Weapon_Count_Name(1, 2)) + " (", 0),
                  0u)
            << mount;
        EXPECT_TRUE(test::Frame_Matches("build_queue_pane_design", 0xd30f846f6bf2a372ull));
        texts_stand_out();
      })
      .click(kCancelX, kCancelY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
}

// The colours of a ship-list row's name as shown.
std::set<int> Military_Row_Colours(std::int16_t code) {
  for (int i = 0; i < n_military_indexes; ++i) {
    if (military_indexes[i] != code) continue;
    const int step = Build_List_Row_Step(n_military_indexes, 308);
    const int y = 20 + step * i;
    // Inside the frame drawn around the entry under the pointer.
    return test::Colours_Over(485, y, 622, y + step - 3, -1);
  }
  ADD_FAILURE() << "no entry " << code;
  return {};
}

// In a strategic game the strategic design is dimmed, as a design is, when
// the colony may not build it (here: no orbital station for its hull).
TEST_F(QueuePopupTest, AStrategicDesignTheColonyCannotBuildIsDimmed) {
  settings.strategic_combat = 1;
  fixture::Learn(0, APP_HULL_SIZE_5);
  s_ship_design& warden = player[0].design[1];
  std::snprintf(warden.name, sizeof warden.name, "Warden");
  warden.hull = 3;
  warden.ship_type = SHIP_TYPE_WARSHIP;
  std::set<int> strategic, dimmed;
  When(Up).move(300, 200).wait(6);
  When(Up)
      .check([&] {
        ASSERT_EQ(Colony_Can_Build_Product(a, Design_Slot_Product(1)), 0);
        strategic = Military_Row_Colours(PRODUCT_DOOM_STAR);
        dimmed = Military_Row_Colours(Design_Slot_Product(1));
      })
      .click(kCancelX, kCancelY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  settings.strategic_combat = 0;
  EXPECT_FALSE(dimmed.empty());
  EXPECT_EQ(strategic, dimmed);
}

// In design mode the design under the pointer blinks: its row changes its
// colours from frame to frame; outside design mode it stays.
TEST_F(QueuePopupTest, InDesignModeTheDesignUnderThePointerBlinks) {
  std::set<std::set<int>> looks, looks_outside;
  When(Up).move(540, Military_Y(Design_Slot_Product(0))).wait(6);
  for (int k = 0; k < 24; ++k) {
    When(Up).check([&] { looks_outside.insert(Military_Row_Colours(Design_Slot_Product(0))); });
  }
  When(Up).click(kDesignX, kDesignY);
  When([] { return Up() && bldg_field_mode == BLDG_MODE_PICK_DESIGN; })
      .move(540, Military_Y(Design_Slot_Product(0)))
      .wait(6);
  for (int k = 0; k < 24; ++k) {
    When(Up).check([&] { looks.insert(Military_Row_Colours(Design_Slot_Product(0))); });
  }
  When(Up).click(kCancelX, kCancelY);
  When([] { return Up() && bldg_field_mode == BLDG_MODE_NORMAL; }).click(kCancelX, kCancelY);
  Build_Queue_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(looks_outside.size(), 1u) << ::testing::PrintToString(looks_outside);
  EXPECT_GE(looks.size(), 2u) << ::testing::PrintToString(looks);
}

// Each list's names take the largest style that fits the list: large
// letters in a short list, the normal text where rows are too short for
// the emphasised one, the small labels in the shortest rows of a squeezed
// list, and a style whose letters fit the column where the larger ones do
// not. In every style the names read at 3:1 in all their colours (plain,
// queued, dimmed) and none runs into another.
TEST_F(QueuePopupTest, EachListTakesTheLargestStyleItsNamesAndRowsAllow) {
  struct Case {
    const char* what;
    int buildings;  // known until the list has this many rows, 0 as set up
    int building_style, military_style;
  };
  const Case cases[] = {
      {"short lists", 0, 3, 3},
      {"rows too short for the emphasised text", 35, 1, 3},
      {"every building known", NUM_BUILDINGS, 0, 3},
  };
  // The building list of every building in columns and rows of other sizes:
  // the widest name (style 3: 134 pixels, styles 1 and 2: 111, style 0:
  // 95) and the letters' heights (15, 12, 10, 7) against a row's frame.
  struct Column {
    int width, step, style;
  };
  const Column columns[] = {
      {171, 19, 3}, {134, 17, 3}, {133, 19, 2}, {171, 16, 2}, {171, 14, 2}, {171, 13, 1},
      {171, 12, 1}, {110, 19, 0}, {171, 11, 0}, {171, 9, 0},  {90, 19, 0},
  };
  std::vector<int> column_styles;
  s_ship_design& dimmed = player[0].design[1];
  std::snprintf(dimmed.name, sizeof dimmed.name, "Warden");
  dimmed.hull = 3;
  dimmed.ship_type = SHIP_TYPE_WARSHIP;
  for (const Case& c : cases) {
    Set_Colony_Globals(a);
    Calculate_Building_Array();
    for (int b = 1; b < NUM_BUILDINGS && n_building_indexes < c.buildings; ++b) {
      if (buildings[b].application > 0) fixture::Learn(0, buildings[b].application);
      Calculate_Building_Array();
    }
    // A building of the list queued: its name shows in the queued colours.
    for (int i = 0; i < n_building_indexes && colony[a].queue[0] == PRODUCT_EMPTY; ++i) {
      if (Is_Building_Product(building_indexes[i])) colony[a].queue[0] = building_indexes[i];
    }
    current_screen = SCREEN_BUILD_QUEUE;
    return_screen = SCREEN_COLONY;
    Text_Check_Clear();
    int building_style = -1, military_style = -1, building_rows = 0;
    When(Up).move(300, 200).wait(6);
    When(Up).check([] { Text_Check_Enable(true); }).wait(2);
    When(Up).check([&] {
      Text_Check_Enable(false);
      EXPECT_EQ(Colony_Can_Build_Product(a, Design_Slot_Product(1)), 0) << c.what;
      building_rows = n_building_indexes;
      building_style = Build_List_Style(building_indexes, n_building_indexes, 171,
                                        Build_List_Row_Step(n_building_indexes, 469));
      military_style = Build_List_Style(military_indexes, n_military_indexes, 138,
                                        Build_List_Row_Step(n_military_indexes, 308));
      if (c.buildings == NUM_BUILDINGS) {
        for (const Column& col : columns) {
          column_styles.push_back(
              Build_List_Style(building_indexes, n_building_indexes, col.width, col.step));
        }
      }
    });
    When(Up).click(kCancelX, kCancelY);
    Build_Queue_Popup();
    EXPECT_TRUE(testenv::All_Sent()) << c.what;
    EXPECT_EQ(building_style, c.building_style) << c.what << ", " << building_rows << " rows";
    EXPECT_EQ(military_style, c.military_style) << c.what;
    for (const Text_Check_Violation& v : Text_Check_Violations()) {
      ADD_FAILURE() << c.what << ": " << Text_Check_Describe(v);
    }
    Text_Check_Clear();
    colony[a].queue[0] = PRODUCT_EMPTY;
  }
  ASSERT_EQ(column_styles.size(), std::size(columns));
  for (std::size_t i = 0; i < std::size(columns); ++i) {
    EXPECT_EQ(column_styles[i], columns[i].style)
        << columns[i].width << " pixels wide, rows of " << columns[i].step;
  }
}

}  // namespace
