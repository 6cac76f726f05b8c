// Ship events and end-of-turn clean-ups.
#include "game/model/ships/ship_events.h"

#include <cstring>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/posts.h"
#include "game/model/messages.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/ships/movement.h"
#include "game/services/mainscreen.h"

namespace {

constexpr std::uint8_t kBeastMessagePriority = 0;

// One of the player's ships in transit, each with equal chance (scanning
// from the last record, one draw per candidate); -1 none.
template <typename Test>
int Pick_Ship_In_Transit(int player_index, Test test) {
  // Each passing ship takes the choice when the draw over the count so far comes up 1: the first
  // draw is over 1, the second over 2, and so on, and a later hit replaces an earlier one, so no
  // list of candidates is kept.
  int chosen = -1;
  std::uint32_t count = 0;
  for (int i = Capped_Ship_Count() - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.owner != player_index || s.status != SHIP_IN_TRANSIT || !test(s)) continue;
    ++count;
    if (Random(count) == 1) chosen = i;
  }
  return chosen;
}

// There is no fleet number: ships are one fleet when owner, status, position, location and speed
// all match, so two groups of one owner on the same path at the same speed count as one.
bool Same_Fleet(const s_ship& a, const s_ship& b) {
  return a.owner == b.owner && a.status == b.status && a.x == b.x && a.y == b.y &&
         a.location == b.location && a.speed == b.speed;
}

}  // namespace

void Do_Wormhole_Event(int player_index, s_wormhole_event* out) {
  // Cleared first, so when no ship qualifies the caller reads found 0, ships_moved 0 and
  // destination 0.
  std::memset(out, 0, sizeof *out);
  const int chosen =
      Pick_Ship_In_Transit(player_index, [](const s_ship& s) { return s.turns_to_arrival != 1; });
  if (chosen >= 0) {
    // A copy, so every record is compared with the fleet as it stood before the loop, whatever the
    // arrivals write into the chosen record.
    const s_ship fleet = ship[chosen];
    // A ship in transit keeps its target star as location minus LOCATION_IN_TRANSIT, so
    // LOCATION_IN_TRANSIT + 7 gives star 7; an out-of-range result still reports found 1 with no
    // ship moved.
    const int destination = fleet.location - LOCATION_IN_TRANSIT;
    out->found = 1;
    out->destination = destination;
    if (destination >= 0 && destination < MAX_STARS) {
      for (int i = 0; i < Capped_Ship_Count(); ++i) {
        if (!Same_Fleet(ship[i], fleet)) continue;
        Make_Ship_Arrive_At_Star(i, destination);
        ++out->ships_moved;
      }
    }
  }
  Update_Ship_Icons_In_Between_Turns();
}

void Do_Hyperspace_Beast(int player_index) {
  // Player -1 picks no ship, but every empire still gets the message, with ship -1, officer 255
  // and fate BEAST_NO_OFFICER.
  const int chosen = player_index == -1
                         ? -1
                         : Pick_Ship_In_Transit(player_index, [](const s_ship&) { return true; });
  s_msg message = Make_Msg(MSG_HYPERSPACE_BEAST, kBeastMessagePriority);
  Beast_Msg(message).Set_Ship(static_cast<std::int16_t>(chosen));
  std::uint8_t officer_byte = 255;
  std::uint8_t fate = BEAST_NO_OFFICER;
  if (chosen >= 0) {
    const s_ship eaten = ship[chosen];
    Beast_Msg(message).Set_Star(static_cast<std::uint8_t>(eaten.location - LOCATION_IN_TRANSIT));
    const int officer = eaten.officer;
    // An officer number outside the leader table, such as -1 for none, leaves the officer byte at
    // 255 and the fate at BEAST_NO_OFFICER.
    if (officer >= 0 && officer < NUM_LEADERS) {
      officer_byte = static_cast<std::uint8_t>(officer);
      // Read before the officer goes to the pool, which sets its arrival
      // counter to 0: an officer still on its way to the ship was not aboard
      // and goes back to the pool alive, whatever happens to those aboard.
      const bool on_the_way = leaders[officer].eta > 0;
      Move_Officer_To_Pool(officer);
      if (on_the_way) {
        fate = BEAST_OFFICER_TO_POOL;
      } else if (player[player_index].tech_app[APP_RESCUE] == TECH_KNOWN) {
        int rescuer = -1;
        bool others = false;
        // Scanning down and replacing only on a strictly larger hull, a tie goes to the highest
        // record.
        for (int i = Capped_Ship_Count() - 1; i >= 0; --i) {
          const s_ship& s = ship[i];
          if (i == chosen || !Same_Fleet(s, eaten)) continue;
          // Any fleet mate counts here, even one that cannot take the officer, so the officer dies
          // only when the eaten ship flew alone.
          others = true;
          if (s.design.ship_type != SHIP_TYPE_WARSHIP || s.officer >= 0) continue;
          if (rescuer < 0 || s.design.hull > ship[rescuer].design.hull) rescuer = i;
        }
        if (rescuer >= 0) {
          // Set directly after Move_Officer_To_Pool, so the officer leaves the pool again,
          // assigned to the rescuer.
          ship[rescuer].officer = static_cast<std::int16_t>(officer);
          leaders[officer].status = LEADER_STATUS_ASSIGNED;
          leaders[officer].location = static_cast<std::int16_t>(rescuer);
          fate = BEAST_OFFICER_MOVED;
        } else {
          fate = others ? BEAST_OFFICER_TO_POOL : BEAST_OFFICER_KILLED;
        }
      } else {
        fate = BEAST_OFFICER_KILLED;
      }
      if (fate == BEAST_OFFICER_KILLED) Kill_Officer(officer);
    }
  }
  Beast_Msg(message).Set_Leader(officer_byte);
  Beast_Msg(message).Set_Leader_Fate(fate);
  Update_Ship_Icons_In_Between_Turns();
  if (chosen >= 0) ship[chosen].status = SHIP_EATEN;
  // One message is reused for each empire; only the eaten ship's owner reads readers-ship 1.
  for (int p = NUM_PLAYERS - 1; p >= 0; --p) {
    Beast_Msg(message).Set_Readers_Ship(p == player_index ? 1 : 0);
    Add_Msg(message, p);
  }
}

void Unmark_Just_Built_AI_Ships() {
  // Runs over every record up to MAX_SHIPS; owners outside the player range and the human's ships
  // keep their mark.
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const int o = ship[i].owner;
    if (o >= 0 && o < MAX_PLAYERS && player[o].objective != OBJECTIVE_HUMAN) ship[i].just_built = 0;
  }
}

void Reset_Needless_Ignore_Combat_Ships_Flags() {
  const int stars = NUM_STARS < MAX_STARS ? NUM_STARS : MAX_STARS;
  // Bit n of a star's entry is set when player n has ships at rest or a colony there.
  std::uint8_t present[MAX_STARS] = {};
  for (int i = 0; i < Capped_Ship_Count(); ++i) {
    const s_ship& s = ship[i];
    if (s.status != SHIP_AT_STAR || s.owner == -1 || s.location < 0 || s.location >= stars)
      continue;
    present[s.location] = With_Player_Bit(present[s.location], s.owner, true);
  }
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    const s_colony& col = colony[c];
    if (col.owner < 0 || col.planet < 0 || col.planet >= MAX_PLANETS) continue;
    const int s = planet[col.planet].star;
    if (s < stars) present[s] = With_Player_Bit(present[s], col.owner, true);
  }
  for (int s = 0; s < stars; ++s) {
    std::uint8_t& flags = star[s].ignore_combat;
    if (flags == 0) continue;
    // A set bit stays only when someone else is present: with bit 2 set and present holding bits 2
    // and 3 it stays; with present holding bit 2 alone it is cleared.
    for (int n = 0; n < 8; ++n) {
      if (!Player_Bit(flags, n)) continue;
      if (With_Player_Bit(present[s], n, false) == 0) flags = With_Player_Bit(flags, n, false);
    }
  }
}

bool Player_Has_Ships_Pestering_Other_Player(int player_index, int other) {
  for (int i = 0; i < Capped_Ship_Count(); ++i) {
    const s_ship& s = ship[i];
    if (s.owner != player_index || s.status != SHIP_AT_STAR) continue;
    if (s.location < 0 || s.location >= MAX_STARS) continue;
    const s_star& at = star[s.location];
    if (Player_Bit(at.has_colony, other) && !Player_Bit(at.has_colony, player_index)) return true;
  }
  return false;
}
