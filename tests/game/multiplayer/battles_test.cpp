// The battles of a network game on an in-memory hub: the forces, target
// choices and results that travel between the turn host and the humans'
// machines (read whole and checked before anything is written), a human
// leaving, and the turn host's battle pump with the other machines played
// by bare links.
#include "game/multiplayer/battles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/net/netapi.h"
#include "game/combat/battles/battle_records.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/queries/invariants.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/startup.h"
#include "game/multiplayer/battle_info.h"
#include "game/multiplayer/battle_states.h"
#include "game/multiplayer/dropout.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/turn.h"
#include "game/services/combat.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/headless_audio.h"

namespace {

using nettest::Bytes;

Bytes Save_Now() {
  Bytes save(SAVE_GAME_SIZE);
  Build_Save_Image(save.data(), "");
  return save;
}

using nettest::kBeam;

template <class T>
void Put_At(Bytes* b, std::size_t at, const T& value) {
  std::memcpy(b->data() + at, &value, sizeof value);
}

class NetBattlesTest : public nettest::Hub_Game_Test {
 protected:
  void SetUp() override {
    nettest::Hub_Game_Test::SetUp();
    fixture::Provide_Design_Archives();
    Daro_Init();
    home_ = fixture::Add_Star(100, 100);
    away_ = fixture::Add_Star(300, 200);
    fixture::Set_Attackers_Home(500, 400);
    planet_ = fixture::Add_Planet(home_);
    colony_ = fixture::Add_Colony(1, planet_, 3);
    ship_1_ = fixture::Add_Ship(1, home_);
    ship_2_ = fixture::Add_Ship(2, home_);
    elsewhere_ = fixture::Add_Ship(2, away_);
    current_ = this;
    net_wait_step = Step;
    net_answer_wait_seconds = 20;
    net_turn_wait_seconds = 20;
  }
  void TearDown() override {
    Close_Net_Battle_Tables();
    current_ = nullptr;
    nettest::Hub_Game_Test::TearDown();
  }
  // This machine is the turn host with every slot idle, in the battles.
  void Host_Battles() {
    net.turn_host_id = 1;
    Net_Battles_Begin();
  }
  static void Step() {
    NetBattlesTest& t = *current_;
    Qov_Update();
    t.hub_->Run(0.02);
    if (t.client_) t.client_();
    // A loop that outlives every bound of its test is ended here, and the
    // test fails, rather than the test waiting on it for ever.
    if (t.give_up_us_ != 0 && plat::clock::now_us() >= t.give_up_us_) {
      t.gave_up_ = true;
      net.net_phase = BATTLE_ALL_DONE;
    }
  }
  // Seconds of the game's clock a call takes.
  template <class Fn>
  static double Seconds_Of(Fn&& fn) {
    const std::uint64_t start = plat::clock::now_us();
    fn();
    return static_cast<double>(plat::clock::now_us() - start) / 1e6;
  }
  // This machine's battle loop, taking no input, within ten times the wait
  // that bounds it (past that the test ends the loop and fails).
  void Run_Battle_Loop(int wait_seconds) {
    give_up_us_ = plat::clock::now_us() + 10ull * wait_seconds * 1000000u;
    plat::set_input_ended(true);
    Client_Combat_Loop();
    plat::set_input_ended(false);
    client_ = nullptr;
    EXPECT_FALSE(gave_up_);
  }
  // The turn host runs the battles of a turn in which human 1's machine is
  // asked for its target at the home star, where human 2's ship keeps human
  // 2 busy with that battle, and never answers, or falls silent altogether;
  // human 2's machine answers what it is asked.
  void Battles_With_A_Human_That_Stops(bool silent) {
    settings.strategic_combat = 1;
    Host_Battles();
    c_client_.link = c_;
    client_ = [this] { Answer(&c_client_); };
    if (silent) hub_->Silence(b_);
    give_up_us_ = plat::clock::now_us() + 10ull * net_answer_wait_seconds * 1000000u;
    const double took = Seconds_Of([] { Search_For_Battles(); });
    client_ = nullptr;
    EXPECT_FALSE(gave_up_);
    EXPECT_EQ(+net.net_phase, BATTLE_ALL_DONE);
    EXPECT_GE(took, net_answer_wait_seconds - kBoundSlackSeconds);
    EXPECT_LE(took, net_answer_wait_seconds + kBoundSlackSeconds);
    EXPECT_EQ(+player[1].net_user_id, NET_ID_NONE);
    EXPECT_NE(+player[1].objective, OBJECTIVE_HUMAN);
    EXPECT_EQ(+net.combat_slot[2][COMBAT_SLOT_OPPONENT], NET_NO_PLAYER);
    if (!silent) {
      EXPECT_TRUE(Got(b_, MSG_PICK_TARGET));
    }
  }
  // This machine's battle loop in a turn whose turn host asks human 0 for a
  // target and then never speaks of the battles again, or falls silent.
  void Battle_Loop_With_A_Turn_Host_That_Stops(bool silent) {
    Open_Net_Battle_Tables();
    net.turn_host_id = 2;
    net.net_phase = NET_PHASE_BATTLE_IDLE;
    std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
    Bytes pick;
    Build_Pick_Target_Info(0, home_, target_record, true, &pick);
    bool sent = false;
    client_ = [&] {
      if (!sent) {
        sent = true;
        Send_From(b_, MSG_PICK_TARGET, pick.data(), static_cast<std::uint16_t>(pick.size()));
      } else if (silent && Got(b_, MSG_TARGET_CHOICE)) {
        hub_->Silence(b_);
      }
    };
    give_up_us_ = plat::clock::now_us() + 10ull * net_turn_wait_seconds * 1000000u;
    plat::set_input_ended(true);
    const double took = Seconds_Of([] { Client_Combat_Loop(); });
    plat::set_input_ended(false);
    client_ = nullptr;
    EXPECT_FALSE(gave_up_);
    EXPECT_TRUE(Got(b_, MSG_TARGET_CHOICE));
    EXPECT_GE(took, net_turn_wait_seconds - kBoundSlackSeconds);
    EXPECT_LE(took, net_turn_wait_seconds + kBoundSlackSeconds);
  }
  // Human 0 (this machine's) and human 1 fight on the grid; human 2's
  // machine runs the turn. Human 1's machine does not come to the battle:
  // as the defender its word that it left the battle comes early (over the
  // cable a peer's word arrives while a send still waits for its
  // confirmation), or its machine is gone once it has the attacker's
  // record; as the attacker its machine is gone as the battle begins.
  // Either way this machine waits no longer for it: it reports the battle
  // to the turn host and leaves its battle loop when the turn host ends the
  // battles.
  enum class Grid_Peer { kWordEarly, kDefenderGone, kAttackerGone };
  void Grid_Battle_Without_The_Other_Machine(Grid_Peer k) {
    const bool defending = k == Grid_Peer::kAttackerGone;
    nettest::Humans_At_War_On_The_Grid();
    ship[ship_2_].location = static_cast<std::int16_t>(away_);
    fixture::Add_Ship(0, home_);
    Arm(defending ? 1 : 0, home_, 4);
    Arm(defending ? 0 : 1, home_, 1);
    Open_Net_Battle_Tables();
    net.turn_host_id = 3;
    Bytes told;
    if (defending) {
      // The turn host tells this machine of the attack.
      Build_You_Are_Target_Info(0, 1, 0, -1, home_, true, &told);
      net.net_phase = NET_PHASE_BATTLE_IDLE;
    } else {
      net.battle_star = static_cast<std::uint8_t>(home_);
      const std::int16_t who = 1;
      std::memcpy(net.battle_choice, &who, sizeof who);
      net.battle_planet = -1;
      net.attacked_player = 1;
      net.orders_sent_mark = NET_NO_PLAYER;
      net.net_phase = NET_PHASE_FIGHT_HUMAN;
    }
    bool word_sent = false, over_sent = false;
    // When this machine had all it could get from the other one.
    std::uint64_t since_us = 0;
    client_ = [&] {
      if (!told.empty()) {
        Send_From(c_, MSG_YOU_ARE_TARGET, told.data(), static_cast<std::uint16_t>(told.size()));
        told.clear();
      }
      if (k == Grid_Peer::kWordEarly && !word_sent && Got(b_, MSG_TACTICAL_BEFORE)) {
        word_sent = true;
        Send_From(b_, MSG_BATTLE_LEFT, "", 1);
      }
      const bool moment =
          defending ? Got(b_, MSG_TACTICAL_BEFORE) : Got(b_, MSG_BATTLE_RECORD_BACK);
      if (since_us == 0 && moment) {
        since_us = plat::clock::now_us();
        if (k != Grid_Peer::kWordEarly) {
          // The link gives the silent machine's seat up.
          hub_->Silence(b_);
          player[1].net_user_id = NET_ID_NONE;
        }
      }
      if (!over_sent && Got(c_, MSG_BATTLE_RESULTS)) {
        over_sent = true;
        Send_From(c_, MSG_BATTLES_OVER, "", 1);
      }
    };
    Run_Battle_Loop(net_answer_wait_seconds);
    EXPECT_EQ(+net.net_phase, NET_PHASE_BATTLES_OVER);
    EXPECT_TRUE(Got(c_, MSG_BATTLE_RESULTS));
    ASSERT_NE(since_us, 0u);
    EXPECT_LE(static_cast<double>(plat::clock::now_us() - since_us) / 1e6, kBoundSlackSeconds);
  }
  // What a wait may overrun its bound by: the steps of the loop that notices.
  static constexpr double kBoundSlackSeconds = 2;
  std::uint64_t give_up_us_ = 0;
  bool gave_up_ = false;
  bool Got(Net_Link* s, std::uint16_t id) {
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == id) return true;
    }
    return false;
  }
  Bytes Payload(Net_Link* s, std::uint16_t id) {
    for (const auto& r : hub_->Inbox(s)) {
      if (r.id == id) return r.data;
    }
    return {};
  }
  void Send_From(Net_Link* s, std::uint16_t id, const void* data, std::uint16_t length) {
    Use_Net_Link use(s);
    Net_Send_Message(1, id, data, length);
  }
  // What a human's machine does in the battles, played by a bare link:
  // it declines every target choice, confirms a record it was shown and
  // reports a battle it was to fight with its outcome alone, or with the
  // report it is given (the results message, by the star and the attacker).
  struct Fake_Client {
    Net_Link* link;
    std::int16_t seat;
    std::size_t seen = 0;
    int picks = 0, records = 0, targets = 0;
    std::function<Bytes(int, int)> report;
  };
  void Answer(Fake_Client* f) {
    const auto& inbox = hub_->Inbox(f->link);
    for (; f->seen < inbox.size(); ++f->seen) {
      const auto& r = inbox[f->seen];
      if (r.id == MSG_PICK_TARGET) {
        ++f->picks;
        const std::int16_t none[3] = {-1, -1, -1};
        Send_From(f->link, MSG_TARGET_CHOICE, none, sizeof none);
      } else if (r.id == MSG_BATTLE_RECORD) {
        ++f->records;
        Send_From(f->link, MSG_BATTLE_DONE, "", 1);
      } else if (r.id == MSG_YOU_ARE_TARGET && r.data.size() >= 8) {
        ++f->targets;
        std::int16_t head[2];
        std::memcpy(head, r.data.data(), sizeof head);  // star, attacker
        if (f->report) {
          const Bytes results = f->report(head[0], head[1]);
          Send_From(f->link, MSG_BATTLE_RESULTS, results.data(),
                    static_cast<std::uint16_t>(results.size()));
          continue;
        }
        const std::int16_t results[4] = {f->seat, head[1], f->seat, 1};
        Send_From(f->link, MSG_BATTLE_RESULTS, results, sizeof results);
      }
    }
  }
  Fake_Client b_client_{nullptr, 1, 0, 0, 0, 0, {}};
  Fake_Client c_client_{nullptr, 2, 0, 0, 0, 0, {}};
  void Play_Clients() {
    b_client_.link = b_;
    c_client_.link = c_;
    client_ = [this] {
      Answer(&b_client_);
      Answer(&c_client_);
    };
  }
  void Monster_Attack(bool computed) {
    settings.strategic_combat = computed ? 1 : 0;
    // Only human 1 is at the star.
    ship[ship_2_].location = static_cast<std::int16_t>(away_);
    fixture::Add_Ship(OWNER_CRYSTAL, home_);
    Host_Battles();
    Play_Clients();
    Search_For_Battles();
    client_ = nullptr;
    EXPECT_EQ(+net.net_phase, BATTLE_ALL_DONE);
    EXPECT_EQ(computed ? b_client_.records : b_client_.targets, 1);
    EXPECT_EQ(c_client_.picks + c_client_.records + c_client_.targets, 0);
    Settle();
    EXPECT_TRUE(Got(b_, MSG_BATTLES_OVER));
    EXPECT_TRUE(Got(b_, MSG_NEWS));
    EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], COMBAT_SLOT_IDLE);
  }
  // Every ship of the owner at the star carries that many beams.
  static void Arm(int owner, int star_index, int beams) {
    for (int i = 0; i < NUM_SHIPS; ++i) {
      if (ship[i].owner != owner || ship[i].status != SHIP_AT_STAR ||
          ship[i].location != star_index) {
        continue;
      }
      ship[i].design.armor = 1;
      s_weapon_slot& w = ship[i].design.weapon[0];
      w.weapon = kBeam;
      w.count = w.working = static_cast<std::uint8_t>(beams);
    }
  }
  // Player 2 is a computer empire whose armed fleet meets the human's
  // unarmed ship at the other star, which has no colony; nothing else meets
  // anywhere. The human's ship there.
  int Computer_Meets_Human(int human) {
    player[2].objective = 1;
    player[2].net_user_id = NET_ID_NONE;
    ship[ship_2_].location = static_cast<std::int16_t>(away_);
    const int prey = fixture::Add_Ship(human, away_);
    Arm(2, away_, 4);
    return prey;
  }
  void Computer_Attack(bool computed) {
    settings.strategic_combat = computed ? 1 : 0;
    const int prey = Computer_Meets_Human(1);
    Host_Battles();
    Play_Clients();
    // Human 1's machine: its ship came out of the battle damaged.
    b_client_.report = [&](int s, int a) {
      const s_ship kept = ship[prey];
      ship[prey].armor_damage = 6;
      PLAYER_NUM = 1;
      Bytes results;
      Build_Battle_Results(s, a, 1, 1, -1, -1, true, &results);
      PLAYER_NUM = 0;
      ship[prey] = kept;
      return results;
    };
    const std::int32_t steps = net_battle_steps;
    Search_For_Battles();
    client_ = nullptr;
    EXPECT_EQ(+net.net_phase, BATTLE_ALL_DONE);
    EXPECT_EQ(net_battle_steps, steps);  // none fought on the turn host's own side
    EXPECT_EQ(b_client_.picks, 1);
    EXPECT_EQ(computed ? b_client_.records : b_client_.targets, 1);
    EXPECT_EQ(computed ? b_client_.targets : b_client_.records, 0);
    Settle();
    if (computed) {
      const Bytes record = Payload(b_, MSG_BATTLE_RECORD);
      ASSERT_EQ(record.size(), static_cast<std::size_t>(BATTLE_RECORD_BYTES));
      std::int16_t target, planet_field, defender, planet_again;
      std::memcpy(&target, record.data() + COMBAT_SLOT_TARGET, 2);
      std::memcpy(&planet_field, record.data() + COMBAT_SLOT_PLANET, 2);
      std::memcpy(&defender, record.data() + COMBAT_SLOT_DEFENDER, 2);
      std::memcpy(&planet_again, record.data() + BATTLE_RECORD_PLANET, 2);
      EXPECT_EQ(+record[COMBAT_SLOT_STAR], away_);
      EXPECT_EQ(target, 1);
      EXPECT_EQ(planet_field, -1);
      EXPECT_EQ(planet_again, -1);
      EXPECT_EQ(defender, 1);
      EXPECT_EQ(+record[COMBAT_SLOT_OPPONENT], 2);
      // The turn host fought it: the unarmed ship did not come out whole.
      EXPECT_TRUE(ship[prey].status == SHIP_FREE || ship[prey].armor_damage > 0);
    } else {
      const Bytes told = Payload(b_, MSG_YOU_ARE_TARGET);
      ASSERT_GE(told.size(), 8u);
      std::int16_t head[4];
      std::memcpy(head, told.data(), sizeof head);
      EXPECT_EQ(head[0], away_);
      EXPECT_EQ(head[1], 2);   // the attacker
      EXPECT_EQ(head[2], 1);   // its target, human 1
      EXPECT_EQ(head[3], -1);  // no colony
      EXPECT_EQ(+ship[prey].armor_damage, 6);
      EXPECT_EQ(+ship[prey].status, SHIP_AT_STAR);
    }
    EXPECT_TRUE(Got(b_, MSG_NEWS));
    EXPECT_TRUE(Got(b_, MSG_BATTLES_OVER));
    EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], COMBAT_SLOT_IDLE);
    EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_OPPONENT], NET_NO_PLAYER);
  }
  // This machine's human 0 is attacked by computer 2's fleet at the other
  // star; human 1's machine, a bare link, runs the turn and tells it so (in
  // a computed game with the record of the battle it fought). What this
  // machine sends back, once its battle loop has ended.
  Bytes Defend_Against_Computer(bool computed) {
    settings.strategic_combat = computed ? 1 : 0;
    prey_ = Computer_Meets_Human(0);
    Open_Net_Battle_Tables();
    net.turn_host_id = 2;
    Bytes told;
    std::uint16_t id = MSG_YOU_ARE_TARGET;
    if (computed) {
      id = MSG_BATTLE_RECORD;
      told.assign(BATTLE_RECORD_BYTES, 0);
      told[COMBAT_SLOT_STATE] = BATTLE_DEFEND_COMPUTED;
      told[COMBAT_SLOT_STAR] = static_cast<std::uint8_t>(away_);
      const std::int16_t choice[3] = {0, -1, 0};  // human 0, no planet, human 0
      std::memcpy(told.data() + COMBAT_SLOT_TARGET, choice, sizeof choice);
      told[COMBAT_SLOT_OPPONENT] = 2;
      told[BATTLE_RECORD_OUTCOME] = 1;
      Put_At<std::int16_t>(&told, BATTLE_RECORD_PLANET, -1);
    } else {
      Build_You_Are_Target_Info(0, 2, 0, -1, away_, true, &told);
    }
    const std::uint16_t answer = computed ? MSG_BATTLE_DONE : MSG_BATTLE_RESULTS;
    net.net_phase = NET_PHASE_BATTLE_IDLE;
    bool sent = false;
    Bytes reply;
    client_ = [&] {
      if (!sent) {
        sent = true;
        Send_From(b_, id, told.data(), static_cast<std::uint16_t>(told.size()));
        return;
      }
      if (!reply.empty()) return;
      reply = Payload(b_, answer);
      if (!reply.empty()) Send_From(b_, MSG_BATTLES_OVER, "", 1);
    };
    plat::set_input_ended(true);
    Client_Combat_Loop();
    plat::set_input_ended(false);
    client_ = nullptr;
    EXPECT_EQ(+net.net_phase, NET_PHASE_BATTLES_OVER);
    return reply;
  }
  // The fixture's galaxy made whole (each empire with a colony), so that the
  // records are held to every invariant of the rules.
  void Whole_Galaxy() {
    Set_Load_Checks_Invariants(true);
    for (const int p : {0, 2}) fixture::Add_Colony(p, fixture::Add_Planet(away_));
    const Bytes now = Save_Now();
    ASSERT_TRUE(Save_Image_Is_Valid(now.data(), SAVE_GAME_SIZE)) << Save_Image_Fault();
  }
  int prey_ = -1;
  int home_ = -1, away_ = -1, planet_ = -1, colony_ = -1;
  int ship_1_ = -1, ship_2_ = -1, elsewhere_ = -1;
  std::function<void()> client_;
  static inline NetBattlesTest* current_ = nullptr;
};

// The forces at the star as the turn host sends them to player 1's machine,
// taken there: the star's ships as sent, every other ship free, the target
// record in place and the human choosing.
TEST_F(NetBattlesTest, APickTargetMessageCarriesTheForcesAtTheStar) {
  {
    const Bytes now = Save_Now();
    ASSERT_TRUE(Save_Image_Is_Valid(now.data(), SAVE_GAME_SIZE));
  }
  Open_Net_Battle_Tables();
  std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
  target_record[42] = 1;  // one owner target
  target_record[12] = 2;  // player 2
  ship[ship_2_].armor_damage = 7;
  Bytes payload;
  Build_Pick_Target_Info(1, home_, target_record, true, &payload);
  Bytes head;
  Build_Pick_Target_Info(1, home_, target_record, false, &head);
  EXPECT_EQ(head.size(), 46u);  // the turn host's own attacker: star and target only
  // On player 1's machine its copy differs until the message comes.
  PLAYER_NUM = 1;
  net.turn_host_id = 2;
  ship[ship_2_].armor_damage = 0;
  ASSERT_TRUE(Decode_Pick_Target_Info(payload.data(), static_cast<std::int32_t>(payload.size())));
  EXPECT_EQ(+ship[ship_2_].armor_damage, 7);
  EXPECT_EQ(+ship[ship_1_].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[elsewhere_].status, SHIP_FREE);
  EXPECT_EQ(+net.net_phase, NET_PHASE_PICK_TARGET_IN);
  EXPECT_EQ(+net.battle_star, home_);
  EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], NET_PHASE_PICK_TARGET_IN);
  EXPECT_EQ(std::memcmp(Battle_Target_Bytes(), target_record, BATTLE_TARGET_BYTES), 0);
  EXPECT_EQ(+colony[colony_].owner, 1);
}

// A battle's record too large for one message waits for the turn host's
// go-ahead on the game's wait step (the wait screen and its chat, the
// runner's pace), as every other wait of the turn does.
TEST_F(NetBattlesTest, ALargeResultRecordWaitsForTheGoAheadOnTheWaitStep) {
  for (int i = 0; i < 260 && NUM_SHIPS < MAX_SHIPS; ++i) fixture::Add_Ship(1 + i % 2, home_);
  PLAYER_NUM = 1;
  net.turn_host_id = 2;
  Bytes payload;
  Build_Battle_Results(home_, 1, 2, 0, -1, 0, true, &payload);
  ASSERT_GT(payload.size(), static_cast<std::size_t>(NET_MAX_MESSAGE));
  int steps = 0;
  client_ = [&] {
    if (++steps == 5) net.net_phase = NET_PHASE_SEND_RESULTS;
  };
  const double seconds = Seconds_Of([&] { Send_Battle_Results(home_, 1, 2, 0, -1, 0); });
  client_ = nullptr;
  // Its chunks wait for the link on the wait step too.
  EXPECT_GT(steps, 5);
  EXPECT_LT(seconds, 5.0);
  Settle();
  EXPECT_TRUE(Got(b_, MSG_RESULTS_CHUNK));
}

// The turn host's forces for a human too large for one message go in
// chunks, each waiting for the link on the wait step.
TEST_F(NetBattlesTest, LargeForcesGoOutInChunksOnTheWaitStep) {
  for (int i = 0; i < 260 && NUM_SHIPS < MAX_SHIPS; ++i) fixture::Add_Ship(1 + i % 2, home_);
  net.turn_host_id = 1;
  struct Row {
    const char* what;
    std::function<void()> send;
    std::uint16_t chunk_id;
  };
  const Row rows[] = {
      {"pick a target", [&] { Send_Pick_Target_Info(1, home_, nullptr); }, MSG_PICK_TARGET_CHUNK},
      {"you are the target", [&] { Send_You_Are_Target_Info(1, 2, 0, -1, home_); },
       MSG_TARGET_CHUNK},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    int steps = 0;
    client_ = [&] { ++steps; };
    r.send();
    client_ = nullptr;
    Settle();
    EXPECT_GE(steps, 1);
    EXPECT_TRUE(Got(b_, r.chunk_id));
  }
}

// In the middle of a turn the attacking human's machine takes the forces at
// the star over records the turn host has moved on: every ship elsewhere is
// freed while the leaders keep their posts on them, and a colony leader the
// turn host posted this turn at another star is not named there here. The
// message is taken, the game held to every invariant of the rules.
TEST_F(NetBattlesTest, APickTargetMessageIsTakenOverRecordsInMotion) {
  Whole_Galaxy();
  Open_Net_Battle_Tables();
  fixture::Hire_Leader(3, 2, LEADER_SHIP_OFFICER);
  fixture::Post_Officer(3, elsewhere_);
  fixture::Hire_Leader(4, 1, LEADER_SHIP_OFFICER);
  fixture::Post_Officer(4, ship_1_);
  // Player 1's machine as the turn began.
  const Bytes turn_start = Save_Now();
  ASSERT_TRUE(Save_Image_Is_Valid(turn_start.data(), SAVE_GAME_SIZE)) << Save_Image_Fault();
  // The turn host posts a colony leader at the other star this turn.
  fixture::Hire_Leader(5, 2, LEADER_COLONY_LEADER);
  fixture::Post_Colony_Leader(5, away_);
  std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
  Bytes payload;
  Build_Pick_Target_Info(1, home_, target_record, true, &payload);
  Restore_Game_Image(turn_start.data());
  PLAYER_NUM = 1;
  net.turn_host_id = 2;
  ASSERT_TRUE(Decode_Pick_Target_Info(payload.data(), static_cast<std::int32_t>(payload.size())));
  EXPECT_EQ(+ship[elsewhere_].status, SHIP_FREE);
  EXPECT_EQ(+leaders[3].location, elsewhere_);
  EXPECT_EQ(+leaders[5].location, away_);
  EXPECT_EQ(+ship[ship_1_].officer, 4);
  EXPECT_EQ(+net.net_phase, NET_PHASE_PICK_TARGET_IN);
}

// What the forces carry must still name each other: a ship at the star
// naming a leader not posted on it, an officer posted on a ship at the star
// that names none, the star naming a leader posted elsewhere or not naming
// the one posted there. Such a message is refused and changes nothing.
TEST_F(NetBattlesTest, APickTargetWhoseRecordsDoNotNameEachOtherIsRefused) {
  Whole_Galaxy();
  Open_Net_Battle_Tables();
  fixture::Hire_Leader(3, 2, LEADER_SHIP_OFFICER);
  fixture::Post_Officer(3, ship_2_);
  fixture::Hire_Leader(5, 1, LEADER_COLONY_LEADER);
  fixture::Post_Colony_Leader(5, home_);
  fixture::Hire_Leader(6, 2, LEADER_SHIP_OFFICER);
  fixture::Hire_Leader(7, 2, LEADER_COLONY_LEADER);
  fixture::Post_Colony_Leader(7, away_);
  const Bytes sound = Save_Now();
  ASSERT_TRUE(Save_Image_Is_Valid(sound.data(), SAVE_GAME_SIZE)) << Save_Image_Fault();
  struct Case {
    const char* what;
    std::function<void()> break_records;
  };
  const Case cases[] = {
      {"a ship names a leader not on it", [&] { ship[ship_1_].officer = 6; }},
      {"an officer on a ship that names none", [&] { ship[ship_2_].officer = -1; }},
      {"the star names a leader posted elsewhere", [&] { star[home_].colony_leader[2] = 7; }},
      {"a colony leader the star does not name", [&] { star[home_].colony_leader[1] = -1; }},
  };
  std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
  net.turn_host_id = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.break_records();
    Bytes payload;
    Build_Pick_Target_Info(1, home_, target_record, true, &payload);
    Restore_Game_Image(sound.data());
    PLAYER_NUM = 1;
    const Bytes before = Save_Now();
    EXPECT_FALSE(
        Decode_Pick_Target_Info(payload.data(), static_cast<std::int32_t>(payload.size())));
    EXPECT_TRUE(Save_Now() == before);
  }
}

// The turn host takes the results of a battle that ended a colony: the
// colony is destroyed as the battle left it, and its empire, now without a
// colony, leaves the game when the battles are over rather than the report
// being refused.
TEST_F(NetBattlesTest, TheTurnHostTakesResultsThatEndAColony) {
  Whole_Galaxy();
  Open_Net_Battle_Tables();
  Host_Battles();
  player[2].objective = 1;  // a computer empire attacked human 1's colony
  player[2].net_user_id = NET_ID_NONE;
  const Bytes before = Save_Now();
  colony[colony_].owner = -1;
  colony[colony_].planet = -1;
  planet[planet_].colony = -1;
  PLAYER_NUM = 1;
  Bytes results;
  Build_Battle_Results(home_, 2, 1, 1, planet_, 1, true, &results);
  Restore_Game_Image(before.data());
  PLAYER_NUM = 0;
  ASSERT_TRUE(Decode_Battle_Results(results.data(), static_cast<std::int32_t>(results.size()), 1));
  EXPECT_EQ(+colony[colony_].owner, -1);
  EXPECT_EQ(+planet[planet_].colony, -1);
  EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], BATTLE_REPORTED);
}

// A refused report counts as the battle reported, its records not taken:
// the search goes on and the turn's image gives every machine the turn
// host's records.
TEST_F(NetBattlesTest, ARefusedReportEndsTheBattleWithoutItsRecords) {
  Open_Net_Battle_Tables();
  Host_Battles();
  PLAYER_NUM = 1;
  Bytes results;
  Build_Battle_Results(home_, 1, 2, 2, planet_, 1, true, &results);
  PLAYER_NUM = 0;
  results.resize(results.size() - 3);
  net.combat_slot[1][COMBAT_SLOT_STATE] = NET_PHASE_FIGHT_HUMAN;
  const Bytes before = Save_Now();
  EXPECT_FALSE(Decode_Battle_Results(results.data(), static_cast<std::int32_t>(results.size()), 1));
  EXPECT_TRUE(Save_Now() == before);
  EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], BATTLE_REPORTED);
}

// A human's machine that refuses its pick-target message answers with no
// target, so that the turn host's search goes on at once.
TEST_F(NetBattlesTest, ARefusedPickTargetAnswersNoTarget) {
  Open_Net_Battle_Tables();
  std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
  Bytes pick;
  Build_Pick_Target_Info(1, home_, target_record, true, &pick);
  pick.resize(200);
  // This machine plays human 1; the turn host is machine 2.
  PLAYER_NUM = 1;
  net.turn_host_id = 2;
  EXPECT_FALSE(Decode_Pick_Target_Info(pick.data(), static_cast<std::int32_t>(pick.size())));
  Settle();
  const Bytes choice = Payload(b_, MSG_TARGET_CHOICE);
  ASSERT_EQ(choice.size(), static_cast<std::size_t>(COMBAT_SLOT_CHOICE_BYTES));
  std::int16_t v[3];
  std::memcpy(v, choice.data(), sizeof v);
  EXPECT_EQ(v[0], -1);
  EXPECT_EQ(v[2], -1);
}

// A human whose machine is lost in the middle of the battles frees every
// human its battle kept busy: the turn host's search goes on to the end
// instead of waiting on a battle that cannot start.
TEST_F(NetBattlesTest, AHumanLostInTheBattlesFreesTheOthers) {
  Open_Net_Battle_Tables();
  Host_Battles();
  // Human 1 chooses its target at the home star, where human 0 (this
  // machine's) and 2 may be struck: both are busy with it.
  net.combat_slot[1][COMBAT_SLOT_STATE] = NET_PHASE_PICK_TARGET_IN;
  for (const int p : {0, 1, 2}) net.combat_slot[p][COMBAT_SLOT_OPPONENT] = 1;
  Decode_Drop_Out_Info(1, nullptr, 0);
  for (const int p : {0, 1, 2}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(+net.combat_slot[p][COMBAT_SLOT_OPPONENT], NET_NO_PLAYER);
  }
  EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], COMBAT_SLOT_IDLE);
  EXPECT_FALSE(Some_Star_Player_Is_Busy(home_));
}

// A human's machine that stops answering in the middle of its battle, or
// falls silent altogether, while another human is busy with that battle:
// within the answer wait the turn host counts the human as gone, its empire
// the computer's, the other human free again, and the battles end.
TEST_F(NetBattlesTest, TheTurnHostGivesUpAHumanThatStopsAnsweringInItsBattle) {
  Battles_With_A_Human_That_Stops(false);
}

TEST_F(NetBattlesTest, TheTurnHostGivesUpAHumanWhoseMachineFallsSilentInItsBattle) {
  Battles_With_A_Human_That_Stops(true);
}

// A human's machine whose turn host asks for a target and then never speaks
// of the battles again, or falls silent: its battle loop ends within the
// turn wait.
TEST_F(NetBattlesTest, ABattleLoopEndsWhenTheTurnHostStopsAnswering) {
  Battle_Loop_With_A_Turn_Host_That_Stops(false);
}

TEST_F(NetBattlesTest, ABattleLoopEndsWhenTheTurnHostFallsSilent) {
  Battle_Loop_With_A_Turn_Host_That_Stops(true);
}

TEST_F(NetBattlesTest, AnAttackerOnTheGridTakesTheDefendersWordThatCameEarly) {
  Grid_Battle_Without_The_Other_Machine(Grid_Peer::kWordEarly);
}

TEST_F(NetBattlesTest, AnAttackerOnTheGridWaitsNoLongerForADefenderGone) {
  Grid_Battle_Without_The_Other_Machine(Grid_Peer::kDefenderGone);
}

TEST_F(NetBattlesTest, ADefenderOnTheGridWaitsNoLongerForAnAttackerGone) {
  Grid_Battle_Without_The_Other_Machine(Grid_Peer::kAttackerGone);
}

// A payload that names what is not there, or that is cut or padded, changes
// nothing at all: the game's image is the same before and after.
TEST_F(NetBattlesTest, HostileBattlePayloadsChangeNothing) {
  Open_Net_Battle_Tables();
  std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
  Bytes pick;
  Build_Pick_Target_Info(1, home_, target_record, true, &pick);
  Bytes you;
  Build_You_Are_Target_Info(1, 2, 1, colony_, home_, true, &you);
  PLAYER_NUM = 1;
  Bytes results;
  Build_Battle_Results(home_, 1, 2, 2, planet_, 1, true, &results);
  PLAYER_NUM = 0;
  // Offsets: pick-target's forces begin after its 46-byte head, the
  // presence row (89) and three players' applications (3 x 212).
  const std::size_t pick_leaders = 46 + NET_PRESENCE_BYTES + 3 * NUM_TECH_APPS;
  const std::size_t you_ships_count = you.size() - 2 - (2 + sizeof(s_ship)) * 2 - 2;
  struct Case {
    const char* what;
    int kind;  // 0 pick-target, 1 you-are-target, 2 results
    std::function<void(Bytes*)> spoil;
  } cases[] = {
      {"pick-target cut short", 0, [](Bytes* b) { b->resize(b->size() - 1); }},
      {"pick-target with a byte more", 0, [](Bytes* b) { b->push_back(0); }},
      {"pick-target at a star past the attackers' home", 0,
       [](Bytes* b) { Put_At<std::int16_t>(b, 0, 60); }},
      {"pick-target leaders rising", 0,
       [&](Bytes* b) { Put_At<std::int16_t>(b, pick_leaders, 70); }},
      {"pick-target cut in its forces", 0, [](Bytes* b) { b->resize(200); }},
      {"pick-target with a leader of no empire of the game", 0,
       [&](Bytes* b) {
         // The first leader listed (every leader goes, the last first),
         // in the pool of the record after the game's players.
         const std::size_t record = pick_leaders + 2;
         Put_At<std::int8_t>(b, record + offsetof(s_leader, owner),
                             static_cast<std::int8_t>(NUM_PLAYERS));
         Put_At<std::uint8_t>(b, record + offsetof(s_leader, status), LEADER_STATUS_POOL);
         Put_At<std::int16_t>(b, record + offsetof(s_leader, location), -1);
       }},
      {"you-are-target with a ship count past the table", 1,
       [&](Bytes* b) { Put_At<std::int16_t>(b, you_ships_count, 501); }},
      {"you-are-target from a player past the monsters", 1,
       [](Bytes* b) { Put_At<std::int16_t>(b, 2, 15); }},
      {"you-are-target naming a colony past the table", 1,
       [](Bytes* b) { Put_At<std::int16_t>(b, 6, 250); }},
      {"you-are-target with its colony on another planet", 1,
       [&](Bytes* b) {
         // The colony record's planet, in the record that precedes the ships.
         const std::size_t record = you_ships_count - sizeof(s_colony);
         Put_At<std::int16_t>(b, record + offsetof(s_colony, planet), 77);
       }},
      {"you-are-target with a ship somewhere else", 1,
       [&](Bytes* b) {
         const std::size_t first_ship = you_ships_count + 2 + 2;
         Put_At<std::int16_t>(b, first_ship + offsetof(s_ship, location), away_);
       }},
      {"results naming another sender", 2, [](Bytes* b) { Put_At<std::int16_t>(b, 0, 2); }},
      {"results with an outcome of 5", 2, [](Bytes* b) { Put_At<std::int16_t>(b, 6, 5); }},
      {"results cut short", 2, [](Bytes* b) { b->resize(b->size() - 3); }},
      {"results with a planet of another star", 2,
       [&](Bytes* b) { Put_At<std::int16_t>(b, 8 + 2 + NET_PRESENCE_BYTES + 2, 0 + 50); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = c.kind == 0 ? pick : c.kind == 1 ? you : results;
    c.spoil(&b);
    PLAYER_NUM = static_cast<std::int16_t>(c.kind == 2 ? 0 : 1);
    net.turn_host_id = static_cast<std::int16_t>(c.kind == 2 ? 1 : 2);
    const std::uint8_t phase = net.net_phase;
    const Bytes before = Save_Now();
    const auto n = static_cast<std::int32_t>(b.size());
    bool taken = false;
    if (c.kind == 0) taken = Decode_Pick_Target_Info(b.data(), n);
    if (c.kind == 1) taken = Decode_You_Are_Target_Info(b.data(), n);
    if (c.kind == 2) taken = Decode_Battle_Results(b.data(), n, 1);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(Save_Now() == before);
    EXPECT_EQ(+net.net_phase, phase);
  }
}

// The turn host takes a human's battle from its results: the two sides'
// ships at the star as the fighting machine has them, a lost ship gone, the
// counts never lower, the colony as it came out, the slot reported.
TEST_F(NetBattlesTest, TheTurnHostTakesTheResultsOfABattleFoughtElsewhere) {
  Open_Net_Battle_Tables();
  Host_Battles();
  // Player 1's machine: its ship won, player 2's ship is lost, its colony
  // lost a unit of population.
  const std::int16_t ships_before = NUM_SHIPS;
  s_ship kept = ship[ship_1_];
  kept.armor_damage = 3;
  const s_ship lost = ship[ship_2_];
  ship[ship_1_] = kept;
  ship[ship_2_].status = SHIP_FREE;
  colony[colony_].population = 2;
  PLAYER_NUM = 1;
  NUM_SHIPS = static_cast<std::int16_t>(ships_before - 1);
  Bytes results;
  Build_Battle_Results(home_, 1, 2, 2, planet_, 1, true, &results);
  // The turn host's copy.
  PLAYER_NUM = 0;
  NUM_SHIPS = ships_before;
  ship[ship_1_].armor_damage = 0;
  ship[ship_2_] = lost;
  colony[colony_].population = 3;
  // A colony founded meanwhile in another battle's aftermath stays.
  const std::int16_t colonies_before = ++NUM_COLONIES;
  ASSERT_TRUE(Decode_Battle_Results(results.data(), static_cast<std::int32_t>(results.size()), 1));
  EXPECT_EQ(+NUM_COLONIES, colonies_before);
  EXPECT_EQ(+ship[ship_1_].armor_damage, 3);
  EXPECT_EQ(+ship[ship_2_].status, SHIP_FREE);
  EXPECT_EQ(+ship[elsewhere_].status, SHIP_AT_STAR);  // another star's battle is not touched
  EXPECT_EQ(+NUM_SHIPS, ships_before);
  EXPECT_EQ(+colony[colony_].population, 2);
  EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], BATTLE_REPORTED);
  EXPECT_EQ(static_cast<std::int8_t>(net.combat_slot[1][COMBAT_SLOT_OUTCOME]), 1);
  EXPECT_EQ(static_cast<std::int8_t>(net.combat_slot[2][COMBAT_SLOT_OUTCOME]), 1);
  // The defender whose attacker is a human reports only its head: the
  // outcome counts, the forces are the attacker's to send.
  PLAYER_NUM = 2;
  Bytes head;
  Build_Battle_Results(home_, 1, 2, 2, planet_, -1, false, &head);
  PLAYER_NUM = 0;
  EXPECT_EQ(head.size(), 8u);
  const Bytes before = Save_Now();
  ASSERT_TRUE(Decode_Battle_Results(head.data(), 8, 2));
  EXPECT_TRUE(Save_Now() == before);
  EXPECT_EQ(+net.combat_slot[2][COMBAT_SLOT_STATE], BATTLE_REPORTED);
  // A machine may report only its own battles.
  EXPECT_FALSE(Decode_Battle_Results(head.data(), 8, 1));
}

// The attacked human's machine learns who attacks where and what it fights
// with.
TEST_F(NetBattlesTest, AYouAreTargetMessageSetsUpTheDefence) {
  Open_Net_Battle_Tables();
  const int monster = fixture::Add_Ship(OWNER_AMOEBA, home_);
  Bytes you;
  Build_You_Are_Target_Info(1, OWNER_AMOEBA, -1, colony_, home_, true, &you);
  PLAYER_NUM = 1;
  net.turn_host_id = 2;
  ship[monster].status = SHIP_FREE;
  ASSERT_TRUE(Decode_You_Are_Target_Info(you.data(), static_cast<std::int32_t>(you.size())));
  EXPECT_EQ(+net.net_phase, BATTLE_ATTACKED);
  EXPECT_EQ(+net.attacked_player, 1);
  EXPECT_EQ(+net.orders_sent_mark, OWNER_AMOEBA);
  EXPECT_EQ(+net.battle_planet, planet_);
  EXPECT_EQ(+net.battle_star, home_);
  EXPECT_EQ(+ship[monster].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[ship_2_].status, SHIP_FREE);  // neither side's
}

// A human who leaves: its empire goes to the computer on every machine,
// from the record it sent, and counts once however often it is told.
TEST_F(NetBattlesTest, AHumanWhoLeavesCountsOnce) {
  net.turn_host_id = 1;
  Net_Init_Host_Election();
  net.turn_host_id = 1;
  net.orders_collected = 1;
  net.net_phase = NET_PHASE_MORE_ORDERS;
  star[home_].surrendered_to[2] = 1;
  player[2].treasury = 999;
  Bytes record;
  Build_Drop_Out_Info(2, &record);
  ASSERT_EQ(record.size(), static_cast<std::size_t>(NET_DROP_OUT_BYTES));
  player[2].treasury = 0;
  star[home_].surrendered_to[2] = -1;
  From(c_, MSG_ABDICATE, record);
  EXPECT_NE(+player[2].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
  EXPECT_EQ(+player[2].treasury, 999);
  EXPECT_EQ(+star[home_].surrendered_to[2], 1);
  EXPECT_EQ(+net.living_humans, 2);
  EXPECT_EQ(+net.orders_collected, 2);
  EXPECT_EQ(+net.orders_done[2], 1);
  // Its machine's loss afterwards, or the record again, count no more.
  Decode_Drop_Out_Info(2, record.data(), NET_DROP_OUT_BYTES);
  EXPECT_EQ(+net.living_humans, 2);
  EXPECT_EQ(+net.orders_collected, 2);
  // A record that fails the checks leaves this machine's copy; the empire
  // goes to the computer all the same.
  s_player bad = player[1];
  bad.race = 99;
  bad.treasury = 5;
  Bytes spoiled = record;
  std::memcpy(spoiled.data(), &bad, sizeof bad);
  const std::int32_t treasury = player[1].treasury;
  From(b_, MSG_SURRENDER, spoiled);
  EXPECT_EQ(+player[1].treasury, treasury);
  EXPECT_NE(+player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(+net.living_humans, 1);
}

// A human leaves while a computer holds a statement for him and plans a
// sneak attack on him, by his record or by his machine's loss: his empire
// is the computer's, and computers hold nothing of the kind for one
// another, so both lapse, his record is taken and every invariant holds.
TEST_F(NetBattlesTest, StatementsAndPlansForAHumanWhoLeavesLapse) {
  Whole_Galaxy();
  player[2].objective = 1;  // a computer empire
  player[2].net_user_id = NET_ID_NONE;
  player[2].pending_message[1] = 1;
  player[2].sneak_attack_target = static_cast<std::int16_t>(planet_);
  player[2].sneak_victim = 1;
  player[1].treasury = 777;
  Bytes record;
  Build_Drop_Out_Info(1, &record);
  player[1].treasury = 0;
  const Bytes before = Save_Now();
  ASSERT_TRUE(Save_Image_Is_Valid(before.data(), SAVE_GAME_SIZE)) << Save_Image_Fault();
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "its machine lost" : "its record sent");
    Restore_Game_Image(before.data());
    if (lost) {
      Decode_Drop_Out_Info(1, nullptr, 0);
    } else {
      From(b_, MSG_ABDICATE, record);
      EXPECT_EQ(+player[1].treasury, 777);
    }
    EXPECT_NE(+player[1].objective, OBJECTIVE_HUMAN);
    EXPECT_EQ(+player[2].pending_message[1], 0);
    EXPECT_EQ(+player[2].sneak_victim, -1);
    EXPECT_EQ(+player[2].sneak_attack_target, -1);
    const std::vector<s_broken_invariant> broken = Check_Game_Invariants();
    EXPECT_TRUE(broken.empty()) << broken.front().name << ": " << broken.front().detail;
  }
}

// In a network game relation changes and monster news of the battles go to
// the turn host; only the turn host takes them, from a seated machine.
TEST_F(NetBattlesTest, RelationsAndMonsterNewsGoToTheTurnHost) {
  net.turn_host_id = 2;
  Lumo_Change_Relations(-5, 1, 2, 3, 0, 0);
  Lumo_Event_Monster_Update(OWNER_AMOEBA, planet_, 1);
  Settle();
  const Bytes relations = Payload(b_, MSG_RELATIONS);
  ASSERT_EQ(relations.size(), 12u);
  std::int16_t v[6];
  std::memcpy(v, relations.data(), sizeof v);
  EXPECT_EQ(v[0], -5);
  EXPECT_EQ(v[1], 1);
  EXPECT_EQ(v[2], 2);
  EXPECT_EQ(Payload(b_, MSG_MONSTER_UPDATE).size(), 12u);
  // This machine is not the turn host: a relation change sent to it is
  // not its to apply.
  const Bytes before = Save_Now();
  From(b_, MSG_RELATIONS, relations);
  EXPECT_TRUE(Save_Now() == before);
}

// The turn host takes the monster news of every battle in the forms the
// battles send it: a monster destroyed by an empire (m, -1, e), gone
// without a victor (m, -1, -1), attacking a planet (m, planet, -1), from
// another machine or from its own battle. Values no battle sends change
// nothing.
TEST_F(NetBattlesTest, TheTurnHostTakesMonsterNewsInEveryFormTheBattlesSend) {
  net.turn_host_id = 1;
  struct Row {
    const char* what;
    std::int32_t monster, planet_index, empire;
    bool own;  // sent by this machine's own battle
    bool taken;
  };
  const std::int32_t pl = planet_;
  const std::int32_t past = planet_count;
  const Row rows[] = {
      {"destroyed by an empire", OWNER_HYDRA, -1, 2, false, true},
      {"gone without a victor", OWNER_AMOEBA, -1, -1, false, true},
      {"attacked a planet", OWNER_AMOEBA + 1, pl, -1, false, true},
      {"its own battle's", OWNER_AMOEBA + 2, -1, 0, true, true},
      {"not a monster", OWNER_AMOEBA - 1, -1, 2, false, false},
      {"past the monsters", OWNER_HYDRA + 1, -1, 2, false, false},
      {"no such planet", OWNER_AMOEBA, past, -1, false, false},
      {"below -1 for the planet", OWNER_AMOEBA, -2, -1, false, false},
      {"no such empire", OWNER_AMOEBA, -1, NUM_PLAYERS, false, false},
      {"empire 8", OWNER_AMOEBA, pl, 8, false, false},
      {"below -1 for the empire", OWNER_AMOEBA, -1, -2, false, false},
  };
  s_event start{};
  start.player = EVENT_NO_PLAYER;
  start.state = EVENT_RUNNING;
  start.counter = 1;
  start.place = 7;
  start.value = -1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (int k = EVENT_FIRST_MONSTER; k <= EVENT_LAST_MONSTER; ++k) event_data[k] = start;
    if (r.own) {
      Lumo_Event_Monster_Update(r.monster, r.planet_index, r.empire);
      Settle();
    } else {
      const std::int32_t values[3] = {r.monster, r.planet_index, r.empire};
      From(b_, MSG_MONSTER_UPDATE, nettest::Of(values));
    }
    for (int k = EVENT_FIRST_MONSTER; k <= EVENT_LAST_MONSTER; ++k) {
      const s_event& e = event_data[k];
      const bool this_one = r.taken && k == EVENT_FIRST_MONSTER + r.monster - OWNER_AMOEBA;
      if (!this_one) {
        EXPECT_EQ(std::memcmp(&e, &start, sizeof e), 0) << "slot " << k;
        continue;
      }
      EXPECT_EQ(+e.state, EVENT_UPDATE);
      EXPECT_EQ(+e.player, r.empire < 0 ? EVENT_NO_PLAYER : r.empire);
      EXPECT_EQ(+e.place, r.planet_index == -1 ? start.place : r.planet_index);
      EXPECT_EQ(+e.value, r.planet_index == -1 ? r.empire : start.value);
      EXPECT_EQ(+e.counter, r.planet_index == -1 && r.empire == -1 ? 20 : start.counter);
    }
  }
}

// With no battle left and every human idle, the turn host ends the
// battles.
TEST_F(NetBattlesTest, AllIdleEndsTheBattles) {
  Open_Net_Battle_Tables();
  Host_Battles();
  Client_Combat_Loop();
  EXPECT_EQ(+net.net_phase, BATTLE_ALL_DONE);
  Send_Battles_Over();
  Settle();
  EXPECT_TRUE(Got(b_, MSG_BATTLES_OVER));
  EXPECT_TRUE(Got(c_, MSG_BATTLES_OVER));
}

// A monster attacks a human's colony. In a game of computed battles the
// turn host fights it and sends the record, and the human's machine
// confirms it has shown it; with tactical battles the human's machine
// fights and reports. Then, nothing left, the battles end.
TEST_F(NetBattlesTest, AMonsterAttacksAHumanInAComputedGame) {
  Monster_Attack(true);
}

TEST_F(NetBattlesTest, AMonsterAttacksAHumanInATacticalGame) {
  Monster_Attack(false);
}

// The human of this machine pays off the monster that threatens his
// colony, from his copy of the treasury. When the turn host finds the price
// missing from its own, the monster attacks after all: this machine tells
// him why before it shows the battle. A monster that goes, a bribe he
// declined, or another attacker tells him nothing.
TEST_F(NetBattlesTest, APayerFoundShortByTheTurnHostIsToldWhyTheMonsterAttacks) {
  settings.strategic_combat = 1;
  const int threatened = fixture::Add_Colony(0, fixture::Add_Planet(away_), 3);
  player[0].treasury = MONSTER_BRIBE;
  const struct {
    const char* name;
    std::int32_t pays_to;  // -1: declines
    int attacker;          // -1: no battle follows
    bool told;
  } cases[] = {
      {"paid, attacked after all", home_, OWNER_DRAGON, true},
      {"paid, the monster went", home_, -1, false},
      {"declined", -1, OWNER_DRAGON, false},
      {"paid, another attacker", home_, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open_Net_Battle_Tables();
    net.turn_host_id = 2;
    net.net_phase = NET_PHASE_BATTLE_IDLE;
    Start_Service_Log();
    Script_Service_Answers("Dragon_New_Star_Popup", {c.pays_to});
    const std::size_t seen = hub_->Inbox(b_).size();
    const auto got = [&](std::uint16_t id) {
      const auto& inbox = hub_->Inbox(b_);
      return std::any_of(inbox.begin() + static_cast<std::ptrdiff_t>(seen), inbox.end(),
                         [id](const auto& r) { return r.id == id; });
    };
    int step = 0;
    client_ = [&] {
      if (step == 0) {
        const std::int32_t colony_index = threatened;
        Send_From(b_, MSG_MONSTER_ATTACK, &colony_index, sizeof colony_index);
        step = 1;
      } else if (step == 1 && (got(MSG_MONSTER_VALUE) || got(MSG_MONSTER_ANSWER))) {
        step = 2;
        if (c.attacker < 0) {
          Send_From(b_, MSG_BATTLES_OVER, "", 1);
          return;
        }
        Bytes record(BATTLE_RECORD_BYTES, 0);
        record[COMBAT_SLOT_STATE] = BATTLE_DEFEND_COMPUTED;
        record[COMBAT_SLOT_STAR] = static_cast<std::uint8_t>(away_);
        const std::int16_t choice[3] = {0, -1, 0};
        std::memcpy(record.data() + COMBAT_SLOT_TARGET, choice, sizeof choice);
        record[COMBAT_SLOT_OPPONENT] = static_cast<std::uint8_t>(c.attacker);
        Put_At<std::int16_t>(&record, BATTLE_RECORD_PLANET, -1);
        Send_From(b_, MSG_BATTLE_RECORD, record.data(), static_cast<std::uint16_t>(record.size()));
      } else if (step == 2 && got(MSG_BATTLE_DONE)) {
        step = 3;
        Send_From(b_, MSG_BATTLES_OVER, "", 1);
      }
    };
    Run_Battle_Loop(net_turn_wait_seconds);
    EXPECT_EQ(got(MSG_MONSTER_VALUE), c.pays_to >= 0);
    EXPECT_EQ(Service_Calls("Bribe_Refused_Popup").size(), c.told ? 1u : 0u);
    EXPECT_EQ(+net.net_phase, NET_PHASE_BATTLES_OVER);
    Close_Net_Battle_Tables();
  }
}

// A computer empire's fleet attacks a human's fleet. The human at the star
// is asked first for its own target and declines; the computer's choice is
// made on the turn host. In a game of computed battles the turn host fights
// the battle and sends the human's machine the record (the slot of the
// battle and its outcome), which confirms it has shown it; with battles on
// the grid the human's machine is told who attacks it where, fights it and
// its report of the forces as they came out is taken. Then, nothing left,
// the battles end.
TEST_F(NetBattlesTest, AComputerAttacksAHumansFleetInAComputedGame) {
  Computer_Attack(true);
}

TEST_F(NetBattlesTest, AComputerAttacksAHumansFleetInATacticalGame) {
  Computer_Attack(false);
}

// The attacked human's machine in a game of computed battles shows the
// record of the battle the turn host fought and confirms it.
TEST_F(NetBattlesTest, AnAttackedHumansMachineShowsTheComputedBattle) {
  const std::int32_t steps = net_battle_steps;
  const Bytes reply = Defend_Against_Computer(true);
  EXPECT_EQ(reply.size(), 1u);
  EXPECT_EQ(net_battle_steps, steps + 1);
  // Only the turn host writes the battle into the game.
  EXPECT_EQ(+ship[prey_].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[prey_].armor_damage, 0);
}

// With battles on the grid the attacked human's machine, told who attacks
// it where, fights the battle itself (headless, commanded by the computer)
// and reports its outcome with the forces at the star as they came out.
TEST_F(NetBattlesTest, AnAttackedHumansMachineFightsOnTheGridAndReports) {
  const std::int32_t steps = net_battle_steps;
  const Bytes reply = Defend_Against_Computer(false);
  EXPECT_EQ(net_battle_steps, steps + 1);
  ASSERT_GT(reply.size(), 8u);
  std::int16_t head[5];
  std::memcpy(head, reply.data(), sizeof head);
  EXPECT_EQ(head[0], 0);  // the sender
  EXPECT_EQ(head[1], 2);  // the attacker
  EXPECT_EQ(head[2], 0);  // the defender
  EXPECT_GE(head[3], -1);
  EXPECT_LE(head[3], 1);
  EXPECT_EQ(head[4], away_);
  // The turn host, whose copy differs, takes it as this machine's report
  // and writes the forces as this machine sent them.
  const s_ship fought = ship[prey_];
  const s_ship attacker = ship[elsewhere_];
  ship[prey_].armor_damage = 9;
  ship[elsewhere_].armor_damage = 9;
  Host_Battles();
  net.turn_host_id = 1;
  PLAYER_NUM = 1;
  net.combat_slot[0][COMBAT_SLOT_STATE] = BATTLE_DEFEND_COMPUTER;
  ASSERT_TRUE(Decode_Battle_Results(reply.data(), static_cast<std::int32_t>(reply.size()), 0));
  PLAYER_NUM = 0;
  EXPECT_EQ(+net.combat_slot[0][COMBAT_SLOT_STATE], BATTLE_REPORTED);
  EXPECT_EQ(static_cast<std::int8_t>(net.combat_slot[0][COMBAT_SLOT_OUTCOME]), head[3]);
  EXPECT_EQ(+ship[prey_].status, +fought.status);
  EXPECT_EQ(+ship[prey_].armor_damage, +fought.armor_damage);
  EXPECT_EQ(+ship[elsewhere_].status, +attacker.status);
  EXPECT_EQ(+ship[elsewhere_].armor_damage, +attacker.armor_damage);
}

// The attacked human is told by whom and where before a battle on the grid
// (a box a machine without input passes at once); the result of a battle
// fought on the turn host tells him itself.
TEST_F(NetBattlesTest, AHumanAttackedOnTheGridIsToldByWhomAndWhere) {
  test::Link_Standin_Data(testenv::Game_Dir());
  Load_Lumo_Strings();
  for (const bool computed : {false, true}) {
    SCOPED_TRACE(computed);
    Start_Service_Log();
    Defend_Against_Computer(computed);
    char told[200];
    std::snprintf(told, sizeof told, "The %s attack you at %s!", player[2].race_name,
                  star[away_].name);
    const auto boxes = Service_Calls("Message_Box");
    const auto shown = std::count_if(boxes.begin(), boxes.end(),
                                     [&](const auto& call) { return call.text == told; });
    EXPECT_EQ(shown, computed ? 0 : 1);
    Close_Net_Battle_Tables();
  }
}

// A human attacker is asked for its target; declining, it is not asked
// again at that star, and the star's battles go on without it.
TEST_F(NetBattlesTest, ADeclinedHumanIsNotAskedAgain) {
  settings.strategic_combat = 1;
  player[2].objective = 1;  // a computer empire
  player[2].net_user_id = NET_ID_NONE;
  Host_Battles();
  Play_Clients();
  Search_For_Battles();
  client_ = nullptr;
  EXPECT_EQ(b_client_.picks, 1);
  EXPECT_EQ(+net.net_phase, BATTLE_ALL_DONE);
  Settle();
  EXPECT_TRUE(Got(b_, MSG_BATTLES_OVER));
  EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], COMBAT_SLOT_IDLE);
}

// A human whose machine takes no input (a headless player) is not asked for
// his target: the computer's rule chooses for him, so he attacks an enemy
// fleet he outguns and holds back from a stronger one. His choice goes to
// the turn host, which ends the battles.
TEST_F(NetBattlesTest, AHeadlessHumanChoosesItsTargetAsAComputerWould) {
  const struct {
    const char* name;
    int mine, theirs;  // beams on each side
    std::int16_t who;
  } cases[] = {{"stronger", 4, 1, 2}, {"weaker", 1, 4, -1}};
  fixture::Add_Ship(0, home_, 2);
  fixture::Add_Ship(2, home_, 2);
  // Every ship of the owner at the star (the forces taken in may move them).
  const auto arm = [this](int owner, int beams) {
    for (int i = 0; i < NUM_SHIPS; ++i) {
      if (ship[i].owner != owner || ship[i].status != SHIP_AT_STAR || ship[i].location != home_) {
        continue;
      }
      ship[i].design.armor = 1;
      s_weapon_slot& w = ship[i].design.weapon[0];
      w.weapon = kBeam;
      w.count = w.working = static_cast<std::uint8_t>(beams);
    }
  };
  settings.strategic_combat = 0;  // ships are rated by their weapons
  player[0].personality = 5;      // an equal would not be attacked
  plat::set_input_ended(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    arm(0, c.mine);
    arm(2, c.theirs);
    // Human 1's machine runs the turn; this machine's human 0 attacks at
    // the star where player 2's ship is.
    net.turn_host_id = 2;
    Open_Net_Battle_Tables();
    // Both fleets at the star, as the battle search found them.
    star_has_player[home_][0].has_ships = 1;
    star_has_player[home_][2].has_ships = 1;
    std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
    target_record[42] = 1;  // one owner target
    target_record[12] = 2;  // player 2
    Bytes payload;
    Build_Pick_Target_Info(0, home_, target_record, true, &payload);
    ASSERT_TRUE(Decode_Pick_Target_Info(payload.data(), static_cast<std::int32_t>(payload.size())));
    ASSERT_EQ(+net.net_phase, NET_PHASE_PICK_TARGET_IN);
    hub_->Clear_Inbox(b_);
    Bytes choice;
    client_ = [&] {
      if (!choice.empty()) return;
      choice = Payload(b_, MSG_TARGET_CHOICE);
      if (choice.empty()) return;
      Use_Net_Link use(b_);
      Net_Send_Message(1, MSG_BATTLES_OVER, "", 1);
    };
    Client_Combat_Loop();
    client_ = nullptr;
    Close_Net_Battle_Tables();
    ASSERT_EQ(choice.size(), 6u);
    std::int16_t said[3];
    std::memcpy(said, choice.data(), sizeof said);
    EXPECT_EQ(said[0], c.who);
    EXPECT_EQ(said[1], -1);  // no planet
    EXPECT_EQ(said[2], c.who);
    EXPECT_EQ(+net.net_phase, NET_PHASE_BATTLES_OVER);
  }
  plat::set_input_ended(false);
}

}  // namespace

namespace {

// The battles with sound: every sound a short wave of its own.
class NetBattleSoundsTest : public testenv::With_Short_Sounds<NetBattlesTest> {
 protected:
  static constexpr int kAttention = 51;
};

// The attacked human is called to his battle: told of the attack (a battle
// on the grid), or shown the result of one fought on the turn host.
TEST_F(NetBattleSoundsTest, AHumanAttackedOnTheGridIsCalledToHisBattle) {
  ASSERT_FALSE(testenv::Sound_Heard(kAttention));
  Defend_Against_Computer(false);
  EXPECT_TRUE(testenv::Sound_Heard(kAttention));
}

TEST_F(NetBattleSoundsTest, AHumanShownAComputedBattleIsCalledToItsResult) {
  ASSERT_FALSE(testenv::Sound_Heard(kAttention));
  Defend_Against_Computer(true);
  EXPECT_TRUE(testenv::Sound_Heard(kAttention));
}

// A human asked for his target is called to choose it, even one whose
// machine takes no input and chooses as a computer would.
TEST_F(NetBattleSoundsTest, AHumanAskedForHisTargetIsCalledToChoose) {
  Open_Net_Battle_Tables();
  net.turn_host_id = 2;
  std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
  Bytes payload;
  Build_Pick_Target_Info(0, home_, target_record, true, &payload);
  ASSERT_TRUE(Decode_Pick_Target_Info(payload.data(), static_cast<std::int32_t>(payload.size())));
  ASSERT_EQ(+net.net_phase, NET_PHASE_PICK_TARGET_IN);
  bool over = false;
  client_ = [&] {
    if (over || !Got(b_, MSG_TARGET_CHOICE)) return;
    over = true;
    Send_From(b_, MSG_BATTLES_OVER, "", 1);
  };
  ASSERT_FALSE(testenv::Sound_Heard(kAttention));
  plat::set_input_ended(true);
  Client_Combat_Loop();
  plat::set_input_ended(false);
  client_ = nullptr;
  EXPECT_TRUE(Got(b_, MSG_TARGET_CHOICE));
  EXPECT_TRUE(testenv::Sound_Heard(kAttention));
}

}  // namespace
