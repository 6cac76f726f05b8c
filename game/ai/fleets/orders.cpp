// Ship lists for orders: the deciding player's warships at a star, and the
// best way for a list to a star, straight or by one of its colony stars.
#include <cstdint>
#include <vector>

#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/ships/route.h"

namespace {

// Stops at the first negative or out-of-range index, and never counts past MAX_SHIPS.
int List_Length(const std::int16_t* ships) {
  int n = 0;
  while (n < MAX_SHIPS && ships[n] >= 0 && ships[n] < MAX_SHIPS) ++n;
  return n;
}

// The listed ships' places, put back on every way out of the trials: a
// trial places the ships at a colony star for a moment, and nothing else
// may see them there.
class Ship_Places_Kept {
 public:
  // Saves location and coordinates. The destructor puts them back, so no early return leaves ships
  // at a trial star.
  Ship_Places_Kept(const std::int16_t* ships, int n) {
    kept_.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      const s_ship& s = ship[ships[k]];
      kept_.push_back({ships[k], s.location, s.x, s.y});
    }
  }
  ~Ship_Places_Kept() { Restore(); }
  Ship_Places_Kept(const Ship_Places_Kept&) = delete;
  Ship_Places_Kept& operator=(const Ship_Places_Kept&) = delete;

  void Place_At(int star_index) {
    for (const Place& p : kept_) {
      s_ship& s = ship[p.ship];
      s.location = static_cast<std::int16_t>(star_index);
      s.x = star[star_index].x;
      s.y = star[star_index].y;
    }
  }
  void Restore() {
    for (const Place& p : kept_) {
      s_ship& s = ship[p.ship];
      s.location = p.location;
      s.x = p.x;
      s.y = p.y;
    }
  }

 private:
  struct Place {
    std::int16_t ship;
    std::int16_t location;
    std::int16_t x;
    std::int16_t y;
  };
  std::vector<Place> kept_;
};

}  // namespace

// A direct route, when allowed, is taken at once, even if a stop might be faster. Otherwise each
// of i_ai's colony stars, other than the lead ship's location and the target, is tried as a stop.
// The first leg is flown from the ships' real places, the second from the stop. Example: legs of 2
// and 3 give a total of 5, and the first smallest total found wins.
void Move_Ships_With_Possible_Intermediate(const std::int16_t* ships, int target,
                                           std::int16_t* first, std::int16_t* turns) {
  *first = -1;
  *turns = NO_WAY_TURNS;
  const int n = List_Length(ships);
  if (n == 0 || target < 0 || target >= MAX_STARS) return;
  s_ship_route route;
  Ships_Try_To_Move_To(ships, target, &route);
  if (route.allowed) {
    *turns = route.turns;
    *first = static_cast<std::int16_t>(target);
    return;
  }
  // Only the first listed ship's location is excluded as a stop.
  const int lead_location = ship[ships[0]].location;
  int best_stop = -1;
  int best_total = NO_WAY_TURNS;
  Ship_Places_Kept places(ships, n);
  for (int c = Ai_Colonies() - 1; c >= 0; --c) {
    if (colony[c].owner != i_ai) continue;
    const int stop = Ai_Colony_Star(c);
    if (stop < 0 || stop == lead_location || stop == target) continue;
    s_ship_route first_leg;
    Ships_Try_To_Move_To(ships, stop, &first_leg);
    if (!first_leg.allowed) continue;
    places.Place_At(stop);
    s_ship_route second_leg;
    Ships_Try_To_Move_To(ships, target, &second_leg);
    // Restored before the second-leg check, so every trial starts from the real places.
    places.Restore();
    if (!second_leg.allowed) continue;
    const int total = first_leg.turns + second_leg.turns;
    if (total < best_total) {
      best_total = total;
      best_stop = stop;
    }
  }
  // Since *turns is still NO_WAY_TURNS here, any stop that was found is accepted.
  if (best_stop >= 0 && best_total < *turns) {
    *turns = static_cast<std::int16_t>(best_total);
    *first = static_cast<std::int16_t>(best_stop);
  }
}

int Gather_Player_Ships_At_Star(int player_index, int star_index, std::int16_t* list) {
  list[0] = -1;
  if (!AI_Data_Ready() || player_index < 0 || player_index >= MAX_PLAYERS || star_index < 0 ||
      star_index >= AI_STAR_COLUMNS) {
    return 0;
  }
  // all_ships is read as runs of one owner's ships at one star, starting at this index; the run
  // ends at the first ship with another owner or location. The first ship is always listed, even
  // when intercepting.
  const int start = i_all_combat_ships[player_index][star_index];
  if (start < 0 || start >= n_all_ships) return 0;
  const bool staging = i_ai >= 0 && i_ai < MAX_PLAYERS && player[i_ai].ai_staging == star_index;
  int n = 0;
  list[n++] = all_ships[start];
  for (int k = start + 1; k < n_all_ships; ++k) {
    const s_ship& s = ship[all_ships[k]];
    if (s.owner != player_index || s.location != star_index) break;
    // Intercepting ships are listed only at the deciding player's staging star.
    if (staging || s.mission != AI_MISSION_INTERCEPT) list[n++] = all_ships[k];
  }
  list[n] = -1;
  return n;
}
