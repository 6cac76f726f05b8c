// The movement phase and arrival.
#include "game/model/ships/movement.h"

#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/map/geometry.h"
#include "game/model/messages.h"
#include "game/model/screens.h"
#include "game/model/ships/route.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"

void Make_Ship_Arrive_At_Star(int ship_index, int star_index) {
  s_ship& s = ship[ship_index];
  s_star& d = star[star_index];
  // Arrival puts the ship at rest on the star's own coordinates and clears its mission and the
  // star's ignore_combat flag.
  s.status = SHIP_AT_STAR;
  s.location = static_cast<std::int16_t>(star_index);
  s.x = d.x;
  s.y = d.y;
  s.mission = 0;
  d.ignore_combat = 0;
  const int o = s.owner;
  if (Is_Player(o)) {
    // The Vorun event is checked before this player's explored bit is set, and fires only while no
    // player has explored the star (the whole mask is zero).
    if (d.special == STAR_SPECIAL_VORUN && d.explored == 0) Event_Vorun_Discovered(o);
    if (s.design.ship_type == SHIP_TYPE_COLONY || s.design.ship_type == SHIP_TYPE_OUTPOST) {
      // The arrival of a colony or outpost ship clears the owner's colony_ship_built bit at this
      // star.
      d.colony_ship_built = With_Player_Bit(d.colony_ship_built, o, false);
    }
    // explored_this_turn is set only on this player's first visit.
    if (!Player_Bit(d.explored, o)) {
      d.explored = With_Player_Bit(d.explored, o, true);
      d.explored_this_turn = With_Player_Bit(d.explored_this_turn, o, true);
    }
    something_interesting_happened[o] = 1;
    if (player[o].objective == OBJECTIVE_HUMAN) d.highlight = 0;
  } else if (o == OWNER_EEL) {
    // For OWNER_EEL ships the design date is zeroed on arrival.
    s.design.date = 0;
  }
}

void Move_All_Ships_Toward_Stars() {
  // In network and modem games the explored_this_turn bits are cleared at the start of each
  // movement phase, so they hold only this turn's discoveries.
  if (game_type == GAME_NETWORK || game_type == GAME_MODEM) {
    for (int t = 0; t < NUM_STARS && t < MAX_STARS; ++t) star[t].explored_this_turn = 0;
  }
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    s_ship& s = ship[i];
    // Ships that are not travelling lose their mission every movement phase.
    if (s.status != SHIP_IN_TRANSIT && s.status != SHIP_ORDERED) {
      s.mission = 0;
      continue;
    }
    // An ordered ship's location is LOCATION_ORDERED + star. It becomes LOCATION_IN_TRANSIT + star
    // as the ship leaves, so d is the star index in both cases. Example: LOCATION_ORDERED + 12
    // becomes LOCATION_IN_TRANSIT + 12, and d = 12.
    if (s.location >= LOCATION_ORDERED) {
      s.location = static_cast<std::int16_t>(s.location - LOCATION_ORDERED + LOCATION_IN_TRANSIT);
    }
    const int d = s.location - LOCATION_IN_TRANSIT;
    if (d < 0 || d >= MAX_STARS) continue;  // a broken order: left as it is
    const s_star& target = star[d];
    // SPEED_AT_ONCE ships land on the target directly. Other ships take one turn's step, and
    // nebulae can stop them only when they have no navigator.
    if (s.speed == SPEED_AT_ONCE) {
      s.x = target.x;
      s.y = target.y;
    } else {
      std::uint8_t nebula = 0, interdicted = 0;
      std::int16_t nx, ny;
      Move_Player_1_Turn_To_Star(s.owner, s.x, s.y, d, s.speed, &nx, &ny,
                                 s.navigator == 0 ? &nebula : nullptr, &interdicted);
      s.x = nx;
      s.y = ny;
    }
    // The countdown stops at zero.
    if (s.turns_to_arrival > 0) --s.turns_to_arrival;
    // Arrival needs the exact star coordinates. Otherwise an ordered ship becomes in transit.
    if (s.x == target.x && s.y == target.y) {
      Make_Ship_Arrive_At_Star(i, d);
    } else {
      s.status = SHIP_IN_TRANSIT;
    }
  }
  Update_Ship_Icons_In_Between_Turns();
}
