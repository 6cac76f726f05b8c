// The main screen's popups driven by scripted clicks and keys on a headless
// screen: what each answers, what it changes in the game records, and that
// each leaves the screen below (fields, redraw function, help list, pointer
// shapes, refresh mode) as it found it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/combat/bombing/bomb_results.h"
#include "game/combat/ground/ground.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/minimap/minimap.h"
#include "game/mainscreen/popups/choice.h"
#include "game/mainscreen/popups/colony_attack.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/officer.h"
#include "game/mainscreen/popups/value_popups.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/colony/building_ids.h"
#include "game/model/leader.h"
#include "game/model/service_log.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/shell/leaders/officers_screen.h"
#include "game/ui/boxes.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/game/mainscreen/popups/popup_fixture.h"
#include "tests/support/contrast.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"

namespace {

using namespace fixture;

// The star-system popups' corner (the display frame centred on the screen)
// and the centre of its planet area.
constexpr int SYS_X = 320 - 346 / 2, SYS_Y = 240 - 266 / 2;
constexpr int CENTRE_X = SYS_X + 13 + 161, CENTRE_Y = SYS_Y + 47 + 90;
constexpr int CANCEL_X = SYS_X + 263 + 10, CANCEL_Y = SYS_Y + 236 + 5;

class PopupsScreenTest : public popuptest::PopupScreenTest {
 protected:
  void SetUp() override {
    PopupScreenTest::SetUp();
    s = Add_Star(200, 200, "Vega");
    free_planet = Add_Planet(s, PLANET_TYPE_PLANET, 0);
    belt = Add_Planet(s, PLANET_TYPE_ASTEROIDS, 2);
    enemy_planet = Add_Planet(s, PLANET_TYPE_PLANET, 4);
    enemy_colony = Add_Colony(1, enemy_planet, 4);
    star[s].explored = 1;
    Start_Service_Log();
  }
  // Where to click on the planet of an orbit.
  void Planet_Point(int orbit, int* x, int* y) {
    Init_System_Display(s);
    const int slot = System_Slot_Of_Orbit(orbit);
    const int size = rot_plan_dim[Planet_Picture_Size_Index(sys_disp[slot].planet)];
    *x = CENTRE_X + sys_disp[slot].x - 2 + size / 2;
    *y = CENTRE_Y + sys_disp[slot].y - 2 + size / 2;
  }
  int s = -1, free_planet = -1, belt = -1, enemy_planet = -1, enemy_colony = -1;
};

TEST_F(PopupsScreenTest, DiscoveryDismissesThePanelThenCloses) {
  testenv::Script().wait(40).click(320, 240).wait(30).click(320, 240);
  New_System_Discovery_Popup(s, 4);
  EXPECT_EQ(g_special, 0);
  Expect_Screen_Restored();
  EXPECT_EQ(Popup_Depth(), 0);
}

// The popup has no text but its title, and it comes up among the turn's
// reports (after a battle as well): the title says what happened.
TEST_F(PopupsScreenTest, DiscoveryTitleSaysTheSystemWasExplored) {
  char title[100];
  std::snprintf(title, sizeof title, Z_Strings(ZS_STAR_SYSTEM_TITLE), star[s].name);
  const std::string shown = title;
  EXPECT_NE(shown.find("Vega"), std::string::npos) << shown;
  EXPECT_NE(shown.find("explored"), std::string::npos) << shown;
}

TEST_F(PopupsScreenTest, AMaroonedLeaderIsAnnouncedBeforeAnyClickAndJoins) {
  const int l = 5;
  leaders[l].status = LEADER_STATUS_MAROONED;
  leaders[l].location = static_cast<std::int16_t>(s);
  leaders[l].kind = LEADER_SHIP_OFFICER;
  // The first click closes the leader's notice, the second the popup.
  testenv::Script().wait(40).click(320, 240).wait(30).click(320, 240);
  New_System_Discovery_Popup(s, STAR_SPECIAL_MAROONED_LEADER);
  const auto notices = Service_Calls("Officer_Gains_Level_Popup");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].args[1], l);
  EXPECT_EQ(leaders[l].owner, 0);
  EXPECT_EQ(officer_gains_level_state, OFFICER_GAINED_LEVEL);
  Expect_Screen_Restored();
}

TEST_F(PopupsScreenTest, AnOutpostPlanetIsTakenAtOnce) {
  int x = 0, y = 0;
  Planet_Point(0, &x, &y);
  testenv::Script().wait(40).click(x, y);
  EXPECT_EQ(New_Outpost_Selection_Popup(s), free_planet);
  EXPECT_EQ(selection_state_flag, SELECT_COLONY);
  Expect_Screen_Restored();
}

TEST_F(PopupsScreenTest, AColonyPlanetIsConfirmedFirst) {
  int x = 0, y = 0;
  Planet_Point(0, &x, &y);
  // Refused once, then confirmed.
  testenv::Script().wait(40).click(x, y).wait(30).text("n").wait(30).click(x, y).wait(30).text("y");
  EXPECT_EQ(New_Colony_Selection_Popup(s), free_planet);
  const auto asked = Service_Calls("Confirmation_Box");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0].text.find("Vega"), std::string::npos) << asked[0].text;
  Expect_Screen_Restored();
}

TEST_F(PopupsScreenTest, CancellingAChoiceAnswersNone) {
  testenv::Script().wait(40).click(CANCEL_X, CANCEL_Y);
  EXPECT_EQ(New_Colony_Selection_Popup(s), -1);
  Expect_Screen_Restored();
}

TEST_F(PopupsScreenTest, ARefusedPlanetExplainsItself) {
  // (Added before the display is loaded, which keeps the star's planets.)
  const int own_planet = Add_Planet(s, PLANET_TYPE_PLANET, 3);
  Add_Colony(0, own_planet, 3);
  int x = 0, y = 0;
  Planet_Point(0, &x, &y);
  int ex = 0, ey = 0;
  Planet_Point(4, &ex, &ey);
  int ox = 0, oy = 0;
  Planet_Point(3, &ox, &oy);
  // Troops land neither on a free planet nor on the enemy's colony; our own
  // colony takes them.
  testenv::Script()
      .wait(40)
      .click(x, y)
      .wait(40)
      .click(320, 240)
      .wait(40)
      .click(ex, ey)
      .wait(40)
      .click(320, 240)
      .wait(40)
      .click(ox, oy);
  EXPECT_EQ(Drop_Troops_Selection_Popup(s), own_planet);
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, Z_Strings(HELP_NOT_OWN_COLONY));
  EXPECT_EQ(boxes[1].text, Z_Strings(HELP_NOT_OWN_COLONY));
  Expect_Screen_Restored();
}

TEST_F(PopupsScreenTest, TheAttackTargetIsTheChosenColony) {
  Add_Ship(0, s);
  Add_Ship(1, s);
  Build_Ship_Icons();
  int ex = 0, ey = 0;
  Planet_Point(4, &ex, &ey);
  testenv::Script().wait(40).click(ex, ey);
  EXPECT_EQ(Defense_Colony_Selection_Popup(s, 0), ATTACK_TARGET_COLONY + enemy_colony);
  Expect_Screen_Restored();
  testenv::Script().wait(40).click(CANCEL_X, CANCEL_Y);
  EXPECT_EQ(Defense_Colony_Selection_Popup(s, 0), -1);
  Expect_Screen_Restored();
}

// Nobody can answer in a headless run: the attack popups take their neutral
// answers (no target, the notice not shown) without polling for input.
TEST_F(PopupsScreenTest, WithoutInputToComeTheAttackPopupsAnswerAtOnce) {
  Add_Ship(0, s);
  Add_Ship(1, s);
  Build_Ship_Icons();
  plat::set_input_ended(true);
  const std::uint64_t polls = plat::headless::backend().pumps;
  EXPECT_EQ(Defense_Colony_Selection_Popup(s, 0), -1);
  Player_Attacked_Popup(1, 0, s, enemy_colony);
  EXPECT_EQ(New_Colony_Selection_Popup(s, 1), -1);
  EXPECT_EQ(plat::headless::backend().pumps, polls);
  plat::set_input_ended(false);
  Expect_Screen_Restored();
}

class OfficerPopupTest : public PopupsScreenTest {
 protected:
  static constexpr int OFFER_X = 320 - 155, OFFER_Y = 240 - 129;
  static constexpr int DECLINE_X = OFFER_X + 44 + 10, HIRE_X = OFFER_X + 175 + 10;
  static constexpr int BUTTON_Y = OFFER_Y + 226 + 5;
  static constexpr int kPass = 3;  // pumps of one pass of the popup's loop
  void SetUp() override {
    PopupsScreenTest::SetUp();
    leaders[l].status = LEADER_STATUS_NOT_IN_PLAY;
    leaders[l].owner = -1;
    leaders[l].value = 100;
    player[0].treasury = 100000;
    player[0].offered_leader = static_cast<std::int8_t>(l);
  }
  const int l = 6;
};

TEST_F(OfficerPopupTest, AtTheEasyLevelsTheOutcomeStaysUntilAClick) {
  settings.difficulty = 0;
  testenv::Script().wait(40).click(HIRE_X, BUTTON_Y).wait(30).click(320, 240);
  EXPECT_EQ(Random_New_Officer_Popup(0), 1);
  EXPECT_EQ(field_state, OFFER_HIRED);
  EXPECT_EQ(g_officer, l);  // the leader the player record offers
  Expect_Screen_Restored();
  testenv::Script().wait(40).click(DECLINE_X, BUTTON_Y).wait(30).click(320, 240);
  EXPECT_EQ(Random_New_Officer_Popup(0), 0);
  EXPECT_EQ(field_state, OFFER_DECLINED);
  Expect_Screen_Restored();
}

// Once hired, declined or found too dear, the popup tells the outcome with
// its close buttons where the offer's buttons stood: the left one, and
// after a hire the right one too; each closes it, as a click anywhere does.
TEST_F(OfficerPopupTest, TheOutcomeShowsItsCloseButtons) {
  settings.difficulty = 0;
  const struct {
    int click_x;
    std::int32_t treasury;
    std::int16_t outcome;
    int buttons;
    int close_x;
  } cases[] = {{HIRE_X, 100000, OFFER_HIRED, 2, HIRE_X},
               {HIRE_X, 100000, OFFER_HIRED, 2, DECLINE_X},
               {DECLINE_X, 100000, OFFER_DECLINED, 1, DECLINE_X},
               {HIRE_X, 0, OFFER_CANNOT_PAY, 1, DECLINE_X}};
  for (const auto& c : cases) {
    player[0].treasury = c.treasury;
    int buttons = -1;
    bool on_close = false;
    testenv::Install_Input_Gate(kPass);
    if (c.outcome != OFFER_CANNOT_PAY) {
      testenv::When([] { return field_state == OFFER_OPEN; }).click(c.click_x, BUTTON_Y);
    }
    // The outcome drawn whole, its fields in place.
    testenv::When([&] {
      return field_state == c.outcome && g_player_n == 0 && Popup_Depth() == 1 && full_draw == 0 &&
             FULL_DRAW_SCREEN_FLAG == 0;
    })
        .check([&] {
          buttons = 0;
          for (int f = 1; f < fields_count; ++f) {
            if (fields[f].type != FT_BUTTON) continue;
            ++buttons;
            on_close = on_close || (fields[f].xmin <= c.close_x && c.close_x <= fields[f].xmax &&
                                    fields[f].ymin <= BUTTON_Y && BUTTON_Y <= fields[f].ymax);
          }
        })
        .click(c.close_x, BUTTON_Y);
    Random_New_Officer_Popup(0);
    EXPECT_TRUE(testenv::All_Sent()) << c.outcome;
    testenv::Remove_Input_Gate();
    EXPECT_EQ(buttons, c.buttons) << c.outcome;
    EXPECT_TRUE(on_close) << c.outcome;
    EXPECT_EQ(field_state, c.outcome);
    Expect_Screen_Restored();
  }
}

TEST_F(OfficerPopupTest, AtTheHardLevelsTheOfferClosesAtOnce) {
  settings.difficulty = 2;
  testenv::Script().wait(40).click(HIRE_X, BUTTON_Y);
  EXPECT_EQ(Random_New_Officer_Popup(0), 1);
  Expect_Screen_Restored();
  testenv::Script().wait(40).click(DECLINE_X, BUTTON_Y);
  EXPECT_EQ(Random_New_Officer_Popup(0), 0);
  EXPECT_EQ(field_state, OFFER_OPEN);  // a decline goes back to the open offer
  // The leaders screen's offer closes at once at every level.
  settings.difficulty = 0;
  testenv::Script().wait(40).click(HIRE_X, BUTTON_Y);
  EXPECT_TRUE(Hire_Officer_Popup(0, l, "Hire him?"));
  EXPECT_EQ(on_officer_screen_flag, 0);
  Expect_Screen_Restored();
}

TEST_F(OfficerPopupTest, ALeaderTooDearOffersOnlyClosing) {
  settings.difficulty = 0;
  player[0].treasury = 0;
  // The hire button's place holds no button: a click there closes the popup.
  testenv::Script().wait(40).click(HIRE_X, BUTTON_Y);
  EXPECT_EQ(Random_New_Officer_Popup(0), 0);
  EXPECT_EQ(field_state, OFFER_CANNOT_PAY);
  Expect_Screen_Restored();
  testenv::Script().wait(40).click(5, 5);
  Officer_Gains_Level_Popup(s, l);
  Expect_Screen_Restored();
}

// The popups' data area beside the portrait, as shown.
std::vector<std::uint8_t> Officer_Data_Area(int x, int y) {
  std::vector<std::uint8_t> area;
  for (int py = y + 53; py <= y + 143; ++py)
    for (int px = x + 95; px <= x + 300; ++px) area.push_back(testenv::Shown_Pixel(px, py));
  return area;
}

TEST_F(OfficerPopupTest, BothPopupsShowTheLeadersSkillsAndTheOfferTheirHelp) {
  settings.difficulty = 2;
  // Two skills of the general group.
  std::vector<int> rows;
  for (int r = 0; r < NUM_SKILL_ROWS && rows.size() < 2; r += 2) {
    if (skill_data[r].group == SKILL_GROUP_GENERAL) rows.push_back(r);
  }
  ASSERT_EQ(rows.size(), 2u);
  const std::uint32_t skills = skill_data[rows[0]].mask | skill_data[rows[1]].mask;
  leaders[l].special_skills = 0;
  // A popup is up once drawn whole; the offer has its player, the notice
  // comes after it.
  const auto drawn = [] {
    return Popup_Depth() == 1 && field_save_ix == 0 && full_draw == 0 && FULL_DRAW_SCREEN_FLAG == 0;
  };
  const auto offer_up = [drawn] { return drawn() && g_player_n == 0; };
  const auto notice_up = [drawn] { return drawn() && g_player_n == -1; };
  // Each popup once without skills and once with them.
  std::vector<std::uint8_t> offer[2], notice[2];
  // The skills' names and bonuses stand out from the data area's plate.
  const auto texts_stand_out = [] {
    const int plate = testenv::Shown_Pixel(OFFER_X + 298, OFFER_Y + 141);
    const std::set<int> colours =
        test::Colours_Over(OFFER_X + 113, OFFER_Y + 58, OFFER_X + 290, OFFER_Y + 90, plate);
    EXPECT_FALSE(colours.empty());
    for (int c : colours) EXPECT_GE(test::Contrast_Ratio(c, plate), 3.0) << c << " on " << plate;
  };
  testenv::Install_Input_Gate(10);
  for (int with = 0; with < 2; ++with) {
    leaders[l].general_skills = with != 0 ? skills : 0;
    testenv::When(offer_up).wait(20).check([&] {
      offer[with] = Officer_Data_Area(OFFER_X, OFFER_Y);
      if (with != 0) texts_stand_out();
    });
    if (with != 0) {
      // A right click on the second skill shows its help over the offer.
      testenv::When(offer_up).click(OFFER_X + 97 + 40, OFFER_Y + 53 + 17 + 8, 2);
      testenv::When([] { return Service_Calls("Text_Box").size() == 1; }).wait(20).click(320, 240);
      // A right click on the decline button, its help: over a screen below
      // whose right click cancels and shows its own help.
      testenv::When(offer_up).click(DECLINE_X, BUTTON_Y, 2);
      testenv::When([] { return Service_Calls("Text_Box").size() == 2; }).wait(20).click(320, 240);
    }
    testenv::When(offer_up).click(DECLINE_X, BUTTON_Y);
    EXPECT_EQ(Random_New_Officer_Popup(0), 0);
    testenv::When(notice_up)
        .wait(20)
        .check([&] { notice[with] = Officer_Data_Area(OFFER_X, OFFER_Y); })
        .click(320, 240);
    Officer_Gains_Level_Popup(s, l);
  }
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_NE(offer[0], offer[1]);
  EXPECT_NE(notice[0], notice[1]);
  const auto helps = Service_Calls("Text_Box");
  ASSERT_EQ(helps.size(), 2u);
  char want[400];
  Officer_Skill_Help_Text(rows[1], Officer_Skill_Bonus(0, l, rows[1]), l, want, sizeof want);
  EXPECT_EQ(helps[0].text, want);
  // The decline button's help names the leader with his title once.
  std::string title = Leader_Name(l, false);
  title = title.substr(0, title.find(' '));
  const std::string& decline = helps[1].text;
  ASSERT_NE(decline.find(title), std::string::npos) << decline;
  EXPECT_EQ(decline.find(title, decline.find(title) + 1), std::string::npos) << decline;
  Expect_Screen_Restored();
}

TEST_F(OfficerPopupTest, TheLeadersScreensSkillIconsComeBackAfterItsOffer) {
  std::uint8_t own_icons[NUM_SKILL_PAIRS];
  for (int k = 0; k < NUM_SKILL_PAIRS; ++k) officer_skill_icons[k] = &own_icons[k];
  settings.difficulty = 2;
  testenv::Script().wait(40).click(HIRE_X, BUTTON_Y);
  EXPECT_TRUE(Hire_Officer_Popup(0, l, "Hire him?"));
  for (int k = 0; k < NUM_SKILL_PAIRS; ++k) EXPECT_EQ(officer_skill_icons[k], &own_icons[k]) << k;
}

class ValuePopupTest : public PopupsScreenTest {
 protected:
  static constexpr int SL_X = 320 - 145, SL_Y = 240 - 100;
  static constexpr int MINUS_X = SL_X + 15 + 8, PLUS_X = SL_X + 256 + 8, STEP_Y = SL_Y + 154 + 6;
  static constexpr int CANCEL_X = SL_X + 15 + 20, OK_X = SL_X + 208 + 20, END_Y = SL_Y + 174 + 6;
};

TEST_F(ValuePopupTest, TheSliderStepsWithinItsLimits) {
  // Plus at the maximum stays, minus twice, OK.
  testenv::Script()
      .wait(40)
      .click(PLUS_X, STEP_Y)
      .wait(20)
      .click(MINUS_X, STEP_Y)
      .wait(20)
      .click(MINUS_X, STEP_Y)
      .wait(20)
      .click(OK_X, END_Y);
  EXPECT_EQ(Slider_Popup(0, 5, 5, "How many?"), 3);
  Expect_Screen_Restored();
  testenv::Script().wait(40).click(MINUS_X, STEP_Y).wait(20).click(OK_X, END_Y);
  EXPECT_EQ(Slider_Popup(2, 5, 2, "How many?"), 2);
  testenv::Script().wait(40).click(PLUS_X, STEP_Y).wait(20).click(CANCEL_X, END_Y);
  EXPECT_EQ(Slider_Popup(0, 5, 1, "How many?"), -1);
  // A slider with nothing to choose draws at its minimum and answers it.
  testenv::Script().wait(40).click(PLUS_X, STEP_Y).wait(20).click(OK_X, END_Y);
  EXPECT_EQ(Slider_Popup(4, 4, 0, "How many?"), 4);
  Expect_Screen_Restored();
}

// Over the map, with the popup animation on, a popup grows out of its star
// before its first pass; opened from another screen it appears at once,
// and the next one from the map grows again. (The animation draws the map
// afresh, which forgets the star being animated there: animated_star.)
TEST_F(ValuePopupTest, OverTheMapAPopupGrowsOutOfItsStar) {
  constexpr int kPumps = 3;
  testenv::Install_Input_Gate(kPumps);
  const auto grew = [&](int option, int screen) {
    settings.option_main_popups = static_cast<std::uint8_t>(option);
    current_screen = static_cast<std::int16_t>(screen);
    animated_star = static_cast<std::int16_t>(s);
    bool animated = false;
    testenv::When([] {
      return Popup_Depth() == 1 && function != Screen_Below;
    }).check([&] {
        animated = animated_star == -1;
      }).click(CANCEL_X, END_Y);
    EXPECT_EQ(Slider_Popup(0, 5, 1, "How many?", s), -1);
    EXPECT_TRUE(testenv::All_Sent());
    Expect_Screen_Restored();
    return animated;
  };
  EXPECT_FALSE(grew(0, SCREEN_MAIN));
  EXPECT_TRUE(grew(1, SCREEN_MAIN));
  EXPECT_FALSE(grew(1, SCREEN_COLONY));
  EXPECT_TRUE(grew(1, SCREEN_MAIN));
  testenv::Remove_Input_Gate();
}

// Opening a popup draws the screen below twice, the second time after a
// page is presented: as a usual frame of that screen, not a full rebuild.
int opening_runs = 0, opening_full_runs = 0;
void Count_Opening_Run() {
  ++opening_runs;
  if (FULL_DRAW_SCREEN_FLAG != 0) ++opening_full_runs;
}

TEST_F(ValuePopupTest, OpeningRedrawsTheScreenBelowAsAUsualFrame) {
  current_screen = SCREEN_COLONY;  // no growing out of a star
  FULL_DRAW_SCREEN_FLAG = 0;
  opening_runs = opening_full_runs = 0;
  Assign_Auto_Function(Count_Opening_Run, 3);
  Do_Popup_Setup(s, nullptr);
  EXPECT_EQ(opening_runs, 2);
  EXPECT_EQ(opening_full_runs, 0);
  EXPECT_EQ(full_draw, 1);
  Do_Popup_Cleanup();
  EXPECT_EQ(function, Count_Opening_Run);
}

TEST_F(ValuePopupTest, EachTaxRateClickTakesEffectAtOnce) {
  const int home = Add_Planet(Add_Star(10, 10));
  const int c = Add_Colony(0, home, 6);
  player[0].tax_rate = 0;
  colony[c].industry_taxed = 999;
  // 30%, then 10%, then OK.
  testenv::Script().wait(40).click(285, 203).wait(20).click(203, 203).wait(20).click(247, 259);
  Tax_Rate_Popup();
  EXPECT_EQ(player[0].tax_rate, 10);
  EXPECT_NE(+colony[c].industry_taxed, 999);  // the colonies were recomputed
  Expect_Screen_Restored();
}

TEST_F(ValuePopupTest, TheOccupationQuestionSetsThePolicy) {
  player[1].race_specials[0] = 0;
  screen_data[0] = static_cast<std::int16_t>(s);
  screen_data[1] = 4;
  colony[enemy_colony].occupation_policy = 3;
  testenv::Script().wait(3).text("y");
  Occupation_Policy_Popup();
  EXPECT_EQ(colony[enemy_colony].occupation_policy, 0);
  Expect_Screen_Restored();
}

class BribePopupTest : public PopupsScreenTest {
 protected:
  static constexpr int CANCEL_X = 186 + 40, PAY_X = 381 + 40, BUTTON_Y = 313 + 11;
  static constexpr int MAP_X = 302, MAP_Y = 156, MAP_WIDTH = 148, MAP_HEIGHT = 94;
  void SetUp() override {
    PopupsScreenTest::SetUp();
    other = Add_Star(400, 300, "Rigel");
    for (auto& f : galaxy_map_star_field) f = 7;  // the screen below's own
  }
  // Where to click on a star of the small map.
  static void Star_Point(int star_index, int* x, int* y) {
    std::int16_t sx = 0, sy = 0;
    Get_Galaxy_Map_Star_XY(star_index, MAP_X, MAP_Y, MAP_WIDTH, MAP_HEIGHT, 0, 0, 0, &sx, &sy);
    *x = sx + 2;
    *y = sy + 2;
  }
  void Expect_Bribe_Closed() {
    Expect_Screen_Restored();
    EXPECT_EQ(Popup_Depth(), 0);
    EXPECT_EQ(g_player_n, -1);
    for (const auto f : galaxy_map_star_field) EXPECT_EQ(f, 7);
  }
  // Pixels of the popup's text colours on the star-name plate of the page
  // last shown.
  static int Name_Ink() {
    int n = 0;
    for (int y = 251; y < 264; ++y)
      for (int x = 301; x < 452; ++x) {
        const int c = testenv::Shown_Pixel(x, y);
        n += c >= popup_text_colors[0] && c <= popup_text_colors[3];
      }
    return n;
  }
  int other = -1;
};

TEST_F(BribePopupTest, APlayerWhoCanPayChoosesAnyStarButTheThreatenedOne) {
  player[0].treasury = MONSTER_BRIBE + 300;
  int tx = 0, ty = 0, sx = 0, sy = 0;
  Star_Point(other, &tx, &ty);
  Star_Point(s, &sx, &sy);
  // Pay; the threatened star is refused with a word; then the other star.
  testenv::Script()
      .wait(40)
      .click(PAY_X, BUTTON_Y)
      .wait(30)
      .click(sx, sy)
      .wait(40)
      .click(320, 240)
      .wait(40)
      .click(tx, ty);
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), other);
  EXPECT_EQ(field_mode, BRIBE_CHOOSING);
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Z_Strings(ZS_BRIBE_OWN_STAR));
  // The combat takes the money, not the popup.
  EXPECT_EQ(+player[0].treasury, MONSTER_BRIBE + 300);
  Expect_Bribe_Closed();
  EXPECT_EQ(g_star_n, -1);
}

TEST_F(BribePopupTest, TheStarUnderThePointerIsNamedWhileChoosing) {
  player[0].treasury = MONSTER_BRIBE;
  int tx = 0, ty = 0;
  Star_Point(other, &tx, &ty);
  // Before paying the map names nothing.
  testenv::Script().wait(40).move(tx, ty).wait(20).click(CANCEL_X, BUTTON_Y);
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), -1);
  EXPECT_EQ(Name_Ink(), 0);
  testenv::Script()
      .wait(40)
      .click(PAY_X, BUTTON_Y)
      .wait(20)
      .move(tx, ty)
      .wait(20)
      .click(CANCEL_X, BUTTON_Y);
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), -1);
  EXPECT_EQ(g_scanned_star, other);
  EXPECT_GT(Name_Ink(), 0);
  Expect_Bribe_Closed();
}

TEST_F(BribePopupTest, TooLittleMoneyOnlyTellsSoAndCancels) {
  player[0].treasury = MONSTER_BRIBE - 1;
  int tx = 0, ty = 0;
  Star_Point(other, &tx, &ty);
  // Pay shows the text for too little money; the pay button is gone and the
  // map takes no click; cancel answers no bribe.
  testenv::Script()
      .wait(40)
      .click(PAY_X, BUTTON_Y)
      .wait(30)
      .click(PAY_X, BUTTON_Y)
      .wait(30)
      .click(tx, ty)
      .wait(30)
      .click(CANCEL_X, BUTTON_Y);
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), -1);
  EXPECT_EQ(field_mode, BRIBE_TOO_POOR);
  EXPECT_EQ(+player[0].treasury, MONSTER_BRIBE - 1);
  EXPECT_TRUE(Service_Calls("Message_Box").empty());
  Expect_Bribe_Closed();
}

TEST_F(BribePopupTest, CancellingTheOfferAnswersNone) {
  player[0].treasury = 100000;
  int tx = 0, ty = 0;
  Star_Point(other, &tx, &ty);
  // Before paying a click on the map chooses nothing.
  testenv::Script().wait(40).click(tx, ty).wait(30).click(CANCEL_X, BUTTON_Y);
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), -1);
  EXPECT_EQ(field_mode, BRIBE_OFFER);
  EXPECT_EQ(+player[0].treasury, 100000);
  Expect_Bribe_Closed();
}

class ColonyAttackPopupTest : public PopupsScreenTest {
 protected:
  static constexpr int AT_X = 320 - 235, AT_Y = 240 - 130;
  static constexpr int BUTTON_X = AT_X + 221 + 10;
  static int Button_Y(int place) { return AT_Y + 260 - 39 - 25 * place + 5; }
  void SetUp() override {
    PopupsScreenTest::SetUp();
    attacker.owner = 0;
    defender.owner = 1;
    defender.units[GROUND_INFANTRY] = 2;
    colony[enemy_colony].infantry = 2;
    colony[enemy_colony].building[BUILDING_POLLUTION_SCRUBBER] = 1;
  }
  s_ground_combat_info attacker{}, defender{};
};

TEST_F(ColonyAttackPopupTest, TheChoiceIsCodedForTheCombat) {
  // close (place 0), bomb (1).
  testenv::Script().wait(40).click(BUTTON_X, Button_Y(1));
  EXPECT_EQ(Colony_Selection_Popup(&attacker, &defender, 1, enemy_colony, 3, false),
            COLONY_ATTACK_BOMB);
  Expect_Screen_Restored();
  testenv::Script().wait(40).click(BUTTON_X, Button_Y(0));
  EXPECT_EQ(Colony_Selection_Popup(&attacker, &defender, 1, enemy_colony, 3, false),
            COLONY_ATTACK_LEAVE);
  // With troops: invade (place 2).
  attacker.units[GROUND_INFANTRY] = 4;
  testenv::Script().wait(40).click(BUTTON_X, Button_Y(2));
  EXPECT_EQ(Colony_Selection_Popup(&attacker, &defender, 1, enemy_colony, 3, false),
            COLONY_ATTACK_INVADE);
}

// The columns show who is there: the colony's buildings and shield by their
// symbols, the defender race's colonist at the job of the colony's first
// unit beside its population (whoever that unit is: here one of the
// attacker's people, conquered), each defending and attacking unit's picture
// beside its count. All of them are the colony pictures' own, made for the
// colony's palette: the popup shows them in its own through the colony
// pictures' remap colours.
TEST_F(ColonyAttackPopupTest, TheColumnsShowTheColonyPicturesInThePopupsColours) {
  attacker.units[GROUND_INFANTRY] = 4;
  colony[enemy_colony].building[BUILDING_PLANETARY_SHIELD_3] = 1;
  colony[enemy_colony].pop_unit[0] = Pop_With_Conquered(Make_Pop_Unit(0, 0, 1), true);
  ASSERT_NE(player[0].race, player[1].race);
  constexpr int kWidth = 470;
  // Pictures come through the archive cache, where they may move: each is
  // fetched where it is used.
  struct Spot {
    std::function<std::uint8_t*()> picture;
    int x, y;
    std::vector<std::uint8_t> shown;
  };
  const auto entry = [](const char* archive, int n) {
    return [archive, n] { return Buffer_Reload(archive, n, global_cache_seg); };
  };
  const auto troop = [](int owner, int kind) {
    return [owner, kind] {
      return Buffer_Reload("RACEICON.LBX", Player_Troop_Anim(owner, kind, player[owner].race),
                           global_cache_seg);
    };
  };
  // Lines 30 apart from 50 down: buildings, shield, population, infantry; on
  // the right the attacker's infantry first.
  std::vector<Spot> spots = {
      {entry("COLONY2.LBX", 47), AT_X + 20, AT_Y + 50, {}},
      {entry("COLONY2.LBX", 48), AT_X + 20, AT_Y + 80, {}},
      {[&] { return People_Anim(player[1].race, 1); }, AT_X + 20, AT_Y + 110, {}},
      {troop(1, GROUND_INFANTRY), AT_X + 20, AT_Y + 140, {}},
      {troop(0, GROUND_INFANTRY), AT_X + kWidth - 40, AT_Y + 50, {}},
  };
  const auto region = [](const Spot& s, auto pixel) {
    const s_animation_header h = Picture_Header(s.picture());
    std::vector<std::uint8_t> v;
    for (int y = s.y; y < s.y + h.ddy; ++y) {
      for (int x = s.x; x < s.x + h.ddx; ++x) v.push_back(pixel(x, y));
    }
    return v;
  };
  // The colony pictures' colours in the palette the popup shows.
  std::uint8_t remap[256];
  bool remap_taken = false;
  testenv::Install_Input_Gate(3);
  testenv::When([] { return Popup_Depth() == 1 && g_ctr >= 4; })
      .check([&] {
        for (Spot& s : spots) s.shown = region(s, plat::headless::shown_pixel);
        std::uint8_t popups[256];
        std::memcpy(popups, picture_remap_color_list, sizeof popups);
        remap_taken = Take_Colonist_Remap_Colors();
        std::memcpy(remap, picture_remap_color_list, sizeof remap);
        std::memcpy(picture_remap_color_list, popups, sizeof popups);
      })
      .click(BUTTON_X, Button_Y(0));
  EXPECT_EQ(Colony_Selection_Popup(&attacker, &defender, 1, enemy_colony, 3, false),
            COLONY_ATTACK_LEAVE);
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  ASSERT_TRUE(remap_taken);
  // Each picture's own pixels (those that do not depend on what lies under
  // it) stand where the popup drew it, in their remapped colours; some of
  // them show another colour than their own there.
  for (const Spot& s : spots) {
    ASSERT_NE(s.picture(), nullptr);
    std::vector<std::uint8_t> on[2];
    for (int k = 0; k < 2; ++k) {
      std::uint8_t* picture = s.picture();
      const s_animation_header h = Picture_Header(picture);
      Set_Page_Off();
      Fill(static_cast<std::int16_t>(s.x), static_cast<std::int16_t>(s.y),
           static_cast<std::int16_t>(s.x + h.ddx - 1), static_cast<std::int16_t>(s.y + h.ddy - 1),
           k == 0 ? 0 : 255);
      Reset_Animation_Frame(picture);
      Draw(static_cast<std::int16_t>(s.x), static_cast<std::int16_t>(s.y), picture);
      on[k] = region(s, testenv::Off_Pixel);
    }
    int own = 0, matching = 0, moved = 0;
    for (std::size_t i = 0; i < on[0].size(); ++i) {
      if (on[0][i] != on[1][i]) continue;
      ++own;
      matching += s.shown[i] == remap[on[0][i]] ? 1 : 0;
      moved += remap[on[0][i]] != on[0][i] ? 1 : 0;
    }
    EXPECT_GT(own, 20) << s.x << "," << s.y;
    EXPECT_EQ(matching, own) << s.x << "," << s.y;
    EXPECT_GT(moved, 0) << s.x << "," << s.y;
  }
}

// A right click on a button shows its own help, also after a battle that
// left the right button cancelling; the popup gives the cancel setting back.
TEST_F(ColonyAttackPopupTest, EachButtonsRightClickShowsItsOwnHelp) {
  attacker.units[GROUND_INFANTRY] = 4;
  // close (place 0), bomb (1), invade (2).
  const struct {
    int place;
    int help;
  } buttons[] = {{0, ZS_ATTACK_HELP_CLOSE}, {1, ZS_ATTACK_HELP_BOMB}, {2, ZS_ATTACK_HELP_INVADE}};
  for (const std::int16_t cancel_disabled : {0, 1}) {
    for (const auto& b : buttons) {
      SCOPED_TRACE(cancel_disabled);
      SCOPED_TRACE(b.place);
      mouse_cancel_disabled = cancel_disabled;
      Start_Service_Log();
      // The help box closes on a click anywhere; then close.
      testenv::Script()
          .wait(40)
          .click(BUTTON_X, Button_Y(b.place), 2)
          .wait(40)
          .click(5, 5)
          .wait(40)
          .click(BUTTON_X, Button_Y(0));
      EXPECT_EQ(Colony_Selection_Popup(&attacker, &defender, 1, enemy_colony, 3, false),
                COLONY_ATTACK_LEAVE);
      const auto shown = Service_Calls("Text_Box");
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, Z_Strings(b.help));
      EXPECT_EQ(mouse_cancel_disabled, cancel_disabled);
    }
  }
  // Escape is the close button's key.
  mouse_cancel_disabled = 0;
  testenv::Script().wait(40).key(0x011B);
  EXPECT_EQ(Colony_Selection_Popup(&attacker, &defender, 1, enemy_colony, 3, false),
            COLONY_ATTACK_LEAVE);
}

TEST_F(ColonyAttackPopupTest, FinishDeliversEveryHitThenCloseLeaves) {
  s_bomb_results r{};
  r.attacker = 0;
  r.colony = static_cast<std::uint8_t>(enemy_colony);
  r.bomb_hits = 3;
  // close (0), pause (1), finish (2); after the bombing only close.
  testenv::Script().wait(40).click(BUTTON_X, Button_Y(2)).wait(60).click(BUTTON_X, Button_Y(0));
  EXPECT_EQ(Colony_Bombing_Popup(&r, &attacker, &defender, 1, enemy_colony, 3, false),
            COLONY_ATTACK_LEAVE);
  EXPECT_EQ(+r.bomb_hits, 0);
  EXPECT_EQ(bombing_step_state, BOMBING_DONE);
  EXPECT_GT(+r.hits_spent, 0);
  EXPECT_EQ(+defender.units[GROUND_INFANTRY], 2 - r.infantry_killed);
  Expect_Screen_Restored();
}

// The bombing shown spends its hits from the seed the battle chose, as the
// run without a screen does: the same targets, whatever the generator held
// when the popup opened.
TEST_F(ColonyAttackPopupTest, TheBombingShownDrawsFromTheBattlesSeed) {
  colony[enemy_colony].tanks = 2;
  colony[enemy_colony].building[BUILDING_RESEARCH_4] = 1;
  constexpr std::uint32_t kSeed = 777;
  s_colony saved;
  std::memcpy(&saved, &colony[enemy_colony], sizeof saved);
  s_bomb_results expected{};
  expected.attacker = 0;
  expected.colony = static_cast<std::uint8_t>(enemy_colony);
  expected.bomb_hits = 5;
  s_bomb_results r = expected;
  Set_Random_Seed(kSeed);
  Apply_Bomb_Hits(&expected);
  s_colony expected_colony;
  std::memcpy(&expected_colony, &colony[enemy_colony], sizeof expected_colony);
  std::memcpy(&colony[enemy_colony], &saved, sizeof saved);
  Set_Random_Seed(4242);
  // finish (2), then close (0).
  testenv::Script().wait(40).click(BUTTON_X, Button_Y(2)).wait(60).click(BUTTON_X, Button_Y(0));
  EXPECT_EQ(Colony_Bombing_Popup(&r, &attacker, &defender, kSeed, enemy_colony, 5, false),
            COLONY_ATTACK_LEAVE);
  EXPECT_EQ(std::memcmp(&colony[enemy_colony], &expected_colony, sizeof expected_colony), 0);
  EXPECT_EQ(+r.hits_spent, +expected.hits_spent);
  EXPECT_EQ(+r.infantry_killed, +expected.infantry_killed);
  EXPECT_EQ(+r.tanks_killed, +expected.tanks_killed);
}

}  // namespace
