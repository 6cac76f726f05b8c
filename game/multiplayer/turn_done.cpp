// Whether a human has finished the turn: its empire's turn-done flag.
#include "game/model/gamedata.h"
#include "game/services/multiplayer.h"

int Hotseat_Player_Status(int player_index) {
  return Net_Player_Turn_Done(player_index) ? 1 : 0;
}

bool Net_Player_Turn_Done(int player_index) {
  return player_index >= 0 && player_index < MAX_PLAYERS && player != nullptr &&
         player[player_index].turn_done != 0;
}
