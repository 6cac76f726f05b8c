// Neutral bodies until the module lands.
#include "engine/graphics/bitmap_line.h"

void Draw_Bitmap_Rotated(std::int16_t /*x1*/, std::int16_t /*y1*/, std::int16_t /*angle*/,
                         std::uint8_t* /*bitmap*/) {}
void Get_Rotated_Pixels(std::int16_t /*angle*/, std::int16_t /*width*/, std::int16_t /*height*/,
                        std::int16_t /*x1*/, std::int16_t /*y1*/, std::int16_t* /*rx1*/,
                        std::int16_t* /*ry1*/, std::int16_t* /*rx2*/, std::int16_t* /*ry2*/,
                        std::int16_t* /*rx3*/, std::int16_t* /*ry3*/, std::int16_t* /*rx4*/,
                        std::int16_t* /*ry4*/) {}
void Draw_Bitmap_Animation_Block(std::int16_t /*x1*/, std::int16_t /*y1*/, std::int16_t /*x2*/,
                                 std::int16_t /*y2*/, std::int16_t /*x3*/, std::int16_t /*y3*/,
                                 std::int16_t /*x4*/, std::int16_t /*y4*/,
                                 const std::uint8_t* /*pixels*/, std::int16_t /*bitmap_height*/,
                                 std::int16_t /*bitmap_width*/) {}
