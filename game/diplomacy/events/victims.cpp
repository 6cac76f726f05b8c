// Who an event strikes and where: the victims, the lucky empires, the
// pickers of a colony, star, ship or officer, and the measures of strength
// the events are worn down by.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/special/random.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/queries/star_queries.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"

using namespace diplo;

namespace {

// Draws a colony chooser makes before it gives up or falls back.
constexpr int kChooserDraws = 200;
constexpr int kStarDraws = 1000;
// A fitting star found after this draw is refused, so the last ten draws can only fail.
constexpr int kLastGoodStarDraw = 990;
// Odds of a lucky empire's event, in thousandths.
constexpr std::uint32_t kLuckOdds = 1000;
// Pirate strength below this counts as none.
constexpr int kLowestPirateStrength = 5;

// The star count, kept within the array.
int Stars() {
  return std::clamp<int>(NUM_STARS, 0, MAX_STARS);
}
int Colonies() {
  return std::clamp<int>(NUM_COLONIES, 0, MAX_COLONIES);
}
int Ships() {
  return std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS);
}

bool Lucky(int p) {
  return player[p].race_specials[RACE_TRAIT_LUCKY] != 0;
}
bool Owned_By(int colony_index, int empire) {
  return colony_index >= 0 && colony_index < MAX_COLONIES && empire >= 0 &&
         colony[colony_index].owner == empire;
}
bool Capital(int colony_index) {
  return colony[colony_index].building[BUILDING_CAPITAL] != 0;
}
const s_planet* Planet_Of(int colony_index) {
  const int p = colony[colony_index].planet;
  return p >= 0 && p < MAX_PLANETS ? &planet[p] : nullptr;
}

// Reservoir sampling from the last index down: the n-th candidate replaces
// the choice when Random(n) is 1.
template <typename Candidate>
int Pick(int count, Candidate candidate) {
  int chosen = -1;
  std::uint32_t n = 0;
  for (int i = count - 1; i >= 0; --i) {
    if (!candidate(i)) continue;
    ++n;
    if (Random(n) == 1) chosen = i;
  }
  return chosen;
}

// Draws of a picker until its colony fits; then, with a fallback, the first
// fitting colony of the empire in index order.
template <typename Picker, typename Fits>
int Choose_Colony(int empire, Picker pick, Fits fits, bool fallback, bool (*kind)(int, int)) {
  for (int draw = 0; draw < kChooserDraws; ++draw) {
    const int c = pick(empire);
    if (c < 0) break;  // no candidate at all: no draw would find one
    const s_planet* p = Planet_Of(c);
    if (p != nullptr && fits(*p)) return c;
  }
  // Without a fallback, a fitting colony that was never drawn is not found.
  if (!fallback) return -1;
  for (int c = 0; c < Colonies(); ++c) {
    if (!kind(c, empire)) continue;
    const s_planet* p = Planet_Of(c);
    if (p != nullptr && fits(*p)) return c;
  }
  return -1;
}

bool Colony_No_Outpost(int c, int empire) {
  return Owned_By(c, empire) && colony[c].outpost == 0;
}
bool Colony_No_Capitol(int c, int empire) {
  return Colony_No_Outpost(c, empire) && !Capital(c);
}

// A 16-bit weight from a difference: its square, at most 65535; no weight
// below the least.
std::uint16_t Square_Weight(std::int32_t difference) {
  // Example: a difference of 300 squares to 90000 and is capped at 65535, so large gaps all weigh
  // alike.
  if (difference <= 0) return 0;
  const std::int64_t square = static_cast<std::int64_t>(difference) * difference;
  return static_cast<std::uint16_t>(std::min<std::int64_t>(square, 0xFFFF));
}

// One candidate is chosen at once; of several the one of the removed
// population is left out and the others are drawn by weight.
int Weighted_Victim(const std::vector<int>& candidates, const std::vector<std::int32_t>& weights,
                    int removed) {
  if (candidates.empty()) return -1;
  if (candidates.size() == 1) return candidates[0];
  std::vector<int> rest;
  std::vector<std::uint16_t> w;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // rest and w keep the candidates' order without the removed one, so the chosen index maps back
    // to its candidate.
    if (static_cast<int>(i) == removed) continue;
    rest.push_back(candidates[i]);
    w.push_back(Square_Weight(weights[i]));
  }
  const int chosen = Get_Weighted_Choice(w.data(), static_cast<int>(w.size()));
  return rest[static_cast<std::size_t>(chosen)];
}

// The first candidate with the least (or most) population.
int Extreme(const std::vector<int>& candidates, bool most) {
  // Ties keep the earlier candidate; the result indexes candidates, not the empires.
  int best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const int a = player[candidates[i]].total_population;
    const int b = player[candidates[static_cast<std::size_t>(best)]].total_population;
    if (most ? a > b : a < b) best = static_cast<int>(i);
  }
  return best;
}

}  // namespace

// Counts any slot neither free nor over that names the empire and whose kind is not marked good.
bool Player_Has_Bad_Event(int empire) {
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) {
    const s_event& e = event_data[k];
    if (e.state == EVENT_FREE || e.state == EVENT_OVER) continue;
    if (e.player == empire && event_good_array[k] == 0) return true;
  }
  return false;
}

// For a bad event, empires already hit by one are left out, the least populous is removed and the
// rest weigh by the square of their lead over it: populations 10, 20 and 40 give 20 and 40 weights
// of 100 and 900, nine chances in ten on the largest. A good event removes the most populous and
// weighs the rest by their shortfall.
int Get_Event_Victim(bool good) {
  std::vector<int> candidates;
  for (int p = 0; p < Players(); ++p) {
    if (Alive(p) && (good || !Player_Has_Bad_Event(p))) candidates.push_back(p);
  }
  if (candidates.empty()) return -1;
  const int removed = Extreme(candidates, good);
  const int edge = player[candidates[static_cast<std::size_t>(removed)]].total_population;
  std::vector<std::int32_t> differences;
  for (const int p : candidates) {
    const int population = player[p].total_population;
    differences.push_back(good ? edge - population : population - edge);
  }
  const int victim = Weighted_Victim(candidates, differences, removed);
  // A lucky empire drawn for a bad event means no event at all, not another draw.
  if (!good && victim >= 0 && Lucky(victim)) return -1;
  return victim;
}

// Every living empire is a candidate; the least populous is removed and the rest weigh by the
// square of their adjusted population over that empire's unadjusted one.
int Get_Zirodoz_Victim() {
  std::vector<int> candidates;
  for (int p = 0; p < Players(); ++p) {
    if (Alive(p)) candidates.push_back(p);
  }
  if (candidates.empty()) return -1;
  const int removed = Extreme(candidates, false);
  const int least = player[candidates[static_cast<std::size_t>(removed)]].total_population;
  std::vector<std::int32_t> differences;
  for (const int p : candidates) {
    std::int32_t weight = player[p].total_population;
    // Human population counts for less at difficulties 0 and 1 and for more at 3 and 4: at 4 a
    // population of 20 counts as 60.
    if (player[p].objective == OBJECTIVE_HUMAN) {
      switch (settings.difficulty) {
        case 0:
          weight /= 10;
          break;
        case 1:
          weight /= 5;
          break;
        case 3:
          weight = weight * 3 / 2;
          break;
        case 4:
          weight *= 3;
          break;
        default:
          break;
      }
    }
    if (Lucky(p)) weight /= 3;
    differences.push_back(weight - least);
  }
  return Weighted_Victim(candidates, differences, removed);
}

// Each living lucky empire's counter grows by one a call, stopping at INT16_MAX.
void Update_Lucky_Players_Events() {
  for (int p = 0; p < Players(); ++p) {
    if (!Alive(p) || !Lucky(p) || player[p].lucky_event >= INT16_MAX) continue;
    ++player[p].lucky_event;
  }
}

int Determine_Lucky_Players_Events() {
  const bool events = settings.random_events != 0;
  const bool attackers = settings.zirodozs != 0;
  // The divisor is smaller with random events on and larger with the attackers off, such as 6 with
  // events on and attackers off.
  const int divisor = events ? (attackers ? 8 : 6) : (attackers ? 12 : 10);
  for (int p = 0; p < Players(); ++p) {
    if (!Alive(p) || !Lucky(p)) continue;
    // Random(1000) is at least 1, so a counter below the divisor never succeeds; a counter of 60
    // over a divisor of 6 gives 10 chances in 1000. Empires are tried in index order and the first
    // success ends the search.
    if (static_cast<int>(Random(kLuckOdds)) <= player[p].lucky_event / divisor) {
      player[p].lucky_event = 0;
      return p;
    }
  }
  return -1;
}

int Pick_Random_Player_In_Contact(int empire) {
  if (!Alive(empire)) return -1;
  return Pick(Players(),
              [&](int p) { return p != empire && Alive(p) && player[empire].contact[p] != 0; });
}

// Each non-outpost colony of the empire at a star it owns is one candidate for that star, so a
// star with three such colonies is three times as likely as one with a single one.
int Pick_Random_Star(int empire) {
  if (empire < 0 || empire >= MAX_PLAYERS) return -1;
  int chosen = -1;
  std::uint32_t n = 0;
  for (int s = Stars() - 1; s >= 0; --s) {
    if (star[s].owner != empire) continue;
    for (int o = NUM_ORBITS - 1; o >= 0; --o) {
      const int p = star[s].planet[o];
      if (p < 0 || p >= MAX_PLANETS || !Colony_No_Outpost(planet[p].colony, empire)) continue;
      ++n;
      if (Random(n) == 1) chosen = s;
    }
  }
  return chosen;
}

int Pick_Completely_Random_Star() {
  if (Stars() < 1) return -1;
  for (int draw = 1; draw <= kStarDraws; ++draw) {
    // Random gives 1 to Stars(), so the index covers every star.
    const int s = static_cast<int>(Random(static_cast<std::uint32_t>(Stars()))) - 1;
    // A star fits if any colony there, of any owner, is neither an outpost nor a capital.
    if (star[s].has_colony == 0) continue;
    bool fits = false;
    for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
      const int p = star[s].planet[orbit];
      if (p < 0 || p >= MAX_PLANETS) continue;
      const int c = planet[p].colony;
      if (c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0 && colony[c].outpost == 0 &&
          !Capital(c)) {
        fits = true;
      }
    }
    if (fits) return draw > kLastGoodStarDraw ? -1 : s;
  }
  return -1;
}

int Pick_Random_Ship(int empire) {
  if (empire < 0 || empire >= MAX_PLAYERS) return -1;
  // Ships at a star or in transit count.
  return Pick(Ships(), [&](int i) {
    return ship[i].owner == empire &&
           (ship[i].status == SHIP_AT_STAR || ship[i].status == SHIP_IN_TRANSIT);
  });
}

int Pick_Random_Colony_No_Outpost(int empire) {
  return Pick(Colonies(), [&](int c) { return Colony_No_Outpost(c, empire); });
}

int Pick_Random_Colony_No_Capitol(int empire) {
  return Pick(Colonies(), [&](int c) { return Colony_No_Capitol(c, empire); });
}

int Pick_Random_Officer(int empire) {
  if (empire < 0 || empire >= MAX_PLAYERS) return -1;
  return Pick(NUM_LEADERS, [&](int l) {
    // An officer whose status is negative as a signed byte is left out.
    return leaders[l].owner == empire && static_cast<std::int8_t>(leaders[l].status) >= 0;
  });
}

// A colony below the improved climate; after 200 failed draws, the first such colony in index
// order.
int Get_Event_Climate_Change_Colony(int empire) {
  return Choose_Colony(
      empire, Pick_Random_Colony_No_Outpost,
      [](const s_planet& p) { return p.climate < EVENT_IMPROVED_CLIMATE; }, true,
      Colony_No_Outpost);
}

// A colony whose climate is above 1, with the same fallback.
int Get_Event_Industrial_Accident_Colony(int empire) {
  return Choose_Colony(
      empire, Pick_Random_Colony_No_Capitol, [](const s_planet& p) { return p.climate > 1; }, true,
      Colony_No_Capitol);
}

// Only a planet with the richest minerals fits, and there is no fallback.
int Get_Event_Mineral_Depletion_Colony(int empire) {
  return Choose_Colony(
      empire, Pick_Random_Colony_No_Capitol,
      [](const s_planet& p) { return p.minerals > EVENT_RICHEST_MINERALS - 1; }, false,
      Colony_No_Capitol);
}

// Any planet below the richest minerals fits; no fallback.
int Get_Event_Mineral_Deposit_Colony(int empire) {
  return Choose_Colony(
      empire, Pick_Random_Colony_No_Outpost,
      [](const s_planet& p) { return p.minerals < EVENT_RICHEST_MINERALS; }, false,
      Colony_No_Outpost);
}

// INT32_MAX for a bad star or ship, so such a colony never comes out nearest.
std::int32_t Colony_To_Ship_Dist2(int colony_index, int ship_index) {
  const int s = Star_Id_From_Colony_Id(colony_index);
  if (s < 0 || s >= MAX_STARS || ship_index < 0 || ship_index >= MAX_SHIPS) return INT32_MAX;
  const std::int32_t dx = star[s].x - ship[ship_index].x;
  const std::int32_t dy = star[s].y - ship[ship_index].y;
  return dx * dx + dy * dy;
}

int Find_Nearest_Player_Colony_to_Ship(int empire, int ship_index) {
  int nearest = -1;
  std::int32_t best = INT32_MAX;
  // Scanned from the last index with a strict comparison, so of equal distances the highest index
  // wins; -1 if no colony has a valid distance.
  for (int c = Colonies() - 1; c >= 0; --c) {
    if (!Owned_By(c, empire)) continue;
    const std::int32_t d = Colony_To_Ship_Dist2(c, ship_index);
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  return nearest;
}

// Ships of any owner count, each for its hull plus one, so a hull of 0 still counts 1.
int Ship_Size_Points_At_Star(int star_index) {
  int points = 0;
  for (int i = 0; i < Ships(); ++i) {
    const s_ship& s = ship[i];
    if (s.status == SHIP_AT_STAR && s.location == star_index) points += s.design.hull + 1;
  }
  return points;
}

// Only the empire's own ships at a star or in transit count.
int Event_Get_Fleet_Strength(int empire) {
  int points = 0;
  for (int i = 0; i < Ships(); ++i) {
    const s_ship& s = ship[i];
    if (s.owner == empire && (s.status == SHIP_AT_STAR || s.status == SHIP_IN_TRANSIT)) {
      points += s.design.hull + 1;
    }
  }
  return points;
}

int Colony_Research_Points(int colony_index) {
  // 0 for an unused record.
  if (colony_index < 0 || colony_index >= MAX_COLONIES || colony[colony_index].owner < 0) return 0;
  return colony[colony_index].research;
}

// The command points used by every empire with a colony at the star, scaled by difficulty.
int Event_Pirate_Activity_Strength(int star_index) {
  if (star_index < 0 || star_index >= MAX_STARS) return 0;
  std::int32_t sum = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (Player_Bit(star[star_index].has_colony, p)) sum += player[p].command_points_used;
  }
  // Fifths by difficulty 0 to 4: 10 points at difficulty 2 give 10 * 3 / 5 = 6, while at
  // difficulty 0 they give 2 and so no strength.
  static constexpr int kFifths[] = {1, 2, 3, 5, 4};
  const int strength = sum * kFifths[std::clamp<int>(settings.difficulty, 0, 4)] / 5;
  return strength < kLowestPirateStrength ? 0 : strength;
}
