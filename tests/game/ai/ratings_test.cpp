// Strength ratings of ships, bases and colony defences in both combat
// regimes: hand-worked values, the rules of each weapon kind and the bound.
#include "game/ai/ratings/ratings.h"

#include <gtest/gtest.h>

#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/settings.h"
#include "game/model/ships/structure.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

constexpr int kBeam10 = 10;     // beam, 40 damage
constexpr int kBomb24 = 24;     // bomb, 60 damage
constexpr int kBomberBay = 29;  // rated as a bomb
constexpr int kConverter = 38;  // 400 damage
constexpr int kShield4App = 36;
constexpr std::uint16_t kModIgnoresShields = 1u << 6;

class RatingsTest : public GalaxyTest {
 protected:
  int s = -1;
  void SetUp() override {
    GalaxyTest::SetUp();
    settings.strategic_combat = 0;
    s = Add_Star(100, 100);
  }
  int Armed_Ship(int weapon, int count, std::uint16_t mods = 0, int hull = 2) {
    const int i = Add_Ship(0, s, hull);
    ship[i].design.armor = 1;  // no armour bonus, no penalty
    s_weapon_slot& w = ship[i].design.weapon[0];
    w.weapon = static_cast<std::int16_t>(weapon);
    w.count = w.working = static_cast<std::uint8_t>(count);
    w.modifications = mods;
    return i;
  }
};

TEST_F(RatingsTest, HitPointWeight) {
  const struct {
    int hits, percent;
  } cases[] = {{10, 19}, {40, 46}, {100, 100}, {101, 100}, {300, 150}, {500, 200}, {0, 10}};
  for (const auto& c : cases) EXPECT_EQ(Strength_Hits_Modifier(c.hits), c.percent) << c.hits;
}

TEST_F(RatingsTest, BasicValuesOfOwners) {
  EXPECT_EQ(Base_Generic_Dcv(OWNER_ZIRODOZ), 5 * 16);
  EXPECT_EQ(Base_Generic_Ocv(OWNER_ZIRODOZ), 125);
  EXPECT_EQ(Base_Generic_Dcv(1), 0);  // no drive known
  player[1].race_specials[RACE_TRAIT_SHIP_DEFENSE] = 5;
  player[1].race_specials[RACE_TRAIT_FASTER_DRIVES] = 1;
  EXPECT_EQ(Base_Generic_Dcv(1), 25);
  EXPECT_EQ(Get_Best_Ship_Shield_Value(OWNER_ZIRODOZ), 6);
  EXPECT_EQ(Get_Best_Ship_Shield_Value(OWNER_GUARDIAN), 8);
  EXPECT_EQ(Get_Best_Ship_Shield_Value(OWNER_DRAGON), 0);
  EXPECT_EQ(Get_Best_Ship_Shield_Value(1), 0);
  Learn(1, kShield4App);
  EXPECT_EQ(Get_Best_Ship_Shield_Value(1), 7);
  EXPECT_EQ(Modified_Weapon_Strength(40, 1u << 1), 80);
  EXPECT_EQ(Modified_Weapon_Strength(40, 1u << 2), 20);
  EXPECT_EQ(Modified_Weapon_Strength(40, 1u << 3), 40);  // adds no strength
  EXPECT_EQ(Modified_Weapon_Strength(60000, 1u << 13), RATING_MAX);
}

TEST_F(RatingsTest, HandWorkedBeamShip) {
  const int i = Armed_Ship(kBeam10, 2);
  std::int16_t defense = 0, missile_defense = 0, attack = 0;
  Get_Ship_Combat_Bonuses(i, &defense, &missile_defense, &attack);
  ASSERT_EQ(attack, 0);
  ASSERT_EQ(Base_Generic_Dcv(1), 0);
  // 2 beams x 40 at a 50 % hit chance = 40; 30 structure + 30 armour hits
  // weigh 64 %.
  EXPECT_EQ(Max_Ship_Hits(i), 60);
  EXPECT_EQ(Ship_Strength_Vs_Ships(i, 1), 40 * 64 / 100);
  ship[i].structure_damage = 20;
  ship[i].armor_damage = 30;
  EXPECT_EQ(Current_Ship_Hits(i), 10);
  EXPECT_EQ(Ship_Strength_Vs_Ships(i, 1), 40 * 19 / 100);
  // Badly damaged, a ship with firepower still rates at least 1.
  ship[i].structure_damage = 30;
  ship[i].design.weapon[0].count = ship[i].design.weapon[0].working = 1;
  EXPECT_GE(Ship_Strength_Vs_Ships(i, 1), 1);
}

TEST_F(RatingsTest, WeaponKindsAgainstShipsAndPlanets) {
  Learn(1, kShield4App);  // shield value 7
  const int unarmed = Armed_Ship(0, 0);
  const int bomber = Armed_Ship(kBomb24, 4);
  const int bays = Armed_Ship(kBomberBay, 2);
  const int weak = Armed_Ship(3, 5);  // 4 damage cannot pass the shield
  const int ignoring = Armed_Ship(3, 5, kModIgnoresShields);
  for (int i : {unarmed, bomber, bays, weak}) EXPECT_EQ(Ship_Strength_Vs_Ships(i, 1), 0) << i;
  EXPECT_GT(Ship_Strength_Vs_Ships(ignoring, 1), 0);
  EXPECT_GE(Ship_Strength_Vs_Ships_In_Nebula(weak, 1), Ship_Strength_Vs_Ships(weak, 1));
  EXPECT_GT(Ship_Strength_Vs_Ships_In_Nebula(weak, 1), 0);
  std::uint16_t levels[NUM_PLANETARY_SHIELD_LEVELS];
  Ship_Strength_Vs_Planetary_Shield(bomber, levels);
  // 60 damage less each level's shield, four bombs, at full hit points.
  const std::uint16_t expected[] = {4 * 58, 4 * 53, 4 * 48, 4 * 38};
  for (int j = 0; j < NUM_PLANETARY_SHIELD_LEVELS; ++j) EXPECT_EQ(levels[j], expected[j]) << j;
  Ship_Strength_Vs_Planetary_Shield(unarmed, levels);
  for (std::uint16_t v : levels) EXPECT_EQ(v, 0);
}

// A mount that passes the shields is still weighed by its kind: a beam that
// ignores them keeps its hit chance (with the bonus of a modified mount);
// the special weapon that ignores them counts whole.
TEST_F(RatingsTest, ShieldIgnoringMountsAreWeighedByTheirKind) {
  constexpr int kSphere = 13;
  ASSERT_EQ(weapons[kSphere].category, WEAPON_SPECIAL);
  Learn(1, kShield4App);  // shield value 7, passed by every mount here
  const struct {
    int weapon;
    std::uint16_t mods;
    int passed;
  } cases[] = {
      {kBeam10, kModIgnoresShields, 2 * 40 * (50 + 25) / 100},
      {kSphere, 0, 2 * weapons[kSphere].max_damage},
  };
  for (const auto& c : cases) {
    const int i = Armed_Ship(c.weapon, 2, c.mods);
    // 60 hit points weigh 64 %.
    EXPECT_EQ(Ship_Strength_Vs_Ships(i, 1), c.passed * 64 / 100) << c.weapon;
    EXPECT_EQ(Ship_Strength_Vs_Ships_In_Nebula(i, 1), c.passed * 64 / 100) << c.weapon;
  }
}

// Torpedoes, and missiles from small racks, rate at three quarters of what
// passes the shield; missiles from full racks at all of it.
TEST_F(RatingsTest, TorpedoesAndSmallRacksRateAtThreeQuarters) {
  auto first_of = [](int category) {
    for (int w = 1; w < NUM_WEAPONS; ++w) {
      if (weapons[w].category == category && weapons[w].max_damage >= 8) return w;
    }
    return -1;
  };
  const int torpedo = first_of(WEAPON_TORPEDO), missile = first_of(WEAPON_MISSILE);
  ASSERT_GT(torpedo, 0);
  ASSERT_GT(missile, 0);
  constexpr std::uint8_t kFullRack = 5, kSmallRack = 2;
  const struct {
    int weapon;
    std::uint8_t ammunition;
    int quarters;
  } cases[] = {{torpedo, kFullRack, 3}, {missile, kSmallRack, 3}, {missile, kFullRack, 4}};
  for (const auto& c : cases) {
    const int i = Armed_Ship(c.weapon, 4);
    ship[i].design.weapon[0].ammunition = c.ammunition;
    // Four launchers' damage, no shield in a nebula; 60 hit points weigh 64 %.
    const int passed = 4 * weapons[c.weapon].max_damage * c.quarters / 4;
    EXPECT_EQ(Ship_Strength_Vs_Ships_In_Nebula(i, 1), passed * 64 / 100)
        << "weapon " << c.weapon << " rack " << +c.ammunition;
  }
}

TEST_F(RatingsTest, StrategicRegimeUsesTheHullTables) {
  settings.strategic_combat = 1;
  const int i = Add_Ship(0, s, 3);
  EXPECT_EQ(Max_Ship_Hits(i), 40);  // strategic structure, armour row 1 adds nothing
  std::uint16_t levels[NUM_PLANETARY_SHIELD_LEVELS];
  Ship_Strength_Vs_Planetary_Shield(i, levels);
  const std::uint16_t expected[] = {90, 90, 45, 30};
  for (int j = 0; j < NUM_PLANETARY_SHIELD_LEVELS; ++j) EXPECT_EQ(levels[j], expected[j]) << j;
  const int c = Add_Colony(0, Add_Planet(s), 3);
  EXPECT_EQ(Colony_Ground_Strength_Vs_Player(c, 1), 0);
  EXPECT_EQ(Colony_Space_Strength_Vs_Player(c, 1), 0);
  for (int b : {BUILDING_MISSILE_BASE, BUILDING_BEAM_BASE, BUILDING_STELLAR_CONVERTER,
                BUILDING_FIGHTER_GARRISON}) {
    colony[c].building[b] = 1;
  }
  EXPECT_EQ(Colony_Ground_Strength_Vs_Player(c, 1), 90 + 120 + 200 + 120);
  // A star base: 3 beams of 4 at a certain hit and 3 missiles of 8.
  colony[c].building[BUILDING_STAR_BASE] = 1;
  EXPECT_EQ(Colony_Space_Strength_Vs_Player(c, 1), 3 * 4 + 3 * 8);
}

TEST_F(RatingsTest, NoRatingExceedsTheBound) {
  const int big = Add_Ship(0, s, 5);
  ship[big].design.armor = 1;
  for (s_weapon_slot& w : ship[big].design.weapon) {
    w.weapon = kConverter;
    w.count = w.working = 99;
    w.modifications = kModIgnoresShields | (1u << 13);
  }
  EXPECT_EQ(Ship_Strength_Vs_Ships(big, 1), RATING_MAX);
  std::uint16_t levels[NUM_PLANETARY_SHIELD_LEVELS];
  Ship_Strength_Vs_Planetary_Shield(big, levels);
  for (std::uint16_t v : levels) EXPECT_LE(v, RATING_MAX);
  for (int a = 0; a < NUM_TECH_APPS; ++a) Learn(0, a);
  const int c = Add_Colony(0, Add_Planet(s), 3);
  for (int b = 0; b < NUM_BUILDING_FLAGS; ++b) colony[c].building[b] = 1;
  for (int regime = 0; regime < 2; ++regime) {
    settings.strategic_combat = static_cast<std::uint8_t>(regime);
    EXPECT_LE(Colony_Ground_Strength_Vs_Player(c, 1), RATING_MAX);
    EXPECT_GT(Colony_Ground_Strength_Vs_Player(c, 1), 0);
    EXPECT_GT(Colony_Space_Strength_Vs_Player(c, 1), 0);
    for (int kind = 1; kind <= 3; ++kind) {
      EXPECT_LE(Satelite_Strength_Vs_Ships(kind, 0, 1), RATING_MAX);
    }
  }
  EXPECT_EQ(Satelite_Strength_Vs_Ships(-1, 0, 1), 0);
}

}  // namespace
