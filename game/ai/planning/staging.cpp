// Where each player should gather its defensive fleet: how much it has to
// defend at each of its colony stars, how threatened that star is, and the
// staging points chosen from both.
#include <algorithm>
#include <cstdint>

#include "game/ai/planning/pass.h"
#include "game/ai/planning/planning.h"
#include "game/model/map/geometry.h"
#include "game/model/ships/range.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"

namespace {

constexpr std::uint8_t kNoStagingPoint = 255;
// Turns within which hostile fleets count as a threat, and within which a
// colony's neighbours count toward its defence.
constexpr int kThreatTurns = 8;
constexpr int kSmallEmpireThreatTurns = 4;
constexpr int kDefenceTurns = 2;
// The growing range of the staging fallback (parsecs).
constexpr int kRangeStep = 3;
constexpr int kRangeLimit = 50;

std::uint32_t Clamp_32(std::uint64_t v) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, UINT32_MAX));
}

// The players whose fleets threaten p: every human, and everybody when p is
// at war with nobody; never p itself.
std::uint8_t Hostile_Set(int p) {
  bool at_war = false;
  for (int q = 0; q < Ai_Players(); ++q) {
    if (q != p && Treaty_Is_War(player[p].treaty[q])) at_war = true;
  }
  std::uint8_t set = 0;
  for (int q = 0; q < Ai_Players(); ++q) {
    if (q == p) continue;
    if (player[q].objective == OBJECTIVE_HUMAN || !at_war) set = With_Player_Bit(set, q, true);
  }
  return set;
}

// G's colonised planet at the star of greatest stage weight (-1 none).
int Chosen_Planet(int e, int g) {
  int chosen = -1;
  std::uint16_t best = 0;
  for (int o = NUM_ORBITS - 1; o >= 0; --o) {
    const int q = star[e].planet[o];
    if (q < 0 || q >= MAX_PLANETS) continue;
    const int c = planet[q].colony;
    if (c < 0 || c >= MAX_COLONIES || colony[c].owner != g) continue;
    if (planet_stage_weights[q][g] > best) {
      best = planet_stage_weights[q][g];
      chosen = q;
    }
  }
  return chosen;
}

std::uint64_t Threat(int e, int g, std::uint8_t hostile) {
  std::uint64_t sum = 0;
  const int own_stars = ai_player_info[g].n_colony_stars;
  for (int n = 0; n < Ai_Players(); ++n) {
    if (!Player_Bit(hostile, n)) continue;
    const int their_stars = ai_player_info[n].n_colony_stars;
    int limit = kThreatTurns;
    if (their_stars * 5 < own_stars) limit = their_stars == 1 ? 1 : kSmallEmpireThreatTurns;
    for (int j = 0; j < Ai_Stars(); ++j) {
      const std::uint32_t strength = possible_ship_strengths[j][n][g][0];
      if (strength == 0) continue;
      const int a = Player_N_Turns_From_Star_To_Star_With_Intermediate(n, j, e, nullptr, true);
      if (a < limit) sum += strength / static_cast<std::uint32_t>(a + 1);
    }
  }
  return sum;
}

std::uint64_t Defence_Need(int e, int g, int chosen) {
  std::uint64_t total = 0;
  for (int q = 0; q < Ai_Planets(); ++q) {
    if (q == chosen || planet_stage_weights[q][g] == 0) continue;
    const int s = planet[q].star;
    if (Player_N_Turns_From_Star_To_Star_With_Intermediate(g, e, s, nullptr, false) <=
        kDefenceTurns) {
      total += planet_stage_weights[q][g];
    }
  }
  return planet_stage_weights[chosen][g] + total / 16;
}

void Mark_Staging_Point(int p, int s) {
  star[s].ai_staging = With_Player_Bit(star[s].ai_staging, p, true);
}

// A colony star of p near another player's reach, the growing range
// deciding how near; -1 none.
int Staging_Near_Others(int p) {
  const std::uint8_t own = static_cast<std::uint8_t>(1u << p);
  for (int range = player[p].best_drive_speed; range < kRangeLimit; range += kRangeStep) {
    int found = -1;
    std::uint32_t best = 0;
    for (int j = Ai_Stars() - 1; j >= 0; --j) {
      if (!Player_Bit(star[j].has_colony, p)) continue;
      const std::uint8_t others = static_cast<std::uint8_t>(star_in_range_of_player[j] & ~own);
      if (others == 0) continue;
      bool near = false;
      for (int k = 0; k < Ai_Players() && !near; ++k) {
        near = Player_Bit(others, k) && Star_In_Range_Of_Player(j, k, range);
      }
      if (near && base_star_stage_weights[j][p] > best) {
        best = base_star_stage_weights[j][p];
        found = j;
      }
    }
    if (found >= 0) return found;
  }
  return -1;
}

// A colony star of p within its fuel range of another player's colony.
int Staging_Near_Other_Colonies(int p) {
  const std::uint8_t own = static_cast<std::uint8_t>(1u << p);
  int found = -1;
  std::uint32_t best = 0;
  for (int j = Ai_Stars() - 1; j >= 0; --j) {
    if (!Player_Bit(star[j].has_colony, p) || base_star_stage_weights[j][p] <= best) continue;
    for (int n = 0; n < Ai_Stars(); ++n) {
      if ((star[n].has_colony & ~own) != 0 && Parsecs_Between_Stars(j, n) <= player[p].fuel_range) {
        best = base_star_stage_weights[j][p];
        found = j;
        break;
      }
    }
  }
  return found;
}

int Staging_Best_Colony_Star(int p) {
  int found = -1;
  std::int64_t best = -1;
  for (int j = 0; j < Ai_Stars(); ++j) {
    if (Player_Bit(star[j].has_colony, p) && base_star_stage_weights[j][p] > best) {
      best = base_star_stage_weights[j][p];
      found = j;
    }
  }
  return found;
}

}  // namespace

void Compute_Stage_Weights() {
  for (int c = 0; c < Ai_Colonies(); ++c) {
    if (Ai_Colony_Star(c) < 0) continue;
    const int q = colony[c].planet;
    planet_stage_weights[q][colony[c].owner] = g_base_planet_values[colony[c].owner][q];
  }
  std::uint8_t hostile[MAX_PLAYERS] = {};
  for (int p = 0; p < Ai_Players(); ++p) hostile[p] = Hostile_Set(p);
  for (int e = 0; e < Ai_Stars(); ++e) {
    if (star[e].has_colony == 0) continue;
    for (int g = 0; g < Ai_Players(); ++g) {
      const int chosen = Chosen_Planet(e, g);
      if (chosen < 0) continue;
      const std::uint64_t sum = Threat(e, g, hostile[g]);
      const std::uint64_t base = Defence_Need(e, g, chosen);
      base_star_stage_weights[e][g] = Clamp_32(base);
      star_stage_weights[e][g] = Clamp_32(((sum + 7) / 8) * ((base + 7) / 8));
    }
  }
}

void Compute_Defensive_Stage_Points(int player_index) {
  const int p = player_index;
  if (p < 0 || p >= Ai_Players() || player[p].eliminated != 0) return;
  player[p].ai_staging = kNoStagingPoint;
  for (int s = 0; s < MAX_STARS; ++s) {
    star[s].ai_staging = With_Player_Bit(star[s].ai_staging, p, false);
  }
  std::uint32_t weight[MAX_STARS] = {};
  bool used[MAX_STARS] = {};
  for (int s = 0; s < Ai_Stars(); ++s) weight[s] = star_stage_weights[s][p];
  bool any = false;
  while (true) {
    int j = -1;
    std::uint32_t best = 0;
    for (int s = Ai_Stars() - 1; s >= 0; --s) {
      if (!used[s] && weight[s] > best) {
        best = weight[s];
        j = s;
      }
    }
    if (j < 0) break;
    Mark_Staging_Point(p, j);
    if (!any) player[p].ai_staging = static_cast<std::uint8_t>(j);
    any = true;
    used[j] = true;
    // Stars within a turn of it need no staging point of their own.
    for (int k = 0; k < Ai_Stars(); ++k) {
      if (k == j || weight[k] == 0 || Player_Bit(star[k].ai_staging, p)) continue;
      if (n_turns_from_to[j][k][p] < 2) {
        weight[k] = 0;
        used[k] = true;
      }
    }
  }
  if (any) return;
  int found = Staging_Near_Others(p);
  if (found < 0) found = Staging_Near_Other_Colonies(p);
  if (found < 0) found = Staging_Best_Colony_Star(p);
  if (found < 0) return;
  player[p].ai_staging = static_cast<std::uint8_t>(found);
  Mark_Staging_Point(p, found);
}
