// The opening sequence: the studio logo, the game logo and the introductory
// clip, each skipped by any key or button.
#pragma once
#include <cstdint>

struct s_mouse_list;

// How dark the palette was when the player skipped a fade (0..100).
extern std::int16_t darken_palette_value;
extern s_mouse_list logo_mouse_list[1];

void Draw_Logos();
// Fades in from black in 100 steps; 1 when the player skipped.
int Slow_Fade_In();
void Logo_Fade_Out();
// The studio's clip archive is there.
int Check_For_Norvik_Logo();
