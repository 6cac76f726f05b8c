#include "game/multiplayer/link.h"

#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/empires.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/messages.h"

int Lumo_Net_Init() {
  Qov_Update();
  const int opened = Net_Init(net.link_kind, NET_GAME_ID, Receive_Message, &net.modem_comm);
  if (opened != 0) Net_Set_Lost_Callback(Net_Peer_Lost);
  Qov_Update();
  return opened;
}

void Qov_Net_Uninit() {
  Net_Uninit();
  // Without a game loaded there are no seats to clear.
  if (player != nullptr)
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
  net.link_open = 0;
}

void Net_Peer_Lost(std::uint16_t net_id) {
  const int p = Net_Id_To_Player_Id(net_id);
  if (net.ai_host_id == static_cast<std::int16_t>(net_id)) net.ai_host_id = NET_ID_NONE;
  if (p < 0 || p == PLAYER_NUM) return;
  player[p].net_user_id = NET_ID_NONE;
  if (player[p].objective == OBJECTIVE_HUMAN) {
    Make_Player_Into_AI(p);
    if (net.living_humans > 0) --net.living_humans;
  }
  net.turn_done[p] = 1;
  net.client_ready[p] = 0;
  // The turn host does not wait for orders that cannot come.
  if (net.turn_host_id == net.my_net_id && net.orders_done[p] == 0 &&
      (net.net_phase == NET_PHASE_MORE_ORDERS || net.net_phase == NET_PHASE_FETCHING_ORDERS)) {
    net.orders_done[p] = 1;
    ++net.orders_collected;
    if (net.orders_from == p) net.orders_from = -1;
    net.net_phase =
        net.orders_collected >= NUM_PLAYERS ? NET_PHASE_ORDERS_IN : NET_PHASE_MORE_ORDERS;
  }
  Receive_Chat_Msg(NET_NEWS_SENDER, Module_String(LS_lost_net_user_error));
}
