// The galaxy map's view: transform, centring, scrolling and the drifting
// star layers.
#include "game/mainscreen/map/view.h"

#include <algorithm>
#include <cstdlib>

#include "engine/special/special.h"
#include "engine/video/video.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"

namespace {

// The star layer offsets wrap within these screen sizes.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Black-hole picture sizes by zoom level.
constexpr int kBlackHoleDim[4] = {39, 33, 33, 24};

// This modulo never goes negative: Wrap(-5, 640) is 635, where -5 % 640 would give -5.
int Wrap(int v, int period) {
  return ((v % period) + period) % period;
}

}  // namespace

// Subtracts the view origin, scales map units to pixels, adds the screen origin and truncates the
// result to 16 bits.
void Get_PointXY_Draw_Coords(int map_x, int map_y, std::int16_t* out_x, std::int16_t* out_y) {
  *out_x = static_cast<std::int16_t>(Get_Scaled_Value(map_x - cur_map_x) + MAP_SCREEN_ORIGIN);
  *out_y = static_cast<std::int16_t>(Get_Scaled_Value(map_y - cur_map_y) + MAP_SCREEN_ORIGIN);
}

void Get_Star_Draw_Coords(int star_index, std::int16_t* out_x, std::int16_t* out_y) {
  // Invalid indices yield -1000 for both coordinates, far outside the window, so Star_On_Screen
  // rejects them.
  if (star_index < 0 || star_index > MAX_STARS - 1) {
    *out_x = *out_y = -1000;
    return;
  }
  Get_PointXY_Draw_Coords(star[star_index].x, star[star_index].y, out_x, out_y);
}

bool Star_On_Screen(int star_index) {
  std::int16_t x, y;
  Get_Star_Draw_Coords(star_index, &x, &y);
  return x >= MAP_WINDOW_X1 && x <= MAP_WINDOW_X2 - 1 && y >= MAP_WINDOW_Y1 &&
         y <= MAP_WINDOW_Y2 - 1;
}

int Get_Star_Anim_Dimension(int star_index) {
  // The star index is not checked here. Size plus zoom level is clamped to 0..5, matching
  // Get_Star_Picture_Seg, so a star's offset agrees with its picture.
  const int k = std::clamp(star[star_index].size + Map_Scale_To_Zoom_Level(), 0, 5);
  return star_fields_dim[k];
}

int Black_Hole_Dimension() {
  // Zoom levels outside 0..3 are clamped before indexing kBlackHoleDim.
  return kBlackHoleDim[std::clamp<int>(Map_Scale_To_Zoom_Level(), 0, 3)];
}

// The upper bound is the map size minus the window size in map units. When the window covers more
// than the map, that bound is negative and raised to 0, pinning the origin at 0.
void Clamp_Map_Origin(std::int16_t* x, std::int16_t* y) {
  const int high_x = MAP_MAX_X - Get_Up_Scaled_Value(MAP_WINDOW_WIDTH);
  const int high_y = MAP_MAX_Y - Get_Up_Scaled_Value(MAP_WINDOW_HEIGHT);
  int vx = std::max(0, static_cast<int>(*x));
  int vy = std::max(0, static_cast<int>(*y));
  vx = std::min(vx, std::max(0, high_x));
  vy = std::min(vy, std::max(0, high_y));
  *x = static_cast<std::int16_t>(vx);
  *y = static_cast<std::int16_t>(vy);
}

// Moves back by half the window, converted to map units. If half the width scales up to 506 units,
// centring on x 1000 gives origin 494 before clamping.
void Centered_Origin(int map_x, int map_y, std::int16_t* out_x, std::int16_t* out_y) {
  *out_x = static_cast<std::int16_t>(map_x - Get_Up_Scaled_Value(MAP_WINDOW_WIDTH / 2));
  *out_y = static_cast<std::int16_t>(map_y - Get_Up_Scaled_Value(MAP_WINDOW_HEIGHT / 2));
  Clamp_Map_Origin(out_x, out_y);
}

// An n of 0 becomes 1 to avoid division by zero. The step is an absolute value, so the layers
// always drift forward. Far, mid and near layers move 1, 2 and 4 steps, then wrap: a 100-unit move
// with n = 4 gives step 25, so the layers move 25, 50 and 100.
void Get_New_Paralax_XYs(int reference_x, int reference_y, int n) {
  if (n == 0) n = 1;
  const int ax = std::abs((reference_x - cur_map_x) / n);
  const int ay = std::abs((reference_y - cur_map_y) / n);
  if (reference_x != cur_map_x) {
    far_star_x = static_cast<std::int16_t>(far_star_x + ax);
    mid_star_x = static_cast<std::int16_t>(mid_star_x + 2 * ax);
    near_star_x = static_cast<std::int16_t>(near_star_x + 4 * ax);
  }
  if (reference_y != cur_map_y) {
    far_star_y = static_cast<std::int16_t>(far_star_y + ay);
    mid_star_y = static_cast<std::int16_t>(mid_star_y + 2 * ay);
    near_star_y = static_cast<std::int16_t>(near_star_y + 4 * ay);
  }
  far_star_x = static_cast<std::int16_t>(Wrap(far_star_x, kScreenWidth));
  mid_star_x = static_cast<std::int16_t>(Wrap(mid_star_x, kScreenWidth));
  near_star_x = static_cast<std::int16_t>(Wrap(near_star_x, kScreenWidth));
  far_star_y = static_cast<std::int16_t>(Wrap(far_star_y, kScreenHeight));
  mid_star_y = static_cast<std::int16_t>(Wrap(mid_star_y, kScreenHeight));
  near_star_y = static_cast<std::int16_t>(Wrap(near_star_y, kScreenHeight));
}

void Center_Map(int map_x, int map_y) {
  std::int16_t x, y;
  Centered_Origin(map_x, map_y, &x, &y);
  // Only a changed origin moves the layers. The old origin is passed as the reference with n = 1
  // so the whole distance is applied at once.
  if (x != cur_map_x || y != cur_map_y) {
    const std::int16_t old_x = cur_map_x, old_y = cur_map_y;
    cur_map_x = x;
    cur_map_y = y;
    Get_New_Paralax_XYs(old_x, old_y, 1);
  }
  draw_main_screen_to_back = 1;
}

// Moves of up to SCROLL_STEP are applied at once. Longer ones run d / SCROLL_STEP frames, so 230
// units gives 4 frames, each drawn off-page and flipped. Because the reference stays at the target
// while the origin approaches it, each frame's layer drift is smaller than the one before.
void Scroll_Map(int map_x, int map_y) {
  std::int16_t tx, ty;
  Centered_Origin(map_x, map_y, &tx, &ty);
  const int d = Range(cur_map_x, cur_map_y, tx, ty);
  if (d <= SCROLL_STEP) {
    cur_map_x = tx;
    cur_map_y = ty;
    animated_star = -1;
    draw_main_screen_to_back = 1;
    return;
  }
  const int steps = d / SCROLL_STEP;
  Set_Refresh_Full();
  for (int i = 0; i < steps; ++i) {
    Get_New_Paralax_XYs(tx, ty, steps);
    Interpolate_Line(&cur_map_x, &cur_map_y, tx, ty, SCROLL_STEP);
    animated_star = -1;
    Set_Page_Off();
    Draw_Main_Screen_Filled(0);
    Draw_Main_Screen();
    Toggle_Pages();
  }
  Set_Page_Off();
  Draw_Main_Screen_Filled(1);
  draw_main_screen_to_back = 0;
  Set_Refresh_Stencil();
}

// Does nothing at the largest scale. The origin moves back a quarter window per level gained, then
// is clamped to (max - current scale) × window / 10, and forced to 0 once the largest scale is
// reached.
void Zoom_Out_View() {
  const int old_level = Map_Scale_To_Zoom_Level();
  if (cur_map_scale >= max_map_scale) return;
  const std::int16_t old_x = cur_map_x, old_y = cur_map_y;
  cur_map_scale = Get_Map_Scale(old_level + 1);
  const int d = Map_Scale_To_Zoom_Level() - old_level;
  // Zoom_Box_Rectangle sizes its box from zoom_count.
  zoom_count = Map_Scale_To_Zoom_Level();
  int x = cur_map_x - d * MAP_WINDOW_WIDTH / 4;
  int y = cur_map_y - d * MAP_WINDOW_HEIGHT / 4;
  const int high_x = (max_map_scale - cur_map_scale) * MAP_WINDOW_WIDTH / 10;
  const int high_y = (max_map_scale - cur_map_scale) * MAP_WINDOW_HEIGHT / 10;
  x = std::min(std::max(x, 0), std::max(high_x, 0));
  y = std::min(std::max(y, 0), std::max(high_y, 0));
  if (cur_map_scale >= max_map_scale) x = y = 0;
  cur_map_x = static_cast<std::int16_t>(x);
  cur_map_y = static_cast<std::int16_t>(y);
  if (cur_map_scale < max_map_scale) Get_New_Paralax_XYs(old_x, old_y, 1);
  draw_main_screen_to_back = 1;
}
