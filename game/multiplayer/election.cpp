/*
 * Clears the net record's per-turn fields, so each turn's host election starts with no votes, no
 * seat present and no turn host.
 */
#include "game/multiplayer/election.h"

#include <cstring>

#include "game/multiplayer/netrecord.h"

void Net_Init_Host_Election() {
  // Each 0xFF byte reads as -1 in a signed vote, meaning no vote yet, which Take_Vote lets any
  // vote replace.
  std::memset(net.host_vote, 0xFF, sizeof net.host_vote);
  std::memset(net.vote_sent, 0xFF, sizeof net.vote_sent);
  std::memset(net.turn_done, 0, sizeof net.turn_done);
  std::memset(net.orders_done, 0, sizeof net.orders_done);
  std::memset(net.client_ready, 0, sizeof net.client_ready);
  std::memset(net.present, 0, sizeof net.present);
  net.turn_host_id = NET_ID_NONE;
  // -1 matches no seat, so Orders_Awaited refuses every orders chunk until a seat is picked.
  net.orders_from = -1;
  net.election_mark = 0;
  net.send_record_to = -1;
}
