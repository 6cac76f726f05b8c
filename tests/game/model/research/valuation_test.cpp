// The worth of applications to an empire and the computer players' choice of
// the next one to research.
#include "game/model/research/valuation.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/special/random.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "tests/game/model/research/tech_galaxy.h"

namespace {

class ValuationTest : public fixture::TechGalaxyTest {
 protected:
  void SetUp() override {
    TechGalaxyTest::SetUp();
    Offer_All(0);
    Offer_All(1);
    settings.difficulty = 2;
  }
  s_player& P() { return player[1]; }
};

// APP_INDUSTRY_1: category 10 (weight 20, worth less while a recent one of
// the kind is known), field 3 of level 3 (value 6).
TEST_F(ValuationTest, WeightByObjectiveAndTheLastKnownOfTheKind) {
  P().tech_field[3] = 2;
  struct Case {
    int objective;
    std::int32_t value;
  } by_objective[] = {{0, 120}, {1, 120}, {2, 600}, {3, 120}, {5, 120}};
  for (const Case& c : by_objective) {
    P().objective = static_cast<std::uint8_t>(c.objective);
    EXPECT_EQ(Calc_Tech_Value(1, APP_INDUSTRY_1), c.value) << c.objective;
  }
  P().objective = 2;
  // A known field is worth a quarter more.
  P().tech_field[3] = 3;
  EXPECT_EQ(Calc_Tech_Value(1, APP_INDUSTRY_1), 750);
  P().tech_field[3] = 2;
  // Another of the kind at the same level known: 2 x 600 / 3.
  fixture::Learn(1, 82);
  EXPECT_EQ(Calc_Tech_Value(1, APP_INDUSTRY_1), 400);
  // Known, refused or not the computer's: nothing.
  EXPECT_EQ(Calc_Tech_Value(1, 82), 0);
  settings.zirodozs = 1;
  EXPECT_EQ(Calc_Tech_Value(1, APP_DIMENSIONAL_PORTAL), 0);
  EXPECT_EQ(Calc_Tech_Value(1, APP_NONE), 0);
  EXPECT_EQ(Calc_Tech_Value(1, 300), 0);
}

TEST_F(ValuationTest, HumanValuationIgnoresPersonalityAndRace) {
  P().tech_field[3] = 2;
  P().objective = OBJECTIVE_HUMAN;
  const std::int32_t base = Calc_Tech_Value(1, APP_INDUSTRY_1);
  EXPECT_EQ(base, (2 * 2 * 25 + 50) * 6);
  for (int theme = 0; theme < 7; ++theme) {
    P().second_theme = static_cast<std::uint8_t>(theme);
    P().race_specials[5] = static_cast<std::int8_t>(theme - 3);
    P().race_specials[0] = static_cast<std::int8_t>(theme);
    EXPECT_EQ(Calc_Tech_Value(1, APP_INDUSTRY_1), base);
  }
  settings.difficulty = 4;
  EXPECT_EQ(Calc_Tech_Value(1, APP_INDUSTRY_1), 450 * 6);
  // The human may be offered what a computer never values.
  settings.zirodozs = 1;
  EXPECT_GT(Calc_Tech_Value(1, APP_DIMENSIONAL_PORTAL), 0);
}

TEST_F(ValuationTest, RaceSpecialsOverrideTheWeight) {
  // Application 13 is of category 8 (weight 10, keeps), field 4 of level 2.
  P().tech_field[4] = 2;
  EXPECT_EQ(Calc_Tech_Value(1, 13), 10 * 3);
  // Category 0 (farming): a poor farmer wants it, a race that eats nothing not.
  technology_applications[13].value = 0;
  P().race_specials[2] = -1;
  EXPECT_EQ(Calc_Tech_Value(1, 13), 100 * 3);
  P().race_specials[18] = 1;
  EXPECT_EQ(Calc_Tech_Value(1, 13), 1 * 3);
}

TEST_F(ValuationTest, CompetitorsRaiseLowFields) {
  // Made-up kinds: APP_INDUSTRY_1 (field value 6) of category 15 and a
  // level-20 application of the same category known by empire 0.
  technology_applications[APP_INDUSTRY_1].value = 15;
  technology_applications[20].value = 15;
  technology_fields[5].level = 20;
  P().tech_field[3] = 2;
  EXPECT_EQ(Calc_Tech_Value(1, APP_INDUSTRY_1), 10 * 6);
  fixture::Learn(0, 20);
  Set_Competition_Tech_Values(1);
  EXPECT_EQ(Get_Competition_Tech_Values(15, 1), 20);
  EXPECT_EQ(Get_Competition_Player_Tech_Value(1, 15), 0);
  EXPECT_EQ(Calc_Tech_Value(1, APP_INDUSTRY_1), 10 * 6 * (20 - 6));
  // Every other empire's knowledge counts, an eliminated one's too; the
  // empire's own does not.
  player[0].eliminated = 1;
  Set_Competition_Tech_Values(1);
  EXPECT_EQ(Get_Competition_Tech_Values(15, 1), 20);
  EXPECT_EQ(Calc_Tech_Value(1, APP_INDUSTRY_1), 10 * 6 * (20 - 6));
  EXPECT_EQ(Get_Competition_Tech_Values(15, 0), 0);
}

TEST_F(ValuationTest, LastApplicationOfAnOpenFieldKeepsSomeWorth) {
  // Category 14 drops to nothing while one of its kind is recent; the last
  // unknown application of an open field is still worth 10 x its value.
  P().tech_field[20] = 2;
  fixture::Learn(1, APP_CLONING);  // category 14, level 5
  EXPECT_EQ(Calc_Tech_Value(1, APP_TANK_BARRACKS), 0);
  fixture::Learn(1, APP_FIGHTER_GARRISON);
  fixture::Learn(1, APP_INCOME_1);
  EXPECT_EQ(Calc_Tech_Value(1, APP_TANK_BARRACKS), 10 * 22);
}

TEST_F(ValuationTest, HyperAdvancedChoiceByTheRoll) {
  const int by_roll[21] = {0,   204, 205, 205, 205, 205, 205, 206, 206, 206, 206,
                           206, 207, 207, 208, 208, 208, 208, 209, 210, 211};
  std::set<int> rolls;
  for (std::uint32_t seed = 1; seed < 400; ++seed) {
    Set_Random_Seed(seed);
    const int roll = static_cast<int>(Random(20));
    rolls.insert(roll);
    Set_Random_Seed(seed);
    EXPECT_EQ(Choose_Hyper_Advanced_Tech(), by_roll[roll]) << roll;
  }
  EXPECT_EQ(rolls.size(), 20u);
}

TEST_F(ValuationTest, OnlyGrayBoxFieldsBeforeAllAreKnown) {
  // Fields 4 and 22 (a gray box) open.
  P().tech_field[4] = 2;
  P().tech_field[22] = 2;
  P().total_research = 0;  // estimates use 1 point a turn
  for (std::uint32_t seed = 1; seed < 30; ++seed) {
    Set_Random_Seed(seed);
    const int a = Choose_Tech_Application(1);
    EXPECT_EQ(technology_applications[a].field, 22) << a;
  }
  // No gray box on offer: a hyper-advanced application.
  P().tech_field[22] = 3;
  for (std::uint32_t seed = 1; seed < 10; ++seed) {
    Set_Random_Seed(seed);
    const int a = Choose_Tech_Application(1);
    EXPECT_GE(a, 204);
    EXPECT_LE(a, 211);
  }
  // With every gray box known the open fields compete.
  for (int f : gray_box_fields) P().tech_field[f] = 3;
  std::set<int> chosen;
  for (std::uint32_t seed = 1; seed < 60; ++seed) {
    Set_Random_Seed(seed);
    chosen.insert(Choose_Tech_Application(1));
  }
  for (int a : chosen) {
    EXPECT_EQ(technology_applications[a].field, 4) << a;
    EXPECT_EQ(P().tech_app[a], 1);
  }
  EXPECT_FALSE(chosen.empty());
}

TEST_F(ValuationTest, WeakChoicesDroppedByObjective) {
  for (int f : gray_box_fields) P().tech_field[f] = 3;
  // Field 4 (cost 80): application 13 of category 8 worth 30, 66 of
  // category 8 too; application 22 in field 3 (cost 150) worth 600.
  P().tech_field[4] = 2;
  P().tech_field[3] = 2;
  P().objective = 2;
  P().total_research = 80;
  std::set<int> chosen;
  for (std::uint32_t seed = 1; seed < 60; ++seed) {
    Set_Random_Seed(seed);
    chosen.insert(Choose_Tech_Application(1));
  }
  // Only the category-10 applications of field 3 are strong enough.
  for (int a : chosen) EXPECT_EQ(technology_applications[a].field, 3) << a;
}

}  // namespace

namespace {

// The computer players research what the valuation chooses: every computer
// empire researches something.
TEST_F(ValuationTest, ComputerEmpiresResearchWhatTheValuationChooses) {
  P().tech_field[4] = 2;
  P().research_field = 0;
  player[0].research_field = 0;
  player[0].tech_field[4] = 2;
  All_AI_Tech_Select();
  EXPECT_EQ(technology_applications[P().research_app].field, P().research_field);
  EXPECT_NE(P().research_field, 0);
  EXPECT_EQ(player[0].research_field, 0);  // the human chooses for itself
  // A field still being researched is kept unless the technology changed.
  P().research_app = 0;
  All_AI_Tech_Select();
  EXPECT_EQ(P().research_app, 0);
  P().tech_changed = 1;
  All_AI_Tech_Select();
  EXPECT_NE(P().research_app, 0);
  EXPECT_EQ(P().tech_changed, 0);
}

}  // namespace
