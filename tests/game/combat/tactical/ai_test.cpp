// The computer commander: battles it fights on both sides end, keep the
// records sound after every command and replay from their logs; its
// estimates, target values, moves, modes, retreat, boarding, stasis and
// self-destruct choices on small layouts.
#include "game/combat/tactical/ai/ai.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/special/random.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/ships/special_ids.h"
#include "game/model/ships/structure.h"
#include "game/services/diplomacy.h"
#include "tests/game/combat/tactical/tactical_fixture.h"

namespace {

using namespace tactical_test;

struct Battle_Case {
  const char* name;
  int attacker_weapon[3];
  int defender_weapon[2];
  bool station;
  std::uint32_t seed;
  int ai_retreat;
};

class ComputerBattleTest : public TacticalTest, public ::testing::WithParamInterface<Battle_Case> {
 protected:
  int st = -1, col = -1;
  std::vector<std::int16_t> attackers, defenders;

  void Build(const Battle_Case& b) {
    fixture::New_Galaxy(2);
    fixture::Meet(0, 1);
    player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
    st = fixture::Add_Star(100, 100);
    col = fixture::Add_Colony(1, fixture::Add_Planet(st), 4);
    colony[col].building[BUILDING_BEAM_BASE] = 1;
    colony[col].building[BUILDING_MISSILE_BASE] = 1;
    if (b.station) colony[col].building[BUILDING_STAR_BASE] = 1;
    fixture::Learn(1, weapons[kLaser].application);
    fixture::Learn(1, weapons[kMissile].application);
    attackers.clear();
    defenders.clear();
    const int hulls[3] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
      const int w = b.attacker_weapon[i];
      attackers.push_back(static_cast<std::int16_t>(Warship(0, st, hulls[i], w,
                                                            w == kBomb      ? 4
                                                            : w == kMissile ? 4
                                                                            : 10,
                                                            8, 1)));
    }
    for (int i = 0; i < 2; ++i) {
      const int w = b.defender_weapon[i];
      defenders.push_back(static_cast<std::int16_t>(Warship(1, st, 2 - i, w, 5, 6, 1)));
    }
    Set_Random_Seed(b.seed);
  }
  int Fight(const Battle_Case& b) {
    return Tactical_Combat(attackers.data(), static_cast<int>(attackers.size()), defenders.data(),
                           static_cast<int>(defenders.size()), st, col, b.ai_retreat);
  }
};

TEST_P(ComputerBattleTest, EndsKeepsTheRecordsSoundAndReplays) {
  const Battle_Case& b = GetParam();
  Build(b);
  First_Fault().clear();
  tactical_command_observer = Check_After_Command;
  const int result = Fight(b);
  EXPECT_EQ(First_Fault(), "");
  EXPECT_LE(combat_turn, TACTICAL_TURN_LIMIT + 2);
  ASSERT_FALSE(tactical_log.empty());
  for (const s_tactical_action& a : tactical_log) EXPECT_EQ(a.code, CMD_COMPUTER);
  const std::vector<s_tactical_action> log = tactical_log;
  const std::uint32_t battle = Tactical_Battle_Digest();
  const std::uint32_t ships = Ships_Digest();
  // Somebody fought: a combatant was hurt or left.
  bool fought = false;
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    fought = fought || c.status != COMBATANT_IN_BATTLE || c.structure_damage > 0 ||
             (s != PLANET_SLOT && c.armor_left < Get_Ship_Armor_Hits(c.game_ship));
  }
  EXPECT_TRUE(fought);

  // From its log alone.
  Build(b);
  tactical_command_observer = nullptr;
  Clear_Tactical_Log();
  tactical_script = log;
  tactical_script_next = 0;
  EXPECT_EQ(Fight(b), result);
  EXPECT_EQ(Tactical_Battle_Digest(), battle);
  EXPECT_EQ(Ships_Digest(), ships);
  EXPECT_EQ(tactical_log.size(), log.size());

  // And fought again by the computer in the same process.
  Build(b);
  tactical_script.clear();
  tactical_script_next = 0;
  EXPECT_EQ(Fight(b), result);
  EXPECT_EQ(Tactical_Battle_Digest(), battle);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ComputerBattleTest,
    ::testing::Values(
        Battle_Case{"Beams", {kLaser, kLaser, kBomb}, {kLaser, kLaser}, true, 4242, 0},
        Battle_Case{"Missiles", {kMissile, kLaser, kBomb}, {kMissile, kLaser}, true, 17, 0},
        Battle_Case{"MayRetreat", {kLaser, kMissile, kBomb}, {kLaser, kLaser}, false, 99, 1},
        Battle_Case{"NoStation", {kLaser, kLaser, kLaser}, {kMissile, kMissile}, false, 5, 0}),
    [](const ::testing::TestParamInfo<Battle_Case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

class Choices : public TacticalTest {
 protected:
  // Slot 1 of player 0 at (10,10), slot 2 of player 1 at (40,40).
  int a = 1, b = 2, st = -1;
  void SetUp() override {
    TacticalTest::SetUp();
    st = fixture::Add_Star(100, 100);
    Prepare_Tactical_Battle(0, 1, -1);
    Load_Colony_Defense(-1);
    Add(0, 10, 10);
    Add(1, 40, 40);
  }
  int Add(int owner, int x, int y, int hull = 1, int weapon = kLaser, int count = 2) {
    const int slot = Next_Combat_Slot();
    Load_Combat_Ship(Warship(owner, st, hull, weapon, count), slot);
    Place(slot, x, y);
    return slot;
  }
  void Place(int slot, int x, int y) {
    combat_data[slot].grid_x = static_cast<std::uint8_t>(x);
    combat_data[slot].grid_y = static_cast<std::uint8_t>(y);
  }
  void Special(int slot, int n) { Set_Special_Bit(combat_data[slot].special_bits, n, true); }
  int Group(int owner, int launcher, int weapon, int count, int x, int y, int target) {
    const int m = Next_Missile_Id();
    missile[m] = {};
    missile[m].weapon = static_cast<std::int16_t>(weapon);
    missile[m].owner = static_cast<std::int16_t>(owner);
    missile[m].launcher = static_cast<std::int16_t>(launcher);
    missile[m].count = static_cast<std::int16_t>(count);
    missile[m].px = static_cast<std::int16_t>(x * COMBAT_SQUARE_PIXELS);
    missile[m].py = static_cast<std::int16_t>(y * COMBAT_SQUARE_PIXELS);
    missile[m].target_id = static_cast<std::int16_t>(target);
    return m;
  }
};

TEST_F(Choices, EstimatesAndTargetValues) {
  // A beam estimate is in whole points (hundredths rounded up), at most
  // every beam's full damage.
  const int e = Expected_Weapon_Damage(a, 0, b, 0, 0);
  EXPECT_GT(e, 0);
  EXPECT_LE(e, 2 * weapons[kLaser].max_damage);
  // Missile defence less the launcher's guidance.
  const int d = weapons[kMissile].max_damage;
  combat_data[b].missile_defense = 50;
  const struct {
    int owner, guidance_app, defence_left;
  } missiles[] = {{0, 0, 50}, {0, 181, 30}, {0, 116, 10}, {0, 160, 0}, {8, 0, 10}};
  for (const auto& k : missiles) {
    if (k.guidance_app != 0) fixture::Learn(0, k.guidance_app);
    EXPECT_EQ(Expected_Missile_Damage(b, kMissile, 10, 0, k.owner),
              (100 - k.defence_left) * (d * 10) / 100)
        << k.owner << " " << k.guidance_app;
  }
  // Values: a target in stasis, and one the mounts cannot hurt.
  EXPECT_GT(Target_Ship_Value(a, b, 0), VALUE_FLOOR);
  combat_data[b].stasis_holder = static_cast<std::uint8_t>(a);
  EXPECT_EQ(Target_Ship_Value(a, b, 0), VALUE_IN_STASIS);
  EXPECT_EQ(Select_Ship_To_Target(a), -1);
  combat_data[b].stasis_holder = NO_SLOT;
  combat_data[a].mounts[0].weapon = 0;
  EXPECT_EQ(Target_Ship_Value(a, b, 0), VALUE_NO_DAMAGE);
  EXPECT_EQ(Select_Ship_To_Target(a), -1);
}

// A target that takes a quarter of every hit has a beam's estimate
// quartered in hundredths of a point, before it is rounded up to whole
// points.
TEST_F(Choices, AQuarteredBeamEstimateIsRoundedUpAfterTheQuartering) {
  ordnance_bonus[0] = 100;
  combat_data[a].attack_value = 300;  // every roll hits for the laser's full 6
  combat_data[b].beam_defense = 0;
  combat_data[b].system_hits[SYS_SHIELD] = 0;
  const struct { int count, whole, quartered; } cases[] = {{1, 6, 2}, {2, 12, 3}, {3, 18, 5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.count);
    combat_data[a].mounts[0].count = static_cast<std::uint8_t>(k.count);
    std::memset(combat_data[b].special_bits, 0, sizeof combat_data[b].special_bits);
    EXPECT_EQ(Expected_Weapon_Damage(a, 0, b, 0, 0), k.whole);
    Special(b, SHIP_SPECIAL_QUARTER_DAMAGE);
    EXPECT_EQ(Expected_Weapon_Damage(a, 0, b, 0, 0), k.quartered);
  }
}

TEST_F(Choices, ThePlanetIsOnlyTheAttackersLastTarget) {
  fixture::New_Galaxy(2);
  st = fixture::Add_Star(100, 100);
  const int col = fixture::Add_Colony(1, fixture::Add_Planet(st), 4);
  colony[col].building[BUILDING_BEAM_BASE] = 1;
  Prepare_Tactical_Battle(0, 1, col);
  Load_Colony_Defense(col);
  a = Add(0, 10, 10);
  b = Add(1, 40, 40);
  EXPECT_EQ(Choose_Target(a), b);
  EXPECT_EQ(Choose_Target(b), a);
  combat_data[b].status = COMBATANT_GONE;
  EXPECT_EQ(Choose_Target(a), PLANET_SLOT);
  combat_data[a].status = COMBATANT_GONE;
  const int c = Add(1, 30, 30);
  EXPECT_EQ(Choose_Target(c), -1);  // the defender has no planet to aim at
  // At the attackers' home there is no colony, but the home planet is there
  // to aim at; elsewhere a battle without a colony has none.
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home);
    Prepare_Tactical_Battle(0, OWNER_ZIRODOZ, -1);
    if (home) {
      Load_Zirodoz_Planet();
    } else {
      Load_Colony_Defense(-1);
    }
    a = Add(0, 10, 10);
    b = Add(OWNER_ZIRODOZ, 40, 40);
    combat_data[b].status = COMBATANT_GONE;
    EXPECT_EQ(Choose_Target(a), home ? PLANET_SLOT : -1);
  }
}

TEST_F(Choices, AMoveListsAtMostTwentyEquallyGoodSquares) {
  std::int16_t xs[MAX_MOVE_CHOICES], ys[MAX_MOVE_CHOICES];
  int count = 0, best = 30;
  // Class 1 prefers 15 squares: 40 squares off is 25 past it.
  for (int i = 0; i < 25; ++i)
    best = Evaluate_Possible_Move(40, i, 0, RANGE_CLASS_MEDIUM, &count, xs, ys, best);
  EXPECT_EQ(best, 25);
  EXPECT_EQ(count, MAX_MOVE_CHOICES);
  EXPECT_EQ(xs[19], 19);
  best = Evaluate_Possible_Move(10, 70, 1, RANGE_CLASS_MEDIUM, &count, xs, ys, best);  // too close
  EXPECT_EQ(best, 25);
  best = Evaluate_Possible_Move(20, 60, 2, RANGE_CLASS_MEDIUM, &count, xs, ys, best);
  EXPECT_EQ(best, 5);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(xs[0], 60);
  // A ship already within its distance stays and still turns to face.
  Place(b, 12, 10);
  combat_data[a].move_points = 10;
  combat_data[a].facing = 2;
  cur_ship = static_cast<std::int16_t>(a);
  Assign_Combat_Grids(a);
  combat_data[a].defense_range = RANGE_CLASS_SHORT;
  player_mode[0] = MODE_CLOSE_IN;
  EXPECT_EQ(Auto_Move_Ship(a, b), 0);
  EXPECT_EQ(+combat_data[a].grid_x, 10);
  EXPECT_EQ(+combat_data[a].facing, Get_Facing(10, 10, 12, 10));
  // Far off, it closes in to its distance.
  Place(b, 40, 10);
  combat_data[a].move_points = 10;
  Assign_Combat_Grids(a);
  EXPECT_EQ(Auto_Move_Ship(a, b), 1);
  EXPECT_GT(+combat_data[a].grid_x, 10);
  // Holding, it does not.
  const int x = combat_data[a].grid_x;
  combat_data[a].move_points = 10;
  Assign_Combat_Grids(a);
  player_mode[0] = MODE_HOLD;
  EXPECT_EQ(Auto_Move_Ship(a, b), 0);
  EXPECT_EQ(+combat_data[a].grid_x, x);
}

TEST_F(Choices, TheModeOfASide) {
  const struct {
    const char* name;
    int side, present, my_weapon, my_count, my_beams, enemy_count;
    std::uint8_t mode;
  } cases[] = {
      {"more beams close in", 0, MODE_HOLD, kLaser, 10, 0, 2, MODE_CLOSE_IN},
      {"even beams close in on ships", 0, MODE_HOLD, kLaser, 2, 0, 2, MODE_CLOSE_IN_SHIPS},
      // Better missiles (the enemy has none): what the enemy's point
      // defence leaves of the other side's beams decides.
      {"attacker with missiles and beams", 0, MODE_HOLD, kMissile, 10, 10, 2, MODE_CLOSE_IN},
      {"defender with missiles and beams holds", 1, MODE_HOLD, kMissile, 10, 10, 2, MODE_HOLD},
      {"missiles alone hold for ships", 0, MODE_HOLD, kMissile, 10, 0, 2, MODE_HOLD_SHIPS},
      {"outgunned beams hold for ships", 0, MODE_HOLD, kMissile, 10, 4, 20, MODE_HOLD_SHIPS},
      {"already closing in weighs beams", 0, MODE_CLOSE_IN, kMissile, 10, 0, 2,
       MODE_CLOSE_IN_SHIPS},
  };
  for (const auto& k : cases) {
    const int me = k.side == 0 ? a : b, en = k.side == 0 ? b : a;
    combat_data[me].mounts[0].weapon = static_cast<std::int16_t>(k.my_weapon);
    combat_data[me].mounts[0].count = static_cast<std::uint8_t>(k.my_count);
    combat_data[me].mounts[0].ammo = k.my_weapon == kMissile ? 5 : -1;
    combat_data[me].mounts[1] = combat_data[en].mounts[0];
    combat_data[me].mounts[1].weapon = k.my_beams > 0 ? kLaser : 0;
    combat_data[me].mounts[1].count = static_cast<std::uint8_t>(k.my_beams);
    combat_data[en].mounts[0].weapon = kLaser;
    combat_data[en].mounts[0].ammo = -1;
    combat_data[en].mounts[0].count = static_cast<std::uint8_t>(k.enemy_count);
    combat_data[en].mounts[1] = {};
    player_mode[k.side] = static_cast<std::uint8_t>(k.present);
    EXPECT_EQ(+Get_Player_Mode(k.side), +k.mode) << k.name;
  }
}

TEST_F(Choices, RetreatWeighsWhatEachSideWouldDeal) {
  ai_retreat_flag = 1;
  // Player 1 is a computer; outgunned ten to one it leaves.
  combat_data[a].mounts[0].count = 20;
  combat_data[b].mounts[0].count = 1;
  EXPECT_TRUE(Retreat_Check(1));
  EXPECT_FALSE(Retreat_Check(0));  // a human side never
  ai_retreat_flag = 0;
  EXPECT_FALSE(Retreat_Check(1));
  ai_retreat_flag = 1;
  // With no enemy left at all it stays, unless it has nothing left either.
  combat_data[a].status = COMBATANT_GONE;
  EXPECT_FALSE(Retreat_Check(1));
  combat_data[b].status = COMBATANT_GONE;
  EXPECT_TRUE(Retreat_Check(1));
}

TEST_F(Choices, SelfDestructScores) {
  // Slot 2 cannot move; enemy missiles beside it make its score.
  const struct {
    int missiles, speed;
    bool always, never;
  } cases[] = {{1, 0, false, true}, {101, 0, true, false}, {101, 3, false, true}};
  for (const auto& k : cases) {
    for (int m = 0; m < MAX_MISSILES; ++m) missile[m] = {};
    Group(0, a, kMissile, k.missiles, 40, 40, b);
    combat_data[b].current_speed = static_cast<std::int16_t>(k.speed);
    int fired = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      Set_Random_Seed(seed);
      fired += Ai_Self_Destruct_Check(b) ? 1 : 0;
    }
    if (k.always) {
      EXPECT_EQ(fired, 40) << k.missiles;
    }
    if (k.never) {
      EXPECT_EQ(fired, 0) << k.missiles << " speed " << k.speed;
    }
  }
}

TEST_F(Choices, BoardingRaidOrCapture) {
  Place(b, 11, 10);
  combat_data[b].system_hits[SYS_DRIVE] = 0;  // it cannot get away
  combat_data[b].current_speed = 0;
  cur_ship = static_cast<std::int16_t>(a);
  combat_data[a].marines = 10;
  combat_data[b].marines = 10;
  const int even = Boarding_Action_Type(a, b);
  EXPECT_NE(even, BOARD_NONE);
  // Fewer marines than the target's: a raid at most.
  combat_data[a].marines = 4;
  EXPECT_EQ(Boarding_Action_Type(a, b), even == BOARD_NONE ? BOARD_NONE : BOARD_RAID);
  // A race that uses captured ships always captures.
  player[0].race_specials[25] = 1;
  EXPECT_EQ(Boarding_Action_Type(a, b), BOARD_CAPTURE);
  // None: a target that can move away, no marines (255 is none), or a
  // boarding already made this turn.
  combat_data[b].system_hits[SYS_DRIVE] = combat_data[b].system_hits_max[SYS_DRIVE];
  EXPECT_EQ(Boarding_Action_Type(a, b), BOARD_NONE);
  combat_data[b].system_hits[SYS_DRIVE] = 0;
  combat_data[a].marines = NO_MARINES;
  EXPECT_EQ(Boarding_Action_Type(a, b), BOARD_NONE);
  combat_data[a].marines = 4;
  combat_data[a].turn_flags |= TURN_BOARDED;
  EXPECT_EQ(Boarding_Action_Type(a, b), BOARD_NONE);
  EXPECT_EQ(Boarding_Action_Type(a, -1), BOARD_NONE);
}

// The computer marks the target of its capture as being taken: a capture
// that fails leaves the mark (the ship is then no longer repaired), one that
// succeeds clears it.
TEST_F(Choices, TheTargetOfAComputerCaptureIsMarked) {
  Place(b, 11, 10);
  combat_data[b].current_speed = 0;
  cur_ship = static_cast<std::int16_t>(a);
  Special(b, SHIP_SPECIAL_REPAIR);
  combat_data[a].marines = 2;
  combat_data[b].marines = 60;
  Resolve_Ai_Boarding(a, b, BOARD_CAPTURE);
  EXPECT_EQ(int{combat_data[b].owner}, 1);
  EXPECT_NE(int{combat_data[b].turn_flags} & TURN_BEING_CAPTURED, 0);
  combat_data[b].structure_damage = 10;
  Repair_All_Combat_Ships();
  EXPECT_EQ(int{combat_data[b].structure_damage}, 10);
  // Nobody aboard to hold it: taken, and the mark goes.
  combat_data[a].turn_flags = 0;
  combat_data[a].marines = 2;
  combat_data[b].marines = 0;
  Resolve_Ai_Boarding(a, b, BOARD_CAPTURE);
  EXPECT_EQ(int{combat_data[b].owner}, 0);
  EXPECT_EQ(int{combat_data[b].turn_flags} & TURN_BEING_CAPTURED, 0);
}

TEST_F(Choices, WithEveryEnemyHeldTheSmallestIsFreed) {
  const int big = b;
  const int small1 = Add(1, 50, 50, 0);
  const int small2 = Add(1, 60, 50, 0);
  for (int s : {big, small1, small2}) combat_data[s].stasis_holder = static_cast<std::uint8_t>(a);
  EXPECT_EQ(Ai_Stasis_Check(0), 0);
  EXPECT_FALSE(Ship_Is_In_Stasis(small1));
  EXPECT_TRUE(Ship_Is_In_Stasis(small2));
  EXPECT_TRUE(Ship_Is_In_Stasis(big));
  EXPECT_EQ(Ai_Stasis_Check(0), 1);
  EXPECT_TRUE(Ship_Is_In_Stasis(small2));
}

// The free enemy falls to the first shots while the other is held: the held
// one is freed at once, and the shots still to come go to it.
TEST_F(Choices, AShipFreedFromStasisMidTurnIsFiredOnThatTurn) {
  const int held = Add(1, 12, 10);
  combat_data[held].stasis_holder = static_cast<std::uint8_t>(a);
  Place(b, 11, 10);
  combat_data[b].armor_left = 0;
  combat_data[b].structure_damage = static_cast<std::int16_t>(combat_data[b].structure - 1);
  combat_data[a].attack_value = 250;  // every shot hits
  combat_data[a].move_points = 0;     // one pass of moving and firing
  const int armor = combat_data[held].armor_left;
  Do_Auto_Ship_Turn(a);
  ASSERT_NE(+combat_data[b].status, +COMBATANT_IN_BATTLE);
  EXPECT_FALSE(Ship_Is_In_Stasis(held));
  EXPECT_TRUE(combat_data[held].armor_left < armor || combat_data[held].structure_damage > 0);
}

TEST_F(Choices, SphereMountsWaitForSafety) {
  combat_data[a].mounts[0].weapon = ROW_SPHERE_1;
  combat_data[a].mounts[0].count = 1;
  combat_data[a].mounts[0].shots_left = 1;
  // A friend beside it: unsafe.
  const int f = Add(0, 11, 11);
  EXPECT_FALSE(Safe_To_Fire_Sphere_Weapon(a));
  Place(f, 60, 60);
  EXPECT_TRUE(Safe_To_Fire_Sphere_Weapon(a));
}

}  // namespace

namespace {

class AutoCombat : public Choices {};

TEST_F(AutoCombat, TheButtonHandsTheSideBack) {
  const struct {
    int acting_owner, player_num, game;
    int cleared_side;
    bool auto_off;
  } cases[] = {
      {0, 0, 0, 0, true},   // the attacker at its own machine
      {1, 1, 0, 1, true},   // the defender at its own machine
      {0, 1, 2, 1, false},  // the attacker seen from the defender's machine
      {1, 0, 2, 0, false},  // the defender seen from the attacker's machine
      {1, 0, 1, 1, true},   // a game shared at one machine
  };
  for (const auto& k : cases) {
    auto_combat_flag[0] = auto_combat_flag[1] = 1;
    auto_combat = 1;
    super_fast_flag = 1;
    PLAYER_NUM = static_cast<std::int16_t>(k.player_num);
    game_type = static_cast<std::uint8_t>(k.game);
    cur_ship = static_cast<std::int16_t>(k.acting_owner == 0 ? a : b);
    Toggle_Auto_Combat_Flags();
    EXPECT_EQ(auto_combat_flag[k.cleared_side], 0) << k.acting_owner << " " << k.player_num;
    EXPECT_EQ(auto_combat_flag[1 - k.cleared_side], 1) << k.acting_owner << " " << k.player_num;
    EXPECT_EQ(auto_combat, k.auto_off ? 0 : 1);
    EXPECT_EQ(super_fast_flag, 0);
  }
}

}  // namespace
