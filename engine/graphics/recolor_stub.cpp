// Neutral bodies until the module lands.
#include "engine/graphics/recolor.h"

void Replace_Color_All(std::uint8_t* /*picture*/, std::uint8_t /*replacement_color*/) {}
void Replace_Color_Range(std::uint8_t* /*picture*/, const std::uint8_t* /*color_array*/,
                         std::int16_t /*start_color*/, std::int16_t /*color_count*/) {}
void Replace_Color_Gradient(std::uint8_t* /*picture*/, const std::uint8_t* /*color_array*/,
                            std::int16_t /*color_count*/, std::int16_t /*reverse_flag*/) {}
void Replace_Gradient_Range(std::uint8_t* /*picture*/, const std::uint8_t* /*color_array*/,
                            std::int16_t /*color_count*/, std::int16_t /*reverse_flag*/,
                            std::int16_t /*min_color*/, std::int16_t /*max_color*/) {}
void Shift_Palette_Range(std::uint8_t* /*picture*/, std::int16_t /*new_start*/) {}
void Gray_Scale_Off_Page(std::int16_t /*start_color*/, std::int16_t /*color_count*/,
                         std::int16_t /*inverse_flag*/) {}
void Interlaced_Gray_Scale_Off_Page(std::int16_t /*start_color1*/, std::int16_t /*color_count1*/,
                                    std::int16_t /*start_color2*/, std::int16_t /*color_count2*/,
                                    std::int16_t /*inverse_flag*/) {}
[[noreturn]] void No_Replace_Mask_Msg() {
  for (;;) {
  }
}
