// Whether a human of a network game has finished the turn.
#include "game/model/gamedata.h"
#include "game/services/multiplayer.h"

bool Net_Player_Turn_Done(int player_index) {
  return player_index >= 0 && player_index < MAX_PLAYERS && player != nullptr &&
         player[player_index].turn_done != 0;
}
