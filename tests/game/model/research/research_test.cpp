// Research costs and chances, the research step, and technology gains with
// the rules of creative, uncreative and gray-box fields.
#include "game/model/research/research.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/special/random.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "tests/game/model/research/tech_galaxy.h"

namespace {

class ResearchTest : public fixture::TechGalaxyTest {
 protected:
  void SetUp() override {
    TechGalaxyTest::SetUp();
    fixture::Provide_Design_Archives();
    Offer_All(1);
  }
  s_player& P() { return player[1]; }
};

TEST_F(ResearchTest, BreakthroughChanceTable) {
  struct Case {
    std::int32_t points, cost;
    int chance;
  } cases[] = {
      {500, 0, 0},       {500, -5, 0},
      {1000, 1000, 0},   {999, 1000, 0},
      {1001, 1000, 1},   {1009, 1000, 1},
      {1500, 1000, 50},  {2000, 1000, 100},
      {9000, 1000, 100}, {2000000000, 1999999999, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Chance_For_Research_Breakthrough_Aux(c.points, c.cost), c.chance)
        << c.points << " / " << c.cost;
  }
  // The empire's chance counts this turn's points before they are added.
  Research(1, 4, 13);
  P().research_points = 60;
  P().total_research = 40;  // 100 against 80
  EXPECT_EQ(Chance_For_Research_Breakthrough(1), 25);
}

TEST_F(ResearchTest, CostsGrowWithEveryHyperAdvancedCompletion) {
  EXPECT_EQ(Player_Research_Cost(1, 0), 0);
  EXPECT_EQ(Player_Research_Cost(1, -3), 0);
  EXPECT_EQ(Player_Research_Cost(1, 4), 80);
  EXPECT_EQ(Player_Research_Cost(1, 75), 15000);
  P().hyper_advanced[0] = 4;
  EXPECT_EQ(Player_Research_Cost(1, 75), 55000);
  P().hyper_advanced[7] = 255;  // never overflows
  EXPECT_EQ(Player_Research_Cost(1, 82), 15000 + 2550000);

  // Completing a hyper-advanced field counts it and changes nothing else.
  P().research_field = 75;
  P().research_points = 1000000;
  P().total_research = 1;
  P().tech_field[75] = 2;
  Check_For_Research_Breakthrough(1);
  EXPECT_EQ(P().hyper_advanced[0], 5);
  EXPECT_EQ(P().tech_field[75], 2);
  EXPECT_EQ(P().research_field, 75);
  EXPECT_EQ(+P().research_points, 0);
  EXPECT_EQ(Player_Research_Cost(1, 75), 65000);
}

TEST_F(ResearchTest, TurnsUntilResearchComplete) {
  Research(1, 4, 13);
  P().total_research = 0;
  P().research_points = 80;
  EXPECT_EQ(Player_N_Turns_Until_Research_Complete(1), -1);
  // Past the cost a chance accrues even without new points: 1 in 100 a turn.
  P().research_points = 81;
  EXPECT_EQ(Player_N_Turns_Until_Research_Complete(1), 100);
  // 0 + 50 a turn: 100 after 2 turns, then 150 (87 per cent) and 200 (100).
  P().research_points = 0;
  P().total_research = 50;
  EXPECT_EQ(Player_N_Turns_Until_Research_Complete(1), 4);
  P().tech_field[4] = 3;
  EXPECT_EQ(Player_N_Turns_Until_Research_Complete(1), 0);
}

TEST_F(ResearchTest, NoBreakthroughAtOrBelowTheCost) {
  Research(1, 4, 13);
  P().research_points = 30;
  P().total_research = 50;  // 80: exactly the cost
  for (int turn = 0; turn < 1; ++turn) Check_For_Research_Breakthrough(1);
  EXPECT_EQ(+P().research_points, 80);
  EXPECT_EQ(P().research_breakthrough, 0);
  EXPECT_EQ(P().tech_field[4], 2);
  // Nothing is researched: nothing happens, and no number is drawn.
  P().research_field = 0;
  const std::uint32_t seed = random_seed;
  Check_For_Research_Breakthrough(1);
  EXPECT_EQ(random_seed, seed);
}

TEST_F(ResearchTest, BreakthroughGainsTheChosenApplicationAndOpensTheNextField) {
  Research(1, 4, 56);
  P().research_points = 1000;
  P().total_research = 10;
  Check_For_Research_Breakthrough(1);
  EXPECT_EQ(P().research_breakthrough, 1);
  EXPECT_EQ(+P().research_points, 0);
  EXPECT_EQ(P().tech_field[4], 3);
  EXPECT_EQ(P().tech_field[3], 2);
  EXPECT_EQ(P().tech_app[56], 3);
  // An ordinary race gains only the chosen one; the others stay offered.
  EXPECT_EQ(P().tech_app[13], 1);
  EXPECT_EQ(P().tech_app[66], 1);
  EXPECT_EQ(P().tech_changed, 1);
}

TEST_F(ResearchTest, CreativeRacesAndGrayBoxFieldsGainEveryOfferedApplication) {
  struct Case {
    int field, chosen;
    bool creative;
  } cases[] = {{4, 56, true}, {22, 121, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Offer_All(1);
    P().race_specials[RACE_TRAIT_CREATIVE] = c.creative ? 1 : 0;
    Research(1, c.field, c.chosen);
    P().research_points = 100000;
    Check_For_Research_Breakthrough(1);
    for (int k = 0; k < N_Apps_Of(c.field); ++k) EXPECT_EQ(P().tech_app[App_Of(c.field, k)], 3);
    EXPECT_EQ(P().tech_field[c.field], 3);
    EXPECT_EQ(P().tech_field[technology_fields[c.field].next], 2);
  }
}

TEST_F(ResearchTest, ChosenApplicationGainedByOtherMeansEndsTheResearch) {
  // An ordinary race: the research ends and the points are lost; the field
  // stays open while it offers another application, else it moves on.
  Research(1, 4, 13);
  P().research_points = 50;
  Player_Gets_Tech_App(1, 13);
  EXPECT_EQ(P().research_field, 0);
  EXPECT_EQ(+P().research_points, 0);
  EXPECT_EQ(P().tech_field[4], 2);
  Research(1, 4, 56);
  P().tech_app[13] = P().tech_app[66] = 3;
  Player_Gets_Tech_App(1, 56);
  EXPECT_EQ(P().research_field, 0);
  EXPECT_EQ(P().tech_field[4], 3);
  EXPECT_EQ(P().tech_field[3], 2);

  // A creative race keeps the field and aims at the last other offered one.
  std::memset(P().tech_field, 0, sizeof P().tech_field);
  Offer_All(1);
  P().race_specials[RACE_TRAIT_CREATIVE] = 1;
  Research(1, 4, 13);
  P().research_points = 50;
  Player_Gets_Tech_App(1, 13);
  EXPECT_EQ(P().research_field, 4);
  EXPECT_EQ(P().research_app, 66);
  EXPECT_EQ(+P().research_points, 50);
  EXPECT_EQ(P().tech_field[4], 2);
}

TEST_F(ResearchTest, ApplicationOfAnOpenFieldGainedElsewhere) {
  // Another field's application: the open field stays while it offers more,
  // and moves on once it offers none.
  Research(1, 4, 13);
  P().tech_field[3] = 2;
  P().tech_app[APP_INDUSTRY_1] = 1;
  P().tech_app[82] = 0;
  P().tech_app[132] = 0;
  Player_Gets_Tech_App(1, 82);
  EXPECT_EQ(P().tech_field[3], 2);
  Player_Gets_Tech_App(1, APP_INDUSTRY_1);
  EXPECT_EQ(P().tech_field[3], 3);
  EXPECT_EQ(P().tech_field[21], 2);
  EXPECT_EQ(P().research_field, 4);
}

TEST_F(ResearchTest, UncreativeRaceIsOfferedOneApplicationAtATime) {
  P().race_specials[RACE_TRAIT_UNCREATIVE] = 1;
  P().tech_field[3] = 2;
  std::memset(P().tech_app, 0, sizeof P().tech_app);
  Ensure_Uncreative_Field_OK(1, 3);
  int offered = 0;
  for (int k = 0; k < N_Apps_Of(3); ++k) offered += P().tech_app[App_Of(3, k)] == 1;
  EXPECT_EQ(offered, 1);
  // Nothing more while one is on offer.
  Ensure_Uncreative_Field_OK(1, 3);
  offered = 0;
  for (int k = 0; k < N_Apps_Of(3); ++k) offered += P().tech_app[App_Of(3, k)] == 1;
  EXPECT_EQ(offered, 1);
  // In a strategic-combat game application 82 (tactical only) is never offered.
  settings.strategic_combat = 1;
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    Set_Random_Seed(seed);
    P().tech_app[APP_INDUSTRY_1] = P().tech_app[82] = P().tech_app[132] = 0;
    Ensure_Uncreative_Field_OK(1, 3);
    EXPECT_EQ(P().tech_app[82], 0);
    EXPECT_EQ(P().tech_app[APP_INDUSTRY_1] + P().tech_app[132], 1);
  }
}

TEST_F(ResearchTest, WhichApplicationsMayStillBeGained) {
  settings.zirodozs = 0;
  EXPECT_FALSE(Player_May_Get_Tech_App(1, APP_NONE));
  EXPECT_FALSE(Player_May_Get_Tech_App(1, APP_CAPITAL));
  EXPECT_FALSE(Player_May_Get_Tech_App(1, APP_DIMENSIONAL_PORTAL));
  EXPECT_FALSE(Player_May_Get_Tech_App(1, APP_FIRST_HYPER));
  EXPECT_FALSE(Player_May_Get_Tech_App(1, 212));
  EXPECT_FALSE(Player_May_Get_Tech_App(1, -1));
  EXPECT_TRUE(Player_May_Get_Tech_App(1, 13));
  settings.zirodozs = 1;
  EXPECT_TRUE(Player_May_Get_Tech_App(1, APP_DIMENSIONAL_PORTAL));
  fixture::Learn(1, 13);
  EXPECT_FALSE(Player_May_Get_Tech_App(1, 13));
  settings.strategic_combat = 1;
  EXPECT_FALSE(Player_May_Get_Tech_App(1, 56));
  EXPECT_TRUE(Player_May_Get_Tech_App(1, 66));
  // The government applications need the government before them.
  const int government_apps[][2] = {{42, 0}, {65, 4}, {77, 6}, {92, 2}};
  for (const auto& g : government_apps) {
    for (int government = 0; government < 8; ++government) {
      P().race_specials[0] = static_cast<std::int8_t>(government);
      EXPECT_EQ(Player_May_Get_Tech_App(1, g[0]), government == g[1]) << g[0] << " " << government;
    }
  }
}

TEST_F(ResearchTest, GovernmentApplicationsChangeTheGovernment) {
  const int gains[][2] = {{42, 1}, {65, 5}, {77, 7}, {92, 3}};
  for (const auto& g : gains) {
    P().race_specials[0] = 0;
    Player_Gets_Tech_App(1, g[0]);
    EXPECT_EQ(P().race_specials[0], g[1]);
    EXPECT_EQ(P().tech_app[g[0]], 3);
  }
}

TEST_F(ResearchTest, TotalKnownTechnologyCost) {
  // Field 4 known with one of its three applications: 80 x 2 / 4.
  P().tech_field[4] = 3;
  fixture::Learn(1, 13);
  // Field 3 not known, two of three: 150 x 2 / 4.
  fixture::Learn(1, APP_INDUSTRY_1);
  fixture::Learn(1, 82);
  // Field 75 completed three times: 15000 + 2 x 10000.
  P().hyper_advanced[0] = 3;
  Compute_Player_Total_Known_Tech_Cost(1);
  EXPECT_EQ(+P().known_tech_cost, 40 + 75 + 35000);
}

}  // namespace
