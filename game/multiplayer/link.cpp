#include "game/multiplayer/link.h"

#include "engine/init/reset.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/empires.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/dropout.h"
#include "game/multiplayer/messages.h"

namespace {

// Set by Net_Hold_Last_Image until the link closes.
bool holding_last_image = false;
// The link's id this machine took (0: none taken).
std::uint16_t taken_link_id = 0;
const Initial_Values initial_link{holding_last_image, taken_link_id};

}  // namespace

int Lumo_Net_Init() {
  holding_last_image = false;
  Qov_Update();
  const int opened = Net_Init(net.link_kind, NET_GAME_ID, Receive_Message, &net.modem_comm);
  if (opened != 0) Net_Set_Lost_Callback(Net_Peer_Lost);
  Qov_Update();
  return opened;
}

int Lumo_Net_Create_Game(std::int32_t game_id, const char* name, std::int32_t players,
                         const char* password, const char* player_name) {
  Qov_Update();
  const int created = Net_Create_Game(game_id, name, players, password, player_name);
  Qov_Update();
  return created;
}

void Take_Link_Id() {
  taken_link_id = Net_Host_ID();
  net.my_net_id = static_cast<std::int16_t>(taken_link_id);
}

void Follow_Link_Id() {
  const std::uint16_t now = Net_Host_ID();
  if (taken_link_id == 0 || now == 0 || now == taken_link_id) return;
  const auto old_id = static_cast<std::int16_t>(taken_link_id);
  const auto new_id = static_cast<std::int16_t>(now);
  taken_link_id = now;
  const auto follow = [old_id, new_id](std::int16_t id) { return id == old_id ? new_id : id; };
  net.my_net_id = follow(net.my_net_id);
  net.setup_host_id = follow(net.setup_host_id);
  net.ai_host_id = follow(net.ai_host_id);
  net.turn_host_id = follow(net.turn_host_id);
  if (player != nullptr) {
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = follow(player[p].net_user_id);
  }
}

void Qov_Net_Uninit() {
  taken_link_id = 0;
  Net_Uninit();
  // Without a game loaded there are no seats to clear.
  if (player != nullptr)
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
  net.link_open = 0;
  holding_last_image = false;
  Drop_Held_Chat_Lines();
}

void Net_Hold_Last_Image() {
  holding_last_image = true;
}

void Net_Peer_Lost(std::uint16_t net_id) {
  const int p = Net_Id_To_Player_Id(net_id);
  if (net.ai_host_id == static_cast<std::int16_t>(net_id)) net.ai_host_id = NET_ID_NONE;
  if (p < 0 || p == PLAYER_NUM) return;
  if (holding_last_image) {
    player[p].net_user_id = NET_ID_NONE;
    return;
  }
  // An empire out of the game is nobody's to take over: the image that put
  // it out may still seat its machine (a turn host's own) until the seats
  // are released, and that machine leaves as its game ends.
  if (player[p].eliminated != 0) {
    player[p].net_user_id = NET_ID_NONE;
    return;
  }
  // Nothing came from the machine: each machine gives the empire to the
  // computer from its own copy of the record.
  Decode_Drop_Out_Info(p, nullptr, 0);
  Receive_Chat_Msg(NET_NEWS_SENDER, Module_String(LS_lost_net_user_error));
}
