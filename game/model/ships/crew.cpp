// Crew experience from training, academies and instructors.
#include "game/model/ships/crew.h"

#include <algorithm>

#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"

namespace {}  // namespace

// The rows have rising thresholds, with columns threshold, attack, defense and fourth.
// Calc_Ship_Level counts the rows from 1 upward whose threshold is reached, so row 0 only supplies
// the zero bonuses of level 0.
const s_crew_level crew_data[NUM_CREW_ROWS] = {
    {0, 0, 0, 0}, {50, 15, 15, 5}, {150, 30, 30, 10}, {500, 50, 50, 15}, {1000, 75, 75, 20}};

const s_crew_level& Crew_Row(int crew_level) {
  return crew_data[std::clamp(crew_level, 0, NUM_CREW_ROWS - 1)];
}

// A leader counts only if it is a colony leader, is neither dead nor out of play, has arrived (eta
// 0) and belongs to a player. SKILL_INSTRUCTOR is tried before SKILL_INSTRUCTOR + 1, and a leader
// with neither skill gives 0. Entries are only raised with max, so they must start at zero.
void Best_Instructor_Bonus(std::int16_t* bonus) {
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& ld = leaders[l];
    if (ld.kind != LEADER_COLONY_LEADER) continue;
    if (ld.status == LEADER_STATUS_DEAD || ld.status == LEADER_STATUS_NOT_IN_PLAY) continue;
    if (ld.eta != 0 || !Is_Player(ld.owner)) continue;
    std::int16_t value = 0;
    if (Officer_Has_Special_Skill(ld.owner, l, SKILL_INSTRUCTOR)) {
      value = Officer_Skill_Bonus(ld.owner, l, SKILL_INSTRUCTOR);
    } else if (Officer_Has_Special_Skill(ld.owner, l, SKILL_INSTRUCTOR + 1)) {
      value = Officer_Skill_Bonus(ld.owner, l, SKILL_INSTRUCTOR + 1);
    }
    bonus[ld.owner] = std::max(bonus[ld.owner], value);
  }
}

void Do_All_Ships_XP_Check() {
  // Zeroed here, so a player with no instructor trains at +0.
  std::int16_t bonus[MAX_PLAYERS] = {};
  Best_Instructor_Bonus(bonus);
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    // Free and later statuses, and ships of non-players, get no experience.
    if (s.status >= SHIP_FREE || !Is_Player(s.owner)) continue;
    Do_XP_For_Ship(i, bonus[s.owner]);
  }
}

// The academy step runs first and training after it. Example: 498 at an academy becomes 499, and
// with bonus 2 training gives min(499 + 1 + 2, 500) = 500. The max is taken against the value from
// before the academy step, so a crew already at 600 stays at 600.
void Do_XP_For_Ship(int ship_index, int bonus) {
  s_ship& s = ship[ship_index];
  const int before = s.crew_experience;
  Do_Academy_At_Location_Check(ship_index);
  // Training stops at its limit, but a crew that got further in battle
  // keeps what it has.
  const int trained = std::min(s.crew_experience + 1 + bonus, int{MAX_TRAINING_EXPERIENCE});
  s.crew_experience = static_cast<std::int16_t>(std::max(before, trained));
  // The level is recomputed so that the crew_level read by the combat bonuses follows the new
  // experience.
  Calc_Ship_Level(ship_index);
}

void Do_Academy_At_Location_Check(int ship_index) {
  s_ship& s = ship[ship_index];
  // Only ships at rest at a valid star qualify. Each orbit holding a colony of the ship's owner
  // with a military academy adds one, so two such colonies in one system add two. The value
  // saturates at INT16_MAX.
  if (s.status != SHIP_AT_STAR || s.location < 0 || s.location >= NUM_STARS) return;
  for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
    const int p = star[s.location].planet[orbit];
    if (p < 0 || p >= planet_count) continue;
    const int c = planet[p].colony;
    if (c < 0 || c >= MAX_COLONIES) continue;
    if (colony[c].owner == s.owner && colony[c].building[BUILDING_MILITARY_ACADEMY] != 0) {
      if (s.crew_experience < INT16_MAX) ++s.crew_experience;
    }
  }
}

// The level is the number of rows 1 to 4 whose threshold the experience reaches, plus one for the
// warlord trait, capped at MAX_CREW_LEVEL. Example: 520 reaches 50, 150 and 500, giving 3, and a
// warlord race gets 4.
void Calc_Ship_Level(int ship_index) {
  s_ship& s = ship[ship_index];
  int level = 0;
  for (int row = 1; row < NUM_CREW_ROWS; ++row) {
    if (crew_data[row].threshold <= s.crew_experience) ++level;
  }
  if (Is_Player(s.owner) && player[s.owner].race_specials[RACE_TRAIT_WARLORD] != 0) ++level;
  s.crew_level = static_cast<std::uint8_t>(std::min(level, MAX_CREW_LEVEL));
}
