// The multiplayer screens' rules: the serial settings put right on their way
// into the network record, the game kinds of the menu, and the hot-seat
// choice between two humans' turns (the last human alone, every human done,
// the next human to play).
#include "game/model/screens.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/screens.h"
#include "game/services/multiplayer.h"
#include "platform/platform.h"
#include "tests/support/galaxy.h"

namespace {

class SerialSettingsTest : public fixture::GalaxyTest {};

TEST_F(SerialSettingsTest, ValuesOutsideTheOfferedOnesArePutRight) {
  struct Case {
    std::int32_t port, baud;
    char parity;
    std::int32_t want_port, want_baud;
    char want_parity;
  } const cases[] = {
      {0, 19200, 'E', 0, 19200, 'E'},   // as they are
      {7, 38400, 'O', 7, 38400, 'O'},   // the last port and speed
      {9, 57600, 'N', 1, 14400, 'E'},   // COM10 and 57600: COM2, 14400
      {-1, 0, 'o', 1, 14400, 'E'},      // below everything
      {3, 1200, 'E', 3, 1200, 'E'},     // the slowest speed
      {8, 2400, 'X', 1, 2400, 'E'},     // one port too far
      {2, 115200, 'O', 2, 14400, 'O'},  // a fast speed not offered
  };
  for (const Case& c : cases) {
    Set_Default_Modem_Settings();
    settings.modem_comm.port_number = c.port;
    settings.modem_comm.baud_rate = c.baud;
    settings.modem_comm.parity = c.parity;
    Copy_Modem_Defaults_To_Net_Struct();
    EXPECT_EQ(net.modem_comm.port_number, c.want_port) << c.port;
    EXPECT_EQ(net.modem_comm.baud_rate, c.want_baud) << c.baud;
    EXPECT_EQ(net.modem_comm.parity, c.want_parity) << c.parity;
  }
}

TEST_F(SerialSettingsTest, StringsArriveEndedWithinTheirFields) {
  Set_Default_Modem_Settings();
  std::memset(settings.modem_init.number, '7', sizeof settings.modem_init.number);
  std::memset(settings.modem_init.clear, 'Z', sizeof settings.modem_init.clear);
  Copy_Modem_Defaults_To_Net_Struct();
  EXPECT_EQ(std::strlen(net.modem_init.number), sizeof net.modem_init.number - 1);
  EXPECT_EQ(std::strlen(net.modem_init.clear), sizeof net.modem_init.clear - 1);
  EXPECT_STREQ(net.modem_init.init, "AT &K0 M1 &D2");
  EXPECT_EQ(net.modem_init.tone_dialing, 1);
}

TEST_F(SerialSettingsTest, EachKindSetsTheGameTypeAndTheConnection) {
  struct Case {
    std::uint8_t kind;
    std::uint8_t game, link;
  } const cases[] = {
      {MP_KIND_NETWORK, GAME_NETWORK, NET_LINK_IPX},
      {MP_KIND_MODEM, GAME_MODEM, NET_LINK_MODEM},
      {MP_KIND_NULL_MODEM, GAME_MODEM, NET_LINK_NULL_MODEM},
  };
  for (const Case& c : cases) {
    settings.multiplayer_connection = c.kind;
    Set_Multi_Player_Game_Type();
    EXPECT_EQ(game_type, c.game) << int{c.kind};
    EXPECT_EQ(net.link_kind, c.link) << int{c.kind};
  }
  // Hot-seat leaves the connection as it was.
  net.link_kind = NET_LINK_NULL_MODEM;
  settings.multiplayer_connection = MP_KIND_HOTSEAT;
  Set_Multi_Player_Game_Type();
  EXPECT_EQ(game_type, GAME_HOTSEAT);
  EXPECT_EQ(net.link_kind, NET_LINK_NULL_MODEM);
}

// The load choice of the menu: only slots with a game of several humans
// count; none at all is said with the warning.
TEST_F(SerialSettingsTest, SavedGamesOfSeveralHumansAreFoundAndTheirAbsenceSaid) {
  fixture::New_Galaxy(3);
  std::uint8_t flags[NUM_SAVE_SLOTS];
  Start_Service_Log();
  game_type = GAME_SINGLE;
  ASSERT_EQ(Save_Game(1), 1);
  EXPECT_EQ(Valid_Net_Games(flags), 0);
  for (std::uint8_t f : flags) EXPECT_EQ(f, 0);
  const auto warnings = Service_Calls("Warning_Box");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, Q_Message(QS_NO_MULTIPLAYER_SAVES));
  game_type = GAME_HOTSEAT;
  ASSERT_EQ(Save_Game(4), 1);
  game_type = GAME_MODEM;
  ASSERT_EQ(Save_Game(6), 1);
  Start_Service_Log();
  EXPECT_EQ(Valid_Net_Games(flags), 1);
  EXPECT_TRUE(Service_Calls("Warning_Box").empty());
  const std::uint8_t want[NUM_SAVE_SLOTS] = {0, 0, 0, 0, GAME_HOTSEAT, 0, GAME_MODEM, 0, 0, 0};
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) EXPECT_EQ(flags[slot], want[slot]) << slot;
}

// Three empires, 0 and 2 humans of a hot-seat game; no hand at the machine
// (the first human still to play is taken).
class HotseatChoiceTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(3);
    for (int p = 0; p < 3; ++p) {
      const int home = fixture::Add_Star(100 + 80 * p, 100 + 40 * p);
      const int planet_index = fixture::Add_Planet(home);
      fixture::Add_Colony(p, planet_index, 3);
      player[p].home_planet = static_cast<std::int16_t>(planet_index);
    }
    player[2].objective = OBJECTIVE_HUMAN;
    game_type = GAME_HOTSEAT;
    plat::set_input_ended(true);
  }
  void TearDown() override {
    plat::set_input_ended(false);
    fixture::GalaxyTest::TearDown();
  }
};

TEST_F(HotseatChoiceTest, StatusTellsHumansToPlayFromFinishedOnes) {
  player[0].turn_done = 1;
  EXPECT_EQ(Hotseat_Player_Status(0), 1);
  EXPECT_EQ(Hotseat_Player_Status(1), 0);  // a computer player
  EXPECT_EQ(Hotseat_Player_Status(2), 2);
  player[2].eliminated = 1;
  EXPECT_EQ(Hotseat_Player_Status(2), 0);
  EXPECT_EQ(Hotseat_Player_Status(-1), 0);
  EXPECT_EQ(Hotseat_Player_Status(3), 0);  // not in the game
  EXPECT_EQ(Hotseat_Player_Status(MAX_PLAYERS), 0);
}

TEST_F(HotseatChoiceTest, TheNextHumanToPlayGetsTheTurn) {
  player[0].turn_done = 1;
  PLAYER_NUM = 0;
  Hotseat_Select_Player();
  EXPECT_EQ(PLAYER_NUM, 2);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(return_screen, SCREEN_HOTSEAT_SELECT);
  EXPECT_EQ(game_type, GAME_HOTSEAT);
}

TEST_F(HotseatChoiceTest, WhenEveryHumanIsDoneTheTurnIsComputed) {
  player[0].turn_done = 1;
  player[2].turn_done = 1;
  PLAYER_NUM = 2;
  current_screen = SCREEN_HOTSEAT_SELECT;
  Hotseat_Select_Player();
  EXPECT_EQ(current_screen, SCREEN_NEXT_TURN);
  EXPECT_EQ(return_screen, SCREEN_HOTSEAT_SELECT);
  EXPECT_EQ(game_type, GAME_HOTSEAT);
}

TEST_F(HotseatChoiceTest, TheLastLivingHumanPlaysOnAlone) {
  player[0].eliminated = 1;
  player[2].turn_done = 1;
  PLAYER_NUM = 0;
  Hotseat_Select_Player();
  EXPECT_EQ(game_type, GAME_SINGLE);
  EXPECT_EQ(PLAYER_NUM, 2);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
}

TEST_F(HotseatChoiceTest, BannersOfEveryRaceAndColourAreDistinctEntries) {
  player[0].race = 12;
  player[0].banner = 7;
  EXPECT_EQ(Mp_Large_Banner_Entry(0), 46 + 12 * 8 + 7);
  EXPECT_EQ(Mp_Small_Banner_Entry(0), 150 + 12 * 8 + 7);
  // A custom race shows the first race's banners, within the large ones.
  player[0].race = 13;
  EXPECT_LT(Mp_Large_Banner_Entry(0), 150);
  EXPECT_LT(Mp_Small_Banner_Entry(0), 254);
}

}  // namespace
