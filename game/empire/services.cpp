// Empire-screen services that are complete here: the Info-screen button
// state.
#include "game/model/gamedata.h"
#include "game/services/empire.h"

void Set_Plyr_Info_Btns(int state) {
  s_player& p = player[PLAYER_NUM];
  p.info_buttons = static_cast<std::uint8_t>((p.info_buttons & ~0x70) | ((state & 0x7) << 4));
}
