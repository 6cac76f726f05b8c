// The write-back at the end of a tactical battle, on combatants loaded and
// marked by hand: lost ships leave the game wherever the battle was, the
// winner's survivors learn, and the officers of lost ships are rescued, sent
// to the pool or lost.
#include <gtest/gtest.h>

#include "game/combat/tactical/tactical.h"
#include "game/model/events.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/ship.h"
#include "tests/game/combat/tactical/tactical_fixture.h"

namespace {

using namespace tactical_test;

// Learnt by player 0 in the officer test below, so that its empire can rescue the officer of a
// lost ship.
constexpr int kRescueApp = 179;
constexpr int kEnemyHull = 3;  // a lost enemy of this hull teaches (3 + 1) / 2 = 2

class WriteBackRulesTest : public TacticalTest {};

TEST_F(WriteBackRulesTest, ALostShipLeavesAndTheWinnersSurvivorsLearnWhereverTheBattleWas) {
  // Each pass starts a fresh two-player galaxy, so nothing from the battle at a star carries into
  // the battle at the attackers' home.
  for (const bool at_home : {false, true}) {
    SCOPED_TRACE(at_home ? "at the attackers' home" : "at a star");
    fixture::New_Galaxy(2);
    const int st = fixture::Add_Star(100, 100);
    const int home = fixture::Set_Attackers_Home(300, 300);
    const int lost = Warship(0, st, 2, kLaser, 2);
    const int kept = Warship(0, st, 2, kLaser, 2);
    // Two defenders of this hull are kept in reserve: a lost Zirodoz defender at home takes this
    // count from 2 to 1, while a battle at a star must leave it at 2.
    zirodozs.defensive_ships[kEnemyHull] = 2;
    Prepare_Tactical_Battle(0, at_home ? OWNER_ZIRODOZ : 1, -1);
    if (at_home) {
      Load_Zirodoz_Planet();
    } else {
      Load_Colony_Defense(-1);
    }
    // Slots are handed out in load order after the planet's, so the lost ship lands in slot 1, the
    // kept ship in slot 2 and the enemy after them; the marks below rely on that order.
    Load_Combat_Ship(lost, Next_Combat_Slot());
    Load_Combat_Ship(kept, Next_Combat_Slot());
    const int enemy_slot = Next_Combat_Slot();
    int enemy = -1;
    if (at_home) {
      Load_Combat_Zirodoz_Ship(enemy_slot, kEnemyHull);
    } else {
      enemy = Warship(1, st, kEnemyHull, kLaser, 1);
      Load_Combat_Ship(enemy, enemy_slot);
    }
    // A nonzero drive shows the enemy slot was really filled, whichever loader ran.
    ASSERT_NE(+combat_data[enemy_slot].drive_type, 0);
    combat_data[1].status = COMBATANT_GONE;
    combat_data[enemy_slot].status = COMBATANT_GONE;
    const int crew_before = ship[kept].crew_experience;
    // A result of 1 makes player 0 the winner, so its surviving ship gains the experience for the
    // lost enemy: (3 + 1) / 2 = 2.
    End_Of_Combat(at_home ? home : st, 0, 1);
    EXPECT_EQ(ship[lost].status, SHIP_FREE);
    EXPECT_NE(ship[kept].status, SHIP_FREE);
    EXPECT_EQ(ship[kept].crew_experience - crew_before, 2);
    if (at_home) {
      EXPECT_EQ(+zirodozs.defensive_ships[kEnemyHull], 1);
    } else {
      EXPECT_EQ(ship[enemy].status, SHIP_FREE);
      EXPECT_EQ(+zirodozs.defensive_ships[kEnemyHull], 2);
    }
  }
}

// The officer of player 0's lost ship is rescued (the empire knows how); its
// other ship has a free seat, a seat taken, or is lost too.
TEST_F(WriteBackRulesTest, ARescuedOfficerTakesAFreeSeatOrGoesToThePoolWithWhatItLearnt) {
  // kFree leaves the other ship without an officer, kTaken posts a second officer there, and
  // kNoSurvivor loses the other ship as well.
  enum Seat { kFree, kTaken, kNoSurvivor };
  const struct {
    const char* name;
    int result;
    Seat seat;
    std::uint8_t status;
    int xp;  // experience gained
  } cases[] = {
      {"winner, free seat", 1, kFree, LEADER_STATUS_ASSIGNED, 2},
      {"winner, seat taken", 1, kTaken, LEADER_STATUS_POOL, 2},
      {"loser, seat taken", -1, kTaken, LEADER_STATUS_POOL, 0},
      {"loser, no survivor", -1, kNoSurvivor, LEADER_STATUS_DEAD, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::New_Galaxy(2);
    const int st = fixture::Add_Star(100, 100);
    fixture::Learn(0, kRescueApp);
    const int lost = Warship(0, st, 2, kLaser, 2);
    const int other = Warship(0, st, 2, kLaser, 2);
    const int enemy = Warship(1, st, kEnemyHull, kLaser, 1);
    // Any two unused leader indices will do; the rescued officer starts on the ship that will be
    // lost.
    constexpr int kRescued = 10, kSeated = 11;
    fixture::Hire_Leader(kRescued, 0, LEADER_SHIP_OFFICER);
    fixture::Post_Officer(kRescued, lost);
    if (c.seat == kTaken) {
      fixture::Hire_Leader(kSeated, 0, LEADER_SHIP_OFFICER);
      fixture::Post_Officer(kSeated, other);
    }
    Prepare_Tactical_Battle(0, 1, -1);
    Load_Colony_Defense(-1);
    Load_Combat_Ship(lost, Next_Combat_Slot());
    Load_Combat_Ship(other, Next_Combat_Slot());
    Load_Combat_Ship(enemy, Next_Combat_Slot());
    // Slot 1 is always lost; slot 2 is lost only with no survivor, and the enemy in slot 3 is lost
    // only when player 0 wins.
    combat_data[1].status = COMBATANT_GONE;
    if (c.seat == kNoSurvivor) combat_data[2].status = COMBATANT_GONE;
    if (c.result > 0) combat_data[3].status = COMBATANT_GONE;
    const int xp_before = leaders[kRescued].experience;
    End_Of_Combat(st, 0, c.result);
    EXPECT_EQ(ship[lost].status, SHIP_FREE);
    EXPECT_EQ(+leaders[kRescued].status, +c.status);
    EXPECT_EQ(leaders[kRescued].experience - xp_before, c.xp);
    // Only a rescued officer that took the free seat ends on the other ship; in the pool or dead
    // it has no location.
    if (c.status == LEADER_STATUS_ASSIGNED) {
      EXPECT_EQ(+leaders[kRescued].location, other);
      EXPECT_EQ(+ship[other].officer, kRescued);
    } else {
      EXPECT_EQ(+leaders[kRescued].location, -1);
    }
    if (c.seat == kTaken) {
      EXPECT_EQ(+ship[other].officer, kSeated);
    }
  }
}

}  // namespace
