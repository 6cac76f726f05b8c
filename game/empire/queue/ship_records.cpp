// Ship records of queued ships: a ship product takes its record as soon as
// it is queued.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/empire/colony/colony_globals.h"
#include "game/empire/queue/build_queue.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/texts.h"

namespace {

// One counter of ships built per ship hull size.
constexpr int kNumberedHulls = 6;

// In strategic-combat games a new ship is numbered on its hull size:
// "<design> <n>", or the shorter form, or the design name when both are too
// long for the record.
void Number_Ship_Name(s_ship& s, int owner) {
  const int hull = s.design.hull;
  if (hull >= kNumberedHulls) return;
  const std::int16_t counter = player[owner].ship_name_counter[hull];
  char name[SHIP_DESIGN_NAME_LEN];
  std::memcpy(name, s.design.name, sizeof name);
  char text[64];
  for (int format : {ZS_SHIP_NUMBER_NAME, ZS_SHIP_NUMBER_SHORT}) {
    std::snprintf(text, sizeof text, Z_Strings(format), name, static_cast<int>(counter));
    if (std::strlen(text) < SHIP_DESIGN_NAME_LEN - 1) {
      std::memcpy(s.design.name, text, std::strlen(text) + 1);
      break;
    }
  }
  player[owner].ship_name_counter[hull] = static_cast<std::int16_t>(counter + 1);
}

}  // namespace

int Create_Ship(int owner, int design_slot, int colony_index) {
  if (owner < 0 || owner >= MAX_PLAYERS || design_slot < 0 || design_slot >= NUM_DESIGN_SLOTS ||
      colony_index < 0 || colony_index >= MAX_COLONIES) {
    return -1;
  }
  const int planet_index = colony[colony_index].planet;
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return -1;
  // The first record reserved for the owner that is free or not yet in use.
  int slot = -1;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (ship[i].owner == owner && (ship[i].status == SHIP_FREE || i >= NUM_SHIPS)) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return -1;
  if (slot >= NUM_SHIPS) NUM_SHIPS = static_cast<std::int16_t>(slot + 1);
  const int star_index = planet[planet_index].star;
  const s_star& at = star[star_index];
  s_ship& s = ship[slot];
  // A new ship: nothing of the slot's earlier ship (damage, crew, orders) stays.
  std::memset(&s, 0, sizeof s);
  s.design = player[owner].design[design_slot];
  s.design.name[SHIP_DESIGN_NAME_LEN - 1] = '\0';
  s.design.graphics_set = static_cast<std::uint8_t>(owner);
  s.owner = static_cast<std::int8_t>(owner);
  s.status = SHIP_AT_STAR;
  s.location = static_cast<std::int16_t>(star_index);
  s.x = at.x;
  s.y = at.y;
  s.officer = -1;
  if (settings.strategic_combat != 0) Number_Ship_Name(s, owner);
  return slot;
}

int Colbldg_Create_Ship(int design_slot) {
  if (colony_handle < 0 || colony_handle >= MAX_COLONIES) return -1;
  const int i = Create_Ship(colony[colony_handle].owner, design_slot, colony_handle);
  if (i >= 0) ship[i].status = SHIP_IN_QUEUE;
  return i;
}

void Colbldg_Scrap_Ship() {}
