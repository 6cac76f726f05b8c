// Ship-slot reservation and non-player ships.
#include "game/model/ships/slots.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/screens.h"
#include "game/services/empire.h"

namespace {

constexpr int kAttackersQuotaCap = 20;
constexpr int kHumanQuotaCap = 20;

// Records at or past NUM_SHIPS count as free whatever their status, so reservations also cover the
// unused tail up to MAX_SHIPS.
bool Free_Record(int j) {
  return j >= NUM_SHIPS || ship[j].status == SHIP_FREE;
}

}  // namespace

int Ship_Slots_Needed(int player_index) {
  int need = 0;
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    const s_colony& col = colony[c];
    if (col.owner != player_index || col.outpost != 0) continue;
    // Each queue entry above PRODUCT_SHIP_RECORD adds one.
    for (int k = 0; k < COLONY_QUEUE_LEN; ++k) need += col.queue[k] > PRODUCT_SHIP_RECORD;
  }
  return need;
}

void Allocate_New_Ship_Slots() {
  int attackers = 0;
  for (int k = 0; k < 9; ++k) attackers += zirodozs.offensive_ships[k];
  // Five attackers give a quota of 7 records; 25 give 20.
  const int quota = attackers <= kAttackersQuotaCap ? attackers + 2 : kAttackersQuotaCap;
  const int players = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
  int need[MAX_PLAYERS] = {};
  for (int p = 0; p < players; ++p) need[p] = Ship_Slots_Needed(p);
  const bool human = PLAYER_NUM >= 0 && PLAYER_NUM < players;
  const int human_quota =
      (game_type == GAME_SINGLE && human) ? std::min(need[PLAYER_NUM], kHumanQuotaCap) : 0;

  int to_attackers = 0, to_human = 0;
  std::vector<int> left;
  // Free records go in index order: the attackers' quota first, then the human's, and the rest
  // wait for the rounds below.
  for (int j = 0; j < MAX_SHIPS; ++j) {
    if (!Free_Record(j)) continue;
    if (to_attackers < quota) {
      ship[j].owner = OWNER_ZIRODOZ;
      ++to_attackers;
    } else if (to_human < human_quota) {
      ship[j].owner = static_cast<std::int8_t>(PLAYER_NUM);
      ++to_human;
    } else {
      left.push_back(j);
    }
  }
  // With no empires the leftover records keep the owner byte they had.
  if (players == 0) return;

  int given[MAX_PLAYERS] = {};
  if (human) given[PLAYER_NUM] = to_human;
  // The first empire served turns with the date; a date before the first
  // must not name one before empire 0.
  int p = static_cast<int>(((stardate % players) + players) % players);
  std::size_t next = 0;
  int refusals = 0;
  // refusals counts empires in a row whose need is met; a full round of them ends the rounds even
  // with records left.
  while (next < left.size() && refusals < players) {
    if (given[p] < need[p]) {
      ship[left[next++]].owner = static_cast<std::int8_t>(p);
      ++given[p];
      refusals = 0;
    } else {
      ++refusals;
    }
    p = (p + 1) % players;
  }
  // The rest goes round the empires still in the game; with none left the
  // records keep their reservation.
  bool any_alive = false;
  for (int q = 0; q < players; ++q) any_alive = any_alive || player[q].eliminated == 0;
  // Eliminated empires are passed over; the deal starts where the rounds above stopped.
  while (any_alive && next < left.size()) {
    if (player[p].eliminated == 0) ship[left[next++]].owner = static_cast<std::int8_t>(p);
    p = (p + 1) % players;
  }
}

std::int16_t Create_Nonplayer_Ship(int owner, const s_ship_design* design, int x, int y) {
  int i = -1;
  for (int j = 0; j < MAX_SHIPS && i < 0; ++j) {
    // Only a free record already reserved for OWNER_ZIRODOZ by Allocate_New_Ship_Slots can take
    // the ship.
    if (ship[j].owner == OWNER_ZIRODOZ && Free_Record(j)) i = j;
  }
  if (i < 0) return -1;
  // A record past the tail grows NUM_SHIPS to include it.
  if (i >= NUM_SHIPS) NUM_SHIPS = static_cast<std::int16_t>(i + 1);
  s_ship& s = ship[i];
  // The whole record is zeroed before the fields are set, so a null design leaves a zeroed design.
  std::memset(&s, 0, sizeof s);
  if (design != nullptr) s.design = *design;
  s.status = SHIP_AT_STAR;
  s.owner = static_cast<std::int8_t>(owner);
  s.design.graphics_set = static_cast<std::uint8_t>(owner);
  s.location = XY_To_Star_Id(x, y);
  s.x = static_cast<std::int16_t>(x);
  s.y = static_cast<std::int16_t>(y);
  s.officer = -1;
  s.design.date = static_cast<std::int16_t>(stardate);
  return static_cast<std::int16_t>(i);
}
