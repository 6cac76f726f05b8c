// The screen-state loop: the one top-level loop that runs the screen named by
// current_screen until the player quits (screen 7).
#pragma once

#include "game/model/screens.h"

// The screen function of each number (null: no screen). Screen 7 ends the
// loop and has no function. Tests may put recording functions in.
using Screen_Function = void (*)();
extern Screen_Function screen_table[NUM_SCREENS];
// Puts the game's own screen functions back into the table.
void Install_Screen_Table();

// Runs screens until screen 7 has run. A number with no screen function is
// an internal error: it is logged and the main menu follows.
void Screen_Control();
// Does nothing (screen 18).
void Planet_Data_Screen();
