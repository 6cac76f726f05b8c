// After the battles: beaten ships go home to their owner's nearest other
// colony star or are lost, ships at the attackers' home leave through a
// dimensional portal, raiders and some monsters withdraw, and every owner
// hears what it lost.
#include <cstring>
#include <vector>

#include "engine/special/random.h"
#include "game/combat/aftermath/aftermath.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/leaders/posts.h"
#include "game/model/messages.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/ships/route.h"
#include "game/services/ai.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"
#include "game/services/multiplayer.h"

namespace {

// Why ships were lost: stranded at the attackers' home, a blocked route,
// nowhere to go.
constexpr std::uint8_t LOST_NO_PORTAL = 0;
constexpr std::uint8_t LOST_ROUTE_BLOCKED = 1;
constexpr std::uint8_t LOST_NO_DESTINATION = 2;
// The loss table covers the attackers' home too (star index NUM_STARS).
constexpr int LOSS_STARS = MAX_STARS + 1;
constexpr int NO_PORTAL_PICKED = -2;

struct Loss {
  std::uint8_t reason;
  std::uint16_t ships;
  std::uint8_t officers;
};

struct Losses {
  Loss at[MAX_PLAYERS][LOSS_STARS] = {};
};

// The ship is lost with its officer: one still on the way goes back to the
// pool, one aboard dies.
void Lose_Ship(int s, int star_index, std::uint8_t reason, Losses& losses) {
  const int owner = ship[s].owner;
  Loss* loss = owner >= 0 && owner < MAX_PLAYERS && star_index >= 0 && star_index < LOSS_STARS
                   ? &losses.at[owner][star_index]
                   : nullptr;
  const int leader = ship[s].officer;
  if (leader >= 0 && leader < NUM_LEADERS && leaders != nullptr) {
    if (leaders[leader].eta > 0) {
      Move_Officer_To_Pool(leader);
    } else {
      leaders[leader].location = -1;
      ship[s].officer = -1;
      Kill_Officer(leader);
      if (loss != nullptr) ++loss->officers;
    }
    ship[s].officer = -1;
  }
  if (loss != nullptr) {
    loss->reason = reason;
    ++loss->ships;
  }
  Kill_Ship(s);
}

// The portal star through which the owner's ships leave the attackers' home,
// the same for all of them; -1 none.
int Portal_Star(int owner, int* picked) {
  if (picked[owner] != NO_PORTAL_PICKED) return picked[owner];
  int choice = -1;
  int k = 0;
  for (int s = NUM_STARS - 1; s >= 0; --s) {
    if (!Player_Bit(star[s].dimensional_portal, owner)) continue;
    ++k;
    if (Random(static_cast<std::uint32_t>(k)) == 1) choice = s;
  }
  picked[owner] = choice;
  return choice;
}

void Retreat_Group(int first, Losses& losses) {
  const int owner = ship[first].owner;
  const int at = ship[first].location;
  std::vector<std::int16_t> group;
  for (int s = 0; s < NUM_SHIPS && s < MAX_SHIPS; ++s) {
    if (ship[s].status != SHIP_MUST_RETREAT || ship[s].owner != owner || ship[s].location != at)
      continue;
    ship[s].mission = 0;
    group.push_back(static_cast<std::int16_t>(s));
  }
  group.push_back(-1);
  const int n = static_cast<int>(group.size()) - 1;
  const int destination = Closest_Other_Colony_Star(owner, at);
  std::uint8_t lost_reason = LOST_NO_DESTINATION;
  bool lost = destination < 0;
  s_ship_route route{};
  if (!lost) {
    Ships_Try_To_Move_To(group.data(), destination, &route);
    if (route.allowed == 0) {
      lost = true;
      lost_reason = route.hyperspace_flux != 0 ? LOST_ROUTE_BLOCKED : LOST_NO_DESTINATION;
    }
  }
  if (lost) {
    for (int i = n - 1; i >= 0; --i) Lose_Ship(group[i], at, lost_reason, losses);
    return;
  }
  Make_Ships_Move_To(group.data(), destination, &route);
  for (int i = 0; i < n; ++i) {
    s_ship& s = ship[group[i]];
    s.status = SHIP_IN_TRANSIT;
    s.location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + destination);
  }
}

bool Monster_Leaves(int owner) {
  if (owner == OWNER_AMOEBA) return true;
  if (owner == OWNER_CRYSTAL || owner == OWNER_DRAGON || owner == OWNER_HYDRA)
    return Random(2) == 1;
  return false;
}

}  // namespace

void Process_Retreating_Ships() {
  Losses losses;
  int portal[MAX_PLAYERS];
  for (int& p : portal) p = NO_PORTAL_PICKED;
  for (int s = std::min<int>(NUM_SHIPS, MAX_SHIPS) - 1; s >= 0; --s) {
    s_ship& sh = ship[s];
    if (sh.status == SHIP_FREE) continue;
    const int owner = sh.owner;
    if (sh.location == NUM_STARS && owner >= 0 && owner < MAX_PLAYERS) {
      const int exit = Portal_Star(owner, portal);
      if (exit >= 0) {
        sh.location = static_cast<std::int16_t>(exit);
        sh.x = star[exit].x;
        sh.y = star[exit].y;
        sh.status = SHIP_AT_STAR;
      } else {
        Lose_Ship(s, NUM_STARS, LOST_NO_PORTAL, losses);
      }
    } else if (sh.status == SHIP_MUST_RETREAT) {
      Retreat_Group(s, losses);
    } else if (sh.status == SHIP_AT_STAR && owner == OWNER_ZIRODOZ) {
      Restock_Zirodoz_Ship(sh.design.hull);
      Kill_Ship(s);
    } else if (sh.status == SHIP_AT_STAR && owner > OWNER_ZIRODOZ && sh.design.ftl_speed != 0 &&
               Monster_Leaves(owner)) {
      Kill_Ship(s);
      Lumo_Event_Monster_Update(owner, -1, -1);
    }
  }
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    for (int st = std::min<int>(NUM_STARS, MAX_STARS); st >= 0; --st) {
      const Loss& loss = losses.at[p][st];
      if (loss.ships == 0) continue;
      s_msg m = Make_Msg(MSG_FAILED_RETREAT, 0);
      Failed_Retreat_Msg(m).Set_Star(static_cast<std::uint8_t>(st));
      Failed_Retreat_Msg(m).Set_Reason(loss.reason);
      Failed_Retreat_Msg(m).Set_Ships(static_cast<std::int16_t>(loss.ships));
      Failed_Retreat_Msg(m).Set_Officers(loss.officers);
      Add_Msg(m, p);
    }
  }
  Update_Ship_Icons_In_Between_Turns();
}
