// Attack and defence bonuses of designs and ships.
#include <algorithm>

#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/rules/clamp.h"
#include "game/model/ship.h"
#include "game/model/ships/crew.h"
#include "game/model/ships/structure.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"

namespace {

// Design specials that add to the bonuses.
constexpr int kAttackSpecial = 5;
constexpr int kSpeedSpecial = 2;
constexpr int kMissileDefenseSpecial = 9;
constexpr int kDefenseSpecial1 = 17;
constexpr int kDefenseSpecial2 = 18;
constexpr int kMissileDefenseSpecial2 = 21;
constexpr int kMissileDefenseSpecial3 = 38;
constexpr int kRaceDefenseBonus = 20;

}  // namespace

// Attack starts from the computer's attack_bonus. The computer index is clamped into the table, so
// an out-of-range value reads the first or last row. Defense is combat speed times 5, where the
// speed special first adds 5 to the speed, so it is worth 25 defense. Missile defense comes only
// from specials. Example: combat_speed 4 with kSpeedSpecial and kDefenseSpecial1 gives (4 + 5) * 5
// + 100 = 145 defense and 50 missile defense.
void Get_Design_Combat_Bonuses(const s_ship_design* d, std::int16_t* attack, std::int16_t* defense,
                               std::int16_t* missile_defense) {
  auto has = [d](int n) { return Special_Bit(d->specials, n); };
  int a = computers[std::clamp<int>(d->computer, 0, NUM_COMPUTERS - 1)].attack_bonus;
  if (has(kAttackSpecial)) a += 50;
  int def = (d->combat_speed + (has(kSpeedSpecial) ? 5 : 0)) * 5;
  if (has(kDefenseSpecial1)) def += 100;
  if (has(kDefenseSpecial2)) def += 50;
  int m = 0;
  if (has(kMissileDefenseSpecial)) m += 70;
  // The two defense specials count again here at half their defense value (100 gives 50, 50 gives
  // 25).
  if (has(kDefenseSpecial1)) m += 50;
  if (has(kDefenseSpecial2)) m += 25;
  if (has(kMissileDefenseSpecial2)) m += 100;
  if (has(kMissileDefenseSpecial3)) m += 130;
  *attack = Clamp16(a);
  *defense = Clamp16(def);
  *missile_defense = Clamp16(m);
}

// Unlike Get_Design_Combat_Bonuses, this function outputs in the order defense, missile defense,
// attack. The design values are widened to int and everything is summed there, and only the totals
// go through Clamp16. This keeps stacked bonuses from wrapping a 16-bit value along the way.
void Get_Ship_Combat_Bonuses(int ship_index, std::int16_t* defense, std::int16_t* missile_defense,
                             std::int16_t* attack) {
  const s_ship& s = ship[ship_index];
  std::int16_t a16 = 0;
  std::int16_t d16 = 0;
  std::int16_t m16 = 0;
  Get_Design_Combat_Bonuses(&s.design, &a16, &d16, &m16);
  int a = a16;
  int d = d16;
  int m = m16;
  // The officer, crew and race sources each add a defense value and half of it, by integer
  // division, to missile defense. Example: a helmsman bonus of 15 adds 15 defense and 7 missile
  // defense.
  if (s.officer >= 0 && s.officer < NUM_LEADERS) {
    const int helm = Helmsman_Bonus(s.officer);
    d += helm;
    m += helm / 2;
    a += Weaponry_Bonus(s.officer);
  }
  // Crew_Row clamps the level, so the race-raised top level (MAX_CREW_LEVEL) reads the last row.
  const s_crew_level& crew = Crew_Row(s.crew_level);
  d += crew.defense;
  m += crew.defense / 2;
  a += crew.attack;
  if (s.owner >= 0 && s.owner < MAX_PLAYERS) {
    const std::int8_t* r = player[s.owner].race_specials;
    d += r[RACE_TRAIT_SHIP_DEFENSE];
    m += r[RACE_TRAIT_SHIP_DEFENSE] / 2;
    a += r[RACE_TRAIT_SHIP_ATTACK];
    // The faster-drives trait adds kRaceDefenseBonus to defense only, not to missile defense.
    if (r[RACE_TRAIT_FASTER_DRIVES] != 0) d += kRaceDefenseBonus;
  }
  *defense = Clamp16(d);
  *missile_defense = Clamp16(m);
  *attack = Clamp16(a);
}
