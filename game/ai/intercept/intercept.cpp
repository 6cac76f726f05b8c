// Interception of invaders at the deciding player's colony stars.
#include "game/ai/intercept/intercept.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/ai/fleets/fleets.h"
#include "game/ai/ratings/ratings.h"
#include "game/model/initship.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/rules/choice.h"
#include "game/model/ships/route.h"
#include "game/model/startup.h"

namespace {

// One past the last turn index, so every real turn compares below it; used both for a ship with no
// chosen threat and for a threat that is never overwhelmingly covered.
constexpr int kNoTurn = AI_TURNS;  // no choice, no overwhelming cover
// Fewer colony stars than this sets the few flag, under which threats are kept even when they
// cannot be met.
constexpr int kFewColonyStars = 4;
// Cover is overwhelming at more than four times the threat (+2).
constexpr std::uint64_t kOverwhelming = 4;

// map holds record indices, so it must be rebuilt every time records are removed or shifted.
void Rebuild_Map(const s_threat* records, int count, std::uint8_t map[MAX_STARS]) {
  std::fill(map, map + MAX_STARS, NO_THREAT);
  for (int k = 0; k < count; ++k) map[records[k].star] = static_cast<std::uint8_t>(k);
}

// Appends a zeroed record the first time a star is asked for; first_turn starts at 255 so the
// first std::min sets it. At most one record per star means an array of MAX_STARS records is
// enough.
s_threat& Record_For(s_threat* records, int* count, std::uint8_t map[MAX_STARS], int s) {
  if (map[s] == NO_THREAT) {
    s_threat& r = records[*count];
    std::memset(&r, 0, sizeof r);
    r.star = s;
    r.first_turn = NO_THREAT;
    map[s] = static_cast<std::uint8_t>((*count)++);
  }
  return records[map[s]];
}

// Adds to every turn from from onward, saturating at UINT32_MAX; a negative from starts at turn 0.
void Add_From(s_threat& r, int from, std::uint64_t strength) {
  for (int t = std::max(from, 0); t < AI_TURNS; ++t) {
    r.strength[t] =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(r.strength[t] + strength, UINT32_MAX));
  }
}

// The turns of the ship's best way to the star and its first star (-1 none
// besides the star itself).
int Turns_To(int ship_index, int star_index, std::int16_t* stop) {
  // A ship at a star is routed with the player's star-to-star distances and its long-range flag;
  // any other ship is routed from where it is.
  const s_ship& s = ship[ship_index];
  if (s.location >= 0 && s.location < MAX_STARS) {
    return Player_N_Turns_From_Star_To_Star_With_Intermediate(i_ai, s.location, star_index, stop,
                                                              Ship_Long_Range(ship_index));
  }
  return Ship_N_Turns_To_Star_With_Intermediate(ship_index, star_index, stop);
}

}  // namespace

// Player threats are recorded first, scanning stars from the last down; non-player owners then add
// to those records or append new ones. The return value is the record count, with map filled in.
int Find_Threats(s_threat* records, std::uint8_t map[MAX_STARS]) {
  std::fill(map, map + MAX_STARS, NO_THREAT);
  int count = 0;
  for (int s = Ai_Stars() - 1; s >= 0; --s) {
    if (!Player_Bit(star[s].has_colony, i_ai)) continue;
    for (int i = Ai_Players() - 1; i >= 0; --i) {
      if (i == i_ai) continue;
      const std::uint8_t* coming = enroute_ships[s][i];
      // A player is skipped unless some of its ships are there by the last turn, and either some
      // are there already or non-stealthy ones are en route.
      if (coming[AI_TURNS - 1] == 0 || (coming[0] == 0 && enroute_nonstealthy_ships[s][i] == 0)) {
        continue;
      }
      int j = 0;
      while (j < AI_TURNS && coming[j] == 0) ++j;
      s_threat& r = Record_For(records, &count, map, s);
      // Sets this player's bit in the threateners mask.
      r.threateners = static_cast<std::uint16_t>(r.threateners | (1u << i));
      r.first_turn = static_cast<std::uint8_t>(std::min<int>(r.first_turn, j));
      for (int t = j; t < AI_TURNS; ++t) {
        r.strength[t] = static_cast<std::uint32_t>(std::min<std::uint64_t>(
            std::uint64_t{r.strength[t]} + enroute_ship_strengths[s][i][i_ai][t], UINT32_MAX));
      }
      // Knock_Out_Impossible_Interceptions reads the first entry to find the threatening players.
      r.by_player[i][0] = 1;
      r.by_player[i][1] = static_cast<std::uint8_t>(j);
    }
    if (map[s] == NO_THREAT) continue;
    s_threat& r = records[map[s]];
    for (int t = r.first_turn; t < AI_TURNS; ++t) {
      // From the first turn on, every turn gets at least 1, so a nonzero strength can be read as a
      // threat that is present.
      if (r.strength[t] == 0) r.strength[t] = 1;
    }
  }

  // Monsters and the attackers at or bound for the colony stars.
  constexpr int kOwners = OWNER_HYDRA - OWNER_FIRST_NONPLAYER + 1;
  struct s_nonplayer_threat {
    std::uint8_t arrival;
    std::uint64_t strength;
  };
  s_nonplayer_threat table[MAX_STARS][kOwners];
  for (auto& row : table) {
    for (auto& e : row) e = {NO_THREAT, 0};
  }
  for (int k = Ai_Ships() - 1; k >= 0; --k) {
    const s_ship& sh = ship[k];
    // Only ships of non-player owners count, and those with zero FTL speed are left out.
    if (sh.owner < OWNER_FIRST_NONPLAYER || sh.owner > OWNER_HYDRA || sh.design.ftl_speed == 0) {
      continue;
    }
    int s;
    if (sh.status == SHIP_AT_STAR) {
      s = sh.location;
    } else if (sh.status == SHIP_IN_TRANSIT) {
      s = sh.location - LOCATION_IN_TRANSIT;
    } else if (sh.status == SHIP_ORDERED) {
      s = sh.location - LOCATION_ORDERED;
    } else {
      continue;
    }
    if (s < 0 || s >= Ai_Stars() || !Player_Bit(star[s].has_colony, i_ai)) continue;
    s_nonplayer_threat& e = table[s][sh.owner - OWNER_FIRST_NONPLAYER];
    e.strength += Ship_Strength_Vs_Ships(k, i_ai);
    // A zero-rated attacker still counts as present, because zero strength means absent at the
    // check below.
    if (e.strength == 0) e.strength = 1;
    const int arrival = sh.status == SHIP_AT_STAR ? 0 : sh.turns_to_arrival;
    e.arrival = static_cast<std::uint8_t>(std::min<int>(e.arrival, arrival));
  }
  // Owners from the last, their stars in order: a star threatened by
  // non-players alone is listed after those threatened by players, the
  // lower stars first.
  for (int o = OWNER_HYDRA; o >= OWNER_FIRST_NONPLAYER; --o) {
    for (int s = 0; s < Ai_Stars(); ++s) {
      const s_nonplayer_threat& e = table[s][o - OWNER_FIRST_NONPLAYER];
      if (e.strength == 0) continue;
      s_threat& r = Record_For(records, &count, map, s);
      r.threateners = static_cast<std::uint16_t>(r.threateners | (1u << o));
      r.first_turn = std::min(r.first_turn, e.arrival);
      // The strength is added from the record's earliest turn, which may come before this owner's
      // own arrival.
      Add_From(r, r.first_turn, e.strength);
    }
  }
  return count;
}

void Intercept_Invaders() {
  if (!AI_Data_Ready() || i_ai < 0 || i_ai >= MAX_PLAYERS) return;
  // Both arrays are on the stack and sized by MAX_STARS, which bounds the record count.
  s_threat records[MAX_STARS];
  std::uint8_t map[MAX_STARS];
  const int count = Find_Threats(records, map);
  if (count > 0) {
    Interceptions(records, count, map, ai_player_info[i_ai].n_colony_stars < kFewColonyStars);
  }
}

// Ships that can take orders qualify by mission; ships that cannot qualify only if already bound
// for a threatened star. The list needs room for the count plus the -1 terminator.
int Gather_Intercepting_Ships(std::int16_t* list, int* count, const std::uint8_t map[MAX_STARS]) {
  int n = 0;
  for (int k = n_all_ships - 1; k >= 0; --k) {
    const int i = all_ships[k];
    const s_ship& s = ship[i];
    if (s.owner != i_ai) continue;
    bool free_to_go;
    if (Can_Order_Ship(i)) {
      free_to_go = s.mission == AI_MISSION_NONE || s.mission == AI_MISSION_RAID ||
                   s.mission == AI_MISSION_DEFENSIVE || s.mission == AI_MISSION_INTERCEPT ||
                   s.mission == AI_MISSION_EXPLORE;
    } else {
      const int d = Ship_Destination_Star(i);
      free_to_go = d >= 0 && d < MAX_STARS && map[d] != NO_THREAT;
    }
    if (free_to_go) list[n++] = static_cast<std::int16_t>(i);
  }
  list[n] = -1;
  *count = n;
  return n;
}

// A threat is possible on a turn when no player threatens it, or when its players' en route
// strength is below the least of possible_ship_strengths over those players. A threat with no
// possible turn is removed, its star is added to dropped, and every turn of flee_stars is set for
// that star.
void Knock_Out_Impossible_Interceptions(s_threat* records, int* count, std::uint8_t* dropped,
                                        int* n_dropped, bool few) {
  // Walking from the end keeps the indices still to be visited valid after each removal shifts
  // records down.
  for (int k = *count - 1; k >= 0; --k) {
    const int a = records[k].star;
    bool possible = false;
    bool any_player = false;
    for (int t = 0; t < AI_TURNS && !possible; ++t) {
      std::uint32_t least = UINT32_MAX;
      std::uint64_t sum = 0;
      any_player = false;
      for (int i = 0; i < MAX_PLAYERS; ++i) {
        if (records[k].by_player[i][0] == 0) continue;
        any_player = true;
        least = std::min(least, possible_ship_strengths[a][i_ai][i][t]);
        sum += enroute_ship_strengths[a][i][i_ai][t];
      }
      possible = !any_player || sum < least;
    }
    // With few set, the last remaining record is kept even when no turn is possible; the check
    // uses the count after earlier removals.
    if (possible || (few && *count <= 1)) continue;
    std::copy(records + k + 1, records + *count, records + k);
    --*count;
    dropped[(*n_dropped)++] = static_cast<std::uint8_t>(a);
    if (flee_stars != nullptr) std::fill(flee_stars[a], flee_stars[a] + AI_TURNS, std::uint8_t{1});
  }
}

// Each pass assigns every gathered ship to its nearest threat and builds the cover per turn. If
// some threat is never covered and few is not set, the last record is dropped and the pass
// repeats. Orders are given only once a pass succeeds.
void Interceptions(s_threat* records, int count, std::uint8_t map[MAX_STARS], bool few) {
  // One extra slot holds the -1 terminator.
  std::vector<std::int16_t> ships(MAX_SHIPS + 1);
  int n = 0;
  Gather_Intercepting_Ships(ships.data(), &n, map);
  std::uint8_t dropped[MAX_STARS];
  int n_dropped = 0;
  Knock_Out_Impossible_Interceptions(records, &count, dropped, &n_dropped, few);
  // Removal shifted the records, so the star-to-index map has to be rebuilt.
  Rebuild_Map(records, count, map);

  std::vector<std::uint8_t> stop(static_cast<std::size_t>(n));
  std::vector<std::uint8_t> target(static_cast<std::size_t>(n));
  std::vector<std::uint8_t> eta(static_cast<std::size_t>(n));
  std::uint64_t coverage[MAX_STARS][AI_TURNS];
  std::uint8_t first[MAX_STARS];
  std::uint8_t strong[MAX_STARS];
  std::uint16_t weakest[MAX_STARS];
  bool final_pass = false;
  while (count > 0 && !final_pass) {
    Qov_Update();
    std::fill(stop.begin(), stop.end(), NO_THREAT);
    std::fill(target.begin(), target.end(), NO_THREAT);
    std::fill(eta.begin(), eta.end(), static_cast<std::uint8_t>(kNoTurn));
    std::memset(coverage, 0, sizeof coverage);

    // Every ship to the threat it reaches first; between equally near ones,
    // the less covered.
    for (int f = n - 1; f >= 0; --f) {
      const int i = ships[f];
      for (int k = count - 1; k >= 0; --k) {
        const s_threat& r = records[k];
        const int s = r.star;
        // Holds this ship's weakest rating against the star's threateners; it is read for the
        // chosen star before the next ship overwrites it.
        weakest[s] = Ship_Min_Strength_Versus_Players_At_Star(i, r.threateners, s);
        std::int16_t via = -1;
        const int t = Turns_To(i, s, &via);
        if (t >= AI_TURNS) continue;
        bool better = t < eta[f] || (t == eta[f] && target[f] == NO_THREAT);
        // On equal arrival, the first turn from t on where either star is threatened decides: a
        // star threatened there beats one that is not, and between two threatened stars the one
        // Compare_Ratios ranks lower in cover against strength wins.
        if (!better && t == eta[f]) {
          const s_threat& chosen = records[map[target[f]]];
          for (int x = t; x < AI_TURNS; ++x) {
            if (r.strength[x] == 0 && chosen.strength[x] == 0) continue;
            better = r.strength[x] != 0 &&
                     (chosen.strength[x] == 0 ||
                      Compare_Ratios(static_cast<std::uint32_t>(
                                         std::min<std::uint64_t>(coverage[s][x], UINT32_MAX)),
                                     r.strength[x],
                                     static_cast<std::uint32_t>(std::min<std::uint64_t>(
                                         coverage[chosen.star][x], UINT32_MAX)),
                                     chosen.strength[x]) < 0);
            break;
          }
        }
        if (!better) continue;
        eta[f] = static_cast<std::uint8_t>(t);
        target[f] = static_cast<std::uint8_t>(s);
        // The ship heads for the first stop on its way if there is one, otherwise straight for the
        // target.
        stop[f] = static_cast<std::uint8_t>(via >= 0 ? via : s);
      }
      if (target[f] == NO_THREAT) continue;
      // The cover counts from the ship's arrival on, so ships handled earlier in the loop affect
      // the tie-breaks of the later ones.
      for (int x = eta[f]; x < AI_TURNS; ++x) coverage[target[f]][x] += weakest[target[f]];
    }

    // When each threat is covered, and overwhelmingly.
    bool failed = false;
    for (int k = count - 1; k >= 0; --k) {
      const s_threat& r = records[k];
      const int s = r.star;
      first[s] = NO_THREAT;
      strong[s] = kNoTurn;
      for (int x = 0; x < AI_TURNS && strong[s] == kNoTurn; ++x) {
        // A zero-strength turn is skipped while the last turn shows a threat.
        if (r.strength[x] == 0 && r.strength[AI_TURNS - 1] != 0) continue;
        if (coverage[s][x] < r.strength[x]) continue;
        if (first[s] == NO_THREAT) first[s] = static_cast<std::uint8_t>(x);
        // Overwhelming means more than four times the strength plus 2: a strength of 10 needs a
        // cover above 48.
        if (kOverwhelming * (std::uint64_t{r.strength[x]} + 2) < coverage[s][x]) {
          strong[s] = static_cast<std::uint8_t>(x);
        }
      }
      // With few set, an uncovered threat does not fail the pass.
      if (first[s] == NO_THREAT && !few) failed = true;
    }
    if (failed) {
      // The highest-index record is dropped; its map entry disappears when the map is rebuilt.
      --count;
      Rebuild_Map(records, count, map);
      continue;
    }
    final_pass = true;
  }
  // Reached when every threat was dropped; no orders are given.
  if (!final_pass) return;

  for (int f = n - 1; f >= 0; --f) {
    const int i = ships[f];
    if (stop[f] == NO_THREAT || !Can_Order_Ship(i)) continue;
    const std::int16_t list[2] = {static_cast<std::int16_t>(i), -1};
    s_ship_route route;
    Ships_Try_To_Move_To(list, stop[f], &route);
    if (!route.allowed) continue;
    const int arrival = route.turns;
    // A ship that would arrive after the star is already overwhelmingly covered is not needed. If
    // the cover never becomes overwhelming, strong holds kNoTurn and the ship is skipped only when
    // it takes longer than that.
    if (strong[target[f]] < arrival) continue;
    s_ship& s = ship[i];
    s.mission = AI_MISSION_INTERCEPT;
    // first is NO_THREAT for a threat that is never covered (possible only with few), so such
    // ships always count as early.
    if (first[target[f]] > arrival) {
      // Too early: a ship under way keeps going, the others wait.
      if (s.status == SHIP_ORDERED) {
        // A negative id leaves the ordered ship unchanged, and it is still skipped.
        const int here = XY_To_Star_Id(s.x, s.y);
        if (here >= 0) {
          s.location = static_cast<std::int16_t>(here);
          s.status = SHIP_AT_STAR;
        }
        continue;
      }
      if (s.status == SHIP_AT_STAR) continue;
    }
    const bool at_star = s.status == SHIP_AT_STAR && s.location >= 0 && s.location < MAX_STARS;
    // The starting star is captured before the move, which changes the ship's location.
    const int from = s.location;
    Make_Ships_Move_To(list, stop[f], &route);
    // A ship that left a star is cleared from that star's combat-ship entry.
    if (at_star) i_all_combat_ships[i_ai][from] = -1;
  }
}
