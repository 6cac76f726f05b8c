/*
 * Checks the colonisation claims: Find_Colonize_Players writes into star[].colonize_player the one
 * empire allowed to settle each star, or COLONIZE_NOBODY, and sells colony bases that have nowhere
 * to found. It also checks the planet-count helpers, and Allocate_New_Colony_Slots holding colony
 * slots for the empires that will need them. The message table is allocated so the sale notice can
 * be read back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/model/colonize/colonize.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/techdata.h"
#include "game/services/diplomacy.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class ClaimsTest : public GalaxyTest {
 protected:
  // Message slots must exist before any code below posts a turn message.
  void SetUp() override {
    GalaxyTest::SetUp();
    Allocate_Msg_Slots();
  }
  // A star with a free planet proper.
  int Free_Star() {
    // The x position moves 40 units for each star already added, so every new star gets its own
    // spot.
    const int s = Add_Star(40 + 40 * NUM_STARS, 100);
    Add_Planet(s);
    return s;
  }
};

TEST_F(ClaimsTest, OneColoniserPerStarContestsAndEmptyClaims) {
  // The message slots are allocated again after New_Galaxy(3), before any claim can post a notice.
  New_Galaxy(3);
  Allocate_Msg_Slots();
  const int alone = Free_Star();
  Add_Ship(0, alone, 1, SHIP_TYPE_COLONY);
  // Two colony ships of one empire still make a single claim, so empire 0 keeps star alone.
  Add_Ship(0, alone, 1, SHIP_TYPE_COLONY);  // a second ship of one empire changes nothing

  const int shared = Free_Star();
  Add_Ship(0, shared, 1, SHIP_TYPE_COLONY);
  // A second empire's outpost ship contests the star, so nobody gets it.
  Add_Ship(1, shared, 1, SHIP_TYPE_OUTPOST);

  const int barren = Add_Star(500, 300);
  // Only a gas giant and asteroids, which a colony ship can't settle, so no claim.
  Add_Planet(barren, PLANET_TYPE_GAS_GIANT);
  Add_Planet(barren, PLANET_TYPE_ASTEROIDS);
  Add_Ship(2, barren, 1, SHIP_TYPE_COLONY);

  const int outposts = Add_Star(600, 300);
  Add_Planet(outposts, PLANET_TYPE_GAS_GIANT);
  // An outpost ship can settle the gas giant, so empire 2 claims this star.
  Add_Ship(2, outposts, 1, SHIP_TYPE_OUTPOST);

  const int empty = Free_Star();
  const int moving = Free_Star();
  // A ship still travelling to the star makes no claim.
  Add_Moving_Ship(1, 10, 10, moving, 1);

  Find_Colonize_Players();
  EXPECT_EQ(star[alone].colonize_player, 0);
  EXPECT_EQ(star[shared].colonize_player, COLONIZE_NOBODY);
  EXPECT_EQ(star[barren].colonize_player, COLONIZE_NOBODY);
  EXPECT_EQ(star[outposts].colonize_player, 2);
  EXPECT_EQ(star[empty].colonize_player, COLONIZE_NOBODY);
  EXPECT_EQ(star[moving].colonize_player, COLONIZE_NOBODY);
}

TEST_F(ClaimsTest, MonstersAndEnemiesAtWarContestAStarAlliesDoNot) {
  New_Galaxy(3);
  Allocate_Msg_Slots();
  const int with_monster = Free_Star();
  const int with_enemy = Free_Star();
  const int with_ally = Free_Star();
  const int with_peace = Free_Star();
  for (int s : {with_monster, with_enemy, with_ally, with_peace}) {
    Add_Ship(0, s, 1, SHIP_TYPE_COLONY);
  }
  // The ship is added for empire 0 and then given owner 11, which contests the star.
  ship[Add_Ship(0, with_monster, 3)].owner = 11;
  Add_Ship(1, with_enemy, 2);
  Add_Ship(2, with_ally, 2);
  Add_Ship(2, with_peace, 2);
  // The war values start at TREATY_WAR_FIRST. Only empire 0's view of each treaty is set here.
  player[0].treaty[1] = TREATY_WAR_FIRST + 1;
  player[0].treaty[2] = TREATY_ALLIANCE;
  // Empire 1's warship, at war, blocks the claim; empire 2's warships, under alliance, leave it to
  // empire 0.
  Find_Colonize_Players();
  EXPECT_EQ(star[with_monster].colonize_player, COLONIZE_NOBODY);
  EXPECT_EQ(star[with_enemy].colonize_player, COLONIZE_NOBODY);
  EXPECT_EQ(star[with_ally].colonize_player, 0);
  EXPECT_EQ(star[with_peace].colonize_player, 0);
  // The monster's own colony ship would not matter: only warships contest.
}

TEST_F(ClaimsTest, ColonyBasesThatCannotBeUsedAreSold) {
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(0, Add_Planet(s));
  // Star s has no free planet left, so this base can't be used and must be sold; the base at
  // usable has its star's free planet, so it stays.
  colony[c].building[BUILDING_COLONY_BASE] = 1;
  const int usable = Free_Star();
  const int u = Add_Colony(0, Add_Planet(usable, 3, 4));
  colony[u].building[BUILDING_COLONY_BASE] = 1;
  player[0].treasury = 10;
  Find_Colonize_Players();
  EXPECT_EQ(star[usable].colonize_player, 0);
  EXPECT_EQ(colony[u].building[BUILDING_COLONY_BASE], 1);
  EXPECT_EQ(colony[c].building[BUILDING_COLONY_BASE], 0);
  // The refund is half the building cost, with integer division, and is added to the treasury on
  // top of the 10 already there.
  const std::int32_t refund = buildings[BUILDING_COLONY_BASE].cost / 2;
  EXPECT_EQ(Colony_Base_Refund(), refund);
  EXPECT_EQ(+player[0].treasury, 10 + refund);
  ASSERT_EQ(N_Msgs_For_Player(0), 1);
  const s_msg& m = msgs[First_Msg_For_Player(0)];
  EXPECT_EQ(m.type, MSG_COLONY);
  // The sale notice is a colony message: byte 3 gives the kind, word 4 the building and word 6 the
  // refund.
  EXPECT_EQ(Msg_Byte(m, 3), COLONY_MSG_BUILDING_SCRAPPED);
  EXPECT_EQ(Msg_Colony_Planet(m), colony[c].planet);
  EXPECT_EQ(Msg_Word(m, 4), BUILDING_COLONY_BASE);
  EXPECT_EQ(Msg_Word(m, 6), refund);
}

TEST_F(ClaimsTest, PlanetCounts) {
  const int s = Add_Star(100, 100);
  const int free_planet = Add_Planet(s);
  Add_Planet(s, PLANET_TYPE_GAS_GIANT);
  const int outpost = Add_Planet(s);
  const int taken = Add_Planet(s);
  // Four planets: a free one, a gas giant, empire 0's outpost and empire 1's colony.
  Add_Outpost(0, outpost);
  Add_Colony(1, taken);
  (void)free_planet;
  EXPECT_EQ(Star_N_Uncolonized_Planets(s), 2);
  // For empire 0 the count takes the free planet and its own outpost; for empire 1 only the free
  // planet.
  EXPECT_EQ(Star_N_Colonizable_Planets_For_Player(s, 0), 2);  // the free one and its outpost
  EXPECT_EQ(Star_N_Colonizable_Planets_For_Player(s, 1), 1);
  EXPECT_EQ(Star_N_Outpostable_Planets_For_Player(s, 1), 2);
  // A star index of -1 gives 0.
  EXPECT_EQ(Star_N_Uncolonized_Planets(-1), 0);
}

TEST_F(ClaimsTest, SlotsAreHandedOutInTurnFromARotatingEmpire) {
  const int a = Free_Star();
  Add_Planet(a);
  Add_Planet(a);
  // Star a has three free planets (Free_Star's plus two more), and star b has one.
  Add_Ship(0, a, 1, SHIP_TYPE_COLONY);  // need 3
  const int b = Free_Star();
  Add_Ship(1, b, 1, SHIP_TYPE_COLONY);            // need 1
  Add_Colony(1, Add_Planet(Add_Star(700, 100)));  // slot 0 in use
  // Slot 1 is emptied by hand, leaving a hole inside a table of NUM_COLONIES = 2.
  colony[1].owner = -1;
  colony[1].planet = -1;  // a free slot inside the table
  NUM_COLONIES = 2;
  // The stardate is fixed so the order in which empires are served is the same on every run.
  stardate = 5;
  Allocate_New_Colony_Slots();
  std::vector<int> held;
  for (int c = 0; c < 6; ++c) held.push_back(colony[c].reserved_for);
  // Four slots are handed out, one per planet needed: empire 1 takes the hole at slot 1, then
  // empire 0 takes 2 to 4. Slot 0, in use, and slot 5 keep 255.
  EXPECT_EQ(held, (std::vector<int>{255, 1, 0, 0, 0, 255}));
}

}  // namespace
