/*
 * Applies per-pixel effects to bitmaps, with pixels read through Bitmap_Pixels and sizes through
 * Bitmap_Width and Bitmap_Height. Effects with a target and a source first call take_source and
 * then rewrite the target's pixels. The mask effects touch only the overlap that for_mask_overlap
 * finds between the target and a mask laid at x, y. Mask_Brighten_Bitmap changes nothing until
 * Create_Brighten_Bitmap_Palettes has filled brighten_palette_seg. Vanish_Bitmap and Jumble_Bitmap
 * pick pixels by walking bitmap_noise_table from a random start.
 */
#include "engine/graphics/bitmap_fx.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/gray.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"

// Table k, at offset k * 256, maps each palette colour to its brightened colour for the k-th
// percent; null until Create_Brighten_Bitmap_Palettes has run.
std::uint8_t* brighten_palette_seg;
// Number of tables in brighten_palette_seg; a mask colour minus the start colour must be below it.
std::int16_t brighten_palette_levels;
std::int16_t brighten_start_color;

// Noise values 1..100; the first sixteen are fixed, the rest are a spread of
// the same range.
const std::uint8_t bitmap_noise_table[256] = {
    42, 68,  35, 1,  70, 25, 79, 59,  63, 65, 6,  46, 82, 28, 62, 92,  96, 43, 28, 37, 92, 5,
    3,  54,  93, 83, 22, 17, 19, 96,  48, 27, 72, 39, 70, 13, 68, 100, 36, 95, 4,  12, 23, 34,
    74, 65,  42, 12, 54, 69, 48, 45,  63, 58, 38, 60, 24, 42, 30, 79,  17, 36, 91, 43, 89, 7,
    41, 43,  65, 49, 47, 6,  91, 30,  71, 51, 7,  2,  94, 49, 30, 24,  85, 55, 57, 41, 67, 77,
    32, 9,   45, 40, 27, 24, 38, 39,  19, 83, 30, 42, 34, 16, 40, 59,  5,  31, 78, 7,  74, 87,
    22, 46,  25, 73, 71, 30, 78, 74,  98, 13, 87, 91, 62, 37, 56, 68,  56, 75, 32, 53, 51, 51,
    42, 25,  67, 31, 8,  92, 8,  38,  58, 88, 54, 84, 46, 10, 10, 59,  22, 89, 23, 47, 7,  31,
    14, 69,  1,  92, 63, 56, 11, 60,  25, 38, 49, 84, 96, 42, 3,  51,  92, 37, 75, 21, 97, 22,
    49, 100, 69, 85, 82, 35, 54, 100, 19, 39, 1,  89, 28, 68, 29, 94,  49, 84, 8,  22, 11, 18,
    14, 15,  10, 17, 36, 52, 1,  50,  20, 57, 99, 4,  25, 9,  45, 10,  90, 3,  96, 86, 94, 44,
    24, 88,  15, 4,  49, 1,  59, 19,  81, 97, 99, 82, 90, 99, 10, 58,  73, 23, 39, 93, 39, 80,
    91, 58,  59, 92, 16, 89, 57, 12,  3,  35, 73, 56, 29, 47};

namespace {

// Alternates with every swap of Jumble_Bitmap, for the whole run.
bool jumble_negative = false;

const Initial_Values initial_bitmap_fx{brighten_palette_seg, brighten_palette_levels,
                                       brighten_start_color, jumble_negative};

// The target becomes a copy of the source unless both are the same buffer.
void take_source(std::uint8_t* target, std::uint8_t* source) {
  if (target != source) Copy_Bitmap_To_Bitmap(target, source);
}

std::size_t pixel_count(const std::uint8_t* bitmap) {
  return static_cast<std::size_t>(Bitmap_Width(bitmap)) * Bitmap_Height(bitmap);
}

// Visits each pair of target and mask pixels where the mask, laid with its
// top left at x, y of the target, overlaps the target.
template <class Fn>
void for_mask_overlap(std::int16_t x, std::int16_t y, std::uint8_t* target, std::uint8_t* mask,
                      Fn&& fn) {
  const int tw = Bitmap_Width(target), th = Bitmap_Height(target);
  const int mw = Bitmap_Width(mask), mh = Bitmap_Height(mask);
  // Only the right and bottom sides need this early test: a mask wholly left of or above the
  // target gives x1 < x0 or y1 < y0, and the loops run no times.
  if (x >= tw || y >= th) return;
  std::uint8_t* t = Bitmap_Pixels(target);
  const std::uint8_t* m = Bitmap_Pixels(mask);
  const int x0 = std::max<int>(0, x), x1 = std::min(tw - 1, x + mw - 1);
  const int y0 = std::max<int>(0, y), y1 = std::min(th - 1, y + mh - 1);
  for (int ty = y0; ty <= y1; ++ty)
    for (int tx = x0; tx <= x1; ++tx) fn(t[ty * tw + tx], m[(ty - y) * mw + (tx - x)]);
}

}  // namespace

// A pixel is solid when it is non-zero, is not outline_color and, with ignore_glass_colors set, is
// below GLASS_COLOR_BASE. Rows and then columns are scanned. Entering a solid run paints the pixel
// before it, and leaving one paints the first pixel after it, so the row 0 0 5 5 0 becomes 0 O 5 5
// O.
void Outline_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap,
                    std::uint8_t outline_color, std::int16_t ignore_glass_colors) {
  const int w = Bitmap_Width(source_bitmap), h = Bitmap_Height(source_bitmap);
  const std::uint8_t* in = Bitmap_Pixels(source_bitmap);
  // Writes only land on pixels that are not solid, and outline_color never counts as solid, so the
  // in-place case, which reads the buffer being written, gives the same outline as a separate
  // source.
  take_source(target_bitmap, source_bitmap);
  if (target_bitmap == source_bitmap) in = Bitmap_Pixels(target_bitmap);
  std::uint8_t* out = target_bitmap + BITMAP_HEADER_SIZE;
  if (target_bitmap == source_bitmap) out = Bitmap_Pixels(target_bitmap);
  auto solid = [&](std::uint8_t p) {
    return p != 0 && p != outline_color && (ignore_glass_colors == 0 || p < GLASS_COLOR_BASE);
  };
  // Rows, left to right.
  for (int y = 0; y < h; ++y) {
    bool before = false;
    for (int x = 0; x < w; ++x) {
      bool now = solid(in[y * w + x]);
      if (x > 0 && now && !before) out[y * w + x - 1] = outline_color;
      if (x > 0 && !now && before) out[y * w + x] = outline_color;
      before = now;
    }
  }
  // Columns, top to bottom.
  for (int x = 0; x < w; ++x) {
    bool before = false;
    for (int y = 0; y < h; ++y) {
      bool now = solid(in[y * w + x]);
      if (y > 0 && now && !before) out[(y - 1) * w + x] = outline_color;
      if (y > 0 && !now && before) out[y * w + x] = outline_color;
      before = now;
    }
  }
}

// Replaces each aura_color pixel with one of color_list's eight entries. The index starts at
// rotation's low three bits and moves by a step that starts at bits 8 to 10 and grows by 1 at
// every pixel, both mod 8, whether the pixel is replaced or not. With rotation 0x0102, pixels 0, 1
// and 2 get entries 2, 3 and 5.
void Bitmap_Aura(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::uint8_t aura_color,
                 const std::uint8_t* color_list, std::int16_t rotation) {
  take_source(target_bitmap, source_bitmap);
  std::uint8_t* p = Bitmap_Pixels(target_bitmap);
  const std::size_t n = pixel_count(target_bitmap);
  int i = rotation & 7;
  int d = (rotation / 256) & 7;
  for (std::size_t k = 0; k < n; ++k) {
    if (p[k] == aura_color) p[k] = color_list[i];
    i = (i + d) & 7;
    d = (d + 1) & 7;
  }
}

// Remaps every non-zero pixel through row tint_color of glass_remap_colors; zero stays
// transparent, and a tint outside 0 to 15 leaves a plain copy.
void Tint_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap,
                 std::int16_t tint_color) {
  take_source(target_bitmap, source_bitmap);
  if (tint_color < 0 || tint_color > 15) return;
  std::uint8_t* p = Bitmap_Pixels(target_bitmap);
  const std::size_t n = pixel_count(target_bitmap);
  for (std::size_t k = 0; k < n; ++k)
    if (p[k] != 0) p[k] = glass_remap_colors[tint_color][p[k]];
}

void Darken_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap) {
  Tint_Bitmap(target_bitmap, source_bitmap, 0);
}

// Converts each palette colour to hue, lightness and saturation, raises the lightness by each
// level's percent (capped at 1000), and stores the nearest palette colour. Lightness 400 at 25
// percent gives 400 + 25 * 10 * 400 / 1000 = 500. The tables follow current_palette as it stands
// at the call, and a percent outside 0 to 100 exits the game.
void Create_Brighten_Bitmap_Palettes(std::uint8_t* palette_seg, const std::int8_t* brighten_percent,
                                     std::int16_t levels) {
  brighten_palette_levels = levels;
  brighten_palette_seg =
      Allocate_Next_Block(palette_seg, std::max<std::int32_t>(0, levels) * 256 + 4);
  for (int c = 0; c < 256; ++c) {
    std::int32_t hue = 0, lum = 0, sat = 0;
    const std::uint8_t* e = current_palette + c * PALETTE_ENTRY_BYTES;
    RGB_To_HLS(e[1], e[2], e[3], &hue, &lum, &sat);
    for (int k = 0; k < levels; ++k) {
      const int p = brighten_percent[k];
      if (p < 0 || p > 100) Exit_With_Message("Brighten perecnt needs to be between 0 - 100");
      const std::int32_t brighter = std::min<std::int32_t>(1000, lum + p * 10 * lum / 1000);
      std::int32_t r = 0, g = 0, b = 0;
      HLS_To_RGB(hue, brighter, sat, &r, &g, &b);
      brighten_palette_seg[k * 256 + c] = static_cast<std::uint8_t>(
          Find_Closest_Color(static_cast<std::int16_t>(r), static_cast<std::int16_t>(g),
                             static_cast<std::int16_t>(b)));
    }
    // The searches take a while: keep the music going.
    Sound_Update();
  }
}

// Brightens a non-zero target pixel when the mask colour over it minus start_color picks a table.
// With start_color 200 and 3 levels, mask colour 201 uses table 1, while colour 203 and colours
// below 200 leave the pixel as it is.
void Mask_Brighten_Bitmap(std::int16_t x, std::int16_t y, std::uint8_t* target_bitmap,
                          std::uint8_t* mask_bitmap, std::int16_t start_color) {
  brighten_start_color = start_color;
  if (brighten_palette_seg == nullptr) return;
  for_mask_overlap(x, y, target_bitmap, mask_bitmap, [&](std::uint8_t& t, std::uint8_t m) {
    if (t == 0 || m == 0) return;
    const int table = m - start_color;
    // Mask colours without a table leave the pixel as it is.
    if (table < 0 || table >= brighten_palette_levels) return;
    t = brighten_palette_seg[table * 256 + t];
  });
}

// Clears target pixels under non-zero mask pixels or, when inverse_flag is exactly 1, under zero
// mask pixels; pixels outside the overlap are kept in either mode.
void Mask_Out_Bitmap_With_Bitmap(std::int16_t x, std::int16_t y, std::uint8_t* target_bitmap,
                                 std::uint8_t* mask_bitmap, std::int16_t inverse_flag) {
  const bool inverse = inverse_flag == 1;
  for_mask_overlap(x, y, target_bitmap, mask_bitmap, [&](std::uint8_t& t, std::uint8_t m) {
    if ((m != 0) != inverse) t = 0;
  });
}

// The range is inclusive; a start above the end clears nothing.
void Mask_Out_Colors(std::uint8_t* source_bitmap, std::uint8_t start_color,
                     std::uint8_t end_color) {
  std::uint8_t* p = Bitmap_Pixels(source_bitmap);
  // Four pixels at a time; the last (count mod 4) are not visited.
  const std::size_t n = pixel_count(source_bitmap) / 4 * 4;
  for (std::size_t k = 0; k < n; ++k)
    if (p[k] >= start_color && p[k] <= end_color) p[k] = 0;
}

// Builds a remap taking colour c to color_array[palette_color_list[c]], read after
// Establish_Color_Gradient, so color_array must cover every value in that list.
void Gray_Scale_Bitmap(std::uint8_t* source_bitmap, std::int16_t color_start,
                       std::int16_t color_count, const std::uint8_t* color_array,
                       std::int16_t inverse_flag) {
  (void)color_start;
  Establish_Color_Gradient(color_count, inverse_flag);
  std::uint8_t table[256];
  for (int c = 0; c < 256; ++c) table[c] = color_array[palette_color_list[c]];
  const int w = Bitmap_Width(source_bitmap), h = Bitmap_Height(source_bitmap);
  Gray_Scale_Fill_Pixels(Bitmap_Pixels(source_bitmap), table, 0, w, h);
}

// Uses two remaps from the same list. The first call covers (h + 1) / 2 rows from row 0 and the
// second covers h / 2 rows from row 1, both with w as the third argument, so h = 5 gives 3 rows
// and 2 rows.
void Interlace_Gray_Scale_Bitmap(std::uint8_t* source_bitmap, std::int16_t color_start,
                                 std::int16_t color_count, const std::uint8_t* color_array1,
                                 const std::uint8_t* color_array2, std::int16_t inverse_flag) {
  (void)color_start;
  Establish_Color_Gradient(color_count, inverse_flag);
  std::uint8_t table1[256], table2[256];
  for (int c = 0; c < 256; ++c) {
    table1[c] = color_array1[palette_color_list[c]];
    table2[c] = color_array2[palette_color_list[c]];
  }
  const int w = Bitmap_Width(source_bitmap), h = Bitmap_Height(source_bitmap);
  std::uint8_t* p = Bitmap_Pixels(source_bitmap);
  if (w == 0) return;
  Gray_Scale_Fill_Pixels(p, table1, w, w, (h + 1) / 2);
  Gray_Scale_Fill_Pixels(p + w, table2, w, w, h / 2);
}

// Clears each pixel whose noise value is below percent, roughly that share of the pixels; 100 or
// more clears all of them, and 0 or less leaves the copy.
void Vanish_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t percent) {
  take_source(target_bitmap, source_bitmap);
  std::uint8_t* p = Bitmap_Pixels(target_bitmap);
  const std::size_t n = pixel_count(target_bitmap);
  if (percent >= 100) {
    std::memset(p, 0, n);
    return;
  }
  if (percent <= 0) return;
  const std::size_t groups = (n + 3) / 4;
  const std::size_t row_groups = static_cast<std::size_t>(Bitmap_Width(target_bitmap)) / 4;
  unsigned pos = ((Random(1000) - 1) & ~1u) & 0xFF;
  for (std::size_t g = 0; g < groups; ++g) {
    for (unsigned j = 0; j < 4; ++j) {
      const std::size_t k = g * 4 + j;
      if (k < n && bitmap_noise_table[(pos + j) & 0xFF] < percent) p[k] = 0;
    }
    pos = (pos + 4) & 0xFF;
    // After each full row of four-pixel groups, the position jumps by the square of the groups
    // still left, kept even. With 46 groups left this adds 2116, which is 68 after the wrap;
    // bitmaps narrower than 4 never jump.
    if (row_groups != 0 && (g + 1) % row_groups == 0) {
      const std::size_t left = groups - g;
      pos = static_cast<unsigned>((pos + left * left) & ~static_cast<std::size_t>(1)) & 0xFF;
    }
  }
}

// Swaps pixel i with pixel i + d for each i whose noise value is below percent, where |d| = (value
// & range) + 1 and the sign alternates with every swap. With range 3 and value 42, 42 & 3 = 2, so
// d is 3 or -3.
void Jumble_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t percent,
                   std::int16_t range) {
  const Kept_Random_State kept_random;
  unsigned pos = (Random(1000) - 1) & 0xFF;
  const std::uint8_t* in = Bitmap_Pixels(source_bitmap);
  const std::size_t n = pixel_count(source_bitmap);
  // The source pixels are copied first so that, with a separate target, every swap reads the
  // original pixels; in place, swaps read the changing buffer and can chain.
  std::vector<std::uint8_t> source(in, in + n);
  take_source(target_bitmap, source_bitmap);
  std::uint8_t* out = Bitmap_Pixels(target_bitmap);
  const bool in_place = target_bitmap == source_bitmap;
  const int r = std::max<int>(0, range);
  // Bounds r + 1 and n - r - 2 keep i + d inside for |d| up to r + 1; the long index lets a bitmap
  // of fewer than r + 2 pixels run no swaps.
  for (long i = r + 1; i <= static_cast<long>(n) - r - 2; ++i) {
    const int v = bitmap_noise_table[pos & 0xFF];
    pos = (pos + 1) & 0xFF;
    if (v >= percent) continue;
    long d = (v & r) + 1;
    if (jumble_negative) d = -d;
    jumble_negative = !jumble_negative;
    const std::uint8_t* from = in_place ? out : source.data();
    const std::uint8_t a = from[i + d], b = from[i];
    out[i] = a;
    out[i + d] = b;
  }
}
