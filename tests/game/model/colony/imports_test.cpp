// Food shipped between an empire's colonies by its freighters.
#include <cstring>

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

// While an empire's colonies are kept, the food goes where a look through
// every colony slot sends it, whatever the colonies' food becomes; another
// empire is looked up afresh; the keep trusts the pass to change no
// blockade, and ending it looks again.
TEST_F(ImportsTest, KeptColoniesShareFoodAsEverySlotWould) {
  player[0].freighters = 3;
  const int third = fixture::Add_Colony(0, fixture::Add_Planet(home_star), 0);
  Set_Units(third, {{0, JOB_WORKER}, {0, JOB_WORKER}});
  Colony_Food_Maintenance(third);
  struct Foods {
    int home, needy, third;
  };
  const Foods foods[] = {{6, 0, 0}, {2, 0, 3}, {9, 1, 0}, {0, 0, 0}, {20, 5, 1}};
  for (const Foods& f : foods) {
    SCOPED_TRACE(f.home * 100 + f.needy * 10 + f.third);
    colony[home].food = static_cast<std::int16_t>(f.home);
    colony[needy].food = static_cast<std::int16_t>(f.needy);
    colony[third].food = static_cast<std::int16_t>(f.third);
    Pass_Out_Imports(0, third);
    const s_colony fresh[3] = {colony[home], colony[needy], colony[third]};
    const s_player fresh_player = player[0];
    Keep_Import_Colonies(0);
    Pass_Out_Imports(0, third);
    Keep_Import_Colonies(-1);
    EXPECT_EQ(std::memcmp(&colony[home], &fresh[0], sizeof(s_colony)), 0);
    EXPECT_EQ(std::memcmp(&colony[needy], &fresh[1], sizeof(s_colony)), 0);
    EXPECT_EQ(std::memcmp(&colony[third], &fresh[2], sizeof(s_colony)), 0);
    EXPECT_EQ(+player[0].food_balance, +fresh_player.food_balance);
    EXPECT_EQ(+player[0].food_freighters, +fresh_player.food_freighters);
    EXPECT_EQ(+player[0].spare_freighters, +fresh_player.spare_freighters);
  }
  // Another empire's colony while empire 0's are kept.
  const int theirs = fixture::Add_Colony(1, fixture::Add_Planet(home_star), 1);
  Set_Units(theirs, {{1, JOB_FARMER}});
  colony[theirs].food = 4;
  colony[theirs].food_upkeep = 1;
  Keep_Import_Colonies(0);
  Pass_Out_Imports(1, -1);
  EXPECT_EQ(+colony[theirs].food_imported, -3);
  // A blockade that comes while kept is not seen until the keep ends.
  colony[home].food = 6;
  colony[needy].food = 0;
  player[0].freighters = 10;
  star[home_star].blockaded = 0x01;
  Pass_Out_Imports(0, -1);
  EXPECT_GT(+colony[needy].food_imported, 0);
  Keep_Import_Colonies(-1);
  Pass_Out_Imports(0, -1);
  EXPECT_EQ(+colony[needy].food_imported, 0);
}

}  // namespace
