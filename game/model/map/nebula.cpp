// Nebula membership.
#include "game/model/map/nebula.h"

#include <cstring>

#include "engine/graphics/bitmap.h"
#include "engine/init/reset.h"
#include "game/model/gamedata.h"

// Reset_Nebula_Pictures sets every entry to null; a nebula whose largest-zoom entry is null
// contains no point and is skipped by the box test.
std::uint8_t* nebula_pict_seg[MAX_NEBULAS][NUM_NEBULA_ZOOMS];

namespace {

constexpr int kMapUnitsPerPixel = 3;
constexpr std::uint8_t kLastOutsideColor = 5;

void Reset_Nebula_Pictures() {
  for (auto& row : nebula_pict_seg) {
    for (auto& p : row) p = nullptr;
  }
}

// Registered under the name "nebula", so the engine's module reset clears the picture pointers; it
// only sets them to null.
Module_Reset_Registration reset_nebula("nebula", Reset_Nebula_Pictures);

}  // namespace

bool Point_Is_In_Nebula_N(int x, int y, int nebula_index) {
  if (nebula_index < 0 || nebula_index >= MAX_NEBULAS) return false;
  const std::uint8_t* picture = nebula_pict_seg[nebula_index][NEBULA_LARGEST_ZOOM];
  if (picture == nullptr) return false;
  std::int16_t width, height;
  // Width and height are the first two 16-bit words of the header, copied out in host byte order.
  std::memcpy(&width, picture, 2);
  std::memcpy(&height, picture + 2, 2);
  const s_nebula& n = nebula[nebula_index];
  // Division rounds toward zero, so points up to 2 units left of or above the corner fall in
  // column or row 0: with n.x 100, x 98 gives (-2)/3 = 0 and counts, while x 97 gives -1 and is
  // outside.
  const int column = (x - n.x) / kMapUnitsPerPixel;
  const int row = (y - n.y) / kMapUnitsPerPixel;
  if (column < 0 || row < 0 || column >= width || row >= height) return false;
  // Pixels follow the header row by row; colors 0..5 are outside.
  return picture[BITMAP_HEADER_SIZE + column + row * width] > kLastOutsideColor;
}

bool Point_Is_In_Some_Nebula(int x, int y) {
  for (int n = 0; n < NUM_NEBULAS && n < MAX_NEBULAS; ++n) {
    if (Point_Is_In_Nebula_N(x, y, n)) return true;
  }
  return false;
}

bool Box_May_Meet_Some_Nebula(int x1, int y1, int x2, int y2) {
  const int left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
  const int top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
  for (int n = 0; n < NUM_NEBULAS && n < MAX_NEBULAS; ++n) {
    const std::uint8_t* picture = nebula_pict_seg[n][NEBULA_LARGEST_ZOOM];
    if (picture == nullptr) continue;
    std::int16_t width, height;
    std::memcpy(&width, picture, 2);
    std::memcpy(&height, picture + 2, 2);
    // A point is in the picture's columns and rows from one pixel before its
    // corner (the division rounds toward zero) to its far edge.
    const int n_left = nebula[n].x - kMapUnitsPerPixel;
    // The far bound is one unit past the last column's last point (width 10 at x 100 covers
    // 98..129, bound 130), so a box only touching it may answer true.
    const int n_right = nebula[n].x + width * kMapUnitsPerPixel;
    const int n_top = nebula[n].y - kMapUnitsPerPixel;
    const int n_bottom = nebula[n].y + height * kMapUnitsPerPixel;
    if (right >= n_left && left <= n_right && bottom >= n_top && top <= n_bottom) return true;
  }
  return false;
}

bool Star_Is_In_Some_Nebula(int star_index) {
  return Point_Is_In_Some_Nebula(star[star_index].x, star[star_index].y);
}

// Needs the pictures loaded first; with none loaded every star gets 0.
void Initialize_Star_In_Nebula_Info() {
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    star[s].in_nebula = Star_Is_In_Some_Nebula(s) ? 1 : 0;
  }
}
