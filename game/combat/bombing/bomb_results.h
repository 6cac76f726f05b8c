// The bombing record of the tactical battle; the record's layout
// (s_bomb_results) is shared with the rest of the game in
// game/services/combat.h.
#pragma once
#include "game/services/combat.h"

// The bombing record the tactical battle fills while it fires at a planet.
extern s_bomb_results combat_bomb_result;
