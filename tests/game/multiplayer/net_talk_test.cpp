// The diplomacy screen between two humans at two machines, on the in-memory
// hub: what the talk and chat messages of the partner do, what another's or
// a hostile one's cannot, the listener's side of gifts, offers and refusals
// checked against the game, and the talker's side without a screen.
#include "game/diplomacy/screen/net_talk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/screen/human.h"
#include "game/diplomacy/screen/screen.h"
#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/research/research.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/services/diplomacy.h"
#include "game/services/multiplayer.h"
#include "platform/fs.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/galaxy.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Talk(int sender, int receiver, int kind, int code, int value) {
  s_net_diplomacy_message m{};
  m.sender = static_cast<std::uint8_t>(sender);
  m.receiver = static_cast<std::uint8_t>(receiver);
  m.kind = static_cast<std::int16_t>(kind);
  m.code = static_cast<std::int16_t>(code);
  m.value = static_cast<std::int16_t>(value);
  Bytes b(sizeof m);
  std::memcpy(b.data(), &m, sizeof m);
  return b;
}

s_net_diplomacy_message Of(const Bytes& b) {
  s_net_diplomacy_message m{};
  if (b.size() == sizeof m) std::memcpy(&m, b.data(), sizeof m);
  return m;
}

class NetTalkTest : public nettest::Hub_Game_Test {
 protected:
  void SetUp() override {
    Hub_Game_Test::SetUp();
    test::Link_Standin_Data(testenv::Game_Dir());
    Daro_Init();
    for (int s = 0; s < 3; ++s) fixture::Add_Planet(fixture::Add_Star(100 + 60 * s, 100));
    // This human (0) talks with b_'s (1).
    net.net_phase = NET_PHASE_HUMAN_TALKING;
    net.human_partner = 1;
    net_diplomacy_esc_pressed = 0;
    synch_up_established_flag = 0;
    talker_ambassador = 1;
    listen_ambassador = 0;
    response_message = 0;
    receive_chat_message[0] = 0;
  }
  std::vector<s_net_diplomacy_message> Talks_To(Net_Link* s) {
    std::vector<s_net_diplomacy_message> out;
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == NET_TALK_MESSAGE) out.push_back(Of(r.data));
    }
    return out;
  }
  std::int32_t Treasury(int p) { return player[p].treasury; }
};

TEST_F(NetTalkTest, ThePartnersMessagesSetTheConversationsState) {
  // The hand-shake names this human first and the partner second.
  From(b_, NET_TALK_MESSAGE, Talk(0, 1, 0, NET_TALK_HAND_SHAKE, -1));
  EXPECT_EQ(synch_up_established_flag, 1);
  EXPECT_EQ(talker_ambassador, 1);  // a hand-shake hands no word over
  // A proposal of the talker waits for the listener's loop.
  From(b_, NET_TALK_MESSAGE, Talk(1, 0, TREATY_KIND_TRADE, NET_TALK_PROPOSE, 99));
  EXPECT_EQ(response_message, NET_TALK_PROPOSE);
  EXPECT_EQ(net_diplomacy_message.kind, TREATY_KIND_TRADE);
  EXPECT_EQ(talker_ambassador, 1);
  EXPECT_EQ(listen_ambassador, 0);
  // A chat line; the next talk message empties it.
  Bytes line(NET_TALK_CHAT_BYTES, 0);
  std::memcpy(line.data(), "Shall we?", 9);
  From(b_, NET_TALK_CHAT, line);
  EXPECT_STREQ(receive_chat_message, "Shall we?");
  From(b_, NET_TALK_MESSAGE, Talk(1, 0, 0, NET_TALK_IGNORED, -1));
  EXPECT_STREQ(receive_chat_message, "");
  EXPECT_EQ(response_message, NET_TALK_PROPOSE);  // 1014 changes nothing else
  // A chat line without its zero, longer than a line: cut at 80.
  const std::string long_line(NET_TALK_CHAT_BYTES, 'x');
  From(b_, NET_TALK_CHAT, Bytes(long_line.begin(), long_line.end()));
  EXPECT_EQ(std::strlen(receive_chat_message), static_cast<std::size_t>(NET_TALK_CHAT_CHARS));
  // The hand-over makes this human the talker with the statement cleared.
  From(b_, NET_TALK_MESSAGE, Talk(0, 1, 0, NET_TALK_HAND_OVER, -1));
  EXPECT_EQ(talker_ambassador, 0);
  EXPECT_EQ(listen_ambassador, 1);
  EXPECT_EQ(response_message, 0);
  // The listener leaves.
  From(b_, NET_TALK_MESSAGE, Talk(0, 1, 0, NET_TALK_LISTENER_LEFT, -1));
  EXPECT_EQ(net_diplomacy_esc_pressed, 1);
}

TEST_F(NetTalkTest, TalkMessagesCountOnlyFromThePartnerAboutTheTwo) {
  struct Case {
    const char* what;
    Net_Link* from;
    std::uint16_t id;
    Bytes data;
  };
  player[2].objective = OBJECTIVE_HUMAN;
  const std::vector<Case> cases = {
      {"from a human who is not the partner", c_, NET_TALK_MESSAGE,
       Talk(2, 0, 0, NET_TALK_LISTENER_LEFT, -1)},
      {"about a third empire", b_, NET_TALK_MESSAGE, Talk(2, 0, 0, NET_TALK_LISTENER_LEFT, -1)},
      {"about the partner alone", b_, NET_TALK_MESSAGE, Talk(1, 1, 0, NET_TALK_LISTENER_LEFT, -1)},
      {"short", b_, NET_TALK_MESSAGE, Bytes(7, 0)},
      {"long", b_, NET_TALK_MESSAGE, Bytes(9, 0)},
      {"of an id without a handler", b_, 2050, Talk(1, 0, 0, NET_TALK_LISTENER_LEFT, -1)},
      {"a chat line from another", c_, NET_TALK_CHAT, Bytes(NET_TALK_CHAT_BYTES, 'a')},
      {"a chat line too long", b_, NET_TALK_CHAT, Bytes(NET_TALK_CHAT_BYTES + 1, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    From(c.from, c.id, c.data);
    EXPECT_EQ(net_diplomacy_esc_pressed, 0);
    EXPECT_EQ(talker_ambassador, 1);
    EXPECT_STREQ(receive_chat_message, "");
  }
  // Outside a talk nothing counts, even from the one asked.
  net.human_partner = -1;
  From(b_, NET_TALK_MESSAGE, Talk(1, 0, 0, NET_TALK_LISTENER_LEFT, -1));
  EXPECT_EQ(net_diplomacy_esc_pressed, 0);
}

TEST_F(NetTalkTest, AChatLineIsCutToEightyCharactersAndItsSpareBytesAreZero) {
  const std::string typed(120, 'q');
  Send_Net_Diplomacy_Chat(1, typed.c_str());
  Settle();
  const auto& inbox = hub_->Inbox(b_);
  ASSERT_EQ(inbox.size(), 1u);
  EXPECT_EQ(inbox[0].id, NET_TALK_CHAT);
  ASSERT_EQ(inbox[0].data.size(), static_cast<std::size_t>(NET_TALK_CHAT_BYTES));
  for (int i = 0; i < NET_TALK_CHAT_BYTES; ++i) {
    EXPECT_EQ(inbox[0].data[i], i < NET_TALK_CHAT_CHARS ? 'q' : 0) << i;
  }
  EXPECT_STREQ(net_diplomacy_chat_message, "");
}

TEST_F(NetTalkTest, TheListenerKeepsOnlyGiftsAndOffersTheGameAllows) {
  const int talker = 1, listener = 0;
  player[talker].treasury = 300;
  player[listener].treasury = 10;
  struct Case {
    const char* what;
    int code, kind, value;
    bool taken;
    std::int32_t talker_after, listener_after;
  };
  const std::vector<Case> cases = {
      {"money the talker has", NET_TALK_GIFT, GIFT_MONEY, 120, true, 180, 130},
      {"money the talker lacks", NET_TALK_GIFT, GIFT_MONEY, 1000, false, 180, 130},
      {"no money", NET_TALK_GIFT, GIFT_MONEY, -50, false, 180, 130},
      {"a tribute at no rate", NET_TALK_GIFT, GIFT_TRIBUTE, 7, false, 180, 130},
      {"a technology past the table", NET_TALK_GIFT, GIFT_TECHNOLOGY, 4000, false, 180, 130},
      {"a star past the galaxy", NET_TALK_GIFT, GIFT_STAR, 70, false, 180, 130},
      {"a gift of no kind", NET_TALK_GIFT, 9, 1, false, 180, 130},
      {"a treaty broken of no kind", NET_TALK_TREATY_BROKEN, 5, 0, false, 180, 130},
      {"money offered that the talker lacks", NET_TALK_OFFER_MONEY, 5000, 0, false, 180, 130},
      {"a star offered that is not the talker's", NET_TALK_OFFER_STAR, 1, 0, false, 180, 130},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s_net_diplomacy_message m{};
    m.sender = talker;
    m.receiver = listener;
    m.kind = static_cast<std::int16_t>(c.kind);
    m.code = static_cast<std::int16_t>(c.code);
    m.value = static_cast<std::int16_t>(c.value);
    EXPECT_EQ(Net_Listener_Handle(m), c.taken);
    EXPECT_EQ(Treasury(talker), c.talker_after);
    EXPECT_EQ(Treasury(listener), c.listener_after);
  }
  // A technology the talker knows and the listener may get passes.
  int tech = -1;
  for (int t = 0; t < NUM_TECH_APPS && tech < 0; ++t) {
    if (player[talker].tech_app[t] == 3 && Player_May_Get_Tech_App(listener, t)) tech = t;
  }
  if (tech < 0) {
    for (int t = 0; t < NUM_TECH_APPS && tech < 0; ++t) {
      if (Player_May_Get_Tech_App(listener, t)) tech = t;
    }
    ASSERT_GE(tech, 0);
    player[talker].tech_app[tech] = 3;
  }
  s_net_diplomacy_message gift{talker, listener, GIFT_TECHNOLOGY, NET_TALK_GIFT,
                               static_cast<std::int16_t>(tech)};
  EXPECT_TRUE(Net_Listener_Handle(gift));
  EXPECT_EQ(player[listener].tech_app[tech], 3);
}

TEST_F(NetTalkTest, AnExchangeAnswerPassesOnlyTheTechnologyTheListenerOfferedOnce) {
  const int talker = 1, listener = 0;
  // Technologies each side knows and the other may get.
  auto known_by = [](int owner, int receiver, int after) {
    for (int t = after + 1; t < NUM_TECH_APPS; ++t) {
      if (Player_May_Get_Tech_App(receiver, t) && Player_May_Get_Tech_App(owner, t)) {
        player[owner].tech_app[t] = 3;
        return t;
      }
    }
    return -1;
  };
  const int wanted = known_by(listener, talker, -1);
  const int counter = known_by(talker, listener, wanted);
  ASSERT_GE(wanted, 0);
  ASSERT_GE(counter, 0);
  ASSERT_TRUE(Player_May_Get_Tech_App(talker, wanted));
  ASSERT_TRUE(Player_May_Get_Tech_App(listener, counter));
  // An answer to an exchange this listener never offered anything in (the
  // technology once wanted still noted) makes nothing pass.
  net_diplomacy_tech_offered = static_cast<std::int16_t>(wanted);
  s_net_diplomacy_message answer{static_cast<std::uint8_t>(talker),
                                 static_cast<std::uint8_t>(listener),
                                 static_cast<std::int16_t>(wanted), NET_TALK_EXCHANGE_ANSWER,
                                 static_cast<std::int16_t>(counter)};
  EXPECT_FALSE(Net_Listener_Handle(answer));
  EXPECT_TRUE(Player_May_Get_Tech_App(talker, wanted));
  EXPECT_TRUE(Player_May_Get_Tech_App(listener, counter));
}

TEST_F(NetTalkTest, AnUnsoundRequestIsAnsweredWithARefusal) {
  // A proposal of no treaty kind and a demand of a technology the listener
  // lacks are refused without asking the human; the talker is not left
  // waiting.
  s_net_diplomacy_message propose{1, 0, 5, NET_TALK_PROPOSE, 99};
  EXPECT_FALSE(Net_Listener_Handle(propose));
  s_net_diplomacy_message demand{1, 0, DEMAND_TECHNOLOGY, NET_TALK_DEMAND, 4000};
  EXPECT_FALSE(Net_Listener_Handle(demand));
  s_net_diplomacy_message exchange{1, 0, 4000, NET_TALK_EXCHANGE, 0};
  EXPECT_FALSE(Net_Listener_Handle(exchange));
  Settle();
  const auto talks = Talks_To(b_);
  ASSERT_EQ(talks.size(), 3u);
  EXPECT_EQ(talks[0].code, STATEMENT_REFUSE);
  EXPECT_EQ(talks[0].value, HUMAN_ANSWER_REFUSED);
  EXPECT_EQ(talks[1].code, STATEMENT_DEMAND_REFUSED);
  EXPECT_EQ(talks[1].value, 0);
  EXPECT_EQ(talks[2].value, -1);
  // Replies keep sender and receiver as asked.
  for (const auto& t : talks) {
    EXPECT_EQ(t.sender, 1);
    EXPECT_EQ(t.receiver, 0);
  }
}

TEST_F(NetTalkTest, WithoutAScreenTheTalkerHearsARefusalAndTheTalkEndsAtOnce) {
  // The proposal goes out; no answer can be awaited here.
  EXPECT_EQ(Net_Human_Treaty_Proposal(0, 1, TREATY_KIND_TRADE), HUMAN_ANSWER_REFUSED);
  Net_Human_Notice(0, 1, NET_TALK_WAR, 0, 160);
  // The conversation opened without a screen says good-bye.
  net.human_talk_flags[TALK_SPEAKS_FIRST] = 1;
  Diplomacy_Screen(1);
  Settle();
  const auto talks = Talks_To(b_);
  ASSERT_EQ(talks.size(), 3u);
  EXPECT_EQ(talks[0].code, NET_TALK_PROPOSE);
  EXPECT_EQ(talks[0].kind, TREATY_KIND_TRADE);
  EXPECT_EQ(talks[0].sender, 0);
  EXPECT_EQ(talks[0].receiver, 1);
  EXPECT_EQ(talks[1].code, NET_TALK_WAR);
  EXPECT_EQ(talks[2].code, NET_TALK_GOOD_BYE);
}

}  // namespace
