#include "game/model/map/scale.h"

#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/star.h"
#include "game/services/mainscreen.h"
#include "tests/support/galaxy.h"

namespace {

class ScaleTest : public fixture::GalaxyTest {
 protected:
  void Offsets(std::int16_t v) {
    far_star_x = far_star_y = mid_star_x = mid_star_y = near_star_x = near_star_y = v;
  }
};

TEST_F(ScaleTest, ScaleOfAZoomStepAndTheStarFieldReset) {
  const struct {
    int max_scale, step, scale;
    bool cleared;
  } cases[] = {
      {10, 1, 10, true}, {30, 1, 15, false}, {30, 0, 10, false}, {30, 2, 20, false},
      {30, 3, 30, true}, {30, -1, 30, true}, {20, 3, 20, true},  {15, 7, 15, true},
  };
  for (const auto& c : cases) {
    max_map_scale = static_cast<std::int16_t>(c.max_scale);
    Offsets(9);
    EXPECT_EQ(Get_Map_Scale(c.step), c.scale) << c.max_scale << " " << c.step;
    EXPECT_EQ(far_star_x == 0 && near_star_y == 0, c.cleared) << c.max_scale << " " << c.step;
  }
}

TEST_F(ScaleTest, ScaledValuesAndZoomLevels) {
  max_map_scale = 30;
  max_zoom_count = 3;
  cur_map_scale = 15;
  EXPECT_EQ(Get_Scaled_Value(300), 200);
  EXPECT_EQ(Get_Up_Scaled_Value(200), 300);
  EXPECT_EQ(Get_Zoom_Ratio_Value(60), 30);
  EXPECT_EQ(Map_Scale_To_Zoom_Level(), 1);
  EXPECT_EQ(Inverse_Map_Scale_Ratio(), 10);
  max_map_scale = 10;
  EXPECT_EQ(Inverse_Map_Scale_Ratio(), 30);
  max_zoom_count = 0;
  EXPECT_EQ(Map_Scale_To_Zoom_Level(), 0);
  for (const auto& [scale, style] : {std::pair{10, 3}, {15, 2}, {20, 2}, {30, 1}, {12, 5}}) {
    cur_map_scale = static_cast<std::int16_t>(scale);
    EXPECT_EQ(Zoom_Level_Font_Style(5), style) << scale;
  }
}

TEST_F(ScaleTest, GalaxySizeFromTheStarCount) {
  settings.galaxy_size = 2;
  for (const auto& [stars, size] :
       {std::pair{4, 0}, {20, 0}, {21, 1}, {36, 1}, {54, 2}, {55, 3}, {72, 3}, {90, 2}}) {
    NUM_STARS = static_cast<std::int16_t>(stars);
    EXPECT_EQ(Galaxy_Size_From_N_Stars(), size) << stars;
  }
}

// A galaxy of each size, new or brought by a network image, is told its size
// and given its map from its star count alone: every size's stars lead back
// to that size's map, full scale and zoom step, and one star more to the
// next size's.
TEST_F(ScaleTest, EachGalaxySizeIsFoundAgainFromItsStars) {
  for (int size = 0; size < NUM_GALAXY_SIZES; ++size) {
    const s_galaxy_shape& shape = galaxy_shapes[size];
    NUM_STARS = shape.stars;
    EXPECT_EQ(Galaxy_Size_From_N_Stars(), size) << size;
    const s_map_extent map = Galaxy_Map_Extent(shape.stars);
    EXPECT_EQ(map.x, shape.map_max_x) << size;
    EXPECT_EQ(map.y, shape.map_max_y) << size;
    EXPECT_EQ(map.x, GALAXY_PIXELS_X * shape.map_scale / 10) << size;
    max_map_scale = LARGEST_MAP_SCALE;
    EXPECT_EQ(Get_Map_Scale(shape.zoom_count), shape.map_scale) << size;
    if (size + 1 < NUM_GALAXY_SIZES) {
      EXPECT_EQ(Galaxy_Map_Extent(shape.stars + 1).x, galaxy_shapes[size + 1].map_max_x) << size;
    }
  }
  EXPECT_EQ(galaxy_shapes[NUM_GALAXY_SIZES - 1].map_max_x, LARGEST_MAP_MAX_X);
  EXPECT_EQ(galaxy_shapes[NUM_GALAXY_SIZES - 1].map_max_y, LARGEST_MAP_MAX_Y);
  // A galaxy has at most one star fewer than the star array's records: the
  // record past the last star is the attackers' home.
  EXPECT_EQ(galaxy_shapes[NUM_GALAXY_SIZES - 1].stars, MAX_STARS - 1);
}

TEST_F(ScaleTest, ZoomCountSteps) {
  max_zoom_count = 2;
  zoom_count = 2;
  cur_map_scale = 20;
  EXPECT_FALSE(Increment_Zoom_Count_With_Limit());
  EXPECT_EQ(zoom_count, 2);
  zoom_count = 0;
  cur_map_scale = 20;
  EXPECT_TRUE(Increment_Zoom_Count_With_Limit());
  EXPECT_EQ(zoom_count, 1);
  cur_map_scale = 10;
  EXPECT_FALSE(Increment_Zoom_Count_With_Limit());
  EXPECT_EQ(zoom_count, 0);
  Increment_Zoom_Count();
  Increment_Zoom_Count();
  Increment_Zoom_Count();
  EXPECT_EQ(zoom_count, 2);
  Decrement_Zoom_Count();
  Decrement_Zoom_Count();
  Decrement_Zoom_Count();
  EXPECT_EQ(zoom_count, 0);
}

}  // namespace
