/*
 * Builds the gray ramp from current_palette into the shared graphics_buffer, where plasma and bolt
 * drawing also write their tables. It also maps rows of bytes through any 256-entry table, such as
 * that ramp.
 */
#include "engine/graphics/gray.h"

#include <algorithm>

#include "engine/graphics/line.h"
#include "engine/palette/palette.h"

std::uint8_t* palette_color_list = graphics_buffer;

void Establish_Color_Gradient(std::int16_t color_count, std::int16_t reverse_flag) {
  palette_color_list = graphics_buffer;
  // Levels are bytes: at most 256 of them.
  const int count = color_count > 256 ? 256 : color_count;
  const auto* palette = reinterpret_cast<const std::uint8_t*>(current_palette);
  for (int c = 0; c < 256; ++c) {
    if (count <= 0) {
      palette_color_list[c] = 0;
      continue;
    }
    const std::uint8_t* entry = palette + 4 * c;
    // Components are 6-bit; bytes from outside input are kept to 0..63.
    const int r = std::min<int>(entry[1], 63), g = std::min<int>(entry[2], 63),
              b = std::min<int>(entry[3], 63);
    // Brightness peaks at 63 + 63 + 31 = 157, so every level stays below count. With count 16,
    // white gives 157 * 16 / 158 = 15 and black gives 0; the two swap when reversed.
    int level = (r + g + b / 2) * count / 158;
    if (reverse_flag == 1) level = count - 1 - level;
    palette_color_list[c] = static_cast<std::uint8_t>(level);
  }
}

void Gray_Scale_Fill_Pixels(std::uint8_t* data, const std::uint8_t* table, int line_add, int count,
                            int rows) {
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < count; ++i, ++data) *data = table[*data];
    data += line_add;
  }
}
