/*
 * These tests have empire 2 invade a colony that empire 1 holds at one star, and each test checks
 * one stage. The stages are each side's ground figures and bonuses, a single round, whole
 * invasions that are won or lost, captured technology, unloading transports onto one's own colony,
 * the computer's invasion estimate, and rebellions in conquered colonies. Several tests reseed the
 * random generator and repeat the same draws the code makes. That lets them predict an outcome
 * exactly, or replay a fight from its stored seed and compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/special/random.h"
#include "game/combat/battles/battle_records.h"
#include "game/combat/ground/ground.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/combat.h"
#include "tests/support/galaxy.h"

namespace {

constexpr std::uint8_t TRANSPORT = 2;

// Empire 0 the human, 1 and 2 computer empires; empire 1 holds a colony of
// its own race that empire 2 invades.
class GroundCombatTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(3);
    settings.difficulty = 2;  // computer players fight without a modifier
    star_index = fixture::Add_Star(100, 100);
    planet_index = fixture::Add_Planet(star_index);
    planet[planet_index].size = 4;  // room for a large garrison
    target = fixture::Add_Colony(1, planet_index, 4);
    // The invasion test expects this home planet to move to empire 1's other colony once the
    // target is taken.
    player[1].home_planet = static_cast<std::int16_t>(planet_index);
    // RebellionTest's Notices reads these message slots. The chance test allocates them again
    // before each seed so that every count starts empty.
    Allocate_Msg_Slots();
  }
  // Each transport is added at the test star with the size argument 1. Indices are narrowed to
  // int16 because the invasion calls take arrays of that type.
  std::vector<std::int16_t> Transports(int owner, int n) {
    std::vector<std::int16_t> list;
    for (int i = 0; i < n; ++i) {
      list.push_back(static_cast<std::int16_t>(fixture::Add_Ship(owner, star_index, 1, TRANSPORT)));
    }
    return list;
  }
  static bool Alive(int ship_index) { return ship[ship_index].status != 5; }
  int star_index = -1;
  int planet_index = -1;
  int target = -1;
  // Shared by the invasion tests; the technology test clears it before each seed.
  s_battle_result result{};
};

TEST_F(GroundCombatTest, SideFiguresFromTechnologyTraitsAndTroops) {
  s_ground_combat_info a;
  s_ground_combat_info d;
  colony[target].tanks = 2;
  colony[target].infantry = 3;
  const auto ships = Transports(2, 2);
  // Two transports give 8 attacking infantry, 4 per transport, the same rate that later turns
  // three transports into 12. With only infantry, the attacker's front is infantry; the defender
  // has tanks, so its front is tanks.
  Get_Invasion_Info(ships.data(), 2, target, &a, &d);
  EXPECT_EQ(a.owner, 2);
  EXPECT_EQ(a.opponent, 1);
  EXPECT_EQ(+a.units[GROUND_INFANTRY], 8);
  EXPECT_EQ(a.front, GROUND_INFANTRY);
  EXPECT_EQ(+d.units[GROUND_TANKS], 2);
  EXPECT_EQ(+d.units[GROUND_INFANTRY], 3);
  EXPECT_EQ(+d.units[GROUND_MILITIA], 0);  // 4 pops: none in five
  EXPECT_EQ(d.front, GROUND_TANKS);
  // Without technology: tanks 10 stronger than infantry, militia 10 weaker.
  EXPECT_EQ(d.strength[GROUND_TANKS] - d.strength[GROUND_INFANTRY], 10);
  EXPECT_EQ(d.strength[GROUND_INFANTRY] - d.strength[GROUND_MILITIA], 10);
  // With no technology or traits, a tank takes 2 hits and an infantry unit 1.
  EXPECT_EQ(d.hits_per_unit[GROUND_TANKS], 2);
  EXPECT_EQ(d.hits_per_unit[GROUND_INFANTRY], 1);
  // Better tanks need a third hit, a heavy-gravity race one more for every kind.
  fixture::Learn(1, APP_BETTER_TANKS);
  player[1].race_specials[RACE_TRAIT_HEAVY_GRAVITY] = 1;
  Get_Invasion_Info(ships.data(), 2, target, &a, &d);
  // The total is 2 base hits, plus 1 for better tanks, plus 1 for heavy gravity, which makes 4;
  // militia go from 1 to 2.
  EXPECT_EQ(d.hits_per_unit[GROUND_TANKS], 4);
  EXPECT_EQ(d.hits_per_unit[GROUND_MILITIA], 2);
  EXPECT_EQ(d.bonuses.tank_strength, 10);
  // A computer at difficulty 4 fights 2 better.
  const int before = d.strength[GROUND_INFANTRY];
  settings.difficulty = 4;
  // Each call recomputes the defender from scratch with the same technology and trait, so the
  // difference from `before` comes from the difficulty alone.
  Get_Invasion_Info(ships.data(), 2, target, &a, &d);
  EXPECT_EQ(d.strength[GROUND_INFANTRY], before + 2);
}

TEST_F(GroundCombatTest, MonstersAndTheAttackersFightWithTheBestEquipment) {
  s_ground_combat_bonuses b;
  // Index 8 lies beyond the three empires made in SetUp. It still gets fixed rifle and shield rows
  // and the extra tank hit, whatever it knows.
  Compute_Player_Ground_Combat_Bonuses(8, &b, false);
  EXPECT_EQ(b.rifle_application, 138);
  EXPECT_EQ(b.rifle_strength, 30);
  EXPECT_EQ(b.shield_application, 124);
  EXPECT_EQ(b.shield_strength, 20);
  EXPECT_EQ(b.tank_extra_hit, 1);
  // At the SetUp difficulty of 2 the modifier is 2 * 2 - 4 = 0.
  EXPECT_EQ(b.difficulty, 2 * 2 - 4);
  // A player's best rifle is the highest row it knows.
  fixture::Learn(2, rifles[3].application);
  EXPECT_EQ(Player_Best_Rifle(&player[2]), 3);
  // Empire 2 learned no shield, so its best shield row is 0.
  EXPECT_EQ(Player_Best_Personal_Shield(&player[2]), 0);
}

TEST_F(GroundCombatTest, EqualTotalsWoundBothFrontUnits) {
  s_ground_combat_info a{};
  s_ground_combat_info b{};
  s_ground_combat_bonuses none{};
  a.units[GROUND_TANKS] = 1;
  b.units[GROUND_TANKS] = 1;
  // With one tank each and no bonuses, both sides have equal strength. Only the two rolls can then
  // tell them apart.
  Compute_Ground_Combat_Info(&a, &none, nullptr);
  Compute_Ground_Combat_Info(&b, &none, nullptr);
  // A seed whose first two draws of 1..100 are equal.
  std::uint32_t seed = 1;
  // The search depends on Ground_Combat_Round drawing its two rolls first, in this order, right
  // after the seed is set.
  for (;; ++seed) {
    Set_Random_Seed(seed);
    if (Random(100) == Random(100)) break;
  }
  Set_Random_Seed(seed);
  Ground_Combat_Round(&a, &b);
  EXPECT_EQ(a.front_hits, 1);
  EXPECT_EQ(b.front_hits, 1);
  EXPECT_EQ(a.wounded_kind, GROUND_TANKS);
  EXPECT_EQ(b.wounded_kind, GROUND_TANKS);
  // A tank takes more than one hit, so a single hit only wounds the front unit and no kind is
  // recorded as lost.
  EXPECT_EQ(a.lost_kind, 255);
}

TEST_F(GroundCombatTest, AWinningInvasionLeavesFullTransportsInOrbitAndLandsTheRest) {
  // An undefended colony: three transports win with all twelve troops.
  player[1].race_specials[RACE_TRAIT_MIND_CONTROL] = 0;
  const auto ships = Transports(2, 3);
  // Without a second colony, empire 1 would have nowhere to move its home planet once the target
  // falls.
  const int capital_elsewhere =
      fixture::Add_Colony(1, fixture::Add_Planet(fixture::Add_Star(300, 100)), 2);
  Invade(ships.data(), 3, target, &result);
  EXPECT_EQ(colony[target].owner, 2);
  // Twelve troops win, but only the first transport's 4 land and that ship is used up. The other
  // two stay alive in orbit.
  EXPECT_EQ(+colony[target].infantry, 4);
  EXPECT_FALSE(Alive(ships[0]));
  EXPECT_TRUE(Alive(ships[1]));
  EXPECT_TRUE(Alive(ships[2]));
  EXPECT_EQ(+result.attacker_ground.units[GROUND_INFANTRY], 12);
  EXPECT_EQ(+player[1].home_planet, +colony[capital_elsewhere].planet);
  EXPECT_EQ(+player[2].home_planet, planet_index);  // it had no capital
  // The conquered population stays of its race, now in unrest.
  for (int i = 0; i < colony[target].population; ++i) {
    EXPECT_EQ(Pop_Race(colony[target].pop_unit[i]), 1);
    EXPECT_NE(colony[target].pop_unit[i] & POP_CONQUERED_BIT, 0u);
  }
  EXPECT_EQ(colony[target].occupation_policy, OCCUPATION_NOT_CHOSEN);
  EXPECT_EQ(+colony[target].last_completion, -40);
  EXPECT_EQ(+player[1].war_damage[2], 10 + 4);
  // The target colony was created with 4 pops, and all of them count as captured.
  EXPECT_EQ(+player[2].colonists_captured, 4);
  // After the change of owner, the galaxy still passes its own consistency check.
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

TEST_F(GroundCombatTest, ALosingInvasionDestroysEveryTransportAndNothingElse) {
  // Forty tanks outweigh the 12 infantry that three transports carry.
  colony[target].tanks = 40;
  auto ships = Transports(2, 3);
  const int warship = fixture::Add_Ship(2, star_index, 2, 0);
  ships.push_back(static_cast<std::int16_t>(warship));
  Invade(ships.data(), 4, target, &result);
  EXPECT_EQ(colony[target].owner, 1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Alive(ships[i]));
  EXPECT_TRUE(Alive(warship));
  // The attack may destroy some tanks, but the defender keeps at least 30 of its 40.
  EXPECT_GE(+colony[target].tanks, 30);
  EXPECT_LE(+colony[target].tanks, 40);
  // The result keeps the sides as they began, and the seed replays the fight.
  EXPECT_EQ(+result.defender_ground.units[GROUND_TANKS], 40);
  // The result holds the sides as they were before the fight. Rerunning them from ground_seed must
  // give the colony's final tank count.
  s_ground_combat_info a = result.attacker_ground;
  s_ground_combat_info d = result.defender_ground;
  Set_Random_Seed(static_cast<std::uint32_t>(result.ground_seed));
  Resolve_Ground_Combat(&a, &d);
  EXPECT_EQ(+d.units[GROUND_TANKS], +colony[target].tanks);
}

TEST_F(GroundCombatTest, AOnePopColonyGivesAtMostOneKnownTechnology) {
  fixture::Provide_Design_Archives();
  colony[target].population = 1;
  for (int app = 1; app <= 203; ++app) fixture::Learn(1, app);
  int most = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    // Each seed takes a fresh one-pop colony at a new star, so earlier captures cannot affect
    // later ones.
    const int c = fixture::Add_Colony(1, fixture::Add_Planet(fixture::Add_Star(10 + seed, 300)), 1);
    Set_Random_Seed(seed);
    result = s_battle_result{};
    Change_Colony_Ownership(c, 2, &result);
    most = std::max<int>(most, result.n_captured_techs);
    for (int i = 0; i < result.n_captured_techs; ++i) {
      EXPECT_GE(+result.captured_tech[i], 1);
      EXPECT_LE(+result.captured_tech[i], 203);
    }
    // Every seed adds a star, so the loop stops before the star table fills.
    if (NUM_STARS >= MAX_STARS - 1) break;
  }
  // Equal to 1 means no seed gave more than one technology, and at least one seed gave one.
  EXPECT_EQ(most, 1);
}

TEST_F(GroundCombatTest, TransportsUnloadUntilTheLimitIsReached) {
  const int limit = Colony_Infantry_Limit(target);
  colony[target].infantry = static_cast<std::int16_t>(limit - 1);
  const auto ships = Transports(1, 3);
  // The garrison starts at limit - 1. The first transport still unloads all 4 troops, giving limit
  // + 3, and the return value counts that one transport. The rest stay in orbit because the limit
  // is now reached.
  EXPECT_EQ(Unload_Transports(target, ships.data(), 3), 1);
  EXPECT_EQ(+colony[target].infantry, limit + 3);
  EXPECT_FALSE(Alive(ships[0]));
  EXPECT_TRUE(Alive(ships[1]));
}

TEST_F(GroundCombatTest, TheComputersInvasionEstimate) {
  const auto none =
      std::vector<std::int16_t>{static_cast<std::int16_t>(fixture::Add_Ship(2, star_index, 2, 0))};
  // A lone ship built with type 0 carries no troops, so neither estimate favours invading.
  EXPECT_FALSE(AI_Player_Invades(2, none.data(), 1, target));
  EXPECT_FALSE(AI_Invasion_Will_Succeed(2, none.data(), 1, target));
  const auto many = Transports(2, 5);
  EXPECT_TRUE(AI_Player_Invades(2, many.data(), 5, target));
  EXPECT_TRUE(AI_Invasion_Will_Succeed(2, many.data(), 5, target));
  colony[target].tanks = 40;
  // Forty tanks turn the estimate for five transports against invading.
  EXPECT_FALSE(AI_Invasion_Will_Succeed(2, many.data(), 5, target));
  // Transports arriving next turn count while a battle is fought.
  s_star_presence row[8] = {};
  row[2].transports_next_turn = 60;
  // Row 2 is empire 2's entry. Its 60 incoming transports make even the lone warship's estimate
  // succeed.
  current_star_has_player = row;
  EXPECT_TRUE(AI_Invasion_Will_Succeed(2, none.data(), 1, target));
  // This is a global, so it is cleared so that no later test sees the stack array.
  current_star_has_player = nullptr;
}

class RebellionTest : public GroundCombatTest {
 protected:
  void SetUp() override {
    GroundCombatTest::SetUp();
    // Empire 2's colony of 20 pops of empire 1's race, all in unrest.
    s_colony& c = colony[target];
    // Each pop keeps race 1 and loyalty 1 but is marked conquered, under owner 2. Policy 3 and one
    // infantry unit are the baseline the cases change.
    c.owner = 2;
    for (int i = 0; i < 20; ++i) {
      c.pop_unit[i] =
          Pop_With_Loyalty(Pop_With_Race(0, 1), 1) | POP_CONQUERED_BIT | POP_ASSIGNED_BIT;
    }
    c.population = 20;
    c.occupation_policy = 3;
    c.infantry = 1;
  }
  // Whether the colony rises with this seed; the chance is what the test
  // expects, the draw the one the rule makes.
  static bool Rises(std::uint32_t seed, int chance) {
    Set_Random_Seed(seed);
    Random(20);  // the rebel race, weighted by the 20 units in unrest
    // This must mirror Check_Rebellion's draws exactly, the rebel race first and then a roll of
    // 1000 against the chance. Otherwise the predicted count drifts from the real one.
    return static_cast<int>(Random(1000)) <= chance;
  }
  // This counts colony messages of the rebellion kind among the given empire's slots.
  int Notices(int player_index) {
    int n = 0;
    const int first = First_Msg_For_Player(player_index);
    for (int i = 0; i < N_Msgs_For_Player(player_index); ++i) {
      if (msgs[first + i].type == MSG_COLONY && msgs[first + i].data[1] == COLONY_MSG_REBELLION)
        ++n;
    }
    return n;
  }
};

TEST_F(RebellionTest, TheChanceFollowsUnrestPolicyAndPolice) {
  struct Case {
    std::uint8_t policy;
    bool police;
    int chance;
  };
  // Policy 3 gives half the chance of policy 0 (200 against 400), and a police building halves
  // either of them again.
  const Case cases[] = {{3, false, 200}, {0, false, 400}, {3, true, 100}, {0, true, 200}};
  // The colony is restored before every seed because a successful rising changes its owner and its
  // pops.
  const s_colony start = colony[target];
  for (const Case& k : cases) {
    int risen = 0;
    int predicted = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
      colony[target] = start;
      Allocate_Msg_Slots();
      colony[target].occupation_policy = k.policy;
      colony[target].building[BUILDING_POLICE] = k.police ? 1 : 0;
      // Predicting and running both start from the same seed, so equal totals show that the code
      // uses exactly these draws and this chance.
      predicted += Rises(seed, k.chance) ? 1 : 0;
      Set_Random_Seed(seed);
      Check_Rebellion(target);
      risen += Notices(2);
    }
    EXPECT_EQ(risen, predicted) << "policy " << +k.policy << " police " << k.police;
    // This guards against seeds 1 to 60 never rising, which would make the equality pass without
    // testing anything.
    EXPECT_GT(risen, 0);
  }
}

TEST_F(RebellionTest, ANewConquestNeverRisesAndWinningRebelsKeepAFewTroops) {
  colony[target].occupation_policy = OCCUPATION_NOT_CHOSEN;
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    Set_Random_Seed(seed);
    // Check_All_Rebellions skips a colony whose policy is OCCUPATION_NOT_CHOSEN, so 50 seeds bring
    // no notice.
    Check_All_Rebellions();
  }
  EXPECT_EQ(Notices(2), 0);
  // With no troops and every pop in unrest the rebels win.
  colony[target].occupation_policy = 0;
  colony[target].infantry = 0;
  // Reseed until the rebels take the colony back, giving up after 199 seeds.
  for (std::uint32_t seed = 1; colony[target].owner == 2 && seed < 200; ++seed) {
    Set_Random_Seed(seed);
    Check_Rebellion(target);
  }
  EXPECT_EQ(colony[target].owner, 1);
  EXPECT_GE(+colony[target].infantry, 1);
  EXPECT_LE(+colony[target].infantry, 4);
  EXPECT_EQ(+colony[target].last_completion, -41);
  EXPECT_EQ(Notices(1), 1);
  // Slots are not reallocated inside the loop, so empire 2 may also hold notices from earlier
  // risings that failed.
  EXPECT_GE(Notices(2), 1);
  // Its own race again, no longer in unrest.
  EXPECT_EQ(colony[target].pop_unit[0] & POP_CONQUERED_BIT, 0u);
}

}  // namespace
