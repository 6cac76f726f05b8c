#include <gtest/gtest.h>

#include "game/diplomacy/relations/relations.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"
#include "tests/support/random_draws.h"

namespace {

using diplotest::kHuman;

using HooksTest = diplotest::DiplomacyTest;

TEST_F(HooksTest, DelayedOrdersAreCarriedOutOnceAndPeaceOnlyEndsAWar) {
  player[1].delayed_order[2] = 0;       // declare war
  player[3].delayed_order[kHuman] = 1;  // make peace, but they are at peace
  Start_Treaty(3, kHuman, TREATY_NON_AGGRESSION);
  Resolve_Delayed_Diplomacy_Orders();
  EXPECT_EQ(+player[1].treaty[2], TREATY_WAR_COMPUTERS);
  EXPECT_EQ(+player[3].treaty[kHuman], TREATY_NON_AGGRESSION);
  EXPECT_EQ(+player[1].delayed_order[2], 255);
  EXPECT_EQ(+player[3].delayed_order[kHuman], 255);
  // Peace ends the computers' war, not the permanent one.
  player[1].delayed_order[2] = 1;
  Resolve_Delayed_Diplomacy_Orders();
  EXPECT_EQ(+player[1].treaty[2], TREATY_PEACE);
  player[1].treaty[3] = player[3].treaty[1] = TREATY_PERMANENT_WAR;
  player[1].delayed_order[3] = 1;
  Resolve_Delayed_Diplomacy_Orders();
  EXPECT_EQ(+player[1].treaty[3], TREATY_PERMANENT_WAR);
  // An eliminated empire's pair keeps its order.
  player[2].eliminated = 1;
  player[1].delayed_order[2] = 2;
  Resolve_Delayed_Diplomacy_Orders();
  EXPECT_EQ(+player[1].delayed_order[2], 2);
}

// Each declared war draws the pair's relation; the orders are carried out
// from the last empire down, so its war takes the first draw.
TEST_F(HooksTest, DelayedOrdersAreCarriedOutFromTheLastEmpireDown) {
  constexpr int kWarRelation = -75;
  player[1].delayed_order[2] = 0;  // declare war
  player[3].delayed_order[2] = 0;
  const auto draws = fixture::Distinct_Draws<2>(25);
  Resolve_Delayed_Diplomacy_Orders();
  EXPECT_EQ(+player[3].relation[2], kWarRelation - draws.value[0]);
  EXPECT_EQ(+player[1].relation[2], kWarRelation - draws.value[1]);
}

TEST_F(HooksTest, TreatyNewsForTheHumanAndAWarOfAnotherKindReportedAgain) {
  Allocate_Msg_Slots();
  const auto news = [] { return N_Msgs_For_Player(kHuman); };
  const auto turn_ends = [] {
    for (int a = 0; a < 4; ++a) {
      for (int b = 0; b < 4; ++b) player[a].previous_treaty[b] = player[a].treaty[b];
    }
  };
  turn_ends();
  Add_Diplomacy_Turn_Summary_Messages();
  EXPECT_EQ(news(), 0);
  Declare_War(1, 2);
  Start_Treaty(2, 3, TREATY_NON_AGGRESSION);
  Add_Diplomacy_Turn_Summary_Messages();
  EXPECT_EQ(news(), 2);
  turn_ends();
  player[1].treaty[2] = player[2].treaty[1] = TREATY_WAR_HUMAN;
  Add_Diplomacy_Turn_Summary_Messages();
  EXPECT_EQ(news(), 3);
  turn_ends();
  // Nothing is said of empires the human does not know; an ended treaty
  // is no news.
  player[kHuman].contact[2] = player[2].contact[kHuman] = 0;
  player[kHuman].contact[3] = player[3].contact[kHuman] = 0;
  Break_Treaties(2, 3);
  Add_Diplomacy_Turn_Summary_Messages();
  EXPECT_EQ(news(), 3);
}

TEST_F(HooksTest, NoOpportunityWithoutContactInRange) {
  player[1].opportunity_planet[kHuman] = 4;
  player[1].opportunity_value[kHuman] = 3;
  player[1].in_range[kHuman] = 0;
  Set_Opportunity_Attacks();
  EXPECT_EQ(+player[1].opportunity_planet[kHuman], -1);
  EXPECT_EQ(+player[1].opportunity_value[kHuman], 0);
  EXPECT_EQ(+player[1].opportunity_strength[kHuman], 0);
}

}  // namespace
