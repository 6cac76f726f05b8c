#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "game/services/combat.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class ClosestStarTest : public GalaxyTest {};

TEST_F(ClosestStarTest, NearestOtherColonyStarWithTiesToTheLaterColony) {
  const int target = Add_Star(200, 200);
  const int west = Add_Star(100, 200);
  const int east = Add_Star(300, 200);  // as far as west
  const int far = Add_Star(200, 400);
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), -1);
  Add_Colony(0, Add_Planet(far));
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), far);
  Add_Colony(0, Add_Planet(west));
  Add_Colony(0, Add_Planet(east));
  // Every machine picks the same: the star of the later colony.
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), east);
  // The star itself does not count, nor one behind a black hole.
  Add_Colony(0, Add_Planet(target));
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), east);
  Add_Black_Hole(250, 210);
  Initialize_Black_Hole_Blocks(BLACK_HOLE_BLOCK_DISTANCE);
  EXPECT_EQ(Closest_Other_Colony_Star(0, target), west);
}

TEST_F(ClosestStarTest, OnlyTheEmpiresOwnColoniesCountAndBlackHolePathsAreAvoided) {
  const int xy[5][2] = {{0, 0}, {100, 0}, {30, 40}, {60, 0}, {500, 500}};
  int s[5];
  for (int i = 0; i < 5; ++i) s[i] = Add_Star(xy[i][0], xy[i][1]);
  EXPECT_EQ(Closest_Other_Colony_Star(1, s[0]), -1);  // no colonies
  Add_Colony(1, Add_Planet(s[0]));                    // the given star itself never counts
  EXPECT_EQ(Closest_Other_Colony_Star(1, s[0]), -1);
  Add_Colony(1, Add_Planet(s[1]));
  Add_Colony(1, Add_Planet(s[4]));
  Add_Colony(0, Add_Planet(s[3]));  // another empire's
  EXPECT_EQ(Closest_Other_Colony_Star(1, s[0]), s[1]);
  Add_Colony(1, Add_Planet(s[2]));  // 50 away
  Add_Colony(1, Add_Planet(s[3]));  // 60 away
  EXPECT_EQ(Closest_Other_Colony_Star(1, s[0]), s[2]);
  star[s[0]].black_hole_paths[s[2] / 8] = static_cast<std::uint8_t>(1u << (s[2] % 8));
  EXPECT_EQ(Closest_Other_Colony_Star(1, s[0]), s[3]);
}

}  // namespace
