// Strengths at a star as the deciding player sees them: what other owners
// bring there turn by turn, and rough and weakest ratings of one of its
// ships there.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/ai/ratings/ratings.h"
#include "game/model/initship.h"

namespace {

// Sentinel meaning no rating yet seen; taking the minimum with it keeps any real rating, and a
// minimum left at this value is later clamped to INT16_MAX by To_Int16.
constexpr std::uint32_t kNoRating = UINT32_MAX;

// An out-of-range star index counts as outside a nebula, so callers need not check the index
// first.
bool In_Nebula(int s) {
  return s >= 0 && s < MAX_STARS && star[s].in_nebula != 0;
}

std::uint32_t Table_Rating(int ship_index, int opponent, bool nebula) {
  return nebula ? ship_strengths_in_nebula[ship_index][opponent]
                : ship_strengths[ship_index][opponent];
}

// Computes the rating instead of reading a table; the code below uses it for non-player owners,
// while players are looked up with Table_Rating.
std::uint32_t Direct_Rating(int ship_index, int owner, bool nebula) {
  return nebula ? Ship_Strength_Vs_Ships_In_Nebula(ship_index, owner)
                : Ship_Strength_Vs_Ships(ship_index, owner);
}

// Saturates rather than wraps: 40000 becomes 32767.
std::int16_t To_Int16(std::uint64_t v) {
  return static_cast<std::int16_t>(std::min<std::uint64_t>(v, INT16_MAX));
}

}  // namespace

// per_turn[t] sums the ratings against the deciding player of other owners' ships that are at the
// star (t = 0) or arrive t turns ahead, and by_turn is its running total; only the first AI_TURNS
// entries are written.
void Get_Enemy_Strength_On_Turn(int star_index, std::uint32_t per_turn[10],
                                std::uint32_t by_turn[10]) {
  // Both arrays are zeroed before the readiness check, so an early return still leaves zeros.
  std::memset(per_turn, 0, sizeof(std::uint32_t) * AI_TURNS);
  std::memset(by_turn, 0, sizeof(std::uint32_t) * AI_TURNS);
  if (!AI_Data_Ready() || i_ai < 0 || i_ai >= MAX_PLAYERS) return;
  const bool nebula = In_Nebula(star_index);
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.owner == i_ai || s.status > SHIP_ORDERED) continue;
    const std::uint32_t r = Table_Rating(i, i_ai, nebula);
    // Ships in transit or ordered to the star have the star encoded in their location as an offset
    // plus the star index; arrivals at or beyond AI_TURNS are ignored.
    if (s.location == star_index) {
      per_turn[0] += r;
    } else if ((s.location == LOCATION_IN_TRANSIT + star_index ||
                s.location == LOCATION_ORDERED + star_index) &&
               s.turns_to_arrival < AI_TURNS) {
      per_turn[s.turns_to_arrival] += r;
    }
  }
  by_turn[0] = per_turn[0];
  // Prefix sum: per_turn {3, 0, 5} gives by_turn {3, 3, 8}.
  for (int t = 1; t < AI_TURNS; ++t) by_turn[t] = by_turn[t - 1] + per_turn[t];
}

std::int16_t Ship_Rough_Strength_At_Star(int ship_index, int star_index) {
  if (!AI_Data_Ready() || i_ai < 0 || i_ai >= MAX_PLAYERS || star_index < 0 ||
      star_index >= MAX_STARS) {
    return 0;
  }
  const bool nebula = In_Nebula(star_index);
  int in_reach = 0;
  std::uint64_t total = 0;
  std::uint32_t weakest = kNoRating;
  int neighbours = 0;
  std::uint64_t sum = 0;
  std::uint32_t weakest_neighbour = kNoRating;
  for (int t = 0; t < Ai_Players(); ++t) {
    if (t == i_ai) continue;
    const std::uint32_t r = Table_Rating(ship_index, t, nebula);
    // An opponent is in reach if the star lies in its extended range and either in its normal
    // range or the opponent's objective is OBJECTIVE_HUMAN.
    const bool in_range = Player_Bit(star_in_range_of_player[star_index], t);
    if (Player_Bit(star_in_extended_range_of_player[star_index], t) &&
        (in_range || player[t].objective == OBJECTIVE_HUMAN)) {
      ++in_reach;
      total += r;
      weakest = std::min(weakest, r);
    }
    if (ai_player_info[i_ai].neighbour[t] != 0) {
      ++neighbours;
      sum += r;
      weakest_neighbour = std::min(weakest_neighbour, r);
    }
  }
  // A null nonplayer_here table is treated as no monster at the star.
  const int monster = nonplayer_here != nullptr ? nonplayer_here[star_index] : 0;
  if (monster != 0) {
    // With no opponent in reach, weakest is still kNoRating, so the monster's rating alone
    // decides.
    return To_Int16(std::min(Direct_Rating(ship_index, monster, nebula), weakest));
  }
  if (in_reach > 0) {
    // Roughly halfway between weakest + 2 and the mean rating: two opponents in reach rated 10 and
    // 20 give (2 * 12 + 30 - 1) / 4 = 13.
    return To_Int16((in_reach * (std::uint64_t{weakest} + 2) + total - 1) / (2 * in_reach));
  }
  // Neighbours are the fallback only when nobody is in reach, and only when the player's info
  // records neighbours and at least one was counted in the loop.
  if (ai_player_info[i_ai].n_neighbours > 0 && neighbours > 0) {
    return To_Int16((sum + neighbours * (std::uint64_t{weakest_neighbour} + 2) - 1) /
                    (2 * neighbours));
  }
  // With no monster, nobody in reach and no usable neighbours, the hull value plus one stands in
  // as the rating.
  return static_cast<std::int16_t>(ship[ship_index].design.hull + 1);
}

// Bits 0 to MAX_PLAYERS - 1 of owners select players, read from the tables; bits
// OWNER_FIRST_NONPLAYER to OWNER_HYDRA select non-player owners, rated directly. The minimum
// starts at INT16_MAX, so an empty mask returns INT16_MAX and the result always fits the return
// type.
std::uint16_t Ship_Min_Strength_Versus_Players_At_Star(int ship_index, std::uint16_t owners,
                                                       int star_index) {
  if (!AI_Data_Ready() || ship_index < 0 || ship_index >= MAX_SHIPS) return 0;
  const bool nebula = In_Nebula(star_index);
  std::uint32_t weakest = INT16_MAX;
  for (int i = 0; i < MAX_PLAYERS; ++i) {
    if (((owners >> i) & 1u) != 0) weakest = std::min(weakest, Table_Rating(ship_index, i, nebula));
  }
  for (int o = OWNER_FIRST_NONPLAYER; o <= OWNER_HYDRA; ++o) {
    if (((owners >> o) & 1u) != 0)
      weakest = std::min(weakest, Direct_Rating(ship_index, o, nebula));
  }
  return static_cast<std::uint16_t>(weakest);
}
