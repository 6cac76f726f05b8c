// The set-up screens' flows on an in-memory hub, where no human can answer:
// this process is the set-up host (or a joiner), the other stations bare
// links whose scripted steps (run in the set-up's waits) join the lobby
// game and send what a joiner or a host would. Every wait is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/keybdjoy/key_words.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/modem/modem.h"
#include "engine/net/netapi.h"
#include "engine/net/pdu.h"
#include "engine/net/station.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/setup/common.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/turn.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/serial.h"
#include "tests/engine/net/hub_stations.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/galaxy.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

using nettest::Bytes;
using nettest::Hub_Stations;
using nettest::Of;

class NetSetupFlowTest : public fixture::GalaxyTest {
 protected:
  // The host draws the galaxy it makes.
  testenv::HeadlessOptions Options() const override {
    testenv::HeadlessOptions o = fixture::GalaxyTest::Options();
    o.video = true;
    return o;
  }
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::Provide_Design_Archives();
    // The set-up's texts, so that the boxes asked can be told apart.
    std::filesystem::copy(test::Standin_Data() + "/lstring0.lbx",
                          testenv::Game_Dir() + "/lstring0.lbx",
                          std::filesystem::copy_options::overwrite_existing);
    Load_Lumo_Strings();
    ASSERT_STRNE(Module_String(LS_really_start_with_only_1_msg), "");
    fixture::New_Galaxy(3);
    plat::set_input_ended(true);
    hub_ = std::make_unique<Hub_Stations>();
    game_ = hub_->Add();
    b_ = hub_->Add();
    c_ = hub_->Add();
    current_ = this;
    net_wait_step = Step;
    net_answer_wait_seconds = 5;
    net_setup_wait_seconds = 20;
    Start_Service_Log();
  }
  void TearDown() override {
    use_.reset();
    hub_.reset();
    current_ = nullptr;
    plat::set_input_ended(false);
    fixture::GalaxyTest::TearDown();
  }
  // The game's link selected until the test ends. The one held before is
  // let go first: a selection made while another is held would hand the
  // older one back when it ends, and with it a link the hub has freed.
  void Use_Game_Link() {
    use_.reset();
    use_ = std::make_unique<Use_Net_Link>(game_);
  }
  // The game's station on the network hub, its link this process's.
  void Network() { nettest::Start_Network_Of_Three(*hub_, game_, b_, c_, &use_); }
  // The game's station at one end of a null-modem cable, b_ at the other.
  // The game's end opens its link in its set-up.
  void Cable() {
    plat::net::serial_pair(&game_->modem.test_port, &b_->modem.test_port);
    ASSERT_TRUE(hub_->Open_Serial_End(b_, false));
    // The game's end is pumped by the hub while a bare end sends.
    hub_->Resume(game_);
    Use_Game_Link();
    game_type = GAME_MODEM;
    net.link_kind = NET_LINK_NULL_MODEM;
  }
  // The game's modem at COM2 and b_'s at COM1, each a TCP line on
  // 127.0.0.1; the number to dial is b_'s line. With answer, b_'s modem
  // waits for the call.
  void Modems(bool answer) {
    nettest::Modem_Line_To(*hub_, b_, answer);
    hub_->Resume(game_);
    Use_Game_Link();
    game_type = GAME_MODEM;
    net.link_kind = NET_LINK_MODEM;
  }
  void Send_From(Net_Link* s, std::int16_t to, std::uint16_t id, const Bytes& data) {
    Use_Net_Link use(s);
    Net_Send_Message(to, id, data.data(), static_cast<std::uint16_t>(data.size()));
  }
  // A bare station joins the lobby game once it is listed.
  void Join_Lobby(Net_Link* s, bool* joined) {
    if (*joined) return;
    Use_Net_Link use(s);
    if (Net_Update_Game_List() > 0 && Net_Join_Game(Net_Get_Game_Name(0), "", "") == 1) {
      *joined = true;
    }
  }
  // Station c joins the lobby first and falls silent there (the host
  // counts it, nothing reaches it); then b joins. False until c is in.
  bool Join_Lobby_C_Held_First(bool* b_in, bool* c_in) {
    if (!*c_in) {
      Join_Lobby(c_, c_in);
      if (*c_in) hub_->Silence(c_);
      return false;
    }
    Join_Lobby(b_, b_in);
    return true;
  }
  bool Got(Net_Link* s, std::uint16_t id) {
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == id) return true;
    }
    return false;
  }
  const nettest::Received* Last(Net_Link* s, std::uint16_t id) {
    const nettest::Received* found = nullptr;
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == id) found = &r;
    }
    return found;
  }
  // Whether the host's word that the race (or colour) is the player's
  // reached the station.
  bool Granted(Net_Link* s, std::uint16_t id, int value, int who) {
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == id && r.data.size() >= 2 && r.data[0] == value && r.data[1] == who) return true;
    }
    return false;
  }
  // A joiner's record once race 2 and colour 3 are its own, to the host.
  void Send_Record_Of_Race_Two(Net_Link* s) {
    s_player own{};
    own.race = 2;
    own.banner = 3;
    std::strncpy(own.race_name, "Two", sizeof own.race_name - 1);
    Send_From(s, 1, MSG_PLAYER_RECORD, Of(own));
  }
  // Station b as a joiner once the header came: it asks for race 2 and
  // colour 3, and sends its record once both are granted.
  void Joiner_B_Takes_Race_Two(bool* asked, bool* recorded) {
    if (*recorded || !Got(b_, MSG_HEADER)) return;
    if (!*asked) {
      *asked = true;
      Send_From(b_, 1, MSG_RACE_ASK, {2});
      Send_From(b_, 1, MSG_BANNER_ASK, {3});
    }
    if (!Granted(b_, MSG_RACE, 2, 1) || !Granted(b_, MSG_BANNER, 3, 1)) return;
    *recorded = true;
    Send_Record_Of_Race_Two(b_);
  }
  bool Asked(const char* box, int text) {
    for (const s_service_call& c : Service_Calls(box)) {
      if (c.text == Module_String(text)) return true;
    }
    return false;
  }
  // Station b makes a game of its own; once this machine is in it, b sends
  // it this header as its set-up host, and then() follows the send.
  void Host_Elsewhere_Sends(const s_net_header& header, std::function<void()> then = {}) {
    {
      Use_Net_Link use(b_);
      ASSERT_EQ(Net_Create_Game(NET_GAME_ID, "Theirs", 8, "", "myname"), 1);
    }
    peer_step_ = [this, header, then] {
      if (header_sent_) return;
      {
        Use_Net_Link use(b_);
        if (Net_Get_Users(nullptr) < 2) return;
      }
      header_sent_ = true;
      Send_From(b_, 1, MSG_HEADER, Of(header));
      if (then) then();
    };
  }
  // A frame of the set-up's waits: the pump runs, as on the waiting
  // screen, and the bare stations take their steps.
  static void Step() {
    NetSetupFlowTest& t = *current_;
    Qov_Update();
    Net_Update();
    t.hub_->Run(0.05);
    if (t.peer_step_) t.peer_step_();
  }

  std::unique_ptr<Hub_Stations> hub_;
  Net_Link* game_ = nullptr;
  Net_Link* b_ = nullptr;
  Net_Link* c_ = nullptr;
  std::unique_ptr<Use_Net_Link> use_;
  std::function<void()> peer_step_;
  bool header_sent_ = false;
  static NetSetupFlowTest* current_;
};
NetSetupFlowTest* NetSetupFlowTest::current_ = nullptr;

TEST_F(NetSetupFlowTest, AHostAloneIsAskedAndWithoutAnAnswerTheSetUpEnds) {
  Network();
  settings.num_players = 3;
  net_setup_wait_seconds = 2;
  EXPECT_EQ(Start_Net_Screen(), 0);
  EXPECT_TRUE(Asked("Confirmation_Box", LS_really_start_with_only_1_msg));
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.net_phase, NET_PHASE_NONE);
  EXPECT_EQ(net.link_open, 0);
  EXPECT_FALSE(net_setting_up);
}

// The set-up host opens its game in the lobby under the settings' name;
// without one, under the name the load page gave a saved game; without
// either, under a new game's name from the clock.
TEST_F(NetSetupFlowTest, TheHostOpensItsGameUnderItsName) {
  const struct {
    const char* settings_name;
    const char* load_page_name;
    const char* opened;  // its first bytes
    std::size_t length;
  } cases[] = {{"Mine", "", "Mine", 4}, {"", "JuxIIc", "JuxIIc", 6}, {"", "", "Jux II", 7}};
  Network();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    std::snprintf(settings.game_name, sizeof settings.game_name, "%s", c.settings_name);
    std::snprintf(net.lobby_name, sizeof net.lobby_name, "%s", c.load_page_name);
    ASSERT_EQ(Open_Net_Link(true), 1);
    EXPECT_EQ(std::strncmp(game_->globalGameID, c.opened, std::strlen(c.opened)), 0);
    EXPECT_EQ(std::strlen(game_->globalGameID), c.length);
    Qov_Net_Uninit();
  }
}

TEST_F(NetSetupFlowTest, AJoinerThatTheHeaderDoesNotNameHasNoSlot) {
  Network();
  // Its header names station 3 and leaves the other entries empty.
  Host_Elsewhere_Sends(nettest::Header(2, {2, 3}, 3));
  EXPECT_EQ(Join_Net_Screen(), 0);
  EXPECT_TRUE(header_sent_);
  EXPECT_TRUE(Asked("Message_Box", LS_no_more_player_slots_error));
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.net_phase, NET_PHASE_NONE);
  EXPECT_EQ(net.link_open, 0);
  EXPECT_EQ(+player[0].net_user_id, NET_ID_NONE);
}

// The set-up host is lost after its header, before the whole game came:
// the joiner goes back to the multiplayer menu with the word of a lost
// machine and its link closed.
TEST_F(NetSetupFlowTest, AJoinerWhoseSetUpHostIsLostGoesBackToTheMenu) {
  Network();
  Host_Elsewhere_Sends(nettest::Header(2, {2, 1}, 2), [this] {
    hub_->Run(0.05);
    hub_->Silence(b_);
  });
  EXPECT_EQ(Join_Net_Screen(), 0);
  EXPECT_TRUE(header_sent_);
  EXPECT_TRUE(Asked("Message_Box", LS_lost_net_user_error));
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.net_phase, NET_PHASE_NONE);
  EXPECT_EQ(net.link_open, 0);
  EXPECT_FALSE(net_setting_up);
}

// A new game of three: the lobby fills (no start field needed), the host
// takes the first race and colour, station 2 asks for the host's race and
// colour (refused, as it hears) and then for free ones, and sends its
// record; station 3 sends a record of a race never granted and so gets no
// seat. Station 2 receives the whole game.
TEST_F(NetSetupFlowTest, AFullLobbyStartsAndEachJoinerGetsWhatTheHostGrants) {
  test::Copy_Standin_Data(testenv::Game_Dir());
  Network();
  settings.num_players = 3;
  net_setup_wait_seconds = 30;
  bool b_in = false, c_in = false, asked = false, recorded = false;
  peer_step_ = [&] {
    Join_Lobby(b_, &b_in);
    Join_Lobby(c_, &c_in);
    if (!Got(b_, MSG_HEADER) || !Got(c_, MSG_HEADER)) return;
    if (!asked) {
      asked = true;
      Send_From(b_, 1, MSG_RACE_ASK, {0});
      Send_From(b_, 1, MSG_BANNER_ASK, {0});
      Send_From(b_, 1, MSG_RACE_ASK, {2});
      Send_From(b_, 1, MSG_BANNER_ASK, {3});
      s_player stranger{};
      stranger.race = 5;
      stranger.banner = 5;
      Send_From(c_, 1, MSG_PLAYER_RECORD, Of(stranger));
    }
    // Like a joiner's race screen, station 2 sends its record once it has
    // heard its race and colour granted.
    if (!recorded && Granted(b_, MSG_RACE, 2, 1) && Granted(b_, MSG_BANNER, 3, 1)) {
      recorded = true;
      Send_Record_Of_Race_Two(b_);
    }
  };
  ASSERT_EQ(Start_Net_Screen(), 1);
  EXPECT_FALSE(Asked("Confirmation_Box", LS_really_start_with_only_1_msg));
  EXPECT_TRUE(recorded);
  EXPECT_EQ(PLAYER_NUM, 0);
  EXPECT_EQ(NUM_PLAYERS, 3);
  EXPECT_EQ(net.living_humans, 2);
  EXPECT_EQ(player[0].race, 0);
  EXPECT_EQ(player[0].banner, 0);
  EXPECT_EQ(player[1].race, 2);
  EXPECT_EQ(player[1].banner, 3);
  EXPECT_EQ(+player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(+player[1].net_user_id, 2);
  EXPECT_NE(+player[2].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
  // Station 2 heard the grants: the host's race and its own.
  hub_->Run_Until([&] { return Got(b_, MSG_IMAGE_CHUNK); }, 10);
  std::vector<std::pair<int, int>> races;
  for (const auto& r : hub_->Inbox(b_)) {
    if (r.id == MSG_RACE) races.emplace_back(r.data[0], r.data[1]);
  }
  // In whatever order the pump served the players; player 1 never had
  // another race.
  const auto heard = [&](int race, int who) {
    return std::count(races.begin(), races.end(), std::make_pair(race, who));
  };
  EXPECT_GE(heard(0, 0), 1);
  EXPECT_GE(heard(2, 1), 1);
  for (const auto& [race, who] : races) EXPECT_TRUE(who != 1 || race == 2) << race;
  EXPECT_TRUE(Got(b_, MSG_IMAGE_COUNT));
  // Every grant came before the game.
  const auto& in = hub_->Inbox(b_);
  const auto image = std::find_if(
      in.begin(), in.end(), [](const nettest::Received& r) { return r.id == MSG_IMAGE_COUNT; });
  const auto late = std::find_if(image, in.end(), [](const nettest::Received& r) {
    return r.id == MSG_RACE || r.id == MSG_BANNER;
  });
  EXPECT_TRUE(late == in.end());
}

// A lobby that fills past the game's humans at once (two machines joining
// together for the last seat): the machine without a seat hears the header
// too, which names it nowhere, so that it leaves with the word that the
// game has no place for it instead of waiting for a header that never
// comes.
TEST_F(NetSetupFlowTest, AMachineTheLobbyCannotSeatIsToldByTheHeader) {
  test::Copy_Standin_Data(testenv::Game_Dir());
  Network();
  settings.num_players = 2;
  net_setup_wait_seconds = 30;
  bool b_in = false, c_in = false, asked = false, recorded = false;
  peer_step_ = [&] {
    Join_Lobby(b_, &b_in);
    Join_Lobby(c_, &c_in);
    Joiner_B_Takes_Race_Two(&asked, &recorded);
  };
  ASSERT_EQ(Start_Net_Screen(), 1);
  ASSERT_TRUE(b_in && c_in);
  EXPECT_EQ(+player[1].net_user_id, 2);
  EXPECT_TRUE(hub_->Run_Until([&] { return Got(c_, MSG_HEADER); }, 10));
  const nettest::Received* told = Last(c_, MSG_HEADER);
  ASSERT_NE(told, nullptr);
  ASSERT_EQ(told->data.size(), sizeof(s_net_header));
  s_net_header h;
  std::memcpy(&h, told->data.data(), sizeof h);
  for (int p = 0; p < MAX_PLAYERS; ++p) EXPECT_NE(std::int32_t{h.net_ids[p]}, 3) << p;
  EXPECT_EQ(std::int32_t{h.net_ids[0]}, 1);
  EXPECT_EQ(std::int32_t{h.net_ids[1]}, 2);
  EXPECT_FALSE(Got(c_, MSG_IMAGE_COUNT));
}

// A station, at a socket of its own on the hub, that says in its
// keep-alives that it is in the host's game, every second, once the host
// has made it; with greet, it answers the game's greeting as a link does,
// and no message. It speaks from the platform's poll while it lives.
class Mute_Member {
 public:
  Mute_Member(Hub_Stations& hub, const Net_Link* game, bool greet)
      : port_(hub.hub().open()), game_(game), greet_(greet) {
    current_ = this;
    hook_ = plat::add_poll_hook(Speak);
  }
  ~Mute_Member() {
    plat::remove_poll_hook(hook_);
    current_ = nullptr;
  }
  Mute_Member(const Mute_Member&) = delete;
  Mute_Member& operator=(const Mute_Member&) = delete;
  static constexpr std::uint16_t kId = 9;

 private:
  static void Speak() {
    Mute_Member* m = current_;
    if (m == nullptr || Same_Game_Name(m->game_->globalGameID, netLobby)) return;
    plat::net::Datagram d;
    while (m->port_->receive(&d)) {
      const Bytes answer = nettest::Greeting_Answer(d.bytes, kId, m->game_->globalGameID);
      if (m->greet_ && !answer.empty()) m->port_->send(d.from, answer.data(), answer.size());
    }
    if (plat::clock::now_us() < m->next_) return;
    m->next_ = plat::clock::now_us() + 1000000;
    PDUKeepAliveType ka{};
    ka.header.PDUType = PDU_KEEP_ALIVE;
    ka.header.PDULength = sizeof ka;
    ka.header.sourceHost = kId;
    ka.header.destinationType = NET_EVERY_STATION;
    std::memcpy(ka.header.gameName, m->game_->globalGameID, NET_GAME_NAME_LENGTH);
    ka.open = 1;
    ka.commInitTime = 1;
    m->port_->broadcast(reinterpret_cast<const std::uint8_t*>(&ka), sizeof ka);
  }
  std::unique_ptr<plat::net::Datagram_Port> port_;
  const Net_Link* game_;
  bool greet_;
  std::uint64_t next_ = 0;
  int hook_ = 0;
  static inline Mute_Member* current_ = nullptr;
};

// A member of the host's lobby game that answers its greeting but never
// speaks the set-up holds the host up no longer than the link's silence
// limit: it is seated, given up when the header finds no answer, and the
// game starts with the joiner that answers, who gets the whole game.
TEST_F(NetSetupFlowTest, AMuteLobbyMemberHoldsTheHostUpOnlyForTheSilenceLimit) {
  test::Copy_Standin_Data(testenv::Game_Dir());
  Network();
  Net_Set_Silence_Limit(5);
  settings.num_players = 3;
  net_setup_wait_seconds = 60;
  auto mute = std::make_unique<Mute_Member>(*hub_, game_, true);
  bool b_in = false, asked = false, recorded = false;
  peer_step_ = [&] {
    Join_Lobby(b_, &b_in);
    Joiner_B_Takes_Race_Two(&asked, &recorded);
  };
  const std::uint64_t from = plat::clock::now_us();
  const int started = Start_Net_Screen();
  const double seconds = static_cast<double>(plat::clock::now_us() - from) / 1e6;
  mute.reset();
  ASSERT_EQ(started, 1);
  EXPECT_LT(seconds, 25);
  EXPECT_TRUE(recorded);
  EXPECT_EQ(net.living_humans, 2);
  EXPECT_EQ(+player[1].net_user_id, 2);
  EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
  EXPECT_NE(+player[2].objective, OBJECTIVE_HUMAN);
  EXPECT_TRUE(hub_->Run_Until([&] { return Got(b_, MSG_IMAGE_CHUNK); }, 10));
}

// A program on the network, from a socket of its own and with an id of its
// own, names the host's game in its keep-alives from the moment the host
// has made it, and answers nothing. It is no machine of the game: the
// lobby fills with the joiner that comes after it, who takes the second
// seat and gets the whole game; the header seats the stranger nowhere and
// nothing of the set-up goes to it.
TEST_F(NetSetupFlowTest, AStrangerNamingTheHostsGameTakesNoSeat) {
  test::Copy_Standin_Data(testenv::Game_Dir());
  Network();
  settings.num_players = 2;
  net_setup_wait_seconds = 30;
  auto stranger = std::make_unique<Mute_Member>(*hub_, game_, false);
  // The joiner comes once the stranger has named the game for a while.
  bool b_in = false, asked = false, recorded = false;
  std::uint64_t named_from = 0;
  peer_step_ = [&] {
    if (Same_Game_Name(game_->globalGameID, netLobby)) return;
    if (named_from == 0) named_from = plat::clock::now_us();
    if (plat::clock::now_us() - named_from < 3000000) return;
    Join_Lobby(b_, &b_in);
    Joiner_B_Takes_Race_Two(&asked, &recorded);
  };
  const int started = Start_Net_Screen();
  stranger.reset();
  ASSERT_EQ(started, 1);
  EXPECT_TRUE(recorded);
  EXPECT_EQ(net.living_humans, 2);
  EXPECT_EQ(+player[0].net_user_id, 1);
  EXPECT_EQ(+player[1].net_user_id, 2);
  for (int p = 0; p < MAX_PLAYERS; ++p) EXPECT_NE(+player[p].net_user_id, Mute_Member::kId) << p;
  EXPECT_TRUE(hub_->Run_Until([&] { return Got(b_, MSG_IMAGE_CHUNK); }, 10));
  const nettest::Received* header = Last(b_, MSG_HEADER);
  ASSERT_NE(header, nullptr);
  s_net_header h{};
  ASSERT_EQ(header->data.size(), sizeof h);
  std::memcpy(&h, header->data.data(), sizeof h);
  for (int p = 0; p < MAX_PLAYERS; ++p) EXPECT_NE(std::int32_t{h.net_ids[p]}, Mute_Member::kId);
}

// A keep-alive of a station of the lobby with this id and start time.
void Claim_Id(plat::net::Datagram_Port* port, int id, std::uint32_t start) {
  PDUKeepAliveType ka{};
  ka.header.PDUType = PDU_KEEP_ALIVE;
  ka.header.PDULength = sizeof ka;
  ka.header.sourceHost = static_cast<std::uint16_t>(id);
  ka.header.destinationType = NET_EVERY_STATION;
  std::memcpy(ka.header.gameName, netLobby, sizeof netLobby);
  ka.commInitTime = start;
  port->broadcast(reinterpret_cast<const std::uint8_t*>(&ka), sizeof ka);
}

// A program on the network claims the set-up host's id, from a port of its
// own and with the oldest start time there is, from the moment the host has
// made its game: the host keeps its id, every machine knows it by it, and
// the game starts.
TEST_F(NetSetupFlowTest, AStrangersClaimToTheHostsIdDoesNotStopTheSetUp) {
  test::Copy_Standin_Data(testenv::Game_Dir());
  Network();
  settings.num_players = 2;
  net_setup_wait_seconds = 30;
  const std::unique_ptr<plat::net::Datagram_Port> stranger = hub_->hub().open();
  bool b_in = false, asked = false, recorded = false;
  peer_step_ = [&] {
    if (!Same_Game_Name(game_->globalGameID, netLobby)) Claim_Id(stranger.get(), 1, 0);
    Join_Lobby(b_, &b_in);
    Joiner_B_Takes_Race_Two(&asked, &recorded);
  };
  ASSERT_EQ(Start_Net_Screen(), 1);
  EXPECT_TRUE(recorded);
  EXPECT_EQ(Net_Host_ID(), 1);
  EXPECT_EQ(net.my_net_id, 1);
  EXPECT_EQ(+player[0].net_user_id, 1);
  EXPECT_EQ(+player[1].net_user_id, 2);
  EXPECT_TRUE(hub_->Run_Until([&] { return Got(b_, MSG_IMAGE_CHUNK); }, 10));
}

// In the lobby the younger of two stations that hold one id gives it up;
// the game follows its link's id: its machine, the set-up host it is and
// its seat are known by the new one.
TEST_F(NetSetupFlowTest, TheGameFollowsItsLinksIdWhenItMoves) {
  Network();
  net.link_open = 1;
  Take_Link_Id();
  net.setup_host_id = net.my_net_id;
  player[0].net_user_id = net.my_net_id;
  ASSERT_EQ(net.my_net_id, 1);
  const std::unique_ptr<plat::net::Datagram_Port> older = hub_->hub().open();
  Claim_Id(older.get(), 1, 0);
  for (int i = 0; i < 20; ++i) Step();
  ASSERT_NE(Net_Host_ID(), 1);
  EXPECT_EQ(net.my_net_id, Net_Host_ID());
  EXPECT_EQ(net.setup_host_id, net.my_net_id);
  EXPECT_EQ(+player[0].net_user_id, net.my_net_id);
}

// A joiner's requests, answered by the host's word to every machine: a
// race the host gave another player is refused, a free one granted, a
// colour granted; a host that says nothing is waited for a bounded time.
TEST_F(NetSetupFlowTest, AJoinersRequestsAreGrantedOrRefusedByTheHostsWord) {
  Network();
  net_setting_up = true;
  net.link_open = 1;
  net.my_net_id = 1;
  net.setup_host_id = 2;
  net.net_phase = NET_PHASE_HEADER_IN;
  NUM_PLAYERS = 3;
  for (int p = 0; p < 3; ++p)
    player[p].net_user_id = static_cast<std::int16_t>(p == 0 ? 2 : p == 1 ? 1 : 3);
  PLAYER_NUM = 1;
  bool silent = false;
  std::size_t seen = 0;
  peer_step_ = [&] {
    const auto& in = hub_->Inbox(b_);
    for (; seen < in.size(); ++seen) {
      const auto& r = in[seen];
      if (silent) continue;
      // Race 4 goes to the host's own player, everything else to the asker.
      if (r.id == MSG_RACE_ASK) {
        Send_From(b_, 1, MSG_RACE, {r.data[0], static_cast<std::uint8_t>(r.data[0] == 4 ? 0 : 1)});
      }
      if (r.id == MSG_BANNER_ASK) Send_From(b_, 1, MSG_BANNER, {r.data[0], 1});
    }
  };
  EXPECT_EQ(Request_Race(4), 0);
  EXPECT_EQ(race_flag[4], 1);
  EXPECT_EQ(player[0].race, 4);
  EXPECT_EQ(Request_Race(4), 0);  // known taken: not even asked
  EXPECT_EQ(Request_Race(6), 1);
  EXPECT_EQ(player[1].race, 6);
  EXPECT_EQ(Request_Banner_Color(2), 1);
  EXPECT_EQ(player[1].banner, 2);
  EXPECT_EQ(Request_Banner_Color(2), 0);
  int asked = 0;
  for (const auto& r : hub_->Inbox(b_)) asked += r.id == MSG_RACE_ASK ? 1 : 0;
  EXPECT_EQ(asked, 2);
  silent = true;
  const std::uint64_t before = plat::clock::now_us();
  EXPECT_EQ(Request_Race(7), 0);
  EXPECT_LE(plat::clock::now_us() - before, (net_answer_wait_seconds + 1) * 1000000ull);
}

// A new game of three, started with two machines: station 3 named the
// lobby game before its start, but its machine was held up before it
// answered the game's greeting, and answers once the header has gone. It
// is counted in the game then, and the set-up host tells it at once, with
// the header (which names it nowhere), that the game has no seat for it,
// instead of leaving it on its joining page for the set-up's whole wait.
// The header goes to it once, and to station 2 no second time.
TEST_F(NetSetupFlowTest, AMachineCountedAfterTheHeaderHearsItHasNoSeat) {
  test::Copy_Standin_Data(testenv::Game_Dir());
  Network();
  settings.num_players = 3;
  net_setup_start_users = 2;
  bool b_in = false, c_in = false, asked = false, recorded = false;
  peer_step_ = [&] {
    if (!Join_Lobby_C_Held_First(&b_in, &c_in)) return;
    if (Got(b_, MSG_HEADER)) hub_->Resume(c_);
    Joiner_B_Takes_Race_Two(&asked, &recorded);
  };
  ASSERT_EQ(Start_Net_Screen(), 1);
  EXPECT_TRUE(recorded);
  EXPECT_EQ(net.living_humans, 2);
  EXPECT_EQ(+player[1].net_user_id, 2);
  EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
  ASSERT_TRUE(hub_->Run_Until(
      [&] {
        Qov_Update();
        return Got(c_, MSG_HEADER);
      },
      10));
  const nettest::Received* told = Last(c_, MSG_HEADER);
  s_net_header h{};
  ASSERT_EQ(told->data.size(), sizeof h);
  std::memcpy(&h, told->data.data(), sizeof h);
  for (int p = 0; p < MAX_PLAYERS; ++p) EXPECT_NE(std::int32_t{h.net_ids[p]}, 3) << p;
  EXPECT_EQ(std::int32_t{h.net_ids[1]}, 2);
  for (int i = 0; i < 40; ++i) {
    Qov_Update();
    hub_->Run(0.05);
  }
  const auto headers = [&](Net_Link* s) {
    int n = 0;
    for (const auto& r : hub_->Inbox(s)) n += r.id == MSG_HEADER ? 1 : 0;
    return n;
  };
  EXPECT_EQ(headers(c_), 1);
  EXPECT_EQ(headers(b_), 1);
  EXPECT_FALSE(Got(c_, MSG_IMAGE_COUNT));
}

// As above, station 3 counted once the header has gone. Then it leaves
// while the set-up goes on (falls silent until the host gives it up) and
// comes back, counted again: the header does not go to it a second time
// (each unanswered one would hold the host's sends up to the silence
// limit). Or it is counted only once the game has begun: it hears nothing
// of the set-up.
TEST_F(NetSetupFlowTest, AMachineCountedLateIsToldAtMostOnceAndOnlyInTheSetUp) {
  enum class Comes { kBackInTheSetUp, kInTheGame };
  for (const Comes comes : {Comes::kBackInTheSetUp, Comes::kInTheGame}) {
    SCOPED_TRACE(comes == Comes::kInTheGame ? "in the game" : "back in the set-up");
    TearDown();
    SetUp();
    test::Copy_Standin_Data(testenv::Game_Dir());
    Network();
    Net_Set_Silence_Limit(3);
    settings.num_players = 3;
    net_setup_start_users = 2;
    const auto counted = [] {
      std::uint8_t users[NET_MAXIMUM_STATIONS] = {};
      const int n = Net_Get_Users(users);
      return std::find(users, users + std::max(n, 0), 3) != users + std::max(n, 0);
    };
    enum class Step { kLate, kTold, kGone, kBack, kDone } step = Step::kLate;
    int frames_back = 0;
    bool b_in = false, c_in = false, asked = false, recorded = false;
    peer_step_ = [&] {
      if (!Join_Lobby_C_Held_First(&b_in, &c_in)) return;
      if (comes == Comes::kInTheGame) step = Step::kDone;
      if (step == Step::kLate && Got(b_, MSG_HEADER)) {
        hub_->Resume(c_);
        step = Step::kTold;
      } else if (step == Step::kTold && Got(c_, MSG_HEADER) && Net_Is_Sending() == 0) {
        hub_->Silence(c_);
        step = Step::kGone;
      } else if (step == Step::kGone && hostInDescStation(3) == nullptr) {
        hub_->Resume(c_);
        step = Step::kBack;
      } else if (step == Step::kBack && counted() && ++frames_back == 60) {
        step = Step::kDone;
      }
      if (step == Step::kDone) Joiner_B_Takes_Race_Two(&asked, &recorded);
    };
    ASSERT_EQ(Start_Net_Screen(), 1);
    EXPECT_TRUE(recorded);
    EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
    if (comes == Comes::kInTheGame) hub_->Resume(c_);
    for (int i = 0; i < 100; ++i) {
      Qov_Update();
      hub_->Run(0.05);
    }
    EXPECT_TRUE(counted());
    const auto headers = [&](Net_Link* s) {
      int n = 0;
      for (const auto& r : hub_->Inbox(s)) n += r.id == MSG_HEADER ? 1 : 0;
      return n;
    };
    EXPECT_EQ(headers(c_), comes == Comes::kInTheGame ? 0 : 1);
    EXPECT_EQ(headers(b_), 1);
  }
}

// A joiner receives the whole game from its set-up host, and Escape is
// read in the very frame the last chunk comes: the human asked to leave,
// and leaves without a word rather than go on into the game.
TEST_F(NetSetupFlowTest, EscapeReadAsTheLastChunkComesStillLeaves) {
  Network();
  std::vector<std::uint8_t> image;
  Build_Net_Game_Image(&image);
  Begin_Setup(NET_PHASE_BATTLES_OVER);
  nettest::Seat_Joiner_Of_Station_Two();
  // The set-up's frames read the keys.
  plat::set_input_ended(false);
  Init_Keyboard();
  struct Keyboard_Off {
    ~Keyboard_Off() { Disable_Keyboard(); }
  } keyboard_off;
  const auto chunks =
      static_cast<std::uint16_t>((image.size() + NET_CHUNK_SIZE - 1) / NET_CHUNK_SIZE);
  std::uint16_t sent = 0;
  bool counted = false, typed = false;
  // The host's messages go straight to the game's receiver, one a frame;
  // the last waits for the frame that read the Escape typed before it.
  const auto from_host = [](std::uint16_t id, const std::uint8_t* data, std::size_t n) {
    Receive_Message(2, id, static_cast<std::uint16_t>(n), data);
  };
  peer_step_ = [&] {
    if (!counted) {
      counted = true;
      from_host(MSG_IMAGE_COUNT, reinterpret_cast<const std::uint8_t*>(&chunks), sizeof chunks);
    } else if (sent + 1 < chunks) {
      from_host(MSG_IMAGE_CHUNK, image.data() + std::size_t{sent} * NET_CHUNK_SIZE, NET_CHUNK_SIZE);
      ++sent;
    } else if (sent + 1 == chunks && !typed) {
      typed = true;
      plat::kbd::key_event(KEY_ESC);
    } else if (sent + 1 == chunks && Setup_Escaped()) {
      const std::size_t at = std::size_t{sent} * NET_CHUNK_SIZE;
      from_host(MSG_IMAGE_CHUNK, image.data() + at, image.size() - at);
      ++sent;
    }
  };
  Start_Service_Log();
  EXPECT_FALSE(Receive_Whole_Game());
  EXPECT_EQ(sent, chunks);
  EXPECT_TRUE(Service_Calls("Message_Box").empty());
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.link_open, 0);
  EXPECT_FALSE(net_setting_up);
}

// A saved game of three human seats opened again on the network, to start
// with two machines: the host takes seat 0, station 2 is offered the seats
// first and gives its claim up, station 3 then takes seat 2; seat 1 goes to
// the computer. Had the claim given up still counted, the game would have
// started with station 2 unseated.
TEST_F(NetSetupFlowTest, AClaimGivenUpFreesTheSeatItCounted) {
  Network();
  for (int p = 0; p < 3; ++p) player[p].objective = OBJECTIVE_HUMAN;
  net_setup_start_users = 2;
  bool b_in = false, c_in = false, b_answered = false, c_answered = false;
  peer_step_ = [&] {
    Join_Lobby(b_, &b_in);
    if (b_in && !b_answered && Got(b_, MSG_PLAYER_RECORDS)) {
      b_answered = true;
      Send_From(b_, 1, MSG_SEAT_CLAIM, Of(std::int32_t{-1}));
    }
    // Station 3 comes once station 2 has given up.
    if (b_answered) Join_Lobby(c_, &c_in);
    if (c_in && !c_answered && Got(c_, MSG_PLAYER_RECORDS)) {
      c_answered = true;
      Send_From(c_, 1, MSG_SEAT_CLAIM, Of(std::int32_t{2}));
    }
  };
  ASSERT_EQ(Load_Net_Screen(), 1);
  EXPECT_TRUE(b_answered);
  EXPECT_TRUE(c_answered);
  EXPECT_EQ(PLAYER_NUM, 0);
  EXPECT_EQ(+player[2].net_user_id, 3);
  EXPECT_EQ(+player[1].net_user_id, NET_ID_NONE);
  EXPECT_NE(+player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(net.living_humans, 2);
  // Station 2 was offered the seats once and never again.
  int offers = 0;
  for (const auto& r : hub_->Inbox(b_)) offers += r.id == MSG_PLAYER_RECORDS ? 1 : 0;
  EXPECT_EQ(offers, 1);
}

// A saved game of two human seats opened again with three machines in the
// lobby: one of the other two takes seat 1 and the game starts. The
// machine left without a seat (never offered one, or offered one it did not
// claim in time) hears the game's header too, which names it nowhere, so
// that it leaves at once instead of waiting out its set-up wait.
TEST_F(NetSetupFlowTest, ALobbyMachineASavedGameDoesNotSeatHearsItsHeader) {
  Network();
  player[0].objective = player[1].objective = OBJECTIVE_HUMAN;
  player[2].objective = 1;  // a computer empire
  bool b_in = false, c_in = false, claimed = false;
  peer_step_ = [&] {
    Join_Lobby(b_, &b_in);
    Join_Lobby(c_, &c_in);
    // Station 3 claims seat 1 once both are in the lobby; station 2 never
    // claims one.
    if (b_in && c_in && !claimed && Got(c_, MSG_PLAYER_RECORDS)) {
      claimed = true;
      Send_From(c_, 1, MSG_SEAT_CLAIM, Of(std::int32_t{1}));
    }
  };
  ASSERT_EQ(Load_Net_Screen(), 1);
  ASSERT_TRUE(claimed);
  EXPECT_EQ(+player[1].net_user_id, 3);
  EXPECT_TRUE(hub_->Run_Until([&] { return Got(b_, MSG_LOAD_HEADER); }, 10));
  const nettest::Received* told = Last(b_, MSG_LOAD_HEADER);
  ASSERT_NE(told, nullptr);
  s_net_header h{};
  ASSERT_EQ(told->data.size(), sizeof h);
  std::memcpy(&h, told->data.data(), sizeof h);
  for (int p = 0; p < MAX_PLAYERS; ++p) EXPECT_NE(std::int32_t{h.net_ids[p]}, 2) << p;
  EXPECT_EQ(std::int32_t{h.net_ids[0]}, 1);
  EXPECT_EQ(std::int32_t{h.net_ids[1]}, 3);
  EXPECT_FALSE(Got(b_, MSG_IMAGE_COUNT));
}

// This machine waits in the lobby of a saved game another machine opened
// again, and the game starts without it: the game's header, naming its
// set-up host and not this machine, sends it back at once with the word
// that the game has no place for it. A header that does not name the
// machine it comes from is no set-up host's and is not taken.
TEST_F(NetSetupFlowTest, AJoinerASavedGameDoesNotSeatIsToldAtOnce) {
  Network();
  {
    Use_Net_Link use(b_);
    ASSERT_EQ(Net_Create_Game(NET_GAME_ID, "Theirs", 8, "", "myname"), 1);
  }
  int steps = -1;
  bool stranger_ignored = false, told = false;
  peer_step_ = [&] {
    if (told) return;
    {
      Use_Net_Link use(b_);
      if (Net_Get_Users(nullptr) < 2) return;
    }
    if (steps < 0) {
      Send_From(b_, 1, MSG_LOAD_HEADER, Of(nettest::Header(2, {3}, 2)));
      steps = 0;
      return;
    }
    if (++steps < 20) return;
    stranger_ignored = net.net_phase == NET_PHASE_WAIT_HEADER;
    told = true;
    Send_From(b_, 1, MSG_LOAD_HEADER, Of(nettest::Header(2, {2, 3}, 2)));
  };
  EXPECT_EQ(Join_Net_Screen(), 0);
  EXPECT_TRUE(told);
  EXPECT_TRUE(stranger_ignored);
  EXPECT_TRUE(Asked("Message_Box", LS_no_more_player_slots_error));
  EXPECT_FALSE(Asked("Message_Box", LS_comm_failure_string));
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.link_open, 0);
}

// This machine is offered the seats of a saved game and claims one after
// the set-up host has moved on: the game's header that does not seat it
// ends its wait for the game at once, with the word that the game has no
// place for it.
TEST_F(NetSetupFlowTest, AJoinerWhoseClaimCameTooLateIsToldByTheHeader) {
  Network();
  {
    Use_Net_Link use(b_);
    ASSERT_EQ(Net_Create_Game(NET_GAME_ID, "Theirs", 8, "", "myname"), 1);
  }
  // The saved game's seats as the set-up host offers them: seat 0 its own.
  for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
  player[0].objective = player[1].objective = OBJECTIVE_HUMAN;
  player[2].objective = 1;
  player[0].net_user_id = 2;
  Bytes seats(2 + 3 * sizeof(s_player));
  const std::int16_t count = 3;
  std::memcpy(seats.data(), &count, sizeof count);
  std::memcpy(seats.data() + 2, player, 3 * sizeof(s_player));
  bool offered = false, told = false;
  peer_step_ = [&] {
    if (told) return;
    {
      Use_Net_Link use(b_);
      if (Net_Get_Users(nullptr) < 2) return;
    }
    if (!offered) {
      offered = true;
      Send_From(b_, 1, MSG_PLAYER_RECORDS, seats);
    } else if (Got(b_, MSG_SEAT_CLAIM)) {
      told = true;
      Send_From(b_, 1, MSG_LOAD_HEADER, Of(nettest::Header(2, {2, 3}, 3)));
    }
  };
  EXPECT_EQ(Join_Net_Screen(), 0);
  EXPECT_TRUE(told);
  EXPECT_TRUE(Asked("Message_Box", LS_no_more_player_slots_error));
  EXPECT_FALSE(Asked("Message_Box", LS_lost_net_user_error));
  EXPECT_EQ(net.link_open, 0);
}

TEST_F(NetSetupFlowTest, ASavedGameOnACableStartsWhenTheSecondMachineIsSeated) {
  Cable();
  for (int p = 0; p < 3; ++p) player[p].objective = OBJECTIVE_HUMAN;
  bool answered = false;
  peer_step_ = [&] {
    if (!answered && Got(b_, MSG_PLAYER_RECORDS)) {
      answered = true;
      Send_From(b_, 1, MSG_SEAT_CLAIM, Of(std::int32_t{1}));
    }
  };
  const int loaded = Load_Net_Screen();
  ASSERT_EQ(loaded, 1);
  EXPECT_FALSE(Asked("Confirmation_Box", LS_really_begin_game_with_unused_slots_msg));
  EXPECT_EQ(PLAYER_NUM, 0);
  EXPECT_EQ(+player[0].net_user_id, 1);
  EXPECT_EQ(+player[1].net_user_id, 2);
  // The third human seat has no machine: the computer plays it.
  EXPECT_NE(+player[2].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(net.living_humans, 2);
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
  hub_->Run_Until([&] { return Got(b_, MSG_IMAGE_CHUNK); }, 10);
  const nettest::Received* header = Last(b_, MSG_LOAD_HEADER);
  ASSERT_NE(header, nullptr);
  s_net_header h{};
  ASSERT_EQ(header->data.size(), sizeof h);
  std::memcpy(&h, header->data.data(), sizeof h);
  EXPECT_EQ(+h.net_ids[0], 1);
  EXPECT_EQ(+h.net_ids[1], 2);
  EXPECT_EQ(+h.net_ids[2], 0);
  EXPECT_EQ(h.settings[NET_HEADER_PLAYERS_BYTE], 3);
  EXPECT_TRUE(Got(b_, MSG_IMAGE_COUNT));
}

TEST_F(NetSetupFlowTest, ASavedGameOverAModemCallStartsWhenTheAnswererIsSeated) {
  // The set-up host dials the other machine's modem, which answers; the
  // call carries the seats, the claim and the game.
  Modems(true);
  for (int p = 0; p < 3; ++p) player[p].objective = OBJECTIVE_HUMAN;
  bool answered = false;
  peer_step_ = [&] {
    if (!answered && Got(b_, MSG_PLAYER_RECORDS)) {
      answered = true;
      Send_From(b_, 1, MSG_SEAT_CLAIM, Of(std::int32_t{1}));
    }
  };
  ASSERT_EQ(Load_Net_Screen(), 1);
  EXPECT_EQ(game_->thisHost, 1);
  EXPECT_EQ(b_->thisHost, 2);
  EXPECT_EQ(+player[0].net_user_id, 1);
  EXPECT_EQ(+player[1].net_user_id, 2);
  EXPECT_EQ(net.living_humans, 2);
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
  EXPECT_TRUE(hub_->Run_Until([&] { return Got(b_, MSG_IMAGE_CHUNK); }, 10));
  EXPECT_TRUE(Got(b_, MSG_LOAD_HEADER));
  // Nothing on the call had to be sent twice.
  EXPECT_EQ(game_->modem.packets_repeated, 0u);
  EXPECT_EQ(b_->modem.packets_repeated, 0u);
}

TEST_F(NetSetupFlowTest, AModemCallThatFailsSaysWhyAndClosesTheLine) {
  // The number dialled does not answer, or is busy with another call: the
  // modem's own words are shown; the line closes and the set-up goes back
  // to the multiplayer menu.
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "busy" : "no answer");
    Modems(busy);
    if (busy) {
      // A third machine's call holds the line.
      Use_Net_Link use(c_);
      ASSERT_TRUE(hub_->Open_Modem(c_, 2));
      ASSERT_EQ(Modem_Dial_Number(&net.modem_init), 1);
      char error[96] = {};
      Get_Modem_Error(error);
      ASSERT_EQ(Modem_Connected(), 1);
    }
    Start_Service_Log();
    EXPECT_EQ(Open_Net_Link(true), 0);
    const auto boxes = Service_Calls("Message_Box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, busy ? "BUSY" : "NO CARRIER");
    EXPECT_EQ(game_->modem.open_game_port, nullptr);
    EXPECT_EQ(net.link_open, 0);
    EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
    for (Net_Link* s : {b_, c_}) hub_->Stop(s);
  }
}

TEST_F(NetSetupFlowTest, AnAnswerThatNoCallReachesGivesUpAfterItsWait) {
  // The modem waits for a call that never comes (its line has no carrier):
  // after the answer's wait the set-up says so and closes the line.
  ASSERT_TRUE(plat::clock::is_virtual());
  std::unique_ptr<plat::net::Serial_Port> line;
  plat::net::serial_pair(&game_->modem.test_port, &line, nullptr, nullptr, false);
  Use_Game_Link();
  game_type = GAME_MODEM;
  net.link_kind = NET_LINK_MODEM;
  const std::uint64_t start = plat::clock::now_us();
  EXPECT_EQ(Open_Net_Link(false), 0);
  const std::uint64_t waited_s = (plat::clock::now_us() - start) / 1000000u;
  EXPECT_GE(waited_s, NET_CARRIER_WAIT_TICKS / 100);
  EXPECT_LE(waited_s, NET_CARRIER_WAIT_TICKS / 100 + 4 * MODEM_OK_WAIT_MS / 1000);
  EXPECT_TRUE(Asked("Message_Box", LS_answering_failed_error));
  EXPECT_EQ(game_->modem.open_game_port, nullptr);
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  // The modem was told to answer the first ring.
  std::string said;
  for (int c = line->peek(); c >= 0; c = line->peek()) {
    std::uint8_t b = 0;
    line->read(&b, 1);
    said += static_cast<char>(b);
  }
  EXPECT_NE(said.find("AT S0=1\r"), std::string::npos) << said;
}

}  // namespace
