// Allocation of the game arrays and the nebula block by free memory.
#include "game/model/gamedata.h"

#include <gtest/gtest.h>

#include "engine/allocate/allocate.h"
#include "platform/mem.h"
#include "tests/game/model/game_fixture.h"

namespace {

class AllocationTest : public testgame::GameTest {};

TEST_F(AllocationTest, NebulaBlockOnlyWithEnoughFreeMemory) {
  // The fixture allocated with the default 8,192 KB free.
  EXPECT_NE(nebula_screen_seg, nullptr);
  EXPECT_EQ(global_cache_size, 8192 * 1000 - 266000);
  EXPECT_EQ(Get_Max_Block_Space(global_screen_seg), 1790000);

  plat::mem::configure(1791, 512);  // 1,791,000 bytes: not more than the limit
  Allocate_Data_Space();
  EXPECT_EQ(nebula_screen_seg, nullptr);
  EXPECT_EQ(global_cache_size, (1791 - 50) * 1000);
}

}  // namespace
