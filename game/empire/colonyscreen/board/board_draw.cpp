// Drawing the board: roads from the back corners to the front, then cell by
// cell from the back its vegetation and its building; the cell and the
// station under the pointer blink with a tinted copy made in the building
// buffer. Pictures come through the archive cache each time they are drawn.
#include <cstdint>

#include "engine/cache/cache.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/terms.h"
#include "game/model/gamedata.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/screen.h"

std::uint8_t* building_buffer;

namespace {

// The buffer lives in the screen segment the colony screen lays out; none is
// held until the screen lays it out again.
void Reset_Building_Buffer() {
  building_buffer = nullptr;
}
Module_Reset_Registration colony_building_buffer_reset("colony building buffer",
                                                       Reset_Building_Buffer);

constexpr int kBufferHalfWidth = BUILDING_BUFFER_SIZE / 2;
// Colours 240 to 255 are masked out of the buffer before the tint.
constexpr std::uint8_t kFirstGlass = 240, kLastGlass = 255;

// The blink shows during the first half of each BLINK_CYCLE of g_count.
bool Blink_Phase() {
  return g_count % BLINK_CYCLE < BLINK_CYCLE / 2;
}

// A cell counts as scanned only when both its column and its row are non-negative.
bool Cell_Scanned() {
  return scanned_bldg_C >= 0 && scanned_bldg_R >= 0;
}

// The tinted copy of a picture placed so that the point (x, y) of the screen
// falls at the buffer's bottom centre; drawn back at the same place.
void Draw_Tinted(std::uint8_t* picture, int x, int y) {
  // Without a buffer nothing is drawn.
  if (building_buffer == nullptr) return;
  Create_Blank_Bitmap(BUILDING_BUFFER_SIZE, BUILDING_BUFFER_SIZE, building_buffer);
  // The picture is offset by (60 - x, 120 - y), so screen point (x, y) lands at the buffer's
  // bottom centre (60, 120). Example: x = 100 and y = 80 give an offset of (-40, 40), and the
  // buffer is drawn back at (40, -40).
  Add_Picture_To_Bitmap(static_cast<std::int16_t>(kBufferHalfWidth - x),
                        static_cast<std::int16_t>(BUILDING_BUFFER_SIZE - y), picture,
                        building_buffer);
  Mask_Out_Colors(building_buffer, kFirstGlass, kLastGlass);
  Tint_Bitmap(building_buffer, building_buffer, BLINK_TINT);
  Draw(static_cast<std::int16_t>(x - kBufferHalfWidth),
       static_cast<std::int16_t>(y - BUILDING_BUFFER_SIZE), building_buffer);
}

void Draw_Veggies(int c, int r, bool scanned) {
  for (const s_veggie& v : veggie_list[c][r]) {
    if (v.shown == 0) continue;
    std::uint8_t* p = Cached_Entry(VEGGIES_ARCHIVE, v.picture);
    if (p == nullptr) continue;
    // With no cell scanned, each plant is drawn whole and then without glass; with a cell scanned,
    // only the no-glass draw is made.
    if (!scanned) Draw_Bottom_Centered(v.x, v.y, p);
    Draw_Bottom_Centered_No_Glass(v.x, v.y, p);
  }
}

void Draw_Cell_Building(int c, int r, bool full) {
  const std::int32_t picture = colony_bldgs[c][r];
  if (picture == BOARD_EMPTY) return;
  char archive[20];
  Building_Archive_Name(picture, archive, sizeof archive);
  std::uint8_t* p = Cached_Entry(archive, Building_Picture_Entry(picture, c, r));
  if (p == nullptr) return;
  const s_animation_header h = Picture_Header(p);
  // A partial redraw skips single-frame pictures unless some cell is scanned.
  if (!full && h.total_frames <= 1 && !Cell_Scanned()) return;
  // A whole redraw resets the animation frame, then draws current_frame times (capped by
  // total_frames) before the final draw.
  if (full) {
    const int frame = h.current_frame;
    Reset_Animation_Frame(p);
    for (int f = 0; f < frame && f < h.total_frames; ++f) Draw(0, 0, p);
    Draw(0, 0, p);
    return;
  }
  // Only the scanned cell blinks, anchored at its grid corner, and only during the blink phase.
  if (c == scanned_bldg_C && r == scanned_bldg_R && Blink_Phase()) {
    const s_board_point& corner = grid_corners[c][r];
    Draw_Tinted(p, corner.x, corner.y);
  } else {
    Draw_No_Glass(0, 0, p);
  }
}

}  // namespace

void Draw_Road_List() {
  constexpr int kKindOrder[ROAD_KINDS] = {3, 2, 0, 1};
  // Corners are visited by falling c + r, from 12 at the back to 0, and within a corner the
  // segment kinds go 3, 2, 0, 1.
  for (int sum = 2 * (BOARD_CORNERS - 1); sum >= 0; --sum) {
    for (int c = 0; c < BOARD_CORNERS; ++c) {
      const int r = sum - c;
      if (r < 0 || r >= BOARD_CORNERS) continue;
      for (int kind : kKindOrder) {
        const s_road_node& n = road_list[c][r];
        if (n.present[kind] == 0 || n.picture[kind] < 0) continue;
        std::uint8_t* p = Cached_Entry(ROADS_ARCHIVE, n.picture[kind]);
        if (p != nullptr) Draw(0, 0, p);
      }
    }
  }
}

void Draw_Colony_Bldgs() {
  const bool full = colony_full_draw != 0;
  const bool scanned = Cell_Scanned();
  // A partial redraw with no scanned cell draws nothing.
  if (!full && !scanned) return;
  for (int i = 0; i < BOARD_CELLS; ++i) {
    int c = 0, r = 0;
    Bldg_Back_To_Front(i, &c, &r);
    Draw_Veggies(c, r, scanned);
    Draw_Cell_Building(c, r, full);
  }
}

void Draw_Board_Buildings() {
  for (int i = 0; i < BOARD_CELLS; ++i) {
    int c = 0, r = 0;
    Bldg_Back_To_Front(i, &c, &r);
    Draw_Cell_Building(c, r, true);
  }
}

bool Satellite_Box(int i, int* x1, int* y1, int* x2, int* y2) {
  if (i < 0 || i >= MAX_SATELLITES || colony_satellites[i] < 0) return false;
  // A missing picture, or one with a zero size, uses the usual 41 x 31 box. Example:
  // Satellite_X(i) = 200 gives the box (200, 162) to (240, 192).
  constexpr int kUsualWidth = 41, kUsualHeight = 31;
  int width = kUsualWidth, height = kUsualHeight;
  if (std::uint8_t* p =
          Cached_Entry(COLONY_ARCHIVE, Satellite_Picture_Entry(colony_satellites[i]))) {
    const s_animation_header h = Picture_Header(p);
    if (h.ddx > 0 && h.ddy > 0) {
      width = h.ddx;
      height = h.ddy;
    }
  }
  *x1 = Satellite_X(i);
  *y1 = SATELLITE_Y;
  *x2 = *x1 + width - 1;
  *y2 = *y1 + height - 1;
  return true;
}

void Draw_Colony_Satellites() {
  // Nothing is drawn while Was_Mouse_List_Saved reports nonzero.
  if (Was_Mouse_List_Saved() != 0) return;
  for (int i = 0; i < MAX_SATELLITES; ++i) {
    const int b = colony_satellites[i];
    if (b < 0) continue;
    std::uint8_t* p = Cached_Entry(COLONY_ARCHIVE, Satellite_Picture_Entry(b));
    if (p == nullptr) continue;
    if (b == scanned_satellite && Blink_Phase()) {
      const s_animation_header h = Picture_Header(p);
      // The blinking station is anchored at its picture's bottom centre, half the width across and
      // the full height down from where it floats.
      Draw_Tinted(p, Satellite_X(i) + h.ddx / 2, SATELLITE_Y + h.ddy);
    } else {
      Draw(static_cast<std::int16_t>(Satellite_X(i)), SATELLITE_Y, p);
    }
  }
}

void Draw_Building_With_Bottom_Centered(int x, int y, int building, int c, int r) {
  if (building_buffer == nullptr || c < 0 || c >= BOARD_SIDE || r < 0 || r >= BOARD_SIDE) return;
  char archive[20];
  Building_Archive_Name(building, archive, sizeof archive);
  std::uint8_t* p = Cached_Entry(archive, Building_Picture_Entry(building, c, r));
  if (p == nullptr) return;
  const s_board_point& corner = grid_corners[c][r];
  // The picture is laid out in the buffer as in Draw_Tinted, using the cell's corner.
  Create_Blank_Bitmap(BUILDING_BUFFER_SIZE, BUILDING_BUFFER_SIZE, building_buffer);
  Add_Picture_To_Bitmap(static_cast<std::int16_t>(kBufferHalfWidth - corner.x),
                        static_cast<std::int16_t>(BUILDING_BUFFER_SIZE - corner.y), p,
                        building_buffer);
  Mask_Out_Colors(building_buffer, kFirstGlass, kLastGlass);
  std::int16_t x1 = 0, y1 = 0, width = 0, height = 0;
  Get_Bitmap_Actual_Size(building_buffer, &x1, &y1, &width, &height);
  if (width <= 0 || height <= 0) return;
  // The visible part's bottom centre is placed at (x, y). Example: x1 = 50, y1 = 90, width 20 and
  // height 30 draw the buffer at (x - 60, y - 119).
  Draw(static_cast<std::int16_t>(x - x1 - width / 2),
       static_cast<std::int16_t>(y - y1 - height + 1), building_buffer);
}
