// What the game's shell offers the subsystems: the leaders screen (screen
// 29), built in game/shell/leaders, and the screen it goes back to.
#pragma once
#include <cstdint>

// Screen 29: the leaders screen.
void Officers_Screen();
// The screen that opened the leaders screen, where it goes back (255: the
// main screen's return screen).
extern std::uint8_t officer_screen_return_screen;
