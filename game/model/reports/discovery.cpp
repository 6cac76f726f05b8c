// The specials found at stars, and the star and ship lookups of the reports.
#include <algorithm>

#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/reports/reports.h"

namespace {

// The picture kind that Draw_Special returns for every shared special code, whichever player
// looks.
constexpr int SHARED_SPECIAL_KIND = 10;
constexpr int LAST_SHARED_SPECIAL = 127;

}  // namespace

// A star outside the table has none. For example, code 73 belongs to player 3 and code 95 to no
// one, because shared codes start at 90.
bool Star_Has_Special_For_Player(int star_index, int player_index) {
  if (!Star_In_Table(star_index)) return false;
  const int code = star[star_index].special;
  return code >= FIRST_PLAYER_SPECIAL && code < FIRST_SHARED_SPECIAL && code % 10 == player_index;
}

// Shared codes 90..127 give kind 10 to everyone. A player code gives a kind by its tens digit, and
// only to its finder: code 62 shows kind 3 to player 2 and 0 to anyone else. Below 50, only 4, 5,
// 6, 10 and 11 show as themselves, and codes above 127 show nothing.
int Draw_Special(int star_index, int player_index) {
  if (!Star_In_Table(star_index)) return 0;
  const int code = star[star_index].special;
  if (code >= FIRST_SHARED_SPECIAL && code <= LAST_SHARED_SPECIAL) return SHARED_SPECIAL_KIND;
  if (code >= FIRST_PLAYER_SPECIAL && code < FIRST_SHARED_SPECIAL) {
    if (code % 10 != player_index) return 0;
    static constexpr int kinds[4] = {2, 3, 7, 8};  // by the tens digit 5..8
    return kinds[code / 10 - 5];
  }
  switch (code) {
    case 4:
    case 5:
    case 6:
    case 10:
    case 11:
      return code;
    default:
      return 0;
  }
}

std::int16_t Player_Colony_Base_At_Star(int player_index, int star_index) {
  if (!Star_In_Table(star_index)) return -1;
  // Orbits are walked from the last down to 0, skipping planet and colony indices out of range, so
  // a matching colony in a higher orbit wins.
  for (int o = NUM_ORBITS - 1; o >= 0; --o) {
    const int pl = star[star_index].planet[o];
    if (pl < 0 || pl >= MAX_PLANETS) continue;
    const int c = planet[pl].colony;
    if (c < 0 || c >= MAX_COLONIES) continue;
    if (colony[c].owner == player_index && colony[c].building[BUILDING_COLONY_BASE] != 0) {
      return static_cast<std::int16_t>(c);
    }
  }
  return -1;
}

std::int16_t Player_Ship_Type_At_Star(int player_index, int ship_type, int star_index,
                                      bool include_new) {
  // NUM_SHIPS is clamped into 0..MAX_SHIPS so that a bad count cannot index past the ship table.
  for (int i = std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS) - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.owner != player_index || s.design.ship_type != ship_type) continue;
    // Ships with a status of SHIP_FREE or above are never matched.
    if (s.location != star_index || s.status >= SHIP_FREE) continue;
    if (!include_new && s.just_built != 0) continue;
    return static_cast<std::int16_t>(i);
  }
  return -1;
}
