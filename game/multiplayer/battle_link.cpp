// A battle on the grid between the humans of two machines: both machines
// fight it, each side commanded on its own human's machine. The machines
// meet before the battle (message 64: the attacker's machine sends its
// random seed and the defender's takes it, so that both fight from the same
// numbers) and after it (message 65). Every wait ends when the other
// machine leaves or stays silent past the answer wait.
#include "game/multiplayer/battle_link.h"

#include <cstring>

#include "engine/init/reset.h"
#include "engine/net/debuglog.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/startup.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/turn.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"

namespace {

constexpr std::uint8_t kMet = 1;           // the other machine is at the battle
constexpr std::uint8_t kPeerFinished = 2;  // the other machine has finished it

// The seed of the attacker's machine and the player whose machine sent it
// (-1 none); the players whose machines came to a battle and finished one
// (bits), each taken once.
std::uint32_t link_seed;
int link_seed_from = -1;
std::uint8_t met_bits;
std::uint8_t finished_bits;

// Waits with the pump until done() holds; false when the other machine
// left or the answer wait passed.
template <class Done>
bool Wait_For_Peer(int peer, Done done) {
  const std::uint64_t end =
      plat::clock::now_us() + std::uint64_t{net_answer_wait_seconds} * 1000000u;
  while (!done()) {
    if (!Net_Player_Has_Machine(peer) || plat::clock::now_us() >= end) return false;
    Net_Wait_Step();
  }
  return true;
}

void Reset_Battle_Link() {
  link_seed = 0;
  met_bits = finished_bits = 0;
}
Module_Reset_Registration reset_battle_link("battle link", Reset_Battle_Link);
const Initial_Values initial_battle_link{link_seed_from};

}  // namespace

void Take_Tactical_Before(int p, const std::uint8_t* data, std::uint16_t length) {
  if (!Mp_Is_Player(p) || p == PLAYER_NUM) return;
  if (length == sizeof link_seed) {
    std::memcpy(&link_seed, data, sizeof link_seed);
    link_seed_from = p;
  }
  met_bits = static_cast<std::uint8_t>(met_bits | Player_Flag(p));
  net.combat_decision = kMet;
}

void Take_Tactical_After(int p) {
  if (!Mp_Is_Player(p) || p == PLAYER_NUM) return;
  finished_bits = static_cast<std::uint8_t>(finished_bits | Player_Flag(p));
  net.combat_decision = kPeerFinished;
}

bool Net_Player_Has_Machine(int p) {
  return Mp_Is_Player(p) && player[p].net_user_id != NET_ID_NONE && net.link_open != 0;
}

void Net_Send_To_Player(int p, std::uint16_t id, const void* data, std::uint16_t length) {
  if (!Net_Player_Has_Machine(p)) return;
  Qov_Send_Message(player[p].net_user_id, id, data, length);
}

void Net_Wait_Step() {
  if (net_wait_step != nullptr) {
    net_wait_step();
  } else {
    Qov_Update();
  }
  plat::clock::idle();
}

std::uint32_t Net_Human_Wait_Seconds() {
  return net_turn_wait_seconds;
}

bool Net_Tactical_Battle_Begin(int peer, bool attacking) {
  if (!Net_Player_Has_Machine(peer)) return false;
  if (attacking) {
    const std::uint32_t seed = Get_Random_Seed();
    Net_Send_To_Player(peer, MSG_TACTICAL_BEFORE, &seed, sizeof seed);
  } else {
    Net_Send_To_Player(peer, MSG_TACTICAL_BEFORE, nullptr, 0);
  }
  const bool met = Wait_For_Peer(peer, [peer] { return Take_Player_Flag(met_bits, peer); });
  if (!met) OutputDebugString("Player %d did not come to the battle.\n", peer);
  // The defender fights from the attacker's numbers.
  if (met && !attacking && link_seed_from == peer) Set_Random_Seed(link_seed);
  link_seed_from = -1;
  return met;
}

void Net_Tactical_Battle_End(int peer) {
  Net_Send_To_Player(peer, MSG_TACTICAL_AFTER, nullptr, 0);
  if (!Wait_For_Peer(peer, [peer] { return Take_Player_Flag(finished_bits, peer); })) {
    OutputDebugString("Player %d did not finish the battle.\n", peer);
  }
  net.combat_decision = 0;
}
