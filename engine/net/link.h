// The state of one machine's network link, one object per station, so that
// a test can run many stations in one process (each pumped with its object
// selected). The program has one, selected from the start.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/modem/modem_state.h"
#include "engine/net/records.h"
#include "platform/net.h"

struct NetStationDesc {
  std::uint8_t stationId = 0;
  std::uint8_t open = 0;
  char gameId[NET_GAME_NAME_LENGTH] = {};
  std::uint32_t network = 0;
  std::uint32_t network_node1 = 0;
  std::uint16_t network_node2 = 0;
};

// A station heard (or this one): its id, game and open byte, when it was
// last heard (clock ticks), its start time (seconds) and the endpoint its
// datagrams come from, which is its address whatever it reports.
struct DosStationDesc {
  NetStationDesc desc;
  std::uint32_t lastKeepAliveMsg = 0;
  std::uint32_t stationinittime = 0;
  plat::net::Endpoint address;
  bool own = false;
  // Its keep-alives name this station's game, but it came to the name once
  // the game was closed to newcomers without the game's word that it was
  // closed: no station of the game (a stranger that borrows the name).
  bool outside = false;
  // It answered this station's greeting in this station's game (the token
  // of the greeting sent it, 0 before one, and the link time it went).
  bool greeted = false;
  std::uint32_t greetingToken = 0;
  std::uint32_t greetingSent = 0;
  // A restart (another start time) or a move out of this station's game
  // that its keep-alives announce: believed once they have held to it for
  // a while with none saying otherwise (one forged packet is not enough).
  bool changePending = false;
  std::uint32_t pendingStart = 0;
  char pendingGame[NET_GAME_NAME_LENGTH] = {};
  std::uint32_t pendingSince = 0;
};

// A complete message: (sender id, message id, length, data); the data stays
// valid until the callback returns.
using Net_Receive_Callback = void (*)(std::uint16_t sender, std::uint16_t message_id,
                                      std::uint16_t length, const std::uint8_t* data);
// A peer was lost: it left (or fell silent) while a message to it waited, or
// the line closed. Never fatal; the message is dropped.
using Net_Lost_Callback = void (*)(std::uint16_t peer);
// Asked at each step of a send that waits on the link (for the transport
// to be free, or for a modem packet's confirmation), with the link time the
// wait began (the same at every step of one wait; a modem message waits
// once for each of its packets) and the ticks it has waited: true ends the
// wait, the message dropped (the game left what it was sending for).
using Net_Give_Up_Check = bool (*)(std::uint32_t since, std::uint32_t waited_ticks);

// A message being received from one source: its number, length, game
// message id, the packets in, the highest burst seen, the link time its last
// packet came, and its bytes (packet n at n x 338).
struct Tp_Reception {
  bool active = false;
  std::uint32_t num = 0;
  std::uint16_t totalBytes = 0;
  std::uint8_t totalPackets = 0;
  std::uint16_t userType = 0;
  // The sender's token for the message: packets of its number with another
  // are not of it.
  std::uint32_t token = 0;
  std::array<bool, 256> packetsReceived{};
  std::int32_t numRecd = 0;
  std::uint8_t burst = 0;
  std::uint32_t lastPacket = 0;
  // The earliest link time the next answer to a repeated packet goes.
  std::uint32_t repeatAckClock = 0;
  std::vector<std::uint8_t> buffer;
};

struct NetGameData {
  char name[NET_GAME_NAME_LENGTH] = {};
  std::uint8_t open = 0;
};
constexpr int NET_MAX_GAMES = 16;

struct Net_Link {
  // Stations (the datagram port stands for the network kernel).
  std::unique_ptr<plat::net::Datagram_Port> port;
  std::vector<DosStationDesc> stations;  // ascending id
  std::int32_t MultiPlayerStatus = 0;
  std::int32_t inCommsInit = 0;
  std::uint16_t thisHost = 0;

  // PDUs and keep-alives.
  char globalGameID[20] = {};
  std::uint32_t commsInitTime = 0;
  std::uint32_t keepAliveTime = 0;
  std::uint32_t checkAliveTime = 0;
  // The silence that drops a station (ticks; 0: the link's own), and the
  // link time of the last pump step.
  std::uint32_t silenceTicks = 0;
  std::uint32_t lastPumpTime = 0;
  std::uint16_t maxPayload = 0;
  bool comInitialized = false;
  // This station's id is heard by the game: another station of it has
  // spoken to it under that id, and no later claim takes the id away.
  bool ownIdHeard = false;
  // The places of this station's game, whose datagrams the port takes
  // first (as last told to the port).
  std::vector<plat::net::Endpoint> gamePlaces;
  // Stations whose id was claimed from another place, each logged once.
  std::vector<std::pair<std::uint16_t, plat::net::Endpoint>> forgedClaims;

  // Transport, sending side.
  bool tpInitialized = false;
  std::vector<std::uint8_t> tpFullSendBuffer;
  std::int32_t tpMessageLength = 0;
  std::uint16_t tpDestID = 0;
  std::uint16_t tpCurrentUserType = 0;
  bool tpSending = false;
  std::uint32_t tpMessageStamp = 0;
  // The message's token, drawn as it starts (LargeMessageHeader::token).
  std::uint32_t tpMessageToken = 0;
  std::int32_t tpTotalPackets = 0;
  std::int32_t tpSendPosition = 0;
  std::uint32_t tpSendClock = 0;
  std::uint32_t tpTimerValue = 0;
  bool tpSendImmediateBurst = false;
  std::uint8_t tpBurstNum = 0;
  bool tpLastSendSuccessful = false;
  std::array<std::array<bool, NET_MAXIMUM_STATIONS + 1>, 256> tpSentPackets{};
  std::array<bool, NET_MAXIMUM_STATIONS + 1> tpAckFlags{};
  // Per station: the most packets of the message its maps held, and the
  // link time it last came nearer to the message (held more, or confirmed
  // it whole; the message's start until it does). A receiver that comes no
  // nearer as long as the silence limit is given up.
  std::array<std::uint8_t, NET_MAXIMUM_STATIONS + 1> tpMostHeld{};
  std::array<std::uint32_t, NET_MAXIMUM_STATIONS + 1> tpLastAck{};
  std::vector<std::uint8_t> tpReceivers;

  // Transport, receiving side: each source's messages on their own, so
  // that a sender that never completes its message holds up no other. A
  // sound sender sends one message at a time; a source has a few places
  // for messages being received all the same, each known by its number and
  // its token, so that a packet forged from the source's place under a
  // number of its own starts a message beside the real one (which of them
  // a new one sets aside: Place_For_New_Message).
  std::uint16_t tpReceptionBufferSize = 0;
  std::array<std::array<Tp_Reception, TP_RECEPTIONS_PER_SOURCE>, NET_MAXIMUM_STATIONS + 1>
      tpReceptions{};
  bool tpBlockReceiving = false;
  // The source whose complete message the game is being handed (0 none),
  // and the place that message is in.
  std::uint8_t tpHandingSource = 0;
  std::uint8_t tpHandingPlace = 0;
  // Per source: the last messages received whole from it, the latest first
  // (number 0: none), and the start time of the station that sent them. A
  // message is its number and its token: a packet of a number taken before
  // under another token is not that message (a datagram forged from the
  // source's place may have taken the number first).
  struct Tp_Delivered {
    std::uint32_t num = 0;
    std::uint32_t token = 0;
  };
  std::array<std::array<Tp_Delivered, TP_REMEMBERED_MESSAGES>, NET_MAXIMUM_STATIONS + 1>
      tpOldMessages{};
  std::array<std::uint32_t, NET_MAXIMUM_STATIONS + 1> tpOldStart{};
  // Per source: the number its window of new messages lies around, how far
  // that may still move ahead and the link time the allowance was counted
  // at (Receive_Packet).
  std::array<std::uint32_t, NET_MAXIMUM_STATIONS + 1> tpNumberAnchor{};
  std::array<std::uint32_t, NET_MAXIMUM_STATIONS + 1> tpAnchorAllowance{};
  std::array<std::uint32_t, NET_MAXIMUM_STATIONS + 1> tpAnchorTime{};
  std::uint32_t tpAckClockValue = 0;
  // Stations heard speaking the link's earlier form, each told of once.
  std::array<bool, NET_MAXIMUM_STATIONS + 1> tpUntokenedTold{};

  // The API.
  std::int32_t connection_type = -1;
  std::int32_t netInitialized = 0;
  std::int32_t netGameOpen = 0;
  std::array<NetGameData, NET_MAX_GAMES> netGameList{};
  std::int32_t numCurrentGames = 0;
  bool reentrant = false;
  std::uint8_t connected_to_id = 0;
  Net_Receive_Callback userRecFunc = nullptr;
  Net_Lost_Callback lostFunc = nullptr;
  Net_Give_Up_Check giveUpCheck = nullptr;
  // Sends made while a message is handled, sent at the next pump step.
  struct Queued_Send {
    std::int32_t dest;
    std::uint16_t id;
    std::vector<std::uint8_t> data;
  };
  std::deque<Queued_Send> queuedSends;
  // Queued sends the link refused when their turn came, not yet taken by
  // the game (Net_Take_Refused_Sends).
  std::uint32_t queuedRefused = 0;
  // Where the next port comes from (tests: a hub); null: a UDP port. Tests
  // may put it behind a shim.
  plat::net::Hub* hub = nullptr;
  bool useShim = false;
  plat::net::Shim_Options shim;
  // The serial link.
  Modem_State modem;
  // The calendar second the next ComInit takes as its start time (tests);
  // 0: the platform's calendar clock.
  std::uint32_t startTimeOverride = 0;
};

// The selected link: every operation of the link layers works on it.
extern Net_Link* net_link;
inline Net_Link& L() {
  return *net_link;
}

// Selects a link for the life of the object and the previous one after.
class Use_Net_Link {
 public:
  explicit Use_Net_Link(Net_Link* link) : previous_(net_link) { net_link = link; }
  ~Use_Net_Link() { net_link = previous_; }
  Use_Net_Link(const Use_Net_Link&) = delete;
  Use_Net_Link& operator=(const Use_Net_Link&) = delete;

 private:
  Net_Link* previous_;
};

// Link time: hundredths of a second of the platform clock.
constexpr std::uint64_t NET_CLOCK_TICK_US = 10000;
std::uint32_t Net_Clock();
// Idles until link time tick, or until a datagram comes: nothing of the
// link is due before then but what the others send.
void Net_Idle_Until(std::uint32_t tick);
// Whether the game gives up a send that has waited on the link since the
// link time given (Net_Give_Up_Check).
bool Net_Send_Given_Up(std::uint32_t since);
