// What diplomacy asks of the attack machinery: an attack opportunity
// against one empire, whether one empire threatens another, and how many
// attacks are under way.
#include <cstdint>

#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/indices.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"

namespace {

constexpr int kThreatRatio = 150;
constexpr int kMinDifficultyForOpportunities = 2;

bool Flux_Holds(int p) {
  return player[p].race_specials[RACE_TRAIT_FASTER_DRIVES] == 0 && Event_Check_Hyperspace_Flux();
}

// A fresh flee table for a search outside the turn's orders, and the one
// before it back afterwards.
class Own_Flee_Table {
 public:
  Own_Flee_Table() : saved_(flee_stars) { flee_stars = table_; }
  ~Own_Flee_Table() { flee_stars = saved_; }
  Own_Flee_Table(const Own_Flee_Table&) = delete;
  Own_Flee_Table& operator=(const Own_Flee_Table&) = delete;

 private:
  std::uint8_t (*saved_)[AI_TURNS];
  std::uint8_t table_[MAX_STARS][AI_TURNS] = {};
};

}  // namespace

void Find_Opportunity_Attack_Aux(int attacker, int victim, int threshold, int star_index,
                                 std::int16_t* planet_index, std::int16_t* worth,
                                 std::int16_t* ratio) {
  *planet_index = -1;
  if (!AI_Data_Ready() || !Is_Player(attacker) || star_index < 0 || star_index >= MAX_STARS) {
    return;
  }
  if (i_all_combat_ships[attacker][star_index] == -1 ||
      settings.difficulty < kMinDifficultyForOpportunities) {
    return;
  }
  s_attack_query query{static_cast<std::int16_t>(victim), static_cast<std::int16_t>(threshold), -1,
                       0, 0};
  Own_Flee_Table flee;
  p_ai = &player[attacker];
  i_ai = attacker;
  Find_Best_Attack_From_Star(star_index, &query, AI_MISSION_ASSAULT, 2);
  if (query.planet != -1) {
    *planet_index = query.planet;
    *worth = query.worth;
    *ratio = query.ratio;
  }
}

void Find_Opportunity_Attack(int attacker, int victim, int threshold, std::int16_t* planet_index,
                             std::int16_t* worth, std::int16_t* ratio) {
  *planet_index = -1;
  if (!AI_Data_Ready() || !Is_Player(attacker) || Flux_Holds(attacker)) return;
  Find_Opportunity_Attack_Aux(attacker, victim, threshold, player[attacker].ai_staging,
                              planet_index, worth, ratio);
}

void Player_Threatens_Player(int a, int b, std::int16_t* star_index, std::int16_t* ratio,
                             std::int16_t* planet_index) {
  *planet_index = -1;
  if (!AI_Data_Ready() || !Is_Player(a) || !Is_Player(b) || Flux_Holds(a)) return;
  for (int n = Ai_Stars() - 1; n >= 0; --n) {
    // Stars holding a good part (two fifths) of a's whole strength against b.
    // What a star holds now is part of that whole (a nebula's own rating
    // aside), so only a share of the whole can be asked of it: asking a
    // tenth of the star's strength to reach a quarter of the whole would
    // pass only fleets rating below 4, and those at every star.
    if (possible_ship_strengths[n][a][b][0] / 4 < ai_player_info[a].strength_vs[b] / 10) continue;
    std::int16_t planet_found = -1;
    std::int16_t worth = 0;
    std::int16_t found_ratio = 0;
    Find_Opportunity_Attack_Aux(a, b, kThreatRatio, n, &planet_found, &worth, &found_ratio);
    if (planet_found != -1) {
      *star_index = static_cast<std::int16_t>(n);
      *ratio = found_ratio;
      *planet_index = planet_found;
      return;
    }
  }
}

int Number_Of_Attacks_Underway(int attacker, int victim) {
  if (!Is_Player(attacker) || !Is_Player(victim)) return 0;
  bool attacked[MAX_STARS] = {};
  for (int i = 0; i < std::min<int>(NUM_SHIPS, MAX_SHIPS); ++i) {
    const s_ship& s = ship[i];
    if (s.owner != attacker || s.design.ship_type != SHIP_TYPE_WARSHIP) continue;
    int at = -1;
    if (s.status == SHIP_AT_STAR) {
      at = s.location;
    } else if (s.status == SHIP_IN_TRANSIT) {
      at = s.location - LOCATION_IN_TRANSIT;
    } else if (s.status == SHIP_ORDERED) {
      at = s.location - LOCATION_ORDERED;
    }
    if (at >= 0 && at < MAX_STARS && Player_Bit(star[at].has_colony, victim)) attacked[at] = true;
  }
  int n = 0;
  for (bool a : attacked) n += a ? 1 : 0;
  return n;
}
