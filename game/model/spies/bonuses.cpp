// Spy bonuses of the empires.
#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/research/research.h"
#include "game/model/spies/espionage.h"

// Indexed [empire][SPY_OFFENCE or SPY_DEFENCE]. Resolve_Spies rewrites only the rows of empires
// still in the game, so other rows keep their last values until the reset below zeroes the whole
// table.
std::int16_t spy_bonuses[8][2];

namespace {

void Reset_Spy_Bonuses() {
  std::memset(spy_bonuses, 0, sizeof spy_bonuses);
}

// The reset is registered under the name "spy bonuses", so a module reset clears every empire's
// offence and defence.
Module_Reset_Registration reset_spy_bonuses("spy bonuses", Reset_Spy_Bonuses);

// Race specials: the telepathic trait (player byte 2232), worth 10 points.
constexpr int RACE_TRAIT_TELEPATHIC = RACE_TRAIT_MIND_CONTROL;

// An application that grants spy points, and the points it adds once the empire knows it.
struct Spy_Application {
  int application;
  int bonus;
};
constexpr Spy_Application spy_applications[] = {
    {43, 10}, {114, 10}, {147, 10}, {173, 10}, {182, 5}};

}  // namespace

// The table is summed. An empire knowing only 43 and 182 gets 10 + 5 = 15, and an empire index out
// of range gets 0.
int Tech_Spy_Bonus(int empire) {
  if (empire < 0 || empire >= MAX_PLAYERS) return 0;
  int bonus = 0;
  for (const Spy_Application& a : spy_applications) {
    if (player[empire].tech_app[a.application] == TECH_KNOWN) bonus += a.bonus;
  }
  return bonus;
}

int N_Spies_Bonus(int n) {
  // The bonus rises by 2 per spy up to 10 at five spies, then by 1 per spy up to 15 at ten. After
  // that it rises by 1 per two spies, so 13 spies give (13 - 10) / 2 + 15 = 16.
  if (n <= 5) return 2 * n;
  if (n <= 10) return n + 5;
  return (n - 10) / 2 + 15;
}

void Compute_Spy_Bonuses(int empire, std::int16_t* offence, std::int16_t* defence) {
  if (empire < 0 || empire >= MAX_PLAYERS) return;
  const s_player& e = player[empire];
  // Both sides share this base: technology points, the graded spying trait, and 10 for each point
  // of the telepathic trait.
  const int base = Tech_Spy_Bonus(empire) + e.race_specials[RACE_TRAIT_SPYING] +
                   10 * e.race_specials[RACE_TRAIT_TELEPATHIC];
  int spying = 0;
  int counter = 0;
  // Only the best single leader counts on each side. Leaders of other empires, leaders with a
  // status above limbo and leaders at an anomaly are skipped.
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& ld = leaders[l];
    if (ld.owner != empire || ld.status > LEADER_STATUS_LIMBO || Leader_At_Anomaly(l)) continue;
    const int level = Owned_Officer_Level(l);
    // The skill id plus one is the stronger grade. A level-2 leader gives 3 * 3 = 9 spying with it
    // and 2 * 3 = 6 without it.
    if (Leader_Has_Skill(l, SKILL_SPYING + 1)) {
      spying = std::max(spying, 3 * (level + 1));
    } else if (Leader_Has_Skill(l, SKILL_SPYING)) {
      spying = std::max(spying, 2 * (level + 1));
    }
    if (Leader_Has_Skill(l, SKILL_COUNTER_SPYING + 1)) {
      // Counter-spying has no +1 on the level, so a level-0 leader adds nothing to defence.
      counter = std::max(counter, 3 * level);
    } else if (Leader_Has_Skill(l, SKILL_COUNTER_SPYING)) {
      counter = std::max(counter, 2 * level);
    }
  }
  // Race specials byte 0 is read as the government. Values outside 0..7 add no defence.
  const int government = e.race_specials[0];
  const int government_bonus =
      government >= 0 && government < 8 ? government_spy_defence_bonuses[government] : 0;
  // Either pointer may be null to skip that side. The sums are narrowed to 16 bits.
  if (offence != nullptr) *offence = static_cast<std::int16_t>(base + spying);
  if (defence != nullptr) *defence = static_cast<std::int16_t>(base + counter + government_bonus);
}
