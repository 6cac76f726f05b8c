// The build-queue popup's working copy: adding with selections and repeat
// markers, deleting and moving entries with their markers, queued ship
// records through commit and cancel, and the refit order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/empire/queue/build_queue.h"
#include "game/model/colony/building_ids.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "tests/game/empire/empire_fixture.h"

namespace {

using empire_test::EmpireTest;

class WorkingQueueTest : public EmpireTest {
 protected:
  void SetUp() override {
    EmpireTest::SetUp();
    Load_Working_Queue();
  }
  void Set_Work(std::vector<std::int16_t> codes) {
    codes.resize(COLONY_QUEUE_LEN, PRODUCT_EMPTY);
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) current_item[i] = codes[i];
  }
  std::vector<std::int16_t> Work(bool trimmed = true) const {
    std::vector<std::int16_t> q(current_item, current_item + COLONY_QUEUE_LEN);
    while (trimmed && !q.empty() && q.back() == PRODUCT_EMPTY) q.pop_back();
    return q;
  }
  // Queues a colony ship; the record it took.
  int Add_Colony_Ship() {
    EXPECT_EQ(Add_To_Queue(PRODUCT_COLONY_SHIP), 1);
    const int p = Get_First_Empty_Queue_Slot();
    const int code = current_item[(p < 0 ? COLONY_QUEUE_LEN : p) - 1];
    EXPECT_TRUE(Is_Ship_Record_Product(code));
    return Product_Ship(code);
  }
};

TEST_F(WorkingQueueTest, AddingWithSelectionAndRepeatMode) {
  EXPECT_EQ(Add_To_Queue(3), 1);
  EXPECT_EQ(Add_To_Queue(PRODUCT_SPY), 1);
  EXPECT_EQ(Add_To_Queue(9), 1);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{3, -7, 9}));
  // A selected entry is where the next product goes.
  active_prod = ACTIVE_PROD_BASE + 1;
  EXPECT_EQ(Add_To_Queue(12), 1);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{3, 12, -7, 9}));
  EXPECT_EQ(active_prod, NO_ACTIVE_PROD);
  // In repeat mode a product gets its marker; the mode ends.
  bldg_field_mode = BLDG_MODE_REPEAT;
  EXPECT_EQ(Add_To_Queue(15), 1);
  EXPECT_EQ(bldg_field_mode, BLDG_MODE_NORMAL);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{3, 12, -7, 9, 15, -10}));
  // The money and housing products never get one.
  Set_Work({3});
  for (std::int16_t code : {PRODUCT_DEFAULT_HEAD, PRODUCT_HOUSING}) {
    bldg_field_mode = BLDG_MODE_REPEAT;
    EXPECT_EQ(Add_To_Queue(code), 1);
  }
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{3, -2, -3}));
  // A product with its marker travels together to the selection.
  active_prod = ACTIVE_PROD_BASE + 0;
  bldg_field_mode = BLDG_MODE_REPEAT;
  EXPECT_EQ(Add_To_Queue(20), 1);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{20, -10, 3, -2, -3}));
  EXPECT_EQ(active_prod, NO_ACTIVE_PROD);
}

TEST_F(WorkingQueueTest, RefusalsLeaveTheQueueAlone) {
  Set_Work({1, 2, 3, 4, 5, 6, 7});
  bldg_field_mode = BLDG_MODE_REPEAT;
  EXPECT_EQ(Add_To_Queue(8), 0);
  EXPECT_EQ(bldg_field_mode, BLDG_MODE_NORMAL);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7}));
  // A marker needs something to repeat.
  Set_Work({});
  EXPECT_EQ(Add_To_Queue(PRODUCT_REPEAT), 0);
  Set_Work({-2});
  EXPECT_EQ(Add_To_Queue(PRODUCT_REPEAT), 0);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{-2}));
}

TEST_F(WorkingQueueTest, AndroidsUpToThePlanetsLimitNeedNoQuestion) {
  // A planet that holds 42 units of the owner's race: 25 on a large planet of
  // the best climate, 5 from application 3, 2 from building 15, 10 for a
  // subterranean race.
  planet[0].size = 4;
  planet[0].climate = 9;
  colony[0].effective_climate = 9;
  colony[0].building[BUILDING_MORE_POPULATION] = 1;
  player[0].tech_app[APP_MORE_POPULATION] = 3;
  player[0].race_specials[RACE_TRAIT_SUBTERRANEAN] = 1;
  colony[0].population = MAX_POPULATION_UNITS - 2;
  EXPECT_EQ(Add_To_Queue(PRODUCT_ANDROID_WORKER), 1);
  EXPECT_EQ(Add_To_Queue(PRODUCT_ANDROID_FARMER), 1);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{-5, -4}));
}

TEST_F(WorkingQueueTest, DeletingTakesTheMarkerAlong) {
  const struct {
    std::vector<std::int16_t> before;
    int position;
    std::vector<std::int16_t> after;
  } cases[] = {
      {{3, -10, 4}, 0, {4}},   // the entry and its marker
      {{3, -10, 4}, 1, {4}},   // the marker and its entry
      {{3, 4, -10}, 1, {3}},   //
      {{3, 4, 5}, 2, {3, 4}},  //
      {{3, 4}, -1, {3, 4}},    // nothing
      {{3, 4}, 5, {3, 4}},     // an empty entry
      {{-10, 3}, 0, {3}},      // a stray marker at the head
  };
  for (const auto& c : cases) {
    Set_Work(c.before);
    Delete_From_Queue(c.position);
    EXPECT_EQ(Work(), c.after) << c.position;
  }
  Set_Work({-1, -10, 5});
  Defragment_Queue();
  EXPECT_EQ(Work(false), (std::vector<std::int16_t>{5, -1, -1, -1, -1, -1, -1}));
}

TEST_F(WorkingQueueTest, MovingAnEntryMovesItsMarker) {
  const std::int16_t P = 1, Q = 2, R = 3, S = 4, M = PRODUCT_REPEAT;
  const struct {
    std::vector<std::int16_t> before;
    int from, to;
    std::vector<std::int16_t> after;
  } cases[] = {
      {{P, Q, M, R}, 1, 0, {Q, M, P, R}},
      {{P, M, Q, R}, 0, 3, {Q, R, P, M}},
      {{P, Q, R, S}, 0, 2, {Q, R, P, S}},  // toward the tail: behind the entry there
      {{P, Q, R, S}, 3, 1, {P, S, Q, R}},  // toward the head: in front of it
      {{P, M, Q, R}, 1, 3, {Q, R, P, M}},  // picking the marker moves its entry
      {{P, Q, M, R}, 3, 2, {P, R, Q, M}},  // dropping on a marker means its entry
      {{P, M, Q}, 0, 1, {P, M, Q}},        // onto itself: nothing
      // Moved behind an entry with a marker, it goes behind the marker too:
      // no marker changes its entry.
      {{P, Q, M, R}, 0, 1, {Q, M, P, R}},
  };
  for (const auto& c : cases) {
    Set_Work(c.before);
    active_prod = ACTIVE_PROD_BASE + c.to;
    Insert_Before_Queue_Slot(c.from, c.to);
    EXPECT_EQ(Work(), c.after) << c.from << " -> " << c.to;
    EXPECT_EQ(active_prod, NO_ACTIVE_PROD);
  }
  // In repeat mode the selection stays.
  Set_Work({P, Q});
  bldg_field_mode = BLDG_MODE_REPEAT;
  active_prod = ACTIVE_PROD_BASE + 0;
  Insert_Before_Queue_Slot(1, 0);
  EXPECT_EQ(active_prod, ACTIVE_PROD_BASE + 0);
}

TEST_F(WorkingQueueTest, QueuedShipsThroughCommitAndCancel) {
  // Two colony ships: records of player 0 at the colony's star, being built.
  const int a = Add_Colony_Ship();
  const int b = Add_Colony_Ship();
  EXPECT_NE(a, b);
  for (int i : {a, b}) {
    EXPECT_EQ(+ship[i].status, SHIP_IN_QUEUE);
    EXPECT_EQ(+ship[i].owner, 0);
    EXPECT_EQ(+ship[i].design.ship_type, SHIP_TYPE_COLONY);
    EXPECT_EQ(+ship[i].location, 0);
  }
  EXPECT_EQ(+player[0].design[SCRATCH_DESIGN_SLOT].ship_type, SHIP_TYPE_COLONY);
  // Cancel frees both; the stored queue never saw them.
  Remove_Ships(false);
  EXPECT_EQ(+ship[a].status, SHIP_FREE);
  EXPECT_EQ(+ship[b].status, SHIP_FREE);
  EXPECT_EQ(Queue(), std::vector<std::int16_t>(COLONY_QUEUE_LEN, -1));

  // Commit keeps them.
  Load_Working_Queue();
  const int c = Add_Colony_Ship();
  const int d = Add_Colony_Ship();
  Do_Exit_Screen_Cleanup();
  EXPECT_EQ(Queue(),
            (std::vector<std::int16_t>{Ship_Product(c), Ship_Product(d), -1, -1, -1, -1, -1}));
  EXPECT_EQ(+ship[c].status, SHIP_IN_QUEUE);
  EXPECT_EQ(+ship[d].status, SHIP_IN_QUEUE);

  // Deleting a committed ship keeps its record until the commit; a cancel
  // brings the entry back.
  Load_Working_Queue();
  Delete_From_Queue(0);
  EXPECT_EQ(+ship[c].status, SHIP_IN_QUEUE);
  Remove_Ships(false);
  EXPECT_EQ(+ship[c].status, SHIP_IN_QUEUE);
  EXPECT_EQ(Queue()[0], Ship_Product(c));
  // Deleted and committed, it is gone, its officer back in the pool.
  ship[c].officer = 30;
  Load_Working_Queue();
  Delete_From_Queue(0);
  Do_Exit_Screen_Cleanup();
  EXPECT_EQ(+ship[c].status, SHIP_FREE);
  EXPECT_EQ(+ship[c].location, -1);
  EXPECT_EQ(+ship[c].officer, -1);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{Ship_Product(d), -1, -1, -1, -1, -1, -1}));
  // A ship added and deleted before the commit is freed at once.
  Load_Working_Queue();
  const int e = Add_Colony_Ship();
  Delete_From_Queue(1);
  EXPECT_EQ(+ship[e].status, SHIP_FREE);
}

TEST_F(WorkingQueueTest, ShipsAreNumberedInStrategicGames) {
  settings.strategic_combat = 1;
  player[0].ship_name_counter[0] = 4;
  const int a = Add_Colony_Ship();
  EXPECT_STREQ(ship[a].design.name, "Colony Ship 4");
  EXPECT_EQ(+player[0].ship_name_counter[0], 5);
  // Too long for the record with the space, then without it.
  std::snprintf(player[0].design[1].name, SHIP_DESIGN_NAME_LEN, "Long Name 123");
  player[0].ship_name_counter[0] = 7;
  const int b = Create_Ship(0, 1, 0);
  EXPECT_STREQ(ship[b].design.name, "Long Name 1237");
  std::snprintf(player[0].design[1].name, SHIP_DESIGN_NAME_LEN, "Longest Name 12");
  const int c = Create_Ship(0, 1, 0);
  EXPECT_STREQ(ship[c].design.name, "Longest Name 12");
  EXPECT_EQ(+player[0].ship_name_counter[0], 9);
  // Outside strategic games the ship keeps its design's name.
  settings.strategic_combat = 0;
  std::snprintf(player[0].design[1].name, SHIP_DESIGN_NAME_LEN, "Plain");
  EXPECT_STREQ(ship[Create_Ship(0, 1, 0)].design.name, "Plain");
  EXPECT_EQ(+player[0].ship_name_counter[0], 9);
}

TEST_F(WorkingQueueTest, RefitCostsTwiceTheDifferenceButAtLeastAQuarterHull) {
  Put_Design(0, SCRATCH_DESIGN_SLOT, "Refitted", 2);
  const std::int16_t target_cost = Cost_Of_Design(0, &player[0].design[SCRATCH_DESIGN_SLOT]);
  // (old cost, refit cost): twice the difference, or a quarter of the hull's
  // base cost 250.
  const struct {
    int old_cost;
    int cost;
  } cases[] = {{target_cost - 80, 160}, {target_cost - 10, 62}, {target_cost + 50, 62}};
  int n = 0;
  for (const auto& c : cases) {
    const int i = 10 + n++;
    ship[i] = s_ship{};
    ship[i].owner = 0;
    ship[i].status = SHIP_AT_STAR;
    ship[i].design.hull = 2;
    ship[i].design.cost = static_cast<std::int16_t>(c.old_cost);
    refitting_ship_n = static_cast<std::int16_t>(i);
    refit_ship = 1;
    Add_Refited_Ship_To_Queue();
    EXPECT_EQ(refit_ship, 0);
    EXPECT_EQ(+ship[i].status, SHIP_REFIT);
    EXPECT_STREQ(ship[i].design.name, "Refitted");
    EXPECT_EQ(+ship[i].design.cost, c.cost);
    EXPECT_EQ(current_item[n - 1], Ship_Product(i));
  }
  // A full queue takes no refit (the refusal's help box belongs to the
  // popup's tests).
  Set_Work({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(Add_To_Queue(Ship_Product(15)), 0);
}

// What the player is told or asked (the boxes' calls as the neutral
// boxes record them; the boxes decline every question).
TEST_F(WorkingQueueTest, RefusalsAndQuestions) {
  auto texts = [](const char* service) {
    std::vector<std::string> out;
    for (const s_service_call& call : Service_Calls(service)) out.push_back(call.text);
    return out;
  };
  Start_Service_Log();
  Put_Design(0, 0, "Small", 0);
  Put_Design(0, 1, "Huge", 4);
  Put_Design(0, 2, "Giant", 5);
  // The colony may build no design here.
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Add_To_Queue(Design_Slot_Product(slot)), 1);
  EXPECT_EQ(Add_To_Queue(PRODUCT_DOOM_STAR), 1);
  EXPECT_EQ(Add_To_Queue(-20), 0);  // not a product
  EXPECT_EQ(Work(), std::vector<std::int16_t>{});
  EXPECT_EQ(texts("Message_Box"),
            (std::vector<std::string>{
                Z_Strings(ZS_DESIGN_NOT_BUILDABLE), Z_Strings(ZS_NEEDS_HUGE_HULL_TECH),
                Z_Strings(ZS_NEEDS_DOOM_STAR_TECH), Z_Strings(ZS_NEEDS_DOOM_STAR_TECH),
                Z_Strings(ZS_CANNOT_BUILD)}));
  // Known hulls: the colony's own refusal.
  player[0].tech_app[APP_HULL_SIZE_4] = 3;
  Start_Service_Log();
  EXPECT_EQ(Add_To_Queue(Design_Slot_Product(1)), 1);
  EXPECT_EQ(texts("Message_Box"), std::vector<std::string>{Z_Strings(ZS_DESIGN_NOT_BUILDABLE)});

  // No ship record left for the owner.
  for (int i = 0; i < MAX_SHIPS; ++i) ship[i].owner = 1;
  Start_Service_Log();
  bldg_field_mode = BLDG_MODE_REPEAT;
  EXPECT_EQ(Add_To_Queue(PRODUCT_OUTPOST_SHIP), 1);
  EXPECT_EQ(bldg_field_mode, BLDG_MODE_NORMAL);
  EXPECT_EQ(Work(), std::vector<std::int16_t>{});
  EXPECT_EQ(texts("Message_Box"), std::vector<std::string>{Z_Strings(ZS_NO_SHIP_SLOT)});

  // A repeated product that leaves no room for its marker stays last, and
  // the selection stays for the next product.
  Set_Work({1, 2, 3, 4, 5, 6});
  active_prod = ACTIVE_PROD_BASE + 1;
  bldg_field_mode = BLDG_MODE_REPEAT;
  Start_Service_Log();
  EXPECT_EQ(Add_To_Queue(7), 1);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(active_prod, ACTIVE_PROD_BASE + 1);
  EXPECT_EQ(bldg_field_mode, BLDG_MODE_NORMAL);
  EXPECT_EQ(texts("Message_Box"), std::vector<std::string>{Z_Strings(ZS_QUEUE_REFUSED)});
  active_prod = NO_ACTIVE_PROD;

  // A refit into a full queue.
  ship[15].owner = 0;
  ship[15].status = SHIP_AT_STAR;
  ship[15].design.cost = 99;
  refitting_ship_n = 15;
  Start_Service_Log();
  Add_Refited_Ship_To_Queue();
  EXPECT_EQ(+ship[15].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[15].design.cost, 99);
  EXPECT_EQ(texts("Message_Box"), std::vector<std::string>{Z_Strings(ZS_QUEUE_FULL)});

  // Androids past the planet's limit are asked about; declined, nothing.
  Set_Work({-4});
  colony[0].population = MAX_POPULATION_UNITS - 1;
  Start_Service_Log();
  EXPECT_EQ(Add_To_Queue(PRODUCT_ANDROID_SCIENTIST), 1);
  EXPECT_EQ(Work(), std::vector<std::int16_t>{-4});
  EXPECT_EQ(texts("Confirmation_Box"), std::vector<std::string>{Z_Strings(ZS_ASK_PLANET_FULL)});

  // A refit is deleted only on the player's word.
  ship[16].owner = 0;
  ship[16].status = SHIP_REFIT;
  Set_Work({Ship_Product(16), -10, 3});
  Start_Service_Log();
  Delete_From_Queue(1);
  Delete_From_Queue(0);
  EXPECT_EQ(Work(), (std::vector<std::int16_t>{Ship_Product(16), -10, 3}));
  EXPECT_EQ(+ship[16].status, SHIP_REFIT);
  EXPECT_EQ(texts("Confirmation_Box"),
            (std::vector<std::string>{Z_Strings(ZS_ASK_LOSE_REFIT), Z_Strings(ZS_ASK_LOSE_REFIT)}));
}

// A design request leaves the queue alone and hands the popup the slot.
TEST_F(WorkingQueueTest, NewDesignRequest) {
  colony_auto_building = 1;
  EXPECT_EQ(Add_To_Queue(PRODUCT_NEW_DESIGN), 1);
  EXPECT_EQ(build_queue_design_request, 4);
  EXPECT_EQ(+colony[0].autobuild, 1);
  EXPECT_EQ(Work(), std::vector<std::int16_t>{});
}

}  // namespace
