// The planet summary's orders: the nearest colony or outpost ship sent to a
// listed planet, which it settles on arrival, and a ship sent so called back.
#include <cstdio>
#include <cstring>

#include "engine/mouse/mouse.h"
#include "game/empire/planets/planet_summary.h"
#include "game/model/access/planets.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/queries/star_queries.h"
#include "game/model/ship.h"
#include "game/model/ships/route.h"
#include "game/model/star.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"
#include "game/ui/text.h"

namespace {

constexpr int kOrdersTextSize = 300;

bool Knows_Star(int s) {
  return Player_Is_Omniscient(PLAYER_NUM) || Player_Has_Visited(PLAYER_NUM, s);
}

// The star nearest to the map point, -1 with no star.
int Nearest_Star_To_Point(int x, int y) {
  int best = -1;
  long best_d = 0;
  for (int k = 0; k < NUM_STARS && k < MAX_STARS; ++k) {
    const long dx = star[k].x - x, dy = star[k].y - y;
    const long d = dx * dx + dy * dy;
    if (best < 0 || d < best_d) {
      best = k;
      best_d = d;
    }
  }
  return best;
}

void Before_Box() {
  Set_Mouse_List(mouse_list_arrow, 1);
}

bool Ask(const char* text) {
  Before_Box();
  return Confirmation_Box(text);
}

void Tell_Text(const char* text) {
  Before_Box();
  Message_Box(text);
}

void Warn(const char* text) {
  Before_Box();
  Warning_Box(text);
}

// The star the ship stands at or heads for.
int Ship_Star(int s) {
  const int location = ship[s].location;
  if (location >= LOCATION_ORDERED) return location - LOCATION_ORDERED;
  if (location >= LOCATION_IN_TRANSIT) return location - LOCATION_IN_TRANSIT;
  return location;
}

void Set_Target(int s, int planet_index) {
  ship[s].design.weapon[0].weapon = static_cast<std::int16_t>(planet_index);
  ship[s].design.weapon[1].weapon = 1;
}

// Asks before redirecting a ship already under way; false when the player
// declines or the ship already heads there.
bool Redirect_Allowed(int s, int target_star) {
  char text[kOrdersTextSize];
  const int going_to = Ship_Star(s);
  if (going_to == target_star) {
    std::snprintf(text, sizeof text,
                  Checked_Format(Q_Message(QS_SHIP_ALREADY_GOING), "%s%s", "%s: %s"),
                  ship[s].design.name, star[target_star].name);
    Tell_Text(text);
    return false;
  }
  const bool target_known = Knows_Star(target_star);
  const bool current_known = Valid_Star(going_to) && Knows_Star(going_to);
  const char* unknown = Q_Message(QS_AN_UNEXPLORED_STAR);
  const char* target_name = target_known ? star[target_star].name : unknown;
  if (current_known) {
    std::snprintf(text, sizeof text,
                  Checked_Format(Q_Message(QS_ASK_REDIRECT_SHIP), "%s%s%s", "%s: %s -> %s?"),
                  ship[s].design.name, star[going_to].name, target_name);
  } else {
    std::snprintf(text, sizeof text,
                  Checked_Format(Q_Message(QS_ASK_REDIRECT_SHIP_UNKNOWN), "%s%s", "%s -> %s?"),
                  ship[s].design.name, target_name);
  }
  return Ask(text);
}

}  // namespace

int Planet_Summary_Guard(int star_index) {
  for (int s = 0; s < MAX_SHIPS; ++s) {
    const s_ship& sh = ship[s];
    if (sh.status != SHIP_FREE && sh.owner >= OWNER_GUARDIAN && sh.owner <= OWNER_HYDRA &&
        sh.location == star_index)
      return s;
  }
  return -1;
}

bool Send_Nearest_Ship(int planet_index) {
  const int e = Planet_Summary_Entry(planet_index);
  if (e < 0 || (send_choice != SEND_COLONY_SHIPS && send_choice != SEND_OUTPOST_SHIPS))
    return false;
  const bool colony_kind = send_choice == SEND_COLONY_SHIPS;
  const s_planet_summary& entry = planet_summary[e];
  const int s = colony_kind ? entry.nearest_colony : entry.nearest_outpost;
  if (!Valid_Ship(s) || ship[s].owner != PLAYER_NUM) return false;
  const int target_star = planet[planet_index].star;
  if (!Valid_Star(target_star)) return false;
  char text[kOrdersTextSize];
  // Another ship of the kind already bound for this planet.
  const int on_its_way = colony_kind ? entry.colony_on_its_way : entry.outpost_on_its_way;
  const bool elsewhere = Colony_Ship_Auto_Colonization(s) != planet_index;
  if (on_its_way > 0 && (!colony_kind || elsewhere)) {
    std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_ASK_SEND_ANOTHER), "%s", "%s?"),
                  star[target_star].name);
    if (!Ask(text)) return false;
  }
  if (ship[s].location >= LOCATION_IN_TRANSIT && !Redirect_Allowed(s, target_star)) return false;
  std::int16_t list[2] = {static_cast<std::int16_t>(s), -1};
  s_ship_route route{};
  Ships_Try_To_Move_To(list, target_star, &route);
  if (route.hyperspace_flux != 0) {
    Warn(Q_Message(QS_FLUX_STOPS_TRAVEL));
    return false;
  }
  if (route.allowed == 0 || route.turns == ROUTE_CANNOT_GO) return false;
  const int monster = Planet_Summary_Guard(target_star);
  if (monster >= 0) {
    std::snprintf(text, sizeof text,
                  Checked_Format(Q_Message(colony_kind ? QS_ASK_COLONY_PAST_MONSTER
                                                       : QS_ASK_OUTPOST_PAST_MONSTER),
                                 "%s%s", "%s: %s"),
                  star[target_star].name, ship[monster].design.name);
    if (!Ask(text)) return false;
  }
  Make_Ships_Move_To(list, target_star, &route);
  // A ship sent to a planet of the star it stands at is there already: like
  // a ship arriving, it makes the star one the turn's colonisation looks at
  // again (a colony ship that was built or turned down there is otherwise
  // passed over for ever).
  if (route.turns == 0) {
    star[target_star].colony_ship_built =
        With_Player_Bit(star[target_star].colony_ship_built, ship[s].owner, false);
  }
  std::snprintf(
      text, sizeof text,
      Checked_Format(Q_Message(route.turns == 1 ? QS_SHIP_SENT_ONE_TURN : QS_SHIP_SENT_N_TURNS),
                     "%s%s%d", "%s: %s, %d"),
      ship[s].design.name, star[target_star].name, static_cast<int>(route.turns));
  Tell_Text(text);
  last_ship_moved = static_cast<std::int16_t>(s);
  Set_Target(s, planet_index);
  Update_Ship_Etas();
  return true;
}

bool Undo_Send_Order(int planet_index, int kind) {
  const int e = Planet_Summary_Entry(planet_index);
  if (e < 0) return false;
  const bool colony_kind = kind == SHIP_TYPE_COLONY;
  // The ship of the kind bound for this planet.
  int s = -1;
  for (int k = 0; k < MAX_SHIPS && s < 0; ++k) {
    if (ship[k].owner == PLAYER_NUM && ship[k].status < SHIP_REFIT &&
        ship[k].design.ship_type == kind && Colony_Ship_Auto_Colonization(k) == planet_index) {
      s = k;
    }
  }
  if (s < 0) return false;
  char text[kOrdersTextSize];
  char name[PLANET_NAME_MAX + 1];
  std::snprintf(name, sizeof name, "%s", Get_Planet_Name_No_Prime(planet_index));
  if (!Player_Can_Order_Ship(PLAYER_NUM, s)) {
    std::snprintf(
        text, sizeof text,
        Checked_Format(Q_Message(colony_kind ? QS_NO_COLONY_SHIP_FOR : QS_NO_OUTPOST_SHIP_FOR),
                       "%s", "%s"),
        name);
    Warn(text);
    return false;
  }
  // Back to the star it stands at, else the nearest star, else home.
  int back = XY_To_Star_Id(ship[s].x, ship[s].y);
  if (!Valid_Star(back)) back = Nearest_Star_To_Point(ship[s].x, ship[s].y);
  if (!Valid_Star(back)) {
    const int home = player[PLAYER_NUM].home_planet;
    back = home >= 0 && home < MAX_PLANETS ? planet[home].star : -1;
  }
  if (!Valid_Star(back)) return false;
  std::int16_t list[2] = {static_cast<std::int16_t>(s), -1};
  s_ship_route route{};
  Ships_Try_To_Move_To(list, back, &route);
  // The turns back as the message tells them, or nothing at all.
  char turns[80] = "";
  if (route.turns > 0 && route.turns != ROUTE_CANNOT_GO) {
    std::snprintf(
        turns, sizeof turns,
        Checked_Format(Q_Message(route.turns == 1 ? QS_ONE_TURN : QS_N_TURNS), "%d", "%d"),
        static_cast<int>(route.turns));
  }
  std::snprintf(text, sizeof text,
                Checked_Format(
                    Q_Message(colony_kind ? QS_ASK_RECALL_COLONY_SHIP : QS_ASK_RECALL_OUTPOST_SHIP),
                    "%s%s%s", "%s -> %s? %s"),
                name, star[back].name, turns);
  if (!Ask(text)) return false;
  if (route.allowed != 0 && route.turns != ROUTE_CANNOT_GO) Make_Ships_Move_To(list, back, &route);
  Clear_Auto_Colonization_Flag(s);
  Update_Ship_Etas();
  return true;
}
