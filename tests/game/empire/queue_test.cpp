// Build-queue services: counting, removing and compacting product codes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/init/reset.h"
#include "game/empire/services.h"
#include "game/model/gamedata.h"
#include "platform/platform.h"

namespace {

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
  EXPECT_EQ(N_Prods_In_Colony_Queue(0, 5), 2);
  EXPECT_EQ(N_Prods_In_Colony_Queue(0, -7), 2);
  EXPECT_EQ(N_Prods_In_Colony_Queue(0, 44), 0);
  Delete_Prod_From_Colony_Queue(0, -7);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{5, 5, -12, -1, -1, -1, -1}));
  Delete_From_Colony_Queue(0, 0);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{5, -12, -1, -1, -1, -1, -1}));
  Delete_From_Colony_Queue(0, 7);  // no such entry
  Clear_Colony_Queue(0);
  EXPECT_EQ(Queue(), std::vector<std::int16_t>(7, -1));
}

TEST_F(QueueTest, FixCompactsAndDropsRepeatMarkersAtTheHead) {
  Set({-1, -10, -1, 3, -10, -1, 8});
  Fix_Colony_Queue(0);
  EXPECT_EQ(Queue(), (std::vector<std::int16_t>{3, -10, 8, -1, -1, -1, -1}));
}

}  // namespace
