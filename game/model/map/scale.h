// The galaxy map's scale and zoom steps. A scale s shows s/10 map units per
// screen pixel; the galaxy sizes 0..3 have full scales 10, 15, 20 and 30 and
// highest zoom steps 0..3.
#pragma once
#include <cstdint>

// Every galaxy measures this many pixels at its own full scale: its map
// extent (MAP_MAX_X, MAP_MAX_Y) is this times its scale / 10, the largest
// galaxy's at the largest scale.
constexpr int GALAXY_PIXELS_X = 506;
constexpr int GALAXY_PIXELS_Y = 400;
constexpr int LARGEST_MAP_SCALE = 30;
constexpr int LARGEST_MAP_MAX_X = GALAXY_PIXELS_X * LARGEST_MAP_SCALE / 10;
constexpr int LARGEST_MAP_MAX_Y = GALAXY_PIXELS_Y * LARGEST_MAP_SCALE / 10;

// The galaxy sizes: the stars a new galaxy of each has, the grid it places
// them on, its map's extent, its full scale and its highest zoom step. New
// games are made from this table and network images are held to it.
constexpr int NUM_GALAXY_SIZES = 4;
struct s_galaxy_shape {
  std::int16_t stars;
  std::int16_t columns, rows;
  std::int16_t map_max_x, map_max_y;
  std::int16_t map_scale;
  std::int16_t zoom_count;
};
constexpr s_galaxy_shape Galaxy_Shape(int stars, int columns, int rows, int scale, int zoom) {
  return {static_cast<std::int16_t>(stars),
          static_cast<std::int16_t>(columns),
          static_cast<std::int16_t>(rows),
          static_cast<std::int16_t>(GALAXY_PIXELS_X * scale / 10),
          static_cast<std::int16_t>(GALAXY_PIXELS_Y * scale / 10),
          static_cast<std::int16_t>(scale),
          static_cast<std::int16_t>(zoom)};
}
inline constexpr s_galaxy_shape galaxy_shapes[NUM_GALAXY_SIZES] = {
    Galaxy_Shape(20, 5, 4, 10, 0),
    Galaxy_Shape(36, 6, 6, 15, 1),
    Galaxy_Shape(54, 9, 6, 20, 2),
    Galaxy_Shape(71, 9, 8, LARGEST_MAP_SCALE, 3),
};

// The zoom step shown, 0..max_zoom_count (max_map_scale, cur_map_scale and
// max_zoom_count are saved with the game, gamedata.h).
extern std::int16_t zoom_count;
// The offsets of the map's three background star fields (far, middle,
// near), which scroll with the view.
extern std::int16_t far_star_x, far_star_y, mid_star_x, mid_star_y, near_star_x, near_star_y;

// The scale of a zoom step (10, 15, 20, 30; at most max_map_scale); the
// scale of the whole galaxy clears the background star-field offsets.
std::int16_t Get_Map_Scale(int zoom_step);
// Map units to pixels and back at the current scale.
std::int32_t Get_Scaled_Value(std::int32_t v);
std::int32_t Get_Up_Scaled_Value(std::int32_t v);
std::int32_t Get_Zoom_Ratio_Value(std::int32_t v);
std::int16_t Inverse_Map_Scale_Ratio();
// The zoom step of the current scale, at most max_zoom_count.
std::int16_t Map_Scale_To_Zoom_Level();
// The galaxy size 0..3 from the number of stars: the smallest that holds
// them, the largest up to a full star array (else the galaxy-size setting).
std::int16_t Galaxy_Size_From_N_Stars();
// The map's extent (MAP_MAX_X, MAP_MAX_Y) of a galaxy of n_stars stars, of
// the smallest size that holds them: a new game's map, and the map that
// each machine of a network game gives the game an image brings.
struct s_map_extent {
  std::int16_t x;
  std::int16_t y;
};
s_map_extent Galaxy_Map_Extent(int n_stars);
void Increment_Zoom_Count();
// One step in; false (and the step of the current scale) when the current
// scale is already at or inside the new step.
bool Increment_Zoom_Count_With_Limit();
void Decrement_Zoom_Count();
// The font style of star names at the current scale.
std::int16_t Zoom_Level_Font_Style(int default_style);
