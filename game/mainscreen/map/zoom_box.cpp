// The zoom box: while the player picks the part of the map to zoom into,
// the map window is dimmed and a box that follows the pointer shows the map
// at full brightness inside a crawling frame.
#include <algorithm>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/services/mainscreen.h"
#include "game/services/shell/main_screen_state.h"

std::int16_t zoom_box_x, zoom_box_y, zoom_box_counter;
std::int16_t zoom_box_color_increment, zoom_box_increment_value;
std::uint8_t* zoom_box_bitmap;

namespace {

constexpr int kCaptureWidth = MAP_WINDOW_X2 - MAP_WINDOW_X1 + 2;   // 507
constexpr int kCaptureHeight = MAP_WINDOW_Y2 - MAP_WINDOW_Y1 + 2;  // 401
constexpr std::uint8_t kBoxColors[8] = {12, 12, 16, 19, 19, 16, 12, 12};
constexpr int kPhaseEvery = 3;
constexpr int kTurnEvery = 12;
// A box that reaches the right limit is moved to end at the right edge, one
// that reaches the bottom edge to end there; the limit lies a little past
// the window, so a box may stand a few pixels beyond its right edge.
constexpr int kBoxRightLimit = MAP_WINDOW_X2 + 9;  // 536
constexpr int kBoxRightEdge = MAP_WINDOW_X2 - 1;   // 526
constexpr int kBoxBottomEdge = MAP_WINDOW_Y2 - 1;  // 420

std::vector<std::uint8_t> capture;

void Reset_Zoom_Box() {
  zoom_box_x = zoom_box_y = MAP_WINDOW_X1;
  zoom_box_counter = 0;
  zoom_box_color_increment = 0;
  zoom_box_increment_value = 1;
  zoom_box_bitmap = nullptr;
  capture.clear();
}

Module_Reset_Registration reset_zoom_box("zoom box", Reset_Zoom_Box);

}  // namespace

void Capture_Map_For_Zoom_Box() {
  capture.assign(static_cast<std::size_t>(Get_Bitmap_Size(kCaptureWidth, kCaptureHeight)), 0);
  zoom_box_bitmap = capture.data();
  Create_Blank_Bitmap(kCaptureWidth, kCaptureHeight, zoom_box_bitmap);
  Screen_Bitmap_Capture(MAP_WINDOW_X1, MAP_WINDOW_Y1, MAP_WINDOW_X2, MAP_WINDOW_Y2,
                        zoom_box_bitmap);
}

void Zoom_Box_Rectangle(int pointer_x, int pointer_y, int* x, int* y, int* w, int* h) {
  const int scale = std::max<int>(cur_map_scale, 1);
  *w = Get_Map_Scale(zoom_count) * MAP_WINDOW_WIDTH / scale;
  *h = Get_Map_Scale(zoom_count) * MAP_WINDOW_HEIGHT / scale;
  *x = std::max(pointer_x, MAP_WINDOW_X1);
  *y = std::max(pointer_y, MAP_WINDOW_Y1);
  if (*x + *w >= kBoxRightLimit) *x = kBoxRightEdge - *w;
  if (*y + *h >= kBoxBottomEdge) *y = kBoxBottomEdge - *h;
}

void Draw_Main_Screen_For_Zooming() {
  const Kept_Random_State kept_random;
  Set_Page_Off();
  int x, y, w, h;
  Zoom_Box_Rectangle(Pointer_X(), Pointer_Y(), &x, &y, &w, &h);
  zoom_box_x = static_cast<std::int16_t>(x);
  zoom_box_y = static_cast<std::int16_t>(y);
  if (zoom_box_bitmap != nullptr) {
    Set_Window(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
               static_cast<std::int16_t>(x + w), static_cast<std::int16_t>(y + h));
    Clip_On();
    Draw(MAP_WINDOW_X1, MAP_WINDOW_Y1, zoom_box_bitmap);
    Clip_Off();
    Reset_Window();
  }
  Draw_Multi_Colored_Box(x, y, x + w, y + h, kBoxColors, zoom_box_color_increment);
  ++zoom_box_counter;
  if (zoom_box_counter % kPhaseEvery == 0) {
    zoom_box_color_increment = static_cast<std::int16_t>(
        ((zoom_box_color_increment + zoom_box_increment_value) % 8 + 8) % 8);
  }
  // After the first twelve frames the crawl turns back, and keeps that way
  // until the main screen is entered again.
  if (zoom_box_counter >= kTurnEvery) {
    zoom_box_counter = 0;
    zoom_box_increment_value = -1;
  }
}
