// The diplomatic personalities' tables and the races' starting relations.
#include "game/diplomacy/relations/relations.h"

//                                                               0    1    2    3    4    5    6
const std::int16_t personality_relation_modifiers[7] = {-50, -20, -20, 0, 20, 30, -70};
// Each table has one entry per value from Get_Player_Diplomacy_Personality, which is capped at 6
// so these 7-entry arrays are never overrun.
const std::int16_t personality_threat_modifiers[7] = {40, 30, 20, 5, 0, -10, 50};
const std::int16_t personality_max_threats[7] = {1, 2, 3, 3, 4, 5, 2};
const std::int16_t threat_demand_chance[7] = {0, 30, 80, 20, 10, 0, 80};
const std::int16_t personality_reward_proposal_chance[7] = {0, 5, 5, 10, 15, 20, 0};
const std::int16_t personality_break_treaty_war[7] = {100, 50, 50, 100, 50, 20, 0};
const std::int16_t personality_peace_duration[7] = {5, 10, 20, 5, 50, 40, 5};
const std::int16_t personality_break_peace_treaty_chance[7] = {7, 10, 1, 1, 0, 0, 5};
const std::int16_t personality_sneak_attack_modifiers[7] = {-10, -5, -3, 0, 20, 20, -10};

namespace {

// One entry of the starting-relation table. The value is written for both orders of the two races.
struct Race_Pair {
  int a, b;
  std::int16_t value;
};

// The pairs of races that do not start neutral (each holds both ways).
constexpr Race_Pair kStartingPairs[] = {
    {0, 2, -24}, {0, 3, 24},   {0, 6, -12},  {0, 8, -24},  {0, 10, 12}, {0, 12, 24},  {1, 2, -12},
    {1, 3, 24},  {1, 7, -12},  {2, 4, 12},   {2, 7, 12},   {2, 11, 12}, {3, 4, -24},  {3, 8, 24},
    {3, 9, -12}, {3, 11, -12}, {4, 7, 12},   {4, 8, -12},  {6, 8, -12}, {6, 10, -12}, {6, 11, 12},
    {6, 12, 24}, {7, 8, 12},   {7, 11, -12}, {7, 12, -12}, {8, 12, 12}, {9, 12, 12}};

// Built at compile time. The table starts at zero, so a race with itself and every pair not listed
// start neutral.
struct Starting_Relations {
  std::int16_t table[NUM_RELATION_RACES][NUM_RELATION_RACES] = {};
  constexpr Starting_Relations() {
    for (const Race_Pair& p : kStartingPairs) {
      table[p.a][p.b] = p.value;
      // Writing the mirrored cell keeps the table symmetric, so each pair needs to be listed only
      // once.
      table[p.b][p.a] = p.value;
    }
  }
};

constexpr Starting_Relations kStarting;

}  // namespace

// Binds the declared reference to the compile-time table, so readers index it directly with no
// runtime setup.
const std::int16_t (&starting_relations)[NUM_RELATION_RACES][NUM_RELATION_RACES] = kStarting.table;
