// The computer players' research choice, the evolutionary upgrade, the best
// components an empire knows and the proximity of two empires' systems.
#include "game/model/research/research.h"

#include <gtest/gtest.h>

#include "engine/special/random.h"
#include "game/ai/research/components.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "tests/game/model/research/tech_galaxy.h"

namespace {

class AiResearchTest : public fixture::TechGalaxyTest {
 protected:
  void SetUp() override {
    TechGalaxyTest::SetUp();
    fixture::New_Galaxy(3);
    for (int p : {1, 2}) {
      Offer_All(p);
      // Past the basic fields, so that every open field is valued.
      for (int f : gray_box_fields) player[p].tech_field[f] = TECH_KNOWN;
    }
    settings.difficulty = 2;
  }
  static s_player& P(int p = 1) { return player[p]; }
};

TEST_F(AiResearchTest, FieldKeptUntilKnownOrATechnologyArrives) {
  const int f = technology_applications[APP_INDUSTRY_1].field;
  const int g = technology_applications[APP_TANK_BARRACKS].field;
  ASSERT_NE(f, g);
  Research(1, f, APP_INDUSTRY_1);
  Research(1, g, APP_TANK_BARRACKS);
  P().research_field = static_cast<std::uint8_t>(f);
  P().research_app = APP_INDUSTRY_1;
  All_AI_Tech_Select();
  EXPECT_EQ(P().research_field, f);
  EXPECT_EQ(P().research_app, APP_INDUSTRY_1);
  // A new technology: a new choice, and the flag is cleared.
  P().tech_changed = 1;
  All_AI_Tech_Select();
  EXPECT_EQ(P().tech_changed, 0);
  EXPECT_EQ(technology_applications[P().research_app].field, P().research_field);
  // The field completed: a new choice among the fields still open.
  P().tech_field[f] = TECH_KNOWN;
  P().research_field = static_cast<std::uint8_t>(f);
  All_AI_Tech_Select();
  EXPECT_EQ(P().research_field, g);
  EXPECT_EQ(P().no_more_research, 0);
}

TEST_F(AiResearchTest, HyperAdvancedFieldsForGood) {
  // Nothing left to offer: a hyper-advanced field is chosen.
  for (auto& a : P().tech_app) a = 0;
  P().tech_changed = 1;
  All_AI_Tech_Select();
  EXPECT_GE(P().research_field, FIRST_HYPER_FIELD);
  EXPECT_EQ(P().no_more_research, 1);
  // The flag stays when ordinary fields are researched again.
  Offer_All(1);
  const int f = technology_applications[APP_INDUSTRY_1].field;
  Research(1, f, APP_INDUSTRY_1);
  P().tech_changed = 1;
  All_AI_Tech_Select();
  EXPECT_LT(P().research_field, FIRST_HYPER_FIELD);
  EXPECT_EQ(P().no_more_research, 1);
}

TEST_F(AiResearchTest, HumansAndEliminatedEmpiresChooseNothing) {
  P(0).tech_changed = 1;
  P(2).eliminated = 1;
  P(2).tech_changed = 1;
  All_AI_Tech_Select();
  EXPECT_EQ(P(0).research_field, 0);
  EXPECT_EQ(P(0).tech_changed, 1);
  EXPECT_EQ(P(2).tech_changed, 1);
}

TEST_F(AiResearchTest, EvolutionPreparedOnceTheApplicationIsKnownThenApplied) {
  fixture::Learn(1, APP_EVOLUTIONARY_MUTATION);
  fixture::Learn(0, APP_EVOLUTIONARY_MUTATION);
  P().race_specials[0] = 2;
  P().race_specials[3] = 50;
  P().base_race_specials[3] = 100;
  P().base_race_specials[0] = 4;
  All_AI_Tech_Select();
  EXPECT_EQ(P().evolution_done, 1);
  EXPECT_EQ(P(0).evolution_done, 0);  // a human prepares it on its own screen
  // The prepared traits take effect at the next upgrade step, the
  // government stays.
  P().base_race_specials[3] = 100;
  P().race_specials[3] = 50;
  Apply_Evolutionary_Upgrades();
  EXPECT_EQ(P().race_specials[3], 100);
  EXPECT_EQ(P().race_specials[0], 2);
  EXPECT_EQ(P().evolution_book, 1);
  // Only once.
  P().base_race_specials[3] = -50;
  Apply_Evolutionary_Upgrades();
  EXPECT_EQ(P().race_specials[3], 100);
  // Not prepared: nothing.
  P(2).base_race_specials[5] = 50;
  Apply_Evolutionary_Upgrades();
  EXPECT_EQ(P(2).race_specials[5], 0);
  EXPECT_EQ(P(2).evolution_book, 0);
}

TEST_F(AiResearchTest, BestComponentsKnown) {
  const s_player* e = &P();
  EXPECT_EQ(Player_Best_Ship_Shield(e), 0);
  EXPECT_EQ(Player_Best_Armor(e), 0);
  EXPECT_EQ(Player_Best_Planetary_Shield(e), 0);
  struct Case {
    int (*query)(const s_player*);
    int row;
    int application;
  } cases[] = {
      {Player_Best_Ship_Shield, 3, shields[3].application},
      {Player_Best_Armor, 4, armor[4].application},
      {Player_Best_Computer, 2, computers[2].application},
      {Player_Best_Fuel, 5, fuel[5].application},
      {Player_Best_Drive, 6, drives[6].application},
      {Player_Best_Rifle, 3, rifles[3].application},
      {Player_Best_Personal_Shield, 1, personal_shields[1].application},
  };
  for (const Case& c : cases) {
    // A lower row known as well: the highest row counts.
    fixture::Learn(1, c.application);
    EXPECT_EQ(c.query(e), c.row) << c.application;
  }
  fixture::Learn(1, shields[1].application);
  EXPECT_EQ(Player_Best_Ship_Shield(e), 3);
  // Planetary shields by their applications, strongest first.
  fixture::Learn(1, APP_PLANETARY_SHIELD_1);
  EXPECT_EQ(Player_Best_Planetary_Shield(e), 1);
  fixture::Learn(1, APP_PLANETARY_SHIELD_3);
  EXPECT_EQ(Player_Best_Planetary_Shield(e), 3);
  fixture::Learn(1, APP_PLANETARY_SHIELD_2);
  EXPECT_EQ(Player_Best_Planetary_Shield(e), 3);
  // Not an empire: nothing.
  EXPECT_EQ(Player_Best_Armor(nullptr), 0);
}

TEST_F(AiResearchTest, ComponentTableOfTheEmpiresInTheGame) {
  fixture::Learn(1, shields[2].application);
  fixture::Learn(1, weapons[3].application);
  fixture::Learn(1, weapons[7].application);
  fixture::Learn(1, weapons[15].application);
  fixture::Learn(2, armor[5].application);
  P(2).eliminated = 1;
  s_ai_tech rows[MAX_PLAYERS];
  for (auto& r : rows) r.best_armor = 99;
  Compute_AI_Tech_Info(rows);
  EXPECT_EQ(rows[1].best_shield, 2);
  EXPECT_EQ(rows[1].beam_level, std::max(Weapon_Tech_Level(3), Weapon_Tech_Level(7)));
  EXPECT_GT(rows[1].beam_level, 0);
  EXPECT_EQ(rows[1].missile_level, Weapon_Tech_Level(15));
  EXPECT_EQ(rows[2].best_armor, 0);
  EXPECT_EQ(rows[5].best_armor, 0);
  // The level is the field's research cost in hundreds.
  const int field = technology_applications[weapons[7].application].field;
  EXPECT_EQ(Weapon_Tech_Level(7), technology_fields[field].cost / 100);
  EXPECT_EQ(Weapon_Tech_Level(0), 0);
}

TEST_F(AiResearchTest, TechnologyValueOfTheCostliestKnownField) {
  EXPECT_EQ(Get_Max_Technology_Value(0), 0);
  P(0).tech_field[3] = TECH_KNOWN;
  P(0).tech_field[5] = TECH_KNOWN;
  const std::int32_t most = std::max(technology_fields[3].cost, technology_fields[5].cost);
  EXPECT_EQ(Get_Max_Technology_Value(0), most / 25);
  EXPECT_EQ(Get_Max_Technology_Value(8), 0);
}

TEST_F(AiResearchTest, ProximityOfTwoEmpiresSystems) {
  // Empire 2's colonies: one at a star shared with empire 1, one within
  // empire 1's fuel range, one far away.
  const int shared = fixture::Add_Star(100, 100);
  const int near = fixture::Add_Star(130, 100);
  const int far = fixture::Add_Star(480, 380);
  fixture::Add_Colony(1, fixture::Add_Planet(shared));
  fixture::Add_Colony(2, fixture::Add_Planet(shared));
  fixture::Add_Colony(2, fixture::Add_Planet(near));
  fixture::Add_Colony(2, fixture::Add_Planet(far));
  EXPECT_EQ(System_Proximity_Count(1, 2), 5 + 1);
  // Seen from the other side: empire 1's one star is shared.
  EXPECT_EQ(System_Proximity_Count(2, 1), 5);
  EXPECT_EQ(System_Proximity_Count(1, 9), 0);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

}  // namespace
