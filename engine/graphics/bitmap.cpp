/*
 * Builds and reshapes paletted bitmaps in memory: a header (width at 0, height at 2, frame count
 * at 6, kind byte at 11, first-frame offset at PICTURE_HEADER_SIZE) followed by one byte per
 * pixel, row after row. Most routines read the pixels of the frame Picture_Draw_Frame picks,
 * through Bitmap_Pixels. Routines that rebuild a target write a fresh one-frame header with
 * Create_Bitmap_Header, which also points the shared animation_header at that target. Sprite
 * pictures are read only as the runs For_Each_Sprite_Run hands over. When target and source may be
 * one bitmap, copy, flip and scale read the source from a saved copy, and transpose refuses.
 */
#include "engine/graphics/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/video/video.h"

namespace {

// Mouse images are squares of 24 by 24 bytes, so each takes 576 bytes of mouse_palette and entry n
// starts at n * 576; 20 entries are allowed.
constexpr int kMouseSide = 24;
constexpr int kMouseImageBytes = kMouseSide * kMouseSide;
constexpr int kMouseImages = 20;

// Stores v low byte first, whatever the host's byte order.
void put16(std::uint8_t* p, std::int16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// Byte 11 is replaced whole with PICTURE_BITMAP, so flags such as glass are dropped; the
// first-frame offset BITMAP_HEADER_SIZE is copied in host byte order, unlike the 16-bit fields.
void write_header(std::int16_t width, std::int16_t height, std::int16_t total_frames,
                  std::uint8_t* bitmap) {
  put16(bitmap + 0, width);
  put16(bitmap + 2, height);
  put16(bitmap + 4, 0);
  put16(bitmap + 6, total_frames);
  bitmap[8] = 0;
  bitmap[9] = 0;
  bitmap[10] = 0;
  bitmap[11] = PICTURE_BITMAP;
  const std::uint32_t first = BITMAP_HEADER_SIZE;
  std::memcpy(bitmap + PICTURE_HEADER_SIZE, &first, 4);
}

// Moves the column (or row) of n cells, cell i at base[i * stride], by shift:
// toward higher indexes when positive, the cells left behind becoming 0.
void shift_line(std::uint8_t* base, int n, int stride, int shift) {
  if (shift == 0 || n <= 0) return;
  // A shift as long as the line or longer leaves nothing of it, so the whole line becomes 0.
  if (shift >= n || -shift >= n) {
    for (int i = 0; i < n; ++i) base[i * stride] = 0;
    return;
  }
  // Positive shifts copy from the far end backward so each cell is read before it is overwritten;
  // n=5, shift=2 turns a b c d e into 0 0 a b c.
  if (shift > 0) {
    for (int i = n - 1; i >= shift; --i) base[i * stride] = base[(i - shift) * stride];
    for (int i = 0; i < shift; ++i) base[i * stride] = 0;
  } else {
    int s = -shift;
    // Negative shifts copy front to back for the same reason; n=5, shift=-2 gives c d e 0 0.
    for (int i = 0; i + s < n; ++i) base[i * stride] = base[(i + s) * stride];
    for (int i = n - s; i < n; ++i) base[i * stride] = 0;
  }
}

// The shear ramp: shift of each index from lo to hi, in 16.16 fixed point.
template <class Fn>
void shear_ramp(int lo, int shear_lo, int hi, int shear_hi, int last, Fn&& fn) {
  // Ends are clamped to 0..last but keep their own shears, and a reversed range is swapped
  // together with its shears; an end past the bitmap can remain after the swap, and then nothing
  // is done.
  if (lo < 0) lo = 0;
  if (hi > last) hi = last;
  if (hi < lo) {
    std::swap(lo, hi);
    std::swap(shear_lo, shear_hi);
  }
  if (lo < 0 || hi > last) return;
  // step is the shear change per index in 16.16; lo=0 with shear 0 and hi=4 with shear 8 give step
  // 131072 and shifts 0, 2, 4, 6, 8. The shift is the accumulator's integer part, rounded toward
  // minus infinity for negative shears.
  std::int32_t step =
      hi == lo ? 0 : static_cast<std::int32_t>((shear_hi - shear_lo) * 65536LL / (hi - lo));
  std::int64_t acc = static_cast<std::int64_t>(shear_lo) * 65536;
  for (int i = lo; i <= hi; ++i) {
    fn(i, static_cast<int>(acc >> 16));
    acc += step;
  }
}

}  // namespace

std::uint8_t* Bitmap_Pixels(std::uint8_t* bitmap) {
  int frame = Picture_Draw_Frame(bitmap);
  // A negative frame from Picture_Draw_Frame falls back to the pixels right after the header.
  return bitmap + (frame < 0 ? BITMAP_HEADER_SIZE : Picture_Frame_Offset(bitmap, frame));
}

int Bitmap_Width(const std::uint8_t* bitmap) {
  // Negative header sizes read as 0, so loops over them do nothing.
  return std::max<int>(0, Picture_Header(bitmap).ddx);
}
int Bitmap_Height(const std::uint8_t* bitmap) {
  return std::max<int>(0, Picture_Header(bitmap).ddy);
}

std::int32_t Get_Bitmap_Size(std::int16_t width, std::int16_t height) {
  // The pixel count plus 16, rounded up to a multiple of 4: 10 by 10 gives (100 + 19) / 4 * 4 =
  // 116.
  return ((static_cast<std::int32_t>(width) * height + 19) / 4) * 4;
}

void Create_Bitmap_Header(std::int16_t width, std::int16_t height, std::uint8_t* bitmap) {
  animation_header = bitmap;
  write_header(width, height, 1, bitmap);
}

void Create_Blank_Bitmap(std::int16_t width, std::int16_t height, std::uint8_t* bitmap) {
  Create_Bitmap_Header(width, height, bitmap);
  if (width > 0 && height > 0)
    std::memset(bitmap + BITMAP_HEADER_SIZE, 0, static_cast<std::size_t>(width) * height);
}

void Create_Multi_Frame_Blank_Bitmap(std::int16_t width, std::int16_t height, std::uint8_t* bitmap,
                                     std::int16_t frames) {
  // Only clears width * height * frames bytes after the header; no header is written here.
  if (width > 0 && height > 0 && frames > 0)
    std::memset(bitmap + BITMAP_HEADER_SIZE, 0, static_cast<std::size_t>(width) * height * frames);
}

void Create_Multi_Frame_Bitmap_Header(std::int16_t width, std::int16_t height, std::uint8_t* bitmap,
                                      std::int16_t frames) {
  (void)frames;
  animation_header = bitmap;
  write_header(width, height, 2, bitmap);
}

void Set_Picture_Glassed(std::uint8_t* picture) {
  animation_header = picture;
  // ORs the glass flag into the kind byte, keeping the kind and the other flags.
  picture[11] |= PICTURE_GLASSED;
}

// Copies the source's drawn frame into the target as a one-frame bitmap of the source's width and
// height.
void Copy_Bitmap_To_Bitmap(std::uint8_t* target_bitmap, const std::uint8_t* source_bitmap) {
  auto* source = const_cast<std::uint8_t*>(source_bitmap);
  const int w = Bitmap_Width(source);
  const int h = Bitmap_Height(source);
  const std::uint8_t* pixels = Bitmap_Pixels(source);
  const s_animation_header sh = Picture_Header(source);
  // When target and source are one bitmap whose drawn frame already sits right after the header,
  // nothing would change.
  if (target_bitmap == source && pixels == source + BITMAP_HEADER_SIZE) return;
  // The pixels are saved first because the target may be the source, whose header and first pixels
  // are overwritten next.
  std::vector<std::uint8_t> copy(pixels, pixels + static_cast<std::size_t>(w) * h);
  Create_Bitmap_Header(sh.ddx, sh.ddy, target_bitmap);
  if (!copy.empty()) std::memcpy(target_bitmap + BITMAP_HEADER_SIZE, copy.data(), copy.size());
}

void Draw_Picture_To_Bitmap(std::uint8_t* destination_bitmap, std::uint8_t* source_picture) {
  Draw_Picture_To_Bitmap_Within(destination_bitmap, INT16_MAX, INT16_MAX, source_picture);
}

void Draw_Picture_To_Bitmap_Within(std::uint8_t* destination_bitmap, std::int16_t max_width,
                                   std::int16_t max_height, std::uint8_t* source_picture) {
  Check_Picture(source_picture);
  const s_animation_header h = Picture_Header(source_picture);
  // The bitmap is cut to max_width by max_height from the top left; a smaller picture keeps its
  // own size.
  const std::int16_t width = std::min(h.ddx, max_width);
  const std::int16_t height = std::min(h.ddy, max_height);
  Create_Blank_Bitmap(width, height, destination_bitmap);
  // Create_Blank_Bitmap pointed animation_header at the destination, so it is set back to the
  // source before the source's frame is asked for.
  animation_header = source_picture;
  // The picture's rows and the part of them the bitmap holds.
  const int pw = std::max<int>(0, h.ddx);
  const int w = std::max<int>(0, width);
  const int rows = std::max<int>(0, height);
  std::uint8_t* out = destination_bitmap + BITMAP_HEADER_SIZE;
  const int current = Picture_Draw_Frame(source_picture);
  if (current < 0 || w == 0 || rows == 0) return;
  const int kind = h.mask & PICTURE_KIND_MASK;
  if (kind == PICTURE_BITMAP) {
    // Only what the frame stores; the rest stays blank.
    const std::int64_t stored = Picture_Frame_Bytes(source_picture, current);
    const std::uint8_t* in = Bitmap_Pixels(source_picture);
    for (int r = 0; r < rows; ++r) {
      // Picture row r starts r * pw bytes in, pw being the picture's full width, and gives its
      // first w bytes; stored 250, pw 100, w 80 copies rows 0 and 1 whole and 50 bytes of row 2,
      // then stops.
      const std::int64_t at = std::int64_t{r} * pw;
      if (at >= stored) break;
      const std::int64_t n = std::min<std::int64_t>(w, stored - at);
      std::memcpy(out + r * w, in + at, static_cast<std::size_t>(n));
    }
    return;
  }
  if (kind != PICTURE_SPRITE) return;
  const int key = h.multi_frame_full_store;
  // Drawing restarts at the last multiple of multi_frame_full_store at or before the current frame
  // and lays each frame up to the current one over it: key 4 and current 6 draw frames 4, 5 and 6.
  // A key of 0 starts from frame 0.
  const int first = key == 0 ? 0 : (current / key) * key;
  for (int f = first; f <= current; ++f) {
    For_Each_Sprite_Run(source_picture, f,
                        [&](int row, int column, const std::uint8_t* bytes, int count) {
                          // A run starting outside the bitmap is dropped whole; one that runs past
                          // the right edge is cut to the width.
                          if (row < 0 || row >= rows || column < 0 || column >= w) return;
                          int n = std::min(count, w - column);
                          if (n > 0) std::memcpy(out + row * w + column, bytes, n);
                        });
  }
}

void Add_Picture_To_Bitmap(std::int16_t xx, std::int16_t yy, std::uint8_t* source_picture,
                           std::uint8_t* destination_bitmap) {
  Check_Picture(source_picture);
  // Only a bitmap can be drawn into; anything else ends the program through Exit_With_Message.
  if ((destination_bitmap[11] & PICTURE_KIND_MASK) != PICTURE_BITMAP)
    Exit_With_Message("Add_Picture_To_Bitmap targetmust be a bitmap.");
  const int bw = Bitmap_Width(destination_bitmap);
  const int bh = Bitmap_Height(destination_bitmap);
  const s_animation_header ph = Picture_Header(source_picture);
  animation_header = source_picture;
  const int pw = std::max<int>(0, ph.ddx);
  const int prows = std::max<int>(0, ph.ddy);
  // A picture wholly outside the bitmap draws nothing; otherwise c0..c1 and r0..r1 are the bitmap
  // columns and rows it covers, so xx=-3, pw=10, bw=100 gives columns 0 to 6.
  if (xx >= bw || yy >= bh || xx + pw - 1 < 0 || yy + prows - 1 < 0) return;
  const int c0 = std::max<int>(xx, 0), c1 = std::min(xx + pw - 1, bw - 1);
  const int r0 = std::max<int>(yy, 0), r1 = std::min(yy + prows - 1, bh - 1);
  std::uint8_t* out = destination_bitmap + BITMAP_HEADER_SIZE;
  const int frame = Picture_Draw_Frame(source_picture);
  if (frame < 0) return;
  if ((ph.mask & PICTURE_KIND_MASK) == PICTURE_BITMAP) {
    const std::uint8_t* in = Bitmap_Pixels(source_picture);
    const std::int64_t stored = Picture_Frame_Bytes(source_picture, frame);
    for (int y = r0; y <= r1; ++y)
      for (int x = c0; x <= c1; ++x) {
        // The first offset past what the frame stores ends the whole drawing, and 0 pixels leave
        // the bitmap as it was.
        const std::int64_t at = std::int64_t{y - yy} * pw + (x - xx);
        if (at >= stored) return;
        std::uint8_t p = in[at];
        if (p != 0) out[y * bw + x] = p;
      }
    return;
  }
  if ((ph.mask & PICTURE_KIND_MASK) != PICTURE_SPRITE) return;
  // Sprite runs are placed at their row and column moved by xx and yy and clipped pixel by pixel;
  // unlike the bitmap case their bytes are written even when 0, and only the current frame is
  // drawn.
  For_Each_Sprite_Run(source_picture, frame,
                      [&](int row, int column, const std::uint8_t* bytes, int count) {
                        const int y = yy + row;
                        if (y < r0 || y > r1) return;
                        for (int k = 0; k < count; ++k) {
                          const int x = xx + column + k;
                          if (x >= c0 && x <= c1) out[y * bw + x] = bytes[k];
                        }
                      });
}

void Screen_Bitmap_Capture(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::uint8_t* bitmap) {
  // A reversed rectangle is turned around by swapping both corners, x and y together; a y2 still
  // above y1 then gives a zero or negative height, and only the header is written.
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int w = x2 - x1 + 1;
  const int h = y2 - y1 + 1;
  Create_Bitmap_Header(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), bitmap);
  if (h <= 0 || current_video_page == nullptr) return;
  std::uint8_t* out = bitmap + BITMAP_HEADER_SIZE;
  // Rows of current_video_page lie screen_pixel_width bytes apart.
  const int pitch = screen_pixel_width;
  for (int r = 0; r < h; ++r) {
    const int y = y1 + r;
    for (int c = 0; c < w; ++c) {
      const int x = x1 + c;
      // What lies off the page is captured as 0.
      bool on = x >= 0 && x < screen_pixel_width && y >= 0 && y < screen_pixel_height;
      out[r * w + c] = on ? current_video_page[y * pitch + x] : 0;
    }
  }
}

void Flip_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t direction) {
  const int w = Bitmap_Width(source_bitmap);
  const int h = Bitmap_Height(source_bitmap);
  // Directions 0 and 1 mirror left to right; every other value turns the bitmap upside down.
  const bool left_right = direction == 0 || direction == 1;
  // In place, the drawn frame's pixels are swapped pairwise and the header stays as it is.
  if (target_bitmap == source_bitmap) {
    std::uint8_t* p = Bitmap_Pixels(source_bitmap);
    if (left_right) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) std::swap(p[y * w + x], p[y * w + w - 1 - x]);
    } else {
      for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(p + y * w, p + y * w + w, p + (h - 1 - y) * w);
    }
    return;
  }
  const s_animation_header sh = Picture_Header(source_bitmap);
  const std::uint8_t* in = Bitmap_Pixels(source_bitmap);
  // Otherwise the source's drawn frame is read from a copy and written to the target as a
  // one-frame bitmap.
  std::vector<std::uint8_t> copy(in, in + static_cast<std::size_t>(w) * h);
  Create_Bitmap_Header(sh.ddx, sh.ddy, target_bitmap);
  std::uint8_t* out = target_bitmap + BITMAP_HEADER_SIZE;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[y * w + x] = left_right ? copy[y * w + (w - 1 - x)] : copy[(h - 1 - y) * w + x];
}

void Shear_Bitmap_X(std::int16_t y1, std::int16_t shear1, std::int16_t y2, std::int16_t shear2,
                    std::uint8_t* bitmap) {
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  std::uint8_t* p = Bitmap_Pixels(bitmap);
  animation_header = bitmap;
  // Rows y1 to y2 move sideways by a shift ramped from shear1 to shear2, positive to the right;
  // pixels pushed off a row are lost and the gap fills with 0.
  shear_ramp(y1, shear1, y2, shear2, h - 1, [&](int y, int s) { shift_line(p + y * w, w, 1, s); });
}

void Shear_Bitmap_Y(std::int16_t x1, std::int16_t shear1, std::int16_t x2, std::int16_t shear2,
                    std::uint8_t* bitmap) {
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  std::uint8_t* p = Bitmap_Pixels(bitmap);
  animation_header = bitmap;
  // The same on columns: stride w walks down a column, and positive shifts move pixels downward.
  shear_ramp(x1, shear1, x2, shear2, w - 1, [&](int x, int s) { shift_line(p + x, h, w, s); });
}

void Shear_Array_Bitmap_X(const std::int8_t* shear_array, std::uint8_t* bitmap) {
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  std::uint8_t* p = Bitmap_Pixels(bitmap);
  animation_header = bitmap;
  // shear_array holds one signed shift per row, so it needs as many entries as the height.
  for (int y = 0; y < h; ++y) shift_line(p + y * w, w, 1, shear_array[y]);
}

void Shear_Array_Bitmap_Y(const std::int8_t* shear_array, std::uint8_t* bitmap) {
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  std::uint8_t* p = Bitmap_Pixels(bitmap);
  animation_header = bitmap;
  // One shift per column here, so as many entries as the width.
  for (int x = 0; x < w; ++x) shift_line(p + x, h, w, shear_array[x]);
}

void Scale_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t scale_x,
                  std::int16_t scale_y) {
  const int w = Bitmap_Width(source_bitmap), h = Bitmap_Height(source_bitmap);
  // The new size is a truncated percentage: width 50 at 150 gives 75, and at 33 gives 16.
  const int nw = w * scale_x / 100;
  const int nh = h * scale_y / 100;
  // A size that truncates to nothing, or a non-positive scale, leaves a 1 by 1 header with no
  // pixel written.
  if (nw <= 0 || nh <= 0 || scale_x <= 0 || scale_y <= 0) {
    Create_Bitmap_Header(1, 1, target_bitmap);
    return;
  }
  const bool in_place = target_bitmap == source_bitmap;
  if (scale_x == 100 && scale_y == 100) {
    if (!in_place)
      Create_Bitmap_Header(static_cast<std::int16_t>(nw), static_cast<std::int16_t>(nh),
                           target_bitmap);
    return;
  }
  const std::uint8_t* in = Bitmap_Pixels(source_bitmap);
  // In place the source is read from a copy: growing walks the source from
  // its end and, past its first row and column, would read pixels already
  // overwritten.
  std::vector<std::uint8_t> saved;
  if (in_place) {
    saved.assign(in, in + static_cast<std::size_t>(w) * h);
    in = saved.data();
  }
  std::uint8_t* out = target_bitmap + BITMAP_HEADER_SIZE;
  // Source advance per target pixel in 8.8 fixed point: 25600 / 50 = 512, two source pixels a
  // step; 25600 / 200 = 128, half a pixel.
  const int step_x = 25600 / scale_x;
  const int step_y = 25600 / scale_y;
  if (scale_x <= 100 && scale_y <= 100) {
    // Forward: each target pixel lies at or before its source pixel.
    int source_row = 0, row_acc = 0;
    for (int r = 0; r < nh; ++r) {
      int acc = 0;
      for (int k = 0; k < nw; ++k) {
        out[r * nw + k] = in[source_row * w + (acc >> 8)];
        acc += step_x;
      }
      row_acc += step_y;
      // The row moves on by the whole part of the accumulated step and keeps the fraction; at 50%
      // step_y is 512, so every other row is skipped.
      source_row += row_acc >> 8;
      row_acc &= 0xFF;
    }
  } else if (scale_x >= 100 && scale_y >= 100) {
    // Backward from the last pixel: each target pixel lies at or after its source.
    int source_row = h - 1, row_acc = 0;
    for (int r = nh - 1; r >= 0; --r) {
      int acc = 0;
      for (int k = nw - 1; k >= 0; --k) {
        // Columns are taken from the right end inward, with acc >> 8 counting source pixels back
        // from w - 1.
        out[r * nw + k] = in[source_row * w + (w - 1 - (acc >> 8))];
        acc += step_x;
      }
      row_acc += step_y;
      // With scales of 100 or more step_y is at most 256, so the source row climbs by at most one
      // per target row and stops at 0; at 200%, 128 per row makes each source row fill two target
      // rows.
      if (row_acc >= 256) {
        source_row = std::max(0, source_row - 1);
        row_acc -= 256;
      }
    }
  } else {
    // One axis shrinks, the other grows: nearest pixel through a copy.
    std::vector<std::uint8_t> copy(in, in + static_cast<std::size_t>(w) * h);
    for (int r = 0; r < nh; ++r)
      for (int k = 0; k < nw; ++k) out[r * nw + k] = copy[(r * h / nh) * w + k * w / nw];
  }
  if (in_place) {
    // Only the size changes: the bitmap keeps its flags (glass) and the
    // rest of its header.
    animation_header = target_bitmap;
    put16(target_bitmap + 0, static_cast<std::int16_t>(nw));
    put16(target_bitmap + 2, static_cast<std::int16_t>(nh));
  } else {
    Create_Bitmap_Header(static_cast<std::int16_t>(nw), static_cast<std::int16_t>(nh),
                         target_bitmap);
  }
}

void Transpose_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap,
                      std::int16_t direction) {
  // The target is blanked before the source is read, so one bitmap for both ends the program.
  if (target_bitmap == source_bitmap)
    Exit_With_Message("Source/Destination must be different w/transpose");
  const int w = Bitmap_Width(source_bitmap), h = Bitmap_Height(source_bitmap);
  const std::uint8_t* in = Bitmap_Pixels(source_bitmap);
  Create_Blank_Bitmap(static_cast<std::int16_t>(h), static_cast<std::int16_t>(w), target_bitmap);
  // Direction 0 turns clockwise: source (x, y) lands at target (h - 1 - y, x), the top left going
  // to the top right. Any other value turns counterclockwise, the top left going to the bottom
  // left.
  std::uint8_t* out = target_bitmap + BITMAP_HEADER_SIZE;
  // Target width h, height w.
  for (int ty = 0; ty < w; ++ty)
    for (int tx = 0; tx < h; ++tx)
      out[ty * h + tx] = direction == 0 ? in[(h - 1 - tx) * w + ty] : in[tx * w + (w - 1 - ty)];
}

// Bounding box of the nonzero pixels, read from the bytes right after the header rather than the
// drawn frame; with no nonzero pixel, x1 and y1 come out 1000 and width and height -999.
void Get_Bitmap_Actual_Size(const std::uint8_t* bitmap_addr, std::int16_t* x1, std::int16_t* y1,
                            std::int16_t* width, std::int16_t* height) {
  const int w = Bitmap_Width(bitmap_addr), h = Bitmap_Height(bitmap_addr);
  const std::uint8_t* p = bitmap_addr + BITMAP_HEADER_SIZE;
  int min_x = 1000, min_y = 1000, max_x = 0, max_y = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (p[y * w + x] == 0) continue;
      min_x = std::min(min_x, x);
      min_y = std::min(min_y, y);
      max_x = std::max(max_x, x);
      max_y = std::max(max_y, y);
    }
  *x1 = static_cast<std::int16_t>(min_x);
  *y1 = static_cast<std::int16_t>(min_y);
  *width = static_cast<std::int16_t>(max_x - min_x + 1);
  *height = static_cast<std::int16_t>(max_y - min_y + 1);
}

std::uint8_t Get_Bitmap_Pixel(std::uint8_t* bitmap, std::int16_t x, std::int16_t y) {
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  animation_header = bitmap;
  // Outside the bitmap reads as 0, the same as a blank pixel.
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  return Bitmap_Pixels(bitmap)[y * w + x];
}

void Draw_Bitmap_To_Mouse(std::int16_t x, std::int16_t y, std::uint8_t* bitmap,
                          std::int16_t mouse_entry) {
  // A missing mouse_palette or an entry outside 0 to 19 draws nothing.
  if (mouse_palette == nullptr || mouse_entry < 0 || mouse_entry >= kMouseImages) return;
  // Positions left of or above the image are taken as its edge.
  const int px = std::max<int>(0, x), py = std::max<int>(0, y);
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  // The bitmap's top left goes to (px, py) and is cut at the image's right and bottom: x 20 with
  // width 10 keeps 4 columns, and a start at 24 or beyond keeps none. 0 pixels leave the image as
  // it was.
  const int columns = std::min(w, kMouseSide - px);
  const int rows = std::min(h, kMouseSide - py);
  const std::uint8_t* in = Bitmap_Pixels(bitmap);
  std::uint8_t* image = mouse_palette + kMouseImageBytes * mouse_entry;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      std::uint8_t p = in[r * w + c];
      if (p != 0) image[(py + r) * kMouseSide + px + c] = p;
    }
}

void Clear_Mouse_Image(std::int16_t mouse_entry) {
  if (mouse_palette == nullptr || mouse_entry < 0 || mouse_entry >= kMouseImages) return;
  // Zeroes all 576 bytes of the entry, after the same checks Draw_Bitmap_To_Mouse makes.
  std::memset(mouse_palette + kMouseImageBytes * mouse_entry, 0, kMouseImageBytes);
}
