// Making and leaving posts.
#include "game/model/leaders/posts.h"

#include <algorithm>

#include "engine/init/reset.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/queries/star_queries.h"

namespace {

// Clears the post's side of the link: the ship's officer field (when it names
// this leader, or any leader with every_officer) or the owner's leader byte
// at the star.
void Clear_Post(int leader, bool every_officer) {
  const s_leader& l = leaders[leader];
  // Ship officers point at a ship index; every other kind points at a star.
  if (l.kind == LEADER_SHIP_OFFICER) {
    if (l.location >= 0 && l.location < MAX_SHIPS &&
        (every_officer || ship[l.location].officer == leader)) {
      ship[l.location].officer = -1;
    }
  } else if (l.location >= 0 && l.location < MAX_STARS && Is_Player(l.owner) &&
             star[l.location].colony_leader[l.owner] == leader) {
    star[l.location].colony_leader[l.owner] = -1;
  }
}

}  // namespace

void Move_Officer_To_Pool(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS) return;
  s_leader& l = leaders[leader];
  // A marooned leader's location is left without clearing its post side; a leader without a
  // location has nothing to clear.
  if (l.status != LEADER_STATUS_MAROONED && l.location != -1) Clear_Post(leader, false);
  l.status = LEADER_STATUS_POOL;
  l.eta = 0;
  l.location = -1;
  // Only colony leaders affect colony figures, so only they trigger the recompute.
  if (l.kind == LEADER_COLONY_LEADER && Is_Player(l.owner)) Do_Player_Colony_Calculations(l.owner);
}

void Kill_Officer(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS) return;
  s_leader& l = leaders[leader];
  // A dead leader's ship post is cleared unconditionally.
  if (l.location != -1) Clear_Post(leader, true);
  l.status = LEADER_STATUS_DEAD;
  l.eta = 0;
  l.location = -1;
  if (l.kind == LEADER_COLONY_LEADER && Is_Player(l.owner)) Do_Player_Colony_Calculations(l.owner);
}

s_leader_snapshot* prev_leaders = nullptr;
const Initial_Values initial_posts{prev_leaders};

namespace {

// Turns to arrival given to any post that is not the home star or the leader's old place.
constexpr std::uint8_t kArrivesElsewhere = 5;

bool Was_Unposted(const s_leader_snapshot& s) {
  return s.status == LEADER_STATUS_POOL || s.status == LEADER_STATUS_OFFERED;
}

// The saved turns are clamped into 0..255 to fit the byte eta.
std::uint8_t Snapshot_Turns(const s_leader_snapshot& s) {
  return static_cast<std::uint8_t>(std::clamp<int>(s.turns, 0, 255));
}

// The previous holder of a post goes back to the pool (its colonies are not
// recomputed here).
void Unpost(int holder) {
  // An empty post holds -1 and is ignored here.
  if (holder < 0 || holder >= NUM_LEADERS) return;
  leaders[holder].eta = 0;
  leaders[holder].status = LEADER_STATUS_POOL;
  leaders[holder].location = -1;
}

}  // namespace

void Assign_Leader_To_Star(s_player* empire, s_leader* leader, s_star* system, int turns) {
  // Indices come from the pointers' offsets into their arrays, so the pointers must point into
  // those arrays.
  const int p = static_cast<int>(empire - player);
  const int l = static_cast<int>(leader - leaders);
  const int s = static_cast<int>(system - star);
  if (!Is_Player(p) || l < 0 || l >= NUM_LEADERS || s < 0 || s >= MAX_STARS) return;
  // The current holder is sent back to the pool before the new leader takes the byte.
  Unpost(system->colony_leader[p]);
  // The leader's old star byte is cleared only when it still names this leader under the same
  // player.
  if (leader->location >= 0 && leader->location < MAX_STARS &&
      star[leader->location].colony_leader[p] == l) {
    star[leader->location].colony_leader[p] = -1;
  }
  leader->location = static_cast<std::int16_t>(s);
  // Example: 300 turns becomes 255, and a negative value becomes 0.
  leader->eta = static_cast<std::uint8_t>(std::clamp(turns, 0, 255));
  leader->status = LEADER_STATUS_ASSIGNED;
  system->colony_leader[p] = static_cast<std::int8_t>(l);
}

void Assign_Leader_To_Ship(s_player* empire, s_leader* leader, s_ship* vessel, int turns) {
  const int p = static_cast<int>(empire - player);
  const int l = static_cast<int>(leader - leaders);
  const int v = static_cast<int>(vessel - ship);
  if (!Is_Player(p) || l < 0 || l >= NUM_LEADERS || v < 0 || v >= MAX_SHIPS) return;
  Unpost(vessel->officer);
  if (leader->location >= 0 && leader->location < MAX_SHIPS &&
      ship[leader->location].officer == l) {
    ship[leader->location].officer = -1;
  }
  leader->status = LEADER_STATUS_ASSIGNED;
  leader->eta = static_cast<std::uint8_t>(std::clamp(turns, 0, 255));
  leader->location = static_cast<std::int16_t>(v);
  vessel->officer = static_cast<std::int16_t>(l);
}

std::uint8_t Get_Star_Leader_ETA(int player_index, int leader, int star_index) {
  if (!Is_Player(player_index) || leader < 0 || leader >= NUM_LEADERS) return kArrivesElsewhere;
  const int home = Player_Home_Star(player_index);
  if (prev_leaders != nullptr) {
    const s_leader_snapshot& was = prev_leaders[leader];
    // A leader unposted when the screen opened stood at the home star, so it arrives there at
    // once.
    if (Was_Unposted(was)) return star_index == home ? 0 : kArrivesElsewhere;
    // Put back at its old star, it keeps the turns it had; moved anywhere else, it takes the full
    // wait.
    return was.place == star_index ? Snapshot_Turns(was) : kArrivesElsewhere;
  }
  // Without a snapshot, only a pool leader sent to the home star arrives at once.
  return (star_index == home && leaders[leader].status == LEADER_STATUS_POOL) ? 0
                                                                              : kArrivesElsewhere;
}

std::uint8_t Get_Ship_Leader_ETA(int player_index, int leader, int ship_index) {
  if (!Is_Player(player_index) || leader < 0 || leader >= NUM_LEADERS || ship_index < 0 ||
      ship_index >= MAX_SHIPS) {
    return kArrivesElsewhere;
  }
  const s_ship& target = ship[ship_index];
  if (prev_leaders != nullptr) {
    const s_leader_snapshot& was = prev_leaders[leader];
    if (Was_Unposted(was)) {
      const int home = Player_Home_Star(player_index);
      // A ship counts as at home if its location names the home star or its coordinates resolve to
      // it.
      const bool at_home =
          home >= 0 && (target.location == home || XY_To_Star_Id(target.x, target.y) == home);
      return at_home ? 0 : kArrivesElsewhere;
    }
    // The saved place counts as a ship only if it is a valid ship index; otherwise the full wait
    // applies.
    const bool old_ship = was.place >= 0 && was.place < MAX_SHIPS;
    // Sharing coordinates with the old ship keeps the remaining turns.
    return old_ship && Ships_In_Same_Place(was.place, ship_index) ? Snapshot_Turns(was)
                                                                  : kArrivesElsewhere;
  }
  const int on = leaders[leader].location;
  // Without a snapshot, an officer already aboard a ship at the same coordinates arrives at once.
  const bool aboard = leaders[leader].kind == LEADER_SHIP_OFFICER && on >= 0 && on < MAX_SHIPS;
  return aboard && Ships_In_Same_Place(on, ship_index) ? 0 : kArrivesElsewhere;
}

void Ai_Assign_Leader_To_Star(s_player* empire, s_leader* leader, s_star* system) {
  Assign_Leader_To_Star(
      empire, leader, system,
      Get_Star_Leader_ETA(static_cast<int>(empire - player), static_cast<int>(leader - leaders),
                          static_cast<int>(system - star)));
}

void Ai_Assign_Leader_To_Ship(s_player* empire, s_leader* leader, s_ship* vessel) {
  Assign_Leader_To_Ship(
      empire, leader, vessel,
      Get_Ship_Leader_ETA(static_cast<int>(empire - player), static_cast<int>(leader - leaders),
                          static_cast<int>(vessel - ship)));
}

bool Ships_In_Same_Place(int ship_a, int ship_b) {
  if (ship_a < 0 || ship_a >= MAX_SHIPS || ship_b < 0 || ship_b >= MAX_SHIPS) return false;
  // Only exact coordinate equality counts; out-of-range indices give false.
  return ship[ship_a].x == ship[ship_b].x && ship[ship_a].y == ship[ship_b].y;
}
