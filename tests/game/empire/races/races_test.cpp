// The races screen: relation names and slider places, icon-group geometry
// and drops, treaty texts by language, the display records written back;
// and the screen played by clicks and keys (spies moved, a mission set, an
// empire ignored, its race report), the report coming out of the dark and
// going back.
#include "game/empire/races/races.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "game/empire/info/info.h"
#include "game/model/gamedata.h"
#include "game/model/history/player_lists.h"
#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/arrow_image.h"
#include "tests/support/buttons_apart.h"
#include "tests/support/frame_golden.h"
#include "tests/support/input_gate.h"
#include "tests/support/shown_frames.h"

namespace {

using namespace fixture;
using testenv::When;

using testenv::kScreenPass;

class RacesTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    New_Galaxy(3);
    Init_Tech();
    Load_Tech_Names();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    Meet(0, 1);
    Meet(0, 2);
  }
};

TEST_F(RacesTest, RelationNamesAndSliderPlaces) {
  const struct {
    int relation, name, offset;
  } cases[] = {{-100, 0, 68}, {-91, 0, 66},  {-90, 1, 66}, {0, 8, 32},
               {100, 16, -6}, {-128, 0, 68}, {127, 16, -6}};
  for (const auto& c : cases) {
    EXPECT_EQ(Relation_Name_Index(c.relation), c.name) << c.relation;
    EXPECT_EQ(Relation_Slider_Offset(c.relation), c.offset) << c.relation;
  }
}

TEST_F(RacesTest, IconGroupsOverlapAndHoldAtMost63) {
  s_icon_group g{};
  Setup_Icon_Group_Data(&g, {121, 98, 307, 122, 25}, 7, nullptr, 24);
  EXPECT_EQ(g.step, 24);
  EXPECT_EQ(g.total_width, 168);
  EXPECT_EQ(g.height, 25);
  Setup_Icon_Group_Data(&g, {121, 98, 307, 122, 25}, 20, nullptr, 24);
  EXPECT_EQ(g.step, (187 - 24) / 19);
  EXPECT_EQ(Icon_Group_Cursor_Count(&g, 121), 20);
  EXPECT_EQ(Icon_Group_Cursor_Count(&g, 0), 20);
  EXPECT_EQ(Icon_Group_Cursor_Count(&g, 1000), 1);
  // Icons without width all stand on one place: the cursor takes them all.
  Setup_Icon_Group_Data(&g, {121, 98, 307, 122, 25}, 4, nullptr, 0);
  EXPECT_EQ(g.step, 0);
  EXPECT_EQ(Icon_Group_Cursor_Count(&g, 200), 4);
  const struct {
    int target, carried, moved, left;
  } drops[] = {{63, 5, 0, 5}, {60, 5, 3, 2}, {0, 5, 5, 0}, {58, 5, 5, 0}};
  for (const auto& d : drops) {
    s_icon_group target{}, carried{};
    Setup_Icon_Group_Data(&target, {121, 98, 307, 122, 25}, d.target, nullptr, 24);
    Setup_Icon_Group_Data(&carried, {0, 0, 186, 24, 25}, d.carried, nullptr, 24);
    EXPECT_EQ(Drop_Icon_Group_Icons(&carried, &target), d.left) << d.target;
    EXPECT_EQ(target.count, d.target + d.moved) << d.target;
  }
}

TEST_F(RacesTest, TreatyTextsByLanguage) {
  char text[400];
  Race_Treaty_Text(1, text, sizeof text);
  EXPECT_STREQ(text, treaty_labels[0]);
  player[0].treaty[1] = TREATY_ALLIANCE;
  player[0].trade_treaty[1] = 1;
  player[0].trade_value[1] = 12;
  player[0].research_treaty[1] = 1;
  player[0].research_value[1] = 7;
  player[1].tribute[0] = 1;
  Race_Treaty_Text(1, text, sizeof text);
  std::string t = text;
  EXPECT_NE(t.find("\r"), std::string::npos);
  EXPECT_NE(t.find("7RP"), std::string::npos) << t;
  EXPECT_NE(t.find("12BC"), std::string::npos) << t;
  EXPECT_NE(t.find("5%"), std::string::npos) << t;
  settings.language = LANGUAGE_GERMAN;
  Race_Treaty_Text(1, text, sizeof text);
  t = text;
  EXPECT_NE(t.find("12MC"), std::string::npos) << t;
  EXPECT_NE(t.find("7FP"), std::string::npos) << t;
  player[1].tribute[0] = 2;
  settings.language = LANGUAGE_ITALIAN;
  player[0].research_value[1] = -3;
  Race_Treaty_Text(1, text, sizeof text);
  t = text;
  EXPECT_NE(t.find("-3BC"), std::string::npos) << t;
  EXPECT_NE(t.find("10%"), std::string::npos) << t;
}

TEST_F(RacesTest, DisplayRecordsAreWrittenBack) {
  Set_My_Spy_Number(1, 5);
  Set_My_Spy_Mission(1, SPY_MISSION_SABOTAGE);
  Set_My_Agent_Number(2);
  player[0].relation[2] = -95;
  Get_Players_Dead_Or_Alive_Or_Omniscient(0, false);
  ASSERT_EQ(active_count, 2);
  Init_Race_Display_Data();
  EXPECT_EQ(race_display[0].spies.count, 5);
  EXPECT_EQ(race_display[0].mission, SPY_MISSION_SABOTAGE + 1);
  EXPECT_EQ(race_display[1].relation_name, 0);
  EXPECT_EQ(race_display[2].empty, 1);
  EXPECT_EQ(agent_group.count, 2);
  Move_Icon_Group_Icons(&race_display[0].spies, &agent_group, 3);
  race_display[1].mission = 3;
  Update_Spy_Stuff();
  EXPECT_EQ(Get_My_Spy_Number(1), 2);
  EXPECT_EQ(Get_My_Spy_Mission(1), SPY_MISSION_SABOTAGE);
  EXPECT_EQ(Get_My_Agent_Number(), 5);
  EXPECT_EQ(Get_My_Spy_Mission(2), SPY_MISSION_HIDE);
}

// "No contact" stands where an empire of the galaxy is still to be met, and
// only there: in a galaxy of three empires with both others met, the empty
// slots stand for nobody; an omniscient player sees the unmet ones listed.
TEST_F(RacesTest, NoContactOnlyWhereAnEmpireIsNotMet) {
  const auto shown = [] {
    Get_Players_Dead_Or_Alive_Or_Omniscient(0, false);
    Init_Race_Display_Data();
    std::string slots;
    for (int k = 0; k < RACE_SLOTS; ++k) slots += Race_Slot_Shows_No_Contact(k) ? 'N' : '.';
    return slots;
  };
  EXPECT_EQ(shown(), ".......");
  player[0].contact[2] = player[2].contact[0] = 0;
  EXPECT_EQ(shown(), ".N.....");
  player[0].race_specials[RACE_TRAIT_OMNISCIENT] = 1;
  EXPECT_EQ(shown(), ".N.....");
  EXPECT_EQ(race_display[1].player, 2);
  player[0].race_specials[RACE_TRAIT_OMNISCIENT] = 0;
}

// ------------------------------------------------------------ the screen

class RaceScreenTest : public RacesTest {
 protected:
  void SetUp() override {
    RacesTest::SetUp();
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    Start_Service_Log();
    Set_My_Spy_Number(1, 5);
    Set_My_Spy_Mission(1, SPY_MISSION_STEAL);
    Set_My_Agent_Number(3);
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    RacesTest::TearDown();
  }
  // Up once faded in: the screen builds its fields while dark, and a click
  // made before goes with the fields it was made on.
  static bool Up() { return race_screen_up == 1 && race_report_up == 0 && Get_Fade_Percent() == 0; }
};

TEST_F(RaceScreenTest, SpiesMovedAMissionSetAnEmpireIgnoredAndReported) {
  // The five spies against empire 1 go home to the agents.
  When([] { return Up() && g_in_spy_mode == 0; }).click(126, 108);
  When([] { return Up() && g_in_spy_mode == 1; })
      .check([] {
        EXPECT_EQ(mouse_group.count, 5);
        // The five carried beside the pointer, the arrow and their number
        // over them.
        EXPECT_TRUE(test::Frame_Matches("races_spies_carried", 0x14379aed69b4e3cfull));
      })
      .click(400, 400);
  // Sabotage for empire 1.
  When([] {
    return Up() && g_in_spy_mode == 0 && agent_group.count == 8;
  }).click(120 + 76 + 10, 126 + 6);
  // Ignore empire 1: the moves made before are kept.
  When([] { return Up() && race_display[0].mission == 2; }).key(0x1769);  // 'i'
  When([] { return Up() && g_in_who_mode == 1; }).click(60, 60);
  When([] { return Up() && Is_Ignoring(0, 1); })
      .check([] {
        EXPECT_EQ(Get_My_Agent_Number(), 8);
        EXPECT_EQ(Get_My_Spy_Number(1), 0);
        EXPECT_EQ(Get_My_Spy_Mission(1), SPY_MISSION_SABOTAGE);
      })
      .key(0x1372);  // 'r'
  When([] { return Up() && g_in_who_mode == 1; }).click(60, 60);
  When([] { return race_report_up == 1; }).wait(6).key(KEY_ESC);
  When([] { return Up() && g_in_who_mode == 0; }).wait(6).key(KEY_ESC);
  Race_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(Get_My_Agent_Number(), 8);
}

// The screen shows its own pointer in the arrow's place, also once the
// race report has closed; the arrow is back when the screen closes.
TEST_F(RaceScreenTest, TheScreenShowsItsOwnPointerAndTheArrowComesBack) {
  const std::vector<std::uint8_t> arrow = testenv::Arrow_Image();
  int own_pointer = 0;
  const auto own = [&] {
    if (testenv::Arrow_Image() != arrow && current_mouse_list == mouse_list_arrow) ++own_pointer;
  };
  When([] { return Up() && g_in_who_mode == 0; }).check(own).key(0x1372);  // 'r'
  When([] { return Up() && g_in_who_mode == 1; }).click(60, 60);
  When([] { return race_report_up == 1; }).wait(6).key(KEY_ESC);
  When([] { return Up() && g_in_who_mode == 0; }).wait(6).check(own).key(KEY_ESC);
  Race_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(own_pointer, 2);
  EXPECT_EQ(testenv::Arrow_Image(), arrow);
  EXPECT_EQ(current_mouse_list, mouse_list_arrow);
}

TEST_F(RaceScreenTest, DeclaringWarStoresTheDelayedOrder) {
  player[0].delayed_order[2] = 255;
  When([] { return Up(); }).key(0x2064);  // 'd'
  When([] { return Up() && g_in_who_mode == 1; }).click(60, 170);
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x1579);  // 'y'
  When([] { return Up() && g_in_who_mode == 0 && player[0].delayed_order[2] == 0; })
      .wait(6)
      .key(KEY_ESC);
  Race_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(player[0].delayed_order[2], DELAYED_ORDER_DECLARE_WAR);
  // The question names the empire: its race and its emperor.
  const auto asked = Service_Calls("Confirmation_Box");
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_NE(player[2].race_name[0], 0);
  ASSERT_NE(player[2].emperor_name[0], 0);
  EXPECT_NE(asked[0].text.find(player[2].race_name), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[0].text.find(player[2].emperor_name), std::string::npos) << asked[0].text;
}

TEST_F(RaceScreenTest, TalkingStopsIgnoringAndOpensTheAmbassadorsRoom) {
  player[0].ignore_flags = static_cast<std::uint8_t>(1u << 1);
  When([] { return Up(); }).key(0x1E61);  // 'a'
  When([] { return Up() && g_in_who_mode == 1; }).click(60, 60);
  // Escape at the ambassador's menu, once he has come in.
  When([] {
    return running_inner_screen == INNER_SCREEN_DIPLOMACY && list_field_on != 0;
  }).check([] {
      EXPECT_FALSE(Is_Ignoring(0, 1));
    }).key(KEY_ESC);
  When([] { return Up() && running_inner_screen != INNER_SCREEN_DIPLOMACY && g_in_who_mode == 0; })
      .wait(6)
      .key(KEY_ESC);
  Race_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  const auto talks = Service_Calls("Diplomacy_Screen");
  ASSERT_EQ(talks.size(), 1u);
  EXPECT_EQ(talks[0].args[0], 1);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

TEST_F(RaceScreenTest, ShownInItsColoursItPulsesItsCursorAndGivesTheMapItsPaletteBack) {
  const std::uint8_t map_colour[3] = {1, 2, 3};
  Set_Palette_Colors(255, 1, map_colour);
  Refresh_Palette();
  std::uint8_t before[PALETTE_BYTES];
  std::memcpy(before, current_palette, sizeof before);
  std::vector<int> greens;
  When([] { return Up() && Get_Fade_Percent() == 0; })
      .wait(20)
      .check([&] {
        // What the window shows is what the program drew with: every colour
        // of the page, bar the pulsing one, as the palette has it.
        const std::uint8_t(*dac)[3] = plat::dac::table();
        const std::uint8_t* page = plat::video::shown_page();
        for (std::size_t i = 0; i < plat::video::kPageBytes; i += 7) {
          const int c = page[i];
          const std::uint8_t* e = current_palette + c * PALETTE_ENTRY_BYTES;
          if (c == 255 || e[0] != 0) continue;
          ASSERT_TRUE(dac[c][0] == e[1] && dac[c][1] == e[2] && dac[c][2] == e[3])
              << "colour " << c << " at " << i % 640 << "," << i / 640;
        }
        greens.push_back(current_palette[255 * PALETTE_ENTRY_BYTES + 2]);
      })
      .move(600, 10);
  When(Up)
      .wait(40)
      .check([&] { greens.push_back(current_palette[255 * PALETTE_ENTRY_BYTES + 2]); })
      .key(KEY_ESC);
  Race_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(greens.size(), 2u);
  for (int g : greens) {
    EXPECT_GE(g, 20);
    EXPECT_LE(g, 60);
  }
  EXPECT_NE(greens[0], greens[1]);
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(std::memcmp(current_palette + c * PALETTE_ENTRY_BYTES + 1,
                          before + c * PALETTE_ENTRY_BYTES + 1, PALETTE_ENTRY_BYTES - 1),
              0)
        << "colour " << c;
  }
}

// The report of an empire comes out of the dark whole, in its colours, and
// the races screen comes back so: every frame from the races screen to the
// report shows the races screen darkening, black, or the report brightening
// (its list of technologies and the one described included), and the same
// on the way back.
TEST_F(RaceScreenTest, TheReportComesOutOfTheDarkAndGoesBack) {
  // Technologies of empire 1 for the report's list and its description.
  for (int a : {55, 16, 186}) Learn(1, a);
  tech_review_category = 0;
  constexpr int kRowX = 60, kRowY = 60;  // the row of empire 1
  constexpr int kSettle = 20;
  testenv::Frame_Recording recording;
  int left = -1, entered = -1, back = -1;
  When([] { return Up() && Get_Fade_Percent() == 0; }).wait(kSettle).key(0x1372);  // 'r'
  When([] { return Up() && g_in_who_mode == 1; })
      .move(kRowX, kRowY)
      .wait(kSettle)
      .move(kRowX, kRowY);
  When([] { return true; }).check([&] { left = recording.Last(); }).click(kRowX, kRowY);
  When([] { return race_report_up == 1 && Get_Fade_Percent() == 0; })
      .wait(kSettle)
      .check([] {
        // The exit button stands clear of the technology categories.
        EXPECT_EQ(test::Overlapping_Buttons(), std::vector<std::string>{});
      })
      .move(kRowX, kRowY);
  When([] { return true; }).check([&] { entered = recording.Last(); }).key(KEY_ESC);
  When([] { return Up() && g_in_who_mode == 0 && Get_Fade_Percent() == 0; })
      .wait(kSettle)
      .move(kRowX, kRowY);
  When([] { return true; }).check([&] { back = recording.Last(); }).key(KEY_ESC);
  Race_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(recording.Missed(), 0u);
  testenv::Page_Change change;
  // The pointer, and the pulsing frame of the row under it.
  change.tolerance = 1000;
  // The exit buttons that Escape presses.
  change.skip = {{520, 420, 639, 479}};
  change.first = left;
  change.last = entered;
  EXPECT_TRUE(testenv::Shows_Only(recording.Frames(), change, "race_report_in"));
  change.first = entered;
  change.last = back;
  EXPECT_TRUE(testenv::Shows_Only(recording.Frames(), change, "race_report_out"));
}

}  // namespace
