// The research panel and the science room played by clicks and keys on a
// headless screen: a choice stores the field and the application, the exit
// and Escape of the change panel keep everything, a breakthrough shows its
// applications in the science room before the choice, and the room steps
// through its applications click by click.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "game/empire/science/science_room.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "platform/platform.h"
#include "tests/game/empire/research/research_fixture.h"
#include "tests/support/arrow_image.h"
#include "tests/support/headless_env.h"

namespace research_test {
namespace {

using testenv::When;

// The military area (entry 3): its box and first two lines on each panel.
constexpr int kSelectX = 403 + 60, kChangeX = 322 + 60;
constexpr int kLine0Y = 135 + 21 + 10, kLine1Y = 135 + 21 + 34 + 6;

bool Panel_Up() {
  return g_entries_p != nullptr && function == Draw_Tech_Select;
}

class TechPanelTest : public ResearchTest {
 protected:
  void SetUp() override {
    ResearchTest::SetUp();
    military = Field_With_Apps(8, 2);
    apps = Apps(military);
    ASSERT_GE(apps.size(), 2u);
    Open(military, {apps[0], apps[1]});
    testenv::Install_Input_Gate(kScreenPass);
  }
  // The field just completed: its chosen application is known and the
  // field cleared, as the research step leaves it.
  void Breakthrough() {
    const int biology = first_field_in_group[1];
    const std::vector<int> gained = Apps(biology);
    player[0].tech_field[biology] = TECH_KNOWN;
    player[0].tech_app[gained[0]] = TECH_KNOWN;
    player[0].research_app = static_cast<std::uint8_t>(gained[0]);
    player[0].research_field = 0;
    player[0].research_breakthrough = 1;
  }
  int military = 0;
  std::vector<int> apps;
};

TEST_F(TechPanelTest, AClickOnALineChoosesTheFieldAndThatApplication) {
  return_screen = SCREEN_MAIN;
  player[0].hyper_advanced[3] = 7;
  When(Panel_Up).move(kChangeX, kLine1Y).wait(6).click(kChangeX, kLine1Y);
  Tech_Change();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(player[0].research_field, military);
  EXPECT_EQ(player[0].research_app, apps[1]);
  EXPECT_EQ(player[0].hyper_advanced[3], 7);  // raised only while open
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(g_entries_p, nullptr);
}

TEST_F(TechPanelTest, TheChangePanelsExitAndEscapeKeepTheResearch) {
  player[0].research_field = 4;
  player[0].research_app = 9;
  player[0].research_points = 77;
  for (int escape = 0; escape < 2; ++escape) {
    if (escape != 0) {
      When(Panel_Up).key(KEY_ESC);
    } else {
      // The exit button below the panel.
      When(Panel_Up).click(80 + 189 + 20, 452 + 8);
    }
    Tech_Change();
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(player[0].research_field, 4);
    EXPECT_EQ(player[0].research_app, 9);
    EXPECT_EQ(std::int32_t{player[0].research_points}, 77);
  }
}

TEST_F(TechPanelTest, AClickOutsideEveryAreaChoosesNothingAndEscapeDoesNotCloseTheChoice) {
  // The selection panel has no exit: Escape, a right click on the none
  // area and a click beside the areas change nothing; a line then chooses.
  When(Panel_Up)
      .key(KEY_ESC)
      .wait(4)
      .click(300, 470, 2)
      .wait(4)
      .click(170, 10)
      .wait(4)
      .move(kSelectX, kLine0Y)
      .wait(6)
      .click(kSelectX, kLine0Y);
  _Tech_Select(TECH_MODE_SELECT);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(player[0].research_field, military);
  EXPECT_EQ(player[0].research_app, apps[0]);
}

// A right click on an offered application describes that application, on
// the selection panel and on the change panel alike, not the panel's help.
TEST_F(TechPanelTest, ARightClickOnAnApplicationDescribesIt) {
  struct Panel {
    int mode, x;
  };
  for (const Panel p : {Panel{TECH_MODE_SELECT, kSelectX}, Panel{TECH_MODE_CHANGE, kChangeX}}) {
    Start_Service_Log();
    When(Panel_Up).move(p.x, kLine1Y).wait(6).click(p.x, kLine1Y, 2);
    When([] { return Service_Calls("Text_Box").size() == 1; }).wait(4).click(320, 240);
    When([] { return Panel_Up() && Service_Calls("Text_Box").size() == 1; })
        .wait(6)
        .click(p.x, kLine0Y);
    _Tech_Select(p.mode);
    EXPECT_TRUE(testenv::All_Sent()) << p.mode;
    const auto boxes = Service_Calls("Text_Box");
    ASSERT_EQ(boxes.size(), 1u) << p.mode;
    s_help_entry help;
    ASSERT_TRUE(Load_Help_Entry(apps[1], &help));
    const std::string body(help.body, strnlen(help.body, sizeof help.body));
    EXPECT_NE(boxes[0].text.find(body.substr(0, 40)), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(Service_Calls("Draw_Help_Entry").empty()) << p.mode;
    EXPECT_EQ(player[0].research_app, apps[0]) << p.mode;
  }
}

// The scientists beside the selection panel come with their room's colours
// whatever palette the screen before left (a battle's, here all gray).
TEST_F(TechPanelTest, TheScientistsBesideThePanelKeepTheirColoursAfterAnotherPalette) {
  constexpr int kConsoleX = 30, kConsoleY = 306;  // the first console's light
  Load_Palette(0, 0, 255);
  std::uint8_t standard[PALETTE_BYTES];
  std::memcpy(standard, current_palette, sizeof standard);
  for (int c = 0; c < 240; ++c) Store_Single_Palette_Color(c, 20, 20, 20);
  int light = -1;
  std::uint8_t shown[3] = {};
  When(Panel_Up)
      .check([&] {
        light = testenv::Shown_Pixel(kConsoleX, kConsoleY);
        std::memcpy(shown, &current_palette[light * 4 + 1], 3);
      })
      .move(kSelectX, kLine0Y)
      .wait(6)
      .click(kSelectX, kLine0Y);
  _Tech_Select(TECH_MODE_SELECT);
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_GT(light, 0);
  EXPECT_EQ(shown[0], standard[light * 4 + 1]);
  EXPECT_EQ(shown[1], standard[light * 4 + 2]);
  EXPECT_EQ(shown[2], standard[light * 4 + 3]);
  EXPECT_FALSE(shown[0] == shown[1] && shown[1] == shown[2]);  // not gray
}

// Every race's scientists stand beside the selection panel, also the race
// whose room shows the animation's last frame rather than its first.
TEST_F(TechPanelTest, EveryRacesScientistsStandBesideThePanel) {
  constexpr int kConsoleEdgeX = 20, kConsoleEdgeY = 340;  // the first console's frame
  constexpr int kScientistX = 70, kScientistY = 350;      // the first scientist
  for (const int race : {0, 7, 12}) {
    SCOPED_TRACE(race);
    player[0].race = static_cast<std::uint8_t>(race);
    int console = 0, scientist = 0;
    When(Panel_Up)
        .check([&] {
          console = testenv::Shown_Pixel(kConsoleEdgeX, kConsoleEdgeY);
          scientist = testenv::Shown_Pixel(kScientistX, kScientistY);
        })
        .move(kSelectX, kLine0Y)
        .wait(6)
        .click(kSelectX, kLine0Y);
    _Tech_Select(TECH_MODE_SELECT);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_NE(console, 0);
    EXPECT_NE(scientist, 0);
    player[0].research_field = 0;
    Open(military, {apps[0], apps[1]});
  }
}

TEST_F(TechPanelTest, NothingToOfferClosesThePanelAtOnce) {
  player[0].tech_field[military] = TECH_KNOWN;
  player[0].research_field = 0;
  _Tech_Select(TECH_MODE_SELECT);
  EXPECT_EQ(player[0].research_field, 0);
  EXPECT_EQ(g_entries_p, nullptr);
}

// The military area's button opens its list by either mouse button, shown
// pressed under the list; a click outside the list closes it. (The panel's
// help regions take a right click where they stand: they are set aside for
// it here.)
TEST_F(TechPanelTest, TheAreaListOpensAndClosesOverThePanel) {
  // The part of the button the list window leaves in sight.
  const auto button = [] {
    std::vector<std::uint8_t> pixels;
    for (int y = 135; y < 150; ++y)
      for (int x = 436; x < 446; ++x) pixels.push_back(testenv::Shown_Pixel(x, y));
    return pixels;
  };
  std::vector<std::uint8_t> released, pressed[2];
  for (const int buttons : {1, 2}) {
    SCOPED_TRACE(buttons);
    bool listed = false;
    When(Panel_Up)
        .wait(2)
        .check([&] {
          released = button();
          if (buttons == 2) Deactivate_Help_List();
        })
        .click(161 + 248 + 30, 135 + 6, buttons);
    When([] { return function == Draw_Tech_List; })
        .wait(4)
        .check([&] {
          listed = true;
          pressed[buttons - 1] = button();
        })
        .click(5, 5);
    When(Panel_Up).wait(4).click(kSelectX, kLine1Y);
    _Tech_Select(TECH_MODE_SELECT);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_TRUE(listed);
    EXPECT_EQ(player[0].research_app, apps[1]);
    EXPECT_NE(pressed[buttons - 1], released);
    player[0].research_app = 0;
    player[0].research_field = 0;
  }
  EXPECT_EQ(pressed[0], pressed[1]);
}

TEST_F(TechPanelTest, ABreakthroughShowsItsApplicationsThenTheChoice) {
  Breakthrough();
  When([] { return science_room_shown == 1; }).wait(8).click(320, 240);
  When(Panel_Up).move(kSelectX, kLine0Y).wait(6).click(kSelectX, kLine0Y);
  Release_Block(screen_seg);  // the choice takes its own animation buffer
  Tech_Select(0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(science_room_shown, 1);
  EXPECT_EQ(player[0].research_field, military);
  EXPECT_EQ(player[0].research_app, apps[0]);
}

// The choice after a breakthrough shows the panel's own pointer in the
// arrow's place while it is up; the arrow is back once it closes.
TEST_F(TechPanelTest, TheChoiceShowsItsOwnPointerAndTheArrowComesBack) {
  Breakthrough();
  const std::vector<std::uint8_t> arrow = testenv::Arrow_Image();
  bool own_pointer = false;
  When([] { return science_room_shown == 1; }).wait(8).click(320, 240);
  When(Panel_Up)
      .check([&] {
        own_pointer = testenv::Arrow_Image() != arrow;
        EXPECT_EQ(current_mouse_list, mouse_list_arrow);
      })
      .move(kSelectX, kLine0Y)
      .wait(6)
      .click(kSelectX, kLine0Y);
  Release_Block(screen_seg);
  Tech_Select(0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_TRUE(own_pointer);
  EXPECT_EQ(testenv::Arrow_Image(), arrow);
}

TEST_F(TechPanelTest, WithoutAScreenTheChoiceIsTheComputerPlayers) {
  testenv::Remove_Input_Gate();
  plat::set_input_ended(true);  // nothing can answer the panel
  Start_Service_Log();
  Tech_Select(0);
  EXPECT_EQ(Service_Calls("Tech_Select").size(), 1u);
  EXPECT_NE(player[0].research_field, 0);
}

class ScienceRoomTest : public ResearchTest {
 protected:
  void SetUp() override {
    ResearchTest::SetUp();
    testenv::Install_Input_Gate(kScreenPass);
  }
  // Three applications; the middle one with two modifications.
  std::int16_t items[4] = {10, static_cast<std::int16_t>(11 | SCIENCE_ITEM_WITH_MODS), 0x0006, 12};
};

TEST_F(ScienceRoomTest, EachClickShowsTheNextApplicationAndTheLastClickCloses) {
  for (int animations : {1, 0}) {
    settings.option_animations = static_cast<std::uint8_t>(animations);
    When([] { return science_room_shown == 1; }).wait(10).click(320, 240);
    When([] { return science_room_shown == 2; }).wait(10).click(320, 240);
    When([] { return science_room_shown == 3; }).wait(10).click(320, 240);
    Science_Room("SR_R0_SC.LBX", 3, items, 4, "Caption");
    EXPECT_TRUE(testenv::All_Sent()) << animations;
    EXPECT_EQ(science_room_shown, 3) << animations;
    EXPECT_EQ(science_room_escaped, 0) << animations;
    EXPECT_EQ(fields_count, 1) << animations;  // its fields gone
  }
}

TEST_F(ScienceRoomTest, EscapeClosesTheRoomBeforeTheRest) {
  When([] { return science_room_shown == 1; }).wait(10).click(320, 240);
  When([] { return science_room_shown == 2; }).wait(10).key(KEY_ESC);
  Science_Room("SR_R0_SC.LBX", 3, items, 4, "Caption");
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(science_room_shown, 2);
  EXPECT_EQ(science_room_escaped, 1);
}

// A field researched with none of its applications known shows no room:
// the screen's fields go before the fade.
TEST_F(ScienceRoomTest, NothingResearchedToShowClearsTheFields) {
  Add_Hidden_Field(0, 0, 639, 479, "", 0);
  ASSERT_GT(fields_count, 1);
  player[0].research_field = technology_applications[10].field;
  for (int a : technology_fields[player[0].research_field].applications) {
    if (a > 0) player[0].tech_app[a] = 0;
  }
  Show_Off_Researched_Tech(0);
  EXPECT_EQ(science_room_shown, 0);
  EXPECT_EQ(fields_count, 1);
}

// The room shows its own pointer in the arrow's place from before it fades
// in; the arrow is back once it closes.
TEST_F(ScienceRoomTest, TheRoomShowsItsOwnPointerAndTheArrowComesBack) {
  const std::vector<std::uint8_t> arrow = testenv::Arrow_Image();
  bool own_pointer = false;
  When([] { return science_room_shown == 1; })
      .check([&] {
        own_pointer = testenv::Arrow_Image() != arrow;
        EXPECT_EQ(current_mouse_list, mouse_list_arrow);
      })
      .wait(10)
      .click(320, 240);
  Release_Block(screen_seg);  // the room takes its own animation buffer
  Show_Off_Stolen_Tech(10, 1, 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(science_room_shown, 1);
  EXPECT_TRUE(own_pointer);
  EXPECT_EQ(testenv::Arrow_Image(), arrow);
  EXPECT_EQ(current_mouse_list, mouse_list_arrow);
}

// A press is a click at once: the next application is up while the button
// is still down, and a button held on does not skip the one after; the
// fields wait for a release again once the room has closed.
TEST_F(ScienceRoomTest, APressShowsTheNextApplicationAndAHeldButtonSkipsNone) {
  When([] { return science_room_shown == 1; }).wait(10).move(320, 240).press();
  When([] { return science_room_shown == 2; })
      .check([] { EXPECT_NE(Mouse_Button(), 0); })
      .wait(20)
      .check([] { EXPECT_EQ(science_room_shown, 2); })
      .release();
  When([] { return science_room_shown == 2; }).wait(10).click(320, 240);
  When([] { return science_room_shown == 3; }).wait(10).click(320, 240);
  Science_Room("SR_R0_SC.LBX", 3, items, 4, "Caption");
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(science_room_shown, 3);
  EXPECT_EQ(mouse_auto_exit, 0);
}

TEST_F(ScienceRoomTest, TheListIsReadNoFurtherThanItsLength) {
  // Five applications claimed, two words given: two are shown.
  const std::int16_t two[2] = {10, 12};
  When([] { return science_room_shown == 1; }).wait(10).click(320, 240);
  When([] { return science_room_shown == 2; }).wait(10).click(320, 240);
  Science_Room("SR_R0_SC.LBX", 5, two, 2, "Caption");
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(science_room_shown, 2);
}

}  // namespace
}  // namespace research_test
