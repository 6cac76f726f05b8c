// The empires of the game in play as the multiplayer code sees them: the
// numbers peers and records hand it are checked against these, and a
// player's bit in the message flags.
#pragma once
#include <algorithm>
#include <cstdint>

#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/multiplayer/netrecord.h"

inline int Mp_Players() {
  return std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
}
inline bool Mp_Is_Player(int p) {
  return p >= 0 && p < NUM_PLAYERS && p < MAX_PLAYERS;
}
inline bool Mp_Is_Human(int p) {
  return Mp_Is_Player(p) && player[p].objective == OBJECTIVE_HUMAN;
}
// A human that plays on a machine of the game.
inline bool Mp_Seated_Human(int p) {
  return Mp_Is_Human(p) && player[p].net_user_id != NET_ID_NONE;
}
// The player's bit in a byte of flags, one bit for each player.
inline std::uint8_t Player_Flag(int p) {
  return static_cast<std::uint8_t>(1u << p);
}
// The player's bit, taken away when set.
inline bool Take_Player_Flag(std::uint8_t& bits, int p) {
  if ((bits & Player_Flag(p)) == 0) return false;
  bits = static_cast<std::uint8_t>(bits & ~Player_Flag(p));
  return true;
}
