// Idle warships of a computer player gather at its staging points, each to
// the point whose gathered strength is least for what it has to defend; a
// player that has met nobody (or plays the easiest game) sends them to
// explore the stars it has not seen.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/ai/production/production.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"

namespace {

// While a warp beast roams, only moves of one turn are made.
constexpr int kBeastTurnLimit = 2;

struct s_stage_entry {
  int star;
  std::uint64_t strength;
};

// The turns of the ship's way to the star and the first star to fly to;
// false when there is no way.
bool Way_To(int ship_index, int star_index, std::int16_t* first, int* turns) {
  const s_ship& s = ship[ship_index];
  if (s.location >= 0 && s.location < MAX_STARS) {
    if (s.location == star_index) {
      *first = static_cast<std::int16_t>(star_index);
      *turns = 0;
      return true;
    }
    std::int16_t stop = -1;
    const int t = Player_N_Turns_From_Star_To_Star_With_Intermediate(
        i_ai, s.location, star_index, &stop, Ship_Long_Range(ship_index));
    if (t >= AI_UNREACHABLE) return false;
    *first = stop >= 0 ? stop : static_cast<std::int16_t>(star_index);
    *turns = t;
    return true;
  }
  const std::int16_t list[2] = {static_cast<std::int16_t>(ship_index), -1};
  std::int16_t t = 0;
  Move_Ships_With_Possible_Intermediate(list, star_index, first, &t);
  *turns = t;
  return *first >= 0;
}

// Sends the ship on its way (a ship already there stays).
void Send(int ship_index, int first) {
  const s_ship& s = ship[ship_index];
  if (s.status == SHIP_AT_STAR && s.location == first) return;
  Order_Ship_To(ship_index, first);
}

bool Busy(std::uint8_t mission) {
  return mission == AI_MISSION_ASSAULT || mission == AI_MISSION_RAID ||
         mission == AI_MISSION_ESCORT || mission == AI_MISSION_INTERCEPT ||
         mission == AI_MISSION_OVERWHELM || mission == AI_MISSION_EXPLORE;
}

}  // namespace

void Move_To_Stage_Points() {
  if (!AI_Data_Ready() || i_ai < 0 || i_ai >= MAX_PLAYERS) return;
  s_player& me = player[i_ai];
  const bool beast = Event_Check_Warp_Beast() && me.race_specials[RACE_TRAIT_LUCKY] == 0;

  std::vector<s_stage_entry> entries;
  int entry_of[MAX_STARS];
  std::fill(entry_of, entry_of + MAX_STARS, -1);
  std::uint64_t weights = 0;
  for (int d = Ai_Stars() - 1; d >= 0; --d) {
    if (Fleeing(d, AI_TURNS - 1) || !Player_Bit(star[d].ai_staging, i_ai)) continue;
    entry_of[d] = static_cast<int>(entries.size());
    entries.push_back({d, 0});
    weights += star_stage_weights[d][i_ai];
  }
  if (me.ai_staging < MAX_STARS) {
    std::uint32_t& main = star_stage_weights[me.ai_staging][i_ai];
    const std::uint64_t raised =
        main + weights * static_cast<std::uint64_t>(Player_War_Level(i_ai) + 1);
    main = static_cast<std::uint32_t>(std::min<std::uint64_t>(raised, UINT32_MAX));
  }

  std::vector<std::int16_t> movable;
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.owner != i_ai || s.status > SHIP_ORDERED || s.design.ship_type != SHIP_TYPE_WARSHIP ||
        Busy(s.mission)) {
      continue;
    }
    if (Can_Order_Ship(i)) {
      movable.push_back(static_cast<std::int16_t>(i));
      continue;
    }
    const int d = Ship_Destination_Star(i);
    if (d >= 0 && d < MAX_STARS && entry_of[d] >= 0) {
      entries[entry_of[d]].strength +=
          static_cast<std::uint16_t>(Ship_Rough_Strength_At_Star(i, d));
    }
  }
  if (entries.empty()) return;

  if (entries.size() == 1) {
    const int target = entries[0].star;
    for (auto it = movable.rbegin(); it != movable.rend(); ++it) {
      std::int16_t first = -1;
      int turns = 0;
      if (!Way_To(*it, target, &first, &turns)) continue;
      ship[*it].mission = AI_MISSION_DEFENSIVE;
      if (!(beast && turns > 1)) Send(*it, first);
    }
    return;
  }

  Shuffle_Sint(movable.data(), static_cast<int>(movable.size()));
  const int limit = beast ? kBeastTurnLimit : AI_UNREACHABLE;
  while (!movable.empty() && !entries.empty()) {
    Qov_Update();
    // The point with the least strength for its weight; the greater weight
    // on a tie.
    int pick = static_cast<int>(entries.size()) - 1;
    for (int k = pick - 1; k >= 0; --k) {
      const std::uint32_t wk = star_stage_weights[entries[k].star][i_ai];
      const std::uint32_t wp = star_stage_weights[entries[pick].star][i_ai];
      const auto sk =
          static_cast<std::uint32_t>(std::min<std::uint64_t>(entries[k].strength, UINT32_MAX));
      const auto sp =
          static_cast<std::uint32_t>(std::min<std::uint64_t>(entries[pick].strength, UINT32_MAX));
      const int order = Compare_Ratios(sk, wk, sp, wp);
      if (order < 0 || (order == 0 && wk > wp)) pick = k;
    }
    const int target = entries[pick].star;
    int best = -1;
    int best_turns = limit;
    std::int16_t best_first = -1;
    for (int k = static_cast<int>(movable.size()) - 1; k >= 0; --k) {
      std::int16_t first = -1;
      int turns = 0;
      if (!Way_To(movable[k], target, &first, &turns) || turns >= best_turns) continue;
      best = k;
      best_turns = turns;
      best_first = first;
    }
    if (best < 0) {
      entries[pick] = entries.back();
      entries.pop_back();
      continue;
    }
    const int i = movable[best];
    ship[i].mission = AI_MISSION_DEFENSIVE;
    Send(i, best_first);
    entries[pick].strength += static_cast<std::uint16_t>(Ship_Rough_Strength_At_Star(i, target));
    movable[best] = movable.back();
    movable.pop_back();
  }
}

void Move_To_Unexplored_Stars() {
  if (!AI_Data_Ready() || i_ai < 0 || i_ai >= MAX_PLAYERS) return;
  std::uint8_t marked[MAX_STARS] = {};
  std::vector<std::int16_t> candidates;
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.owner != i_ai || s.status > SHIP_ORDERED) continue;
    const int d = Ship_Destination_Star(i);
    if (d >= 0 && d < MAX_STARS) marked[d] = 1;
    if (s.status == SHIP_AT_STAR && s.design.ship_type == SHIP_TYPE_WARSHIP && s.location >= 0 &&
        s.location < MAX_STARS &&
        (s.mission == AI_MISSION_NONE || s.mission == AI_MISSION_DEFENSIVE)) {
      candidates.push_back(static_cast<std::int16_t>(i));
    }
  }
  // Candidates were gathered from the last ship down; like every list here
  // they are tried from their last entry, so of equally near ones the first
  // ship goes.
  for (int s = Ai_Stars() - 1; s >= 0; --s) {
    if (!Player_Bit(star_in_extended_range_of_player[s], i_ai) ||
        Player_Bit(star[s].explored, i_ai) || marked[s] != 0 ||
        (settings.difficulty == 0 && star[s].has_colony != 0)) {
      continue;
    }
    if (candidates.empty()) return;
    std::uint32_t per_turn[AI_TURNS], by_turn[AI_TURNS];
    Get_Enemy_Strength_On_Turn(s, per_turn, by_turn);
    const bool in_range = Player_Bit(star_in_range_of_player[s], i_ai);
    int best = -1;
    int best_turns = AI_UNREACHABLE;
    for (int k = static_cast<int>(candidates.size()) - 1; k >= 0; --k) {
      const int i = candidates[k];
      if (!in_range && !Ship_Long_Range(i)) continue;
      const int t = n_turns_from_to[ship[i].location][s][i_ai];
      if (t >= AI_TURNS || by_turn[t] != 0 || t >= best_turns) continue;
      best = k;
      best_turns = t;
    }
    if (best < 0) continue;
    const int i = candidates[best];
    ship[i].mission = AI_MISSION_EXPLORE;
    Send(i, s);
    candidates.erase(candidates.begin() + best);
  }
}
