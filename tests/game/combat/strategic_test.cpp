// The computed battle: hand-worked duels, the 50-turn limit, the guardian,
// the mine net, per-ship special bonuses, damage and colony defences, write-
// back of damage and officers, stations and the result text.
#include "game/combat/strategic/strategic.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/special/random.h"
#include "game/model/access/planets.h"
#include "game/model/colony/building_ids.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/service_log.h"
#include "game/model/techdata.h"
#include "game/services/mainscreen.h"
#include "tests/game/combat/combat_fixture.h"

namespace {

using namespace fixture;
using combat_test::CombatTest;

constexpr int kComputer5App = 110;  // attack 125: every beam hits
constexpr int kBeam10App = 54;      // 40 damage, always
constexpr int kShield5App = 37;     // absorbs 10 of every hit
constexpr int kArmor5App = 2;       // hit points times 8
constexpr int kRepairApp = 4;
constexpr int kRescueApp = 179;

// Builds the column code that the result text puts before each cell: the byte 0x07, 'X', the
// column and a full stop, so At(35) gives "\x07X35.".
std::string At(int x) {
  return "\x07X" + std::to_string(x) + ".";
}

class StrategicCombatTest : public CombatTest {
 protected:
  // Strategic_Combat writes the battle's heading here and its result text into the buffer below;
  // both are read only after Fight returns.
  char title[100] = {};
  char text[1000] = {};
  // Returns 1 when the attackers win and -1 when the defenders keep the field, as the tests below
  // check; c is the colony index, and its default of -1 is the value the other tests use for no
  // colony.
  std::int16_t Fight(std::int16_t* a, int na, std::int16_t* d, int nd, int s, int c = -1) {
    return Strategic_Combat(a, na, d, nd, s, c, title, text);
  }
};

TEST_F(StrategicCombatTest, HandWorkedDuelAndItsReport) {
  const int s = Add_Star(100, 100, "Vega");
  Learn(0, kComputer5App);
  Learn(0, kBeam10App);
  std::int16_t a = static_cast<std::int16_t>(Add_Ship(0, s, 1));
  // The attacker gets hull 1 and the defender hull 0, the smallest.
  std::int16_t d = static_cast<std::int16_t>(Add_Ship(1, s, 0));
  // Turns 1 and 2: neither hull carries missiles. Turn 3: the attacker's
  // first beam (40 against 4 hit points) destroys the defender, whose dying
  // shot cannot sink a 15-point hull.
  EXPECT_EQ(Fight(&a, 1, &d, 1, s), 1);
  EXPECT_EQ(+(combat_turn), 3);
  EXPECT_EQ(ship[d].status, SHIP_FREE);
  EXPECT_EQ(ship[a].status, SHIP_AT_STAR);
  // The defender's dying shot may still land, so only an upper bound on the attacker's damage is
  // checked.
  EXPECT_LE(+(ship[a].structure_damage), 4);
  EXPECT_STREQ(title, "Battle at Vega");
  // Each row has the attacker's ships and losses at columns 18 and 80, the hull name at 120, and
  // the defender's ships and losses at 250 and 312, with "-" for none. Hull 0 has one defender
  // ship, lost; hull 1 has one attacker ship, not lost.
  const std::string expected = At(35) + "Race 0" + At(255) + "Race 1\n" + "Ships\x07X+25.Lost" +
                               At(227) + "Ships\x07X+21.Lost\n" + At(18) + "-" + At(80) + "-" +
                               At(120) + hull_data[0].name + At(250) + "1" + At(312) + "1\n" +
                               At(18) + "1" + At(80) + "-" + At(120) + hull_data[1].name + At(250) +
                               "-" + At(312) + "-\n" +
                               "\n\n\x1a"
                               "2" +
                               "The attackers won the battle.";
  EXPECT_EQ(std::string(text), expected);
}

TEST_F(StrategicCombatTest, FiftyTurnsWithoutADecisionGoToTheDefender) {
  const int s = Add_Star(100, 100);
  Learn(0, kShield5App);
  Learn(1, kShield5App);
  std::int16_t a = static_cast<std::int16_t>(Add_Ship(0, s, 0));
  std::int16_t d = static_cast<std::int16_t>(Add_Ship(1, s, 0));
  // Both sides have shields and the smallest hulls, so neither side decides the battle; it runs to
  // MAX_COMBAT_TURNS and the result falls to the defender as -1.
  EXPECT_EQ(Fight(&a, 1, &d, 1, s), -1);
  EXPECT_EQ(+(combat_turn), MAX_COMBAT_TURNS);
  EXPECT_EQ(ship[a].status, SHIP_AT_STAR);
  EXPECT_EQ(ship[d].status, SHIP_AT_STAR);
  EXPECT_NE(std::string(text).find("The defenders held."), std::string::npos);
}

TEST_F(StrategicCombatTest, TheGuardianBeatsMonstersAndTheAttackersAtOnce) {
  const int s = Add_Star(100, 100);
  std::int16_t guardian = static_cast<std::int16_t>(Add_Ship(OWNER_GUARDIAN, s, 5));
  std::int16_t monster = static_cast<std::int16_t>(Add_Ship(OWNER_AMOEBA, s, 3));
  // As the attacker, the guardian destroys the amoeba; it keeps whatever damage it took into the
  // second fight.
  EXPECT_EQ(Fight(&guardian, 1, &monster, 1, s), 1);
  EXPECT_EQ(ship[monster].status, SHIP_FREE);
  std::int16_t raider = static_cast<std::int16_t>(Add_Ship(OWNER_ZIRODOZ, s, 2));
  // As the defender, the guardian still wins: the raider is gone and the result is -1.
  EXPECT_EQ(Fight(&raider, 1, &guardian, 1, s), -1);
  EXPECT_EQ(ship[raider].status, SHIP_FREE);
  EXPECT_EQ(ship[guardian].status, SHIP_AT_STAR);
}

TEST_F(StrategicCombatTest, TheMineNetCanEndTheBattleBeforeItBegins) {
  const int s = Add_Star(100, 100);
  star[s].artemis_net = With_Player_Bit(0, 1, true);
  std::int16_t a = static_cast<std::int16_t>(Add_Ship(0, s, 5));
  ship[a].structure_damage = 295;  // 5 of 300 hit points left: every strike kills
  std::int16_t d = static_cast<std::int16_t>(Add_Ship(1, s, 0));
  EXPECT_EQ(Fight(&a, 1, &d, 1, s), -1);
  // No turn is fought: the net strikes before turn 1, and losing the only attacker ends the
  // battle.
  EXPECT_EQ(+(combat_turn), 0);
  EXPECT_EQ(ship[a].status, SHIP_FREE);
  EXPECT_EQ(ship[d].status, SHIP_AT_STAR);
}

TEST_F(StrategicCombatTest, EachShipGetsOnlyTheBonusesOfItsOwnWorkingSpecials) {
  const int s = Add_Star(100, 100);
  const int with = Add_Ship(0, s, 2);
  const int without = Add_Ship(0, s, 2);
  const int broken = Add_Ship(0, s, 2);
  for (int i : {with, broken}) Set_Special_Bit(ship[i].design.specials, 1, true);  // +100 attack
  Set_Special_Bit(ship[broken].damaged_specials, 1, true);
  std::int16_t list[] = {static_cast<std::int16_t>(with), static_cast<std::int16_t>(without),
                         static_cast<std::int16_t>(broken)};
  cmbt_colony_id = -1;
  // Records are loaded from index combat_total_ship_count on, so starting at 1 puts with, without
  // and broken in records 1 to 3; the assert on 4 confirms it.
  combat_total_ship_count = 1;
  Qload_Ships(list, 3, 0, 0, 0, 0);
  ASSERT_EQ(+(combat_total_ship_count), 4);
  EXPECT_EQ(+(qcombat_data[1].attack_value - qcombat_data[2].attack_value), 100);
  // A special marked in damaged_specials adds nothing, so broken matches the ship without it.
  EXPECT_EQ(+(qcombat_data[3].attack_value), +qcombat_data[2].attack_value);
}

TEST_F(StrategicCombatTest, DamageMeetsShields) {
  combat_total_ship_count = 2;
  s_qcombat_ship& q = qcombat_data[1];
  const struct {
    int shield, hit, damage;
  } cases[] = {{0, 25, 25}, {3, 25, 20}, {5, 8, 0}, {QUARTERING_SHIELD, 25, 6}};
  for (const auto& c : cases) {
    q = {};
    q.hit_points = 100;
    q.shield_type = static_cast<std::int16_t>(c.shield);
    Apply_Damage_To_Qship(1, c.hit);
    EXPECT_EQ(+(q.damage), c.damage) << c.shield;
    EXPECT_EQ(q.status, QSHIP_FIGHTING);
  }
  // Damage stops at MAX_QCOMBAT_DAMAGE even when the ship's hit points would allow more.
  q.damage = MAX_QCOMBAT_DAMAGE - 5;
  q.hit_points = 32767;
  Apply_Damage_To_Qship(1, 30000);
  EXPECT_EQ(+(q.damage), MAX_QCOMBAT_DAMAGE);
  q = {};
  q.hit_points = 10;
  // Damage equal to the hit points is enough to destroy the ship.
  Apply_Damage_To_Qship(1, 10);
  EXPECT_EQ(q.status, QSHIP_DESTROYED);
}

// A target already destroyed this combat turn (by missiles or specials)
// takes the beams' first shot, hit or miss; the rest go to a new target.
TEST_F(StrategicCombatTest, BeamsTurnFromADeadTargetAfterTheirFirstShot) {
  constexpr int kBeam = 1;  // 6 damage, always
  ASSERT_EQ(weapons[kBeam].min_damage, weapons[kBeam].max_damage);
  const int damage = weapons[kBeam].max_damage;
  const int hull = NUM_HULL_SIZES - 1;  // the largest ship
  const int shots = hull_data[hull].beam_count;
  ASSERT_GE(shots, 3);
  combat_attacker_player = 0;
  combat_defender_player = 1;
  cmbt_colony_id = -1;
  combat_total_ship_count = 4;
  // The first draw misses the dead target (a roll below 95).
  std::uint32_t seed = 1;
  // Searches for the first seed whose first Random(100) draw is below 95, so the opening shot
  // against beam_defense 200 misses.
  for (Set_Random_Seed(seed); Random(100) >= 95; Set_Random_Seed(++seed)) {
  }
  for (const bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead target" : "living target");
    // Records 1 to 3 are cleared on each pass, so the dead target from one pass cannot leak into
    // the next.
    for (int r = 1; r < 4; ++r) qcombat_data[r] = {};
    s_qcombat_ship& shooter = qcombat_data[1];
    shooter.size_class = static_cast<std::uint8_t>(hull);
    shooter.beam_weapon = kBeam;
    shooter.attack_value = 100;
    s_qcombat_ship& first = qcombat_data[2];
    first.owner = 1;
    first.hit_points = 30000;
    first.beam_defense = 200;  // hit only by a roll of 95 or more
    if (dead) {
      first.damage = first.hit_points;
      first.status = QSHIP_DESTROYED;
    }
    s_qcombat_ship& other = qcombat_data[3];
    other.owner = 1;
    other.hit_points = 30000;  // every shot hits
    // Both passes replay the same seed, so the first shot is the same miss each time.
    Set_Random_Seed(seed);
    Beam_Attack(1, 2);
    if (dead) {
      // The first shot is spent on the dead target and every later one hits other for the full
      // damage; with 3 shots of 6 that is 12.
      EXPECT_EQ(+other.damage, (shots - 1) * damage);
    } else {
      // A living target keeps the beams whether they hit or miss.
      EXPECT_EQ(+other.damage, 0);
    }
  }
}

TEST_F(StrategicCombatTest, EveryFortyPointsOfColonyDamageTakeOneDefence) {
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(1, Add_Planet(s), 3);
  colony[c].building[BUILDING_MISSILE_BASE] = 1;
  colony[c].building[BUILDING_BEAM_BASE] = 1;
  colony[c].building[BUILDING_PLANETARY_SHIELD_1] = 1;
  cmbt_colony_id = static_cast<std::int16_t>(c);
  combat_total_ship_count = 1;
  colony_defense_flags = 0;
  Qload_Ships(nullptr, 0, 0, 0, 0, 0);
  s_qcombat_ship& r = qcombat_data[COLONY_RECORD];
  EXPECT_EQ(colony_defense_flags, DEFENSE_MISSILE_BASE | DEFENSE_BEAM_BASE);
  EXPECT_EQ(r.status, QSHIP_FIGHTING);
  EXPECT_EQ(+(r.missile_defense), 10);
  // Six defence units at 40 points each give 240 hit points.
  EXPECT_EQ(+(r.hit_points), 40 * (3 + 3));  // three pops and three buildings
  r.damage = 100;
  // 100 points of damage take two defences worth 80 and leave 20 as damage. The missile and beam
  // bases go while the planetary shield stays.
  Resolve_Strat_Colony_Damage();
  EXPECT_EQ(colony[c].building[BUILDING_MISSILE_BASE], 0);
  EXPECT_EQ(colony[c].building[BUILDING_BEAM_BASE], 0);
  EXPECT_EQ(colony[c].building[BUILDING_PLANETARY_SHIELD_1], 1);
  EXPECT_EQ(+(r.damage), 20);
  EXPECT_EQ(+(r.missile_defense), 0);
  EXPECT_EQ(r.status, QSHIP_DESTROYED);  // no defence left
}

TEST_F(StrategicCombatTest, TheColonyIsATargetOnlyWhenNoEnemyShipFights) {
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(1, Add_Planet(s), 1);
  colony[c].building[BUILDING_MISSILE_BASE] = 1;
  std::int16_t a = static_cast<std::int16_t>(Add_Ship(0, s, 0));
  std::int16_t d = static_cast<std::int16_t>(Add_Ship(1, s, 0));
  cmbt_colony_id = static_cast<std::int16_t>(c);
  combat_attacker_player = 0;
  combat_defender_player = 1;
  // Starting at 1 puts a in record 1 and d in record 2, with the colony in COLONY_RECORD.
  combat_total_ship_count = 1;
  Qload_Ships(&a, 1, 0, 0, 0, 0);
  Qload_Ships(&d, 1, 0, 0, 0, 0);
  // Twenty calls show that no random draw picks the colony while an enemy ship still fights.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(QGet_Target(1), 2);
  EXPECT_EQ(QGet_Target(2), 1);
  EXPECT_EQ(QGet_Target(COLONY_RECORD), 1);
  // A ship that has left the battle is no longer a target, so the colony becomes the only one.
  qcombat_data[2].status = QSHIP_OUT;
  EXPECT_EQ(QGet_Target(1), COLONY_RECORD);
  qcombat_data[COLONY_RECORD].status = QSHIP_DESTROYED;
  EXPECT_EQ(QGet_Target(1), -1);
}

TEST_F(StrategicCombatTest, AStationFallsWithItsBuildingAndTheColonyIsMarked) {
  const int s = Add_Star(100, 100, "Deneb");
  const int p = Add_Planet(s);
  const int c = Add_Colony(1, p, 2);
  colony[c].building[BUILDING_STAR_BASE] = 1;
  Learn(0, kComputer5App);
  Learn(0, kBeam10App);
  Learn(0, kArmor5App);
  std::int16_t a = static_cast<std::int16_t>(Add_Ship(0, s, 4));
  // Starts recording service calls, so the relation changes made by the battle can be read back
  // below.
  Start_Service_Log();
  EXPECT_EQ(Fight(&a, 1, nullptr, 0, s, c), 1);
  EXPECT_EQ(colony[c].building[BUILDING_STAR_BASE], 0);
  EXPECT_EQ(colony[c].owner, 1);  // the pops keep it
  EXPECT_EQ(ship[a].status, SHIP_AT_STAR);
  const std::string body = text;
  // The station appears on the defender's side as a hull_data[6] row: one ship, one lost.
  EXPECT_NE(body.find(At(120) + hull_data[6].name + At(250) + "1" + At(312) + "1\n"),
            std::string::npos);
  // With a colony in the battle, the title names the planet rather than the star.
  EXPECT_EQ(std::string(title), std::string("Battle at ") + Get_Planet_Name(p));
  const auto marks = Service_Calls("Change_Relations");
  ASSERT_EQ(marks.size(), 2u);
  // Two relation calls are made, one for the attack on the colony and one for the ships destroyed,
  // each with the star index.
  EXPECT_EQ(marks[0].args,
            (std::vector<std::int32_t>{RELATION_MARKER, 0, 1, REASON_COLONY_ATTACKED, s, 1}));
  EXPECT_EQ(marks[1].args, (std::vector<std::int32_t>{0, 0, 1, REASON_SHIPS_DESTROYED, s, 0}));
}

TEST_F(StrategicCombatTest, DamageIsWrittenBackOrRepaired) {
  const int s = Add_Star(100, 100);
  Learn(1, kShield5App);  // the defender can take no damage
  // Learned techs add up, so the second pass has repair on top of the first pass's techs; each
  // pass also adds fresh ships.
  for (int repairs = 0; repairs < 2; ++repairs) {
    if (repairs != 0) Learn(0, kRepairApp);
    Learn(0, kShield5App);
    std::int16_t a = static_cast<std::int16_t>(Add_Ship(0, s, 2));
    ship[a].structure_damage = 7;
    std::int16_t d = static_cast<std::int16_t>(Add_Ship(1, s, 2));
    Fight(&a, 1, &d, 1, s);
    // Without repair, the 7 points taken before the battle are written back unchanged; with repair
    // they are cleared.
    EXPECT_EQ(+(ship[a].structure_damage), repairs != 0 ? 0 : 7) << repairs;
  }
}

TEST_F(StrategicCombatTest, OfficersOfLostShipsDieOrAreRescued) {
  const int s = Add_Star(100, 100);
  // The defender hits every time but too lightly to sink the big hull; the
  // small one has a hit point left.
  Learn(1, kComputer5App);
  Learn(1, kArmor5App);
  for (int rescue = 0; rescue < 2; ++rescue) {
    if (rescue != 0) Learn(0, kRescueApp);
    Learn(0, kArmor5App);
    // Each pass hires a different leader, so the first pass's dead officer cannot affect the
    // second.
    const int leader = 10 + rescue;
    Hire_Leader(leader, 0, LEADER_SHIP_OFFICER);
    std::int16_t list[2];
    list[0] = static_cast<std::int16_t>(Add_Ship(0, s, 0));
    list[1] = static_cast<std::int16_t>(Add_Ship(0, s, 5));
    // Hull 0 has 32 hit points here, so a single hit sinks it while its officer is aboard.
    ship[list[0]].structure_damage = 31;  // one hit point left
    Post_Officer(leader, list[0]);
    std::int16_t d = static_cast<std::int16_t>(Add_Ship(1, s, 5));
    Fight(list, 2, &d, 1, s);
    ASSERT_EQ(ship[list[0]].status, SHIP_FREE) << rescue;
    ASSERT_EQ(ship[list[1]].status, SHIP_AT_STAR) << rescue;
    if (rescue == 0) {
      EXPECT_EQ(leaders[leader].status, LEADER_STATUS_DEAD);
      EXPECT_EQ(+ship[list[1]].officer, -1);
    } else {
      // The empire that rescues officers puts him on its surviving ship.
      EXPECT_EQ(leaders[leader].status, LEADER_STATUS_ASSIGNED);
      EXPECT_EQ(+(ship[list[1]].officer), leader);
      EXPECT_EQ(+(leaders[leader].location), list[1]);
    }
    // Removes the survivors so the next pass fights only its own new ships at the shared star.
    for (int i : {list[1], d}) {
      if (ship[i].status != SHIP_FREE) Kill_Ship(i);
    }
  }
}

}  // namespace
