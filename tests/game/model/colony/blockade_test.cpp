// Per-star colony summaries and the turn's blockades.
#include "game/model/colony/building_ids.h"
#include "game/model/colony/star_summary.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/services/diplomacy.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

// Empires 0, 1 and 2 each hold a colony of 2 units at the target star in a four-empire galaxy. The
// fixed seed makes the random relations penalty below repeatable.
class BlockadeTest : public colony_test::ColonyRulesTest {
 protected:
  void SetUp() override {
    ColonyRulesTest::SetUp();
    fixture::New_Galaxy(4);
    Set_Random_Seed(4242);
    target = fixture::Add_Star(100, 100);
    for (int p = 0; p < 3; ++p) {
      colonies[p] = fixture::Add_Colony(p, fixture::Add_Planet(target), 2);
    }
    Compute_All_Star_Colony_Stuff();
  }
  // Sets war on both sides, since each empire keeps its own view of the treaty.
  void War(int a, int b) {
    player[a].treaty[b] = TREATY_WAR_FIRST;
    player[b].treaty[a] = TREATY_WAR_FIRST;
  }
  int target = -1;
  int colonies[3] = {};
};

TEST_F(BlockadeTest, SummaryBytes) {
  const s_star& s = star[target];
  // has_colony is a bitmask of empires: 0x07 means empires 0, 1 and 2.
  EXPECT_EQ(+s.has_colony, 0x07);
  colony[colonies[1]].building[BUILDING_STAR_BASE] = 1;
  fixture::Learn(1, APP_STATION_REDIRECT_5);
  fixture::Learn(2, APP_JUMPGATE);
  fixture::Learn(0, APP_STARGATE);
  colony[colonies[2]].building[BUILDING_DIMENSIONAL_PORTAL] = 1;
  Compute_Star_Colony_Stuff(target);
  // Each summary byte is a bitmask of empires. The star base and redirect tech give empire 1
  // (0x02); the jumpgate and portal give empire 2 (0x04); the stargate gives empire 0 (0x01).
  EXPECT_EQ(+s.redirect_5, 0x02);
  EXPECT_EQ(+s.redirect_2, 0x00);
  EXPECT_EQ(+s.jumpgate, 0x04);
  EXPECT_EQ(+s.stargate, 0x01);
  EXPECT_EQ(+s.dimensional_portal, 0x04);
  EXPECT_TRUE(Colony_Can_Build_Large_Ships(colonies[1]));
  EXPECT_FALSE(Colony_Can_Build_Large_Ships(colonies[0]));
}

TEST_F(BlockadeTest, AMonsterBlockadesEveryone) {
  // Owner 10 is no empire: every colony empire is blockaded, and no blockader bit is set.
  fixture::Add_Ship(10, target);
  Compute_Blockades();
  EXPECT_EQ(+star[target].blockaded, 0x07);
  for (int p = 0; p < 8; ++p) EXPECT_EQ(+star[target].blockaders[p], 0);
  EXPECT_TRUE(Colony_Is_Blockaded(colonies[2]));
}

TEST_F(BlockadeTest, OnlyWarshipsAtRestAtWarBlockade) {
  War(3, 0);
  const int away = fixture::Add_Star(400, 400);
  fixture::Add_Moving_Ship(3, 300, 300, target, 2);  // in transit
  const int refit = fixture::Add_Ship(3, target);
  ship[refit].status = SHIP_REFIT;                       // being refitted
  fixture::Add_Ship(3, target, 2, SHIP_TYPE_TRANSPORT);  // not a warship
  fixture::Add_Ship(3, target, 2, SHIP_TYPE_COLONY);
  fixture::Add_Ship(3, away);    // elsewhere
  fixture::Add_Ship(1, target);  // at peace
  // None of these ships qualifies: each is moving, refitting, not a warship, elsewhere, or at
  // peace. Only the warship at rest below does.
  Compute_Blockades();
  EXPECT_EQ(+star[target].blockaded, 0);
  fixture::Add_Ship(3, target);
  Compute_Blockades();
  EXPECT_EQ(+star[target].blockaded, 0x01);
  // blockaders[0] holds the bits of empires blockading empire 0: 0x08 is empire 3.
  EXPECT_EQ(+star[target].blockaders[0], 0x08);
  // Peace ends it.
  player[3].treaty[0] = TREATY_PEACE;
  Compute_Blockades();
  EXPECT_EQ(+star[target].blockaded, 0);
}

TEST_F(BlockadeTest, RelationsSufferOnlyWithoutAColonyThere) {
  Start_Service_Log();
  War(0, 1);
  fixture::Add_Ship(0, target);
  fixture::Add_Ship(1, target);
  Compute_Blockades();
  EXPECT_EQ(+star[target].blockaded, 0x03);
  EXPECT_EQ(+star[target].blockaders[0], 0x02);
  EXPECT_EQ(+star[target].blockaders[1], 0x01);
  // Both sides have colonies at the star, so they blockade each other without any relations
  // change.
  EXPECT_TRUE(Service_Calls("Change_Relations").empty());
  // An empire with no colony at the star pays each turn.
  War(3, 2);
  fixture::Add_Ship(3, target);
  const std::uint32_t seed = Get_Random_Seed();
  Compute_Blockades();
  EXPECT_EQ(+star[target].blockaders[2], 0x08);
  const auto calls = Service_Calls("Change_Relations");
  ASSERT_EQ(calls.size(), 1u);
  // Restoring the seed reproduces the draw, so the expected penalty is -Random(5) with the same
  // value.
  Set_Random_Seed(seed);
  const int amount = -static_cast<int>(Random(5));
  EXPECT_EQ(calls[0].args, (std::vector<std::int32_t>{amount, 3, 2, 7, target, 0}));
}

}  // namespace
