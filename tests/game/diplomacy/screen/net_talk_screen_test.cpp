// The diplomacy screen between two humans played by clicks and keys on a
// headless screen with the stand-in data, this machine on the in-memory hub
// and the other human's machine a bare link: the hand-shake, a chat line
// typed and sent, the word handed over and the listener's good-bye, each as
// the other machine receives it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/net/netapi.h"
#include "engine/video/video.h"
#include "game/diplomacy/screen/net_talk.h"
#include "game/diplomacy/screen/screen.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/settings.h"
#include "game/model/texts.h"
#include "game/multiplayer/messages.h"
#include "game/services/diplomacy.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"
#include "tests/game/diplomacy/screen/menu_lines.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/input_gate.h"

namespace {

using namespace diplomacytest;

using testenv::When;
using Bytes = std::vector<std::uint8_t>;

using testenv::kScreenPass;
constexpr std::uint16_t kGoodByeKey = 0x2267;  // 'g'
constexpr char kLine[] = "a word in private";

// The network menu's lines after the seven actions.
constexpr int kChatLine = 7;
constexpr int kHandOverLine = 8;
constexpr int kGoodByeLine = 9;
// The repulsive races' menu: peace, war, surrender, chat, good-bye.
constexpr int kRepulsiveChatLine = 3;
constexpr int kRepulsiveGoodByeLine = 4;

Bytes Talk(int sender, int receiver, int code) {
  s_net_diplomacy_message m{};
  m.sender = static_cast<std::uint8_t>(sender);
  m.receiver = static_cast<std::uint8_t>(receiver);
  m.code = static_cast<std::int16_t>(code);
  m.value = NET_TALK_NO_ANSWER;
  Bytes b(sizeof m);
  std::memcpy(b.data(), &m, sizeof m);
  return b;
}

class NetTalkScreenTest : public nettest::Hub_Game_Test {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    Hub_Game_Test::SetUp();
    screentest::Load_Standin_Screen();
    settings.language = LANGUAGE_ENGLISH;
    settings.option_animations = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    for (int p = 0; p < 2; ++p) player[p].race = 5;
    std::strcpy(player[1].emperor_name, "Bree");
    // This human (0) talks with b_'s (1) and speaks first.
    net.net_phase = NET_PHASE_HUMAN_TALKING;
    net.human_partner = 1;
    net.human_talk_flags[TALK_SPEAKS_FIRST] = 1;
    synch_up_established_flag = 0;
    net_diplomacy_esc_pressed = 0;
    receive_chat_message[0] = 0;
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    Hub_Game_Test::TearDown();
  }
  // The talker's network menu is up.
  static bool Menu_Up() {
    if (running_inner_screen != INNER_SCREEN_DIPLOMACY || list_field_on == 0) return false;
    for (int f = 1; f < fields_count; ++f) {
      if (fields[f].type == FT_STRING_LIST) return true;
    }
    return false;
  }
  // What the other machine has received, in order.
  std::vector<std::pair<std::uint16_t, Bytes>> Received() {
    std::vector<std::pair<std::uint16_t, Bytes>> out;
    for (const auto& r : hub_->Inbox(b_)) {
      if (r.id == NET_TALK_MESSAGE || r.id == NET_TALK_CHAT) out.emplace_back(r.id, r.data);
    }
    return out;
  }
};

TEST_F(NetTalkScreenTest, TheTalkerChatsHandsTheWordOverAndTheListenerSaysGoodBye) {
  // The other side's hand-shake came before this screen opened.
  From(b_, NET_TALK_MESSAGE, Talk(0, 1, NET_TALK_HAND_SHAKE));
  ASSERT_EQ(synch_up_established_flag, 1);
  testenv::Install_Input_Gate(kScreenPass);
  bool typed_at_once = false;
  When(Menu_Up).click(kLineX, Line_Y(kChatLine));
  // The line is typed at once, without a click into the chat box.
  When([] { return chat_mode_flag != 0; })
      .check([&] { typed_at_once = input_field_active != 0; })
      .text(kLine)
      .key(KEY_ENTER);
  When(Menu_Up).click(kLineX, Line_Y(kHandOverLine));
  // Now the listener: the waiting text names the new talker.
  std::string waiting;
  When([] { return talker_ambassador == 1 && list_field_on == 0 && fields_count >= 3; }).check([&] {
    waiting = diplomacy_message;
    // The other human says a line; the listener's screen prints it.
    Use_Net_Link use(b_);
    char line[NET_TALK_CHAT_BYTES] = "hello there";
    ASSERT_EQ(Net_Send_Message(1, NET_TALK_CHAT, line, sizeof line), 1);
  });
  std::string heard;
  When([] { return receive_chat_message[0] != 0; })
      .wait(kScreenPass)
      .check([&] { heard = receive_chat_message; })
      .key(kGoodByeKey);
  Diplomacy_Screen(1);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_TRUE(typed_at_once);
  EXPECT_NE(waiting.find("Bree"), std::string::npos) << waiting;
  EXPECT_EQ(listen_ambassador, 0);
  EXPECT_EQ(heard, "hello there");
  Settle();
  const auto got = Received();
  ASSERT_EQ(got.size(), 4u);
  auto talk = [&](std::size_t i) {
    s_net_diplomacy_message m{};
    EXPECT_EQ(got[i].first, NET_TALK_MESSAGE) << i;
    if (got[i].second.size() == sizeof m) std::memcpy(&m, got[i].second.data(), sizeof m);
    return m;
  };
  // The hand-shake names the destination first.
  EXPECT_EQ(talk(0).code, NET_TALK_HAND_SHAKE);
  EXPECT_EQ(talk(0).sender, 1);
  EXPECT_EQ(talk(0).receiver, 0);
  // The line, its spare bytes zero.
  ASSERT_EQ(got[1].first, NET_TALK_CHAT);
  ASSERT_EQ(got[1].second.size(), static_cast<std::size_t>(NET_TALK_CHAT_BYTES));
  EXPECT_STREQ(reinterpret_cast<const char*>(got[1].second.data()), kLine);
  for (std::size_t i = sizeof kLine; i < got[1].second.size(); ++i) {
    EXPECT_EQ(got[1].second[i], 0) << i;
  }
  // The word passes: the new talker first, the new listener second.
  EXPECT_EQ(talk(2).code, NET_TALK_HAND_OVER);
  EXPECT_EQ(talk(2).sender, 1);
  EXPECT_EQ(talk(2).receiver, 0);
  // The listener leaves.
  EXPECT_EQ(talk(3).code, NET_TALK_LISTENER_LEFT);
  EXPECT_EQ(talk(3).sender, 0);
  EXPECT_EQ(talk(3).receiver, 1);
}

TEST_F(NetTalkScreenTest, TheHandShakeIsRepeatedUntilTheOtherScreenAnswers) {
  // The other human's screen opens a few seconds after this one.
  testenv::Install_Input_Gate(kScreenPass);
  const std::uint64_t opened = plat::clock::now_us();
  When([&] {
    return running_inner_screen == INNER_SCREEN_DIPLOMACY &&
           plat::clock::now_us() - opened > 3'500'000;
  }).check([&] {
    EXPECT_EQ(synch_up_established_flag, 0);
    Use_Net_Link use(b_);
    const Bytes shake = Talk(0, 1, NET_TALK_HAND_SHAKE);
    ASSERT_EQ(Net_Send_Message(1, NET_TALK_MESSAGE, shake.data(),
                               static_cast<std::uint16_t>(shake.size())),
              1);
  });
  When(Menu_Up).click(kLineX, Line_Y(kGoodByeLine));
  Diplomacy_Screen(1);
  EXPECT_TRUE(testenv::All_Sent());
  Settle();
  const auto got = Received();
  ASSERT_GE(got.size(), 3u);
  for (std::size_t i = 0; i + 1 < got.size(); ++i) {
    s_net_diplomacy_message m{};
    ASSERT_EQ(got[i].second.size(), sizeof m);
    std::memcpy(&m, got[i].second.data(), sizeof m);
    EXPECT_EQ(m.code, NET_TALK_HAND_SHAKE) << i;
  }
  s_net_diplomacy_message bye{};
  ASSERT_EQ(got.back().second.size(), sizeof bye);
  std::memcpy(&bye, got.back().second.data(), sizeof bye);
  EXPECT_EQ(bye.code, NET_TALK_GOOD_BYE);
}

TEST_F(NetTalkScreenTest, ARepulsiveTalkerHasPeaceWarSurrenderChatAndGoodBye) {
  player[0].race_specials[RACE_TRAIT_REPULSIVE] = 1;
  From(b_, NET_TALK_MESSAGE, Talk(0, 1, NET_TALK_HAND_SHAKE));
  testenv::Install_Input_Gate(kScreenPass);
  // In the full menu these lines would offer a gift and an exchange.
  When(Menu_Up).click(kLineX, Line_Y(kRepulsiveChatLine));
  When([] { return chat_mode_flag != 0; }).text("ok").key(KEY_ENTER);
  When(Menu_Up).click(kLineX, Line_Y(kRepulsiveGoodByeLine));
  Diplomacy_Screen(1);
  EXPECT_TRUE(testenv::All_Sent());
  Settle();
  const auto got = Received();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].first, NET_TALK_CHAT);
  EXPECT_STREQ(reinterpret_cast<const char*>(got[1].second.data()), "ok");
  s_net_diplomacy_message bye{};
  ASSERT_EQ(got[2].second.size(), sizeof bye);
  std::memcpy(&bye, got[2].second.data(), sizeof bye);
  EXPECT_EQ(bye.code, NET_TALK_GOOD_BYE);
  EXPECT_EQ(bye.sender, 0);
  EXPECT_EQ(bye.receiver, 1);
}

}  // namespace
