// Colony leader skills.
#include "game/model/colony/leader_bonus.h"

#include "game/model/colony/colony_rules.h"
#include "game/model/leader.h"

int Colony_Leader_Level(int colony_index) {
  // Returns -1 for an unowned colony, a missing leaders table or no serving officer.
  if (!colony_rules::Owned_Colony(colony_index) || leaders == nullptr) return -1;
  const int leader = Colony_Officer(colony_index);
  return leader < 0 ? -1 : Owned_Officer_Level(leader);
}

int Colony_Leader_Grade(int colony_index, std::uint32_t advanced, std::uint32_t basic) {
  if (!colony_rules::Owned_Colony(colony_index) || leaders == nullptr) return 0;
  const int leader = Colony_Officer(colony_index);
  if (leader < 0) return 0;
  const std::uint32_t mask = leaders[leader].special_skills;
  // The advanced bit is tested first, so a mask holding both bits grades 2.
  if (mask & advanced) return 2;
  if (mask & basic) return 1;
  return 0;
}

int Colony_Leader_Grade_Bonus(int colony_index, std::uint32_t advanced, std::uint32_t basic,
                              int advanced_factor, int basic_factor) {
  const int grade = Colony_Leader_Grade(colony_index, advanced, basic);
  if (grade == 0) return 0;
  const int level = Colony_Leader_Level(colony_index);
  // A nonzero grade already means an officer serves. For example, level 2 with the advanced skill
  // and factor 3 gives 3 × 3 = 9.
  return (level + 1) * (grade == 2 ? advanced_factor : basic_factor);
}
