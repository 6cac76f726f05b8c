// A hit on a combatant, step by step: the energy absorber's quarter, the
// quarter-damage special, the shield's absorption and the hit facing's
// strength (in and out of a nebula, pierced or not), the marines a hit
// kills, the doubling after the shields, the armour a hit skips, the
// structure weapon's extra and the systems-only weapon against monsters.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/ships/special_ids.h"
#include "tests/game/combat/tactical/tactical_fixture.h"

namespace {

using namespace tactical_test;

class ShipHit : public DuelTest {
 protected:
  void TearDown() override {
    in_nebula_flag = 0;
    DuelTest::TearDown();
  }
};

// Shield rows absorb 1, 3, 5, 7 and 10 of every hit; the numbers below are
// worked out by hand from the rule, a hit of 40 unless said otherwise.
TEST_F(ShipHit, DamageThroughSpecialsShieldsAndArmour) {
  constexpr int kAbsorber = SHIP_SPECIAL_ABSORBER, kQuarter = SHIP_SPECIAL_QUARTER_DAMAGE;
  constexpr int kNebulaShields = SHIP_SPECIAL_NEBULA_SHIELDS,
                kHeavyArmour = SHIP_SPECIAL_HEAVY_ARMOR;
  constexpr std::uint16_t kPierce = MOD_SHIELD_PIERCING_BIT, kSkipArmour = MOD_ARMOR_PIERCING_BIT;
  constexpr std::uint16_t kStructure = WFLAG_STRUCTURE, kSystems = WFLAG_SYSTEMS_ONLY;
  constexpr std::uint16_t kMarineKiller = WFLAG_KILLS_MARINES;
  const struct {
    const char* what;
    // The target: two specials, shield row, the hit facing's strength,
    // shield generator hits, owner, armour row; a nebula.
    int special1, special2, shield_row, facing_strength, generator, owner, armour_row, nebula;
    // The hit: damage, modification bits, weapon flags, doubling and
    // piercing firer.
    int damage;
    std::uint16_t mods, flags;
    int doubled, piercing_firer;
    // Expected: damage reported, absorbed, result bits, the hit facing's
    // strength after, armour lost, energy absorbed, marines killed.
    int out, absorbed, result, facing_after, armour_lost, energy, marines;
  } cases[] = {
      // clang-format off
      // what                                  sp1 sp2 row fac gen own arm neb  dmg mods flags doub pierce   out abs res fac arm en mar
      {"bare hull",                              0,  0,  0,  0,  0,  1,  1,  0,  40, 0, 0, 0, 0,             40,  0,  2,  0, 40,  0, 0},
      {"shield row 3 and its facing",            0,  0,  3, 10,  5,  1,  1,  0,  40, 0, 0, 0, 0,             25, 10,  3,  0, 25,  0, 0},
      {"the facing holds the rest",              0,  0,  3, 50,  5,  1,  1,  0,  40, 0, 0, 0, 0,              0, 35,  1, 15,  0,  0, 0},
      {"absorption alone stops it",              0,  0,  5,  0,  5,  1,  1,  0,   8, 0, 0, 0, 0,              0,  0,  0,  0,  0,  0, 0},
      {"doubled after the shields",              0,  0,  5, 10,  5,  1,  1,  0,  40, 0, 0, 1, 0,             40, 10,  3,  0, 40,  0, 0},
      {"doubled, bare",                          0,  0,  0,  0,  0,  1,  1,  0,  40, 0, 0, 1, 0,             80,  0,  2,  0, 80,  0, 0},
      {"quartered",                       kQuarter,  0,  0,  0,  0,  1,  1,  0,  43, 0, 0, 0, 0,             10,  0,  2,  0, 10,  0, 0},
      {"quartered before the shields",    kQuarter,  0,  3,  0,  5,  1,  1,  0,  40, 0, 0, 0, 0,              5,  0,  3,  0,  5,  0, 0},
      {"the absorber takes a quarter",   kAbsorber,  0,  0,  0,  0,  1,  1,  0,  40, 0, 0, 0, 0,             30,  0,  2,  0, 30, 10, 0},
      {"the absorber takes at least 1",  kAbsorber,  0,  0,  0,  0,  1,  1,  0,   3, 0, 0, 0, 0,              2,  0,  2,  0,  2,  1, 0},
      {"absorber, then quarter",  kAbsorber, kQuarter,  0,  0,  0,  1,  1,  0,  40, 0, 0, 0, 0,              7,  0,  2,  0,  7, 10, 0},
      {"nebula shields absorb 3 more", kNebulaShields, 0, 1, 6,  5,  1,  1,  0,  40, 0, 0, 0, 0,             30,  6,  3,  0, 30,  0, 0},
      {"piercing passes shield and facing",      0,  0,  3, 10,  5,  1,  1,  0,  40, kPierce, 0, 0, 0,       40,  0,  3, 10, 40,  0, 0},
      {"nebula shields resist piercing", kNebulaShields, 0, 1, 6, 5, 1,  1,  0,  40, kPierce, 0, 0, 0,       30,  6,  3,  0, 30,  0, 0},
      {"a nebula stops the absorption",          0,  0,  3, 10,  5,  1,  1,  1,  40, 0, 0, 0, 0,             30, 10,  2,  0, 30,  0, 0},
      {"nebula shields work in a nebula", kNebulaShields, 0, 1, 6, 5, 1,  1,  1,  40, 0, 0, 0, 0,            30,  6,  3,  0, 30,  0, 0},
      {"a wrecked generator shields nothing",    0,  0,  3, 10,  0,  1,  1,  0,  40, 0, 0, 0, 0,             40,  0,  2, 10, 40,  0, 0},
      {"armour piercing",                        0,  0,  0,  0,  0,  1,  1,  0,  40, kSkipArmour, 0, 0, 0,   40,  0,  2,  0,  0,  0, 0},
      {"heavy armour is not pierced", kHeavyArmour,  0,  0,  0,  0,  1,  1,  0,  40, kSkipArmour, 0, 0, 0,   40,  0,  2,  0, 40,  0, 0},
      {"armour row 6 is not pierced",            0,  0,  0,  0,  0,  1,  6,  0,  40, kSkipArmour, 0, 0, 0,   40,  0,  2,  0, 40,  0, 0},
      {"a piercing firer skips armour",          0,  0,  0,  0,  0,  1,  1,  0,  40, 0, 0, 0, 1,             40,  0,  2,  0,  0,  0, 0},
      {"structure weapon: half again",           0,  0,  0,  0,  0,  1,  1,  0,  40, 0, kStructure, 0, 0,    60,  0,  2,  0, 40,  0, 0},
      {"systems only against a monster",         0,  0,  0,  0,  0, 10,  1,  0,  40, 0, kSystems, 0, 0,      10,  0,  2,  0,  0,  0, 0},
      {"systems only against an empire",         0,  0,  0,  0,  0,  1,  1,  0,  40, 0, kSystems, 0, 0,      40,  0,  2,  0,  0,  0, 0},
      {"a marine killer: damage / 5",            0,  0,  3, 10,  5,  1,  1,  0,  40, 0, kMarineKiller, 0, 0, 25, 10,  3,  0, 25,  0, 5},
      {"quarter damage spares the marines", kQuarter, 0, 0,  0,  0,  1,  1,  0,  40, 0, kMarineKiller, 0, 0, 10,  0,  2,  0, 10,  0, 0},
      // clang-format on
  };
  constexpr int kFacing = 2, kArmour = 1000, kMarines = 50;
  const s_combat_ship loaded = combat_data[b];
  for (const auto& k : cases) {
    s_combat_ship& t = combat_data[b];
    t = loaded;
    std::memset(t.special_bits, 0, sizeof t.special_bits);
    std::memset(t.damaged_specials, 0, sizeof t.damaged_specials);
    if (k.special1 != 0) Set_Special_Bit(t.special_bits, k.special1, true);
    if (k.special2 != 0) Set_Special_Bit(t.special_bits, k.special2, true);
    t.owner = static_cast<std::uint8_t>(k.owner);
    t.shield_type = static_cast<std::uint8_t>(k.shield_row);
    t.system_hits_max[SYS_SHIELD] = t.system_hits[SYS_SHIELD] =
        static_cast<std::int16_t>(k.generator);
    for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) {
      t.shield_facings[f] = static_cast<std::int16_t>(k.facing_strength);
    }
    t.armor_type = static_cast<std::uint8_t>(k.armour_row);
    t.armor_left = kArmour;
    t.structure = 30000;
    t.structure_damage = 0;
    t.absorbed_energy = 0;
    t.marines = kMarines;
    in_nebula_flag = static_cast<std::int16_t>(k.nebula);
    int d = k.damage, absorbed = -1;
    const int r = Apply_Ship_Damage(b, &d, &absorbed, kFacing, k.mods, k.flags, k.doubled,
                                    k.piercing_firer, 0);
    SCOPED_TRACE(k.what);
    EXPECT_EQ(d, k.out);
    EXPECT_EQ(absorbed, k.absorbed);
    EXPECT_EQ(r, k.result);
    EXPECT_EQ(int{t.shield_facings[kFacing]}, k.facing_after);
    EXPECT_EQ(kArmour - t.armor_left, k.armour_lost);
    EXPECT_EQ(int{t.absorbed_energy}, k.energy);
    // The spent damage itself costs a marine now and then (1 in 100 a point).
    EXPECT_GE(kMarines - t.marines, k.marines);
    EXPECT_LE(kMarines - t.marines, k.marines + 3);
    if ((k.flags & WFLAG_STRUCTURE) != 0) {
      // Half of 40 twice onto the structure, armour or not.
      EXPECT_EQ(int{t.structure_damage}, 40);
    }
  }
}

}  // namespace
