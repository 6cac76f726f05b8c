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

// The texture mapper's steps. Positions and texture coordinates of the edges
// are 16.16 fixed point; u runs along the bitmap's rows, v down its columns.
struct s_texture_corner {
  std::int32_t x, y;  // screen position
  std::int32_t u, v;  // texel, 16.16
};
// The left and right edges of the band being drawn: their values on the
// band's first scan line and their increments per scan line.
extern std::int32_t left_edge_x_start, left_edge_x_add, left_edge_u_start, left_edge_u_add,
    left_edge_v_start, left_edge_v_add;
extern std::int32_t right_edge_x_start, right_edge_x_add, right_edge_u_start, right_edge_u_add,
    right_edge_v_start, right_edge_v_add;
// Picks the two edges of the shape (corners in drawing order) that cross the
// band from band_top to band_bottom and sets the edge values; false when the
// band has no height or no two edges cross it.
bool Form_Texture_Map_Edge_List(const s_texture_corner* corners, std::int32_t band_top,
                                std::int32_t band_bottom);
// Draws scan lines first_row..last_row of the band set up by the edge list.
void Texture_Map_Block(std::int32_t band_top, std::int32_t first_row, std::int32_t last_row,
                       const std::uint8_t* pixels, std::int16_t bitmap_height,
                       std::int16_t bitmap_width);
// One span of scan line y from x_left to x_right, texels from (u, v) on by
// (du, dv) a pixel.
void Line_Texture_Map(std::int32_t y, std::int32_t x_left, std::int32_t x_right, std::int32_t u,
                      std::int32_t v, std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                      std::int16_t bitmap_height, std::int16_t bitmap_width);
// The pixel loops, by the signs of du and dv (P positive or zero, N negative).
void Texture_Map_Pixels_PUPV(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                             std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                             std::int16_t bitmap_height, std::int16_t bitmap_width);
void Texture_Map_Pixels_NUPV(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                             std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                             std::int16_t bitmap_height, std::int16_t bitmap_width);
void Texture_Map_Pixels_PUNV(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                             std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                             std::int16_t bitmap_height, std::int16_t bitmap_width);
void Texture_Map_Pixels_NUNV(std::uint8_t* dest, std::int32_t count, std::int32_t u, std::int32_t v,
                             std::int32_t du, std::int32_t dv, const std::uint8_t* pixels,
                             std::int16_t bitmap_height, std::int16_t bitmap_width);
