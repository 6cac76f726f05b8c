// Bitmaps drawn other than upright: stretched and turned along a line (the
// combat beams), and turned about the centre by a general texture mapper.
#pragma once
#include <cstdint>

void Draw_Bitmap_Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                      std::uint8_t* image);
void Draw_Bitmap_Rotated(std::int16_t x1, std::int16_t y1, std::int16_t angle,
                         std::uint8_t* bitmap);
void Get_Rotated_Pixels(std::int16_t angle, std::int16_t width, std::int16_t height,
                        std::int16_t x1, std::int16_t y1, std::int16_t* rx1, std::int16_t* ry1,
                        std::int16_t* rx2, std::int16_t* ry2, std::int16_t* rx3, std::int16_t* ry3,
                        std::int16_t* rx4, std::int16_t* ry4);
// Maps the bitmap's pixels onto the four-cornered shape (corners in the
// order top left, top right, bottom right, bottom left of the texture).
void Draw_Bitmap_Animation_Block(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                 std::int16_t x3, std::int16_t y3, std::int16_t x4, std::int16_t y4,
                                 const std::uint8_t* pixels, std::int16_t bitmap_height,
                                 std::int16_t bitmap_width);
