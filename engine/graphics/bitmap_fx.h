// Pixel effects over bitmaps: outline, aura, tint, darken, brighten under a
// mask, clearing under a mask or by colour range, gray scale, vanish and
// jumble. Effects with a target and a source work in place when both are the
// same buffer; otherwise the target first becomes a copy of the source.
#pragma once
#include <cstdint>

extern std::uint8_t* brighten_palette_seg;
extern std::int16_t brighten_palette_levels;
extern std::int16_t brighten_start_color;
// 256 values 1..100 read cyclically by Vanish_Bitmap and Jumble_Bitmap.
extern const std::uint8_t bitmap_noise_table[256];

void Outline_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap,
                    std::uint8_t outline_color, std::int16_t ignore_glass_colors);
void Bitmap_Aura(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::uint8_t aura_color,
                 const std::uint8_t* color_list, std::int16_t rotation);
void Tint_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t tint_color);
void Darken_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap);
void Create_Brighten_Bitmap_Palettes(std::uint8_t* palette_seg, const std::int8_t* brighten_percent,
                                     std::int16_t levels);
void Mask_Brighten_Bitmap(std::int16_t x, std::int16_t y, std::uint8_t* target_bitmap,
                          std::uint8_t* mask_bitmap, std::int16_t start_color);
void Mask_Out_Bitmap_With_Bitmap(std::int16_t x, std::int16_t y, std::uint8_t* target_bitmap,
                                 std::uint8_t* mask_bitmap, std::int16_t inverse_flag);
void Mask_Out_Colors(std::uint8_t* source_bitmap, std::uint8_t start_color, std::uint8_t end_color);
void Gray_Scale_Bitmap(std::uint8_t* source_bitmap, std::int16_t color_start,
                       std::int16_t color_count, const std::uint8_t* color_array,
                       std::int16_t inverse_flag);
void Interlace_Gray_Scale_Bitmap(std::uint8_t* source_bitmap, std::int16_t color_start,
                                 std::int16_t color_count, const std::uint8_t* color_array1,
                                 const std::uint8_t* color_array2, std::int16_t inverse_flag);
// Draws one number of the game's random generator.
void Vanish_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t percent);
// Leaves the game's random seed as it found it.
void Jumble_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t percent,
                   std::int16_t range);
