/*
 * Draws clipped rectangles, dots and frames into the current video page. Each fill passes through
 * Clip_Rectangle, which orders the corners and cuts them to Current_Draw_Bounds; the area is then
 * marked for refresh and handed to a row writer that walks the page one pitch (screen_pixel_width)
 * per row. The window globals matter only while clipping_flag is set. The gray-scale fills build
 * their lookup tables in graphics_buffer at offsets 256 and 512, so they overwrite anything kept
 * there.
 */
#include "engine/graphics/clip.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/graphics/glass.h"
#include "engine/graphics/gray.h"
#include "engine/graphics/line.h"
#include "engine/init/reset.h"
#include "engine/video/video.h"

std::int16_t screen_window_x1 = 0;
std::int16_t screen_window_y1 = 0;
std::int16_t screen_window_x2 = 639;
std::int16_t screen_window_y2 = 479;
std::int16_t clipping_flag = 0;

namespace {

// The single slot used by Save_Window and Restore_Window; a second Save_Window overwrites the
// first.
std::int16_t saved_window[4] = {0, 0, 639, 479};

const Initial_Values initial_clip{screen_window_x1, screen_window_y1, screen_window_x2,
                                  screen_window_y2, saved_window,     clipping_flag};

// The rectangle after the common steps of every fill: corners ordered,
// clipped to the window (clipping on) and to the page. Empty when nothing is
// to be drawn.
bool Clip_Rectangle(int& x1, int& y1, int& x2, int& y2, bool swap_corners) {
  // With swap_corners, (10,5)-(3,20) becomes (3,5)-(10,20); without it, the same corners return
  // false and nothing is drawn.
  if (swap_corners) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
  } else if (x1 > x2 || y1 > y2) {
    return false;
  }
  const Draw_Bounds b = Current_Draw_Bounds();
  // Rejects a rectangle lying wholly outside before clamping, so the clamped corners can never
  // cross over from that cause.
  if (x1 > b.x2 || x2 < b.x1 || y1 > b.y2 || y2 < b.y1) return false;
  // With page bounds 0..639, x from -5 to 700 becomes 0 to 639.
  x1 = std::max(x1, b.x1);
  y1 = std::max(y1, b.y1);
  x2 = std::min(x2, b.x2);
  y2 = std::min(y2, b.y2);
  // A window with reversed corners leaves nothing between them.
  return x1 <= x2 && y1 <= y2;
}

// Rows are added to the scan list only when screen_refresh_flag is 2 or more; at lower values the
// drawing is left unrecorded.
void Mark_Rectangle(int x1, int y1, int x2, int y2) {
  if (screen_refresh_flag >= 2) Add_Square_To_Scan_List(x1, y1, x2, y2);
}

std::uint8_t* Page_At(int x, int y) {
  // The offset is computed in ptrdiff_t so the row-times-pitch product does not overflow int.
  return current_video_page + static_cast<std::ptrdiff_t>(y) * screen_pixel_width + x;
}

// Gray-scale table for n levels through list, in table (256 bytes).
void Build_Gray_Table(std::uint8_t* table, const std::uint8_t* list, std::int16_t n,
                      std::int16_t invert_flag) {
  // Each colour c maps through palette_color_list to a level and then through list to the output
  // colour; the gradient for n levels and invert_flag is set up before the table is read.
  Establish_Color_Gradient(n, invert_flag);
  for (int c = 0; c < 256; ++c) table[c] = list[palette_color_list[c]];
}

}  // namespace

void Set_Window(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // Only the low ends are raised and the high ends lowered; an x1 past the right edge or a
  // negative x2 is kept as given. Example: on a 640x480 screen, (-10,0)-(800,600) becomes
  // (0,0)-(639,479).
  screen_window_x1 = std::max<std::int16_t>(x1, 0);
  screen_window_y1 = std::max<std::int16_t>(y1, 0);
  screen_window_x2 =
      x2 >= screen_pixel_width ? static_cast<std::int16_t>(screen_pixel_width - 1) : x2;
  screen_window_y2 =
      y2 >= screen_pixel_height ? static_cast<std::int16_t>(screen_pixel_height - 1) : y2;
}

void Save_Window() {
  saved_window[0] = screen_window_x1;
  saved_window[1] = screen_window_y1;
  saved_window[2] = screen_window_x2;
  saved_window[3] = screen_window_y2;
}

void Restore_Window() {
  screen_window_x1 = saved_window[0];
  screen_window_y1 = saved_window[1];
  screen_window_x2 = saved_window[2];
  screen_window_y2 = saved_window[3];
}

void Reset_Window() {
  screen_window_x1 = 0;
  screen_window_y1 = 0;
  screen_window_x2 = static_cast<std::int16_t>(screen_pixel_width - 1);
  screen_window_y2 = static_cast<std::int16_t>(screen_pixel_height - 1);
}

void Clip_On() {
  clipping_flag = 1;
}
void Clip_Off() {
  clipping_flag = 0;
}

Draw_Bounds Current_Draw_Bounds() {
  // Starts from the whole page and, while clipping is on, intersects it with the window, so a
  // window partly off the page is cut to the page.
  Draw_Bounds b{0, 0, screen_pixel_width - 1, screen_pixel_height - 1};
  if (clipping_flag != 0) {
    b.x1 = std::max<int>(b.x1, screen_window_x1);
    b.y1 = std::max<int>(b.y1, screen_window_y1);
    b.x2 = std::min<int>(b.x2, screen_window_x2);
    b.y2 = std::min<int>(b.y2, screen_window_y2);
  }
  return b;
}

void Fill(std::int16_t x1_, std::int16_t y1_, std::int16_t x2_, std::int16_t y2_,
          std::uint8_t color) {
  int x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
  if (!Clip_Rectangle(x1, y1, x2, y2, true)) return;
  Mark_Rectangle(x1, y1, x2, y2);
  Fill_Column(color, Page_At(x1, y1), x2 - x1 + 1, y2 - y1 + 1);
}

void Interlaced_Fill(std::int16_t x1_, std::int16_t y1_, std::int16_t x2_, std::int16_t y2_,
                     std::uint8_t color1, std::uint8_t color2) {
  int x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
  if (!Clip_Rectangle(x1, y1, x2, y2, false)) return;
  Mark_Rectangle(x1, y1, x2, y2);
  // Row parity is counted from the clipped top row, so when y1 = -3 is clipped to 0, row 0
  // receives color1.
  Interlaced_Fill_Column(color1, color2, Page_At(x1, y1), x2 - x1 + 1, y2 - y1 + 1);
}

void Tri_Interlaced_Fill(std::int16_t x1_, std::int16_t y1_, std::int16_t x2_, std::int16_t y2_,
                         std::uint8_t color1, std::uint8_t color2, std::uint8_t color3) {
  int x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
  if (!Clip_Rectangle(x1, y1, x2, y2, true)) return;
  Mark_Rectangle(x1, y1, x2, y2);
  // The three colours cycle from the clipped top row, as r % 3 in Tri_Interlaced_Fill_Column.
  Tri_Interlaced_Fill_Column(color1, color2, color3, Page_At(x1, y1), x2 - x1 + 1, y2 - y1 + 1);
}

void Tint_Fill(std::int16_t x1_, std::int16_t y1_, std::int16_t x2_, std::int16_t y2_,
               std::int16_t glass) {
  // Checked before glass_remap_colors is indexed, so an out-of-range glass draws nothing.
  if (glass < 0 || glass > 15) return;
  int x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
  if (!Clip_Rectangle(x1, y1, x2, y2, true)) return;
  Mark_Rectangle(x1, y1, x2, y2);
  Tint_Fill_Column(glass_remap_colors[glass], Page_At(x1, y1), x2 - x1 + 1, y2 - y1 + 1);
}

void Darken_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Tint_Fill(x1, y1, x2, y2, 0);
}

void Gray_Scale_Fill(std::int16_t x1_, std::int16_t y1_, std::int16_t x2_, std::int16_t y2_,
                     const std::uint8_t* colors, std::int16_t n, std::int16_t invert_flag) {
  if (n <= 0 || colors == nullptr) return;
  int x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
  if (!Clip_Rectangle(x1, y1, x2, y2, true)) return;
  Mark_Rectangle(x1, y1, x2, y2);
  // Scratch table inside graphics_buffer; its bytes 256..511 are overwritten.
  std::uint8_t* table = graphics_buffer + 256;
  Build_Gray_Table(table, colors, n, invert_flag);
  const int width = x2 - x1 + 1;
  // The third argument is the gap from the end of one row to the start of the next.
  Gray_Scale_Fill_Pixels(Page_At(x1, y1), table, screen_pixel_width - width, width, y2 - y1 + 1);
}

void Interlaced_Gray_Scale_Fill(std::int16_t x1_, std::int16_t y1_, std::int16_t x2_,
                                std::int16_t y2_, const std::uint8_t* list1,
                                const std::uint8_t* list2, std::int16_t n,
                                std::int16_t invert_flag) {
  if (n <= 0 || list1 == nullptr || list2 == nullptr) return;
  int x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
  if (!Clip_Rectangle(x1, y1, x2, y2, true)) return;
  Mark_Rectangle(x1, y1, x2, y2);
  std::uint8_t* table1 = graphics_buffer + 256;
  std::uint8_t* table2 = graphics_buffer + 512;
  Build_Gray_Table(table1, list1, n, invert_flag);
  Build_Gray_Table(table2, list2, n, invert_flag);
  const int width = x2 - x1 + 1;
  const int rows = y2 - y1 + 1;
  // Every second row through each table, starting with table 1 on the first row.
  Gray_Scale_Fill_Pixels(Page_At(x1, y1), table1, 2 * screen_pixel_width - width, width,
                         (rows + 1) / 2);
  // A single row needs no second pass, and the guard keeps the second pass from starting below the
  // rectangle.
  if (rows > 1)
    Gray_Scale_Fill_Pixels(Page_At(x1, y1 + 1), table2, 2 * screen_pixel_width - width, width,
                           rows / 2);
}

void Gradient_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                   std::int16_t type, const std::uint8_t* colors, std::int16_t n) {
  switch (type) {
    case 1:
      // colors[0] is read only when colors is non-null; type 16 leaves its own check to
      // Gray_Scale_Fill.
      if (colors != nullptr) Fill(x1, y1, x2, y2, colors[0]);
      break;
    case 3:
      Darken_Fill(x1, y1, x2, y2);
      break;
    case 15:
      if (colors != nullptr) Tint_Fill(x1, y1, x2, y2, colors[0]);
      break;
    case 16:
      Gray_Scale_Fill(x1, y1, x2, y2, colors, n, 0);
      break;
    default:
      break;
  }
}

void Dot(std::int16_t x, std::int16_t y, std::uint8_t color) {
  const Draw_Bounds b = Current_Draw_Bounds();
  if (x < b.x1 || x > b.x2 || y < b.y1 || y > b.y2) return;
  // The bounds test comes first, so only written dots are recorded.
  if (screen_refresh_flag >= 2) Add_Dot_To_Scan_List(x, y);
  *Page_At(x, y) = color;
}

void Box(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
         std::int16_t thickness, std::uint8_t color) {
  // Ring i is inset by i pixels on every side. Example: x = 10, width = 20, thickness 2 gives
  // columns 10..29, then 11..28. A thickness of 0 or less draws nothing, and no clipping happens
  // here beyond what Line does.
  for (int i = 0; i < thickness; ++i) {
    const int left = x + i;
    const int top = y + i;
    const int right = x + width - 1 - i;
    const int bottom = y + height - 1 - i;
    Line(left, top, right, top, color);
    Line(left, top, left, bottom, color);
    Line(right, top, right, bottom, color);
    Line(left, bottom, right, bottom, color);
  }
}

// Row writers. A row is written whole with memset or a table walk.

void Fill_Column(std::uint8_t color, std::uint8_t* address, int width, int rows) {
  // Each row is set whole, then address moves on by one pitch.
  for (int r = 0; r < rows; ++r, address += screen_pixel_width)
    std::memset(address, color, static_cast<std::size_t>(width));
}

void Fill_Region(std::uint8_t color, std::uint8_t* address, int width4, int rows) {
  // width4 counts 4-byte units; width4 = 3 fills 12 pixels per row.
  Fill_Column(color, address, 4 * width4, rows);
}

void Interlaced_Fill_Column(std::uint8_t color1, std::uint8_t color2, std::uint8_t* address,
                            int width, int rows) {
  for (int r = 0; r < rows; ++r, address += screen_pixel_width)
    std::memset(address, (r & 1) ? color2 : color1, static_cast<std::size_t>(width));
}

void Interlaced_Fill_Region(std::uint8_t color1, std::uint8_t color2, std::uint8_t* address,
                            int width4, int rows) {
  Interlaced_Fill_Column(color1, color2, address, 4 * width4, rows);
}

void Tri_Interlaced_Fill_Column(std::uint8_t color1, std::uint8_t color2, std::uint8_t color3,
                                std::uint8_t* address, int width, int rows) {
  const std::uint8_t colors[3] = {color1, color2, color3};
  for (int r = 0; r < rows; ++r, address += screen_pixel_width)
    std::memset(address, colors[r % 3], static_cast<std::size_t>(width));
}

void Tri_Interlaced_Fill_Region(std::uint8_t color1, std::uint8_t color2, std::uint8_t color3,
                                std::uint8_t* address, int width4, int rows) {
  Tri_Interlaced_Fill_Column(color1, color2, color3, address, 4 * width4, rows);
}

void Tint_Fill_Column(const std::uint8_t* table, std::uint8_t* address, int width, int rows) {
  // Every pixel is replaced by its entry in table, which is the glass remap row passed in by
  // Tint_Fill.
  Gray_Scale_Fill_Pixels(address, table, screen_pixel_width - width, width, rows);
}

void Tint_Fill_Region(const std::uint8_t* table, std::uint8_t* address, int width4, int rows) {
  Tint_Fill_Column(table, address, 4 * width4, rows);
}
