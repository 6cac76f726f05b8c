// Text printed into bitmaps: the columns of a slice or of a progress step,
// the advancing fill, and recolouring, tinting and filling bitmap areas.
#include <algorithm>

#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "game/model/startup.h"
#include "game/ui/text.h"

namespace {

// Visits the pixels of the rectangle x1 <= x < x2, y1 <= y < y2 (or of the
// whole bitmap), cut to the bitmap.
template <typename Fn>
void For_Pixels(int x1, int y1, int x2, int y2, int whole, std::uint8_t* bitmap, Fn fn) {
  // A null bitmap is left alone. The ends x2 and y2 are exclusive, and a rectangle that is empty
  // after cutting, such as x1 >= x2, visits nothing.
  if (bitmap == nullptr) return;
  const int w = Bitmap_Width(bitmap);
  const int h = Bitmap_Height(bitmap);
  // With whole set, the given corners are ignored and every pixel is visited.
  if (whole) {
    x1 = y1 = 0;
    x2 = w;
    y2 = h;
  }
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, w);
  y2 = std::min(y2, h);
  std::uint8_t* pixels = Bitmap_Pixels(bitmap);
  for (int y = y1; y < y2; ++y) {
    // Pixels are stored row by row with a stride of the bitmap width. fn gets each one by
    // reference, so it can rewrite it in place.
    for (int x = x1; x < x2; ++x) fn(pixels[y * w + x]);
  }
}

}  // namespace

void Get_Bitmap_String_Range(int slice, int slices, std::int16_t* x1, std::int16_t* y1,
                             std::int16_t* x2, std::int16_t* y2, const char* text) {
  const int w = Get_String_Width(text != nullptr ? text : "");
  // The slice width is w/slices rounded up from its tenths, and a slice count of zero or less
  // gives one slice of the full width. For w = 100 and slices = 3: 1000/3 = 333, (333 + 9)/10 =
  // 34, so the slices are 0-34, 34-68 and 68-100, the last cut to w.
  const int s = slices > 0 ? (w * 10 / slices + 9) / 10 : w;
  *x1 = static_cast<std::int16_t>(std::min(slice * s, w));
  *x2 = static_cast<std::int16_t>(std::min(*x1 + s, w));
  *y1 = 0;
  *y2 = static_cast<std::int16_t>(Get_Font_Height());
}

void Get_Advancing_Bitmap_String_Range(int step, int steps, std::int16_t* x1, std::int16_t* y1,
                                       std::int16_t* x2, std::int16_t* y2, const char* text,
                                       int finish) {
  const int w = Get_String_Width(text != nullptr ? text : "");
  *y1 = 0;
  *y2 = static_cast<std::int16_t>(Get_Font_Height());
  // No steps, or text of no width, gives an empty range.
  if (steps <= 0 || w <= 0) {
    *x1 = *x2 = 0;
    return;
  }
  // The last step, or the one that finishes, takes the text to its end:
  // the width per step is rounded, and its steps may fall short of it.
  const bool last = finish != 0 || step >= steps - 1;
  // With fewer pixels than steps, only every k-th step (and the last) gets a one-pixel column, and
  // the rest get an empty range. For w = 4 and steps = 10: k = (25 + 9)/10 = 3, so steps 0, 3 and
  // 6 give columns 0, 1 and 2, and step 9 gives 3 to 4.
  if (w < steps) {
    *x1 = *x2 = 0;
    const int k = (steps * 10 / w + 9) / 10;
    if ((k > 0 && step % k == 0) || last) {
      *x1 = static_cast<std::int16_t>(std::min(w * step / steps, w));
      *x2 = static_cast<std::int16_t>(last ? w : std::min(*x1 + 1, w));
    }
    return;
  }
  // The width per step is rounded up as in Get_Bitmap_String_Range. With finish set, the range
  // jumps to the last step whatever step is. For w = 100 and steps = 3: s = 34, so the steps give
  // 0-34, 34-68 and 68-100.
  const int s = (w * 10 / steps + 9) / 10;
  *x1 = static_cast<std::int16_t>(finish ? std::min(s * (steps - 1), w) : std::min(s * step, w));
  *x2 = static_cast<std::int16_t>(last ? w : std::min(*x1 + s, w));
}

void Draw_Advancing_Fill_Message(int style, std::int16_t* step_counter, int steps,
                                 const std::uint8_t* from_colors, const std::uint8_t* to_colors,
                                 int x, int y, const char* text, std::uint8_t* bitmap, int finish) {
  Set_Font_Style(style, from_colors);
  std::int16_t x1, y1, x2, y2;
  // The counter is read before it is advanced, so the first call shows step 0.
  Get_Advancing_Bitmap_String_Range(*step_counter, steps, &x1, &y1, &x2, &y2, text, finish);
  Qov_Update();
  // The recolouring starts at x = 0 and not at x1, so each call recolours every column up to the
  // end of the current step and the fill grows from the left. Eight pairs of from_colors and
  // to_colors are used.
  Replace_Bitmap_Colors(0, y1, x2, y2, 0, from_colors, to_colors, 8, bitmap);
  Qov_Update();
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), bitmap);
  // The caller's counter goes up by one on every call, even on a step whose range is empty.
  ++*step_counter;
}

void Replace_Bitmap_Colors(int x1, int y1, int x2, int y2, int whole,
                           const std::uint8_t* from_colors, const std::uint8_t* to_colors,
                           int count, std::uint8_t* bitmap) {
  For_Pixels(x1, y1, x2, y2, whole, bitmap, [&](std::uint8_t& p) {
    for (int k = 0; k < count; ++k) {
      // Every pair is tried in turn without stopping, so mappings chain. With from {1, 2} and to
      // {2, 1}, a pixel of 1 becomes 2 and then 1 again.
      if (p == from_colors[k]) p = to_colors[k];
    }
  });
}

void Swap_Bitmap_Colors(int x1, int y1, int x2, int y2, const std::uint8_t* from_colors,
                        const std::uint8_t* to_colors, int count, std::uint8_t* bitmap) {
  For_Pixels(x1, y1, x2, y2, 0, bitmap, [&](std::uint8_t& p) {
    for (int k = 0; k < count; ++k) {
      if (p == from_colors[k]) {
        p = to_colors[k];
        // Stopping at the first match remaps each pixel at most once, so from {1, 2} and to {2, 1}
        // swaps the two colours. Here the rectangle is never widened to the whole bitmap.
        return;
      }
    }
  });
}

void Tint_Bitmap_Colors(int x1, int y1, int x2, int y2, int whole, int amount,
                        std::uint8_t* bitmap) {
  For_Pixels(x1, y1, x2, y2, whole, bitmap, [&](std::uint8_t& p) {
    // Colour 0 is kept. Other values are shifted by amount and wrap modulo 256 through the cast.
    if (p != 0) p = static_cast<std::uint8_t>(p + amount);
  });
}

void Tint_Bitmap_Colors_In_Range(int x1, int y1, int x2, int y2, int whole, int amount, int low,
                                 int high, std::uint8_t* bitmap) {
  For_Pixels(x1, y1, x2, y2, whole, bitmap, [&](std::uint8_t& p) {
    // low is inclusive and high is exclusive. A shifted value wraps modulo 256, as in
    // Tint_Bitmap_Colors.
    if (p >= low && p < high) p = static_cast<std::uint8_t>(p + amount);
  });
}

void Fill_Bitmap(int x1, int y1, int x2, int y2, int color, std::uint8_t* bitmap) {
  // The rectangle has exclusive right and bottom ends.
  For_Pixels(x1, y1, x2, y2, 0, bitmap,
             [&](std::uint8_t& p) { p = static_cast<std::uint8_t>(color); });
}

void Fill_Bitmap_Unbounded(int x1, int y1, int x2, int y2, int color, std::uint8_t* bitmap) {
  if (bitmap == nullptr) return;
  const int w = Bitmap_Width(bitmap);
  const int h = Bitmap_Height(bitmap);
  std::uint8_t* pixels = Bitmap_Pixels(bitmap);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Only pixels outside the rectangle are filled, and here its bounds are inclusive. With
      // 0,0,9,9 a 10 by 10 block is kept. The bounds are not cut to the bitmap.
      if (x < x1 || x > x2 || y < y1 || y > y2)
        pixels[y * w + x] = static_cast<std::uint8_t>(color);
    }
  }
}

// A null bitmap reports 0 by 0.
void Get_Bitmap_Dimensions(const std::uint8_t* bitmap, std::int16_t* width, std::int16_t* height) {
  *width = static_cast<std::int16_t>(bitmap != nullptr ? Bitmap_Width(bitmap) : 0);
  *height = static_cast<std::int16_t>(bitmap != nullptr ? Bitmap_Height(bitmap) : 0);
}
