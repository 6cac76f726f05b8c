/*
 * Draws stored pictures (run-coded sprites, plain bitmaps and whole-screen backgrounds) into the
 * current video page or the shown display page. The public draws check the picture, load its own
 * palette, test it against the clip window, mark the area for refresh and dispatch by kind. Each
 * routine pairs a walker (sprite runs, bitmap rows, or background sections) with a small
 * pixel-rule functor that decides how a source byte lands on the page byte under it. Afterwards
 * the draw advances the frame stored in the picture's header. Every operation sets
 * animation_header, and Set_Animation_Palette reads it.
 */
#include "engine/graphics/picture.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/gray.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/lbx/loaded_entries.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "engine/video/vram.h"

// Points at the picture most recently passed to a picture operation; Set_Animation_Palette takes
// its palette block from here.
std::uint8_t* animation_header;
std::uint8_t* palette_header;
// When non-zero, a partly clipped picture in Draw_Picture takes the stenciled sprite path only.
// Remap_Draw then skips drawing it.
std::int16_t dot_stencil_flag;

namespace {

// Registered under "picture", so a module reset clears all three globals at once.
void Reset_Picture_Module() {
  animation_header = nullptr;
  palette_header = nullptr;
  dot_stencil_flag = 0;
}
Module_Reset_Registration reset_picture("picture", Reset_Picture_Module);

// Background frames cover the page in sections of 65536 bytes. Plain background counts are 4-byte
// units, so 16384 units fill one section.
constexpr int kUnitsPerSection = 16384;  // 4-byte units in 64 KB

// The low two bits of the mask: 0 sprite, 1 bitmap, 2 background, 3 refresh mask.
int Kind(const s_animation_header& h) {
  return h.mask & PICTURE_KIND_MASK;
}

// No bounds check: every caller cuts y to the page or window first. The widening keeps y times
// width out of int arithmetic.
std::uint8_t* Page_Row(int y) {
  return current_video_page + static_cast<std::ptrdiff_t>(y) * screen_pixel_width;
}

// --- Pixel rules: how one source byte lands on the page byte under it -----

// Every byte, 0 included (unclipped sprites).
struct Copy_All {
  // Zero bytes overwrite too, so a run is drawn opaque.
  void operator()(std::uint8_t* d, const std::uint8_t* s, int n) const { std::copy(s, s + n, d); }
};
// Non-zero bytes (bitmaps, clipped sprites).
struct Copy_Solid {
  void operator()(std::uint8_t* d, const std::uint8_t* s, int n) const {
    Color_Stream_Copy(d, s, n);
  }
};
// Bytes below the glass colours as they are (0 too unless zero_clear), glass
// colours by their remap tables.
struct Copy_Glass {
  // True makes source 0 transparent; false writes 0 as a colour.
  bool zero_clear;
  void operator()(std::uint8_t* d, const std::uint8_t* s, int n) const {
    for (int i = 0; i < n; ++i) {
      const std::uint8_t c = s[i];
      // The page byte under a glass pixel picks the result. For example, source GLASS_COLOR_BASE+2
      // over page colour 17 writes glass_remap_colors[2][17].
      if (c >= GLASS_COLOR_BASE)
        d[i] = glass_remap_colors[c - GLASS_COLOR_BASE][d[i]];
      else if (c != 0 || !zero_clear)
        d[i] = c;
    }
  }
};
// Bytes below the glass colours (0 too unless zero_clear); glass bytes left
// undrawn.
struct Copy_No_Glass {
  bool zero_clear;
  void operator()(std::uint8_t* d, const std::uint8_t* s, int n) const {
    for (int i = 0; i < n; ++i) {
      const std::uint8_t c = s[i];
      // Glass bytes, and 0 when zero_clear is set, leave the page byte unchanged.
      if (c < GLASS_COLOR_BASE && (c != 0 || !zero_clear)) d[i] = c;
    }
  }
};
// Every byte through the picture remap list.
struct Copy_Remap {
  void operator()(std::uint8_t* d, const std::uint8_t* s, int n) const {
    // Zero is remapped too, so nothing in a run is transparent here.
    for (int i = 0; i < n; ++i) d[i] = picture_remap_color_list[s[i]];
  }
};

// The runs of a sprite frame at (x, y), cut to the picture's box and to b.
// on_row(row, first x, last x) is told of each row that received pixels.
template <class Op, class Row_Done>
void Draw_Sprite_Frame(const std::uint8_t* picture, int frame, int x, int y, const Draw_Bounds& b,
                       Op op, Row_Done on_row) {
  // Each run is cut in picture columns. With x=10, b.x1=12 and a 5-byte run at column 0,
  // c1=max(0,2)=2 and c2=min(4, ddx-1, b.x2-10). Bytes 2..4 then land on page x 12..14. The ddx-1
  // term keeps a long run inside the picture's width.
  const s_animation_header h = Picture_Header(picture);
  // span_row stays -1 until a run is drawn. Runs on the same row widen the span, and a change of
  // row reports the previous span. Rows that drew nothing are never reported.
  int span_row = -1, span_x1 = 0, span_x2 = 0;
  For_Each_Sprite_Run(picture, frame, [&](int row, int column, const std::uint8_t* bytes, int n) {
    const int py = y + row;
    if (py < b.y1 || py > b.y2) return;
    const int c1 = std::max(column, b.x1 - x);
    const int c2 = std::min({column + n - 1, h.ddx - 1, b.x2 - x});
    if (c1 > c2) return;
    op(Page_Row(py) + x + c1, bytes + (c1 - column), c2 - c1 + 1);
    if (py != span_row) {
      if (span_row >= 0) on_row(span_row, span_x1, span_x2);
      span_row = py;
      span_x1 = x + c1;
      span_x2 = x + c2;
    } else {
      span_x1 = std::min(span_x1, x + c1);
      span_x2 = std::max(span_x2, x + c2);
    }
  });
  // The last row's span has no following row to trigger it, so it is reported here.
  if (span_row >= 0) on_row(span_row, span_x1, span_x2);
}

template <class Op>
void Draw_Sprite_Frame(const std::uint8_t* picture, int frame, int x, int y, const Draw_Bounds& b,
                       Op op) {
  // Draws without any row reporting.
  Draw_Sprite_Frame(picture, frame, x, y, b, op, [](int, int, int) {});
}

// A bitmap frame at (x, y), cut to b and to the frame's stored bytes.
template <class Op>
void Draw_Bitmap_Frame(const std::uint8_t* picture, int frame, int x, int y, const Draw_Bounds& b,
                       Op op) {
  const s_animation_header h = Picture_Header(picture);
  // Rows are stored ddx bytes each. r1..r2 and c1..c2 are the clip box in picture coordinates.
  if (h.ddx <= 0 || h.ddy <= 0) return;
  const std::int64_t stored = Picture_Frame_Bytes(picture, frame);
  if (stored <= 0) return;
  const std::uint8_t* data = picture + Picture_Frame_Offset(picture, frame);
  const int r1 = std::max(0, b.y1 - y), r2 = std::min<int>(h.ddy - 1, b.y2 - y);
  const int c1 = std::max(0, b.x1 - x), c2 = std::min<int>(h.ddx - 1, b.x2 - x);
  for (int r = r1; r <= r2 && c1 <= c2; ++r) {
    const std::int64_t row_start = static_cast<std::int64_t>(r) * h.ddx;
    // Cuts each row to the bytes actually stored. With ddx=10 and stored=25, row 2 starts at 20
    // and last=min(c2,4), so columns 0..4 are drawn. Row 3 starts at 30, last falls below c1, and
    // the loop stops.
    const std::int64_t last = std::min<std::int64_t>(c2, stored - row_start - 1);
    if (last < c1) break;
    op(Page_Row(y + r) + x + c1, data + row_start + c1, static_cast<int>(last - c1 + 1));
  }
}

// Little-endian, assembled byte by byte, so neither alignment nor host byte order matters.
std::int32_t Read32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}

// Walks a plain background frame: for every run, target(section, byte offset
// in the section, bytes, count). Runs are cut to the section's part of the page.
template <class Target>
void Walk_Background(const std::uint8_t* picture, int frame, Target target) {
  // The frame runs from its offset to the next frame's offset. Up to 5 sections follow, each a
  // list of (skip, count) pairs of 32-bit words in 4-byte units, ended by (0,0). position restarts
  // at 0 in each section.
  const std::uint32_t begin = Picture_Frame_Offset(picture, frame);
  const std::uint32_t end = Picture_Frame_Offset(picture, frame + 1);
  if (end <= begin) return;
  const std::uint8_t* p = picture + begin;
  const std::uint8_t* const e = picture + end;
  const std::int64_t page_units = screen_pixel_size / 4;
  for (int s = 0; s < 5 && e - p >= 8; ++s) {
    // The page's share of section s. For 640x480 the page is 76800 units: sections 0..3 get 16384
    // each, section 4 gets 11264, and any further section gets 0.
    const std::int64_t section_units = std::clamp<std::int64_t>(
        page_units - std::int64_t{s} * kUnitsPerSection, 0, kUnitsPerSection);
    std::int64_t position = 0;
    while (e - p >= 8) {
      const std::int32_t skip = Read32(p);
      const std::int32_t count = Read32(p + 4);
      p += 8;
      if (skip == 0 && count == 0) break;
      position += skip;
      // Negative counts count as 0, and a count is cut to the words left in the frame.
      const std::int64_t stored = std::min<std::int64_t>(std::max(count, 0), (e - p) / 4);
      const std::int64_t from = std::max<std::int64_t>(position, 0);
      // from and to keep the copy inside 0..section_units, so a negative skip or an overlong run
      // never writes outside the section.
      const std::int64_t to = std::min(position + stored, section_units);
      if (from < to)
        target(s, static_cast<int>(4 * from), p + 4 * (from - position),
               static_cast<int>(4 * (to - from)));
      p += 4 * stored;
      // position moves by the declared count even when fewer bytes were stored.
      position += std::max(count, 0);
    }
  }
}

// Walks a glassed background frame (byte pairs) the same way.
template <class Target>
void Walk_Glassed_Background(const std::uint8_t* picture, int frame, Target target) {
  // Pairs are one skip byte (in bytes) and one count byte (in 4-byte units). A count of 0 ends the
  // section whatever the skip. For example, skip 3 and count 2 moves 3 bytes on, then copies 8.
  const std::uint32_t begin = Picture_Frame_Offset(picture, frame);
  const std::uint32_t end = Picture_Frame_Offset(picture, frame + 1);
  if (end <= begin) return;
  const std::uint8_t* p = picture + begin;
  const std::uint8_t* const e = picture + end;
  const std::int64_t page_bytes = screen_pixel_size;
  for (int s = 0; s < 5 && e - p >= 2; ++s) {
    const std::int64_t section_bytes =
        std::clamp<std::int64_t>(page_bytes - std::int64_t{s} * 65536, 0, 65536);
    std::int64_t position = 0;
    while (e - p >= 2) {
      const int skip = p[0];
      const int count = p[1];
      p += 2;
      if (count == 0) break;
      position += skip;
      const std::int64_t stored = std::min<std::int64_t>(4 * count, e - p);
      const std::int64_t to = std::min(position + stored, section_bytes);
      if (position < to) target(s, static_cast<int>(position), p, static_cast<int>(to - position));
      p += stored;
      position += 4 * count;
    }
  }
}

// A background frame into the current page, or into the shown display page
// when on_page.
void Draw_Background(const std::uint8_t* picture, int frame, bool glassed, bool on_page) {
  // The current page is written directly. Glassed frames use Copy_Glass{false}, so bytes below the
  // glass colours, 0 included, overwrite the page.
  if (!on_page) {
    auto off = [&](int s, int offset, const std::uint8_t* bytes, int n) {
      std::uint8_t* d = current_video_page + std::ptrdiff_t{s} * 65536 + offset;
      if (glassed)
        Copy_Glass{false}(d, bytes, n);
      else
        Copy_All{}(d, bytes, n);
    };
    if (glassed)
      Walk_Glassed_Background(picture, frame, off);
    else
      Walk_Background(picture, frame, off);
    return;
  }
  // The shown display page, through the bank window.
  std::vector<std::uint8_t> under;
  auto on = [&](int s, int offset, const std::uint8_t* bytes, int n) {
    // Section s and offset give a linear display address, as in the off-page case.
    const std::size_t at = std::size_t{static_cast<unsigned>(s)} * 65536 + offset;
    if (!glassed) {
      Video_Write(at, bytes, static_cast<std::size_t>(n));
      return;
    }
    under.resize(static_cast<std::size_t>(n));
    Video_Read(at, under.data(), under.size());
    Copy_Glass{false}(under.data(), bytes, n);
    Video_Write(at, under.data(), under.size());
  };
  if (glassed)
    Walk_Glassed_Background(picture, frame, on);
  else
    Walk_Background(picture, frame, on);
}

// Records the rectangle for refresh only while screen_refresh_flag is 2 or more.
void Mark(int x1, int y1, int x2, int y2) {
  if (screen_refresh_flag >= 2) Add_Square_To_Scan_List(x1, y1, x2, y2);
}

Draw_Bounds Page_Bounds() {
  return {0, 0, screen_pixel_width - 1, screen_pixel_height - 1};
}

// The clip window cut to the page, whatever clipping_flag says.
Draw_Bounds Window_Bounds() {
  // Clamping to the page keeps a window set partly off screen from letting a draw leave the page.
  return {std::max<int>(0, screen_window_x1), std::max<int>(0, screen_window_y1),
          std::min<int>(screen_pixel_width - 1, screen_window_x2),
          std::min<int>(screen_pixel_height - 1, screen_window_y2)};
}

template <class Op>
void Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture, const Draw_Bounds& b,
            Op op) {
  // Frame -1 means the picture has no frames, and nothing is drawn.
  const int frame = Picture_Draw_Frame(picture);
  if (frame >= 0) Draw_Sprite_Frame(picture, frame, x, y, b, op);
}

template <class Op>
void Bitmap(std::int16_t x, std::int16_t y, const std::uint8_t* picture, const Draw_Bounds& b,
            Op op) {
  const int frame = Picture_Draw_Frame(picture);
  if (frame >= 0) Draw_Bitmap_Frame(picture, frame, x, y, b, op);
}

void Background(const std::uint8_t* picture, bool glassed, bool on_page) {
  const int frame = Picture_Draw_Frame(picture);
  if (frame >= 0) Draw_Background(picture, frame, glassed, on_page);
}

enum class Draw_Variant { Normal, No_Glass };

// The palette load comes before the no-frames and visibility tests. A picture outside the window
// therefore still changes current_palette.
void Draw_Picture(std::int16_t x, std::int16_t y, std::uint8_t* picture, Draw_Variant variant) {
  Check_Picture(picture);
  animation_header = picture;
  const s_animation_header h = Picture_Header(picture);
  if (h.mask & PICTURE_OWN_PALETTE) Set_Animation_Palette();
  // Returns without advancing the frame.
  if (Picture_Draw_Frame(picture) < 0) return;
  const int right = x + h.ddx - 1;
  const int bottom = y + h.ddy - 1;
  const int kind = Kind(h);
  const bool glassed = (h.mask & PICTURE_GLASSED) != 0;
  bool clipped = false;
  if (clipping_flag != 0) {
    if (x > screen_window_x2 || y > screen_window_y2 || right < screen_window_x1 ||
        bottom < screen_window_y1) {
      // Fully outside the window: nothing is drawn or marked, but the frame still advances.
      Advance_Picture_Frame(picture);
      return;
    }
    clipped = x < screen_window_x1 || y < screen_window_y1 || right > screen_window_x2 ||
              bottom > screen_window_y2;
  }
  if (!clipped) {
    // Only Normal draws skip a zero-width or zero-height picture while refresh marking is on. They
    // return with no mark and no frame advance.
    if (variant == Draw_Variant::Normal && screen_refresh_flag >= 2 && (h.ddx == 0 || h.ddy == 0))
      return;
    Mark(x, y, right, bottom);
    switch (kind) {
      case PICTURE_SPRITE:
        if (!glassed)
          Draw_Animated_Sprite(x, y, picture);
        else if (variant == Draw_Variant::Normal)
          Draw_Glassed_Animated_Sprite(x, y, picture);
        else
          Draw_No_Glassed_Animated_Sprite(x, y, picture);
        break;
      case PICTURE_BITMAP:
        if (!glassed)
          Draw_Bitmap_Sprite(x, y, picture);
        else if (variant == Draw_Variant::Normal)
          Draw_Glassed_Bitmap_Sprite(x, y, picture);
        else
          Draw_No_Glassed_Bitmap_Sprite(x, y, picture);
        break;
      case PICTURE_BACKGROUND:
        // copy_to_on_page_flag 1 writes to the shown page. Either way the whole screen is marked,
        // because a background covers it.
        if (copy_to_on_page_flag == 1)
          glassed ? Draw_Glassed_Screen_Background_On(picture) : Draw_Screen_Background_On(picture);
        else
          glassed ? Draw_Glassed_Screen_Background_Off(picture)
                  : Draw_Screen_Background_Off(picture);
        Mark(0, 0, screen_pixel_width - 1, screen_pixel_height - 1);
        break;
      default:
        Exit_With_Message("Refresh Mask can't be drawn");
    }
  } else if (dot_stencil_flag == 0) {
    Mark(x, y, right, bottom);
    switch (kind) {
      case PICTURE_SPRITE:
        glassed ? Clipped_Draw_Glassed_Animated_Sprite(x, y, picture)
                : Clipped_Draw_Animated_Sprite(x, y, picture);
        break;
      case PICTURE_BITMAP:
        glassed ? Clipped_Draw_Glassed_Bitmap_Sprite(x, y, picture)
                : Clipped_Draw_Bitmap_Sprite(x, y, picture);
        break;
      case PICTURE_BACKGROUND:
        Exit_With_Message("Screen Background can't be clipped");
      default:
        Exit_With_Message("Refresh Mask can't be drawn");
    }
  } else if (kind == PICTURE_SPRITE) {
    Clipped_Draw_Stenciled_Animated_Sprite(x, y, picture);
  }
  Advance_Picture_Frame(picture);
}

}  // namespace

// --- The drawing routines, one pixel rule each ----------------------------

void Color_Stream_Copy(std::uint8_t* dest, const std::uint8_t* src, int count) {
  // Zero in src keeps the page byte, which makes 0 the transparent colour.
  for (int i = 0; i < count; ++i)
    if (src[i] != 0) dest[i] = src[i];
}

// The plain forms below clip only to the page, and the Clipped forms clip to Window_Bounds. Note
// that an unclipped sprite copies 0 where a clipped one leaves it transparent.
void Draw_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Sprite(x, y, picture, Page_Bounds(), Copy_All{});
}
void Draw_Glassed_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Sprite(x, y, picture, Page_Bounds(), Copy_Glass{false});
}
void Draw_No_Glassed_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Sprite(x, y, picture, Page_Bounds(), Copy_No_Glass{false});
}
void Draw_Bitmap_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Bitmap(x, y, picture, Page_Bounds(), Copy_Solid{});
}
void Draw_Glassed_Bitmap_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Bitmap(x, y, picture, Page_Bounds(), Copy_Glass{true});
}
void Draw_No_Glassed_Bitmap_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Bitmap(x, y, picture, Page_Bounds(), Copy_No_Glass{true});
}
void Draw_Screen_Background_Off(const std::uint8_t* picture) {
  Background(picture, false, false);
}
void Draw_Screen_Background_On(const std::uint8_t* picture) {
  Background(picture, false, true);
}
void Draw_Glassed_Screen_Background_Off(const std::uint8_t* picture) {
  Background(picture, true, false);
}
void Draw_Glassed_Screen_Background_On(const std::uint8_t* picture) {
  Background(picture, true, true);
}
void Clipped_Draw_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Sprite(x, y, picture, Window_Bounds(), Copy_Solid{});
}
void Clipped_Draw_Glassed_Animated_Sprite(std::int16_t x, std::int16_t y,
                                          const std::uint8_t* picture) {
  Sprite(x, y, picture, Window_Bounds(), Copy_Glass{true});
}
void Clipped_Draw_Bitmap_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Bitmap(x, y, picture, Window_Bounds(), Copy_Solid{});
}
void Clipped_Draw_Glassed_Bitmap_Sprite(std::int16_t x, std::int16_t y,
                                        const std::uint8_t* picture) {
  Bitmap(x, y, picture, Window_Bounds(), Copy_Glass{true});
}
void Clipped_Draw_Stenciled_Animated_Sprite(std::int16_t x, std::int16_t y,
                                            const std::uint8_t* picture) {
  // Each row that received pixels is added to the scan list with its drawn span.
  const int frame = Picture_Draw_Frame(picture);
  if (frame < 0) return;
  Draw_Sprite_Frame(picture, frame, x, y, Window_Bounds(), Copy_All{},
                    [](int row, int x1, int x2) { Add_Line_To_Scan_List(x1, row, x2); });
}
// Rows are recorded at row-end records rather than after drawing. A row with drawn runs records
// its span, and any other row inside the window records the picture's columns there.
void AClipped_Draw_Stenciled_Animated_Sprite(std::int16_t x, std::int16_t y,
                                             const std::uint8_t* picture) {
  const int frame = Picture_Draw_Frame(picture);
  if (frame < 0) return;
  const Draw_Bounds b = Window_Bounds();
  const s_animation_header h = Picture_Header(picture);
  // A row that received nothing records the picture's columns inside the window.
  const int box_x1 = std::max<int>(x, b.x1), box_x2 = std::min<int>(x + h.ddx - 1, b.x2);
  int span_row = -1, span_x1 = 0, span_x2 = 0;
  // span_row is not reset after a flush. A later row-end record naming the same row records the
  // same span again.
  auto flush = [&](int py) {
    if (py < b.y1 || py > b.y2) return;
    if (py == span_row)
      Add_Line_To_Scan_List(span_x1, py, span_x2);
    else if (box_x1 <= box_x2)
      Add_Line_To_Scan_List(box_x1, py, box_x2);
  };
  For_Each_Sprite_Run(
      picture, frame,
      [&](int row, int column, const std::uint8_t* bytes, int n) {
        const int py = y + row;
        if (py < b.y1 || py > b.y2) return;
        const int c1 = std::max(column, b.x1 - x);
        const int c2 = std::min({column + n - 1, h.ddx - 1, b.x2 - x});
        if (c1 > c2) return;
        Copy_All{}(Page_Row(py) + x + c1, bytes + (c1 - column), c2 - c1 + 1);
        if (py != span_row) {
          span_row = py;
          span_x1 = x + c1;
          span_x2 = x + c2;
        } else {
          span_x1 = std::min(span_x1, x + c1);
          span_x2 = std::max(span_x2, x + c2);
        }
      },
      [&](int row) { flush(y + row); });
}
void Remap_Draw_Animated_Sprite(std::int16_t x, std::int16_t y, const std::uint8_t* picture) {
  Sprite(x, y, picture, Page_Bounds(), Copy_Remap{});
}
void Remap_Clipped_Draw_Animated_Sprite(std::int16_t x, std::int16_t y,
                                        const std::uint8_t* picture) {
  Sprite(x, y, picture, Window_Bounds(), Copy_Remap{});
}
// palette_color_list gives each source colour's level, added to start_color and cut to a byte. For
// example, start 200 and level 5 writes 205.
void Draw_Screen_Background_Off_Gray_Scale(const std::uint8_t* picture, std::int16_t start_color) {
  const int frame = Picture_Draw_Frame(picture);
  if (frame < 0) return;
  Walk_Background(picture, frame, [&](int s, int offset, const std::uint8_t* bytes, int n) {
    std::uint8_t* d = current_video_page + std::ptrdiff_t{s} * 65536 + offset;
    for (int i = 0; i < n; ++i)
      d[i] = static_cast<std::uint8_t>(start_color + palette_color_list[bytes[i]]);
  });
}

void Draw(std::int16_t x, std::int16_t y, std::uint8_t* picture) {
  Draw_Picture(x, y, picture, Draw_Variant::Normal);
}

void Draw_No_Glass(std::int16_t x, std::int16_t y, std::uint8_t* picture) {
  Draw_Picture(x, y, picture, Draw_Variant::No_Glass);
}

// Unlike Draw, this loads no palette and clips only when clipping_flag is exactly 1. A picture
// fully outside the window returns without advancing its frame.
void Remap_Draw(std::int16_t x, std::int16_t y, std::uint8_t* picture) {
  Check_Picture(picture);
  animation_header = picture;
  const s_animation_header h = Picture_Header(picture);
  if (Picture_Draw_Frame(picture) < 0) return;
  int right = x + h.ddx - 1;
  int bottom = y + h.ddy - 1;
  bool clipped = false;
  if (clipping_flag == 1) {
    if (x > screen_window_x2 || y > screen_window_y2 || right < screen_window_x1 ||
        bottom < screen_window_y1)
      return;
    clipped = x < screen_window_x1 || y < screen_window_y1 || right > screen_window_x2 ||
              bottom > screen_window_y2;
    // The mark is cut to the window's right and bottom only; the left and top stay at x and y.
    if (clipped) {
      right = std::min<int>(right, screen_window_x2);
      bottom = std::min<int>(bottom, screen_window_y2);
    }
  }
  if (!clipped || dot_stencil_flag == 0) {
    Mark(x, y, right, bottom);
    // Only sprites can be remapped; every other kind ends the program.
    switch (Kind(h)) {
      case PICTURE_SPRITE:
        clipped ? Remap_Clipped_Draw_Animated_Sprite(x, y, picture)
                : Remap_Draw_Animated_Sprite(x, y, picture);
        break;
      case PICTURE_BITMAP:
        Exit_With_Message("Remap draw not support bitmaps");
      case PICTURE_BACKGROUND:
        Exit_With_Message("Remap draw not support screen");
      default:
        Exit_With_Message("Remap draw not support map");
    }
  }
  Advance_Picture_Frame(picture);
}

void Draw_Gray_Scaled(std::int16_t x, std::int16_t y, std::uint8_t* picture,
                      std::int16_t start_color, std::int16_t color_count,
                      std::int16_t inverse_flag) {
  Check_Picture(picture);
  animation_header = picture;
  const s_animation_header h = Picture_Header(picture);
  if (h.mask & PICTURE_OWN_PALETTE) Set_Animation_Palette();
  if (clipping_flag == 1) Exit_With_Message("Draw Gray Scale Does Not Clip");
  // The mark is made before the checks below, any of which ends the program.
  Mark(x, y, x + h.ddx - 1, y + h.ddy - 1);
  if (h.mask & PICTURE_GLASSED)
    Exit_With_Message("Draw Gray Scale Does Not Allow Glass Capture Option");
  if (Kind(h) != PICTURE_BACKGROUND)
    Exit_With_Message("Draw Gray Scale Only Supports Screen Backgrounds");
  if (copy_to_on_page_flag == 1)
    Exit_With_Message("Draw Gray Scale Does Not Support On Page Draws");
  if (Picture_Draw_Frame(picture) < 0) return;
  // The gradient must be set up before drawing, since the draw reads palette_color_list.
  Establish_Color_Gradient(color_count, inverse_flag);
  Draw_Screen_Background_Off_Gray_Scale(picture, start_color);
  Advance_Picture_Frame(picture);
}

void Draw_Palette(std::uint8_t* picture) {
  Check_Picture(picture);
  animation_header = picture;
  // Only sets the palette; the frame is not touched.
  if (Picture_Header(picture).mask & PICTURE_OWN_PALETTE) Set_Animation_Palette();
}

void Set_Animation_Palette() {
  std::uint8_t* block = Picture_Palette_Block(animation_header);
  if (block == nullptr) return;
  palette_header = block;
  s_palette_header ph;
  std::memcpy(&ph, block, sizeof ph);
  auto* palette = reinterpret_cast<std::uint8_t*>(current_palette);
  // At most 256 entries are read. Colours outside 0..255 are skipped. For example, start 250 with
  // count 10 loads entries 0..5 into colours 250..255 and ignores 6..9.
  const int count = std::min<int>(ph.count, PALETTE_BLOCK_MAX_COLORS);
  for (int i = 0; i < count; ++i) {
    const int c = ph.start + i;
    if (c < 0 || c > 255) continue;
    const std::uint8_t* entry = block + sizeof ph + 4 * i;
    std::uint8_t* target = palette + 4 * c;
    // All four bytes, the flag included, are compared. An unchanged entry is left alone, and a
    // changed one gets flag 1 and the new colour.
    if (std::memcmp(entry, target, 4) != 0) {
      target[0] = 1;
      target[1] = entry[1];
      target[2] = entry[2];
      target[3] = entry[3];
    }
  }
}

void Dot_Stencil_On() {
  dot_stencil_flag = 1;
}
void Dot_Stencil_Off() {
  dot_stencil_flag = 0;
}

std::int16_t Get_Full_Store_Flag(std::uint8_t* picture) {
  Check_Picture(picture);
  animation_header = picture;
  // Returns 1 when the mask has PICTURE_FULL_STORE, otherwise 0.
  return (Picture_Header(picture).mask & PICTURE_FULL_STORE) ? 1 : 0;
}

void Reset_Animation_Frame(std::uint8_t* picture) {
  Check_Picture(picture);
  animation_header = picture;
  const std::int16_t zero = 0;
  // memcpy writes the field in place without assuming alignment of the picture bytes.
  std::memcpy(picture + offsetof(s_animation_header, current_frame), &zero, 2);
}

void Set_Animation_Frame(std::uint8_t* picture, std::int16_t frame_num) {
  Check_Picture(picture);
  animation_header = picture;
  const s_animation_header h = Picture_Header(picture);
  std::int16_t frame = frame_num;
  // With total_frames 0 this sets -1 first; the next line raises it to 0.
  if (frame >= h.total_frames) frame = static_cast<std::int16_t>(h.total_frames - 1);
  if (frame < 0) frame = 0;
  std::memcpy(picture + offsetof(s_animation_header, current_frame), &frame, 2);
}

int Picture_Draw_Frame(const std::uint8_t* picture) {
  const s_animation_header h = Picture_Header(picture);
  if (h.total_frames <= 0) return -1;
  // For example, current_frame 7 with 5 frames draws frame 4.
  return std::clamp<int>(h.current_frame, 0, h.total_frames - 1);
}

void Advance_Picture_Frame(std::uint8_t* picture) {
  const s_animation_header h = Picture_Header(picture);
  int frame = h.current_frame + 1;
  // With the rule bit clear, the frame wraps to repeat_frame after the last. With 5 frames and
  // repeat 2 the sequence is 0,1,2,3,4,2,3,4.
  if ((h.mask & PICTURE_ADVANCE_RULE) == 0) {
    if (frame >= h.total_frames) frame = h.repeat_frame;
  } else if (frame <= h.repeat_frame) {
    // frames 0 .. repeat_frame loop
  } else if (frame == h.repeat_frame + 1) {
    frame = 0;
  } else if (frame >= h.total_frames) {
    // A frame started past repeat_frame+1 climbs to the last frame and stays there.
    frame = h.total_frames - 1;
  }
  const std::int16_t stored = static_cast<std::int16_t>(frame);
  std::memcpy(picture + offsetof(s_animation_header, current_frame), &stored, 2);
}

std::uint8_t* Picture_Palette_Block(std::uint8_t* picture) {
  if (picture == nullptr) return nullptr;
  const s_animation_header h = Picture_Header(picture);
  if ((h.mask & PICTURE_OWN_PALETTE) == 0 || h.total_frames < 0) return nullptr;
  // The block follows the header and the total_frames+1 offsets. For 3 frames it starts at byte
  // 12+16=28.
  return picture + PICTURE_HEADER_SIZE + 4 * (h.total_frames + 1);
}

bool Picture_Fits(const std::uint8_t* picture, std::int64_t length) {
  if (length < PICTURE_HEADER_SIZE) return false;
  const s_animation_header h = Picture_Header(picture);
  if (h.total_frames < 0) return false;
  // The offset table holds total_frames+1 entries, the last marking the end of the final frame.
  // For 2 frames, 24 bytes are needed.
  std::int64_t data = PICTURE_HEADER_SIZE + 4 * (std::int64_t{h.total_frames} + 1);
  if (data > length) return false;
  if (h.mask & PICTURE_OWN_PALETTE) {
    if (data + static_cast<std::int64_t>(sizeof(s_palette_header)) > length) return false;
    s_palette_header ph;
    std::memcpy(&ph, picture + data, sizeof ph);
    data += sizeof ph + 4 * std::clamp<std::int64_t>(ph.count, 0, PALETTE_BLOCK_MAX_COLORS);
    if (data > length) return false;
  }
  std::int64_t previous = data;
  // Offsets, the closing one included, must not decrease, must start at or after the table and
  // palette block, and must not pass the entry's length.
  for (int f = 0; f <= h.total_frames; ++f) {
    const std::int64_t offset = Picture_Frame_Offset(picture, f);
    if (offset < previous || offset > length) return false;
    previous = offset;
  }
  return true;
}

void Check_Picture(const std::uint8_t* picture) {
  Loaded_Entry* entry = Find_Loaded_Entry(picture);
  // Only pictures found among loaded archive entries are tested, and each entry only once.
  if (entry == nullptr || entry->checked) return;
  if (!Picture_Fits(picture, entry->length))
    Error_Handler(entry->file_name.c_str(), LBX_CORRUPTED, entry->entry_num);
  entry->checked = true;
}

bool Is_Memory_Bitmap(const std::uint8_t* picture) {
  const s_animation_header h = Picture_Header(picture);
  return (h.mask & PICTURE_KIND_MASK) == PICTURE_BITMAP && h.total_frames >= 1 &&
         Picture_Frame_Offset(picture, 0) == BITMAP_HEADER_SIZE;
}

std::int64_t Picture_Frame_Bytes(const std::uint8_t* picture, int frame) {
  const s_animation_header h = Picture_Header(picture);
  if (frame < 0 || frame >= h.total_frames) return 0;
  if (Is_Memory_Bitmap(picture))
    return frame == 0
               ? std::int64_t{std::max<std::int16_t>(h.ddx, 0)} * std::max<std::int16_t>(h.ddy, 0)
               : 0;
  const std::int64_t begin = Picture_Frame_Offset(picture, frame);
  const std::int64_t end = Picture_Frame_Offset(picture, frame + 1);
  return end > begin ? end - begin : 0;
}
