// The gray ramp: each palette colour's brightness level, shared by the
// gray-scale fills, gray-scaled backgrounds and bitmaps, and the row kernel
// that maps page or bitmap bytes through a 256-entry table.
#pragma once
#include <cstdint>

// The ramp built by the last Establish_Color_Gradient (points into
// graphics_buffer of line.h): entry c is the level of palette colour c.
extern std::uint8_t* palette_color_list;

// For each colour c of current_palette: brightness r + g + b / 2 (0..157),
// level = brightness x color_count / 158; reversed (color_count - 1 - level)
// when reverse_flag is 1. A color_count of 0 or less gives level 0 everywhere.
void Establish_Color_Gradient(std::int16_t color_count, std::int16_t reverse_flag);

// rows rows of count bytes, each byte p replaced by table[p]; after each row
// the position moves on by line_add further bytes.
void Gray_Scale_Fill_Pixels(std::uint8_t* data, const std::uint8_t* table, int line_add, int count,
                            int rows);
