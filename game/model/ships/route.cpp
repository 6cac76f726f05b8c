// Routes and orders.
#include "game/model/ships/route.h"

#include <algorithm>
#include <cstring>

#include "game/model/access/names.h"
#include "game/model/access/ships.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/map/geometry.h"
#include "game/model/map/nebula.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/queries/star_queries.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/ships/range.h"
#include "game/model/ships/trips.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"

namespace {

// Knowing either application lets ships in transit be redirected near stars carrying a redirect
// bit.
constexpr int kRedirectNearApps[2] = {180, 176};
constexpr int kRedirectFar = 5;   // parsecs, star byte 60
constexpr int kRedirectNear = 2;  // parsecs, star byte 59
constexpr int kJumpgateBonus = 3;
// This caps every turn-counting walk, so a target that is never reached still ends the loop, and
// the result fits the byte turn fields.
constexpr int kMaxTurns = 255;

int List_Length(const std::int16_t* ships) {
  int n = 0;
  while (n < MAX_SHIPS && ships[n] != -1) ++n;
  return n;
}

// The navigator bonus of a ship's officer.
int Navigator_Bonus(int ship_index) {
  const int l = ship[ship_index].officer;
  // The officer must have arrived (eta 0). SKILL_NAVIGATOR + 1 is tried first and gives level / 3
  // + 1; otherwise SKILL_NAVIGATOR gives level / 4 + 1. Example: level 9 gives 4 or 3.
  if (l < 0 || l >= NUM_LEADERS || leaders[l].eta != 0) return 0;
  const int level = Leader_Level(l);
  if (Leader_Has_Skill(l, SKILL_NAVIGATOR + 1)) return level / 3 + 1;
  if (Leader_Has_Skill(l, SKILL_NAVIGATOR)) return level / 4 + 1;
  return 0;
}

}  // namespace

// The function counts whole turns from a point to a star, up to kMaxTurns. Clearing this player's
// bit and testing the rest for zero means no other player's interdictor bit is set at the target.
int Count_Turns_To_Star(int player_index, int x, int y, int star_index, int speed,
                        bool nebulae_stop) {
  const s_star& target = star[star_index];
  int turns = 0;
  // Every step lies in the box between the start and the target: when no
  // nebula may be there and no other player guards the target, no step
  // stops short and only where each one ends matters.
  if (With_Player_Bit(target.interdictor, player_index, false) == 0 &&
      (!nebulae_stop || !Box_May_Meet_Some_Nebula(x, y, target.x, target.y))) {
    while ((x != target.x || y != target.y) && turns < kMaxTurns) {
      std::int16_t nx, ny;
      Move_1_Turn_Unstopped(x, y, target.x, target.y, speed, &nx, &ny);
      x = nx;
      y = ny;
      ++turns;
    }
    return turns;
  }
  // This is the full step used by real movement. Nebulae can stop a step only when nebulae_stop
  // asks for it.
  while ((x != target.x || y != target.y) && turns < kMaxTurns) {
    std::int16_t nx, ny;
    std::uint8_t nebula = 0, interdicted = 0;
    Move_Player_1_Turn_To_Star(player_index, x, y, star_index, speed, &nx, &ny,
                               nebulae_stop ? &nebula : nullptr, &interdicted);
    x = nx;
    y = ny;
    ++turns;
  }
  return turns;
}

bool Can_Order_Ship(int ship_index) {
  const s_ship& s = ship[ship_index];
  // Only player ships can be ordered. Ships at rest or already ordered always can, and all
  // statuses other than in transit never can.
  if (s.owner < 0 || s.owner >= NUM_PLAYERS || !Is_Player(s.owner)) return false;
  switch (s.status) {
    case SHIP_AT_STAR:
    case SHIP_ORDERED:
      return true;
    case SHIP_IN_TRANSIT:
      break;
    default:
      return false;
  }
  const int o = s.owner;
  // A ship in transit needs APP_REDIRECT_ANYWHERE, or one of the two near applications plus a star
  // carrying the owner's redirect bit close enough: within 5 parsecs for redirect_5 or within 2
  // for redirect_2.
  if (Player_Has_Tech(APP_REDIRECT_ANYWHERE, o)) return true;
  if (!Player_Has_Tech(kRedirectNearApps[0], o) && !Player_Has_Tech(kRedirectNearApps[1], o))
    return false;
  for (int t = std::min<int>(NUM_STARS, MAX_STARS) - 1; t >= 0; --t) {
    const int parsecs = Parsecs_Between_Points(s.x, s.y, star[t].x, star[t].y);
    if (parsecs <= kRedirectFar && Player_Bit(star[t].redirect_5, o)) return true;
    if (parsecs <= kRedirectNear && Player_Bit(star[t].redirect_2, o)) return true;
  }
  return false;
}

bool Player_Can_Order_Ship(int player_index, int ship_index) {
  return ship[ship_index].owner == player_index && Can_Order_Ship(ship_index);
}

// The group speed is the owner's best drive speed (1 for non-players). The range is the smallest
// range of the valid members, and the navigator is the best bonus among them. Position and origin
// star come from the first ship, which must be valid. When valid is false the other fields are
// left unset.
void Take_Group_Route_Facts(const std::int16_t* ships, s_group_route_facts* facts) {
  s_group_route_facts& f = *facts;
  f.valid = false;
  const int n = List_Length(ships);
  if (n == 0 || !Valid_Ship(ships[0])) return;
  f.valid = true;
  const s_ship& first = ship[ships[0]];
  f.owner = Ship_Owner(ships[0]);
  f.empire = Is_Player(f.owner);
  f.speed = f.empire ? player[f.owner].best_drive_speed : 1;
  f.range = -1;
  f.navigator = 0;
  for (int k = 0; k < n; ++k) {
    if (!Valid_Ship(ships[k])) continue;
    const int r = Ship_Range(ships[k]);
    if (f.range < 0 || r < f.range) f.range = r;
    f.navigator = std::max(f.navigator, Navigator_Bonus(ships[k]));
  }
  f.x = first.x;
  f.y = first.y;
  f.origin = XY_To_Star_Id(f.x, f.y);
  // Only an empire's group between stars asks about black holes on its way.
  f.n_holes = f.empire && f.origin < 0 ? Collect_Black_Holes(f.holes) : 0;
}

// The group facts are taken on every call, so callers that try many destinations repeat this work.
void Ships_Try_To_Move_To(const std::int16_t* ships, int destination, s_ship_route* route) {
  s_group_route_facts facts;
  Take_Group_Route_Facts(ships, &facts);
  Group_Try_To_Move_To(facts, destination, route);
}

void Group_Try_To_Move_To(const s_group_route_facts& f, int destination, s_ship_route* route) {
  // The route is zeroed, so every flag not set below reads 0. An invalid group or destination
  // gives ROUTE_CANNOT_GO with allowed 0.
  std::memset(route, 0, sizeof *route);
  if (!f.valid || destination < 0 || destination >= MAX_STARS) {
    route->turns = ROUTE_CANNOT_GO;
    return;
  }
  const int o = f.owner;
  const bool empire = f.empire;
  const int speed = f.speed;

  // Destination NUM_STARS is exempt from the flux check. When the flux holds, the route returns
  // with allowed 0 and turns 0 and only hyperspace_flux set.
  if (destination != NUM_STARS && empire &&
      player[o].race_specials[RACE_TRAIT_FASTER_DRIVES] == 0 && Event_Check_Hyperspace_Flux()) {
    route->hyperspace_flux = 1;
    return;
  }

  const int range = f.range;
  const int navigator = f.navigator;
  const int x = f.x, y = f.y;
  const s_star& target = star[destination];
  const int origin = f.origin;

  // From a star where the player's dimensional portal bit is set, destination NUM_STARS is reached
  // in one turn at once.
  if (destination == NUM_STARS && origin >= 0 && Player_Bit(star[origin].dimensional_portal, o)) {
    route->turns = 1;
    route->speed = SPEED_AT_ONCE;
    route->allowed = 1;
    return;
  }

  // Groups of non-players skip the range, wormhole, gate and black-hole tests.
  if (empire) {
    if (!Star_In_Range_Of_Player(destination, o, range)) {
      route->out_of_range = 1;
      const int nearest = Closest_Other_Colony_Star(o, destination);
      if (nearest >= 0) {
        // The distance to the nearest other colony star of the player is capped at 255 for the
        // byte.
        route->parsecs_to_range =
            static_cast<std::uint8_t>(std::min(Parsecs_Between_Stars(nearest, destination), 255));
      }
    }
    if (origin >= 0) {
      const s_star& from = star[origin];
      if (from.wormhole == destination) route->wormhole = 1;
      if (Player_Has_Stargate(o, origin) && Player_Has_Stargate(o, destination)) {
        route->stargates = 1;
      }
      if (Player_Has_Jumpgate(o, origin) && Player_Has_Jumpgate(o, destination)) {
        route->jumpgates = 1;
      }
      // Leaving a star, the black-hole bit of the path counts only without a navigator, wormhole,
      // jumpgates or stargates. Between stars the path is tested against the collected holes
      // instead.
      if (Black_Hole_Path_Bit(from, destination) && navigator == 0 && !route->wormhole &&
          !route->jumpgates && !route->stargates) {
        route->black_hole = 1;
      }
    } else if (Black_Holes_Block_Points(f.holes, f.n_holes, x, y, target.x, target.y)) {
      route->black_hole = 1;
    }
  }
  int fleet_speed = 0;
  if (route->wormhole || route->stargates) {
    // A wormhole or stargates take one turn, or 0 to the same star.
    route->turns = destination == origin ? 0 : 1;
  } else if (speed > 0) {
    // Example: drive speed 4, navigator 2 and jumpgates give 4 + 2 + 3 = 9. A group without a
    // navigator is counted as stopped by nebulae.
    fleet_speed = speed + navigator + (route->jumpgates ? kJumpgateBonus : 0);
    // The walk is kept for the star pair or the point and the target.
    const int turns = origin >= 0
                          ? Star_Trip_Turns(o, origin, destination, fleet_speed, navigator == 0)
                          : Point_Trip_Turns(o, x, y, destination, fleet_speed, navigator == 0);
    route->turns = static_cast<std::uint8_t>(turns);
  } else {
    route->no_drive = 1;
  }
  route->navigator = navigator > 0 ? 1 : 0;

  // A route that is blocked, out of range, or stranded (no drive and not already at the target)
  // cannot go.
  const bool blocked =
      route->black_hole && !route->jumpgates && !route->stargates && navigator == 0;
  const bool stranded = speed == 0 && (x != target.x || y != target.y);
  if (blocked || route->out_of_range || stranded) {
    route->turns = ROUTE_CANNOT_GO;
    route->allowed = 0;
    return;
  }
  route->allowed = 1;
  // An allowed wormhole or stargate route is set to one turn at SPEED_AT_ONCE. Other routes keep
  // their counted turns with the speed capped at 254.
  if (route->stargates || route->wormhole) {
    route->turns = 1;
    route->speed = SPEED_AT_ONCE;
  } else {
    route->speed = static_cast<std::uint8_t>(std::min(fleet_speed, 254));
  }
}

// Records not in play are skipped entirely. The first ship in play decides how the whole group
// leaves. If it is at a star or already ordered, every ship becomes ordered (LOCATION_ORDERED +
// destination). If it is in transit, every ship stays in transit toward the new star. A zero-turn
// route puts the ships at the destination at once.
void Make_Ships_Move_To(const std::int16_t* ships, int destination, const s_ship_route* route) {
  const int n = List_Length(ships);
  // A record that holds no ship (free, not yet built, scrapped, eaten) is
  // never ordered, nor does its leftover place say how the others leave.
  const auto in_play = [](int i) {
    if (!Valid_Ship(i)) return false;
    const std::uint8_t status = ship[i].status;
    return status != SHIP_FREE && status != SHIP_IN_QUEUE && status != SHIP_SCRAPPED &&
           status != SHIP_EATEN;
  };
  int first = 0;
  while (first < n && !in_play(ships[first])) ++first;
  if (first == n) return;
  const int first_location = ship[ships[first]].location;
  bool civilian = false;
  for (int k = first; k < n; ++k) {
    if (!in_play(ships[k])) continue;
    s_ship& s = ship[ships[k]];
    if (route->turns == 0) {
      s.status = SHIP_AT_STAR;
      s.location = static_cast<std::int16_t>(destination);
    } else if (first_location < MAX_STARS || first_location >= LOCATION_ORDERED) {
      s.status = SHIP_ORDERED;
      s.location = static_cast<std::int16_t>(LOCATION_ORDERED + destination);
    } else {
      s.status = SHIP_IN_TRANSIT;
      s.location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + destination);
    }
    s.turns_to_arrival = route->turns;
    s.navigator = route->navigator;
    s.speed = route->speed;
    civilian = civilian || s.design.ship_type == SHIP_TYPE_COLONY ||
               s.design.ship_type == SHIP_TYPE_OUTPOST;
  }
  // If any ship in the group is a colony or outpost ship, the auto-colonization flag is cleared
  // for the whole list.
  if (civilian) Clear_All_Ships_Auto_Colonization_Flag(ships);
}

std::int16_t N_Turns_To_Star(int ship_index, int star_index) {
  // This builds a one-ship list ended by -1. The result is -1 when the route is not allowed.
  const std::int16_t group[2] = {static_cast<std::int16_t>(ship_index), -1};
  s_ship_route route;
  Ships_Try_To_Move_To(group, star_index, &route);
  return route.allowed ? route.turns : -1;
}

std::int16_t Player_N_Turns_From_Star_To_Star(int player_index, int from_star, int to_star) {
  // This estimate is 0 for the same star and 1 for a stargate pair or a wormhole. Jumpgates add
  // kJumpgateBonus and ignore a black hole on the path; otherwise such a path gives -1, as does a
  // player with no drive. Nebulae are counted as stopping the trip.
  if (from_star == to_star) return 0;
  if ((Player_Has_Stargate(player_index, from_star) &&
       Player_Has_Stargate(player_index, to_star)) ||
      star[from_star].wormhole == to_star) {
    return 1;
  }
  int speed = player[player_index].best_drive_speed;
  const bool jumpgates =
      Player_Has_Jumpgate(player_index, from_star) && Player_Has_Jumpgate(player_index, to_star);
  if (jumpgates) {
    speed += kJumpgateBonus;
  } else if (Black_Hole_Path_Bit(star[from_star], to_star)) {
    return -1;
  }
  if (speed == 0) return -1;
  return static_cast<std::int16_t>(Star_Trip_Turns(player_index, from_star, to_star, speed, true));
}

// Only ships of players other than player_index are updated. Each one is recounted from its
// current point at its own speed, with nebulae stopping it only when it has no navigator.
void Update_Ship_ETAs(int player_index) {
  for (int i = 0; i < MAX_SHIPS; ++i) {
    s_ship& s = ship[i];
    if ((s.status != SHIP_IN_TRANSIT && s.status != SHIP_ORDERED) || s.owner == player_index) {
      continue;
    }
    const int destination = Ship_Destination_Star(i);
    if (destination < 0 || destination >= MAX_STARS) continue;
    s.turns_to_arrival = static_cast<std::uint8_t>(
        Count_Turns_To_Star(s.owner, s.x, s.y, destination, s.speed, s.navigator == 0));
  }
}

// The function finds, among PLAYER_NUM's colony stars that are not blockaded, the allowed route
// with the fewest turns. Because the comparison is strict, the lowest star index wins a tie. It
// returns -1 when no route is allowed.
std::int16_t Nearest_Star_To_XY(const std::int16_t* ships) {
  std::int16_t best = -1;
  int best_turns = 0;
  for (int s = 0; s < std::min<int>(NUM_STARS, MAX_STARS); ++s) {
    if (!Player_Bit(star[s].has_colony, PLAYER_NUM) || Player_Bit(star[s].blockaded, PLAYER_NUM)) {
      continue;
    }
    s_ship_route route;
    Ships_Try_To_Move_To(ships, s, &route);
    if (!route.allowed) continue;
    if (best < 0 || route.turns < best_turns) {
      best = static_cast<std::int16_t>(s);
      best_turns = route.turns;
    }
  }
  return best;
}
