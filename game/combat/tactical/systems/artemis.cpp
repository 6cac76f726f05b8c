// The mine net a defender may hold at a star, striking the attackers
// before the battle begins: the tactical battle's combatants or the computed
// battle's records, whichever the battle has loaded.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"

namespace {

// The chance to be struck by hull size, in per cent.
constexpr int kNetChance[NUM_HULL_SIZES] = {20, 30, 40, 50, 80, 100};
constexpr int kPortion = 20;

int Net_Chance(int size_class) {
  return kNetChance[std::clamp(size_class, 0, NUM_HULL_SIZES - 1)];
}

// A struck combatant's shields are down while 150..550 points of damage
// reach it in portions of 20; a survivor has its shields back.
int Net_Tactical_Combatants() {
  int combatants = 0, killed = 0;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    ++combatants;
    s_combat_ship& c = combat_data[s];
    if (static_cast<int>(Random(100)) > Net_Chance(c.size_class)) continue;
    for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) c.shield_facings[f] = 0;
    int damage = static_cast<int>(Random(401)) + 149;
    while (damage > 0 && Is_Combat_Ship_Dead(s) == 0) {
      int portion = damage < kPortion ? damage : kPortion;
      damage -= portion;
      int absorbed = 0;
      Apply_Ship_Damage(s, &portion, &absorbed, 0, 0, 0, 0, 0, 0);
    }
    if (Is_Combat_Ship_Dead(s) != 0) {
      c.status = COMBATANT_GONE;
      ++killed;
    } else {
      const std::int16_t mx = Calc_Combat_Shield_Max(s);
      for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) c.shield_facings[f] = mx;
    }
  }
  return combatants > 0 && killed == combatants ? 1 : 0;
}

// A struck record takes 75..275 points with its shield off; a destroyed one
// leaves the attackers.
int Net_Computed_Records() {
  int struck = 0, killed = 0, combatants = 0;
  for (int i = 1; i < combat_total_ship_count; ++i) {
    s_qcombat_ship& q = qcombat_data[i];
    ++combatants;
    if (static_cast<int>(Random(100)) > Net_Chance(q.size_class)) continue;
    ++struck;
    const std::int16_t shield = q.shield_type;
    q.shield_type = 0;
    Apply_Damage_To_Qship(i, static_cast<int>(Random(201)) + 74);
    q.shield_type = shield;
    if (q.status == QSHIP_DESTROYED) {
      q.status = QSHIP_OUT;
      --combat_attacker_count;
      ++killed;
    }
  }
  return combatants > 0 && struck == combatants && killed == combatants ? 1 : 0;
}

}  // namespace

int Apply_Combat_Artemis_Net(int strategic) {
  return strategic != 0 ? Net_Computed_Records() : Net_Tactical_Combatants();
}
