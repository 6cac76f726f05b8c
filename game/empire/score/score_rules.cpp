// An empire's score: eight terms worked in 32 bits, the race picks'
// percentage, and the pictures of the score screen's population and
// captured-colonist lines (drawn without touching the game's random
// sequence).
#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/empire/score/score.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/player.h"
#include "game/model/research/research.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/services/empire.h"
#include "game/services/newgame.h"

// The score record of the score screen, filled by Calculate_Hi_Scores. Player_Score saves and
// restores it so a side calculation leaves it as it was.
s_hi_score hi;

namespace {

constexpr int kEliminationPoints = 50;
constexpr int kKnownFieldPoints = 3;
constexpr int kHyperFieldPoints = 5;
constexpr int kAttackersPoints = 250;
constexpr int kSpecialStarPoints = 100;
constexpr int kCouncilPoints = 100;
// Only the first eight hyper-advanced flags count, each for kHyperFieldPoints.
constexpr int kHyperFields = 8;
constexpr int kMetWeight = 2;
// An eliminated empire outweighs a met one in the captured-colonists draw, because its weight is
// assigned after the met weight.
constexpr int kEliminatedWeight = 5;

int Players() {
  // Bounds the player count so loops over eliminated_on and met stay inside their arrays.
  return std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
}

// A unit of an empire in the population pictures' list.
struct Pop_Entry {
  std::int16_t colony, unit;
  // used marks a unit already pictured, so Get_From_Tmp_Pop prefers units not yet shown.
  std::uint8_t race, used;
};

// The next picture of race r from the shuffled list: its first entry not
// yet used, else (every one used) its first entry again; marked used.
int Get_From_Tmp_Pop(Pop_Entry* entries, int n, int r) {
  int pick = -1;
  for (int i = 0; i < n && pick < 0; ++i) {
    if (entries[i].race == r && entries[i].used == 0) pick = i;
  }
  for (int i = 0; i < n && pick < 0; ++i) {
    if (entries[i].race == r) pick = i;
  }
  // Returns -1 only when race r has no entry at all. Set_Hi_Score_Pop_Icon_Ids asks only for races
  // it counted, so its picks are valid.
  if (pick >= 0) entries[pick].used = 1;
  return pick;
}

int Population_Units(int p) {
  int total = 0;
  for (int c = 0; c < MAX_COLONIES; ++c) {
    if (colony[c].owner != p) continue;
    // Each colony counts at most MAX_POPULATION_UNITS units, the same cap the picture list uses.
    total += std::min<int>(colony[c].population, MAX_POPULATION_UNITS);
  }
  return total;
}

void Reset_Score() {
  std::memset(&hi, 0, sizeof hi);
}

const Module_Reset_Registration reset_score("score", Reset_Score);

}  // namespace

std::int16_t Clamp_Score(std::int64_t v) {
  // Example: a 32-bit total of 40000 is kept as 32767, and -40000 as -32768.
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}

void Calculate_Hi_Scores(int p) {
  if (!Is_Player(p)) return;
  const s_player& pl = player[p];
  std::int32_t eliminated = 0;
  for (int j = 0; j < Players(); ++j) eliminated += pl.eliminated_on[j] != 0;
  hi.eliminated_count = static_cast<std::int16_t>(eliminated);
  std::int32_t technology = 0;
  for (int f = 0; f < NUM_TECH_FIELDS; ++f) {
    if (pl.tech_field[f] == TECH_KNOWN) technology += kKnownFieldPoints;
  }
  for (int h = 0; h < kHyperFields; ++h) {
    if (pl.hyper_advanced[h] != 0) technology += kHyperFieldPoints;
  }
  const std::int32_t galaxy = settings.galaxy_size + 1;
  const std::int32_t population = Population_Units(p);
  std::int32_t time = 0;
  // Example: galaxy_size 1 gives galaxy 2, and with 6 players the allowance is (40 + 80) * 6 = 720
  // star dates; after 300 of them the term is 420. It turns negative once more time has passed
  // than that, and it is 0 for an empire with no population.
  if (population != 0) time = (galaxy * 20 + 80) * Players() - (stardate - FIRST_STARDATE);
  const std::int32_t terms[8] = {eliminated * kEliminationPoints,
                                 technology,
                                 pl.defeated_zirodoz_home != 0 ? kAttackersPoints : 0,
                                 pl.holds_special_star != 0 ? kSpecialStarPoints : 0,
                                 pl.council_elected != 0 ? kCouncilPoints : 0,
                                 2 * std::int32_t{pl.colonists_captured} / galaxy,
                                 population,
                                 time};
  hi.elimination = Clamp_Score(terms[0]);
  hi.technology = Clamp_Score(terms[1]);
  hi.attackers = Clamp_Score(terms[2]);
  hi.special_star = Clamp_Score(terms[3]);
  hi.council = Clamp_Score(terms[4]);
  hi.captured = Clamp_Score(terms[5]);
  hi.population = Clamp_Score(terms[6]);
  hi.time = Clamp_Score(terms[7]);
  hi.captured_colonists = pl.colonists_captured;
  std::int64_t total = 0;
  // The total is summed in 64 bits from the unclamped terms, so clamping a single displayed term
  // does not change it.
  for (std::int32_t t : terms) total += t;
  hi.modifier = static_cast<std::int16_t>(
      Is_Player(hi.scored_player) ? Player_Score_Modifier(hi.scored_player) : 100);
  hi.total = Clamp_Score(total);
  // The +50 rounds to the nearest whole point: total 1234 with modifier 85 gives (104890 + 50) /
  // 100 = 1049.
  hi.final_score = Clamp_Score((total * hi.modifier + 50) / 100);
}

std::int16_t Player_Score(int player_index) {
  if (!Is_Player(player_index)) return 0;
  const s_hi_score saved = hi;
  std::memset(&hi, 0, sizeof hi);
  hi.scored_player = static_cast<std::int16_t>(player_index);
  Calculate_Hi_Scores(player_index);
  const std::int16_t score = hi.final_score;
  hi = saved;
  return score;
}

std::int32_t Do_Calculate_Hi_Score(int player_index) {
  return Player_Score(player_index);
}

void Set_Hi_Score_Pop_Icon_Ids(int p) {
  hi.pop_picture_count = 0;
  if (!Is_Player(p)) return;
  // Static because it holds up to MAX_COLONIES * MAX_POPULATION_UNITS entries; it is rebuilt from
  // index 0 on each call.
  static Pop_Entry entries[MAX_COLONIES * MAX_POPULATION_UNITS];
  int n = 0;
  int per_race[NUM_RACES] = {};
  for (int c = 0; c < MAX_COLONIES; ++c) {
    if (colony[c].owner != p) continue;
    const int units = std::min<int>(colony[c].population, MAX_POPULATION_UNITS);
    for (int u = 0; u < units; ++u) {
      const int race_code = Pop_Race(colony[c].pop_unit[u]);
      if (race_code >= MAX_PLAYERS) continue;  // androids and natives
      const int race = player[race_code].race;
      if (race < 0 || race >= NUM_RACES) continue;
      entries[n++] = {static_cast<std::int16_t>(c), static_cast<std::int16_t>(u),
                      static_cast<std::uint8_t>(race), 0};
      ++per_race[race];
    }
  }
  if (n == 0) return;
  const Kept_Random_State kept_random;
  for (int k = 0; k < n; ++k) {
    // Random(n) - 1 is used as an index into the n entries; n swaps shuffle the list so repeated
    // calls picture different units.
    const int a = static_cast<int>(Random(static_cast<std::uint32_t>(n))) - 1;
    const int b = static_cast<int>(Random(static_cast<std::uint32_t>(n))) - 1;
    std::swap(entries[a], entries[b]);
  }
  int count = 0;
  for (int r = 0; r < NUM_RACES && count < SCORE_PICTURES; ++r) {
    if (per_race[r] == 0) continue;
    // A race gets 16 * units / n pictures, rounded to the nearest whole one through tenths. For
    // example, 10 of 30 units give (1600 / 30 + 5) / 10 = 5. Earlier races fill first and the
    // count stops at 16. A lone unit gets 16 pictures, all of the same unit, because
    // Get_From_Tmp_Pop reuses it.
    const int share = std::min((per_race[r] * 160 / n + 5) / 10, SCORE_PICTURES - count);
    for (int k = 0; k < share; ++k) {
      const int pick = Get_From_Tmp_Pop(entries, n, r);
      hi.pop_pictures[count++] = {entries[pick].colony, entries[pick].unit};
    }
  }
  hi.pop_picture_count = static_cast<std::int16_t>(count);
}

void Build_Captured_Colonists_Array(int p) {
  hi.captured_picture_count = 0;
  if (!Is_Player(p)) return;
  const s_player& pl = player[p];
  std::uint16_t weights[MAX_PLAYERS] = {};
  for (int j = 0; j < MAX_PLAYERS; ++j) {
    if (pl.met[j] != 0) weights[j] = kMetWeight;
    if (pl.eliminated_on[j] != 0) weights[j] = kEliminatedWeight;
  }
  // At most 16 draws, one per captured colonist.
  const int draws = std::clamp<int>(pl.colonists_captured, 0, SCORE_PICTURES);
  const Kept_Random_State kept_random;
  int count = 0;
  for (int k = 0; k < draws; ++k) {
    const int j = Get_Weighted_Choice_Short(weights, MAX_PLAYERS);
    // Draws outside the player count or of the player itself are dropped, so fewer than draws
    // pictures may result.
    if (j < 0 || j >= Players() || j == p) continue;
    hi.captured_picture_races[count++] = player[j].race;
  }
  // Sorting by race groups each race's pictures together on the line.
  std::sort(hi.captured_picture_races, hi.captured_picture_races + count);
  hi.captured_picture_count = static_cast<std::int16_t>(count);
}
