// The multiplayer menu and the hot-seat list on the stand-in data set,
// under scripted input: the game kinds and the buttons each offers, a new
// game's default name, the way back, the load page refused without saved
// games of several humans, and the human chosen on the hot-seat list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/screens.h"
#include "game/services/multiplayer.h"
#include "platform/fs.h"
#include "tests/support/input_gate.h"
#include "tests/support/started_program.h"

namespace {

constexpr std::uint16_t KEY_ESC_WORD = 0x011B;
constexpr std::uint16_t KEY_ENTER_WORD = 0x1C0D;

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

TEST_F(MultiplayerMenuTest, EscapeGoesBackAndTheKindIsKeptInTheSettings) {
  settings.multiplayer_connection = MP_KIND_NONE;
  On_Screen(Draw_MP_Setup_Screen).key('U');
  When([] { return settings.multiplayer_connection == MP_KIND_NULL_MODEM; }).key(KEY_ESC_WORD);
  Multi_Player_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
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
  When([] { return true; }).wait(4 * kPass).key(KEY_ENTER_WORD);
  On_Screen(Draw_MP_Setup_Screen).key(KEY_ESC_WORD);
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

}  // namespace
