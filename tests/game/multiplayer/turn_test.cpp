// The network end of turn on an in-memory hub: the election's agreement,
// and the turn host collecting the clients' orders (a client lost or silent
// on the way), running the turn and sending the image.
#include "game/multiplayer/turn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/surrender/surrender.h"
#include "game/model/texts.h"
#include "game/multiplayer/diffcode.h"
#include "game/multiplayer/dropout.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/orders.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/game/multiplayer/turn_fixture.h"
#include "tests/support/headless_audio.h"

namespace {

using nettest::Bytes;
using nettest::Decode_Kept;
using nettest::Keep_Image;

class NetTurnTest : public nettest::Hub_Game_Test {
 protected:
  void SetUp() override {
    nettest::Hub_Game_Test::SetUp();
    nettest::Two_Colonised_Stars();
    fixture::Add_Ship(2, 0);  // at empire 0's star
    // Every machine holds the image of the turn before.
    Build_Net_Game_Image(&previous_);
    Keep_Image(previous_);
    net_wait_step = Step;
    current_ = this;
    net_answer_wait_seconds = 20;
    net_turn_wait_seconds = 20;
    turns_run = 0;
  }
  void TearDown() override {
    current_ = nullptr;
    nettest::Hub_Game_Test::TearDown();
  }
  // A client's orders as its machine would build them from its game.
  static Bytes Orders_Of(int p) {
    const std::int16_t own = PLAYER_NUM;
    PLAYER_NUM = static_cast<std::int16_t>(p);
    Bytes packet;
    Build_Game_Orders(&packet);
    PLAYER_NUM = own;
    return packet;
  }
  void Send_From(Net_Link* s, std::uint16_t id, const void* data, std::uint16_t length) {
    Use_Net_Link use(s);
    Net_Send_Message(1, id, data, length);
  }
  // What a client machine does: ready once, and its orders when asked.
  void Client_Step(Net_Link* s, int p) {
    if (silent_[p]) return;
    if (!ready_sent_[p]) {
      ready_sent_[p] = true;
      Send_From(s, MSG_CLIENT_READY, "", 1);
    }
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id != MSG_SEND_ORDERS || orders_sent_[p]) continue;
      orders_sent_[p] = true;
      if (p == leaves_while_asked_) Client_Leaves(leaver_);
      const std::uint16_t count = 1;
      Send_From(s, MSG_ORDERS_COUNT, &count, sizeof count);
      Send_From(s, MSG_ORDERS_CHUNK, client_orders_[p].data(),
                static_cast<std::uint16_t>(client_orders_[p].size()));
    }
  }
  // Another human's machine leaves the game: its empire's record goes to
  // the turn host, and it answers no more.
  void Client_Leaves(int p) {
    std::vector<std::uint8_t> record;
    Build_Drop_Out_Info(p, &record);
    Send_From(p == 1 ? b_ : c_, MSG_ABDICATE, record.data(),
              static_cast<std::uint16_t>(record.size()));
    silent_[p] = true;
  }
  static void Step() {
    NetTurnTest& t = *current_;
    Net_Update();
    t.hub_->Run(0.05);
    t.Client_Step(t.b_, 1);
    t.Client_Step(t.c_, 2);
  }
  // A wait step that only counts itself and lets the link run.
  static void Counting_Step() {
    ++wait_steps;
    Net_Update();
    current_->hub_->Run(0.05);
  }
  static void Run_Turn() {
    ++turns_run;
    stardate += 1;
  }
  // A turn in which empire out_in_turn goes out of the game.
  static void Run_Turn_Eliminating() {
    Run_Turn();
    if (out_in_turn >= 0) player[out_in_turn].eliminated = 1;
  }
  // Client 2 is lost (its machine gone) or silent (it never answers): the
  // turn goes on without it, its empire with the computer.
  // Every machine has ended its turn and votes for machine 0 as turn host.
  static bool Everyone_Done() {
    for (int p = 0; p < 3; ++p) {
      net.turn_done[p] = 1;
      net.host_vote[p] = 0;
    }
    return Net_Votes_Agree();
  }
  void Lose_Client(bool killed) {
    client_orders_[1] = Orders_Of(1);
    silent_[2] = true;
    if (killed) hub_->Silence(c_);
    ASSERT_TRUE(Everyone_Done());
    EXPECT_EQ(Host_Next_Turn(Run_Turn), NET_TURN_PLAYED);
    EXPECT_EQ(turns_run, 1);
    EXPECT_EQ(+player[1].objective, OBJECTIVE_HUMAN);
    EXPECT_NE(+player[2].objective, OBJECTIVE_HUMAN);
    EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
    EXPECT_EQ(net.living_humans, 2);
    EXPECT_EQ(game_type, GAME_NETWORK);
  }
  bool Got(Net_Link* s, std::uint16_t id) {
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == id) return true;
    }
    return false;
  }
  Bytes previous_;
  Bytes client_orders_[3];
  bool ready_sent_[3] = {};
  bool orders_sent_[3] = {};
  bool silent_[3] = {};
  // When the turn host asks this client for its orders, leaver_'s machine
  // leaves first (-1: none does).
  int leaves_while_asked_ = -1;
  int leaver_ = -1;
  static inline NetTurnTest* current_ = nullptr;
  static inline int turns_run = 0;
  static inline int out_in_turn = -1;
  static inline int wait_steps = 0;
};

TEST_F(NetTurnTest, VotesAgreeOnlyOnASeatedHuman) {
  const struct {
    const char* what;
    std::vector<int> votes;
    bool agree;
    int host;
  } cases[] = {
      {"all for the lowest", {0, 0, 0}, true, 1},
      {"one not voted yet", {0, -1, 0}, false, -1},
      {"two differ", {0, 1, 0}, false, -1},
      {"all for a machine that left", {2, 2, 2}, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Net_Init_Host_Election();
    for (int p = 0; p < 3; ++p) net.host_vote[p] = static_cast<std::int8_t>(c.votes[p]);
    if (c.votes[0] == 2) player[2].net_user_id = NET_ID_NONE;
    EXPECT_EQ(Net_Votes_Agree(), c.agree);
    if (c.agree) {
      EXPECT_EQ(net.turn_host_id, c.host);
    }
    player[2].net_user_id = 3;
  }
  // A vote for a human who left is withdrawn; this machine votes for itself
  // again, and the two left agree once the other does too.
  Net_Init_Host_Election();
  for (int p = 0; p < 3; ++p) net.host_vote[p] = 2;
  player[2].net_user_id = NET_ID_NONE;
  player[2].objective = 2;
  Net_Withdraw_Departed_Votes();
  EXPECT_EQ(net.host_vote[0], 0);
  EXPECT_EQ(net.host_vote[1], -1);
  EXPECT_FALSE(Net_Votes_Agree());
  net.host_vote[1] = 0;
  EXPECT_TRUE(Net_Votes_Agree());
  EXPECT_EQ(net.turn_host_id, 1);
}

TEST_F(NetTurnTest, TheTurnHostAppliesEveryClientsOrdersAndSendsTheImage) {
  // Each client changed its treasury in its turn.
  player[1].treasury = 111;
  client_orders_[1] = Orders_Of(1);
  player[2].treasury = 222;
  client_orders_[2] = Orders_Of(2);
  player[1].treasury = player[2].treasury = 0;
  ASSERT_TRUE(Everyone_Done());
  EXPECT_EQ(Host_Next_Turn(Run_Turn), NET_TURN_PLAYED);
  EXPECT_EQ(turns_run, 1);
  EXPECT_EQ(+player[1].treasury, 111);
  EXPECT_EQ(+player[2].treasury, 222);
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
  Settle();
  for (Net_Link* s : {b_, c_}) {
    EXPECT_TRUE(Got(s, MSG_BATTLES_OVER));
    EXPECT_TRUE(Got(s, MSG_IMAGE_COUNT));
    EXPECT_TRUE(Got(s, MSG_IMAGE_CHUNK));
  }
  // The image went as a difference against the turn before: decoding it
  // gives this turn's image.
  Bytes codes;
  for (const auto& r : hub_->Inbox(b_)) {
    if (r.id == MSG_IMAGE_CHUNK) codes.insert(codes.end(), r.data.begin(), r.data.end());
  }
  Bytes now;
  Build_Net_Game_Image(&now);
  Keep_Image(previous_);
  EXPECT_EQ(Decode_Kept(codes), now);
}

// An empire goes out of the game in the turn: a computer's, or the turn
// host's own human's. The turn host's game after the turn is the game every
// other machine holds once it has taken the image.
TEST_F(NetTurnTest, AnEmpireOutOfTheGameIsHeldAlikeOnEveryMachine) {
  const struct {
    const char* what;
    int out;
    Net_Turn_Result result;
  } cases[] = {{"a computer", 2, NET_TURN_PLAYED},
               {"the turn host's human", 0, NET_TURN_ELIMINATED}};
  const Bytes before = [] {
    Bytes b(SAVE_GAME_SIZE);
    Build_Save_Image(b.data(), "");
    return b;
  }();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restore_Game_Image(before.data());
    Keep_Image(previous_);
    hub_->Clear_Inbox(b_);
    player[2].objective = 3;  // a computer empire
    player[2].net_user_id = NET_ID_NONE;
    client_orders_[1] = Orders_Of(1);
    ready_sent_[1] = orders_sent_[1] = false;
    ASSERT_TRUE(Everyone_Done());
    out_in_turn = c.out;
    EXPECT_EQ(Host_Next_Turn(Run_Turn_Eliminating), c.result);
    out_in_turn = -1;
    const std::uint64_t host = Net_Game_Digest();
    Settle();
    Bytes codes;
    for (const auto& r : hub_->Inbox(b_)) {
      if (r.id == MSG_IMAGE_CHUNK) codes.insert(codes.end(), r.data.begin(), r.data.end());
    }
    Keep_Image(previous_);
    const Bytes image = Decode_Kept(codes);
    ASSERT_FALSE(image.empty());
    ASSERT_TRUE(Apply_Net_Game_Image(image.data(), static_cast<std::int32_t>(image.size())));
    EXPECT_EQ(Net_Game_Digest(), host);
    EXPECT_NE(+player[c.out].objective, OBJECTIVE_HUMAN);
  }
}

TEST_F(NetTurnTest, ALostClientDoesNotHoldTheTurn) {
  Lose_Client(true);
}

TEST_F(NetTurnTest, ASilentClientDoesNotHoldTheTurn) {
  Lose_Client(false);
}

// A human who surrendered his empire during the turn ends it by leaving the
// game: every other human's machine gets his empire's record, the surrender
// in it, the link closes and the main menu follows.
TEST_F(NetTurnTest, AHumanWhoSurrenderedLeavesForTheMainMenu) {
  ASSERT_EQ(PLAYER_NUM, 0);
  ASSERT_TRUE(May_Surrender_Empire(0, 2));
  Surrender_Empire(0, 2);
  net.present[1] = net.present[2] = 1;  // both announced themselves this turn
  Net_Next_Turn();
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(return_screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(previous_screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(net.link_open, 0);
  for (Net_Link* s : {b_, c_}) {
    ASSERT_TRUE(hub_->Run_Until([&] { return Got(s, MSG_SURRENDER); }, 10));
    const nettest::Received& r = hub_->Inbox(s).back();
    ASSERT_EQ(r.data.size(), static_cast<std::size_t>(NET_DROP_OUT_BYTES));
    s_player leaver;
    std::memcpy(&leaver, r.data.data(), sizeof leaver);
    EXPECT_EQ(leaver.surrender_to, 2);
    EXPECT_NE(+leaver.objective, OBJECTIVE_HUMAN);
    EXPECT_EQ(+leaver.net_user_id, NET_ID_NONE);
  }
}

// A human who surrenders as soon as the turn's image is in, before any
// other machine announced itself: each machine whose vote for the next
// turn's host comes holds the image, and is told at once rather than after
// the answer wait (while it waited on him as a human).
TEST_F(NetTurnTest, ASurrenderRightAfterTheImageReachesTheMachinesThatVoted) {
  Surrender_Empire(0, 2);
  std::memset(net.present, 0, sizeof net.present);
  const std::uint8_t vote_for_0[5] = {0, 0, 0, 0, 1};
  Send_From(b_, MSG_HOST_VOTE, vote_for_0, sizeof vote_for_0);
  Send_From(c_, MSG_HOST_VOTE, vote_for_0, sizeof vote_for_0);
  const std::uint64_t start = plat::clock::now_us();
  Net_Next_Turn();
  EXPECT_LT(plat::clock::now_us() - start, 5'000'000u);
  EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  for (Net_Link* s : {b_, c_}) {
    EXPECT_TRUE(hub_->Run_Until([&] { return Got(s, MSG_SURRENDER); }, 1));
  }
}

// While the turn host fetches one client's orders another human leaves:
// the fetch goes on, the orders count, and the turn ends without waiting
// for anyone.
TEST_F(NetTurnTest, AHumanLeavingWhileAnotherSendsOrdersKeepsThem) {
  player[1].treasury = 111;
  client_orders_[1] = Orders_Of(1);
  player[1].treasury = 0;
  leaves_while_asked_ = 1;
  leaver_ = 2;
  ASSERT_TRUE(Everyone_Done());
  EXPECT_EQ(Host_Next_Turn(Run_Turn), NET_TURN_PLAYED);
  EXPECT_EQ(turns_run, 1);
  EXPECT_EQ(+player[1].treasury, 111);
  EXPECT_EQ(+player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_NE(+player[2].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
}

TEST_F(NetTurnTest, OrdersCountOnlyFromTheMachineAsked) {
  // Orders chunks from a client nobody asked are ignored.
  net.net_phase = NET_PHASE_MORE_ORDERS;
  player[2].treasury = 999;
  const Bytes unasked = Orders_Of(2);
  player[2].treasury = 0;
  const std::uint16_t count = 1;
  Send_From(c_, MSG_ORDERS_COUNT, &count, sizeof count);
  Send_From(c_, MSG_ORDERS_CHUNK, unasked.data(), static_cast<std::uint16_t>(unasked.size()));
  Settle();
  EXPECT_EQ(net.chunk_total, 0);
  EXPECT_EQ(net.orders_collected, 0);
  // While one reception is open another count is ignored.
  net.net_phase = NET_PHASE_FETCHING_ORDERS;
  net.orders_from = 2;
  Send_From(c_, MSG_ORDERS_COUNT, &count, sizeof count);
  Settle();
  EXPECT_EQ(net.chunk_total, 1);
  const std::uint16_t more = 5;
  Send_From(c_, MSG_ORDERS_COUNT, &more, sizeof more);
  Settle();
  EXPECT_EQ(net.chunk_total, 1);
}

// The turn host's side of a client's turn, from b_: it asks for the orders
// once the client is ready and, with them in, ends the battles and sends
// an image that does not decode.
class NetClientTurnTest : public NetTurnTest {
 protected:
  static void Host_Step() {
    NetClientTurnTest& t = *static_cast<NetClientTurnTest*>(current_);
    Net_Update();
    t.hub_->Run(0.05);
    for (const auto& r : t.hub_->Inbox(t.b_)) {
      if (r.id == MSG_CLIENT_READY && !t.asked_) {
        t.asked_ = true;
        t.Send_From(t.b_, MSG_SEND_ORDERS, "", 1);
      }
      if (r.id == MSG_ORDERS_CHUNK && !t.image_sent_) {
        t.image_sent_ = true;
        t.Send_From(t.b_, MSG_BATTLES_OVER, "", 1);
        const std::uint16_t count = 1;
        t.Send_From(t.b_, MSG_IMAGE_COUNT, &count, sizeof count);
        t.Send_From(t.b_, MSG_IMAGE_CHUNK, t.image_.data(),
                    static_cast<std::uint16_t>(t.image_.size()));
      }
    }
  }
  // The image the turn host sends: the turn's, coded against the kept one.
  void Code_Against_Kept(const Bytes& turn) {
    ASSERT_TRUE(Open_Modem_File("rb", 0));
    image_.resize(NET_CHUNK_SIZE);
    const std::int32_t n = Make_Difference_Buffer(&secret_modem_file, turn.data(),
                                                  static_cast<std::int32_t>(turn.size()),
                                                  image_.data(), NET_CHUNK_SIZE);
    Close_Modem_File(&secret_modem_file);
    ASSERT_GT(n, 0);
    image_.resize(static_cast<std::size_t>(n));
  }
  bool asked_ = false;
  bool image_sent_ = false;
  Bytes image_;
};

TEST_F(NetClientTurnTest, AnImageThatDoesNotDecodeEndsTheGameWithItsWord) {
  {
    // Literal runs that skip past the previous image.
    image_ = Bytes(300, 0xFF);
    net.turn_host_id = 2;
    net.net_phase = NET_PHASE_ELECTING;
    net_wait_step = Host_Step;
    const auto date = stardate;
    const std::int32_t treasury = player[1].treasury;
    EXPECT_EQ(Client_Next_Turn(), NET_TURN_LEFT);
    EXPECT_TRUE(image_sent_);
    EXPECT_STREQ(temp_string, "error decoding broadcast");
    EXPECT_EQ(game_type, GAME_SINGLE);
    EXPECT_EQ(net.link_open, 0);
    // The game stands as it was.
    EXPECT_EQ(stardate, date);
    EXPECT_EQ(std::int32_t{player[1].treasury}, treasury);
  }
}

// A human eliminated in the turn: the turn host says so, then sends the
// turn's image as to every machine. The eliminated human's machine takes the
// image before it leaves the game, so that its records are the turn's, as on
// every other machine.
class NetEliminatedTurnTest : public NetClientTurnTest {
 protected:
  static void Eliminating_Host_Step() {
    auto& t = *static_cast<NetEliminatedTurnTest*>(current_);
    Net_Update();
    t.hub_->Run(0.05);
    for (const auto& r : t.hub_->Inbox(t.b_)) {
      if (r.id == MSG_CLIENT_READY && !t.asked_) {
        t.asked_ = true;
        t.Send_From(t.b_, MSG_SEND_ORDERS, "", 1);
      }
      if (r.id == MSG_ORDERS_CHUNK && !t.image_sent_) {
        t.image_sent_ = true;
        t.Send_From(t.b_, MSG_BATTLES_OVER, "", 1);
        t.Send_From(t.b_, MSG_ELIMINATED, "", 1);
        const std::uint16_t count = 1;
        t.Send_From(t.b_, MSG_IMAGE_COUNT, &count, sizeof count);
        t.Send_From(t.b_, MSG_IMAGE_CHUNK, t.image_.data(),
                    static_cast<std::uint16_t>(t.image_.size()));
      }
    }
  }
};

TEST_F(NetEliminatedTurnTest, TheEliminatedHumanTakesTheTurnsImage) {
  // The turn as the turn host ran it: the star date on, human 0 out of the
  // game with its colony gone.
  const auto date = stardate;
  stardate += 1;
  player[0].eliminated = 1;
  player[0].objective = 0;
  player[0].net_user_id = NET_ID_NONE;
  for (int c = 0; c < NUM_COLONIES; ++c) {
    if (colony[c].owner == 0) colony[c].owner = 1;
  }
  Bytes turn;
  Build_Net_Game_Image(&turn);
  ASSERT_NO_FATAL_FAILURE(Code_Against_Kept(turn));
  // This machine holds the turn before.
  ASSERT_TRUE(Apply_Net_Game_Image(previous_.data(), static_cast<std::int32_t>(previous_.size())));
  ASSERT_EQ(stardate, date);
  PLAYER_NUM = 0;
  net.my_net_id = 1;
  net.turn_host_id = 2;
  net.net_phase = NET_PHASE_ELECTING;
  net_wait_step = Eliminating_Host_Step;
  EXPECT_EQ(Client_Next_Turn(), NET_TURN_ELIMINATED);
  EXPECT_TRUE(image_sent_);
  EXPECT_EQ(stardate, date + 1);
  EXPECT_EQ(+player[0].eliminated, 1);
  for (int c = 0; c < NUM_COLONIES; ++c) EXPECT_NE(colony[c].owner, 0) << c;
  Bytes held;
  Build_Net_Game_Image(&held);
  EXPECT_EQ(held, turn);
}

// This machine's human ends his turn and another machine's runs it: the
// lower human (empire 0, at b_) is the turn host, this machine holds empire
// 1, empire 2 is the computer's. The sound of an image come in is heard
// before the turn's reports.
class NetClientEndOfTurnTest : public testenv::With_Short_Sounds<NetClientTurnTest> {
 protected:
  static constexpr int kImageInSound = 51;
  void SetUp() override {
    With_Short_Sounds::SetUp();
    player[0].net_user_id = 2;
    player[1].net_user_id = 1;
    player[2].objective = 0;
    player[2].net_user_id = NET_ID_NONE;
    net.living_humans = 2;
  }
  static void Voting_Host_Step() {
    auto& t = *static_cast<NetClientEndOfTurnTest*>(current_);
    if (!t.voted_) {
      t.voted_ = true;
      const std::uint8_t vote_for_0[5] = {0, 0, 0, 0, 1};
      t.Send_From(t.b_, MSG_HOST_VOTE, vote_for_0, sizeof vote_for_0);
    }
    Host_Step();
  }
  bool voted_ = false;
};

TEST_F(NetClientEndOfTurnTest, TheTurnsImageInSoundsAndTheReportsFollow) {
  // The turn as the turn host ran it, coded against the turn before.
  Build_Net_Game_Image(&previous_);
  Keep_Image(previous_);
  const auto date = stardate;
  stardate += 1;
  Bytes turn;
  Build_Net_Game_Image(&turn);
  ASSERT_NO_FATAL_FAILURE(Code_Against_Kept(turn));
  ASSERT_TRUE(Apply_Net_Game_Image(previous_.data(), static_cast<std::int32_t>(previous_.size())));
  PLAYER_NUM = 1;
  net_wait_step = Voting_Host_Step;
  ASSERT_FALSE(testenv::Sound_Heard(kImageInSound));
  Net_Next_Turn();
  EXPECT_TRUE(image_sent_);
  EXPECT_EQ(stardate, date + 1);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(previous_screen, SCREEN_NET_NEXT_TURN);
  EXPECT_EQ(game_type, GAME_NETWORK);
  EXPECT_TRUE(testenv::Sound_Heard(kImageInSound));
}

// The turn host cannot code the image against a previous image longer than
// it: it sends none and ends the game with the store's word.
TEST_F(NetTurnTest, APreviousImageLongerThanTheNewEndsTheTurnHostsGame) {
  Bytes longer = previous_;
  longer.resize(longer.size() + 4096, 0);
  Keep_Image(longer);
  client_orders_[1] = Orders_Of(1);
  client_orders_[2] = Orders_Of(2);
  ASSERT_TRUE(Everyone_Done());
  EXPECT_EQ(Host_Next_Turn(Run_Turn), NET_TURN_LEFT);
  EXPECT_STREQ(temp_string, Module_String(LS_modem_disk_error));
  EXPECT_EQ(game_type, GAME_SINGLE);
  for (Net_Link* s : {b_, c_}) {
    EXPECT_FALSE(Got(s, MSG_IMAGE_COUNT));
    EXPECT_FALSE(Got(s, MSG_IMAGE_CHUNK));
  }
}

// A client's orders wait for the link between their messages on the game's
// wait step (the waiting screen and its chat), as every other wait of the
// turn does.
TEST_F(NetTurnTest, OrdersGoOutOnTheWaitStep) {
  net.turn_host_id = 2;
  wait_steps = 0;
  net_wait_step = Counting_Step;
  Send_Game_Orders();
  Settle();
  EXPECT_GE(wait_steps, 1);
  EXPECT_TRUE(Got(b_, MSG_ORDERS_COUNT));
  EXPECT_TRUE(Got(b_, MSG_ORDERS_CHUNK));
}

// The turn host's screen goes on drawing while the turn's image goes out;
// without input to come (the runner, a headless run) nothing is drawn.
class NetImageOnScreenTest : public NetTurnTest {
 protected:
  // A screen to draw on.
  testenv::HeadlessOptions Options() const override {
    testenv::HeadlessOptions o = NetTurnTest::Options();
    o.video = true;
    return o;
  }
  static void Count_Frame() { ++frames; }
  static inline int frames = 0;
};

TEST_F(NetImageOnScreenTest, TheScreenIsDrawnWhileTheImageGoesOut) {
  for (const bool screen : {true, false}) {
    SCOPED_TRACE(screen ? "a screen up" : "no input to come");
    plat::set_input_ended(!screen);
    Assign_Auto_Function(Count_Frame, 1);
    frames = 0;
    stardate += 1;
    ASSERT_TRUE(Broadcast_Game_Data_Differential(false));
    Settle();
    if (screen) {
      EXPECT_GE(frames, 1);
    } else {
      EXPECT_EQ(frames, 0);
    }
    EXPECT_TRUE(Got(b_, MSG_IMAGE_CHUNK));
    EXPECT_TRUE(Got(c_, MSG_IMAGE_CHUNK));
  }
  plat::set_input_ended(false);
  Deactivate_Auto_Function();
}

}  // namespace
