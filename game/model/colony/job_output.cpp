// The output of all the units of one job.
#include <cstring>

#include "game/model/colony/colony_rules.h"
#include "game/model/colony/leader_bonus.h"
#include "game/model/colony/production.h"

using namespace colony_rules;

namespace {

// Colony-leader skills of each job: advanced and basic bits of the special
// skill mask.
constexpr std::uint32_t kJobSkillAdvanced[3] = {0x8, 0x200, 0x2000};
constexpr std::uint32_t kJobSkillBasic[3] = {0x4, 0x100, 0x1000};

void Add_Unit_Figures(s_production_explanation& to, const s_production_explanation& unit) {
  to.base_per_unit += unit.base_per_unit;
  for (int i = 0; i < NUM_RACE_CODES; ++i) {
    to.race_bonus[i] = static_cast<std::int16_t>(to.race_bonus[i] + unit.race_bonus[i]);
  }
  for (int i = 0; i < 204; ++i) {
    to.application_bonus[i] =
        static_cast<std::int16_t>(to.application_bonus[i] + unit.application_bonus[i]);
  }
  for (int i = 0; i < NUM_BUILDINGS; ++i) {
    to.building_bonus[i] = static_cast<std::int16_t>(to.building_bonus[i] + unit.building_bonus[i]);
  }
  to.aquatic += unit.aquatic;
  to.artifacts += unit.artifacts;
  to.intelligence += unit.intelligence;
}

}  // namespace

int Colony_Job_Production(int colony_index, int job, s_production_explanation* record) {
  if (!Owned_Colony(colony_index) || job < 0 || job > 2) return 0;
  const s_colony& c = colony[colony_index];
  const bool blockaded = Colony_Is_Blockaded(colony_index);
  const int leader =
      Colony_Leader_Grade_Bonus(colony_index, kJobSkillAdvanced[job], kJobSkillBasic[job], 3, 2);
  const int government = Government(c.owner);
  const bool morale_applies = !Unification(c.owner);
  const int difficulty = Computer_Owner(c.owner) ? Entry(difficulty_job_bonuses, Difficulty()) : 0;

  s_production_explanation sum;
  std::memset(&sum, 0, sizeof sum);
  // A unit's base and gravity depend on its race alone: each race's are
  // worked out for its first unit.
  bool race_known[NUM_RACE_CODES] = {};
  int race_base[NUM_RACE_CODES];
  int race_gravity[NUM_RACE_CODES];
  for (int i = Units(c) - 1; i >= 0; --i) {
    const std::uint32_t u = c.pop_unit[i];
    if (!Pop_Assigned(u) || Pop_Job(u) != job) continue;
    const int race = Pop_Race(u);
    const bool kept = record == nullptr && race >= 0 && race < NUM_RACE_CODES;
    if (kept && !race_known[race]) {
      race_known[race] = true;
      race_gravity[race] = 4 - Gravity_Player_Production_Factor(colony_index, race);
      race_base[race] = Colony_Pop_Base_Prod_Produced(colony_index, i, job, nullptr);
    }
    const int g =
        kept ? race_gravity[race] : 4 - Gravity_Player_Production_Factor(colony_index, race);
    int b;
    if (kept) {
      b = race_base[race];
    } else if (record != nullptr) {
      s_production_explanation unit;
      std::memset(&unit, 0, sizeof unit);
      b = Colony_Pop_Base_Prod_Produced(colony_index, i, job, &unit);
      Add_Unit_Figures(sum, unit);
    } else {
      b = Colony_Pop_Base_Prod_Produced(colony_index, i, job, nullptr);
    }
    const std::int32_t base = 20 * b;
    const std::int32_t gravity = -5 * g * b;
    const std::int32_t leader_part = leader * b;
    const std::int32_t conquered = Pop_Conquered(u) ? -5 * b : 0;
    std::int32_t morale = 0;
    if (morale_applies && (race != RACE_CODE_ANDROID || job == JOB_WORKER)) morale = b * c.morale;
    std::int32_t gov = 0;
    std::int32_t blockade = 0;
    if (job != JOB_SCIENTIST) {
      if (government == 6) gov = 10 * b;
      if (government == 7) gov = 20 * b;
      if (blockaded) blockade = -10 * b;
    } else {
      if (government == 0) gov = -10 * b;
      if (government == 1) gov = -5 * b;
      if (government == 4) gov = 10 * b;
      if (government == 5) gov = 15 * b;
    }
    sum.base += base;
    sum.gravity += gravity;
    sum.leader += leader_part;
    sum.conquered += conquered;
    sum.morale += morale;
    sum.government += gov;
    sum.blockade += blockade;
    sum.difficulty += difficulty;
    const std::int32_t total =
        base + gravity + leader_part + conquered + morale + gov + blockade + difficulty;
    if (total > 0) sum.total += total;
  }
  if (record != nullptr) *record = sum;
  if (job == JOB_FARMER) return (sum.total + 20) / 40;
  return (sum.total + 10) / 20;
}
