// Talks across the machines: the arbiter's grants of a computer empire's
// talk by priority, its records owed to the other humans, the hand-shakes
// of two humans, and what a hostile peer's talk messages cannot change.
#include "game/multiplayer/talks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/multiplayer/battle_states.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/peer_cases.h"
#include "game/multiplayer/turn.h"
#include "game/services/multiplayer.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/galaxy.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using nettest::Of;

// ------------------------------------------------------ talk priority

class TalkPriorityTest : public fixture::GalaxyTest {};

struct Waiter {
  int player;
  std::uint8_t state;
  int trait;  // -1 none
};

struct Priority_Case {
  const char* what;
  std::vector<Waiter> slots;
  std::set<int> may_be;  // {-1}: nobody is granted
};

TEST_F(TalkPriorityTest, TheWaitingHumanOfTheHighestPriorityIsGrantedNext) {
  constexpr int kComputer = 4;
  constexpr std::uint8_t W = COMBAT_SLOT_TALK_WAITING;
  constexpr std::uint8_t T = COMBAT_SLOT_TALKING;
  constexpr int kCharm = RACE_TRAIT_CHARISMATIC;
  constexpr int kRepulse = RACE_TRAIT_REPULSIVE;
  const std::vector<Priority_Case> cases = {
      {"nobody asks", {}, {-1}},
      {"one talks now", {{0, T, -1}, {1, W, kCharm}}, {-1}},
      {"a plain race before a repulsive one", {{0, W, kRepulse}, {2, W, -1}}, {2}},
      {"a charismatic race before a plain one", {{1, W, -1}, {3, W, kCharm}}, {3}},
      {"the repulsive one alone", {{1, W, kRepulse}}, {1}},
      {"equals by chance", {{0, W, -1}, {1, W, -1}, {3, W, kRepulse}}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::New_Galaxy(5);
    for (int p = 0; p < 5; ++p) {
      net.combat_slot[p][COMBAT_SLOT_AI_TALK] = NET_NO_PLAYER;
      net.combat_slot[p][COMBAT_SLOT_STATE] = COMBAT_SLOT_NO_TALK;
      player[p].race_specials[kCharm] = 0;
      player[p].race_specials[kRepulse] = 0;
    }
    for (const auto& w : c.slots) {
      net.combat_slot[w.player][COMBAT_SLOT_AI_TALK] = kComputer;
      net.combat_slot[w.player][COMBAT_SLOT_STATE] = w.state;
      if (w.trait >= 0) player[w.player].race_specials[w.trait] = 1;
    }
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      Set_Random_Seed(seed);
      seen.insert(Get_Next_AI_Talker(kComputer));
    }
    EXPECT_EQ(seen, c.may_be);
  }
}

// ------------------------------------------------------ on the hub

class TalksTest : public nettest::Hub_Game_Test {
 protected:
  static constexpr int kComputer = 2;
  void SetUp() override {
    Hub_Game_Test::SetUp();
    Daro_Init();
    for (int s = 0; s < 3; ++s) fixture::Add_Planet(fixture::Add_Star(100 + 60 * s, 100));
    net_answer_wait_seconds = 0;
    for (int p = 0; p < 3; ++p) {
      net.combat_slot[p][COMBAT_SLOT_AI_TALK] = NET_NO_PLAYER;
      net.combat_slot[p][COMBAT_SLOT_STATE] = COMBAT_SLOT_NO_TALK;
    }
    net.human_partner = -1;
    net.send_record_to = -1;
    net.ai_host_id = 1;  // this machine ran the last turn
  }
  // Player 2 is a computer empire; humans 0 (here) and 1 (b_).
  void Computer_Two() {
    player[kComputer].objective = 1;
    player[kComputer].net_user_id = NET_ID_NONE;
  }
  void Pump(int rounds = 12) {
    for (int i = 0; i < rounds; ++i) {
      Qov_Net_Update();
      hub_->Run(0.02);
    }
    Settle();
  }
  // Computer empires 2 and kSecondComputer (a copy of 2) both owe b_'s
  // present human the records of talks held with this machine's human.
  static constexpr int kSecondComputer = 3;
  void Two_Computers_Owe_B() {
    Computer_Two();
    NUM_PLAYERS = 4;
    player[kSecondComputer] = player[kComputer];
    net.combat_slot[kSecondComputer][COMBAT_SLOT_AI_TALK] = NET_NO_PLAYER;
    net.combat_slot[kSecondComputer][COMBAT_SLOT_STATE] = COMBAT_SLOT_NO_TALK;
    for (int c : {kComputer, kSecondComputer}) {
      net.ai_record_pending[c] = 1u << 1;
      net.ai_partner[c] = 0;
    }
    net.present[1] = 1;
  }
  // The computers whose talk records reached the station, in order.
  std::vector<int> Records_From(Net_Link* s) {
    std::vector<int> from;
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id != MSG_AI_TALK_RECORDS || r.data.size() != sizeof(s_ai_talk_record)) continue;
      s_ai_talk_record got;
      std::memcpy(&got, r.data.data(), sizeof got);
      from.push_back(got.computer);
    }
    return from;
  }
  std::vector<std::uint16_t> Talk_Ids(Net_Link* s) {
    std::vector<std::uint16_t> ids;
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id != MSG_PRESENT && r.id != MSG_HOST_VOTE) ids.push_back(r.id);
    }
    return ids;
  }
  Bytes Last(Net_Link* s, std::uint16_t id) {
    Bytes last;
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == id) last = r.data;
    }
    return last;
  }
  Bytes Talk_Record(int c, int h) {
    s_ai_talk_record r;
    Build_AI_Talk_Record(c, h, &r);
    return Of(r);
  }
  Bytes Request_Record(int p) {
    s_talk_request_record r;
    Build_Talk_Request_Record(p, &r);
    return Of(r);
  }
};

TEST_F(TalksTest, AComputerTalksWithOneHumanAtATimeAndItsRecordReachesTheOthers) {
  Computer_Two();
  // b_'s human asks first and is granted.
  From(b_, MSG_AI_TALK_ASK, {kComputer});
  Pump();
  EXPECT_EQ(Talk_Ids(b_), (std::vector<std::uint16_t>{MSG_AI_TALK_GRANTED}));
  EXPECT_EQ(net.combat_slot[1][COMBAT_SLOT_STATE], COMBAT_SLOT_TALKING);
  // This machine's human asks meanwhile and is told to wait.
  Net_Request_AI_Diplomacy(kComputer);
  EXPECT_EQ(Net_Diplomacy_With(), kComputer);
  Pump();
  EXPECT_EQ(net.net_phase, NET_PHASE_AI_TALK_WAIT);
  EXPECT_FALSE(Net_May_Begin_AI_Diplomacy());
  EXPECT_FALSE(No_AI_Diplomacy_Allowed());
  // b_'s talk ends with the computer's new record; the waiting human is
  // granted only with that record in hand.
  const std::int32_t before = player[kComputer].treasury;
  s_ai_talk_record r;
  Build_AI_Talk_Record(kComputer, 1, &r);
  r.computer_record.treasury = before + 500;
  r.computer_stars[0] = 1;
  From(b_, MSG_AI_TALK_END, Of(r));
  EXPECT_EQ(std::int32_t{player[kComputer].treasury}, before + 500);
  EXPECT_EQ(star[0].surrendered_to[kComputer], 1);
  EXPECT_EQ(net.ai_partner[kComputer], 1);
  Pump();
  EXPECT_TRUE(Net_May_Begin_AI_Diplomacy());
  // The partner has the record already: nothing more goes to b_.
  EXPECT_EQ(Talk_Ids(b_), (std::vector<std::uint16_t>{MSG_AI_TALK_GRANTED}));
  // This human's talk ends; b_'s machine is owed the record, which goes out
  // only when that machine has announced itself this turn.
  player[kComputer].treasury = before + 900;
  net.present[1] = 0;
  Net_End_AI_Diplomacy();
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
  EXPECT_EQ(Net_Diplomacy_With(), -1);
  Pump();
  EXPECT_EQ(Talk_Ids(b_), (std::vector<std::uint16_t>{MSG_AI_TALK_GRANTED}));
  EXPECT_EQ(Must_Broadcast_AI_Player_Data(), 1);
  net.present[1] = 1;
  Pump();
  EXPECT_EQ(Talk_Ids(b_), (std::vector<std::uint16_t>{MSG_AI_TALK_GRANTED, MSG_AI_TALK_RECORDS}));
  EXPECT_EQ(Must_Broadcast_AI_Player_Data(), 0);
  const Bytes sent = Last(b_, MSG_AI_TALK_RECORDS);
  ASSERT_EQ(sent.size(), sizeof(s_ai_talk_record));
  s_ai_talk_record got;
  std::memcpy(&got, sent.data(), sizeof got);
  EXPECT_EQ(std::int32_t{got.computer}, kComputer);
  EXPECT_EQ(std::int32_t{got.human}, 0);
  EXPECT_EQ(std::int32_t{got.computer_record.treasury}, before + 900);
}

// A sound peer's talk records, kept with this machine's game as a game's
// machine keeps every peer message (no headless game has a human talk with
// a computer), pass their check again from the kept case alone, the
// arbiter's and a passed-on one; each naming no computer is refused.
TEST_F(TalksTest, KeptTalkRecordsPassTheirCheckAgain) {
  const std::string dir = test::Make_Temp_Dir();
  Keep_Peer_Cases(dir, 1);
  Computer_Two();
  From(b_, MSG_AI_TALK_ASK, {kComputer});
  Pump();
  const Bytes record = Talk_Record(kComputer, 1);
  From(b_, MSG_AI_TALK_END, record);
  net.ai_host_id = 2;  // b_'s machine ran the last turn: it passes records on
  From(b_, MSG_AI_TALK_RECORDS, record);
  Keep_Peer_Cases("", 0);
  for (const Peer_Kind kind : {Peer_Kind::TALK_END, Peer_Kind::TALK_PASSED}) {
    SCOPED_TRACE(Peer_Kind_Name(kind));
    std::ifstream in(dir + "/" + Peer_Kind_Name(kind) + "-1.case", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Peer_Case c;
    ASSERT_TRUE(Read_Peer_Case(bytes, &c, true));
    EXPECT_EQ(c.kind, kind);
    EXPECT_EQ(c.message, record);
    EXPECT_TRUE(Check_Peer_Case(c));
    ASSERT_TRUE(Read_Peer_Case(bytes, &c, true));
    c.message[offsetof(s_ai_talk_record, computer)] = 0x7F;
    EXPECT_FALSE(Check_Peer_Case(c));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// Two computer empires' records are owed to b_'s human: one goes out per
// call of the pump, and the other stays owed until its own turn comes (it
// is not dropped unsent).
TEST_F(TalksTest, EachComputersRecordOwedToAHumanGoesOutNoneDroppedUnsent) {
  Two_Computers_Owe_B();
  constexpr int kSecond = kSecondComputer;
  player[kSecond].treasury = 4321;
  auto records = [&] { return Records_From(b_); };
  int owed_after_first = -1;
  for (int i = 0; i < 40 && records().size() < 2; ++i) {
    Qov_Net_Update();
    Settle();
    if (records().size() == 1 && owed_after_first == -1) {
      owed_after_first = ((net.ai_record_pending[kComputer] >> 1) & 1) +
                         ((net.ai_record_pending[kSecond] >> 1) & 1);
    }
  }
  EXPECT_EQ(owed_after_first, 1);
  std::vector<int> from = records();
  std::sort(from.begin(), from.end());
  EXPECT_EQ(from, (std::vector<int>{kComputer, kSecond}));
  EXPECT_EQ(net.ai_record_pending[kComputer], 0);
  EXPECT_EQ(net.ai_record_pending[kSecond], 0);
  EXPECT_EQ(Must_Broadcast_AI_Player_Data(), 0);
}

// What b_'s human is owed goes out one message a call in a fixed order: the
// computer's "wait", then the computers' records from the highest player
// down, then the closing of his talk.
TEST_F(TalksTest, OwedNotificationsGoInTheirOrder) {
  Two_Computers_Owe_B();
  net.combat_slot[1][COMBAT_SLOT_AI_TALK] = kComputer;
  net.ai_talk_refused = 1u << 1;
  net.ai_talk_closed = 1u << 1;
  for (int i = 0; i < 40 && Talk_Ids(b_).size() < 4; ++i) {
    Qov_Net_Update();
    Settle();
  }
  EXPECT_EQ(Talk_Ids(b_), (std::vector<std::uint16_t>{MSG_AI_TALK_WAIT, MSG_AI_TALK_RECORDS,
                                                      MSG_AI_TALK_RECORDS, MSG_AI_TALK_CLOSED}));
  EXPECT_EQ(Records_From(b_), (std::vector<int>{kSecondComputer, kComputer}));
}

TEST_F(TalksTest, AWithdrawnGrantPassesToTheNextWaitingHuman) {
  Computer_Two();
  From(b_, MSG_AI_TALK_ASK, {kComputer});
  Net_Request_AI_Diplomacy(kComputer);
  Pump();
  ASSERT_EQ(net.net_phase, NET_PHASE_AI_TALK_WAIT);
  // b_ withdraws after its grant: it is confirmed and this human talks.
  From(b_, MSG_AI_TALK_WITHDRAW, {NET_NO_PLAYER});
  Pump();
  EXPECT_EQ(Talk_Ids(b_), (std::vector<std::uint16_t>{MSG_AI_TALK_GRANTED, MSG_AI_TALK_CLOSED}));
  EXPECT_TRUE(Net_May_Begin_AI_Diplomacy());
  EXPECT_EQ(net.combat_slot[1][COMBAT_SLOT_AI_TALK], NET_NO_PLAYER);
  // This human withdraws too and gets the confirmation.
  Net_Cancel_AI_Diplomacy_Request();
  EXPECT_FALSE(Net_Cancel_AI_Diplomacy_Confirmed());
  Pump();
  EXPECT_TRUE(Net_Cancel_AI_Diplomacy_Confirmed());
  // Without an arbiter nothing is asked and the talk is refused at once.
  net.ai_host_id = NET_ID_NONE;
  hub_->Clear_Inbox(b_);
  Net_Request_AI_Diplomacy(kComputer);
  EXPECT_TRUE(No_AI_Diplomacy_Allowed());
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
}

// A human's machine says it withdraws from a computer's talk (message 8),
// whether it had one or not, while this machine's human waits for that
// computer. The arbiter answers it as it comes, out of the turn's order:
// the game's random numbers stay as they were, a granted talk passes to the
// one waiting, and a slot in a battle's state is no talk and stays as it
// is. The withdrawal is confirmed either way.
TEST_F(TalksTest, AWithdrawalDrawsNoGameNumberAndEndsOnlyATalk) {
  const struct {
    const char* what;
    std::uint8_t state;  // b_'s slot, naming the computer
    bool passes;         // the talk passes to this machine's human
  } cases[] = {{"a granted talk", COMBAT_SLOT_TALKING, true},
               {"a slot in a battle", BATTLE_ATTACKED, false}};
  Computer_Two();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hub_->Clear_Inbox(b_);
    net.combat_slot[1][COMBAT_SLOT_AI_TALK] = kComputer;
    net.combat_slot[1][COMBAT_SLOT_STATE] = c.state;
    net.combat_slot[0][COMBAT_SLOT_AI_TALK] = kComputer;
    net.combat_slot[0][COMBAT_SLOT_STATE] = COMBAT_SLOT_TALK_WAITING;
    Set_Random_Seed(777);
    From(b_, MSG_AI_TALK_WITHDRAW, {NET_NO_PLAYER});
    Pump();
    EXPECT_EQ(Get_Random_Seed(), 777u);
    EXPECT_EQ(net.combat_slot[0][COMBAT_SLOT_STATE],
              c.passes ? COMBAT_SLOT_TALKING : COMBAT_SLOT_TALK_WAITING);
    EXPECT_EQ(net.combat_slot[1][COMBAT_SLOT_AI_TALK], c.passes ? NET_NO_PLAYER : kComputer);
    EXPECT_EQ(net.combat_slot[1][COMBAT_SLOT_STATE], c.passes ? COMBAT_SLOT_NO_TALK : c.state);
    const auto ids = Talk_Ids(b_);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), MSG_AI_TALK_CLOSED), 1);
    net.ai_talk_granted = 0;
  }
}

TEST_F(TalksTest, TwoHumansAgreeToTalkOrRefuse) {
  // This human asks b_'s: the request carries this empire's record.
  Net_Request_Human_Diplomacy(1);
  Settle();
  EXPECT_TRUE(Allowed_To_Cancel_Human_Diplomacy());
  EXPECT_EQ(Last(b_, MSG_HUMAN_TALK_ASK).size(), sizeof(s_talk_request_record));
  // b_ asks it to wait, then refuses.
  From(b_, MSG_HUMAN_TALK_WAIT, {0});
  EXPECT_TRUE(Human_Diplomat_Says_Wait());
  EXPECT_FALSE(Human_Diplomat_Says_Wait());
  From(b_, MSG_HUMAN_TALK_REFUSE, {0});
  EXPECT_TRUE(Net_Human_Rejected_Diplomacy());
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
  EXPECT_FALSE(Net_Human_Rejected_Diplomacy());
  Net_End_Human_Diplomacy();

  // Asked again, b_ accepts with its record; the records cross and the
  // asker speaks first.
  Net_Request_Human_Diplomacy(1);
  Settle();
  s_player b_record = player[1];
  const std::int32_t treasury = b_record.treasury + 77;
  b_record.treasury = treasury;
  From(b_, MSG_HUMAN_TALK_ACCEPT, Of(b_record));
  EXPECT_EQ(std::int32_t{player[1].treasury}, treasury);
  EXPECT_EQ(net.net_phase, NET_PHASE_HUMAN_TALK_ACCEPTED);
  EXPECT_EQ(net.human_talk_flags[TALK_SPEAKS_FIRST], 1);
  Pump();
  EXPECT_EQ(Last(b_, MSG_PARTNER_RECORD).size(), sizeof(s_player));
  EXPECT_FALSE(Net_May_Begin_Human_Diplomacy());
  From(b_, MSG_PARTNER_RECORD, Of(player[1]));
  EXPECT_TRUE(Net_May_Begin_Human_Diplomacy());
  // b_ leaves the talk.
  From(b_, MSG_HUMAN_TALK_LEAVE, {0});
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
  EXPECT_EQ(Net_Diplomacy_With(), -1);
}

TEST_F(TalksTest, RequestsOfAnotherHumanAreOfferedAnsweredAndRefusedAtOnceAfterARefusal) {
  From(b_, MSG_HUMAN_TALK_ASK, Request_Record(1));
  EXPECT_EQ(Humans_Requesting_Diplomacy(), 0b10);
  EXPECT_EQ(Human_Requesting_Diplomacy(), 1);
  EXPECT_EQ(Human_Requesting_Diplomacy(), -1);  // offered once
  Tell_Diplomacy_Requester_To_Wait(1);
  Settle();
  EXPECT_EQ(Talk_Ids(b_), (std::vector<std::uint16_t>{MSG_HUMAN_TALK_WAIT}));
  // Refused: every later request of b_ is refused at once ...
  Refuse_Diplomacy_Request(1);
  Settle();
  EXPECT_EQ(Humans_Requesting_Diplomacy(), 0);
  From(b_, MSG_HUMAN_TALK_ASK, Request_Record(1));
  EXPECT_EQ(Humans_Requesting_Diplomacy(), 0);
  Pump();
  EXPECT_EQ(Talk_Ids(b_), (std::vector<std::uint16_t>{MSG_HUMAN_TALK_WAIT, MSG_HUMAN_TALK_REFUSE,
                                                      MSG_HUMAN_TALK_REFUSE}));
  // ... until this human asks b_ itself.
  Net_Request_Human_Diplomacy(1);
  Net_Cancel_Human_Diplomacy_Request();
  Settle();
  EXPECT_EQ(Talk_Ids(b_).back(), MSG_HUMAN_TALK_LEAVE);
  From(b_, MSG_HUMAN_TALK_ASK, Request_Record(1));
  EXPECT_EQ(Humans_Requesting_Diplomacy(), 0b10);
  // Accepting a standing request by asking back: the records cross.
  Net_Request_Human_Diplomacy(1);
  EXPECT_EQ(net.net_phase, NET_PHASE_HUMAN_TALK_ACCEPTED);
  EXPECT_EQ(net.human_talk_flags[TALK_SPEAKS_FIRST], 0);
  EXPECT_EQ(Humans_Requesting_Diplomacy(), 0);
  Settle();
  EXPECT_EQ(Last(b_, MSG_HUMAN_TALK_ACCEPT).size(), sizeof(s_player));
  // b_ withdraws before its record came: the talk is off.
  From(b_, MSG_HUMAN_TALK_LEAVE, {0});
  EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
}

TEST_F(TalksTest, HumansWhoAskEachOtherAtOnceBothTalkTheLowerSeatFirst) {
  Net_Request_Human_Diplomacy(1);
  From(b_, MSG_HUMAN_TALK_ASK, Request_Record(1));
  EXPECT_EQ(net.net_phase, NET_PHASE_HUMAN_TALK_ACCEPTED);
  EXPECT_EQ(net.human_talk_flags[TALK_SPEAKS_FIRST], 1);
  // A withdrawal of the other, who had not accepted, leaves this request.
  From(b_, MSG_HUMAN_TALK_LEAVE, {0});
  EXPECT_EQ(net.net_phase, NET_PHASE_HUMAN_TALK_ASKED);
  EXPECT_EQ(net.send_record_to, -1);
  // A human who has ended the turn is not asked.
  Net_End_Human_Diplomacy();
  hub_->Clear_Inbox(b_);
  net.turn_done[1] = 1;
  Net_Request_Human_Diplomacy(1);
  Settle();
  EXPECT_TRUE(Human_Hit_Next_Turn(1));
  EXPECT_TRUE(Talk_Ids(b_).empty());
  // Nor does one who has ended the turn hear requests.
  net.turn_done[0] = 1;
  From(b_, MSG_HUMAN_TALK_ASK, Request_Record(1));
  EXPECT_EQ(Humans_Requesting_Diplomacy(), 0);
}

// A partner who leaves the game, by quitting or with its machine lost, ends
// the talk and its requests on this machine; a talk with another human
// goes on.
// The machine of an empire already out leaves as its game ends: the empire
// is not given to the computer, which would change its record on the
// machines that heard the line close before they released its seat.
TEST_F(TalksTest, AnEliminatedEmpiresMachineLeavingChangesNoRecord) {
  // A living empire given to the computer has its ships named.
  fixture::Provide_Design_Archives();
  for (int p = 0; p < 3; ++p) {
    player[p].objective = OBJECTIVE_HUMAN;
    player[p].net_user_id = static_cast<std::int16_t>(p + 1);
  }
  player[2].eliminated = 1;
  net.living_humans = 2;
  s_player before{};
  std::memcpy(&before, &player[2], sizeof before);
  Net_Peer_Lost(3);
  EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
  before.net_user_id = NET_ID_NONE;
  EXPECT_EQ(std::memcmp(&before, &player[2], sizeof before), 0);
  EXPECT_EQ(net.living_humans, 2);
  // A living empire's machine lost is the computer's.
  Net_Peer_Lost(2);
  EXPECT_NE(player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(net.living_humans, 1);
}

TEST_F(TalksTest, APartnerWhoLeavesTheGameEndsTheTalk) {
  // The empire goes to the computer, which names its ships.
  fixture::Provide_Design_Archives();
  struct Case {
    const char* name;
    std::uint8_t phase;
    bool lost;  // the machine stopped answering (no record came)
  };
  const Case cases[] = {
      {"talking, quits", NET_PHASE_HUMAN_TALKING, false},
      {"records crossing, lost", NET_PHASE_HUMAN_TALK_ACCEPTED, true},
      {"asked, quits", NET_PHASE_HUMAN_TALK_ASKED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int p = 0; p < 3; ++p) {
      player[p].objective = OBJECTIVE_HUMAN;
      player[p].net_user_id = static_cast<std::int16_t>(p + 1);
    }
    net.living_humans = 3;
    // Talking with b_'s human (1), who also asked before; c_'s human (2)
    // has a request waiting.
    net.human_partner = 1;
    net.net_phase = c.phase;
    net.human_talk_open = 1;
    net.send_record_to = 1;
    net.human_requests = 0b110;
    net.human_talk_flags[TALK_NOT_OFFERED] = 0b110;
    if (c.lost) {
      Net_Peer_Lost(2);
    } else {
      From(b_, MSG_ABDICATE, Request_Record(1));
    }
    EXPECT_EQ(+player[1].net_user_id, NET_ID_NONE);
    EXPECT_EQ(Net_Diplomacy_With(), -1);
    EXPECT_EQ(net.human_partner, -1);
    EXPECT_EQ(net.net_phase, NET_PHASE_RUNNING);
    EXPECT_EQ(net.human_talk_open, 0);
    EXPECT_EQ(net.send_record_to, -1);
    EXPECT_FALSE(Net_May_Begin_Human_Diplomacy());
    EXPECT_EQ(Humans_Requesting_Diplomacy(), 0b100);
    EXPECT_EQ(net.human_talk_flags[TALK_NOT_OFFERED], 0b100);
  }
  // Another human leaving leaves the talk as it is.
  for (int p = 0; p < 3; ++p) {
    player[p].objective = OBJECTIVE_HUMAN;
    player[p].net_user_id = static_cast<std::int16_t>(p + 1);
  }
  net.human_partner = 1;
  net.net_phase = NET_PHASE_HUMAN_TALKING;
  net.human_talk_open = 1;
  From(c_, MSG_ABDICATE, Request_Record(2));
  EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
  EXPECT_EQ(Net_Diplomacy_With(), 1);
  EXPECT_TRUE(Net_May_Begin_Human_Diplomacy());
}

TEST_F(TalksTest, HostileTalkMessagesChangeNothing) {
  Computer_Two();
  const s_player keep0 = player[0];
  const s_player keep1 = player[1];
  const s_player keep2 = player[kComputer];
  auto bad_race = [&] {
    s_ai_talk_record r;
    Build_AI_Talk_Record(kComputer, 1, &r);
    r.computer_record.race = 99;
    return Of(r);
  };
  auto bad_star = [&] {
    s_ai_talk_record r;
    Build_AI_Talk_Record(kComputer, 1, &r);
    r.computer_stars[1] = 9;
    return Of(r);
  };
  auto bad_home = [&] {
    s_ai_talk_record r;
    Build_AI_Talk_Record(kComputer, 1, &r);
    r.computer_record.home_planet = 30000;
    return Of(r);
  };
  auto other_human = [&] { return Talk_Record(kComputer, 0); };
  auto this_human = [&] {
    s_ai_talk_record r;
    Build_AI_Talk_Record(kComputer, 0, &r);
    r.human_record.treasury = r.human_record.treasury + 1000;
    r.human_record.treaty[kComputer] = TREATY_ALLIANCE;
    return Of(r);
  };
  auto human_computer = [&] { return Talk_Record(0, 1); };
  auto request_bad_star = [&] {
    s_talk_request_record r;
    Build_Talk_Request_Record(1, &r);
    r.stars[2] = -7;
    return Of(r);
  };
  struct Case {
    const char* what;
    Net_Link* from;
    std::uint16_t id;
    Bytes data;
    std::int16_t arbiter = 1;  // the machine that ran the last turn
  };
  // b_'s slot names the computer, as after its request.
  net.combat_slot[1][COMBAT_SLOT_AI_TALK] = kComputer;
  net.combat_slot[1][COMBAT_SLOT_STATE] = COMBAT_SLOT_TALKING;
  const std::vector<Case> cases = {
      {"a talk end whose computer has a race the game lacks", b_, MSG_AI_TALK_END, bad_race()},
      {"a talk end with a surrender to no empire", b_, MSG_AI_TALK_END, bad_star()},
      {"a talk end whose home planet is no planet", b_, MSG_AI_TALK_END, bad_home()},
      {"a talk end for another human", b_, MSG_AI_TALK_END, other_human()},
      {"a talk end naming a human as the computer", b_, MSG_AI_TALK_END, human_computer()},
      {"a short talk end", b_, MSG_AI_TALK_END, Bytes(100, 0)},
      {"a computer's record from a machine that is no arbiter", b_, MSG_AI_TALK_RECORDS,
       Talk_Record(kComputer, 1)},
      {"the arbiter's record of a talk with this machine's human", b_, MSG_AI_TALK_RECORDS,
       this_human(), 2},
      {"a talk asked for a human", b_, MSG_AI_TALK_ASK, {0}},
      {"a talk asked for no empire", b_, MSG_AI_TALK_ASK, {200}},
      {"a request with a surrender to no empire", b_, MSG_HUMAN_TALK_ASK, request_bad_star()},
      {"a request from a machine without a seat", c_, MSG_HUMAN_TALK_ASK, Request_Record(1)},
      {"a partner's record from no partner", b_, MSG_PARTNER_RECORD, Of(player[1])},
      {"a refusal from a human not asked", b_, MSG_HUMAN_TALK_REFUSE, {0}},
      {"a wait from a human not asked", b_, MSG_HUMAN_TALK_WAIT, {0}},
  };
  player[2].net_user_id = NET_ID_NONE;  // c_ has no seat now
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint8_t phase = net.net_phase;
    net.ai_host_id = c.arbiter;
    From(c.from, c.id, c.data);
    net.ai_host_id = 1;
    EXPECT_EQ(std::memcmp(&player[0], &keep0, sizeof keep0), 0);
    EXPECT_EQ(std::memcmp(&player[1], &keep1, sizeof keep1), 0);
    EXPECT_EQ(std::memcmp(&player[kComputer], &keep2, sizeof keep2), 0);
    EXPECT_EQ(net.net_phase, phase);
    EXPECT_EQ(net.human_requests, 0);
    EXPECT_EQ(net.ai_record_pending[kComputer], 0);
    EXPECT_FALSE(Human_Diplomat_Says_Wait());
    EXPECT_EQ(net.combat_slot[0][COMBAT_SLOT_STATE], COMBAT_SLOT_NO_TALK);
  }
  // A peer's record never changes who plays a seat or its machine.
  s_player claim = player[1];
  claim.net_user_id = 3;
  claim.objective = 1;
  net.net_phase = NET_PHASE_HUMAN_TALK_ACCEPTED;
  net.human_partner = 1;
  From(b_, MSG_PARTNER_RECORD, Of(claim));
  EXPECT_EQ(net.net_phase, NET_PHASE_HUMAN_TALKING);
  EXPECT_EQ(std::int16_t{player[1].net_user_id}, 2);
  EXPECT_EQ(player[1].objective, OBJECTIVE_HUMAN);
}

}  // namespace
