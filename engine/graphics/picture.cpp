#include "engine/graphics/picture.h"

std::uint8_t* animation_header = nullptr;
std::uint8_t* palette_header = nullptr;
std::int16_t dot_stencil_flag = 0;

void Draw(std::int16_t, std::int16_t, std::uint8_t* picture) {
  animation_header = picture;
}
void Draw_No_Glass(std::int16_t, std::int16_t, std::uint8_t* picture) {
  animation_header = picture;
}
void Remap_Draw(std::int16_t, std::int16_t, std::uint8_t* picture) {
  animation_header = picture;
}
void Draw_Gray_Scaled(std::int16_t, std::int16_t, std::uint8_t* picture, std::int16_t, std::int16_t,
                      std::int16_t) {
  animation_header = picture;
}
void Set_Animation_Palette() {}
void Dot_Stencil_On() {
  dot_stencil_flag = 1;
}
void Dot_Stencil_Off() {
  dot_stencil_flag = 0;
}
std::int16_t Get_Full_Store_Flag(std::uint8_t* picture) {
  animation_header = picture;
  return (Picture_Header(picture).mask & PICTURE_FULL_STORE) ? 1 : 0;
}
void Reset_Animation_Frame(std::uint8_t*) {}
void Set_Animation_Frame(std::uint8_t*, std::int16_t) {}
int Picture_Draw_Frame(const std::uint8_t*) {
  return 0;
}
void Advance_Picture_Frame(std::uint8_t*) {}
std::uint8_t* Picture_Palette_Block(std::uint8_t*) {
  return nullptr;
}
