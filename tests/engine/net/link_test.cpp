// Stations, keep-alives and the transport, many stations on one hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/init/reset.h"
#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "engine/net/pdu.h"
#include "engine/net/station.h"
#include "engine/net/transport.h"
#include "engine/special/random.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "tests/engine/net/hub_stations.h"
#include "tests/support/temp_dir.h"

namespace {

using nettest::Hub_Stations;
using nettest::Pattern;
using nettest::Received;
using Bytes = std::vector<std::uint8_t>;

class LinkTest : public ::testing::Test {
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
  // The link's log as it stands.
  std::string Link_Log() const {
    std::ifstream file(dir_->File(NET_LOG_FILE));
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  std::unique_ptr<test::TempGameDir> dir_;
};

std::uint16_t Id(Net_Link* s) {
  return s->thisHost;
}

bool Lists(Net_Link* s, int id) {
  Use_Net_Link use(s);
  return hostInDescStation(id) != nullptr;
}

// Sends from a station (selected for the call); the send waits, pumping,
// until the transport is free.
void Send(Net_Link* from, std::int32_t dest, std::uint16_t id, const Bytes& data) {
  Use_Net_Link use(from);
  ASSERT_EQ(Net_Send_Message(dest, id, data.data(), static_cast<std::uint16_t>(data.size())), 1);
}

bool Sending(Net_Link* s) {
  Use_Net_Link use(s);
  return Net_Is_Sending() != 0;
}

// A raw port on the hub: speaks PDUs as a peer would, well formed or not.
struct Raw_Peer {
  std::unique_ptr<plat::net::Datagram_Port> port;
  void Broadcast(const void* data, std::size_t size) {
    port->broadcast(static_cast<const std::uint8_t*>(data), size);
  }
  void Keep_Alive(int id, std::uint32_t start, const char* game = "JUX2\xEC", int open = 0) {
    PDUKeepAliveType ka{};
    ka.header.PDUType = PDU_KEEP_ALIVE;
    ka.header.PDULength = sizeof ka;
    ka.header.sourceHost = static_cast<std::uint16_t>(id);
    ka.header.destinationType = NET_EVERY_STATION;
    std::strncpy(ka.header.gameName, game, NET_GAME_NAME_LENGTH);
    ka.open = static_cast<std::uint16_t>(open);
    ka.commInitTime = start;
    Broadcast(&ka, sizeof ka);
  }
  // A claim for an id as a starting station makes it.
  void Assert(int id, std::uint32_t start) {
    PDUAssertStationType a{};
    a.header.PDUType = PDU_ASSERT_STATION;
    a.header.PDULength = sizeof a;
    a.header.sourceHost = NET_NO_STATION_ID;
    a.header.destinationType = NET_EVERY_STATION;
    a.startTime = start;
    a.stationId = static_cast<std::uint32_t>(id);
    Broadcast(&a, sizeof a);
  }
  // A transport data packet (user PDU) as a sender of this id would send.
  void Packet(int source, const LargeMessageHeader& h, const Bytes& data, int pdu_length = -1,
              int datagram_extra = 0, std::uint16_t event = USER_EVENT_DATA_PACKET) {
    Bytes pdu(PDU_USER_PAYLOAD_OFFSET + sizeof h + data.size() + datagram_extra, 0);
    PDUUserType u{};
    u.header.PDUType = PDU_USER;
    u.header.PDULength = static_cast<std::uint16_t>(
        pdu_length >= 0 ? pdu_length : static_cast<int>(sizeof h + data.size()));
    u.header.sourceHost = static_cast<std::uint16_t>(source);
    u.header.destinationType = NET_EVERY_STATION;
    std::memcpy(u.header.gameName, "JUX2\xEC", 5);
    u.userEventType = event;
    std::memcpy(pdu.data(), &u, sizeof u);
    std::memcpy(pdu.data() + PDU_USER_PAYLOAD_OFFSET, &h, sizeof h);
    if (!data.empty())
      std::memcpy(pdu.data() + PDU_USER_PAYLOAD_OFFSET + sizeof h, data.data(), data.size());
    Broadcast(pdu.data(), pdu.size());
  }
  // Every data packet seen: (packet number, data bytes).
  std::vector<std::pair<int, int>> Sniff_Packets() {
    std::vector<std::pair<int, int>> seen;
    plat::net::Datagram d;
    while (port->receive(&d)) {
      PDUUserType u;
      if (d.bytes.size() < sizeof u + 2 + sizeof(LargeMessageHeader)) continue;
      std::memcpy(&u, d.bytes.data(), sizeof u);
      if (u.header.PDUType != PDU_USER || u.userEventType != USER_EVENT_DATA_PACKET) continue;
      LargeMessageHeader h;
      std::memcpy(&h, d.bytes.data() + PDU_USER_PAYLOAD_OFFSET, sizeof h);
      seen.emplace_back(h.packetNum, u.header.PDULength - static_cast<int>(sizeof h));
    }
    return seen;
  }
};

// The stations give a station up after ten silent seconds.
void Ten_Seconds_Of_Silence(std::initializer_list<Net_Link*> stations) {
  for (Net_Link* s : stations) {
    Use_Net_Link use(s);
    Net_Set_Silence_Limit(10);
  }
}

// Two new stations, a and b, started, in the game "Game" (a made it, b
// joined); before_join(b) runs once the game is made.
std::pair<Net_Link*, Net_Link*> Two_In_A_Game(
    Hub_Stations& net, const std::function<void(Net_Link*)>& before_join = {}) {
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  EXPECT_EQ(net.Start(a, 100), 1);
  EXPECT_EQ(net.Start(b, 200), 1);
  net.Run(1);
  {
    Use_Net_Link use(a);
    EXPECT_EQ(Net_Create_Game(0, "Game", 2, "", ""), 1);
  }
  net.Run(1);
  if (before_join) before_join(b);
  {
    Use_Net_Link use(b);
    EXPECT_EQ(Net_Join_Game("Game", "", ""), 1);
  }
  net.Run(1);
  return {a, b};
}

// A game is as open as the newest word of its stations (each change of the
// flag counts it up): a station of it heard before it told its flag neither
// hides the game nor opens a closed one, in whichever order the stations
// are listed.
TEST_F(LinkTest, AGameIsListedAsItsNewestOpenFlagSays) {
  const struct {
    std::uint8_t first, second;
    bool listed;
  } cases[] = {{1, 0, true}, {0, 1, true}, {1, 2, false}, {2, 1, false}, {3, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.first << " " << +c.second);
    Hub_Stations net;
    Net_Link* a = net.Add();
    ASSERT_EQ(net.Start(a, 100), 1);
    Use_Net_Link use(a);
    AddHostToDescStation(5, 200, c.first, "Game", plat::net::Endpoint{0x7F000001u, 40005});
    AddHostToDescStation(6, 300, c.second, "Game", plat::net::Endpoint{0x7F000001u, 40006});
    EXPECT_EQ(Net_Update_Game_List(), c.listed ? 1 : 0);
    EXPECT_EQ(Net_Join_Game("Game", "", ""), c.listed ? 1 : 0);
  }
}

// A game in play keeps its name whether or not it takes newcomers: a game
// made under it would count that game's machines as its own and hear their
// messages.
TEST_F(LinkTest, NoGameIsMadeUnderTheNameOfOneInPlay) {
  for (const std::uint8_t open : {0, 1, 2}) {
    SCOPED_TRACE(+open);
    Hub_Stations net;
    Net_Link* a = net.Add();
    ASSERT_EQ(net.Start(a, 100), 1);
    Use_Net_Link use(a);
    AddHostToDescStation(5, 200, open, "Game", plat::net::Endpoint{0x7F000001u, 40005});
    EXPECT_EQ(Net_Create_Game(0, "Game", 2, "", ""), 0);
    EXPECT_EQ(Net_Get_Player_Count(), 1);
    EXPECT_EQ(Net_Create_Game(0, "Other", 2, "", ""), 1);
    EXPECT_EQ(Net_Get_Player_Count(), 1);
  }
}

TEST_F(LinkTest, StationsTakeTheLowestFreeId) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  Net_Link* c = net.Add();
  ASSERT_EQ(net.Start(a, 100), 1);
  ASSERT_EQ(net.Start(b, 101), 1);
  ASSERT_EQ(net.Start(c, 102), 1);
  EXPECT_EQ(Id(a), 1);
  EXPECT_EQ(Id(b), 2);
  EXPECT_EQ(Id(c), 3);
  // A station that starts while 1 and 3 run takes 2.
  net.Stop(b);
  net.Run(1);
  Net_Link* d = net.Add();
  {
    Use_Net_Link use(c);
    // c forgets b at once (as if its silence had been noticed).
    Station_Left(2);
  }
  {
    Use_Net_Link use(a);
    Station_Left(2);
  }
  ASSERT_EQ(net.Start(d, 103), 1);
  EXPECT_EQ(Id(d), 2);
  net.Run(2);
  for (Net_Link* s : {a, c, d}) {
    EXPECT_TRUE(Lists(s, 1) && Lists(s, 2) && Lists(s, 3));
    Use_Net_Link use(s);
    EXPECT_EQ(L().stations.size(), 3u);
  }
}

TEST_F(LinkTest, ClashingIdsTheYoungerMoves) {
  // Two stations that did not hear each other while starting both hold id 1;
  // their keep-alives make the younger move to the next free id, and it
  // names its new id in everything it sends from then on.
  const struct {
    std::uint32_t start_a, start_b;
    bool a_keeps;  // equal times: the smaller endpoint (a, opened first) keeps
  } cases[] = {{100, 200, true}, {300, 200, false}, {500, 500, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start_a);
    Hub_Stations net;
    Net_Link* a = net.Add();
    Net_Link* b = net.Add();
    ASSERT_EQ(net.Start(a, c.start_a), 1);
    // a is not pumped while b starts: b hears nobody and takes id 1 too.
    net.Silence(a);
    ASSERT_EQ(net.Start(b, c.start_b), 1);
    ASSERT_EQ(Id(a), 1);
    ASSERT_EQ(Id(b), 1);
    net.Resume(a);
    net.Run(3);
    Net_Link* keeper = c.a_keeps ? a : b;
    Net_Link* mover = c.a_keeps ? b : a;
    EXPECT_EQ(Id(keeper), 1);
    EXPECT_EQ(Id(mover), 2);
    EXPECT_TRUE(Lists(keeper, 2));
    EXPECT_TRUE(Lists(mover, 1));
    // Messages flow both ways under the new ids.
    Send(keeper, 2, 7, {1, 2, 3});
    Send(mover, 1, 8, {4, 5});
    net.Run(1);
    ASSERT_EQ(net.Inbox(mover).size(), 1u);
    EXPECT_EQ(net.Inbox(mover)[0].sender, 1);
    ASSERT_EQ(net.Inbox(keeper).size(), 1u);
    EXPECT_EQ(net.Inbox(keeper)[0].sender, 2);
  }
}

TEST_F(LinkTest, ListeningStationRaisesAnEqualStartTime) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  ASSERT_EQ(net.Start(a, 700), 1);
  ASSERT_EQ(net.Start(b, 700), 1);
  EXPECT_EQ(b->commsInitTime, 701u);
  EXPECT_EQ(Id(b), 2);
}

// Raw peers that speak from the platform's poll at a spacing: peer k says
// what say(peer, k) makes it say.
class Crowd {
 public:
  using Say = void (*)(Raw_Peer&, int);
  Crowd(std::vector<Raw_Peer>* peers, Say say, std::uint64_t every_us)
      : peers_(peers), say_(say), every_us_(every_us) {
    current_ = this;
    hook_ = plat::add_poll_hook(Speak);
  }
  ~Crowd() {
    plat::remove_poll_hook(hook_);
    current_ = nullptr;
  }
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

 private:
  static void Speak() {
    Crowd* c = current_;
    if (c == nullptr || plat::clock::now_us() < c->next_) return;
    c->next_ = plat::clock::now_us() + c->every_us_;
    for (std::size_t k = 0; k < c->peers_->size(); ++k)
      c->say_((*c->peers_)[k], static_cast<int>(k));
  }
  std::vector<Raw_Peer>* peers_;
  Say say_;
  std::uint64_t every_us_;
  std::uint64_t next_ = 0;
  int hook_ = 0;
  static inline Crowd* current_ = nullptr;
};

TEST_F(LinkTest, NoFreeIdRefusesTheLink) {
  Hub_Stations net;
  // Sixty-four stations, each at a place of its own, are heard while the
  // newcomer listens.
  std::vector<Raw_Peer> stations;
  for (int k = 0; k < NET_MAXIMUM_STATIONS; ++k) stations.push_back(Raw_Peer{net.hub().open()});
  const Crowd crowd(
      &stations, [](Raw_Peer& p, int k) { p.Keep_Alive(k + 1, 10); }, 900000);
  Net_Link* late = net.Add();
  EXPECT_EQ(net.Start(late, 500), 0);
  EXPECT_EQ(late->netInitialized, 0);
  EXPECT_EQ(Id(late), 0);
}

// One program speaks for every id from one place while a station starts,
// twice a second: as sixty-four stations, or as sixty-four older stations
// starting. A place speaks for one station: the newcomer takes an id, and
// so does a second one.
TEST_F(LinkTest, OnePlaceHoldsOneIdWhileAStationStarts) {
  const struct {
    const char* name;
    Crowd::Say say;
  } cases[] = {
      {"keep-alives",
       [](Raw_Peer& p, int) {
         for (int id = 1; id <= NET_MAXIMUM_STATIONS; ++id) p.Keep_Alive(id, 10);
       }},
      {"claims",
       [](Raw_Peer& p, int) {
         for (int id = 1; id <= NET_MAXIMUM_STATIONS; ++id) p.Assert(id, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hub_Stations net;
    std::vector<Raw_Peer> one;
    one.push_back(Raw_Peer{net.hub().open()});
    const Crowd crowd(&one, c.say, 500000);
    Net_Link* a = net.Add();
    Net_Link* b = net.Add();
    ASSERT_EQ(net.Start(a, 500), 1);
    ASSERT_EQ(net.Start(b, 600), 1);
    EXPECT_NE(Id(a), 0);
    EXPECT_NE(Id(b), 0);
    EXPECT_NE(Id(a), Id(b));
    net.Run(1);
    EXPECT_TRUE(Lists(a, Id(b)));
    EXPECT_TRUE(Lists(b, Id(a)));
  }
}

// A station first heard while the newcomer claims its id is listed with
// its game closed (0), whatever its keep-alive says: the game's open byte
// is the keep-alives' to tell once the newcomer is in the network.
TEST_F(LinkTest, AStationFirstHeardWhileAnIdIsClaimedIsListedClosed) {
  Hub_Stations net;
  std::vector<Raw_Peer> late;
  late.push_back(Raw_Peer{net.hub().open()});
  // Speaks first once the newcomer has listened (and claims its id).
  static std::uint64_t speak_from = 0;
  speak_from = plat::clock::now_us() + (NET_LISTEN_TICKS + NET_ASSERT_SPACING) * 10000ull;
  const Crowd crowd(
      &late,
      [](Raw_Peer& p, int) {
        if (plat::clock::now_us() >= speak_from) p.Keep_Alive(9, 10, "JUX2\xEC", 5);
      },
      10000);
  Net_Link* a = net.Add();
  ASSERT_EQ(net.Start(a, 500), 1);
  Use_Net_Link use(a);
  const DosStationDesc* heard = hostInDescStation(9);
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->desc.open, 0);
}

TEST_F(LinkTest, SilentStationIsDroppedBetween60And90Seconds) {
  Hub_Stations net;
  const auto links = Two_In_A_Game(net);
  Net_Link* const a = links.first;
  Net_Link* const b = links.second;
  net.Silence(b);  // killed: not another word
  const std::uint64_t silent_from = plat::clock::now_us();
  ASSERT_TRUE(Lists(a, 2));
  bool dropped = net.Run_Until([&] { return !Lists(a, 2); }, 100);
  ASSERT_TRUE(dropped);
  double after = static_cast<double>(plat::clock::now_us() - silent_from) / 1e6;
  EXPECT_GE(after, 59.0);
  EXPECT_LE(after, 91.0);
  ASSERT_EQ(net.Lost(a).size(), 1u);
  EXPECT_EQ(net.Lost(a)[0], 2);
}

// A shorter silence limit (a test's or a tool's): the station silent for it
// goes, the one that keeps speaking stays however long the others wait.
TEST_F(LinkTest, TheSilenceLimitDropsOnlyTheSilent) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  Net_Link* c = net.Add();
  Ten_Seconds_Of_Silence({a, b, c});
  ASSERT_EQ(net.Start(a, 1), 1);
  ASSERT_EQ(net.Start(b, 2), 1);
  ASSERT_EQ(net.Start(c, 3), 1);
  net.Run(3);
  ASSERT_TRUE(Lists(a, 2));
  ASSERT_TRUE(Lists(a, 3));
  net.Silence(c);
  const std::uint64_t silent_from = plat::clock::now_us();
  ASSERT_TRUE(net.Run_Until([&] { return !Lists(a, 3); }, 30));
  const double after = static_cast<double>(plat::clock::now_us() - silent_from) / 1e6;
  EXPECT_GE(after, 9.9);
  EXPECT_LE(after, 15.1);
  net.Run(60);
  EXPECT_TRUE(Lists(a, 2));
  EXPECT_TRUE(Lists(b, 1));
  EXPECT_EQ(net.Lost(a), std::vector<std::uint16_t>{3});
}

// A station that did not pump for a while (a long step of its program) has
// heard nothing meanwhile: that time is not the others' silence, and they
// are still listed once it pumps again. The others, hearing nothing from
// it, drop it.
TEST_F(LinkTest, TimeAStationDidNotListenIsNotTheOthersSilence) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  Ten_Seconds_Of_Silence({a, b});
  ASSERT_EQ(net.Start(a, 1), 1);
  ASSERT_EQ(net.Start(b, 2), 1);
  net.Run(3);
  ASSERT_TRUE(Lists(a, 2));
  net.Silence(a);
  net.Run(25);
  EXPECT_FALSE(Lists(b, 1));
  net.Resume(a);
  net.Run(0.5);
  EXPECT_TRUE(Lists(a, 2));
  net.Run(8);
  EXPECT_TRUE(Lists(a, 2));
  // b goes quiet in turn: a's own deafness does not hide that.
  net.Silence(b);
  EXPECT_TRUE(net.Run_Until([&] { return !Lists(a, 2); }, 16));
}

TEST_F(LinkTest, TransportSplitsAt338) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  ASSERT_EQ(net.Start(a, 1), 1);
  ASSERT_EQ(net.Start(b, 2), 1);
  net.Run(1);  // a hears b (alone, a message counts as delivered at once)
  Raw_Peer sniffer{net.hub().open()};
  const struct {
    int length;
    std::vector<std::pair<int, int>> packets;
  } cases[] = {{1, {{0, 1}}},
               {338, {{0, 338}}},
               {339, {{0, 338}, {1, 1}}},
               {676, {{0, 338}, {1, 338}}},
               {0, {{0, 0}}}};
  std::uint16_t id = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    net.Clear_Inbox(b);
    sniffer.Sniff_Packets();
    Bytes message =
        Pattern(static_cast<std::size_t>(c.length), static_cast<std::uint32_t>(c.length));
    // To every station: the packets are broadcast, the sniffer sees them.
    Send(a, NET_EVERY_STATION, ++id, message);
    ASSERT_TRUE(net.Run_Until([&] { return !Sending(a); }, 5));
    net.Run(0.1);
    ASSERT_EQ(net.Inbox(b).size(), 1u);
    EXPECT_EQ(net.Inbox(b)[0].data, message);
    EXPECT_EQ(net.Inbox(b)[0].id, id);
    EXPECT_EQ(net.Inbox(b)[0].sender, 1);
    auto seen = sniffer.Sniff_Packets();
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, c.packets);
  }
}

TEST_F(LinkTest, LongMessagesThroughLossDuplicationAndReordering) {
  // Each station hears the others through its own seeded shim.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Hub_Stations net;
    plat::net::Shim_Options rough;
    rough.seed = seed;
    rough.drop_percent = 10;
    rough.duplicate_percent = 10;
    rough.reorder_percent = 20;
    rough.delay_percent = 10;
    rough.delay_us = 300000;
    Net_Link* a = net.Add(&rough);
    rough.seed += 100;
    Net_Link* b = net.Add(&rough);
    rough.seed += 100;
    Net_Link* c = net.Add(&rough);
    ASSERT_EQ(net.Start(a, 1), 1);
    ASSERT_EQ(net.Start(b, 2), 1);
    ASSERT_EQ(net.Start(c, 3), 1);
    net.Run(3);
    Bytes big = Pattern(32768, seed);  // 97 packets
    Bytes other = Pattern(5000, seed + 7);
    Send(a, 2, 11, big);
    Send(a, NET_EVERY_IN_GAME, 12, other);
    Send(b, 1, 13, other);
    ASSERT_TRUE(net.Run_Until([&] { return !Sending(a) && !Sending(b); }, 60));
    net.Run(2);
    ASSERT_EQ(net.Inbox(b).size(), 2u);
    EXPECT_EQ(net.Inbox(b)[0].id, 11);
    EXPECT_TRUE(net.Inbox(b)[0].data == big);
    EXPECT_EQ(net.Inbox(b)[1].id, 12);
    EXPECT_TRUE(net.Inbox(b)[1].data == other);
    ASSERT_EQ(net.Inbox(c).size(), 1u);
    EXPECT_TRUE(net.Inbox(c)[0].data == other);
    ASSERT_EQ(net.Inbox(a).size(), 1u);
    EXPECT_EQ(net.Inbox(a)[0].id, 13);
    EXPECT_EQ(net.Inbox(a)[0].sender, 2);
    EXPECT_TRUE(net.Lost(a).empty());
    Use_Net_Link use(a);
    EXPECT_TRUE(L().tpLastSendSuccessful);
  }
}

TEST_F(LinkTest, ReceiverLostDuringASendIsReported) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  ASSERT_EQ(net.Start(a, 1), 1);
  ASSERT_EQ(net.Start(b, 2), 1);
  net.Run(1);
  net.Silence(b);
  Send(a, 2, 20, Pattern(3000, 4));
  EXPECT_TRUE(Sending(a));
  ASSERT_TRUE(net.Run_Until([&] { return !Sending(a); }, 100));
  ASSERT_EQ(net.Lost(a).size(), 1u);
  EXPECT_EQ(net.Lost(a)[0], 2);
  // The link goes on: the next send is taken.
  Send(a, NET_EVERY_STATION, 21, {1});
  Use_Net_Link use(a);
  EXPECT_EQ(L().netInitialized, 1);
}

std::string Log_Text(const test::TempGameDir& dir) {
  std::FILE* f = std::fopen(dir.File(NET_LOG_FILE).c_str(), "rb");
  if (f == nullptr) return "";
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

TEST_F(LinkTest, ReceiverGoneToAnotherGameIsReportedAndLogged) {
  test::TempGameDir dir;
  Hub_Stations net;
  const auto links = Two_In_A_Game(net);
  Net_Link* const a = links.first;
  Net_Link* const b = links.second;
  // b stops answering while a message to it is on its way, then turns up
  // in another game: its packets are not its game's any more.
  net.Silence(b);
  Send(a, 2, 30, Pattern(2000, 9));
  {
    Use_Net_Link use(b);
    ASSERT_EQ(Net_Create_Game(0, "Other", 2, "", ""), 1);
  }
  net.Resume(b);
  ASSERT_TRUE(net.Run_Until([&] { return !Sending(a); }, 10));
  EXPECT_TRUE(net.Inbox(b).empty());
  ASSERT_EQ(net.Lost(a).size(), 1u);
  EXPECT_EQ(net.Lost(a)[0], 2);
  const std::string log = Log_Text(dir);
  EXPECT_NE(log.find("Unable to send message 30 to 2."), std::string::npos) << log;
  EXPECT_NE(log.find("Station 2 left the game."), std::string::npos) << log;
}

TEST_F(LinkTest, DebugLogStartsAfreshAndStaysBounded) {
  test::TempGameDir dir;
  dir.Write(NET_LOG_FILE, "an older run\n");
  OutputDebugString("first %d\n", 1);
  EXPECT_EQ(Log_Text(dir), "first 1\n");
  // Lines go on until the limit; the one that would pass it says so.
  const std::string line(99, 'x');
  for (std::size_t i = 0; i < NET_LOG_LIMIT / 100 + 10; ++i)
    OutputDebugString("%s\n", line.c_str());
  const std::string log = Log_Text(dir);
  EXPECT_LE(log.size(), NET_LOG_LIMIT);
  EXPECT_GT(log.size(), NET_LOG_LIMIT - 200);
  EXPECT_EQ(log.substr(log.size() - 9), "log full\n");
  OutputDebugString("later\n");
  EXPECT_EQ(Log_Text(dir).size(), log.size());
  // A log that cannot be written is given up without a word.
  Reset_Net_Log();
  plat::fs::set_game_dir(dir.File("missing/dir"));
  OutputDebugString("nowhere\n");
  plat::fs::set_game_dir(dir.path());
}

TEST_F(LinkTest, RestartedStationIsHeardAgain) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  ASSERT_EQ(net.Start(a, 1), 1);
  ASSERT_EQ(net.Start(b, 2), 1);
  for (int i = 0; i < 3; ++i) Send(b, 1, static_cast<std::uint16_t>(30 + i), {1, 2});
  ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(a).size() == 3; }, 10));
  // b ends and starts again at once under the same id, its message numbers
  // from the beginning.
  net.Stop(b);
  {
    Use_Net_Link use(a);
    Station_Left(2);
  }
  ASSERT_EQ(net.Start(b, 9), 1);
  ASSERT_EQ(Id(b), 2);
  Send(b, 1, 40, {9});
  ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(a).size() == 4; }, 10));
  EXPECT_EQ(net.Inbox(a)[3].id, 40);
}

TEST_F(LinkTest, HostilePacketsAreDropped) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  ASSERT_EQ(net.Start(a, 1), 1);
  Raw_Peer evil{net.hub().open()};
  // The peer is station 5 (its keep-alives name it so).
  evil.Keep_Alive(5, 50);
  net.Run(0.5);
  ASSERT_TRUE(Lists(a, 5));
  auto header = [](std::uint32_t num, int total_bytes, int packet, int total_packets) {
    LargeMessageHeader h{};
    h.messageNum = num;
    h.totalBytes = static_cast<std::uint16_t>(total_bytes);
    h.packetNum = static_cast<std::uint8_t>(packet);
    h.totalPackets = static_cast<std::uint8_t>(total_packets);
    h.sourceID = 5;
    h.userType = 77;
    return h;
  };
  Bytes d338(338, 0xAB);
  // Each on its own is refused.
  evil.Packet(0, header(2, 10, 0, 1), Bytes(10));       // source 0
  evil.Packet(65, header(2, 10, 0, 1), Bytes(10));      // source 65
  evil.Packet(0xffff, header(2, 10, 0, 1), Bytes(10));  // the assert's source
  evil.Packet(5, header(2, 10, 1, 1), Bytes(10));       // packet past the total
  evil.Packet(5, header(2, 40000, 0, 119), d338);       // too long a message
  evil.Packet(5, header(2, 700, 0, 98), d338);          // count not the length's
  evil.Packet(5, header(2, 10, 0, 1), Bytes(9));        // data not the length
  evil.Packet(5, header(2, 10, 0, 1), Bytes(10), 400);  // PDU length past 350
  evil.Packet(5, header(2, 10, 0, 1), Bytes(10), 200);  // past the datagram
  LargeMessageHeader spoof = header(2, 10, 0, 1);
  spoof.sourceID = 6;
  evil.Packet(5, spoof, Bytes(10));  // another source inside
  // The earlier form of a packet, without a token (a machine of an earlier
  // version): refused, and the log says why once.
  for (std::uint32_t number = 20; number < 23; ++number) {
    evil.Packet(5, header(number, 10, 0, 1), Bytes(10), -1, 0, USER_EVENT_UNTOKENED_DATA_PACKET);
  }
  // A message that changes its length half way.
  evil.Packet(5, header(3, 700, 0, 3), d338);
  evil.Packet(5, header(3, 680, 1, 3), d338);
  evil.Packet(5, header(3, 680, 2, 3), Bytes(4));
  net.Run(0.5);
  EXPECT_TRUE(net.Inbox(a).empty());
  // A sound one from the same peer gets through.
  evil.Packet(5, header(4, 10, 0, 1), Bytes(10, 7));
  net.Run(0.5);
  ASSERT_EQ(net.Inbox(a).size(), 1u);
  EXPECT_EQ(net.Inbox(a)[0].data, Bytes(10, 7));
  const std::string log = Link_Log();
  const std::string told = "Station 5 speaks an earlier version of the link";
  const auto first = log.find(told);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(told, first + 1), std::string::npos) << log;
  // A packet naming station 5 from another endpoint is not station 5's.
  Raw_Peer other{net.hub().open()};
  other.Packet(5, header(9, 10, 0, 1), Bytes(10, 1));
  net.Run(0.5);
  EXPECT_EQ(net.Inbox(a).size(), 1u);
}

// A program on the network learns the stations' ids and claims them, each
// with the oldest start time there is: its keep-alives and its messages are
// dropped and logged, the stations keep their ids and their places, and the
// game's messages flow on between them.
TEST_F(LinkTest, ForgedClaimsTakeNoStation) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Net_Link* b = net.Add();
  ASSERT_EQ(net.Start(a, 100), 1);
  ASSERT_EQ(net.Start(b, 200), 1);
  ASSERT_EQ(Id(a), 1);
  ASSERT_EQ(Id(b), 2);
  net.Run(1);
  Send(a, 2, 30, {1});
  Send(b, 1, 31, {2});
  ASSERT_TRUE(
      net.Run_Until([&] { return net.Inbox(a).size() == 1 && net.Inbox(b).size() == 1; }, 10));
  const plat::net::Endpoint b_at = [&] {
    Use_Net_Link use(a);
    return hostInDescStation(2)->address;
  }();
  Raw_Peer evil{net.hub().open()};
  LargeMessageHeader h{};
  h.messageNum = 7;
  h.totalBytes = 4;
  h.packetNum = 0;
  h.totalPackets = 1;
  h.sourceID = 2;
  h.userType = 77;
  for (int round = 0; round < 20; ++round) {
    evil.Keep_Alive(2, 0);  // b's id
    evil.Keep_Alive(1, 0);  // a's own
    h.messageNum = static_cast<std::uint32_t>(100 + round);
    evil.Packet(2, h, Bytes(4, 0xEE));
    net.Run(0.25);
  }
  EXPECT_EQ(Id(a), 1);
  EXPECT_EQ(Id(b), 2);
  {
    Use_Net_Link use(a);
    ASSERT_NE(hostInDescStation(2), nullptr);
    EXPECT_EQ(hostInDescStation(2)->address, b_at);
  }
  // Nothing the forger sent came in; b's and a's messages still do.
  EXPECT_EQ(net.Inbox(a).size(), 1u);
  Send(b, 1, 32, {3});
  Send(a, 2, 33, {4});
  ASSERT_TRUE(
      net.Run_Until([&] { return net.Inbox(a).size() == 2 && net.Inbox(b).size() == 2; }, 10));
  EXPECT_EQ(net.Inbox(a)[1].data, Bytes{3});
  EXPECT_EQ(net.Inbox(b)[1].data, Bytes{4});
  EXPECT_TRUE(net.Lost(a).empty());
  EXPECT_TRUE(net.Lost(b).empty());
  // Each forged claim is logged once.
  const std::string log = Link_Log();
  const auto count = [&log](const char* text) {
    int n = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Station 2 claimed from"), 2) << log;  // on a and on b
  EXPECT_EQ(count("Station 1 claimed from"), 2) << log;
}

// A program on the network claims, from a port of its own and with the
// oldest start time there is, the ids of stations that made and joined a
// game, before any message of the game passed between them. In the lobby
// the younger of two stations holding an id gives it up; in a game its
// machines know it by its id, and it keeps it.
TEST_F(LinkTest, AStationInAGameKeepsItsIdFromAStrangersOlderClaim) {
  for (const char* game : {"JUX2\xEC", "Game"}) {
    SCOPED_TRACE(game);
    Hub_Stations net;
    const auto links = Two_In_A_Game(net);
    Net_Link* const a = links.first;
    Net_Link* const b = links.second;
    ASSERT_EQ(Id(a), 1);
    ASSERT_EQ(Id(b), 2);
    Raw_Peer stranger{net.hub().open()};
    stranger.Keep_Alive(1, 0, game);
    Raw_Peer other{net.hub().open()};
    other.Keep_Alive(2, 0, game);
    net.Run(1);
    EXPECT_EQ(Id(a), 1);
    EXPECT_EQ(Id(b), 2);
    Send(a, 2, 40, {1});
    Send(b, 1, 41, {2});
    ASSERT_TRUE(
        net.Run_Until([&] { return net.Inbox(a).size() == 1 && net.Inbox(b).size() == 1; }, 10));
    EXPECT_EQ(net.Inbox(a)[0].sender, 2);
    EXPECT_EQ(net.Inbox(b)[0].sender, 1);
    EXPECT_TRUE(net.Lost(a).empty());
    EXPECT_TRUE(net.Lost(b).empty());
  }
}

// A program on the network, from a socket of its own, claims the id of a
// station that made a game, five times a second with the oldest start time
// there is, for another game or for the lobby, from before a joiner
// starts. The joiner lists both, finds the game by its name at the place
// that holds it and joins it; the host keeps its id and its game, and the
// game's messages flow both ways. A claim on the id in the game itself is
// still dropped (the place first heard keeps it).
TEST_F(LinkTest, AStrangersClaimOnTheHostsIdKeepsNoJoinerOut) {
  for (const char* game : {"Other", "JUX2\xEC"}) {
    SCOPED_TRACE(game);
    Hub_Stations net;
    Net_Link* a = net.Add();
    ASSERT_EQ(net.Start(a, 100), 1);
    {
      Use_Net_Link use(a);
      ASSERT_EQ(Net_Create_Game(0, "Game", 2, "", ""), 1);
    }
    std::vector<Raw_Peer> stranger;
    stranger.push_back(Raw_Peer{net.hub().open()});
    static const char* claimed_game = nullptr;
    claimed_game = game;
    const Crowd crowd(
        &stranger, [](Raw_Peer& p, int) { p.Keep_Alive(1, 0, claimed_game, 1); }, 200000);
    net.Run(1);
    // The joiner hears the stranger's claim first: the host speaks once the
    // joiner has its id.
    net.Silence(a);
    Net_Link* b = net.Add();
    ASSERT_EQ(net.Start(b, 200), 1);
    EXPECT_EQ(Id(b), 2);
    net.Resume(a);
    const auto listed = [&] {
      Use_Net_Link use(b);
      const int n = Net_Update_Game_List();
      for (int i = 0; i < n; ++i) {
        if (std::string(Net_Get_Game_Name(i)) == "Game") return true;
      }
      return false;
    };
    ASSERT_TRUE(net.Run_Until(listed, 5));
    {
      Use_Net_Link use(b);
      ASSERT_EQ(Net_Join_Game("Game", "", ""), 1);
    }
    net.Run(1);
    EXPECT_EQ(Id(a), 1);
    {
      Use_Net_Link use(a);
      EXPECT_EQ(Net_Get_Player_Count(), 2);
    }
    Send(a, 2, 40, Pattern(900, 1));
    Send(b, 1, 41, Pattern(700, 2));
    Send(b, NET_EVERY_IN_GAME, 42, Pattern(50, 3));
    ASSERT_TRUE(
        net.Run_Until([&] { return net.Inbox(a).size() == 2 && net.Inbox(b).size() == 1; }, 10));
    EXPECT_EQ(net.Inbox(b)[0].sender, 1);
    EXPECT_EQ(net.Inbox(b)[0].data, Pattern(900, 1));
    EXPECT_EQ(net.Inbox(a)[0].sender, 2);
    EXPECT_EQ(net.Inbox(a)[1].id, 42);
    EXPECT_TRUE(net.Lost(a).empty());
    EXPECT_TRUE(net.Lost(b).empty());
    // The stranger falls quiet and is dropped: the game's station of the id
    // stays.
    stranger.clear();
    net.Run(70);
    EXPECT_TRUE(Lists(b, 1));
    EXPECT_TRUE(net.Lost(b).empty());
    Send(a, 2, 43, {7});
    ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(b).size() == 2; }, 10));
  }
}

plat::net::Endpoint Address_Of(Net_Link* listener, int id) {
  Use_Net_Link use(listener);
  const DosStationDesc* s = hostInDescStation(id);
  return s != nullptr ? s->address : plat::net::Endpoint{};
}

bool Receiving(Net_Link* s) {
  Use_Net_Link use(s);
  return (Net_Status() & 2) != 0;
}

LargeMessageHeader Packet_Header(std::uint32_t num, int total_bytes, int packet, int source) {
  LargeMessageHeader h{};
  h.messageNum = num;
  h.totalBytes = static_cast<std::uint16_t>(total_bytes);
  h.packetNum = static_cast<std::uint8_t>(packet);
  h.totalPackets = static_cast<std::uint8_t>(Packets_For(total_bytes));
  h.sourceID = static_cast<std::uint8_t>(source);
  h.userType = 77;
  return h;
}

// A user PDU of a game, addressed as given, holding a transport packet.
Bytes User_Pdu(int source, int destination, const char* game, const LargeMessageHeader& h,
               const Bytes& data, std::uint16_t event = USER_EVENT_DATA_PACKET) {
  Bytes pdu(PDU_USER_PAYLOAD_OFFSET + sizeof h + data.size(), 0);
  PDUUserType u{};
  u.header.PDUType = PDU_USER;
  u.header.PDULength = static_cast<std::uint16_t>(sizeof h + data.size());
  u.header.sourceHost = static_cast<std::uint16_t>(source);
  u.header.destinationType = static_cast<std::uint16_t>(destination);
  Copy_Game_Name_Field(u.header.gameName, game);
  u.userEventType = event;
  std::memcpy(pdu.data(), &u, sizeof u);
  std::memcpy(pdu.data() + PDU_USER_PAYLOAD_OFFSET, &h, sizeof h);
  if (!data.empty())
    std::memcpy(pdu.data() + PDU_USER_PAYLOAD_OFFSET + sizeof h, data.data(), data.size());
  return pdu;
}

Bytes Keep_Alive_Pdu(int id, std::uint32_t start, const char* game, int open = 1) {
  PDUKeepAliveType ka{};
  ka.header.PDUType = PDU_KEEP_ALIVE;
  ka.header.PDULength = sizeof ka;
  ka.header.sourceHost = static_cast<std::uint16_t>(id);
  ka.header.destinationType = NET_EVERY_STATION;
  Copy_Game_Name_Field(ka.header.gameName, game);
  ka.open = static_cast<std::uint16_t>(open);
  ka.commInitTime = start;
  Bytes out(sizeof ka);
  std::memcpy(out.data(), &ka, sizeof ka);
  return out;
}

// Station a started, and a raw peer it lists as station 5 of the lobby
// (started 50).
Raw_Peer Lobby_Station_Five(Hub_Stations& net, Net_Link* a) {
  EXPECT_EQ(net.Start(a, 100), 1);
  Raw_Peer peer{net.hub().open()};
  const Bytes ka = Keep_Alive_Pdu(5, 50, "JUX2\xEC");
  peer.Broadcast(ka.data(), ka.size());
  net.Run(0.5);
  return peer;
}

// How a raw peer that names a game answers the greetings of its stations.
enum class Greeting_Answer { kNone, kWrongToken, kEchoed };

// A raw peer that broadcasts a datagram every second, from the platform's
// poll (so also while a station under test waits). Named, it speaks for
// station id of a game: its datagram that station's keep-alive, and an
// answer to every greeting that reaches it, as given. It speaks no
// transport, but hands every other datagram that reaches it to Other().
class Every_Second {
 public:
  Every_Second(Raw_Peer* peer, Bytes datagram) : peer_(peer), datagram_(std::move(datagram)) {
    current_ = this;
    hook_ = plat::add_poll_hook(Speak);
  }
  Every_Second(Raw_Peer* peer, int id, const char* game, Greeting_Answer answer,
               std::uint32_t start = 1)
      : Every_Second(peer, Keep_Alive_Pdu(id, start, game)) {
    id_ = id;
    answer_ = answer;
    Copy_Game_Name_Field(game_, game);
  }
  ~Every_Second() {
    plat::remove_poll_hook(hook_);
    current_ = nullptr;
  }
  Every_Second(const Every_Second&) = delete;
  Every_Second& operator=(const Every_Second&) = delete;
  void Other(std::function<void(const plat::net::Datagram&)> other) { other_ = std::move(other); }

 private:
  static void Speak() {
    Every_Second* e = current_;
    if (e == nullptr) return;
    if (plat::clock::now_us() >= e->next_) {
      e->next_ = plat::clock::now_us() + 1000000;
      e->peer_->Broadcast(e->datagram_.data(), e->datagram_.size());
    }
    plat::net::Datagram d;
    while (e->answer_ != Greeting_Answer::kNone && e->peer_->port->receive(&d)) {
      const Bytes answer = nettest::Greeting_Answer(d.bytes, e->id_, e->game_,
                                                    e->answer_ == Greeting_Answer::kEchoed);
      if (!answer.empty()) {
        e->peer_->port->send(d.from, answer.data(), answer.size());
      } else if (e->other_) {
        e->other_(d);
      }
    }
  }
  Raw_Peer* peer_;
  Bytes datagram_;
  std::function<void(const plat::net::Datagram&)> other_;
  int id_ = 0;
  Greeting_Answer answer_ = Greeting_Answer::kNone;
  char game_[NET_GAME_NAME_LENGTH] = {};
  std::uint64_t next_ = 0;
  int hook_ = 0;
  static inline Every_Second* current_ = nullptr;
};

// The silence check keeps the beat of the program's clock, every thirty
// seconds from its start, whenever the link opened: a station last heard
// seven seconds in, as this one took its id, is still listed after the
// check at sixty seconds (not yet sixty seconds silent) and gone after the
// one at ninety.
TEST_F(LinkTest, TheSilenceCheckKeepsTheProgramClocksBeat) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Raw_Peer peer{net.hub().open()};
  {
    Every_Second speaks(&peer, Keep_Alive_Pdu(5, 50, "JUX2\xEC"));
    ASSERT_EQ(net.Start(a, 100), 1);
  }
  ASSERT_TRUE(Lists(a, 5));
  const double opened = static_cast<double>(plat::clock::now_us()) / 1e6;
  ASSERT_GT(opened, 6.0);
  ASSERT_LT(opened, 10.0);
  net.Run(70.0 - opened);
  EXPECT_TRUE(Lists(a, 5));
  net.Run(21.0);
  EXPECT_FALSE(Lists(a, 5));
}

// Every fifth packet of a message brings its receiver's map back, also the
// fifth that completes it (the completion follows): a message of four
// packets is only completed, one of five or six confirmed once on the way,
// one of ten twice.
TEST_F(LinkTest, EveryFifthPacketIsConfirmedAlsoTheLast) {
  const struct {
    int packets;
    int progress;
  } cases[] = {{4, 0}, {5, 1}, {6, 1}, {10, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packets);
    Hub_Stations net;
    Net_Link* a = net.Add();
    Raw_Peer peer = Lobby_Station_Five(net, a);
    ASSERT_TRUE(Lists(a, 5));
    const int bytes = c.packets * TP_PACKET_DATA;
    for (int k = 0; k < c.packets; ++k) {
      const Bytes packet = User_Pdu(5, 1, "JUX2\xEC", Packet_Header(10, bytes, k, 5),
                                    Pattern(TP_PACKET_DATA, static_cast<std::uint32_t>(k)));
      peer.Broadcast(packet.data(), packet.size());
    }
    net.Run(0.5);
    ASSERT_EQ(net.Inbox(a).size(), 1u);
    int progress = 0;
    int done = 0;
    plat::net::Datagram d;
    while (peer.port->receive(&d)) {
      PDUUserType u;
      if (d.bytes.size() < PDU_USER_PAYLOAD_OFFSET + sizeof(LargeMessageHeader)) continue;
      std::memcpy(&u, d.bytes.data(), sizeof u);
      if (u.header.PDUType != PDU_USER || u.userEventType != USER_EVENT_ACK) continue;
      LargeMessageHeader h;
      std::memcpy(&h, d.bytes.data() + PDU_USER_PAYLOAD_OFFSET, sizeof h);
      ++(h.burst == TP_BURST_DONE ? done : progress);
    }
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(done, 1);
  }
}

// A program on the network, from a socket of its own and with an id of its
// own, names a game still open to newcomers in its keep-alives. It is no
// machine of the game until it answers the greeting of the game's stations
// there: with keep-alives alone, or answers that do not echo the greeting's
// token, the stations count the two of the game, and a message to every
// station of the game waits for none but them; one that answers is counted.
TEST_F(LinkTest, AStationNamingAGameIsOfItOnceItAnswersItsGreeting) {
  const struct {
    const char* name;
    Greeting_Answer answer;
    bool counted;
  } cases[] = {{"keep-alives alone", Greeting_Answer::kNone, false},
               {"another token", Greeting_Answer::kWrongToken, false},
               {"the token echoed", Greeting_Answer::kEchoed, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hub_Stations net;
    const auto links = Two_In_A_Game(net);
    Net_Link* const a = links.first;
    Net_Link* const b = links.second;
    Raw_Peer stranger{net.hub().open()};
    const Every_Second named(&stranger, 40, "Game", c.answer);
    net.Run(3);
    ASSERT_TRUE(Lists(a, 40));
    for (Net_Link* s : {a, b}) {
      Use_Net_Link use(s);
      std::uint8_t users[NET_MAXIMUM_STATIONS] = {};
      const int n = Net_Get_Users(users);
      EXPECT_EQ(n, c.counted ? 3 : 2);
      EXPECT_EQ(std::count(users, users + n, 40), c.counted ? 1 : 0);
      EXPECT_EQ(Net_Get_Player_Count(), n);
    }
    if (c.counted) continue;
    Send(a, NET_EVERY_IN_GAME, 60, Pattern(500, 6));
    EXPECT_TRUE(net.Run_Until([&] { return !Sending(a) && net.Inbox(b).size() == 1; }, 3));
    EXPECT_TRUE(net.Lost(a).empty());
  }
}

// A program on the network, from a socket of its own, names a game being
// set up in its keep-alives under the id of a station of the lobby (with a
// later start time than that station's), before the station joins the
// game, and answers none of the game's greetings, or answers them with
// another token. The station joins all the same: both machines count the
// two of the game, and its messages flow both ways.
TEST_F(LinkTest, AStrangerUnderAJoinersIdKeepsItOutOfNoGame) {
  for (const Greeting_Answer answer : {Greeting_Answer::kNone, Greeting_Answer::kWrongToken}) {
    SCOPED_TRACE(answer == Greeting_Answer::kNone ? "no answer" : "another token");
    Hub_Stations net;
    Raw_Peer stranger{net.hub().open()};
    std::optional<Every_Second> claiming;
    const auto links = Two_In_A_Game(net, [&](Net_Link* joiner) {
      claiming.emplace(&stranger, Id(joiner), "Game", answer, 900);
      net.Run(2);
    });
    Net_Link* const a = links.first;
    Net_Link* const b = links.second;
    net.Run(2);
    EXPECT_EQ(Id(b), 2);
    for (Net_Link* s : {a, b}) {
      Use_Net_Link use(s);
      std::uint8_t users[NET_MAXIMUM_STATIONS] = {};
      ASSERT_EQ(Net_Get_Users(users), 2);
      EXPECT_EQ(users[0], 1);
      EXPECT_EQ(users[1], 2);
    }
    EXPECT_EQ(Address_Of(a, 2), b->port->local());
    Send(a, 2, 40, Pattern(900, 1));
    ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(b).size() == 1 && !Sending(a); }, 5));
    Send(b, NET_EVERY_IN_GAME, 41, Pattern(700, 2));
    ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(a).size() == 1 && !Sending(b); }, 5));
    EXPECT_EQ(net.Inbox(a)[0].sender, 2);
    EXPECT_EQ(net.Inbox(a)[0].data, Pattern(700, 2));
    EXPECT_EQ(net.Inbox(b)[0].data, Pattern(900, 1));
    EXPECT_TRUE(net.Lost(a).empty());
    EXPECT_TRUE(net.Lost(b).empty());
  }
}

// A program on the network, from a port of its own, makes itself a station
// and then, every second and a half, sends every station the first packet
// of a two-packet message that never ends. Wherever it claims to play, the
// game's messages flow between the game's stations as before; in the game
// itself, whose greeting it answers, its packets are taken, and its
// unfinished message is dropped once nothing more of it came for a while.
TEST_F(LinkTest, AStrangersUnfinishedMessageHoldsUpNoOther) {
  const struct {
    const char* name;
    const char* game;  // the stranger's
    bool taken;        // its packets reach the game's reception
  } cases[] = {{"another game", "Other", false},
               {"the lobby", "JUX2\xEC", false},
               {"this game", "Game", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hub_Stations net;
    const auto links = Two_In_A_Game(net);
    Net_Link* const a = links.first;
    Net_Link* const b = links.second;
    Raw_Peer stranger{net.hub().open()};
    const Bytes ka = Keep_Alive_Pdu(40, 1, c.game);
    stranger.Broadcast(ka.data(), ka.size());
    // In the game it answers the game's greeting.
    std::optional<Every_Second> answering;
    if (c.taken) answering.emplace(&stranger, 40, c.game, Greeting_Answer::kEchoed);
    net.Run(1.5);
    ASSERT_TRUE(Lists(a, 40));
    std::uint32_t number = 1000;
    const auto unfinished = [&] {
      const Bytes pdu = User_Pdu(40, NET_EVERY_STATION, c.game, Packet_Header(++number, 400, 0, 40),
                                 Bytes(338, 0xEE));
      stranger.Broadcast(pdu.data(), pdu.size());
      stranger.Broadcast(ka.data(), ka.size());
    };
    unfinished();
    net.Run(0.2);
    EXPECT_EQ(Receiving(a), c.taken);
    // Six messages each way, the stranger's packet between them.
    for (int m = 0; m < 6; ++m) {
      Send(a, 2, static_cast<std::uint16_t>(200 + m), Pattern(900, static_cast<std::uint32_t>(m)));
      Send(b, 1, static_cast<std::uint16_t>(300 + m), Pattern(700, static_cast<std::uint32_t>(m)));
      net.Run(1.5);
      unfinished();
    }
    ASSERT_TRUE(
        net.Run_Until([&] { return net.Inbox(a).size() == 6 && net.Inbox(b).size() == 6; }, 10));
    for (int m = 0; m < 6; ++m) {
      EXPECT_EQ(net.Inbox(a)[static_cast<std::size_t>(m)].id, 300 + m);
      EXPECT_EQ(net.Inbox(a)[static_cast<std::size_t>(m)].data,
                Pattern(700, static_cast<std::uint32_t>(m)));
      EXPECT_EQ(net.Inbox(b)[static_cast<std::size_t>(m)].id, 200 + m);
    }
    EXPECT_TRUE(net.Lost(a).empty());
    // The stranger falls quiet: its unfinished message goes.
    const double partial_seconds = TP_PARTIAL_TICKS / 100.0;
    EXPECT_TRUE(net.Run_Until([&] { return !Receiving(a); }, partial_seconds + 2));
  }
}

// A datagram forged from a station's own place (a forged source address,
// sent blind) that holds a message of that station with a number ahead of
// its own, once before the station's messages or once a second while they
// go (the same datagram, or each under a token of its own): far ahead, near
// the top of the numbers, near, or the very number its next message will
// carry (whole, or the first packet of a longer one). The far one is not
// taken; none makes the station's later messages look old, swallows one or
// holds one up: each arrives within two seconds of its send, the one of the
// forged number too, and nobody is given up.
TEST_F(LinkTest, AForgedMessageNumberDoesNotSilenceAStation) {
  enum class Forged { kOnce, kEverySecond, kEverySecondNewToken };
  const struct {
    const char* name;
    std::uint32_t ahead;
    int bytes;  // of the forged message, whose first packet is sent
    bool taken;
    Forged forged;
  } cases[] = {
      {"near the top", 0, 4, false, Forged::kOnce},
      {"far", 1u << 28, 4, false, Forged::kOnce},
      {"near", 40, 4, true, Forged::kOnce},
      {"the next number", 1, 4, true, Forged::kOnce},
      {"the next number, a longer message", 1, TP_PACKET_DATA + 40, false, Forged::kOnce},
      {"the next number, a longer message, every second", 1, TP_PACKET_DATA + 40, false,
       Forged::kEverySecond},
      {"the next number, a longer message, new tokens", 1, TP_PACKET_DATA + 40, false,
       Forged::kEverySecondNewToken},
      {"near, a longer message, every second", 6, TP_PACKET_DATA + 40, false, Forged::kEverySecond},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hub_Stations net;
    const auto links = Two_In_A_Game(net);
    Net_Link* const a = links.first;
    Net_Link* const b = links.second;
    Send(a, 2, 20, Pattern(500, 1));
    ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(b).size() == 1 && !Sending(a); }, 10));
    const std::uint32_t number = c.ahead == 0 ? 0xFFFFFFF0u : a->tpMessageStamp + c.ahead;
    const int first_packet = std::min(c.bytes, TP_PACKET_DATA);
    const plat::net::Endpoint a_at = Address_Of(b, 1);
    std::uint32_t token = 0;
    const auto forge = [&] {
      LargeMessageHeader h = Packet_Header(number, c.bytes, 0, 1);
      if (c.forged == Forged::kEverySecondNewToken) h.token = ++token;
      const Bytes forged =
          User_Pdu(1, 2, "Game", h, Bytes(static_cast<std::size_t>(first_packet), 0xEE));
      net.hub().inject(a_at, forged.data(), forged.size());
    };
    forge();
    net.Run(0.5);
    ASSERT_EQ(net.Inbox(b).size(), c.taken ? 2u : 1u);
    const std::size_t before = net.Inbox(b).size();
    const std::uint64_t second = 1000000;
    std::uint64_t next_forgery = plat::clock::now_us() + second;
    // Each message goes once the one before is in (the send does not wait),
    // and is in within two seconds of link time.
    for (int m = 0; m < 4 && !Sending(a); ++m) {
      const std::uint64_t sent = plat::clock::now_us();
      Send(a, 2, static_cast<std::uint16_t>(21 + m), Pattern(500, static_cast<std::uint32_t>(m)));
      const bool in = net.Run_Until(
          [&] {
            if (c.forged != Forged::kOnce && plat::clock::now_us() >= next_forgery) {
              next_forgery += second;
              forge();
            }
            return net.Inbox(b).size() == before + static_cast<std::size_t>(m) + 1 && !Sending(a);
          },
          2);
      EXPECT_TRUE(in) << "message " << m;
      EXPECT_LE(plat::clock::now_us() - sent, 2 * second) << "message " << m;
    }
    EXPECT_EQ(net.Inbox(b).size(), before + 4);
    for (int m = 0; m < 4 && before + static_cast<std::size_t>(m) < net.Inbox(b).size(); ++m) {
      const Received& got = net.Inbox(b)[before + static_cast<std::size_t>(m)];
      EXPECT_EQ(got.id, 21 + m);
      EXPECT_EQ(got.data, Pattern(500, static_cast<std::uint32_t>(m)));
    }
    EXPECT_TRUE(net.Lost(a).empty());
    EXPECT_TRUE(net.Lost(b).empty());
  }
}

// Forged one-packet messages from a station's own place (a forged source
// address, sent blind) whose numbers step ahead, each within reach of the
// one before: in steps of the whole window, and in finer steps that go as
// far in many more datagrams. The station's own later messages all arrive
// and nobody is given up.
TEST_F(LinkTest, AForgedChainOfMessageNumbersDoesNotSilenceAStation) {
  const struct {
    const char* name;
    std::uint32_t step;
    int links;
  } cases[] = {{"window steps", TP_NUMBER_WINDOW, 8}, {"fine steps", 1u << 20, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hub_Stations net;
    const auto links = Two_In_A_Game(net);
    Net_Link* const a = links.first;
    Net_Link* const b = links.second;
    Send(a, 2, 20, Pattern(500, 1));
    ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(b).size() == 1 && !Sending(a); }, 10));
    const plat::net::Endpoint a_at = Address_Of(b, 1);
    for (int k = 1; k <= c.links; ++k) {
      const std::uint32_t number = a->tpMessageStamp + static_cast<std::uint32_t>(k) * c.step;
      const Bytes forged = User_Pdu(1, 2, "Game", Packet_Header(number, 4, 0, 1), Bytes(4, 0xEE));
      net.hub().inject(a_at, forged.data(), forged.size());
      net.Run(0.02);
    }
    const std::size_t before = net.Inbox(b).size();
    for (int m = 0; m < 4; ++m) {
      Send(a, 2, static_cast<std::uint16_t>(21 + m), Pattern(500, static_cast<std::uint32_t>(m)));
    }
    ASSERT_TRUE(
        net.Run_Until([&] { return net.Inbox(b).size() == before + 4 && !Sending(a); }, 10));
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(net.Inbox(b)[before + static_cast<std::size_t>(m)].id, 21 + m);
    }
    EXPECT_TRUE(net.Lost(a).empty());
    EXPECT_TRUE(net.Lost(b).empty());
  }
}

// Acknowledgements from the receiver's own place (a forged source address)
// that name the message being sent, whole or in part, by one who does not
// see its packets (its number is easily foreseen, its token is not): the
// message goes on until the receiver has it whole. The token is drawn from
// no game state: the game's random numbers are left as they were.
TEST_F(LinkTest, AForgedAcknowledgementDoesNotEndAMessage) {
  Hub_Stations net;
  const auto links = Two_In_A_Game(net);
  Net_Link* const a = links.first;
  Net_Link* const b = links.second;
  net.Silence(b);
  const Bytes message = Pattern(12 * TP_PACKET_DATA, 4);
  Set_Random_Seed(1234);
  Send(a, 2, 70, message);
  EXPECT_EQ(Get_Random_Seed(), 1234u);
  LargeMessageHeader h{};
  h.messageNum = a->tpMessageStamp;
  h.sourceID = 2;
  for (const std::uint8_t burst : {TP_BURST_DONE, std::uint8_t{0}}) {
    h.burst = burst;
    for (const std::uint32_t token : {0u, 1u, 0xFFFFFFFFu}) {
      h.token = token;
      const Bytes forged = User_Pdu(2, 1, "Game", h, Bytes(TP_ACK_MAP, 1), USER_EVENT_ACK);
      net.hub().inject(Address_Of(a, 2), forged.data(), forged.size());
    }
  }
  net.Run(1);
  EXPECT_TRUE(Sending(a));
  net.Resume(b);
  ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(b).size() == 1 && !Sending(a); }, 10));
  EXPECT_EQ(net.Inbox(b)[0].data, message);
  EXPECT_TRUE(net.Lost(a).empty());
  EXPECT_TRUE(net.Lost(b).empty());
}

// A message of 12 packets (a first burst of 10, message id 90) from a
// station to another, the sender stopped (not pumped) once it started.
Bytes First_Burst_Then_Stop(Hub_Stations& net, Net_Link* from, int to, std::uint32_t seed) {
  const Bytes message = Pattern(12 * TP_PACKET_DATA, seed);
  Send(from, to, 90, message);
  net.Silence(from);
  return message;
}

// A message whose reception was dropped half way (its sender did not pump
// for longer than the receiver keeps an unfinished message) still arrives
// once the sender goes on: the receiver tells it which packets it holds.
TEST_F(LinkTest, AMessageDroppedHalfWayIsSentAgainInFull) {
  Hub_Stations net;
  const auto links = Two_In_A_Game(net);
  Net_Link* const a = links.first;
  Net_Link* const b = links.second;
  const Bytes message = First_Burst_Then_Stop(net, b, 1, 5);
  net.Run(1);
  ASSERT_TRUE(Receiving(a));
  ASSERT_TRUE(net.Run_Until([&] { return !Receiving(a); }, TP_PARTIAL_TICKS / 100.0 + 5));
  net.Resume(b);
  ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(a).size() == 1; }, 10));
  EXPECT_EQ(net.Inbox(a)[0].data, message);
  EXPECT_TRUE(net.Run_Until([&] { return !Sending(b); }, 5));
  EXPECT_TRUE(net.Lost(a).empty());
  EXPECT_TRUE(net.Lost(b).empty());
}

// A message under way from a station (its sender stopped for a while after
// the first burst) keeps what came of it while datagrams forged from the
// sender's place, again and again, start other messages under its numbers:
// the one it is sending, under another token, and the next one. Once the
// sender goes on, the message arrives whole.
TEST_F(LinkTest, AForgedMessageSetsNoPartOfARealOneAside) {
  Hub_Stations net;
  const auto links = Two_In_A_Game(net);
  Net_Link* const a = links.first;
  Net_Link* const b = links.second;
  const Bytes message = First_Burst_Then_Stop(net, a, 2, 6);
  net.Run(0.5);
  const std::uint32_t number = a->tpMessageStamp;
  const auto held = [&] {
    for (const Tp_Reception& r : b->tpReceptions[1]) {
      if (r.active && r.num == number && r.token == a->tpMessageToken) return r.numRecd;
    }
    return 0;
  };
  ASSERT_EQ(held(), TP_FIRST_BURST);
  const plat::net::Endpoint a_at = Address_Of(b, 1);
  for (int k = 0; k < 20; ++k) {
    for (const std::uint32_t forged_number : {number, number + 2}) {
      LargeMessageHeader h = Packet_Header(forged_number, 2 * TP_PACKET_DATA, 0, 1);
      h.token = a->tpMessageToken + 1;
      const Bytes forged = User_Pdu(1, 2, "Game", h, Bytes(TP_PACKET_DATA, 0xEE));
      net.hub().inject(a_at, forged.data(), forged.size());
    }
    net.Run(0.25);
  }
  EXPECT_EQ(held(), TP_FIRST_BURST);
  net.Resume(a);
  ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(b).size() == 1 && !Sending(a); }, 5));
  EXPECT_EQ(net.Inbox(b)[0].data, message);
  EXPECT_TRUE(net.Lost(a).empty());
  EXPECT_TRUE(net.Lost(b).empty());
}

// While a station sends a long message, datagrams forged from its place
// come four every twentieth of a second, each a message under its next
// number with a token of its own: its first packet, or all but the last of
// forty. The real message arrives whole (a message with packets held goes
// before forged first packets), or, if it keeps being set aside, its
// receiver is given up within the silence limit and the game told; the
// sender believes it delivered only when its receiver has it.
TEST_F(LinkTest, AFloodOfForgedMessagesLosesNoMessageUntold) {
  const struct {
    const char* name;
    int packets;  // forged of each message
    bool arrives;
  } cases[] = {{"first packets", 1, true}, {"all but the last", 39, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hub_Stations net;
    const auto links = Two_In_A_Game(net);
    Net_Link* const a = links.first;
    Net_Link* const b = links.second;
    Ten_Seconds_Of_Silence({a, b});
    const Bytes message = Pattern(40 * TP_PACKET_DATA, 8);
    Send(a, 2, 90, message);
    const std::uint64_t from = plat::clock::now_us();
    const std::uint32_t next = a->tpMessageStamp + 2;
    const plat::net::Endpoint a_at = Address_Of(b, 1);
    std::uint32_t token = a->tpMessageToken;
    ASSERT_TRUE(net.Run_Until(
        [&] {
          for (int k = 0; k < 4; ++k) {
            LargeMessageHeader h = Packet_Header(next, 40 * TP_PACKET_DATA, 0, 1);
            h.token = ++token;
            for (int p = 0; p < c.packets; ++p) {
              h.packetNum = static_cast<std::uint8_t>(p);
              const Bytes forged = User_Pdu(1, 2, "Game", h, Bytes(TP_PACKET_DATA, 0xEE));
              net.hub().inject(a_at, forged.data(), forged.size());
            }
          }
          return !Sending(a);
        },
        20));
    const double waited = static_cast<double>(plat::clock::now_us() - from) / 1e6;
    const bool arrived = net.Inbox(b).size() == 1 && net.Inbox(b)[0].data == message;
    EXPECT_EQ(a->tpLastSendSuccessful, arrived);
    if (c.arrives) {
      EXPECT_TRUE(arrived);
    }
    if (!arrived) {
      EXPECT_EQ(net.Lost(a), std::vector<std::uint16_t>{2});
      EXPECT_LE(waited, 13);
    }
  }
}

// A station of the game that keeps sending keep-alives and answers the
// game's greeting but never answers a message (a lobby member that does not
// speak the game) is given up after the silence limit like a silent one:
// the message to it ends, the sends after it go out, and a message to every
// station of the game reaches the others.
TEST_F(LinkTest, AReceiverThatNeverAnswersIsGivenUp) {
  Hub_Stations net;
  const auto links = Two_In_A_Game(net);
  Net_Link* const a = links.first;
  Net_Link* const b = links.second;
  Ten_Seconds_Of_Silence({a, b});
  Raw_Peer mute{net.hub().open()};
  const Every_Second speaking(&mute, 30, "Game", Greeting_Answer::kEchoed);
  net.Run(1.5);
  ASSERT_TRUE(Lists(a, 30));
  const std::uint64_t from = plat::clock::now_us();
  Send(a, 30, 50, Pattern(1000, 1));
  Send(a, 2, 51, Pattern(1000, 2));  // waits for the transport
  const double waited = static_cast<double>(plat::clock::now_us() - from) / 1e6;
  EXPECT_GE(waited, 9.9);
  EXPECT_LE(waited, 13);
  EXPECT_EQ(net.Lost(a), std::vector<std::uint16_t>{30});
  ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(b).size() == 1; }, 5));
  EXPECT_EQ(net.Inbox(b)[0].id, 51);
  // Heard again, it is a station of the game again; a message to every
  // station of the game waits for it no longer than for one.
  net.Run(2);
  ASSERT_TRUE(Lists(a, 30));
  const std::uint64_t all_from = plat::clock::now_us();
  Send(a, NET_EVERY_IN_GAME, 52, Pattern(2000, 3));
  ASSERT_TRUE(net.Run_Until([&] { return !Sending(a); }, 20));
  EXPECT_LE(static_cast<double>(plat::clock::now_us() - all_from) / 1e6, 12);
  ASSERT_EQ(net.Inbox(b).size(), 2u);
  EXPECT_EQ(net.Inbox(b)[1].id, 52);
}

// A station of the game that answers every packet of a message to it with
// a map that holds its first packet alone, the burst number of the packet
// echoed (a receiver whose reception of the message keeps starting over):
// it comes no nearer to the message, and however long it answers, it is
// given up at the silence limit and the game is told; the message is not
// taken as delivered.
TEST_F(LinkTest, AReceiverThatNeverHoldsMoreIsGivenUp) {
  Hub_Stations net;
  const auto links = Two_In_A_Game(net);
  Net_Link* const a = links.first;
  Ten_Seconds_Of_Silence({a});
  Raw_Peer stuck{net.hub().open()};
  Every_Second speaking(&stuck, 30, "Game", Greeting_Answer::kEchoed);
  int answered = 0;
  speaking.Other([&](const plat::net::Datagram& d) {
    PDUUserType u;
    LargeMessageHeader h;
    if (d.bytes.size() < PDU_USER_PAYLOAD_OFFSET + sizeof h) return;
    std::memcpy(&u, d.bytes.data(), sizeof u);
    if (u.header.PDUType != PDU_USER || u.userEventType != USER_EVENT_DATA_PACKET) return;
    std::memcpy(&h, d.bytes.data() + PDU_USER_PAYLOAD_OFFSET, sizeof h);
    LargeMessageHeader ack{};
    ack.messageNum = h.messageNum;
    ack.sourceID = 30;
    ack.burst = h.burst;
    ack.token = h.token;
    Bytes map(TP_ACK_MAP, 0);
    map[0] = 1;
    const Bytes pdu = User_Pdu(30, u.header.sourceHost, "Game", ack, map, USER_EVENT_ACK);
    stuck.port->send(d.from, pdu.data(), pdu.size());
    ++answered;
  });
  net.Run(1.5);
  ASSERT_TRUE(Lists(a, 30));
  const std::uint64_t from = plat::clock::now_us();
  Send(a, 30, 50, Pattern(40 * TP_PACKET_DATA, 1));
  ASSERT_TRUE(net.Run_Until([&] { return !Sending(a); }, 20));
  const double waited = static_cast<double>(plat::clock::now_us() - from) / 1e6;
  EXPECT_GT(answered, 300);
  EXPECT_FALSE(a->tpLastSendSuccessful);
  EXPECT_EQ(net.Lost(a), std::vector<std::uint16_t>{30});
  EXPECT_GE(waited, 9.9);
  EXPECT_LE(waited, 13);
}

// Keep-alives forged from a station's own address (its own port, as a raw
// socket could send them), once a second: under a new id, with another
// start time, and placing it in another game. Neither takes the station
// from the game: its messages flow on both ways and nobody is lost.
TEST_F(LinkTest, ForgedKeepAlivesFromAStationsPlaceDoNotDropIt) {
  const struct {
    const char* name;
    int id;
    std::uint32_t start;
    const char* game;
  } cases[] = {
      {"new id", 9, 200, "Game"}, {"restart", 2, 7, "Game"}, {"other game", 2, 200, "Other"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hub_Stations net;
    const auto links = Two_In_A_Game(net);
    Net_Link* const a = links.first;
    Net_Link* const b = links.second;
    const plat::net::Endpoint b_at = Address_Of(a, 2);
    const Bytes forged = Keep_Alive_Pdu(c.id, c.start, c.game);
    for (int round = 0; round < 10; ++round) {
      net.hub().inject(b_at, forged.data(), forged.size());
      Send(a, 2, static_cast<std::uint16_t>(60 + round), Pattern(800, 1));
      Send(b, 1, static_cast<std::uint16_t>(70 + round), Pattern(800, 2));
      net.Run(1);
    }
    ASSERT_TRUE(
        net.Run_Until([&] { return net.Inbox(a).size() == 10 && net.Inbox(b).size() == 10; }, 10));
    EXPECT_TRUE(net.Lost(a).empty());
    EXPECT_TRUE(Lists(a, 2));
    EXPECT_EQ(Address_Of(a, 2), b_at);
    EXPECT_FALSE(Lists(a, 9));
    Use_Net_Link use(a);
    EXPECT_EQ(hostInDescStation(2)->stationinittime, 200u);
  }
}

// A message delivered and then seen again (its sender missed the
// acknowledgement) is acknowledged, never handed over twice, also when a
// forged keep-alive claims its sender started again in between. A station
// that did start again, and says so for a while, is heard from its first
// message on.
TEST_F(LinkTest, ARestartIsBelievedOnlyOnceItHolds) {
  Hub_Stations net;
  Net_Link* a = net.Add();
  Raw_Peer peer = Lobby_Station_Five(net, a);
  ASSERT_TRUE(Lists(a, 5));
  const Bytes ka = Keep_Alive_Pdu(5, 50, "JUX2\xEC");
  const Bytes once = User_Pdu(5, 1, "JUX2\xEC", Packet_Header(10, 4, 0, 5), Bytes(4, 1));
  peer.Broadcast(once.data(), once.size());
  net.Run(0.5);
  ASSERT_EQ(net.Inbox(a).size(), 1u);
  const Bytes restart = Keep_Alive_Pdu(5, 999, "JUX2\xEC");
  net.hub().inject(peer.port->local(), restart.data(), restart.size());
  net.Run(0.5);
  peer.Broadcast(ka.data(), ka.size());
  peer.Broadcast(once.data(), once.size());
  net.Run(0.5);
  EXPECT_EQ(net.Inbox(a).size(), 1u);
  // The station started again: its keep-alives say so from now on, and its
  // message numbers begin anew.
  for (int i = 0; i < 4; ++i) {
    peer.Broadcast(restart.data(), restart.size());
    net.Run(1);
  }
  const Bytes fresh = User_Pdu(5, 1, "JUX2\xEC", Packet_Header(2, 4, 0, 5), Bytes(4, 2));
  peer.Broadcast(fresh.data(), fresh.size());
  net.Run(0.5);
  ASSERT_EQ(net.Inbox(a).size(), 2u);
  EXPECT_EQ(net.Inbox(a)[1].data, Bytes(4, 2));
}

// Strangers, each at a socket of its own with an id of its own, claim the
// name of a game in play (closed to newcomers) five times a second, one of
// them with an open count above the game's, and send its stations lines as
// a station of it would. They are no stations of the game: it counts its
// own two and stays closed, messages to every station of the game wait for
// none of them, and their lines never reach the game.
TEST_F(LinkTest, StrangersClaimingTheNameOfAGameInPlayAreNoStationsOfIt) {
  Hub_Stations net;
  const auto links = Two_In_A_Game(net);
  Net_Link* const a = links.first;
  Net_Link* const b = links.second;
  {
    Use_Net_Link use(a);
    Net_Disable_New_Players();
  }
  net.Run(2);
  std::vector<Raw_Peer> strangers;
  for (int k = 0; k < 8; ++k) strangers.push_back(Raw_Peer{net.hub().open()});
  const Crowd crowd(
      &strangers,
      [](Raw_Peer& p, int k) {
        p.Keep_Alive(40 + k, 1, "Game", k == 0 ? 3 : 1);
        static std::uint32_t number = 10;
        const Bytes line = User_Pdu(40 + k, NET_EVERY_IN_GAME, "Game",
                                    Packet_Header(++number, 20, 0, 40 + k), Bytes(20, 1));
        p.Broadcast(line.data(), line.size());
      },
      200000);
  net.Run(2);
  for (Net_Link* s : {a, b}) {
    Use_Net_Link use(s);
    std::uint8_t users[NET_MAXIMUM_STATIONS] = {};
    EXPECT_EQ(Net_Get_Users(users), 2);
    EXPECT_EQ(users[0], 1);
    EXPECT_EQ(users[1], 2);
    EXPECT_EQ(Net_Get_Player_Count(), 2);
    EXPECT_EQ(Net_New_Players_Enabled(), 0);
  }
  const std::uint64_t start = plat::clock::now_us();
  for (int m = 0; m < 3; ++m) {
    Send(a, NET_EVERY_IN_GAME, static_cast<std::uint16_t>(50 + m),
         Pattern(600, static_cast<std::uint32_t>(m)));
  }
  ASSERT_TRUE(net.Run_Until([&] { return net.Inbox(b).size() == 3 && !Sending(a); }, 5));
  EXPECT_LT(plat::clock::now_us() - start, 5000000u);
  EXPECT_EQ(net.Inbox(b)[2].data, Pattern(600, 2));
  EXPECT_TRUE(net.Inbox(a).empty());
  EXPECT_TRUE(net.Lost(a).empty());
  EXPECT_TRUE(net.Lost(b).empty());
}

}  // namespace
