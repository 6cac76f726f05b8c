// Bitmaps: pictures of kind 1 built in memory, a 16-byte header and then
// width x height pixels row by row (0 transparent). Creating them, decoding a
// picture's frame into one, pasting, copying, capturing, mirroring, shearing,
// scaling, turning, measuring, and drawing them into the pointer images.
#pragma once
#include <cstdint>

constexpr int BITMAP_HEADER_SIZE = 16;

// The pixels of the bitmap's current frame, and its size (0 when negative).
std::uint8_t* Bitmap_Pixels(std::uint8_t* bitmap);
int Bitmap_Width(const std::uint8_t* bitmap);
int Bitmap_Height(const std::uint8_t* bitmap);

// Bytes needed for a bitmap of width x height: header plus pixels, rounded
// up to a multiple of 4.
std::int32_t Get_Bitmap_Size(std::int16_t width, std::int16_t height);
void Create_Blank_Bitmap(std::int16_t width, std::int16_t height, std::uint8_t* bitmap);
void Create_Bitmap_Header(std::int16_t width, std::int16_t height, std::uint8_t* bitmap);
void Create_Multi_Frame_Blank_Bitmap(std::int16_t width, std::int16_t height, std::uint8_t* bitmap,
                                     std::int16_t frames);
void Create_Multi_Frame_Bitmap_Header(std::int16_t width, std::int16_t height, std::uint8_t* bitmap,
                                      std::int16_t frames);
void Set_Picture_Glassed(std::uint8_t* picture);

void Copy_Bitmap_To_Bitmap(std::uint8_t* target_bitmap, const std::uint8_t* source_bitmap);
// The complete image of the picture's current frame (key frames replayed).
void Draw_Picture_To_Bitmap(std::uint8_t* destination_bitmap, std::uint8_t* source_picture);
// The same cut to at most max_width x max_height from its top left corner,
// for a destination of a fixed size: a picture larger than it (an archive's
// picture can claim any size) fills it and writes nothing past it.
void Draw_Picture_To_Bitmap_Within(std::uint8_t* destination_bitmap, std::int16_t max_width,
                                   std::int16_t max_height, std::uint8_t* source_picture);
// Pastes the current frame at xx, yy, cut to the bitmap.
void Add_Picture_To_Bitmap(std::int16_t xx, std::int16_t yy, std::uint8_t* source_picture,
                           std::uint8_t* destination_bitmap);
// The inclusive rectangle of the current page.
void Screen_Bitmap_Capture(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::uint8_t* bitmap);
// direction 0 or 1: left to right; any other: top to bottom.
void Flip_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t direction);
void Shear_Bitmap_X(std::int16_t y1, std::int16_t shear1, std::int16_t y2, std::int16_t shear2,
                    std::uint8_t* bitmap);
void Shear_Bitmap_Y(std::int16_t x1, std::int16_t shear1, std::int16_t x2, std::int16_t shear2,
                    std::uint8_t* bitmap);
void Shear_Array_Bitmap_X(const std::int8_t* shear_array, std::uint8_t* bitmap);
void Shear_Array_Bitmap_Y(const std::int8_t* shear_array, std::uint8_t* bitmap);
// Percent scales.
void Scale_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap, std::int16_t scale_x,
                  std::int16_t scale_y);
// A quarter turn: clockwise (direction 0) or counter-clockwise.
void Transpose_Bitmap(std::uint8_t* target_bitmap, std::uint8_t* source_bitmap,
                      std::int16_t direction);
// Bounding box of the non-zero pixels (1000, 1000, -999, -999 when none).
void Get_Bitmap_Actual_Size(const std::uint8_t* bitmap_addr, std::int16_t* x1, std::int16_t* y1,
                            std::int16_t* width, std::int16_t* height);
std::uint8_t Get_Bitmap_Pixel(std::uint8_t* bitmap, std::int16_t x, std::int16_t y);

// Pointer images: 20 images of 24 x 24 bytes from mouse_palette.
void Draw_Bitmap_To_Mouse(std::int16_t x, std::int16_t y, std::uint8_t* bitmap,
                          std::int16_t mouse_entry);
void Clear_Mouse_Image(std::int16_t mouse_entry);
