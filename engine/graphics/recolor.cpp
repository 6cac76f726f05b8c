/*
 * Rewrites a picture's pixel bytes in place, and turns the current video page to gray through
 * lookup tables. Each recolouring call passes a byte rule to for_each_stored_pixel, which walks
 * every frame in the layout its kind uses. All of them except Replace_Color leave byte 0 alone;
 * Replace_Color treats 0 like any other byte. The gradient calls first run
 * Establish_Color_Gradient, which fills palette_color_list with a level per colour.
 * Shift_Palette_Range changes only the start field of the picture's palette header.
 */
#include "engine/graphics/recolor.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/gray.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/video/video.h"

namespace {

// Background frames are walked as five sections, each ended by a zero skip and zero count pair or
// by the frame's end.
constexpr int kBackgroundSections = 5;

// Copies four bytes rather than casting, so fields at any byte offset can be read; byte order is
// the host's.
std::int32_t read_run_field(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Calls fn(byte) for every pixel byte stored in every frame of the picture,
// in place: bitmap frames whole, run-coded frames run by run, background
// frames section by section. Each frame is read no further than the next.
template <class Fn>
void for_each_stored_pixel(std::uint8_t* picture, Fn&& fn) {
  Check_Picture(picture);
  animation_header = picture;
  const s_animation_header h = Picture_Header(picture);
  const int kind = h.mask & PICTURE_KIND_MASK;
  for (int f = 0; f < h.total_frames; ++f) {
    // A refresh-mask picture with at least one frame ends the program here before any byte is
    // changed.
    if (kind == PICTURE_REFRESH_MASK) No_Replace_Mask_Msg();
    const std::uint32_t begin = Picture_Frame_Offset(picture, f);
    const std::uint32_t end = Picture_Frame_Offset(picture, f + 1);
    // Non-bitmap frames whose next offset lies below their own are skipped, since end - begin
    // would wrap.
    if (end < begin && kind != PICTURE_BITMAP) continue;
    if (kind == PICTURE_BITMAP) {
      // Width times height, capped by Picture_Frame_Bytes; e.g. ddx 20 and ddy 10 give 200 unless
      // the frame holds fewer bytes. A zero or negative side gives 0.
      const std::int64_t n =
          std::min<std::int64_t>(h.ddx > 0 && h.ddy > 0 ? std::int64_t{h.ddx} * h.ddy : 0,
                                 Picture_Frame_Bytes(picture, f));
      for (std::int64_t k = 0; k < n; ++k) fn(picture[begin + k]);
    } else if (kind == PICTURE_SPRITE) {
      For_Each_Sprite_Run(picture, f, [&](int, int, const std::uint8_t* bytes, int count) {
        // The runs are handed out as const but lie inside the writable picture, so the bytes are
        // changed where they sit.
        auto* p = const_cast<std::uint8_t*>(bytes);
        for (int k = 0; k < count; ++k) fn(p[k]);
      });
    } else {
      std::uint32_t at = begin;
      for (int s = 0; s < kBackgroundSections; ++s) {
        // Each run is an 8-byte skip and count, with count in 4-byte units: a count of 3 covers 12
        // pixel bytes.
        while (at + 8 <= end) {
          const std::int32_t skip = read_run_field(picture + at);
          const std::int32_t count = read_run_field(picture + at + 4);
          at += 8;
          if (skip == 0 && count == 0) break;
          // A negative count stops the whole walk, leaving this frame's remaining runs and all
          // later frames unchanged.
          if (count < 0) return;
          std::uint32_t bytes = static_cast<std::uint32_t>(count) * 4;
          // Clamped so that a run never reads past the frame's end.
          if (bytes > end - at) bytes = end - at;
          for (std::uint32_t k = 0; k < bytes; ++k) fn(picture[at + k]);
          at += bytes;
        }
      }
    }
  }
}

// table[c] := start + gray level of c, for color_count levels.
void gray_table(std::uint8_t* table, std::int16_t start_color, std::int16_t color_count,
                std::int16_t inverse_flag) {
  // Fills palette_color_list with each colour's level, then adds start_color; e.g. level 5 with
  // start 32 maps to colour 37.
  Establish_Color_Gradient(color_count, inverse_flag);
  for (int c = 0; c < 256; ++c)
    table[c] = static_cast<std::uint8_t>(start_color + palette_color_list[c]);
}

}  // namespace

void No_Replace_Mask_Msg() {
  Exit_With_Message("Cannot color replace refresh mask.");
}

void Replace_Color(std::uint8_t* picture, std::uint8_t color_to_replace,
                   std::uint8_t replacement_color) {
  for_each_stored_pixel(picture, [&](std::uint8_t& b) {
    if (b == color_to_replace) b = replacement_color;
  });
}

void Replace_Color_All(std::uint8_t* picture, std::uint8_t replacement_color) {
  for_each_stored_pixel(picture, [&](std::uint8_t& b) {
    if (b != 0) b = replacement_color;
  });
}

void Replace_Color_Range(std::uint8_t* picture, const std::uint8_t* color_array,
                         std::int16_t start_color, std::int16_t color_count) {
  for_each_stored_pixel(picture, [&](std::uint8_t& b) {
    // Only colours start_color to start_color + color_count - 1 are remapped, with color_array
    // indexed from 0; e.g. start 16 and count 8 map colour 20 to color_array[4].
    if (b != 0 && b >= start_color && b <= start_color + color_count - 1)
      b = color_array[b - start_color];
  });
}

void Replace_Color_Gradient(std::uint8_t* picture, const std::uint8_t* color_array,
                            std::int16_t color_count, std::int16_t reverse_flag) {
  Establish_Color_Gradient(color_count, reverse_flag);
  for_each_stored_pixel(picture, [&](std::uint8_t& b) {
    // color_array needs an entry for every level that palette_color_list holds.
    if (b != 0) b = color_array[palette_color_list[b]];
  });
}

void Replace_Gradient_Range(std::uint8_t* picture, const std::uint8_t* color_array,
                            std::int16_t color_count, std::int16_t reverse_flag,
                            std::int16_t min_color, std::int16_t max_color) {
  Establish_Color_Gradient(color_count, reverse_flag);
  for_each_stored_pixel(picture, [&](std::uint8_t& b) {
    if (b == 0) return;
    const int level = palette_color_list[b];
    // Levels outside min_color to max_color keep their colour; the bounds are compared with
    // levels, not with colour numbers.
    if (level >= min_color && level <= max_color) b = color_array[level];
  });
}

void Shift_Palette_Range(std::uint8_t* picture, std::int16_t new_start) {
  animation_header = picture;
  std::uint8_t* block = Picture_Palette_Block(picture);
  // A picture without a palette block is left unchanged.
  if (block == nullptr) return;
  s_palette_header ph;
  std::memcpy(&ph, block, sizeof ph);
  // E.g. a start of 250 with 10 colours would reach 260, so the program ends.
  if (new_start < 0 || new_start + ph.count > 256)
    Exit_With_Message("Shift_Palette_Range() exceeds 256 colors");
  ph.start = new_start;
  std::memcpy(block, &ph, sizeof ph);
}

void Gray_Scale_Off_Page(std::int16_t start_color, std::int16_t color_count,
                         std::int16_t inverse_flag) {
  std::uint8_t table[256];
  gray_table(table, start_color, color_count, inverse_flag);
  Gray_Scale_Fill_Pixels(current_video_page, table, 0, screen_pixel_width, screen_pixel_height);
}

void Interlaced_Gray_Scale_Off_Page(std::int16_t start_color1, std::int16_t color_count1,
                                    std::int16_t start_color2, std::int16_t color_count2,
                                    std::int16_t inverse_flag) {
  constexpr int kWidth = 640, kRows = 240;
  std::uint8_t table[256];
  gray_table(table, start_color1, color_count1, inverse_flag);
  // Two passes of 240 rows each, the second starting one 640-byte row after the first, each with
  // its own table; 640 is passed where the whole-page call passes 0.
  Gray_Scale_Fill_Pixels(current_video_page, table, kWidth, kWidth, kRows);
  gray_table(table, start_color2, color_count2, inverse_flag);
  Gray_Scale_Fill_Pixels(current_video_page + kWidth, table, kWidth, kWidth, kRows);
}
