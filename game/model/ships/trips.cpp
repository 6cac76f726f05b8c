// The kept star-to-star turn counts.
#include "game/model/ships/trips.h"

#include <cstdint>
#include <cstring>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/map/nebula.h"
#include "game/model/ships/route.h"
#include "game/model/star.h"

namespace {

// Speeds kept; a faster trip is walked every time.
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
s_trip_layout known_layout;
bool layout_known = false;
int walked = 0;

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

// Drops the kept counts when a star of the pair or a nebula is not where
// the counts were walked.
void Check_Layout(int from_star, int to_star) {
  if (layout_known && Star_Unmoved(from_star) && Star_Unmoved(to_star) &&
      Same_Nebulae(known_layout)) {
    return;
  }
  Forget_Star_Trips();
  Take_Layout();
}

Module_Reset_Registration reset_star_trips("star trips", Forget_Star_Trips);

}  // namespace

int Star_Trip_Turns(int player_index, int from_star, int to_star, int speed, bool nebulae_stop) {
  const s_star& from = star[from_star];
  if (speed <= 0 || speed >= kKeptSpeeds) {
    return Count_Turns_To_Star(player_index, from.x, from.y, to_star, speed, nebulae_stop);
  }
  Check_Layout(from_star, to_star);
  // The walk asks only whether some other player guards the target.
  const bool interdicted = With_Player_Bit(star[to_star].interdictor, player_index, false) != 0;
  std::uint16_t& kept = trips[from_star][to_star][nebulae_stop ? 1 : 0][interdicted ? 1 : 0][speed];
  if (kept == 0) {
    kept = static_cast<std::uint16_t>(
        Count_Turns_To_Star(player_index, from.x, from.y, to_star, speed, nebulae_stop) + 1);
    ++walked;
  }
  return kept - 1;
}

void Forget_Star_Trips() {
  std::memset(trips, 0, sizeof trips);
  layout_known = false;
  walked = 0;
}

int Star_Trips_Walked() {
  return walked;
}
