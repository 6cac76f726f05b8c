// The owners of a battle's sides: a player, and a player a human plays.
#pragma once
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/player.h"

inline bool Is_Human_Owner(int owner) {
  return Is_Player(owner) && player[owner].objective == OBJECTIVE_HUMAN;
}
