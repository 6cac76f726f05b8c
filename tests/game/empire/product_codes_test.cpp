// Product codes: the matching rule, the stored queue's deletions with their
// repeat markers and ship records, the tidying of a queue, the names of the
// codes and the two lists of what a colony may build.
#include <gtest/gtest.h>

#include <string>

#include "game/empire/queue/build_queue.h"
#include "game/model/colony/building_ids.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "tests/game/empire/empire_fixture.h"

namespace {

using empire_test::EmpireTest;

class ProductCodesTest : public EmpireTest {
 protected:
  // A ship record of player 0 in a colony's queue (status 6).
  std::int16_t Queued_Ship(int i) {
    ship[i].status = SHIP_IN_QUEUE;
    ship[i].location = 0;
    return Ship_Product(i);
  }
};

TEST_F(ProductCodesTest, MatchingRule) {
  const std::int16_t ship3 = Ship_Product(3);
  const std::int16_t queue[COLONY_QUEUE_LEN] = {5, ship3, -2, -10, -15, -37, -1};
  const struct {
    int code;
    int slot;
  } cases[] = {
      {5, 0},    {ship3, 1}, {-2, 2},
      {-10, 3},  {-15, 4},   {-37, -1},  // computer players' codes match nothing
      {-1, -1},  {0, -1},    {-12, -1},
      {-16, -1}, {-50, -1},  {-55, -1},
      {-99, -1}, {6, -1},    {Ship_Product(4), -1},
      {49, 0},   // 49 + p names position p ...
      {50, -1},  // ... unless it holds a ship record
      {51, 2},   {55, 6},    {56, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Matching_Queue_Slot(queue, c.code), c.slot) << c.code;
  }
}

TEST_F(ProductCodesTest, DeletingFromTheStoredQueue) {
  const std::int16_t ship1 = Queued_Ship(1);
  Set_Queue({5, -10, ship1, -7, -10, 9});
  // Deleting an entry takes its marker along; a ship entry frees its record.
  Delete_From_Colony_Queue(0, 0);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{ship1, -7, -10, 9, -1, -1, -1}));
  Delete_From_Colony_Queue(0, -1);
  Delete_From_Colony_Queue(0, 7);
  Delete_From_Colony_Queue(0, 0);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{-7, -10, 9, -1, -1, -1, -1}));
  EXPECT_EQ(+ship[1].status, SHIP_FREE);
  EXPECT_EQ(+ship[1].location, -1);
  // Codes that name no stored product remove nothing.
  Delete_Prod_From_Colony_Queue(0, PRODUCT_COLONY_SHIP);
  Delete_Prod_From_Colony_Queue(0, Design_Slot_Product(0));
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{-7, -10, 9, -1, -1, -1, -1}));
  Delete_Prod_From_Colony_Queue(0, PRODUCT_SPY);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{9, -1, -1, -1, -1, -1, -1}));
  // A squeezed empty entry takes the marker behind it along.
  Set_Queue({3, -1, -10, 4});
  Squish_Out_Colony_Queue_Slot(0, 1);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{3, 4, -1, -1, -1, -1, -1}));
}

// Ships being built and ships being refitted are freed with their entries,
// also when the colony changed hands before its queue was cleared.
TEST_F(ProductCodesTest, ClearingFreesEveryQueuedShip) {
  const std::int16_t ship2 = Queued_Ship(2);
  const std::int16_t ship5 = Queued_Ship(5);
  ship[5].status = SHIP_REFIT;
  ship[5].officer = 12;
  // A stale code whose record another empire's ship took is left alone.
  ship[25].status = SHIP_AT_STAR;
  Set_Queue({ship2, -10, 14, ship5, Ship_Product(25)});
  colony[0].owner = 1;  // conquered: the ships are still the old owner's
  Clear_Colony_Queue(0);
  EXPECT_EQ(Queue(), std::vector<std::int16_t>(COLONY_QUEUE_LEN, -1));
  EXPECT_EQ(+ship[2].status, SHIP_FREE);
  EXPECT_EQ(+ship[5].status, SHIP_FREE);
  EXPECT_EQ(+ship[5].location, -1);
  EXPECT_EQ(+ship[5].officer, -1);
  EXPECT_EQ(+ship[25].status, SHIP_AT_STAR);
}

TEST_F(ProductCodesTest, FixingAQueueLeavesItDense) {
  const struct {
    std::vector<std::int16_t> before, after;
  } cases[] = {
      {{-1, -1, 3, -1, 4, -10, 5}, {3, 4, -10, 5}},
      {{-10, 6, -10, -1, -1, -1, 7}, {6, -10, 7}},
      {{-1, -10, -1, -1, -1, -1, -1}, {}},
      {{-10, -10, 8}, {8}},
  };
  for (const auto& c : cases) {
    Set_Queue(c.before);
    Fix_Colony_Queue(0);
    std::vector<std::int16_t> after = c.after;
    after.resize(COLONY_QUEUE_LEN, PRODUCT_EMPTY);
    EXPECT_EQ(Queue(), after);
  }
}

TEST_F(ProductCodesTest, Names) {
  std::snprintf(player[0].design[2].name, SHIP_DESIGN_NAME_LEN, "Lancer");
  std::snprintf(player[1].design[2].name, SHIP_DESIGN_NAME_LEN, "Other");
  std::snprintf(ship[7].design.name, SHIP_DESIGN_NAME_LEN, "Pike");
  ship[7].status = SHIP_IN_QUEUE;
  std::snprintf(ship[8].design.name, SHIP_DESIGN_NAME_LEN, "Spear");
  ship[8].status = SHIP_REFIT;
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {-2, "Trade Goods"},
      {-3, "Housing"},
      {-4, "Android Farmers"},
      {-5, "Android Workers"},
      {-6, "Android Scientists"},
      {-7, "Spy"},
      {-10, "Repeat"},
      {-11, "Transport"},
      {-12, "Colony Ship"},
      {-15, "Freighters"},
      {-16, "Doom Star"},
      {-17, "Outpost Ship"},
      {-1, ""},
      {-14, ""},
      {-37, ""},
      {-56, ""},
      {49, ""},
      {Design_Slot_Product(2), "Lancer"},  // the shown colony's owner's slot
      {Ship_Product(7), "Pike"},
      {Ship_Product(8), "Refit: Spear"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(Selection_Name(static_cast<std::int16_t>(c.code)), c.name) << c.code;
  EXPECT_STREQ(Selection_Name(3), buildings[BUILDING_ARTEMIS_NET].name);
  EXPECT_STREQ(Product_Name(PRODUCT_TRADE_GOODS), "AI trade goods");
  EXPECT_STREQ(Product_Name(-7), "Spy");
  // The option names: codes 0 .. -17 but -14, and design slots.
  EXPECT_STREQ(Option_String(-13), "Design a new ship");
  EXPECT_STREQ(Option_String(-9), "");
  EXPECT_STREQ(Option_String(Design_Slot_Product(2)), "Lancer");
  EXPECT_EQ(Option_String(-14), nullptr);
  EXPECT_EQ(Option_String(-18), nullptr);
  EXPECT_EQ(Option_String(5), nullptr);
  EXPECT_EQ(Option_String(Ship_Product(7)), nullptr);
  EXPECT_EQ(Auto_Design_Type(PRODUCT_OUTPOST_SHIP), SHIP_TYPE_OUTPOST);
  EXPECT_EQ(Auto_Design_Type(PRODUCT_COLONY_SHIP), SHIP_TYPE_COLONY);
  EXPECT_EQ(Auto_Design_Type(PRODUCT_TRANSPORT), SHIP_TYPE_TRANSPORT);
  EXPECT_EQ(Auto_Design_Type(PRODUCT_DOOM_STAR), SHIP_TYPE_WARSHIP);
}

TEST_F(ProductCodesTest, BuildingListIsSortedByNameAndNeverHoldsTheSystemBase) {
  cheats = 1;
  // Names that sort against the building order.
  static const char* names[NUM_BUILDINGS];
  static std::string storage[NUM_BUILDINGS];
  for (int b = 1; b < NUM_BUILDINGS; ++b) {
    storage[b] = std::string(1, static_cast<char>('z' - b % 26)) + std::to_string(b);
    names[b] = storage[b].c_str();
    buildings[b].name = names[b];
  }
  Calculate_Building_Array();
  ASSERT_EQ(n_building_indexes, 2 + 47);
  EXPECT_EQ(building_indexes[0], PRODUCT_DEFAULT_HEAD);
  EXPECT_EQ(building_indexes[1], PRODUCT_HOUSING);
  for (int i = 2; i < n_building_indexes; ++i) {
    EXPECT_NE(building_indexes[i], 11);
    if (i > 2) {
      EXPECT_LE(std::string(buildings[building_indexes[i - 1]].name),
                std::string(buildings[building_indexes[i]].name));
    }
  }
  // Without the cheat only what the colony may build (here: nothing known).
  cheats = 0;
  Calculate_Building_Array();
  EXPECT_EQ(n_building_indexes, 2);
}

TEST_F(ProductCodesTest, MilitaryListNeedsRangeAndSpeedAndEndsWithASeparator) {
  s_player& p = player[0];
  std::snprintf(p.design[0].name, SHIP_DESIGN_NAME_LEN, "Scout");
  std::snprintf(p.design[3].name, SHIP_DESIGN_NAME_LEN, "Brick");
  p.design[3].hull = 4;
  p.tech_app[APP_COLONY_SHIP] = 3;  // colony ships
  p.tech_app[APP_TRANSPORTS] = 3;   // transports, but the colony lacks their building
  Calculate_Military_Array();
  // No fuel range, no drive: no ships, only the spy every colony may train.
  EXPECT_EQ(std::vector<std::int16_t>(military_indexes, military_indexes + n_military_indexes),
            std::vector<std::int16_t>{PRODUCT_SPY});
  p.fuel_range = 4;
  p.best_drive_speed = 2;
  Calculate_Military_Array();
  const std::vector<std::int16_t> expected = {PRODUCT_COLONY_SHIP,    PRODUCT_SEPARATOR,
                                              Design_Slot_Product(0), Design_Slot_Product(3),
                                              PRODUCT_SEPARATOR,      PRODUCT_SPY};
  EXPECT_EQ(std::vector<std::int16_t>(military_indexes, military_indexes + n_military_indexes),
            expected);
  // In strategic games a hull-4 slot needs its technology; -16 its own.
  settings.strategic_combat = 1;
  p.tech_app[APP_HULL_SIZE_5] = 3;
  colony[0].building[BUILDING_BARRACKS] = 1;
  Calculate_Military_Array();
  const std::vector<std::int16_t> strategic = {
      PRODUCT_COLONY_SHIP, PRODUCT_TRANSPORT, PRODUCT_SEPARATOR, Design_Slot_Product(0),
      PRODUCT_DOOM_STAR,   PRODUCT_SEPARATOR, PRODUCT_SPY};
  EXPECT_EQ(std::vector<std::int16_t>(military_indexes, military_indexes + n_military_indexes),
            strategic);
}

TEST_F(ProductCodesTest, UncolonizedWorlds) {
  EXPECT_EQ(Star_N_Uncolonized_Worlds(0), 2);
  planet[1].type = 2;  // a gas giant does not count
  EXPECT_EQ(Star_N_Uncolonized_Worlds(0), 1);
  colony[0].outpost = 1;  // an outpost leaves the world open
  EXPECT_EQ(Star_N_Uncolonized_Worlds(0), 2);
  EXPECT_EQ(Star_N_Uncolonized_Worlds(-1), 0);
}

}  // namespace
