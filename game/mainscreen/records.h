// Checks of the records and texts the main screen's pieces read: a planet
// of the galaxy in play, the seat of the human at this machine, a text that
// may be missing.
#pragma once
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/star.h"

inline bool Planet_In_Galaxy(int p) {
  return p >= 0 && p < planet_count && p < MAX_PLANETS;
}
// The human's seat is a player's.
inline bool Local_Human_Seat() {
  return PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}
// ... and the players' records are there.
inline bool Local_Human_Loaded() {
  return player != nullptr && Local_Human_Seat();
}
inline const char* Text_Or_Empty(const char* s) {
  return s != nullptr ? s : "";
}
