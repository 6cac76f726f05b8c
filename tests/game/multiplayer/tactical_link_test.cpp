// A battle on the grid between the humans of two machines, seen from this
// machine (player 0) with the other machine (player 1) played by a bare
// link: the machines meet before and after the battle, the local side's
// commands go to the other machine in order, and the other machine's
// commands are performed here in the order they came, each one checked
// first. The battle so fought is the one a single machine fights with the
// same commands.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/special/random.h"
#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/savegame.h"
#include "game/model/startup.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/turn.h"
#include "game/services/multiplayer.h"
#include "tests/game/combat/tactical/tactical_fixture.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/headless_env.h"

namespace {

using nettest::Bytes;
using tactical_test::kLaser;
using tactical_test::kMissile;

Bytes Action_Bytes(const s_tactical_action& a) {
  Bytes b(TACTICAL_ACTION_SIZE);
  Encode_Tactical_Action(a, b.data());
  return b;
}

Bytes Value_Bytes(std::int16_t v) {
  Bytes b(2);
  std::memcpy(b.data(), &v, 2);
  return b;
}

class TacticalLinkTest : public nettest::Hub_Game_Test {
 protected:
  void SetUp() override {
    nettest::Hub_Game_Test::SetUp();
    nettest::Humans_At_War_On_The_Grid();
    st_ = fixture::Add_Star(100, 100);
    // A short battle: few commands cross the link.
    attackers_ = {static_cast<std::int16_t>(tactical_test::Warship(0, st_, 2, kLaser, 12, 8)),
                  static_cast<std::int16_t>(tactical_test::Warship(0, st_, 1, kMissile, 4, 8))};
    defenders_ = {static_cast<std::int16_t>(tactical_test::Warship(1, st_, 1, kLaser, 6, 6))};
    current_ = this;
    net_wait_step = Step;
    net_answer_wait_seconds = 5;
    net_turn_wait_seconds = 5;
    before_.resize(SAVE_GAME_SIZE);
    Build_Save_Image(before_.data(), "");
  }
  void TearDown() override {
    Close_Tactical_Link();
    tactical_commander = nullptr;
    tactical_command_observer = nullptr;
    peer_commands_ = false;
    current_ = nullptr;
    nettest::Hub_Game_Test::TearDown();
  }
  static void Step() {
    Qov_Update();
    if (peer_commands_) Peer_Command();
    current_->hub_->Run(0.02);
  }
  // While peer_commands_ is set, the other machine's human commands its
  // side as the fixture's commander does, from the same battle records: one
  // command each time this machine waits for the next.
  static void Peer_Command() {
    if (!Peer_Commands(cur_ship) || tactical_log.size() == asked_at_) return;
    asked_at_ = tactical_log.size();
    s_tactical_action a{};
    tactical_test::Fight_Commander(cur_ship, &a);
    a.window_x = cur_combat_x;
    a.window_y = cur_combat_y;
    a.seed = static_cast<std::int32_t>(Get_Random_Seed());
    const Bytes b = Action_Bytes(a);
    Use_Net_Link use(current_->b_);
    Net_Send_Message(1, MSG_TACTICAL_ACTION, b.data(), TACTICAL_ACTION_SIZE);
  }
  // The game as it stood before any battle, the same random numbers.
  void Again() {
    Restore_Game_Image(before_.data());
    for (int p = 0; p < 3; ++p) {
      player[p].objective = OBJECTIVE_HUMAN;
      player[p].net_user_id = static_cast<std::int16_t>(p + 1);
    }
    Set_Random_Seed(777);
  }
  int Fight() {
    std::vector<std::int16_t> a = attackers_, d = defenders_;
    return Tactical_Combat(a.data(), static_cast<int>(a.size()), d.data(),
                           static_cast<int>(d.size()), st_, -1, 1);
  }
  // The commands of one side, as its machine logged them.
  std::vector<s_tactical_action> Side_Of(const std::vector<s_tactical_action>& log, int owner,
                                         const std::vector<int>& acting) {
    std::vector<s_tactical_action> side;
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (acting[i] == owner) side.push_back(log[i]);
    }
    return side;
  }
  // The battle's messages a bare link received, in order.
  std::vector<std::uint16_t> Battle_Ids(Net_Link* s) {
    std::vector<std::uint16_t> ids;
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == MSG_TACTICAL_BEFORE || r.id == MSG_TACTICAL_AFTER || r.id >= 1000) {
        ids.push_back(r.id);
      }
    }
    return ids;
  }
  Bytes Payload_Of(Net_Link* s, std::uint16_t id) {
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == id) return r.data;
    }
    return {};
  }
  std::vector<s_tactical_action> Sent_Actions(Net_Link* s) {
    std::vector<s_tactical_action> sent;
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id != MSG_TACTICAL_ACTION || r.data.size() != TACTICAL_ACTION_SIZE) continue;
      s_tactical_action a{};
      Decode_Tactical_Action(r.data.data(), &a);
      sent.push_back(a);
    }
    return sent;
  }
  int st_ = -1;
  std::vector<std::int16_t> attackers_, defenders_;
  Bytes before_;
  static inline TacticalLinkTest* current_ = nullptr;
  static inline bool peer_commands_ = false;
  // The log's length when the other machine last sent a command.
  static inline std::size_t asked_at_ = SIZE_MAX;
};

bool Same(const s_tactical_action& a, const s_tactical_action& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The battle fought on one machine with a commander for both sides, then
// here with side 1's commands coming from the other machine: the same
// battle, every command of side 0 sent in order, every command of the other
// machine performed in order and the hostile ones refused.
TEST_F(TacticalLinkTest, TheOtherMachinesCommandsArePerformedInOrderAndHostileOnesRefused) {
  // Which side gave each command: the commander is asked for the acting
  // combatant before each command (or before the computer acts for it).
  static int asked_owner;
  static std::vector<int> owners;
  owners.clear();
  tactical_commander = [](int slot, s_tactical_action* a) {
    asked_owner = combat_data[slot].owner;
    return tactical_test::Fight_Commander(slot, a);
  };
  tactical_command_observer = [] {
    while (owners.size() < tactical_log.size()) owners.push_back(asked_owner);
  };
  Again();
  const int result = Fight();
  const std::uint32_t battle = Tactical_Battle_Digest();
  const std::vector<s_tactical_action> log = tactical_log;
  ASSERT_EQ(owners.size(), log.size());
  tactical_command_observer = nullptr;
  const std::vector<s_tactical_action> mine = Side_Of(log, 0, owners);
  const std::vector<s_tactical_action> theirs = Side_Of(log, 1, owners);
  ASSERT_FALSE(mine.empty());
  ASSERT_FALSE(theirs.empty());

  // The other machine's messages arrive before this one needs them, with
  // hostile ones among them.
  Again();
  Open_Tactical_Link(1);
  From(b_, MSG_TACTICAL_INITIATIVE, Value_Bytes(0));
  // The other machine's missile-impact warning, as the reference battle
  // fought its commands.
  From(b_, MSG_TACTICAL_IMPACT_WARNING, Value_Bytes(settings.combat_options[2]));
  s_tactical_action bad{};
  bad.code = CMD_MOVE;
  bad.arg1 = 500;  // off the grid: refused when its turn comes
  From(b_, MSG_TACTICAL_ACTION, Action_Bytes(bad));
  bad.code = CMD_DOUBLE_SPEED;  // local input: refused on arrival
  bad.arg1 = 1;
  From(b_, MSG_TACTICAL_ACTION, Action_Bytes(bad));
  bad.code = 10002;  // no command: refused when its turn comes
  From(b_, MSG_TACTICAL_ACTION, Action_Bytes(bad));
  From(b_, MSG_TACTICAL_ACTION, Bytes(15, 0));           // short
  From(b_, MSG_TACTICAL_AUTO_OFF, Value_Bytes(0));       // not the other machine's side
  From(c_, MSG_TACTICAL_ACTION, Action_Bytes(mine[0]));  // not the other side's machine
  {
    Use_Net_Link use(b_);
    for (const s_tactical_action& a : theirs) {
      const Bytes b = Action_Bytes(a);
      ASSERT_EQ(Net_Send_Message(1, MSG_TACTICAL_ACTION, b.data(), TACTICAL_ACTION_SIZE), 1);
    }
  }
  Settle();
  EXPECT_EQ(Fight(), result);
  EXPECT_EQ(Tactical_Battle_Digest(), battle);
  EXPECT_FALSE(Tactical_Link_Lost());
  EXPECT_EQ(tactical_peer_refused, 2u);
  EXPECT_EQ(tactical_log.size(), log.size());
  Settle();
  // This machine's options went first, then its commands in order, and
  // nothing of the other side's.
  const std::vector<s_tactical_action> sent = Sent_Actions(b_);
  ASSERT_EQ(sent.size(), mine.size());
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(Same(sent[i], mine[i])) << i;
  const std::vector<std::uint16_t> ids = Battle_Ids(b_);
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[0], MSG_TACTICAL_INITIATIVE);
  EXPECT_EQ(ids[1], MSG_TACTICAL_IMPACT_WARNING);
  EXPECT_TRUE(Sent_Actions(c_).empty());
}

// The other machine fights its side with its missile-impact warning on,
// this one with it off; its warning came before this machine entered the
// battle. Each side's moves are forecast with its own machine's warning,
// which here cuts a move of the other side's short, and the battle's log
// alone (no link, this machine's warning) fights the same battle again.
TEST_F(TacticalLinkTest, TheOtherMachinesWarningHoldsForItsSideAndTheLogReplaysIt) {
  struct Fought {
    std::uint32_t digest;
    std::vector<s_tactical_action> log;
  };
  // The warning each performed command was performed with, by the owner of
  // the combatant that acted.
  static std::vector<std::pair<int, int>> performed;
  tactical_commander = tactical_test::Fight_Commander;
  tactical_command_observer = [] {
    performed.emplace_back(combat_data[cur_ship].owner, msl_impact_warning_flag);
  };
  const auto linked = [&](std::int16_t peer_warning) {
    Again();
    settings.combat_options[COMBAT_OPTION_IMPACT_WARNING] = 0;
    performed.clear();
    asked_at_ = SIZE_MAX;
    Open_Tactical_Link(1);
    From(b_, MSG_TACTICAL_INITIATIVE, Value_Bytes(0));
    From(b_, MSG_TACTICAL_IMPACT_WARNING, Value_Bytes(peer_warning));
    peer_commands_ = true;
    Fight();
    peer_commands_ = false;
    EXPECT_FALSE(Tactical_Link_Lost());
    EXPECT_EQ(tactical_peer_refused, 0u);
    Close_Tactical_Link();
    return Fought{Tactical_Battle_Digest(), tactical_log};
  };
  const Fought off = linked(0);
  const Fought on = linked(1);
  tactical_command_observer = nullptr;
  ASSERT_FALSE(performed.empty());
  for (const auto& [owner, warning] : performed) EXPECT_EQ(warning, owner == 1 ? 1 : 0) << owner;
  // The other machine's warning changed the battle.
  ASSERT_NE(on.digest, off.digest);

  Again();
  settings.combat_options[COMBAT_OPTION_IMPACT_WARNING] = 0;
  tactical_commander = nullptr;
  tactical_script = on.log;
  tactical_script_next = 0;
  Fight();
  tactical_script.clear();
  tactical_script_next = 0;
  EXPECT_EQ(Tactical_Battle_Digest(), on.digest);
  ASSERT_EQ(tactical_log.size(), on.log.size());
  for (std::size_t i = 0; i < on.log.size(); ++i)
    EXPECT_TRUE(Same(tactical_log[i], on.log[i])) << i;
  EXPECT_EQ(settings.combat_options[COMBAT_OPTION_IMPACT_WARNING], 0);
}

// A click that hands this machine's side back from automatic combat while
// the other side commands tells the other machine which side is its human's
// again (message 1002), behind the commands sent before it.
TEST_F(TacticalLinkTest, HandingBackFromAutomaticCombatTellsTheOtherMachine) {
  Open_Tactical_Link(1);
  combat_attacker_player = 0;  // this machine attacks: side 0
  combat_defender_player = 1;
  combat_total_ship_count = 3;
  combat_data[1].owner = 0;
  combat_data[2].owner = 1;
  cur_ship = 2;  // the other side acts
  net_flag = 1;
  auto_combat_flag[0] = 1;
  Send_Tactical_Combat_Message(0, CMD_WAIT, 0, 0, 0);
  Toggle_Auto_Combat_Flags();
  EXPECT_EQ(auto_combat_flag[0], 0);
  Settle();
  // The command (after this machine's missile-impact warning), then the
  // hand-back.
  const std::vector<std::uint16_t> ids = Battle_Ids(b_);
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[ids.size() - 2], MSG_TACTICAL_ACTION);
  EXPECT_EQ(ids.back(), MSG_TACTICAL_AUTO_OFF);
  EXPECT_EQ(Payload_Of(b_, MSG_TACTICAL_AUTO_OFF), Value_Bytes(0));
  EXPECT_TRUE(Sent_Actions(c_).empty());
}

// Once the other machine is gone the computer takes its side; the battle
// ends as the one the computer fights for both sides on one machine.
TEST_F(TacticalLinkTest, WhenTheOtherMachineIsGoneTheComputerTakesItsSide) {
  Again();
  const int result = Fight();
  const std::uint32_t battle = Tactical_Battle_Digest();
  Again();
  Open_Tactical_Link(1);
  player[1].net_user_id = NET_ID_NONE;
  EXPECT_FALSE(Net_Tactical_Battle_Begin(1, true));
  EXPECT_EQ(Fight(), result);
  EXPECT_EQ(Tactical_Battle_Digest(), battle);
  EXPECT_TRUE(Tactical_Link_Lost());
  Close_Tactical_Link();
  EXPECT_EQ(tactical_peer, -1);
  // Messages after the battle count no more.
  s_tactical_action a{};
  a.code = CMD_DONE;
  const Bytes b = Action_Bytes(a);
  EXPECT_EQ(Tactical_Combat_Receive_Message(1, MSG_TACTICAL_ACTION, b.data(), TACTICAL_ACTION_SIZE),
            0);
}

// The machines meet before the battle: the defender's fights from the
// attacker's random numbers; after the battle each waits for the other's
// word that it finished. A machine that does not come is waited for only so
// long.
TEST_F(TacticalLinkTest, TheMachinesMeetBeforeAndAfterTheBattle) {
  const std::uint32_t seed = 0x12345678u;
  Bytes seed_bytes(4);
  std::memcpy(seed_bytes.data(), &seed, 4);
  From(b_, MSG_TACTICAL_BEFORE, seed_bytes);
  Set_Random_Seed(1);
  EXPECT_TRUE(Net_Tactical_Battle_Begin(1, false));
  EXPECT_EQ(Get_Random_Seed(), seed);
  From(b_, MSG_TACTICAL_AFTER, {0});
  Net_Tactical_Battle_End(1);
  EXPECT_EQ(+net.combat_decision, 0);
  Settle();
  EXPECT_EQ(Battle_Ids(b_), (std::vector<std::uint16_t>{MSG_TACTICAL_BEFORE, MSG_TACTICAL_AFTER}));
  ASSERT_EQ(Payload_Of(b_, MSG_TACTICAL_BEFORE).size(), 1u);  // the defender sends no seed

  // As the attacker it sends its seed; unanswered, it does not wait for ever.
  hub_->Clear_Inbox(b_);
  net_answer_wait_seconds = 0;
  Set_Random_Seed(99);
  EXPECT_FALSE(Net_Tactical_Battle_Begin(1, true));
  Settle();
  ASSERT_EQ(Battle_Ids(b_), (std::vector<std::uint16_t>{MSG_TACTICAL_BEFORE}));
  const Bytes sent = Payload_Of(b_, MSG_TACTICAL_BEFORE);
  ASSERT_EQ(sent.size(), 4u);
  std::uint32_t got = 0;
  std::memcpy(&got, sent.data(), 4);
  EXPECT_EQ(got, 99u);
  // Another machine's word, or a seed from a machine not in the battle, is
  // not taken for the other side's.
  From(c_, MSG_TACTICAL_BEFORE, seed_bytes);
  Set_Random_Seed(5);
  EXPECT_FALSE(Net_Tactical_Battle_Begin(1, false));
  EXPECT_EQ(Get_Random_Seed(), 5u);
}

}  // namespace
