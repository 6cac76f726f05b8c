// Map scale and zoom arithmetic.
#include "game/model/map/scale.h"

#include <algorithm>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/star.h"

std::int16_t zoom_count;
std::int16_t far_star_x, far_star_y, mid_star_x, mid_star_y, near_star_x, near_star_y;

namespace {

constexpr int kLargest = NUM_GALAXY_SIZES - 1;

// The most stars a galaxy of the size is taken to have from its star count:
// its own, the largest size's the whole star array.
int Stars_Up_To(int size) {
  return size == kLargest ? MAX_STARS : galaxy_shapes[size].stars;
}

void Reset_Scale() {
  zoom_count = 0;
  far_star_x = far_star_y = mid_star_x = mid_star_y = near_star_x = near_star_y = 0;
}

Module_Reset_Registration reset_scale("map scale", Reset_Scale);

}  // namespace

// Steps outside 0..2 take the largest size's scale; with max_map_scale 20, step 3 gives min(30,
// 20) = 20, which clears the offsets, while step 1 gives 15.
std::int16_t Get_Map_Scale(int zoom_step) {
  const std::int16_t scale =
      galaxy_shapes[(zoom_step >= 0 && zoom_step < kLargest) ? zoom_step : kLargest].map_scale;
  const std::int16_t result = std::min(scale, max_map_scale);
  if (result == max_map_scale) {
    far_star_x = far_star_y = mid_star_x = mid_star_y = near_star_x = near_star_y = 0;
  }
  return result;
}

std::int32_t Get_Scaled_Value(std::int32_t v) {
  // Pixels from map units: at scale 20, 300 units give 150 pixels; a zero scale returns v
  // unchanged.
  return cur_map_scale != 0 ? v * 10 / cur_map_scale : v;
}

std::int32_t Get_Up_Scaled_Value(std::int32_t v) {
  // The inverse: 150 pixels at scale 20 give 300 units.
  return cur_map_scale * v / 10;
}

std::int32_t Get_Zoom_Ratio_Value(std::int32_t v) {
  return max_map_scale != 0 ? cur_map_scale * v / max_map_scale : v;
}

std::int16_t Inverse_Map_Scale_Ratio() {
  // Each result times its scale is 300 (10 x 30, 15 x 20, 20 x 15, and 30 x 10 by the default).
  switch (max_map_scale) {
    case 10:
      return 30;
    case 15:
      return 20;
    case 20:
      return 15;
    default:
      return 10;
  }
}

std::int16_t Map_Scale_To_Zoom_Level() {
  std::int16_t level;
  switch (cur_map_scale) {
    case 10:
      level = 0;
      break;
    case 15:
      level = 1;
      break;
    case 20:
      level = 2;
      break;
    default:
      level = 3;
      break;
  }
  return std::min(level, max_zoom_count);
}

// Since the largest size holds MAX_STARS, the setting is used only when NUM_STARS exceeds it; 36
// stars give size 1, 37 give size 2.
std::int16_t Galaxy_Size_From_N_Stars() {
  for (int size = 0; size < NUM_GALAXY_SIZES; ++size) {
    if (NUM_STARS <= Stars_Up_To(size)) return static_cast<std::int16_t>(size);
  }
  return settings.galaxy_size;
}

// The walk stops at the largest size whatever n_stars is; 20 stars give size 0, an extent of 506 x
// 400.
s_map_extent Galaxy_Map_Extent(int n_stars) {
  int size = 0;
  while (size < kLargest && n_stars > Stars_Up_To(size)) ++size;
  return {galaxy_shapes[size].map_max_x, galaxy_shapes[size].map_max_y};
}

void Increment_Zoom_Count() {
  zoom_count = std::min<std::int16_t>(static_cast<std::int16_t>(zoom_count + 1), max_zoom_count);
}

// At scale 15 (level 1) with zoom_count 0 the count becomes 1, and 1 <= 1, so it stays 1 and the
// call returns false; at scale 30 (level 3) it returns true.
bool Increment_Zoom_Count_With_Limit() {
  zoom_count = std::min<std::int16_t>(static_cast<std::int16_t>(zoom_count + 1), max_zoom_count);
  const std::int16_t level = Map_Scale_To_Zoom_Level();
  if (level <= zoom_count) {
    zoom_count = level;
    return false;
  }
  return true;
}

void Decrement_Zoom_Count() {
  zoom_count = std::max<std::int16_t>(static_cast<std::int16_t>(zoom_count - 1), 0);
}

// Scales other than 10, 15, 20 and 30 keep the caller's default.
std::int16_t Zoom_Level_Font_Style(int default_style) {
  switch (cur_map_scale) {
    case 10:
      return 3;
    case 15:
    case 20:
      return 2;
    case 30:
      return 1;
    default:
      return static_cast<std::int16_t>(default_style);
  }
}
