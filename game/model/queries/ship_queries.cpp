// Ship and map-position queries.
#include "game/model/queries/ship_queries.h"

#include "game/model/gamedata.h"

int N_Player_Ships(int player_index) {
  int n = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    // The comparison adds 0 or 1, and every status at or below SHIP_ORDERED counts, so this relies
    // on the order of the status values.
    n += ship[i].owner == player_index && ship[i].status <= SHIP_ORDERED;
  }
  return n;
}

std::int16_t XY_To_Star_Id(int x, int y) {
  // Scans up to and including NUM_STARS, one past the usual star count, capped by the table size.
  for (int s = 0; s <= NUM_STARS && s < MAX_STARS; ++s) {
    if (star[s].x == x && star[s].y == y) return static_cast<std::int16_t>(s);
  }
  return -1;
}

void Star_XY_To_Ship_Id(const s_star* system, std::int16_t* out_ships, std::int16_t* count) {
  const int n_ships = NUM_SHIPS < MAX_SHIPS ? NUM_SHIPS : MAX_SHIPS;
  int limit = *count;
  // A count of 0, a negative count or one above the table means no limit; a count of 5 stops the
  // scan after five matches.
  if (limit < 1 || limit > n_ships) limit = n_ships;
  int listed = 0;
  for (int i = 0; i < n_ships && listed < limit; ++i) {
    const s_ship& s = ship[i];
    // Free records are skipped before the position test, whatever coordinates they still hold.
    if (s.status == SHIP_FREE) continue;
    if (s.x == system->x && s.y == system->y) out_ships[listed++] = static_cast<std::int16_t>(i);
  }
  *count = static_cast<std::int16_t>(listed);
}

std::int16_t First_Ship_Orbiting_Star(const s_star* system) {
  std::int16_t ships[2];
  // Only the first ship is used; the limit of 2 keeps the scan from writing past this buffer.
  std::int16_t count = 2;
  Star_XY_To_Ship_Id(system, ships, &count);
  return count > 0 ? ships[0] : -1;
}
