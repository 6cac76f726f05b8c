// Stations: every machine on the network holds an id 1..64 that no other
// station holds, and keeps the list of stations heard, sorted by id. PDUs
// travel one per datagram through the link's datagram port.
#pragma once
#include <cstdint>

#include "engine/net/link.h"

struct NetOpenRequest {
  std::int32_t stationId = 0;  // result: 0 when no id could be had
  char gameId[NET_GAME_NAME_LENGTH] = {};
  std::int32_t maxMessageSize = 0;
};
struct NetSendRequest {
  std::int32_t messageDestination = 0;
  const std::uint8_t* messageDataBuffer = nullptr;
  std::int32_t messageDataCount = 0;
  std::int32_t messagePriority = 0;
};
struct NetPollRequest {
  std::int32_t messageOriginator = 0;
  std::uint8_t* messageDataBuffer = nullptr;
  std::int32_t messageBufferSize = 0;
  std::int32_t messageDataCount = 0;  // result
  std::int32_t messageCount = 0;
  plat::net::Endpoint from;  // result: where the datagram came from
};

// Ticks of listening before an id is chosen, spacing and number of asserts.
constexpr std::uint32_t NET_LISTEN_TICKS = 500;
constexpr std::uint32_t NET_ASSERT_SPACING = 50;
constexpr int NET_ASSERTS = 5;

// The link's datagram port takes the network kernel's place: loading the
// kernel opens the port (true when it is open), the presence test asks
// whether it is open, and this station's network address is the port's
// address (network) and port number (first node word; the second is 0).
bool Load_Kernel();
bool IPX_Present();
void Get_Network_Address(std::uint32_t* network, std::uint32_t* node1, std::uint16_t* node2);

int NetOpen(NetOpenRequest* request);
int StartNovellConnection(NetOpenRequest* request);
// -2 for a missing request or a record over 500 bytes (data + 4).
int NetSend(const NetSendRequest* request);
// 3 when a PDU was moved into the request's buffer, else 0.
int NetPoll(NetPollRequest* request);
int NetEnd();
// Acquires an id (0 when every id is held).
int EnterNet();
void SendAssertStationPDU(int id);
DosStationDesc* AddHostToDescStation(int id, std::uint32_t start_time, std::uint8_t open,
                                     const char* game_name, const plat::net::Endpoint& address);
void AddThisHostToDescStation(int id, std::uint32_t start_time, const char* game_name);
void RemoveHostFromDescStation(int id);
// The smallest id above id that no listed station holds; 65 when none.
int GetTempStationID(int id);
DosStationDesc* hostInDescStation(int id);
DosStationDesc* Own_Station();

// The older of two stations: the smaller start time, and between equal
// ones the smaller endpoint (the larger moves).
bool Station_Is_Older(std::uint32_t start_a, const plat::net::Endpoint& a, std::uint32_t start_b,
                      const plat::net::Endpoint& b);
// Game names compare over 10 bytes at most.
bool Same_Game_Name(const char* a, const char* b);
