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
// The station of the id at the place, refreshed, or newly listed; null when
// another place holds the id in the game named (or it is this station's).
DosStationDesc* AddHostToDescStation(int id, std::uint32_t start_time, std::uint8_t open,
                                     const char* game_name, const plat::net::Endpoint& address);
void AddThisHostToDescStation(int id, std::uint32_t start_time, const char* game_name);
// Every listed station of the id; with an address, the one at that place.
void RemoveHostFromDescStation(int id);
void RemoveHostFromDescStation(int id, const plat::net::Endpoint& address);
// The smallest id above id that no listed station holds; 65 when none.
int GetTempStationID(int id);
// The station this one knows by the id: itself, else the one of its game,
// else the first listed. Within a game an id names one place; stations of
// other games (or of the lobby) may each hold it at a place of their own,
// so that a claim from outside a game keeps nobody from it.
DosStationDesc* hostInDescStation(int id);
// The station of the id that speaks from the place (null: none).
DosStationDesc* Station_At(int id, const plat::net::Endpoint& address);
// A station other than the one at the place that holds the id in the game
// named (this station's own entry included), or null. In this station's
// game (outside the lobby) only a station of it holds an id: one that has
// not answered its greeting there holds none against another that may.
DosStationDesc* Id_Held_Elsewhere(int id, const char* game_name,
                                  const plat::net::Endpoint& address);
DosStationDesc* Own_Station();

// The older of two stations: the smaller start time, and between equal
// ones the smaller endpoint (the larger moves).
bool Station_Is_Older(std::uint32_t start_a, const plat::net::Endpoint& a, std::uint32_t start_b,
                      const plat::net::Endpoint& b);
// Game names compare over 10 bytes at most.
bool Same_Game_Name(const char* a, const char* b);
// Whether the listed station's keep-alives name this station's game and it
// was let in.
bool Named_In_This_Game(const DosStationDesc& s);
// Whether the listed station is one of this station's game: named in it and,
// outside the lobby, it answered this station's greeting there.
bool Of_This_Game(const DosStationDesc& s);
// The station must answer a greeting again before it counts (it changed
// games, or this station did).
void Forget_Greeting(DosStationDesc& s);
