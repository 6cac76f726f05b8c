// This process's game as station 1 of an in-memory hub, player 0 of three
// humans; the other two machines (players 1 and 2) are bare links that
// record what reaches them and send what a peer (sound or hostile) would.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/modem/modem.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/messages.h"
#include "game/services/diplomacy.h"
#include "platform/serial.h"
#include "tests/engine/net/hub_stations.h"
#include "tests/support/galaxy.h"
#include "tests/support/partial_game_loads.h"
#include "tests/support/standin_data.h"

namespace nettest {

using Bytes = std::vector<std::uint8_t>;

// A record's bytes, as a message carries it.
template <class T>
Bytes Of(const T& value) {
  Bytes b(sizeof value);
  std::memcpy(b.data(), &value, sizeof value);
  return b;
}

// A game's header as its set-up host sends it: the machines seated in turn
// (the rest none), the number of players and this program's version.
inline s_net_header Header(std::int32_t setup_host, std::initializer_list<std::int32_t> net_ids,
                           int players) {
  s_net_header h{};
  h.setup_host = setup_host;
  h.humans = static_cast<std::uint16_t>(net_ids.size());
  int i = 0;
  for (const std::int32_t id : net_ids) h.net_ids[i++] = id;
  h.settings[NET_HEADER_PLAYERS_BYTE] = static_cast<std::uint8_t>(players);
  std::strncpy(h.build_date, NET_VERSION_TEXT, sizeof h.build_date - 1);
  return h;
}

// Three stations of the hub started as 1, 2 and 3, the first this process's
// game's: its link in use (held by *use) and heard through the game's
// callback, the network layer of a set-up before its lobby game.
inline void Start_Network_Of_Three(Hub_Stations& hub, Net_Link* game, Net_Link* b, Net_Link* c,
                                   std::unique_ptr<Use_Net_Link>* use) {
  ASSERT_EQ(hub.Start(game, 1), 1);
  ASSERT_EQ(hub.Start(b, 2), 1);
  ASSERT_EQ(hub.Start(c, 3), 1);
  use->reset();  // the one held before hands back its own link, not this one
  *use = std::make_unique<Use_Net_Link>(game);
  game->userRecFunc = Receive_Message;
  // The stations settle their ids.
  for (int i = 0; i < 60; ++i) {
    Net_Update();
    hub.Run(0.05);
  }
  ASSERT_EQ(Net_Host_ID(), 1);
  game_type = GAME_NETWORK;
  net.link_kind = NET_LINK_IPX;
}

// Once this process's game station is in use and hears through the game's
// callbacks: every station hears the others' game (the game's station is
// pumped by the game, the others by the hub), and the turn runs with these
// humans, player p at machine p + 1 and player 0 here.
inline void Settle_Running_Game(Hub_Stations& hub, int humans) {
  for (int i = 0; i < 60; ++i) {
    Net_Update();
    hub.Run(0.05);
  }
  game_type = GAME_NETWORK;
  net.link_kind = NET_LINK_IPX;
  net.my_net_id = 1;
  net.link_open = 1;
  net.living_humans = static_cast<std::uint8_t>(humans);
  net.net_phase = NET_PHASE_RUNNING;
  Net_Init_Host_Election();
  for (int p = 0; p < humans; ++p) {
    player[p].objective = OBJECTIVE_HUMAN;
    player[p].net_user_id = static_cast<std::int16_t>(p + 1);
  }
  PLAYER_NUM = 0;
}

// A joiner's set-up once the header came from its set-up host, station 2
// at empire 0: this machine is station 1, seated at empire 1.
inline void Seat_Joiner_Of_Station_Two() {
  net.link_open = 1;
  net.my_net_id = 1;
  net.setup_host_id = 2;
  player[0].net_user_id = 2;
  player[1].net_user_id = 1;
  PLAYER_NUM = 1;
}

// The other end of a modem call on 127.0.0.1: its modem at COM1, a TCP
// line on a free port, the network record holding its number to dial from
// this game's modem at COM2; with answer, its modem waits for the call.
inline void Modem_Line_To(Hub_Stations& hub, Net_Link* other, bool answer) {
  const int port = Free_Tcp_Port();
  ASSERT_NE(port, 0);
  plat::net::serial_options().first_port = static_cast<std::uint16_t>(port);
  ASSERT_TRUE(hub.Open_Modem(other, 0));
  std::memset(&net.modem_init, 0, sizeof net.modem_init);
  std::strcpy(net.modem_init.clear, "ATZ");
  std::strcpy(net.modem_init.init, "AT &K0 M1 &D2");
  std::snprintf(net.modem_init.number, sizeof net.modem_init.number, "127.0.0.1:%d", port);
  net.modem_init.tone_dialing = 1;
  net.modem_comm.port_number = 1;
  if (answer) {
    Use_Net_Link use(other);
    ASSERT_EQ(Modem_Reset(&net.modem_init), 1);
    ASSERT_EQ(Modem_Answer(), 1);
  }
}

// The weapon the grid battles' warships carry: a beam of 40 damage.
constexpr int kBeam = 10;

// A battle on the grid between humans 0 and 1, at war: the stand-in set
// beside the game, and the technology and texts the battle reads.
inline void Humans_At_War_On_The_Grid() {
  test::Link_Standin_Data(testenv::Game_Dir());
  Init_Tech();
  Load_Lumo_Strings();
  settings.strategic_combat = 0;
  settings.option_toggle_13 = 0;
  fixture::Meet(0, 1);
  player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
}

class Hub_Game_Test : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(3);
    hub_ = std::make_unique<Hub_Stations>();
    game_ = hub_->Add();
    b_ = hub_->Add();
    c_ = hub_->Add();
    ASSERT_EQ(hub_->Start(game_, 1), 1);
    ASSERT_EQ(hub_->Start(b_, 2), 1);
    ASSERT_EQ(hub_->Start(c_, 3), 1);
    for (Net_Link* s : {game_, b_, c_}) {
      Use_Net_Link use(s);
      ASSERT_EQ(Net_Create_Game(0, "Game", 3, "", ""), 1);
    }
    use_ = std::make_unique<Use_Net_Link>(game_);
    // The game's station hears through the game's callbacks.
    game_->userRecFunc = Receive_Message;
    Net_Set_Lost_Callback(Net_Peer_Lost);
    Settle_Running_Game(*hub_, 3);
  }
  void TearDown() override {
    use_.reset();
    hub_.reset();
    fixture::GalaxyTest::TearDown();
  }
  // Sends from a bare station to the game (id 1) and lets it arrive.
  void From(Net_Link* s, std::uint16_t id, const Bytes& data) {
    {
      Use_Net_Link use(s);
      ASSERT_EQ(Net_Send_Message(1, id, data.data(), static_cast<std::uint16_t>(data.size())), 1);
    }
    Settle();
  }
  // Pumps the game's link until nothing is on its way.
  void Settle() {
    hub_->Run_Until(
        [&] {
          Net_Update();
          Use_Net_Link b(b_);
          const bool b_idle = Net_Is_Sending() == 0;
          Use_Net_Link c(c_);
          return b_idle && Net_Is_Sending() == 0;
        },
        10);
    {
      Use_Net_Link game(game_);
      hub_->Run_Until(
          [&] {
            Net_Update();
            return Net_Is_Sending() == 0;
          },
          10);
    }
    for (int i = 0; i < 20; ++i) {
      Net_Update();
      hub_->Run(0.05);
    }
  }
  std::vector<std::uint16_t> Ids(Net_Link* s) {
    std::vector<std::uint16_t> ids;
    for (const auto& r : hub_->Inbox(s)) ids.push_back(r.id);
    return ids;
  }
  // The galaxy's empires hold no colonies: the messages, not the rules, are
  // under test, so the images they carry are loaded as partial games.
  testenv::Partial_Game_Loads partial_game_;
  std::unique_ptr<Hub_Stations> hub_;
  Net_Link* game_ = nullptr;
  Net_Link* b_ = nullptr;
  Net_Link* c_ = nullptr;
  std::unique_ptr<Use_Net_Link> use_;
};

}  // namespace nettest
