// Empire-screen services that are complete here: the build-queue counts and
// removals, the Info-screen button state and the making of a ship record.
#include "game/empire/services.h"

#include <cstring>

#include "game/model/gamedata.h"

void Clear_Colony_Queue(int colony_index) {
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) colony[colony_index].queue[i] = PRODUCT_EMPTY;
}

void Delete_From_Colony_Queue(int colony_index, int position) {
  if (position < 0 || position >= COLONY_QUEUE_LEN) return;
  s_colony& c = colony[colony_index];
  for (int i = position; i < COLONY_QUEUE_LEN - 1; ++i) c.queue[i] = c.queue[i + 1];
  c.queue[COLONY_QUEUE_LEN - 1] = PRODUCT_EMPTY;
}

void Delete_Prod_From_Colony_Queue(int colony_index, std::int16_t product) {
  for (int i = COLONY_QUEUE_LEN - 1; i >= 0; --i) {
    if (colony[colony_index].queue[i] == product) Delete_From_Colony_Queue(colony_index, i);
  }
}

int N_Prods_In_Colony_Queue(int colony_index, std::int16_t product) {
  int n = 0;
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    if (colony[colony_index].queue[i] == product) ++n;
  }
  return n;
}

void Set_Plyr_Info_Btns(int state) {
  s_player& p = player[PLAYER_NUM];
  p.info_buttons = static_cast<std::uint8_t>((p.info_buttons & ~0x70) | ((state & 0x7) << 4));
}

void Fix_Colony_Queue(int colony_index) {
  s_colony& c = colony[colony_index];
  int n = 0;
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    if (c.queue[i] != PRODUCT_EMPTY) c.queue[n++] = c.queue[i];
  }
  for (; n < COLONY_QUEUE_LEN; ++n) c.queue[n] = PRODUCT_EMPTY;
  while (c.queue[0] == PRODUCT_REPEAT) Delete_From_Colony_Queue(colony_index, 0);
}

int Create_Ship(int owner, int design_slot, int colony_index) {
  if (owner < 0 || owner >= MAX_PLAYERS || design_slot < 0 || design_slot >= NUM_DESIGN_SLOTS) {
    return -1;
  }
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
  const s_star& at = star[planet[colony[colony_index].planet].star];
  s_ship& s = ship[slot];
  // A new ship: nothing of the slot's earlier ship (damage, crew, orders) stays.
  std::memset(&s, 0, sizeof s);
  s.design = player[owner].design[design_slot];
  s.design.name[SHIP_DESIGN_NAME_LEN - 1] = '\0';
  s.design.graphics_set = static_cast<std::uint8_t>(owner);
  s.owner = static_cast<std::int8_t>(owner);
  s.status = SHIP_AT_STAR;
  s.location = static_cast<std::int16_t>(planet[colony[colony_index].planet].star);
  s.x = at.x;
  s.y = at.y;
  s.officer = -1;
  return slot;
}
