/*
 * Keeps the list of stations heard on the network and the port the link speaks through, all held
 * in L(). StartNovellConnection opens the port, drops stale datagrams, empties the list and runs
 * EnterNet, which listens for keep-alives and then asserts the lowest free id until enough asserts
 * pass unchallenged, then lists this station as its own. The list stays sorted by id; one id may
 * be listed more than once, under different addresses or games. NetSend sends to one listed
 * station of this game or broadcasts, and NetPoll hands back one datagram of a PDU's possible
 * size.
 */
#include "engine/net/station.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/net/debuglog.h"
#include "engine/net/pdu.h"

// Older means started earlier; equal start times are settled by the endpoints' ordering.
bool Station_Is_Older(std::uint32_t start_a, const plat::net::Endpoint& a, std::uint32_t start_b,
                      const plat::net::Endpoint& b) {
  if (start_a != start_b) return start_a < start_b;
  return a < b;
}

bool Same_Game_Name(const char* a, const char* b) {
  // strncmp stops at a zero or at the field's width, so a full-width name without a terminator
  // still compares within its field.
  return std::strncmp(a, b, NET_GAME_NAME_LENGTH) == 0;
}

bool Named_In_This_Game(const DosStationDesc& s) {
  return Same_Game_Name(s.desc.gameId, L().globalGameID) && !s.outside;
}

bool Of_This_Game(const DosStationDesc& s) {
  // A station named in this game counts only when it is this one, has answered a greeting, or when
  // this game is the lobby, where no greeting is asked.
  return Named_In_This_Game(s) &&
         (s.own || s.greeted || Same_Game_Name(L().globalGameID, netLobby));
}

void Forget_Greeting(DosStationDesc& s) {
  s.greeted = false;
  s.greetingToken = 0;
  s.greetingSent = 0;
}

int NetOpen(NetOpenRequest* request) {
  // The result is always 0; the id won comes back in request->stationId.
  if (L().MultiPlayerStatus == 1) StartNovellConnection(request);
  return 0;
}

bool Load_Kernel() {
  // A port already open is kept, so calling this again opens nothing.
  if (L().port) return true;
  L().port = L().hub != nullptr ? L().hub->open() : plat::net::open_udp(plat::net::udp_options());
  if (!L().port) {
    OutputDebugString("Network port will not open.\n");
    return false;
  }
  if (L().useShim) L().port = plat::net::shim(std::move(L().port), L().shim);
  return true;
}

bool IPX_Present() {
  return L().port != nullptr;
}

void Get_Network_Address(std::uint32_t* network, std::uint32_t* node1, std::uint16_t* node2) {
  // Without a port the address is a default endpoint; node1 carries the port and node2 is always
  // zero.
  const plat::net::Endpoint own = L().port ? L().port->local() : plat::net::Endpoint{};
  *network = own.address;
  *node1 = own.port;
  *node2 = 0;
}

int StartNovellConnection(NetOpenRequest* request) {
  // The id stays 0 when the port will not open.
  request->stationId = 0;
  if (!Load_Kernel()) return 0;
  // What arrived before this start is stale.
  plat::net::Datagram stale;
  while (L().port->receive(&stale)) {
  }
  L().inCommsInit = 1;
  L().stations.clear();
  // EnterNet gives 0 when no id could be won.
  request->stationId = EnterNet();
  L().inCommsInit = 0;
  return 0;
}

int NetSend(const NetSendRequest* request) {
  // The data plus the 4-byte record head must fit NET_MAX_RECORD: 496 bytes pass, 497 give -2.
  if (request == nullptr || request->messageDataCount + 4 > NET_MAX_RECORD ||
      request->messageDataCount < 0) {
    return -2;
  }
  if (L().MultiPlayerStatus != 1 || !L().port) return 0;
  const auto* data = request->messageDataBuffer;
  const auto size = static_cast<std::size_t>(request->messageDataCount);
  int dest = request->messageDestination;
  // A single destination is sent to directly only when it is listed as another station of this
  // game; an unknown id, or one of another game, is broadcast instead.
  if (dest != NET_EVERY_STATION && dest != NET_EVERY_IN_GAME) {
    const DosStationDesc* s = hostInDescStation(dest);
    if (s != nullptr && !s->own && Of_This_Game(*s)) {
      L().port->send(s->address, data, size);
      return 0;
    }
  }
  L().port->broadcast(data, size);
  return 0;
}

int NetPoll(NetPollRequest* request) {
  if (L().MultiPlayerStatus != 1 || !L().port) return 0;
  plat::net::Datagram d;
  // Datagrams of the wrong size are skipped; the first one taken returns 3, and an empty port
  // returns 0.
  while (L().port->receive(&d)) {
    // No PDU is shorter than its header or longer than a record holds.
    if (d.bytes.size() < sizeof(PDUHeaderType) || d.bytes.size() + 4 > NET_MAX_RECORD ||
        d.bytes.size() > static_cast<std::size_t>(request->messageBufferSize)) {
      continue;
    }
    std::memcpy(request->messageDataBuffer, d.bytes.data(), d.bytes.size());
    request->messageDataCount = static_cast<std::int32_t>(d.bytes.size());
    request->from = d.from;
    return 3;
  }
  return 0;
}

int NetEnd() {
  L().port.reset();
  L().stations.clear();
  L().gamePlaces.clear();
  return 0;
}

void SendAssertStationPDU(int id) {
  PDUAssertStationType pdu{};
  pdu.header.PDUType = PDU_ASSERT_STATION;
  pdu.header.PDULength = sizeof pdu;
  // The source is no id, since none is held yet; the start time lets rivals for the id judge which
  // station is older.
  pdu.header.sourceHost = NET_NO_STATION_ID;
  pdu.header.destinationType = NET_EVERY_STATION;
  std::memcpy(pdu.header.gameName, L().globalGameID, NET_GAME_NAME_LENGTH);
  pdu.startTime = L().commsInitTime;
  pdu.stationId = static_cast<std::uint32_t>(id);
  NetSendRequest request;
  request.messageDestination = NET_EVERY_STATION;
  request.messageDataBuffer = reinterpret_cast<const std::uint8_t*>(&pdu);
  request.messageDataCount = sizeof pdu;
  NetSend(&request);
}

namespace {

// While a station starts, a place speaks for one station as it does in
// play: the first id heard from a place (in its keep-alives, and apart from
// them in its claims) is the one it holds; another id from the same place
// is not believed, so that one program cannot hold every id or push the
// newcomer from id to id.
class Place_Ids {
 public:
  // Whether the place may speak for this id.
  bool Speaks_For(const plat::net::Endpoint& place, int id) {
    // The first id a place names binds it: if place P names 3 and then 5, 5 is refused while 3
    // stays accepted.
    for (const auto& [at, held] : held_) {
      if (at == place) return held == id;
    }
    held_.emplace_back(place, id);
    return true;
  }

 private:
  std::vector<std::pair<plat::net::Endpoint, int>> held_;
};

}  // namespace

int EnterNet() {
  std::uint8_t buffer[NET_MAX_RECORD];
  NetPollRequest poll;
  poll.messageDataBuffer = buffer;
  poll.messageBufferSize = sizeof buffer;
  const plat::net::Endpoint own = L().port->local();
  PDUKeepAliveType ka;
  PDUAssertStationType claim;
  Place_Ids stations;
  Place_Ids claims;

  // Listen: every keep-alive adds its station; no two stations heard keep
  // one start time.
  const std::uint32_t start = Net_Clock();
  // Listens for NET_LISTEN_TICKS, idling between polls rather than spinning.
  while (Net_Clock() - start < NET_LISTEN_TICKS) {
    while (NetPoll(&poll) == 3) {
      if (Parse_Keep_Alive(buffer, poll.messageDataCount, &ka) &&
          stations.Speaks_For(poll.from, ka.header.sourceHost)) {
        AddHostToDescStation(ka.header.sourceHost, ka.commInitTime,
                             static_cast<std::uint8_t>(ka.open), ka.header.gameName, poll.from);
        // Moving this station's start time off one heard keeps every start time distinct, so
        // Station_Is_Older rarely falls back to addresses.
        if (ka.commInitTime == L().commsInitTime) ++L().commsInitTime;
      }
    }
    Net_Idle_Until(start + NET_LISTEN_TICKS);
  }

  // Assert the lowest free id until five asserts pass without a clash. An
  // id held by a station heard, or claimed by an older one, is given up for
  // the next free one above it.
  int id = GetTempStationID(0);
  int sent = 0;
  // Set one tick beyond the spacing so the first assert goes out at once.
  std::uint32_t last = Net_Clock() - NET_ASSERT_SPACING - 1;
  // A bound on the whole contest: enough time for every id up to 64, plus one, to run its asserts
  // with a little slack per spacing.
  const std::uint32_t give_up =
      Net_Clock() + (NET_MAXIMUM_STATIONS + 1) * NET_ASSERTS * (NET_ASSERT_SPACING + 2);
  while (sent < NET_ASSERTS) {
    // The signed difference keeps the deadline right across clock wrap; an id above 64 means none
    // is free.
    if (id > NET_MAXIMUM_STATIONS || static_cast<std::int32_t>(Net_Clock() - give_up) > 0) {
      return 0;
    }
    if (Net_Clock() - last > NET_ASSERT_SPACING) {
      SendAssertStationPDU(id);
      ++sent;
      last = Net_Clock();
      // The loop ends as soon as the last assert is sent.
      if (sent == NET_ASSERTS) break;
    }
    while (NetPoll(&poll) == 3) {
      if (Parse_Keep_Alive(buffer, poll.messageDataCount, &ka)) {
        if (!stations.Speaks_For(poll.from, ka.header.sourceHost)) continue;
        if (DosStationDesc* known = Station_At(ka.header.sourceHost, poll.from)) {
          // A station already listed at this place is only refreshed.
          known->lastKeepAliveMsg = Net_Clock();
        } else {
          // Listed closed: its game's open byte is its keep-alives' to tell
          // once this station is in the network.
          AddHostToDescStation(ka.header.sourceHost, ka.commInitTime, 0, ka.header.gameName,
                               poll.from);
        }
        // A keep-alive under the id being asserted means it is held: move to the next free id and
        // start the count again.
        if (ka.header.sourceHost == id) {
          id = GetTempStationID(id);
          sent = 0;
        }
      } else if (Parse_Assert(buffer, poll.messageDataCount, &claim)) {
        // Only the claim's low 16 bits are taken as the id.
        if (!claims.Speaks_For(poll.from, static_cast<int>(claim.stationId & 0xFFFF))) continue;
        // Only an older claimant makes this station give way; a younger one is expected to give
        // way itself.
        if ((claim.stationId & 0xFFFF) == static_cast<std::uint32_t>(id) &&
            Station_Is_Older(claim.startTime, poll.from, L().commsInitTime, own)) {
          id = GetTempStationID(id);
          sent = 0;
        }
      }
    }
    // Until the next assert, unless a station speaks meanwhile.
    Net_Idle_Until(last + NET_ASSERT_SPACING + 1);
  }
  AddThisHostToDescStation(id, L().commsInitTime, L().globalGameID);
  return id;
}

// Prefers this station's entry or one of this game under the id; otherwise the first entry with
// it, or null.
DosStationDesc* hostInDescStation(int id) {
  DosStationDesc* first = nullptr;
  for (DosStationDesc& s : L().stations) {
    if (s.desc.stationId != id) continue;
    if (s.own || Of_This_Game(s)) return &s;
    if (first == nullptr) first = &s;
  }
  return first;
}

DosStationDesc* Station_At(int id, const plat::net::Endpoint& address) {
  for (DosStationDesc& s : L().stations) {
    if (s.desc.stationId == id && !s.own && s.address == address) return &s;
  }
  return nullptr;
}

// This station's own entry always holds its id; another address holds it under the same game name,
// and in a real game, not the lobby, only once it is of this game. The asking address's own
// entries are skipped.
DosStationDesc* Id_Held_Elsewhere(int id, const char* game_name,
                                  const plat::net::Endpoint& address) {
  const bool this_game =
      Same_Game_Name(game_name, L().globalGameID) && !Same_Game_Name(game_name, netLobby);
  for (DosStationDesc& s : L().stations) {
    if (s.desc.stationId != id || (!s.own && s.address == address)) continue;
    if (s.own) return &s;
    if (Same_Game_Name(s.desc.gameId, game_name) && (!this_game || Of_This_Game(s))) return &s;
  }
  return nullptr;
}

DosStationDesc* Own_Station() {
  for (DosStationDesc& s : L().stations) {
    if (s.own) return &s;
  }
  return nullptr;
}

namespace {
DosStationDesc* Insert(const DosStationDesc& entry) {
  auto& list = L().stations;
  // Inserted before the first larger id, so equal ids keep the order they arrived in.
  auto at = std::find_if(list.begin(), list.end(), [&](const DosStationDesc& s) {
    return s.desc.stationId > entry.desc.stationId;
  });
  return &*list.insert(at, entry);
}
}  // namespace

DosStationDesc* AddHostToDescStation(int id, std::uint32_t start_time, std::uint8_t open,
                                     const char* game_name, const plat::net::Endpoint& address) {
  if (DosStationDesc* known = Station_At(id, address)) {
    // A station heard again is refreshed only; its start time, open byte and game name are not
    // rewritten.
    known->lastKeepAliveMsg = Net_Clock();
    return known;
  }
  // Null tells the caller the id is held by another station.
  if (Id_Held_Elsewhere(id, game_name, address) != nullptr) return nullptr;
  DosStationDesc entry;
  entry.desc.stationId = static_cast<std::uint8_t>(id);
  entry.desc.open = open;
  Copy_Game_Name_Field(entry.desc.gameId, game_name);
  entry.desc.network = address.address;
  entry.desc.network_node1 = address.port;
  entry.lastKeepAliveMsg = Net_Clock();
  entry.stationinittime = start_time;
  entry.address = address;
  return Insert(entry);
}

void AddThisHostToDescStation(int id, std::uint32_t start_time, const char* game_name) {
  DosStationDesc entry;
  const plat::net::Endpoint own = L().port ? L().port->local() : plat::net::Endpoint{};
  entry.desc.stationId = static_cast<std::uint8_t>(id);
  entry.desc.open = static_cast<std::uint8_t>(L().netGameOpen);
  Copy_Game_Name_Field(entry.desc.gameId, game_name);
  Get_Network_Address(&entry.desc.network, &entry.desc.network_node1, &entry.desc.network_node2);
  entry.lastKeepAliveMsg = Net_Clock();
  entry.stationinittime = start_time;
  entry.address = own;
  entry.own = true;
  Insert(entry);
}

void RemoveHostFromDescStation(int id) {
  // Every entry with the id goes, this station's own included.
  std::erase_if(L().stations, [id](const DosStationDesc& s) { return s.desc.stationId == id; });
}

void RemoveHostFromDescStation(int id, const plat::net::Endpoint& address) {
  std::erase_if(L().stations, [&](const DosStationDesc& s) {
    // Only another station's entry at that address goes.
    return s.desc.stationId == id && !s.own && s.address == address;
  });
}

int GetTempStationID(int id) {
  // The next free id above the one given: with 1 and 2 listed, GetTempStationID(0) yields 3 if 3
  // is free; 65 when none is left.
  for (int candidate = id + 1; candidate <= NET_MAXIMUM_STATIONS; ++candidate) {
    if (hostInDescStation(candidate) == nullptr) return candidate;
  }
  return NET_MAXIMUM_STATIONS + 1;
}
