// A human of a network game who lingers on one of his empire's screens
// during his turn: the other machine's chat line and vote reach his machine
// within a few frames of that screen and his machine answers the vote, the
// machines on an in-memory network and the program started headless on the
// stand-in data set.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/keybdjoy/key_words.h"
#include "engine/net/link.h"
#include "engine/net/netapi.h"
#include "engine/special/random.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/empire/planets/planet_screen.h"
#include "game/empire/research/tech_panel.h"
#include "game/empire/summary/colonies_screen.h"
#include "game/mainscreen/fleetscreen/fleet_screen.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/netrecord.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/shell/leaders/officers_screen.h"
#include "game/shell/loop/screen_control.h"
#include "game/ui/screen.h"
#include "platform/headless/headless.h"
#include "tests/engine/net/hub_stations.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/input_gate.h"
#include "tests/support/started_program.h"

namespace {

constexpr char kLine[] = "still there";
// Frames of the screen within which the line and the vote are taken in
// (the pump serves each player every few calls).
constexpr std::uint64_t kFrames = 40;

using testenv::When;

class ScreenHookTest : public testenv::StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    Set_Random_Seed(4302);
    Init_New_Game(0, 0, 0, 2, 1, 0);
    // The machines find each other before the screens' input is gated.
    testenv::Remove_Input_Gate();
    hub_ = std::make_unique<nettest::Hub_Stations>();
    me_ = hub_->Add();
    other_ = hub_->Add();
    ASSERT_EQ(hub_->Start(me_, 1), 1);
    ASSERT_EQ(hub_->Start(other_, 2), 1);
    for (Net_Link* s : {me_, other_}) {
      Use_Net_Link use(s);
      ASSERT_EQ(Net_Create_Game(0, "Game", 2, "", ""), 1);
    }
    use_ = std::make_unique<Use_Net_Link>(me_);
    me_->userRecFunc = Receive_Message;
    nettest::Settle_Running_Game(*hub_, 2);
    testenv::Install_Input_Gate(kPass);
  }
  void TearDown() override {
    use_.reset();
    hub_.reset();
    game_type = GAME_SINGLE;
    StartedProgramTest::TearDown();
  }
  // The other human says a line.
  void Other_Speaks() {
    Use_Net_Link use(other_);
    ASSERT_EQ(Net_Send_Message(1, MSG_CHAT, kLine, sizeof kLine), 1);
  }
  // The other human votes for himself, his turn ended.
  void Other_Votes() {
    Use_Net_Link use(other_);
    const std::uint8_t vote[5] = {1, 0, 0, 0, 1};
    ASSERT_EQ(Net_Send_Message(1, MSG_HOST_VOTE, vote, sizeof vote), 1);
  }
  // Whether this machine's vote reached the other one.
  bool Vote_Answered() {
    for (const auto& r : hub_->Inbox(other_)) {
      if (r.id == MSG_HOST_VOTE) return true;
    }
    return false;
  }
  // The human lingers on a screen or popup (run until Escape) once its loop
  // runs (up, its opening fades over): the other machine's line reaches
  // his machine, which answers his owed vote, and the other's vote is
  // counted, each within a few frames.
  void Linger_On(const std::function<bool()>& up, const std::function<void()>& run) {
    Drop_Held_Chat_Lines();
    hub_->Clear_Inbox(other_);
    net.host_vote[1] = -1;
    net.turn_done[1] = 0;
    // This human's own vote is owed to the other machine.
    net.host_vote[0] = 0;
    net.vote_sent[1] = -1;
    std::uint64_t spoken = 0, heard = 0, voted = 0, counted = 0;
    // Once the loop runs (its opening fades are over).
    function = nullptr;
    When([&] { return function != nullptr && up() && Get_Fade_Percent() == 0; })
        .wait(kPass)
        .check([&] {
          spoken = plat::headless::present_count();
          Other_Speaks();
        });
    When([&] { return Net_Chat_Heard(kLine) && Vote_Answered(); }).check([&] {
      heard = plat::headless::present_count();
      voted = heard;
      Other_Votes();
    });
    When([&] {
      return net.host_vote[1] == 1;
    }).check([&] {
        counted = plat::headless::present_count();
      }).key(KEY_ESC);
    run();
    EXPECT_TRUE(testenv::All_Sent());
    ASSERT_GT(spoken, 0u);
    EXPECT_LE(heard - spoken, kFrames);
    EXPECT_LE(counted - voted, kFrames);
    EXPECT_EQ(net.turn_done[1], 1);
  }
  std::unique_ptr<nettest::Hub_Stations> hub_;
  Net_Link* me_ = nullptr;
  Net_Link* other_ = nullptr;
  std::unique_ptr<Use_Net_Link> use_;
};

TEST_F(ScreenHookTest, TheOtherMachinesLineAndVoteArriveWhileAHumanSitsOnAnEmpireScreen) {
  const struct {
    const char* name;
    int screen;
    Auto_Function draw;  // none: the screen's own, whichever it is
  } screens[] = {
      {"colonies", SCREEN_COLONY_SUMMARY, Draw_Colony_Summary_Screen},
      {"planets", SCREEN_PLANET_SUMMARY, Draw_Planet_Summary_Screen},
      {"races", SCREEN_RACES, nullptr},
      {"fleets", SCREEN_FLEETS, Draw_Fleet_Screen},
      {"leaders", SCREEN_LEADERS, Draw_Officer_Screen},
      {"research", SCREEN_RESEARCH, Draw_Tech_Select},
      {"design", SCREEN_DESIGN, Draw_Design_Screen},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    current_screen = s.screen;
    return_screen = SCREEN_MAIN;
    Screen_Function run = screen_table[s.screen];
    ASSERT_NE(run, nullptr);
    Linger_On([&] { return s.draw == nullptr || function == s.draw; }, run);
  }
}

TEST_F(ScreenHookTest, TheOtherMachinesLineAndVoteArriveWhileAHumanSitsOnABattlePopup) {
  // A monster threatens this human's home: he may pay it off to go elsewhere.
  int home = -1;
  for (int s = 0; s < NUM_STARS && home < 0; ++s) {
    if (star[s].owner == 0) home = s;
  }
  ASSERT_GE(home, 0);
  player[0].treasury = 0;
  Linger_On([] { return true; }, [&] { EXPECT_EQ(Dragon_New_Star_Popup(0, home), -1); });
}

}  // namespace
