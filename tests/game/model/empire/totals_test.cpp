// Empire totals, command points, maintenance, tribute and the empire step.
#include "game/model/empire/totals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/techdata.h"
#include "tests/support/galaxy.h"

namespace {

// Fixture for the totals tests: two fresh stars, home and away. Colony_With puts colonies on new
// planets of home, and most ships are added at away.
class TotalsTest : public fixture::GalaxyTest {
 protected:
  // The base SetUp runs first so the galaxy is empty before the two stars are added, which makes
  // home and away the first star indices.
  void SetUp() override {
    GalaxyTest::SetUp();
    home = fixture::Add_Star(100, 100);
    away = fixture::Add_Star(200, 100);
  }
  // A colony whose figures are set by hand (the totals only add them up).
  int Colony_With(int owner, int food, int industry, int research, int money, int upkeep) {
    // Population is 3, as Add_Colony's third argument sets it. Callers must keep the figures
    // inside int16 and the upkeep inside uint8, because the casts wrap anything larger.
    const int c = fixture::Add_Colony(owner, fixture::Add_Planet(home), 3);
    colony[c].food = static_cast<std::int16_t>(food);
    colony[c].industry = static_cast<std::int16_t>(industry);
    colony[c].research = static_cast<std::int16_t>(research);
    colony[c].money = static_cast<std::int16_t>(money);
    colony[c].food_upkeep = static_cast<std::uint8_t>(upkeep);
    return c;
  }
  int home = -1;
  int away = -1;
};

// Traced numbers: four hull-1 ships use 8 points, 2 each. With 5 available, 3 are over. The human
// pays 10 per point over, so 30 a turn, and with no other charges that is also the whole
// maintenance.
TEST_F(TotalsTest, FivePointsAndTheOverflowCost) {
  Compute_Player_Maintenance(0, nullptr);
  EXPECT_EQ(+player[0].command_points, BASE_COMMAND_POINTS);
  EXPECT_EQ(+player[0].command_points_used, 0);
  EXPECT_EQ(+player[0].total_maintenance, 0);
  // Four ships of hull size 1 use 8 points: 3 over costs a human 30 a turn.
  for (int i = 0; i < 4; ++i) fixture::Add_Ship(0, away, 1);
  // Just built, scrapped or queued ships use none.
  ship[fixture::Add_Ship(0, away, 5)].just_built = 1;
  ship[fixture::Add_Ship(0, away, 5)].status = SHIP_SCRAPPED;
  ship[fixture::Add_Ship(0, away, 5)].status = SHIP_IN_QUEUE;
  // Only the four hull-1 ships count; the three hull-5 ships are left out by just_built, scrapped
  // and in-queue.
  Compute_Player_Maintenance(0, nullptr);
  EXPECT_EQ(+player[0].command_points_used, 8);
  EXPECT_EQ(+player[0].maintenance[MAINTENANCE_COMMAND_POINTS], 30);
  EXPECT_EQ(+player[0].total_maintenance, 30);
  // A computer empire pays 12 - difficulty a point.
  settings.difficulty = 4;
  // Empire 1 gets the same four hull-1 ships, so it is also 3 over, but it is charged at the
  // computer rate.
  for (int i = 0; i < 4; ++i) fixture::Add_Ship(1, away, 1);
  Compute_Player_Maintenance(1, nullptr);
  // 3 over × (12 − 4) = 24.
  EXPECT_EQ(+player[1].maintenance[MAINTENANCE_COMMAND_POINTS], 24);
}

TEST_F(TotalsTest, StationsCountOnceAndBonusesAddUp) {
  struct Case {
    int buildings[BUILDING_TANK_BARRACKS];
    int points;
  } cases[] = {{{40, 41}, 6}, {{40, 8}, 6}, {{8, 41}, 7}, {{41, 0}, 8}, {{0, 0}, 5}};
  for (const Case& c : cases) {
    // A new galaxy for each case, so buildings and colonies from the previous case do not add up.
    fixture::New_Galaxy(2);
    const int s = fixture::Add_Star(100, 100);
    const int col = fixture::Add_Colony(0, fixture::Add_Planet(s));
    for (int b : c.buildings) colony[col].building[b] = 1;
    Compute_Player_Maintenance(0, nullptr);
    EXPECT_EQ(+player[0].command_points, c.points)
        << c.buildings[0] << " " << c.buildings[BUILDING_POLICE];
  }
  // Two star bases with application 176 (2 a station), the warlord trait (2 a
  // colony, outposts not counted) and a government that adds half.
  fixture::New_Galaxy(2);
  const int s = fixture::Add_Star(100, 100);
  for (int i = 0; i < 2; ++i)
    colony[fixture::Add_Colony(0, fixture::Add_Planet(s))].building[BUILDING_STAR_BASE] = 1;
  fixture::Add_Outpost(0, fixture::Add_Planet(s));
  fixture::Learn(0, APP_STATION_REDIRECT_5);
  player[0].race_specials[RACE_TRAIT_WARLORD] = 1;
  Compute_Player_Maintenance(0, nullptr);
  // 5 base, plus 2 for the two star bases, plus 4 from the application (2 × 2 stations), plus 4
  // from the warlord trait (2 × 2 colonies, the outpost left out): 15.
  EXPECT_EQ(+player[0].command_points, 5 + 2 + 4 + 4);
  player[0].race_specials[RACE_SPECIAL_GOVERNMENT] = 3;
  Compute_Player_Maintenance(0, nullptr);
  // The government adds half of 15, which integer division makes 7, for 22.
  EXPECT_EQ(+player[0].command_points, 15 + 7);
  // The best command leader, by level.
  fixture::Hire_Leader(10, 0, LEADER_SHIP_OFFICER);
  fixture::Give_Leader_Skill(10, SKILL_COMMAND + 1);
  fixture::Hire_Leader(11, 0, LEADER_SHIP_OFFICER);
  fixture::Give_Leader_Skill(11, SKILL_COMMAND);
  leaders[11].experience = 1000;  // level 4, one higher for the warlords: 12 beats 3
  // The government is cleared so that only the leader bonus is added to the 15.
  player[0].race_specials[RACE_SPECIAL_GOVERNMENT] = 0;
  Compute_Player_Maintenance(0, nullptr);
  // Only the best leader's bonus counts: 12 from leader 11, not 12 + 3.
  EXPECT_EQ(+player[0].command_points, 15 + 12);
  // Both officers are paid for, even though only one adds points.
  EXPECT_EQ(+player[0].maintenance[MAINTENANCE_LEADERS],
            Officer_Maintenance(0, 10) + Officer_Maintenance(0, 11));
}

TEST_F(TotalsTest, CommandPointText) {
  colony[fixture::Add_Colony(0, fixture::Add_Planet(home))].building[BUILDING_BATTLESTATION] = 1;
  for (int i = 0; i < 4; ++i) fixture::Add_Ship(0, away, 1);
  fixture::Add_Ship(0, away, 0, SHIP_TYPE_COLONY);
  char text[COMMAND_POINTS_TEXT_SIZE];
  // The buffer is filled with 'x' first; the size check at the end then proves a terminator was
  // written inside it.
  std::memset(text, 'x', sizeof text);
  Compute_Player_Maintenance(0, text);
  const std::string t = text;
  EXPECT_NE(t.find("5 "), std::string::npos) << t;
  EXPECT_NE(t.find("2 "), std::string::npos) << t;
  EXPECT_NE(t.find("("), std::string::npos) << t;
  EXPECT_NE(t.find("0 * 7 + 10 * 2 : 20 BC)"), std::string::npos) << t;
  EXPECT_LT(t.size(), sizeof text);
}

// Each hull line names the hull for its count: "4 Destroyers", "1 Cruiser".
TEST_F(TotalsTest, CommandPointTextNamesEachHullForItsCount) {
  // Restores the two hulls' name and plural (kept in description) when the test ends, so later
  // tests see the original hull_data.
  struct Kept_Names {
    s_hull* hull;
    const char* name;
    const char* plural;
    ~Kept_Names() {
      hull->name = name;
      hull->description = plural;
    }
  } kept[] = {{&hull_data[1], hull_data[1].name, hull_data[1].description},
              {&hull_data[2], hull_data[2].name, hull_data[2].description}};
  hull_data[1].name = "Destroyer";
  hull_data[1].description = "Destroyers";
  hull_data[2].name = "Cruiser";
  hull_data[2].description = "Cruisers";
  for (int i = 0; i < 4; ++i) fixture::Add_Ship(0, away, 1);
  fixture::Add_Ship(0, away, 2);
  char text[COMMAND_POINTS_TEXT_SIZE];
  Compute_Player_Maintenance(0, text);
  const std::string t = text;
  EXPECT_NE(t.find("Destroyers"), std::string::npos) << t;
  EXPECT_NE(t.find("Cruiser"), std::string::npos) << t;
  // A count of one must use the singular form only.
  EXPECT_EQ(t.find("Cruisers"), std::string::npos) << t;
}

TEST_F(TotalsTest, TributeIsNeverNegative) {
  // Empire 1 pays empire 0 a tribute of 2 (tenths of its income over 20).
  player[1].money_income = 100;
  player[1].tribute_received = 20;
  player[1].tribute[0] = 5;
  // (income − tribute already received) × share / 20: (100 − 20) × 5 / 20 = 20.
  EXPECT_EQ(Tribute_Received_From(0, 1), (100 - 20) * 5 / 20);
  player[1].tribute_received = 150;
  // Received tribute above the income would give a negative amount, which comes out as 0.
  EXPECT_EQ(Tribute_Received_From(0, 1), 0);
  player[1].tribute_received = 0;
  player[1].money_income = -300;
  // A negative income also gives 0, as does an empire index that plays no part (9).
  EXPECT_EQ(Tribute_Received_From(0, 1), 0);
  EXPECT_EQ(Tribute_Received_From(0, 9), 0);
}

TEST_F(TotalsTest, TotalsAddUpTheColoniesAndTheAgreements) {
  Colony_With(1, 10, 20, 30, 40, 4);
  const int blockaded = Colony_With(1, 6, 1, 2, 3, 8);
  star[home].blockaded = 0;
  const int outpost = fixture::Add_Outpost(1, fixture::Add_Planet(home));
  colony[outpost].money = 1000;  // outposts count for nothing
  player[1].trade_treaty[0] = 1;
  player[1].trade_value[0] = 7;
  player[1].research_treaty[0] = 1;
  player[1].research_value[0] = -3;  // a new agreement costs money
  Update_Player_Stats(1);
  // Population is 3 + 3. Food, industry and research are the two colonies' sums; the outpost's
  // 1000 money adds nothing.
  EXPECT_EQ(+player[1].total_population, 6);
  EXPECT_EQ(+player[1].total_food, 16);
  EXPECT_EQ(+player[1].total_industry, 21);
  EXPECT_EQ(+player[1].total_research, 32);
  // The balance subtracts both colonies' food upkeep, 4 + 8.
  EXPECT_EQ(+player[1].food_balance, 16 - 12);
  // Half the surplus sells.
  EXPECT_EQ(+player[1].money_income, 43 + 7 - 3 + 2);
  EXPECT_EQ(+player[1].net_income, player[1].money_income - player[1].total_maintenance);
  // The trade trait sells it all; research above 32,767 is stored as 32,767.
  player[1].race_specials[RACE_TRAIT_TRADE] = 1;
  // 20000 + 20000 exceeds int16, so the total is held at 32767 instead of wrapping.
  for (int c : {0, blockaded}) colony[c].research = 20000;
  Update_Player_Stats(1);
  // With the trade trait the whole surplus of 4 sells.
  EXPECT_EQ(+player[1].money_income, 43 + 7 - 3 + 4);
  EXPECT_EQ(+player[1].total_research, 32767);
}

TEST_F(TotalsTest, BuildingCostsPerEmpire) {
  const int c = Colony_With(1, 0, 0, 0, 0, 0);
  colony[c].building[BUILDING_CAPITAL] = colony[c].building[BUILDING_INDUSTRY_3] = 1;
  std::int32_t costs[MAX_PLAYERS];
  Compute_Total_Building_Costs(costs);
  // The costs are summed per owner over each colony's buildings. Empire 0 has no colonies, so its
  // entry must still be written as 0.
  EXPECT_EQ(costs[1], buildings[BUILDING_CAPITAL].cost + buildings[BUILDING_INDUSTRY_3].cost);
  EXPECT_EQ(costs[0], 0);
}

TEST_F(TotalsTest, EmpireStepBanksTheIncomeAndWarnsWhenMoneyRunsOut) {
  // Message slots are allocated first so the step has room to post the warning for empire 1.
  Allocate_Msg_Slots();
  Set_Their_Spy_Number(1, 0, 40);  // 40 a turn
  player[1].treasury = 60;
  // The step banks the net income already computed here, so the stats must be updated before
  // Apply_All_Player_Changes.
  Update_Player_Stats(1);  // the colony calculations before the step
  EXPECT_EQ(+player[1].net_income, -40);
  Apply_All_Player_Changes();
  // 60 − 40 = 20.
  EXPECT_EQ(+player[1].treasury, 20);
  ASSERT_GE(N_Msgs_For_Player(1), 1);
  const s_msg& m = msgs[First_Msg_For_Player(1)];
  EXPECT_EQ(m.type, MSG_FINANCIAL);
  // Word 2 of the financial message carries the new treasury and word 4 the net income.
  EXPECT_EQ(Msg_Word(m, 2), +player[1].treasury);
  EXPECT_EQ(Msg_Word(m, 4), +player[1].net_income);
}

}  // namespace

namespace {

TEST_F(TotalsTest, CommandPointBoxShowsTheExplanation) {
  fixture::Add_Ship(0, away, 2);
  // The log is started before the call so the text box request is recorded.
  Start_Service_Log();
  Show_Command_Points(0);
  const auto boxes = Service_Calls("Text_Box");
  ASSERT_EQ(boxes.size(), 1u);
  char text[COMMAND_POINTS_TEXT_SIZE];
  Compute_Player_Maintenance(0, text);
  // The box shows exactly the text that Compute_Player_Maintenance writes.
  EXPECT_EQ(boxes[0].text, text);
  // One hull-2 ship stays within the points, so the charge shown is 0.
  EXPECT_NE(boxes[0].text.find(" 0 BC)"), std::string::npos);
}

// Kept sums: with one colony changed at a time the totals are those of the
// whole update; a colony of another empire updates that empire whole.
TEST_F(TotalsTest, KeptSumsFollowEachChangedColony) {
  const int a = Colony_With(1, 10, 20, 30, 40, 4);
  const int b = Colony_With(1, 6, 1, 2, 3, 8);
  const int other = Colony_With(0, 5, 5, 5, 5, 1);
  star[home].blockaded = 0;
  // Sums are kept for empire 1 from here on, before any colony changes.
  Keep_Colony_Sums(1);
  struct Change {
    int colony;
    int food, industry, research, upkeep;
  };
  const Change changes[] = {{a, 12, 18, 33, 5},
                            {b, 0, 9, 0, 2},
                            {a, 1, 1, 1, 1},
                            {b, 300, 200, 20000, 0},
                            {other, 9, 9, 9, 9}};
  for (const Change& ch : changes) {
    SCOPED_TRACE(ch.colony);
    s_colony& c = colony[ch.colony];
    c.food = static_cast<std::int16_t>(ch.food);
    c.industry = static_cast<std::int16_t>(ch.industry);
    c.research = static_cast<std::int16_t>(ch.research);
    c.food_upkeep = static_cast<std::uint8_t>(ch.upkeep);
    Update_Player_Research_Industry_Food_After(ch.colony, 5);
    const int p = c.owner;
    // The incrementally updated player is copied before the full recompute, so the comparison is
    // between the kept sums and the full update.
    const s_player kept = player[p];
    Update_Player_Research_Industry_Food(p, 5);
    EXPECT_EQ(+kept.total_industry, +player[p].total_industry);
    EXPECT_EQ(+kept.total_research, +player[p].total_research);
    EXPECT_EQ(+kept.food_balance, +player[p].food_balance);
  }
}

}  // namespace
