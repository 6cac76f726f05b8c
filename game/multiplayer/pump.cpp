// The network pump: each call serves one player in rotation and sends it
// at most one owed notification while the link is idle.
#include <cstring>

#include "engine/init/reset.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/battles.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/setup/common.h"
#include "game/multiplayer/talks.h"
#include "game/services/multiplayer.h"

namespace {

// Set while a pump call runs, so a call made during one returns at once.
bool pump_busy;
// Counts pump calls; the player served is this value modulo the player count.
std::uint8_t rotation;

// At most one message to player p; true when one went.
bool Serve(int p) {
  // Checks run in a fixed priority and the first that fires ends the call, so later notifications
  // wait for later turns of the rotation.
  const std::int16_t to = player[p].net_user_id;
  const bool human = player[p].objective == OBJECTIVE_HUMAN;
  // Presence is marked sent even for a player with no machine, and that case falls through to the
  // other checks.
  if ((net.net_phase == NET_PHASE_RUNNING || net.net_phase == NET_PHASE_ELECTING) &&
      net.presence_sent[p] == 0) {
    net.presence_sent[p] = 1;
    if (to != NET_ID_NONE) {
      Qov_Send_Message(to, MSG_PRESENT, nullptr, 0);
      return true;
    }
  }
  // Each taken flag is cleared here, so its message goes once.
  if (Take_Player_Flag(net.ai_talk_refused, p)) {
    Qov_Send_Byte(to, MSG_AI_TALK_WAIT, net.combat_slot[p][COMBAT_SLOT_AI_TALK]);
    return true;
  }
  if (Serve_AI_Talk_Records(p)) return true;
  // A granted talk waits while the partner c still has a record pending from p; a c of MAX_PLAYERS
  // or more sends at once.
  if ((net.ai_talk_granted & (1u << p)) != 0) {
    const std::uint8_t c = net.combat_slot[p][COMBAT_SLOT_AI_TALK];
    if (c >= MAX_PLAYERS || (net.ai_record_pending[c] & (1u << p)) == 0) {
      Take_Player_Flag(net.ai_talk_granted, p);
      Qov_Send_Byte(to, MSG_AI_TALK_GRANTED, c);
      return true;
    }
  }
  if (Take_Player_Flag(net.ai_talk_closed, p)) {
    Qov_Send_Byte(to, MSG_AI_TALK_CLOSED, net.combat_slot[p][COMBAT_SLOT_AI_TALK]);
    return true;
  }
  if (Take_Player_Flag(net.human_talk_refused, p)) {
    Qov_Send_Message(to, MSG_HUMAN_TALK_REFUSE, nullptr, 0);
    return true;
  }
  // Goes only to other humans, and only when this seat's vote differs from the last sent to p;
  // payload is the 4-byte vote then the turn_done byte.
  if (p != PLAYER_NUM && human && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS &&
      net.vote_sent[p] != net.host_vote[PLAYER_NUM]) {
    net.vote_sent[p] = net.host_vote[PLAYER_NUM];
    std::uint8_t vote[5];
    const std::int32_t v = net.host_vote[PLAYER_NUM];
    std::memcpy(vote, &v, 4);
    vote[4] = net.turn_done[PLAYER_NUM];
    Qov_Send_Message(to, MSG_HOST_VOTE, vote, sizeof vote);
    return true;
  }
  // The turn host's battles go on between the notifications.
  if (net.turn_host_id != NET_ID_NONE && net.turn_host_id == net.my_net_id &&
      net.net_phase >= NET_PHASE_BATTLE_FIRST && net.net_phase <= NET_PHASE_BATTLE_LAST) {
    Do_Net_Combat_Update();
  }
  if (net.banner_pending[p] != 0) {
    net.banner_pending[p] = 0;
    const std::uint8_t data[2] = {player[p].banner, static_cast<std::uint8_t>(p)};
    Qov_Send_Message(NET_TO_ALL, MSG_BANNER, data, sizeof data);
    return true;
  }
  if (net.race_pending[p] != 0) {
    net.race_pending[p] = 0;
    const std::uint8_t data[2] = {player[p].race, static_cast<std::uint8_t>(p)};
    Qov_Send_Message(NET_TO_ALL, MSG_RACE, data, sizeof data);
    return true;
  }
  if (net.release_pending[p] != 0) {
    net.release_pending[p] = 0;
    // The acknowledgement to p follows on a later call.
    net.release_ack_pending[p] = 1;
    Qov_Send_Byte(NET_TO_ALL, MSG_RACE_RELEASED, player[p].race);
    return true;
  }
  if (net.release_ack_pending[p] != 0) {
    net.release_ack_pending[p] = 0;
    Qov_Send_Message(to, MSG_RELEASE_DONE, nullptr, 0);
    return true;
  }
  // Any value other than -1 triggers it; the local player's record goes to the partner's machine.
  if (net.send_record_to != -1 && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS &&
      net.human_partner >= 0 && net.human_partner < NUM_PLAYERS) {
    net.send_record_to = -1;
    Qov_Send_Message(player[net.human_partner].net_user_id, MSG_PARTNER_RECORD, &player[PLAYER_NUM],
                     sizeof(s_player));
    return true;
  }
  return false;
}

void Reset_Pump() {
  pump_busy = false;
  rotation = 0;
}
Module_Reset_Registration reset_pump("network pump", Reset_Pump);

}  // namespace

void Qov_Net_Update() {
  // Only network and modem games pump, and never during another pump call or while a message is
  // being received.
  if ((game_type != GAME_NETWORK && game_type != GAME_MODEM) || pump_busy ||
      in_receive_message != 0) {
    return;
  }
  pump_busy = true;
  Net_Update();
  Follow_Link_Id();
  Sends_Refused_Later(Net_Take_Refused_Sends());
  if (net.link_open != 0) {
    const int players = NUM_PLAYERS < MAX_PLAYERS ? NUM_PLAYERS : MAX_PLAYERS;
    // Picked before Qov_Update runs; -1 when there are no players.
    const int p = players > 0 ? rotation % players : -1;
    ++rotation;
    Qov_Update();
    // A machine counted in the game after its header went hears that it
    // has no seat before anyone is served.
    if (Net_Is_Sending() == 0 && !Tell_Late_Unseated_User() && p >= 0) Serve(p);
  }
  pump_busy = false;
  // Runs after the busy flag is cleared.
  Tell_Send_Refusal();
}

int Load_Netqov_Strings(int position) {
  Log_Service_Call("Load_Netqov_Strings", {position});
  return Point_Module_Texts(LSTRING_MODULE_NETQOV, position);
}
