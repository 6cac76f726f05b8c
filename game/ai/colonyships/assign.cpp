// Which colony ship goes to which free planet: the best planets first, each
// to the ship that gets there soonest -- alone to a safe planet, with an
// escort strong enough for what others bring to a contested one, and never
// to a planet a rival colony ship reaches first. Ships left over wait at the
// player's staging points.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/ai/colonyships/colonyships.h"
#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/services/diplomacy.h"

namespace {

// The objective of a computer player that settles boldly at low difficulty.
constexpr int kExpansionistObjective = 2;

bool Is_Rival_Colony_Ship(const s_ship& s) {
  return s.design.ship_type == SHIP_TYPE_COLONY && s.owner >= 0 && s.owner < MAX_PLAYERS &&
         s.status <= SHIP_ORDERED;
}

// The turns and first star of a group's way to the star; false when there
// is none.
bool Route_Of(const std::vector<std::int16_t>& group, int star_index, std::int16_t* first,
              std::int16_t* turns) {
  std::vector<std::int16_t> list(group);
  list.push_back(-1);
  Move_Ships_With_Possible_Intermediate(list.data(), star_index, first, turns);
  return *first >= 0;
}

void Order_Group(const std::vector<std::int16_t>& group, int star_index) {
  std::vector<std::int16_t> list(group);
  list.push_back(-1);
  Order_Ships_To(list.data(), star_index);
}

std::uint64_t Rough_Strength(const std::vector<std::int16_t>& group, int star_index) {
  std::uint64_t s = 0;
  for (std::int16_t i : group)
    s += static_cast<std::uint16_t>(Ship_Rough_Strength_At_Star(i, star_index));
  return s;
}

// The strength beats everything arriving after the turn.
bool Beats_Later_Arrivals(std::uint64_t strength, const std::uint32_t per_turn[AI_TURNS],
                          int turn) {
  for (int i = turn + 1; i < AI_TURNS; ++i) {
    if (strength <= per_turn[i]) return false;
  }
  return true;
}

// What the others may bring to the star by each turn: every other player but
// a computer player at peace with the deciding one.
void Possible_Enemy_Strength(int star_index, std::uint64_t out[AI_TURNS]) {
  std::fill(out, out + AI_TURNS, 0);
  for (int f = 0; f < Ai_Players(); ++f) {
    if (f == i_ai) continue;
    const std::uint8_t treaty = player[i_ai].treaty[f];
    if (player[f].objective != OBJECTIVE_HUMAN && treaty >= TREATY_NON_AGGRESSION &&
        treaty <= TREATY_PEACE) {
      continue;
    }
    for (int t = 0; t < AI_TURNS; ++t) out[t] += possible_ship_strengths[star_index][f][i_ai][t];
  }
}

// The candidate a colony ship escort search settled on.
struct s_escort_choice {
  enum Kind { NONE, BOUND, GROUP, ESCORTS } kind = NONE;
  int index = -1;  // in the colony ship list
  std::int16_t first = -1;
  std::vector<std::int16_t> group;  // the travelling group, or the escorts
  int home = -1;                    // the star the escorts leave
  int run_length = 0;               // warships that were at home
};

void Remove_At(std::int16_t* list, int* n, int k) {
  list[k] = list[*n - 1];
  --*n;
}

}  // namespace

bool Star_Has_Monster(int star_index) {
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.owner >= MAX_PLAYERS && s.status == SHIP_AT_STAR && s.location == star_index) {
      return true;
    }
  }
  return false;
}

int I_Soonest_Enemy_Colony_Ship(const std::int16_t* rivals, int n, int star_index) {
  int best = -1;
  int best_turns = NO_WAY_TURNS;
  for (int k = n - 1; k >= 0; --k) {
    const s_ship& s = ship[rivals[k]];
    if (s.location == star_index) return rivals[k];
    if (s.location != LOCATION_IN_TRANSIT + star_index &&
        s.location != LOCATION_ORDERED + star_index) {
      continue;
    }
    if (s.turns_to_arrival < best_turns) {
      best_turns = s.turns_to_arrival;
      best = rivals[k];
    }
  }
  return best;
}

bool Get_Best_Unescorted_Colony_Ship(std::int16_t* list, int* n, int star_index) {
  int best = -1;
  std::int16_t best_turns = NO_WAY_TURNS;
  std::int16_t best_first = -1;
  for (int k = *n - 1; k >= 0; --k) {
    std::int16_t first = -1, turns = NO_WAY_TURNS;
    if (!Route_Of({list[k]}, star_index, &first, &turns)) continue;
    if (turns < best_turns) {
      best = k;
      best_turns = turns;
      best_first = first;
    }
  }
  if (best < 0) return false;
  Order_Group({list[best]}, best_first);
  Remove_At(list, n, best);
  return true;
}

bool Get_Best_Escorted_Colony_Ship(std::int16_t* list, int* n, int c, int h) {
  std::uint32_t per_turn[AI_TURNS], by_turn[AI_TURNS];
  Get_Enemy_Strength_On_Turn(c, per_turn, by_turn);
  std::uint64_t possible[AI_TURNS];
  Possible_Enemy_Strength(c, possible);
  const bool urgent = h < AI_TURNS || by_turn[AI_TURNS - 1] != 0;
  int best_turns = NO_WAY_TURNS;
  s_escort_choice choice;

  for (int k = *n - 1; k >= 0; --k) {
    const int cs = list[k];
    const s_ship& colony_ship = ship[cs];
    if (colony_ship.location >= MAX_STARS) {
      // Under way: the ships flying with it make its escort.
      std::vector<std::int16_t> group;
      for (int i = 0; i < Ai_Ships(); ++i) {
        const s_ship& s = ship[i];
        if (s.owner == i_ai && s.status <= SHIP_ORDERED && s.location == colony_ship.location &&
            s.x == colony_ship.x && s.y == colony_ship.y) {
          group.push_back(static_cast<std::int16_t>(i));
        }
      }
      const std::uint64_t strength = Rough_Strength(group, c);
      std::int16_t first = static_cast<std::int16_t>(c);
      std::int16_t turns = colony_ship.turns_to_arrival;
      const bool bound = colony_ship.location == LOCATION_IN_TRANSIT + c;
      if (!bound && !Route_Of(group, c, &first, &turns)) continue;
      if (turns < AI_TURNS && turns <= h && turns < best_turns && by_turn[turns] < strength &&
          Beats_Later_Arrivals(strength, per_turn, turns)) {
        best_turns = turns;
        choice = {bound ? s_escort_choice::BOUND : s_escort_choice::GROUP, k, first, group, -1, 0};
      }
      continue;
    }
    // At a star: warships of that star join it one by one.
    const int home = colony_ship.location;
    const int start = i_all_combat_ships[i_ai][home];
    if (start < 0) continue;
    std::vector<std::int16_t> run;
    for (int e = start; e < n_all_ships; ++e) {
      const s_ship& s = ship[all_ships[e]];
      if (s.owner != i_ai || s.location != home) break;
      run.push_back(all_ships[e]);
    }
    const std::uint64_t at_home = Rough_Strength(run, c);
    std::vector<std::int16_t> group{static_cast<std::int16_t>(cs)};
    std::uint64_t strength = 0;
    for (std::size_t e = 0; e < run.size(); ++e) {
      group.push_back(run[e]);
      strength += static_cast<std::uint16_t>(Ship_Rough_Strength_At_Star(run[e], c));
      std::int16_t first = -1, turns = NO_WAY_TURNS;
      if (!Route_Of(group, c, &first, &turns) || turns > h) break;
      if (!urgent && 2 * strength < at_home) continue;
      if (turns >= AI_TURNS || turns >= best_turns) break;
      if (by_turn[std::min(turns + 2, AI_TURNS - 1)] < strength &&
          (strength >= possible[turns] || strength >= at_home) &&
          Beats_Later_Arrivals(strength, per_turn, turns)) {
        best_turns = turns;
        choice = {s_escort_choice::ESCORTS,
                  k,
                  first,
                  std::vector<std::int16_t>(run.begin(), run.begin() + static_cast<long>(e) + 1),
                  home,
                  static_cast<int>(run.size())};
      }
      if (!urgent) break;
    }
  }

  if (choice.kind == s_escort_choice::NONE) return false;
  const int cs = list[choice.index];
  switch (choice.kind) {
    case s_escort_choice::BOUND:
      // Already on its way: neither it nor the ships flying with it get a
      // new order or a new mission, so an assault fleet it flies with stays
      // one and its transports keep following it.
      break;
    case s_escort_choice::GROUP:
      for (std::int16_t i : choice.group) ship[i].mission = AI_MISSION_ESCORT;
      Order_Group(choice.group, choice.first);
      break;
    case s_escort_choice::ESCORTS: {
      for (std::int16_t i : choice.group) ship[i].mission = AI_MISSION_ESCORT;
      const int taken = static_cast<int>(choice.group.size());
      std::int16_t& index = i_all_combat_ships[i_ai][choice.home];
      index = taken >= choice.run_length ? -1 : static_cast<std::int16_t>(index + taken);
      std::vector<std::int16_t> fleet{static_cast<std::int16_t>(cs)};
      fleet.insert(fleet.end(), choice.group.begin(), choice.group.end());
      Order_Group(fleet, choice.first);
      break;
    }
    case s_escort_choice::NONE:
      break;
  }
  Remove_At(list, n, choice.index);
  return true;
}

std::uint32_t Candidate_Star_Strength(int star_index) {
  std::uint32_t least = 0;
  bool any = false;
  for (int e = 0; e < Ai_Players(); ++e) {
    if (e == i_ai || !Player_Bit(star_in_range_of_player[star_index], e)) continue;
    const std::uint32_t v = possible_ship_strengths[star_index][i_ai][e][0];
    if (!any || v < least) least = v;
    any = true;
  }
  return least;
}

int Sort_candidate_stars(int a, int b) {
  const std::uint32_t x = Candidate_Star_Strength(a), y = Candidate_Star_Strength(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

void Assign_New_Colony_Ship_Destinations(s_colonizable* list, std::int16_t* count) {
  if (!AI_Data_Ready() || i_ai < 0 || i_ai >= MAX_PLAYERS) return;
  std::int16_t own[MAX_SHIPS];
  std::int16_t rivals[MAX_SHIPS];
  int n_own = 0, n_rivals = 0;
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.design.ship_type != SHIP_TYPE_COLONY) continue;
    if (s.owner == i_ai && Can_Order_Ship(i)) {
      own[n_own++] = static_cast<std::int16_t>(i);
    } else if (Is_Rival_Colony_Ship(s)) {
      rivals[n_rivals++] = static_cast<std::int16_t>(i);
    }
  }

  const int difficulty = settings.difficulty;
  const bool bold =
      difficulty >= 2 || (difficulty == 1 && player[i_ai].objective == kExpansionistObjective);
  while (*count > 0 && n_own > 0) {
    const int c = planet[list[*count - 1].planet].star;
    --*count;
    if (c < 0 || c >= MAX_STARS) continue;
    const bool others_reach =
        With_Player_Bit(star_in_extended_range_of_player[c], i_ai, false) != 0;
    if (others_reach || ai_star_info[c].per_player[i_ai].ships_coming != 0 || Star_Has_Monster(c)) {
      const int g = I_Soonest_Enemy_Colony_Ship(rivals, n_rivals, c);
      const int h = g < 0 ? NO_WAY_TURNS : ship[g].turns_to_arrival;
      if (!Get_Best_Escorted_Colony_Ship(own, &n_own, c, h) && g >= 0) {
        // Each rival is raced for one planet only.
        std::int16_t* end = std::remove(rivals, rivals + n_rivals, static_cast<std::int16_t>(g));
        n_rivals = static_cast<int>(end - rivals);
      }
    } else if (bold || Player_Bit(star_in_range_of_player[c], i_ai)) {
      Get_Best_Unescorted_Colony_Ship(own, &n_own, c);
    }
  }

  // The spare colony ships wait at the staging points, the best defended
  // first.
  std::uint8_t candidates[MAX_STARS];
  int n_candidates = 0;
  for (int s = Ai_Stars() - 1; s >= 0; --s) {
    if (Player_Bit(star[s].ai_staging, i_ai) && !Player_Bit(star[s].blockaded, i_ai)) {
      candidates[n_candidates++] = static_cast<std::uint8_t>(s);
    }
  }
  for (int k = n_own - 1; k >= 0; --k) {
    Shuffle_Char(candidates, n_candidates);
    std::stable_sort(candidates, candidates + n_candidates,
                     [](std::uint8_t a, std::uint8_t b) { return Sort_candidate_stars(a, b) < 0; });
    const std::int16_t group[2] = {own[k], -1};
    for (int j = n_candidates - 1; j >= 0; --j) {
      if (!Order_Ships_To(group, candidates[j])) continue;
      std::copy(candidates + j + 1, candidates + n_candidates, candidates + j);
      --n_candidates;
      break;
    }
  }
}
