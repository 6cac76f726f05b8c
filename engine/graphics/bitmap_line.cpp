#include "engine/graphics/bitmap_line.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/special/angle.h"
#include "engine/special/special.h"
#include "engine/video/video.h"

namespace {

constexpr int kGlassFirst = 240;

struct Area {
  int x1, y1, x2, y2;
};

// The clip window cut to the page.
Area window_on_page() {
  return {std::max<int>(0, screen_window_x1), std::max<int>(0, screen_window_y1),
          std::min<int>(screen_pixel_width - 1, screen_window_x2),
          std::min<int>(screen_pixel_height - 1, screen_window_y2)};
}

Area page_box() {
  return {0, 0, screen_pixel_width - 1, screen_pixel_height - 1};
}

void put_pixel(int x, int y, std::uint8_t c, bool glassed) {
  std::uint8_t& d = current_video_page[y * screen_pixel_width + x];
  d = glassed && c >= kGlassFirst ? glass_remap_colors[c - kGlassFirst][d] : c;
}

struct Corner {
  int x, y;
  double u, v;
};

}  // namespace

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
      if (cx + dx < sx1 || cx + dx > sx2 || cy + dy < by1 || cy + dy > by2) continue;
      const int column = dx * 100 / scale + cx - bx1;
      const int row = cy + dy - by1;
      if (column < 0 || column >= w || row < 0 || row >= h) continue;
      const std::uint8_t c = pixels[row * w + column];
      if (c != 0) put_pixel(x, y, c, glassed);
    }
  }
}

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
  if (w <= 0 || h <= 0 || current_video_page == nullptr) return;
  const Corner corners[4] = {{x1, y1, 0, 0},
                             {x2, y2, static_cast<double>(w - 1), 0},
                             {x3, y3, static_cast<double>(w - 1), static_cast<double>(h - 1)},
                             {x4, y4, 0, static_cast<double>(h - 1)}};
  Area box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Corner& c : corners) {
    box.x1 = std::min(box.x1, c.x);
    box.y1 = std::min(box.y1, c.y);
    box.x2 = std::max(box.x2, c.x);
    box.y2 = std::max(box.y2, c.y);
  }
  const Area win = window_on_page();
  Area marked{std::max(box.x1, win.x1), std::max(box.y1, win.y1), std::min(box.x2, win.x2),
              std::min(box.y2, win.y2)};
  if (screen_refresh_flag >= 2 && marked.x1 <= marked.x2 && marked.y1 <= marked.y2)
    Add_Square_To_Scan_List(marked.x1, marked.y1, marked.x2, marked.y2);
  const Area limit = clipping_flag ? win : page_box();
  const int top = std::max(box.y1, limit.y1), bottom = std::min(box.y2, limit.y2);
  for (int y = top; y <= bottom; ++y) {
    // Where the scan line crosses the shape's edges, with the texture
    // coordinates there: the span runs from the leftmost to the rightmost.
    bool any = false;
    double lx = 0, lu = 0, lv = 0, rx = 0, ru = 0, rv = 0;
    for (int e = 0; e < 4; ++e) {
      const Corner& a = corners[e];
      const Corner& b = corners[(e + 1) % 4];
      if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
      const double t = a.y == b.y ? 0.0 : static_cast<double>(y - a.y) / (b.y - a.y);
      const double points[2][3] = {
          {a.x + t * (b.x - a.x), a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)},
          {static_cast<double>(b.x), b.u, b.v}};
      for (int k = 0; k < (a.y == b.y ? 2 : 1); ++k) {
        const double* p = points[k];
        if (!any || p[0] < lx) lx = p[0], lu = p[1], lv = p[2];
        if (!any || p[0] > rx) rx = p[0], ru = p[1], rv = p[2];
        any = true;
      }
    }
    if (!any) continue;
    const int left = static_cast<int>(std::lround(lx)), right = static_cast<int>(std::lround(rx));
    const int span = right - left;
    for (int x = std::max(left, limit.x1); x <= std::min(right, limit.x2); ++x) {
      const double t = span == 0 ? 0.0 : static_cast<double>(x - left) / span;
      const int u = std::clamp(static_cast<int>(std::lround(lu + t * (ru - lu))), 0, w - 1);
      const int v = std::clamp(static_cast<int>(std::lround(lv + t * (rv - lv))), 0, h - 1);
      const std::uint8_t c = pixels[v * w + u];
      if (c != 0) current_video_page[y * screen_pixel_width + x] = c;
    }
  }
}
