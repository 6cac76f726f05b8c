// The 16-byte action message: its byte layout both ways, and the receiver
// that refuses what does not fit.
#include <gtest/gtest.h>

#include "game/combat/tactical/tactical.h"
#include "tests/game/combat/tactical/tactical_fixture.h"

namespace {

using namespace tactical_test;

class MessageTest : public TacticalTest {};

TEST_F(MessageTest, TheActionMessageIsLittleEndianAndRoundTrips) {
  s_tactical_action a{};
  a.window_x = 0x0102;
  a.window_y = -2;
  a.seed = static_cast<std::int32_t>(0x89ABCDEFu);
  a.code = CMD_BOARD;
  a.arg1 = 7;
  a.arg2 = 300;
  a.arg3 = 2;
  std::uint8_t b[TACTICAL_ACTION_SIZE];
  Encode_Tactical_Action(a, b);
  const std::uint8_t expect[TACTICAL_ACTION_SIZE] = {0x02, 0x01, 0xFE, 0xFF, 0xEF, 0xCD,
                                                     0xAB, 0x89, 0x1F, 0x27, 0x07, 0x00,
                                                     0x2C, 0x01, 0x02, 0x00};
  EXPECT_EQ(std::memcmp(b, expect, sizeof b), 0);
  s_tactical_action back{};
  Decode_Tactical_Action(b, &back);
  EXPECT_EQ(std::memcmp(&back, &a, sizeof a), 0);
}

// The receiver hears only the other side's machine of a battle fought on
// two machines, and refuses what does not fit.
TEST_F(MessageTest, TheReceiverRefusesWhatDoesNotFit) {
  std::uint8_t b[TACTICAL_ACTION_SIZE] = {};
  s_tactical_action a{};
  a.code = CMD_DONE;
  Encode_Tactical_Action(a, b);
  // No battle with another machine: nothing is heard.
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE), 0);
  Open_Tactical_Link(1);
  EXPECT_EQ(Tactical_Combat_Receive_Message(2, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE), 0);
  a.code = 9999;  // no command
  Encode_Tactical_Action(a, b);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE), 0);
  a.code = CMD_DOUBLE_SPEED;  // input of the machine it was given on
  Encode_Tactical_Action(a, b);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE), 0);
  a.code = CMD_DONE;
  Encode_Tactical_Action(a, b);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, 15), 0);  // short
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, nullptr, 16), 0);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE), 1);
  EXPECT_EQ(tactical_net_choice, CMD_DONE);
  const std::uint8_t side[2] = {5, 0};
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_AUTO_OFF, side, 2), 0);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, 1999, side, 2), 0);
  // The commands wait in the order they came; the impact warning between
  // them applies to the commands after it.
  a.code = CMD_WAIT;
  Encode_Tactical_Action(a, b);
  const std::uint8_t on[2] = {1, 0};
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_IMPACT_WARNING, on, 2), 1);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE), 1);
  s_tactical_action next{};
  ASSERT_TRUE(Next_Peer_Command(&next));
  EXPECT_EQ(next.code, CMD_DONE);
  ASSERT_TRUE(Next_Peer_Command(&next));
  EXPECT_EQ(next.code, CMD_WAIT);
  // A flood is not kept.
  int taken = 0;
  for (int i = 0; i < 5000; ++i) {
    taken += Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE);
  }
  EXPECT_LT(taken, 5000);
  Close_Tactical_Link();
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE), 0);
}

// A side handed back from automatic combat on the other machine (1002)
// takes effect here where it came among that machine's commands: at once
// when every command before it was taken, else once the one before it is.
TEST_F(MessageTest, TheOtherMachinesHandBackTakesEffectInItsPlaceAmongItsCommands) {
  Open_Tactical_Link(1);
  combat_attacker_player = 1;  // the other machine attacks: its side is 0
  const std::uint8_t side[2] = {0, 0};
  auto_combat_flag[0] = 1;
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_AUTO_OFF, side, 2), 1);
  EXPECT_EQ(auto_combat_flag[0], 0);
  auto_combat_flag[0] = 1;
  s_tactical_action a{};
  a.code = CMD_WAIT;
  std::uint8_t b[TACTICAL_ACTION_SIZE];
  Encode_Tactical_Action(a, b);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b, TACTICAL_ACTION_SIZE), 1);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_AUTO_OFF, side, 2), 1);
  EXPECT_EQ(auto_combat_flag[0], 1);
  s_tactical_action next{};
  ASSERT_TRUE(Next_Peer_Command(&next));
  EXPECT_EQ(next.code, CMD_WAIT);
  EXPECT_EQ(auto_combat_flag[0], 1);
  Perform_Peer_Command(next);
  EXPECT_EQ(auto_combat_flag[0], 0);
  Close_Tactical_Link();
}

}  // namespace
