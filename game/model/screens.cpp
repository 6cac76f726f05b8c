// The screen-state loop.
#include "game/model/screens.h"

std::int16_t current_screen;
std::int16_t return_screen;
std::uint8_t previous_screen = 255;
std::int16_t global_esc;
std::uint8_t game_type;

void Screen_Control() {}
void Planet_Data_Screen() {}
