// Build-queue services: counting, removing and compacting product codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/services/empire.h"
#include "platform/platform.h"

namespace {

// Each test starts from reset platform and modules, freshly allocated data and colony 0 built on
// planet 0, whose star is set to 0 before Init_Colony runs; Set and Queue write and read colony
// 0's queue slots.
class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_all();
    Reset_All_Modules();
    Allocate_Data_Space();
    Init_Colonies_Array();
    planet[0].star = 0;
    Init_Colony(0, 0, 0);
  }
  // The vector must hold at least COLONY_QUEUE_LEN codes, one per slot; the tests pass seven.
  void Set(std::vector<std::int16_t> codes) {
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) colony[0].queue[i] = codes[i];
  }
  std::vector<std::int16_t> Queue() const {
    std::vector<std::int16_t> q;
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
      const std::int16_t code = colony[0].queue[i];
      q.push_back(code);
    }
    return q;
  }
};

TEST_F(QueueTest, CountAndRemoveProducts) {
  Set({5, -7, 5, -12, -7, -1, -1});
  // Counting is by exact code: 5 and -7 each appear twice, 44 never.
  EXPECT_EQ(N_Prods_In_Colony_Queue(0, 5), 2);
  EXPECT_EQ(N_Prods_In_Colony_Queue(0, -7), 2);
  EXPECT_EQ(N_Prods_In_Colony_Queue(0, 44), 0);
  // Every -7 goes, not just the first, and the later entries close up: {5,-7,5,-12,-7,-1,-1}
  // becomes {5,5,-12,-1,-1,-1,-1}.
  Delete_Prod_From_Colony_Queue(0, -7);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{5, 5, -12, -1, -1, -1, -1}));
  // Removal by position: slot 0's 5 goes and the rest shift down one, with -1 filling the end.
  Delete_From_Colony_Queue(0, 0);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{5, -12, -1, -1, -1, -1, -1}));
  Delete_From_Colony_Queue(0, 7);  // no such entry
  Clear_Colony_Queue(0);
  EXPECT_EQ(Queue(), std::vector<std::int16_t>(7, -1));
}

TEST_F(QueueTest, FixCompactsAndDropsRepeatMarkersAtTheHead) {
  // Empty -1 slots close up, and the -10 that would lead the queue is dropped while the later -10
  // stays, giving {3,-10,8,-1,-1,-1,-1}.
  Set({-1, -10, -1, 3, -10, -1, 8});
  Fix_Colony_Queue(0);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{3, -10, 8, -1, -1, -1, -1}));
}

// Player 2 owns colony 0 at star 4, placed at (120, 340), and has design 3, "Lancer", to build
// from.
class CreateShipTest : public QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    Init_Ships_Array();
    NUM_PLAYERS = 3;
    planet[0].star = 4;
    star[4].x = 120;
    star[4].y = 340;
    s_ship_design& d = player[2].design[3];
    std::snprintf(d.name, sizeof d.name, "Lancer");
    d.hull = 2;
    d.cost = 88;
    d.graphics_set = 7;
    colony[0].owner = 2;
  }
};

TEST_F(CreateShipTest, TakesTheFirstSlotReservedForTheOwner) {
  // Slots 0 to 4 are reserved for player 1 and slots 5 to 9 for player 2. Slot 5 is in use, so
  // slot 6 is the first free slot that player 2 can take.
  for (int i = 0; i < 10; ++i) ship[i].owner = static_cast<std::int8_t>(i < 5 ? 1 : 2);
  NUM_SHIPS = 8;
  ship[5].status = SHIP_AT_STAR;  // in use
  ship[6].status = SHIP_FREE;
  ship[6].armor_damage = 40;  // left over from an earlier ship
  ship[6].officer = 3;
  EXPECT_EQ(Create_Ship(2, 3, 0), 6);
  const s_ship& s = ship[6];
  EXPECT_STREQ(s.design.name, "Lancer");
  EXPECT_EQ(+s.design.hull, 2);
  EXPECT_EQ(+s.design.cost, 88);
  EXPECT_EQ(+s.design.graphics_set, 2);  // the designer is the owner
  EXPECT_EQ(+s.owner, 2);
  EXPECT_EQ(+s.status, SHIP_AT_STAR);
  EXPECT_EQ(+s.location, 4);
  EXPECT_EQ(+s.x, 120);
  EXPECT_EQ(+s.y, 340);
  EXPECT_EQ(+s.officer, -1);
  EXPECT_EQ(+s.armor_damage, 0);
  EXPECT_EQ(NUM_SHIPS, 8);

  // The next one lies past the ships in use: the count grows to reach it.
  ship[7].status = SHIP_AT_STAR;
  // Slot 8 lies past NUM_SHIPS, so its status is not heeded and it is reused; the count grows from
  // 8 to 9.
  ship[8].status = SHIP_AT_STAR;  // stale, but past NUM_SHIPS
  ship[8].owner = 2;
  EXPECT_EQ(Create_Ship(2, 3, 0), 8);
  EXPECT_EQ(NUM_SHIPS, 9);
}

TEST_F(CreateShipTest, NoReservedSlotMeansNoShip) {
  // No slot is reserved for player 2, so creation fails with -1 and the ship count stays at 0.
  for (int i = 0; i < MAX_SHIPS; ++i) ship[i].owner = 8;
  EXPECT_EQ(Create_Ship(2, 3, 0), -1);
  EXPECT_EQ(NUM_SHIPS, 0);
}

// Taking an entry out of the queue frees its ship record, a refit's too:
// the ship in the yard goes with its order.
TEST_F(CreateShipTest, DeletingARefitLosesTheShip) {
  for (int i = 0; i < 4; ++i) ship[i].owner = 2;
  NUM_SHIPS = 4;
  const int built = Create_Ship(2, 3, 0);
  const int refit = Create_Ship(2, 3, 0);
  ASSERT_GE(built, 0);
  ASSERT_GE(refit, 0);
  ship[built].status = SHIP_IN_QUEUE;
  ship[refit].status = SHIP_REFIT;
  Set({Ship_Product(refit), Ship_Product(built), 5, -1, -1, -1, -1});

  // Removing the refit at the head frees its ship record, so its status and location are reset.
  // The built ship behind it keeps SHIP_IN_QUEUE.
  Delete_From_Colony_Queue(0, 0);
  EXPECT_EQ(+ship[refit].status, SHIP_FREE);
  EXPECT_EQ(+ship[refit].location, -1);
  EXPECT_EQ(+ship[built].status, SHIP_IN_QUEUE);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{Ship_Product(built), 5, -1, -1, -1, -1, -1}));

  // A whole queue cleared (a colony lost or given away) alike.
  const int again = Create_Ship(2, 3, 0);
  ASSERT_GE(again, 0);
  ship[again].status = SHIP_REFIT;
  Set({Ship_Product(built), Ship_Product(again), -1, -1, -1, -1, -1});
  Clear_Colony_Queue(0);
  EXPECT_EQ(+ship[built].status, SHIP_FREE);
  EXPECT_EQ(+ship[again].status, SHIP_FREE);
  EXPECT_EQ(Queue(), std::vector<std::int16_t>(7, -1));
}

}  // namespace
