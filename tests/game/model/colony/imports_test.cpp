// Food shipped between an empire's colonies by its freighters.
#include "game/model/colony/production.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

using colony_test::Set_Units;

class ImportsTest : public colony_test::ColonyRulesTest {
 protected:
  void SetUp() override {
    ColonyRulesTest::SetUp();
    // The home colony has 5 food to spare.
    Set_Units(home, {{0, JOB_FARMER}});
    colony[home].food = 6;
    colony[home].food_upkeep = 1;
    // The needy one feeds two of the owner's units and two conquered ones.
    needy = fixture::Add_Colony(0, fixture::Add_Planet(home_star), 0);
    Set_Units(needy,
              {{0, JOB_WORKER}, {1, JOB_WORKER, true}, {0, JOB_WORKER}, {1, JOB_WORKER, true}});
    Colony_Food_Maintenance(needy);
    colony[needy].food = 0;
  }
  int needy = -1;
};

TEST_F(ImportsTest, EnoughFreightersCarryTheWholeDeficit) {
  player[0].freighters = 10;
  Pass_Out_Imports(0, -1);
  EXPECT_EQ(+colony[needy].food_imported, 4);
  EXPECT_EQ(+colony[home].food_imported, -5);
  EXPECT_EQ(+player[0].food_balance, 1);
  EXPECT_EQ(+player[0].food_freighters, 4);
  EXPECT_EQ(+player[0].spare_freighters, 6);
}

TEST_F(ImportsTest, FewFreightersFeedTheOwnersRaceFirst) {
  player[0].freighters = 2;
  Pass_Out_Imports(0, -1);
  EXPECT_EQ(+colony[needy].food_imported, 2);  // the owner's two units
  EXPECT_EQ(+player[0].food_freighters, 2);
  EXPECT_EQ(+player[0].spare_freighters, -2);  // two more were wanted
  // Settlers in transit take five freighters a group.
  player[0].freighters = 7;
  player[0].n_settler_groups = 1;
  Pass_Out_Imports(0, -1);
  EXPECT_EQ(+colony[needy].food_imported, 2);
}

TEST_F(ImportsTest, BlockadedColoniesNeitherGiveNorTake) {
  player[0].freighters = 10;
  star[home_star].blockaded = 0x01;
  Pass_Out_Imports(0, -1);
  EXPECT_EQ(+colony[needy].food_imported, 0);
  EXPECT_EQ(+colony[home].food_imported, -5);
  EXPECT_EQ(+player[0].food_balance, 0);
}

TEST_F(ImportsTest, AColonyGivenGrows) {
  player[0].freighters = 10;
  colony[home].growth_this_turn[0] = 1234;
  Pass_Out_Imports(0, home);
  EXPECT_NE(+colony[home].growth_this_turn[0], 1234);
}

}  // namespace
