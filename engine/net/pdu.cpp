#include "engine/net/pdu.h"

#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "engine/net/debuglog.h"
#include "engine/net/station.h"
#include "engine/net/transport.h"
#include "platform/clock.h"
#include "platform/entropy.h"

namespace {
Net_Link default_link;
Module_Reset_Registration reset_net_link("net link", [] {
  default_link = Net_Link();
  net_link = &default_link;
});

bool Valid_Source(std::uint16_t source) {
  return source >= 1 && source <= NET_MAXIMUM_STATIONS;
}

// A station's id, once heard, stays bound to the address and port it came
// from: a packet that claims it from elsewhere is dropped, and the first
// such claim from each place is logged.
void Drop_Forged_Claim(int id, const plat::net::Endpoint& from, const plat::net::Endpoint& bound) {
  auto& seen = L().forgedClaims;
  const std::pair<std::uint16_t, plat::net::Endpoint> claim{static_cast<std::uint16_t>(id), from};
  if (std::find(seen.begin(), seen.end(), claim) != seen.end()) return;
  if (seen.size() < NET_MAXIMUM_STATIONS) seen.push_back(claim);
  OutputDebugString("Station %d claimed from %08x:%u, bound to %08x:%u: dropped.\n", id,
                    static_cast<unsigned>(from.address), static_cast<unsigned>(from.port),
                    static_cast<unsigned>(bound.address), static_cast<unsigned>(bound.port));
}

// A place speaks for one station. A new id heard from the place of a listed
// station is that station's new id (the younger of two that held one id
// moves on) once its old id has gone quiet: the old id is free then. While
// the old id still speaks the new one is not believed (a forged source).
bool Old_Ids_Quiet(int id, const plat::net::Endpoint& from) {
  const std::uint32_t now = Net_Clock();
  std::vector<int> old;
  for (const DosStationDesc& s : L().stations) {
    if (s.own || !(s.address == from) || s.desc.stationId == id) continue;
    if (now - s.lastKeepAliveMsg <= NET_CHANGE_TICKS) return false;
    old.push_back(s.desc.stationId);
  }
  for (int o : old) Station_Left(o, from);
  return true;
}

// Whether a listed station other than this one, of another id, speaks
// from the place.
bool Speaks_For_Another(int id, const plat::net::Endpoint& from) {
  return std::any_of(L().stations.begin(), L().stations.end(), [&](const DosStationDesc& s) {
    return !s.own && s.address == from && s.desc.stationId != id;
  });
}

// A keep-alive of a known station that says it started again or left this
// game: true once its keep-alives have said so, and nothing else, for
// NET_CHANGE_TICKS.
bool Change_Held(DosStationDesc& s, const PDUKeepAliveType& ka) {
  if (!s.changePending || s.pendingStart != ka.commInitTime ||
      !Same_Game_Name(s.pendingGame, ka.header.gameName)) {
    s.changePending = true;
    s.pendingStart = ka.commInitTime;
    std::memcpy(s.pendingGame, ka.header.gameName, NET_GAME_NAME_LENGTH);
    s.pendingSince = Net_Clock();
    return false;
  }
  return Net_Clock() - s.pendingSince >= NET_CHANGE_TICKS;
}

// Whether a station whose keep-alive names this station's game is kept out
// of it. Once the game is closed to newcomers a station not yet of it comes
// in only with the game's closed count in its keep-alives, which the
// game's own stations tell each other (a machine of the game whose word
// this station missed as the game closed); a stranger that borrows the
// name of a game in play is no station of it.
bool Kept_Out(const PDUKeepAliveType& ka, bool of_game) {
  if (of_game || !Same_Game_Name(ka.header.gameName, L().globalGameID)) return false;
  if (Same_Game_Name(L().globalGameID, netLobby) || (L().netGameOpen & 1) != 0) return false;
  return ka.open != static_cast<std::uint16_t>(L().netGameOpen);
}

// A greeting (or the answer to one) straight to the station's place.
void Send_Greeting(const DosStationDesc& s, std::uint16_t event, std::uint32_t token) {
  if (!L().port) return;
  std::uint8_t buffer[PDU_USER_PAYLOAD_OFFSET + sizeof(NetGreeting)] = {};
  PDUUserType pdu{};
  pdu.header.PDUType = PDU_USER;
  pdu.header.PDULength = sizeof(NetGreeting);
  pdu.header.sourceHost = L().thisHost;
  pdu.header.destinationType = s.desc.stationId;
  std::memcpy(pdu.header.gameName, L().globalGameID, NET_GAME_NAME_LENGTH);
  pdu.userEventType = event;
  const NetGreeting greeting{token};
  std::memcpy(buffer, &pdu, sizeof pdu);
  std::memcpy(buffer + PDU_USER_PAYLOAD_OFFSET, &greeting, sizeof greeting);
  L().port->send(s.address, buffer, sizeof buffer);
}

void Greet(DosStationDesc& s) {
  // The token is no game state: the game's random numbers stay as they were.
  // One draw, its lowest bit set: a token is never 0 (no greeting sent).
  if (s.greetingToken == 0) s.greetingToken = plat::entropy::unpredictable_u32() | 1u;
  s.greetingSent = Net_Clock();
  Send_Greeting(s, USER_EVENT_GREETING, s.greetingToken);
}

// Every station that names this station's game (outside the lobby) and has
// not yet answered its greeting is greeted, with each keep-alive, unless a
// station of the game holds its id at another place.
void Greet_Game_Stations() {
  if (Same_Game_Name(L().globalGameID, netLobby)) return;
  for (DosStationDesc& s : L().stations) {
    if (!s.own && !s.greeted && Named_In_This_Game(s) &&
        Id_Held_Elsewhere(s.desc.stationId, L().globalGameID, s.address) == nullptr) {
      Greet(s);
    }
  }
}

// A greeting from a station that names this station's game is answered
// (and the station greeted back at once, when it has not answered yet);
// an answer that echoes the station's token makes it one of the game,
// unless a station of the game answered first under its id from another
// place (the first to answer holds the id in the game).
void Take_Greeting(std::uint16_t event, const std::uint8_t* payload, int size,
                   const PDUHeaderType& header, const plat::net::Endpoint& from) {
  DosStationDesc* s = Station_At(header.sourceHost, from);
  if (s == nullptr || size < static_cast<int>(sizeof(NetGreeting)) ||
      Same_Game_Name(L().globalGameID, netLobby) || !Named_In_This_Game(*s)) {
    return;
  }
  NetGreeting greeting;
  std::memcpy(&greeting, payload, sizeof greeting);
  if (event == USER_EVENT_GREETING) {
    Send_Greeting(*s, USER_EVENT_GREETING_ANSWER, greeting.token);
    if (!s->greeted && Net_Clock() - s->greetingSent > NET_GREETING_SPACING) Greet(*s);
    return;
  }
  if (s->greeted || s->greetingToken == 0 || greeting.token != s->greetingToken ||
      Id_Held_Elsewhere(header.sourceHost, L().globalGameID, from) != nullptr) {
    return;
  }
  s->greeted = true;
  OutputDebugString("Station %u is of the game %s.\n", static_cast<unsigned>(header.sourceHost),
                    L().globalGameID);
}

}  // namespace

Net_Link* net_link = &default_link;

std::uint32_t Net_Clock() {
  return static_cast<std::uint32_t>(plat::clock::now_us() / NET_CLOCK_TICK_US);
}

void Net_Idle_Until(std::uint32_t tick) {
  const std::uint64_t now = plat::clock::now_us();
  const auto left = static_cast<std::int32_t>(tick - Net_Clock());
  if (left <= 0) {
    plat::clock::idle();
    return;
  }
  plat::clock::idle_until(now - now % NET_CLOCK_TICK_US +
                          static_cast<std::uint64_t>(left) * NET_CLOCK_TICK_US);
}

bool Parse_Keep_Alive(const std::uint8_t* data, int size, PDUKeepAliveType* out) {
  if (size < static_cast<int>(sizeof *out)) return false;
  std::memcpy(out, data, sizeof *out);
  return out->header.PDUType == PDU_KEEP_ALIVE && out->header.PDULength == sizeof *out &&
         Valid_Source(out->header.sourceHost);
}

bool Parse_Assert(const std::uint8_t* data, int size, PDUAssertStationType* out) {
  if (size < static_cast<int>(sizeof *out)) return false;
  std::memcpy(out, data, sizeof *out);
  return out->header.PDUType == PDU_ASSERT_STATION && out->header.PDULength == sizeof *out &&
         out->header.sourceHost == NET_NO_STATION_ID;
}

int ComInit(std::uint16_t max_payload, const char* game_name, std::uint8_t mode,
            Net_Receive_Callback callback) {
  if (InitTransportLayer(TP_MAX_MESSAGE) == 0) return COM_ERROR_MEMORY;
  if (callback == nullptr) {
    UninitTransportLayer();
    return COM_ERROR_NO_CALLBACK;
  }
  L().userRecFunc = callback;
  L().maxPayload = max_payload;
  L().commsInitTime =
      L().startTimeOverride != 0 ? L().startTimeOverride : plat::net::calendar_seconds();
  L().MultiPlayerStatus = mode;
  if (game_name != L().globalGameID) {
    std::strncpy(L().globalGameID, game_name, sizeof L().globalGameID - 1);
  }
  NetOpenRequest open;
  Copy_Game_Name_Field(open.gameId, game_name);
  open.maxMessageSize = max_payload;
  NetOpen(&open);
  if (open.stationId == 0) {
    if (L().port) OutputDebugString("No free station id.\n");
    NetEnd();
    UninitTransportLayer();
    L().MultiPlayerStatus = 0;
    return COM_ERROR_NO_STATION;
  }
  L().thisHost = static_cast<std::uint16_t>(open.stationId);
  L().ownIdHeard = false;
  L().forgedClaims.clear();
  L().keepAliveTime = 0;
  L().checkAliveTime = 0;
  L().lastPumpTime = Net_Clock();
  L().comInitialized = true;
  SendKeepAlive();
  return 1;
}

void ComReleaseComms() {
  NetEnd();
  UninitTransportLayer();
}

void ComEnd() {
  std::memset(L().globalGameID, 0, sizeof L().globalGameID);
  ComReleaseComms();
  L().thisHost = 0;
  L().MultiPlayerStatus = 0;
  L().comInitialized = false;
}

namespace {

// While this machine did not pump, the others' keep-alives waited unread:
// that time is not their silence.
void Discount_Deaf_Time() {
  const std::uint32_t now = Net_Clock();
  const std::uint32_t deaf = now - L().lastPumpTime;
  L().lastPumpTime = now;
  if (deaf <= NET_DEAF_TICKS) return;
  for (DosStationDesc& s : L().stations) {
    if (!s.own && now - s.lastKeepAliveMsg >= deaf) s.lastKeepAliveMsg += deaf;
  }
  Transport_Was_Deaf(deaf);
}

// The port takes the datagrams of this station's game first, and those of
// other places within a budget: strangers' floods leave the game's own
// traffic room.
void Prefer_Game_Places() {
  std::vector<plat::net::Endpoint> places;
  for (const DosStationDesc& s : L().stations) {
    if (!s.own && Of_This_Game(s)) places.push_back(s.address);
  }
  if (places == L().gamePlaces || !L().port) return;
  L().gamePlaces = places;
  L().port->prefer(places);
}

}  // namespace

int ComDoComms() {
  if (!L().comInitialized) return 0;
  Prefer_Game_Places();
  Discount_Deaf_Time();
  SendKeepAlive();
  CheckKeepAlive();
  UpdateTransportLayer();
  GetMessages();
  return 1;
}

int ComSendUserMessage(const std::uint8_t* data, std::uint16_t size, std::uint16_t destination,
                       std::uint16_t user_event_type, std::uint8_t priority,
                       std::uint16_t game_message_id) {
  if (user_event_type < USER_EVENT_MIN) return COM_ERROR_EVENT_TYPE;
  if (size > PDU_MAX_USER_PAYLOAD || priority == 2) {
    return SendLargeUserMessage(game_message_id, data, size, destination);
  }
  std::uint8_t buffer[PDU_USER_PAYLOAD_OFFSET + PDU_MAX_USER_PAYLOAD] = {};
  PDUUserType pdu{};
  pdu.userEventType = user_event_type;
  std::memcpy(buffer, &pdu, sizeof pdu);
  if (size > 0) std::memcpy(buffer + PDU_USER_PAYLOAD_OFFSET, data, size);
  SendPDU(buffer, PDU_USER, size, destination, priority);
  return 1;
}

void SendPDU(std::uint8_t* buffer, std::uint16_t type, std::uint16_t size,
             std::uint16_t destination, std::uint8_t) {
  PDUHeaderType header{};
  std::memcpy(&header, buffer, sizeof header);
  header.PDUType = type;
  header.PDULength = size;
  header.sourceHost = L().thisHost;
  header.destinationType = destination;
  std::memcpy(header.gameName, L().globalGameID, NET_GAME_NAME_LENGTH);
  std::memcpy(buffer, &header, sizeof header);
  NetSendRequest request;
  request.messageDestination = destination;
  request.messageDataBuffer = buffer;
  request.messageDataCount = PDU_USER_PAYLOAD_OFFSET + size;
  NetSend(&request);
}

void GetMessages() {
  std::uint8_t buffer[NET_MAX_RECORD];
  NetPollRequest poll;
  poll.messageDataBuffer = buffer;
  poll.messageBufferSize = sizeof buffer;
  for (int i = 0; i < NET_POLLS_PER_STEP && L().comInitialized; ++i) {
    if (NetPoll(&poll) != 3) return;
    Handle_PDU(buffer, poll.messageDataCount, poll.from);
  }
}

void Handle_PDU(const std::uint8_t* data, int size, const plat::net::Endpoint& from) {
  PDUHeaderType header;
  if (size < static_cast<int>(sizeof header)) return;
  std::memcpy(&header, data, sizeof header);
  if (header.PDUType == PDU_KEEP_ALIVE) {
    PDUKeepAliveType ka;
    if (Parse_Keep_Alive(data, size, &ka)) HandleKeepAlive(ka, from);
    return;
  }
  // Asserts matter only while an id is acquired.
  if (header.PDUType == PDU_ASSERT_STATION || !Valid_Source(header.sourceHost)) return;
  if (header.PDUType == PDU_KEEP_ALIVE_REQUEST) {
    SendKeepAlive();
    return;
  }
  if (header.sourceHost == L().thisHost) return;
  setHostLastKeepAlive(header.sourceHost, from);
  // User PDUs come from this game's stations only, whatever they are
  // addressed to.
  if (header.PDUType != PDU_USER || !Same_Game_Name(header.gameName, L().globalGameID)) return;
  HandleUserMessage(data, size, header, from);
}

void HandleUserMessage(const std::uint8_t* data, int size, const PDUHeaderType& header,
                       const plat::net::Endpoint& from) {
  // Addressed here, and the payload inside the datagram.
  if (header.sourceHost == L().thisHost) return;
  if (header.destinationType != NET_EVERY_STATION && header.destinationType != NET_EVERY_IN_GAME &&
      header.destinationType != L().thisHost) {
    return;
  }
  if (size < static_cast<int>(sizeof(PDUUserType)) || header.PDULength > PDU_MAX_USER_PAYLOAD ||
      PDU_USER_PAYLOAD_OFFSET + header.PDULength > size) {
    return;
  }
  PDUUserType user;
  std::memcpy(&user, data, sizeof user);
  if (user.userEventType == USER_EVENT_GREETING ||
      user.userEventType == USER_EVENT_GREETING_ANSWER) {
    Take_Greeting(user.userEventType, data + PDU_USER_PAYLOAD_OFFSET, header.PDULength, header,
                  from);
    return;
  }
  // Only the station listed under the source id speaks for it, and only
  // while its keep-alives place it in this game.
  const DosStationDesc* s = hostInDescStation(header.sourceHost);
  if (s == nullptr || s->own) return;
  if (!(s->address == from)) {
    // The station of another game that holds the id at that place is no
    // forger, but no station of this game either.
    if (Station_At(header.sourceHost, from) == nullptr) {
      Drop_Forged_Claim(header.sourceHost, from, s->address);
    }
    return;
  }
  if (!Of_This_Game(*s)) return;
  L().ownIdHeard = true;
  std::uint8_t payload[PDU_MAX_USER_PAYLOAD];
  std::memcpy(payload, data + PDU_USER_PAYLOAD_OFFSET, header.PDULength);
  ReceiveLargeUserMessage(user.userEventType, header.PDULength, payload, header.sourceHost);
}

void SendKeepAlive() {
  if (!L().port || Net_Clock() < L().keepAliveTime) return;
  L().keepAliveTime = Net_Clock() + NET_KEEP_ALIVE_TICKS;
  const DosStationDesc* own = Own_Station();
  if (own == nullptr) return;
  PDUKeepAliveType ka{};
  ka.header.PDUType = PDU_KEEP_ALIVE;
  ka.header.PDULength = sizeof ka;
  ka.header.sourceHost = own->desc.stationId;
  ka.header.destinationType = NET_EVERY_STATION;
  std::memcpy(ka.header.gameName, L().globalGameID, NET_GAME_NAME_LENGTH);
  ka.header.network = own->address.address;
  ka.header.network_node1 = own->address.port;
  ka.open = static_cast<std::uint16_t>(L().netGameOpen);
  ka.commInitTime = L().commsInitTime;
  NetSendRequest request;
  request.messageDestination = NET_EVERY_STATION;
  request.messageDataBuffer = reinterpret_cast<const std::uint8_t*>(&ka);
  request.messageDataCount = sizeof ka;
  NetSend(&request);
  Greet_Game_Stations();
}

void HandleKeepAlive(const PDUKeepAliveType& ka, const plat::net::Endpoint& from) {
  const int id = ka.header.sourceHost;
  if (id == L().thisHost) {
    const plat::net::Endpoint own = L().port->local();
    // Once the game has heard this station under its id, or the station
    // has made or joined a game (whose machines know it by its id), the id
    // stays here: only in the lobby does the younger of two give it up.
    // A place that speaks for another station claims no second id.
    if (L().ownIdHeard || !Same_Game_Name(L().globalGameID, netLobby) ||
        Speaks_For_Another(id, from)) {
      Drop_Forged_Claim(id, from, own);
      return;
    }
    // Another station holds this id: the younger gives it up.
    if (!Station_Is_Older(ka.commInitTime, from, L().commsInitTime, own)) return;
    int new_id = GetTempStationID(id);
    if (new_id > NET_MAXIMUM_STATIONS) return;
    DosStationDesc* entry = Own_Station();
    if (entry != nullptr) {
      entry->own = false;
      Forget_Greeting(*entry);
      entry->stationinittime = ka.commInitTime;
      entry->lastKeepAliveMsg = Net_Clock();
      entry->address = from;
      entry->desc.open = static_cast<std::uint8_t>(ka.open);
      std::memcpy(entry->desc.gameId, ka.header.gameName, NET_GAME_NAME_LENGTH);
    }
    Forget_Station_Messages(id);
    AddThisHostToDescStation(new_id, L().commsInitTime, L().globalGameID);
    L().thisHost = static_cast<std::uint16_t>(new_id);
    // The others hear the new id at once.
    L().keepAliveTime = 0;
    SendKeepAlive();
    return;
  }
  // Within a game an id names one place: a claim on an id that another
  // place holds in the game the keep-alive names is dropped (the first
  // place heard keeps it; in this station's game, the first to answer its
  // greeting, and until one does each is heard). Stations of other games
  // may hold it too.
  DosStationDesc* s = Station_At(id, from);
  if (const DosStationDesc* holder = Id_Held_Elsewhere(id, ka.header.gameName, from)) {
    Drop_Forged_Claim(id, from, holder->address);
    return;
  }
  if (s == nullptr) {
    if (!Old_Ids_Quiet(id, from)) return;
    const bool known_id = hostInDescStation(id) != nullptr;
    DosStationDesc* added = AddHostToDescStation(
        id, ka.commInitTime, static_cast<std::uint8_t>(ka.open), ka.header.gameName, from);
    if (added == nullptr) return;
    added->outside = Kept_Out(ka, false);
    // A station heard anew under an id may not be the one remembered.
    if (!known_id && L().tpOldStart[id] != ka.commInitTime) Forget_Station_Messages(id);
    return;
  }
  // Another start time, or another game than this one (which the lobby's
  // stations leave for their games all the time), is believed once it holds.
  const bool restarted = s->stationinittime != ka.commInitTime;
  const bool leaves = !Same_Game_Name(L().globalGameID, netLobby) &&
                      Same_Game_Name(s->desc.gameId, L().globalGameID) &&
                      !Same_Game_Name(ka.header.gameName, L().globalGameID);
  if (restarted || leaves) {
    if (!Change_Held(*s, ka)) return;
  }
  s->changePending = false;
  if (restarted) {
    // The station started again at the same place: its old messages are
    // not the new one's.
    s->stationinittime = ka.commInitTime;
    Forget_Greeting(*s);
    if (hostInDescStation(id) == s) Forget_Station_Messages(id);
    s = Station_At(id, from);
  }
  s->lastKeepAliveMsg = Net_Clock();
  s->outside = Kept_Out(ka, Named_In_This_Game(*s));
  // A station that moves to another game greets anew there.
  if (!Same_Game_Name(s->desc.gameId, ka.header.gameName)) Forget_Greeting(*s);
  std::memcpy(s->desc.gameId, ka.header.gameName, NET_GAME_NAME_LENGTH);
  s->desc.open = static_cast<std::uint8_t>(ka.open);
  // Only the game's own stations open or close it.
  if (Of_This_Game(*s) && ka.open >= static_cast<std::uint16_t>(L().netGameOpen)) {
    L().netGameOpen = ka.open;
  }
}

void setHostLastKeepAlive(int id, const plat::net::Endpoint& from) {
  if (DosStationDesc* s = Station_At(id, from)) s->lastKeepAliveMsg = Net_Clock();
}

std::uint32_t Silence_Limit() {
  return L().silenceTicks != 0 ? L().silenceTicks : NET_SILENCE_TICKS;
}

void CheckKeepAlive() {
  const std::uint32_t now = Net_Clock();
  const std::uint32_t limit = Silence_Limit();
  // Checked at least twice within the limit.
  if (now - L().checkAliveTime <= std::min(NET_CHECK_ALIVE_TICKS, limit / 2)) return;
  L().checkAliveTime = now;
  std::vector<std::pair<int, plat::net::Endpoint>> silent;
  for (const DosStationDesc& s : L().stations) {
    if (!s.own && now - s.lastKeepAliveMsg > limit)
      silent.emplace_back(s.desc.stationId, s.address);
  }
  for (const auto& [id, at] : silent) Station_Left(id, at);
}

void Station_Left(int id) {
  const DosStationDesc* s = hostInDescStation(id);
  if (s != nullptr && !s->own) Station_Left(id, s->address);
}

void Station_Left(int id, const plat::net::Endpoint& at) {
  const DosStationDesc* s = Station_At(id, at);
  if (s == nullptr) return;
  const bool in_game = Of_This_Game(*s);
  RemoveHostFromDescStation(id, at);
  // What was remembered of the id is the game's station's: a station of
  // another game that held it too leaves that alone.
  if (in_game || hostInDescStation(id) == nullptr) Forget_Station_Messages(id);
  if (!in_game) return;
  OutputDebugString("Station %d lost.\n", id);
  if (L().lostFunc != nullptr) L().lostFunc(static_cast<std::uint16_t>(id));
}
