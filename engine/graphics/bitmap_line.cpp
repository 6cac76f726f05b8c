/*
 * Draws bitmaps onto current_video_page, either stretched along a line or mapped onto any
 * four-cornered shape. Draw_Bitmap_Line rotates each pixel of a bounding box back into the
 * bitmap's frame and samples it directly. Draw_Bitmap_Animation_Block sorts the corners by row
 * into up to three bands. For each band, Form_Texture_Map_Edge_List leaves a left and a right edge
 * in the left_edge_ and right_edge_ globals. Texture_Map_Block then steps those edges row by row
 * and hands each clipped span through Line_Texture_Map to texture_pixels, so each
 * Texture_Map_Block call needs a fresh edge list first.
 */
#include "engine/graphics/bitmap_line.h"

#include <algorithm>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/special/angle.h"
#include "engine/special/special.h"
#include "engine/video/video.h"

namespace {

struct Area {
  int x1, y1, x2, y2;
};

// The clip window cut to the page.
Area window_on_page() {
  // The window can reach past the page, so it is cut to the page's pixel range.
  return {std::max<int>(0, screen_window_x1), std::max<int>(0, screen_window_y1),
          std::min<int>(screen_pixel_width - 1, screen_window_x2),
          std::min<int>(screen_pixel_height - 1, screen_window_y2)};
}

Area page_box() {
  return {0, 0, screen_pixel_width - 1, screen_pixel_height - 1};
}

// In a glassed bitmap, a glass colour picks a remap row applied to the pixel already on the page
// instead of replacing it. Callers pass on-page coordinates, since nothing is checked here.
void put_pixel(int x, int y, std::uint8_t c, bool glassed) {
  std::uint8_t& d = current_video_page[y * screen_pixel_width + x];
  d = glassed && c >= GLASS_COLOR_BASE ? glass_remap_colors[c - GLASS_COLOR_BASE][d] : c;
}

// The texel stepping of the pixel loops: u's fraction carries into the texel
// column, v's into the row (a whole bitmap row each time it passes 1);
// negative steps walk the texel address backward. Texels are kept inside the
// bitmap.
void texture_pixels(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                    std::int32_t du, std::int32_t dv, const std::uint8_t* pixels, int h, int w) {
  if (count <= 0 || w <= 0 || h <= 0) return;
  // u and v are 16.16 values: the high half is the texel column or row, and the low 16 bits are
  // the fraction.
  int column = u >> 16, row = v >> 16;
  std::uint32_t ufrac = static_cast<std::uint32_t>(u) & 0xFFFF;
  std::uint32_t vfrac = static_cast<std::uint32_t>(v) & 0xFFFF;
  const int ustep = du >> 16, vstep = dv >> 16;
  const std::uint32_t ufrac_step = static_cast<std::uint32_t>(du) & 0xFFFF;
  const std::uint32_t vfrac_step = static_cast<std::uint32_t>(dv) & 0xFFFF;
  // line follows the clamped row and moves only when that row changes, so rows above or below the
  // bitmap repeat its edge rows; columns are clamped the same way.
  const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(std::clamp(row, 0, h - 1)) * w;
  int line_row = std::clamp(row, 0, h - 1);
  for (std::int32_t i = 0; i < count; ++i) {
    const int r = std::clamp(row, 0, h - 1);
    while (line_row < r) line += w, ++line_row;
    while (line_row > r) line -= w, --line_row;
    const std::uint8_t c = line[std::clamp(column, 0, w - 1)];
    if (c != 0) dest[i] = c;
    ufrac += ufrac_step;
    // A fraction of 0xC000 plus a step fraction of 0x8000 gives 0x14000, carrying one column. A du
    // of -0x8000 splits into a whole step of -1 and a fraction of 0x8000, a net half column back
    // per pixel.
    column += ustep + static_cast<int>(ufrac >> 16);
    ufrac &= 0xFFFF;
    vfrac += vfrac_step;
    row += vstep + static_cast<int>(vfrac >> 16);
    vfrac &= 0xFFFF;
  }
}

// The 16.16 value of an edge from a to b at scan line y, and its step.
void edge_at(std::int32_t a_value, std::int32_t b_value, std::int32_t a_y, std::int32_t b_y,
             std::int32_t y, std::int32_t* start, std::int32_t* add) {
  // Division truncates toward zero. Values 10 and 20 (in 16.16) over rows 0 to 4 step by 2.5
  // (163840) per row, giving 15 at row 2; a_y must differ from b_y.
  const std::int64_t step = (static_cast<std::int64_t>(b_value) - a_value) / (b_y - a_y);
  *add = static_cast<std::int32_t>(step);
  *start = static_cast<std::int32_t>(a_value + step * (y - a_y));
}

}  // namespace

// Left edge of the current band in 16.16, at its top row, with per-row steps; written by
// Form_Texture_Map_Edge_List and read by Texture_Map_Block.
std::int32_t left_edge_x_start, left_edge_x_add, left_edge_u_start, left_edge_u_add,
    left_edge_v_start, left_edge_v_add;
std::int32_t right_edge_x_start, right_edge_x_add, right_edge_u_start, right_edge_u_add,
    right_edge_v_start, right_edge_v_add;

// Stretches the image along the segment, centred on its midpoint, with its width scaled to the
// length. With length 200 and width 50, scale is 400, the strip spans cx - 100 to cx + 99, and
// column = dx / 4 + 25 runs from 0 to 49.
void Draw_Bitmap_Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                      std::uint8_t* image) {
  if (x1 == x2 && y1 == y2) return;
  const int w = Bitmap_Width(image), h = Bitmap_Height(image);
  // An empty image draws nothing.
  if (w <= 0 || h <= 0 || current_video_page == nullptr) return;
  const std::int32_t ddx = x2 - x1, ddy = y2 - y1;
  const int length = static_cast<int>(isqrt(static_cast<std::uint32_t>(ddx * ddx + ddy * ddy)));
  const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const int bx1 = cx - w / 2, by1 = cy - h / 2;
  const int bx2 = bx1 + w - 1, by2 = by1 + h - 1;
  const int sx1 = bx1 - (length - w) / 2, sx2 = bx2 + (length - w) / 2;
  const int scale = std::max(1, length * 100 / w);
  const std::int16_t theta = static_cast<std::int16_t>(-Get_Angle(ddx, ddy));

  // The box starts inverted and grows to take each strip corner rotated by both theta and -theta,
  // so it holds the strip whichever way Rotate_Coordinates turns.
  Area box{639, 479, 0, 0};
  const int corners[4][2] = {{sx1, by1}, {sx2, by1}, {sx2, by2}, {sx1, by2}};
  for (const auto& c : corners) {
    for (int sign : {1, -1}) {
      std::int32_t rx = c[0] - cx, ry = c[1] - cy;
      Rotate_Coordinates(static_cast<std::int16_t>(sign * theta), &rx, &ry);
      box.x1 = std::min<int>(box.x1, cx + rx);
      box.y1 = std::min<int>(box.y1, cy + ry);
      box.x2 = std::max<int>(box.x2, cx + rx);
      box.y2 = std::max<int>(box.y2, cy + ry);
    }
  }
  // Cut to the window whatever the clipping switch says.
  const Area win = window_on_page();
  box = {std::max(box.x1, win.x1), std::max(box.y1, win.y1), std::min(box.x2, win.x2),
         std::min(box.y2, win.y2)};
  if (box.x1 > box.x2 || box.y1 > box.y2) return;
  Add_Square_To_Scan_List(box.x1, box.y1, box.x2, box.y2);

  animation_header = image;
  const std::uint8_t* pixels = Bitmap_Pixels(image);
  const bool glassed = (image[11] & PICTURE_GLASSED) != 0;
  for (int y = box.y1; y <= box.y2; ++y) {
    for (int x = box.x1; x <= box.x2; ++x) {
      std::int32_t dx = x - cx, dy = y - cy;
      Rotate_Coordinates(theta, &dx, &dy);
      // Pixels whose unrotated position falls off the strip are skipped, and the next test keeps
      // the texel index inside despite rounding at the strip's ends.
      if (cx + dx < sx1 || cx + dx > sx2 || cy + dy < by1 || cy + dy > by2) continue;
      const int column = dx * 100 / scale + cx - bx1;
      const int row = cy + dy - by1;
      if (column < 0 || column >= w || row < 0 || row >= h) continue;
      const std::uint8_t c = pixels[row * w + column];
      if (c != 0) put_pixel(x, y, c, glassed);
    }
  }
}

// Rotates the corners of a width x height rectangle about x1 + width / 2, y1 + height / 2,
// applying Cos and Sin of angle to each corner's offset. The corners come out as top left, top
// right, bottom right and bottom left.
void Get_Rotated_Pixels(std::int16_t angle, std::int16_t width, std::int16_t height,
                        std::int16_t x1, std::int16_t y1, std::int16_t* rx1, std::int16_t* ry1,
                        std::int16_t* rx2, std::int16_t* ry2, std::int16_t* rx3, std::int16_t* ry3,
                        std::int16_t* rx4, std::int16_t* ry4) {
  const int cx = x1 + width / 2, cy = y1 + height / 2;
  const int xs[4] = {x1, x1 + width - 1, x1 + width - 1, x1};
  const int ys[4] = {y1, y1, y1 + height - 1, y1 + height - 1};
  std::int16_t* out_x[4] = {rx1, rx2, rx3, rx4};
  std::int16_t* out_y[4] = {ry1, ry2, ry3, ry4};
  for (int i = 0; i < 4; ++i) {
    const int x = xs[i] - cx, y = ys[i] - cy;
    *out_x[i] = static_cast<std::int16_t>(cx + Cos(angle, x) - Sin(angle, y));
    *out_y[i] = static_cast<std::int16_t>(cy + Cos(angle, y) + Sin(angle, x));
  }
}

// Texture-maps the bitmap onto its four corners rotated about its centre; an empty bitmap draws
// nothing.
void Draw_Bitmap_Rotated(std::int16_t x1, std::int16_t y1, std::int16_t angle,
                         std::uint8_t* bitmap) {
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  if (w <= 0 || h <= 0) return;
  std::int16_t c[8];
  Get_Rotated_Pixels(angle, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), x1, y1,
                     &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
  Draw_Bitmap_Animation_Block(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], Bitmap_Pixels(bitmap),
                              static_cast<std::int16_t>(h), static_cast<std::int16_t>(w));
}

void Draw_Bitmap_Animation_Block(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                 std::int16_t x3, std::int16_t y3, std::int16_t x4, std::int16_t y4,
                                 const std::uint8_t* pixels, std::int16_t bitmap_height,
                                 std::int16_t bitmap_width) {
  const int w = bitmap_width, h = bitmap_height;
  if (w <= 0 || h <= 0 || pixels == nullptr || current_video_page == nullptr) return;
  const std::int32_t right = (w - 1) << 16, bottom = (h - 1) << 16;
  const s_texture_corner corners[4] = {
      {x1, y1, 0, 0}, {x2, y2, right, 0}, {x3, y3, right, bottom}, {x4, y4, 0, bottom}};
  Area box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const s_texture_corner& c : corners) {
    box.x1 = std::min<int>(box.x1, c.x);
    box.y1 = std::min<int>(box.y1, c.y);
    box.x2 = std::max<int>(box.x2, c.x);
    box.y2 = std::max<int>(box.y2, c.y);
  }
  const Area win = window_on_page();
  Area marked{std::max(box.x1, win.x1), std::max(box.y1, win.y1), std::min(box.x2, win.x2),
              std::min(box.y2, win.y2)};
  // The visible box joins the scan list only when screen_refresh_flag is 2 or more.
  if (screen_refresh_flag >= 2 && marked.x1 <= marked.x2 && marked.y1 <= marked.y2)
    Add_Square_To_Scan_List(marked.x1, marked.y1, marked.x2, marked.y2);
  // The corners' rows in order (by y, equal y by x): the bands lie between.
  s_texture_corner sorted[4] = {corners[0], corners[1], corners[2], corners[3]};
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 3; ++i)
      if (sorted[i].y > sorted[i + 1].y ||
          (sorted[i].y == sorted[i + 1].y && sorted[i].x > sorted[i + 1].x))
        std::swap(sorted[i], sorted[i + 1]);
  // Each band draws its rows but the last, which the next band begins with;
  // the last band with height also draws its bottom row.
  int last_band = -1;
  // Corner rows 10, 10, 30, 50 give a flat band 0, a band 1 drawing rows 10 to 29, and a last band
  // 2 drawing rows 30 to 50. Corners all on one row leave last_band at -1 and draw nothing.
  for (int b = 0; b < 3; ++b)
    if (sorted[b + 1].y > sorted[b].y) last_band = b;
  for (int b = 0; b <= last_band; ++b) {
    const std::int32_t top = sorted[b].y, end = sorted[b + 1].y;
    if (!Form_Texture_Map_Edge_List(corners, top, end)) continue;
    Texture_Map_Block(top, top, b == last_band ? end : end - 1, pixels, bitmap_height,
                      bitmap_width);
  }
}

// Computes the 16.16 x, u and v at band_top, with per-row steps, for each side spanning the band,
// and stores the leftmost and rightmost sides in the edge globals. It returns false and leaves the
// globals as they were for an empty band or fewer than two sides.
bool Form_Texture_Map_Edge_List(const s_texture_corner* corners, std::int32_t band_top,
                                std::int32_t band_bottom) {
  if (band_bottom <= band_top) return false;
  struct Edge {
    std::int32_t x, x_add, u, u_add, v, v_add;
    std::int64_t middle;  // x at the band's middle, to tell left from right
  };
  Edge found[4];
  int n = 0;
  for (int e = 0; e < 4; ++e) {
    const s_texture_corner* a = &corners[e];
    const s_texture_corner* b = &corners[(e + 1) % 4];
    if (a->y == b->y) continue;
    if (a->y > b->y) std::swap(a, b);
    // Between consecutive sorted corner rows, a side either spans the whole band or misses it.
    if (a->y > band_top || b->y < band_bottom) continue;
    Edge g{};
    edge_at(a->x * 65536, b->x * 65536, a->y, b->y, band_top, &g.x, &g.x_add);
    edge_at(a->u, b->u, a->y, b->y, band_top, &g.u, &g.u_add);
    edge_at(a->v, b->v, a->y, b->y, band_top, &g.v, &g.v_add);
    // This is twice the x at the band's middle row; doubling keeps the half row whole.
    g.middle = static_cast<std::int64_t>(g.x) * 2 +
               static_cast<std::int64_t>(g.x_add) * (band_bottom - band_top);
    found[n++] = g;
  }
  if (n < 2) return false;
  const Edge* left = &found[0];
  const Edge* right = &found[0];
  for (int i = 1; i < n; ++i) {
    if (found[i].middle < left->middle) left = &found[i];
    // On a tie the earlier side stays left and the later side becomes right, so equal middles
    // still give two edges.
    if (found[i].middle >= right->middle) right = &found[i];
  }
  left_edge_x_start = left->x;
  left_edge_x_add = left->x_add;
  left_edge_u_start = left->u;
  left_edge_u_add = left->u_add;
  left_edge_v_start = left->v;
  left_edge_v_add = left->v_add;
  right_edge_x_start = right->x;
  right_edge_x_add = right->x_add;
  // A little under half a texel more, so that the span reaches the right texel.
  right_edge_u_start = right->u + 32000;
  right_edge_u_add = right->u_add;
  right_edge_v_start = right->v + 32000;
  right_edge_v_add = right->v_add;
  return true;
}

// Advances the edges from band_top to first_row, then rounds both x values to the nearest pixel on
// each row inside the limit and draws between them. Rows outside the limit still advance the
// edges.
void Texture_Map_Block(std::int32_t band_top, std::int32_t first_row, std::int32_t last_row,
                       const std::uint8_t* pixels, std::int16_t bitmap_height,
                       std::int16_t bitmap_width) {
  std::int64_t lx = left_edge_x_start, lu = left_edge_u_start, lv = left_edge_v_start;
  std::int64_t rx = right_edge_x_start, ru = right_edge_u_start, rv = right_edge_v_start;
  const std::int64_t skip = first_row - band_top;
  lx += left_edge_x_add * skip, lu += left_edge_u_add * skip, lv += left_edge_v_add * skip;
  rx += right_edge_x_add * skip, ru += right_edge_u_add * skip, rv += right_edge_v_add * skip;
  const Area limit = clipping_flag ? window_on_page() : page_box();
  for (std::int32_t y = first_row; y <= last_row; ++y) {
    if (y >= limit.y1 && y <= limit.y2) {
      std::int32_t x_left = static_cast<std::int32_t>((lx + 0x8000) >> 16);
      std::int32_t x_right = static_cast<std::int32_t>((rx + 0x8000) >> 16);
      std::int64_t u = lu, v = lv, u_end = ru, v_end = rv;
      // Crossed edges are swapped together with their texel ends, so a span always runs left to
      // right.
      if (x_right < x_left) {
        std::swap(x_left, x_right);
        std::swap(u, u_end);
        std::swap(v, v_end);
      }
      const std::int32_t span = x_right - x_left + 1;
      // The step lands the last pixel on the end texel: a span of 5 from u 0 to 4 << 16 gives 1 <<
      // 16 per pixel, and a single pixel steps 0.
      const std::int32_t du = span > 1 ? static_cast<std::int32_t>((u_end - u) / (span - 1)) : 0;
      const std::int32_t dv = span > 1 ? static_cast<std::int32_t>((v_end - v) / (span - 1)) : 0;
      // Pixels outside the limit are passed over, their texels with them.
      std::int32_t from = x_left, to = x_right;
      // A span from -3 with a limit of 0 starts at 0 with u moved on by 3 * du; the right cut only
      // shortens the span.
      if (from < limit.x1) {
        u += static_cast<std::int64_t>(du) * (limit.x1 - from);
        v += static_cast<std::int64_t>(dv) * (limit.x1 - from);
        from = limit.x1;
      }
      to = std::min<std::int32_t>(to, limit.x2);
      if (from <= to)
        Line_Texture_Map(y, from, to, static_cast<std::int32_t>(u), static_cast<std::int32_t>(v),
                         du, dv, pixels, bitmap_height, bitmap_width);
    }
    lx += left_edge_x_add, lu += left_edge_u_add, lv += left_edge_v_add;
    rx += right_edge_x_add, ru += right_edge_u_add, rv += right_edge_v_add;
  }
}

// Writes the span on row y from x_left, choosing a routine by the signs of du and dv; all four
// forward to texture_pixels with the same arguments.
void Line_Texture_Map(std::int32_t y, std::int32_t x_left, std::int32_t x_right, std::int32_t u,
                      std::int32_t v, std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                      std::int16_t bitmap_height, std::int16_t bitmap_width) {
  std::uint8_t* dest = current_video_page + y * screen_pixel_width + x_left;
  const std::int32_t count = x_right - x_left + 1;
  if (du >= 0 && dv >= 0)
    Texture_Map_Pixels_PUPV(dest, count, u, v, du, dv, pixels, bitmap_height, bitmap_width);
  else if (dv >= 0)
    Texture_Map_Pixels_NUPV(dest, count, u, v, du, dv, pixels, bitmap_height, bitmap_width);
  else if (du >= 0)
    Texture_Map_Pixels_PUNV(dest, count, u, v, du, dv, pixels, bitmap_height, bitmap_width);
  else
    Texture_Map_Pixels_NUNV(dest, count, u, v, du, dv, pixels, bitmap_height, bitmap_width);
}

void Texture_Map_Pixels_PUPV(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                             std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                             std::int16_t bitmap_height, std::int16_t bitmap_width) {
  texture_pixels(dest, count, u, v, du, dv, pixels, bitmap_height, bitmap_width);
}

void Texture_Map_Pixels_NUPV(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                             std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                             std::int16_t bitmap_height, std::int16_t bitmap_width) {
  texture_pixels(dest, count, u, v, du, dv, pixels, bitmap_height, bitmap_width);
}

void Texture_Map_Pixels_PUNV(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                             std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                             std::int16_t bitmap_height, std::int16_t bitmap_width) {
  texture_pixels(dest, count, u, v, du, dv, pixels, bitmap_height, bitmap_width);
}

void Texture_Map_Pixels_NUNV(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                             std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                             std::int16_t bitmap_height, std::int16_t bitmap_width) {
  texture_pixels(dest, count, u, v, du, dv, pixels, bitmap_height, bitmap_width);
}
