// A turn over a null-modem cable, the other machine played by the test on
// the cable's other end: a client's end of turn, the turn host's battles,
// and the last turn of a turn host whose human goes out. A send over the
// cable returns only once its last packet is confirmed; when that
// confirmation is lost the other machine may go on meanwhile (the turn host
// run the turn, the client fight its battle or close the line), and what
// it does arrives while the send still waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/compress/compress.h"
#include "engine/modem/records.h"
#include "engine/net/link.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/initship.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/startup.h"
#include "game/multiplayer/battle_states.h"
#include "game/multiplayer/battles.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/orders.h"
#include "game/multiplayer/turn.h"
#include "game/services/combat.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/serial.h"
#include "tests/game/multiplayer/turn_fixture.h"
#include "tests/support/galaxy.h"
#include "tests/support/modem_packet_sum.h"
#include "tests/support/partial_game_loads.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using test::Packet_Sum;

// The test's end of the cable: packets written as a sound peer writes them.
struct Cable_End {
  std::unique_ptr<plat::net::Serial_Port> end;
  std::uint32_t number = 0;

  void Write(std::uint8_t type, std::uint32_t message, std::int32_t packet, std::uint16_t id,
             const Bytes& data, std::int32_t packets = 1) {
    s_modem_packet h{};
    h.type = type;
    h.packet_number = packet;
    h.max_packets = packets;
    h.size = static_cast<std::int32_t>(data.size());
    h.user_type = id;
    h.message_num = message;
    h.packet_crc = Packet_Sum(h, data);
    end->write(reinterpret_cast<const std::uint8_t*>(&h), sizeof h);
    end->write(data.data(), data.size());
  }
  void Send(std::uint16_t id, const Bytes& data) {
    Write(MODEM_PACKET_DATA, ++number, 0, id, data);
  }
  // A message longer than a packet, in packets written one after another.
  void Send_Long(std::uint16_t id, const Bytes& data) {
    ++number;
    const std::size_t size = MODEM_PACKET_SIZE;
    const auto packets = static_cast<std::int32_t>((data.size() + size - 1) / size);
    for (std::int32_t k = 0; k < packets; ++k) {
      const auto from = data.begin() + static_cast<std::ptrdiff_t>(k * size);
      const auto to =
          data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), (k + 1) * size));
      Write(MODEM_PACKET_DATA, number, k, id, Bytes(from, to), packets);
    }
  }
  // The next whole data packet the game wrote, past its confirmations;
  // false when none waits.
  bool Next(s_modem_packet* h, Bytes* data = nullptr) {
    while (end->rx_waiting() >= sizeof *h) {
      std::uint8_t raw[sizeof *h];
      end->read(raw, sizeof raw);
      std::memcpy(h, raw, sizeof *h);
      if (h->type != MODEM_PACKET_DATA) continue;
      Bytes bytes(static_cast<std::size_t>(h->size));
      if (end->rx_waiting() < bytes.size()) return false;
      end->read(bytes.data(), bytes.size());
      if (data != nullptr) *data = std::move(bytes);
      return true;
    }
    return false;
  }
  void Confirm(const s_modem_packet& h) {
    Write(MODEM_PACKET_ACK, h.message_num, h.packet_number, 0, {});
  }
};

// The turn host at the cable's far end: it acknowledges every packet,
// asks for the orders once the client is ready, and answers the orders
// with the end of the battles and an image before it confirms them.
struct Cable_Turn_Host : Cable_End {
  bool asked = false;
  bool answered = false;
  Bytes image = Bytes(300, 0xFF);  // end codes only: an image of nothing

  void Serve() {
    s_modem_packet h;
    while (Next(&h)) {
      const bool last = h.packet_number == h.max_packets - 1;
      if (h.user_type == MSG_ORDERS_CHUNK && last && !answered) {
        // The orders are in; their confirmation is lost on the line.
        answered = true;
        Send(MSG_BATTLES_OVER, {0});
        const std::uint16_t count = 1;
        Send(MSG_IMAGE_COUNT, {static_cast<std::uint8_t>(count), 0});
        Send(MSG_IMAGE_CHUNK, image);
        continue;
      }
      Confirm(h);
      if (h.user_type == MSG_CLIENT_READY && !asked) {
        asked = true;
        Send(MSG_SEND_ORDERS, {0});
      }
    }
  }
};

// A game of two humans (machine ids 1 and 2, machine 1 the turn host) and
// computer empire 2 over the cable, this machine playing human `me` and
// `peer_` the other at the cable's far end, answering in the game's poll.
template <class Peer>
class CableGameTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(3);
  }
  // Opens the cable, `pump` the game's wait between packets.
  void Open_Cable(int me, void (*pump)()) {
    plat::net::serial_pair(&link_.modem.test_port, &peer_.end);
    use_ = std::make_unique<Use_Net_Link>(&link_);
    s_modem_comm modem{};
    ASSERT_EQ(Net_Init(NET_LINK_NULL_MODEM, 0, Receive_Message, &modem), 1);
    Net_Set_Lost_Callback(Net_Peer_Lost);
    if (me == 0) {
      Set_Null_Modem_Host();
    } else {
      Set_Null_Modem_Slave();
    }
    game_type = GAME_MODEM;
    net.link_kind = NET_LINK_NULL_MODEM;
    net.my_net_id = static_cast<std::int16_t>(me + 1);
    net.link_open = 1;
    net.living_humans = 2;
    Net_Init_Host_Election();
    for (int p = 0; p < 2; ++p) {
      player[p].objective = OBJECTIVE_HUMAN;
      player[p].net_user_id = static_cast<std::int16_t>(p + 1);
    }
    player[2].net_user_id = NET_ID_NONE;
    PLAYER_NUM = static_cast<std::int16_t>(me);
    net.turn_host_id = 1;
    net_wait_step = pump;
    net_answer_wait_seconds = 30;
    net_turn_wait_seconds = 30;
    current_ = &peer_;
    hook_ = plat::add_poll_hook(Serve_Peer);
  }
  void TearDown() override {
    plat::remove_poll_hook(hook_);
    current_ = nullptr;
    Net_Uninit();
    use_.reset();
    fixture::GalaxyTest::TearDown();
  }
  Net_Link link_;
  Peer peer_;

 private:
  static void Serve_Peer() {
    if (current_ != nullptr) current_->Serve();
  }
  static inline Peer* current_ = nullptr;
  std::unique_ptr<Use_Net_Link> use_;
  int hook_ = 0;
};

class CableTurnTest : public CableGameTest<Cable_Turn_Host> {
 protected:
  void SetUp() override {
    CableGameTest::SetUp();
    Open_Cable(1, [] {
      Net_Update();
      plat::clock::idle();
    });
    if (HasFatalFailure()) return;
    net.net_phase = NET_PHASE_ELECTING;
  }
};

// The end of the battles came while the orders were still being sent: the
// client does not wait for it in its battle loop but goes on to the image
// at once (which here does not decode).
TEST_F(CableTurnTest, TheBattlesEndBeforeTheOrdersAreConfirmed) {
  // The client holds the image of the turn before; the one it gets codes
  // nothing.
  nettest::Keep_Image(Bytes(100, 1));
  const std::uint64_t start = plat::clock::now_us();
  EXPECT_EQ(Client_Next_Turn(), NET_TURN_LEFT);
  EXPECT_TRUE(peer_.answered);
  EXPECT_STREQ(temp_string, "error decoding broadcast");
  EXPECT_LT(plat::clock::now_us() - start, 10'000'000u);
}

// Human 1's machine at the cable's far end, in the turn host's battles: it
// confirms every packet, chooses no target when asked and pays a monster
// nothing; told that it is attacked, it fights the battle and reports it
// before its confirmation of the message reaches the turn host (the first
// one was lost on the line).
struct Cable_Defender : Cable_End {
  std::int16_t attacker = -1;
  int picks = 0, targets = 0, threats = 0;
  bool battles_over = false;

  void Serve() {
    s_modem_packet h;
    while (Next(&h)) {
      const bool last = h.packet_number == h.max_packets - 1;
      if (h.user_type == MSG_YOU_ARE_TARGET && last) {
        ++targets;
        const std::int16_t results[4] = {1, attacker, 1, 1};
        Bytes data(sizeof results);
        std::memcpy(data.data(), results, sizeof results);
        Send(MSG_BATTLE_RESULTS, data);
      }
      Confirm(h);
      if (h.user_type == MSG_PICK_TARGET && last) {
        ++picks;
        Send(MSG_TARGET_CHOICE, Bytes(6, 0xFF));
      }
      if (h.user_type == MSG_MONSTER_ATTACK) {
        ++threats;
        Send(MSG_MONSTER_ANSWER, {0});  // it pays nothing
      }
      if (h.user_type == MSG_BATTLES_OVER) battles_over = true;
    }
  }
};

// Who attacks human 1 at a star: computer empire 2's armed fleet meets his
// unarmed ship there (he is asked for his own target first), or a dragon
// comes for his colony (he is asked to pay it off first, and pays nothing).
enum class Attacker { kComputer, kDragonUnpaid };

// This machine runs the turn for human 0 over the cable; human 1 at the far
// end is attacked, in a game whose battles are fought on the grid.
class CableBattlesTest : public CableGameTest<Cable_Defender>,
                         public ::testing::WithParamInterface<Attacker> {
 protected:
  void SetUp() override {
    CableGameTest::SetUp();
    fixture::Provide_Design_Archives();
    Daro_Init();
    const int star_index = fixture::Add_Star(300, 200);
    fixture::Set_Attackers_Home(500, 400);
    if (GetParam() == Attacker::kComputer) {
      fixture::Add_Ship(1, star_index);
      const int fleet = fixture::Add_Ship(2, star_index);
      ship[fleet].design.armor = 1;
      s_weapon_slot& w = ship[fleet].design.weapon[0];
      w.weapon = 10;  // a beam weapon
      w.count = w.working = 4;
      peer_.attacker = 2;
    } else {
      fixture::Add_Colony(1, fixture::Add_Planet(star_index));
      fixture::Add_Ship(OWNER_DRAGON, star_index);
      peer_.attacker = OWNER_DRAGON;
    }
    settings.strategic_combat = 0;
    // The game's pump, which runs the turn host's battles.
    Open_Cable(0, [] {
      Qov_Update();
      plat::clock::idle();
    });
    if (HasFatalFailure()) return;
    player[2].objective = 1;
    Net_Battles_Begin();
  }
};

// The human's report came while the turn host still waited to hear that its
// word of the attack had arrived: the battle counts as reported, and the
// battles end at once rather than once the turn host gives the human up.
TEST_P(CableBattlesTest, AReportThatComesBeforeTheAttackIsConfirmedEndsTheBattle) {
  const std::uint64_t start = plat::clock::now_us();
  Search_For_Battles();
  const double took = static_cast<double>(plat::clock::now_us() - start) / 1e6;
  const bool computer = GetParam() == Attacker::kComputer;
  EXPECT_EQ(peer_.picks, computer ? 1 : 0);
  EXPECT_EQ(peer_.threats, computer ? 0 : 1);
  EXPECT_EQ(peer_.targets, 1);
  EXPECT_TRUE(peer_.battles_over);
  EXPECT_EQ(+net.net_phase, BATTLE_ALL_DONE);
  EXPECT_EQ(+net.combat_slot[1][COMBAT_SLOT_STATE], COMBAT_SLOT_IDLE);
  EXPECT_EQ(+player[1].net_user_id, 2);
  EXPECT_LT(took, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Attackers, CableBattlesTest,
                         ::testing::Values(Attacker::kComputer, Attacker::kDragonUnpaid));

// The last human's machine at the cable's far end while this machine, the
// turn host, runs the turn in which its own human goes out of the game: it
// sends its orders when asked, and once the turn's image is in it plays on
// alone and closes the line before its confirmation of the image leaves.
struct Cable_Last_Human : Cable_End {
  Bytes orders;
  Bytes image;  // the image's chunk as it came
  bool compressed = false;
  bool ready_sent = false;

  void Serve() {
    if (end == nullptr) return;
    if (!ready_sent) {
      ready_sent = true;
      Send(MSG_CLIENT_READY, {0});
    }
    s_modem_packet h;
    Bytes data;
    while (end != nullptr && Next(&h, &data)) {
      const bool last = h.packet_number == h.max_packets - 1;
      if (h.user_type == MSG_IMAGE_CHUNK) {
        image.insert(image.end(), data.begin(), data.end());
        compressed = h.compressed == 1;
        if (last) {
          end.reset();
          return;
        }
      }
      Confirm(h);
      if (h.user_type == MSG_SEND_ORDERS && last) {
        const std::uint8_t count[2] = {1, 0};
        Send(MSG_ORDERS_COUNT, Bytes(count, count + 2));
        Send_Long(MSG_ORDERS_CHUNK, orders);
      }
    }
  }
};

class CableEliminatedHostTest : public CableGameTest<Cable_Last_Human> {
 protected:
  void SetUp() override {
    CableGameTest::SetUp();
    nettest::Two_Colonised_Stars();
    Open_Cable(0, [] {
      Qov_Update();
      plat::clock::idle();
    });
    if (HasFatalFailure()) return;
    player[2].objective = 1;
    net.turn_done[0] = net.turn_done[1] = 1;
    PLAYER_NUM = 1;
    Build_Game_Orders(&peer_.orders);
    PLAYER_NUM = 0;
    // Both machines hold the image of the turn before.
    Build_Net_Game_Image(&previous_);
    nettest::Keep_Image(previous_);
  }
  // The turn: the star date on, human 0 out of the game.
  static void Run_Turn_Eliminating_Host() {
    stardate += 1;
    player[0].eliminated = 1;
  }
  testenv::Partial_Game_Loads partial_game_;
  Bytes previous_;
};

// The line closes while the turn host still waits for the image's
// confirmation: the turn host's game is the turn's image all the same, as
// the last human's machine holds it, his empire still his.
TEST_F(CableEliminatedHostTest, TheLastHumanClosingTheLineLeavesTheHostTheTurnsImage) {
  EXPECT_EQ(Host_Next_Turn(Run_Turn_Eliminating_Host), NET_TURN_ELIMINATED);
  ASSERT_EQ(peer_.end, nullptr) << "the image did not reach the last human's machine";
  EXPECT_EQ(+player[1].objective, OBJECTIVE_HUMAN);
  const std::uint64_t host = Net_Game_Digest();
  // The last human's machine: the turn before, and the image applied to it.
  Bytes codes(NET_CHUNK_BLOCK);
  if (peer_.compressed) {
    std::int32_t length = 0;
    ASSERT_EQ(Uncompress_Data(peer_.image.data(), static_cast<std::int32_t>(peer_.image.size()),
                              codes.data(), &length, static_cast<std::int32_t>(codes.size())),
              1);
    codes.resize(static_cast<std::size_t>(length));
  } else {
    codes = peer_.image;
  }
  nettest::Keep_Image(previous_);
  const Bytes image = nettest::Decode_Kept(codes);
  ASSERT_FALSE(image.empty());
  ASSERT_TRUE(Apply_Net_Game_Image(image.data(), static_cast<std::int32_t>(image.size())));
  EXPECT_EQ(+player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(Net_Game_Digest(), host);
}

}  // namespace
