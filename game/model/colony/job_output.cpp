// The output of all the units of one job.
#include <cstring>

#include "game/model/colony/colony_rules.h"
#include "game/model/colony/leader_bonus.h"
#include "game/model/colony/production.h"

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

// An unowned colony or a job outside 0..2 yields 0 and leaves record untouched.
int Colony_Job_Production(int colony_index, int job, s_production_explanation* record) {
  if (!colony_rules::Owned_Colony(colony_index) || job < 0 || job > 2) return 0;
  const s_colony& c = colony[colony_index];
  const bool blockaded = Colony_Is_Blockaded(colony_index);
  // The leader adds (level + 1) × 3 twentieths per base point with the advanced skill, or × 2 with
  // the basic.
  const int leader =
      Colony_Leader_Grade_Bonus(colony_index, kJobSkillAdvanced[job], kJobSkillBasic[job], 3, 2);
  const int government = colony_rules::Government(c.owner);
  const bool morale_applies = !colony_rules::Unification(c.owner);
  // A computer owner's difficulty bonus is a flat number of twentieths for each unit, not scaled
  // by its base.
  const int difficulty =
      colony_rules::Computer_Owner(c.owner)
          ? colony_rules::Entry(difficulty_job_bonuses, colony_rules::Difficulty())
          : 0;

  // The parts of a unit's output, in twentieths.
  struct s_parts {
    std::int32_t base, gravity, leader, conquered, morale, government, blockade, difficulty;
    std::int32_t Total() const {
      return base + gravity + leader + conquered + morale + government + blockade + difficulty;
    }
  };
  // For base 3 and gravity factor 1, with no leader, conquest or morale: base 60 and gravity -15
  // give 45 twentieths.
  const auto parts = [&](int race, bool conquered_unit, int b, int g) {
    s_parts p{};
    p.base = 20 * b;
    p.gravity = -5 * g * b;
    p.leader = leader * b;
    p.conquered = conquered_unit ? -5 * b : 0;
    if (morale_applies && (race != RACE_CODE_ANDROID || job == JOB_WORKER)) p.morale = b * c.morale;
    if (job != JOB_SCIENTIST) {
      if (government == 6) p.government = 10 * b;
      if (government == 7) p.government = 20 * b;
      if (blockaded) p.blockade = -10 * b;
    } else {
      if (government == 0) p.government = -10 * b;
      if (government == 1) p.government = -5 * b;
      if (government == 4) p.government = 10 * b;
      if (government == 5) p.government = 15 * b;
    }
    p.difficulty = difficulty;
    return p;
  };
  // Rounding is to nearest: 45 twentieths gives (45 + 10) / 20 = 2.
  const int round = job == JOB_FARMER ? 40 : 20;

  if (record == nullptr) {
    // Only the total: a unit's output depends on its race and whether it
    // was conquered, each race's base and gravity worked out for its first
    // unit.
    bool race_known[NUM_RACE_CODES] = {};
    int race_base[NUM_RACE_CODES] = {};
    int race_gravity[NUM_RACE_CODES] = {};
    std::int32_t total = 0;
    // Units are scanned from the last slot down; unassigned units and units on other jobs are
    // skipped.
    for (int i = colony_rules::Units(c) - 1; i >= 0; --i) {
      const std::uint32_t u = c.pop_unit[i];
      if (!Pop_Assigned(u) || Pop_Job(u) != job) continue;
      const int race = Pop_Race(u);
      int b;
      int g;
      if (race >= 0 && race < NUM_RACE_CODES) {
        // The cached base and gravity come from the race's highest-slot unit. A race code outside
        // the table is worked out for every unit.
        if (!race_known[race]) {
          race_known[race] = true;
          race_gravity[race] = 4 - Gravity_Player_Production_Factor(colony_index, race);
          race_base[race] = Colony_Pop_Base_Prod_Produced(colony_index, i, job, nullptr);
        }
        b = race_base[race];
        g = race_gravity[race];
      } else {
        g = 4 - Gravity_Player_Production_Factor(colony_index, race);
        b = Colony_Pop_Base_Prod_Produced(colony_index, i, job, nullptr);
      }
      const std::int32_t t = parts(race, Pop_Conquered(u), b, g).Total();
      // A negative unit total is dropped, not subtracted, so one unit cannot pull the others down.
      if (t > 0) total += t;
    }
    return (total + round / 2) / round;
  }

  s_production_explanation sum;
  std::memset(&sum, 0, sizeof sum);
  // This path asks for every unit's own base, with no cache, because each unit fills its own bonus
  // figures.
  for (int i = colony_rules::Units(c) - 1; i >= 0; --i) {
    const std::uint32_t u = c.pop_unit[i];
    if (!Pop_Assigned(u) || Pop_Job(u) != job) continue;
    const int race = Pop_Race(u);
    const int g = 4 - Gravity_Player_Production_Factor(colony_index, race);
    s_production_explanation unit;
    std::memset(&unit, 0, sizeof unit);
    const int b = Colony_Pop_Base_Prod_Produced(colony_index, i, job, &unit);
    Add_Unit_Figures(sum, unit);
    // The part sums include negative units' parts, but sum.total, like the total above, adds only
    // positive unit totals.
    const s_parts p = parts(race, Pop_Conquered(u), b, g);
    sum.base += p.base;
    sum.gravity += p.gravity;
    sum.leader += p.leader;
    sum.conquered += p.conquered;
    sum.morale += p.morale;
    sum.government += p.government;
    sum.blockade += p.blockade;
    sum.difficulty += p.difficulty;
    const std::int32_t total = p.Total();
    if (total > 0) sum.total += total;
  }
  *record = sum;
  return (sum.total + round / 2) / round;
}
