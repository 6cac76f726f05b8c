// The main menu under scripted input: which items it offers by the saved
// games present, the opening animation's keys, each item's next screen,
// Continue loading the automatic save, and the pictures of absent and
// highlighted items.
#include "game/newgame/menu/main_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/moveable_box.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/newgame/gamemenu/game_popup.h"
#include "game/newgame/menu/credits.h"
#include "game/services/newgame.h"
#include "game/ui/help_lists.h"
#include "tests/game/newgame/front_end_fixture.h"
#include "tests/support/contrast.h"
#include "tests/support/galaxy.h"
#include "tests/support/headless_env.h"
#include "tests/support/shown_frames.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/text_stamp.h"

namespace {

using frontend::On_Screen;

class MainMenuTest : public frontend::FrontEndTest {
 protected:
  // The menu as the game's start shows it, with or without the intro: the
  // opening animation first (the fixture itself starts without it).
  static void With_Animation() { pan_main_menu_panel = 1; }
  // The menu as it comes back from another screen: no opening animation.
  void Without_Animation() {
    pan_main_menu_panel = 0;
    previous_screen = SCREEN_NEXT_TURN;
  }
  static int Middle_Y(int item) {
    return (main_menu_places[item].y1 + main_menu_places[item].y2) / 2;
  }
};

TEST_F(MainMenuTest, ContinueAndLoadFollowTheSavedGames) {
  struct Case {
    const char* what;
    int autosave_type;  // -1 no automatic save
    int slot_3_type;    // -1 no file in slot 3
    int disallow_saves;
    bool continue_present, load_present;
  };
  const Case cases[] = {
      {"no saved games", -1, -1, 0, false, false},
      {"single-player autosave", GAME_SINGLE, -1, 0, true, false},
      {"hot-seat autosave", GAME_HOTSEAT, -1, 0, true, false},
      {"network autosave", GAME_NETWORK, -1, 0, false, false},
      {"modem autosave", GAME_MODEM, -1, 0, false, false},
      {"a game in slot 3", -1, GAME_SINGLE, 0, false, true},
      {"saving disallowed", GAME_SINGLE, GAME_SINGLE, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int slot : {2, AUTOSAVE_SLOT}) {
      char name[24];
      Save_Game_File_Name(slot, name, sizeof name);
      std::remove((std::string(testenv::Game_Dir()) + "/" + name).c_str());
    }
    if (c.autosave_type >= 0)
      frontend::Write_Fake_Save(AUTOSAVE_SLOT, static_cast<std::uint8_t>(c.autosave_type));
    if (c.slot_3_type >= 0) frontend::Write_Fake_Save(2, static_cast<std::uint8_t>(c.slot_3_type));
    disallow_saves_code = static_cast<std::int16_t>(c.disallow_saves);
    EXPECT_EQ(Main_Menu_Item_Present(MENU_ITEM_CONTINUE), c.continue_present);
    EXPECT_EQ(Main_Menu_Item_Present(MENU_ITEM_LOAD), c.load_present);
    for (int item = MENU_ITEM_NEW_GAME; item < MAIN_MENU_ITEMS; ++item)
      EXPECT_TRUE(Main_Menu_Item_Present(item));
    Add_Main_Menu_Fields();
    EXPECT_EQ(mainmenu[MENU_ITEM_CONTINUE].field != -1000, c.continue_present);
    EXPECT_EQ(mainmenu[MENU_ITEM_LOAD].field != -1000, c.load_present);
  }
}

TEST_F(MainMenuTest, AKeyDuringTheOpeningAnimationChoosesAtOnce) {
  With_Animation();
  On_Screen(Draw_Main_Menu_File_Animation).text("q");
  Main_Menu_Screen();
  EXPECT_EQ(current_screen, SCREEN_QUIT);
  EXPECT_EQ(pan_main_menu_panel, 0);
}

TEST_F(MainMenuTest, SpaceOnlyEndsTheAnimationThenTheMenuRuns) {
  With_Animation();
  On_Screen(Draw_Main_Menu_File_Animation).text(" ");
  On_Screen(Draw_Main_Menu_Screen).click(490, Middle_Y(MENU_ITEM_NEW_GAME));
  Main_Menu_Screen();
  EXPECT_EQ(current_screen, SCREEN_NEW_GAME);
  EXPECT_EQ(return_screen, SCREEN_MAIN);
}

TEST_F(MainMenuTest, TheAnimationRunsToItsLastFrameWithoutInput) {
  With_Animation();
  // No input during the animation: the menu then takes a click.
  On_Screen(Draw_Main_Menu_Screen).click(490, Middle_Y(MENU_ITEM_QUIT));
  Main_Menu_Screen();
  EXPECT_EQ(current_screen, SCREEN_QUIT);
}

TEST_F(MainMenuTest, EachItemLeadsToItsScreen) {
  struct Case {
    const char* what;
    bool click;
    int item;
    const char* key;
    int screen, return_to;
  };
  const Case cases[] = {
      {"New Game clicked", true, MENU_ITEM_NEW_GAME, nullptr, SCREEN_NEW_GAME, SCREEN_MAIN},
      {"New Game by key", false, 0, "n", SCREEN_NEW_GAME, SCREEN_MAIN},
      {"Multiplayer clicked", true, MENU_ITEM_MULTIPLAYER, nullptr, SCREEN_MULTIPLAYER,
       SCREEN_MAIN_MENU},
      {"Multiplayer by key", false, 0, "m", SCREEN_MULTIPLAYER, SCREEN_MAIN_MENU},
      {"Hall of Fame clicked", true, MENU_ITEM_HALL_OF_FAME, nullptr, SCREEN_HALL_OF_FAME,
       SCREEN_MAIN_MENU},
      {"Quit by key", false, 0, "q", SCREEN_QUIT, -1},
      // Without a saved game Continue has no field: the click does nothing
      // and the next key decides.
      {"absent Continue", true, MENU_ITEM_CONTINUE, "h", SCREEN_HALL_OF_FAME, SCREEN_MAIN_MENU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Without_Animation();
    return_screen = -1;
    if (c.click) On_Screen(Draw_Main_Menu_Screen).click(490, Middle_Y(c.item));
    if (c.key != nullptr) On_Screen(Draw_Main_Menu_Screen).text(c.key);
    Main_Menu_Screen();
    EXPECT_EQ(current_screen, c.screen);
    EXPECT_EQ(return_screen, c.return_to);
    EXPECT_EQ(game_type, GAME_SINGLE);
    EXPECT_TRUE(frontend::All_Sent());
  }
}

TEST_F(MainMenuTest, ContinueLoadsTheAutomaticSave) {
  for (std::uint8_t type : {GAME_SINGLE, GAME_HOTSEAT}) {
    SCOPED_TRACE(type);
    fixture::New_Galaxy(2);
    // Each empire in the game holds a colony, as a saved game must.
    fixture::Add_Colony(0, fixture::Add_Planet(fixture::Add_Star(100, 100)));
    fixture::Add_Colony(1, fixture::Add_Planet(fixture::Add_Star(200, 150)));
    daro_savegame = {2, 12, 1, 1, 1, 1};
    for (int b = 0; b < NUM_MOVEABLE_BOXES; ++b)
      moveable_box_order[b] = static_cast<std::int16_t>(b);
    game_type = type;
    ASSERT_EQ(Save_Game(AUTOSAVE_SLOT), 1);
    Without_Animation();
    On_Screen(Draw_Main_Menu_Screen).click(490, Middle_Y(MENU_ITEM_CONTINUE));
    Main_Menu_Screen();
    EXPECT_EQ(current_screen, type == GAME_HOTSEAT ? SCREEN_HOTSEAT_SELECT : SCREEN_REPORTS);
    EXPECT_EQ(game_type, type);
    EXPECT_EQ(NUM_STARS, 2);
  }
}

// Load from the menu itself, with the screen block as the menu leaves it:
// the load page over its background, a slot loaded or the page cancelled,
// and after a cancel the menu as it was, its pictures and items intact.
TEST_F(MainMenuTest, LoadFromTheMenuLoadsTheChosenSlotOrComesBack) {
  fixture::New_Galaxy(2);
  // Each empire in the game holds a colony, as a saved game must.
  fixture::Add_Colony(0, fixture::Add_Planet(fixture::Add_Star(100, 100)));
  fixture::Add_Colony(1, fixture::Add_Planet(fixture::Add_Star(200, 150)));
  daro_savegame = {2, 12, 1, 1, 1, 1};
  for (int b = 0; b < NUM_MOVEABLE_BOXES; ++b) moveable_box_order[b] = static_cast<std::int16_t>(b);
  player[0].treasury = 4321;
  ASSERT_EQ(Save_Game(0), 1);
  player[0].treasury = 0;
  const int x = (640 - GAME_POPUP_WIDTH) / 2, y = (480 - GAME_POPUP_HEIGHT) / 2;
  auto load_page_up = [] { return game_popup_from_main_menu == 1; };
  struct Case {
    const char* what;
    bool animation;  // Load chosen by its key during the opening animation
    bool cancel;
  };
  const Case cases[] = {
      {"clicked, slot 1 loaded", false, false},
      {"clicked, cancelled", false, true},
      {"its key during the animation, slot 1 loaded", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.animation) {
      With_Animation();
    } else {
      Without_Animation();
      On_Screen(Draw_Main_Menu_Screen).click(490, Middle_Y(MENU_ITEM_LOAD));
    }
    if (c.animation) On_Screen(Draw_Main_Menu_File_Animation).text("l");
    frontend::When(load_page_up).wait(frontend::kPass).check([&] {
      // The page shows slot 1's description over the load background.
      EXPECT_GT(frontend::Pixels_Not(x + 32, y + 24, x + 200, y + 36,
                                     testenv::Shown_Pixel(x + 31, y + 23)),
                20);
    });
    if (c.cancel) {
      frontend::When(load_page_up).click(x + 171 + 10, y + 338 + 10);
    } else {
      frontend::When(load_page_up).click(x + 100, y + 24 + 10);
    }
    Main_Menu_Screen();
    EXPECT_TRUE(frontend::All_Sent());
    EXPECT_EQ(current_screen, c.cancel ? SCREEN_MAIN_MENU : SCREEN_REPORTS);
    EXPECT_EQ(+player[0].treasury, c.cancel ? 0 : 4321);
    if (c.cancel) {
      // The menu comes back whole and still offers Load.
      On_Screen(Draw_Main_Menu_Screen).text("q");
      Main_Menu_Screen();
      EXPECT_EQ(current_screen, SCREEN_QUIT);
      EXPECT_NE(mainmenu[MENU_ITEM_LOAD].field, -1000);
      EXPECT_EQ(
          testenv::Shown_Pixel(MAIN_MENU_ITEM_X1 + 3, main_menu_places[MENU_ITEM_QUIT].y1 + 2),
          standin::color::Ramp(standin::color::RAMP_BLUE, 3));
    }
    player[0].treasury = 0;
  }
}

TEST_F(MainMenuTest, AbsentItemsShowUnavailableAndThePointerHighlights) {
  using standin::color::Ramp;
  Without_Animation();
  // The pointer over New Game for a few passes, then Quit.
  On_Screen(Draw_Main_Menu_Screen)
      .move(490, Middle_Y(MENU_ITEM_NEW_GAME))
      .wait(3 * frontend::kPass);
  On_Screen(Draw_Main_Menu_Screen).text("q");
  Main_Menu_Screen();
  // The shown page keeps the last frame drawn.
  const int fill_x = MAIN_MENU_ITEM_X1 + 3;
  for (int item : {MENU_ITEM_CONTINUE, MENU_ITEM_LOAD}) {
    const int y1 = main_menu_places[item].y1, y2 = main_menu_places[item].y2;
    const int fill = testenv::Shown_Pixel(fill_x, y1 + 2);
    EXPECT_EQ(fill, Ramp(standin::color::RAMP_GRAY, 2)) << item;
    // Dimmed, its label still reads: every colour inside the frame stands
    // apart from the fill by at least 3:1.
    for (int c :
         test::Colours_Over(MAIN_MENU_ITEM_X1 + 1, y1 + 1, MAIN_MENU_ITEM_X2 - 1, y2 - 1, fill))
      EXPECT_GE(test::Contrast_Ratio(c, fill), 3.0) << item << " colour " << c;
  }
  EXPECT_EQ(testenv::Shown_Pixel(fill_x, main_menu_places[MENU_ITEM_NEW_GAME].y1 + 2),
            Ramp(standin::color::RAMP_BLUE, 7));
  EXPECT_EQ(testenv::Shown_Pixel(fill_x, main_menu_places[MENU_ITEM_QUIT].y1 + 2),
            Ramp(standin::color::RAMP_BLUE, 3));
  // The version line is printed.
  EXPECT_GT(frontend::Pixels_Not(470, 425, 565, 442, testenv::Shown_Pixel(470, 425)), 20);
}

// The credits scroll in light letters edged with a dark outline: every
// letter colour of the lines wholly inside the window stands apart from the
// outline by at least 3:1 (the lines across its edges dim as they come and
// go).
TEST_F(MainMenuTest, TheCreditsReadAgainstTheirOutline) {
  Without_Animation();
  // The pointer kept off the window.
  On_Screen(Draw_Main_Menu_Screen).move(600, 20).wait(40 * frontend::kPass).text("q");
  Main_Menu_Screen();
  const int background = testenv::Shown_Pixel(CREDITS_X2 - 1, CREDITS_Y1 + 1);
  std::set<int> colours =
      test::Colours_Over(CREDITS_X1, CREDITS_Y1 + CREDIT_LINE_HEIGHT, CREDITS_X2,
                         CREDITS_Y2 - CREDIT_LINE_HEIGHT, background);
  ASSERT_EQ(colours.count(CREDITS_OUTLINE_COLOR), 1u);
  colours.erase(CREDITS_OUTLINE_COLOR);
  ASSERT_FALSE(colours.empty());
  for (int c : colours)
    EXPECT_GE(test::Contrast_Ratio(c, CREDITS_OUTLINE_COLOR), 3.0) << "colour " << c;
}

// The opening animation carries no colours of its own: it is shown in those
// of the menu's background, which the menu takes before it plays.
TEST_F(MainMenuTest, TheOpeningAnimationShowsInTheBackgroundsColours) {
  constexpr std::uint8_t kIndex = 200;
  const standin::Rgb kColour = {61, 3, 37};
  auto background = [](std::uint8_t fill) {
    standin::Picture_Desc desc;
    desc.kind = 2;
    desc.frames.push_back(standin::Grid(640, 480, fill));
    return desc;
  };
  std::vector<standin::Bytes> entries;
  standin::Picture_Desc animation;
  for (int f = 0; f < 60; ++f) {
    standin::Grid frame(640, 480, 0);
    // Clear of the pointer, which rests at the middle of the screen.
    standin::Fill(frame, 300, 220, 309, 229, kIndex);
    // A bar that grows, so that no frame is the one before it again.
    standin::Fill(frame, 0, 400, 10 * f + 3, 403, 5);
    animation.frames.push_back(frame);
  }
  entries.push_back(standin::Write_Picture(animation));
  entries.push_back(standin::Write_Picture(background(1)));
  standin::Picture_Desc menu = background(1);
  menu.palette_start = kIndex;
  menu.palette = {kColour};
  entries.push_back(standin::Write_Picture(menu));
  for (int k = 0; k < 3 * MAIN_MENU_ITEMS; ++k)
    entries.push_back(standin::Write_Sprite(standin::Grid(152, 21, 5)));
  entries.push_back(standin::Write_Picture(background(1)));
  standin::Write_Lbx(testenv::Game_Dir() + "/" + MAIN_MENU_ARCHIVE, entries);

  With_Animation();
  On_Screen(Draw_Main_Menu_File_Animation).wait(3 * frontend::kPass).text("q");
  int shown = 0;
  {
    testenv::Frame_Recording recording;
    Main_Menu_Screen();
    // Every frame of the animation but its first (shown as the colours
    // change) shows the picture in the background's colours.
    for (const testenv::Shown_Frame& frame : recording.Frames()) {
      if (frame.page[222 * 640 + 302] != kIndex) continue;
      if (shown++ == 0) continue;
      EXPECT_EQ(frame.dac[kIndex], kColour) << "frame " << frame.present;
    }
  }
  EXPECT_GT(shown, 2);
  EXPECT_EQ(current_screen, SCREEN_QUIT);
  EXPECT_TRUE(frontend::All_Sent());
}

}  // namespace
