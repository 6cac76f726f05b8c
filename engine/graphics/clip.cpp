#include "engine/graphics/clip.h"

#include "engine/init/reset.h"

std::int16_t screen_window_x1 = 0;
std::int16_t screen_window_y1 = 0;
std::int16_t screen_window_x2 = 639;
std::int16_t screen_window_y2 = 479;
std::int16_t clipping_flag = 0;

namespace {
std::int16_t saved_window[4] = {0, 0, 639, 479};

void Reset_Clip_Module() {
  screen_window_x1 = 0;
  screen_window_y1 = 0;
  screen_window_x2 = 639;
  screen_window_y2 = 479;
  saved_window[0] = 0;
  saved_window[1] = 0;
  saved_window[2] = 639;
  saved_window[3] = 479;
  clipping_flag = 0;
}
Module_Reset_Registration reset_clip("clip", Reset_Clip_Module);
}  // namespace

void Set_Window(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void Save_Window() {}
void Restore_Window() {}
void Reset_Window() {}
void Clip_On() {
  clipping_flag = 1;
}
void Clip_Off() {
  clipping_flag = 0;
}
Draw_Bounds Current_Draw_Bounds() {
  return {0, 0, 639, 479};
}
void Fill(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::uint8_t) {}
void Interlaced_Fill(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::uint8_t,
                     std::uint8_t) {}
void Tri_Interlaced_Fill(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::uint8_t,
                         std::uint8_t, std::uint8_t) {}
void Tint_Fill(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void Darken_Fill(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void Gray_Scale_Fill(std::int16_t, std::int16_t, std::int16_t, std::int16_t, const std::uint8_t*,
                     std::int16_t, std::int16_t) {}
void Interlaced_Gray_Scale_Fill(std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                const std::uint8_t*, const std::uint8_t*, std::int16_t,
                                std::int16_t) {}
void Gradient_Fill(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                   const std::uint8_t*, std::int16_t) {}
void Dot(std::int16_t, std::int16_t, std::uint8_t) {}
void Box(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::uint8_t) {}
void Fill_Column(std::uint8_t, std::uint8_t*, int, int) {}
void Fill_Region(std::uint8_t, std::uint8_t*, int, int) {}
void Interlaced_Fill_Column(std::uint8_t, std::uint8_t, std::uint8_t*, int, int) {}
void Interlaced_Fill_Region(std::uint8_t, std::uint8_t, std::uint8_t*, int, int) {}
void Tri_Interlaced_Fill_Column(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t*, int, int) {
}
void Tri_Interlaced_Fill_Region(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t*, int, int) {
}
void Tint_Fill_Column(const std::uint8_t*, std::uint8_t*, int, int) {}
void Tint_Fill_Region(const std::uint8_t*, std::uint8_t*, int, int) {}
