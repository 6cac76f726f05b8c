// The clip window and the rectangle primitives: plain, interlaced, tinted and
// gray-scaled fills, single dots and box frames. Everything draws into the
// current video page and marks what it drew in the touched-row lists.
//
// Every primitive keeps to the page whatever it is given: with clipping off an
// off-page coordinate is cut at the page edge, never written beyond it.
#pragma once
#include <cstdint>

// The clip window, inclusive corners; the whole screen after Reset_Window.
extern std::int16_t screen_window_x1;
extern std::int16_t screen_window_y1;
extern std::int16_t screen_window_x2;
extern std::int16_t screen_window_y2;

// 1 = primitives are clipped to the window (Clip_On), 0 = only to the page.
extern std::int16_t clipping_flag;

// A negative x1 or y1 becomes 0; an x2 or y2 at or beyond the screen's width
// or height becomes the last column or row. A window with reversed corners
// draws nothing while clipping is on.
void Set_Window(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// One save slot, no nesting.
void Save_Window();
void Restore_Window();
void Reset_Window();

void Clip_On();
void Clip_Off();

// The rectangle a primitive may write: the window while clipping is on (cut to
// the page), else the page. Empty (x1 > x2 or y1 > y2) when nothing may be drawn.
struct Draw_Bounds {
  int x1, y1, x2, y2;
};
Draw_Bounds Current_Draw_Bounds();

// Fills of the inclusive rectangle (x1, y1)-(x2, y2). Reversed corners are
// swapped, except by Interlaced_Fill, which then draws nothing.
void Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t color);
void Interlaced_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     std::uint8_t color1, std::uint8_t color2);
void Tri_Interlaced_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                         std::uint8_t color1, std::uint8_t color2, std::uint8_t color3);
// Every pixel through glass table glass (0..15; other numbers draw nothing).
void Tint_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               std::int16_t glass);
// Tint_Fill with glass 0.
void Darken_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// Every pixel p becomes colors[gray level of p] for n levels (n <= 0 draws
// nothing); invert_flag 1 reverses the levels.
void Gray_Scale_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     const std::uint8_t* colors, std::int16_t n, std::int16_t invert_flag);
// As Gray_Scale_Fill with list1 on row y1 and every second row after it,
// list2 on the others.
void Interlaced_Gray_Scale_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                const std::uint8_t* list1, const std::uint8_t* list2,
                                std::int16_t n, std::int16_t invert_flag);
// By type: 1 Fill with colors[0], 3 Darken_Fill, 15 Tint_Fill with glass
// colors[0], 16 Gray_Scale_Fill with colors and n levels; others draw nothing.
void Gradient_Fill(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                   std::int16_t type, const std::uint8_t* colors, std::int16_t n);

void Dot(std::int16_t x, std::int16_t y, std::uint8_t color);

// A frame of thickness nested one-pixel rectangles, the outer one
// (x, y)-(x + width - 1, y + height - 1). Drawn with Line.
void Box(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
         std::int16_t thickness, std::uint8_t color);

// Row writers over the page pitch (screen_pixel_width); address lies in the
// page. The _Column forms take a width in pixels, the _Region forms in 4-byte
// units. The caller keeps the area on the page.
void Fill_Column(std::uint8_t color, std::uint8_t* address, int width, int rows);
void Fill_Region(std::uint8_t color, std::uint8_t* address, int width4, int rows);
void Interlaced_Fill_Column(std::uint8_t color1, std::uint8_t color2, std::uint8_t* address,
                            int width, int rows);
void Interlaced_Fill_Region(std::uint8_t color1, std::uint8_t color2, std::uint8_t* address,
                            int width4, int rows);
void Tri_Interlaced_Fill_Column(std::uint8_t color1, std::uint8_t color2, std::uint8_t color3,
                                std::uint8_t* address, int width, int rows);
void Tri_Interlaced_Fill_Region(std::uint8_t color1, std::uint8_t color2, std::uint8_t color3,
                                std::uint8_t* address, int width4, int rows);
void Tint_Fill_Column(const std::uint8_t* table, std::uint8_t* address, int width, int rows);
void Tint_Fill_Region(const std::uint8_t* table, std::uint8_t* address, int width4, int rows);
