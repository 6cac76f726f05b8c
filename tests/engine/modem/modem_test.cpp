// The serial link: two ends of an in-memory cable (each end's incoming bytes
// through a seeded shim), a scripted peer, and the modem's AT commands over
// TCP on 127.0.0.1.
#include "engine/modem/modem.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/init/reset.h"
#include "engine/net/netapi.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/serial.h"
#include "tests/engine/net/hub_stations.h"
#include "tests/support/modem_packet_sum.h"
#include "tests/support/temp_dir.h"

namespace {

using nettest::Hub_Stations;
using nettest::Pattern;
using Bytes = std::vector<std::uint8_t>;

class ModemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_all();
    Reset_All_Modules();
    plat::clock::use_virtual(true);
    // The link's log goes to a directory of the test's own.
    dir_ = std::make_unique<test::TempGameDir>();
  }
  void TearDown() override {
    dir_.reset();
    plat::clock::use_virtual(false);
  }
  std::unique_ptr<test::TempGameDir> dir_;
};

void Send(Net_Link* from, std::uint16_t id, const Bytes& data) {
  Use_Net_Link use(from);
  ASSERT_EQ(Net_Send_Message(0, id, data.data(), static_cast<std::uint16_t>(data.size())), 1);
}

Bytes Text(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i)
    b[i] = static_cast<std::uint8_t>("stars and planets "[i % 18]);
  return b;
}

TEST_F(ModemTest, MessagesCrossTheCable) {
  const struct {
    const char* name;
    Bytes message;
    int packets;  // on the line
    bool compressed;
  } cases[] = {
      {"255 bytes travel plain", Text(255), 1, false},
      {"256 bytes travel compressed", Text(256), 1, true},
      {"512 plain bytes are one packet", Pattern(512, 1), 1, false},
      {"513 plain bytes are two", Pattern(513, 2), 2, false},
      {"32768 text bytes", Text(32768), -1, true},
      {"32768 noise bytes go plain", Pattern(32768, 3), 64, false},
      {"one byte", Bytes{42}, 1, false},
  };
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  ASSERT_TRUE(net.Connect_Serial(a, b, nullptr, nullptr));
  std::uint16_t id = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    net.Clear_Inbox(b);
    Send(a, ++id, c.message);
    if (c.packets >= 0) {
      EXPECT_EQ(a->modem.mtp_total_packets, c.packets);
    }
    EXPECT_EQ(a->modem.mtp_message_size < static_cast<int>(c.message.size()), c.compressed);
    net.Run(0.2);
    ASSERT_EQ(net.Inbox(b).size(), 1u);
    EXPECT_EQ(net.Inbox(b)[0].id, id);
    EXPECT_EQ(net.Inbox(b)[0].sender, 1);
    EXPECT_TRUE(net.Inbox(b)[0].data == c.message);
  }
  // The other way.
  Send(b, 7, Text(3000));
  net.Run(0.2);
  ASSERT_EQ(net.Inbox(a).size(), 1u);
  EXPECT_EQ(net.Inbox(a)[0].sender, 2);
  EXPECT_TRUE(net.Inbox(a)[0].data == Text(3000));
}

TEST_F(ModemTest, DamagedAndLostBytesAreRepaired) {
  // Bytes corrupted, chunks dropped or cut, both ways: every message
  // arrives once, intact, its length not inflated by repeats.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    plat::net::Shim_Options rough;
    rough.seed = seed;
    rough.corrupt_percent = 5;
    rough.drop_percent = 2;
    rough.cut_percent = 2;
    plat::net::Shim_Options rough_b = rough;
    rough_b.seed += 50;
    Hub_Stations net;
    Net_Link* a = net.Add();
    Net_Link* b = net.Add();
    ASSERT_TRUE(net.Connect_Serial(a, b, &rough, &rough_b));
    const Bytes m1 = Pattern(2000, seed);
    const Bytes m2 = Text(5000);
    Send(a, 1, m1);
    Send(a, 2, m2);
    Send(b, 3, m1);
    net.Run(1);
    ASSERT_EQ(net.Inbox(b).size(), 2u)
        << net.Lost(a).size() << " " << net.Lost(b).size() << " " << net.Inbox(a).size();
    EXPECT_TRUE(net.Inbox(b)[0].data == m1);
    EXPECT_TRUE(net.Inbox(b)[1].data == m2);
    ASSERT_EQ(net.Inbox(a).size(), 1u)
        << net.Lost(a).size() << " " << net.Lost(b).size() << " " << a->modem.completed.size()
        << " " << a->modem.last_message_num << " " << b->modem.send_message_num << " "
        << a->modem.mtp_receiving;
    EXPECT_TRUE(net.Inbox(a)[0].data == m1);
    EXPECT_TRUE(net.Lost(a).empty());
    EXPECT_TRUE(net.Lost(b).empty());
  }
}

// A cable end whose writes the line spoils: each write (a header, a
// packet's data, an acknowledgement) may be lost, have a byte changed, lose
// its second half or arrive twice, by a seeded draw.
class Rough_End : public plat::net::Serial_Port {
 public:
  Rough_End(std::unique_ptr<plat::net::Serial_Port> end, std::uint32_t seed)
      : end_(std::move(end)), seed_(seed) {}
  bool carrier() const override { return end_->carrier(); }
  void write(const std::uint8_t* data, std::size_t size) override {
    const std::uint32_t draw = Next() % 100;
    if (draw < 8) {
      ++faults;  // lost
    } else if (draw < 12 && size > 0) {
      ++faults;  // a byte changed
      Bytes spoilt(data, data + size);
      spoilt[Next() % size] ^= static_cast<std::uint8_t>(1 + Next() % 255);
      end_->write(spoilt.data(), size);
    } else if (draw < 16 && size > 1) {
      ++faults;  // cut in half
      end_->write(data, size / 2);
    } else if (draw < 20) {
      ++faults;  // twice
      end_->write(data, size);
      end_->write(data, size);
    } else {
      end_->write(data, size);
    }
  }
  std::size_t read(std::uint8_t* data, std::size_t size) override { return end_->read(data, size); }
  int peek() const override { return end_->peek(); }
  std::size_t rx_waiting() const override { return end_->rx_waiting(); }
  std::size_t tx_waiting() const override { return end_->tx_waiting(); }
  void clear_rx() override { end_->clear_rx(); }
  void clear_tx() override { end_->clear_tx(); }
  int faults = 0;

 private:
  std::uint32_t Next() {
    seed_ = seed_ * 1103515245u + 12345u;
    return seed_ >> 8;
  }
  std::unique_ptr<plat::net::Serial_Port> end_;
  std::uint32_t seed_;
};

TEST_F(ModemTest, ARoughLineDeliversEachMessageOnceInOrderAndSoon) {
  // Both ways, a fifth of all writes spoilt: every message arrives once,
  // whole and in order; each spoilt write costs at most a few repeats and
  // a fraction of a second, never the packets behind it.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    Hub_Stations net;
    Net_Link* a = net.Add();
    Net_Link* b = net.Add();
    std::unique_ptr<plat::net::Serial_Port> end_a, end_b;
    plat::net::serial_pair(&end_a, &end_b);
    auto rough_a = std::make_unique<Rough_End>(std::move(end_a), seed);
    auto rough_b = std::make_unique<Rough_End>(std::move(end_b), seed + 100);
    const Rough_End* line_a = rough_a.get();
    const Rough_End* line_b = rough_b.get();
    a->modem.test_port = std::move(rough_a);
    b->modem.test_port = std::move(rough_b);
    ASSERT_TRUE(net.Open_Serial_End(a, true));
    ASSERT_TRUE(net.Open_Serial_End(b, false));
    std::vector<Bytes> to_b, to_a;
    for (std::size_t k = 0; k < 12; ++k) {
      const std::size_t sizes[] = {1, 5, 24, 100, 255, 256, 511, 513, 1500, 3000, 9000, 32768};
      to_b.push_back(k % 2 == 0 ? Pattern(sizes[k], seed + k) : Text(sizes[k]));
      to_a.push_back(Pattern(sizes[11 - k], seed * 7 + k));
    }
    const std::uint64_t start = plat::clock::now_us();
    for (std::size_t k = 0; k < to_b.size(); ++k) {
      Send(a, static_cast<std::uint16_t>(100 + k), to_b[k]);
      Send(b, static_cast<std::uint16_t>(200 + k), to_a[k]);
    }
    net.Run(1);
    const double seconds = static_cast<double>(plat::clock::now_us() - start) / 1e6;
    ASSERT_EQ(net.Inbox(b).size(), to_b.size());
    ASSERT_EQ(net.Inbox(a).size(), to_a.size());
    for (std::size_t k = 0; k < to_b.size(); ++k) {
      EXPECT_EQ(net.Inbox(b)[k].id, 100 + k);
      EXPECT_TRUE(net.Inbox(b)[k].data == to_b[k]) << k;
      EXPECT_EQ(net.Inbox(a)[k].id, 200 + k);
      EXPECT_TRUE(net.Inbox(a)[k].data == to_a[k]) << k;
    }
    EXPECT_TRUE(net.Lost(a).empty());
    EXPECT_TRUE(net.Lost(b).empty());
    const int faults = line_a->faults + line_b->faults;
    const auto repeats = static_cast<int>(a->modem.packets_repeated + b->modem.packets_repeated);
    EXPECT_GT(faults, 10);
    EXPECT_LE(repeats, 3 * faults) << faults << " spoilt writes";
    EXPECT_LT(seconds, 0.5 * faults) << faults << " spoilt writes";
  }
}

using test::Packet_Sum;

// A peer played by the test on the other end of the cable.
struct Scripted_Peer {
  std::unique_ptr<plat::net::Serial_Port> end;
  int acks_sent = 0;
  bool answer = true;
  void Data(std::uint32_t number, std::uint16_t type, int packet, int packets, const Bytes& data) {
    s_modem_packet h{};
    h.type = MODEM_PACKET_DATA;
    h.packet_number = packet;
    h.max_packets = packets;
    h.size = static_cast<std::int32_t>(data.size());
    h.user_type = type;
    h.message_num = number;
    h.packet_crc = Packet_Sum(h, data);
    end->write(reinterpret_cast<const std::uint8_t*>(&h), sizeof h);
    end->write(data.data(), data.size());
  }
  void Raw(const s_modem_packet& h, const Bytes& data) {
    end->write(reinterpret_cast<const std::uint8_t*>(&h), sizeof h);
    end->write(data.data(), data.size());
  }
  // Acknowledges every data packet the program sent.
  void Serve() {
    while (end && answer && end->rx_waiting() >= sizeof(s_modem_packet)) {
      s_modem_packet h;
      end->peek();
      std::uint8_t raw[sizeof h];
      if (end->rx_waiting() < sizeof h) return;
      end->read(raw, sizeof h);
      std::memcpy(&h, raw, sizeof h);
      if (h.type != MODEM_PACKET_DATA) continue;
      Bytes skip(static_cast<std::size_t>(h.size));
      end->read(skip.data(), skip.size());
      s_modem_packet ack{};
      ack.type = MODEM_PACKET_ACK;
      ack.packet_number = h.packet_number;
      ack.max_packets = 1;
      ack.message_num = h.message_num;
      ack.packet_crc = Packet_Sum(ack, {});
      end->write(reinterpret_cast<const std::uint8_t*>(&ack), sizeof ack);
      ++acks_sent;
    }
  }
  static inline Scripted_Peer* g_peer = nullptr;
  static void Hook() {
    if (g_peer != nullptr) g_peer->Serve();
  }
};

class ScriptedPeerTest : public ModemTest {
 protected:
  void SetUp() override {
    ModemTest::SetUp();
    plat::net::serial_pair(&link.modem.test_port, &peer.end);
    {
      Use_Net_Link use(&link);
      ASSERT_EQ(Net_Init(NET_LINK_NULL_MODEM, 0, Receive, &settings), 1);
      Net_Set_Lost_Callback(Lost);
      Set_Null_Modem_Host();
    }
    Scripted_Peer::g_peer = &peer;
    hook = plat::add_poll_hook(Scripted_Peer::Hook);
    g_inbox.clear();
    g_lost.clear();
  }
  void TearDown() override {
    plat::remove_poll_hook(hook);
    Scripted_Peer::g_peer = nullptr;
    Use_Net_Link use(&link);
    Net_Uninit();
    ModemTest::TearDown();
  }
  void Pump(int steps = 10) {
    Use_Net_Link use(&link);
    for (int i = 0; i < steps; ++i) {
      Net_Update();
      plat::clock::idle();
    }
  }
  static void Receive(std::uint16_t, std::uint16_t id, std::uint16_t length,
                      const std::uint8_t* data) {
    g_inbox.push_back({id, Bytes(data, data + length)});
  }
  static void Lost(std::uint16_t peer) { g_lost.push_back(peer); }

  Net_Link link;
  Scripted_Peer peer;
  s_modem_comm settings{};
  int hook = 0;
  static inline std::vector<std::pair<std::uint16_t, Bytes>> g_inbox;
  static inline std::vector<std::uint16_t> g_lost;
};

TEST_F(ScriptedPeerTest, TwoPeerMessagesDuringASendBothArrive) {
  // The peer's two messages (one of two packets) are on the line when the
  // program starts its own send; they complete while it waits for its
  // acknowledgements and reach the game at the next pump, in order.
  const Bytes first = Pattern(600, 5);
  const Bytes second = Pattern(40, 6);
  peer.Data(1, 61, 0, 2, Bytes(first.begin(), first.begin() + 512));
  peer.Data(1, 61, 1, 2, Bytes(first.begin() + 512, first.end()));
  peer.Data(2, 62, 0, 1, second);
  Send(&link, 9, Pattern(1500, 7));
  EXPECT_EQ(peer.acks_sent, 3);
  EXPECT_TRUE(g_inbox.empty());  // not inside the send
  Pump();
  ASSERT_EQ(g_inbox.size(), 2u);
  EXPECT_EQ(g_inbox[0].first, 61);
  EXPECT_TRUE(g_inbox[0].second == first);
  EXPECT_EQ(g_inbox[1].first, 62);
  EXPECT_TRUE(g_inbox[1].second == second);
}

TEST_F(ScriptedPeerTest, RepeatedPacketsDeliverOnceAndCompleteOnlyWhole) {
  const Bytes m = Pattern(1100, 8);  // three packets
  auto part = [&](int p) {
    return Bytes(m.begin() + p * 512, m.begin() + std::min<long>(m.size(), (p + 1) * 512));
  };
  peer.answer = false;
  // The last packet first, then a repeat of it: the message is not complete.
  peer.Data(4, 70, 2, 3, part(2));
  peer.Data(4, 70, 2, 3, part(2));
  peer.Data(4, 70, 0, 3, part(0));
  Pump();
  EXPECT_TRUE(g_inbox.empty());
  peer.Data(4, 70, 1, 3, part(1));
  peer.Data(4, 70, 1, 3, part(1));
  Pump();
  ASSERT_EQ(g_inbox.size(), 1u);
  EXPECT_TRUE(g_inbox[0].second == m);
  // The whole message again (its acknowledgements were lost): answered, not
  // delivered.
  for (int p = 0; p < 3; ++p) peer.Data(4, 70, p, 3, part(p));
  Pump();
  EXPECT_EQ(g_inbox.size(), 1u);
  // Every good packet was acknowledged, naming its packet.
  int acks = 0;
  while (peer.end->rx_waiting() >= sizeof(s_modem_packet)) {
    s_modem_packet h;
    peer.end->read(reinterpret_cast<std::uint8_t*>(&h), sizeof h);
    EXPECT_EQ(h.type, MODEM_PACKET_ACK);
    EXPECT_EQ(h.message_num, 4u);
    ++acks;
  }
  EXPECT_EQ(acks, 8);
}

TEST_F(ScriptedPeerTest, BadHeadersAndSumsAreRefused) {
  peer.answer = false;
  const Bytes d(10, 3);
  const struct {
    const char* name;
    std::int32_t packet, packets, size;
  } bad[] = {{"size 0", 0, 1, 0},
             {"size 513", 0, 1, 513},
             {"packet past the count", 1, 1, 10},
             {"negative packet", -1, 1, 10},
             {"past 32768 bytes", 64, 65, 10}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    s_modem_packet h{};
    h.type = MODEM_PACKET_DATA;
    h.packet_number = b.packet;
    h.max_packets = b.packets;
    h.size = b.size;
    h.message_num = 1;
    h.packet_crc = Packet_Sum(h, d);
    peer.Raw(h, d);
    Pump();
    EXPECT_TRUE(g_inbox.empty());
    // The line was emptied: nothing waits.
    EXPECT_EQ(link.modem.open_game_port->rx_waiting(), 0u);
  }
  // A wrong sum is answered negatively.
  s_modem_packet h{};
  h.type = MODEM_PACKET_DATA;
  h.max_packets = 1;
  h.size = 10;
  h.message_num = 1;
  h.packet_crc = Packet_Sum(h, d) + 1;
  peer.Raw(h, d);
  Pump();
  EXPECT_TRUE(g_inbox.empty());
  s_modem_packet answer{};
  ASSERT_EQ(peer.end->read(reinterpret_cast<std::uint8_t*>(&answer), sizeof answer), sizeof answer);
  EXPECT_EQ(answer.type, MODEM_PACKET_NACK);
  // A header whose data never comes gives up after its time-out.
  h.packet_crc = Packet_Sum(h, d);
  peer.end->write(reinterpret_cast<const std::uint8_t*>(&h), sizeof h);
  Pump(1);
  EXPECT_TRUE(g_inbox.empty());
  // A compressed message that does not decode is dropped.
  h.compressed = 1;
  h.message_num = 2;
  h.packet_crc = Packet_Sum(h, d);
  peer.Raw(h, d);
  Pump();
  EXPECT_TRUE(g_inbox.empty());
}

TEST_F(ScriptedPeerTest, UnansweredPeerIsReportedLost) {
  peer.answer = false;
  Send(&link, 9, Pattern(100, 1));
  ASSERT_EQ(g_lost.size(), 1u);
  EXPECT_EQ(g_lost[0], 2);
  // The link goes on.
  peer.answer = true;
  Send(&link, 10, Pattern(100, 2));
  EXPECT_EQ(g_lost.size(), 1u);
}

TEST_F(ScriptedPeerTest, ClosedLineIsReportedLostOnce) {
  Send(&link, 9, Pattern(100, 1));
  peer.end.reset();
  Pump();
  Pump();
  ASSERT_EQ(g_lost.size(), 1u);
  EXPECT_EQ(g_lost[0], 2);
}

TEST_F(ModemTest, NullModemUsersAndIds) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  ASSERT_TRUE(net.Connect_Serial(a, b, nullptr, nullptr));
  Use_Net_Link use(b);
  std::uint8_t users[2] = {};
  EXPECT_EQ(Net_Get_Users(users), 2);
  EXPECT_EQ(users[0], 2);
  EXPECT_EQ(users[1], 1);
  EXPECT_EQ(Net_Is_User_Valid(1), 1);
  EXPECT_EQ(Net_Is_User_Valid(3), 0);
  EXPECT_EQ(Net_Is_Sending(), 0);
  EXPECT_EQ(Net_Status(), 4);
}

// The modem's AT commands over TCP on 127.0.0.1.
using nettest::Free_Tcp_Port;

std::string Lines(plat::net::Serial_Port* p) {
  std::string s;
  std::uint8_t c;
  while (p->read(&c, 1) == 1) {
    if (c != '\r') s += static_cast<char>(c);
  }
  return s;
}

void Say(plat::net::Serial_Port* p, const std::string& line) {
  p->write(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
}

// Lets the modem's guard time before an escape pass.
void Quiet_Second() {
  const std::uint64_t end = plat::clock::now_us() + 1100000;
  while (plat::clock::now_us() < end) plat::clock::idle();
}

template <class Fn>
bool Wait(Fn&& done) {
  for (int i = 0; i < 2000 && !done(); ++i) plat::clock::idle();
  return done();
}

TEST_F(ModemTest, ModemAnswersItsAtCommands) {
  plat::clock::use_virtual(false);
  const int port = Free_Tcp_Port();
  ASSERT_NE(port, 0);
  plat::net::serial_options().first_port = static_cast<std::uint16_t>(port);
  auto answerer = plat::net::open_modem(0);
  auto caller = plat::net::open_modem(1);
  auto third = plat::net::open_modem(2);
  ASSERT_TRUE(answerer && caller && third);
  Say(answerer.get(), "ATZ\r");
  EXPECT_EQ(Lines(answerer.get()), "\nOK\n");
  // The escape in command mode answers OK at once (a reset starts with it).
  for (int i = 0; i < 3; ++i) Say(answerer.get(), "+");
  EXPECT_EQ(Lines(answerer.get()), "\nOK\n");
  Say(answerer.get(), "hello\r");
  EXPECT_EQ(Lines(answerer.get()), "\nERROR\n");
  // Nobody answers yet.
  const std::string number = "127.0.0.1:" + std::to_string(port);
  Say(caller.get(), "ATDT" + number + "\r");
  std::string said;
  ASSERT_TRUE(
      Wait([&] { return (said += Lines(caller.get())).find("NO CARRIER") != std::string::npos; }));
  Say(answerer.get(), "AT S0=1\r");
  EXPECT_EQ(Lines(answerer.get()), "\nOK\n");
  Say(caller.get(), "ATDP " + number + "\r");
  said.clear();
  ASSERT_TRUE(
      Wait([&] { return (said += Lines(caller.get())).find("CONNECT") != std::string::npos; }));
  ASSERT_TRUE(Wait([&] { return answerer->carrier(); }));
  EXPECT_NE(Lines(answerer.get()).find("CONNECT"), std::string::npos);
  EXPECT_TRUE(caller->carrier());
  // The line carries bytes both ways.
  Say(caller.get(), "ATH\r");  // data now, not a command
  ASSERT_TRUE(Wait([&] { return answerer->rx_waiting() == 4; }));
  EXPECT_EQ(Lines(answerer.get()), "ATH");
  // A third party calling gets BUSY.
  Say(third.get(), "ATDT" + number + "\r");
  said.clear();
  ASSERT_TRUE(Wait([&] { return (said += Lines(third.get())).find("BUSY") != std::string::npos; }));
  // Three '+' written alone right after data are data, not an escape.
  for (int i = 0; i < 3; ++i) Say(caller.get(), "+");
  EXPECT_EQ(Lines(caller.get()), "");
  ASSERT_TRUE(Wait([&] { return answerer->rx_waiting() == 3; }));
  EXPECT_EQ(Lines(answerer.get()), "+++");
  // After a quiet second they are the escape: OK, command mode; the call
  // stands, ATO goes back on line and the bytes pass again; a '+' inside
  // the data is data.
  Quiet_Second();
  for (int i = 0; i < 3; ++i) Say(caller.get(), "+");
  EXPECT_EQ(Lines(caller.get()), "\nOK\n");
  EXPECT_TRUE(caller->carrier());
  ASSERT_TRUE(Wait([&] { return answerer->rx_waiting() == 3; }));
  EXPECT_EQ(Lines(answerer.get()), "+++");
  Say(caller.get(), "ATI\r");
  EXPECT_EQ(Lines(caller.get()), "\nOK\n");
  Say(caller.get(), "ATO\r");
  EXPECT_NE(Lines(caller.get()).find("CONNECT"), std::string::npos);
  Say(caller.get(), "+");
  Say(caller.get(), "+x");
  ASSERT_TRUE(Wait([&] { return answerer->rx_waiting() == 3; }));
  EXPECT_EQ(Lines(answerer.get()), "++x");
  // Escape, hang up: the other end loses its carrier.
  Quiet_Second();
  for (int i = 0; i < 3; ++i) Say(caller.get(), "+");
  EXPECT_EQ(Lines(caller.get()), "\nOK\n");
  Say(caller.get(), "ATH\r");
  EXPECT_EQ(Lines(caller.get()), "\nOK\n");
  EXPECT_FALSE(caller->carrier());
  ASSERT_TRUE(Wait([&] { return !answerer->carrier(); }));
  EXPECT_NE(Lines(answerer.get()).find("NO CARRIER"), std::string::npos);
}

// A raw TCP client of the cable's listening end, as any program on the
// machine may be.
struct Stranger {
  int fd = -1;
  explicit Stranger(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ~Stranger() { Hang_Up(); }
  void Hang_Up() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  // Whether the other end has hung up (after what it said, if anything).
  bool Hung_Up() {
    std::uint8_t b[16];
    for (;;) {
      const ssize_t n = ::recv(fd, b, sizeof b, MSG_DONTWAIT);
      if (n == 0) return true;
      if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    }
  }
};

// Waits on the real clock, the ports served, at most seconds.
template <class Fn>
bool Wait_Seconds(Fn&& done, double seconds) {
  const std::uint64_t end = plat::clock::now_us() + static_cast<std::uint64_t>(seconds * 1000000.0);
  while (!done() && plat::clock::now_us() < end) plat::clock::idle();
  return done();
}

// Strangers call the cable's first end before its other end does: one that
// says nothing is hung up within a bounded time and the end listens on; one
// that hangs up at once, one that talks nonsense and one that waits in
// silence beside them do not keep the real other end off the line.
TEST_F(ModemTest, StrangersNeverTakeTheCable) {
  plat::clock::use_virtual(false);
  const int port = Free_Tcp_Port();
  ASSERT_NE(port, 0);
  plat::net::serial_options().first_port = static_cast<std::uint16_t>(port);
  auto first = plat::net::open_null_modem(0);
  ASSERT_TRUE(first);
  {
    Stranger silent(port);
    ASSERT_GE(silent.fd, 0);
    ASSERT_TRUE(Wait_Seconds([&] { return silent.Hung_Up(); }, 6));
    EXPECT_FALSE(first->carrier());
  }
  Stranger gone(port), noisy(port), silent(port);
  ASSERT_TRUE(gone.fd >= 0 && noisy.fd >= 0 && silent.fd >= 0);
  gone.Hang_Up();
  std::mt19937 noise(58);
  std::uint8_t junk[100];
  for (std::uint8_t& b : junk) b = static_cast<std::uint8_t>(noise());
  ASSERT_EQ(::send(noisy.fd, junk, sizeof junk, MSG_NOSIGNAL), 100);
  Wait_Seconds([] { return false; }, 0.2);
  EXPECT_FALSE(first->carrier());
  auto second = plat::net::open_null_modem(0);
  ASSERT_TRUE(second);
  ASSERT_TRUE(Wait_Seconds([&] { return first->carrier() && second->carrier(); }, 5));
  EXPECT_TRUE(second->dialled());
  EXPECT_TRUE(Wait_Seconds([&] { return silent.Hung_Up() && noisy.Hung_Up(); }, 5));
  // The line carries the ends' bytes, and none of the strangers'.
  Say(second.get(), "from the second end");
  Say(first.get(), "from the first end");
  ASSERT_TRUE(
      Wait_Seconds([&] { return first->rx_waiting() == 19 && second->rx_waiting() == 18; }, 5));
  EXPECT_EQ(Lines(first.get()), "from the second end");
  EXPECT_EQ(Lines(second.get()), "from the first end");
  // A stranger calling now finds the line busy.
  Stranger late(port);
  ASSERT_GE(late.fd, 0);
  EXPECT_TRUE(Wait_Seconds([&] { return late.Hung_Up(); }, 5));
  EXPECT_TRUE(first->carrier());
}

// A stranger keeps eight connections open in silence at the cable's first
// end: the other end's call, greeting as this program's caller does, is
// answered and takes the line, not told the line is busy.
TEST_F(ModemTest, SilentConnectionsNeverKeepTheOtherEndOff) {
  plat::clock::use_virtual(false);
  const int port = Free_Tcp_Port();
  ASSERT_NE(port, 0);
  plat::net::serial_options().first_port = static_cast<std::uint16_t>(port);
  auto first = plat::net::open_null_modem(0);
  ASSERT_TRUE(first);
  // Each call is heard (the first end served) before the next.
  std::vector<std::unique_ptr<Stranger>> silent;
  for (int k = 0; k < 8; ++k) {
    silent.push_back(std::make_unique<Stranger>(port));
    ASSERT_GE(silent.back()->fd, 0);
    Wait_Seconds([] { return false; }, 0.05);
  }
  Stranger caller(port);
  ASSERT_GE(caller.fd, 0);
  const char greeting[] = "ASTRARCH LINE 1\n";
  ASSERT_EQ(::send(caller.fd, greeting, sizeof greeting - 1, MSG_NOSIGNAL),
            static_cast<ssize_t>(sizeof greeting - 1));
  int answer = -1;
  Wait_Seconds(
      [&] {
        std::uint8_t b = 0;
        if (::recv(caller.fd, &b, 1, MSG_DONTWAIT) == 1) answer = b;
        return answer != -1;
      },
      5);
  EXPECT_EQ(answer, 'A');
  EXPECT_TRUE(first->carrier());
}

// The cable's first end hangs up first (its game ended): the port its next
// game's first end listens at is free at once, and that end listens.
TEST_F(ModemTest, TheCablesPortIsFreeAgainAfterAGame) {
  plat::clock::use_virtual(false);
  const int port = Free_Tcp_Port();
  ASSERT_NE(port, 0);
  plat::net::serial_options().first_port = static_cast<std::uint16_t>(port);
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    auto first = plat::net::open_null_modem(0);
    ASSERT_TRUE(first);
    auto second = plat::net::open_null_modem(0);
    ASSERT_TRUE(second);
    ASSERT_TRUE(Wait_Seconds([&] { return first->carrier() && second->carrier(); }, 5));
    EXPECT_FALSE(first->dialled());
    EXPECT_TRUE(second->dialled());
    first.reset();
    ASSERT_TRUE(Wait_Seconds([&] { return !second->carrier(); }, 5));
  }
}

TEST_F(ModemTest, ResetHearsEveryOkAtOnce) {
  // A reset escapes, clears and sets the modem up, each step awaiting its
  // OK: a modem that answers them all takes no waiting time.
  plat::clock::use_virtual(false);
  const int port = Free_Tcp_Port();
  ASSERT_NE(port, 0);
  plat::net::serial_options().first_port = static_cast<std::uint16_t>(port);
  Net_Link link;
  Use_Net_Link use(&link);
  link.connection_type = NET_LINK_MODEM;
  ASSERT_EQ(Modem_Open_Port(nullptr), 1);
  s_modem_init_string strings{};
  std::strcpy(strings.clear, "ATZ");
  std::strcpy(strings.init, "AT &K0 M1 &D2");
  const std::uint64_t start = plat::clock::now_us();
  EXPECT_EQ(Modem_Reset(&strings), 1);
  EXPECT_LT(plat::clock::now_us() - start, 3000000u);
  Modem_Close_Port();
}

TEST_F(ModemTest, GetModemErrorReadsTheDialOutcome) {
  const struct {
    const char* reply;
    const char* shown;
  } cases[] = {{"\r\nconnect 57600\r\n", ""},
               {"\r\nbusy\r\n", "BUSY"},
               {"\r\nNO DIALTONE\r\n", "NO DIALTONE"},
               {"\r\nRINGING\r\nNO CARRIER\r\n", "NO CARRIER"},
               {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    Net_Link link;
    Use_Net_Link use(&link);
    std::unique_ptr<plat::net::Serial_Port> other;
    plat::net::serial_pair(&link.modem.test_port, &other, nullptr, nullptr, false);
    link.connection_type = NET_LINK_MODEM;
    ASSERT_EQ(Modem_Open_Port(nullptr), 1);
    Say(other.get(), c.reply);
    char buffer[80];
    const std::uint64_t start = plat::clock::now_us();
    Get_Modem_Error(buffer);
    EXPECT_STREQ(buffer, c.shown);
    // At most a minute.
    EXPECT_LE(plat::clock::now_us() - start, 61000000u);
  }
}

// A modem call on 127.0.0.1: the answerer resets its modem and answers, the
// caller dials it and reads the outcome, as the game's set-up does; the
// modems' result lines ("OK", "RING", "CONNECT ...") are still on each line
// when the carrier comes up.
class ModemCallTest : public ModemTest {
 protected:
  void SetUp() override {
    ModemTest::SetUp();
    plat::clock::use_virtual(false);
  }
  void TearDown() override {
    plat::net::set_default_shim(nullptr);
    ModemTest::TearDown();
  }
  // Caller a dials answerer b; whether both have the carrier.
  bool Call(Hub_Stations* net, Net_Link* a, Net_Link* b) {
    const int port = Free_Tcp_Port();
    if (port == 0) return false;
    plat::net::serial_options().first_port = static_cast<std::uint16_t>(port);
    if (!net->Open_Modem(b, 0)) return false;
    {
      Use_Net_Link use(b);
      const s_modem_init_string strings = Strings();
      if (Modem_Reset(&strings) != 1 || Modem_Answer() != 1) return false;
    }
    return Dial(net, a, b, 1);
  }
  // Caller a, at the serial port, dials answerer b, which answers.
  bool Dial(Hub_Stations* net, Net_Link* a, Net_Link* b, int port_number) {
    if (!net->Open_Modem(a, port_number)) return false;
    const s_modem_init_string strings = Strings();
    {
      Use_Net_Link use(a);
      if (Modem_Dial_Number(&strings) != 1) return false;
      char error[96] = {};
      Get_Modem_Error(error);
      EXPECT_STREQ(error, "");
      if (Modem_Connected() != 1) return false;
    }
    return net->Run_Until(
        [b] {
          Use_Net_Link use(b);
          return Modem_Connected() == 1;
        },
        5);
  }
  // The modems' words; the number is the answerer's.
  static s_modem_init_string Strings() {
    s_modem_init_string strings{};
    std::strcpy(strings.clear, "ATZ");
    std::strcpy(strings.init, "AT &K0 M1 &D2");
    std::snprintf(strings.number, sizeof strings.number, "127.0.0.1:%d",
                  static_cast<int>(plat::net::serial_options().first_port));
    strings.tone_dialing = 1;
    return strings;
  }
  // Messages both ways, each to arrive once and intact within the seconds.
  void Exchange(Hub_Stations* net, Net_Link* a, Net_Link* b, double seconds) {
    const Bytes small = Pattern(40, 11);
    const Bytes large = Text(5000);
    const Bytes back = Pattern(1300, 12);
    net->Clear_Inbox(a);
    net->Clear_Inbox(b);
    Send(a, 57, small);
    Send(a, 3, large);
    Send(b, 66, back);
    ASSERT_TRUE(net->Run_Until([&] { return net->Inbox(b).size() >= 2 && !net->Inbox(a).empty(); },
                               seconds));
    net->Run(0.2);
    ASSERT_EQ(net->Inbox(b).size(), 2u);
    EXPECT_EQ(net->Inbox(b)[0].id, 57);
    EXPECT_EQ(net->Inbox(b)[0].sender, 1);
    EXPECT_TRUE(net->Inbox(b)[0].data == small);
    EXPECT_TRUE(net->Inbox(b)[1].data == large);
    ASSERT_EQ(net->Inbox(a).size(), 1u);
    EXPECT_EQ(net->Inbox(a)[0].sender, 2);
    EXPECT_TRUE(net->Inbox(a)[0].data == back);
    EXPECT_TRUE(net->Lost(a).empty());
    EXPECT_TRUE(net->Lost(b).empty());
  }
};

TEST_F(ModemCallTest, TheCallCarriesMessagesFromTheFirstPacket) {
  // Neither the caller's nor the answerer's first packet is taken for the
  // modem's words and sent again: the line is clean from the CONNECT on.
  Hub_Stations net;
  Net_Link* caller = net.Add();
  Net_Link* answerer = net.Add();
  ASSERT_TRUE(Call(&net, caller, answerer));
  EXPECT_EQ(caller->thisHost, 1);
  EXPECT_EQ(answerer->thisHost, 2);
  Exchange(&net, caller, answerer, 5);
  // Messages of one '+' each: the packets' data, never the modem's escape.
  net.Clear_Inbox(answerer);
  for (std::uint16_t id = 80; id < 84; ++id) Send(caller, id, Bytes{'+'});
  ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(answerer).size() == 4; }, 5));
  EXPECT_TRUE(net.Inbox(answerer)[3].data == Bytes{'+'});
  EXPECT_EQ(caller->modem.packets_repeated, 0u);
  EXPECT_EQ(answerer->modem.packets_repeated, 0u);
  // The answerer's first message, sent before the caller spoke.
  Hub_Stations net2;
  caller = net2.Add();
  answerer = net2.Add();
  ASSERT_TRUE(Call(&net2, caller, answerer));
  const Bytes first = Pattern(20, 13);
  Send(answerer, 42, first);
  ASSERT_TRUE(net2.Run_Until([&] { return !net2.Inbox(caller).empty(); }, 5));
  EXPECT_TRUE(net2.Inbox(caller)[0].data == first);
  EXPECT_EQ(answerer->modem.packets_repeated, 0u);
}

TEST_F(ModemCallTest, TheNextCallerAfterAHangUpIsHeardFromItsFirstMessage) {
  // The caller hangs up after a few messages; the answerer's modem answers
  // the next caller, another program whose messages count from the first
  // again: each of its messages arrives, and the answerer's reach it.
  Hub_Stations net;
  Net_Link* caller = net.Add();
  Net_Link* answerer = net.Add();
  ASSERT_TRUE(Call(&net, caller, answerer));
  Exchange(&net, caller, answerer, 5);
  Exchange(&net, caller, answerer, 5);
  net.Stop(caller);
  ASSERT_TRUE(net.Run_Until([&] { return !net.Lost(answerer).empty(); }, 5));
  Net_Link* next = net.Add();
  ASSERT_TRUE(Dial(&net, next, answerer, 2));
  net.Clear_Inbox(answerer);
  const Bytes first = Pattern(30, 5);
  Send(next, 21, first);
  Send(next, 22, Text(900));
  Send(answerer, 23, Pattern(60, 6));
  ASSERT_TRUE(net.Run_Until(
      [&] { return net.Inbox(answerer).size() >= 2 && !net.Inbox(next).empty(); }, 5));
  EXPECT_EQ(net.Inbox(answerer)[0].id, 21);
  EXPECT_TRUE(net.Inbox(answerer)[0].data == first);
  EXPECT_EQ(net.Inbox(answerer)[1].id, 22);
  EXPECT_EQ(net.Inbox(next)[0].id, 23);
  EXPECT_TRUE(net.Lost(next).empty());
}

TEST_F(ModemCallTest, NoiseAndDamageOnTheLineAreRepaired) {
  // Words of a modem, random bytes and a forged header written into the
  // line between messages, then bytes damaged on the way both ways: every
  // message still arrives once and intact, and no side is taken for lost.
  Hub_Stations net;
  Net_Link* caller = net.Add();
  Net_Link* answerer = net.Add();
  ASSERT_TRUE(Call(&net, caller, answerer));
  auto noise = [](Net_Link* from) {
    const std::string words = "\r\nRING\r\n\r\nNO CARRIER\r\nOK\r\n";
    from->modem.open_game_port->write(reinterpret_cast<const std::uint8_t*>(words.data()),
                                      words.size());
    const Bytes junk = Pattern(300, 21);
    from->modem.open_game_port->write(junk.data(), junk.size());
    s_modem_packet forged{};
    forged.type = MODEM_PACKET_ACK;
    forged.max_packets = 1;
    forged.message_num = 1;
    forged.packet_crc = 5;  // not its sum: confirms nothing
    from->modem.open_game_port->write(reinterpret_cast<const std::uint8_t*>(&forged),
                                      sizeof forged);
  };
  noise(caller);
  noise(answerer);
  Exchange(&net, caller, answerer, 30);

  plat::net::Shim_Options rough;
  rough.seed = 4;
  rough.corrupt_percent = 20;
  plat::net::set_default_shim(&rough);
  Hub_Stations damaged;
  caller = damaged.Add();
  answerer = damaged.Add();
  ASSERT_TRUE(Call(&damaged, caller, answerer));
  Exchange(&damaged, caller, answerer, 30);
}

}  // namespace
