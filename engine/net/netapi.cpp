#include "engine/net/netapi.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/init/init.h"
#include "engine/modem/modem.h"
#include "engine/net/debuglog.h"
#include "engine/net/pdu.h"
#include "engine/net/station.h"
#include "engine/net/transport.h"
#include "platform/clock.h"

namespace {

bool Ipx() {
  return L().connection_type == NET_LINK_IPX;
}
bool Serial() {
  return L().connection_type == NET_LINK_MODEM || L().connection_type == NET_LINK_NULL_MODEM;
}

// Longest wait for the transport to be free before a send (ticks): a
// receiver that stays silent, or keeps silent about the message, is given
// up within the silence limit and half of it, which frees the transport.
std::uint32_t Send_Wait_Ticks() {
  return Silence_Limit() + Silence_Limit() / 2 + NET_KEEP_ALIVE_TICKS;
}

// Whether the link took the message.
bool Send_Now(std::int32_t dest, std::uint16_t message_id, const std::uint8_t* data,
              std::uint16_t length) {
  const std::uint32_t start = Net_Clock();
  while (L().tpSending && L().netInitialized != 0 && Net_Clock() - start < Send_Wait_Ticks() &&
         !Net_Send_Given_Up(start)) {
    Net_Update();
    plat::clock::idle();
  }
  if (L().netInitialized == 0) return false;
  return ComSendUserMessage(data, length, static_cast<std::uint16_t>(dest), USER_EVENT_GAME, 2,
                            message_id) == 1;
}

void Send_Queued() {
  while (!L().queuedSends.empty() && L().netInitialized != 0 && !L().tpSending) {
    Net_Link::Queued_Send q = std::move(L().queuedSends.front());
    L().queuedSends.pop_front();
    if (!Send_Now(q.dest, q.id, q.data.data(), static_cast<std::uint16_t>(q.data.size()))) {
      OutputDebugString("Queued message %u to %d refused by the link.\n", q.id, q.dest);
      ++L().queuedRefused;
    }
  }
}

void Net_Uninit_Hook() {
  Net_Uninit();
}

}  // namespace

int Net_Init(std::int32_t kind, std::int32_t /*game_id*/, Net_Receive_Callback callback,
             void* serial_settings) {
  L().connection_type = kind;
  net_uninit_hook = Net_Uninit_Hook;
  if (kind == NET_LINK_IPX) {
    if (L().netInitialized != 0) return 1;
    std::memset(L().globalGameID, 0, sizeof L().globalGameID);
    std::memcpy(L().globalGameID, netLobby, sizeof netLobby);
    L().netGameOpen = 1;
    if (ComInit(NET_MAX_PAYLOAD, L().globalGameID, 1, callback) != 1) return 0;
    L().netInitialized = 1;
    return 1;
  }
  if (Serial()) {
    return Init_Modem(static_cast<s_modem_comm*>(serial_settings), callback);
  }
  return 0;
}

void Net_Uninit() {
  if (Ipx()) {
    if (L().netInitialized != 0) {
      ComEnd();
      L().netInitialized = 0;
      L().queuedSends.clear();
      L().queuedRefused = 0;
    }
  } else if (Serial()) {
    Uninit_Modem();
  }
}

void Net_Update() {
  if (L().reentrant) return;
  L().reentrant = true;
  if (Ipx()) {
    if (L().netInitialized != 0) {
      ComDoComms();
      Send_Queued();
    }
  } else if (Serial()) {
    Modem_Update();
  }
  L().reentrant = false;
}

int Net_Is_Sending() {
  return Ipx() && L().netInitialized != 0 && (L().tpSending || !L().queuedSends.empty()) ? 1 : 0;
}

int Net_Send_Message(std::int32_t dest, std::uint16_t message_id, const void* data,
                     std::uint16_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (Ipx()) {
    if (L().netInitialized == 0) return 0;
    if (L().reentrant || !L().queuedSends.empty()) {
      // Handled inside the pump: its wait could not pump, so it goes out at
      // the next step, in order.
      L().queuedSends.push_back(Net_Link::Queued_Send{
          dest, message_id, std::vector<std::uint8_t>(bytes, bytes + length)});
      return 1;
    }
    return Send_Now(dest, message_id, bytes, length) ? 1 : 0;
  }
  if (Serial()) {
    Modem_Send_Message(dest, message_id, bytes, length);
    return 1;
  }
  return 0;
}

int Net_Take_Refused_Sends() {
  const auto refused = static_cast<int>(L().queuedRefused);
  L().queuedRefused = 0;
  return refused;
}

int Net_Status() {
  if (Ipx()) {
    int status = 0;
    if (L().tpSending) status |= 1;
    if (Transport_Receiving()) status |= 2;
    if (L().tpLastSendSuccessful) status |= 4;
    return status;
  }
  if (Serial()) return Modem_Status();
  return 0;
}

int Net_Get_Users(std::uint8_t* list) {
  if (Ipx()) {
    int n = 0;
    for (const DosStationDesc& s : L().stations) {
      if (!Of_This_Game(s)) continue;
      if (list != nullptr) list[n] = s.desc.stationId;
      ++n;
    }
    return n;
  }
  if (Serial()) {
    if (list != nullptr) {
      list[0] = static_cast<std::uint8_t>(L().thisHost);
      list[1] = L().connected_to_id;
    }
    return 2;
  }
  return 0;
}

void Set_Null_Modem_Host() {
  L().thisHost = 1;
  L().connected_to_id = 2;
}

void Set_Null_Modem_Slave() {
  L().thisHost = 2;
  L().connected_to_id = 1;
}

int Net_Is_User_Valid(std::int32_t id) {
  if (Serial()) return id == 1 || id == 2 ? 1 : 0;
  if (Ipx()) return hostInDescStation(id) != nullptr ? 1 : 0;
  return 0;
}

std::uint16_t Net_Host_ID() {
  return L().thisHost;
}

int Net_Update_Game_List() {
  if (!Ipx()) return 0;
  auto& list = L().netGameList;
  int& count = L().numCurrentGames;
  count = 0;
  list.fill(NetGameData{});
  // A game is as open as the newest word of its stations: each change of
  // the flag counts it up, and a station heard before it told its flag (or
  // before it took the game's) holds an older count that does not close the
  // game.
  std::vector<NetGameData> games;
  for (const DosStationDesc& s : L().stations) {
    if (Same_Game_Name(s.desc.gameId, netLobby)) continue;
    auto known = std::find_if(games.begin(), games.end(), [&](const NetGameData& g) {
      return std::strncmp(g.name, s.desc.gameId, NET_GAME_NAME_LENGTH) == 0;
    });
    if (known != games.end()) {
      known->open = std::max(known->open, s.desc.open);
      continue;
    }
    NetGameData entry{};
    std::memcpy(entry.name, s.desc.gameId, NET_GAME_NAME_LENGTH);
    entry.name[NET_GAME_NAME_LENGTH - 1] = 0;
    entry.open = s.desc.open;
    games.push_back(entry);
  }
  // The list keeps 16 open games; later ones wait for a place.
  for (const NetGameData& g : games) {
    if ((g.open & 1) == 0 || count >= NET_MAX_GAMES) continue;
    list[static_cast<std::size_t>(count++)] = g;
  }
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (strncasecmp(list[static_cast<std::size_t>(j)].name,
                      list[static_cast<std::size_t>(i)].name, NET_GAME_NAME_LENGTH) < 0) {
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
      }
    }
  }
  return count;
}

int Net_Get_Game_Count() {
  return Net_Update_Game_List();
}

const char* Net_Get_Game_Name(std::int32_t index) {
  int count = Net_Update_Game_List();
  if (index < 0 || index >= count) return "";
  return L().netGameList[static_cast<std::size_t>(index)].name;
}

int Net_Get_Game_Status(std::int32_t index) {
  int count = Net_Update_Game_List();
  if (index < 0 || index >= count) return 0;
  return L().netGameList[static_cast<std::size_t>(index)].open;
}

namespace {
// A keep-alive goes out at once: the others hear this station's game and
// whether it is open before the game's messages that follow (none lets in
// a stranger that borrows the name meanwhile).
void Tell_Others_Now() {
  L().keepAliveTime = 0;
  SendKeepAlive();
}

void Take_Game_Name(const char* name) {
  std::memset(L().globalGameID, 0, sizeof L().globalGameID);
  std::strncpy(L().globalGameID, name, NET_GAME_NAME_LENGTH - 1);
  if (DosStationDesc* own = Own_Station()) {
    std::memset(own->desc.gameId, 0, NET_GAME_NAME_LENGTH);
    std::memcpy(own->desc.gameId, L().globalGameID, NET_GAME_NAME_LENGTH);
  }
  // The game is open to this newcomer: those that name it are of it once
  // they answer its greeting there.
  for (DosStationDesc& s : L().stations) {
    s.outside = false;
    Forget_Greeting(s);
  }
  // They take messages only from the stations their keep-alives place in
  // their game.
  Tell_Others_Now();
}
}  // namespace

int Net_Create_Game(std::int32_t /*game_id*/, const char* name, std::int32_t /*players*/,
                    const char* /*password*/, const char* /*player_name*/) {
  int count = Net_Update_Game_List();
  for (int i = 0; i < count; ++i) {
    if (std::strncmp(L().netGameList[static_cast<std::size_t>(i)].name, name,
                     NET_GAME_NAME_LENGTH - 1) == 0) {
      return 0;
    }
  }
  // A game in play that takes no newcomers is not listed, but its name is
  // taken all the same: a game made under it would count that game's
  // machines as its own and hear their messages.
  for (const DosStationDesc& s : L().stations) {
    if (!s.own && std::strncmp(s.desc.gameId, name, NET_GAME_NAME_LENGTH - 1) == 0) return 0;
  }
  Take_Game_Name(name);
  return 1;
}

int Net_Join_Game(const char* name, const char* /*password*/, const char* /*player_name*/) {
  int count = Net_Update_Game_List();
  for (int i = 0; i < count; ++i) {
    const NetGameData& g = L().netGameList[static_cast<std::size_t>(i)];
    if (std::strncmp(g.name, name, NET_GAME_NAME_LENGTH - 1) == 0 && (g.open & 1) != 0) {
      Take_Game_Name(name);
      return 1;
    }
  }
  return 0;
}

int Net_Get_Player_Count() {
  int n = 0;
  for (const DosStationDesc& s : L().stations) {
    if (Of_This_Game(s)) ++n;
  }
  return n;
}

void Net_Enable_New_Players() {
  if (L().globalGameID[0] == 0) Exit_With_Message("", 1);
  if ((L().netGameOpen & 1) == 0) ++L().netGameOpen;
  if (DosStationDesc* own = Own_Station())
    own->desc.open = static_cast<std::uint8_t>(L().netGameOpen);
  Tell_Others_Now();
}

void Net_Disable_New_Players() {
  if (L().globalGameID[0] == 0) Exit_With_Message("", 1);
  if ((L().netGameOpen & 1) != 0) ++L().netGameOpen;
  if (DosStationDesc* own = Own_Station())
    own->desc.open = static_cast<std::uint8_t>(L().netGameOpen);
  Tell_Others_Now();
}

int Net_New_Players_Enabled() {
  return L().netGameOpen & 1;
}

void Net_Set_Lost_Callback(Net_Lost_Callback callback) {
  L().lostFunc = callback;
}

void Net_Set_Give_Up_Check(Net_Give_Up_Check check) {
  L().giveUpCheck = check;
}

bool Net_Send_Given_Up(std::uint32_t since) {
  return L().giveUpCheck != nullptr && L().giveUpCheck(since, Net_Clock() - since);
}

void Net_Drop_User(std::int32_t id) {
  if (Ipx()) {
    if (hostInDescStation(id) != nullptr) {
      Station_Left(id);
    } else if (L().lostFunc != nullptr) {
      L().lostFunc(static_cast<std::uint16_t>(id));
    }
    return;
  }
  if (L().lostFunc != nullptr) L().lostFunc(static_cast<std::uint16_t>(id));
}

void Net_Set_Silence_Limit(std::uint32_t seconds) {
  L().silenceTicks = seconds * 100;
}
