#include "engine/graphics/glass.h"

s_glass_colors glass_colors[16];
std::uint8_t glass_remap_colors[16][256];
std::uint8_t palette_reds[256];
std::uint8_t* palette_list[65];
std::uint8_t picture_remap_color_list[256];

void Set_Glass_Remap_Color(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void Update_Glass_Remap_Colors() {}
void Update_Glass_Remap_Color_Range(std::int16_t, std::int16_t) {}
std::uint8_t* Allocate_Glass_Remap_Next_Block(std::uint8_t*) {
  return nullptr;
}
void Save_Glass_Remap_Block(std::uint8_t*) {}
void Restore_Glass_Remap_Block(const std::uint8_t*) {}
void Sort_Palette_List() {}
std::int16_t Find_Closest_Color(std::int16_t, std::int16_t, std::int16_t) {
  return 0;
}
void Calculate_Picture_Remap_Colors(std::uint8_t*) {}
void Create_Picture_Remap_Palette(const std::uint8_t*, std::uint8_t*) {}
std::int16_t Get_Remap_Palette_Color(std::int16_t color_num) {
  return picture_remap_color_list[color_num & 0xFF];
}
void Get_Palette_Animation_Color(std::uint8_t*, std::int16_t, std::int16_t*, std::int16_t*,
                                 std::int16_t*) {}
void Get_Palette_RGB(std::int16_t, std::int16_t*, std::int16_t*, std::int16_t*) {}
