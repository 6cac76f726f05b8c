// Small drawing routines: pictures centred on a point, bevelled and darkened
// boxes, interlaced fills, the diagonal cross-hatch, the pulsing frame and the
// overlap test.
#include <algorithm>

#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/int16.h"
#include "engine/timer/timer.h"
#include "game/ui/screen.h"

// This is the mouse list with one entry ending at 639,479. Fade_Into_Screen installs it while a
// screen fades out.
s_mouse_list mouse_list_none[1] = {{0, 0, 0, 0, 639, 479}};
namespace {

// The rectangle cut to the clipping window while clipping is on.
bool Cut(int& x1, int& y1, int& x2, int& y2) {
  // With clipping off, the rectangle passes unchanged. Either way the result is false when it is
  // empty (for example x1 30 against x2 20), and callers then draw nothing.
  if (clipping_flag) {
    x1 = std::max<int>(x1, screen_window_x1);
    y1 = std::max<int>(y1, screen_window_y1);
    x2 = std::min<int>(x2, screen_window_x2);
    y2 = std::min<int>(y2, screen_window_y2);
  }
  return x1 <= x2 && y1 <= y2;
}

}  // namespace

void Draw_Centered(int x, int y, std::uint8_t* picture) {
  if (picture == nullptr) return;
  const s_animation_header h = Picture_Header(picture);
  // The header's ddx and ddy are halved with integer division, so a 31-wide picture centred at x
  // 100 starts at 85.
  Draw(I16(x - h.ddx / 2), I16(y - h.ddy / 2), picture);
}

void Remap_Draw_Centered(int x, int y, std::uint8_t* picture) {
  if (picture == nullptr) return;
  const s_animation_header h = Picture_Header(picture);
  Remap_Draw(I16(x - h.ddx / 2), I16(y - h.ddy / 2), picture);
}

void Draw_Bottom_Centered(int x, int y, std::uint8_t* picture) {
  if (picture == nullptr) return;
  const s_animation_header h = Picture_Header(picture);
  // Here y is the picture's bottom edge, so drawing starts a whole ddy above it.
  Draw(I16(x - h.ddx / 2), I16(y - h.ddy), picture);
}

void Draw_Bottom_Centered_No_Glass(int x, int y, std::uint8_t* picture) {
  if (picture == nullptr) return;
  const s_animation_header h = Picture_Header(picture);
  Draw_No_Glass(I16(x - h.ddx / 2), I16(y - h.ddy), picture);
}

// The frame spans x..x+width inclusive, which is width+1 pixels. c3 draws the top and right outer
// edges and c2 the lines just inside them; c0 draws the left and bottom outer edges and c1 the
// lines just inside those.
void Draw_Highlight_Box(int x, int y, int width, int height, int c0, int c1, int c2, int c3) {
  const int x2 = x + width, y2 = y + height;
  Line(x, y, x2, y, c3);
  Line(x2, y, x2, y2, c3);
  Line(x + 1, y + 1, x2 - 1, y + 1, c2);
  Line(x2 - 1, y + 1, x2 - 1, y2 - 1, c2);
  Line(x, y + 1, x, y2, c0);
  Line(x, y2, x2, y2, c0);
  Line(x + 1, y + 1, x + 1, y2 - 1, c1);
  Line(x + 1, y2 - 1, x2 - 1, y2 - 1, c1);
}

void Draw_Darkened_Box(int x, int y, int width, int height, int base) {
  // The tint runs from x+3 to x+width+1, exactly between the inner lines of the frame drawn at
  // x+2.
  _Darken_Fill(x + 3, y + 3, x + width + 1, y + height + 1);
  Draw_Highlight_Box(x + 2, y + 2, width, height, base, base + 1, base + 2, base + 3);
}

void _Darken_Fill(int x1, int y1, int x2, int y2) {
  if (!Cut(x1, y1, x2, y2)) return;
  Tint_Fill(I16(x1), I16(y1), I16(x2), I16(y2), 0);
}

void _Tri_Interlaced_Fill(int x1, int y1, int x2, int y2, int c1, int c2, int c3) {
  if (!Cut(x1, y1, x2, y2)) return;
  const int colors[3] = {c1, c2, c3};
  for (int y = y1; y <= y2; ++y) {
    // Rows cycle c1, c2, c3 counted from the cut top row, so clipping off the top shifts the
    // pattern's phase.
    Fill(I16(x1), I16(y), I16(x2), I16(y), static_cast<std::uint8_t>(colors[(y - y1) % 3]));
  }
}

void Diagonal_Line_Fill(int x1, int y1, int x2, int y2, int spacing, int color, int edge_color) {
  // A spacing that does not divide both 640 and 480 falls back to 16. For example, 7 becomes 16,
  // while 20 is kept.
  if (spacing <= 0 || 640 % spacing != 0 || 480 % spacing != 0) spacing = 16;
  // The caller's window and clipping state are saved because the fill borrows the window as its
  // clip rectangle and restores both at the end.
  const std::int16_t wx1 = screen_window_x1, wy1 = screen_window_y1, wx2 = screen_window_x2,
                     wy2 = screen_window_y2;
  const std::int16_t was_clipping = clipping_flag;
  Set_Window(I16(x1), I16(y1), I16(x2), I16(y2));
  Clip_On();
  auto line = [&](int ax, int ay, int bx, int by) {
    // An edge-coloured line is drawn one pixel to each side first, and the centre line last so it
    // lies on top.
    Line(ax - 1, ay, bx - 1, by, edge_color);
    Line(ax + 1, ay, bx + 1, by, edge_color);
    Line(ax, ay, bx, by, color);
  };
  // Lines are laid out over the whole 640x480 screen and only the window shows them, so separate
  // fills with the same spacing line up.
  for (int a = 0; a < 640; a += spacing) {
    line(a, 0, a + 480, 480);
    line(a, 480, a + 480, 0);
  }
  for (int a = 0; a < 480; a += spacing) {
    line(0, a, 480 - a, 480);
    line(a, 0, 0, a);
  }
  Set_Window(wx1, wy1, wx2, wy2);
  if (was_clipping) {
    Clip_On();
  } else {
    Clip_Off();
  }
}

void Pulsing_Box(int x, int y, int width, int height, int thickness, int, int speed) {
  // Drawn in palette index 255, which Cycle_Palette_Color animates, so anything else on screen in
  // colour 255 pulses too. The sixth parameter is ignored.
  Box(I16(x), I16(y), I16(width), I16(height), I16(thickness), 255);
  Cycle_Palette_Color(255, 19, 16, 9, 32, 40, 21, speed);
}

void Pulsing_Rect(const std::int16_t* xs, const std::int16_t* ys, int, int speed) {
  for (int i = 0; i < 4; ++i) Line(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4], 255);
  Cycle_Palette_Color(255, 19, 16, 9, 32, 40, 21, speed);
}

void Pulsing_Rect_to_Bitmap(int, int speed) {
  Cycle_Palette_Color(255, 19, 16, 9, 32, 40, 21, speed);
}

int Occluded(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2) {
  // The test is inclusive: rectangles that share only an edge count as overlapping.
  return (ax1 <= bx2 && bx1 <= ax2 && ay1 <= by2 && by1 <= ay2) ? 1 : 0;
}

int Get_Furthest_Endpoint(int x1, int y1, int x2, int y2, int px, int py) {
  // Corners use x2+1 and y2+1, treating x2,y2 as inclusive pixel bounds. The result is the index
  // 0..3 of the corner furthest from (px,py), and a tie keeps the lower index.
  const int cx[4] = {x1, x2 + 1, x1, x2 + 1};
  const int cy[4] = {y1, y1, y2 + 1, y2 + 1};
  int best = 0;
  long long best_d = -1;
  for (int i = 0; i < 4; ++i) {
    const long long dx = cx[i] - px, dy = cy[i] - py;
    const long long d = dx * dx + dy * dy;
    if (d > best_d) best_d = d, best = i;
  }
  return best;
}

int Global_Cycler(int period, int count) {
  if (period <= 0 || count <= 0) return 0;
  // Gives an index 0..count-1 that advances every period ticks. For example, period 5, count 3 and
  // timer 17 give 17/5 = 3, then 3 % 3 = 0.
  return static_cast<int>((Timer_Value() / period) % count);
}
