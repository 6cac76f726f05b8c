// Bombing a colony: what a bomb hit may strike, the last pop, troops that
// cost more than one hit, germs, spending all hits and the estimate of a
// computed-battle game.
#include <gtest/gtest.h>

#include <utility>

#include "engine/special/random.h"
#include "game/combat/bombing/bomb_results.h"
#include "game/model/colony/building_ids.h"
#include "game/model/initship.h"
#include "game/services/combat.h"
#include "tests/game/combat/combat_fixture.h"

namespace {

using namespace fixture;
using combat_test::CombatTest;

constexpr int kPoweredArmorApp = 144;

class BombingTest : public CombatTest {
 protected:
  int s = -1, p = -1, c = -1;
  s_bomb_results record = {};
  void SetUp() override {
    CombatTest::SetUp();
    s = Add_Star(100, 100);
    p = Add_Planet(s);
    c = Add_Colony(1, p, 1);
    record.attacker = 0;
    record.colony = static_cast<std::uint8_t>(c);
  }
};

TEST_F(BombingTest, TheLastPopSurvivesOnItsGrowthOrDiesWithTheColony) {
  colony[c].growth_store[1] = 150;
  EXPECT_EQ(Resolve_Bomb_Hit(c, &record, 5), 1);
  EXPECT_EQ(+colony[c].growth_store[1], 50);
  EXPECT_EQ(colony[c].population, 1);
  EXPECT_EQ(record.changed, 1);
  EXPECT_EQ(record.wiped_out, 0);
  colony[c].building[BUILDING_CAPITAL] = 1;  // the capital cannot be bombed
  EXPECT_EQ(Resolve_Bomb_Hit(c, &record, 5), 1);
  EXPECT_EQ(colony[c].population, 0);
  EXPECT_EQ(+record.pops_killed, 1);
  EXPECT_EQ(record.wiped_out, 1);
  EXPECT_EQ(colony[c].building[BUILDING_CAPITAL], 0);
  EXPECT_EQ(+player[1].war_damage[0], 10);
  EXPECT_EQ(Resolve_Bomb_Hit(c, &record, 5), 0);  // nothing left to hit
}

TEST_F(BombingTest, TheLastPopIsSparedWhileAnythingElseCanBeHit) {
  const struct {
    const char* what;
    int building, infantry, tanks, stored, pops;
  } cases[] = {
      {"a building", 1, 0, 0, 0, 1},  {"infantry", 0, 1, 0, 0, 1},     {"a tank", 0, 0, 1, 0, 1},
      {"production", 0, 0, 0, 30, 1}, {"a second pop", 0, 0, 0, 0, 2},
  };
  for (const auto& k : cases) {
    s_colony& col = colony[c];
    col.population = static_cast<std::uint8_t>(k.pops);
    for (int u = 0; u < k.pops; ++u) col.pop_unit[u] = Make_Pop_Unit(1, 0, JOB_FARMER);
    col.building[BUILDING_POLICE] = static_cast<std::uint8_t>(k.building);
    col.infantry = static_cast<std::int16_t>(k.infantry);
    col.tanks = static_cast<std::int16_t>(k.tanks);
    col.production_stored = static_cast<std::int16_t>(k.stored);
    record = {};
    const int used = Resolve_Bomb_Hit(c, &record, 10);
    EXPECT_GE(used, 1) << k.what;
    EXPECT_EQ(+record.pops_killed, k.pops == 2 ? 1 : 0) << k.what;
    EXPECT_EQ(colony[c].population, 1) << k.what;
    EXPECT_EQ(record.changed, 1) << k.what;
  }
}

TEST_F(BombingTest, DefencesStationsAndTheCapitalAreNeverBombed) {
  s_colony& col = colony[c];
  col.population = 2;
  col.pop_unit[1] = Make_Pop_Unit(1, 0, JOB_WORKER);
  for (int b : {BUILDING_BATTLESTATION, BUILDING_CAPITAL, BUILDING_MISSILE_BASE, BUILDING_BEAM_BASE,
                BUILDING_STAR_BASE, BUILDING_STAR_FORTRESS, BUILDING_STELLAR_CONVERTER,
                BUILDING_FIGHTER_GARRISON}) {
    col.building[b] = 1;
  }
  EXPECT_EQ(Resolve_Bomb_Hit(c, &record, 1), 1);  // the only targets are the two pops
  EXPECT_EQ(+record.pops_killed, 1);
  EXPECT_EQ(col.population, 1);
  for (int n = 0; n < NUM_BUILDING_FLAGS; ++n) EXPECT_EQ(record.building_destroyed[n], 0) << n;
  EXPECT_EQ(+player[1].war_damage[0], 1);
}

TEST_F(BombingTest, HeavyTroopsNeedMoreHitsThanAreLeft) {
  colony[c].infantry = 1;
  Learn(1, kPoweredArmorApp);
  EXPECT_EQ(Resolve_Bomb_Hit(c, &record, 1), 0);  // two hits needed
  EXPECT_EQ(+colony[c].infantry, 1);
  EXPECT_EQ(record.changed, 0);
  player[1].race_specials[RACE_TRAIT_HEAVY_GRAVITY] = 1;
  EXPECT_EQ(Resolve_Bomb_Hit(c, &record, 2), 0);
  EXPECT_EQ(Resolve_Bomb_Hit(c, &record, 3), 3);
  EXPECT_EQ(+colony[c].infantry, 0);
  EXPECT_EQ(+record.infantry_killed, 1);
  // Apply_Bomb_Hits stops at a troop it cannot afford and loses the rest.
  colony[c].tanks = 1;
  record = {};
  record.colony = static_cast<std::uint8_t>(c);
  record.bomb_hits = 2;  // a tank costs 3 here
  EXPECT_EQ(Apply_Bomb_Hits(&record), 0);
  EXPECT_EQ(+colony[c].tanks, 1);
  EXPECT_EQ(+record.hits_spent, 0);
}

// Germs that strike a troop draw which kind whenever there is infantry, a
// draw that cannot miss included: the game's draws that follow stay in step.
TEST_F(BombingTest, GermsDrawTheTroopTheyKillWheneverThereIsInfantry) {
  const struct {
    int pops, infantry, tanks;
  } cases[] = {{2, 3, 0}, {2, 0, 2}, {2, 2, 2}, {1, 2, 0}, {1, 0, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << k.pops << " pops, " << k.infantry << " infantry, " << k.tanks << " tanks");
    // The draws as the rule makes them: the victim among the pops, then
    // (two pops or more) pops or troops, then the kind of troop.
    auto rule = [&k](std::uint32_t seed) {
      Set_Random_Seed(seed);
      for (int i = 1; i <= k.pops; ++i) Random(static_cast<std::uint32_t>(i));
      bool troop = k.infantry + k.tanks > 0;
      if (k.pops >= 2) {
        troop = static_cast<int>(
                    Random(static_cast<std::uint32_t>(k.pops + k.infantry + k.tanks))) > k.pops;
      }
      if (troop && k.infantry > 0) Random(static_cast<std::uint32_t>(k.infantry + k.tanks));
      return std::make_pair(troop, Get_Random_Seed());
    };
    std::uint32_t seed = 1;
    while (!rule(seed).first && seed < 100) ++seed;
    ASSERT_TRUE(rule(seed).first);
    s_colony& col = colony[c];
    col.population = static_cast<std::uint8_t>(k.pops);
    for (int u = 0; u < k.pops; ++u) col.pop_unit[u] = Make_Pop_Unit(1, 1, JOB_FARMER);
    col.infantry = static_cast<std::int16_t>(k.infantry);
    col.tanks = static_cast<std::int16_t>(k.tanks);
    record = {};
    record.colony = static_cast<std::uint8_t>(c);
    Set_Random_Seed(seed);
    Resolve_Biological_Hit(c, &record);
    const std::uint32_t after = Get_Random_Seed();
    EXPECT_EQ(record.infantry_killed + record.tanks_killed, 1);
    EXPECT_EQ(col.population, k.pops);
    EXPECT_EQ(after, rule(seed).second);
  }
}

TEST_F(BombingTest, GermsSpareAndroids) {
  s_colony& col = colony[c];
  col.population = 3;
  for (int u = 0; u < 3; ++u) col.pop_unit[u] = Make_Pop_Unit(RACE_CODE_ANDROID, 1, JOB_WORKER);
  for (int i = 0; i < 5; ++i) Resolve_Biological_Hit(c, &record);
  EXPECT_EQ(col.population, 3);
  EXPECT_EQ(record.changed, 0);
  col.pop_unit[2] = Make_Pop_Unit(1, 0, JOB_FARMER);
  Resolve_Biological_Hit(c, &record);
  EXPECT_EQ(col.population, 2);  // no troops: the germs find the one pop they can kill
  EXPECT_EQ(+record.bio_pops_killed, 1);
  for (int u = 0; u < 2; ++u) EXPECT_EQ(Pop_Race(col.pop_unit[u]), RACE_CODE_ANDROID);
}

TEST_F(BombingTest, ApplyBombHitsSpendsEverythingAndWipesOutTheColony) {
  s_colony& col = colony[c];
  col.population = 3;
  for (int u = 0; u < 3; ++u) col.pop_unit[u] = Make_Pop_Unit(1, 0, JOB_FARMER);
  col.building[BUILDING_POLICE] = 1;
  col.production_stored = 12;
  record.bomb_hits = 10;
  record.bio_hits = 1;
  EXPECT_EQ(Apply_Bomb_Hits(&record), 0);
  EXPECT_EQ(col.population, 0);
  EXPECT_EQ(col.building[BUILDING_POLICE], 0);
  EXPECT_EQ(+col.production_stored, 0);
  EXPECT_EQ(record.building_destroyed[1], 1);
  EXPECT_EQ(+record.production_destroyed, 12);
  EXPECT_EQ(record.wiped_out, 1);
  EXPECT_EQ(+record.pops_killed, 3);
  // The germ and the bombs: 3 pops, a building, the stored production.
  EXPECT_EQ(+record.hits_spent + record.bio_pops_killed, 5);
}

TEST_F(BombingTest, TheEstimateCountsTheAttackersWarshipsInOrbit) {
  colony[c].population = 5;
  record = {};
  record.attacker = 0;
  record.colony = static_cast<std::uint8_t>(c);
  EXPECT_EQ(Bombardment(&record), 0);  // nobody in orbit
  EXPECT_EQ(record.bombs_dropped, 1);
  Add_Ship(0, s, 0, SHIP_TYPE_TRANSPORT);
  Add_Ship(1, s, 5);
  const int other = Add_Star(300, 300);
  Add_Ship(0, other, 5);
  EXPECT_EQ(Bombardment(&record), 0);  // a transport does not bomb
  for (int i = 0; i < 4; ++i) Add_Ship(0, s, 5);
  const int hits = Bombardment(&record);
  EXPECT_GT(hits, 0);
  EXPECT_EQ(+record.bomb_hits, hits);
  EXPECT_EQ(+record.bio_hits, 0);
  EXPECT_EQ(colony[c].population, 5);  // an estimate only
}

}  // namespace
