/*
 * Exercises the surrender rules on the galaxy that SurrenderTest::SetUp builds. The tests cover
 * handing over a single star or a whole empire, how chains of surrenders collapse onto the last
 * receiver, the transfer that Do_Surrenders carries out, the removal of an eliminated player, and
 * the population-weighted choice of a star to give up. Each test records requests with
 * Surrender_Star or Surrender_Empire and, where the transfer itself is checked, applies them with
 * Do_Surrenders. It then reads the global star, colony, player, ship and leader arrays directly.
 * Check_Galaxy returning 0 ends the transfer tests as a consistency check over the whole galaxy.
 */
#include "game/model/surrender/surrender.h"

#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/model/spies/counters.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

// Index into a colony's building array. The tests set it to mark a capital and expect
// Do_Surrenders to clear it on any colony that changes hands.
constexpr int kCapital = 9;

// Empire 1 holds its capital star and two more stars; empire 0 holds one
// star beside them; empire 2 one star further away.
class SurrenderTest : public GalaxyTest {
 protected:
  // Each empire gets a fuel range of 10. With that range, empire 2's lone star at (400, 300) is
  // out of reach of empire 1's second star, while empires 0 and 1 sit close together.
  // Init_Surrenders is called only after every star, colony and outpost exists.
  void SetUp() override {
    GalaxyTest::SetUp();
    New_Galaxy(3);
    for (int p = 0; p < 3; ++p) player[p].fuel_range = 10;
    home0_ = Add_Star(60, 60);
    capital_ = Add_Star(120, 60);
    second_ = Add_Star(150, 60);
    third_ = Add_Star(180, 90);
    home2_ = Add_Star(400, 300);
    Add_Colony(0, Add_Planet(home0_), 4);
    capital_colony_ = Add_Colony(1, Add_Planet(capital_), 6);
    // The capital flag on this colony is why May_Surrender_Star refuses capital_ for empire 1.
    colony[capital_colony_].building[kCapital] = 1;
    second_colony_ = Add_Colony(1, Add_Planet(second_), 2);
    // An outpost and an inhabited colony share second_, so surrendering that star must move both
    // of them.
    second_outpost_ = Add_Outpost(1, Add_Planet(second_));
    third_colony_ = Add_Colony(1, Add_Planet(third_), 5);
    Add_Colony(2, Add_Planet(home2_), 3);
    Init_Surrenders();
  }
  // Star indices returned by Add_Star, used both as stars and as surrender targets.
  int home0_, capital_, second_, third_, home2_;
  // Colony indices returned by Add_Colony and Add_Outpost; second_outpost_ is the only outpost.
  int capital_colony_, second_colony_, second_outpost_, third_colony_;
};

TEST_F(SurrenderTest, NeitherTheCapitalStarNorTheOnlyStarIsHandedOver) {
  EXPECT_FALSE(May_Surrender_Star(capital_, 1, 0));
  EXPECT_TRUE(May_Surrender_Star(second_, 1, 0));
  EXPECT_FALSE(May_Surrender_Star(home0_, 0, 1));   // empire 0's only star
  EXPECT_FALSE(May_Surrender_Star(second_, 1, 2));  // out of empire 2's range
  Surrender_Star(second_, 1, 0);
  EXPECT_FALSE(May_Surrender_Star(second_, 1, 0));  // already handed over
}

TEST_F(SurrenderTest, ChainsCollapse) {
  // 1 hands the star to 0, then 0 hands it to 2: 1's entry names 2.
  Surrender_Star(second_, 1, 0);
  // Empire 0 passes on a star it was only promised. Empire 1's entry is rewritten from 0 to 2, so
  // no entry is left pointing at a middle link.
  Surrender_Star(second_, 0, 2);
  EXPECT_EQ(star[second_].surrendered_to[1], 2);
  EXPECT_EQ(star[second_].surrendered_to[0], 2);
  // Whoever hands a star to an empire that hands it on names the last one.
  Surrender_Star(third_, 0, 2);
  // Here the order is reversed: 0 has already promised the star to 2 before 1 hands it to 0. The
  // new entry for 1 still resolves to 2, not 0.
  Surrender_Star(third_, 1, 0);
  EXPECT_EQ(star[third_].surrendered_to[1], 2);
  // Whole empires likewise, and never back to the giver.
  EXPECT_TRUE(May_Surrender_Empire(1, 0));
  Surrender_Empire(1, 0);
  // Once 1 has surrendered to 0, the reverse surrender is refused, and 1 cannot name a second
  // receiver either.
  EXPECT_FALSE(May_Surrender_Empire(0, 1));
  EXPECT_FALSE(May_Surrender_Empire(1, 2));
  Surrender_Empire(0, 2);
  EXPECT_EQ(player[1].surrender_to, 2);
  EXPECT_EQ(player[0].surrender_to, 2);
}

TEST_F(SurrenderTest, AHandedOverStarChangesHandsWithItsLeaderSentHome) {
  Hire_Leader(40, 1, LEADER_COLONY_LEADER);
  Post_Colony_Leader(40, second_);
  colony[second_colony_].queue[0] = BUILDING_POLLUTION_SCRUBBER;
  colony[second_colony_].building[kCapital] = 1;  // a second capital flag goes too
  Surrender_Star(second_, 1, 0);
  // The ownership, queue, population and leader checks below all run after Do_Surrenders has
  // applied the recorded request.
  Do_Surrenders();
  for (const int c : {second_colony_, second_outpost_}) {
    EXPECT_EQ(colony[c].owner, 0) << c;
    // The receiver's count of turns owned starts again from zero for each transferred colony and
    // outpost.
    EXPECT_EQ(colony[c].turns_owned, 0) << c;
  }
  EXPECT_EQ(colony[second_colony_].building[kCapital], 0);
  // The unary plus turns the queue entry into an int so that gtest prints a number; the emptied
  // first slot reads -1.
  EXPECT_EQ(+colony[second_colony_].queue[0], -1);
  for (int u = 0; u < colony[second_colony_].population; ++u) {
    // Every population unit now owes loyalty to empire 0, but its race stays 1.
    EXPECT_EQ(Pop_Loyalty(colony[second_colony_].pop_unit[u]), 0);
    EXPECT_EQ(Pop_Race(colony[second_colony_].pop_unit[u]), 1);  // still of its race
  }
  EXPECT_EQ(star[second_].has_colony, 1u);
  EXPECT_TRUE(Player_Bit(star[second_].explored, 0));
  EXPECT_EQ(star[second_].colonize_player, 255);
  // The giver's colony-leader slot for this star is emptied, and the leader goes back to the pool
  // rather than to empire 0.
  EXPECT_EQ(star[second_].colony_leader[1], -1);
  EXPECT_EQ(leaders[40].status, LEADER_STATUS_POOL);
  // The surrender entry is cleared once carried out, so the star could be handed over again.
  EXPECT_EQ(star[second_].surrendered_to[1], -1);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(SurrenderTest, ASurrenderedEmpireGivesEverythingAndLeavesTheGame) {
  const int warship = Add_Ship(1, second_);
  Hire_Leader(3, 1, LEADER_SHIP_OFFICER);
  Post_Officer(3, warship);
  Learn(1, APP_BEAM_SHIPS);
  player[1].treasury = 300;
  player[0].treasury = 20;
  player[1].freighters = 7;
  // Empire 1's spy numbers, 40 and 10, make the 50 that is added to empire 0's own 20 after the
  // surrender.
  Set_Their_Spy_Number(1, 2, 40);
  Set_Their_Spy_Number(1, 1, 10);
  Set_Their_Spy_Number(0, 0, 20);
  Surrender_Empire(1, 0);
  Do_Surrenders();
  EXPECT_EQ(ship[warship].owner, 0);
  EXPECT_EQ(+ship[warship].officer, -1);
  // A ship officer leaves play, unlike the colony leader in the single-star case, which returned
  // to the pool.
  EXPECT_EQ(leaders[3].status, LEADER_STATUS_NOT_IN_PLAY);
  // Empire 0 ends with the value 3 that Learn gave empire 1 for this application.
  EXPECT_EQ(player[0].tech_app[APP_BEAM_SHIPS], 3);
  for (const int c : {capital_colony_, second_colony_, third_colony_})
    EXPECT_EQ(colony[c].owner, 0);
  EXPECT_EQ(colony[capital_colony_].building[kCapital], 0);
  EXPECT_EQ(Get_Their_Spy_Number(0, 0), 63);  // 20 + 50, at most 63
  // The treasuries are summed, 20 + 300 = 320, and the giver is left with 0.
  EXPECT_EQ(+player[0].treasury, 320);
  EXPECT_EQ(+player[0].freighters, 7);
  EXPECT_EQ(player[1].eliminated, 1);
  EXPECT_EQ(+player[1].treasury, 0);
  EXPECT_EQ(player[1].surrender_to, -1);
  // Of the three empires only 0 and 2 are still counted as living.
  EXPECT_EQ(N_Living_Players(), 2);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(SurrenderTest, EliminationTakesOutpostsLeadersShipsSpiesAndTreaties) {
  const int scout = Add_Ship(1, third_);
  Hire_Leader(3, 1, LEADER_SHIP_OFFICER);
  Post_Officer(3, scout);
  Hire_Leader(40, 1, LEADER_COLONY_LEADER);
  Post_Colony_Leader(40, third_);
  Set_Their_Spy_Number(1, 0, 5);
  Set_Their_Spy_Number(0, 1, 4);
  // Treaties are set on both sides so that the test can check Eliminate_Player clears each
  // direction.
  player[0].treaty[1] = player[1].treaty[0] = 2;
  player[0].trade_treaty[1] = player[1].trade_treaty[0] = 1;
  player[0].tribute[1] = 30;
  player[1].n_settler_groups = 2;
  player[1].last_attacker = 2;
  // The current star date, which Eliminate_Player is expected to store in empire 2's record of
  // empire 1's elimination.
  stardate = 35040;
  Eliminate_Player(1);
  EXPECT_EQ(colony[second_outpost_].owner, -1);  // outposts destroyed
  EXPECT_EQ(colony[third_colony_].owner, 1);     // inhabited colonies stay
  EXPECT_EQ(ship[scout].status, SHIP_FREE);
  for (const int l : {3, 40}) {
    EXPECT_EQ(leaders[l].status, LEADER_STATUS_DEAD) << l;
    EXPECT_EQ(leaders[l].owner, -1) << l;
    // Both leaders lose their owner and their location as well as being marked dead.
    EXPECT_EQ(+leaders[l].location, -1) << l;
  }
  EXPECT_EQ(star[third_].colony_leader[1], -1);
  // Spy numbers are cleared in both directions between the eliminated empire and empire 0.
  EXPECT_EQ(Get_Their_Spy_Number(1, 0), 0);
  EXPECT_EQ(Get_Their_Spy_Number(0, 1), 0);
  EXPECT_EQ(Get_Their_Spy_Number(0, 0), 4);  // empire 0's spies came home
  EXPECT_EQ(player[0].treaty[1], 0);
  EXPECT_EQ(player[1].treaty[0], 0);
  EXPECT_EQ(player[0].trade_treaty[1], 0);
  EXPECT_EQ(+player[0].tribute[1], 0);
  EXPECT_EQ(+player[1].n_settler_groups, 0);
  // The star date in the record's 16 bits.
  EXPECT_EQ(static_cast<std::uint16_t>(player[2].eliminated_on[1]), 35040);
}

TEST_F(SurrenderTest, AnEmpireWithoutAnInhabitedColonyIsEliminated) {
  // Empire 1 keeps only its outpost.
  for (const int c : {capital_colony_, second_colony_, third_colony_}) {
    // Turning each inhabited colony into an empty outpost leaves empire 1 with no inhabited
    // colony, which is the condition being tested.
    colony[c].outpost = 1;
    colony[c].population = 0;
  }
  // Empire 0's last attacker is the empire about to be eliminated. It is expected to be reset to
  // 255 below.
  player[0].last_attacker = 1;
  Check_For_Eliminated_Players();
  EXPECT_EQ(player[1].eliminated, 1);
  EXPECT_EQ(player[0].eliminated, 0);
  EXPECT_EQ(player[2].eliminated, 0);
  // The elimination also removes the outpost that empire 1 owned from the start.
  EXPECT_EQ(colony[second_outpost_].owner, -1);
  EXPECT_EQ(player[0].last_attacker, 255);
  EXPECT_EQ(N_Living_Players(), 2);
  EXPECT_EQ(N_Living_Human_Players(), 1);
}

TEST_F(SurrenderTest, SurrenderCandidatesAreWeighedByPopulation) {
  std::int16_t list[MAX_STARS];
  // Only second_ and third_ qualify. The list puts the more populous third_ (5 units) before
  // second_ (2 units).
  ASSERT_EQ(Get_Possible_Surrender_Systems(1, 0, list), 2);  // not the capital's star
  EXPECT_EQ(+list[0], third_);
  EXPECT_EQ(list[1], second_);
  // A null list is passed when only the count is wanted; empire 0 has a single star and so offers
  // none.
  EXPECT_EQ(Get_Possible_Surrender_Systems(0, 1, nullptr), 0);  // only one star
  // Two candidates: the heavier half is the third star (5 units), the
  // lighter the second (2 units).
  for (int seed = 1; seed < 20; ++seed) {
    // The answer is checked under nineteen seeds: with two candidates the split into a heavier and
    // a lighter half decides the result, whatever the seed.
    Set_Random_Seed(seed);
    EXPECT_EQ(Get_Surrender_System(1, 0, true), third_);
    EXPECT_EQ(Get_Surrender_System(1, 0, false), second_);
  }
  // An empire with no star to give up gets -1.
  EXPECT_EQ(Get_Surrender_System(0, 1, true), -1);
}

}  // namespace
