#include "engine/graphics/gray.h"

#include "engine/graphics/line.h"

std::uint8_t* palette_color_list = graphics_buffer;

void Establish_Color_Gradient(std::int16_t, std::int16_t) {}
void Gray_Scale_Fill_Pixels(std::uint8_t* data, const std::uint8_t* table, int line_add, int count,
                            int rows) {
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < count; ++i, ++data) *data = table[*data];
    data += line_add;
  }
}
