// The colony the colony screens show.
#include "game/empire/colony/colony_globals.h"

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/services/empire.h"

std::int16_t colony_handle;
std::int16_t planet_handle;
std::int16_t star_handle;
std::int16_t orbit_n;

// All four values go back to zero; Module_Reset_Registration calls this as a module reset.
void Init_Colonies() {
  colony_handle = 0;
  planet_handle = 0;
  star_handle = 0;
  orbit_n = 0;
}

namespace {
Module_Reset_Registration colony_globals_reset("colony globals", Init_Colonies);
}  // namespace

// A colony index or planet index out of range leaves all four values as they were.
void Set_Colony_Globals(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  const int p = colony[colony_index].planet;
  if (p < 0 || p >= MAX_PLANETS) return;
  colony_handle = static_cast<std::int16_t>(colony_index);
  planet_handle = static_cast<std::int16_t>(p);
  star_handle = planet[p].star;
  orbit_n = planet[p].orbit;
}

int Colony_Handle_Owner() {
  if (colony_handle >= 0 && colony_handle < MAX_COLONIES) {
    const int owner = colony[colony_handle].owner;
    if (owner >= 0 && owner < MAX_PLAYERS) return owner;
  }
  // With no valid owner, the local player is used, or player 0 when PLAYER_NUM itself is out of
  // range.
  return PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS ? PLAYER_NUM : 0;
}
