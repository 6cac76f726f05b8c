// The kept star-to-star turn counts.
#include "game/model/ships/trips.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/map/nebula.h"
#include "game/model/ships/route.h"
#include "game/model/star.h"

namespace {

// Speeds kept between stars; a faster trip is walked every time.
constexpr int kKeptSpeeds = 32;

// What every walk depends on besides the pair, the speed and the two flags
// of the key: where the stars and the nebulae are and which masks they use.
struct s_trip_layout {
  std::int16_t star_x[MAX_STARS];
  std::int16_t star_y[MAX_STARS];
  int n_nebulae;
  std::int16_t nebula_x[MAX_NEBULAS];
  std::int16_t nebula_y[MAX_NEBULAS];
  const std::uint8_t* mask[MAX_NEBULAS];
  std::int16_t mask_width[MAX_NEBULAS];
  std::int16_t mask_height[MAX_NEBULAS];
};

// turns + 1, 0 when not walked yet: [from][to][nebulae stop][interdicted][speed].
using Trip_Table = std::uint16_t[MAX_STARS][MAX_STARS][2][2][kKeptSpeeds];

Trip_Table trips;
// turns by point, target, speed and rules (Point_Key).
std::unordered_map<std::uint64_t, std::uint8_t> point_trips;
s_trip_layout known_layout;
bool layout_known;
int walked;

bool Same_Nebulae(const s_trip_layout& a) {
  const int n = NUM_NEBULAS < MAX_NEBULAS ? NUM_NEBULAS : MAX_NEBULAS;
  if (a.n_nebulae != n) return false;
  for (int k = 0; k < n; ++k) {
    const std::uint8_t* mask = nebula_pict_seg[k][NEBULA_LARGEST_ZOOM];
    if (a.nebula_x[k] != nebula[k].x || a.nebula_y[k] != nebula[k].y || a.mask[k] != mask) {
      return false;
    }
    if (mask == nullptr) continue;
    std::int16_t width, height;
    std::memcpy(&width, mask, 2);
    std::memcpy(&height, mask + 2, 2);
    if (a.mask_width[k] != width || a.mask_height[k] != height) return false;
  }
  return true;
}

void Take_Layout() {
  s_trip_layout& a = known_layout;
  std::memset(&a, 0, sizeof a);
  for (int s = 0; s < MAX_STARS; ++s) {
    a.star_x[s] = star[s].x;
    a.star_y[s] = star[s].y;
  }
  const int n = NUM_NEBULAS < MAX_NEBULAS ? NUM_NEBULAS : MAX_NEBULAS;
  a.n_nebulae = n;
  for (int k = 0; k < n; ++k) {
    const std::uint8_t* mask = nebula_pict_seg[k][NEBULA_LARGEST_ZOOM];
    a.nebula_x[k] = nebula[k].x;
    a.nebula_y[k] = nebula[k].y;
    a.mask[k] = mask;
    if (mask == nullptr) continue;
    std::memcpy(&a.mask_width[k], mask, 2);
    std::memcpy(&a.mask_height[k], mask + 2, 2);
  }
  layout_known = true;
}

bool Star_Unmoved(int s) {
  return known_layout.star_x[s] == star[s].x && known_layout.star_y[s] == star[s].y;
}

// Drops the kept counts when a star of the pair (from_star -1: a point) or
// a nebula is not where the counts were walked.
void Check_Layout(int from_star, int to_star) {
  if (layout_known && (from_star < 0 || Star_Unmoved(from_star)) && Star_Unmoved(to_star) &&
      Same_Nebulae(known_layout)) {
    return;
  }
  Forget_Star_Trips();
  Take_Layout();
}

bool Interdicted(int player_index, int to_star) {
  // The walk asks only whether some other player guards the target.
  return With_Player_Bit(star[to_star].interdictor, player_index, false) != 0;
}

std::uint64_t Point_Key(int x, int y, int to_star, int speed, bool nebulae_stop, bool interdicted) {
  return std::uint64_t{static_cast<std::uint16_t>(x)} |
         std::uint64_t{static_cast<std::uint16_t>(y)} << 16 |
         std::uint64_t{static_cast<std::uint8_t>(to_star)} << 32 |
         std::uint64_t{static_cast<std::uint8_t>(speed)} << 40 |
         std::uint64_t{nebulae_stop ? 1u : 0u} << 48 | std::uint64_t{interdicted ? 1u : 0u} << 49;
}

Module_Reset_Registration reset_star_trips("star trips", Forget_Star_Trips);

}  // namespace

int Star_Trip_Turns(int player_index, int from_star, int to_star, int speed, bool nebulae_stop) {
  const s_star& from = star[from_star];
  if (speed <= 0 || speed >= kKeptSpeeds) {
    return Count_Turns_To_Star(player_index, from.x, from.y, to_star, speed, nebulae_stop);
  }
  Check_Layout(from_star, to_star);
  const bool interdicted = Interdicted(player_index, to_star);
  std::uint16_t& kept = trips[from_star][to_star][nebulae_stop ? 1 : 0][interdicted ? 1 : 0][speed];
  if (kept == 0) {
    kept = static_cast<std::uint16_t>(
        Count_Turns_To_Star(player_index, from.x, from.y, to_star, speed, nebulae_stop) + 1);
    ++walked;
  }
  return kept - 1;
}

int Point_Trip_Turns(int player_index, int x, int y, int to_star, int speed, bool nebulae_stop) {
  if (speed <= 0 || speed > UINT8_MAX || to_star < 0 || to_star >= MAX_STARS) {
    return Count_Turns_To_Star(player_index, x, y, to_star, speed, nebulae_stop);
  }
  Check_Layout(-1, to_star);
  const std::uint64_t key =
      Point_Key(x, y, to_star, speed, nebulae_stop, Interdicted(player_index, to_star));
  const auto kept = point_trips.find(key);
  if (kept != point_trips.end()) return kept->second;
  if (point_trips.size() >= MAX_KEPT_POINT_TRIPS) point_trips.clear();
  const int turns = Count_Turns_To_Star(player_index, x, y, to_star, speed, nebulae_stop);
  point_trips.emplace(key, static_cast<std::uint8_t>(turns));
  ++walked;
  return turns;
}

void Forget_Star_Trips() {
  // Every count kept since the last drop was walked: a table nothing was
  // kept in is clear already (most resets find it so).
  if (walked != 0) std::memset(trips, 0, sizeof trips);
  point_trips.clear();
  layout_known = false;
  walked = 0;
}

int Star_Trips_Walked() {
  return walked;
}
