// The head of the build queue completed at the end of the turn.
#include "game/model/colony/building_ids.h"
#include "game/model/colony/growth.h"
#include "game/model/colony/limits.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/services/empire.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

// Drives Apply_Production, where each call is one turn that spends the colony's stored, bought and
// net industry production on the head of its build queue. SetUp removes the government cost
// reduction, gives four workers and 30 net industry, and makes every building known, so costs are
// the table figures and each turn adds exactly 30. Tests call Apply_Production repeatedly and
// follow the store, the queue, the treasury, the building flags and the completion notices.
// Finished reads those notices as kind 1 colony messages for player 0.
class CompletionTest : public colony_test::ColonyRulesTest {
 protected:
  void SetUp() override {
    ColonyRulesTest::SetUp();
    player[0].race_specials[0] = 4;  // no cost reduction
    colony_test::Set_Same_Units(home, 0, JOB_WORKER, 4);
    // Starts at 1 and learns each building's application, so no test is refused for unknown
    // technology.
    for (int b = 1; b < NUM_BUILDINGS; ++b) fixture::Learn(0, buildings[b].application);
    C().industry = 30;
    C().industry_upkeep = 0;
    Start_Service_Log();
  }
  s_colony& C() { return colony[home]; }
  void Queue(std::initializer_list<int> codes) {
    int i = 0;
    for (int code : codes) C().queue[i++] = static_cast<std::int16_t>(code);
    for (; i < COLONY_QUEUE_LEN; ++i) C().queue[i] = -1;
  }
  std::vector<s_msg> Finished() { return colony_test::Colony_Notices(0, 1); }
};

TEST_F(CompletionTest, ABuildingIsFinishedAndTheRestStored) {
  Queue({7, 20});  // 60, then 120
  C().production_stored = 40;
  C().production_bought = 5;
  player[0].treasury = 0;
  Apply_Production(home);
  EXPECT_NE(+C().building[BUILDING_INDUSTRY_1], 0);
  EXPECT_EQ(+C().queue[0], 20);
  // Stored 40 plus bought 5 plus the 30 made this turn is 75; 60 goes on the building, 15 stays
  // stored and the bought amount is used up.
  EXPECT_EQ(+C().production_stored, 40 + 5 + 30 - 60);
  EXPECT_EQ(+C().production_bought, 0);
  EXPECT_EQ(+player[0].treasury, buildings[BUILDING_INDUSTRY_1].upkeep);
  EXPECT_EQ(+C().last_completion, -1);  // more follows
  // Not enough: everything is stored.
  Apply_Production(home);
  // Turn two: 15 + 30 = 45 is short of 120, so the whole amount is kept and 20 stays at the head.
  EXPECT_EQ(+C().production_stored, 15 + 30);
  EXPECT_EQ(+C().queue[0], 20);
  Apply_Production(home);
  Apply_Production(home);
  EXPECT_EQ(+C().building[BUILDING_MORALE_1], 0);
  Apply_Production(home);  // 15 + 4 x 30 = 135
  EXPECT_NE(+C().building[BUILDING_MORALE_1], 0);
  // The finished code 20 is kept in last_completion, and each of the two completions left one
  // finished notice.
  EXPECT_EQ(+C().last_completion, 20);
  EXPECT_EQ(Finished().size(), 2u);
}

TEST_F(CompletionTest, TheStoreIsCapped) {
  Queue({41});
  C().production_stored = 32760;
  C().industry = 100;
  C().building[BUILDING_BATTLESTATION] = 1;
  fixture::Learn(0, APP_STAR_FORTRESS);
  // Code -2 costs nothing, and its turn leaves the store of 32760 where it was.
  Queue({-2});
  Apply_Production(home);
  EXPECT_EQ(+C().production_stored, 32760);  // nothing is built, nothing moves
  Queue({-100 - fixture::Add_Ship(0, home_star)});
  ship[Product_Ship(C().queue[0])].design.cost = 32767;
  ship[Product_Ship(C().queue[0])].status = SHIP_IN_QUEUE;
  C().production_stored = 32760;
  C().queue[0] = -1;
  // Only this queue matters for the final check: one turn of 100 industry on a store of 32760
  // finishes code 7 at 60, and the leftover 32800 is cut to 32767.
  Queue({7});
  C().production_stored = 32760;
  Apply_Production(home);
  EXPECT_EQ(+C().production_stored, 32767);  // 32760 + 100 - 60, capped
}

TEST_F(CompletionTest, HousingUsesNoProduction) {
  // Housing (-3) stays at the head and takes nothing from the store of 10 while it still has a
  // use.
  Queue({-3, 7});
  C().production_stored = 10;
  Apply_Production(home);
  EXPECT_EQ(+C().queue[0], -3);
  EXPECT_EQ(+C().production_stored, 10);
  // Once Housing_Is_Useless holds, the next turn ends the housing entry, records -3 as the last
  // completion and moves 7 up, again without touching the store.
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 15);  // the planet is full
  EXPECT_TRUE(Housing_Is_Useless(home));
  Apply_Production(home);
  EXPECT_EQ(+C().last_completion, -3);
  EXPECT_EQ(+C().queue[0], 7);
  EXPECT_EQ(+C().production_stored, 10);
}

TEST_F(CompletionTest, RepeatedBuildingsStopWhenNoLongerAllowed) {
  // Terraforming repeats while the climate allows it.
  planet[home_planet].climate = 3;
  planet[home_planet].food_per_farmer = 1;
  C().effective_climate = 3;
  // The repeat marker -10 follows 44. With 1000 stored, the first turn turns climate 3 into 7 and
  // leaves both entries where they were.
  Queue({44, -10});
  C().production_stored = 1000;
  Apply_Production(home);
  EXPECT_EQ(+planet[home_planet].climate, 7);
  EXPECT_EQ(+C().queue[0], 44);
  EXPECT_EQ(+C().queue[1], -10);
  // The second turn raises climate 7 to 8, the highest climate the terraforming cases reach.
  Apply_Production(home);
  EXPECT_EQ(+planet[home_planet].climate, 8);
  // On climate 8 it can no longer be built: the entry and its marker go.
  EXPECT_EQ(+C().queue[0], -1);
  EXPECT_EQ(+C().queue[1], -1);
}

TEST_F(CompletionTest, RepeatedShipsAreMadeAgain) {
  const int first = fixture::Add_Ship(0, home_star);
  ship[first].status = SHIP_IN_QUEUE;
  ship[first].design.cost = 20;
  ship[first].design.ship_type = SHIP_TYPE_COLONY;
  std::snprintf(ship[first].design.name, sizeof ship[first].design.name, "Seeder");
  player[0].design[0].hull = 0;
  // A colony ship costing 20 is queued with the repeat marker behind it.
  Queue({-100 - first, -10});
  star[home_star].ignore_combat = 0xFF;
  // The 30 made pays the 20. The ship goes to the star marked just built, the star's ignore_combat
  // byte is cleared, and player 0's colony-ship bit is set.
  Apply_Production(home);
  EXPECT_EQ(+ship[first].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[first].just_built, 1);
  EXPECT_EQ(+star[home_star].ignore_combat, 0);
  EXPECT_TRUE(Player_Bit(star[home_star].colony_ship_built, 0));
  // The repeat queues a new ship carrying the same design, name included, and the leftover 10 is
  // stored.
  const int second = Product_Ship(C().queue[0]);
  ASSERT_NE(second, first);
  EXPECT_EQ(+ship[second].status, SHIP_IN_QUEUE);
  EXPECT_STREQ(ship[second].design.name, "Seeder");
  EXPECT_EQ(+C().queue[1], -10);
  EXPECT_EQ(+C().production_stored, 10);
}

TEST_F(CompletionTest, TrainingCrewsAndRefits) {
  const int s = fixture::Add_Ship(0, home_star);
  ship[s].status = SHIP_IN_QUEUE;
  ship[s].design.cost = 10;
  C().building[BUILDING_MILITARY_ACADEMY] = 1;
  Queue({-100 - s});
  // With the academy, the new ship starts at crew level 1 with 50 experience, and its entry leaves
  // the queue.
  Apply_Production(home);
  EXPECT_EQ(+ship[s].crew_level, 1);
  EXPECT_EQ(+ship[s].crew_experience, 50);
  EXPECT_EQ(+C().queue[0], -1);
  // A refit keeps its crew and is priced anew.
  ship[s].status = SHIP_REFIT;
  Queue({-100 - s});
  // The refit finishes back at the star with its crew level unchanged; byte 8 of the last finished
  // notice marks it as a refit.
  Apply_Production(home);
  EXPECT_EQ(+ship[s].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[s].crew_level, 1);
  ASSERT_FALSE(Finished().empty());
  EXPECT_EQ(Msg_Byte(Finished().back(), 8), 1);  // a refit
}

TEST_F(CompletionTest, FreightersAndSpies) {
  Queue({-15});
  C().production_stored = 20;
  player[0].freighters = 2;
  player[0].treasury = 0;
  // Code -15 costs 50, exactly the store of 20 plus the 30 made. Five freighters are added to the
  // two, and the treasury gains 5.
  Apply_Production(home);
  EXPECT_EQ(+player[0].freighters, 7);
  EXPECT_EQ(+player[0].treasury, 5);
  // There are two spy entries at 100 each, with 70 + 30 in hand. Because spies[0] at 63 leaves no
  // room, no agent is added, the treasury ends at 101 and both entries leave the queue.
  Queue({-7, -7});
  player[0].spies[0] = 63;  // no room for another agent
  player[0].treasury = 0;
  C().production_stored = 70;
  Apply_Production(home);
  EXPECT_EQ(+player[0].treasury, 101);
  EXPECT_EQ(+C().queue[0], -1);  // every spy left the queue
}

TEST_F(CompletionTest, Androids) {
  fixture::Learn(0, APP_ANDROID_WORKERS);
  Queue({-5});
  C().production_stored = 20;
  // Code -5 costs 50 and completes with 20 + 30; a fifth unit, an android worker loyal to player
  // 0, is appended at index 4.
  Apply_Production(home);
  ASSERT_EQ(+C().population, 5);
  EXPECT_EQ(Pop_Race(C().pop_unit[4]), RACE_CODE_ANDROID);
  EXPECT_EQ(Pop_Job(C().pop_unit[4]), JOB_WORKER);
  EXPECT_EQ(Pop_Loyalty(C().pop_unit[4]), 0);
  // A full colony: a native goes first to make room.
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 14);
  C().pop_unit[3] = Make_Pop_Unit(RACE_CODE_NATIVE, 0, JOB_FARMER);
  C().population = 15;
  C().pop_unit[14] = Make_Pop_Unit(0, 0, JOB_WORKER);
  Queue({-6, -10});
  C().production_stored = 20;
  Apply_Production(home);
  EXPECT_EQ(Colony_N_Pops_Of_Empire(home, RACE_CODE_NATIVE), 0);
  EXPECT_EQ(Colony_N_Pops_Of_Empire(home, RACE_CODE_ANDROID), 1);
  EXPECT_EQ(+C().queue[0], -1);  // a repeat stops once a unit had to go
  // No unit can make room when the androids are at their own limit: the
  // cost comes back and a notice says so.
  colony_test::Set_Same_Units(home, RACE_CODE_ANDROID, JOB_WORKER, 15);  // their limit here
  // Every unit is rewritten as an android worker with loyalty 0, like the ones the colony makes.
  // The -5 then adds no unit, the population stays at 15 and the 50 made this turn stays in store.
  for (int i = 0; i < 15; ++i) C().pop_unit[i] = Make_Pop_Unit(RACE_CODE_ANDROID, 0, JOB_WORKER);
  Queue({-5});
  C().production_stored = 0;
  C().industry = 50;
  Apply_Production(home);
  EXPECT_EQ(+C().population, 15);
  EXPECT_EQ(+C().production_stored, 50);
  EXPECT_EQ(colony_test::Colony_Notices(0, 10).size(), 1u);
}

}  // namespace
