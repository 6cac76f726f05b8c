// The packets of the network link as they travel, one per UDP datagram:
// little-endian, packed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int NET_MAXIMUM_STATIONS = 64;
constexpr std::uint16_t NET_EVERY_STATION = 0x7fff;  // every station heard
constexpr std::uint16_t NET_EVERY_IN_GAME = 0x7ffe;  // every station of this game
constexpr std::uint16_t NET_NO_STATION_ID = 0xffff;  // an assert's source
constexpr int NET_GAME_NAME_LENGTH = 10;
// The lobby's game name: "JUX2" and the byte 236, five bytes compared and
// sent.
inline constexpr char netLobby[NET_GAME_NAME_LENGTH] = {'J', 'U', 'X', '2',
                                                        static_cast<char>(0xEC)};

// A game name in its fixed field: the name's first bytes, the rest zero; a
// name of the field's full width travels without a terminator.
inline void Copy_Game_Name_Field(char (&field)[NET_GAME_NAME_LENGTH], const char* name) {
  std::memset(field, 0, sizeof field);
  if (name != nullptr) std::memcpy(field, name, strnlen(name, sizeof field));
}

// PDU types.
constexpr std::uint16_t PDU_KEEP_ALIVE = 64;
constexpr std::uint16_t PDU_KEEP_ALIVE_REQUEST = 66;
constexpr std::uint16_t PDU_ASSERT_STATION = 67;
constexpr std::uint16_t PDU_USER = 99;
// User event types.
constexpr std::uint16_t USER_EVENT_MIN = 100;
constexpr std::uint16_t USER_EVENT_GAME = 101;
// A transport packet and its acknowledgement carry the sender's token for
// the message (LargeMessageHeader::token); the older form of the two,
// without it, is refused.
constexpr std::uint16_t USER_EVENT_DATA_PACKET = 1971;
constexpr std::uint16_t USER_EVENT_ACK = 1984;
constexpr std::uint16_t USER_EVENT_UNTOKENED_DATA_PACKET = 1970;
constexpr std::uint16_t USER_EVENT_UNTOKENED_ACK = 1983;
// A station that names this station's game is one of it only once it has
// answered this station's greeting there: the greeting carries a token (a
// NetGreeting) that the answer echoes. A stranger whose keep-alives borrow
// a game's name, and answers nothing, is no machine of the game.
constexpr std::uint16_t USER_EVENT_GREETING = 1990;
constexpr std::uint16_t USER_EVENT_GREETING_ANSWER = 1991;

constexpr int PDU_USER_PAYLOAD_OFFSET = 32;
constexpr int NET_MAX_RECORD = 500;  // a PDU and its 4-byte record head

// Transport.
constexpr int TP_PACKET_DATA = 338;
constexpr int TP_HEADER_SIZE = 16;  // sizeof(LargeMessageHeader)
// A PDU's payload: a transport packet, header and data, at the most.
constexpr int PDU_MAX_USER_PAYLOAD = TP_HEADER_SIZE + TP_PACKET_DATA;
constexpr int TP_MAX_MESSAGE = 32768;
constexpr int TP_MAX_PACKETS = 97;  // 32,768 / 338, rounded up
constexpr int TP_ACK_MAP = 248;
constexpr std::uint8_t TP_BURST_DONE = 255;
// A receiver remembers the numbers of a source's last messages received
// whole, and takes a new message only when its number lies within this
// many of the window's middle, which follows the source's messages: a sound
// sender's number grows by two for each message it sends, to whichever
// station, so millions of them fit.
constexpr int TP_REMEMBERED_MESSAGES = 8;
constexpr std::uint32_t TP_NUMBER_WINDOW = 1u << 24;
// The window follows a source at a sound sender's pace at the most: its
// middle moves ahead with the messages taken by no more than this many
// numbers a second, and this many at once after a pause. A sound sender
// never outruns it by the window; datagrams from a forged place that step
// ahead, each within reach of the one before, move it no faster, so the
// station's own numbers stay in reach for many hours of forging.
constexpr std::uint32_t TP_WINDOW_PACE = 256;
// Messages being received from one source at once (a sound sender's one
// and those a forged place started under its numbers).
constexpr int TP_RECEPTIONS_PER_SOURCE = 4;
constexpr std::uint32_t TP_WINDOW_LEAP = 4096;

#pragma pack(push, 1)
struct PDUHeaderType {
  std::uint16_t PDUType;
  std::uint16_t PDULength;
  std::uint16_t sourceHost;
  std::uint16_t destinationType;
  char gameName[NET_GAME_NAME_LENGTH];
  std::uint32_t network;
  std::uint32_t network_node1;
  std::uint16_t network_node2;
};
struct PDUUserType {
  PDUHeaderType header;
  std::uint16_t userEventType;  // the payload follows at 32
};
struct PDUKeepAliveType {
  PDUHeaderType header;
  std::uint16_t open;
  std::uint32_t commInitTime;
};
struct PDUAssertStationType {
  PDUHeaderType header;
  std::uint32_t startTime;
  std::uint32_t stationId;
};
struct LargeMessageHeader {
  std::uint32_t messageNum;
  std::uint16_t totalBytes;
  std::uint8_t packetNum;
  std::uint8_t totalPackets;
  std::uint8_t sourceID;
  std::uint16_t userType;
  std::uint8_t burst;
  // Drawn by the sender for each message from no game state, and echoed
  // in every acknowledgement of it: one that does not echo it is no
  // receiver's (a forged source address cannot end a message early).
  std::uint32_t token;
};
struct NetGreeting {
  std::uint32_t token;
};
#pragma pack(pop)

static_assert(sizeof(PDUHeaderType) == 28);
static_assert(offsetof(PDUHeaderType, gameName) == 8);
static_assert(offsetof(PDUHeaderType, network) == 18);
static_assert(offsetof(PDUHeaderType, network_node2) == 26);
static_assert(sizeof(PDUUserType) == 30 && offsetof(PDUUserType, userEventType) == 28);
static_assert(sizeof(PDUKeepAliveType) == 34 && offsetof(PDUKeepAliveType, commInitTime) == 30);
static_assert(sizeof(PDUAssertStationType) == 36 &&
              offsetof(PDUAssertStationType, stationId) == 32);
static_assert(sizeof(NetGreeting) == 4);
static_assert(sizeof(LargeMessageHeader) == TP_HEADER_SIZE);
static_assert(offsetof(LargeMessageHeader, sourceID) == 8);
static_assert(offsetof(LargeMessageHeader, userType) == 9);
static_assert(offsetof(LargeMessageHeader, burst) == 11);
static_assert(offsetof(LargeMessageHeader, token) == 12);
constexpr int TP_ACK_PAYLOAD = TP_HEADER_SIZE + TP_ACK_MAP;  // 264
static_assert(PDU_USER_PAYLOAD_OFFSET + PDU_MAX_USER_PAYLOAD + 4 <= NET_MAX_RECORD);
