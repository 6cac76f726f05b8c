// The rules of the grid on single combatants: move and turn costs, speed,
// beam modifiers and to-hit thresholds, system hits, the planet's defence
// damage and the missile defence of specials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/special/random.h"
#include "game/combat/ground/ground.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony/building_ids.h"
#include "game/model/ships/special_ids.h"
#include "tests/game/combat/tactical/tactical_fixture.h"

namespace {

using namespace tactical_test;

class GridRules : public DuelTest {
 protected:
  void Special(int slot, int n) { Set_Special_Bit(combat_data[slot].special_bits, n, true); }
  // A second ship of a's side, one that acts in the second phase too.
  int Ship_Acting_Twice() {
    const int st = fixture::Add_Star(300, 300);
    const int twice = Next_Combat_Slot();
    Load_Combat_Ship(Warship(0, st, 1, kLaser, 2), twice);
    Place(twice, 10, 20, 0);
    Special(twice, SHIP_SPECIAL_SECOND_PHASE);
    return twice;
  }
};

TEST_F(GridRules, MoveAndTurnCosts) {
  const struct {
    int special, x, y, facing, cost;
  } cases[] = {
      {0, 10, 10, 0, 0},       // the own square
      {0, 13, 10, 0, 3},       // three east, no turn
      {0, 13, 10, 4, 3 + 8},   // a quarter turn at rate 2
      {18, 13, 10, 4, 3 + 4},  // rate 1
      {17, 13, 10, 4, 3},      // turning is free
      {0, 13, 14, 0, 5 + 2 * 2},
  };
  for (const auto& k : cases) {
    std::memset(combat_data[a].special_bits, 0, 5);
    if (k.special != 0) Special(a, k.special);
    Place(a, 10, 10, k.facing);
    EXPECT_EQ(Move_Cost(a, k.x, k.y), k.cost) << k.special << " to " << k.x << "," << k.y;
  }
  // No cap on the distance: 91 squares to the far corner, and a turn.
  Place(a, 10, 10, 14);
  EXPECT_EQ(Move_Cost(a, 80, 67), 91 + 2 * Turning_Distance(14, Get_Facing(10, 10, 80, 67)));
}

TEST_F(GridRules, TurningTakesTheShortWayAndStopsWhenPointsRunOut) {
  EXPECT_EQ(Turning_Distance(15, 1), 2);
  EXPECT_EQ(Turning_Step(15, 1), 1);
  EXPECT_EQ(Turning_Step(1, 15), -1);
  EXPECT_EQ(Turning_Distance(0, 8), 8);
  Place(a, 10, 10, 15);
  combat_data[a].move_points = 10;
  Turn_To_Face(a, 20, 6);  // facing 1: through 0
  EXPECT_EQ(+combat_data[a].facing, 1);
  EXPECT_EQ(+combat_data[a].move_points, 6);
  Place(a, 10, 10, 0);
  combat_data[a].move_points = 1;
  Turn_To_Face(a, 10, 5);  // facing 4, asked for three.. four steps: one is paid
  EXPECT_EQ(+combat_data[a].facing, 1);
  EXPECT_EQ(+combat_data[a].move_points, 0);
  Turn_To_Face(a, 0, 10);  // no points: nothing
  EXPECT_EQ(+combat_data[a].facing, 1);
}

TEST_F(GridRules, FacingsPointAtTheTarget) {
  EXPECT_EQ(Get_Facing(0, 0, 10, 0), 0);
  EXPECT_EQ(Get_Facing(0, 0, 0, -10), 4);
  EXPECT_EQ(Get_Facing(0, 0, -10, 0), 8);
  EXPECT_EQ(Get_Facing(0, 0, 0, 10), 12);
  EXPECT_EQ(Get_Facing(0, 0, 10, -10), 2);
}

TEST_F(GridRules, SpeedFollowsTheDriveAndTractors) {
  s_combat_ship& c = combat_data[a];
  c.design_speed = 10;
  const int mx = c.system_hits_max[SYS_DRIVE];
  ASSERT_EQ(mx, 5);  // hull 1
  c.system_hits[SYS_DRIVE] = static_cast<std::int16_t>(mx);
  EXPECT_EQ(Calc_Current_Speed(a), 10);
  c.system_hits[SYS_DRIVE] = static_cast<std::int16_t>(mx / 2);
  c.retreat_state = RETREAT_ORDERED;
  EXPECT_EQ(Calc_Current_Speed(a), 0);
  EXPECT_EQ(c.retreat_state, RETREAT_NONE);  // a retreat needs speed
  c.system_hits[SYS_DRIVE] = static_cast<std::int16_t>(mx);
  // One tractor of two needed (size 1): half speed.
  combat_data[b].mounts[1].weapon = ROW_TRACTOR;
  combat_data[b].mounts[1].count = 1;
  combat_data[b].tractor_target = static_cast<std::uint8_t>(a);
  EXPECT_EQ(Calc_Current_Speed(a), 5);
  combat_data[b].mounts[1].count = 2;
  EXPECT_EQ(Calc_Current_Speed(a), 0);
  // Monsters slow in proportion.
  combat_data[b].tractor_target = NO_SLOT;
  c.owner = 12;
  c.system_hits[SYS_DRIVE] = 2;
  EXPECT_EQ(Calc_Current_Speed(a), 10 * 2 / mx);
}

// Switching a tractor mount off lets go of the held ship; its speed stays
// as the beam left it until its own turn starts.
TEST_F(GridRules, ATractorSwitchedOffFreesItsShipFromItsNextTurn) {
  s_combat_mount& m = combat_data[a].mounts[1];
  m.weapon = ROW_TRACTOR;
  m.count = 1;
  m.fire_switch = FIRE_ON;
  combat_data[b].design_speed = 10;
  combat_data[a].tractor_target = static_cast<std::uint8_t>(b);
  combat_data[b].current_speed = Calc_Current_Speed(b);
  ASSERT_EQ(+combat_data[b].current_speed, 5);
  for (int i = 0; i < MAX_COMBAT_SLOTS; ++i) ship_turn_order[i] = TURN_ORDER_SKIP;
  ship_turn_order[0] = static_cast<std::int16_t>(a);
  ship_turn_order[1] = TURN_ORDER_END;
  cur_ptr = 0;
  cur_ship = static_cast<std::int16_t>(a);
  Perform_Tactical_Command(CMD_FIRE_SWITCH, 1, 0, 0);
  EXPECT_EQ(+m.fire_switch, FIRE_SKIP_ONCE);
  EXPECT_EQ(+combat_data[a].tractor_target, NO_SLOT);
  EXPECT_EQ(+combat_data[b].current_speed, 5);
  Init_Ship_For_Start_Of_Turn(b);
  EXPECT_EQ(+combat_data[b].current_speed, 10);
}

TEST_F(GridRules, BeamModifiersAndRangeTables) {
  const struct {
    int band;
    std::uint16_t mods;
    int to_hit, pct;
  } cases[] = {
      {1, 0, 0, 100},
      {3, 0, -20, 80},
      {8, 0, -85, 35},
      {12, 0, -85, 35},  // past the last band the last band's figures
      {6, MOD_HEAVY_BIT, -20, 80 + 50},
      {3, MOD_POINT_DEFENSE_BIT, -55 + 25, 50 - 50},
      {3, MOD_NO_RANGE_DAMAGE_BIT, -20, 100},
  };
  for (const auto& k : cases) {
    int to_hit = 0, pct = 0;
    Get_Beam_Weapon_Modifiers(a, k.band, k.mods, 3, &to_hit, &pct);
    EXPECT_EQ(to_hit, k.to_hit) << k.band << " " << k.mods;
    EXPECT_EQ(pct, k.pct) << k.band << " " << k.mods;
  }
  Special(a, 25);  // the table read at a third of the band
  EXPECT_EQ(Get_Beam_Range_To_Hit_Bonus(a, 8), -10);
}

TEST_F(GridRules, DriveAndMountHits) {
  // A hull-0 drive of 2 hits struck for 5: 3 more go to the structure.
  s_combat_ship& c = combat_data[a];
  c.system_hits[SYS_DRIVE] = 2;
  int d = 5;
  const int before = c.structure_damage;
  Apply_Internal_Damage(a, &d, INTERNAL_DRIVE, 0, 0);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(c.structure_damage - before, 3);
  EXPECT_EQ(+c.current_speed, 0);
  // A mount of 3 units of 4 hits with 10 left struck for 5: the partial
  // unit of 2 goes, 3 are handed back.
  c.mounts[2].weapon = kLaser;
  c.mounts[2].count = 3;
  c.system_hits_max[SYS_MOUNT_UNIT + 2] = c.system_hits[SYS_MOUNT_UNIT + 2] = 4;
  c.system_hits_max[SYS_MOUNT_TOTAL + 2] = 12;
  c.system_hits[SYS_MOUNT_TOTAL + 2] = 10;
  d = 5;
  Apply_Internal_Damage(a, &d, INTERNAL_MOUNT, 2, 0);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(c.mounts[2].count, 2);
  EXPECT_EQ(+c.system_hits[SYS_MOUNT_TOTAL + 2], 8);
}

TEST_F(GridRules, ASpecialSlotHitToNothingMarksItsSpecialDamaged) {
  s_combat_ship& c = combat_data[a];
  Special(a, 2);
  Special(a, 9);
  Init_Internal_Space(a);
  ASSERT_EQ(Special_In_Slot(a, 1), 9);
  const int hits = c.system_hits[SYS_SPECIAL + 1];
  ASSERT_GT(hits, 0);
  int d = hits;  // exactly to 0
  Apply_Internal_Damage(a, &d, INTERNAL_SPECIAL, 1, 0);
  EXPECT_EQ(d, 0);
  EXPECT_TRUE(Special_Bit(c.damaged_specials, 9));
  EXPECT_FALSE(Does_Combat_Ship_Have_Special(a, 9));
  EXPECT_FALSE(Special_Bit(c.damaged_specials, 2));
}

TEST_F(GridRules, MissileDefenceOfSpecialsNeverStacksTo200) {
  Special(a, 38);
  Special(b, 38);
  combat_data[b].owner = 0;  // a fleet-mate with the same special
  int part = 0;
  EXPECT_EQ(Ship_Specials_Defensive_Bonus(a, 1, &part), 130);
  const int crew = Crew_Defensive_Combat_Bonus(a) / 2;
  EXPECT_EQ(Defensive_Combat_Bonus(a, 1) - crew, 130);
  std::memset(combat_data[a].special_bits, 0, 5);
  EXPECT_EQ(Defensive_Combat_Bonus(a, 1) - crew, 70);  // the fleet's share
}

TEST_F(GridRules, ToHitThresholdsOfABeamShot) {
  // Attack equal to defence, band 1: the threshold is 40; a roll of 40 does
  // the minimum; above 95 always hits.
  combat_data[a].attack_value = 0;
  combat_data[b].beam_defense = 0;
  Place(a, 10, 10, 0);
  Place(b, 12, 10, 8);
  int hits = 0, shots = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    Set_Random_Seed(static_cast<std::uint32_t>(seed));
    const int roll = static_cast<int>(Random(100));
    Set_Random_Seed(static_cast<std::uint32_t>(seed));
    int d = 0, ab = 0, back = 0;
    combat_data[b].structure_damage = 0;
    combat_data[b].armor_left = 1000;
    const int r = Fire_Beam_Weapon(a, b, kLaser, 0, 0, &d, &ab, &back);
    ++shots;
    EXPECT_EQ((r & 2) != 0, roll >= 40) << roll;
    if ((r & 2) != 0) ++hits;
  }
  EXPECT_GT(hits, 0);
  EXPECT_LT(hits, shots);
}

// A beam hit spreads its damage over the rolls from the threshold up:
// d = (spread + 1) x (roll - threshold) / (100 - threshold) + minimum, at
// most the maximum, the minimum and maximum scaled by the ordnance bonus
// (rounded). Band 1, no modifications: the threshold is 40.
TEST_F(GridRules, BeamDamageSpreadsOverTheRollsAboveTheThreshold) {
  const struct {
    int weapon, attack, ordnance, minimum, maximum;
  } cases[] = {
      {9, 0, 100, 5, 20},    // 5..20
      {9, 20, 150, 8, 30},   // (150 x 5 + 50) / 100, (150 x 20 + 50) / 100
      {3, 0, 100, 1, 4},     // 1..4
      {9, -30, 100, 5, 20},  // below the defence: rolls from 70 hit
  };
  Place(a, 10, 10, 0);
  Place(b, 12, 10, 8);
  combat_data[b].beam_defense = 0;
  const s_combat_ship target = combat_data[b];
  for (const auto& k : cases) {
    combat_data[a].attack_value = static_cast<std::int16_t>(k.attack);
    ordnance_bonus[combat_data[a].owner] = static_cast<std::int16_t>(k.ordnance);
    int hits = 0;
    for (int seed = 1; seed <= 150; ++seed) {
      Set_Random_Seed(static_cast<std::uint32_t>(seed));
      const int roll = static_cast<int>(Random(100));
      const int r = roll > 95 ? 100 : std::min(100, roll + k.attack);
      const int expected =
          r < 40 ? 0 : std::min(k.maximum, (k.maximum - k.minimum + 1) * (r - 40) / 60 + k.minimum);
      combat_data[b] = target;
      Set_Random_Seed(static_cast<std::uint32_t>(seed));
      int d = 0, absorbed = 0, back = 0;
      Fire_Beam_Weapon(a, b, k.weapon, 0, 0, &d, &absorbed, &back);
      EXPECT_EQ(d, expected) << "weapon " << k.weapon << " attack " << k.attack << " roll " << roll;
      if (d > 0) ++hits;
    }
    EXPECT_GT(hits, 0) << k.weapon;
  }
}

class PlanetRules : public TacticalTest {};

TEST_F(PlanetRules, DefenceDamageGathersUpToTheArmourOfTheBuildings) {
  const int st = fixture::Add_Star(100, 100);
  const int c = fixture::Add_Colony(1, fixture::Add_Planet(st), 3);
  colony[c].building[BUILDING_BEAM_BASE] = 1;
  colony[c].building[BUILDING_MISSILE_BASE] = 1;
  fixture::Learn(1, 191);  // armour row 2: A = 200
  Prepare_Tactical_Battle(0, 1, c);
  Load_Colony_Defense(c);
  combat_data[PLANET_SLOT].shield_facings[0] = 0;
  int d = 200;
  Apply_Damage_To_Planet(&d, 0, 0);
  EXPECT_EQ(colony[c].building[BUILDING_BEAM_BASE] + colony[c].building[BUILDING_MISSILE_BASE], 2);
  EXPECT_EQ(+combat_data[PLANET_SLOT].structure_damage, 200);
  d = 1;
  Apply_Damage_To_Planet(&d, 0, 0);
  EXPECT_EQ(colony[c].building[BUILDING_BEAM_BASE] + colony[c].building[BUILDING_MISSILE_BASE], 1);
  EXPECT_EQ(+combat_data[PLANET_SLOT].structure_damage, 1);
}

// What passes the planet's shield strikes its defence buildings: doubled by
// a structure weapon, not at all by a systems-only weapon.
TEST_F(PlanetRules, DefenceDamageByWeaponKind) {
  const int st = fixture::Add_Star(100, 100);
  const int c = fixture::Add_Colony(1, fixture::Add_Planet(st), 3);
  colony[c].building[BUILDING_BEAM_BASE] = 1;
  fixture::Learn(1, 191);  // armour row 2: A = 200
  Prepare_Tactical_Battle(0, 1, c);
  Load_Colony_Defense(c);
  const struct {
    std::uint16_t flags;
    int shield, damage, gathered, reported;
  } cases[] = {
      {0, 0, 60, 60, 60},
      {WFLAG_STRUCTURE, 0, 60, 120, 120},
      {WFLAG_STRUCTURE, 10, 60, 100, 100},
      {WFLAG_SYSTEMS_ONLY, 0, 60, 0, 0},
  };
  for (const auto& k : cases) {
    combat_data[PLANET_SLOT].structure_damage = 0;
    combat_data[PLANET_SLOT].shield_facings[0] = static_cast<std::int16_t>(k.shield);
    int d = k.damage;
    Apply_Damage_To_Planet(&d, 0, k.flags);
    EXPECT_EQ(int{combat_data[PLANET_SLOT].structure_damage}, k.gathered) << k.flags;
    EXPECT_EQ(d, k.reported) << k.flags;
    EXPECT_EQ(colony[c].building[BUILDING_BEAM_BASE], 1);
  }
}

TEST_F(PlanetRules, BiologicalWeaponsAgainstTheStrongestShieldDoNothing) {
  const int st = fixture::Add_Star(100, 100);
  const int c = fixture::Add_Colony(1, fixture::Add_Planet(st), 3);
  colony[c].building[BUILDING_PLANETARY_SHIELD_3] = 1;
  Prepare_Tactical_Battle(0, 1, c);
  Load_Colony_Defense(c);
  int d = 100;
  EXPECT_EQ(Apply_Damage_To_Planet(&d, 0, WFLAG_BIOLOGICAL), 0);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(bio_weapon_flag, 1);
  EXPECT_EQ(colony[c].population, 3);
}

// A watcher rolls for opportunity fire whenever a step brings the mover no
// farther than 8 bands and no farther away, whatever its watch range (a
// range of none never fires); a step away draws nothing; a step into the
// watch range of 1 is fired on for certain.
TEST_F(GridRules, OpportunityFireRollsForEveryWatcherTheStepComesCloserTo) {
  struct Case {
    int watch;
    int from_x, to_x;
    int draws;  // -1: fired, so more than the roll
  };
  const Case cases[] = {
      {255, 14, 15, 1},
      {255, 15, 14, 0},
      {24, 15, 14, 0},
      {1, 16, 17, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.watch * 1000 + k.from_x * 10 + k.to_x);
    Place(b, 20, 10, 8);
    Place(a, k.to_x, 10, 0);
    combat_data[b].defense_range = static_cast<std::uint8_t>(k.watch);
    combat_data[b].mounts[0].shots_left = 2;
    Set_Random_Seed(4321);
    std::uint32_t expected = 4321;
    for (int i = 0; i < std::max(k.draws, 0); ++i) {
      Random(100);
      expected = Get_Random_Seed();
    }
    Set_Random_Seed(4321);
    Defensive_Fire_Check(a, 20 * k.to_x, 200, 20 * k.from_x, 200);
    if (k.draws >= 0) {
      EXPECT_EQ(Get_Random_Seed(), expected);
      EXPECT_EQ(int{combat_data[b].mounts[0].shots_left}, 2);
    } else {
      EXPECT_LT(int{combat_data[b].mounts[0].shots_left}, 2);
    }
  }
}

// A ship's watch range is measured against the enemies in the battle: a
// captured ship beside it, out of action, counts for nothing; an enemy
// planet counts.
TEST_F(GridRules, AWatchRangeLeavesCapturedShipsOut) {
  Place(a, 10, 10, 0);
  Place(b, 12, 10, 8);
  combat_data[a].mounts[0].shots_left = 2;
  combat_data[b].current_speed = Calc_Current_Speed(b);
  const int near = std::max(1, Move_Cost(b, 10, 10) - Calc_Current_Speed(b));
  ASSERT_LT(near, 24);
  const struct { int captured, range; } cases[] = {{0, near}, {1, 24}};
  for (const auto& k : cases) {
    combat_data[b].captured = static_cast<std::uint8_t>(k.captured);
    EXPECT_EQ(int{Max_Defensive_Fire_Range(a)}, k.range) << k.captured;
  }
  // An enemy planet in the battle is watched like any other enemy.
  s_combat_ship& planet = combat_data[PLANET_SLOT];
  planet.status = COMBATANT_IN_BATTLE;
  planet.owner = 1;
  planet.grid_x = 10;
  planet.grid_y = 14;
  EXPECT_EQ(int{Max_Defensive_Fire_Range(a)}, std::max(1, int{Move_Cost(PLANET_SLOT, 10, 10)}));
  planet.owner = 0;
  EXPECT_EQ(int{Max_Defensive_Fire_Range(a)}, 24);
}

// A raiding marine's roll is the raider's draw less the defender's, drawn in
// that order: a seed whose first draw beats the second by more than 50 and
// the difference of the strengths costs the defenders one and the raiders
// none (drawn the other way round it would cost the raiders one).
TEST_F(GridRules, ARaidersRollIsDrawnBeforeTheDefenders) {
  Place(b, 12, 10, 8);
  s_combat_ship& t = combat_data[b];
  std::memset(t.system_hits, 0, sizeof t.system_hits);
  s_ground_combat_info ra{}, rd{};
  Get_Boarding_Info(0, 1, Get_Fleet_Commando_Bonus(0), 1, 1,
                    Get_Fleet_Commando_Bonus(1) + Get_Fleet_Security_Bonus(1), &ra, &rd);
  const int edge = std::abs(ra.strength[GROUND_INFANTRY] - rd.strength[GROUND_INFANTRY]);
  std::uint32_t seed = 0;
  for (std::uint32_t s = 1; s < 100000 && seed == 0; ++s) {
    Set_Random_Seed(s);
    const int first = static_cast<int>(Random(100));
    const int second = static_cast<int>(Random(100));
    if (first - second > 50 + edge) seed = s;
  }
  ASSERT_NE(seed, 0u);
  t.marines = 1;
  int marines = 1;
  Set_Random_Seed(seed);
  Resolve_Raid(a, b, &marines);
  EXPECT_EQ(marines, 1);
  EXPECT_EQ(int{t.marines}, 0);
}

// Ordnance that reaches a ship keeps striking it after the first hit has
// broken it up: with no systems and one point of structure left, the first
// hit and the place it lands take two rolls, and each later missile or bomb
// one roll.
TEST_F(GridRules, ArrivingOrdnanceKeepsStrikingABrokenShip) {
  struct Case {
    int row, count, attacks;
    bool resolve;  // through the group's arrival, else the bombs alone
    int draws;
  };
  const Case cases[] = {
      {ROW_BOMB_FIGHTERS, 3, 1, false, 4},
      {kMissile, 3, 0, true, 4},
      {ROW_BOMB_FIGHTERS, 1, 2, true, 3},
  };
  fighter_bomb_type[0] = kBomb;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row * 100 + k.count * 10 + k.attacks);
    s_combat_ship& t = combat_data[b];
    Place(b, 12, 10, 8);
    t.status = COMBATANT_IN_BATTLE;
    t.drive_type = 0;
    std::memset(t.system_hits, 0, sizeof t.system_hits);
    t.armor_left = 0;
    t.marines = NO_MARINES;  // no crew to lose on each point
    t.missile_defense = -100;
    t.structure_damage = static_cast<std::int16_t>(t.structure - 1);
    const int m = Next_Missile_Id();
    missile[m] = {};
    missile[m].weapon = static_cast<std::int16_t>(k.row);
    missile[m].owner = 0;
    missile[m].launcher = static_cast<std::int16_t>(a);
    missile[m].count = static_cast<std::int16_t>(k.count);
    missile[m].phase_count = static_cast<std::uint8_t>(k.attacks);
    missile[m].armed = 1;
    missile[m].target_id = static_cast<std::int16_t>(b);
    missile[m].px = 12 * 20;
    missile[m].py = 10 * 20;
    Set_Random_Seed(99);
    for (int i = 0; i < k.draws; ++i) Random(100);
    const std::uint32_t expected = Get_Random_Seed();
    Set_Random_Seed(99);
    if (k.resolve) {
      Resolve_Missile(m, 12 * 20 + 20, 10 * 20 + 20);
    } else {
      int damage = 0, absorbed = 0;
      Fire_Fighter_Bomb(m, 0, &damage, &absorbed);
      EXPECT_GE(damage, 3 * k.count);
    }
    EXPECT_NE(Is_Combat_Ship_Dead(b), 0);
    EXPECT_EQ(Get_Random_Seed(), expected);
    Kill_Missile(m);
  }
}

// A missile reaching a ship with the miss device and the cloak on draws
// both chances to be turned aside, also when the device has already turned
// it: a roll, the device's and the cloak's draws a unit.
TEST_F(GridRules, AMissileDrawsTheDevicesAndTheCloaksChanceBoth) {
  struct Case {
    bool device, cloak;
    int draws;
  };
  const Case cases[] = {{true, true, 3}, {true, false, 2}, {false, true, 2}};
  // A seed whose second draw is below 30: the device turns the unit aside.
  std::uint32_t seed = 1;
  for (;; ++seed) {
    Set_Random_Seed(seed);
    Random(100);
    if (Random(100) < 30) break;
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device * 10 + k.cloak);
    s_combat_ship& t = combat_data[b];
    Place(b, 12, 10, 8);
    for (s_combat_mount& mt : t.mounts) mt = {};  // no point defence
    t.missile_defense = 200;                      // and every unit misses
    std::memset(t.special_bits, 0, sizeof t.special_bits);
    if (k.device) Special(b, SHIP_SPECIAL_MISS_CHANCE);
    t.cloak_state = k.cloak ? CLOAK_ON : CLOAK_NONE;
    const int m = Next_Missile_Id();
    missile[m] = {};
    missile[m].weapon = kMissile;
    missile[m].owner = 0;
    missile[m].launcher = static_cast<std::int16_t>(a);
    missile[m].count = 1;
    missile[m].armed = 1;
    missile[m].target_id = static_cast<std::int16_t>(b);
    missile[m].px = 12 * 20;
    missile[m].py = 10 * 20;
    Set_Random_Seed(seed);
    for (int i = 0; i < k.draws; ++i) Random(100);
    const std::uint32_t expected = Get_Random_Seed();
    Set_Random_Seed(seed);
    Resolve_Missile(m, 12 * 20 + 20, 10 * 20 + 20);
    EXPECT_EQ(Get_Random_Seed(), expected);
    EXPECT_EQ(missile[m].weapon, 0);
    t.cloak_state = CLOAK_NONE;
  }
}

// A raiding marine that gets through makes two system hits sharing one pool
// of 50: the second is picked (a discarded roll and the weighted choice)
// also when the first spent the whole pool.
TEST_F(GridRules, ARaiderPicksTwoSystemsAlsoWhenTheFirstTakesThePool) {
  constexpr int kGroundCombatTrait = 8;  // race trait of the marines' strength
  player[0].race_specials[kGroundCombatTrait] = 127;
  player[1].race_specials[kGroundCombatTrait] = -128;
  Place(b, 12, 10, 8);
  s_combat_ship& t = combat_data[b];
  t.drive_type = 0;
  std::memset(t.system_hits, 0, sizeof t.system_hits);
  t.system_hits[SYS_COMPUTER] = 100;
  t.system_hits[SYS_SHIELD] = 100;
  t.marines = 0;
  // The marine's two rolls, the first pick of two systems of 100 hits
  // (weights 50 and 50), then the second of 50 and 100 (67 and 34).
  Set_Random_Seed(7);
  for (int i = 0; i < 5; ++i) Random(100);
  Random(101);
  const std::uint32_t expected = Get_Random_Seed();
  Set_Random_Seed(7);
  int marines = 1;
  Resolve_Raid(a, b, &marines);
  EXPECT_EQ(Get_Random_Seed(), expected);
  EXPECT_EQ(marines, 1);
  EXPECT_EQ(int{t.system_hits[SYS_COMPUTER]} + int{t.system_hits[SYS_SHIELD]}, 150);
}

// A ship caught by the black hole generator keeps the retreat it ordered
// until its own turn comes.
TEST_F(GridRules, ABlackHoleLeavesARetreatOrderStanding) {
  Place(b, 12, 10, 8);
  combat_data[a].mounts[0].weapon = ROW_BLACK_HOLE;
  combat_data[a].mounts[0].count = 1;
  combat_data[a].mounts[0].shots_left = 1;
  combat_data[b].retreat_state = RETREAT_ORDERED;
  Fire_Special_Weapon(a, 200, 200, b, 0, 0);
  EXPECT_EQ(int{combat_data[b].black_hole_turns}, 1);
  EXPECT_EQ(int{combat_data[b].black_hole_holder}, a);
  EXPECT_EQ(int{combat_data[b].retreat_state}, RETREAT_ORDERED);
}

// A group chasing another group follows it at once, with the step the
// leader took (its move points may have cut it short) and toward the point
// the leader reached before it was held back from overshooting its own.
TEST_F(GridRules, AChaserFollowsItsLeadersStepBeforeTheLeaderIsHeldBack) {
  struct Case {
    int leader_x, leader_points, aim_x, chaser_x;
    int hit, leader_after, chaser_after, chaser_points_after;
  };
  const Case cases[] = {
      {100, 5, 300, 50, 0, 105, 55, 95},     // the leader's points cut the step to 5
      {100, 100, 110, 95, 1, 107, 115, 80},  // the leader stops 3 short of its aim
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.chaser_x);
    const int m = Next_Missile_Id();
    missile[m] = {};
    missile[m].weapon = kMissile;
    missile[m].count = 1;
    missile[m].target_id = static_cast<std::int16_t>(b);
    missile[m].px = static_cast<std::int16_t>(k.leader_x);
    missile[m].py = 200;
    missile[m].move_points = static_cast<std::int16_t>(k.leader_points);
    const int c = Next_Missile_Id();
    missile[c] = {};
    missile[c].weapon = ROW_BEAM_FIGHTERS;
    missile[c].count = 4;
    missile[c].target_kind = 1;
    missile[c].target_id = static_cast<std::int16_t>(m);
    missile[c].px = static_cast<std::int16_t>(k.chaser_x);
    missile[c].py = 200;
    missile[c].move_points = 100;
    missile[c].armed = 0;  // it reaches the leader without attacking it
    EXPECT_EQ(Move_Missile(m, k.aim_x, 200, 20), k.hit);
    EXPECT_EQ(int{missile[m].px}, k.leader_after);
    EXPECT_EQ(int{missile[c].px}, k.chaser_after);
    EXPECT_EQ(int{missile[c].py}, 200);
    EXPECT_EQ(int{missile[c].move_points}, k.chaser_points_after);
    Kill_Missile(c);
    Kill_Missile(m);
  }
}

// The defender's mine net strikes the tactical battle's combatants as it
// strikes the computed battle's records: a struck combatant loses its
// shields while 150..550 points reach it; one that survives has them back,
// one that does not leaves the battle; the answer is 1 only when every one
// was destroyed.
TEST_F(GridRules, TheMineNetStrikesTheTacticalCombatants) {
  // The largest hull is always struck.
  for (int slot : {a, b}) combat_data[slot].size_class = 5;
  combat_data[a].structure = 30000;
  combat_data[b].structure = 10;
  combat_data[b].armor_left = 0;
  const int shield_a = Calc_Combat_Shield_Max(a);
  const int armor_a = combat_data[a].armor_left;
  Set_Random_Seed(5);
  EXPECT_EQ(Apply_Combat_Artemis_Net(0), 0);
  EXPECT_EQ(int{combat_data[a].status}, COMBATANT_IN_BATTLE);
  EXPECT_TRUE(combat_data[a].armor_left < armor_a || combat_data[a].structure_damage > 0);
  for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) {
    const int facing = combat_data[a].shield_facings[f];
    EXPECT_EQ(facing, shield_a);
  }
  EXPECT_EQ(int{combat_data[b].status}, COMBATANT_GONE);
  // Every combatant destroyed: 1.
  combat_data[a].structure = 10;
  combat_data[a].structure_damage = 0;
  combat_data[a].armor_left = 0;
  combat_data[b].status = COMBATANT_IN_BATTLE;
  combat_data[b].structure_damage = 0;
  EXPECT_EQ(Apply_Combat_Artemis_Net(0), 1);
  EXPECT_EQ(int{combat_data[a].status}, COMBATANT_GONE);
}

// The end of a phase closes the turns of the ships that acted in it: in the
// second phase, only those of the side that act twice. A deep cloak counts
// down once a combat turn however many of its side's ships act twice.
TEST_F(GridRules, ASecondPhaseEndsOnlyTheTurnsOfTheShipsActingInIt) {
  const int twice = Ship_Acting_Twice();
  // The cloaked ship has nothing to fire and the enemy is far off: only the
  // phases change its cloak.
  combat_data[a].mounts[0] = {};
  combat_data[a].cloak_state = CLOAK_DEEP;
  combat_data[a].cloak_countdown = CLOAK_DEEP_COUNTDOWN;
  combat_data[twice].mounts[0] = {};
  combat_data[twice].absorbed_energy = 0;
  Do_Combat_Turn(0, 0);
  EXPECT_EQ(+combat_data[a].cloak_countdown, CLOAK_DEEP_COUNTDOWN - 1);
  combat_data[a].absorbed_energy = 7;
  Do_Combat_Turn(0, 1);
  EXPECT_EQ(+combat_data[a].cloak_countdown, CLOAK_DEEP_COUNTDOWN - 1);
  EXPECT_EQ(int{combat_data[a].absorbed_energy}, 7);
  EXPECT_EQ(+combat_data[a].cloak_state, CLOAK_DEEP);
}

// A ship that has acted comes back when the side selects it in a phase it
// acts in: in the first phase the ship that acts twice selects the one that
// is done, which acts again before the phase goes back to it; in the second
// phase the other ship has no part and the selection is refused.
TEST_F(GridRules, AShipThatHasActedIsSelectedAgainOnlyInAPhaseItActsIn) {
  const int twice = Ship_Acting_Twice();
  static int twice_slot, once_slot;
  static bool selected;
  static std::vector<int> asked;
  twice_slot = twice;
  once_slot = a;
  tactical_commander = [](int slot, s_tactical_action* act) {
    asked.push_back(slot);
    *act = {};
    act->code = CMD_DONE;
    if (slot == twice_slot && !selected) {
      selected = true;
      act->code = CMD_SELECT;
      act->arg1 = static_cast<std::int16_t>(once_slot);
    }
    return true;
  };
  const struct {
    int phase;
    std::vector<int> asked;
  } phases[] = {{0, {a, twice, a, twice}}, {1, {twice, twice}}};
  for (const auto& k : phases) {
    SCOPED_TRACE(k.phase);
    selected = false;
    asked.clear();
    Do_Combat_Turn(0, k.phase);
    EXPECT_EQ(asked, k.asked);
  }
}

}  // namespace
