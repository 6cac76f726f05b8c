// Checks of the record indices the game's code is handed (by saved games,
// peers and other records) against the tables they index, and the counts of
// the records in play kept within their tables.
#pragma once
#include <algorithm>

#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/player.h"
#include "game/model/ship.h"
#include "game/model/star.h"

inline bool Is_Player(int p) {
  return p >= 0 && p < MAX_PLAYERS;
}
// One of the game's empires. The records past the game's count hold no
// empire: a network game's image leaves them out, so they differ from one
// machine to another and no rule may act on them.
inline bool Player_In_Game(int p) {
  return p >= 0 && p < NUM_PLAYERS && p < MAX_PLAYERS;
}
// A star of the galaxy in play.
inline bool Valid_Star(int s) {
  return s >= 0 && s < NUM_STARS && s < MAX_STARS;
}
// A slot of the star table, whether the galaxy in play holds it or not.
inline bool Star_In_Table(int s) {
  return s >= 0 && s < MAX_STARS;
}
inline bool Valid_Ship(int s) {
  return s >= 0 && s < MAX_SHIPS;
}
inline bool Valid_Leader(int l) {
  return l >= 0 && l < NUM_LEADERS;
}
// The star of a colony's planet; -1 where the colony names no planet of the
// table.
inline int Colony_Star_Or_None(int colony_index) {
  const int p = colony[colony_index].planet;
  return p >= 0 && p < MAX_PLANETS ? planet[p].star : -1;
}

// The counts in play, between 0 and the table's size.
inline int Player_Count() {
  return std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
}
inline int Star_Count() {
  return std::clamp<int>(NUM_STARS, 0, MAX_STARS);
}
inline int Colony_Count() {
  return std::clamp<int>(NUM_COLONIES, 0, MAX_COLONIES);
}
inline int Planet_Count() {
  return std::clamp<int>(planet_count, 0, MAX_PLANETS);
}
inline int Ship_Count() {
  return std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS);
}

// The counts in play, at most the table's size; a negative count stays as
// it is (a loop up to it runs no turn).
inline int Capped_Player_Count() {
  return NUM_PLAYERS < MAX_PLAYERS ? NUM_PLAYERS : MAX_PLAYERS;
}
inline int Capped_Star_Count() {
  return NUM_STARS < MAX_STARS ? NUM_STARS : MAX_STARS;
}
inline int Capped_Colony_Count() {
  return NUM_COLONIES < MAX_COLONIES ? NUM_COLONIES : MAX_COLONIES;
}
inline int Capped_Ship_Count() {
  return NUM_SHIPS < MAX_SHIPS ? NUM_SHIPS : MAX_SHIPS;
}
