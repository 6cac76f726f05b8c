// The multiplayer menu and the hot-seat list on the stand-in data set,
// under scripted input: the game kinds and the buttons each offers, a new
// game's default name, the way back, the load page refused without saved
// games of several humans, and the human chosen on the hot-seat list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/lbx/lbx.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/screens.h"
#include "game/services/multiplayer.h"
#include "platform/fs.h"
#include "platform/video.h"
#include "tests/support/input_gate.h"
#include "tests/support/started_program.h"

namespace {

using testenv::On_Screen;
using testenv::When;

class MultiplayerMenuTest : public testenv::StartedProgramTest {
 protected:
  // The field whose rectangle holds the point, 0 none.
  static int Field_At(int x, int y) {
    for (int i = 1; i < fields_count; ++i) {
      if (x >= fields[i].xmin && x <= fields[i].xmax && y >= fields[i].ymin && y <= fields[i].ymax)
        return i;
    }
    return 0;
  }
};

TEST_F(MultiplayerMenuTest, EachKindOffersItsButtonsAndANewGameIsNamed) {
  settings.multiplayer_connection = MP_KIND_NONE;
  settings.game_name[0] = '\0';
  int with_nothing = 0, network = 0, hotseat = 0, modem = 0;
  On_Screen(Draw_MP_Setup_Screen).check([&] { with_nothing = fields_count; }).key('N');
  When([] { return settings.multiplayer_connection == MP_KIND_NETWORK; })
      .check([&] {
        network = fields_count;
        EXPECT_EQ(game_type, GAME_NETWORK);
        EXPECT_EQ(net.link_kind, 0);
      })
      .key('H');
  When([] { return settings.multiplayer_connection == MP_KIND_HOTSEAT; })
      .check([&] {
        hotseat = fields_count;
        EXPECT_EQ(game_type, GAME_HOTSEAT);
      })
      .key('M');
  When([] { return settings.multiplayer_connection == MP_KIND_MODEM; })
      .check([&] {
        modem = fields_count;
        EXPECT_EQ(game_type, GAME_MODEM);
      })
      .key('S');
  Multi_Player_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  // Nothing chosen: the kinds, information and cancel; network adds new,
  // load and join; hot-seat no join; modem also the set-up.
  EXPECT_EQ(network, with_nothing + 3);
  EXPECT_EQ(hotseat, with_nothing + 2);
  EXPECT_EQ(modem, with_nothing + 4);
  EXPECT_EQ(current_screen, SCREEN_NEW_GAME);
  EXPECT_EQ(return_screen, SCREEN_MULTIPLAYER);
  // The default name: the stem and a letter a..z.
  ASSERT_EQ(std::strlen(settings.game_name), 7u);
  EXPECT_EQ(std::strncmp(settings.game_name, "Jux II", 6), 0);
  EXPECT_GE(settings.game_name[6], 'a');
  EXPECT_LE(settings.game_name[6], 'z');
}

// A null-modem game joins two machines by their cable, without a lobby:
// once the other side is confirmed, the new game goes on unnamed.
TEST_F(MultiplayerMenuTest, ANullModemGameIsNotNamed) {
  constexpr std::uint16_t kYes = 0x1579;
  settings.multiplayer_connection = MP_KIND_NULL_MODEM;
  settings.game_name[0] = '\0';
  Start_Service_Log();
  On_Screen(Draw_MP_Setup_Screen).key('S');
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(kYes);
  Multi_Player_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_NEW_GAME);
  EXPECT_EQ(settings.game_name[0], '\0');
}

void Callers_Frame() {}

// Escape leaves for the main menu with the kind chosen saved, and the
// caller's draw function is back.
TEST_F(MultiplayerMenuTest, EscapeGoesBackAndTheKindIsKeptInTheSettings) {
  settings.multiplayer_connection = MP_KIND_NONE;
  Assign_Auto_Function(Callers_Frame, 1);
  Deactivate_Auto_Function();
  On_Screen(Draw_MP_Setup_Screen).key('U');
  When([] { return settings.multiplayer_connection == MP_KIND_NULL_MODEM; }).key(KEY_ESC);
  Multi_Player_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(function, &Callers_Frame);
  s_settings stored{};
  std::FILE* f = plat::fs::open("QOV.SET", "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fread(&stored, 1, sizeof stored, f), sizeof stored);
  std::fclose(f);
  EXPECT_EQ(stored.multiplayer_connection, MP_KIND_NULL_MODEM);
}

TEST_F(MultiplayerMenuTest, LoadWithoutSavedGamesOfSeveralHumansIsRefused) {
  settings.multiplayer_connection = MP_KIND_HOTSEAT;
  On_Screen(Draw_MP_Setup_Screen).key('L');
  // The warning, closed; the menu stays.
  When([] { return true; }).wait(4 * kPass).key(KEY_ENTER);
  On_Screen(Draw_MP_Setup_Screen).key(KEY_ESC);
  Multi_Player_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
}

TEST_F(MultiplayerMenuTest, TheHumanClickedOnTheHotseatListPlays) {
  Init_New_Game(0, 0, 0, 3, 1, 0);
  player[0].objective = OBJECTIVE_HUMAN;
  player[2].objective = OBJECTIVE_HUMAN;
  game_type = GAME_HOTSEAT;
  PLAYER_NUM = 0;
  // Two rows in the middle of the screen: empire 0 above, empire 2 below.
  constexpr int kSecondRowY = (480 - (64 + 36 + 24)) / 2 + 28 + 36 + 18;
  On_Screen(Draw_Hotseat_Select_Screen)
      .check([] {
        EXPECT_NE(Field_At(320, kSecondRowY), 0);
        EXPECT_NE(Field_At(320, kSecondRowY - 36), 0);
        EXPECT_NE(Field_At(320, kSecondRowY - 36), Field_At(320, kSecondRowY));
      })
      .click(320, kSecondRowY);
  Hotseat_Select_Player();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(PLAYER_NUM, 2);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(return_screen, SCREEN_HOTSEAT_SELECT);
}

// The modem set-up's page: each of the modem's strings shows once, where
// its field prints it (inside the field, in from its left edge by the
// indent, centred in its height), and nowhere else on the panel.
TEST_F(MultiplayerMenuTest, TheModemSetUpShowsEachStringOnceInItsField) {
  constexpr int kIndent = 10;
  const char* texts[4] = {"ATZ7", "AT &K3 M1", "ATH0 S9=0", "555 0192"};
  struct Box {
    int x1, y1, x2, y2;
  };
  std::vector<std::uint8_t> plain, written;
  std::vector<Box> boxes;
  auto strings_field = [] {
    for (int i = 1; i < fields_count; ++i) {
      if (fields[i].type == FT_CONTINUOUS_STRING) return true;
    }
    return false;
  };
  auto set_strings = [&](bool empty) {
    for (s_modem_init_string* m : {&settings.modem_init, &net.modem_init}) {
      std::memset(m->clear, 0, sizeof m->clear);
      std::memset(m->init, 0, sizeof m->init);
      std::memset(m->hang_up, 0, sizeof m->hang_up);
      std::memset(m->number, 0, sizeof m->number);
      if (empty) continue;
      std::strcpy(m->clear, texts[0]);
      std::strcpy(m->init, texts[1]);
      std::strcpy(m->hang_up, texts[2]);
      std::strcpy(m->number, texts[3]);
    }
  };
  auto page = [] {
    const std::uint8_t* p = plat::video::shown_page();
    return std::vector<std::uint8_t>(p, p + plat::video::kPageBytes);
  };
  settings.multiplayer_connection = MP_KIND_MODEM;
  set_strings(true);
  On_Screen(Draw_MP_Setup_Screen).key('C');
  When(strings_field).wait(4 * kPass).check([&] { plain = page(); }).key(KEY_ESC);
  On_Screen(Draw_MP_Setup_Screen).check([&] { set_strings(false); }).key('C');
  When(strings_field)
      .wait(4 * kPass)
      .check([&] {
        written = page();
        // Where each field prints its string.
        for (int i = 1; i < fields_count; ++i) {
          const s_fields& f = fields[i];
          if (f.type != FT_CONTINUOUS_STRING || f.string == nullptr) continue;
          Set_Font_Style(f.text_style, f.text_color);
          const int h = Get_Font_Height();
          const int y = f.ymax - f.ymin > h ? f.ymin + (f.ymax - f.ymin) / 2 - h / 2 : f.ymin;
          const int x = f.xmin + kIndent;
          boxes.push_back({x - 1, y - 1, x + Get_String_Width(f.string) + 1, y + h + 1});
        }
      })
      .key(KEY_ESC);
  On_Screen(Draw_MP_Setup_Screen).key(KEY_ESC);
  Multi_Player_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(boxes.size(), 4u);
  ASSERT_EQ(plain.size(), written.size());
  std::vector<int> inside(boxes.size(), 0);
  int outside = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
      if (plain[at] == written[at]) continue;
      bool in = false;
      for (std::size_t b = 0; b < boxes.size(); ++b) {
        if (x >= boxes[b].x1 && x <= boxes[b].x2 && y >= boxes[b].y1 && y <= boxes[b].y2) {
          ++inside[b];
          in = true;
        }
      }
      if (!in) ++outside;
    }
  }
  EXPECT_EQ(outside, 0) << "pixels of the strings drawn outside their fields";
  for (std::size_t b = 0; b < boxes.size(); ++b) EXPECT_GT(inside[b], 0) << "string " << b;
}

// The serial set-up runs in English, but a right click on a part of its
// panel shows that part's help in the user's language; the language is the
// user's again after the screen.
TEST_F(MultiplayerMenuTest, TheSerialSetUpsHelpIsInTheUsersLanguage) {
  constexpr int kFrench = 2;
  struct Shown {
    int entry, language;
  };
  static std::vector<Shown> shown;
  shown.clear();
  const Draw_Help_Entry_Hook kept = draw_help_entry_hook;
  draw_help_entry_hook = [](int entry) { shown.push_back({entry, settings.language}); };
  settings.language = kFrench;
  int x[2] = {}, y[2] = {};
  const int panels[2] = {MP_MODEM_PANEL_ENTRY, MP_NULL_MODEM_PANEL_ENTRY};
  for (int i = 0; i < 2; ++i) {
    const s_animation_header h = Picture_Header(Far_Reload(MULTIGM_ARCHIVE, panels[i], screen_seg));
    x[i] = (640 - h.ddx) / 2;
    y[i] = (480 - h.ddy) / 2;
  }
  // The modem's baud rate (292, 62)-(372, 77) and the null modem's port
  // (118, 82)-(198, 97).
  settings.multiplayer_connection = MP_KIND_MODEM;
  On_Screen(Draw_MP_Setup_Screen).key('C');
  On_Screen(Draw_Modem_Setup_Screen)
      .check([] { EXPECT_EQ(settings.language, LANGUAGE_ENGLISH); })
      .click(x[0] + 300, y[0] + 70, 2)
      .wait(4 * kPass)
      .key(KEY_ESC);
  On_Screen(Draw_MP_Setup_Screen).key('U');
  When([] { return settings.multiplayer_connection == MP_KIND_NULL_MODEM; }).key('C');
  On_Screen(Draw_NullModem_Setup_Screen)
      .click(x[1] + 130, y[1] + 90, 2)
      .wait(4 * kPass)
      .key(KEY_ESC);
  On_Screen(Draw_MP_Setup_Screen).key(KEY_ESC);
  Multi_Player_Screen();
  draw_help_entry_hook = kept;
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].entry, 667);
  EXPECT_EQ(shown[1].entry, 666);
  for (const Shown& s : shown) EXPECT_EQ(s.language, kFrench);
  EXPECT_EQ(settings.language, kFrench);
}

TEST_F(MultiplayerMenuTest, TheHotseatListKeepsItsTextsOnItsPanel) {
  Init_New_Game(0, 0, 0, 3, 1, 0);
  player[0].objective = OBJECTIVE_HUMAN;
  player[2].objective = OBJECTIVE_HUMAN;
  game_type = GAME_HOTSEAT;
  const std::uint8_t* top = Far_Reload(MULTIGM_ARCHIVE, MP_HOTSEAT_TOP_ENTRY, screen_seg);
  ASSERT_NE(top, nullptr);
  const int width = Picture_Header(top).ddx;
  const int right = (640 - width) / 2 + width;  // the first column past the list
  ASSERT_LT(right, 640);
  constexpr int kSecondRowY = (480 - (64 + 36 + 24)) / 2 + 28 + 36 + 18;
  // What lies beside the list with short names and with the longest the
  // records hold: the finished human's line (empire 0) and the one still to
  // play (empire 2).
  std::vector<std::uint8_t> beside[2];
  for (int run = 0; run < 2; ++run) {
    const char* name = run == 0 ? "Al" : "Maximilianus Magnus";
    const char* race = run == 0 ? "Ax" : "Wanderers Ofar";
    for (int p : {0, 2}) {
      std::snprintf(player[p].emperor_name, EMPEROR_NAME_LEN, "%s", name);
      std::snprintf(player[p].race_name, RACE_NAME_LEN, "%s", race);
    }
    player[0].turn_done = 1;
    player[2].turn_done = 0;
    PLAYER_NUM = 0;
    On_Screen(Draw_Hotseat_Select_Screen)
        .wait(4)
        .check([&beside, run, right] {
          const std::uint8_t* page = plat::video::shown_page();
          for (int y = 0; y < 480; ++y)
            beside[run].insert(beside[run].end(), page + y * 640 + right, page + y * 640 + 640);
        })
        .click(320, kSecondRowY);
    Hotseat_Select_Player();
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(PLAYER_NUM, 2);
  }
  ASSERT_FALSE(beside[0].empty());
  EXPECT_TRUE(beside[0] == beside[1]) << "a long name is printed past the list's right edge";
}

// Each empire's names on the hot-seat list are printed in its banner
// colour's own colours of the multiplayer palette, and nothing else on the
// list takes the colours of an empire not on it.
TEST_F(MultiplayerMenuTest, TheHotseatListPrintsEachEmpireInItsBannerColours) {
  Init_New_Game(0, 0, 0, 3, 1, 0);
  const int banners[3] = {2, 5, 3};
  for (int p = 0; p < 3; ++p) {
    player[p].objective = OBJECTIVE_HUMAN;
    player[p].banner = static_cast<std::uint8_t>(banners[p]);
  }
  player[0].turn_done = 1;  // listed as plain text
  game_type = GAME_HOTSEAT;
  PLAYER_NUM = 0;
  int seen[8][MP_PLAYER_COLOR_COUNT] = {};
  int strangers = 0;
  On_Screen(Draw_Hotseat_Select_Screen)
      .wait(4)
      .check([&] {
        const std::uint8_t* page = plat::video::shown_page();
        for (int i = 0; i < 640 * 480; ++i) {
          const int c = page[i] - MP_PLAYER_FIRST_COLOR;
          if (c < 0 || c >= 8 * MP_PLAYER_COLOR_COUNT) continue;
          const int b = c / MP_PLAYER_COLOR_COUNT;
          if (b != banners[0] && b != banners[1] && b != banners[2]) ++strangers;
          ++seen[b][c % MP_PLAYER_COLOR_COUNT];
        }
      })
      .click(320, (480 - (64 + 36 * 2 + 24)) / 2 + 28 + 36 + 18);
  Hotseat_Select_Player();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(PLAYER_NUM, 1);
  EXPECT_EQ(strangers, 0);
  // The finished human's dim letters; the others' normal letters (the one
  // under the pointer may pulse).
  EXPECT_GT(seen[banners[0]][2], 0);
  EXPECT_GT(seen[banners[1]][4] + seen[banners[1]][5] + seen[banners[1]][2], 0);
  EXPECT_GT(seen[banners[2]][4], 0);
}

// The load page shows under a saved game's star date the day it was saved;
// an empty slot has neither.
TEST_F(MultiplayerMenuTest, TheLoadPageShowsWhenEachGameWasSaved) {
  Init_New_Game(0, 0, 0, 3, 1, 0);
  player[0].objective = OBJECTIVE_HUMAN;
  player[2].objective = OBJECTIVE_HUMAN;
  game_type = GAME_HOTSEAT;
  ASSERT_NE(Save_Game(2), 0);
  const std::uint8_t* panel = Far_Reload(MULTIGM_ARCHIVE, MP_HOTSEAT_LOAD_PANEL_ENTRY, screen_seg);
  ASSERT_NE(panel, nullptr);
  const int x = (640 - Picture_Header(panel).ddx) / 2, y = (480 - Picture_Header(panel).ddy) / 2;
  // The lower part of the date column of row 2 against the same part of the
  // empty row 3 below it.
  int differing = -1;
  On_Screen(Draw_MP_Load_Screen)
      .wait(4)
      .check([&] {
        const std::uint8_t* page = plat::video::shown_page();
        differing = 0;
        const int top = y + 64 + 27 * 2 + 16;
        for (int py = top; py < top + 4; ++py)
          for (int px = x + 243; px < x + 340; ++px)
            differing += page[py * 640 + px] != page[(py + 27) * 640 + px];
      })
      .key(KEY_ESC);
  EXPECT_EQ(Load_Multi_Player_Game_Screen(), -1);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(differing, 10);
}

// A network game to load is named first; a name left empty becomes the
// load page's stem and a letter a..y from the clock, the name its set-up
// host opens the game under.
TEST_F(MultiplayerMenuTest, AnUnnamedNetworkGameToLoadIsNamedFromTheClock) {
  Init_New_Game(0, 0, 0, 3, 1, 0);
  player[0].objective = OBJECTIVE_HUMAN;
  player[1].objective = OBJECTIVE_HUMAN;
  game_type = GAME_NETWORK;
  ASSERT_NE(Save_Game(1), 0);
  settings.game_name[0] = '\0';
  std::memset(net.lobby_name, 0, sizeof net.lobby_name);
  When([] { return true; }).key(KEY_ENTER);  // the name asked, left empty
  On_Screen(Draw_MP_Load_Screen).key(KEY_ESC);
  EXPECT_EQ(Load_Multi_Player_Game_Screen(), -1);
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(std::strlen(net.lobby_name), 6u);
  EXPECT_EQ(std::strncmp(net.lobby_name, "JuxII", 5), 0);
  EXPECT_GE(net.lobby_name[5], 'a');
  EXPECT_LE(net.lobby_name[5], 'y');
}

// The menu's pictures keep off the empires' colours of the multiplayer
// palette.
TEST_F(MultiplayerMenuTest, TheMenuTakesNoEmpiresColours) {
  settings.multiplayer_connection = MP_KIND_HOTSEAT;
  int taken = -1;
  On_Screen(Draw_MP_Setup_Screen)
      .wait(4)
      .check([&] {
        const std::uint8_t* page = plat::video::shown_page();
        taken = 0;
        for (int i = 0; i < 640 * 480; ++i)
          taken += page[i] >= MP_PLAYER_FIRST_COLOR &&
                   page[i] < MP_PLAYER_FIRST_COLOR + 8 * MP_PLAYER_COLOR_COUNT;
      })
      .key(KEY_ESC);
  Multi_Player_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(taken, 0);
}

TEST(MultiplayerColorsTest, EmpiresTakeTheirRampsOfEachPalette) {
  std::uint8_t sets[MP_COLOR_SETS][MP_FONT_COLORS];
  Get_Player_Colors(5, 1, sets);
  const int base = 112 + 6 * 5;
  const int second[MP_COLOR_SETS] = {base + 4, base + 2, base + 5};
  for (int set = 0; set < MP_COLOR_SETS; ++set) {
    EXPECT_EQ(sets[set][0], base) << set;
    for (int i = 1; i < MP_FONT_COLORS; ++i) EXPECT_EQ(sets[set][i], second[set]) << set;
  }
  // The main palette: from the star names' first colour, two banner colours
  // apart.
  const struct {
    int banner;
    std::uint8_t triple[3];
  } cases[] = {{0, {0x49, 0x4B, 0x4C}}, {3, {10, 14, 23}},       {4, {59, 60, 61}},
               {5, {0x94, 0x96, 0x97}}, {7, {0x55, 0x57, 0x58}}, {15, {0x55, 0x57, 0x58}}};
  for (const auto& c : cases) {
    std::uint8_t triple[3] = {};
    Get_Main_Palette_Base_Colors(c.banner, triple);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(triple[i], c.triple[i]) << c.banner << " " << i;
  }
}

}  // namespace
