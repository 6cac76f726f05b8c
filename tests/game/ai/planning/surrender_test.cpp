// Star surrenders promised in the battles are taken up by the planning pass.
#include <gtest/gtest.h>

#include "game/ai/planning/planning.h"
#include "game/model/colony/building_ids.h"
#include "tests/game/ai/planning_fixture.h"

namespace {

// Player 1 holds two stars, player 2 one beside them.
class PromisedSurrenderTest : public aitest::PlanningTest {
 protected:
  void SetUp() override {
    PlanningTest::SetUp();
    fixture::New_Galaxy(3);
    a = fixture::Add_Star(100, 100);
    b = fixture::Add_Star(160, 100);
    c = fixture::Add_Star(220, 100);
    fixture::Add_Colony(1, fixture::Add_Planet(a), 2);
    fixture::Add_Colony(1, fixture::Add_Planet(b), 2);
    fixture::Add_Colony(2, fixture::Add_Planet(c), 2);
  }
  int a = 0, b = 0, c = 0;
};

TEST_F(PromisedSurrenderTest, PromiseBecomesARecordedSurrender) {
  star[b].surrendered_to[1] = 8 + 2;
  Compute_AI_Data();
  EXPECT_EQ(star[b].surrendered_to[1], 2);
  EXPECT_EQ(star[a].surrendered_to[1], -1);
}

TEST_F(PromisedSurrenderTest, RefusedPromisesAreConsumedToo) {
  // The capital's star may not be given; nor may anything go to an empire
  // out of the game; a recorded surrender (below 8) stays.
  colony[planet[star[a].planet[0]].colony].building[BUILDING_CAPITAL] = 1;
  star[a].surrendered_to[1] = 8 + 2;
  star[c].surrendered_to[2] = 8 + 3;
  star[b].surrendered_to[1] = 2;
  Compute_AI_Data();
  EXPECT_EQ(star[a].surrendered_to[1], -1);
  EXPECT_EQ(star[c].surrendered_to[2], -1);
  EXPECT_EQ(star[b].surrendered_to[1], 2);
}

}  // namespace
