// Bankruptcy: what goes first, what refunds, and what never goes.
#include "game/model/empire/bankruptcy.h"

#include <gtest/gtest.h>

#include "game/model/colony/building_ids.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/techdata.h"
#include "tests/support/galaxy.h"

namespace {

class BankruptcyTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    settings.difficulty = 2;
    home = fixture::Add_Star(100, 100);
    away = fixture::Add_Star(200, 100);
    Allocate_Msg_Slots();
    Start_Service_Log();
  }
  // The empire's treasury set so that the step starts `deficit` short.
  void Short_By(int empire, int deficit) {
    Update_Player_Stats(empire);
    player[empire].treasury = -player[empire].net_income - deficit;
  }
  int home = -1;
  int away = -1;
};

TEST_F(BankruptcyTest, NothingGoesWhileTheMoneyLasts) {
  const int warship = fixture::Add_Ship(1, away);
  Set_Their_Spy_Number(1, 0, 5);
  Short_By(1, 0);
  Player_Maintenance(1);
  EXPECT_EQ(ship[warship].status, SHIP_AT_STAR);
  EXPECT_EQ(Get_Their_Spy_Number(1, 0), 5);
  EXPECT_EQ(N_Msgs_For_Player(1), 0);
}

TEST_F(BankruptcyTest, SpiesGoBeforeTheLastWarshipsAndTheLeaders) {
  // A busy warship away from the colonies goes only in the last scrapping.
  const int warship = fixture::Add_Ship(1, away);
  ship[warship].mission = 1;
  ship[warship].design.cost = 400;
  fixture::Hire_Leader(20, 1, LEADER_SHIP_OFFICER);
  ASSERT_GT(Officer_Maintenance(1, 20), 0);
  Set_Their_Spy_Number(1, 0, 5);

  // Three short: three spies come home, nothing else.
  Short_By(1, 3);
  Player_Maintenance(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 0), 2);
  EXPECT_EQ(ship[warship].status, SHIP_AT_STAR);
  EXPECT_EQ(leaders[20].owner, 1);

  // Far short: every spy, then the warship (away from a colony it refunds
  // only the computer's difficulty), then the leader.
  Short_By(1, 1000);
  const std::int32_t before = player[1].treasury;
  Player_Maintenance(1);
  EXPECT_EQ(Get_Their_Spy_Number(1, 0), 0);
  EXPECT_EQ(ship[warship].status, SHIP_SCRAPPED);
  EXPECT_GE(+player[1].treasury, before + settings.difficulty);
  // The leader is dismissed: out of play, without an employer.
  EXPECT_EQ(leaders[20].status, LEADER_STATUS_NOT_IN_PLAY);
  EXPECT_EQ(leaders[20].owner, -1);
  // The scrap message names the ship and its refund.
  bool scrapped = false;
  for (int k = 0; k < N_Msgs_For_Player(1); ++k) {
    const s_msg& m = msgs[First_Msg_For_Player(1) + k];
    if (m.type != MSG_SCRAP_SHIP) continue;
    scrapped = true;
    EXPECT_EQ(Msg_Word(m, 6), warship);
    EXPECT_EQ(Msg_Word(m, 4), settings.difficulty);
  }
  EXPECT_TRUE(scrapped);
}

TEST_F(BankruptcyTest, ScrapValueOnlyAtTheEmpiresColonies) {
  fixture::Add_Colony(1, fixture::Add_Planet(home));
  const int at_home = fixture::Add_Ship(1, home);
  const int away_ship = fixture::Add_Ship(1, away);
  const int ordered = fixture::Add_Ship(1, home);
  ship[ordered].status = SHIP_ORDERED;
  ship[ordered].location = static_cast<std::int16_t>(LOCATION_ORDERED + away);
  for (int s : {at_home, away_ship, ordered}) ship[s].design.cost = 400;
  EXPECT_TRUE(Ship_Is_At_Colony(at_home));
  EXPECT_FALSE(Ship_Is_At_Colony(away_ship));
  EXPECT_TRUE(Ship_Is_At_Colony(ordered));  // still over its star
  EXPECT_EQ(Ship_Scrap_Value(at_home), 100);
  EXPECT_EQ(Ship_Scrap_Value(away_ship), 0);
  // Another empire's colony is no harbour.
  fixture::Add_Colony(0, fixture::Add_Planet(away));
  EXPECT_FALSE(Ship_Is_At_Colony(away_ship));
}

TEST_F(BankruptcyTest, TheCapitalIsNeverSold) {
  const int c = fixture::Add_Colony(1, fixture::Add_Planet(home), 4);
  for (int b : {9, 12, 7, 25, 35}) colony[c].building[b] = 1;
  Short_By(1, 1000000);
  Player_Maintenance(1);
  EXPECT_NE(colony[c].building[BUILDING_CAPITAL], 0);
  for (int b : {12, 7, 25, 35}) EXPECT_EQ(colony[c].building[b], 0) << b;
  EXPECT_FALSE(Phase3_Building(9));
  EXPECT_FALSE(Phase1_Building(9));
  EXPECT_FALSE(Phase2_Building(9));
}

TEST_F(BankruptcyTest, CheapestWorthIsSoldFirst) {
  const int c = fixture::Add_Colony(1, fixture::Add_Planet(home), 4);
  // Building 12 is worth 7 times its cost, the others their cost.
  colony[c].building[BUILDING_INDUSTRY_3] = 1;
  colony[c].building[BUILDING_RESEARCH_1] = 1;
  EXPECT_EQ(Building_Worth(c, 12), buildings[BUILDING_INDUSTRY_3].cost * 7);
  EXPECT_EQ(Building_Worth(c, 35), buildings[BUILDING_RESEARCH_1].cost);
  // Barracks and tank barracks: 8 while the other is absent in an early
  // government, else 1.
  colony[c].building[BUILDING_TANK_BARRACKS] = 1;
  EXPECT_EQ(Building_Worth(c, 2), buildings[BUILDING_TANK_BARRACKS].cost * 8);
  colony[c].building[BUILDING_BARRACKS] = 1;
  EXPECT_EQ(Building_Worth(c, 2), buildings[BUILDING_TANK_BARRACKS].cost);
  player[1].race_specials[RACE_SPECIAL_GOVERNMENT] = 4;
  colony[c].building[BUILDING_BARRACKS] = 0;
  EXPECT_EQ(Building_Worth(c, 2), buildings[BUILDING_TANK_BARRACKS].cost);
  colony[c].building[BUILDING_TANK_BARRACKS] = 0;
  // One short: only the cheapest of the two goes.
  Short_By(1, 1);
  const bool cheaper_12 = Building_Worth(c, 12) < Building_Worth(c, 35);
  Kill_Buildings(1, BUILDING_PHASE_3);
  EXPECT_EQ(colony[c].building[BUILDING_INDUSTRY_3] == 0, cheaper_12);
  EXPECT_EQ(colony[c].building[BUILDING_RESEARCH_1] == 0, !cheaper_12);
  EXPECT_GE(player[1].treasury + player[1].net_income, 0);
}

TEST_F(BankruptcyTest, ResearchBuildingsSoldWhenResearchIsOver) {
  const int c = fixture::Add_Colony(1, fixture::Add_Planet(home), 4);
  for (int b : research_buildings) colony[c].building[b] = 1;
  colony[c].building[BUILDING_INDUSTRY_3] = 1;
  colony[c].queue[0] = BUILDING_RESEARCH_3;
  player[1].no_more_research = 1;
  player[1].treasury = 100000;
  const std::int32_t before = player[1].treasury;
  Player_Maintenance(1);
  std::int32_t refunds = 0;
  for (int b : research_buildings) {
    EXPECT_EQ(colony[c].building[b], 0) << b;
    refunds += buildings[b].cost / 2 + settings.difficulty;
  }
  EXPECT_NE(colony[c].building[BUILDING_INDUSTRY_3], 0);
  EXPECT_EQ(+colony[c].queue[0], -2);
  EXPECT_EQ(+player[1].treasury, before + refunds);
}

TEST_F(BankruptcyTest, IdleOutpostShipsGoBeforeBusyWarships) {
  fixture::Add_Colony(1, fixture::Add_Planet(home));
  const int outpost_ship = fixture::Add_Ship(1, home, 5, SHIP_TYPE_OUTPOST);
  const int warship = fixture::Add_Ship(1, home, 5);
  ship[outpost_ship].design.cost = ship[warship].design.cost = 200;
  ship[warship].mission = 1;
  Short_By(1, 1);
  Player_Maintenance(1);
  EXPECT_EQ(ship[outpost_ship].status, SHIP_SCRAPPED);
  EXPECT_EQ(ship[warship].status, SHIP_AT_STAR);
  // Scrapped ships leave for good at the next turn's start.
  Make_Scrap_Ships_Dead();
  EXPECT_EQ(ship[outpost_ship].status, SHIP_FREE);
}

}  // namespace

namespace {

TEST_F(BankruptcyTest, OverCommittedFleetsScrapIdleWarshipsBeforeSellingBuildings) {
  const int c = fixture::Add_Colony(1, fixture::Add_Planet(home), 4);
  colony[c].building[BUILDING_INDUSTRY_3] = 1;
  // Two of the largest hulls use 12 points against 5: more than 4/3 over.
  const int idle = fixture::Add_Ship(1, home, 5);
  const int busy = fixture::Add_Ship(1, home, 5);
  ship[busy].mission = 1;
  for (int s : {idle, busy}) ship[s].design.cost = 2000;
  Short_By(1, 1);
  Player_Maintenance(1);
  EXPECT_EQ(ship[idle].status, SHIP_SCRAPPED);
  EXPECT_EQ(ship[busy].status, SHIP_AT_STAR);
  EXPECT_NE(colony[c].building[BUILDING_INDUSTRY_3], 0);
}

}  // namespace
