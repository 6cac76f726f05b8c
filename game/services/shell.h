// What the game's shell offers the subsystems: the leaders screen (screen
// 29), built in game/shell/leaders, and the screen it goes back to; the end
// of a local turn (screen 12, game/shell/turn); the start-of-turn reports
// (game/shell/reports). The main screen's state and the UI functions many
// screens share are in shell/main_screen_state.h.
#pragma once
#include <cstdint>

// Screen 29: the leaders screen.
void Officers_Screen();
// The screen that opened the leaders screen, where it goes back (255: the
// main screen's return screen).
extern std::uint8_t officer_screen_return_screen;

// Screen 12: autosave, the turn, and the end of the game when it came.
void Next_Turn();

// The start-of-turn reports: shows the next pending item of the player,
// nonzero while something was shown; and, for a human, whether anything is
// pending (when nothing is, the player's new ships are sent on and, in
// network and modem games, the autosave runs).
std::uint8_t Display_Report(int player_index);
std::uint8_t Must_Display_Reports(int player_index);
