// Small questions about colonies and empires for the screens, the computer
// players and diplomacy.
#pragma once
#include <cstdint>

struct s_player;

// What a colony of an empire on a planet would give, for the colonisation
// popups.
struct s_potential_colony {
  std::int16_t growth;           // the race's growth special
  std::int16_t upkeep_percent;   // money upkeep added by the climate
  std::int16_t reserved;         // 0
  std::int16_t gravity_penalty;  // 0, -25 or -50
  std::int16_t food_per_farmer;  // half units
  std::int16_t industry_per_worker;
  std::int16_t research_per_scientist;
};

void Compute_Potential_Colony_Info(const s_player* empire, int planet_index,
                                   s_potential_colony* out);
// 3 with building 23, else 2 with 24, else 1 with 28, else 0.
int Colony_Planetary_Shield(int colony_index);
// The largest diplomat bonus among the empire's leaders in its pool or at a
// post: (level + 1) x 15 advanced, (level + 1) x 10 basic.
int Best_Leader_Diplomat_Bonus(int empire);
// The first colony slot of the empire, -1 none.
int First_Colony_Of_Player(int empire);
// A ship of an owner above 7 lies at the star.
bool Monster_At_Star(int star_index);
