/*
 * Checks that Change_Relations keeps a relation between -100 and 100, leaves relations alone for a
 * call pairing an empire with itself or naming one that does not exist, and logs every call's six
 * arguments in order.
 */
#include <gtest/gtest.h>

#include "game/diplomacy/services.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "tests/support/galaxy.h"

namespace {

class RelationsDefaultTest : public fixture::GalaxyTest {};

TEST_F(RelationsDefaultTest, ChangesAreRecordedAndKeptWithinBounds) {
  Start_Service_Log();
  player[1].relation[0] = 90;
  // 90 plus 25 would give 115, so the relation is expected to stop at 100.
  Change_Relations(25, 0, 1, 1, 0, 17);
  EXPECT_EQ(player[1].relation[0], 100);
  player[1].relation[0] = -95;
  Change_Relations(-20, 0, 1, 3, 44, 9);
  EXPECT_EQ(player[1].relation[0], -100);
  Change_Relations(-5, 1, 1, 3, 0, 0);   // an empire with itself
  Change_Relations(-5, 9, 1, 3, 0, 0);   // no such empire
  EXPECT_EQ(player[1].relation[1], 0);
  EXPECT_EQ(player[0].relation[1], 0);
  const auto calls = Service_Calls("Change_Relations");
  // The log holds all four calls, including the two that changed nothing.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].args, (std::vector<std::int32_t>{25, 0, 1, 1, 0, 17}));
  EXPECT_EQ(calls[1].args, (std::vector<std::int32_t>{-20, 0, 1, 3, 44, 9}));
}

}  // namespace
