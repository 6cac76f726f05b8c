// The network game's waiting and set-up screens on the stand-in data set,
// under scripted input: a chat line typed on the waiting screen and sent
// (delivered here through the message layer's local delivery), cut to 80
// characters; the waiting screen's frame; its input step without input; the
// empire choice of a loaded game with taken empires and the start; the list
// of the lobby's games on an in-memory network, chosen or cancelled; the
// information screens' texts; and the lobby's chat on the set-up's
// information screens, typed and sent to the other machines of the lobby.
#include "game/multiplayer/screens/net_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/lbx/lbx.h"
#include "engine/modem/modem.h"
#include "engine/net/link.h"
#include "engine/net/netapi.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/newgame/archives.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/screens.h"
#include "game/multiplayer/setup/common.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/turn.h"
#include "game/newgame/selection/race_selection.h"
#include "game/services/multiplayer.h"
#include "game/ui/boxes.h"
#include "game/ui/text.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/serial.h"
#include "tests/engine/net/hub_stations.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/frame_golden.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"
#include "tests/support/short_archive.h"
#include "tests/support/started_program.h"

namespace {

constexpr int kTypingPass = 3;
// Enough steps of the waiting screen for any scripted step to go out.
constexpr int kSteps = 4000;

using testenv::On_Screen;
using testenv::When;

class NetScreensTest : public testenv::StartedProgramTest {
 protected:
  void TearDown() override {
    Net_Screens_Off();
    chat_info = nullptr;
    StartedProgramTest::TearDown();
  }
  // A network game of three humans at empires 0, 1 and 3; this machine
  // plays empire 0 and is the only one with a machine.
  static void Three_Humans() {
    Set_Random_Seed(4301);
    Init_New_Game(0, 0, 0, 4, 1, 0);
    game_type = GAME_NETWORK;
    for (int p : {0, 1, 3}) player[p].objective = OBJECTIVE_HUMAN;
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
    std::strcpy(player[0].emperor_name, "Ardan");
    std::strcpy(player[1].emperor_name, "Belisar");
    std::strcpy(player[3].emperor_name, "Corvina");
    const int races[4] = {2, 5, 0, 9};
    const char* race_names[4] = {"Velari", "Sethrin", "Humans", "Kroth"};
    for (int p = 0; p < 4; ++p) {
      player[p].race = static_cast<std::uint8_t>(races[p]);
      player[p].banner = static_cast<std::uint8_t>(p + 1);
      std::strcpy(player[p].race_name, race_names[p]);
    }
    player[0].net_user_id = 1;
    net.my_net_id = 1;
    PLAYER_NUM = 0;
  }
  // Steps of the waiting screen until the condition holds; whether it did.
  template <class Done>
  static bool Step_Until(Done done) {
    for (int i = 0; i < kSteps && !done(); ++i) Chat_Box_Input_Loop();
    return done();
  }
  // The script's step: once the race page is up, its first race clicked.
  static void Click_First_Race() {
    When([] { return running_inner_screen == INNER_SCREEN_RACE_SELECTION; })
        .wait(kPass)
        .click(Race_Button_X(0) + 20, Race_Button_Y(0) + 20);
  }
  // The field whose rectangle holds the point, 0 none.
  static int Field_At(int x, int y) {
    for (int i = 1; i < fields_count; ++i) {
      if (x >= fields[i].xmin && x <= fields[i].xmax && y >= fields[i].ymin && y <= fields[i].ymax)
        return i;
    }
    return 0;
  }
};

TEST_F(NetScreensTest, AChatLineTypedIsSentWithEnterOrAClickAndCutTo80Characters) {
  // Typed at a few pumps a character.
  testenv::Remove_Input_Gate();
  testenv::Install_Input_Gate(kTypingPass);
  Three_Humans();
  s_chat_info history{};
  chat_info = &history;
  Load_Net_Next_Turn_Screen(0);
  On_Screen(Draw_Net_Next_Turn_Screen)
      .check([] { EXPECT_EQ(running_inner_screen, INNER_SCREEN_NET_WAIT); })
      .text("hello there")
      .key(KEY_ENTER);
  ASSERT_TRUE(Step_Until([&] { return history.count == 1; }));
  EXPECT_EQ(history.line[0].sender, 0);
  EXPECT_STREQ(history.line[0].text, "hello there");
  // A click anywhere sends too; an empty line sends nothing.
  When([] { return true; }).text("gg").click(320, 60);
  ASSERT_TRUE(Step_Until([&] { return history.count == 2; }));
  EXPECT_STREQ(history.line[1].text, "gg");
  When([] { return true; }).key(KEY_ENTER).click(320, 60).wait(kTypingPass);
  Step_Until([] { return testenv::All_Sent(); });
  for (int i = 0; i < 10; ++i) Chat_Box_Input_Loop();
  EXPECT_EQ(history.count, 2);
  // A line longer than 80 characters goes as its first 80.
  const std::string long_line(84, 'x');
  When([] { return true; }).text(long_line).key(KEY_ENTER);
  ASSERT_TRUE(Step_Until([&] { return history.count == 3; }));
  EXPECT_EQ(std::strlen(history.line[2].text), 80u);
  EXPECT_TRUE(testenv::All_Sent());
  // Put away, the screen leaves no fields behind and the running screen is
  // what it was.
  Net_Screens_Off();
  EXPECT_EQ(running_inner_screen, -1);
  EXPECT_LE(fields_count, 1);
}

TEST_F(NetScreensTest, AfterAPopupTookTheFieldsTheWaitingScreenComesBack) {
  testenv::Remove_Input_Gate();
  testenv::Install_Input_Gate(kTypingPass);
  Three_Humans();
  s_chat_info history{};
  chat_info = &history;
  Load_Net_Next_Turn_Screen(0);
  for (int i = 0; i < 3; ++i) Chat_Box_Input_Loop();
  // A battle's popup left fields of its own, a text field among them, and
  // its own frame.
  char other[20] = "untouched";
  Clear_Fields();
  Add_Hidden_Field(0, 0, 10, 10, "", -1);
  Add_Hidden_Field(20, 20, 30, 30, "", -1);
  Add_Continuous_String_Input_Field(100, 100, 100, 17, other, 20, 0, nullptr, -1, 0);
  Deactivate_Auto_Function();
  // The next wait step has the waiting screen back: what is typed goes to
  // the chat, never into the popup's field.
  When([] { return true; }).text("back").key(KEY_ENTER);
  ASSERT_TRUE(Step_Until([&] { return history.count == 1; }));
  EXPECT_STREQ(history.line[0].text, "back");
  EXPECT_STREQ(other, "untouched");
  EXPECT_EQ(function, &Draw_Net_Next_Turn_Screen);
  EXPECT_TRUE(testenv::All_Sent());
}

TEST_F(NetScreensTest, WithoutInputTheWaitingScreenOnlyRunsThePump) {
  Three_Humans();
  plat::set_input_ended(true);
  Load_Net_Next_Turn_Screen(1);
  const int fields_before = fields_count;
  const std::int32_t before = Timer_Value();
  for (int i = 0; i < 10; ++i) Chat_Box_Input_Loop();
  EXPECT_EQ(fields_count, fields_before);
  EXPECT_EQ(running_inner_screen, -1);
  EXPECT_EQ(auto_active_flag, 0);
  // Each step lets at most a tick pass.
  EXPECT_LE(Timer_Value() - before, 10);
  // Nor is anything chosen on the lists.
  std::uint8_t taken[MAX_PLAYERS] = {};
  int choice = 5;
  EXPECT_EQ(Choose_Network_Plyrs_Screen(taken, &choice, 1, 1), 0);
  EXPECT_EQ(choice, -1);
  std::strcpy(net.lobby_name, "Named");
  EXPECT_EQ(Choose_Multi_Network_Game_Screen(), -1);
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.lobby_name[0], '\0');
}

TEST_F(NetScreensTest, TheWaitingScreenShowsTheHumansTheirTurnsAndTheChat) {
  Three_Humans();
  s_chat_info history{};
  chat_info = &history;
  Receive_Chat_Msg(1, "ready when you are");
  Receive_Chat_Msg(NET_NEWS_SENDER, "Combat is reported at Sol");
  net.turn_done[1] = 1;
  Load_Net_Next_Turn_Screen(0);
  for (int i = 0; i < 3; ++i) Chat_Box_Input_Loop();
  EXPECT_TRUE(test::Frame_Matches("net_waiting_screen", 0x42fd67717ec7f527ull));
}

TEST_F(NetScreensTest, TakenEmpiresCannotBeChosenAndTheHostMayStart) {
  Three_Humans();
  std::uint8_t taken[MAX_PLAYERS] = {};
  taken[1] = 1;
  // Rows of 36 pixels from the top of the list: empires 0, 1, 3.
  int row_y[3] = {};
  On_Screen(Draw_Net_Empire_Choice_Screen)
      .check([&] {
        const int height = 64 + 36 * 3 + 60;
        const int top = (480 - height) / 2 + 64;
        for (int r = 0; r < 3; ++r) row_y[r] = top + 36 * r + 18;
        EXPECT_NE(Field_At(320, row_y[0]), 0);
        EXPECT_EQ(Field_At(320, row_y[1]), 0);  // taken: no field
        EXPECT_NE(Field_At(320, row_y[2]), 0);
      })
      .click(320, (480 - (64 + 36 * 3 + 60)) / 2 + 64 + 36 + 18)
      .wait(kPass)
      .click(320, (480 - (64 + 36 * 3 + 60)) / 2 + 64 + 72 + 18);
  int choice = -1;
  EXPECT_EQ(Choose_Network_Plyrs_Screen(taken, &choice, 0, 1), 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(running_inner_screen, -1);
  // Starting with the empires present is asked first; Escape leaves with
  // no empire.
  On_Screen(Draw_Net_Empire_Choice_Screen).key('S');
  When([] { return true; }).wait(4 * kPass).key('N');
  On_Screen(Draw_Net_Empire_Choice_Screen).key(KEY_ESC);
  EXPECT_EQ(Choose_Network_Plyrs_Screen(taken, &choice, 1, 0), 0);
  EXPECT_EQ(choice, -1);
  On_Screen(Draw_Net_Empire_Choice_Screen).key('S');
  When([] { return true; }).wait(4 * kPass).key('Y');
  EXPECT_EQ(Choose_Network_Plyrs_Screen(taken, &choice, 1, 0), 1);
  EXPECT_EQ(choice, -1);
  EXPECT_TRUE(testenv::All_Sent());
  // Without the start it cannot be asked.
  On_Screen(Draw_Net_Empire_Choice_Screen).key('S').wait(kPass).key(KEY_ESC);
  EXPECT_EQ(Choose_Network_Plyrs_Screen(taken, &choice, 0, 0), 0);
  EXPECT_EQ(choice, -1);
}

// The empire choice of a set-up's machine ends by itself, with no empire:
// at once when the set-up went on without it or when input can come no
// more, and when its seconds are over however still the human keeps.
TEST_F(NetScreensTest, TheEmpireChoiceOfASetUpEndsWhenTheSetUpWaitsNoLonger) {
  Three_Humans();
  static bool offer_over;
  offer_over = false;
  const Net_Choice_Wait wait{5, [] { return offer_over; }};
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    std::uint64_t least_us, most_us;
  } cases[] = {
      {"the set-up went on", [] { offer_over = true; }, 0, 1000000},
      {"input ended", [] { plat::set_input_ended(true); }, 0, 1000000},
      {"the human kept still", [] {}, 5000000, 6000000},
  };
  const std::uint8_t taken[MAX_PLAYERS] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offer_over = false;
    std::uint64_t up = 0;
    On_Screen(Draw_Net_Empire_Choice_Screen).check([&] {
      up = plat::clock::now_us();
      c.meanwhile();
    });
    int choice = 7;
    EXPECT_EQ(Choose_Network_Plyrs_Screen(taken, &choice, 0, 1, &wait), 0);
    const std::uint64_t waited = plat::clock::now_us() - up;
    plat::set_input_ended(false);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(choice, -1);
    EXPECT_GE(waited, c.least_us);
    EXPECT_LE(waited, c.most_us);
    EXPECT_EQ(running_inner_screen, -1);
  }
}

TEST_F(NetScreensTest, TheWaitForJoinersKeepsItsStartButtonAndCountsTheLobby) {
  Three_Humans();
  Reload_Waiting_For_Joiners_Screen();
  const int start = Add_Waiting_For_Joiners_Field();
  ASSERT_GT(start, 0);
  // The button stands at (158, 106) of the centred panel.
  const int x = (640 - 400) / 2 + 158 + 10, y = (480 - 170) / 2 + 106 + 10;
  EXPECT_EQ(Field_At(x, y), start);
  // Drawn again (after a question), the screen keeps the set-up's fields.
  Reload_Waiting_For_Joiners_Screen();
  EXPECT_EQ(Field_At(x, y), start);
  // The set-up reads the input itself; a wait step draws the screen and
  // tells scripts it runs.
  bool seen = false;
  When([] { return true; }).check([&] { seen = running_inner_screen == INNER_SCREEN_NET_INFO; });
  for (int i = 0; i < 4 * kPass && !testenv::All_Sent(); ++i) Chat_Box_Input_Loop();
  EXPECT_TRUE(seen);
  EXPECT_EQ(running_inner_screen, -1);
  // Another screen starts without the button, and has none to add: its
  // number is none that input gives (not even Escape's).
  Reload_Sending_Data_Info();
  EXPECT_EQ(Field_At(x, y), 0);
  EXPECT_LT(Add_Waiting_For_Joiners_Field(), -1);
  // Once the set-up has gone on to other screens, a wait step only pumps.
  Deactivate_Auto_Function();
  const int fields_before = fields_count;
  Chat_Box_Input_Loop();
  EXPECT_EQ(fields_count, fields_before);
}

TEST_F(NetScreensTest, EmpiresWithAMachineAreCounted) {
  Three_Humans();
  EXPECT_EQ(N_Net_Players_Chosen_Positions(), 1);
  player[3].net_user_id = 7;
  player[2].net_user_id = 0;
  EXPECT_EQ(N_Net_Players_Chosen_Positions(), 3);
}

// The counts of the set-up's information screens fit their panel's text
// width in the screens' text style without squeezing, for a full lobby.
TEST_F(NetScreensTest, TheInformationScreensCountsFitTheirPanel) {
  constexpr int kInfoTextStyle = 4, kTextWidth = 260;
  struct Count {
    int message;
    const char* conversions;
    int first, second;
  };
  const Count counts[] = {{QS_WAITING_FOR_ONE, "%d", 1, 0},
                          {QS_WAITING_FOR_SEVERAL, "%d", MAX_PLAYERS, 0},
                          {QS_RACES_RECEIVED, "%d%d", MAX_PLAYERS, MAX_PLAYERS}};
  Set_Font_Style(kInfoTextStyle, Font_Colors2(kInfoTextStyle, 154, 156));
  for (const Count& c : counts) {
    char text[128];
    Format_Message(text, sizeof text, c.message, c.conversions, "", c.first, c.second);
    SCOPED_TRACE(text);
    EXPECT_GT(std::strlen(text), 0u);
    EXPECT_LE(Get_String_Width(text), kTextWidth);
  }
}

// This machine's station (me_) on an in-memory hub; use_ holds its link in
// use once the test selects it.
class NetLinkScreensTest : public NetScreensTest {
 protected:
  void SetUp() override {
    NetScreensTest::SetUp();
    hub_ = std::make_unique<nettest::Hub_Stations>();
    me_ = hub_->Add();
  }
  void TearDown() override {
    use_.reset();
    hub_.reset();
    NetScreensTest::TearDown();
  }
  // A network set-up whose host (station 2, at empire 0) sent the header
  // that seats this machine at empire 1: its race to choose next.
  static void Joiner_Seated_By_The_Header() {
    Init_New_Game(0, 0, 0, 2, 1, 0);
    game_type = GAME_NETWORK;
    Begin_Setup(NET_PHASE_HEADER_IN);
    nettest::Seat_Joiner_Of_Station_Two();
  }
  std::unique_ptr<nettest::Hub_Stations> hub_;
  Net_Link* me_ = nullptr;
  std::unique_ptr<Use_Net_Link> use_;
};

// This machine (station 1) on an in-memory network with stations 2 and 3,
// which record what reaches them; its input not yet gated.
class NetHubScreensTest : public NetLinkScreensTest {
 protected:
  void SetUp() override {
    NetLinkScreensTest::SetUp();
    testenv::Remove_Input_Gate();
    b_ = hub_->Add();
    c_ = hub_->Add();
    nettest::Start_Network_Of_Three(*hub_, me_, b_, c_, &use_);
  }
  Net_Link* b_ = nullptr;
  Net_Link* c_ = nullptr;
};

// This machine in the lobby where the two other machines have opened games.
class NetGameListTest : public NetHubScreensTest {
 protected:
  void SetUp() override {
    NetHubScreensTest::SetUp();
    {
      Use_Net_Link use(b_);
      ASSERT_EQ(Net_Create_Game(23, "Alpha", 8, "", "myname"), 1);
    }
    {
      Use_Net_Link use(c_);
      ASSERT_EQ(Net_Create_Game(23, "Beta", 8, "", "myname"), 1);
    }
    for (int i = 0; i < 200 && Net_Get_Game_Count() < 2; ++i) {
      Net_Update();
      hub_->Run(0.05);
    }
    ASSERT_EQ(Net_Get_Game_Count(), 2);
    testenv::Install_Input_Gate(kPass);
  }
  // The row of the list's game of that name: its middle.
  static int Row_Of(const char* name) {
    for (int i = 0; i < Net_Get_Game_Count(); ++i) {
      if (std::strcmp(Net_Get_Game_Name(i), name) == 0) return (480 - 380) / 2 + 67 + 27 * i + 11;
    }
    return -1;
  }
};

TEST_F(NetGameListTest, AGameChosenNamesTheGameToJoin) {
  const int beta = Row_Of("Beta");
  ASSERT_GT(beta, 0);
  On_Screen(Draw_Net_Game_List_Screen)
      .check([&] {
        EXPECT_EQ(running_inner_screen, INNER_SCREEN_NET_GAMES);
        // Two rows hold games; the third none.
        EXPECT_NE(Field_At(220, beta), 0);
        EXPECT_EQ(Field_At(220, (480 - 380) / 2 + 67 + 27 * 2 + 11), 0);
      })
      .click(220, beta);
  EXPECT_EQ(Choose_Multi_Network_Game_Screen(), 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_STREQ(net.lobby_name, "Beta");
  EXPECT_EQ(running_inner_screen, -1);
}

TEST_F(NetGameListTest, CancelLeavesTheNetworkAndTheName) {
  std::strcpy(net.lobby_name, "Alpha");
  current_screen = SCREEN_JOIN_NET;
  On_Screen(Draw_Net_Game_List_Screen).key(KEY_ESC);
  EXPECT_EQ(Choose_Multi_Network_Game_Screen(), -1);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.lobby_name[0], '\0');
  EXPECT_EQ(Net_Get_Users(nullptr), 0);
}

// This machine and stations 2 and 3 during a set-up: no machine has an
// empire yet.
class LobbyChatTest : public NetHubScreensTest {
 protected:
  void SetUp() override {
    NetHubScreensTest::SetUp();
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
  }
  void TearDown() override {
    net_setting_up = false;
    NetHubScreensTest::TearDown();
  }
  // The three stations in one lobby game, this machine's link open for it.
  void Lobby_Of_Three() {
    ASSERT_EQ(Net_Create_Game(NET_GAME_ID, "Lobby", 8, "", "myname"), 1);
    bool b_in = false, c_in = false;
    for (int i = 0; i < 400 && Net_Get_Users(nullptr) < 3; ++i) {
      Join(b_, &b_in);
      Join(c_, &c_in);
      Net_Update();
      hub_->Run(0.05);
    }
    ASSERT_EQ(Net_Get_Users(nullptr), 3);
    net.my_net_id = 1;
    net.link_open = 1;
    net_setting_up = true;
    testenv::Install_Input_Gate(kTypingPass);
  }
  // A station joins the lobby game once it lists it.
  void Join(Net_Link* s, bool* in) {
    Use_Net_Link use(s);
    if (!*in && Net_Update_Game_List() > 0) *in = Net_Join_Game("Lobby", "", "") == 1;
  }
  // The chat lines that reached a station.
  std::vector<std::string> Heard(Net_Link* s) {
    std::vector<std::string> lines;
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == MSG_CHAT) lines.emplace_back(r.data.begin(), r.data.end());
    }
    return lines;
  }
};

TEST_F(LobbyChatTest, ALineTypedOnAnInformationScreenGoesToTheLobby) {
  Lobby_Of_Three();
  Reload_Join_Net_Screen();
  On_Screen(Draw_Join_Net_Screen)
      .check([] { EXPECT_EQ(running_inner_screen, INNER_SCREEN_NET_INFO); })
      .text("Start soon?")
      .key(KEY_ENTER);
  const s_chat_info& lobby = Lobby_Chat();
  ASSERT_TRUE(Step_Until([&] { return lobby.count == 1; }));
  // Shown here at once, under this machine's name.
  EXPECT_EQ(lobby.line[0].sender, 1);
  EXPECT_STREQ(lobby.line[0].text, "Start soon?");
  ASSERT_TRUE(Step_Until([&] { return Heard(b_).size() == 1 && Heard(c_).size() == 1; }));
  const std::string sent("Start soon?", sizeof "Start soon?");
  EXPECT_EQ(Heard(b_)[0], sent);
  EXPECT_EQ(Heard(c_)[0], sent);
  // An empty line sends nothing; the others' lines come into the log.
  When([] { return true; }).key(KEY_ENTER).wait(kTypingPass);
  {
    Use_Net_Link use(b_);
    ASSERT_EQ(Net_Send_Message(1, MSG_CHAT, "Soon, yes", sizeof "Soon, yes"), 1);
  }
  ASSERT_TRUE(Step_Until([&] { return lobby.count == 2 && testenv::All_Sent(); }));
  EXPECT_EQ(lobby.line[1].sender, 2);
  for (int i = 0; i < 3; ++i) Chat_Box_Input_Loop();
  EXPECT_TRUE(test::Frame_Matches("net_lobby_chat", 0x6f16c160e59b070bull));
  EXPECT_EQ(Heard(b_).size(), 1u);
  // A screen without chat takes no typing.
  Reload_Sending_Data_Info();
  When([] { return true; }).text("lost").key(KEY_ENTER).wait(kTypingPass);
  Step_Until([] { return testenv::All_Sent(); });
  for (int i = 0; i < 10; ++i) Chat_Box_Input_Loop();
  EXPECT_EQ(+lobby.count, 2);
  EXPECT_LE(fields_count, 1);
  EXPECT_EQ(Heard(b_).size(), 1u);
}

// A saved game's seats offered to this machine by its set-up host (station
// 2, at seat 0): the human may choose one while the host holds the offer.
// Left alone, the choice ends with the host's answer wait and the seat is
// given up (a claim of -1), with no box to answer; the set-up is left.
TEST_F(LobbyChatTest, TheSeatChoiceWaitsForItsHumanOnlyWhileTheOfferStands) {
  Three_Humans();
  Lobby_Of_Three();
  for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
  player[0].net_user_id = 2;
  net.my_net_id = 1;
  net.setup_host_id = 2;
  net.net_phase = NET_PHASE_POSITIONS_IN;
  net_answer_wait_seconds = 4;
  Start_Service_Log();
  std::uint64_t up = 0;
  On_Screen(Draw_Net_Empire_Choice_Screen).check([&] { up = plat::clock::now_us(); });
  EXPECT_EQ(Net_Pick_Position(), 0);
  const std::uint64_t waited = plat::clock::now_us() - up;
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GE(waited, 4000000u);
  EXPECT_LE(waited, 5000000u);
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_TRUE(Service_Calls("Message_Box").empty());
  const auto claimed = [&] {
    for (const auto& r : hub_->Inbox(b_)) {
      if (r.id == MSG_SEAT_CLAIM) return r.data;
    }
    return std::vector<std::uint8_t>{};
  };
  ASSERT_TRUE(hub_->Run_Until([&] { return !claimed().empty(); }, 5));
  std::int32_t seat = 0;
  ASSERT_EQ(claimed().size(), sizeof seat);
  std::memcpy(&seat, claimed().data(), sizeof seat);
  EXPECT_EQ(seat, -1);
}

// The set-up host's wait for the joiners reads the screen's input itself:
// what is typed goes to the chat line and Enter sends it to the lobby; the
// start button still starts (here alone: the question comes, answered no);
// a click elsewhere is no start; Escape leaves the set-up.
TEST_F(LobbyChatTest, TheWaitForJoinersTakesTheChatAndKeepsItsStart) {
  settings.num_players = 3;
  std::strcpy(settings.game_name, "Lobby");
  Start_Service_Log();
  testenv::Install_Input_Gate(kTypingPass);
  const auto asked = [] { return Service_Calls("Confirmation_Box").size(); };
  const int start_x = (640 - 400) / 2 + 158 + 10, start_y = (480 - 170) / 2 + 106 + 10;
  bool b_in = false;
  On_Screen(Draw_Wait_For_New_Joiners_Screen)
      .check([] { EXPECT_EQ(Net_Get_Users(nullptr), 1); })
      .text("draft")
      .click(320, 60)
      .wait(kPass);
  When([] { return true; })
      .check([&] {
        EXPECT_EQ(function, &Draw_Wait_For_New_Joiners_Screen);
        EXPECT_EQ(asked(), 0u);
      })
      .click(start_x, start_y);
  When([&] { return asked() == 1; }).wait(4 * kPass).key('N');
  // Back on the screen, the line begun is there; the chat keeps clear of
  // the panel and its button.
  When([] { return function == &Draw_Wait_For_New_Joiners_Screen; }).wait(kPass).check([] {
    EXPECT_TRUE(test::Frame_Matches("net_lobby_wait_for_joiners", 0x384827475bd5d8a6ull));
  });
  When([&] {
    Join(b_, &b_in);
    return Net_Get_Users(nullptr) == 2;
  })
      .text(", hello")
      .key(KEY_ENTER);
  When([&] { return !Heard(b_).empty(); }).key(KEY_ESC);
  EXPECT_EQ(Start_Net_Screen(), 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(asked(), 1u);
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  ASSERT_EQ(Heard(b_).size(), 1u);
  EXPECT_EQ(Heard(b_)[0], std::string("draft, hello", sizeof "draft, hello"));
  EXPECT_TRUE(Heard(c_).empty());
  // The set-up over, its lobby's chat is gone.
  EXPECT_EQ(+Lobby_Chat().count, 0);
}

// A set-up's wait for another machine (here the joiner's for its header)
// ends with Escape on its page, long before its limit: a machine that
// never speaks does not hold the human there.
TEST_F(LobbyChatTest, EscapeOnASetUpsWaitingPageEndsTheWait) {
  Lobby_Of_Three();
  Begin_Setup(NET_PHASE_WAIT_HEADER);
  Reload_Join_Net_Screen();
  On_Screen(Draw_Join_Net_Screen).wait(kPass).key(KEY_ESC);
  const std::uint64_t from = plat::clock::now_us();
  EXPECT_FALSE(Setup_Wait([] { return false; }, 900));
  EXPECT_TRUE(Setup_Escaped());
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_LT(plat::clock::now_us() - from, 60u * 1000000u);
  // The next set-up begins afresh.
  Begin_Setup(NET_PHASE_WAIT_HEADER);
  EXPECT_FALSE(Setup_Escaped());
  net.net_phase = NET_PHASE_NONE;
}

// No race nor banner colour taken yet in the set-up.
void No_Choices_Taken() {
  std::memset(race_flag, 0, sizeof race_flag);
  std::memset(color_flag, 0, sizeof color_flag);
}

// The joiner's race page closed without a word, no race taken, the link
// closed and the set-up gone back to the multiplayer menu, soon (on the
// program's clock) after Escape.
void Expect_Setup_Left(std::uint64_t left_after) {
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_EQ(Service_Calls("Message_Box").size(), 0u);
  EXPECT_NE(running_inner_screen, INNER_SCREEN_RACE_SELECTION);
  EXPECT_EQ(player[1].race, NET_NO_RACE);
  EXPECT_LT(left_after, 3u * 1000000u);
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.link_open, 0);
  EXPECT_EQ(net.net_phase, NET_PHASE_NONE);
  EXPECT_FALSE(net_setting_up);
  EXPECT_EQ(Keyboard_Status(), 0);  // the menu gets no Escape
}

// A joiner's human takes a race on the race page, and the set-up host,
// which sent the header, never answers: Escape during the wait leaves the
// set-up at once (its link closed), long before the wait's limit. The race
// asked is not granted, the race page closes without a word, and the
// set-up goes back to the multiplayer menu.
TEST_F(NetHubScreensTest, EscapeDuringARaceRequestLeavesTheSetUp) {
  Joiner_Seated_By_The_Header();
  No_Choices_Taken();
  std::uint64_t escaped_at = 0;
  testenv::Install_Input_Gate(kPass);
  Click_First_Race();
  // The host has the request; its answer never comes.
  When([&] {
    for (const auto& r : hub_->Inbox(b_)) {
      if (r.id == MSG_RACE_ASK) return true;
    }
    return false;
  })
      .wait(kPass)
      .check([&] { escaped_at = plat::clock::now_us(); })
      .key(KEY_ESC);
  Start_Service_Log();
  EXPECT_EQ(Net_Select_Race(), 0);
  Expect_Setup_Left(plat::clock::now_us() - escaped_at);
}

// The set-up host fell silent (its machine stopped) while this joiner's
// first word to it is still on its way: the race its human takes waits
// for the link to be free before it is even asked. Escape typed meanwhile
// leaves the set-up at once, not after the link's longest wait for the
// silent machine.
TEST_F(NetHubScreensTest, EscapeWhileARaceRequestWaitsForTheLinkLeavesTheSetUp) {
  Joiner_Seated_By_The_Header();
  No_Choices_Taken();
  Net_Set_Give_Up_Check(Setup_Gives_Up_Send);
  hub_->Silence(b_);
  const std::int32_t nebulae = 1;
  ASSERT_EQ(Qov_Send_Message(2, MSG_NEBULAE, &nebulae, sizeof nebulae), 1);
  // Its record holds a race until the request begins.
  player[1].race = 5;
  std::uint64_t escaped_at = 0;
  bool held = false;
  testenv::Install_Input_Gate(kPass);
  Click_First_Race();
  When([] { return player[1].race == NET_NO_RACE; })
      .wait(kPass)
      .check([&] {
        escaped_at = plat::clock::now_us();
        held = me_->tpSending && me_->tpCurrentUserType == MSG_NEBULAE;
      })
      .key(KEY_ESC);
  Start_Service_Log();
  EXPECT_EQ(Net_Select_Race(), 0);
  EXPECT_TRUE(held);
  Expect_Setup_Left(plat::clock::now_us() - escaped_at);
}

// As above, but the host grants the race and never answers the banner
// colour asked next: Escape during that wait closes the banner page without
// a word and leaves the set-up.
TEST_F(NetHubScreensTest, EscapeDuringABannerRequestLeavesTheSetUp) {
  Joiner_Seated_By_The_Header();
  No_Choices_Taken();
  Net_Link* const host = b_;
  const auto asked = [this](std::uint16_t id) {
    for (const auto& r : hub_->Inbox(b_)) {
      if (r.id == id) return true;
    }
    return false;
  };
  std::uint64_t escaped_at = 0;
  testenv::Install_Input_Gate(kPass);
  Click_First_Race();
  When([&] { return asked(MSG_RACE_ASK); }).check([host] {
    Use_Net_Link use(host);
    const std::uint8_t grant[2] = {0, 1};  // race 0 is station 1's
    Net_Send_Message(1, MSG_RACE, grant, sizeof grant);
  });
  On_Screen(Draw_Naming_Popup).wait(kPass).key(KEY_ENTER);
  On_Screen(Draw_Flag_Screen).wait(kPass).click(Banner_X(2) + 20, Banner_Y(2) + 20);
  When([&] { return asked(MSG_BANNER_ASK); })
      .wait(kPass)
      .check([&] { escaped_at = plat::clock::now_us(); })
      .key(KEY_ESC);
  Start_Service_Log();
  EXPECT_EQ(Net_Select_Race(), 0);
  const std::uint64_t left_after = plat::clock::now_us() - escaped_at;
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_EQ(player[1].race, 0);
  EXPECT_EQ(color_flag[2], 0);
  EXPECT_EQ(Service_Calls("Message_Box").size(), 0u);
  EXPECT_LT(left_after, 3u * 1000000u);
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.link_open, 0);
  EXPECT_FALSE(net_setting_up);
  EXPECT_EQ(Keyboard_Status(), 0);
}

// A send of the set-up that waits on the link is given up for an Escape
// typed while it waits, once it has held the page a moment, also when
// another send was asked about meanwhile (a send refused within the wait);
// not for one that was typed before it began (meant for the page), nor once
// the game runs.
TEST_F(NetScreensTest, OnlyAnEscapeTypedWhileASendWaitsGivesItUp) {
  Begin_Setup(NET_PHASE_HEADER_IN);
  struct Case {
    const char* what;
    bool escape_before, escape_during, other_asked, running, given_up;
  };
  const Case cases[] = {
      {"typed while it waits", false, true, false, false, true},
      {"typed while it waits, another send asked about", false, true, true, false, true},
      {"typed before it began", true, false, false, false, false},
      {"typed while it waits, the game running", false, true, false, true, false},
  };
  std::uint32_t since = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Begin_Setup(NET_PHASE_HEADER_IN);
    if (c.running) net.net_phase = NET_PHASE_RUNNING;
    while (Keyboard_Status() != 0) Read_Key();
    since += 1000;
    if (c.escape_before) plat::kbd::key_event(KEY_ESC);
    EXPECT_FALSE(Setup_Gives_Up_Send(since, 0));
    if (c.escape_during) plat::kbd::key_event(KEY_ESC);
    EXPECT_FALSE(Setup_Gives_Up_Send(since, 50));  // not held long yet
    if (c.other_asked) {
      EXPECT_FALSE(Setup_Gives_Up_Send(since + 60, 0));
    }
    EXPECT_EQ(Setup_Gives_Up_Send(since, 150), c.given_up);
    EXPECT_EQ(Setup_Escaped(), c.given_up);
    EXPECT_EQ(Keyboard_Status(), 1);  // the key stays for the page
  }
  while (Keyboard_Status() != 0) Read_Key();
  Leave_Setup(nullptr, false);
}

// A joiner whose archive cannot give the races to choose from (a player's
// own, short of a race) refuses it with a warning that names it before the
// race page opens: no race is asked of the host, and the joiner leaves the
// set-up, its link closed, for the multiplayer menu.
TEST_F(NetHubScreensTest, AJoinerWhoseArchiveIsShortOfARaceLeavesTheSetUp) {
  Joiner_Seated_By_The_Header();
  player[1].race = NET_NO_RACE;  // none chosen yet
  test::Write_Short_Record_Archive(testenv::Game_Dir(), RACE_ARCHIVE, STOCK_RACES_ENTRY,
                                   NUM_STOCK_RACES - 1);
  Farload_Close();
  testenv::Install_Input_Gate(kPass);
  When([] { return boxes_open > 0; }).click(320, 240);  // the warning read
  Start_Service_Log();
  EXPECT_EQ(Net_Select_Race(), 0);
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  const std::vector<s_service_call> warnings = Service_Calls("Warning_Box");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, "RACESTUF.LBX [entry 7]  exceeds number of defined records");
  EXPECT_EQ(Service_Calls("Message_Box").size(), 0u);
  for (const auto& r : hub_->Inbox(b_)) EXPECT_NE(r.id, MSG_RACE_ASK);
  EXPECT_EQ(player[1].race, NET_NO_RACE);
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.link_open, 0);
  EXPECT_FALSE(net_setting_up);
}

// A modem line whose carrier the test sets: each command written is
// answered OK, and nothing else comes.
class Quiet_Line : public plat::net::Serial_Port {
 public:
  explicit Quiet_Line(const bool* carrier) : carrier_(carrier) {}
  bool carrier() const override { return *carrier_; }
  void write(const std::uint8_t* data, std::size_t size) override {
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == '\r') answer_ += "\r\nOK\r\n";
    }
  }
  std::size_t read(std::uint8_t* data, std::size_t size) override {
    const std::size_t n = std::min(size, answer_.size());
    std::memcpy(data, answer_.data(), n);
    answer_.erase(0, n);
    return n;
  }
  int peek() const override { return answer_.empty() ? -1 : static_cast<std::uint8_t>(answer_[0]); }
  std::size_t rx_waiting() const override { return answer_.size(); }
  std::size_t tx_waiting() const override { return 0; }
  void clear_rx() override { answer_.clear(); }
  void clear_tx() override {}

 private:
  const bool* carrier_;
  std::string answer_;
};

// This machine's modem on a quiet line (its carrier as carrier_ says),
// its link in use.
class QuietModemTest : public NetLinkScreensTest {
 protected:
  void SetUp() override {
    NetLinkScreensTest::SetUp();
    me_->modem.test_port = std::make_unique<Quiet_Line>(&carrier_);
    use_ = std::make_unique<Use_Net_Link>(me_);
  }
  bool carrier_ = true;
};

// The joiner's modem answered a call whose caller hangs up before the
// header: the joining page says so while the modem waits for the next
// call, and no more once one comes; Escape leaves the page.
TEST_F(QuietModemTest, TheJoiningPageSaysWhenTheModemsCallerHangsUp) {
  bool& carrier = carrier_;
  Net_Link* const me = me_;
  game_type = GAME_MODEM;
  net.link_kind = NET_LINK_MODEM;
  std::string hung_up;
  On_Screen(Draw_Join_Net_Screen).wait(kPass).check([&] {
    EXPECT_STREQ(Join_Screen_Status(), "");
    carrier = false;
  });
  When([] { return Join_Screen_Status()[0] != '\0'; }).wait(kPass).check([&] {
    hung_up = Join_Screen_Status();
    carrier = true;
  });
  When([] { return Join_Screen_Status()[0] == '\0'; }).key(KEY_ESC);
  EXPECT_EQ(Join_Net_Screen(), 0);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(hung_up, Module_String(LS_caller_hung_up_msg));
  EXPECT_NE(hung_up, "");
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(me->modem.open_game_port, nullptr);
}

// This machine the set-up host of a two-player modem game, its modem's
// strings set, dialling on the line its link holds (in memory: only the
// program's clock runs, and the bounds below are in its seconds).
void Modem_Host_Of_Two(Net_Link* me) {
  game_type = GAME_MODEM;
  net.link_kind = NET_LINK_MODEM;
  settings.num_players = 2;
  std::memset(&net.modem_init, 0, sizeof net.modem_init);
  std::strcpy(net.modem_init.clear, "ATZ");
  std::strcpy(net.modem_init.init, "AT &K0 M1 &D2");
  std::strcpy(net.modem_init.number, "5550100");
  net.modem_init.tone_dialing = 1;
  ASSERT_NE(me->modem.test_port, nullptr);
}

// The set-up host of a modem game, its call answered by a machine that
// says nothing (its line confirms what comes, its game never speaks): on
// the race page its human takes a race, gives it back from the naming
// popup with Escape, and takes another. The host's own release is
// confirmed by its own word: the second race is granted at once, not after
// the set-up's longest wait for an answer, and the set-up goes on to the
// game without the silent machine's race.
TEST_F(NetScreensTest, AModemHostTakesAnotherRaceAtOnceAfterGivingOneBack) {
  nettest::Hub_Stations hub;
  Net_Link* me = hub.Add();
  Net_Link* silent = hub.Add();
  plat::net::serial_pair(&me->modem.test_port, &silent->modem.test_port);
  ASSERT_TRUE(hub.Open_Modem(silent, 0));
  Use_Net_Link use(me);
  Modem_Host_Of_Two(me);
  net_setup_wait_seconds = 5;  // for the silent machine's race
  const int second_race_y = Race_Button_Y(1) + 20;
  std::uint64_t asked_at = 0;
  std::uint64_t granted_after = 0;
  testenv::Install_Input_Gate(kPass);
  Click_First_Race();
  On_Screen(Draw_Naming_Popup).wait(kPass).key(KEY_ESC);
  When([] { return net.release_wait != 0 && race_flag[0] == 0; })
      .wait(kPass)
      .check([&] { asked_at = plat::clock::now_us(); })
      .click(Race_Button_X(1) + 20, second_race_y);
  On_Screen(Draw_Naming_Popup)
      .check([&] { granted_after = plat::clock::now_us() - asked_at; })
      .wait(kPass)
      .key(KEY_ENTER);
  On_Screen(Draw_Flag_Screen).wait(kPass).click(Banner_X(2) + 20, Banner_Y(2) + 20);
  EXPECT_EQ(Start_Net_Screen(), 1);
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_LT(granted_after, 2u * 1000000u);
  EXPECT_EQ(player[0].race, 1);
  EXPECT_EQ(player[0].banner, 2);
  EXPECT_EQ(net.release_wait, 0);
  EXPECT_EQ(net.living_humans, 1);
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
  ASSERT_TRUE(hub.Run_Until([&] { return !hub.Inbox(silent).empty(); }, 5));
}

// The set-up host of a modem game dials a modem that answers and stays
// silent (nothing confirms what goes down the line), and its human takes a
// race: the grant's word to the other machine holds the page. Escape typed
// meanwhile leaves the set-up at once, not after the line's longest wait
// for the silent machine: the link closes, no box asks anything, and the
// multiplayer menu follows.
TEST_F(QuietModemTest, EscapeOnTheRacePageLeavesASetUpOverASilentModem) {
  Net_Link* const me = me_;
  Modem_Host_Of_Two(me);
  std::uint64_t escaped_at = 0;
  bool held = false;
  testenv::Install_Input_Gate(kPass);
  Click_First_Race();
  On_Screen(Draw_Naming_Popup)
      .wait(kPass)
      .check([&] {
        escaped_at = plat::clock::now_us();
        held = me->modem.mtp_total_packets_sent < me->modem.mtp_total_packets;
      })
      .key(KEY_ESC);
  Start_Service_Log();
  EXPECT_EQ(Start_Net_Screen(), 0);
  const std::uint64_t left_after = plat::clock::now_us() - escaped_at;
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_TRUE(held);  // a word the line never confirms holds the page
  EXPECT_LT(left_after, 3u * 1000000u);
  EXPECT_EQ(Service_Calls("Message_Box").size(), 0u);
  EXPECT_EQ(current_screen, SCREEN_MULTIPLAYER);
  EXPECT_EQ(net.link_open, 0);
  EXPECT_EQ(me->modem.open_game_port, nullptr);
  EXPECT_EQ(net.net_phase, NET_PHASE_NONE);
  EXPECT_FALSE(net_setting_up);
  EXPECT_EQ(Keyboard_Status(), 0);
}

}  // namespace
