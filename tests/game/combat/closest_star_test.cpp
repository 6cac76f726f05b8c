#include <gtest/gtest.h>

#include "game/combat/services.h"
#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class ClosestStarTest : public GalaxyTest {};

TEST_F(ClosestStarTest, NearestOtherColonyStarWithTiesToTheHigherStar) {
  const int target = Add_Star(200, 200);
  const int west = Add_Star(100, 200);
  const int east = Add_Star(300, 200);  // as far as west
  const int far = Add_Star(200, 400);
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), -1);
  Add_Colony(0, Add_Planet(far));
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), far);
  Add_Colony(0, Add_Planet(west));
  Add_Colony(0, Add_Planet(east));
  // Every machine picks the same: the higher of the two.
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), east);
  // The star itself does not count, nor one behind a black hole.
  Add_Colony(0, Add_Planet(target));
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), east);
  Add_Black_Hole(250, 210);
  Initialize_Black_Hole_Blocks(BLACK_HOLE_BLOCK_DISTANCE);
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), west);
}

}  // namespace
