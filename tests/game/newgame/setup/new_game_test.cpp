// The new-game screen, race selection, naming, banner, pick and hot-seat
// screens under scripted input: the settings mapping, the choices' records,
// Esc by game type, the custom race file, and a game built at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/player.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/texts.h"
#include "game/newgame/menu/main_menu.h"
#include "game/newgame/races/customization.h"
#include "game/newgame/races/race_file.h"
#include "game/newgame/races/race_picks.h"
#include "game/newgame/selection/race_option_screen.h"
#include "game/newgame/selection/race_selection.h"
#include "game/newgame/setup/hotseat_screen.h"
#include "game/newgame/setup/new_game_screen.h"
#include "game/services/newgame.h"
#include "game/shell/loop/screen_control.h"
#include "game/ui/boxes.h"
#include "game/ui/text.h"
#include "platform/fs.h"
#include "platform/video.h"
#include "tests/game/newgame/front_end_fixture.h"
#include "tests/support/headless_env.h"
#include "tests/support/short_archive.h"

namespace {

using frontend::KEY_BACKSPACE_WORD;
using frontend::KEY_ENTER_WORD;
using frontend::KEY_ESC_WORD;
using frontend::On_Screen;
using frontend::Step;
using frontend::When;

int Race_Button_Middle_X(int i) {
  return Race_Button_X(i) + 61;
}
int Race_Button_Middle_Y(int i) {
  return Race_Button_Y(i) + 22;
}
// The picture of a choice on the new-game screen.
int Choice_X(int c) {
  return NEW_GAME_X0 + new_game_choice_places[c].picture_x + NEW_GAME_PICTURE_W / 2;
}
int Choice_Y(int c) {
  return NEW_GAME_Y0 + new_game_choice_places[c].picture_y + NEW_GAME_PICTURE_H / 2;
}
constexpr int kAcceptX = NEW_GAME_X0 + NEW_GAME_ACCEPT_X + 50;
constexpr int kAcceptY = NEW_GAME_Y0 + NEW_GAME_ACCEPT_Y + 13;
constexpr int kCancelX = NEW_GAME_X0 + NEW_GAME_CANCEL_X + 50;
constexpr int kCancelY = NEW_GAME_Y0 + NEW_GAME_CANCEL_Y + 13;

// Screens that fade in show their frame function before the fade ends.
constexpr int kFadeIn = 4 * frontend::kPass;

bool Naming() {
  return input_field_active != 0;
}

class NewGameTest : public frontend::FrontEndTest {
 protected:
  void SetUp() override {
    frontend::FrontEndTest::SetUp();
    plat::fs::remove(LAST_RACE_FILE_NAME);
    game_type = GAME_SINGLE;
    return_screen = SCREEN_MAIN_MENU;
    current_screen = SCREEN_NEW_GAME;
  }

  // From the new-game screen to the custom race's options, started from
  // race 1's traits on the pick screen.
  void To_Custom_Race_Options() {
    On_Screen(Draw_Newgame_Screen).wait(kFadeIn).click(kAcceptX, kAcceptY);
    On_Screen(Draw_Race_Selection_Screen)
        .wait(kFadeIn)
        .click(Race_Button_Middle_X(CUSTOM_RACE_BUTTON), Race_Button_Middle_Y(CUSTOM_RACE_BUTTON))
        .wait(frontend::kPass)
        .click(Race_Button_Middle_X(1), Race_Button_Middle_Y(1));
  }
};

TEST(NewGameSettings, MappingBothWays) {
  struct Case {
    int num_players, strategic, events, attacks;
    int opp, combat;
  };
  const Case cases[] = {
      {2, 0, 1, 0, 0, 1},
      {5, 1, 0, 1, 3, 0},
      {8, 0, 1, 1, 6, 1},
      {2, 7, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num_players);
    settings.difficulty = 3;
    settings.galaxy_size = 2;
    settings.galaxy_age = 1;
    settings.tech_level = 2;
    settings.num_players = static_cast<std::uint8_t>(c.num_players);
    settings.strategic_combat = static_cast<std::uint8_t>(c.strategic);
    settings.random_events = static_cast<std::uint8_t>(c.events);
    settings.zirodozs = static_cast<std::uint8_t>(c.attacks);
    New_Game_State_From_Settings();
    EXPECT_EQ(opp_button_variable, c.opp);
    EXPECT_EQ(combat_button_variable, c.combat);
    EXPECT_EQ(diff_button_variable, 3);
    EXPECT_EQ(gal_size_button_variable, 2);
    EXPECT_EQ(gal_age_button_variable, 1);
    EXPECT_EQ(civ_button_variable, 2);
    EXPECT_EQ(random_events_button_variable, c.events);
    EXPECT_EQ(xenon_attacks_button_variable, c.attacks);
    settings = s_settings{};
    New_Game_State_To_Settings();
    EXPECT_EQ(settings.num_players, c.num_players);
    EXPECT_EQ(settings.strategic_combat, c.combat == 0 ? 1 : 0);
    EXPECT_EQ(settings.difficulty, 3);
    EXPECT_EQ(settings.tech_level, 2);
  }
  // Settings out of their ranges come in clamped.
  settings.num_players = 40;
  settings.difficulty = 9;
  New_Game_State_From_Settings();
  EXPECT_EQ(opp_button_variable, 6);
  EXPECT_EQ(diff_button_variable, 4);
}

TEST_F(NewGameTest, ClicksStepTheChoicesAndAcceptHandsOverToTheHotSeatSetUp) {
  game_type = GAME_HOTSEAT;
  settings.num_players = 2;
  settings.galaxy_size = 3;
  settings.strategic_combat = 0;
  // Players picture twice (2 -> 4), the galaxy size label once (3 wraps to
  // 0), the combat toggle, then Accept.
  On_Screen(Draw_Newgame_Screen)
      .wait(kFadeIn)
      .click(Choice_X(CHOICE_PLAYERS), Choice_Y(CHOICE_PLAYERS))
      .wait(frontend::kPass)
      .click(Choice_X(CHOICE_PLAYERS), Choice_Y(CHOICE_PLAYERS))
      .wait(frontend::kPass)
      .click(NEW_GAME_X0 + new_game_choice_places[CHOICE_GALAXY_SIZE].label_x + 50,
             NEW_GAME_Y0 + new_game_choice_places[CHOICE_GALAXY_SIZE].label_y + 10)
      .wait(frontend::kPass)
      .click(NEW_GAME_X0 + NEW_GAME_TOGGLE_X + 40, NEW_GAME_Y0 + NEW_GAME_COMBAT_Y + 10)
      .wait(frontend::kPass)
      .click(kAcceptX, kAcceptY);
  EXPECT_EQ(Newgame_Screen(), 1);
  EXPECT_EQ(current_screen, SCREEN_HOTSEAT);
  EXPECT_EQ(settings.num_players, 4);
  EXPECT_EQ(settings.galaxy_size, 0);
  EXPECT_EQ(settings.strategic_combat, 1);
}

TEST_F(NewGameTest, CancelGoesBackAndKeepsTheSettings) {
  settings.num_players = 3;
  On_Screen(Draw_Newgame_Screen)
      .wait(kFadeIn)
      .click(Choice_X(CHOICE_PLAYERS), Choice_Y(CHOICE_PLAYERS))
      .wait(frontend::kPass)
      .click(kCancelX, kCancelY);
  EXPECT_EQ(Newgame_Screen(), 0);
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(settings.num_players, 3);
}

TEST_F(NewGameTest, AStockRaceWithTheDefaultNameAndABanner) {
  settings.num_players = 3;
  On_Screen(Draw_Newgame_Screen).wait(kFadeIn).click(kAcceptX, kAcceptY);
  On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .click(Race_Button_Middle_X(4), Race_Button_Middle_Y(4));
  // The name emptied: the drawn default stays.
  Step& naming = When(Naming);
  for (int i = 0; i < EMPEROR_NAME_LEN; ++i) naming.key(KEY_BACKSPACE_WORD).wait(frontend::kPass);
  naming.key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).click(Banner_X(5) + 40, Banner_Y(5) + 50);
  ASSERT_EQ(Newgame_Screen(), 1);
  EXPECT_TRUE(frontend::All_Sent());
  const s_player& p = player[0];
  EXPECT_EQ(p.race, 4);
  EXPECT_EQ(p.banner, 5);
  EXPECT_EQ(p.objective, OBJECTIVE_HUMAN);
  EXPECT_STREQ(p.race_name, race_names[4]);
  EXPECT_GT(std::strlen(p.emperor_name), 0u);
  EXPECT_EQ(race_flag[4], 1);
  EXPECT_EQ(color_flag[5], 1);
  // The stock race's levels are now values.
  std::int8_t stock[RACE_SPECIALS_SIZE];
  std::memcpy(stock, race_specials[4], RACE_SPECIALS_SIZE);
  for (int b = RS_FIRST_GRADED; b < RS_FIRST_GRADED + NUM_GRADED_TRAITS; ++b)
    EXPECT_EQ(p.race_specials[b], Graded_Value_From_Level(b, stock[b])) << b;
}

TEST_F(NewGameTest, ATypedNameIsCutToItsFieldAndEscapesStepBack) {
  // Esc on the banner returns to naming; Esc on naming returns to the races
  // with the race given back; then a name longer than the field.
  On_Screen(Draw_Newgame_Screen).wait(kFadeIn).click(kAcceptX, kAcceptY);
  On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .click(Race_Button_Middle_X(2), Race_Button_Middle_Y(2));
  When(Naming).key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).key(KEY_ESC_WORD);
  When(Naming).key(KEY_ESC_WORD);
  On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .click(Race_Button_Middle_X(2), Race_Button_Middle_Y(2));
  Step& naming = When(Naming);
  for (int i = 0; i < EMPEROR_NAME_LEN; ++i) naming.key(KEY_BACKSPACE_WORD).wait(frontend::kPass);
  naming.text("Abcdefghijklmnopqrstuvwxyz").key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).click(Banner_X(0) + 40, Banner_Y(0) + 50);
  ASSERT_EQ(Newgame_Screen(), 1);
  EXPECT_EQ(player[0].race, 2);
  // As much of the text as the field takes (its width may take fewer than
  // its 19 characters), and never more than the field holds.
  const std::size_t n = std::strlen(player[0].emperor_name);
  EXPECT_GE(n, 5u);
  EXPECT_LE(n, static_cast<std::size_t>(EMPEROR_NAME_LEN - 1));
  EXPECT_EQ(std::string("Abcdefghijklmnopqrstuvwxyz").compare(0, n, player[0].emperor_name), 0)
      << player[0].emperor_name;
}

TEST_F(NewGameTest, EscOnTheRacesReturnsToTheNewGameScreenInASinglePlayerGame) {
  On_Screen(Draw_Newgame_Screen).wait(kFadeIn).click(kAcceptX, kAcceptY);
  // Esc is the screen's own key there: it cancels nothing, and neither does
  // the right button, while the race screen is up; the screen after it
  // cancels as before.
  On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .check([] { EXPECT_EQ(mouse_cancel_disabled, 1); })
      .key(KEY_ESC_WORD);
  On_Screen(Draw_Newgame_Screen)
      .wait(kFadeIn)
      .check([] { EXPECT_EQ(mouse_cancel_disabled, 0); })
      .click(kCancelX, kCancelY);
  EXPECT_EQ(Newgame_Screen(), 0);
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(race_flag[3], 0);
}

TEST_F(NewGameTest, RaceDescriptionJoinsItemsWithTheLastAfterAnd) {
  std::int8_t block[RACE_SPECIALS_SIZE] = {};
  block[RS_GOVERNMENT] = 2;
  block[RS_FOOD] = 3;  // farming level 3: value 4, shown as +2
  block[5] = 1;        // money level 1: value -1, shown as -1/2
  block[RS_LARGE_HOME] = 1;
  special_ability_names[RS_FOOD] = "Farming";
  special_ability_names[5] = "Commerce";
  special_ability_names[RS_LARGE_HOME] = "Large Home World";
  government_labels[2] = "Feudal";
  char text[200];
  Race_Description(block, text, sizeof text);
  EXPECT_STREQ(text, "Farming +2, Commerce -1/2, Large Home World and Feudal");
  int counter = 0;
  char joined[40] = "";
  Message_Build(&counter, 1, joined, sizeof joined);
  EXPECT_STREQ(joined, "");
  // A buffer too small is never overrun.
  char tiny[8];
  Race_Description(block, tiny, sizeof tiny);
  EXPECT_LT(std::strlen(tiny), sizeof tiny);
}

TEST_F(NewGameTest, ACustomRaceIsPickedAcceptedAndKeptInTheFile) {
  To_Custom_Race_Options();
  // Clear, then special 4 (a large home world) and graded trait 0 level 1.
  On_Screen(Draw_Racial_Option_Screen)
      .check([] {
        // The race name is shown in the chosen options' colours, not in
        // those the last option line was printed in.
        int chosen = 0, other = 0;
        for (int y = 15; y < 34; ++y)
          for (int x = 250; x < 398; ++x) {
            const std::uint8_t c = testenv::Shown_Pixel(x, y);
            chosen += c == 157;
            other += c == 145 || c == 149;
          }
        EXPECT_GT(chosen, 20);
        EXPECT_EQ(other, 0);
      })
      .click(PICK_CLEAR_X + 30, PICK_CLEAR_Y + 10)
      .wait(frontend::kPass)
      .click(PICK_SPECIAL_X + 20, PICK_SPECIAL_Y + PICK_SPECIAL_STEP * 4 + 4)
      .wait(frontend::kPass)
      .click(Pick_Level_X(0) + 20, Pick_Level_Y(0, 1) + 4)
      .wait(frontend::kPass)
      .click(PICK_ACCEPT_X + 30, PICK_ACCEPT_Y + 10);
  When(Naming).key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).click(Banner_X(2) + 40, Banner_Y(2) + 50);
  ASSERT_EQ(Newgame_Screen(), 1);
  const s_player& p = player[0];
  EXPECT_EQ(p.race, 1);
  EXPECT_EQ(p.banner, 2);
  EXPECT_EQ(p.race_specials[RS_LARGE_HOME], 1);
  EXPECT_EQ(p.race_specials[RS_FIRST_GRADED], Graded_Value_From_Level(RS_FIRST_GRADED, 1));
  EXPECT_EQ(p.race_specials[RS_GOVERNMENT], 2);  // Clear chose government 1
  // The arithmetic the screen showed.
  EXPECT_EQ(picks, PICKS_BUDGET - ability_costs[GOVERNMENT_COST_INDEX + 1] -
                       ability_costs[SPECIAL_COST_INDEX + 4] -
                       ability_costs[Graded_Cost_Index(0, 1)]);
  s_last_race_file file{};
  ASSERT_TRUE(Read_Last_Race_File(&file));
  EXPECT_EQ(file.picture_race, 1);
  EXPECT_EQ(std::memcmp(file.specials, p.race_specials, RACE_SPECIALS_SIZE), 0);
  EXPECT_STREQ(file.race_name, p.race_name);
}

// The custom race's name field: its cursor fills in the chosen options'
// colours, whatever its height, and the name it takes stops one short of
// the record's 15 bytes, leaving room for its end.
TEST_F(NewGameTest, TheRaceNameFieldKeepsToItsColoursAndItsBytes) {
  // The field, short of its right end where the pointer rests.
  constexpr int kFieldX1 = 248, kFieldY1 = 15, kFieldX2 = 380, kFieldY2 = 34;
  constexpr int kCursorRows = 10;  // more rows than a font's colour list has
  std::vector<std::uint8_t> before;
  const auto field = [] {
    std::vector<std::uint8_t> pixels;
    for (int y = kFieldY1; y <= kFieldY2; ++y)
      for (int x = kFieldX1; x <= kFieldX2; ++x) pixels.push_back(testenv::Shown_Pixel(x, y));
    return pixels;
  };
  To_Custom_Race_Options();
  On_Screen(Draw_Racial_Option_Screen)
      .wait(frontend::kPass)
      .check([&] { before = field(); })
      .click(kFieldX2 + 12, kFieldY1 + 5);
  When([] { return cursor_count >= kCursorRows; })
      .check([&] {
        const std::vector<std::uint8_t> now = field();
        ASSERT_EQ(now.size(), before.size());
        int cursor = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
          if (now[i] == before[i]) continue;
          ++cursor;
          EXPECT_TRUE(now[i] == 142 || now[i] == 156 || now[i] == 157) << int{now[i]};
        }
        EXPECT_GE(cursor, kCursorRows);
      })
      .text("iiiiiiiiiiiiiiiiiiii")
      .key(KEY_ENTER_WORD);
  On_Screen(Draw_Racial_Option_Screen)
      .wait(frontend::kPass)
      .click(PICK_ACCEPT_X + 30, PICK_ACCEPT_Y + 10);
  When(Naming).key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).click(Banner_X(2) + 40, Banner_Y(2) + 50);
  ASSERT_EQ(Newgame_Screen(), 1);
  EXPECT_TRUE(frontend::All_Sent());
  EXPECT_EQ(std::string(player[0].race_name, strnlen(player[0].race_name, RACE_NAME_LEN)),
            std::string(RACE_NAME_LEN - 1, 'i'));
}

// A network game's name takes the eight characters its record holds, and
// its field never writes past them; while it is edited its cursor shows in
// the screen's text colours.
TEST_F(NewGameTest, ANetworkGamesNameKeepsToItsEightCharacters) {
  constexpr int kNameCharacters = static_cast<int>(sizeof settings.game_name) - 1;
  // The field, short of its right end where the pointer rests.
  constexpr int kX1 = NEW_GAME_X0 + NEW_GAME_NAME_X, kY1 = NEW_GAME_Y0 + NEW_GAME_NAME_Y;
  constexpr int kX2 = kX1 + 120, kY2 = kY1 + 17;
  const auto field = [] {
    std::vector<std::uint8_t> pixels;
    for (int y = kY1; y <= kY2; ++y)
      for (int x = kX1; x <= kX2; ++x) pixels.push_back(testenv::Shown_Pixel(x, y));
    return pixels;
  };
  std::vector<std::uint8_t> before;
  game_type = GAME_NETWORK;
  std::snprintf(settings.game_name, sizeof settings.game_name, "%s", "Game");
  // The screen before left another style, of another height: the name's
  // field takes the screen's own, and its height.
  Set_Font_Style(3, Font_Colors2(3, 121, 124));
  const int own_height = Get_Font_Height();
  Set_Font_Style(5, Font_Colors2(5, 121, 124));
  ASSERT_NE(Get_Font_Height(), own_height);
  On_Screen(Draw_Newgame_Screen)
      .wait(kFadeIn)
      .check([&] {
        before = field();
        int inputs = 0;
        for (int f = 1; f < fields_count; ++f) {
          if (fields[f].type != FT_INPUT) continue;
          ++inputs;
          EXPECT_EQ(fields[f].text_style, 3);
          EXPECT_EQ(fields[f].ymax - fields[f].ymin, own_height);
        }
        EXPECT_EQ(inputs, 1);
      })
      .click(kX2 + 20, kY1 + 5);
  When([] { return cursor_count >= 4; })
      .check([&] {
        const std::vector<std::uint8_t> now = field();
        ASSERT_EQ(now.size(), before.size());
        int cursor = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
          cursor += now[i] != before[i] && now[i] >= 121 && now[i] <= 124;
        EXPECT_GE(cursor, 4);
      })
      .text("iiiiiiiiiiii");
  // Enter once the editor has taken the characters; Cancel once it has
  // ended.
  When([] { return cursor_position >= kNameCharacters - 1; }).key(KEY_ENTER_WORD);
  When([] { return function == Draw_Newgame_Screen && cursor_position == 0; })
      .wait(frontend::kPass)
      .click(kCancelX, kCancelY);
  EXPECT_EQ(Newgame_Screen(), 0);
  EXPECT_TRUE(frontend::All_Sent());
  EXPECT_EQ(std::string(settings.game_name), std::string(kNameCharacters, 'i'));
}

// A modem game has no name field: the name kept in the settings for the
// network games stays as it was, whichever name was typed before.
TEST_F(NewGameTest, AModemGameKeepsTheNetworkGamesName) {
  for (const char* typed_before : {"", "Other"}) {
    SCOPED_TRACE(typed_before);
    // A network game's screen has left a name of its own in the field.
    game_type = GAME_NETWORK;
    std::snprintf(settings.game_name, sizeof settings.game_name, "%s", typed_before);
    On_Screen(Draw_Newgame_Screen).wait(kFadeIn).click(kCancelX, kCancelY);
    EXPECT_EQ(Newgame_Screen(), 0);
    game_type = GAME_MODEM;
    std::snprintf(settings.game_name, sizeof settings.game_name, "%s", "Lobby");
    On_Screen(Draw_Newgame_Screen).wait(kFadeIn).click(kAcceptX, kAcceptY);
    EXPECT_EQ(Newgame_Screen(), 1);
    EXPECT_EQ(current_screen, SCREEN_START_NET);
    EXPECT_EQ(std::string(settings.game_name), "Lobby");
    EXPECT_TRUE(frontend::All_Sent());
  }
}

TEST_F(NewGameTest, TheHotSeatSetUpBuildsTheGameOnceEveryHumanHasChosen) {
  game_type = GAME_HOTSEAT;
  settings.num_players = 2;
  settings.galaxy_size = 0;
  settings.tech_level = 0;
  // Two humans: the first race selection opens at once.
  On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .click(Race_Button_Middle_X(0), Race_Button_Middle_Y(0));
  When(Naming).key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).click(Banner_X(0) + 40, Banner_Y(0) + 50);
  // The popup is centred: its corner from its picture's size.
  const s_animation_header popup =
      Picture_Header(Buffer_Reload(HOTSEAT_ARCHIVE, HOTSEAT_POPUP_ENTRY, global_cache_seg));
  const int x = (640 - popup.ddx) / 2, y = (480 - popup.ddy) / 2;
  // The list names the first human in the first seat's row, right of its
  // number (its glyphs in the humans' colour).
  const auto name_pixels = [x, y] {
    const std::uint8_t* page = plat::video::shown_page();
    int n = 0;
    for (int py = y + HOTSEAT_LIST_Y; py < y + HOTSEAT_LIST_Y + HOTSEAT_LIST_STEP; ++py)
      for (int px = x + HOTSEAT_LIST_X + 12; px < x + HOTSEAT_LIST_X + HOTSEAT_LIST_WIDTH; ++px)
        n += page[py * 640 + px] == HOTSEAT_HUMAN_NUMBER;
    return n;
  };
  On_Screen(Draw_Hotseat_Screen)
      .wait(kFadeIn)
      .check([&] { EXPECT_GT(name_pixels(), 10) << player[0].emperor_name; })
      .click(x + HOTSEAT_ADD_X + 40, y + HOTSEAT_ADD_Y + 12);
  // Race 0 and banner 0 are taken: race 1, and the first free banner.
  On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .click(Race_Button_Middle_X(0), Race_Button_Middle_Y(0))
      .wait(frontend::kPass)
      .click(Race_Button_Middle_X(1), Race_Button_Middle_Y(1));
  When(Naming).key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen)
      .click(Banner_X(0) + 40, Banner_Y(0) + 50)
      .wait(frontend::kPass)
      .click(Banner_X(1) + 40, Banner_Y(1) + 50);
  Hotseat_Screen();
  EXPECT_TRUE(frontend::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_HOTSEAT_SELECT);
  EXPECT_EQ(hotseat_human_players, 2);
  EXPECT_EQ(player[0].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(player[0].race, 0);
  EXPECT_EQ(player[1].race, 1);
  EXPECT_EQ(player[1].banner, 1);
  EXPECT_GT(NUM_STARS, 0);
}

TEST_F(NewGameTest, CancellingTheFirstHotSeatChoiceLeavesTheSetUp) {
  game_type = GAME_HOTSEAT;
  On_Screen(Draw_Race_Selection_Screen).wait(kFadeIn).key(KEY_ESC_WORD);
  Hotseat_Screen();
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(hotseat_human_players, 0);
}

}  // namespace

namespace {

TEST_F(NewGameTest, TheMainMenuLeadsThroughTheSetUpToANewGame) {
  // The screen loop from the main menu; the game's first screen ends the run.
  screen_table[SCREEN_REPORTS] = [] { current_screen = SCREEN_QUIT; };
  current_screen = SCREEN_MAIN_MENU;
  settings.num_players = 3;
  settings.galaxy_size = 0;
  On_Screen(Draw_Main_Menu_Screen).text("n");
  On_Screen(Draw_Newgame_Screen).wait(kFadeIn).click(kAcceptX, kAcceptY);
  On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .click(Race_Button_Middle_X(6), Race_Button_Middle_Y(6));
  When(Naming).key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).click(Banner_X(7) + 40, Banner_Y(7) + 50);
  Screen_Control();
  EXPECT_TRUE(frontend::All_Sent());
  EXPECT_EQ(NUM_PLAYERS, 3);
  EXPECT_GT(NUM_STARS, 0);
  EXPECT_EQ(player[0].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(player[0].race, 6);
  EXPECT_EQ(player[0].banner, 7);
  EXPECT_NE(player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_NE(player[1].banner, 7);
  const int home = player[0].home_planet;
  EXPECT_GE(home, 0);
}

}  // namespace

namespace {

TEST_F(NewGameTest, TheMutationSpendsOnlyTheFourExtraPicks) {
  // Race 0's block in value form: it spends exactly its ten picks, so the
  // four extra ones are the budget.
  Load_Ability_Costs();
  std::int8_t stock[NUM_STOCK_RACES][RACE_SPECIALS_SIZE];
  Farload_Data_Static("RACESTUF.LBX", 7, stock, 0, NUM_STOCK_RACES, RACE_SPECIALS_SIZE);
  std::int8_t block[RACE_SPECIALS_SIZE];
  std::memcpy(block, stock[0], sizeof block);
  for (int b = RS_FIRST_GRADED; b < RS_FIRST_GRADED + NUM_GRADED_TRAITS; ++b)
    block[b] = static_cast<std::int8_t>(Graded_Value_From_Level(b, block[b]));
  block[RS_GOVERNMENT] = 3;  // evolved: kept as it is
  std::int8_t before[RACE_SPECIALS_SIZE];
  std::memcpy(before, block, sizeof block);
  ASSERT_LE(ability_costs[Graded_Cost_Index(0, 2)], 4);
  ASSERT_GT(ability_costs[SPECIAL_COST_INDEX + SPECIAL_NO_FOOD], 4);
  // The intro message, then a special beyond the budget (no field), trait
  // 0 at level 2, Accept.
  On_Screen(Draw_Racial_Option_Screen)
      .wait(kFadeIn)
      .key(KEY_ENTER_WORD)
      .wait(2 * frontend::kPass)
      .click(PICK_SPECIAL_X + 20, PICK_SPECIAL_Y + PICK_SPECIAL_STEP * SPECIAL_NO_FOOD + 4)
      .wait(frontend::kPass)
      .click(Pick_Level_X(0) + 20, Pick_Level_Y(0, 2) + 4)
      .wait(frontend::kPass)
      .click(PICK_ACCEPT_X + 30, PICK_ACCEPT_Y + 10);
  Evolutionary_Mutation_Screen(block);
  EXPECT_TRUE(frontend::All_Sent());
  EXPECT_EQ(picks, 4 - ability_costs[Graded_Cost_Index(0, 2)]);
  EXPECT_EQ(block[RS_FIRST_GRADED], Graded_Value_From_Level(RS_FIRST_GRADED, 2));
  EXPECT_EQ(block[RS_NO_FOOD], 0);
  EXPECT_EQ(block[RS_GOVERNMENT], 3);
  for (int b = RS_FIRST_GRADED + 1; b < RACE_SPECIALS_SIZE; ++b)
    EXPECT_EQ(block[b], before[b]) << b;
}

}  // namespace

namespace {

TEST_F(NewGameTest, ANetworkGameHasNoEscapeFromTheRaces) {
  // Esc is not taken on the race screen of a network game (the banner
  // screen still has one); the player goes on to choose.
  game_type = GAME_NETWORK;
  s_player record{};
  On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .key(KEY_ESC_WORD)
      .wait(2 * frontend::kPass)
      .click(Race_Button_Middle_X(5), Race_Button_Middle_Y(5));
  When(Naming).key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).key(KEY_ESC_WORD);
  When(Naming).key(KEY_ENTER_WORD);
  On_Screen(Draw_Flag_Screen).click(Banner_X(4) + 40, Banner_Y(4) + 50);
  hot_seat_flag = HOTSEAT_SETUP_FLAG;
  EXPECT_EQ(Race_Selection_Screen(&record), 1);
  EXPECT_EQ(record.race, 5);
  EXPECT_EQ(record.banner, 4);
  // The banner screen's Esc ended the hot-seat set-up flag.
  EXPECT_EQ(hot_seat_flag, 0);
}

}  // namespace

namespace {

TEST_F(NewGameTest, TheScreenLoopLeavesACancelledNewGameByGameType) {
  // A single-player game goes back to the main menu; a hot-seat game's
  // set-up returns to the multiplayer menu.
  for (int type : {GAME_SINGLE, GAME_HOTSEAT}) {
    SCOPED_TRACE(type);
    game_type = static_cast<std::uint8_t>(type);
    current_screen = SCREEN_NEW_GAME;
    On_Screen(Draw_Newgame_Screen).wait(kFadeIn).click(kCancelX, kCancelY);
    screen_table[SCREEN_NEW_GAME]();
    EXPECT_EQ(current_screen, type == GAME_SINGLE ? SCREEN_MAIN_MENU : SCREEN_MULTIPLAYER);
    if (type == GAME_HOTSEAT) {
      EXPECT_EQ(return_screen, SCREEN_MULTIPLAYER);
    }
  }
}

// A player's own archive short of a record a new game reads refuses the
// game before anything is chosen or cleared: a warning names the archive
// and its entry, and the player is back where a cancel leaves him (the main
// menu; the multiplayer menu for a hot-seat or network game), with no game
// made and none saved. The program goes on: each case runs after the one
// before.
TEST_F(NewGameTest, AnArchiveShortOfItsRecordsRefusesTheNewGame) {
  struct Case {
    const char* archive;
    int entry;
    int keep;  // one record fewer than the game reads
    int type;
    int back_to;
  } cases[] = {
      {"HERODATA.LBX", 0, NUM_LEADERS - 1, GAME_SINGLE, SCREEN_MAIN_MENU},
      {"RACESTUF.LBX", 7, NUM_STOCK_RACES - 1, GAME_SINGLE, SCREEN_MAIN_MENU},
      {"RACENAME.LBX", 0, NUM_STOCK_RACES * EMPEROR_NAMES_PER_RACE - 1, GAME_HOTSEAT,
       SCREEN_MULTIPLAYER},
      {"starname.lbx", 0, NUM_STOCK_RACES - 1, GAME_SINGLE, SCREEN_MAIN_MENU},
      {"starname.lbx", 1, NUM_STAR_NAMES - 1, GAME_NETWORK, SCREEN_MULTIPLAYER},
  };
  char autosave[24];
  Save_Game_File_Name(AUTOSAVE_SLOT, autosave, sizeof autosave);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.archive << " " << c.entry);
    test::Write_Short_Record_Archive(testenv::Game_Dir(), c.archive, c.entry, c.keep);
    std::snprintf(player[0].emperor_name, sizeof player[0].emperor_name, "%s", "Kept");
    game_type = static_cast<std::uint8_t>(c.type);
    return_screen = c.type == GAME_SINGLE ? SCREEN_MAIN : SCREEN_MULTIPLAYER;
    current_screen = SCREEN_NEW_GAME;
    Start_Service_Log();
    When([] { return boxes_open > 0; }).click(320, 240);  // the warning read
    screen_table[SCREEN_NEW_GAME]();
    EXPECT_TRUE(frontend::All_Sent());
    EXPECT_EQ(current_screen, c.back_to);
    const std::vector<s_service_call> warnings = Service_Calls("Warning_Box");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, std::string(c.archive) + " [entry " + std::to_string(c.entry) +
                                    "]  exceeds number of defined records");
    EXPECT_STREQ(player[0].emperor_name, "Kept");
    EXPECT_FALSE(plat::fs::exists(autosave));
    test::Restore_Standin_Archive(testenv::Game_Dir(), c.archive);
    Farload_Close();  // the archive read anew
  }
}

TEST_F(NewGameTest, AHumansUpgradeStartsFromTheActiveBlock) {
  // The second block starts as the active one (government bit 0 dropped),
  // the mutation screen accepts it unchanged, and the active block keeps its
  // government.
  s_player& p = player[0];
  p.objective = OBJECTIVE_HUMAN;
  std::memset(p.race_specials, 0, RACE_SPECIALS_SIZE);
  p.race_specials[0] = 5;
  p.race_specials[3] = 1;
  p.race_specials[10] = 1;
  p.base_race_specials[7] = 50;
  On_Screen(Draw_Racial_Option_Screen)
      .wait(kFadeIn)
      .key(KEY_ENTER_WORD)
      .wait(2 * frontend::kPass)
      .click(PICK_ACCEPT_X + 30, PICK_ACCEPT_Y + 10);
  Setup_Evolutionary_Upgrade(0);
  EXPECT_TRUE(frontend::All_Sent());
  EXPECT_EQ(p.race_specials[0], 5);
  EXPECT_EQ(p.base_race_specials[0], 4);
  EXPECT_EQ(p.base_race_specials[7], 0);
  EXPECT_EQ(std::memcmp(p.base_race_specials + 1, p.race_specials + 1, RACE_SPECIALS_SIZE - 1), 0);
  EXPECT_EQ(p.evolution_done, 1);
}

}  // namespace
