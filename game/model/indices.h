// Checks of the record indices the game's code is handed (by saved games,
// peers and other records) against the tables they index.
#pragma once
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/player.h"
#include "game/model/ship.h"
#include "game/model/star.h"

inline bool Is_Player(int p) {
  return p >= 0 && p < MAX_PLAYERS;
}
// A star of the galaxy in play.
inline bool Valid_Star(int s) {
  return s >= 0 && s < NUM_STARS && s < MAX_STARS;
}
inline bool Valid_Ship(int s) {
  return s >= 0 && s < MAX_SHIPS;
}
inline bool Valid_Leader(int l) {
  return l >= 0 && l < NUM_LEADERS;
}
