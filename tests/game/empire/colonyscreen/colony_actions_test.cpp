// The colony screen's actions on fixture colonies: stepping through the
// player's colonies, the buy button's refusals and question, the turns a
// product takes and the squeezed icon rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/fields/fields.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/ui/field_kit.h"
#include "tests/game/empire/colonyscreen/colony_fixture.h"
#include "tests/support/packed_value.h"
#include "tests/support/service_texts.h"

namespace colonyscreen_test {
namespace {

using testenv::Value;

class ColonyActionsTest : public ColonyFixture {};

using testenv::Last_Text;

TEST_F(ColonyActionsTest, NextAndPreviousSkipOutpostsAndOtherPlayersAndWrapAround) {
  // Colonies 0, 1 and 3 are the player's; 2 is an outpost.
  const struct {
    int from;
    bool backwards;
    int next;
  } cases[] = {{0, false, 1}, {1, false, 3}, {3, false, 0},
               {0, true, 3},  {3, true, 1},  {1, true, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Get_Next_Colony(c.from, c.backwards), c.next)
        << "from " << c.from << (c.backwards ? " back" : " on");
  }
  // Another player's colony is passed over; alone, a colony is its own next.
  colony[1].owner = 1;
  EXPECT_EQ(Get_Next_Colony(0, false), 3);
  colony[3].owner = 1;
  EXPECT_EQ(Get_Next_Colony(0, false), 0);
  EXPECT_EQ(Get_Next_Colony(0, true), 0);
}

// Switching to another colony leaves nothing of the shown one's fields:
// neither its fields nor its fake buttons, and the new colony is recorded.
TEST_F(ColonyActionsTest, SwitchingColoniesClearsTheFieldsAndFakeButtons) {
  Set_Colony_Globals(0);
  Clear_Fields();
  Clear_Fake_Buttons();
  Add_Fake_Button_To_List(10, 10, nullptr, Add_Hidden_Field(10, 10, 20, 20, "", 40));
  ASSERT_EQ(n_fake_buttons, 1);
  Set_Colony_Screen_To_New_Colony(1);
  EXPECT_EQ(n_fake_buttons, 0);
  EXPECT_EQ(fields_count, 1);
  EXPECT_EQ(screen_data[2], 1);
}

TEST_F(ColonyActionsTest, TheKindByteNamesTheColony) {
  const struct {
    std::uint8_t kind;
    int text;
  } cases[] = {{0, ZS_COLONY_KIND_COLONY},
               {1, ZS_COLONY_KIND_OUTPOST},
               {2, ZS_COLONY_KIND_OTHER},
               {0xFF, ZS_EMPTY}};
  for (const auto& c : cases) {
    colony[0].outpost = c.kind;
    EXPECT_EQ(std::string(Colony_Type(0)), Z_Strings(c.text)) << +c.kind;
  }
}

TEST_F(ColonyActionsTest, BuyingIsRefusedWithTheTextOfTheFirstReason) {
  const struct {
    const char* what;
    std::int16_t head;
    std::int16_t bought;
    bool blockaded;
    std::int32_t treasury;
    int text;  // -1: the shortfall
  } cases[] = {
      {"bought this turn", BUILDING_INDUSTRY_1, 10, true, 100000, ZS_ALREADY_BOUGHT_TURN},
      {"blockaded", BUILDING_INDUSTRY_1, 0, true, 100000, ZS_CANNOT_BUY_BLOCKADED},
      {"trade goods", PRODUCT_DEFAULT_HEAD, 0, false, 100000, ZS_CANNOT_BUY_DEFAULT},
      {"housing", PRODUCT_HOUSING, 0, false, 100000, ZS_CANNOT_BUY_DEFAULT},
      {"nothing queued", PRODUCT_EMPTY, 0, false, 100000, ZS_NOTHING_QUEUED},
      {"short of money", BUILDING_INDUSTRY_1, 0, false, 10, -1},
  };
  for (const auto& c : cases) {
    Start_Service_Log();
    colony[0].queue[0] = c.head;
    colony[0].production_bought = c.bought;
    colony[0].production_stored = 0;
    star[0].blockaded = c.blockaded ? 1 : 0;
    player[0].treasury = c.treasury;
    Tested_Colony_Buys_Outright(0, false);
    std::string want;
    if (c.text >= 0) {
      want = Z_Strings(c.text);
    } else {
      char text[100];
      std::snprintf(text, sizeof text, Z_Strings(ZS_SHORT_OF_MONEY),
                    static_cast<int>(Colony_Cost_To_Buy_Product(0) - 10));
      want = text;
    }
    EXPECT_EQ(Last_Text("Message_Box"), want) << c.what;
    EXPECT_TRUE(Service_Calls("Confirmation_Box").empty()) << c.what;
    EXPECT_EQ(Value(player[0].treasury), c.treasury) << c.what;
    EXPECT_EQ(Value(colony[0].production_bought), c.bought) << c.what;
  }
}

TEST_F(ColonyActionsTest, BuyingAsksFirstAndANoPaysNothing) {
  colony[0].queue[0] = BUILDING_INDUSTRY_1;
  colony[0].production_stored = 0;
  colony[0].production_bought = 0;
  player[0].treasury = 100000;
  ASSERT_TRUE(Colony_Can_Buy_Product_0(0));
  Tested_Colony_Buys_Outright(0, false);
  // Headless the question is answered "no".
  const auto asked = Service_Calls("Confirmation_Box");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find(std::to_string(Colony_Cost_To_Buy_Product(0))), std::string::npos)
      << asked[0].text;
  EXPECT_TRUE(Service_Calls("Message_Box").empty());
  EXPECT_EQ(Value(player[0].treasury), 100000);
  EXPECT_EQ(Value(colony[0].production_bought), 0);
}

TEST_F(ColonyActionsTest, TurnsFromScrapRoundUpOnTheNetIndustry) {
  const std::int32_t cost = Colony_Product_Cost(0, BUILDING_INDUSTRY_1);
  ASSERT_GT(cost, 4);
  const struct {
    int industry, upkeep;
    int turns;
  } cases[] = {
      {static_cast<int>(cost), 0, 1},
      {static_cast<int>(cost) + 3, 3, 1},
      {static_cast<int>(cost) + 3, 4, 2},  // one short: two turns
      {0, 0, 10000},
      {2, 5, 10000},                   // upkeep above the industry
      {1, 0, static_cast<int>(cost)},  // divides the cost: no turn too many
  };
  for (const auto& c : cases) {
    colony[0].industry = static_cast<std::int16_t>(c.industry);
    colony[0].industry_upkeep = static_cast<std::uint8_t>(c.upkeep);
    EXPECT_EQ(Calculate_Colony_Turn_Count_From_Scrap_For_Prod(0, BUILDING_INDUSTRY_1), c.turns)
        << c.industry << " - " << c.upkeep << " of " << cost;
  }
  // A divisor of the cost takes exactly cost / i turns, any other one more.
  for (int i = 2; i < cost; ++i) {
    colony[0].industry = static_cast<std::int16_t>(i);
    colony[0].industry_upkeep = 0;
    const int want = static_cast<int>((cost + i - 1) / i);
    EXPECT_EQ(Calculate_Colony_Turn_Count_From_Scrap_For_Prod(0, BUILDING_INDUSTRY_1), want) << i;
  }
}

// The build queue's working copy may head with another product than the
// colony's stored queue: the turns it still needs are counted for it, with
// the production the colony has stored (an empty stored queue takes one
// turn for nothing).
TEST_F(ColonyActionsTest, TheTurnsLeftAreThoseOfTheHeadGiven) {
  const std::int32_t cost = Colony_Product_Cost(0, BUILDING_INDUSTRY_1);
  colony[0].industry = 12;
  colony[0].industry_upkeep = 2;
  colony[0].production_stored = 0;
  colony[0].production_bought = 0;
  const int from_nothing = static_cast<int>((cost + 9) / 10);
  ASSERT_GT(from_nothing, 1);
  const struct {
    std::int16_t stored_head;
    std::int16_t stored_production;
    int turns;
  } cases[] = {
      {PRODUCT_EMPTY, 0, from_nothing},
      {BUILDING_INDUSTRY_1, 0, from_nothing},
      {PRODUCT_EMPTY, static_cast<std::int16_t>(cost), 1},
      {PRODUCT_TRADE_GOODS, 10, static_cast<int>((cost - 10 + 9) / 10)},
  };
  for (const auto& c : cases) {
    colony[0].queue[0] = c.stored_head;
    colony[0].production_stored = c.stored_production;
    EXPECT_EQ(Calculate_Production_Turn_Count_For(0, BUILDING_INDUSTRY_1), c.turns)
        << c.stored_head << " " << c.stored_production;
  }
  // The stored head bought this turn is done at the turn's end.
  colony[0].queue[0] = BUILDING_INDUSTRY_1;
  colony[0].production_stored = 0;
  colony[0].production_bought = 1;
  EXPECT_EQ(Calculate_Production_Turn_Count_For(0, BUILDING_INDUSTRY_1), 1);
}

TEST_F(ColonyActionsTest, IconRowsSqueezeToTheirWidthAndDrawNothingWithoutIcons) {
  const struct {
    int x1, x2, count, spacing;
    int step;
  } cases[] = {
      {128, 301, 0, 20, 0},    // nothing to draw: no division
      {128, 301, 5, 20, 20},   // fits as it is
      {0, 206, 10, 20, 20},    // fits with a third of a step to spare
      {0, 200, 10, 20, 19},    // fills the row to its end: (200 - 6) / 10
      {128, 301, 20, 20, 8},   // (173 - 6) / 20
      {128, 301, 200, 20, 2},  // a single pixel becomes two (clipped)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Calculate_Squish_Step(c.x1, c.x2, c.count, c.spacing), c.step) << c.count;
  }
}

}  // namespace
}  // namespace colonyscreen_test
