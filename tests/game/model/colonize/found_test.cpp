/*
 * Checks founding in colony slots held ahead of time. Make_New_Colony and Make_New_Outpost take
 * the lowest slot held for the empire, clear its hold, raise NUM_COLONIES past it, link planet and
 * colony both ways and set up the first population. The last test drives AI_Colonize, which spends
 * colony bases and then colony ships on the planets worth most to the empire, and sells bases when
 * nothing is worth taking. SetUp clears every hold first, so each test sees only the slots it
 * reserves.
 */
#include <gtest/gtest.h>

#include "game/model/colonize/colonize.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "game/services/ai.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class FoundTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    // With every hold cleared, a failed found below can only mean that no slot is held.
    for (int c = 0; c < MAX_COLONIES; ++c) colony[c].reserved_for = COLONY_SLOT_NOT_RESERVED;
  }
  void Reserve(int slot, int empire) {
    // Empire indices are stored in one byte.
    colony[slot].reserved_for = static_cast<std::uint8_t>(empire);
  }
};

TEST_F(FoundTest, AColonyInTheLowestSlotHeldForTheEmpire) {
  const int s = Add_Star(100, 100);
  const int p = Add_Planet(s);
  // With no slot held the call returns -1 and changes neither the planet nor NUM_COLONIES.
  EXPECT_EQ(Make_New_Colony(p, 0), -1);  // nothing held: nothing made
  EXPECT_EQ(+planet[p].colony, -1);
  EXPECT_EQ(NUM_COLONIES, 0);
  Reserve(7, 1);
  Reserve(5, 0);
  Reserve(9, 0);
  // Empire 0 holds slots 5 and 9, so it gets 5, and NUM_COLONIES becomes 5 + 1 = 6. Slot 7, held
  // for empire 1, is never looked at.
  EXPECT_EQ(Make_New_Colony(p, 0), 5);
  EXPECT_EQ(NUM_COLONIES, 6);
  const s_colony& c = colony[5];
  EXPECT_EQ(c.owner, 0);
  EXPECT_EQ(c.reserved_for, COLONY_SLOT_NOT_RESERVED);
  EXPECT_EQ(+planet[p].colony, 5);
  // A new colony starts with one unit of the founding empire's race, assigned as a farmer, an
  // empty build queue and a new-colony notice.
  EXPECT_EQ(c.population, 1);
  EXPECT_EQ(Pop_Race(c.pop_unit[0]), 0);
  EXPECT_EQ(Pop_Job(c.pop_unit[0]), JOB_FARMER);
  EXPECT_TRUE(Pop_Assigned(c.pop_unit[0]));
  EXPECT_EQ(+c.last_completion, NEW_COLONY_NOTICE);
  EXPECT_EQ(+c.queue[0], -1);
  EXPECT_TRUE(Player_Bit(star[s].has_colony, 0));
  // A race that needs no food starts with a worker.
  const int q = Add_Planet(s);
  player[0].race_specials[RACE_TRAIT_NO_FOOD] = 1;
  // The next slot held for empire 0 is 9; with the no-food trait, its first unit works instead of
  // farming.
  EXPECT_EQ(Make_New_Colony(q, 0), 9);
  EXPECT_EQ(Pop_Job(colony[9].pop_unit[0]), JOB_WORKER);
}

TEST_F(FoundTest, NativesJoinAndTheSpecialsGo) {
  const int s = Add_Star(100, 100);
  const int p = Add_Planet(s);
  planet[p].special = PLANET_SPECIAL_NATIVES;
  star[s].special = 9;
  Reserve(0, 1);
  ASSERT_EQ(Make_New_Colony(p, 1), 0);
  const s_colony& c = colony[0];
  // The founder plus 3 natives makes 4. The natives are farmers with loyalty 1, the founding
  // empire's index here, and both the planet and star specials are cleared.
  EXPECT_EQ(c.population, 4);
  for (int u = 1; u <= 3; ++u) {
    EXPECT_EQ(Pop_Race(c.pop_unit[u]), RACE_CODE_NATIVE);
    EXPECT_EQ(Pop_Loyalty(c.pop_unit[u]), 1);
    EXPECT_EQ(Pop_Job(c.pop_unit[u]), JOB_FARMER);
  }
  EXPECT_EQ(planet[p].special, 0);
  EXPECT_EQ(star[s].special, 0);
}

TEST_F(FoundTest, OutpostsAndOutpostsTurnedIntoColonies) {
  const int s = Add_Star(100, 100);
  const int p = Add_Planet(s);
  planet[p].climate = 7;
  Reserve(3, 0);
  ASSERT_EQ(Make_New_Outpost(p, 0), 3);
  EXPECT_EQ(colony[3].outpost, 1);
  EXPECT_EQ(colony[3].population, 0);
  // An outpost has no population and copies the planet's climate (7) as its effective climate.
  EXPECT_EQ(colony[3].effective_climate, 7);
  // Another empire cannot take it, nor can a second outpost go there.
  Reserve(4, 1);
  // Another empire can't found on the outpost's planet, even with a slot held, and its owner can't
  // put a second outpost there.
  EXPECT_EQ(Make_New_Colony(p, 1), -1);
  Reserve(5, 0);
  EXPECT_EQ(Make_New_Outpost(p, 0), -1);
  // Its owner turns it into a colony in the same slot, cleared.
  colony[3].building[BUILDING_POLLUTION_SCRUBBER] = 1;
  // The owner's colony reuses slot 3 and resets its buildings: the scrubber goes and barracks are
  // added. Slot 5 stays held because no new slot was taken.
  EXPECT_EQ(Make_New_Colony(p, 0), 3);
  EXPECT_EQ(colony[3].outpost, 0);
  EXPECT_EQ(colony[3].population, 1);
  EXPECT_EQ(colony[3].building[BUILDING_POLLUTION_SCRUBBER], 0);
  EXPECT_EQ(colony[3].building[BUILDING_BARRACKS], 1);
  EXPECT_EQ(colony[5].reserved_for, 0);  // the held slot stays held
}

TEST_F(FoundTest, APlanetAbove255) {
  // Stars are added until more than 300 planets exist, so planet index 300 is past what one byte
  // can hold.
  while (planet_count <= 300) {
    const int s = Add_Star(10 + 8 * NUM_STARS, 300);
    for (int o = 0; o < NUM_ORBITS; ++o) Add_Planet(s);
  }
  Reserve(2, 0);
  ASSERT_EQ(Make_New_Colony(300, 0), 2);
  // Unary plus shows the fields as numbers; both directions of the link hold 300 and 2.
  EXPECT_EQ(+colony[2].planet, 300);
  EXPECT_EQ(+planet[300].colony, 2);
}

TEST_F(FoundTest, ComputerEmpiresColoniseWithShipsAndBases) {
  const int s = Add_Star(100, 100);
  const int rich = Add_Planet(s, 3, 1);
  const int poor = Add_Planet(s, 3, 3);
  Add_Planet(s, PLANET_TYPE_GAS_GIANT, 4);
  planet[rich].minerals = 4;
  planet[poor].minerals = 0;
  // Minerals 4 against 0 makes rich worth more to empire 1, and a gas giant is worth 0.
  ASSERT_GT(Uncolonized_Planet_Worth_To_Player(rich, &player[1]),
            Uncolonized_Planet_Worth_To_Player(poor, &player[1]));
  const int barren = Add_Star(300, 300);
  ASSERT_EQ(
      Uncolonized_Planet_Worth_To_Player(Add_Planet(barren, PLANET_TYPE_GAS_GIANT), &player[1]), 0);
  const int ship_index = Add_Ship(1, s, 1, SHIP_TYPE_COLONY);
  const int escort = Add_Ship(1, s, 2);
  // The escort is on mission 4; once the colony ship is spent, it is reset to 0.
  ship[escort].mission = 4;
  star[s].colonize_player = 1;
  Reserve(0, 1);
  Reserve(1, 1);
  // Only rich is settled, in held slot 0, and the colony ship is freed, even though poor was also
  // free.
  AI_Colonize(1);
  EXPECT_EQ(+planet[rich].colony, 0);
  EXPECT_EQ(+planet[poor].colony, -1);
  EXPECT_EQ(ship[ship_index].status, SHIP_FREE);
  EXPECT_EQ(ship[escort].mission, 0);

  // A base founds before a ship, and is used up.
  const int base = planet[rich].colony;
  colony[base].building[BUILDING_COLONY_BASE] = 1;
  const int other = Add_Ship(1, s, 1, SHIP_TYPE_COLONY);
  // The base on rich founds poor in slot 1 and is used up, so the new colony ship stays at the
  // star.
  AI_Colonize(1);
  EXPECT_EQ(+planet[poor].colony, 1);
  EXPECT_EQ(colony[base].building[BUILDING_COLONY_BASE], 0);
  EXPECT_EQ(ship[other].status, SHIP_AT_STAR);

  // Nothing worth anything: the bases are sold, a ship stays.
  const int outpost_planet = Add_Planet(barren, PLANET_TYPE_ASTEROIDS);
  const int held = Add_Outpost(1, outpost_planet);
  colony[held].building[BUILDING_COLONY_BASE] = 1;
  const int stays = Add_Ship(1, barren, 1, SHIP_TYPE_COLONY);
  star[barren].colonize_player = 1;
  player[1].treasury = 0;
  // On a star with nothing worth taking the base is sold, giving a treasury of exactly one refund
  // from 0, and the colony ship stays.
  AI_Colonize(1);
  EXPECT_EQ(colony[held].building[BUILDING_COLONY_BASE], 0);
  EXPECT_EQ(+player[1].treasury, Colony_Base_Refund());
  EXPECT_EQ(ship[stays].status, SHIP_AT_STAR);
}

}  // namespace
