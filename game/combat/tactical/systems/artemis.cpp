// The mine net a defender may hold at a star, striking the attackers
// before the battle begins.
#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"

namespace {

constexpr int kNetChance[6] = {20, 30, 40, 50, 80, 100};
constexpr int kPortion = 20;

}  // namespace

int Apply_Tactical_Artemis_Net() {
  int combatants = 0, killed = 0;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    ++combatants;
    s_combat_ship& c = combat_data[s];
    if (static_cast<int>(Random(100)) > kNetChance[c.size_class < 6 ? c.size_class : 5]) continue;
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
