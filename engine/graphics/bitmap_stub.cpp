// Neutral bodies until the module lands.
#include "engine/graphics/bitmap.h"

void Create_Blank_Bitmap(std::int16_t /*width*/, std::int16_t /*height*/,
                         std::uint8_t* /*bitmap*/) {}
void Create_Bitmap_Header(std::int16_t /*width*/, std::int16_t /*height*/,
                          std::uint8_t* /*bitmap*/) {}
void Create_Multi_Frame_Blank_Bitmap(std::int16_t /*width*/, std::int16_t /*height*/,
                                     std::uint8_t* /*bitmap*/, std::int16_t /*frames*/) {}
void Create_Multi_Frame_Bitmap_Header(std::int16_t /*width*/, std::int16_t /*height*/,
                                      std::uint8_t* /*bitmap*/, std::int16_t /*frames*/) {}
void Set_Picture_Glassed(std::uint8_t* /*picture*/) {}
void Copy_Bitmap_To_Bitmap(std::uint8_t* /*target_bitmap*/, const std::uint8_t* /*source_bitmap*/) {
}
void Draw_Picture_To_Bitmap(std::uint8_t* /*destination_bitmap*/,
                            std::uint8_t* /*source_picture*/) {}
void Add_Picture_To_Bitmap(std::int16_t /*xx*/, std::int16_t /*yy*/,
                           std::uint8_t* /*source_picture*/, std::uint8_t* /*destination_bitmap*/) {
}
void Screen_Bitmap_Capture(std::int16_t /*x1*/, std::int16_t /*y1*/, std::int16_t /*x2*/,
                           std::int16_t /*y2*/, std::uint8_t* /*bitmap*/) {}
void Flip_Bitmap(std::uint8_t* /*target_bitmap*/, std::uint8_t* /*source_bitmap*/,
                 std::int16_t /*direction*/) {}
void Shear_Bitmap_X(std::int16_t /*y1*/, std::int16_t /*shear1*/, std::int16_t /*y2*/,
                    std::int16_t /*shear2*/, std::uint8_t* /*bitmap*/) {}
void Shear_Bitmap_Y(std::int16_t /*x1*/, std::int16_t /*shear1*/, std::int16_t /*x2*/,
                    std::int16_t /*shear2*/, std::uint8_t* /*bitmap*/) {}
void Shear_Array_Bitmap_X(const std::int8_t* /*shear_array*/, std::uint8_t* /*bitmap*/) {}
void Shear_Array_Bitmap_Y(const std::int8_t* /*shear_array*/, std::uint8_t* /*bitmap*/) {}
void Scale_Bitmap(std::uint8_t* /*target_bitmap*/, std::uint8_t* /*source_bitmap*/,
                  std::int16_t /*scale_x*/, std::int16_t /*scale_y*/) {}
void Transpose_Bitmap(std::uint8_t* /*target_bitmap*/, std::uint8_t* /*source_bitmap*/,
                      std::int16_t /*direction*/) {}
void Get_Bitmap_Actual_Size(const std::uint8_t* /*bitmap_addr*/, std::int16_t* /*x1*/,
                            std::int16_t* /*y1*/, std::int16_t* /*width*/,
                            std::int16_t* /*height*/) {}
std::uint8_t Get_Bitmap_Pixel(std::uint8_t* /*bitmap*/, std::int16_t /*x*/, std::int16_t /*y*/) {
  return {};
}
void Draw_Bitmap_To_Mouse(std::int16_t /*x*/, std::int16_t /*y*/, std::uint8_t* /*bitmap*/,
                          std::int16_t /*mouse_entry*/) {}
void Clear_Mouse_Image(std::int16_t /*mouse_entry*/) {}
