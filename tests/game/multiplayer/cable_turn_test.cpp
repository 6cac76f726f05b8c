// A client's end of turn over a null-modem cable, the turn host played by
// the test on the cable's other end. A send over the cable returns only
// once its last packet is confirmed; when that confirmation is lost the
// turn host may run the turn meanwhile, and its messages arrive while the
// client still sends its orders.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/modem/records.h"
#include "engine/net/link.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/turn.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/serial.h"
#include "tests/support/galaxy.h"
#include "tests/support/modem_packet_sum.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using test::Packet_Sum;

// The turn host at the cable's far end: it acknowledges every packet,
// asks for the orders once the client is ready, and answers the orders
// with the end of the battles and an image before it confirms them.
struct Cable_Turn_Host {
  std::unique_ptr<plat::net::Serial_Port> end;
  std::uint32_t number = 0;
  bool asked = false;
  bool answered = false;
  Bytes image = Bytes(300, 0xFF);  // literal runs past the previous image

  void Write(std::uint8_t type, std::uint32_t message, std::int32_t packet, std::uint16_t id,
             const Bytes& data) {
    s_modem_packet h{};
    h.type = type;
    h.packet_number = packet;
    h.max_packets = 1;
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
  void Serve() {
    while (end->rx_waiting() >= sizeof(s_modem_packet)) {
      s_modem_packet h;
      std::uint8_t raw[sizeof h];
      end->read(raw, sizeof raw);
      std::memcpy(&h, raw, sizeof h);
      if (h.type != MODEM_PACKET_DATA) continue;
      Bytes data(static_cast<std::size_t>(h.size));
      if (end->rx_waiting() < data.size()) return;
      end->read(data.data(), data.size());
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
      Write(MODEM_PACKET_ACK, h.message_num, h.packet_number, 0, {});
      if (h.user_type == MSG_CLIENT_READY && !asked) {
        asked = true;
        Send(MSG_SEND_ORDERS, {0});
      }
    }
  }
  static inline Cable_Turn_Host* current = nullptr;
  static void Hook() {
    if (current != nullptr) current->Serve();
  }
};

class CableTurnTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(3);
    plat::net::serial_pair(&link_.modem.test_port, &host_.end);
    use_ = std::make_unique<Use_Net_Link>(&link_);
    s_modem_comm settings{};
    ASSERT_EQ(Net_Init(NET_LINK_NULL_MODEM, 0, Receive_Message, &settings), 1);
    Net_Set_Lost_Callback(Net_Peer_Lost);
    Set_Null_Modem_Slave();
    game_type = GAME_MODEM;
    net.link_kind = NET_LINK_NULL_MODEM;
    net.my_net_id = 2;
    net.link_open = 1;
    net.living_humans = 2;
    Net_Init_Host_Election();
    // Two humans and a computer player.
    for (int p = 0; p < 2; ++p) {
      player[p].objective = OBJECTIVE_HUMAN;
      player[p].net_user_id = static_cast<std::int16_t>(p + 1);
    }
    player[2].net_user_id = NET_ID_NONE;
    PLAYER_NUM = 1;
    net.turn_host_id = 1;
    net.net_phase = NET_PHASE_ELECTING;
    net_wait_step = [] {
      Net_Update();
      plat::clock::idle();
    };
    net_answer_wait_seconds = 30;
    net_turn_wait_seconds = 30;
    Cable_Turn_Host::current = &host_;
    hook_ = plat::add_poll_hook(Cable_Turn_Host::Hook);
  }
  void TearDown() override {
    plat::remove_poll_hook(hook_);
    Cable_Turn_Host::current = nullptr;
    Net_Uninit();
    use_.reset();
    fixture::GalaxyTest::TearDown();
  }
  Net_Link link_;
  Cable_Turn_Host host_;
  std::unique_ptr<Use_Net_Link> use_;
  int hook_ = 0;
};

// The end of the battles came while the orders were still being sent: the
// client does not wait for it in its battle loop but goes on to the image
// at once (which here does not decode).
TEST_F(CableTurnTest, TheBattlesEndBeforeTheOrdersAreConfirmed) {
  const std::uint64_t start = plat::clock::now_us();
  EXPECT_EQ(Client_Next_Turn(), NET_TURN_LEFT);
  EXPECT_TRUE(host_.answered);
  EXPECT_STREQ(temp_string, "error decoding broadcast");
  EXPECT_LT(plat::clock::now_us() - start, 10'000'000u);
}

}  // namespace
